/*
 * Plays an ads SDK on a clock of its own. Each ad object shares a Slot with the SDK; its calls
 * change the slot or schedule an event, which the ads thread holds until advance() reaches its
 * time and then passes through deliver() to the runtime's frame loop. There the event finds the
 * SDK through the shared lifeline, checks that it still applies, writes its trace line and calls
 * the game's handler. Only deliver(), attach() and detach() take attachMutex_; the rest reads and
 * writes the state without a lock and so belongs on the main thread.
 */
#include "backends/ads/SimulatedAds.h"

#include "runtime/run/Runtime.h"
#include "runtime/base/Screen.h"
#include "runtime/base/TimeEpsilon.h"

namespace dtd {
namespace {

constexpr float kBannerHeight = 50;         // a smart banner's height on a screen 720 points tall
constexpr const char* kOffline = "network unreachable";
constexpr const char* kNoFill = "no fill";

// Handlers are copied before they run: one may replace the handlers of its own ad.
void call(const std::function<void()>& handler) {
  if (auto fn = handler) fn();
}
void call(const std::function<void(const std::string&)>& handler, const std::string& message) {
  if (auto fn = handler) fn(message);
}

// Decides between "subscribe" and "unsubscribe" in the trace: setting events with every handler
// empty counts as unsubscribing.
bool any(const AdEvents& e) { return e.loaded || e.failedToLoad || e.opened || e.closed || e.leftApplication; }
bool any(const RewardedAd::Events& e) {
  return e.loaded || e.failedToLoad || e.opening || e.failedToShow || e.earnedReward || e.closed;
}

}  // namespace

// One ad's state, shared by the ad object and the events scheduled for it, while banner_ and
// fullScreen_ hold it weakly. An event that outlasts its ad object therefore still finds a slot,
// sees destroyed and does nothing.
struct SimulatedAds::Slot {
  const char* kind;  // "banner", "interstitial" or "rewarded", as trace lines name it
  std::string unit;
  AdEvents events;              // banner and interstitial
  RewardedAd::Events rewarded;  // rewarded
  bool loaded = false;
  bool visible = true;  // a banner appears once loaded unless hidden
  bool destroyed = false;
  int shows = 0;  // a full-screen showing's number; its pending reward and close belong to it alone
  // Compared as text: == on two const char* would compare addresses.
  bool isRewarded() const { return std::string_view(kind) == "rewarded"; }
};

// What the three kinds of ad share: the way back to the SDK while it lasts, and the slot the SDK keeps for the ad.
template <class Ad>
class SimulatedAds::Handle : public Ad {
 public:
  Handle(Lifeline life, std::shared_ptr<Slot> slot) : life_(std::move(life)), slot_(std::move(slot)) {}
  ~Handle() override {
    // The lifeline is shared and outlives the SDK, so an ad dropped after the SDK reads nullptr
    // here instead of a dangling pointer.
    if (SimulatedAds* sdk = *life_) sdk->destroy(*slot_);
  }
  void load(const AdRequest& request) override {
    if (SimulatedAds* sdk = *life_) sdk->load(slot_, request);
  }

 protected:
  /// The SDK, or nullptr once it has ended.
  SimulatedAds* sdk() const { return *life_; }
  void traceSubscription(bool subscribed) const {
    if (SimulatedAds* s = sdk()) s->trace(std::string(slot_->kind) + (subscribed ? " subscribe" : " unsubscribe"), slot_->unit);
  }

  Lifeline life_;
  std::shared_ptr<Slot> slot_;
};

class SimulatedAds::Banner final : public Handle<BannerView> {
 public:
  using Handle::Handle;
  void setEvents(AdEvents events) override {
    // Must come before the move below, which may leave the handlers empty.
    traceSubscription(any(events));
    slot_->events = std::move(events);
  }
  void show() override { setVisible(true); }
  void hide() override { setVisible(false); }

