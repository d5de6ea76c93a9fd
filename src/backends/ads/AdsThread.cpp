/*
 * A worker thread sleeps until the earliest pending event is due, takes it off the sorted list
 * under the mutex and passes it to deliver_ with the mutex released. schedule() and setClock() can
 * each make an event due and then wake the thread. flush() waits on the second condition until
 * nothing is due or being delivered.
 */
#include "backends/ads/AdsThread.h"

#include <algorithm>

#include "runtime/base/TimeEpsilon.h"

namespace dtd {

AdsThread::AdsThread(Deliver deliver) : deliver_(std::move(deliver)), thread_([this] { run(); }) {}

AdsThread::~AdsThread() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  idle_.notify_all();
  thread_.join();
}

void AdsThread::schedule(double at, std::function<void()> event) {
  bool due = false;
  {
    const std::lock_guard lock(mutex_);
    const auto later = std::upper_bound(pending_.begin(), pending_.end(), at,
                                        [](double t, const Pending& p) { return t < p.at; });
    pending_.insert(later, Pending{at, std::move(event)});
    due = dueLocked();
  }
  if (due) wake_.notify_all();
}

void AdsThread::setClock(double now) {
  bool due = false;
  {
    const std::lock_guard lock(mutex_);
    clock_ = now;
    due = dueLocked();
  }
  // Waking the thread costs a system call; the clock moves every frame while an event falls due far more rarely.
  if (due) wake_.notify_all();
}

void AdsThread::flush() {
  std::unique_lock lock(mutex_);
  // delivering_ is needed because an event leaves pending_ before deliver_ has returned: an empty
  // list alone does not mean it was handed over.
  idle_.wait(lock, [this] { return stop_ || (!delivering_ && !dueLocked()); });
}

bool AdsThread::dueLocked() const { return !pending_.empty() && pending_.front().at <= clock_ + kTimeEpsilon; }

void AdsThread::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || dueLocked(); });
    if (stop_) return;
    std::function<void()> event = std::move(pending_.front().event);
    pending_.erase(pending_.begin());
    delivering_ = true;
    // Unlocked, so that deliver_ may take its time, or a lock of its own, without holding up
    // schedule() and setClock().
    lock.unlock();
    deliver_(std::move(event));
    lock.lock();
    delivering_ = false;
    idle_.notify_all();
  }
}

}  // namespace dtd
