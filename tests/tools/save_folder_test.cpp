// The main program's save folder: made when it can be, said once on the terminal when it cannot.
#include "tools/candy/save_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "plat/files.h"
#include "plat/services_reset.h"
#include "support/test_support.h"

namespace {

std::string read_all(std::FILE* f) {
  std::rewind(f);
  std::string text;
  char buf[512];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  return text;
}

class SaveFolder : public testing_support::ServicesFixture {};

TEST_F(SaveFolder, AFolderThatCanBeMadeIsMadeAndUsedSilently) {
  std::FILE* err = std::tmpfile();
  const std::string dir = writable_ + "a/b";
  EXPECT_TRUE(save_folder::use(dir, err));
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_EQ(plat::Files::instance().writable_path(), dir + "/");
  EXPECT_EQ(read_all(err), "");
  std::fclose(err);
}

TEST_F(SaveFolder, AFolderThatCannotBeMadeOrWrittenIsSaidOnce) {
  const std::string file = writable_ + "plain_file";
  std::fclose(std::fopen(file.c_str(), "w"));
  for (const std::string& dir : {std::string("/proc/no_such_folder/saves"), file + "/saves"}) {
    SCOPED_TRACE(dir);
    std::FILE* err = std::tmpfile();
    EXPECT_FALSE(save_folder::use(dir, err));
    EXPECT_FALSE(save_folder::use(dir, err));
    plat::reset_services();  // as a run of the game from its start does
    EXPECT_FALSE(save_folder::use(dir, err));
    EXPECT_EQ(read_all(err), "candy: saves cannot be written in " + dir + "/; the game runs without saving\n");
    std::fclose(err);
  }
}

}  // namespace
