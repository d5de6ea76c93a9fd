#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace dtd {

class AdsReach;

/// The ads SDK's start: the player's consent passed to the mediation networks, then initialisation; while the
/// device is offline, one retry pending at a time, 5 s of real time later.
class AdsStartup {
 public:
  /// The manager's step that the pending retry runs; it calls retry().
  static constexpr std::string_view kRetryStep = "RetryInitialize";

  /// ready runs once the SDK reports that it is initialised.
  AdsStartup(AdsReach& reach, std::function<void()> ready) : reach_(reach), ready_(std::move(ready)) {}

  /// Nothing once initialised; offline, a retry later; otherwise consent, then the SDK's initialisation.
  void initialize();
  /// The pending retry has come: initialize() again.
  void retry();

  /// The SDK has reported that initialisation completed.
  bool initialized() const { return initialized_; }
  /// A retry is pending.
  bool retryPending() const { return retryPending_; }

 private:
  void retryLater();

  AdsReach& reach_;
  std::function<void()> ready_;
  bool initialized_ = false;
  bool retryPending_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // lets the SDK's callback see we are gone
};

}  // namespace dtd
