// The shared option table of the command-line tools: what it takes, what it refuses and what it says.
#include "tool_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The options of a small tool, parsed from one command line; what was written to stdout and stderr.
struct Parsed {
  // Empty when the tool should go on; otherwise the exit status, which is 0 after --help and
  // kRefused after a bad command line.
  std::optional<int> status;
  std::string out, err;
  // The defaults 0 here and for `every` lie outside the ranges run() accepts, so a 0 seen after
  // parsing means the option wrote nothing.
  int level = 0;
  unsigned seed = 1;
  double every = 0;
  std::vector<double> at;
  int width = 480, height = 800;
  std::string dir;
  bool quiet = false;
};

// Takes over the stream: it rewinds first, because the parser's writes left the position at the
// end, and closes it afterwards, so the caller must not use `f` again.
std::string read_all(std::FILE* f) {
  std::rewind(f);
  std::string text;
  char buf[512];
  // The count from fread bounds the append, since the last block is usually shorter than the
  // buffer and is not NUL-terminated.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  std::fclose(f);
  return text;
}

// Builds a new parser for each call, with the fields of a new Parsed as targets, so no case sees
// values left by another.
Parsed run(std::vector<std::string> args, bool need_dir = false) {
  Parsed r;
  tool_options::Parser p("tool", "Does one thing.");
  p.integer("--level", "N", "a level", 1, 9999, r.level);
  // The upper bound is the largest 32-bit unsigned value; the tests try it and the number just
  // above it.
  p.integer("--seed", "N", "a seed", 0, 4294967295LL, r.seed);
  p.group("pictures");
  // The lower bound 1/60 appears in the refusal text as 0.0166667, so a change here also changes
  // the expected messages.
  p.number("--every", "N", "a period", 1.0 / 60, 3600, r.every);
  p.numbers("--at", "T1,T2,...", "times", 0, 3600, r.at);
  p.size("--size", "a size", 1, 4096, r.width, r.height);
  p.group("");
  p.text("--dir", "DIR", "a folder", r.dir);
  // required() names no option and applies to the one added just before it, so this line must stay
  // between --dir and --quiet.
  if (need_dir) p.required();
  p.flag("--quiet", "say less", r.quiet);
  // The pointers borrow the text of `args`, which stays alive and unchanged until run() returns.
  // The first entry stands for the program name.
  std::vector<const char*> argv{"tool"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  r.status = p.parse(int(argv.size()), argv.data(), out, err);
  r.out = read_all(out);
  r.err = read_all(err);
  return r;
}

// Without a line end, find gives npos and the whole text is returned.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(ToolOptions, TakesEveryKindOfValue) {
  // The seed is the top of its range, which a signed 32-bit path would not carry.
  Parsed r = run({"--level", "12", "--seed", "4294967295", "--every", "0.5", "--at", "0,0.5,2", "--size", "320x240",
               "--dir", "out", "--quiet"});
  EXPECT_EQ(r.status, std::nullopt);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.level, 12);
  EXPECT_EQ(r.seed, 4294967295u);
  EXPECT_DOUBLE_EQ(r.every, 0.5);
  EXPECT_EQ(r.at, (std::vector<double>{0, 0.5, 2}));
  EXPECT_EQ(r.width, 320);
  EXPECT_EQ(r.height, 240);
  EXPECT_EQ(r.dir, "out");
  EXPECT_TRUE(r.quiet);
}

TEST(ToolOptions, NothingGivenKeepsTheDefaults) {
  Parsed r = run({});
  EXPECT_EQ(r.status, std::nullopt);
  EXPECT_EQ(r.level, 0);
  EXPECT_EQ(r.width, 480);
  EXPECT_FALSE(r.quiet);
}

