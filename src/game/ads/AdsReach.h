#pragma once

#include "services/ads/AdRequest.h"

namespace dtd {

class AdsSdk;
class Component;
class Log;
class Object;
class Runtime;

/// What the ad manager's parts share: the run they log to and schedule in, the device's network, the ads SDK, and
/// the requests they load their ads with.
class AdsReach {
 public:
  /// The parts reach the run through owner, the manager they belong to.
  explicit AdsReach(const Component& owner) : owner_(owner) {}

  /// The run's ads SDK; in a run without one, an error line the first time and nullptr.
  AdsSdk* sdk();
  /// Whether the device has any network connection.
  bool online() const;
  /// A request carrying the player's consent as it stands now.
  AdRequest request() const;
  /// The manager's run.
  Runtime& runtime() const;
  /// The run's log, where every handler's line goes.
  Log& log() const;
  /// The manager's object, on which its steps run.
  Object& object() const;
  /// Whether the missing SDK has been reported.
  bool noSdkReported() const { return noSdkReported_; }

 private:
  const Component& owner_;
  bool noSdkReported_ = false;
};

}  // namespace dtd
