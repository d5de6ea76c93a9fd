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
  /// A batch of work begun on the pool's threads alone; it is waited for by wait() or when it goes.
  class Running {
   public:
    ~Running() { wait(); }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    /// Returns once every piece of the batch has run.
    void wait();

   private:
    friend class RasterPool;
    Running(RasterPool& pool, std::size_t count, std::function<void(std::size_t)> fn);
    RasterPool& pool_;
    std::function<void(std::size_t)> fn_;
    std::size_t count_;
    std::size_t next_ = 0;  // the next piece to hand out
    std::size_t left_;      // pieces not finished yet
  };

  /// threads (at least one) wait for work until the pool goes.
  explicit RasterPool(unsigned threads);
  ~RasterPool();
  RasterPool(const RasterPool&) = delete;
  RasterPool& operator=(const RasterPool&) = delete;

  /// Runs fn(0) … fn(count - 1) on the pool's threads and the calling thread together, and returns when all have
  /// run; callable from inside a piece of other work on the pool (the caller runs what no thread takes).
  void forEach(std::size_t count, const std::function<void(std::size_t)>& fn);
  /// Begins fn(0) … fn(count - 1) on the pool's threads only, for a caller with other work meanwhile.
  [[nodiscard]] Running begin(std::size_t count, std::function<void(std::size_t)> fn) {
    return Running(*this, count, std::move(fn));
  }
  /// How many threads the pool has.
  std::size_t threads() const { return threads_.size(); }

 private:
  void serve();
  void enqueue(Running& batch);
  bool claim(Running& batch, std::size_t& piece);  // with the lock held
  void finished(Running& batch);                    // with the lock held

  std::mutex m_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::deque<Running*> queue_;  // batches with pieces not handed out yet, oldest first
  bool stopping_ = false;
  std::vector<std::thread> threads_;  // last: they start once everything above exists
};

}  // namespace dtd