// Each case is one bad command line with the exact first line expected on stderr.
TEST(ToolOptions, RefusesWithOneLineAndTheUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  // The whole-number cases cover trailing text, a fraction, a leading blank, both sides of the
  // range and a value too long for 64 bits. In the later ones, 1e-12 is a proper number but below
  // 1/60, and "1,,2" fails for its empty middle piece.
  const Case cases[] = {
      {{"--levle", "12"}, "tool: unknown option --levle"},
      {{"stray"}, "tool: unexpected argument stray"},
      {{"--level"}, "tool: --level needs a value N"},
      {{"--level", "abc"}, "tool: --level \"abc\" is not a whole number from 1 to 9999"},
      {{"--level", "12x"}, "tool: --level \"12x\" is not a whole number from 1 to 9999"},
      {{"--level", "1.5"}, "tool: --level \"1.5\" is not a whole number from 1 to 9999"},
      {{"--level", " 3"}, "tool: --level \" 3\" is not a whole number from 1 to 9999"},
      {{"--level", "0"}, "tool: --level \"0\" is not a whole number from 1 to 9999"},
      {{"--level", "-1"}, "tool: --level \"-1\" is not a whole number from 1 to 9999"},
      {{"--level", "10000"}, "tool: --level \"10000\" is not a whole number from 1 to 9999"},
      {{"--level", "99999999999999999999"}, "tool: --level \"99999999999999999999\" is not a whole number from 1 to 9999"},
      {{"--seed", "4294967296"}, "tool: --seed \"4294967296\" is not a whole number from 0 to 4294967295"},
      {{"--every", "1e-12"}, "tool: --every \"1e-12\" is not a number from 0.0166667 to 3600"},
      {{"--every", "inf"}, "tool: --every \"inf\" is not a number from 0.0166667 to 3600"},
      {{"--every", "nan"}, "tool: --every \"nan\" is not a number from 0.0166667 to 3600"},
      {{"--every", ""}, "tool: --every \"\" is not a number from 0.0166667 to 3600"},
      {{"--at", "1,x"}, "tool: --at \"1,x\" is not a list of numbers, each from 0 to 3600"},
      {{"--at", "1,,2"}, "tool: --at \"1,,2\" is not a list of numbers, each from 0 to 3600"},
      {{"--at", "-1"}, "tool: --at \"-1\" is not a list of numbers, each from 0 to 3600"},
      {{"--size", "0x0"}, "tool: --size \"0x0\" is not WxH with each side from 1 to 4096"},
      {{"--size", "100000x100000"}, "tool: --size \"100000x100000\" is not WxH with each side from 1 to 4096"},
      {{"--size", "480"}, "tool: --size \"480\" is not WxH with each side from 1 to 4096"},
      {{"--size", "480x800x2"}, "tool: --size \"480x800x2\" is not WxH with each side from 1 to 4096"},
      {{"--dir", ""}, "tool: --dir \"\" is empty"},
  };
  for (const Case& c : cases) {
    Parsed r = run(c.args);
    // Names the failing case in the test output, as all cases share the same source lines.
    SCOPED_TRACE(c.line);
    EXPECT_EQ(r.status, tool_options::kRefused);
    EXPECT_EQ(first_line(r.err), c.line);
    // The + 1 skips the line end after the message; what remains must equal the text that --help
    // prints on stdout.
    EXPECT_EQ(r.err.substr(c.line.size() + 1), run({"--help"}).out);
    EXPECT_EQ(r.out, "");
  }
}

TEST(ToolOptions, ARefusedValueLeavesTheTargetAlone) {
  // Only the width is out of range. The height 600 would be accepted alone, so finding 800
  // afterwards shows that neither side is stored unless both pass.
  Parsed r = run({"--size", "0x600"});
  EXPECT_EQ(r.width, 480);
  EXPECT_EQ(r.height, 800);
}

TEST(ToolOptions, AMissingRequiredOptionIsRefused) {
  EXPECT_EQ(first_line(run({}, true).err), "tool: missing --dir DIR");
  EXPECT_EQ(run({}, true).status, tool_options::kRefused);
  EXPECT_EQ(run({"--dir", "x"}, true).status, std::nullopt);
}

TEST(ToolOptions, HelpPrintsTheUsageOnStdoutAndEnds) {
  // The misspelled option after --help draws no error, so parsing ends at --help, while the valid
  // --level before it does no harm.
  Parsed r = run({"--level", "3", "--help", "--levle"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // Descriptions line up two blanks after the longest entry, "--at T1,T2,...". Group names are not
  // printed, and the parser adds the --help line itself.
  EXPECT_EQ(r.out,
            "usage: tool [options]\n"
            "Does one thing.\n"
            "  --level N       a level\n"
            "  --seed N        a seed\n"
            "  --every N       a period\n"
            "  --at T1,T2,...  times\n"
            "  --size WxH      a size\n"
            "  --dir DIR       a folder\n"
            "  --quiet         say less\n"
            "  --help          print this and exit\n");
}

TEST(ToolOptions, TellsWhichOptionsAndGroupsWereGiven) {
  // Uses its own parser rather than run(), because given() and any_given() are asked of the parser
  // after parsing.
  tool_options::Parser p("tool", "");
  int level = 0;
  double every = 0;
  p.integer("--level", "N", "a level", 1, 9, level).group("pictures").number("--every", "N", "a period", 1, 9, every);
  const char* argv[] = {"tool", "--level", "3"};
  ASSERT_EQ(p.parse(3, argv), std::nullopt);
  EXPECT_TRUE(p.given("--level"));
  EXPECT_FALSE(p.given("--every"));
  EXPECT_FALSE(p.any_given("pictures"));
  const char* argv2[] = {"tool", "--every", "2"};
  // The same parser takes a second command line; one given option is enough for its group to count
  // as given.
  ASSERT_EQ(p.parse(3, argv2), std::nullopt);
  EXPECT_TRUE(p.any_given("pictures"));
}

}  // namespace
