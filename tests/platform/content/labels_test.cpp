/*
 * Checks how labels turn a string into placed glyphs. A label is created from a grid image, a
 * bitmap font described in JSON or a TrueType file, and its glyph list is then read: src is the
 * rectangle in the font texture, dst the place in the label, with y growing upwards. Changing the
 * string or the kerning lays the glyphs out anew, and the content size follows. Characters outside
 * the grid or the chosen glyph set leave no glyph, and an absent font file gives an empty label
 * and a report.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "plat/label.h"
#include "plat/ui.h"

namespace content_test {
namespace {

class Labels : public ContentTest {};

struct CellCase {
  std::string text;
  // Character code that cell 0 of the grid stands for.
  int first;
  std::vector<plat::Vec2> cells;  // top-left pixel of each drawn glyph's cell
};

// Labels already brings the gtest base class, so WithParamInterface is added rather than
// TestWithParam, which would bring a second one.
class CharMapCells : public Labels, public testing::WithParamInterface<CellCase> {};

// A 4 x 3 grid of 10 x 12 cells: "0123" / "4567" / "89:;" for first character 48.
TEST_P(CharMapCells, CellIsCountedLeftToRightThenTopToBottom) {
  write_solid_png("number/digits.png", 40, 36);
  // The cell is the character code minus the first code, with 40 / 10 = 4 cells to a row. '9' is
  // 57 - 48 = 9, so column 1, row 2 and pixel (10, 24).
  auto* label = plat::CharMapLabel::create(GetParam().text, "number/digits.png", 10, 12, GetParam().first);
  std::vector<plat::Vec2> got;
  for (const auto& g : label->glyphs()) got.push_back(g.src.origin);
  EXPECT_EQ(got, GetParam().cells);
}

// In the last case '/' is 47, which gives cell -1, and '<' is 60, which gives cell 12, one past
// the last cell.
INSTANTIATE_TEST_SUITE_P(
    Grid, CharMapCells,
    testing::Values(CellCase{"0", 48, {{0, 0}}}, CellCase{"3", 48, {{30, 0}}}, CellCase{"4", 48, {{0, 12}}},
                    CellCase{"9:", 48, {{10, 24}, {20, 24}}},
                    // '+' is cell 0 of the score-adding images, '0' is cell 5.
                    CellCase{"+0", 43, {{0, 0}, {10, 12}}},
                    // Outside the grid or before the first character: an empty cell, no glyph.
                    CellCase{"/<", 48, {}}));

TEST_F(Labels, CharMapKerningSpacesGlyphsAndSizesTheContent) {
  write_solid_png("number/digits.png", 40, 36);
  auto* label = plat::CharMapLabel::create("123", "number/digits.png", 10, 12, 48);
  EXPECT_EQ(label->content_size().width, 30);
  // Kerning goes between glyphs and not after the last one: steps of 10 - 2 = 8 put them at 0, 8
  // and 16, and the width is 16 + 10 = 26.
  label->set_additional_kerning(-2);
  ASSERT_EQ(label->glyphs().size(), 3u);
  EXPECT_EQ(label->glyphs()[1].dst.origin.x, 8);
  EXPECT_EQ(label->glyphs()[2].dst.origin.x, 16);
  EXPECT_EQ(label->content_size().width, 26);
  EXPECT_EQ(label->content_size().height, 12);
  label->set_string("");
  EXPECT_EQ(label->content_size().width, 0);
  EXPECT_EQ(label->describe(), "text=");
}

TEST_F(Labels, BitmapFontLaysOutGlyphsWithOffsetsKerningAndLines) {
  // The image name inside the font file is relative to that file, so ui.png there means this one.
  write_solid_png("fonts/ui.png", 64, 64);
  write_file("fonts/ui.fnt.json", R"({"bitmap_font": 1, "image": "ui.png", "line_height": 20, "base": 16,
    "chars": [{"c": 49, "rect": [0, 0, 8, 14], "offset": [1, 2], "advance": 10},
              {"c": 50, "rect": [8, 0, 9, 14], "offset": [0, 2], "advance": 11}],
    "kerning": [{"first": 49, "second": 50, "amount": -3}]})");
  // The newline ends a line and yields no glyph, so four characters give three glyphs.
  auto* label = plat::BitmapFontLabel::create("12\n2", "fonts/ui.fnt.json", plat::TextAlign::Left);
  ASSERT_EQ(label->glyphs().size(), 3u);
  EXPECT_EQ(label->content_size().width, 18);  // 10 - 3 + 11
  EXPECT_EQ(label->content_size().height, 40);
  const auto& g = label->glyphs();
  EXPECT_EQ(g[0].dst.origin, plat::Vec2(1, 40 - 2 - 14));  // the line's top is at 40, the glyph 2 below it
  EXPECT_EQ(g[0].dst.size.height, 14);
  // Advance 10, kerning -3 and offset 0 give x = 7.
  EXPECT_EQ(g[1].dst.origin.x, 7);
  // Kerning does not carry over from the line above, and the second line's top is at 20, so its
  // glyph sits at (0, 4).
  EXPECT_EQ(g[2].dst.origin, plat::Vec2(0, 20 - 2 - 14));
  EXPECT_EQ(g[1].src.origin.x, 8);
  EXPECT_EQ(label->texture(), plat::TextureCache::instance().get("fonts/ui.png"));
}

TEST_F(Labels, BitmapFontLinesAlignWithinTheWidestLine) {
  write_solid_png("fonts/ui.png", 64, 64);
  write_file("fonts/ui.fnt.json", R"({"image": "ui.png", "line_height": 20,
    "chars": [{"c": 49, "rect": [0, 0, 8, 14], "advance": 10}]})");
  // The first line is 30 wide and the second 10, so 20 are left over: none, half or all of it goes
  // to the left of the short line.
  const std::vector<std::pair<plat::TextAlign, float>> cases = {
      {plat::TextAlign::Left, 0}, {plat::TextAlign::Center, 10}, {plat::TextAlign::Right, 20}};
  for (const auto& [align, x] : cases) {
    auto* label = plat::BitmapFontLabel::create("111\n1", "fonts/ui.fnt.json", align);
    ASSERT_EQ(label->glyphs().size(), 4u);
    // Glyph 3 is the one on the second line; glyph 0 starts the widest line, which has no room to
    // move.
    EXPECT_EQ(label->glyphs()[3].dst.origin.x, x);
    EXPECT_EQ(label->glyphs()[0].dst.origin.x, 0);
  }
}

TEST_F(Labels, TrueTypeLabelRasterisesOnlyItsGlyphSet) {
  copy_system_font("fonts/font_normal.ttf");
  auto* all = plat::TtfLabel::create("808", "fonts/font_normal.ttf", 24);
  ASSERT_EQ(all->glyphs().size(), 3u);
  // Exact measures depend on the font that was copied, so lower bounds are checked.
  EXPECT_GT(all->content_size().width, 24);
  EXPECT_GT(all->content_size().height, 20);
  ASSERT_NE(all->texture(), nullptr);
  // Some pixel of the strip is covered.
  const auto& px = all->texture()->image().rgba;
  bool covered = false;
  // Starts at byte 3 and steps by 4, which reads the alpha of each pixel.
  for (std::size_t i = 3; i < px.size(); i += 4) covered = covered || px[i] > 128;
  EXPECT_TRUE(covered);

  // The last argument limits the glyph set to '0', so both 8s are dropped without a report.
  auto* zeros = plat::TtfLabel::create("808", "fonts/font_normal.ttf", 24, "0");
  EXPECT_EQ(zeros->glyphs().size(), 1u);
  EXPECT_TRUE(missing().empty());
}

TEST_F(Labels, MissingFontsGiveEmptyLabelsAndOneReportEach) {
  auto* ttf = plat::TtfLabel::create("0", "fonts/none.ttf", 20);
  // Another text with the same missing file, to show that reports go by file and not by label.
  plat::TtfLabel::create("1", "fonts/none.ttf", 20);
  auto* bm = plat::BitmapFontLabel::create("0", "fonts/none.fnt.json");
  EXPECT_TRUE(ttf->glyphs().empty());
  EXPECT_TRUE(bm->glyphs().empty());
  EXPECT_EQ(bm->string(), "0");
  EXPECT_EQ(missing(), (std::vector<std::string>{path("fonts/none.ttf"), path("fonts/none.fnt.json")}));
}

TEST_F(Labels, TextWidgetPassesItsStringToItsLabel) {
  copy_system_font("fonts/font_normal.ttf");
  plat::Text* text = plat::Text::create("1-1", "fonts/font_normal.ttf", 20);
  ASSERT_NE(text->label(), nullptr);
  text->set_string("12");
  EXPECT_EQ(text->label()->string(), "12");
  // Two glyphs for the new text show that the label was laid out again and did not just store the
  // string.
  EXPECT_EQ(text->label()->glyphs().size(), 2u);
}

TEST(Utf8, DecodesMultiByteAndReplacesBrokenBytes) {
  // 0xC3 0xA9 is 0xC0 + 0x29 = 0xE9, and 0xE2 0x82 0xAC is 0x2000 + 0x80 + 0x2C = 0x20AC.
  EXPECT_EQ(plat::decode_utf8("a\xC3\xA9\xE2\x82\xAC"), (std::u32string{U'a', 0xE9, 0x20AC}));
  // The third byte is absent, and each of the two bytes left gets a replacement character of its
  // own.
  EXPECT_EQ(plat::decode_utf8("\xE2\x82"), (std::u32string{0xFFFD, 0xFFFD}));
  // 0xFF cannot occur in UTF-8; decoding goes on with the very next byte.
  EXPECT_EQ(plat::decode_utf8("\xFFz"), (std::u32string{0xFFFD, U'z'}));
}

}  // namespace
}  // namespace content_test
