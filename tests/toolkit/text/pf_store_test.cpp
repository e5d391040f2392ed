// The whole-file store: exact bytes, atomic replacement through unique temporaries, failures that keep
// the old file, leftovers of killed saves, and folder joins.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <future>
#include <string>
#include <vector>

#include "plat/files.h"
#include "plat/log.h"
#include "support/test_support.h"
#include "toolkit/PF.h"

namespace {

namespace fs = std::filesystem;

// Reads past PF and the engine's file service, so a fault shared by saving and reading cannot
// hide. A missing file gives "" as well, which is why some tests check existence separately.
std::string raw_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Names in `folder` that start with a dot, sorted.
std::vector<std::string> hidden_files(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name[0] == '.') names.push_back(name);
  }
  // Directory order is unspecified, so the names are sorted to be comparable with a list.
  std::sort(names.begin(), names.end());
  return names;
}

class PfStore : public testing_support::ServicesFixture {};

TEST_F(PfStore, WritesAndReadsExactBytes) {
  // Covers line ends of both kinds, bytes that are not valid UTF-8, trailing white space and an
  // empty value.
  const std::vector<std::string> values = {"true", "[a]1[a]\r\n[b]x\ny[b]\r\n", "\xff\xfe\t \r", ""};
  for (const std::string& value : values) {
    PF::save_string("k", value);
    EXPECT_EQ(raw_file(writable_ + "k"), value);
    EXPECT_EQ(PF::read_string("k"), value);
  }
  EXPECT_TRUE(fs::exists(writable_ + "k"));  // the empty value leaves an empty file
}

TEST_F(PfStore, StopsAtTheFirstNulByte) {
  // The explicit length carries the zero byte and "cd" into the string; built from the literal
  // alone, it would already end at "ab".
  PF::save_string("k", std::string("ab\0cd", 5));
  EXPECT_EQ(raw_file(writable_ + "k"), "ab");
}

TEST_F(PfStore, MissingFileReadsEmpty) { EXPECT_EQ(PF::read_string("never_written"), ""); }

TEST_F(PfStore, ReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
  // The first value is far longer than the second, so any of its bytes left behind would show.
  PF::save_string("candy_magic_save.100", std::string(4096, 'a'));
  PF::save_string("candy_magic_save.100", "short");
  EXPECT_EQ(PF::read_string("candy_magic_save.100"), "short");
  EXPECT_EQ(plat::Files::instance().list_writable(), std::vector<std::string>{"candy_magic_save.100"});
}

// Tells a replaced file from an untouched one. lstat reports a link itself, not its target, and 0
// stands for a missing file.
ino_t inode_of(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(PfStore, ASaveOfTheBytesAlreadyThereLeavesTheFileAsItIs) {
  const std::string path = writable_ + "star_gift_award";
  PF::save_string("star_gift_award", "[have_award_5]false[have_award_5]\r\n");
  const ino_t first = inode_of(path);
  ASSERT_NE(first, 0u);
  // The text up to the zero byte is 35 bytes, the byte itself makes 36 and "tail" 40. Only the
  // first 35 count, and they match the file.
  PF::save_string("star_gift_award", std::string("[have_award_5]false[have_award_5]\r\n\0tail", 40));
  EXPECT_EQ(inode_of(path), first);  // not replaced: the same bytes up to the NUL
  struct Case {
    const char* why;
    std::string value;
  };
  // Each case starts from the file the previous one left. "true_" has as many letters as "false",
  // so the size alone does not show the change. The second value is a prefix of the first, and the
  // third begins with all of the second, so comparing just the shorter length would miss both.
  const std::vector<Case> cases = {
      {"one byte changed", "[have_award_5]true_[have_award_5]\r\n"},
      {"a prefix of the file", "[have_award_5]"},
      {"longer than the file", "[have_award_5]true_[have_award_5]\r\n\r\n"},
  };
  for (const Case& c : cases) {
    const ino_t before = inode_of(path);
    PF::save_string("star_gift_award", c.value);
    EXPECT_EQ(raw_file(path), c.value) << c.why;
    // The old file still exists while its replacement is written, so the two cannot have the same
    // inode number.
    EXPECT_NE(inode_of(path), before) << c.why;
  }
}

TEST_F(PfStore, ALinkHoldingTheSameBytesIsReplacedByTheSave) {
  const std::string victim = writable_ + "elsewhere";
  std::ofstream(victim, std::ios::binary) << "saved";
  fs::create_symlink(victim, writable_ + "progress");
  // The bytes seen through the link are equal, yet the save is not skipped: the link itself gives
  // way to a regular file and its target stays.
  PF::save_string("progress", "saved");
  EXPECT_FALSE(fs::is_symlink(writable_ + "progress"));
  EXPECT_EQ(raw_file(writable_ + "progress"), "saved");
  EXPECT_EQ(raw_file(victim), "saved");
}

// Files of more than `limit` bytes cannot be written while it lives (the write fails, no signal).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    // Ignored before the limit drops, because the default action of SIGXFSZ ends the process. The
    // write then returns an error instead.
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit lowered = previous_;
    // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
    // limit again without special rights.
    lowered.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    // Restored after the limit, the reverse of the constructor, so the default action is not back
    // while the low limit holds.
    std::signal(SIGXFSZ, previous_handler_);
  }

 private:
  rlimit previous_{};
  void (*previous_handler_)(int) = nullptr;
};

