#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "game/flow/BuildIndex.h"
#include "game/menu/PausePanel.h"
#include "game/menu/SoundSwitches.h"
#include "runtime/RecordingAudio.h"
#include "runtime/components/Label.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/components/SpriteAnimator.h"
#include "runtime/components/UiImage.h"
#include "runtime/components/UiRect.h"
#include "runtime/scene/SceneLibrary.h"
#include "scenes/SceneHarness.h"

namespace dtd::test {
namespace {

// Every scene of the build list but the menu and the loading screen has the pause panel: a scene added to the list
// is tested without being named here.
std::vector<int> cookingScenes() {
  std::vector<int> out;
  for (const int index : FileSceneLibrary(DTD_ASSET_DIR "/scenes").indices())
    if (index != build::kMainMenu && index != build::kLoadingScreen) out.push_back(index);
  return out;
}

std::string sceneName(const ::testing::TestParamInfo<int>& info) { return "scene" + std::to_string(info.param); }

// The game's lines, each with its game time: what a pause must leave as it was. The panel's own lines are left
// out: its presses, and the clicks it plays while time stands still.
class GameLines {
 public:
  explicit GameLines(Runtime& rt) {
    rt.log().observe([this, &rt](Channel, std::string_view text) {
      if (text.rfind("pause ", 0) == 0 || (rt.gameTimeStopped() && text == "sound click")) return;
      char at[32];
      std::snprintf(at, sizeof at, "%.6f ", rt.time());
      lines.push_back(at + std::string(text));
    });
  }
  std::vector<std::string> lines;
};

// Where every object of the run is and how it looks: its place, its animation's clock and its particles' ages.
std::vector<std::string> picture(const Runtime& rt) {
  std::vector<std::string> out;
  for (const Object* o : rt.hierarchy()) {
    const Vec3 p = o->worldPosition(), s = o->worldScale();
    const auto* anim = o->get<SpriteAnimator>();
    double ages = 0;
    if (const auto* ps = o->get<ParticleSystem>())
      for (const Particle& particle : ps->particles()) ages += particle.age;
    char line[320];
    std::snprintf(line, sizeof line, "%s %d (%.6f %.6f) %.6f (%.6f %.6f) clock %.6f ages %.6f", o->name().c_str(),
                  o->activeInHierarchy(), p.x, p.y, o->worldEuler().z, s.x, s.y, anim ? anim->clock : 0.0f, ages);
    out.emplace_back(line);
  }
  return out;
}

class EveryCookingScene : public ::testing::TestWithParam<int> {
 protected:
  EveryCookingScene() : h(DTD_ASSET_DIR "/scenes") { h.audio = &audio; }
  RecordingAudio audio;
  SceneHarness h;
};

// The pause button opens the panel in every cooking scene, game time stands still under it while the frames go
// on, and Resume and the back key close it; the back key opens it too. A stop asked for in a frame begins with
// the next, so of this script's 134 frames 58 run the game.
TEST_P(EveryCookingScene, ThePauseButtonAndTheBackKeyOpenThePanelAndTimeStandsStillUnderIt) {
  Runtime& rt = h.boot(GetParam());
  ASSERT_EQ(h.play("wait 0.5\ntap pause\nwait 0.5"), "");
  const auto& panel = *rt.find("pause").get<PausePanel>();
  EXPECT_TRUE(panel.isOpen());
  EXPECT_TRUE(rt.gameTimeStopped());
  EXPECT_TRUE(rt.find("pausePanel").activeInHierarchy());
  for (const char* button : {"resume", "music", "sounds", "pauseHome"}) {
    const Vec2 at = rt.find(button).get<UiRect>()->center;
    EXPECT_EQ(rt.input().hitTest(at), &rt.find(button)) << button << " takes the press over everything";
  }
  ASSERT_EQ(h.play("wait 0.5\nkey back\nwait 0.2\nkey back\nwait 0.2\ntap resume\nwait 0.2"), "");
  EXPECT_FALSE(panel.isOpen());
  EXPECT_FALSE(rt.find("pausePanel").activeInHierarchy());
  EXPECT_EQ(rt.frame(), 134);
  EXPECT_NEAR(rt.time(), 58 * Runtime::kFrameDuration, 1e-9);
  std::vector<std::string> presses;
  for (const Line& l : h.lines)
    if (l.text.rfind("pause ", 0) == 0) presses.push_back(l.text);
  EXPECT_EQ(presses, (std::vector<std::string>{"pause open", "pause resume", "pause open", "pause resume"}));
  EXPECT_EQ(audio.controls(),
            (std::vector<std::string>{"hold effects", "effects go on", "hold effects", "effects go on"}));
  EXPECT_EQ(h.errors(), std::vector<std::string>{});
}

// A pause anywhere in a scene's autoplay, however long, changes nothing of its play: every line comes at the same
// game time as in the autoplay without it, and everything is where it was, half a second after Resume and at the
// end. The autoplay without the pause waits the two frames the tap on the pause button takes before time stands
// still.
TEST_P(EveryCookingScene, APauseAnywhereInItsAutoplayLeavesThePlayAsItWas) {
  std::vector<std::string> commands;
  std::istringstream in(autoplayScript(GetParam()));
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') commands.push_back(line + "\n");
  ASSERT_GE(commands.size(), 4u);
  for (const std::size_t at : {std::size_t{0}, commands.size() / 4, commands.size() / 2, commands.size() * 3 / 4}) {
    SCOPED_TRACE("paused before command " + std::to_string(at + 1) + ": " + commands[at]);
    struct Played {
      std::vector<std::string> lines, after, end;
    };
    auto play = [&](const std::string& inserted) {
      std::string before, rest;
      for (std::size_t i = 0; i < commands.size(); ++i) (i < at ? before : rest) += commands[i];
      Runtime& rt = h.boot(GetParam());
      GameLines lines(rt);
      Played p;
      EXPECT_EQ(h.play(before), "");
      EXPECT_EQ(h.play(inserted + "wait 0.5"), "");
      p.after = picture(rt);
      EXPECT_EQ(h.play(rest), "");
      p.end = picture(rt);
      p.lines = lines.lines;
      return p;
    };
    const Played paused = play("tap pause\nwait 1.5\ntap music\ntap sounds\ntap sounds\ntap music\ntap resume\n");
    const Played straight = play("wait 0.0333\n");
    EXPECT_EQ(paused.lines, straight.lines);
    EXPECT_EQ(paused.after, straight.after);
    EXPECT_EQ(paused.end, straight.end);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryCookingScene, ::testing::ValuesIn(cookingScenes()), sceneName);

class PausePanelTest : public ::testing::Test {
 protected:
  PausePanelTest() : h(DTD_ASSET_DIR "/scenes") { h.audio = &audio; }
  Vec3 at(const char* name) const { return h.obj(name).worldPosition(); }
  RecordingAudio audio;
  SceneHarness h;
};

// The flour bag held under the finger stands where it is while the panel is open, whatever the finger does;
// once time goes on it follows again, and a release while the panel was open lets it go home only then.
TEST_F(PausePanelTest, ADraggedItemStandsStillUnderThePanelAndGoesOnAfter) {
  h.boot(1);
  ASSERT_EQ(h.play("wait 0.5\ntap flourT\nwait 1"), "");
  const Vec3 home = at("flour");
  char script[256];
  std::snprintf(script, sizeof script, "down %f %f\nmove %f %f\nwait 0.1\nkey back\nmove 0.5 -1\nwait 0.5",
                home.x, home.y, home.x + 1, home.y - 0.5);
  ASSERT_EQ(h.play(script), "");
  EXPECT_NEAR(at("flour").x, home.x + 1, 1e-4) << "where the finger had it when the panel opened";
  EXPECT_NEAR(at("flour").y, home.y - 0.5, 1e-4);
  ASSERT_EQ(h.play("key back\nmove -1 -1\nwait 0.1"), "");
  EXPECT_NEAR(at("flour").x, -1, 1e-4) << "following the finger again";
  EXPECT_NEAR(at("flour").y, -1, 1e-4);

  ASSERT_EQ(h.play("key back\nup\nwait 0.5"), "");
  EXPECT_NEAR(at("flour").x, -1, 1e-4) << "let go of under the panel, it waits for time to go on";
  ASSERT_EQ(h.play("key back\nwait 0.1"), "");
  EXPECT_NEAR(at("flour").x, home.x, 1e-4) << "then it goes home, as when let go of outside the mixer";
  EXPECT_NEAR(at("flour").y, home.y, 1e-4);
  ASSERT_EQ(h.play("drag flour 1 0.8 0.6\nwait 0.1"), "");
  EXPECT_EQ(h.count("step scene1.step1"), 1) << "and it can still be dropped into the mixer";
}

// The switches hold for the whole run across scene loads and tell the audio sink as they change; the music is the
// music holder's sound, everything else a sound effect. A new run starts with both on.
TEST_F(PausePanelTest, TheSwitchesHoldForTheRunAndReachTheSink) {
  Runtime& rt = h.boot(build::kMainMenu);
  ASSERT_EQ(h.play("wait 0.1"), "");
  EXPECT_EQ(audio.calls, std::vector<std::string>{"play bgsound (music)"});
  ASSERT_EQ(h.play("wait 4\ntap play\nuntil \"load 1\" 10\nwait 1\ntap pause\ntap music\nwait 0.2\ntap sounds"), "");
  EXPECT_EQ(audio.controls(), (std::vector<std::string>{"hold effects", "music off", "sounds off"}));
  EXPECT_EQ(rt.need<UiImage>("music").art, "music_off");
  EXPECT_EQ(rt.need<Label>("soundsLabel").text, "Sounds off");
  EXPECT_EQ(h.count("pause music off"), 1);
  EXPECT_EQ(h.count("pause sounds off"), 1);

  // Home through the panel: the loading screen, then the menu, then Play again into scene 1
  ASSERT_EQ(h.play("tap pauseHome\nuntil \"load 0\" 20\nwait 4\ntap play\nuntil \"load 1\" 10\nwait 1\ntap pause"), "");
  EXPECT_FALSE(SoundSwitches::of(rt).music);
  EXPECT_FALSE(SoundSwitches::of(rt).sounds);
  EXPECT_EQ(rt.need<Label>("musicLabel").text, "Music off") << "the panel of the next scene shows the run's switches";
  ASSERT_EQ(h.play("tap music\ntap sounds\ntap resume\nwait 0.1"), "");
  const std::vector<std::string> controls = audio.controls();
  EXPECT_EQ(std::vector<std::string>(controls.end() - 4, controls.end()),
            (std::vector<std::string>{"hold effects", "music on", "sounds on", "effects go on"}));
  for (const std::string& c : audio.calls) {
    if (c.rfind("play ", 0) != 0) continue;
    EXPECT_EQ(c.find("(music)") != std::string::npos, c == "play bgsound (music)") << "only the music is music: " << c;
  }

  Runtime& fresh = h.boot(4);
  EXPECT_TRUE(SoundSwitches::of(fresh).music);
  EXPECT_TRUE(SoundSwitches::of(fresh).sounds);
  ASSERT_EQ(h.play("tap pause\nwait 0.1"), "");
  EXPECT_EQ(fresh.need<Label>("musicLabel").text, "Music on");
}

// The panel's Home does what the scene's own Home button does: the loading screen and the menu from a cooking
// scene, the menu at once from the end screen; the pause ends with the scene.
TEST_F(PausePanelTest, HomeLeavesAsTheScenesHomeButtonDoes) {
  struct Case {
    int scene;
    std::vector<std::string> loads;
  };
  const Case cases[] = {{4, {"load 10", "load 0"}}, {9, {"load 0"}}};
  for (const Case& c : cases) {
    Runtime& rt = h.boot(c.scene);
    ASSERT_EQ(h.play("wait 0.5\ntap pause\nwait 0.5\ntap pauseHome\nwait 9"), "") << c.scene;
    std::vector<std::string> loads;
    for (const Line& l : h.lines)
      if (l.text.rfind("load ", 0) == 0) loads.push_back(l.text);
    EXPECT_EQ(loads, c.loads) << c.scene;
    EXPECT_EQ(h.count("pause home"), 1) << c.scene;
    EXPECT_FALSE(rt.gameTimeStopped()) << c.scene;
    EXPECT_EQ(rt.buildIndex(), build::kMainMenu) << c.scene;
    h.lines.clear();
  }
}

}  // namespace
}  // namespace dtd::test
