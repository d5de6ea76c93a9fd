/*
 * Handles the cutter's trigger contacts: it logs both names, destroys the other object, then looks
 * its name up in a table of cracks to start the matching particles. An object with no row in the
 * table is destroyed without a burst.
 */
#include "game/interaction/props/CollisionScript.h"

#include <array>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/objects/Object.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/run/Runtime.h"

namespace dtd {
namespace {

// One crack: which "crackParticleN" it plays (first..first+count-1), and the log lines around the first.
struct CrackRow {
  std::string_view crack;
  int first;
  int count;
  std::string_view noteBeforeFirst;
  std::string_view noteAfterFirst;
};

// The ranges follow on without gaps or overlaps: crack2 starts at 3 with a count of 3, so it plays
// crackParticle3, 4 and 5, and crack3 begins at 6.
constexpr std::array<CrackRow, 11> kCracks = {{
    {"crack1", 1, 2, "crack1*******", ""},
    {"crack2", 3, 3, "", "crack2"},
    {"crack3", 6, 1, "", ""},
    {"crack4", 7, 2, "", ""},
    {"crack5", 9, 1, "", ""},
    {"crack6", 10, 3, "", ""},
    {"crack7", 13, 2, "", ""},
    {"crack8", 15, 1, "", ""},
    {"crack9", 16, 1, "", ""},
    {"crack10", 17, 2, "", ""},
    {"crack11", 19, 2, "", ""},
}};

void playUnlessPlaying(Runtime& rt, int n) {
  constexpr std::string_view kPrefix = "crackParticle";
  // The prefix takes 13 characters, leaving 19 for the number, more than a 32-bit int can need.
  // The name is passed with its length, as no terminator is written.
  char name[32];
  std::memcpy(name, kPrefix.data(), kPrefix.size());
  const auto end = std::to_chars(name + kPrefix.size(), name + sizeof name, n).ptr;
  ParticleSystem& ps = rt.need<ParticleSystem>(std::string_view(name, static_cast<std::size_t>(end - name)));
  if (!ps.isPlaying()) ps.play();
}

}  // namespace

void CollisionScript::triggerEnter(Object& other) {
  Runtime& rt = runtime();
  rt.log().game("Trigger " + object().name());
  rt.log().game("Trigger " + other.name());
  other.destroy();
  for (const CrackRow& row : kCracks) {
    if (row.crack != other.name()) continue;
    for (int i = 0; i < row.count; ++i) {
      if (i == 0 && !row.noteBeforeFirst.empty()) rt.log().game(row.noteBeforeFirst);
      playUnlessPlaying(rt, row.first + i);
      if (i == 0 && !row.noteAfterFirst.empty()) rt.log().game(row.noteAfterFirst);
    }
    return;
  }
}

}  // namespace dtd
