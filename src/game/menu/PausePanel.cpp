/*
 * Builds the pause button and its panel in code, then drives both through named steps. The tap
 * bindings made in awake name this same object, so a press comes back through runStep, while the
 * back key reaches open and resume straight from update. Both paths end in the same guarded pair,
 * which keeps open_, the panel's active flag and the stop of game time in agreement. The pieces
 * are not held as pointers: later calls look them up by name, so the names must be unique in the
 * scene, which checkLoad verifies.
 */
#include "game/menu/PausePanel.h"

#include <algorithm>
#include <array>

#include "game/menu/SoundSwitches.h"
#include "runtime/base/Quote.h"
#include "runtime/components/Button.h"
#include "runtime/components/Label.h"
#include "runtime/components/UiImage.h"
#include "runtime/components/UiRect.h"
#include "runtime/objects/Object.h"
#include "runtime/run/Runtime.h"
#include "runtime/run/SoundSource.h"
#include "runtime/scene/SceneCheck.h"

namespace dtd {
namespace {

// Must list the same names as the branches of runStep, since hasStep answers from this list alone.
constexpr std::array<std::string_view, 5> kSteps{"open", "resume", "music", "sounds", "home"};

// The panel's pieces, children of the pause button's object; scripts tap the buttons by their names, and each
// button's words are the object of its name and "Label".
constexpr std::string_view kPanel = "pausePanel";
// awake picks these by position: the shade first, then the card over it, then the title.
constexpr std::array<std::string_view, 3> kBackdrop{"pauseShade", "pauseCard", "pauseTitle"};
// These two have constants because showSwitches looks the buttons up again to change their picture
// and words.
constexpr std::string_view kMusic = "music";
constexpr std::string_view kSounds = "sounds";
struct Round {
  std::string_view name, art, step, words;
};
// The "on" pictures and words are only a first state; open calls showSwitches before the panel
// appears, so the real switch state replaces them.
constexpr std::array<Round, 4> kRow{{{"resume", "resume_button", "resume", "Resume"},
                                     {kMusic, "music_on", "music", "Music on"},
                                     {kSounds, "sounds_on", "sounds", "Sounds on"},
                                     {"pauseHome", "home_button", "home", "Home"}}};

std::string wordsOf(std::string_view button) { return std::string(button) + "Label"; }

// Where the pieces sit, in logical pixels: the button in the top right corner, below the banner (50 px) and a
// finger's width from the edge; the card in the middle, its four round buttons in a row with their words below.
constexpr Vec2 kButtonAt{1190, 112}, kButtonSize{96, 96}, kButtonHit{112, 112};
// The card spans x 260 to 1020 and y 170 to 590, which must hold the title, the row and its words.
constexpr Vec2 kCardAt{640, 380}, kCardSize{760, 420};
constexpr Vec2 kTitleAt{640, 226}, kTitleSize{600, 60};
constexpr float kTitleText = 44;
// Four buttons 170 apart around x 640 have their centres at 385, 555, 725 and 895; at 120 wide
// they reach from 325 to 955, inside the card.
constexpr float kRowY = 395, kWordsY = 490, kSpacing = 170, kRound = 120;
constexpr Vec2 kWordsSize{164, 44};
constexpr float kWordsText = 30;
constexpr Color kShade{0.16f, 0.1f, 0.07f, 0.5f};  // the menu's pop-up shade
constexpr Color kInk{0.29f, 0.17f, 0.12f, 1};

// The centre is a place on the screen, not an offset from the parent; the parent only decides what
// is switched on and off together.
Object& piece(Runtime& rt, std::string_view name, Object& parent, Vec2 center, Vec2 size) {
  Object& o = rt.create(std::string(name), &parent);
  UiRect& rect = o.add<UiRect>();
  rect.center = center;
  rect.size = size;
  return o;
}

void picture(Object& o, std::string art, Color tint = kShown) {
  UiImage& image = o.add<UiImage>();
  image.art = std::move(art);
  image.tint = tint;
}

void words(Object& o, std::string text, float size) {
  Label& label = o.add<Label>();
  label.text = std::move(text);
  label.size = size;
  label.color = kInk;
  label.display = true;
}

// The binding carries no argument, which matches hasStep refusing steps with one.
void pressRuns(Object& o, const std::string& target, std::string_view step) {
  o.add<Button>().onTap.push_back({target, std::string(step), std::nullopt});
}

}  // namespace

void PausePanel::awake() {
  Runtime& rt = runtime();
  Object& self = object();
  UiRect& rect = self.add<UiRect>();
  rect.center = kButtonAt;
  rect.size = kButtonSize;
  rect.hitSize = kButtonHit;
  picture(self, "pause_button");
  pressRuns(self, self.name(), "open");

  Object& panel = rt.create(std::string(kPanel), &self);
  // Switched off before its pieces are added, so none of them is active while the panel is being
  // built.
  panel.setActive(false);
  picture(piece(rt, kBackdrop[0], panel, {640, 360}, {1280, 720}), "", kShade);
  picture(piece(rt, kBackdrop[1], panel, kCardAt, kCardSize), "pause_panel");
  words(piece(rt, kBackdrop[2], panel, kTitleAt, kTitleSize), "Paused", kTitleText);
  float x = kCardAt.x - 1.5f * kSpacing;
  for (const Round& r : kRow) {
    Object& button = piece(rt, r.name, panel, {x, kRowY}, {kRound, kRound});
    picture(button, std::string(r.art));
    pressRuns(button, self.name(), r.step);
    words(piece(rt, wordsOf(r.name), panel, {x, kWordsY}, kWordsSize), std::string(r.words), kWordsText);
    x += kSpacing;
  }
}

void PausePanel::update() {
  Runtime& rt = runtime();
  // open only marks the click as due. This test stands before the back key, so a panel opened by
  // that key in this update gets its click in a later one.
  if (clickDue_ && rt.gameTimeStopped()) {
    clickDue_ = false;
    click();
  }
  if (!rt.backPressed()) return;
  if (open_) resume();
  else open();
}

bool PausePanel::hasStep(std::string_view name, bool withArg) const {
  return !withArg && std::find(kSteps.begin(), kSteps.end(), name) != kSteps.end();
}

bool PausePanel::runStep(std::string_view name) {
  if (name == "open") open();
  else if (name == "resume") resume();
  else if (name == "music") flip(SoundKind::Music);
  else if (name == "sounds") flip(SoundKind::Effect);
  else if (name == "home") {
    runtime().traceEvent("pause home", "", "");
    // Runs the bindings directly instead of imitating a tap, so the scene button's pointer
    // handling plays no part.
    runtime().runBindings(runtime().need<Button>(homeButton).onTap);
  } else {
    return false;
  }
  return true;
}

// Opening an open panel does nothing, so each stop of game time is matched by one resume.
void PausePanel::open() {
  if (open_) return;
  open_ = true;
  clickDue_ = true;
  Runtime& rt = runtime();
  rt.traceEvent("pause open", "", "");
  // Done while the panel is still inactive, so it never appears with outdated switches.
  showSwitches();
  rt.find(kPanel).setActive(true);
  rt.stopGameTime(object());
}

void PausePanel::resume() {
  if (!open_) return;
  open_ = false;
  // If the panel closes before the opening click was played, that click is dropped and only the
  // closing one sounds.
  clickDue_ = false;
  Runtime& rt = runtime();
  rt.traceEvent("pause resume", "", "");
  rt.find(kPanel).setActive(false);
  rt.resumeGameTime(object());
  click();
}

// The new state is the opposite of the stored one: with music on, a press stores off, traces
// "pause music off" and shows the "music_off" picture. The click comes last, when the sink has
// already been told of the change.
void PausePanel::flip(SoundKind kind) {
  Runtime& rt = runtime();
  SoundSwitches& switches = SoundSwitches::of(rt);
  const bool on = !switches.on(kind);
  switches.set(rt, kind, on);
  rt.traceEvent(kind == SoundKind::Music ? "pause music " : "pause sounds ", on ? "on" : "off", "");
  showSwitches();
  click();
}

void PausePanel::showSwitches() {
  Runtime& rt = runtime();
  const SoundSwitches& switches = SoundSwitches::of(rt);
  rt.need<UiImage>(kMusic).art = switches.music ? "music_on" : "music_off";
  rt.need<Label>(wordsOf(kMusic)).text = switches.music ? "Music on" : "Music off";
  rt.need<UiImage>(kSounds).art = switches.sounds ? "sounds_on" : "sounds_off";
  rt.need<Label>(wordsOf(kSounds)).text = switches.sounds ? "Sounds on" : "Sounds off";
}

// A scene without a "click" object, or one whose object has no SoundSource, simply stays silent.
void PausePanel::click() {
  if (Object* o = runtime().tryFind("click"))
    if (auto* sound = o->get<SoundSource>()) sound->play();
}

void PausePanel::checkLoad(SceneCheck& check) const {
  const Object& self = object();
  if (const Object* home = check.find(homeButton); !home || !home->get<Button>())
    check.report(self, "PausePanel.homeButton", "no object " + quote(homeButton) + " with a Button");
  // The panel and its pieces are found by name at run time, so a scene object with the same name
  // could be taken for one of them.
  auto mustBeFree = [&](std::string_view name) {
    if (check.find(name))
      check.report(self, "PausePanel", "the panel's object " + quote(name) + " would share its name with another");
  };
  mustBeFree(kPanel);
  for (const std::string_view name : kBackdrop) mustBeFree(name);
  for (const Round& r : kRow) {
    mustBeFree(r.name);
    mustBeFree(wordsOf(r.name));
  }
}

}  // namespace dtd
