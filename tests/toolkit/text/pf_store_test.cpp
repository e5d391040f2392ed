// The whole-file store: exact bytes, atomic replacement, silent failures and folder joins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "plat/files.h"
#include "support/test_support.h"
#include "toolkit/PF.h"

namespace {

namespace fs = std::filesystem;

std::string raw_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PfStore : public testing_support::ServicesFixture {};

TEST_F(PfStore, WritesAndReadsExactBytes) {
  const std::vector<std::string> values = {"true", "[a]1[a]\r\n[b]x\ny[b]\r\n", "\xff\xfe\t \r", ""};
  for (const std::string& value : values) {
    PF::save_string("k", value);
    EXPECT_EQ(raw_file(writable_ + "k"), value);
    EXPECT_EQ(PF::read_string("k"), value);
  }
  EXPECT_TRUE(fs::exists(writable_ + "k"));  // the empty value leaves an empty file
}

TEST_F(PfStore, StopsAtTheFirstNulByte) {
  PF::save_string("k", std::string("ab\0cd", 5));
  EXPECT_EQ(raw_file(writable_ + "k"), "ab");
}

TEST_F(PfStore, MissingFileReadsEmpty) { EXPECT_EQ(PF::read_string("never_written"), ""); }

TEST_F(PfStore, ReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
  PF::save_string("candy_magic_save.100", std::string(4096, 'a'));
  PF::save_string("candy_magic_save.100", "short");
  EXPECT_EQ(PF::read_string("candy_magic_save.100"), "short");
  EXPECT_EQ(plat::Files::instance().list_writable(), std::vector<std::string>{"candy_magic_save.100"});
}

TEST_F(PfStore, FailedWriteKeepsTheOldFileAndStaysSilent) {
  PF::save_string("progress", "old progress");
  // Block the temporary file's place so the new value cannot be written at all.
  fs::create_directory(writable_ + "progress.tmp");
  PF::save_string("progress", "new");
  EXPECT_EQ(raw_file(writable_ + "progress"), "old progress");
}

TEST_F(PfStore, WriteOverADirectoryFailsWithoutLeftovers) {
  fs::create_directory(writable_ + "taken");
  PF::save_string("taken", "x");
  EXPECT_TRUE(fs::is_directory(writable_ + "taken"));
  EXPECT_FALSE(fs::exists(writable_ + "taken.tmp"));
}

TEST_F(PfStore, WriteIntoMissingFolderDoesNothing) {
  PF::save_string(writable_ + "no_such_dir", "f", "x");
  EXPECT_FALSE(fs::exists(writable_ + "no_such_dir"));
  EXPECT_EQ(PF::read_string(writable_ + "no_such_dir", "f"), "");
}

TEST_F(PfStore, FolderOverloadsJoinWithOneSlash) {
  fs::create_directory(writable_ + "dir");
  struct Case {
    std::string folder, name, path;
  };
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
  plat::Files::instance().add_read_remap("/sdcard/quillmoss_candy/", writable_ + "levels/");
  EXPECT_EQ(PF::read_string("/sdcard/quillmoss_candy/", "level1"), "[config]x[config]");
  plat::Files::instance().clear_read_remaps();
}

}  // namespace
