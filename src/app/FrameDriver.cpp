#include "app/FrameDriver.h"

#include <time.h>

#include <utility>

#include "backends/ads/SimulatedAds.h"
#include "runtime/Runtime.h"
#include "runtime/StateHash.h"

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
      periodic_(setup_.captureFolder, setup_.captureEvery) {
  if (setup_.monkey) {
    setup_.autoplay = nullptr;  // the monkey is the player
    monkey_ = setup_.monkey;
    Monkey::Hooks hooks{host_.input, host_.setNetwork, {}};
    if (ads_) hooks.closeAd = [ads] { ads->closeFullScreen(); };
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

FrameDriver::Turn FrameDriver::end(int code, std::string why) {
  code_ = code;
  failure_ = std::move(why);
  return Turn::End;
}

bool FrameDriver::followLoads() {
  const bool first = loadsSeen_ == 0;
  loadsSeen_ = rt_.loads();
  if (first && script_) return true;  // a script given for the start scene plays it; the autoplay takes the next
  endsWithScript_ = false;
  if (!first && setup_.endAtReturnTo == rt_.buildIndex()) {
    end(0);
    return false;
  }
  if (setup_.endWhenIdle && ++loadsOf_[rt_.buildIndex()] >= kLoadsInACircle) {
    end(1, "build index " + std::to_string(rt_.buildIndex()) + " loaded " + std::to_string(kLoadsInACircle) +
               " times with no player to choose: the scenes lead round in a circle");
    return false;
  }
  script_.reset();
  idleSince_ = runTime();
  std::string file, text, why;
  if (!setup_.autoplay(rt_.buildIndex(), file, text, why)) {
    if (why.empty()) return true;
    end(1, why);
    return false;
  }
  Script next;
  if (!Script::parse(text, next, why)) {
    end(1, file + ": " + why);
    return false;
  }
  script_ = std::make_unique<Script>(std::move(next));
  script_->attach(rt_, scriptHooks());
  scriptFile_ = std::move(file);
  return true;
}

FrameDriver::Turn FrameDriver::tick() {
  // a scene's script starts before the scene's first frame, so that its first input reaches that frame
  if (setup_.autoplay && rt_.loads() != loadsSeen_ && !followLoads()) return Turn::End;
  if (script_) {
    const Script::Status s = script_->beforeFrame();
    if (s == Script::Status::Failed)
      return end(1, scriptFile_.empty() ? script_->failure() : scriptFile_ + ": " + script_->failure());
    if (s == Script::Status::Done && monkey_) script_.reset();
    else if (s == Script::Status::Done && endsWithScript_ && !setup_.until && !setup_.autoplay) return end(0);
    if (s == Script::Status::Done && setup_.autoplay) {
      script_.reset();
      idleSince_ = runTime();
    }
  }
  bool away = false;
  if (monkey_ && !script_) {
    if (ads_ && ads_->paused()) monkey_->whileAdUp();
    else {
      const Monkey::Turn t = monkey_->beforeFrame();
      if (t == Monkey::Turn::Done) return end(0);
      away = t == Monkey::Turn::Away;
    }
  }
  const double halfFrame = Runtime::kFrameDuration / 2;
  if (setup_.until && runTime() + halfFrame > *setup_.until) return end(0);
  if (!script_ && setup_.autoplay && setup_.endWhenIdle && !setup_.until &&
      runTime() - idleSince_ + halfFrame > kIdleEnd)
    return end(0);
  if (away) {
    // in the background the game stands still, and the ads SDK goes on and queues what it sends
    if (ads_) {
      ads_->advance(Runtime::kFrameDuration);
      ads_->flush();
    }
    return Turn::Go;
  }
  if (host_.events) host_.events();  // the script's input posted as events reaches the runtime in this frame
  if (host_.closed && host_.closed()) return end(0);
  if (ads_) {
    ads_->advance(Runtime::kFrameDuration);
    ads_->flush();  // careful: every ad event due by now reaches this frame, so a run plays the same each time
    if (ads_->paused()) {
      ++held_;
      return Turn::Go;  // the frame passes for the player, the script and the limits, not the game
    }
  }
  if (setup_.monkey) {
    // careful: the thread's clock is a system call, about a microsecond a frame, so only a monkey's run is timed
    const double began = threadSeconds();
    rt_.step();
    const double took = threadSeconds() - began;
    if (took > worstFrame_) {
      worstFrame_ = took;
      worstFrameIndex_ = rt_.frame();
    }
  } else {
    rt_.step();
  }
  if (setup_.hashEvery > 0 && rt_.frame() % setup_.hashEvery == 0 && rt_.log().traceEnabled())
    rt_.log().trace("hash " + StateHash::hex(StateHash::of(rt_)));
  if (host_.stepped) host_.stepped();
  if (!rt_.log().fileFailure().empty()) return end(1, rt_.log().fileFailure());
  if (host_.quit && host_.quit()) return end(0);
  if (const std::string file = periodic_.due(rt_.time(), rt_.frame()); !file.empty() && host_.screenshot) {
    std::string why;
    if (!host_.screenshot(file, why)) return end(1, "capture: " + why);
  }
  return Turn::Go;
}

double FrameDriver::runTime() const { return rt_.time() + static_cast<double>(held_) * Runtime::kFrameDuration; }

int FrameDriver::run() {
  while (tick() == Turn::Go) {
  }
  return code_;
}

}  // namespace dtd
