/*
 * Shares work among a fixed set of threads through two queues under one mutex: batches of numbered
 * pieces and single posted tasks. A batch lives on the stack of the thread calling forEach, which
 * claims pieces beside the pool's threads and returns once none is left unfinished. The work
 * itself runs with the mutex released, so it may call back into the pool.
 */
#include "backends/raster/RasterPool.h"

#include <algorithm>

namespace dtd {

RasterPool::RasterPool(unsigned threads) {
  threads_.reserve(std::max(1u, threads));
  for (unsigned k = 0; k < std::max(1u, threads); ++k) threads_.emplace_back([this] { serve(); });
}

RasterPool::~RasterPool() {
  {
    std::lock_guard lock(m_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& t : threads_) t.join();
}

bool RasterPool::claim(Batch& batch, std::size_t& piece) {
  if (batch.next == batch.count) return false;
  piece = batch.next++;
  // A batch leaves the queue with its last piece, so serve() can claim from the front one without
  // checking.
  if (batch.next == batch.count) queue_.erase(std::find(queue_.begin(), queue_.end(), &batch));
  return true;
}

void RasterPool::finished(Batch& batch) {
  if (--batch.left == 0) done_.notify_all();
}

void RasterPool::post(std::function<void()> fn) {
  {
    std::lock_guard lock(m_);
    posted_.push_back(std::move(fn));
  }
  work_.notify_one();
}

void RasterPool::serve() {
  std::unique_lock lock(m_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !queue_.empty() || !posted_.empty(); });
    if (!queue_.empty()) {
      Batch& batch = *queue_.front();
      std::size_t piece = 0;
      claim(batch, piece);
      lock.unlock();
      batch.fn(piece);
      lock.lock();
      finished(batch);
    } else if (!posted_.empty()) {
      std::function<void()> task = std::move(posted_.front());
      posted_.pop_front();
      lock.unlock();
      task();
      lock.lock();
    } else {
      // Reached only when stopping with both queues empty, so tasks already posted still run.
      return;
    }
  }
}

void RasterPool::forEach(std::size_t count, const std::function<void(std::size_t)>& fn) {
  if (count == 0) return;
  Batch batch{fn, count, 0, count};
  std::unique_lock lock(m_);
  queue_.push_back(&batch);
  work_.notify_all();
  for (std::size_t piece = 0; claim(batch, piece);) {
    lock.unlock();
    fn(piece);
    lock.lock();
    finished(batch);
  }
  done_.wait(lock, [&batch] { return batch.left == 0; });
}

}  // namespace dtd