 private:
  // Counts before the load too: a banner hidden while it is loading stays hidden once loaded,
  // since display() wants both flags.
  void setVisible(bool on) {
    SimulatedAds* s = sdk();
    if (!s) return;
    s->trace(on ? "banner show" : "banner hide", slot_->unit);
    slot_->visible = on;
  }
};

class SimulatedAds::Interstitial final : public Handle<InterstitialAd> {
 public:
  using Handle::Handle;
  void setEvents(AdEvents events) override {
    traceSubscription(any(events));
    slot_->events = std::move(events);
  }
  // Set by finishLoad() and cleared by show(), so one load serves one showing. It reads the slot
  // alone and still answers after the SDK has ended.
  bool isLoaded() const override { return slot_->loaded; }
  void show() override {
    if (SimulatedAds* s = sdk()) s->show(slot_);
  }
};

class SimulatedAds::Rewarded final : public Handle<RewardedAd> {
 public:
  using Handle::Handle;
  void setEvents(Events events) override {
    traceSubscription(any(events));
    slot_->rewarded = std::move(events);
  }
  bool isLoaded() const override { return slot_->loaded; }
  void show() override {
    if (SimulatedAds* s = sdk()) s->show(slot_);
  }
};

SimulatedAds::SimulatedAds(SimulatedAdsConfig config)
    : config_(config),
      lifeline_(std::make_shared<SimulatedAds*>(this)),
      thread_([this](std::function<void()> event) { deliver(std::move(event)); }) {}

SimulatedAds::~SimulatedAds() {
  // Events already handed to the frame loop, and ads the game still holds, find the SDK gone and do nothing.
  *lifeline_ = nullptr;
  // Waits for a delivery in progress. The thread itself runs on until thread_ is destroyed, but
  // with rt_ empty whatever it delivers is dropped.
  detach();
}

void SimulatedAds::attach(Runtime& rt) {
  const std::lock_guard lock(attachMutex_);
  rt_ = &rt;
  ++attachment_;
}

void SimulatedAds::detach() {
  const std::lock_guard lock(attachMutex_);
  rt_ = nullptr;
  ++attachment_;
}

// Runs on the ads thread. The lock is held across post(), so detach() cannot return, and the
// runtime cannot end after it, in the middle of the call. Without a runtime the event is lost, not
// kept for a later attach.
void SimulatedAds::deliver(std::function<void()> event) {
  const std::lock_guard lock(attachMutex_);
  if (rt_) rt_->post(std::move(event));
}

// Without a runtime there is no device to ask, which counts as offline.
bool SimulatedAds::offline() const { return !rt_ || rt_->device().reachability() == Reachability::None; }

template <class F>
void SimulatedAds::at(double when, const std::shared_ptr<Slot>& slot, F event) {
  // The attachment is copied now, but all the checks are made when the event runs in the frame
  // loop: the ad may be destroyed or the runtime detached between the hand-over and that moment.
  // The captured slot keeps the reference given to event valid, even if a handler destroys its own
  // ad.
  thread_.schedule(when, [life = lifeline_, attachment = attachment_, slot, event = std::move(event)] {
    SimulatedAds* sdk = *life;
    if (sdk && sdk->attachment_ == attachment && !slot->destroyed) event(*sdk, *slot);
  });
}

// Joins the parts with spaces: "banner tap" with unit "u1" gives "ads banner tap u1". With tracing
// off it returns before building the line.
void SimulatedAds::trace(std::string_view what, std::string_view unit) {
  if (!rt_ || !rt_->log().traceEnabled()) return;
  std::string line = "ads ";
  line.append(what);
  if (!unit.empty()) line.append(" ").append(unit);
  rt_->log().trace(line);
}

void SimulatedAds::initialize(std::function<void()> completed) {
  trace("initialize");
  // There is no slot to pass to at(), so the same lifeline and attachment checks are repeated
  // here. Completion comes after the latency even when the device is offline.
  thread_.schedule(now_ + config_.latency, [life = lifeline_, attachment = attachment_,
                                            completed = std::move(completed)] {
    SimulatedAds* sdk = *life;
    if (!sdk || sdk->attachment_ != attachment) return;
    sdk->trace("event initialized");
    call(completed);
  });
}

void SimulatedAds::setPauseWhileFullScreen(bool on) {
  trace(on ? "pause-while-full-screen 1" : "pause-while-full-screen 0");
  pauseWhileFullScreen_ = on;
}

// This and the other consent setters below only write a trace line: nothing is stored, and loads
// do not depend on them.
void SimulatedAds::setNetwork1DataUse(DataUse use) {
  trace(use == DataUse::Behavioural ? "consent net1 1" : "consent net1 0");
}
void SimulatedAds::setNetwork2HasUserConsent(bool consent) { trace(consent ? "consent net2 1" : "consent net2 0"); }
void SimulatedAds::setNetwork3GdprConsent(bool consent) { trace(consent ? "consent net3 1" : "consent net3 0"); }
void SimulatedAds::setNetwork4GdprRequired(bool required) {
  trace(required ? "consent net4 gdpr-required 1" : "consent net4 gdpr-required 0");
}
void SimulatedAds::setNetwork4ConsentString(const std::string& consent) {
  trace("consent net4 string " + consent);
}

std::shared_ptr<SimulatedAds::Slot> SimulatedAds::makeSlot(const char* kind, const std::string& unit) {
  auto slot = std::make_shared<Slot>();
  // Kept as a pointer, not copied, so kind must outlive the slot; the callers pass literals.
  slot->kind = kind;
  slot->unit = unit;
  return slot;
}

// Size and position are ignored: the trace line and display() take a smart banner at the top for
// granted.
std::unique_ptr<BannerView> SimulatedAds::createBanner(const std::string& unit, BannerView::Size,
                                                       BannerView::Position) {
  trace("banner create", unit + " smart top");
  auto slot = makeSlot("banner", unit);
  // Only the latest banner is drawn and can be tapped; an earlier one still gets its load events.
  // The assignment must come before slot is moved from.
  banner_ = slot;
  return std::make_unique<Banner>(lifeline_, std::move(slot));
}

std::unique_ptr<InterstitialAd> SimulatedAds::createInterstitial(const std::string& unit) {
  trace("interstitial create", unit);
  return std::make_unique<Interstitial>(lifeline_, makeSlot("interstitial", unit));
}

std::unique_ptr<RewardedAd> SimulatedAds::createRewarded(const std::string& unit) {
  trace("rewarded create", unit);
  return std::make_unique<Rewarded>(lifeline_, makeSlot("rewarded", unit));
}

// The outcome is settled at the request and only reported after the latency, so losing the network
// in between does not fail a load already under way.
void SimulatedAds::load(const std::shared_ptr<Slot>& slot, const AdRequest& request) {
  trace(std::string(slot->kind) + " load", slot->unit);
  if (rt_ && rt_->log().traceEnabled()) {
    std::string line = "request";
    for (const std::string& k : request.keywords) line.append(" keyword=").append(k);
    for (const auto& [key, value] : request.extras) line.append(" ").append(key).append("=").append(value);
    trace(line);
  }
  std::string failure;
  if (offline()) {
    failure = kOffline;
  } else {
    // Offline loads are not counted. With every:3, loads 1 and 2 fill and load 3 fails, even if an
    // offline attempt came between them.
    ++loads_;
    // The fill is tested first, so the remainder is never taken with the default failEvery of 0
    // under the other fills.
    const bool nth = config_.fill == SimulatedAdsConfig::Fill::EveryNth && loads_ % config_.failEvery == 0;
    if (config_.fill == SimulatedAdsConfig::Fill::Fail || nth) failure = kNoFill;
  }
  // An empty failure means the load succeeded.
  at(now_ + config_.latency, slot, [failure](SimulatedAds& sdk, Slot& s) { sdk.finishLoad(s, failure); });
}

void SimulatedAds::finishLoad(Slot& slot, const std::string& failure) {
  const std::string kind = slot.kind;
  if (failure.empty()) {
    // Set before the handler is called, so the handler may show the ad at once. A failed load
    // leaves the flag alone: an ad loaded earlier stays loaded.
    slot.loaded = true;
    trace("event " + kind + " loaded");
    call(slot.isRewarded() ? slot.rewarded.loaded : slot.events.loaded);
    return;
  }
  trace("event " + kind + " failed to load: " + failure);
  call(slot.isRewarded() ? slot.rewarded.failedToLoad : slot.events.failedToLoad, failure);
}

std::shared_ptr<SimulatedAds::Slot> SimulatedAds::fullScreenUp() const {
  auto slot = fullScreen_.lock();
  // Mirrors the thread's test for due events: an ad shown at 2 for 5 seconds stops being up at 7,
  // within the same epsilon at which its close event falls due.
  return slot && !slot->destroyed && now_ + kTimeEpsilon < fullScreenEnds_ ? slot : nullptr;
}

void SimulatedAds::show(const std::shared_ptr<Slot>& slot) {
  trace(std::string(slot->kind) + " show", slot->unit);
  const std::string failure = !slot->loaded ? "not loaded" : fullScreenUp() ? "another full-screen ad is showing" : "";
  // A refused show leaves loaded as it was, so an ad refused because another is up can be shown
  // later. A rewarded ad reports the refusal to its handler, an interstitial only in the trace.
  if (!failure.empty()) {
    if (!slot->isRewarded()) {
      trace("interstitial not shown: " + failure);
      return;
    }
    at(now_, slot, [failure](SimulatedAds& sdk, Slot& s) {
      sdk.trace("event rewarded failed to show: " + failure);
      call(s.rewarded.failedToShow, failure);
    });
    return;
  }
  slot->loaded = false;
  fullScreen_ = slot;
  fullScreenEnds_ = now_ + config_.fullScreenSeconds;
  const int showing = ++slot->shows;
  // The thread's clock already stands at now_, so this is due at once and needs no advance().
  at(now_, slot, [](SimulatedAds& sdk, Slot& s) {
    if (s.isRewarded()) {
      sdk.trace("event rewarded opening");
      call(s.rewarded.opening);
    } else {
      sdk.trace("event interstitial opened");
      call(s.events.opened);
    }
  });
  // Scheduled before the close at the same time. The thread keeps scheduling order for equal
  // times, so the reward arrives before the closed event.
  if (slot->isRewarded() && !config_.rewardedClosedEarly) {
    at(fullScreenEnds_, slot, [showing](SimulatedAds& sdk, Slot& s) {
      if (s.shows != showing) return;
      sdk.trace("event rewarded earned reward");
      call(s.rewarded.earnedReward);
    });
  }
  at(fullScreenEnds_, slot, [showing](SimulatedAds& sdk, Slot& s) {
    if (s.shows == showing) sdk.close(s);
  });
}

void SimulatedAds::closeFullScreen() {
  const auto slot = fullScreenUp();
  if (!slot) return;
  trace(std::string(slot->kind) + " close tap", slot->unit);
  // For example, the first show is number 1, this tap makes it 2 and the next show is 3, so events
  // waiting with number 1 no longer match, even if the ad is loaded and shown again.
  ++slot->shows;  // the reward and the timed close of this showing no longer come
  // Takes the ad off the screen and ends the pause immediately; the closed event follows through
  // the frame loop.
  fullScreenEnds_ = now_;
  at(now_, slot, [](SimulatedAds& sdk, Slot& s) { sdk.close(s); });
}

// Only reports the closing. That the ad is no longer up follows from fullScreenEnds_, not from
// this event.
void SimulatedAds::close(Slot& slot) {
  trace("event " + std::string(slot.kind) + " closed");
  call(slot.isRewarded() ? slot.rewarded.closed : slot.events.closed);
}

void SimulatedAds::destroy(Slot& slot) {
  trace(std::string(slot.kind) + " destroy", slot.unit);
  // Only a mark: events still waiting hold the slot and skip themselves when they see it.
  slot.destroyed = true;
}

void SimulatedAds::tapBanner() {
  const auto slot = banner_.lock();
  // The same conditions under which display() shows a banner, so one that is not drawn cannot be
  // tapped.
  if (!slot || slot->destroyed || !slot->loaded || !slot->visible) return;
  trace("banner tap", slot->unit);
  // The three events share one time and arrive in the order scheduled: opened, left application,
  // closed. Each is checked by itself, so a handler that destroys the banner silences the ones
  // after it.
  at(now_, slot, [](SimulatedAds& sdk, Slot& s) {
    sdk.trace("event banner opened");
    call(s.events.opened);
  });
  at(now_, slot, [](SimulatedAds& sdk, Slot& s) {
    sdk.trace("event banner left application");
    call(s.events.leftApplication);
  });
  at(now_, slot, [](SimulatedAds& sdk, Slot& s) {
    sdk.trace("event banner closed");
    call(s.events.closed);
  });
}

void SimulatedAds::advance(double seconds) {
  now_ += seconds;
  thread_.setClock(now_);
}

void SimulatedAds::flush() { thread_.flush(); }

bool SimulatedAds::paused() const { return pauseWhileFullScreen_ && fullScreenUp(); }

AdDisplay SimulatedAds::display() const {
  AdDisplay d;
  if (const auto b = banner_.lock(); b && !b->destroyed && b->loaded && b->visible) {
    d.bannerShown = true;
    d.bannerOrigin = {0, 0};
    d.bannerSize = {kScreenWidth, kBannerHeight};
  }
  if (const auto f = fullScreenUp()) {
    d.fullScreen = f->isRewarded() ? AdDisplay::FullScreen::Rewarded : AdDisplay::FullScreen::Interstitial;
    // Above 0 here, since fullScreenUp() has ruled out an ad at its end: shown at 10 for 5
    // seconds, it has 3 left at 12.
    if (f->isRewarded()) d.rewardSecondsLeft = fullScreenEnds_ - now_;
  }
  return d;
}

}  // namespace dtd
