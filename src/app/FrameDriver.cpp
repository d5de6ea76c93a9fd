#include "app/FrameDriver.h"

#include <time.h>

#include <utility>

#include "backends/ads/SimulatedAds.h"
#include "runtime/run/Runtime.h"
#include "runtime/run/RunHash.h"
#include "runtime/objects/StateHash.h"

namespace dtd {
namespace {

// careful: the processor time of this thread, not the clock on the wall, so that a machine busy with other work
// (or a preemption in the middle of a frame) does not count against the frame
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

FrameDriver::FrameDriver(Runtime& rt, SimulatedAds* ads, Host host, Setup setup)
    : rt_(rt),
      ads_(ads),
      host_(std::move(host)),
      setup_(std::move(setup)),
      periodic_(setup_.captureFolder, setup_.captureEvery),
      refusalsSeen_(rt.refusedLoads()) {
  if (setup_.monkey) {
    setup_.autoplay = nullptr;  // the monkey is the player
    monkey_ = setup_.monkey;
    Monkey::Hooks hooks{host_.monkeyInput.down ? host_.monkeyInput : host_.input, host_.setNetwork, host_.closeAd};
    if (!hooks.closeAd && ads_) hooks.closeAd = [ads] { ads->closeFullScreen(); };
    monkey_->attach(rt_, std::move(hooks));
  }
  if (setup_.autoplay) rt_.log().setTraceObserved(true);  // scripts may wait on trace lines
}

FrameDriver::~FrameDriver() = default;

Script::Hooks FrameDriver::scriptHooks() const { return {host_.input, host_.setNetwork, host_.screenshot}; }

void FrameDriver::start(Script script) {
  rt_.log().setTraceObserved(true);  // the script may wait on trace lines
  script_ = std::make_unique<Script>(std::move(script));
  script_->attach(rt_, scriptHooks());
  scriptFile_ = setup_.script;
  endsWithScript_ = true;
}

void FrameDriver::takeOver() {
  script_.reset();
  monkey_ = nullptr;
  setup_.autoplay = nullptr;
  endsWithScript_ = false;
}

FrameDriver::Progress FrameDriver::stop(int code, std::string why) {
  code_ = code;
  failure_ = std::move(why);
  return Progress::Over;
}

FrameDriver::Progress FrameDriver::tick() {
  if (!playSceneScripts() || !playScript()) return Progress::Over;
  const Monkey::NextFrame monkey = playMonkey();
  if (monkey == Monkey::NextFrame::Done || limitReached()) return stop(0);
  advanceAds();
  if (monkey == Monkey::NextFrame::Away) return Progress::Running;  // in the background the game stands still
  if (adHoldsTheGame()) return Progress::Running;
  stepGame();
  writeHash();
  if (loadWasRefused()) return Progress::Over;
  if (!rt_.log().fileFailure().empty()) return stop(1, rt_.log().fileFailure());
  if (host_.quit && host_.quit()) return stop(0);
  return writeDueScreenshot() ? Progress::Running : Progress::Over;
}

// careful: a scene's script starts before the scene's first frame, so that its first input reaches that frame
bool FrameDriver::playSceneScripts() {
  if (!setup_.autoplay || rt_.loads() == loadsSeen_) return true;
  const bool first = loadsSeen_ == 0;
  loadsSeen_ = rt_.loads();
  if (first && script_) return true;  // a script given for the start scene plays it; the autoplay takes the next
  endsWithScript_ = false;
  if (!first && setup_.endAtReturnTo == rt_.buildIndex()) {
    stop(0);
    return false;
  }
  if (setup_.endWhenIdle && ++loadsOf_[rt_.buildIndex()] >= kLoadsInACircle) {
    stop(1, "build index " + std::to_string(rt_.buildIndex()) + " loaded " + std::to_string(kLoadsInACircle) +
               " times with no player to choose: the scenes lead round in a circle");
    return false;
  }
  script_.reset();
  idleSince_ = runTime();
  std::string file, text, why;
  if (!setup_.autoplay(rt_.buildIndex(), file, text, why)) {
    if (why.empty()) return true;
    stop(1, why);
    return false;
  }
  Script next;
  if (!Script::parse(text, next, why)) {
    stop(1, file + ": " + why);
    return false;
  }
  script_ = std::make_unique<Script>(std::move(next));
  script_->attach(rt_, scriptHooks());
  scriptFile_ = std::move(file);
  return true;
}

bool FrameDriver::playScript() {
  if (!script_) return true;
  const Script::Status s = script_->beforeFrame();
  if (s == Script::Status::Failed) {
    stop(1, scriptFile_.empty() ? script_->failure() : scriptFile_ + ": " + script_->failure());
    return false;
  }
  if (s != Script::Status::Done) return true;
  if (monkey_) {
    script_.reset();  // the monkey plays from the next frame on
  } else if (setup_.autoplay) {
    script_.reset();
    idleSince_ = runTime();
  } else if (endsWithScript_ && !setup_.until) {
    stop(0);
    return false;
  }
  return true;
}

Monkey::NextFrame FrameDriver::playMonkey() {
  if (!monkey_ || script_) return Monkey::NextFrame::Play;
  if (ads_ && ads_->paused()) {
    monkey_->whileAdUp();
    return Monkey::NextFrame::Play;
  }
  return monkey_->beforeFrame();
}

// A headless autoplay has no player to tap around a scene that will not load: the run cannot go on.
bool FrameDriver::loadWasRefused() {
  if (rt_.refusedLoads() == refusalsSeen_) return false;
  refusalsSeen_ = rt_.refusedLoads();
  if (!setup_.endWhenIdle) return false;
  stop(1, "a scene load was refused: " + rt_.lastRefusal());
  return true;
}

bool FrameDriver::limitReached() const {
  const double halfFrame = Runtime::kFrameDuration / 2;
  if (setup_.until) return runTime() + halfFrame > *setup_.until;
  return !script_ && setup_.autoplay && setup_.endWhenIdle && runTime() - idleSince_ + halfFrame > kIdleEnd;
}

// The ads SDK's clock goes on in the background and under its own full-screen ad alike.
void FrameDriver::advanceAds() {
  if (!ads_) return;
  ads_->advance(Runtime::kFrameDuration);
  ads_->flush();  // careful: every ad event due by now reaches this frame, so a run plays the same each time
}

// The frame passes for the player, the script and the limits, not for the game.
bool FrameDriver::adHoldsTheGame() {
  if (!ads_ || !ads_->paused()) return false;
  ++held_;
  return true;
}

void FrameDriver::stepGame() {
  if (!setup_.monkey) {
    rt_.step();
    return;
  }
  // careful: the thread's clock is a system call, about a microsecond a frame, so only a monkey's run is timed
  const double began = threadSeconds();
  rt_.step();
  const double took = threadSeconds() - began;
  if (took > worstFrame_) {
    worstFrame_ = took;
    worstFrameIndex_ = rt_.frame();
  }
}

void FrameDriver::writeHash() {
  if (setup_.hashEvery > 0 && rt_.frame() % setup_.hashEvery == 0 && rt_.log().traceEnabled())
    rt_.log().trace("hash " + StateHash::hex(RunHash::of(rt_)));
}

bool FrameDriver::writeDueScreenshot() {
  // careful: the frames' time, not the game's, so that a paused game is captured too
  const std::string file = periodic_.due(rt_.realTime(), rt_.frame());
  if (file.empty() || !host_.screenshot) return true;
  std::string why;
  if (host_.screenshot(file, why)) return true;
  stop(1, "capture: " + why);
  return false;
}

double FrameDriver::runTime() const { return rt_.realTime() + static_cast<double>(held_) * Runtime::kFrameDuration; }

int FrameDriver::run() {
  while (tick() == Progress::Running) {
  }
  return code_;
}

}  // namespace dtd
