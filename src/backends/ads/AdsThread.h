#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace dtd {

/// The simulated ads SDK's own thread. It holds events until the SDK's clock reaches them and then hands each one
/// to `deliver` (the frame loop's post), in the order they fall due and, at the same time, were scheduled.
/// The events themselves never run on it.
class AdsThread {
 public:
  /// Where due events go; called on this thread.
  using Deliver = std::function<void(std::function<void()>)>;

  /// Starts the thread; due events go to deliver.
  explicit AdsThread(Deliver deliver);
  /// Stops and joins the thread; undelivered events are dropped.
  ~AdsThread();
  AdsThread(const AdsThread&) = delete;
  AdsThread& operator=(const AdsThread&) = delete;

  /// Holds event until the clock reaches at (seconds of the SDK's clock).
  void schedule(double at, std::function<void()> event);
  /// Sets the SDK's clock; events due by then go out.
  void setClock(double now);
  /// Blocks until every event due by the clock has been handed to deliver.
  void flush();

 private:
  struct Pending {
    double at;
    std::function<void()> event;
  };

  void run();
  bool dueLocked() const;

  Deliver deliver_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<Pending> pending_;  // by due time, then by scheduling
  double clock_ = 0;
  bool delivering_ = false;
  bool stop_ = false;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace dtd
