// The level inspector's checks of a level's layer shapes and star scores.
#include "level_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"
#include "toolkit/PF.h"

namespace {

using level_report::Problem;

// A 4 x 3 level (rows x columns) with a move limit and a score goal; `screen` and `help` are the records
// of those sections, `star3` the 3-star score.
std::string level_text(const std::string& screen, long star3, const std::string& help = "") {
  // The size test replaces the row_count and column_count records by their exact text, so the
  // values 4 and 3 here must stay in step with it.
  std::string config = PF::create_key("row_count", 4) + PF::create_key("column_count", 3) +
                       PF::create_key("color_count", 3) + PF::create_key("moves_total", 10);
  std::string target = PF::create_key("target_score", 100) + PF::create_key("target_score_star3", star3);
  return PF::create_key("config", config) + PF::create_key("target", target) + PF::create_key("screen", screen) +
         (help.empty() ? "" : PF::create_key("help", help));
}

// Four lines of three values fit the 4 x 3 level, so a case that adds another layer to this map
// gets no problem from the map itself.
const std::string kMap = PF::create_key("map", std::string("111\n111\n111\n111"));

// Builds the screen from the same two texts that are handed to the check, then flattens each
// problem to "file: key: text" in the order reported. The problem's kind is left out; the test of
// board file formats checks it separately. An empty board text stands for a level without a board
// file.
std::vector<std::string> problems_of(const std::string& level, const std::string& board = "") {
  const VRK_CandyScreenLoader::LevelTexts texts{level, board};
  const VRK_CandyScreen screen(texts.level, texts.board);
  std::vector<std::string> out;
  for (const Problem& p : level_report::check_level("screen/level_x", texts, screen))
    out.push_back(p.file + ": " + p.key + ": " + p.text);
  return out;
}

class LevelChecks : public testing_support::ServicesFixture {};

TEST_F(LevelChecks, LayersOfTheLevelsSizeAndRisingStarsPass) {
  // The third symbol line ends in a comma, which must not count as a fourth value. The top half
  // layer is one line of three values, although the level has four rows.
  const std::string screen = kMap + PF::create_key("symbol", std::string("*,*,*\n*,*,*\n*,1,*,\n0,*,*")) +
                             PF::create_key("map_top_half", std::string("111"));
  EXPECT_EQ(problems_of(level_text(screen, 1000)), std::vector<std::string>{});
}

// Comparing the whole list means that each case must give exactly one problem, so a second
// complaint about the same layer fails as well.
TEST_F(LevelChecks, LayersThatDoNotMatchTheSizeAreReported) {
  struct Case {
    std::string screen, help, problem;
  };
  const Case cases[] = {
      {PF::create_key("map", std::string("111\n111\n111")), "",
       "screen/level_x: map: the layer has 3 lines but the level has 4 rows"},
      {PF::create_key("map", std::string("111\n111\n111\n111\n111")), "",
       "screen/level_x: map: the layer has 5 lines but the level has 4 rows"},
      {PF::create_key("map", std::string("111\n1111\n111\n111")), "",
       "screen/level_x: map: line 2 has 4 values but the level has 3 columns"},
      {kMap + PF::create_key("symbol", std::string("*,*,*\n*,*\n*,*,*\n*,*,*")), "",
       "screen/level_x: symbol: line 2 has 2 values but the level has 3 columns"},
      {kMap + PF::create_key("lock", std::string("000\n000\n000\n00")), "",
       "screen/level_x: lock: line 4 has 2 values but the level has 3 columns"},
      {kMap + PF::create_key("map_top_half", std::string("111\n111")), "",
       "screen/level_x: map_top_half: the layer has 2 lines but the level has 1 line"},
      {kMap, PF::create_key("help_screen", std::string("0000\n0000\n0100\n0000")),
       "screen/level_x: help_screen: line 1 has 4 values but the level has 3 columns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    EXPECT_EQ(problems_of(level_text(c.screen, 1000, c.help)), std::vector<std::string>{c.problem});
  }
}

TEST_F(LevelChecks, ABoardFileLayerIsCheckedAndNamedByTheBoardFile) {
  // The board layer has three CSV rows of three values; the comma that ends the first two rows
  // adds no value. The width fits, so the missing fourth row is the one problem.
  const std::string board =
      "<map>\n <layer name=\"map\" width=\"3\" height=\"3\">\n  <data encoding=\"csv\">\n1,1,1,\n1,1,1,\n1,1,1\n</data>\n"
      " </layer>\n</map>\n";
  // The level's own screen section is empty here, so the map comes from the board file, and the
  // problem carries that file's name instead of the level's.
  EXPECT_EQ(problems_of(level_text("", 1000), board),
            std::vector<std::string>{
                "screen/level_x_standard1.tmx: map: the layer has 3 lines but the level has 4 rows"});
}

TEST_F(LevelChecks, ABoardFileLayerNotSavedAsCsvIsNamedWithItsFormat) {
  struct Case {
    std::string data, format;
  };
  // The expected format is the encoding, followed by the compression if there is one. Data without
  // an encoding attribute, holding tile elements, is named XML.
  const Case cases[] = {
      {"<data encoding=\"base64\">AQAAAAEAAAABAAAA</data>", "base64"},
      {"<data encoding=\"base64\" compression=\"zlib\">eJxjZGBgAAAADAAB</data>", "base64 with zlib compression"},
      {"<data encoding=\"base64\" compression=\"zstd\">KLUv</data>", "base64 with zstd compression"},
      {"<data>\n<tile gid=\"1\"/>\n</data>", "XML"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // The layer states the level's size, 3 wide and 4 high, and the level text brings a valid map,
    // so the way the data is saved is the one thing left to report.
    const std::string board = "<map>\n <layer name=\"jelly\" width=\"3\" height=\"4\">\n  " + c.data + "\n </layer>\n</map>\n";
    const VRK_CandyScreenLoader::LevelTexts texts{level_text(kMap, 1000), board};
    const VRK_CandyScreen screen(texts.level, texts.board);
    const std::vector<Problem> problems = level_report::check_level("screen/level_x", texts, screen);
    // This must stop the test when the count is wrong, because the next check reads problems[0].
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(std::string(problems[0].kind) + " " + problems[0].file + ": " + problems[0].key + ": " + problems[0].text,
              "layer screen/level_x_standard1.tmx: jelly: saved as " + c.format +
                  "; save the map with the tile layer format CSV");
  }
}

TEST_F(LevelChecks, ASizeOutsideTheBoardsLimitsIsReported) {
  std::string level = level_text(PF::create_key("map", std::string("111\n111\n111")), 1000);
  // Whole records are swapped, key and value together, so color_count, which also holds 3, keeps
  // its value.
  PF::replaceall(level, PF::create_key("row_count", 4), PF::create_key("row_count", 3));
  PF::replaceall(level, PF::create_key("column_count", 3), PF::create_key("column_count", 17));
  // The layer is measured against the size the game plays, not the size written: three lines would
  // match the written 3 rows but not the 4 played. With the line count already wrong, the widths,
  // 3 values against 16 columns, add no further problem.
  EXPECT_EQ(problems_of(level),
            (std::vector<std::string>{"screen/level_x: row_count: 3 lies outside 4..16; the game plays 4",
                                      "screen/level_x: column_count: 17 lies outside 3..16; the game plays 16",
                                      "screen/level_x: map: the layer has 3 lines but the level has 4 rows"}));
}

TEST_F(LevelChecks, StarScoresThatDoNotRiseOrAreNotPositiveAreReported) {
  // The game plays with 1- and 2-star scores of 0.4 and 0.7 times the 3-star score.
  struct Case {
    long star3;
    std::string problem;  // empty: none
  };
  // The products are cut to whole numbers. A 3-star score of 3 gives 1.2 and 2.1, so 1, 2 and 3,
  // the smallest score that passes. A score of 2 gives 0.8 and 1.4, so 0, 1 and 2, which rise but
  // do not start above zero.
  const Case cases[] = {
      {1000, ""},
      {3, ""},
      {2, "screen/level_x: target_score_star3: the star scores 0, 1 and 2 are not rising and positive"},
      {0, "screen/level_x: target_score_star3: the star scores 0, 0 and 0 are not rising and positive"},
      {-100, "screen/level_x: target_score_star3: the star scores -40, -70 and -100 are not rising and positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star3);
    const std::vector<std::string> expected = c.problem.empty() ? std::vector<std::string>{}
                                                                : std::vector<std::string>{c.problem};
    EXPECT_EQ(problems_of(level_text(kMap, c.star3)), expected);
  }
}

}  // namespace
