/*
 * Follows object handles through what can end an object's life, and through the reuse of its slot.
 * Destruction and scene loads take effect when the frame steps, so a test acts, looks, steps the
 * runtime and looks again. The name lookup tells whether an object is still there, the handle
 * whether it can still be reached, and the two must agree. A stale handle reaches nothing, yet it
 * differs from the empty handle and from the handles of later objects.
 */
#include <string>
#include <vector>

#include "runtime/RuntimeHarness.h"
#include "runtime/objects/ObjectHandle.h"

namespace dtd::test {
namespace {

TEST(ObjectHandleTest, ReachesItsObjectUntilTheObjectIsFreedAndNeverAfter) {
  struct Case {
    const char* how;
    void (*act)(Runtime& rt);
    bool stays;  // whether "victim" is still there after the frame
  };
  const Case cases[] = {
      {"left alone", [](Runtime&) {}, true},
      {"destroyed", [](Runtime& rt) { rt.find("victim").destroy(); }, false},
      {"its parent destroyed", [](Runtime& rt) { rt.find("parent").destroy(); }, false},
      {"deactivated", [](Runtime& rt) { rt.find("victim").setActive(false); }, true},
      {"its scene unloaded", [](Runtime& rt) { rt.loadScene(2); }, false},
      {"kept across a load", [](Runtime& rt) { rt.find("parent").keepAcrossLoads(); rt.loadScene(2); }, true},
  };
  RuntimeHarness h;
  h.scenes.add(1, "one.json", R"({"objects":[{"name":"parent","children":[{"name":"victim"}]}]})");
  // Scene 2 holds no objects, so a "victim" found after a load can only be the one from scene 1.
  h.scenes.add(2, "two.json", R"({"objects":[]})");
  for (const Case& c : cases) {
    Runtime& rt = h.boot(1);
    rt.step();
    Object& victim = rt.find("victim");
    const ObjectHandle handle = victim.handle();
    const ObjectHandle copy = handle;
    c.act(rt);
    EXPECT_EQ(handle.get(), &victim) << c.how << ": still there until the frame ends";
    rt.step();
    ASSERT_EQ(rt.tryFind("victim") != nullptr, c.stays) << c.how;
    // The reference serves only for its address, and only where the object stays, since otherwise
    // it has been freed by now.
    EXPECT_EQ(handle.get(), c.stays ? &victim : nullptr) << c.how;
    EXPECT_EQ(copy.get(), handle.get()) << c.how;
    EXPECT_FALSE(handle.empty()) << c.how << ": a stale handle is not an empty one";
  }
}

TEST(ObjectHandleTest, AnObjectInAFreedSlotIsNotReachedThroughTheOldHandle) {
  RuntimeHarness h;
  h.scenes.add(1, "one.json", scene({}));
  Runtime& rt = h.boot(1);
  std::vector<ObjectHandle> gone;
  for (int round = 0; round < 3; ++round) {
    std::vector<Object*> made;
    for (int i = 0; i < 4; ++i) made.push_back(&rt.create("o" + std::to_string(i)));
    for (Object* o : made) {
      const ObjectHandle mine = o->handle();
      EXPECT_EQ(mine.get(), o);
      EXPECT_EQ(mine, ObjectHandle(o)) << "an object pointer stands for its handle";
      for (const ObjectHandle& old : gone) {
        EXPECT_EQ(old.get(), nullptr) << "round " << round;
        EXPECT_NE(old, mine) << "round " << round << ": the slot is reused, the handle is not";
      }
      for (Object* other : made) {
        if (other == o) continue;
        EXPECT_NE(mine, other->handle());
      }
    }
    for (Object* o : made) {
      // Taken before the step, after which the pointers in made lead nowhere; gone holds 0, 4 and
      // 8 handles as the three rounds begin.
      gone.push_back(o->handle());
      o->destroy();
    }
    // The four are freed here; without the step their handles would still reach them in the next
    // round.
    rt.step();
  }
}

TEST(ObjectHandleTest, TheEmptyHandleReachesNothing) {
  const ObjectHandle none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_EQ(none, ObjectHandle(nullptr));
}

}  // namespace
}  // namespace dtd::test
