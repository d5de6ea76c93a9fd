#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "runtime/base/Log.h"

namespace dtd::test {
namespace {

// A run attaches a script at every load; the observer of each must go with its script, and with it what it holds.
TEST(LogObservers, AnOwnedObserverGoesWithItsOwnerAndLetsGoOfWhatItHolds) {
  Log log;
  int forLife = 0, owned = 0;
  log.observe([&forLife](Channel, std::string_view) { ++forLife; });
  auto owner = std::make_shared<const bool>(true);
  auto held = std::make_shared<int>(0);
  const std::weak_ptr<int> heldWatch = held;
  log.observe([&owned, held](Channel, std::string_view) { ++owned; }, owner);
  held.reset();
  log.game("one");
  EXPECT_EQ(owned, 1);
  owner.reset();
  log.game("two");
  EXPECT_EQ(owned, 1) << "called after its owner was gone";
  const auto next = std::make_shared<const bool>(true);
  log.observe([](Channel, std::string_view) {}, next);
  EXPECT_TRUE(heldWatch.expired()) << "the log still holds the observer of an owner that is gone";
  log.trace("not made: trace is off");
  log.error("three");
  EXPECT_EQ(forLife, 3) << "an observer without an owner lives as long as the log";
}

}  // namespace
}  // namespace dtd::test
