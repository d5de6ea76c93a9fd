/*
 * Checks how a draw list is compared with the one drawn before it. Commands become hashes, and
 * UnchangedPrefix takes one list of hashes per draw with a key for the output. The tests then read
 * how many leading commands match the last draw, whether the whole list does, and how many have
 * stayed the same for several draws. That state lives in the object between takes, so the order of
 * the calls decides the results.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "backends/drawing/UnchangedPrefix.h"

namespace dtd::test {
namespace {

DrawCommand art(std::string_view id, float x) {
  DrawCommand c;
  c.text = id;
  c.center = {x, 100};
  c.size = {50, 50};
  return c;
}

std::vector<std::uint64_t> hashes(const std::vector<DrawCommand>& list) {
  std::vector<std::uint64_t> out;
  for (const DrawCommand& c : list) out.push_back(UnchangedPrefix::hashOf(c));
  return out;
}

TEST(UnchangedPrefix, EveryFieldThatPaintsCountsAsAChange) {
  struct Case {
    const char* what;
    std::function<void(DrawCommand&)> change;
  };
  const Case cases[] = {
      {"kind", [](DrawCommand& c) { c.kind = DrawKind::Box; }},
      {"art id", [](DrawCommand& c) { c.text = "wall2"; }},
      {"a text one byte longer", [](DrawCommand& c) { c.text = "wall "; }},
      {"centre", [](DrawCommand& c) { c.center.y += 0.001f; }},
      {"size", [](DrawCommand& c) { c.size.x = 51; }},
      {"angle", [](DrawCommand& c) { c.angle = 1; }},
      {"flip x", [](DrawCommand& c) { c.flipX = true; }},
      {"flip y", [](DrawCommand& c) { c.flipY = true; }},
      {"tint", [](DrawCommand& c) { c.tint.a = 0.5f; }},
      {"tiled", [](DrawCommand& c) { c.tiled = true; }},
      {"tile unit", [](DrawCommand& c) { c.unit.x = 2; }},
      {"scroll", [](DrawCommand& c) { c.scroll.y = 0.25f; }},
      {"fill", [](DrawCommand& c) { c.fill = 0.5f; }},
      {"display font", [](DrawCommand& c) { c.display = true; }},
  };
  const DrawCommand before = art("wall", 10);
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so exactly one change separates the two hashes and a
    // failure names the field that was missed.
    DrawCommand after = before;
    c.change(after);
    EXPECT_NE(UnchangedPrefix::hashOf(before), UnchangedPrefix::hashOf(after)) << c.what;
  }
  EXPECT_NE(UnchangedPrefix::hashOf(before, 1), UnchangedPrefix::hashOf(before, 2)) << "a texture made anew";
  DrawCommand zero = before, minusZero = before;
  zero.angle = 0;
  minusZero.angle = -0.0f;
  EXPECT_EQ(UnchangedPrefix::hashOf(zero), UnchangedPrefix::hashOf(minusZero)) << "-0 paints as 0";
}

TEST(UnchangedPrefix, CountsTheCommandsThatStayedTheSameFromTheFirst) {
  const std::vector<DrawCommand> list{art("wall", 0), art("shelf", 1), art("jar", 2), art("arrow", 3)};
  struct Case {
    const char* what;
    std::vector<DrawCommand> next;
    std::uint64_t key;
    std::size_t same;
    bool all;
  };
  // Only the unbroken run from the first command counts: moving the third leaves 2, and a command
  // put in at the bottom leaves 0 although the rest are still there, shifted by one. A list cut to
  // three matches in 3 yet is not all the same, and a new key (8 after 7) discards every match.
  const Case cases[] = {
      {"the same", list, 7, 4, true},
      {"the third moved", {list[0], list[1], art("jar", 2.5f), list[3]}, 7, 2, false},
      {"one more on top", {list[0], list[1], list[2], list[3], art("hand", 4)}, 7, 4, false},
      {"the top one gone", {list[0], list[1], list[2]}, 7, 3, false},
      {"one put in under the rest", {art("mat", -1), list[0], list[1], list[2], list[3]}, 7, 0, false},
      {"the output resized", list, 8, 0, false},
  };
  for (const Case& c : cases) {
    UnchangedPrefix p;
    p.take(hashes(list), 7);
    EXPECT_EQ(p.sameAsLast(), 0u) << "the first draw is new throughout";
    EXPECT_FALSE(p.allSame());
    p.take(hashes(c.next), c.key);
    EXPECT_EQ(p.sameAsLast(), c.same) << c.what;
    EXPECT_EQ(p.allSame(), c.all) << c.what;
  }
}

TEST(UnchangedPrefix, AStartIsSteadyOnlyOnceItStayedTheSameForSeveralDraws) {
  std::vector<DrawCommand> list{art("wall", 0), art("shelf", 1), art("arrow", 0)};
  UnchangedPrefix p;
  std::vector<std::size_t> steady;
  for (int k = 0; k < 12; ++k) {
    list[2].center.y = static_cast<float>(k);  // the arrow bobs every draw
    if (k == 7) list[1].center.x = 5;          // the shelf moves once
    p.take(hashes(list), 0);
    steady.push_back(p.steady());
    if (k == 9) p.forget();
  }
  const std::size_t K = UnchangedPrefix::kSteadyDraws;
  std::vector<std::size_t> expected;
  for (int k = 0; k < 12; ++k) {
    const auto u = static_cast<std::size_t>(k);
    // Draw k can match at most k earlier ones, so nothing is steady before k reaches K. The
    // shelf's move at 7 restarts its count but not the wall's beneath it, and forget() after draw
    // 9 clears both for draws 10 and 11.
    expected.push_back(u < K || u > 9 ? 0 : u >= 7 && u < 7 + K ? 1 : 2);
  }
  EXPECT_EQ(steady, expected) << "the wall and shelf after " << K << " draws; the wall alone for " << K
                              << " draws after the shelf moved; nothing after forgetting";
}

}  // namespace
}  // namespace dtd::test
