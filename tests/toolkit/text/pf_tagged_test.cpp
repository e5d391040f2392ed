// Tagged text: records, cleaning, replace-all, splitting, number text and record writing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/PF.h"

namespace {

// The name becomes part of the test's name, so within one suite it has to be unique and made of
// letters, digits or underscores.
struct KeyCase {
  const char* name;
  std::string source;
  std::string key;
  std::string expected;
};

class PfKey : public testing::TestWithParam<KeyCase> {};

// A missing or unclosed record gives empty text, exactly as a record with an empty value does, so
// the result alone cannot tell these cases apart.
TEST_P(PfKey, ReadsTheFirstClosedRecord) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(PF::key(c.source, c.key), c.expected);
}

// The bracket has to close right after the key: searching for "a" passes over [ab]x[ab] and
// reaches y, and "radio" finds nothing in [radio_egg].
INSTANTIATE_TEST_SUITE_P(
    Cases, PfKey,
    testing::Values(KeyCase{"FirstRecordWins", "[a]1[a]\r\n[a]2[a]\r\n", "a", "1"},
                    KeyCase{"UnclosedRecordIsEmpty", "[a]1 and more", "a", ""},
                    KeyCase{"EmptySource", "", "a", ""},
                    KeyCase{"TagFoundOnlyWhole", "[ab]x[ab]\r\n[a]y[a]\r\n", "a", "y"},
                    KeyCase{"PrefixKeyNotInsideLonger", "[radio_egg]5[radio_egg]", "radio", ""},
                    KeyCase{"EmptyValue", "[a][a]", "a", ""},
                    KeyCase{"ValueKeptRaw", "[k] x \r\n y\t[k]", "k", " x \r\n y\t"},
                    KeyCase{"TextOutsideIgnored", "junk [n]-3[n] junk", "n", "-3"},
                    KeyCase{"OtherTagsInsideValue", "[s][a]1[a][s]", "s", "[a]1[a]"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

struct CleanCase {
  const char* name;
  std::string in;
  std::string out;
};

class PfFormat : public testing::TestWithParam<CleanCase> {};

TEST_P(PfFormat, CleansThePackagedValue) {
  // format_string rewrites its argument in place and the parameter is const, so the test works on
  // a copy.
  std::string text = GetParam().in;
  PF::format_string(text);
  EXPECT_EQ(text, GetParam().out);
}

// The results fit CR LF read as one line end, runs of line ends shrunk to one, and a line end at
// either end dropped. So "\r\n1,2\r\n\r\n\r\n3,4\r\n" keeps just the one between 1,2 and 3,4. A
// carriage return without a line feed is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, PfFormat,
    testing::Values(CleanCase{"LoneLineEnd", "\n", ""}, CleanCase{"FourLineEndsThenLetter", "\n\n\n\nx", "x"},
                    CleanCase{"SpacesAndTabsGoEverywhere", " a b\t c ", "abc"},
                    CleanCase{"CrLfAndBlankLines", "\r\n1,2\r\n\r\n\r\n3,4\r\n", "1,2\n3,4"},
                    CleanCase{"OnlyOneLeadingAndTrailingDropped", "\n\nab\n", "ab"},
                    CleanCase{"LoneCarriageReturnStays", "a\rb", "a\rb"},
                    CleanCase{"OtherWhitespaceStays", "a\fb\vc", "a\fb\vc"}, CleanCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<CleanCase>& info) { return std::string(info.param.name); });

TEST(PfKeyFormat, ReadsAndCleansALineSection) {
  const std::string source = "[k]\r\n  a b\r\n\r\n\tc\r\n[k]\r\n";
  // The raw value still holds the line ends next to both tags, the blank line and the indentation;
  // cleaning leaves "ab" and "c" with one line end between them.
  EXPECT_EQ(PF::key_format(source, "k"), "ab\nc");
  EXPECT_EQ(PF::key_format(source, "missing"), "");
}

struct ReplaceCase {
  std::string text, search, replacement, expected;
};

TEST(PfReplaceAll, ReplacesLeftToRightWithoutRescanningTheReplacement) {
  // Four line ends hold two separate pairs and each pair becomes one, so two remain. Shrinking a
  // longer run to a single line end therefore takes repeated calls.
  const std::vector<ReplaceCase> cases = {
      {"\n\n\n\n", "\n\n", "\n", "\n\n"},  // one pass halves a run
      {"aaa", "a", "aa", "aaaaaa"},        // the replacement is never searched again
      {"1,2,3", ",", "", "123"},
      {"abc", "x", "y", "abc"},
      {"abc", "", "y", "abc"},  // an empty search text changes nothing
      {"7,8,9,10", "7", "A", "A,8,9,10"},
  };
  for (const ReplaceCase& c : cases) {
    std::string text = c.text;
    PF::replaceall(text, c.search, c.replacement);
    EXPECT_EQ(text, c.expected) << "text '" << c.text << "' search '" << c.search << "'";
  }
}

struct SplitCase {
  std::string text, separator;
  std::vector<std::string> pieces;
};

TEST(PfSpilt, KeepsEveryPieceAndSplitsBytesOnEmptySeparator) {
  // With a real separator there is one piece more than there are separators, so empty text still
  // gives one empty piece. With an empty separator the pieces are single bytes, so empty text
  // gives no pieces at all.
  const std::vector<SplitCase> cases = {
      {"a,,b", ",", {"a", "", "b"}},  {"a,b,", ",", {"a", "b", ""}},      {"", ",", {""}}, {"", "\n", {""}},
      {"ab::cd", "::", {"ab", "cd"}}, {"12 3", "", {"1", "2", " ", "3"}}, {"", "", {}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(PF::spilt(c.text, c.separator), c.pieces) << "text '" << c.text << "'";
  }
}

TEST(PfToString, WritesNumbersAsTheStreamDoes) {
  EXPECT_EQ(PF::tostring<int>(-3), "-3");
  EXPECT_EQ(PF::tostring<int>(0), "0");
  EXPECT_EQ(PF::tostring<std::int64_t>(-9000000000LL), "-9000000000");
  // A stream's default is six significant digits: 123456 fits, while 1234567 is rounded to
  // 1.23457e+06. The exponent form starts at 1e+06 and below 0.0001, so text written from a float
  // may not read back as the same number.
  const std::vector<std::pair<float, std::string>> floats = {
      {0.5f, "0.5"},
      {100.0f, "100"},
      {-3.25f, "-3.25"},
      {123456.0f, "123456"},
      {1234567.0f, "1.23457e+06"},
      {1e6f, "1e+06"},
      {0.0001f, "0.0001"},
      {0.00001f, "1e-05"},
      {1.0f / 3.0f, "0.333333"},
      {0.0f, "0"},
  };
  for (const auto& [value, text] : floats) EXPECT_EQ(PF::tostring<float>(value), text) << value;
  EXPECT_EQ(PF::tostring("abc"), "abc");
  EXPECT_EQ(PF::tostring(std::string("x y")), "x y");
}

TEST(PfCreateKey, WritesOneRecordWithItsLineEnd) {
  EXPECT_EQ(PF::create_key<int>("pub_life", -3), "[pub_life]-3[pub_life]\r\n");
  EXPECT_EQ(PF::create_key<float>("f", 0.5f), "[f]0.5[f]\r\n");
  EXPECT_EQ(PF::create_key<std::int64_t>("t", 1700000000123LL), "[t]1700000000123[t]\r\n");
  EXPECT_EQ(PF::create_key("b", "true"), "[b]true[b]\r\n");
  EXPECT_EQ(PF::create_key("b", "false"), "[b]false[b]\r\n");
  // Passed as text, the eight zeros survive; as a number they would be written as a single 0.
  EXPECT_EQ(PF::create_key("d", "00000000"), "[d]00000000[d]\r\n");
  EXPECT_EQ(PF::create_key("s", std::string("")), "[s][s]\r\n");
}

TEST(PfCreateKey, RoundTripsThroughKeyAndLosesBlanksThroughKeyFormat) {
  const std::string value = " a b\r\nc\t";
  // The record "other" comes first, so reading "v" has to get past a complete record with a
  // different tag.
  const std::string file = PF::create_key("other", 1) + PF::create_key("v", value);
  EXPECT_EQ(PF::key(file, "v"), value);
  EXPECT_EQ(PF::key_format(file, "v"), "ab\nc");
  EXPECT_EQ(PF::key(file, "other"), "1");
}

}  // namespace
