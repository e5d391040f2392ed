// Matrix text, TMX layers and random distinct positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "toolkit/PF.h"

namespace {

using IntMatrix = PF::Matrix<int>;

// One reading of a matrix text. Row 0 of expected is the last line of the text, and cells that the
// text does not reach hold fill; a fill other than 0 tells an untouched cell from one read as 0.
struct ParseCase {
  const char* name;
  std::string text;
  std::string separator;
  int rows, cols, fill;
  IntMatrix expected;
};

class PfParseMatrix : public testing::TestWithParam<ParseCase> {};

TEST_P(PfParseMatrix, ReadsRowsFromTheBottomLine) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(PF::parse_matrix(c.text, c.separator, c.rows, c.cols, c.fill), c.expected);
}

// "1,,2," cuts into four pieces, the second and fourth empty, which read as 0; the fifth column
// has no piece and keeps -1. "3a" reads as 3 and "x" as 0. In the overflow case 99999999999 keeps
// its low 32 bits, 99999999999 - 23 * 4294967296 = 1215752191. The longer number is first held to
// the largest 64-bit value, whose low 32 bits are all ones, so it reads as -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PfParseMatrix,
    testing::Values(
        ParseCase{"LastLineIsRowZero", "12\n34", "", 2, 2, 0, {{3, 4}, {1, 2}}},
        ParseCase{"MissingRowKeepsFill", "12\n34", "", 3, 2, 0, {{3, 4}, {1, 2}, {0, 0}}},
        ParseCase{"OneRowReadsOnlyLastLine", "12\n34", "", 1, 2, 0, {{3, 4}}},
        ParseCase{"CrLfAndTrailingAndBlankLines", "12\r\n\r\n34\r\n\r\n", "", 2, 2, 0, {{3, 4}, {1, 2}}},
        ParseCase{"ShortLineKeepsFill", "1,2", ",", 1, 3, -1, {{1, 2, -1}}},
        ParseCase{"ExtraPiecesIgnored", "1,2,3,4", ",", 1, 2, 0, {{1, 2}}},
        ParseCase{"EmptyPieceReadsZero", "1,,2,", ",", 1, 5, -1, {{1, 0, 2, 0, -1}}},
        ParseCase{"LongCellsAndSigns", "-12,+7,x,3a", ",", 1, 4, 9, {{-12, 7, 0, 3}}},
        ParseCase{"SpaceIsACellWithEmptySeparator", "1 2", "", 1, 3, 9, {{1, 0, 2}}},
        ParseCase{"OverflowReadsAsTheCLibraryDoes",
                  "99999999999,99999999999999999999",
                  ",",
                  1,
                  2,
                  0,
                  {{1215752191, -1}}},
        ParseCase{"NoRows", "12", "", 0, 2, 5, {}}, ParseCase{"NoColumns", "12\n34", "", 2, 0, 5, {{}, {}}},
        ParseCase{"NegativeSizeIsEmpty", "12", "", -4, 2, 5, {}},
        ParseCase{"EmptyTextKeepsFill", "", ",", 2, 1, 7, {{7}, {7}}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(PfParseMatrixString, TakesTextCellsUnchanged) {
  // The last line "d" becomes row 0 and is padded with "*". The blank line uses up no row, so the
  // first line is row 1, and row 2 stays all fill. The space in " b" belongs to the cell.
  const PF::Matrix<std::string> m = PF::parse_matrix_string("a, b,c\n\nd\r\n", ",", 3, 3, "*");
  const PF::Matrix<std::string> expected = {{"d", "*", "*"}, {"a", " b", "c"}, {"*", "*", "*"}};
  EXPECT_EQ(m, expected);
}

// Matrix text read the plain way: every line cut, every line cut into all its pieces.
PF::Matrix<std::string> cut_everything(std::string text, const std::string& separator, int rows, int cols,
                                       const std::string& fill) {
  // The matrix starts full of fill, so short lines and missing rows need no handling of their own.
  PF::Matrix<std::string> m = PF::create_matrix<std::string>(rows, cols, fill);
  // Only pairs are joined into one line end; a lone "\r" stays in its cell.
  PF::replaceall(text, "\r\n", "\n");
  const std::vector<std::string> lines = PF::spilt(text, "\n");
  int r = 0;
  for (auto line = lines.rbegin(); line != lines.rend() && r < rows; ++line) {
    // Skipped before r moves on, so a blank line takes no row.
    if (line->empty()) continue;
    const std::vector<std::string> pieces = PF::spilt(*line, separator);
    // cols must not be negative here: as a size_t it would become huge and the row would no longer
    // bound k.
    for (std::size_t k = 0; k < std::min<std::size_t>(cols, pieces.size()); ++k) m[r][k] = pieces[k];
    ++r;
  }
  return m;
}

// Compares the parser with the plain reading above on 9 chosen and 300 random texts, each with 4
// separators and 3 shapes, 3708 comparisons in all.
TEST(PfParseMatrixString, CutsOnlyWhatTheMatrixTakesAndReadsAsIfItCutEverything) {
  const std::vector<std::string> texts = {"", "\n", "\n\n1,2", "1,2\n", "\r\n3,4,5\r\n\r\n", "a,,b,\n,c",
                                          "12345\n678", ",,,", "1,2,3,4,5,6,7\n8"};
  // The fixed seed makes a failing random text come back on the next run.
  std::srand(17);
  std::vector<std::string> all = texts;
  for (int i = 0; i < 300; ++i) {
    std::string t;
    // Texts are 0 to 29 characters long. The comma is in the list twice, so about one character in
    // five is a separator, and "\r" and "\n" are drawn separately, which gives lone ones as well
    // as pairs.
    for (int n = std::rand() % 30; n > 0; --n) t += "0123,,\n\r;x"[std::rand() % 10];
    all.push_back(t);
  }
  for (const std::string& text : all) {
    // An empty separator makes each character a cell, ";x" is longer than one character, and "\r"
    // also takes part in line ends.
    for (const std::string separator : {",", "", ";x", "\r"}) {
      // The shapes take a few lines, only the last line, and more lines than many texts have, but
      // one column of each.
      for (const auto& [rows, cols] : {std::pair{3, 3}, std::pair{1, 5}, std::pair{6, 1}}) {
        EXPECT_EQ(PF::parse_matrix_string(text, separator, rows, cols, "*"),
                  cut_everything(text, separator, rows, cols, "*"))
            << '"' << text << "\" by \"" << separator << '"';
      }
    }
  }
}

TEST(PfCreateMatrix, FillsEveryCell) {
  EXPECT_EQ(PF::create_matrix<int>(2, 3, 4), (IntMatrix{{4, 4, 4}, {4, 4, 4}}));
  EXPECT_TRUE(PF::create_matrix<std::string>(0, 3, "x").empty());
  // Without columns the rows are still there: one empty row, not an empty matrix.
  EXPECT_EQ(PF::create_matrix<std::string>(1, 0, "x"), PF::Matrix<std::string>{{}});
}

TEST(PfCreateString, WritesTopRowFirstWithoutFinalLineEnd) {
  // Row 0 is written last, the mirror of parse_matrix, which reads the last line as row 0.
  EXPECT_EQ(PF::create_string({{3, 4}, {1, 2}}, ","), "1,2\r\n3,4");
  // With an empty separator the cells run together, so -1 and 10 can no longer be told apart in
  // the text.
  EXPECT_EQ(PF::create_string({{-1, 10}}, ""), "-110");
  // An empty row leaves a blank line. parse_matrix would skip that line, so such a matrix does not
  // read back the same.
  EXPECT_EQ(PF::create_string({{1}, {}, {2}}, ","), "2\r\n\r\n1");
  EXPECT_EQ(PF::create_string({}, ","), "");
}

TEST(PfCreateString, ReadsBackThroughParseMatrix) {
  const IntMatrix m = {{0, -5, 12}, {7, 8, 9}, {1, 1, 1}};
  EXPECT_EQ(PF::parse_matrix(PF::create_string(m, ","), ",", 3, 3, 0), m);
  // Single digits only, because an empty separator is read back one character to a cell.
  const IntMatrix digits = {{0, 5, 9}, {7, 8, 3}};
  EXPECT_EQ(PF::parse_matrix(PF::create_string(digits, ""), "", 2, 3, 0), digits);
}

// The layers are placed to catch loose matching. "map_top" stands before "map", so a prefix match
// would find the wrong one first. "packed" is followed by a CSV layer whose data must not be taken
// for its own. One element carries name= inside another attribute's value and a second attribute
// ending in "name". The last layer has no closing data tag.
const std::string kBoard =
    "<?xml version=\"1.0\"?>\n<map>\n"
    " <layer name=\"map_top\" width=\"2\" height=\"2\">\n  <data encoding=\"csv\">\n9,9,\n9,9\n</data>\n"
    " </layer>\n"
    " <layer name=\"map\" width=\"2\" height=\"2\">\n  <data encoding=\"csv\">\r\n1, 2,\r\n3,4\r\n</data>\n"
    " </layer>\n"
    " <layer name=\"packed\" width=\"2\" height=\"2\">\n  <data encoding=\"base64\">AAAA</data>\n </layer>\n"
    " <layer name=\"after\" width=\"2\" height=\"2\">\n  <data encoding=\"csv\">\n5,5,\n5,5\n</data>\n"
    " </layer>\n"
    // As the map editor saves a layer: its id first, then the name.
    " <layer id=\"3\" name=\"edited\" width=\"2\" height=\"2\">\n  <data encoding=\"csv\">\n7,7,\n7,7\n</data>\n"
    " </layer>\n"
    " <layer\tid=\"4\"\n  name=\"spaced\" class=\"x\"><data encoding=\"csv\">8</data></layer>\n"
    " <layer id=\"5\" class=\"name=\" other_name=\"lookalike\"><data encoding=\"csv\">9</data></layer>\n"
    " <layers name=\"plural\"><data encoding=\"csv\">9</data></layers>\n"
    " <layer name=\"open\">\n  <data encoding=\"csv\">\n6,6\n"
    "</map>\n";

struct TmxCase {
  const char* name;
  std::string layer;
  std::string expected;
};

class PfKeyTmx : public testing::TestWithParam<TmxCase> {};

TEST_P(PfKeyTmx, ReadsTheNamedLayersCsvData) {
  EXPECT_EQ(PF::key_tmx_matrix(kBoard, GetParam().layer), GetParam().expected);
}

// For "map" the carriage returns, the space and the outer line ends go, while the comma at the end
// of the first row stays. parse_matrix sees it as one more empty piece, which a matrix of two
// columns ignores.
INSTANTIATE_TEST_SUITE_P(Cases, PfKeyTmx,
                         testing::Values(TmxCase{"CleanedRows", "map", "1,2,\n3,4"},
                                         TmxCase{"PrefixNameDoesNotMatchLonger", "map_top", "9,9,\n9,9"},
                                         TmxCase{"MissingLayer", "jelly", ""},
                                         // A layer without CSV data does not borrow the next layer's.
                                         TmxCase{"NonCsvLayerIsEmpty", "packed", ""},
                                         TmxCase{"LaterLayer", "after", "5,5,\n5,5"},
                                         TmxCase{"IdBeforeName", "edited", "7,7,\n7,7"},
                                         TmxCase{"AttributesOnSeveralLines", "spaced", "8"},
                                         TmxCase{"OnlyTheNameAttributeNames", "lookalike", ""},
                                         TmxCase{"OnlyLayerElements", "plural", ""},
                                         TmxCase{"UnclosedData", "open", ""}),
                         [](const testing::TestParamInfo<TmxCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(PfTmxLayerFormat, NamesTheEncodingOfTheNamedLayer) {
  const std::string board =
      "<map>\n <layer id=\"1\" name=\"map\" width=\"2\" height=\"1\">\n  <data encoding=\"csv\">1,1</data>\n </layer>\n"
      " <layer id=\"2\" name=\"jelly\" width=\"2\" height=\"1\">\n"
      "  <data encoding=\"base64\" compression=\"zlib\">eJxjZGBgAAAADAAB</data>\n </layer>\n"
      " <layer id=\"3\" name=\"lock\"><data>\n<tile gid=\"1\"/>\n</data></layer>\n</map>\n";
  // CSV is the format the reader takes, so it gives an empty string, just as a layer that does not
  // exist does in the last check.
  EXPECT_EQ(PF::tmx_layer_format(board, "map"), "");
  EXPECT_EQ(PF::tmx_layer_format(board, "jelly"), "base64 with zlib compression");
  // A data element without an encoding attribute holds tile elements and is reported as XML.
  EXPECT_EQ(PF::tmx_layer_format(board, "lock"), "XML");
  EXPECT_EQ(PF::tmx_layer_format(board, "symbol"), "");
}

TEST(PfKeyTmxMatrix, MissingPiecesGiveEmpty) {
  EXPECT_EQ(PF::key_tmx_matrix("", "map"), "");
  // The closing data tag is required, though the closing layer tag is not, as the last check
  // shows.
  EXPECT_EQ(PF::key_tmx_matrix("<layer name=\"map\"><data encoding=\"csv\">1,2", "map"), "");
  EXPECT_EQ(PF::key_tmx_matrix("<layer name=\"map\">1,2</layer>", "map"), "");
  // A file cut after the layer's data still reads.
  EXPECT_EQ(PF::key_tmx_matrix("<layer name=\"map\"><data encoding=\"csv\">1,2</data>", "map"), "1,2");
}

// Runs of_get_rand_postions after srand(seed) and reports the next rand() as well, to show how many
// draws it used.
std::pair<std::vector<int>, int> draw_after_seed(unsigned seed, int n, int k) {
  std::srand(seed);
  // Drawn in a statement of its own, so the rand() below surely comes after it.
  std::vector<int> drawn = PF::of_get_rand_postions(n, k);
  return {drawn, std::rand()};
}

TEST(PfRandPositions, DrawsOneRandPerIndexFromTheShrinkingPool) {
  // After srand(42) the C library gives 71876166, 708592740, 1483128881, 907283241, ...
  std::srand(42);
  const int r1 = std::rand(), r2 = std::rand(), r3 = std::rand(), r4 = std::rand();
  // These two fail first when the C library's generator gives another sequence, which sets that
  // apart from a fault in the drawing.
  ASSERT_EQ(r1, 71876166);
  ASSERT_EQ(r4, 907283241);
  (void)r2;
  (void)r3;
  // Pool 0..9: 71876166 % 10 = 6; pool of 9: 708592740 % 9 = 6 -> 7; pool of 8: 1483128881 % 8 = 1 -> 1.
  const auto [drawn, next] = draw_after_seed(42, 10, 3);
  // Taking 6 closes the gap, so index 6 then holds 7. Moving the last entry into the gap would
  // give 9 instead.
  EXPECT_EQ(drawn, (std::vector<int>{6, 7, 1}));
  EXPECT_EQ(next, 907283241);
}

TEST(PfRandPositions, WholeOrEmptyRangesDrawNothing) {
  struct Case {
    int n, k;
    std::vector<int> expected;
  };
  // With k at or above n the whole range comes back in order. With n or k at zero or below, the
  // result is empty.
  const std::vector<Case> cases = {
      {5, 5, {0, 1, 2, 3, 4}}, {3, 7, {0, 1, 2}}, {0, 3, {}}, {4, 0, {}}, {-1, 2, {}}, {3, -2, {}}};
  for (const Case& c : cases) {
    const auto [drawn, next] = draw_after_seed(1, c.n, c.k);
    EXPECT_EQ(drawn, c.expected) << c.n << " " << c.k;
    // 1804289383 is the C library's first rand() after srand(1), so nothing was drawn before it.
    EXPECT_EQ(next, 1804289383) << "no rand() drawn for " << c.n << " " << c.k;
  }
}

TEST(PfRandPositions, DrawsAllButOneDistinctIndices) {
  // srand(7): 1045618677 % 6 = 3; % 5 of 1863967299 = 4 -> 5; 1272579899 % 4 = 3 -> 4;
  // 461085871 % 3 = 1 -> 1; 21961325 % 2 = 1 -> 2.
  const auto [drawn, next] = draw_after_seed(7, 6, 5);
  // After 3, 5, 4 and 1 the pool is {0, 2}, and index 1 takes 2. Only 0 is left, and no draw is
  // spent on it.
  EXPECT_EQ(drawn, (std::vector<int>{3, 5, 4, 1, 2}));
  EXPECT_EQ(next, 1105564443);  // the sixth rand() after srand(7)
}

}  // namespace
