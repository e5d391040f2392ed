// Every command-line tool refuses what it does not know with one line and its usage, status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// What one run of a tool left behind. The status stays at -1 unless the command exited normally.
struct Result {
  int status = -1;
  std::string out, err;
};

// Reads a whole file; one that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs the tool with the arguments (each quoted for the shell), its outputs caught in files; `tmpdir`, when
// given, is its temporary folder.
Result run(const std::string& tool, const std::vector<std::string>& args, const std::string& tmpdir = "") {
  // The folder name comes with its closing slash, so file names are appended to it directly
  // throughout these tests.
  const std::string dir = testing_support::make_temp_dir("tool_run");
  // The TMPDIR assignment stands in front of the command, so it holds for the tool alone and
  // leaves the test process unchanged.
  std::string command = (tmpdir.empty() ? "" : "TMPDIR='" + tmpdir + "' ") + "'" + tool + "'";
  // Single quotes keep spaces, commas and double quotes intact for the shell. An argument must not
  // contain a single quote itself, as that would end the quoting.
  for (const std::string& a : args) command += " '" + a + "'";
  // The two outputs go to separate files so that each can be checked alone; input from /dev/null
  // means a tool that reads gets end of file instead of waiting.
  command += " >'" + dir + "out' 2>'" + dir + "err' </dev/null";
  // This is a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
  // WEXITSTATUS takes the 2 back out.
  const int raw = std::system(command.c_str());
  Result r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = slurp(dir + "out");
  r.err = slurp(dir + "err");
  // Removed only after both outputs have been read into the result.
  std::system(("rm -rf '" + dir + "'").c_str());
  return r;
}

// Without a newline, find() gives npos and substr() returns the whole text.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// One refused command line: the tool, its arguments and the exact first line expected on the error
// output.
struct Case {
  const char* tool;
  std::vector<std::string> args;
  std::string line;
};

