/*
 * Checks how art goes from SVG files to textures: when it is rasterised, when it is read back from
 * disk, and what is logged when a file cannot be used. The fixture keeps art, rasters and a
 * software renderer under one folder per test, and a second cache made over the same folder stands
 * in for a later start of the program. Most assertions rest on the cache's counters and on
 * comparing pixels read back through the renderer. The last tests work on the disk cache alone:
 * its default folder, and what writers that were killed or have ended leave behind.
 */
#include <SDL.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/TempPath.h"

#include "runtime/base/Log.h"
#include "backends/raster/RasterDiskCache.h"
#include "backends/sdl/SdlArtCache.h"
#include "backends/sdl/SdlLibrary.h"
#include "backends/sdl/SdlOwned.h"
#include "backends/sdl/SdlTextCache.h"

namespace dtd::test {
namespace {

// A square of art with a border and a diagonal, so a raster at another size or of other content shows as such.
std::string badge(const char* fill) {
  // The fill is part of the SVG text, so another fill gives another file content and not just
  // another picture. The tests of changed art and of the hash in an entry's name depend on that.
  return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200">)") +
         R"(<rect x="10" y="10" width="180" height="180" rx="30" fill=")" + fill +
         R"(" stroke="#402010" stroke-width="12"/><path d="M30 170 L170 30" stroke="#ffffff" stroke-width="16"/></svg>)";
}

// A folder of art and one of cached rasters, both the test's own; a software renderer to make textures with and
// read them back from.
class ArtCacheTest : public ::testing::Test {
 protected:
  // The folder carries the test's name, so tests of this fixture do not share files, and it is
  // emptied first in case an earlier run ended before TearDown.
  void SetUp() override {
    root = tempPath(std::string("dtd-art-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/art");
    writeArt("badge", badge("#e0a020"));
    writeArt("other", badge("#20a0e0"));
    target.reset(SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_RGBA32));
    soft.reset(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_NE(soft.get(), nullptr) << SDL_GetError();
    // Keeps error lines alone, in the order logged. Tests compare the whole vector, so one
    // unexpected error fails them even where they look for another.
    log.observe([this](Channel c, std::string_view text) {
      if (c == Channel::Error) errors.emplace_back(text);
    });
  }
  void TearDown() override {
    // The renderer draws into the surface, so it goes first. The caches are locals of the test
    // bodies, which means their textures are gone by now; a texture must not outlive its renderer.
    soft.reset();
    target.reset();
    std::filesystem::remove_all(root);
  }
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before a cache can look for them.
  void writeArt(const std::string& id, const std::string& svg) const {
    std::ofstream(root + "/art/" + id + ".svg", std::ios::binary | std::ios::trunc) << svg;
  }
  // Every call makes a separate cache with counters from zero, while the renderer, log and folders
  // are shared. Two caches in one test therefore meet only through the files on disk.
  std::unique_ptr<SdlArtCache> cache(bool onDisk = true) {
    return std::make_unique<SdlArtCache>(soft.get(), root + "/art", log, onDisk ? root + "/rasters" : "");
  }
  // The texture's own pixels, read back through the renderer at its own size.
  std::vector<Uint32> pixels(SdlTexture* t) {
    // EXPECT and an early return, because gtest's ASSERT macros cannot be used in a function that
    // returns a value. A null texture fails the test and yields no pixels.
    EXPECT_NE(t, nullptr);
    if (!t) return {};
    SDL_SetRenderDrawColor(soft.get(), 0, 0, 0, 0);
    SDL_RenderClear(soft.get());
    const SDL_Rect at{0, 0, t->w, t->h};
    // Without blending the copy keeps the texture's own alpha instead of mixing it with the
    // cleared background. The mode stays set on the texture afterwards, so a test that asks for
    // its blend mode has to do so before calling this.
    SDL_SetTextureBlendMode(t->texture.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(soft.get(), t->texture.get(), nullptr, &at);
    // SDL may hold draw calls back in a batch; presenting carries them out, so the surface has the
    // picture before its memory is read.
    SDL_RenderPresent(soft.get());
    std::vector<Uint32> out;
    for (int y = 0; y < t->h; ++y) {
      // Rows start pitch bytes apart, which may be more than the width times four, so the step is
      // taken in bytes before the cast to pixels.
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target->pixels) + y * target->pitch);
      out.insert(out.end(), row, row + t->w);
    }
    return out;
  }
  // Gives an empty list while the folder does not exist, so a test can ask before anything has
  // been stored. The order is whatever the directory yields; callers take the front only after
  // checking that there is one file.
  std::vector<std::filesystem::path> rasterFiles() const {
    std::vector<std::filesystem::path> out;
    if (std::filesystem::exists(root + "/rasters"))
      for (const auto& f : std::filesystem::directory_iterator(root + "/rasters")) out.push_back(f.path());
    return out;
  }

