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

RasterPool::Running::Running(RasterPool& pool, std::size_t count, std::function<void(std::size_t)> fn)
    : pool_(pool), fn_(std::move(fn)), count_(count), left_(count) {
  pool_.enqueue(*this);
}

void RasterPool::Running::wait() {
  std::unique_lock lock(pool_.m_);
  pool_.done_.wait(lock, [this] { return left_ == 0; });
}

void RasterPool::enqueue(Running& batch) {
  if (batch.count_ == 0) return;
  {
    std::lock_guard lock(m_);
    queue_.push_back(&batch);
  }
  work_.notify_all();
}

bool RasterPool::claim(Running& batch, std::size_t& piece) {
  if (batch.next_ == batch.count_) return false;
  piece = batch.next_++;
  if (batch.next_ == batch.count_) queue_.erase(std::find(queue_.begin(), queue_.end(), &batch));
  return true;
}

void RasterPool::finished(Running& batch) {
  if (--batch.left_ == 0) done_.notify_all();
}

void RasterPool::serve() {
  std::unique_lock lock(m_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;
    Running& batch = *queue_.front();
    std::size_t piece = 0;
    claim(batch, piece);
    lock.unlock();
    batch.fn_(piece);
    lock.lock();
    finished(batch);
  }
}

void RasterPool::forEach(std::size_t count, const std::function<void(std::size_t)>& fn) {
  Running batch(*this, count, fn);
  std::unique_lock lock(m_);
  for (std::size_t piece = 0; claim(batch, piece);) {
    lock.unlock();
    fn(piece);
    lock.lock();
    finished(batch);
  }
  done_.wait(lock, [&batch] { return batch.left_ == 0; });
}

}  // namespace dtd