TEST(CommandLines, EveryToolRefusesUnknownOptionsAndValuesOutOfRange) {
  // Besides misspelled names, the values cover text, zero, negatives, a reversed range and numbers
  // that parse but lie outside the limits, such as "inf" and "1e-12". The expected lines repeat
  // the value as typed, so a changed limit or wording has to be changed here too.
  const Case cases[] = {
      {CANDY_TOOL_CANDY, {"--levle", "12"}, "candy: unknown option --levle"},
      {CANDY_TOOL_CANDY, {"--level", "abc"}, "candy: --level \"abc\" is not a whole number from 1 to 9999"},
      {CANDY_TOOL_CANDY, {"--start", "0"}, "candy: --start \"0\" is not a whole number from 1 to 9999"},
      {CANDY_TOOL_CANDY, {"--start", "-1"}, "candy: --start \"-1\" is not a whole number from 1 to 9999"},
      {CANDY_TOOL_CANDY, {"--size", "0x0"}, "candy: --size \"0x0\" is not WxH with each side from 1 to 4096"},
      {CANDY_TOOL_CANDY, {"--size", "100000x100000"},
       "candy: --size \"100000x100000\" is not WxH with each side from 1 to 4096"},
      {CANDY_TOOL_CANDY, {"--every", "1e-12"}, "candy: --every \"1e-12\" is not a number from 0.0166667 to 3600"},
      {CANDY_TOOL_CANDY, {"--duration", "inf"}, "candy: --duration \"inf\" is not a number from 0 to 3600"},
      {CANDY_TOOL_CANDY, {"--quit-after", "-2"}, "candy: --quit-after \"-2\" is not a number from 0 to 3600"},
      {CANDY_TOOL_CANDY, {"--at", "0.5,x"}, "candy: --at \"0.5,x\" is not a list of numbers, each from 0 to 3600"},
      {CANDY_TOOL_CANDY, {"--play", "0"}, "candy: --play \"0\" is not a whole number from 1 to 9999"},
      {CANDY_TOOL_CANDY, {"--seeds", "0"}, "candy: --seeds \"0\" is not a whole number from 1 to 1000"},
      {CANDY_TOOL_CANDY, {"--levels", "5-2"}, "candy: --levels \"5-2\" is not A-B with 1 <= A <= B <= 9999"},
      {CANDY_TOOL_LEVEL_INSPECTOR, {"--levle", "12"}, "level_inspector: unknown option --levle"},
      {CANDY_TOOL_LEVEL_INSPECTOR, {"--level", "abc"},
       "level_inspector: --level \"abc\" is not a whole number from 1 to 9999"},
      {CANDY_TOOL_LEVEL_INSPECTOR, {"--seed", "-1"},
       "level_inspector: --seed \"-1\" is not a whole number from 0 to 4294967295"},
      {CANDY_TOOL_LEVEL_INSPECTOR, {"--quiet", "extra"}, "level_inspector: unexpected argument extra"},
      {CANDY_TOOL_ASSETGEN, {"--out", "x", "--fonts", "y", "--levle", "12"}, "assetgen: unknown option --levle"},
      {CANDY_TOOL_ASSETGEN, {"--out", "x"}, "assetgen: missing --fonts DIR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Result r = run(c.tool, c.args);
    // Status 2 stands for a refused command line; the inspector's status 1 for a bad board file is
    // tested further down.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(first_line(r.err), c.line);
    // Everything after the first line has to equal the --help output of the same tool, so the two
    // texts cannot drift apart. Each case therefore runs its tool twice.
    EXPECT_EQ(r.err.substr(r.err.find('\n') + 1), run(c.tool, {"--help"}).out);
    EXPECT_EQ(r.out, "");
  }
}

TEST(CommandLines, HelpListsTheOptionsAndSucceeds) {
  const Result candy = run(CANDY_TOOL_CANDY, {"--help"});
  EXPECT_EQ(candy.status, 0);
  EXPECT_EQ(first_line(candy.out), "usage: candy [options]");
  // Each option is searched with a line break and two spaces before it and a space after it, so it
  // has to open its own line. A mention inside another option's description does not count.
  for (const char* option : {"--assets DIR", "--level N", "--start N", "--save DIR", "--frames DIR", "--at T1,T2,...",
                             "--every N", "--on-scene-change", "--duration S", "--size WxH", "--layout FILE",
                             "--window", "--quit-after S", "--screenshot FILE", "--play N", "--seed S", "--continue",
                             "--autoplay", "--trace FILE", "--playtest", "--seeds K", "--levels A-B"})
    EXPECT_NE(candy.out.find("\n  " + std::string(option) + " "), std::string::npos) << option;
  EXPECT_EQ(first_line(run(CANDY_TOOL_LEVEL_INSPECTOR, {"--help"}).out), "usage: level_inspector [options]");
  EXPECT_EQ(first_line(run(CANDY_TOOL_ASSETGEN, {"--help"}).out), "usage: assetgen [options]");
}

TEST(CommandLines, AGoodCommandLineStillRuns) {
  const Result r = run(CANDY_TOOL_LEVEL_INSPECTOR, {"--level", "1", "--quiet", "--assets", CANDY_TEST_ASSET_DIR});
  EXPECT_EQ(r.status, 0) << r.err;
  // With --quiet, a clean run prints this summary and nothing else, hence the comparison of the
  // whole output.
  EXPECT_EQ(r.out, "ok: 0 problem(s)\n");
}

// A board file saved by the map editor in base64 (plain or zlib-compressed) is named with its format, status 1.
TEST(CommandLines, TheInspectorNamesABoardFileLayerNotSavedAsCsv) {
  // The layer data as it appears in the board file, paired with the format name the message must
  // contain.
  const struct {
    const char* data;
    std::string format;
  } cases[] = {
      {"<data encoding=\"base64\">AQAAAAEAAAABAAAAAQAAAAEAAAABAAAAAQAAAAEAAAA=</data>", "base64"},
      {"<data encoding=\"base64\" compression=\"zlib\">eJxjZGBgYMSDAQEoACE=</data>", "base64 with zlib compression"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string folder = testing_support::make_temp_dir("tool_board");
    // The folder repeats the layout of the asset folder, with the board under "screen/", so that
    // --override can put it in place of the packed one.
    std::filesystem::create_directories(folder + "screen");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the tool starts.
    std::ofstream(folder + "screen/level_007_standard1.tmx")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map width=\"8\" height=\"8\">\n"
        << " <layer name=\"map\" width=\"8\" height=\"8\">\n  " << c.data << "\n </layer>\n</map>\n";
    const Result r =
        run(CANDY_TOOL_LEVEL_INSPECTOR, {"--level", "7", "--quiet", "--assets", CANDY_TEST_ASSET_DIR, "--override", folder});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(first_line(r.err), "level_inspector: screen/level_007_standard1.tmx: layer \"map\": saved as " +
                                     c.format + "; save the map with the tile layer format CSV");
    std::system(("rm -rf '" + folder + "'").c_str());
  }
}

TEST(CommandLines, ASaveFolderThatCannotBeMadeIsSaidAndTheLevelStillStarts) {
  // No folder can be made under /proc, whatever rights the test runs with, which makes the failure
  // reliable.
  const Result r = run(CANDY_TOOL_CANDY, {"--start", "1", "--save", "/proc/no_such_folder/saves"});
  EXPECT_EQ(r.status, 0);
  // The whole error output is compared: one warning, with a slash added to the folder as given.
  // The game goes on, so the status stays 0.
  EXPECT_EQ(r.err, "candy: saves cannot be written in /proc/no_such_folder/saves/; the game runs without saving\n");
  EXPECT_EQ(first_line(r.out), "level 1 started");
  const std::string dir = testing_support::make_temp_dir("tool_saves");
  // The counterpart with a usable place: "new" does not exist yet, and the start line then also
  // names the save folder.
  EXPECT_EQ(first_line(run(CANDY_TOOL_CANDY, {"--start", "1", "--save", dir + "new"}).out),
            "level 1 started; saves in " + dir + "new/");
  std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(CommandLines, ThePlayTestLeavesNoTemporaryFolderBehind) {
  const std::string tmp = testing_support::make_temp_dir("tool_tmp");
  // The tool gets tmp as its temporary folder and also saves inside it, so a leftover would appear
  // next to "saves". The output files of run() are not in the way, since TMPDIR is set for the
  // tool only.
  run(CANDY_TOOL_CANDY, {"--playtest", "--levels", "1-1", "--save", tmp + "saves"}, tmp);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(tmp)) left.push_back(entry.path().filename().string());
  // Exactly one entry may remain. This also shows that the tool did write its saves there, so the
  // check cannot pass on an empty folder.
  EXPECT_EQ(left, std::vector<std::string>{"saves"});
  std::filesystem::remove_all(tmp);
}

}  // namespace