  std::string root;
  // Declared before the renderer: members are destroyed in reverse order, so the surface outlives
  // the renderer even if TearDown never ran.
  SdlSurfacePtr target;
  SdlRendererPtr soft;
  Log log;
  std::vector<std::string> errors;
};

// Output widths of a square sprite frame by frame, as a scale tween from a to b over n frames draws it.
std::vector<int> tween(float a, float b, int n, float pixelsAtOne = 200) {
  std::vector<int> out;
  // Both ends are included, giving n + 1 widths: tween(0.2f, 1, 60) runs from 40 to 200 in 61
  // entries.
  for (int i = 0; i <= n; ++i)
    out.push_back(static_cast<int>(std::lround(pixelsAtOne * (a + (b - a) * static_cast<float>(i) / static_cast<float>(n)))));
  return out;
}

// Joined tweens repeat the width where they meet, such as 220 twice at the top of a pulse. That is
// a frame at an unchanged size, which needs no new raster.
std::vector<int> concat(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(ArtCacheTest, AScalingSpriteIsRasterisedAtFewSizesAndDrawnFromNoneMuchSmallerOrLarger) {
  struct Case {
    const char* what;
    std::vector<int> widths;
    // For the growing case, 40 to 200 is a factor of 5, and log2(5) is about 2.32. At four steps
    // to a doubling that is about 9.3, so ten steps and the first size make 11.
    long long most;  // rasterisations allowed: the first size, then a 2^(1/4) step at most for each size crossed
  };
  const Case cases[] = {
      {"standing still", std::vector<int>(120, 200), 1},
      {"growing 0.2 to 1 in a second", tween(0.2f, 1, 60), 11},
      {"shrinking 1 to 0.2 in a second", tween(1, 0.2f, 60), 6},
      {"pulsing between 1 and 1.1 five times",
       concat({tween(1, 1.1f, 20), tween(1.1f, 1, 20), tween(1, 1.1f, 20), tween(1.1f, 1, 20), tween(1, 1.1f, 20),
               tween(1.1f, 1, 20), tween(1, 1.1f, 20), tween(1.1f, 1, 20), tween(1, 1.1f, 20), tween(1.1f, 1, 20)}),
       3},
      {"bouncing in from nothing and settling", concat({tween(0.01f, 1.2f, 30), tween(1.2f, 0.9f, 10), tween(0.9f, 1, 10)}),
       26},
  };
  for (const Case& c : cases) {
    // A new cache for every case starts the count at zero. Having no disk makes a size that was
    // let go show up as another rasterisation instead of a quiet read.
    auto arts = cache(false);
    int largest = 0;
    for (const int w : c.widths) {
      SdlTexture* t = arts->get("badge", w, w);
      ASSERT_NE(t, nullptr) << c.what;
      // A raster may be smaller than drawn by 4 % or one pixel, whichever is more: at 200 wide it
      // needs at least 192. The one-pixel floor matters for tiny sizes, where 4 % rounds to
      // nothing.
      EXPECT_GE(t->w, w - std::max(1, static_cast<int>(std::lround(w * 0.04)))) << c.what << ": drawn " << w
                                                                                  << " wide from a smaller raster";
      // The ceiling keeps the cache from passing the first test by serving one huge raster for
      // everything: at 200 wide the texture may be at most 342. The 2 added pixels leave room for
      // rounding at small sizes.
      EXPECT_LE(t->w, static_cast<int>(std::ceil(w * 1.7)) + 2) << c.what << ": drawn " << w << " wide from far larger";
      largest = std::max(largest, w);
    }
    EXPECT_LE(arts->rasterised(), c.most) << c.what;
    // The count is taken before the largest size is asked for again, so an equal count afterwards
    // shows that the sizes made in between did not push it out.
    const long long again = arts->rasterised();
    arts->get("badge", largest, largest);
    EXPECT_EQ(arts->rasterised(), again) << c.what << ": the largest size stays ready";
  }
}

TEST_F(ArtCacheTest, TheLargestRasterOutlivesManySmallerOnes) {
  auto arts = cache(false);
  arts->get("badge", 400, 400);
  // Integer steps of three quarters: 380, 285, 213, 159 and so on down to 11, thirteen widths in
  // all. The 400 wide raster is not asked for again during this, so it has to survive without
  // being used.
  for (int w = 380; w > 8; w = w * 3 / 4) arts->get("badge", w, w);
  const long long made = arts->rasterised();
  EXPECT_GT(made, 6) << "more sizes than an art keeps, so some were let go";
  SdlTexture* t = arts->get("badge", 400, 400);
  ASSERT_NE(t, nullptr);
  EXPECT_GE(t->w, 400);
  EXPECT_EQ(arts->rasterised(), made);
}

// Art and the font are read only from regular files within their limits: a pipe, a folder or a huge file in their
// place is one error line naming it, and nothing is opened that could hang the window.
TEST_F(ArtCacheTest, ArtOrAFontThatIsNoFileOrTooLargeIsReportedNotOpened) {
  // Opening a pipe for reading blocks until a writer appears, and none ever does here, so a cache
  // that opened it would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((root + "/art/pipe.svg").c_str(), 0600), 0);
  std::filesystem::create_directories(root + "/art/folder.svg");
  // A drawing that is good by itself, followed by 8 MiB of spaces, which SVG allows. The size is
  // thus the one thing wrong with it, past the limit by the length of the drawing.
  std::ofstream(root + "/art/huge.svg") << badge("#e0a020") << std::string(8 * 1024 * 1024, ' ');
  auto arts = cache();
  for (const char* id : {"pipe", "folder", "huge"}) {
    EXPECT_EQ(arts->get(id, 50, 50), nullptr) << id;
    EXPECT_EQ(arts->get(id, 50, 50), nullptr) << id;
  }
  ASSERT_EQ(::mkfifo((root + "/font.ttf").c_str(), 0600), 0);
  SdlTextCache texts(soft.get(), root + "/font.ttf", log);
  EXPECT_EQ(texts.get("Play", 40), nullptr);
  EXPECT_EQ(texts.get("Play", 40), nullptr);
  // The lines are compared in the order of the requests. Asking twice for everything above shows
  // that a failure is remembered.
  EXPECT_EQ(errors, (std::vector<std::string>{"art unreadable: " + root + "/art/pipe.svg: is a named pipe, not a file",
                                              "art unreadable: " + root + "/art/folder.svg: is a directory, not a file",
                                              "art unreadable: " + root + "/art/huge.svg: larger than 8388608 bytes",
                                              "font missing: " + root + "/font.ttf: is a named pipe, not a file"}))
      << "one line each, however often they are asked for";
}

// A font whose body is damaged (the shipped face's first 4 KB, its table of tables, then random bytes) either does
// not open or opens and draws nothing; either way it is one error line naming its file, however many texts and
// sizes are asked of it. A text of characters that draw nothing does not blame a good font.
TEST_F(ArtCacheTest, AFontThatCannotRenderIsOneErrorNamingItsFile) {
  const SdlLibrary sdl;
  const std::string shipped = kBodyFont, broken = root + "/broken.ttf";
  std::ifstream in(shipped, std::ios::binary);
  const std::string face((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An unreadable font gives an empty string, and one of 4096 bytes or less would have no body to
  // damage. Either would make the cases below meaningless, so the test stops here.
  ASSERT_GT(face.size(), 4096u);

  SdlTextCache good(soft.get(), shipped, log);
  // Asked before this cache has drawn anything, so the font has not yet proved itself when the
  // empty result comes back. No error may follow from it.
  EXPECT_EQ(good.get("\xE2\x80\x8B", 40), nullptr) << "a zero-width space draws nothing";
  EXPECT_NE(good.get("Play", 40), nullptr);
  EXPECT_EQ(errors, std::vector<std::string>{});

  int opensButDrawsNothing = 0;
  for (std::uint32_t seed = 1; seed <= 16; ++seed) {
    // The standard fixes the sequence of mt19937 for a given seed, so the sixteen damaged fonts
    // have the same bytes on every run with the same shipped face.
    std::mt19937 random(seed);
    std::string damaged = face.substr(0, 4096);
    while (damaged.size() < face.size()) damaged += static_cast<char>(random() & 0xFF);
    std::ofstream(broken, std::ios::binary | std::ios::trunc) << damaged;
    // Cleared for each seed, so the count below covers one font file and one text cache.
    errors.clear();
    SdlTextCache texts(soft.get(), broken, log);
    const bool drew = texts.get("Play", 40) != nullptr;
    texts.get("Pizza", 40);
    texts.get("Play", 24);
    if (drew) {
      EXPECT_EQ(errors, std::vector<std::string>{}) << "seed " << seed << ": it drew, so nothing is wrong to say";
      continue;
    }
    // An ASSERT, since the next check reads errors[0], which does not exist if nothing was
    // reported.
    ASSERT_EQ(errors.size(), 1u) << "seed " << seed << ": one line, whatever is asked of it";
    EXPECT_TRUE(errors[0].starts_with("font missing: " + broken + ": ") ||
                errors[0].starts_with("font cannot render: " + broken + ": "))
        << "seed " << seed << ": " << errors[0];
    opensButDrawsNothing += errors[0].starts_with("font cannot render: ");
  }
  EXPECT_GT(opensButDrawsNothing, 0) << "no damaged face opened; the cases show nothing of a font that cannot render";
}

TEST_F(ArtCacheTest, ManyMissingArtsAreMadeTogetherBeforeTheyAreDrawn) {
  auto arts = cache(false);
  // The two badge requests differ by one pixel in width and should share a raster; the last names
  // art that has no file. Four requests thus lead to two rasterisations and one error.
  const SdlArtCache::Request wanted[] = {{"badge", 120, 120}, {"other", 300, 300}, {"badge", 121, 120}, {"nowhere", 50, 50}};
  for (const auto& q : wanted) EXPECT_TRUE(arts->missing(q)) << q.id;
  arts->prepare(wanted);
  EXPECT_EQ(arts->rasterised(), 2) << "the same art at about the same size is made once";
  EXPECT_EQ(errors, std::vector<std::string>{"art missing: " + root + "/art/nowhere.svg"});
  // This holds for "nowhere" too: once art has been tried and reported it no longer counts as
  // missing. Otherwise a caller waiting for everything to be ready would wait forever.
  for (const auto& q : wanted) EXPECT_FALSE(arts->missing(q)) << q.id;
  const std::vector<Uint32> together = pixels(arts->get("other", 300, 300));
  EXPECT_EQ(arts->rasterised(), 2) << "drawing them rasterises nothing more";
  auto alone = cache(false);
  EXPECT_EQ(pixels(alone->get("other", 300, 300)), together) << "the same picture as made on its own";
}

TEST_F(ArtCacheTest, ArtMadeAheadWaitsOnDiskAndIsMadeOnlyOnce) {
  auto arts = cache();
  const SdlArtCache::Request later[] = {{"badge", 150, 150}, {"nowhere", 50, 50}};
  // The second round finds the raster of the first on disk. Settling in between finishes the work
  // of that round, so the counters can be compared without racing it.
  for (int k = 0; k < 2; ++k) {
    arts->ahead(later, SdlArtCache::Ahead::MayShow);
    arts->settle();
  }
  EXPECT_EQ(arts->rasterised(), 1) << "made once, however often it is upcoming";
  EXPECT_EQ(rasterFiles().size(), 1u);
  EXPECT_FALSE(arts->unseen("badge"));
  EXPECT_EQ(errors, std::vector<std::string>{}) << "missing art that is not drawn is not reported yet";
  EXPECT_NE(arts->get("badge", 150, 150), nullptr);
  EXPECT_EQ(arts->rasterised(), 1) << "when it shows it is read back, not rasterised again";
  // Art that merely may show was left on disk and not made into a texture, which is why the first
  // draw counts as a read.
  EXPECT_EQ(arts->readFromDisk(), 1);
  auto noDisk = cache(false);
  noDisk->ahead(later, SdlArtCache::Ahead::MayShow);
  noDisk->settle();
  EXPECT_FALSE(noDisk->missing({"badge", 150, 150})) << "without a disk cache it is kept as a texture";
}

// A draw waits for its art only until its deadline: past it, what it needs is on its way and the draw is told it
// cannot be painted yet; art on its way, whether handed over by a draw or made ahead, is never made twice.
TEST_F(ArtCacheTest, ADrawWaitsForItsArtOnlyUntilItsDeadline) {
  auto arts = cache(false);
  const SdlArtCache::Request drawn[] = {{"badge", 300, 300}};
  // The deadline has already passed when the call looks at it, so it returns false at once but
  // still hands the work over. The second prepare has no deadline and waits for that same raster,
  // which keeps the count at 1.
  EXPECT_FALSE(arts->prepare(drawn, std::chrono::steady_clock::now())) << "not made yet, and no time to wait";
  EXPECT_TRUE(arts->missing(drawn[0]));
  EXPECT_TRUE(arts->prepare(drawn));
  EXPECT_FALSE(arts->missing(drawn[0]));
  EXPECT_EQ(arts->rasterised(), 1) << "the raster handed over the first time, not another";
  const SdlArtCache::Request next[] = {{"other", 250, 250}};
  arts->ahead(next, SdlArtCache::Ahead::WillShow);
  EXPECT_TRUE(arts->prepare(next)) << "art made ahead is waited for when a draw needs it";
  EXPECT_EQ(arts->rasterised(), 2);
  EXPECT_EQ(arts->pending(), 0u);
  auto alone = cache(false);
  EXPECT_EQ(pixels(arts->get("other", 250, 250)), pixels(alone->get("other", 250, 250)));
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// Art made ahead becomes textures a share at a time, so that no frame of a window pays for a scene's art at once:
// each collect fills at most about the pixels it is given (never less than a row), until all of it is there, the
// same pictures as made at once.
TEST_F(ArtCacheTest, ArtMadeAheadBecomesTexturesABoundedShareAtATime) {
  writeArt("wide", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1200 400"><rect width="1200" height="400" )"
                   R"(fill="#e0a020"/><circle cx="600" cy="200" r="150" fill="#2040a0"/></svg>)");
  auto arts = cache(false);
  const SdlArtCache::Request next[] = {{"badge", 300, 300}, {"other", 400, 400}, {"wide", 1500, 500}};
  arts->ahead(next, SdlArtCache::Ahead::WillShow);
  // kShare is the number of pixels offered to each collect, and kWidest is the row length of the
  // widest art, the most that one row can add.
  constexpr long long kShare = 50'000, kWidest = 1500;
  std::vector<long long> filled;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Polls until nothing is pending. A collect that returns 0 found nothing ready yet and is not
  // recorded; the 60 second limit turns work that never finishes into a failed assertion.
  while (arts->pending() > 0 && std::chrono::steady_clock::now() < until)
    if (const long long n = arts->collect(kShare); n > 0) filled.push_back(n);
  ASSERT_EQ(arts->pending(), 0u);
  long long all = 0;
  for (const long long n : filled) {
    // Filling goes by whole rows, so a call may run over its share by less than one row: at most
    // 50,000 + 1,499 pixels.
    EXPECT_LE(n, kShare + kWidest - 1);
    all += n;
  }
  // 90,000 + 160,000 + 750,000 = 1,000,000 pixels. An exact sum shows that no row was left out or
  // filled twice.
  EXPECT_EQ(all, 300 * 300 + 400 * 400 + 1500 * 500);
  // 1,000,000 / 51,500 rounds down to 19, so the work took at least 19 calls.
  EXPECT_GE(static_cast<long long>(filled.size()), all / (kShare + kWidest)) << "spread over that many calls at least";
  EXPECT_EQ(arts->rasterised(), 3);
  auto alone = cache(false);
  for (const auto& q : next) {
    EXPECT_FALSE(arts->missing(q)) << q.id;
    EXPECT_EQ(pixels(arts->get(q.id, q.w, q.h)), pixels(alone->get(q.id, q.w, q.h))) << q.id;
  }
  EXPECT_EQ(arts->rasterised(), 3) << "drawing them rasterises nothing more";
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(ArtCacheTest, BigArtPartlyOnScreenGoesToDiskOnlyOnceItIsWhole) {
  writeArt("wide", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1200 400"><rect width="1200" height="400" fill="#e0a020"/></svg>)");
  auto arts = cache();
  // The last two numbers bound the part that is on screen, from 0.4 to 0.6. The requests further
  // down that leave them out ask for the whole art.
  const SdlArtCache::Request shown[] = {{"wide", 1800, 600, 0.4f, 0.6f}};
  arts->prepare(shown);
  EXPECT_FALSE(arts->missing(shown[0])) << "the part on screen is ready to draw";
  EXPECT_TRUE(arts->missing({"wide", 1800, 600})) << "the whole of it is not yet";
  EXPECT_EQ(rasterFiles().size(), 0u) << "the part on screen is not the raster";
  arts->settle();
  EXPECT_EQ(rasterFiles().size(), 1u) << "the whole of it, once the rest is made";
  EXPECT_FALSE(arts->missing({"wide", 1800, 600}));
  // The part on screen and the rest made later count as one rasterisation.
  EXPECT_EQ(arts->rasterised(), 1);
  auto later = cache();
  EXPECT_NE(later->get("wide", 1800, 600), nullptr);
  EXPECT_EQ(later->readFromDisk(), 1);
  EXPECT_EQ(later->rasterised(), 0);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(ArtCacheTest, ALaterCacheReadsTheRasterFromDiskAndTrustsNoBrokenFile) {
  // The pixels of the first raster are the measure for everything below, whether read from disk or
  // made again after a spoiled entry.
  std::vector<Uint32> original;
  {
    auto first = cache();
    original = pixels(first->get("badge", 150, 150));
    EXPECT_EQ(first->rasterised(), 1);
    EXPECT_EQ(first->readFromDisk(), 0);
  }
  ASSERT_EQ(rasterFiles().size(), 1u);
  const std::filesystem::path file = rasterFiles().front();
  {
    auto second = cache();
    EXPECT_EQ(pixels(second->get("badge", 150, 150)), original);
    EXPECT_EQ(second->rasterised(), 0) << "a second start skips the rasteriser";
    EXPECT_EQ(second->readFromDisk(), 1);
  }
  std::vector<char> good;
  {
    std::ifstream in(file, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // 150 × 150 × 4 + 40 = 90,040 bytes. The byte offsets that the cases change rest on this layout,
  // so a changed header has to stop the test here.
  ASSERT_EQ(good.size(), 40u + 150 * 150 * 4) << "a 40-byte header, then the pixels";
  // the header's 32-bit pixel width and height
  const auto claim = [](std::vector<char>& b, std::int32_t w, std::int32_t h) {
    std::memcpy(b.data() + 24, &w, sizeof w);
    std::memcpy(b.data() + 28, &h, sizeof h);
    // The length is made to agree with the claimed size, so the length check passes and the
    // comparison with the size asked for has to refuse it. For 64 × 64 that is 16,424 bytes.
    b.resize(40 + 4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  };
  struct Case {
    const char* what;
    std::function<void(std::vector<char>&)> spoil;  // unset: a named pipe takes the entry's place
    const char* logged;                             // after "art cache: FILE: "
  };
  // Each case spoils one thing, and the logged reason tells which check caught it. The changed
  // pixel is the first of row 75: 40 + 4 × 75 × 150 + 2 is its third byte, and with the header and
  // length intact the checksum alone can notice.
  const Case cases[] = {
      {"cut short", [](std::vector<char>& b) { b.resize(b.size() / 2); }, "its length does not fit its header"},
      {"one byte short", [](std::vector<char>& b) { b.pop_back(); }, "its length does not fit its header"},
      {"a byte too many", [](std::vector<char>& b) { b.push_back(0); }, "its length does not fit its header"},
      {"empty", [](std::vector<char>& b) { b.clear(); }, "shorter than its header"},
      {"garbage of the right length",
       [](std::vector<char>& b) {
         // The length stays at 90,040 and the bytes run 3, 10, 17 and on, wrapping in the cast, so
         // the file can be refused for its content but not for its size.
         for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i * 7 + 3);
       },
       "not a raster of this version"},
      {"a header claiming another size", [](std::vector<char>& b) { ++b[24]; }, "its length does not fit its header"},
      {"a header of other content", [](std::vector<char>& b) { b[8] ^= 1; }, "made for other art"},
      {"a smaller raster, its length agreeing", [&](std::vector<char>& b) { claim(b, 64, 64); },
       "its 64x64 pixels do not fit the 150x150 asked"},
      {"a larger raster, its length agreeing", [&](std::vector<char>& b) { claim(b, 300, 150); },
       "its 300x150 pixels do not fit the 150x150 asked"},
      {"a pixel changed under a good header", [](std::vector<char>& b) { b[40 + 4 * 75 * 150 + 2] ^= 0x10; },
       "its pixels do not match their checksum"},
      {"a named pipe in its place", nullptr, "is a named pipe, not a file"},
  };
  for (const Case& c : cases) {
    errors.clear();
    // The previous case left a rewritten entry here. It has to go before mkfifo, which fails on a
    // path that exists.
    std::filesystem::remove(file);
    if (c.spoil) {
      // Works on a copy, so every case starts from the same good entry.
      std::vector<char> bytes = good;
      c.spoil(bytes);
      std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    } else {
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    }
    {
      auto arts = cache();
      EXPECT_EQ(pixels(arts->get("badge", 150, 150)), original) << c.what;
      EXPECT_EQ(arts->readFromDisk(), 0) << c.what << ": rejected";
      EXPECT_EQ(arts->rasterised(), 1) << c.what;
    }
    EXPECT_EQ(errors, std::vector<std::string>{"art cache: " + file.string() + ": " + c.logged +
                                               "; ignored, and made again"})
        << c.what;
    // A third cache reads the entry that the one above stored over the bad one, in the pipe's case
    // too. This shows that a spoiled entry costs one rasterisation and not one at every start.
    auto after = cache();
    after->get("badge", 150, 150);
    EXPECT_EQ(after->readFromDisk(), 1) << c.what << ": rewritten";
  }
}

// However often a bad entry is met in one run (a folder in its place, which no store can replace), it is reported
// once.
TEST_F(ArtCacheTest, ABadEntryIsReportedOncePerRun) {
  const RasterDiskCache disk(root + "/rasters");
  const std::uint64_t hash = RasterDiskCache::hashOf(badge("#e0a020"));
  char name[64];
  // Entries are named by the hash of the art's text as 16 hex digits, then width and height. The
  // test builds the name itself to put a folder exactly where the load will look.
  std::snprintf(name, sizeof name, "/%016llx-10x10.rgba", static_cast<unsigned long long>(hash));
  std::filesystem::create_directories(root + "/rasters" + name);
  std::vector<std::string> said;
  for (int k = 0; k < 3; ++k) {
    std::string why;
    // Both callbacks accept everything, so a refusal can come only from the entry. The load fails
    // all three times, but fills in the reason just the first time.
    EXPECT_FALSE(disk.load(hash, 10, 10, [](int, int) { return true; }, [](const RasterDiskCache::Band&) { return true; }, why));
    if (!why.empty()) said.push_back(why);
  }
  EXPECT_EQ(said, std::vector<std::string>{"art cache: " + root + "/rasters" + name +
                                           ": is a directory, not a file; ignored, and made again"});
  std::string why;
  EXPECT_FALSE(disk.load(hash, 12, 12, [](int, int) { return true; }, [](const RasterDiskCache::Band&) { return true; }, why));
  EXPECT_EQ(why, "") << "no entry at all is no fault";
}

TEST_F(ArtCacheTest, ARasterReadBackInBandsKeepsItsPixelsAndWhetherItIsOpaque) {
  // The rectangle covers the whole view box, so no pixel is see-through. The badge leaves a margin
  // of 10 units around its square and therefore has transparent pixels.
  writeArt("opaque", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200"><rect width="200" height="200" )"
                     R"(fill="#30c040"/><path d="M0 200 L200 0" stroke="#ffffff" stroke-width="16"/></svg>)");
  struct Case {
    const char* id;
    // At 400 the pixels take 640,000 bytes, at 150 only 90,000.
    int side;  // 400 px rows make the file several bands long
    bool opaque;
  };
  const Case cases[] = {{"badge", 150, false}, {"badge", 400, false}, {"opaque", 150, true}, {"opaque", 400, true}};
  for (const Case& c : cases) {
    std::vector<Uint32> original;
    {
      auto first = cache();
      SdlTexture* made = first->get(c.id, c.side, c.side);
      ASSERT_NE(made, nullptr) << c.id << " " << c.side;
      EXPECT_EQ(made->opaque, c.opaque) << c.id << " " << c.side;
      original = pixels(made);
    }
    auto second = cache();
    SdlTexture* read = second->get(c.id, c.side, c.side);
    ASSERT_NE(read, nullptr) << c.id << " " << c.side;
    EXPECT_EQ(second->readFromDisk(), 1) << c.id << " " << c.side;
    EXPECT_EQ(read->opaque, c.opaque) << c.id << " " << c.side;
    SDL_BlendMode mode{};
    // Asked before the pixels are read back, as that sets the texture's blend mode to NONE and
    // would hide a wrong mode.
    SDL_GetTextureBlendMode(read->texture.get(), &mode);
    EXPECT_EQ(mode, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND) << c.id << " " << c.side;
    EXPECT_EQ(pixels(read), original) << c.id << " " << c.side;
  }
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(ArtCacheTest, ArtLeftBehindIsLetGoOnlyWhenTheDiskGivesItBack) {
  struct Case {
    bool onDisk;
    long long readBack;  // rasters read from disk once both arts are drawn again
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    auto arts = cache(c.onDisk);
    const std::vector<Uint32> before = pixels(arts->get("other", 120, 120));
    arts->get("badge", 150, 150);
    const std::string_view kept[] = {"badge"};
    // The list names the arts to keep; "other" is not on it. With a disk it is dropped and later
    // read back, without one it stays, since dropping it would mean rasterising it again.
    arts->release(kept);
    EXPECT_FALSE(arts->missing({"badge", 150, 150})) << c.onDisk;
    EXPECT_EQ(arts->missing({"other", 120, 120}), c.onDisk) << c.onDisk;
    EXPECT_EQ(pixels(arts->get("other", 120, 120)), before) << c.onDisk;
    arts->get("badge", 150, 150);
    EXPECT_EQ(arts->rasterised(), 2) << c.onDisk << ": nothing rasterised twice";
    EXPECT_EQ(arts->readFromDisk(), c.readBack) << c.onDisk;
  }
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(ArtCacheTest, ChangedArtIsRasterisedAnewAndAnUnwritableFolderOnlyCostsTheDisk) {
  std::vector<Uint32> before;
  {
    auto first = cache();
    before = pixels(first->get("badge", 150, 150));
  }
  // Entries are found by a hash of the art's text, so the new file looks for another entry and the
  // old raster is never matched with it.
  writeArt("badge", badge("#30c030"));
  {
    auto changed = cache();
    EXPECT_NE(pixels(changed->get("badge", 150, 150)), before) << "the new picture, not the one kept for the old file";
    EXPECT_EQ(changed->rasterised(), 1);
  }
  std::filesystem::remove_all(root + "/rasters");
  // A plain file under the folder's name keeps the folder from being made, so nothing can be
  // stored. The art is still drawn, and no error is logged for it.
  std::ofstream(root + "/rasters") << "a file where the folder would be";
  auto blocked = cache();
  EXPECT_NE(blocked->get("badge", 150, 150), nullptr);
  EXPECT_EQ(blocked->rasterised(), 1);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST(RasterDiskCacheFolder, FollowsTheXdgCacheHomeElseHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string folder;
  };
  const Case cases[] = {
      {"/x/cache", "/home/p", "/x/cache/dough-to-door/art"},
      {nullptr, "/home/p", "/home/p/.cache/dough-to-door/art"},
      {"relative/cache", "/home/p", "/home/p/.cache/dough-to-door/art"},
      {nullptr, nullptr, ""},
  };
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  // Copied because the setenv calls below may change or free what getenv pointed to. Afterwards
  // the old pointers serve only to tell whether a variable was set.
  const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
  for (const Case& c : cases) {
    // Both variables are set or unset for every case, so nothing carries over from the case before
    // or from the machine. A relative XDG path is expected to be passed over in favour of HOME.
    c.xdg ? setenv("XDG_CACHE_HOME", c.xdg, 1) : unsetenv("XDG_CACHE_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    EXPECT_EQ(RasterDiskCache::defaultFolder(), c.folder) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
  }
  // Put back as they were, unset included, because the other tests of this process see the same
  // environment.
  xdg ? setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_CACHE_HOME");
  home ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

// The entries in a cache folder that a new start can trust, and every other file in it.
struct FolderContents {
  std::vector<std::string> whole, other;
};

FolderContents contents(const std::string& folder) {
  FolderContents out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    unsigned long long hash = 0;
    int w = 0, h = 0, used = 0;
    std::string why;
    // %n stores how many characters were read and does not add to the result, hence 3. Comparing
    // it with the name's length turns away "….rgba.part123", and it stays 0 when ".rgba" does not
    // match.
    const bool named = std::sscanf(name.c_str(), "%16llx-%dx%d.rgba%n", &hash, &w, &h, &used) == 3 &&
                       static_cast<std::size_t>(used) == name.size();
    // A well-formed name is not enough: the entry has to load in full. Names that do not fit are
    // never loaded and go to the other list.
    const bool trusted = named && RasterDiskCache(folder).load(hash, w, h, [](int, int) { return true; },
                                                               [](const RasterDiskCache::Band&) { return true; }, why);
    (trusted ? out.whole : out.other).push_back(name);
  }
  return out;
}

// Whether the process has a file of the folder open (a writer in the middle of an entry).
bool writingIn(pid_t pid, const std::string& folder) {
  // With an error code, a process that has ended gives an empty listing instead of an exception.
  std::error_code ec;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    std::error_code gone;
    // A descriptor may close between the listing and this read, which then gives an empty path
    // that matches nothing. The added slash keeps a folder whose name merely begins alike from
    // matching.
    if (std::filesystem::read_symlink(fd.path(), gone).string().starts_with(folder + "/")) return true;
  }
  return false;
}

// A writer killed with SIGKILL in the middle of an entry leaves no temporary file that outlives it: after a new start
// the folder holds whole entries and nothing else.
TEST(RasterDiskCacheWriters, OneKilledHalfWayLeavesNoTemporaryFile) {
  const std::string folder = tempPath("dtd-killed-writer");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  constexpr int kSide = 2048;  // 16 MB an entry: long enough to be caught writing
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSide) * kSide, 0xff4080c0u);
  for (int kill = 0; kill < 5; ++kill) {
    // The pixels are filled before the fork, so the child can start storing at once from its own
    // copy.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves the loop below, so it cannot run on into the parent's part of the
      // test or into gtest's own reporting.
      const RasterDiskCache disk(folder);
      // two entries in turn, each written again over the last, until the writer is killed
      for (std::uint64_t k = 0;; ++k) disk.store(k % 2, kSide, kSide, {kSide, kSide, pixels.data(), 4 * kSide});
    }
    bool caught = false;
    // Looks up to 20,000 times with half a millisecond between, at least ten seconds in all, and
    // stops at the first sight of an open file so that the kill falls within the write.
    for (int look = 0; look < 20000 && !caught; ++look) {
      caught = writingIn(child, folder);
      if (!caught) ::usleep(500);
    }
    ::kill(child, SIGKILL);
    // The child is reaped before the next round and the restart. Until then it would linger as a
    // zombie with its process id still taken.
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checked after the kill and the wait, so a failure here does not leave a writer running.
    ASSERT_TRUE(caught) << "the writer was never seen writing";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }
  const RasterDiskCache restart(folder);
  const FolderContents after = contents(folder);
  EXPECT_EQ(after.other, std::vector<std::string>{}) << "files left by the killed writers";
  // The writers use the keys 0 and 1 at one size, so there are at most two names. Fewer is fine,
  // as a kill may come before an entry is finished.
  EXPECT_LE(after.whole.size(), 2u);
  std::filesystem::remove_all(folder);
}

// Where a file system has no unnamed files, an entry is written as ENTRY.part<pid>: a start removes those of
// processes that no longer run, and leaves those of a process that still may be writing and every other file.
TEST(RasterDiskCacheWriters, AStartRemovesThePartFilesOfWritersThatAreGone) {
  const std::string folder = tempPath("dtd-stale-parts");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const pid_t gone = fork();
  ASSERT_GE(gone, 0);
  // _exit ends the child without running exit handlers or flushing output buffers copied from the
  // parent. Once it has been waited for, its id names no running process.
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string entry = "00000000000000ab-64x64.rgba";
  // Every name here fails one condition for removal: the writer still runs, no process id follows,
  // or what precedes ".part" is not an entry's name. The last one carries the dead id, so the id
  // alone must not be enough.
  const std::vector<std::string> kept = {
      entry + ".part" + std::to_string(::getpid()),   // this process's own
      entry + ".part" + std::to_string(::getppid()),  // a process that runs
      entry + ".part",                                // no writer named
      entry + ".partly",
      "notes.txt" + std::string(".part") + std::to_string(gone),  // not an entry's
  };
  const std::string stale = entry + ".part" + std::to_string(gone);
  for (const std::string& name : kept) std::ofstream(folder + "/" + name) << "x";
  std::ofstream(folder + "/" + stale) << "half an entry";
  // Constructing the cache is what does the cleaning; nothing else is called on it.
  const RasterDiskCache start(folder);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(folder)) left.push_back(e.path().filename().string());
  // Directory order is not defined, so both lists are sorted before they are compared.
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace dtd::test
