#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "backends/raster/RasterPool.h"

namespace dtd::test {
namespace {

TEST(RasterPool, RunsEveryPieceOnceOnItsOwnThreadsAndTheCaller) {
  for (unsigned threads : {1u, 3u}) {
    RasterPool pool(threads);
    std::vector<std::atomic<int>> runs(50);
    std::mutex m;
    std::set<std::thread::id> ran;
    pool.forEach(runs.size(), [&](std::size_t k) {
      ++runs[k];
      std::lock_guard lock(m);
      ran.insert(std::this_thread::get_id());
    });
    for (std::size_t k = 0; k < runs.size(); ++k) EXPECT_EQ(runs[k].load(), 1) << "piece " << k;
    EXPECT_LE(ran.size(), threads + 1) << "no thread beyond the pool's and the caller's";
  }
}

// Art rasterised on the pool cuts itself into strips on the same pool: a task that waits for its own batch must
// never wait for a thread that waits in turn, even with a single thread.
TEST(RasterPool, BatchesBegunInsidePostedTasksFinish) {
  for (unsigned threads : {1u, 4u}) {
    RasterPool pool(threads);
    std::atomic<int> strips{0};
    std::mutex m;
    std::condition_variable finished;
    int done = 0;
    for (int k = 0; k < 6; ++k)
      pool.post([&] {
        pool.forEach(8, [&](std::size_t) { ++strips; });
        std::lock_guard lock(m);
        ++done;
        finished.notify_all();
      });
    std::unique_lock lock(m);
    finished.wait(lock, [&] { return done == 6; });
    EXPECT_EQ(strips.load(), 48) << threads;
  }
}

TEST(RasterPool, ABatchOfNothingReturnsAtOnce) {
  RasterPool pool(2);
  pool.forEach(0, [](std::size_t) { ADD_FAILURE() << "no piece to run"; });
}

// Tasks posted before the pool goes all run: what they reach is the poster's to keep alive until then.
TEST(RasterPool, EveryTaskPostedRunsBeforeThePoolGoes) {
  std::atomic<int> ran{0};
  {
    RasterPool pool(2);
    for (int k = 0; k < 20; ++k) pool.post([&] { ++ran; });
  }
  EXPECT_EQ(ran.load(), 20);
}

}  // namespace
}  // namespace dtd::test
