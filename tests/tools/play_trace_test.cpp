// The main program plays a level headless to its result panel and writes its trace: every line follows the
// trace's grammar and the clock never runs backwards.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// Splits at runs of whitespace, so extra spaces leave no trace in the result; the grammar check
// has to look for them itself.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// An empty word is no number, and neither is one with a sign or a decimal point.
bool all_digits(const std::string& w) {
  return !w.empty() && w.find_first_not_of("0123456789") == std::string::npos;
}

// Whether the line is the clock with three decimals and one step of the grammar; the clock goes to `clock`.
bool follows_grammar(const std::string& line, double& clock) {
  const auto w = words(line);
  // Joining the words again with single spaces and comparing with the line rejects leading,
  // trailing, doubled or other whitespace. The size test comes first because the code below reads
  // w[0] and w[1].
  if (w.size() < 2 || line != [&] {
        std::string joined;
        for (const auto& x : w) joined += (joined.empty() ? "" : " ") + x;
        return joined;
      }())
    return false;
  // The dot and three decimals make four characters: in "0.017" the size is 5 and the dot is at 1,
  // so 5 - 1 = 4. The part before the dot must hold a digit too, so ".500" is refused.
  const auto dot = w[0].find('.');
  if (dot == std::string::npos || !all_digits(w[0].substr(0, dot)) || w[0].size() - dot != 4 ||
      !all_digits(w[0].substr(dot + 1)))
    return false;
  // The clock is set as soon as its own form is right, so it can be set even when the step then
  // fails the grammar.
  clock = std::stod(w[0]);
  const std::string& step = w[1];
  // Counts the arguments after clock and step. The rules below test n before they call number() or
  // read w[2]; turning that order round would read past the end of a short line.
  const std::size_t n = w.size() - 2;
  auto number = [&](std::size_t i) { return all_digits(w[2 + i]); };
  if (step == "round" || step == "fall" || step == "idle" || step == "reshuffle" || step == "win") return n == 0;
  if (step == "tap") return n == 3 && number(0) && number(1) && number(2);
  // The digit check has to come before std::stoi, which throws on a word that is not a number.
  // Codes 0 to 4 pass.
  if (step == "lose") return n == 1 && number(0) && std::stoi(w[2]) <= 4;
  if (step == "panel") return n == 1 && (w[2] == "win" || w[2] == "fail");
  if (step == "scene") return n == 1;
  if (step == "dialog" || step == "close") return n == 1 && w[2].ends_with(".csb");
  return false;
}

// A file that cannot be opened gives an empty list, the same as an empty file; the test of a
// refused level accepts either.
std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream f(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(f, line);) lines.push_back(line);
  return lines;
}

struct Played {
  int status = -1;
  std::vector<std::string> trace;
  std::string out;
};

// Runs the program in a shell with a save folder of its own and collects status, trace and output
// before the folder is deleted. The arguments are put in single quotes, so they must not contain
// one. The folder name has to end in a slash, since file names are appended directly.
Played play(const std::vector<std::string>& args) {
  const std::string dir = testing_support::make_temp_dir("play_trace");
  std::string command = std::string("'") + CANDY_TOOL_CANDY + "' --save '" + dir + "save/' --trace '" + dir + "trace'";
  for (const auto& a : args) command += " '" + a + "'";
  command += " >'" + dir + "out' 2>/dev/null </dev/null";
  const int raw = std::system(command.c_str());
  Played p;
  // std::system returns a wait status, not the exit code, so it has to be unpacked. The status
  // stays -1 when the program did not end by a normal exit.
  p.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  p.trace = read_lines(dir + "trace");
  std::ifstream out(dir + "out");
  std::stringstream s;
  s << out.rdbuf();
  p.out = s.str();
  std::system(("rm -rf '" + dir + "'").c_str());
  return p;
}

TEST(PlayCommand, EveryLineFollowsTheGrammarAndTheClockRunsForward) {
  const Played p = play({"--play", "4", "--seed", "3"});
  // An empty trace has to end the test here, because the checks below read its first and last
  // lines.
  ASSERT_FALSE(p.trace.empty());
  double last = 0;
  for (const auto& text : p.trace) {
    double clock = 0;
    ASSERT_TRUE(follows_grammar(text, clock)) << text;
    // Equal clocks are allowed, since several steps can happen in the same frame.
    EXPECT_GE(clock, last) << text;
    last = clock;
  }
  EXPECT_EQ(p.trace[0], "0.017 scene game");
  EXPECT_EQ(p.trace[1], "0.500 dialog csb_ui1/panel_target.csb");
  EXPECT_NE(std::find(p.trace.begin(), p.trace.end(), std::string("0.833 close csb_ui1/panel_target.csb")),
            p.trace.end())
      << "the autoplayer taps the goal intro away in its first frame";
  EXPECT_NE(p.out.find("level 4, seed 3\n"), std::string::npos);
  // The autoplayer plays the level to its result panel: the trace ends there, the transcript with the result.
  EXPECT_EQ(p.status, 0);
  EXPECT_TRUE(p.trace.back().ends_with(" panel win") || p.trace.back().ends_with(" panel fail")) << p.trace.back();
  EXPECT_NE(p.out.find("\nresult: "), std::string::npos);
  // The spaces on both sides match tap as the step word. The count then serves as the number of
  // the last move: with 18 taps the transcript must hold a line that starts with "move 18: tap ".
  const auto taps = std::count_if(p.trace.begin(), p.trace.end(), [](const std::string& l) {
    return l.find(" tap ") != std::string::npos;
  });
  EXPECT_GT(taps, 0);
  EXPECT_NE(p.out.find("\nmove " + std::to_string(taps) + ": tap "), std::string::npos) << "one line per move";
}

// play deletes its folder after each run, so the second run cannot pick up what the first one
// saved. The transcripts can match only if no folder name is printed in them.
TEST(PlayCommand, ARunReplaysExactlyWithItsSeed) {
  const Played a = play({"--play", "4", "--seed", "7"});
  const Played b = play({"--play", "4", "--seed", "7"});
  EXPECT_EQ(a.trace, b.trace);
  EXPECT_EQ(a.out, b.out);
}

TEST(PlayCommand, AnAssetFolderGivenRelativeToTheCurrentFolderFindsEveryPicture) {
  const std::filesystem::path assets = testing_support::asset_dir();
  const std::string dir = testing_support::make_temp_dir("play_relative");
  // The shell changes to the folder above the assets and passes just their last path component,
  // which makes the path relative. That component is empty if asset_dir() ends in a slash. The
  // command is built here because play() neither changes folder nor keeps the error output.
  const std::string command = "cd '" + assets.parent_path().string() + "' && '" + CANDY_TOOL_CANDY + "' --assets '" +
                              assets.filename().string() + "' --save '" + dir + "save/' --play 4 >/dev/null 2>'" +
                              dir + "err' </dev/null";
  const int raw = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
  const std::vector<std::string> errors = read_lines(dir + "err");
  std::system(("rm -rf '" + dir + "'").c_str());
  for (const auto& line : errors) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

TEST(PlayCommand, ALevelOutsideThePackIsRefusedWithStatusOne) {
  const Played p = play({"--play", "9999"});
  EXPECT_EQ(p.status, 1);
  EXPECT_TRUE(p.trace.empty());
}

}  // namespace