int log_lines_naming(const std::string& path) {
  int n = 0;
  // Adds 1 for a line that names the path, however often the path occurs in it.
  for (const plat::LogLine& line : plat::Log::instance().lines()) n += line.text.find(path) != std::string::npos;
  return n;
}

TEST_F(PfStore, FailedWriteKeepsTheOldFileLeavesNoTemporaryAndIsReportedOnce) {
  PF::save_string("progress", "old progress");
  {
    // The limit applies to the whole process, so the block ends it before the checks run.
    const FileSizeLimit limit(4);  // the new value cannot be written whole
    PF::save_string("progress", "new progress, longer");
    PF::save_string("progress", "new progress, longer");
  }
  EXPECT_EQ(raw_file(writable_ + "progress"), "old progress");
  EXPECT_EQ(plat::Files::instance().list_writable(), std::vector<std::string>{"progress"});
  EXPECT_EQ(hidden_files(writable_), std::vector<std::string>{});
  // Two saves failed, but the second failure for the same path added no line.
  EXPECT_EQ(log_lines_naming(writable_ + "progress"), 1);
}

TEST_F(PfStore, ALinkAtTheOldFixedTemporaryNameIsNotFollowed) {
  const std::string victim = writable_ + "elsewhere";
  std::ofstream(victim, std::ios::binary) << "not the game's";
  fs::create_symlink(victim, writable_ + "progress.tmp");
  // Writing to "progress.tmp" would go through the link and overwrite the other file; the save
  // picks a different name and leaves the link in place.
  PF::save_string("progress", "saved");
  EXPECT_EQ(raw_file(writable_ + "progress"), "saved");
  EXPECT_EQ(raw_file(victim), "not the game's");
  EXPECT_TRUE(fs::is_symlink(writable_ + "progress.tmp"));
}

TEST_F(PfStore, APipeAtTheOldFixedTemporaryNameDoesNotHang) {
  const std::string pipe = writable_ + "progress.tmp";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Opening a pipe for writing blocks until there is a reader, so the save runs on its own thread,
  // where a hang can be timed.
  auto save = std::async(std::launch::async, [] { PF::save_string("progress", "saved"); });
  const bool done = save.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  // The future from std::async waits in its destructor, so without a reader a blocked save would
  // hang the end of the test too.
  if (!done) {
    // Give the blocked open its reader so that the test can end.
    const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    save.wait();
    ::close(fd);
  }
  EXPECT_TRUE(done);
  EXPECT_EQ(raw_file(writable_ + "progress"), "saved");
}

