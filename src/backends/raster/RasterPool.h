#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace dtd {

/// A fixed set of threads, made once, that rasterising hands its work to: no thread is started or joined per
/// drawing (a browser cannot start a thread while its main thread waits for it).
class RasterPool {
 public:
  /// threads (at least one) wait for work until the pool goes.
  explicit RasterPool(unsigned threads);
  ~RasterPool();
  RasterPool(const RasterPool&) = delete;
  RasterPool& operator=(const RasterPool&) = delete;

  /// Runs fn(0) … fn(count - 1) on the pool's threads and the calling thread together, and returns when all have
  /// run; callable from inside a piece of other work on the pool (the caller runs what no thread takes).
  void forEach(std::size_t count, const std::function<void(std::size_t)>& fn);
  /// Runs fn once on one of the pool's threads, after the batches waiting then, and returns at once; careful: the
  /// caller makes sure that what fn reaches outlives it (the pool runs every task posted before it goes).
  void post(std::function<void()> fn);
  /// How many threads the pool has.
  std::size_t threads() const { return threads_.size(); }

 private:
  /// The pieces of one forEach.
  struct Batch {
    const std::function<void(std::size_t)>& fn;
    std::size_t count;
    std::size_t next = 0;  // the next piece to hand out
    std::size_t left;      // pieces not finished yet
  };
  void serve();
  bool claim(Batch& batch, std::size_t& piece);  // with the lock held
  void finished(Batch& batch);                   // with the lock held

  std::mutex m_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::deque<Batch*> queue_;  // batches with pieces not handed out yet, oldest first
  std::deque<std::function<void()>> posted_;  // tasks posted and not begun, oldest first
  bool stopping_ = false;
  std::vector<std::thread> threads_;  // last: they start once everything above exists
};

}  // namespace dtd
