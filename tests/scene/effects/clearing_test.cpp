// The particles, thrown pictures and sounds of a cleared cell, from the cell before and after its round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects_fixture.h"

namespace {

using effects_test::EffectsFixture;
using Cell = VRK_CandyCell;
using Strings = std::vector<std::string>;

std::string big(const std::string& frame) { return "particle_clear/particle_exp_big.plist:" + frame; }
std::string little(const std::string& frame) { return "particle_clear/particle_exp_little.plist:" + frame; }
Strings burst(int colour) {
  return {"particle_clear/particle_exp_symbol.plist:particle_f" + std::to_string(colour) + ".png",
          "particle_clear/particle_exp_symbol_light.plist:particle_light_big.png"};
}
// The first list is taken by value, so appending to it leaves the caller's list as it was.
Strings join(Strings a, const Strings& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// These strings must stay above kCases: objects of one source file are initialised from top to
// bottom, and the table copies them while it is being built.
const std::string kThrow = "music/sound_throw.ogg";
const std::string kStone = "music/sound_clear_stone.ogg";
const std::string kChocolate = "music/sound_clear_chocolate.ogg";
const std::string kFruit = "music/sound_clear_fruit.ogg";

// One row of the table. The three lists are compared whole and in order, so an empty list is a
// claim too: nothing of that sort may appear.
struct ClearingCase {
  const char* name;
  const char* before;  // cell tokens of the view tests' board text
  const char* after;
  void (*adjust)(Cell& before, Cell& after);  // what a token cannot say; may be null
  int goal_slot;                              // a goal of this slot, -1 for none
  Strings particles;
  Strings high;  // sprites left on the high layer
  Strings sounds;
};

// The row uses the token "M" on both sides, so the levels set here are the only difference between
// the two cells.
void move_level_2_to_1(Cell& b, Cell& a) { b.move_level = 2, a.move_level = 1; }
void chocolate_2_to_1(Cell& b, Cell& a) { b.chocolate_level = 2, a.chocolate_level = 1; }
// The type is set on both sides, so a row in which the stone survives its hit does not also look
// like a change of type.
void oil_stone(Cell& b, Cell& a) { b.stone_type = a.stone_type = Cell::stone_oil; }
void cake(Cell& b, Cell& a) { b.stone_type = a.stone_type = Cell::stone_cake_rt; }
// Only the cell before the round is changed; the second parameter stays unnamed because it is not
// used.
void fish(Cell& b, Cell&) { b.tool = Cell::tool_fish; }
void egg(Cell& b, Cell&) { b.tool = Cell::tool_egg; }

using T = VRK_CandyTarget;

// Each pair of tokens is a cell before and after its round. Layers lost together are expected one
// by one from the top: "X4" to "X1" gives the pictures stone4, stone3 and stone2. A goal for the
// piece takes away the effect of its last layer but not the sound: "1L2" to "1" shows lock2 and
// lock1 without a goal, and lock2 alone with one. Pairs such as "X3" to "X3" check that an
// unchanged cell stays quiet, while the kept jelly "1J2" still plays the throw sound.
const ClearingCase kCases[] = {
    {"JellyKeptStillPlaysTheThrowSound", "1J2", "1J2", nullptr, -1, {}, {}, {kThrow}},
    {"JellyWornByOne", "1J2", "1J1", nullptr, -1, {big("particle_jelly2.png")}, {}, {kThrow}},
    {"JellyCleared", "1J1", "1", nullptr, -1, {big("particle_jelly1.png")}, {}, {kThrow}},
    {"JellyAndCandyCleared", "1J1", ".", nullptr, -1, join({big("particle_jelly1.png")}, burst(1)), {}, {kThrow}},
    {"LockTwoLayersAtOnceWithoutGoal", "1L2", "1", nullptr, -1,
     {little("particle_lock2.png"), little("particle_lock1.png")}, {}, {kThrow}},
    {"LockTwoLayersAtOnceWithGoal", "1L2", "1", nullptr, T::slot_lock, {little("particle_lock2.png")}, {}, {kThrow}},
    {"LockLastLayerWithGoal", "1L1", "1", nullptr, T::slot_lock, {}, {}, {kThrow}},
    {"OilWornByOne", "1O2", "1O1", nullptr, -1, {big("particle_oil2.png")}, {}, {kThrow}},
    {"OilClearedWithoutGoal", "1O1", "1", nullptr, -1, {big("particle_oil1.png")}, {}, {kThrow}},
    {"OilClearedWithGoal", "1O1", "1", nullptr, T::slot_oil, {}, {}, {kThrow}},
    {"MoveStoneWorn", "M", "M", move_level_2_to_1, -1, {big("particle_move_stone2.png")}, {}, {kStone}},
    {"MoveStoneClearedWithoutGoal", "M", ".", nullptr, -1, {big("particle_move_stone1.png")}, {}, {kStone}},
    {"MoveStoneClearedWithGoal", "M", ".", nullptr, T::slot_move_stone, {}, {}, {kStone}},
    {"BugShowsNothing", "U", ".", nullptr, -1, {}, {}, {}},
    {"ChocolateWorn", "C", "C", chocolate_2_to_1, -1, {little("particle_chocolate1.png")}, {}, {kChocolate}},
    {"ChocolateClearedWithoutGoal", "C", ".", nullptr, -1, {little("particle_chocolate1.png")}, {}, {kChocolate}},
    {"ChocolateClearedWithGoal", "C", ".", nullptr, T::slot_chocolate, {}, {}, {kChocolate}},
    {"StoneUntouchedShowsNothing", "X3", "X3", nullptr, -1, {}, {}, {}},
    {"StoneOfFiveHits", "X5", "X4", nullptr, -1, {little("particle_stone5.png")}, {}, {kStone}},
    {"StoneFromFourToOne", "X4", "X1", nullptr, -1,
     {little("particle_stone4.png"), little("particle_stone3.png"), little("particle_stone2.png")}, {}, {kStone}},
    {"StoneClearedWithoutGoal", "X1", ".", nullptr, -1, {big("particle_stone1.png")}, {}, {kStone}},
    {"StoneClearedWithGoal", "X1", ".", nullptr, T::slot_stone0, {}, {}, {kStone}},
    {"OilStoneWithoutGoal", "X1", ".", oil_stone, -1, {big("particle_stone_oil.png")}, {}, {kStone}},
    {"OilStoneWithGoal", "X1", ".", oil_stone, T::slot_stone1, {}, {}, {kStone}},
    {"CakeQuarterWorn", "X2", "X1", cake, -1, {little("particle_stone3.png"), little("particle_stone4.png")}, {},
     {kStone}},
    {"CakeQuarterLastHitThrowsItsPicture", "X1", ".", cake, -1, {}, {"target_stone_10.png"}, {kStone}},
    {"CakeQuarterLastHitWithGoalThrowsNothing", "X1", ".", cake, T::slot_stone10, {}, {}, {kStone}},
    {"BlockQuarterOfSixHits", "P6", "P5", nullptr, -1, {little("particle_stone5.png")}, {}, {kStone}},
    {"BlockQuarterFromThreeToOne", "P3", "P1", nullptr, -1,
     {little("particle_stone2.png"), big("particle_stone1.png")}, {}, {kStone}},
    {"CandyGoneBursts", "2", ".", nullptr, -1, burst(2), {}, {}},
    {"CandyKeptShowsNothing", "2", "2", nullptr, -1, {}, {}, {}},
    {"TimerCandyGone", "2T5", ".", nullptr, -1, burst(2), {}, {kStone}},
    {"EggGone", "3", ".", egg, -1, burst(3), {}, {kStone}},
    {"FishGoneShowsNoBurst", "2", ".", fish, -1, {}, {}, {}},
    {"ColourBombGoneTurnsItsPicture", "S", ".", nullptr, -1, {}, {"same.png"}, {}},
    {"WheelCarrierGoneShowsNothing", "W", ".", nullptr, -1, {}, {}, {}},
    {"GoodsGone", "G", ".", nullptr, -1, {}, {}, {kFruit}},
};

// Joins the board set-up with the table's parameter. GoogleTest makes a new fixture for each row
// and SetUp makes a new target, so a goal set by one row cannot reach the next.
class Clearing : public EffectsFixture, public ::testing::WithParamInterface<ClearingCase> {};

TEST_P(Clearing, PlaysTheEffectsOfWhatTheRoundTookAway) {
  const ClearingCase& c = GetParam();
  VRK_EffectGame& fx = effects_on(view_test::plain_board(9, 9));
  // The guard matters because set_goal casts the slot to an unsigned index, which would turn -1
  // into a huge one.
  if (c.goal_slot >= 0) set_goal(c.goal_slot);
  Cell before, after;
  view_test::set_cell(before, c.before);
  view_test::set_cell(after, c.after);
  // Runs after both tokens are read, so its changes are the last ones made to the cells.
  if (c.adjust) c.adjust(before, after);
  // The high layer may hold sprites before the effect starts, so they are recorded here and cut
  // off again below.
  const Strings high_before = high_sprites();

  // The two cells are handed over directly and are not placed on the board; the point only says
  // where the effect is shown.
  fx.of_play_effect_clearing({2, 3}, before, after);

  // No earlier state is subtracted here or for the sounds, so the particle layer and the log of
  // played effects must both be empty until the call.
  EXPECT_EQ(particles(), c.particles);
  Strings high = high_sprites();
  // Drops as many entries as were there before, which leaves the new ones because children are
  // added at the back. The cast is there because iterator offsets are signed.
  high.erase(high.begin(), high.begin() + static_cast<long>(high_before.size()));
  EXPECT_EQ(high, c.high);
  EXPECT_EQ(sounds(), c.sounds);
}

// The row's name becomes part of the test's name, so it has to be unique and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cells, Clearing, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ClearingCase>& info) { return std::string(info.param.name); });

// Going from "1L2" to "." removes two lock layers and the candy in one call, which puts both kinds
// of particle on the layer for comparison.
TEST_F(EffectsFixture, ClearingParticlesSitOnTheCellScaledToTheSymbolScale) {
  VRK_EffectGame& fx = effects_on(view_test::plain_board(9, 9));
  Cell before, after;
  view_test::set_cell(before, "1L2");
  view_test::set_cell(after, ".");
  fx.of_play_effect_clearing({2, 3}, before, after);
  const float s = panel->symbol_scale_x;
  // Loaded straight from the files, these hold the unscaled sizes against which the live systems
  // are measured.
  plat::ParticleConfig little, symbol;
  ASSERT_TRUE(plat::ParticleConfig::load("particle_clear/particle_exp_little.plist", little));
  ASSERT_TRUE(plat::ParticleConfig::load("particle_clear/particle_exp_symbol.plist", symbol));
  const auto& children = panel->particle_batch->children();
  ASSERT_EQ(children.size(), 4u);  // two lock layers, the candy's burst and its light
  // Index 0 is the first lock layer and index 2 the candy's burst, behind both lock layers. The
  // size check above keeps these accesses in range.
  auto* lock = children[0]->as<plat::ParticleSystem>();
  auto* burst = children[2]->as<plat::ParticleSystem>();
  EXPECT_EQ(lock->position(), panel->cell_centre(2, 3));
  EXPECT_FLOAT_EQ(lock->start_size(), little.start_size * s);
  EXPECT_FLOAT_EQ(lock->start_size_var(), little.start_size_var * s);
  EXPECT_FLOAT_EQ(lock->end_size_var(), little.end_size_var * s);
  // The burst gets a further factor of 1.5 that the lock layers do not: with a scale of 0.5, a
  // size of 20 in the file becomes 15 here, but 10 for a lock.
  EXPECT_FLOAT_EQ(burst->start_size(), symbol.start_size * 1.5f * s);
  // Every one removes itself when it is done.
  harness.advance(10);
  // Asks the layer itself, because the plain pointers taken above do not keep the removed systems
  // alive.
  EXPECT_TRUE(panel->particle_batch->children().empty());
}

TEST_F(EffectsFixture, AThrownCakePictureFliesOffAndRemovesItselfAfterPointEightSeconds) {
  VRK_EffectGame& fx = effects_on(view_test::plain_board(9, 9));
  Cell before, after;
  view_test::set_cell(before, "X1");
  view_test::set_cell(after, ".");
  // No goal is set in this test, which is what lets the last hit throw the picture; the table has
  // a row for the case with a goal.
  before.stone_type = Cell::stone_cake_lb;
  const std::size_t high_before = panel->layer_effect_high->children().size();
  fx.of_play_effect_clearing({2, 3}, before, after);
  ASSERT_EQ(panel->layer_effect_high->children().size(), high_before + 1);
  // The newest child is last, and the count checked just above shows that exactly one was added.
  plat::Node* picture = panel->layer_effect_high->children().back();
  EXPECT_EQ(picture->position(), panel->cell_centre(2, 3));
  EXPECT_FLOAT_EQ(picture->scale_x(), panel->symbol_scale_x);
  harness.step_frames(47);
  // One frame before the end the picture must still hang on the layer, so a throw that is too
  // short fails here.
  EXPECT_EQ(picture->parent(), panel->layer_effect_high);
  harness.step_frames(1);  // 0.8 s is frame 48
  // Compares the count and leaves the picture's pointer alone, since nothing in the test keeps the
  // node alive after its removal.
  EXPECT_EQ(panel->layer_effect_high->children().size(), high_before);
}

}  // namespace
