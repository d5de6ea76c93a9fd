#include <gtest/gtest.h>

#include <atomic>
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

// Art rasterised on the pool cuts itself into strips on the same pool: a piece that waits for its own batch must
// never wait for a thread that waits in turn, even with a single thread.
TEST(RasterPool, BatchesBegunInsidePiecesFinish) {
  for (unsigned threads : {1u, 4u}) {
    RasterPool pool(threads);
    std::atomic<int> strips{0};
    std::vector<std::atomic<bool>> done(6);
    {
      const RasterPool::Running jobs = pool.begin(done.size(), [&](std::size_t k) {
        pool.forEach(8, [&](std::size_t) { ++strips; });
        done[k] = true;
      });
    }
    EXPECT_EQ(strips.load(), 48);
    for (std::size_t k = 0; k < done.size(); ++k) EXPECT_TRUE(done[k].load()) << "job " << k;
  }
}

TEST(RasterPool, ABatchOfNothingReturnsAtOnce) {
  RasterPool pool(2);
  pool.forEach(0, [](std::size_t) { ADD_FAILURE() << "no piece to run"; });
  RasterPool::Running none = pool.begin(0, [](std::size_t) { ADD_FAILURE() << "no piece to run"; });
  none.wait();
}

}  // namespace
}  // namespace dtd::test
