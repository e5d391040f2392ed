// The writable directory: the user's data folder by default, made with its parents and private to the
// user when set or first asked for; a directory that cannot be made is logged once with its path.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plat/files.h"
#include "plat/log.h"
#include "support/test_support.h"

namespace {

using testing_support::ScopedEnv;

namespace fs = std::filesystem;

unsigned mode_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0u;
}

class WritableDir : public testing_support::ServicesFixture {
 protected:
  void TearDown() override {
    // The default directory of these tests lies in the test's own folder, which goes away.
    plat::Files::instance().reset();
    ServicesFixture::TearDown();
  }
  std::vector<std::string> warnings() const {
    std::vector<std::string> texts;
    for (const auto& line : plat::Log::instance().lines()) {
      if (line.priority == plat::LogPriority::Warn) texts.push_back(line.text);
    }
    return texts;
  }
};

TEST_F(WritableDir, TheDefaultIsTheUsersDataFolder) {
  const passwd* pw = getpwuid(getuid());
  const std::string account_home = pw && pw->pw_dir ? pw->pw_dir : "";
  struct Case {
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"/data/x", "/home/u", "/data/x/candy_tap/"},
      {"/data/x/", "/home/u", "/data/x/candy_tap/"},
      {"", "/home/u", "/home/u/.local/share/candy_tap/"},
      {"relative/x", "/home/u", "/home/u/.local/share/candy_tap/"},  // only an absolute path counts
      {nullptr, "/home/u/", "/home/u/.local/share/candy_tap/"},
      {nullptr, nullptr, account_home + "/.local/share/candy_tap/"},
      {nullptr, "not/absolute", account_home + "/.local/share/candy_tap/"},
  };
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(plat::Files::default_writable_path(), c.expected)
        << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
  }
}

TEST_F(WritableDir, TheDefaultIsMadeWithItsParentsPrivateWhenFirstAskedFor) {
  ScopedEnv xdg("XDG_DATA_HOME", (writable_ + "data/share").c_str());
  plat::Files& files = plat::Files::instance();
  files.reset();
  EXPECT_FALSE(fs::exists(writable_ + "data"));  // nothing is made before it is needed
  const std::string dir = files.writable_path();
  EXPECT_EQ(dir, writable_ + "data/share/candy_tap/");
  for (const std::string& made : {writable_ + "data", writable_ + "data/share", dir}) {
    EXPECT_TRUE(fs::is_directory(made)) << made;
    EXPECT_EQ(mode_of(made), 0700u) << made;
  }
  std::ofstream(dir + "save", std::ios::binary) << "kept";
  EXPECT_EQ(files.read_text(dir + "save"), "kept");
  EXPECT_TRUE(warnings().empty());
}

TEST_F(WritableDir, SettingADirectoryMakesItAndMakesTheUsersOwnPrivate) {
  plat::Files& files = plat::Files::instance();
  files.set_writable_path(writable_ + "set/a/b");
  EXPECT_EQ(files.writable_path(), writable_ + "set/a/b/");
  EXPECT_EQ(mode_of(writable_ + "set/a/b"), 0700u);
  EXPECT_EQ(mode_of(writable_ + "set"), 0700u);

  fs::create_directory(writable_ + "open");
  ::chmod((writable_ + "open").c_str(), 0755);
  files.set_writable_path(writable_ + "open/");
  EXPECT_EQ(mode_of(writable_ + "open"), 0700u);

  // Through a link the target's permissions are left alone.
  fs::create_directory(writable_ + "shared");
  ::chmod((writable_ + "shared").c_str(), 0755);
  fs::create_directory_symlink(writable_ + "shared", writable_ + "link");
  files.set_writable_path(writable_ + "link");
  EXPECT_EQ(mode_of(writable_ + "shared"), 0755u);
  EXPECT_TRUE(warnings().empty());
}

TEST_F(WritableDir, ADirectoryThatCannotBeMadeIsLoggedOnceWithItsPath) {
  plat::Files& files = plat::Files::instance();
  const std::string blocked = testing_support::unmakeable_dir(writable_);
  files.set_writable_path(blocked);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(files.writable_path(), blocked);
  EXPECT_EQ(warnings(), std::vector<std::string>{"saves cannot be written: " + blocked});
  // The store's report of one file: once per path.
  files.report_unwritable(writable_ + "x");
  files.report_unwritable(writable_ + "x");
  EXPECT_EQ(warnings().size(), 2u);
  EXPECT_EQ(warnings().back(), "saves cannot be written: " + writable_ + "x");
  // Set again once it can be made: made, nothing more logged.
  fs::remove(writable_ + "not_a_folder");
  files.set_writable_path(blocked);
  EXPECT_TRUE(fs::is_directory(blocked));
  EXPECT_EQ(warnings().size(), 2u);
}

}  // namespace
