/*
 * Checks the factories that build number labels: which image, cell size, kerning and first
 * character each kind gets, and where the label is placed. Most tests are driven by tables. Those
 * that measure glyphs first register one wide picture under the image name a kind should use, then
 * create the label and read its glyph cells. Since the real images are not drawn, the checks
 * concern the numbers handed to the label and not how the digits look. The last test covers the
 * font-based label, which uses real assets.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "plat/image.h"
#include "plat/label.h"
#include "toolkit/ui/NMStar.h"
#include "toolkit/ui/PUI.h"
#include "ui_fixture.h"

namespace {

// Every character-map image the factories may name is the same wide white picture here, so that the glyph
// cells can be measured.
class NumberLabels : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    const std::vector<std::uint8_t> bytes = plat::Files::instance().read_bytes(fixtures() + "pic/digits.png");
    // A fatal failure in SetUp keeps the test body from running, so no test measures glyphs on a
    // picture that did not load.
    ASSERT_TRUE(digits_.init_with_data(bytes));
  }

  // The picture is stored under the full path of the image name, and this has to happen before the
  // factory is called so that the label finds it there.
  void provide(const std::string& image) {
    plat::TextureCache::instance().add_image(digits_, plat::Files::instance().full_path(image));
  }

  // The label shows "5": its first glyph's cell gives the character of the first cell.
  static int first_char_of(const plat::CharMapLabel& label, int cell_width) {
    // ASSERT macros only work in functions returning void, so the failure is recorded here and the
    // next line leaves with -1, which matches no expected character.
    EXPECT_FALSE(label.glyphs().empty());
    if (label.glyphs().empty()) return -1;
    // The cell's x divided by the cell width is the number of cells before "5". At x 100 with
    // width 20 that is 5, and 53 - 5 = 48, the code of "0". Only x is used, so the glyph has to be
    // in the first row of cells.
    return '5' - static_cast<int>(label.glyphs()[0].src.origin.x) / cell_width;
  }

  plat::Image digits_;
};

// Test names from the kinds: the index, then the kind with every other character than a letter or digit as
// "_".
template <class Case>
std::string kind_name(const ::testing::TestParamInfo<Case>& info) {
  // The index keeps names unique when kinds turn into similar or empty text: "up_number_time "
  // becomes "16_up_number_time_" and the empty kind becomes "17_".
  std::string name = std::to_string(info.index) + "_" + info.param.kind;
  for (char& ch : name) {
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

struct KindCase {
  std::string kind;
  std::string image;
  int cell_width;
  int cell_height;
};

class CreateNumberKinds : public NumberLabels, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CreateNumberKinds, KindGivesImageCellsAndFirstCharacter) {
  const KindCase& c = GetParam();
  provide(c.image);
  plat::CharMapLabel* label = PUI::create_number(c.kind, root(), 10, 20, 3, "5", -2);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->image(), c.image);
  // With a single character there is no gap, so the kerning of -2 does not change the width.
  EXPECT_FLOAT_EQ(label->content_size().width, static_cast<float>(c.cell_width));
  EXPECT_FLOAT_EQ(label->content_size().height, static_cast<float>(c.cell_height));
  EXPECT_EQ(label->glyphs()[0].src.size.width, static_cast<float>(c.cell_width));
  // 48 is the character code of "0".
  EXPECT_EQ(first_char_of(*label, c.cell_width), 48);
  EXPECT_FLOAT_EQ(label->additional_kerning(), -2);
  EXPECT_EQ(label->anchor(), plat::Vec2(0.5f, 0.5f));
  EXPECT_EQ(label->position(), plat::Vec2(10, 20));
  EXPECT_EQ(label->parent(), root());
  EXPECT_EQ(label->local_z(), 3);
}

// The kinds at the end differ from a known one by case, by a trailing space or entirely, and all
// get the 33 by 35 fallback instead of a null label. A misspelt kind therefore shows up as the
// wrong picture, not as a failure.
INSTANTIATE_TEST_SUITE_P(
    Table, CreateNumberKinds,
    ::testing::Values(KindCase{"up_number_time", "number/up_number_time.png", 20, 27},
                      KindCase{"number_up_move", "number/number_up_move.png", 16, 21},
                      KindCase{"up_number_level", "number/up_number_level.png", 13, 16},
                      KindCase{"up_number_moves", "number/up_number_moves.png", 43, 52},
                      KindCase{"up_number_score", "number/up_number_score.png", 15, 18},
                      KindCase{"up_number_target", "number/up_number_target.png", 12, 15},
                      KindCase{"select_number_coin", "number/select_number_coin.png", 12, 13},
                      KindCase{"number_finish_best", "number/number_finish_best.png", 14, 18},
                      KindCase{"select_number_level", "number/select_number_level.png", 25, 29},
                      KindCase{"number_target_level", "number/number_target_level.png", 25, 30},
                      KindCase{"number_stage_a_group", "number/number_stage_a_group.png", 12, 13},
                      KindCase{"down_number_magic_count", "number/down_number_magic_count.png", 19, 21},
                      KindCase{"target_dialog_number_target", "number/target_dialog_number_target.png", 18,
                               21},
                      KindCase{"number_text", "number/number_text.png", 33, 35},
                      // Other kinds, compared as whole case-sensitive texts, read as "number_text".
                      KindCase{"number_score", "number/number_text.png", 33, 35},
                      KindCase{"UP_NUMBER_TIME", "number/number_text.png", 33, 35},
                      KindCase{"up_number_time ", "number/number_text.png", 33, 35},
                      KindCase{"", "number/number_text.png", 33, 35}),
    kind_name<KindCase>);

TEST_F(NumberLabels, KerningPullsCharactersTogether) {
  provide("number/up_number_score.png");
  plat::CharMapLabel* label = PUI::create_number("up_number_score", root(), 0, 0, 0, "123", -2);
  ASSERT_EQ(label->glyphs().size(), 3u);
  // The second character starts at 15 - 2 = 13.
  EXPECT_FLOAT_EQ(label->glyphs()[1].dst.origin.x, 13);
  // Kerning applies to the gaps and not to the characters: three characters have two gaps, so the
  // width is 45 - 4 = 41.
  EXPECT_FLOAT_EQ(label->content_size().width, 3 * 15 - 2 * 2);
}

// Here the kind decides the kerning too, whereas create_number takes it from the caller.
struct ScaledCase {
  std::string kind;
  std::string image;
  int cell_width;
  int cell_height;
  float kerning;
};

class ScaledNumberKinds : public NumberLabels, public ::testing::WithParamInterface<ScaledCase> {};

TEST_P(ScaledNumberKinds, KindGivesImageCellsAndKerning) {
  const ScaledCase& c = GetParam();
  provide(c.image);
  plat::CharMapLabel* label = PUI::VRK_VRK_of_create_number(c.kind, root(), 30, 40, 1.5f, 7, "55");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->image(), c.image);
  EXPECT_EQ(label->string(), "55");
  EXPECT_FLOAT_EQ(label->additional_kerning(), c.kerning);
  // Two digits have one gap: for "price" that is 2 * 26 - 5 = 47. The content size is measured
  // before scaling, so the scale of 1.5 does not appear in it.
  EXPECT_FLOAT_EQ(label->content_size().width, 2 * c.cell_width + c.kerning);
  EXPECT_FLOAT_EQ(label->content_size().height, static_cast<float>(c.cell_height));
  EXPECT_EQ(first_char_of(*label, c.cell_width), 48);
  EXPECT_FLOAT_EQ(label->scale_x(), 1.5f);
  EXPECT_FLOAT_EQ(label->scale_y(), 1.5f);
  EXPECT_EQ(label->anchor(), plat::Vec2(0.5f, 0.5f));
  EXPECT_EQ(label->position(), plat::Vec2(30, 40));
  EXPECT_EQ(label->local_z(), 7);
}

// "Price" with a capital gets the same fallback as "other", so this table is case-sensitive as
// well.
INSTANTIATE_TEST_SUITE_P(Table, ScaledNumberKinds,
                         ::testing::Values(ScaledCase{"target_gaming", "number/number_target_small.png", 14, 17,
                                                      -1},
                                           ScaledCase{"stage_map", "number/number_map_level.png", 14, 15, -3},
                                           ScaledCase{"price", "number/number_price.png", 26, 33, -5},
                                           ScaledCase{"Price", "number/number_target_small.png", 14, 17, -1},
                                           ScaledCase{"other", "number/number_target_small.png", 14, 17, -1}),
                         kind_name<ScaledCase>);

TEST_F(NumberLabels, StageMapDigitsSitThreeUnitsCloserThanTheirCells) {
  provide("number/number_map_level.png");
  plat::CharMapLabel* label = PUI::VRK_VRK_of_create_number("stage_map", root(), 0, 0, 1, 0, "12");
  ASSERT_EQ(label->glyphs().size(), 2u);
  // The cells keep their full 14 by 15; only the start of the second digit moves, to 11, so
  // neighbouring cells overlap by 3 units.
  EXPECT_FLOAT_EQ(label->glyphs()[0].dst.size.width, 14);
  EXPECT_FLOAT_EQ(label->glyphs()[0].dst.size.height, 15);
  EXPECT_FLOAT_EQ(label->glyphs()[1].dst.origin.x, 14 - 3);
}

TEST_F(NumberLabels, ShortFormIsEmptyAndUnscaled) {
  // This overload takes neither scale nor text. The text has to be set afterwards, and the scale
  // stays at 1.
  plat::CharMapLabel* label = PUI::VRK_VRK_of_create_number("price", root(), 5, 6, 2);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->string(), "");
  EXPECT_EQ(label->image(), "number/number_price.png");
  EXPECT_FLOAT_EQ(label->scale_x(), 1);
  EXPECT_EQ(label->local_z(), 2);
}

struct FixedCase {
  const char* name;
  // All the factories in the table have to share this exact parameter list, because the test calls
  // them through the pointer.
  plat::CharMapLabel* (*make)(plat::Node*, float, float, float, std::int32_t, const std::string&);
  std::string image;
  int cell_width;
  int cell_height;
};

class FixedNumbers : public NumberLabels, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedNumbers, GiveTheirImageCellsAndKerning) {
  const FixedCase& c = GetParam();
  provide(c.image);
  plat::CharMapLabel* label = c.make(root(), 11, 12, 0.5f, 4, "5");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->image(), c.image);
  EXPECT_FLOAT_EQ(label->content_size().width, static_cast<float>(c.cell_width));
  EXPECT_FLOAT_EQ(label->content_size().height, static_cast<float>(c.cell_height));
  EXPECT_EQ(first_char_of(*label, c.cell_width), 48);
  EXPECT_FLOAT_EQ(label->additional_kerning(), -1);
  EXPECT_FLOAT_EQ(label->scale_x(), 0.5f);
  EXPECT_FLOAT_EQ(label->scale_y(), 0.5f);
  EXPECT_EQ(label->position(), plat::Vec2(11, 12));
  EXPECT_EQ(label->parent(), root());
  EXPECT_EQ(label->local_z(), 4);
}

// "level" and "level_little" expect the same image and cells, and the test passes the same scale
// to each, so it would not notice if the two were swapped.
INSTANTIATE_TEST_SUITE_P(
    Table, FixedNumbers,
    ::testing::Values(
        FixedCase{"level", &PUI::VRK_VRK_of_create_number_level, "number/number_pub.png", 29, 38},
        FixedCase{"level_little", &PUI::VRK_VRK_of_create_number_level_little, "number/number_pub.png", 29,
                  38},
        FixedCase{"target", &PUI::VRK_VRK_of_create_number_target, "number/number_target.png", 24, 30},
        FixedCase{"bomb_timer", &PUI::VRK_VRK_of_create_number_bomb_timer, "number/number_bomb_timer.png", 29,
                  38}),
    [](const ::testing::TestParamInfo<FixedCase>& info) { return std::string(info.param.name); });

// The first character is a column here because one of the images does not begin with "0".
struct StarCase {
  std::string kind;
  std::string image;
  int cell_width;
  int cell_height;
  int first;
};

class StarNumberKinds : public NumberLabels, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarNumberKinds, EmptyLabelScaledToTheWantedCell) {
  const StarCase& c = GetParam();
  provide(c.image);
  // 30 and 40 are the wanted width and height of one digit, not scale factors.
  plat::CharMapLabel* label = NMStar::VRK_VRK_of_create_number(c.kind, root(), 50, 60, 30, 40, 6);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->string(), "");
  EXPECT_EQ(label->image(), c.image);
  // Each axis is scaled by itself, so the digit's proportions may change: a 28 by 35 cell is
  // stretched by about 1.07 across and 1.14 up.
  EXPECT_FLOAT_EQ(label->scale_x(), 30.0f / static_cast<float>(c.cell_width));
  EXPECT_FLOAT_EQ(label->scale_y(), 40.0f / static_cast<float>(c.cell_height));
  EXPECT_EQ(label->anchor(), plat::Vec2(0.5f, 0.5f));
  EXPECT_EQ(label->position(), plat::Vec2(50, 60));
  EXPECT_EQ(label->local_z(), 6);
  // The label starts empty and has no glyph to measure, so a digit is set before the cells are
  // checked.
  label->set_string("5");
  EXPECT_FLOAT_EQ(label->content_size().height, static_cast<float>(c.cell_height));
  EXPECT_EQ(first_char_of(*label, c.cell_width), c.first);
}

// 43 is the code of the plus sign. In the score-adding image "5" is therefore in cell 10, counted
// from 0, and 53 - 10 = 43. Unknown kinds get this image too, including names that PUI's own table
// knows, such as "up_number_time".
INSTANTIATE_TEST_SUITE_P(
    Table, StarNumberKinds,
    ::testing::Values(StarCase{"number_time", "pic_number/number_time.png", 61, 79, 48},
                      StarCase{"number_combo", "pic_number/number_combo.png", 48, 70, 48},
                      StarCase{"number_score", "pic_number/number_score.png", 17, 21, 48},
                      StarCase{"number_score_adding", "pic_number/number_score_adding.png", 22, 32, 43},
                      StarCase{"number_finish_level", "pic_number/number_finish_level.png", 37, 47, 48},
                      StarCase{"number_finish_score", "pic_number/number_finish_score.png", 24, 29, 48},
                      StarCase{"number_stage_a_level", "pic_number/number_stage_a_level.png", 28, 35, 48},
                      StarCase{"number_stage_a_group", "pic_number/number_stage_a_group.png", 31, 39, 48},
                      // Other kinds read as the score-adding image, whose first cell is the plus sign.
                      StarCase{"up_number_time", "pic_number/number_score_adding.png", 22, 32, 43}),
    kind_name<StarCase>);

TEST_F(NumberLabels, TtfNumberKnowsOnlyTheNormalFont) {
  // The root is switched to the real assets before the label is made, since this label needs an
  // actual font file.
  plat::Files::instance().set_asset_root(testing_support::asset_dir());
  plat::TtfLabel* label = PUI::VRK_VRK_of_create_number("font_normal", root(), 8, 9, 123.0f, 26, 5);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->font_file(), "fonts/font_normal.ttf");
  EXPECT_FLOAT_EQ(label->font_size(), 26);
  // The text starts as "0" and the size is 26; the 123.0f passed in shows up in neither.
  EXPECT_EQ(label->string(), "0");
  EXPECT_EQ(label->glyphs().size(), 1u);
  // Only the glyph "0" is drawn.
  label->set_string("1007");
  // "1007" contains two zeros, hence two glyphs, while string() would give all four characters.
  EXPECT_EQ(label->glyphs().size(), 2u);
  EXPECT_EQ(label->anchor(), plat::Vec2(0.5f, 0.5f));
  EXPECT_EQ(label->position(), plat::Vec2(8, 9));
  EXPECT_EQ(label->local_z(), 5);
  EXPECT_EQ(label->parent(), root());

  // Unlike the image kinds, an unknown font has no fallback: callers get null and have to check
  // for it. The child count of 1 shows that nothing was added to the parent on the way.
  EXPECT_EQ(PUI::VRK_VRK_of_create_number("font_bold", root(), 8, 9, 0.0f, 26, 5), nullptr);
  EXPECT_EQ(root()->children().size(), 1u);
}

}  // namespace
