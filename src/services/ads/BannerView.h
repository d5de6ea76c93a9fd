#pragma once

#include "services/ads/AdEvents.h"
#include "services/ads/AdRequest.h"

namespace dtd {

/// A banner of the ads SDK. Destroying the object destroys the banner and drops its undelivered events.
class BannerView {
 public:
  /// Banner sizes the game asks for.
  enum class Size { Smart };  ///< full screen width, height chosen by the SDK
  /// Where the banner sits on the screen.
  enum class Position { Top };

  virtual ~BannerView() = default;
  /// Replaces every handler; AdEvents{} unsubscribes them all.
  virtual void setEvents(AdEvents events) = 0;
  /// Starts a load; `loaded` or `failedToLoad` follows.
  virtual void load(const AdRequest& request) = 0;
  /// Makes the banner visible once (or as long as) it is loaded.
  virtual void show() = 0;
  virtual void hide() = 0;
};

}  // namespace dtd
