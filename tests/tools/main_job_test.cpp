// The main program's default: the game from start-up, played headless by the autoplayer through the menu,
// a group and a level to the result panel, then home and out through the pages to the menu's exit.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

struct Job {
  int status = -1;
  std::vector<std::string> lines;  // the transcript without its clocks
  std::string err;
  std::vector<std::string> frames;  // file names in the frames folder, sorted
};

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Job run_job(const std::vector<std::string>& args) {
  const std::string dir = testing_support::make_temp_dir("main_job");
  std::string command = "cd '" + dir + "' && '" + std::string(CANDY_TOOL_CANDY) + "' --save '" + dir + "save/'";
  for (const auto& a : args) command += " '" + a + "'";
  command += " >out 2>err </dev/null";
  const int raw = std::system(command.c_str());
  Job job;
  job.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream out(slurp(dir + "out"));
  for (std::string line; std::getline(out, line);) job.lines.push_back(line.substr(line.find(' ') + 1));
  job.err = slurp(dir + "err");
  if (std::filesystem::is_directory(dir + "frames")) {
    for (const auto& entry : std::filesystem::directory_iterator(dir + "frames")) {
      job.frames.push_back(entry.path().filename().string());
    }
  }
  std::sort(job.frames.begin(), job.frames.end());
  std::filesystem::remove_all(dir);
  return job;
}

// The transcript's lines that are not frames and not the play trace's own (win, lose, panel, result).
std::vector<std::string> steps(const Job& job) {
  std::vector<std::string> out;
  for (const auto& line : job.lines) {
    if (line.rfind("frame ", 0) == 0 || line.rfind("contact sheet", 0) == 0 || line.rfind("result ", 0) == 0 ||
        line.rfind("panel ", 0) == 0 || line == "win" || line.rfind("lose ", 0) == 0) {
      continue;
    }
    out.push_back(line);
  }
  return out;
}

TEST(MainJob, FromStartUpThroughTheMenuAGroupAndALevelToItsResultAndOut) {
  const Job job = run_job({});
  EXPECT_EQ(job.status, 0) << job.err;
  EXPECT_EQ(job.err, "") << "no missing asset, no fault";
  const std::vector<std::string> expected = {
      "scene menu", "tap play", "scene groups", "tap group 1", "scene levels", "tap level 1", "scene game",
      "tap home",   "scene levels", "back",      "scene groups", "back",       "scene menu", "back", "exit"};
  EXPECT_EQ(steps(job), expected);
  const auto result = std::find_if(job.lines.begin(), job.lines.end(),
                                   [](const std::string& l) { return l.rfind("result ", 0) == 0; });
  ASSERT_NE(result, job.lines.end());
  EXPECT_EQ(std::count(job.lines.begin(), job.lines.end(), "panel win") +
                std::count(job.lines.begin(), job.lines.end(), "panel fail"),
            1)
      << "the result panel opened once";
  // A frame at each scene change, the built menu and the result, and the contact sheet.
  ASSERT_EQ(job.frames.size(), 10u);
  EXPECT_EQ(job.frames.front(), "contact_sheet.png");
  const std::vector<std::string> kinds = {"menu", "menu", "groups", "levels", "game",
                                          "result", "levels", "groups", "menu"};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const std::string& name = job.frames[i + 1];
    EXPECT_EQ(name.substr(name.rfind('_') + 1), kinds[i] + ".png") << name;
  }
}

TEST(MainJob, TwoLevelsGoOnWithTheResultsButtonAndZeroGoesStraightOut) {
  const Job two = run_job({"--levels", "2"});
  EXPECT_EQ(two.status, 0) << two.err;
  EXPECT_EQ(std::count_if(two.lines.begin(), two.lines.end(),
                          [](const std::string& l) { return l.rfind("result ", 0) == 0; }),
            2);
  EXPECT_EQ(std::count(two.lines.begin(), two.lines.end(), "scene game"), 2);
  const Job none = run_job({"--levels", "0"});
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(steps(none), (std::vector<std::string>{"scene menu", "back", "exit"}));
}

TEST(MainJob, ARangeIsNoCount) {
  const Job job = run_job({"--levels", "1-3"});
  EXPECT_EQ(job.status, 2);
  EXPECT_NE(job.err.find("is not a count K"), std::string::npos) << job.err;
}

}  // namespace