TEST_F(PfStore, LeftoversOfAKilledSaveAreNeverReadAndTheNextSaveRemovesThem) {
  const std::string victim = writable_ + "elsewhere";
  std::ofstream(victim, std::ios::binary) << "not the game's";
  // The leftovers are a regular file, a link and a pipe, so the cleanup has to remove entries by
  // name without opening or following them.
  std::ofstream(writable_ + ".progress.tmp.4242.1", std::ios::binary) << "half a save";
  fs::create_symlink(victim, writable_ + ".progress.tmp.4242.2");
  ASSERT_EQ(::mkfifo((writable_ + ".progress.tmp.4242.3").c_str(), 0600), 0);
  std::ofstream(writable_ + ".other.tmp.4242.1", std::ios::binary) << "another key's";
  EXPECT_EQ(PF::read_string("progress"), "");
  PF::save_string("progress", "saved");
  EXPECT_EQ(PF::read_string("progress"), "saved");
  EXPECT_EQ(raw_file(victim), "not the game's");
  // Only the temporaries of the saved key go; the one of another key stays.
  EXPECT_EQ(hidden_files(writable_), std::vector<std::string>{".other.tmp.4242.1"});
}

TEST_F(PfStore, AnOversizedSaveReadsAsAMissingOneAndIsStillReplacedWhole) {
  const std::string path = writable_ + "candy_magic_save.100";
  std::ofstream(path, std::ios::binary) << "[coins]99[coins]";
  // Grows the file to one byte over the limit. The added bytes are zeros, so the real record at
  // its start would still be found if the size were not checked.
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(plat::Files::max_text_bytes + 1)), 0);
  // Emptied so that the count below covers the read alone.
  plat::Log::instance().clear();
  EXPECT_EQ(PF::read_string("candy_magic_save.100"), "");
  EXPECT_EQ(log_lines_naming(path), 1);
  PF::save_string("candy_magic_save.100", "[coins]5[coins]");
  EXPECT_EQ(PF::read_string("candy_magic_save.100"), "[coins]5[coins]");
}

TEST_F(PfStore, WriteOverADirectoryFailsWithoutLeftovers) {
  fs::create_directory(writable_ + "taken");
  // A file cannot be renamed over a directory, so the save fails at its last step and has its
  // temporary to remove.
  PF::save_string("taken", "x");
  EXPECT_TRUE(fs::is_directory(writable_ + "taken"));
  EXPECT_FALSE(fs::exists(writable_ + "taken.tmp"));
  EXPECT_EQ(hidden_files(writable_), std::vector<std::string>{});
}

TEST_F(PfStore, WriteIntoMissingFolderDoesNothing) {
  // save_string does not create the folder, and the failure does not throw.
  PF::save_string(writable_ + "no_such_dir", "f", "x");
  EXPECT_FALSE(fs::exists(writable_ + "no_such_dir"));
  EXPECT_EQ(PF::read_string(writable_ + "no_such_dir", "f"), "");
}

TEST_F(PfStore, FolderOverloadsJoinWithOneSlash) {
  fs::create_directory(writable_ + "dir");
  struct Case {
    std::string folder, name, path;
  };
  // The slash is added only when the folder lacks one. In the third case the name is already a
  // full path, so a slash put before it would show as a changed path.
  const std::vector<Case> cases = {
      {writable_ + "dir", "a", writable_ + "dir/a"},
      {writable_ + "dir/", "b", writable_ + "dir/b"},
      {"", writable_ + "dir/c", writable_ + "dir/c"},  // an empty folder adds nothing
  };
  for (const Case& c : cases) {
    PF::save_string(c.folder, c.name, "v:" + c.name);
    EXPECT_EQ(raw_file(c.path), "v:" + c.name) << c.path;
    EXPECT_EQ(PF::read_string(c.folder, c.name), "v:" + c.name) << c.path;
  }
}

TEST_F(PfStore, FolderReadGoesThroughTheEngineFiles) {
  fs::create_directory(writable_ + "levels");
  std::ofstream(writable_ + "levels/level1", std::ios::binary) << "[config]x[config]";
  // Reads below the first prefix are sent to the second folder. The level is found only if the
  // two-part read passes its joined path through the file service.
  plat::Files::instance().add_read_remap("/sdcard/quillmoss_candy/", writable_ + "levels/");
  EXPECT_EQ(PF::read_string("/sdcard/quillmoss_candy/", "level1"), "[config]x[config]");
  plat::Files::instance().clear_read_remaps();
}

}  // namespace
