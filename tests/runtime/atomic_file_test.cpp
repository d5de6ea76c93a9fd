#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "runtime/base/AtomicFile.h"
#include "runtime/TempPath.h"

namespace dtd::test {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  bool write(const std::string& path, const std::string& text) {
    why.clear();
    return writeWholeFile(path, std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()), why);
  }

  const std::string dir = tempPath("dtd-atomic");
  std::string why;
};

// Whatever the path is, the write leaves the whole new file or the old one, and no temporary file beside it.
TEST_F(AtomicFileTest, WritesTheWholeFileOrNothingWhereverThePathLeads) {
  struct Case {
    const char* what;
    std::function<void(const std::string& dir)> before;
    std::string path;  // relative to dir
    bool written;
    std::string why;      // relative to dir's path, after it
    std::string file;     // what path holds afterwards
    std::vector<std::string> names;  // what dir holds afterwards
  };
  const Case cases[] = {
      {"a new file", [](const std::string&) {}, "new.png", true, "", "picture", {"new.png"}},
      {"over an old file", [](const std::string& d) { std::ofstream(d + "/old.png") << "old picture"; }, "old.png",
       true, "", "picture", {"old.png"}},
      {"into a folder", [](const std::string& d) { fs::create_directories(d + "/folder"); }, "folder", false,
       "/folder: cannot be written: Is a directory", "", {"folder"}},
      {"into a missing folder", [](const std::string&) {}, "missing/x.png", false,
       "/missing/x.png: cannot be written: No such file or directory", "", {}},
      {"through a file as if it were a folder", [](const std::string& d) { std::ofstream(d + "/plain") << "kept"; },
       "plain/x.png", false, "/plain/x.png: cannot be written: Not a directory", "", {"plain"}},
  };
  for (const Case& c : cases) {
    SetUp();
    c.before(dir);
    const std::string path = dir + "/" + c.path;
    EXPECT_EQ(write(path, "picture"), c.written) << c.what << ": " << why;
    EXPECT_EQ(why, c.written ? "" : dir + c.why) << c.what;
    if (c.written) {
      EXPECT_EQ(bytesOf(path), c.file) << c.what;
    }
    EXPECT_EQ(namesIn(dir), c.names) << c.what;
  }
  // a link leads to the file written, and stays a link
  SetUp();
  std::ofstream(dir + "/target.png") << "old";
  fs::create_symlink(dir + "/target.png", dir + "/link.png");
  ASSERT_TRUE(write(dir + "/link.png", "picture")) << why;
  EXPECT_TRUE(fs::is_symlink(dir + "/link.png"));
  EXPECT_EQ(bytesOf(dir + "/target.png"), "picture");
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"link.png", "target.png"}));
}

// A device takes the bytes in place: /dev/null swallows them, and /dev/full says why it cannot.
TEST_F(AtomicFileTest, ADeviceIsWrittenInPlace) {
  EXPECT_TRUE(write("/dev/null", "picture")) << why;
  EXPECT_FALSE(write("/dev/full", "picture"));
  EXPECT_EQ(why, "/dev/full: cannot be written: No space left on device");
}

// The file put in place is a new one: another name of the old file (a hard link) keeps the old bytes, and the
// new file has the old one's permissions.
TEST_F(AtomicFileTest, ANewFileTakesThePlaceOfTheOldOneWithItsPermissions) {
  const std::string file = dir + "/shot.png";
  const std::string other = dir + "/other-name.png";
  std::ofstream(file) << "old";
  std::error_code cannotLink;
  fs::create_hard_link(file, other, cannotLink);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(write(file, "picture")) << why;
  EXPECT_EQ(bytesOf(file), "picture");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  if (cannotLink) GTEST_SKIP() << "the other name's case: this file system cannot make a hard link; the rest ran";
  EXPECT_EQ(bytesOf(other), "old");
}

// A stream (the log) goes to the temporary file while it is written: the real name keeps the old file until the
// commit, and an AtomicFile let go without one leaves it as it was.
TEST_F(AtomicFileTest, AStreamReachesTheRealNameOnlyWhenCommitted) {
  const std::string log = dir + "/run.log";
  std::ofstream(log) << "the last run\n";
  {
    AtomicFile file;
    ASSERT_TRUE(file.open(log, why)) << why;
    std::fputs("a line\n", file.stream());
    std::fflush(file.stream());
    EXPECT_EQ(bytesOf(log), "the last run\n");
    EXPECT_EQ(bytesOf(file.temporary()), "a line\n");
    EXPECT_EQ(fs::path(file.temporary()).parent_path(), fs::path(dir)) << "in the same folder, to be renamed";
  }
  EXPECT_EQ(bytesOf(log), "the last run\n");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"run.log"});
  AtomicFile file;
  ASSERT_TRUE(file.open(log, why)) << why;
  std::fputs("this run\n", file.stream());
  ASSERT_TRUE(file.commit(why)) << why;
  EXPECT_EQ(bytesOf(log), "this run\n");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"run.log"});
}

#if !defined(__EMSCRIPTEN__)
// A write cut short (here by a file size limit, as a full disk would) fails naming the file and the cause, removes
// its temporary file, and leaves the file that was there as it was.
TEST_F(AtomicFileTest, AWriteCutShortLeavesTheOldFileAsItWas) {
  const std::string file = dir + "/shot.png";
  std::ofstream(file) << "a good picture";
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = write(file, std::string(64 * 1024, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(written);
  EXPECT_EQ(why, file + ": cannot be written: File too large");
  EXPECT_EQ(bytesOf(file), "a good picture");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"shot.png"});
}
#endif

}  // namespace
}  // namespace dtd::test
