// Whole-file reads: each takes at most its limit, refusing a larger file with one log line that names
// it, and never waits on anything but a regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "plat/files.h"
#include "plat/log.h"
#include "support/test_support.h"

namespace {

// Makes files of an exact size and counts the log lines that name them, so that a test can tell a
// quiet read from a refused one.
class FileReads : public testing_support::ServicesFixture {
 protected:
  // A file of `size` bytes: `head`, then zeros (sparse, so that a large one costs nothing to make).
  std::string make_file(const std::string& name, std::size_t size, const std::string& head = "") {
    const std::string path = writable_ + name;
    // The temporary stream closes at the end of this statement, so the head is on disk before
    // truncate sets the final length. A size below the head's length would cut the head.
    std::ofstream(path, std::ios::binary) << head;
    EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
    return path;
  }
  static int lines_naming(const std::string& path) {
    int n = 0;
    // Adds 1 for a line that holds the path, however often the path occurs in it.
    for (const plat::LogLine& line : plat::Log::instance().lines()) n += line.text.find(path) != std::string::npos;
    return n;
  }
};

TEST_F(FileReads, TextsUpToTheLimitReadWholeAndLargerOnesAreRefusedWithOneLine) {
  auto& files = plat::Files::instance();
  constexpr std::size_t limit = plat::Files::max_text_bytes;
  struct Case {
    const char* name;
    std::size_t size;
    bool read;
  };
  const std::vector<Case> cases = {
      {"small", 9, true}, {"at_limit", limit, true}, {"one_more", limit + 1, false}, {"huge", limit * 256, false}};
  for (const Case& c : cases) {
    const std::string path = make_file(c.name, c.size, "[a]1[a]\r\n");
    // Cleared after the file is made, so the counts below belong to this read alone.
    plat::Log::instance().clear();
    const std::string text = files.read_text(path);
    if (c.read) {
      ASSERT_EQ(text.size(), c.size) << c.name;
      EXPECT_EQ(text.substr(0, 9), "[a]1[a]\r\n") << c.name;
      EXPECT_EQ(lines_naming(path), 0) << c.name;
    } else {
      EXPECT_EQ(text, "") << c.name;
      // One line in all and one line naming the path: together they prove that nothing else was
      // logged.
      EXPECT_EQ(plat::Log::instance().lines().size(), 1u) << c.name;
      EXPECT_EQ(lines_naming(path), 1) << c.name;
    }
  }
}

TEST_F(FileReads, BinaryAssetsHaveTheirOwnLimit) {
  auto& files = plat::Files::instance();
  // One byte more than a text may have, yet read whole: the binary limit is the larger one. The
  // escape ends at P, which is no hex digit, so the head is four bytes.
  const std::string large = make_file("large.png", plat::Files::max_text_bytes + 1, "\x89PNG");
  EXPECT_EQ(files.read_bytes(large).size(), plat::Files::max_text_bytes + 1);
  const std::string huge = make_file("huge.png", plat::Files::max_binary_bytes + 1, "\x89PNG");
  plat::Log::instance().clear();
  EXPECT_TRUE(files.read_bytes(huge).empty());
  EXPECT_EQ(lines_naming(huge), 1);
}

TEST_F(FileReads, PipesFoldersAndMissingFilesReadEmptyWithoutWaiting) {
  auto& files = plat::Files::instance();
  const std::string pipe = writable_ + "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(::mkdir((writable_ + "folder").c_str(), 0700), 0);
  // Opening a pipe for reading can block until a writer comes, so the reads run on their own
  // thread and the test waits with a time limit.
  auto reads = std::async(std::launch::async, [&] {
    // The results are joined, with one x for each byte read from the pipe, so a single byte from
    // any of the four reads makes the string non-empty.
    return files.read_text(pipe) + files.read_text(writable_ + "folder") + files.read_text(writable_ + "none") +
           std::string(files.read_bytes(pipe).size(), 'x');
  });
  const bool done = reads.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!done) {
    // Give a blocked open its writer so that the test can end.
    const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    // The writer stays open until the reads end. This comes before the assertion because the
    // future's destructor would also wait for the thread.
    reads.wait();
    ::close(fd);
  }
  ASSERT_TRUE(done);
  EXPECT_EQ(reads.get(), "");
}

}  // namespace
