// The main program opens a screen that nothing opens by name, over a host that prints the codes it receives.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// A status of -1 means that the program did not end by a normal exit.
struct Ran {
  int status = -1;
  std::string out;
  std::vector<std::string> files;  // what the run left in its working folder, save folder aside
};

// Runs the main program with the arguments in a fresh working folder, saving into a folder of its own.
Ran run(const std::vector<std::string>& args) {
  // The program runs in "work", while its save folder and captured output lie beside it. Moving
  // either into "work" would make it show up in files and break the check that a run leaves
  // nothing behind.
  const std::string dir = testing_support::make_temp_dir("screen_command");
  std::filesystem::create_directories(dir + "work");
  std::string command = "cd '" + dir + "work' && '" + std::string(CANDY_TOOL_CANDY) + "' --save '" + dir + "save/'";
  for (const auto& a : args) command += " '" + a + "'";
  command += " >'" + dir + "out' 2>/dev/null </dev/null";
  const int raw = std::system(command.c_str());
  Ran r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream out(dir + "out");
  std::stringstream s;
  s << out.rdbuf();
  r.out = s.str();
  // The listing is recursive and includes folders as well as files, with paths relative to the
  // working folder. Its order is not specified, so sort it before comparing more than one entry.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir + "work")) {
    r.files.push_back(std::filesystem::relative(entry.path(), dir + "work").string());
  }
  // The output and the file list must be taken before this, as it deletes both the working and the
  // save folder.
  std::filesystem::remove_all(dir);
  return r;
}

// A newline at the end of the text adds no empty last line, and an empty text gives an empty list.
std::vector<std::string> lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(ScreenCommand, ListPrintsEveryNameOnce) {
  const Ran r = run({"--screen", "list"});
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> names = {"goal-intro",     "pause",          "rate",       "continue-moves",
                                          "continue-time",  "continue-video", "result-win", "result-fail",
                                          "splash",         "daily-sign",     "coin-shop",  "lives-shop",
                                          "discount",       "buy-booster:NAME", "settings", "help",
                                          "level-select", "map",            "chooser",       "tiger",
                                          "daily-task",   "star-gift",      "thanks",        "select-panel"};
  const auto printed = lines(r.out);
  // The counts must agree before the loop, which reads printed by the index of names.
  ASSERT_EQ(printed.size(), names.size()) << r.out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The name is the part before the first space, so a description after it can change freely. A
    // line without a space is compared whole. The order of the list is checked too.
    EXPECT_EQ(printed[i].substr(0, printed[i].find(' ')), names[i]);
  }
}

TEST(ScreenCommand, TheMapOpensAfterItsLoadingBarAndReportsNothingUntouched) {
  const Ran r = run({"--screen", "map", "--duration", "2"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

TEST(ScreenCommand, TheBuyBoosterDialogTakesTheBoosterAfterItsColon) {
  // The colon is what counts: an empty booster name after it is accepted and the dialog still
  // runs.
  for (const char* name : {"buy-booster:hammer", "buy-booster:", "buy-booster:5move"}) {
    const Ran r = run({"--screen", name, "--duration", "1"});
    EXPECT_EQ(r.status, 0) << name;
    EXPECT_EQ(r.out, "") << name;  // nothing reports before a button is used
  }
  // Without its colon buy-booster is refused, and so is a colon after a screen that takes no
  // argument. Status 2 marks a refused argument, and nothing may be printed.
  for (const char* name : {"buy-booster", "coin-shop:hammer"}) {
    const Ran r = run({"--screen", name});
    EXPECT_EQ(r.status, 2) << name;  // refused
    EXPECT_EQ(r.out, "") << name;
  }
}

TEST(ScreenCommand, TheRewardDialogsAndThePanelWaitForTheirButtons) {
  for (const char* name : {"daily-task", "star-gift", "thanks", "select-panel"}) {
    const Ran r = run({"--screen", name, "--duration", "1"});
    EXPECT_EQ(r.status, 0) << name;
    EXPECT_EQ(r.out, "") << name;
  }
}

TEST(ScreenCommand, TheSplashHandsOverToTheHomeMenu) {
  // No frames folder is named here, so the pictures go to "frames" in the working folder, and
  // their paths are printed relative to it.
  const Ran r = run({"--screen", "splash", "--on-scene-change", "--duration", "6"});
  EXPECT_EQ(r.status, 0);
  const auto printed = lines(r.out);
  // Exactly three lines also means that the scene changed once within the 6 seconds. The second
  // line, the menu's picture, is counted but its name is not checked.
  ASSERT_EQ(printed.size(), 3u) << r.out;  // the splash, the menu, the contact sheet
  EXPECT_EQ(printed[0], "frames/frame_0001_0.00s.png");
  EXPECT_EQ(printed[2], "frames/contact_sheet.png");
}

TEST(ScreenCommand, TheDailySignInOpensOnAFreshSave) {
  // A fresh save is certain because run() makes a new folder for each call, so the sign-in must
  // start at day 1.
  const Ran r = run({"--screen", "daily-sign", "--duration", "4"});
  EXPECT_EQ(r.status, 0);
  const auto printed = lines(r.out);
  ASSERT_EQ(printed.size(), 1u) << r.out;
  // Cuts off the clock before the first space, so the moment of the report may shift. The space
  // itself is kept, which is why the expected text starts with one.
  EXPECT_EQ(printed[0].substr(printed[0].find(' ')), " sign-in day 1");
}

TEST(ScreenCommand, AnUnknownNameIsRefused) {
  const Ran r = run({"--screen", "splash-of-nothing"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
}

TEST(ScreenCommand, TheVideoOfferPrintsTheCodeOfItsCountdownsEnd) {
  // Headless without pictures it runs 10 s and writes nothing where it runs.
  const Ran r = run({"--screen", "continue-video"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(lines(r.out), std::vector<std::string>{"9.900 code 12"});
  EXPECT_TRUE(r.files.empty());
}

TEST(ScreenCommand, TheGoalIntroStartsTheLevelAndFramesAreWritten) {
  // Pictures are asked for at 1 and 3 seconds, on both sides of the start code at 2.800, so the
  // output shows that pictures and codes are printed in the order of their clocks, with the
  // contact sheet last.
  const Ran r = run({"--screen", "goal-intro", "--frames", "shots", "--at", "1,3"});
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> expected = {"shots/frame_0001_1.00s.png", "2.800 start", "shots/frame_0002_3.00s.png",
                                             "shots/contact_sheet.png"};
  EXPECT_EQ(lines(r.out), expected);
}

TEST(ScreenCommand, EveryScreenOpensAndRuns) {
  for (const char* name : {"pause", "rate", "continue-moves", "continue-time", "result-win", "result-fail"}) {
    SCOPED_TRACE(name);
    // A frames folder is given but no times for pictures, so no picture path is printed either and
    // the output must be empty.
    const Ran r = run({"--screen", name, "--duration", "3", "--frames", "shots"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "") << "no code comes without a click";
  }
}

}  // namespace
