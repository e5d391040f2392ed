// The board effects other than a cleared cell: the shake, the throw and the coins with their draws of the
// game's sequence, score numbers, what firing special pieces show, arrows, birds and the wheel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "effects_fixture.h"
#include "plat/label.h"

namespace {

using effects_test::EffectsFixture;
using Strings = std::vector<std::string>;

// The first `n` draws of the C library's generator after seeding it with `seed`, leaving it seeded anew.
std::vector<int> draws(unsigned seed, int n) {
  // Equal seeds give equal sequences, so the values read here are the ones the effect will draw
  // later.
  std::srand(seed);
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(std::rand());
  // Seeding again rewinds the sequence, so the effect's first draw is out[0]. Anything that draws
  // between this call and the effect would shift every expected value.
  std::srand(seed);
  return out;
}

// Maps a draw to a value from 0 to 0.9999 in steps of 0.0001; a draw of 123456 gives 0.3456.
double fraction(int draw) { return (draw % 10000) / 10000.0; }

class Effects : public EffectsFixture {
 protected:
  // Tests call this before draws(), so a draw made while the board is being built cannot disturb
  // the seeded sequence.
  VRK_EffectGame& board() { return effects_on(view_test::plain_board(9, 9)); }

  // A node on the high layer kept alive by the test after it removes itself.
  plat::Node* probe(plat::Vec2 at) {
    plat::Node* node = plat::Node::create();
    node->set_position(at);
    panel->layer_effect_high->add_child(node);
    // This reference lets a test read the node's position and rotation after its own action has
    // taken it off the layer.
    kept_.push_back(node);
    return node;
  }

  std::vector<plat::RefPtr<plat::Node>> kept_;
};

TEST_F(Effects, TheShakeDrawsOnceARoundAndEndsWhereItStarted) {
  VRK_EffectGame& fx = board();
  // Three values for two rounds: the third is what the next std::rand() must return if exactly two
  // were used.
  const std::vector<int> d = draws(7, 3);
  plat::Node* node = probe({100, 100});
  node->run_action(fx.create_shake(0.4, 10, 2));
  // Checked before any frame is stepped, so the draws have to be made when the action is created
  // and not while it runs.
  EXPECT_EQ(std::rand(), d[2]) << "two rounds take two draws";
  // The offset is 0.5 to 1.4999 times the strength of 10; a fraction of 0.3456 gives 8.456. It is
  // added to x and taken from y.
  const float c1 = static_cast<float>((fraction(d[0]) + 0.5) * 10);
  const float c2 = static_cast<float>((fraction(d[1]) + 0.5) * 10);
  // Each move lasts 0.4 / 2 / 4 = 0.05 s (3 frames).
  harness.step_frames(3);
  EXPECT_NEAR(node->position().x, 100 + c1, 1e-3);
  EXPECT_NEAR(node->position().y, 100 - c1, 1e-3);
  // Now at frame 15. The first round's four moves end at frame 12, so this is the end of the
  // second round's first move, which uses the second draw.
  harness.step_frames(12);
  EXPECT_NEAR(node->position().x, 100 + c2, 1e-3);
  EXPECT_NEAR(node->position().y, 100 - c2, 1e-3);
  // Frame 23, one before the full 0.4 s, so the action must still be running.
  harness.step_frames(8);
  EXPECT_EQ(node->running_action_count(), 1u);
  harness.step_frames(1);
  EXPECT_EQ(node->running_action_count(), 0u);
  EXPECT_NEAR(node->position().x, 100, 1e-3);
  EXPECT_NEAR(node->position().y, 100, 1e-3);
}

// A count of 0 must not end up as a divisor or as an empty action: the expected result is one draw
// and four moves of 0.1 s each.
TEST_F(Effects, AShakeOfNoRoundsIsOneRoundOverItsWholeTime) {
  VRK_EffectGame& fx = board();
  const std::vector<int> d = draws(11, 2);
  plat::Node* node = probe({50, 50});
  node->run_action(fx.create_shake(0.4, 8, 0));
  EXPECT_EQ(std::rand(), d[1]);
  const float c = static_cast<float>((fraction(d[0]) + 0.5) * 8);
  harness.step_frames(6);  // the first move: 0.4 / 4 = 0.1 s
  EXPECT_NEAR(node->position().x, 50 + c, 1e-3);
  // Frame 23 of 24, counting the 6 above; the last frame below must end the shake at its start.
  harness.step_frames(17);
  EXPECT_EQ(node->running_action_count(), 1u);
  harness.step_frames(1);
  EXPECT_EQ(node->running_action_count(), 0u);
  EXPECT_NEAR(node->position().x, 50, 1e-3);
}

// Each seed starts a new throw from the same point, and its end is worked out from the two draws
// alone.
TEST_F(Effects, TheThrowTakesTwoDrawsSideThenDepthAndRemovesTheNodeAtItsTarget) {
  VRK_EffectGame& fx = board();
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    const std::vector<int> d = draws(seed, 3);
    const plat::Vec2 from{200, 300};
    plat::Node* node = probe(from);
    node->run_action(fx.create_throw(from));
    EXPECT_EQ(std::rand(), d[2]);
    const float step = 480.0f / 9;
    // An odd first draw goes left and an even one right, by four steps of 480 / 9, about 213.3.
    // From x = 200 the throw ends near -13.3 or 413.3.
    const float x = from.x + (d[0] % 2 == 1 ? -4 : 4) * step;
    // The fall is more than 5 and at most 6 steps. A fraction of 0.25 gives 5.75 steps, about
    // 306.7, so from y = 300 it ends near -6.7.
    const float y = from.y - step * static_cast<float>(6 - fraction(d[1]));
    harness.step_frames(47);
    // The node must still be on the layer at frame 47; it leaves at frame 48, which is 0.8 s. The
    // reads after that rely on the reference held by probe().
    ASSERT_NE(node->parent(), nullptr);
    harness.step_frames(1);
    EXPECT_EQ(node->parent(), nullptr) << seed;
    EXPECT_NEAR(node->position().x, x, 1e-2) << seed;
    EXPECT_NEAR(node->position().y, y, 1e-2) << seed;
    EXPECT_NEAR(node->rotation(), 720, 1e-2);
  }
}

TEST_F(Effects, AskedForTwentyFiveCoinsItShowsTenEachWithItsOwnDraw) {
  VRK_EffectGame& fx = board();
  // Ten draws for the ten coins, and an eleventh to show that the other fifteen asked for drew
  // nothing.
  const std::vector<int> d = draws(5, 11);
  const std::size_t before = panel->layer_effect_high->children().size();
  fx.of_play_add_coin(2, 4, 4, 25);
  EXPECT_EQ(std::rand(), d[10]);
  const auto& children = panel->layer_effect_high->children();
  ASSERT_EQ(children.size(), before + 10);
  // Holds references, because the coins have left the layer by the time their end positions are
  // read.
  std::vector<plat::RefPtr<plat::Node>> coins(children.begin() + static_cast<long>(before), children.end());
  const plat::Vec2 p = panel->cell_centre(4, 4);
  harness.step_frames(30);  // 0.5 s
  for (std::size_t i = 0; i < coins.size(); ++i) {
    EXPECT_EQ(coins[i]->as<plat::Sprite>()->frame_name(), "coin2.png");
    EXPECT_EQ(coins[i]->parent(), nullptr);
    // The sideways shift runs from -64 to just under 64; a fraction of 0.75 gives +32. Coin i uses
    // draw i, so the order of creation matters, while the rise of 30 is the same for each.
    EXPECT_NEAR(coins[i]->position().x, p.x + (fraction(d[i]) - 0.5) * 128, 1e-2) << i;
    EXPECT_NEAR(coins[i]->position().y, p.y + 30, 1e-2);
  }
  // One sound for the whole shower, not one per coin.
  EXPECT_EQ(sounds(), Strings{"music/sound_coin.ogg"});
}

TEST_F(Effects, AScoreNumberRisesACellAndFadesInOneSecond) {
  VRK_EffectGame& fx = board();
  const std::size_t before = panel->layer_effect_high->children().size();
  // A score of 0 adds no node at all, so no "0" floats up from the cell.
  fx.of_play_score_adding({3, 3}, 0, 1);
  EXPECT_EQ(panel->layer_effect_high->children().size(), before);
  fx.of_play_score_adding({3, 3}, 120, 7);
  ASSERT_EQ(panel->layer_effect_high->children().size(), before + 1);
  plat::RefPtr<plat::Node> node = panel->layer_effect_high->children().back();
  auto* label = node->as<plat::CharMapLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->image(), "pic_number/number_score0.png");
  EXPECT_EQ(label->describe(), "text=120");
  EXPECT_FLOAT_EQ(label->additional_kerning(), -2);
  EXPECT_FLOAT_EQ(label->scale(), 0.5f);
  // The last argument of the call is used as the label's drawing order.
  EXPECT_EQ(label->local_z(), 7);
  const plat::Vec2 p = panel->cell_centre(3, 3);
  // Half of the 60 frames: half a cell up, and opacity halfway from 255 to 100, which is 177.5.
  // The tolerance of 1 allows for rounding to a whole number.
  harness.step_frames(30);
  EXPECT_NEAR(label->position().y, p.y + panel->cell_height / 2, 1e-2);
  EXPECT_NEAR(label->opacity(), 255 - 155 / 2.0, 1);
  harness.step_frames(30);
  EXPECT_EQ(label->parent(), nullptr);
  EXPECT_NEAR(label->position().y, p.y + panel->cell_height, 1e-2);
}

// One activation type with what must be there straight after the call, before any frame is
// stepped.
struct ToolCase {
  const char* name;
  VRK_ToolDoingType type;
  int stage;
  int movies;  // layout movies on the high layer at once
  int arrows;
  Strings sounds;
};

const std::string kLine = "music/sound_tool_line.ogg";
const std::string kBomb = "music/sound_tool_bomb.ogg";
// Combined pieces add up their movies but still play one sound: two crossing lines give two
// movies, a bomb with a line gives three. The three arrows match the three targets that the test
// hands to every type. The fish rows expect only a sound, since no birds were created for them,
// and the last three rows expect nothing from this call.
const ToolCase kTools[] = {
    {"RowLine", doing_line_row, 0, 1, 0, {kLine}},
    {"ColumnLine", doing_line_col, 0, 1, 0, {kLine}},
    {"LineAndLinePlaysTheSoundOnce", doing_line_line, 0, 2, 0, {kLine}},
    {"Bomb", doing_bomb, 0, 1, 0, {kBomb}},
    {"BigBomb", doing_bomb_big, 0, 1, 0, {kBomb}},
    {"BombAndRowLine", doing_bomb_line_row, 0, 3, 0, {"music/sound_tool_bomb_line.ogg"}},
    {"BombAndColumnLine", doing_bomb_line_col, 1, 3, 0, {"music/sound_tool_bomb_line.ogg"}},
    {"ColourBomb", doing_same, 0, 0, 3, {"music/sound_tool_same.ogg"}},
    {"ColourBombAndLine", doing_same_line, 0, 0, 3, {"music/sound_tool_same.ogg"}},
    {"ColourBombAndBomb", doing_same_bomb, 0, 0, 3, {"music/sound_tool_same.ogg"}},
    {"Fish", doing_fish, 0, 0, 0, {"music/sound_pop_star.ogg"}},
    {"FishAndColourBomb", doing_fish_same, 0, 0, 0, {"music/sound_pop_star.ogg"}},
    {"TwoColourBombsShowTheirOwnSteps", doing_same_same, 0, 0, 0, {}},
    {"WheelShowsItsOwnSteps", doing_wheel, 0, 0, 0, {}},
    {"WheelAndWheel", doing_wheel_wheel, 0, 0, 0, {}},
};

class ToolNeedingEffects : public Effects, public ::testing::WithParamInterface<ToolCase> {
 protected:
  // Any word other than "arrow" counts movies. Arrows are recognised by their frame name, so other
  // sprites on the layer are not counted.
  int count(const std::string& what) const {
    int n = 0;
    for (plat::Node* node : panel->layer_effect_high->children()) {
      const auto* sprite = node->as<plat::Sprite>();
      // Layout movies are plain nodes; arrows sprites of their first frame.
      const bool movie = std::string(node->kind()) == "Node";
      if (what == "arrow" ? sprite && sprite->frame_name() == "movie_same_arrow0.png" : movie) ++n;
    }
    return n;
  }
};

TEST_P(ToolNeedingEffects, ShowsWhatTheActivationFires) {
  const ToolCase& c = GetParam();
  VRK_EffectGame& fx = board();
  // The layer may already hold plain nodes, which count() cannot tell from movies, so only the
  // increase is compared. Arrows need no such start value.
  const int movies_before = count("movie");
  // Every type gets the same point, colour and targets; only type and stage come from the row, so
  // differing results come from those two.
  ToolNeeding activation(c.type);
  activation.point = {4, 4};
  activation.colour = 2;
  activation.stage = c.stage;
  activation.same_targets = {{0, 0}, {8, 8}, {4, 0}};
  // No frame is stepped afterwards, so effects that start after a delay would not be counted.
  fx.of_play_tool_needing(activation);
  EXPECT_EQ(count("movie") - movies_before, c.movies);
  EXPECT_EQ(count("arrow"), c.arrows);
  EXPECT_EQ(sounds(), c.sounds);
}

INSTANTIATE_TEST_SUITE_P(Types, ToolNeedingEffects, ::testing::ValuesIn(kTools),
                         [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

TEST_F(Effects, ARowLineBlastIsTurnedAndStretched) {
  VRK_EffectGame& fx = board();
  fx.of_play_movie_line(2, 5, 1, 3);
  plat::Node* row = panel->layer_effect_high->children().back();
  EXPECT_FLOAT_EQ(row->rotation(), 90);
  EXPECT_FLOAT_EQ(row->scale_x(), panel->symbol_scale_x);
  // Before the turn the movie's length lies along y, so the factor of 2 stretches the blast along
  // the row once it is turned by 90 degrees.
  EXPECT_FLOAT_EQ(row->scale_y(), 2 * panel->symbol_scale_x);
  EXPECT_EQ(row->position(), panel->cell_centre(2, 5));
  EXPECT_EQ(row->local_z(), 9);
  // The same cell with 2 as the third argument must stay unturned, which ties the rotation to that
  // argument.
  fx.of_play_movie_line(2, 5, 2, 3);
  EXPECT_FLOAT_EQ(panel->layer_effect_high->children().back()->rotation(), 0);
}

TEST_F(Effects, AStageTwoBombAndLineWaitsPointSixSecondsThenBlastsThreeRows) {
  VRK_EffectGame& fx = board();
  ToolNeeding activation(doing_bomb_line_row);
  activation.point = {4, 4};
  activation.stage = 2;
  const std::size_t before = panel->layer_effect_high->children().size();
  fx.of_play_tool_needing(activation);
  // At 60 frames a second 0.6 s is 36 frames, so at frame 35 nothing may have been added yet.
  harness.step_frames(35);
  EXPECT_EQ(panel->layer_effect_high->children().size(), before);
  harness.step_frames(1);  // 0.6 s
  const auto& children = panel->layer_effect_high->children();
  ASSERT_EQ(children.size(), before + 3);
  for (int i = 0; i < 3; ++i) {
    // The three blasts are centred on the piece's own row, 4, so they lie in rows 3, 4 and 5 of
    // the same column, added in that order.
    EXPECT_EQ(children[before + static_cast<std::size_t>(i)]->position(), panel->cell_centre(3 + i, 4));
  }
  EXPECT_EQ(sounds(), Strings{"music/sound_tool_bomb_line.ogg"});
}

TEST_F(Effects, AColourBombArrowPointsAtItsTargetThenBurstsThere) {
  VRK_EffectGame& fx = board();
  fx.of_play_same_arrow({1, 1}, {1, 4}, false);
  plat::RefPtr<plat::Node> arrow = panel->layer_effect_high->children().back();
  // From column 1 to column 4 is three cells. The arrow is stretched so that its drawn width,
  // scale times picture width, covers exactly that distance.
  const float length = 3 * panel->cell_width;
  EXPECT_NEAR(arrow->scale_x() * arrow->content_size().width, length, 1e-2);
  EXPECT_FLOAT_EQ(arrow->rotation(), 0);
  // Anchored at the middle of its left edge, the arrow turns and stretches about its starting cell
  // and not about its own centre.
  EXPECT_EQ(arrow->anchor(), (plat::Vec2{0, 0.5f}));
  fx.of_play_same_arrow({1, 1}, {4, 1}, false);
  EXPECT_FLOAT_EQ(panel->layer_effect_high->children().back()->rotation(), -90);  // straight up
  harness.step_frames(23);
  EXPECT_EQ(arrow->parent(), panel->layer_effect_high);
  harness.step_frames(1);  // 0.4 s: the burst at the target, the arrow gone
  EXPECT_EQ(arrow->parent(), nullptr);
  // Both arrows started on the same frame and end together. The second was added last, so the last
  // child is its burst, at {4, 1}.
  plat::Node* burst = panel->layer_effect_high->children().back();
  EXPECT_EQ(burst->position(), panel->cell_centre(4, 1));
  EXPECT_EQ(burst->local_z(), 1);
}

TEST_F(Effects, BirdsFaceTheirTargetsAndFlyToThemInOneSecond) {
  VRK_EffectGame& fx = board();
  ToolNeeding fish(doing_fish);
  fish.point = {4, 4};
  fish.fish_targets = {{0, 8}, {0, 0}, {7, 4}};
  // Fills fish.sprites with one bird per target, in the same order; the flight further down pairs
  // them by index.
  fx.of_create_fish_active(fish);
  ASSERT_EQ(fish.sprites.size(), 3u);
  const float s = panel->symbol_scale_x;
  // A negative x scale mirrors the picture, which faces left by itself. Column 8 lies right of
  // column 4 and is mirrored; column 0, and column 4 itself, are not.
  EXPECT_FLOAT_EQ(fish.sprites[0]->scale_x(), -s);  // to the right: faces right
  EXPECT_FLOAT_EQ(fish.sprites[1]->scale_x(), s);
  EXPECT_FLOAT_EQ(fish.sprites[2]->scale_x(), s);
  // Keeps the birds alive after landing, when fish.sprites alone would hold pointers to nodes
  // already removed.
  std::vector<plat::RefPtr<plat::Node>> birds(fish.sprites.begin(), fish.sprites.end());
  harness.step_frames(12);  // flapping: the second frame after 0.2 s
  EXPECT_EQ(birds[0]->as<plat::Sprite>()->frame_name(), "bird1.png");

  fx.of_play_tool_needing(fish);
  // Frame 59 of the 60 that the flight takes, counted from the call above and not from the birds'
  // creation.
  harness.step_frames(59);
  EXPECT_NE(birds[0]->parent(), nullptr);
  harness.step_frames(1);
  for (std::size_t i = 0; i < birds.size(); ++i) {
    EXPECT_EQ(birds[i]->parent(), nullptr);
    EXPECT_EQ(birds[i]->position(), panel->cell_centre(fish.fish_targets[i].row, fish.fish_targets[i].col));
  }
}

TEST_F(Effects, BirdsStayWhenTheirCountDiffersFromTheTargets) {
  VRK_EffectGame& fx = board();
  ToolNeeding fish(doing_fish);
  fish.point = {4, 4};
  fish.fish_targets = {{0, 8}, {0, 0}};
  fx.of_create_fish_active(fish);
  // Leaves two birds for one target. With no valid pairing left, no bird may take off.
  fish.fish_targets.pop_back();
  fx.of_play_fish_arrow(fish);
  // One frame more than a whole flight, so a bird that had started would already be gone.
  harness.step_frames(61);
  EXPECT_NE(fish.sprites[0]->parent(), nullptr);
}

TEST_F(Effects, TheWheelTurnsOnceEveryTwoSecondsUntilTheCallerRemovesIt) {
  VRK_EffectGame& fx = board();
  plat::Node* wheel = fx.of_create_wheel_active({2, 2});
  EXPECT_EQ(wheel->parent(), panel->layer_effect_high);
  EXPECT_EQ(wheel->position(), panel->cell_centre(2, 2));
  // 60 frames are one second, half of a two-second turn, hence 180 degrees.
  harness.step_frames(60);
  EXPECT_NEAR(wheel->rotation(), 180, 1e-2);
  harness.advance(10);
  // The wheel has no end of its own, so whoever created it has to take it off the layer.
  EXPECT_EQ(wheel->parent(), panel->layer_effect_high);
}

TEST_F(Effects, AnEggBurstsOnlyForEggs) {
  VRK_EffectGame& fx = board();
  fx.of_play_particle_egg(1, 1, 3, VRK_CandyCell::tool_bomb);
  // Checked before the other two calls, so it is clear that the bomb added nothing.
  EXPECT_TRUE(particles().empty());
  fx.of_play_particle_egg(1, 1, 3, VRK_CandyCell::tool_egg);
  fx.of_play_particle_egg(1, 1, 4, VRK_CandyCell::tool_luck);
  // The tool chooses between the egg and luck pictures, and the third argument gives the number in
  // the frame name.
  EXPECT_EQ(particles(), (Strings{"particle/particle_egg.plist:effect_egg3.png",
                                  "particle/particle_egg.plist:effect_luck4.png"}));
}

}  // namespace

namespace {

// Adds nothing to the fixture; GoogleTest names a suite after its class, so this gives these tests
// a suite of their own.
class TopAndBombEffects : public effects_test::EffectsFixture {};

TEST_F(TopAndBombEffects, TheColourBombPowerAndTheTwoBombBurstGoOnTheTopLayer) {
  VRK_EffectGame& fx = effects_on(view_test::plain_board(9, 9));
  fx.of_play_power_collect_same(2, 2);
  fx.of_play_same_same_exp(3, 3);
  std::vector<std::string> top;
  for (plat::Node* n : panel->layer_top->children()) {
    if (auto* p = n->as<plat::ParticleSystem>()) top.push_back(effects_test::particle_line(*p));
  }
  // The list has to match exactly, so no other particle system may be on the top layer.
  EXPECT_EQ(top, (std::vector<std::string>{"particle/particle_power_collect_same.plist:particle_collect.png",
                                           "particle/particle_same_same_exp.plist:particle_star_light.png"}));
  EXPECT_TRUE(particles().empty());
  EXPECT_EQ(panel->layer_top->children()[1]->position(), panel->cell_centre(3, 3));
  // Two effects but a single sound: the burst adds none of its own.
  EXPECT_EQ(sounds(), std::vector<std::string>{"music/sound_power_collect.ogg"});
}

TEST_F(TopAndBombEffects, TheBigBombIsTheBombMovieHalfAsLargeAgain) {
  VRK_EffectGame& fx = effects_on(view_test::plain_board(9, 9));
  fx.of_play_movie_bomb(1, 2);
  fx.of_play_movie_bomb_big(1, 2);
  const auto& high = panel->layer_effect_high->children();
  ASSERT_GE(high.size(), 2u);
  // The movies are added in call order, so the ordinary bomb is last but one and the big one last.
  plat::Node* small = high[high.size() - 2];
  plat::Node* big = high.back();
  EXPECT_FLOAT_EQ(small->scale(), panel->symbol_scale_x);
  EXPECT_FLOAT_EQ(big->scale(), 1.5f * panel->symbol_scale_x);
  EXPECT_EQ(big->position(), panel->cell_centre(1, 2));
  EXPECT_EQ(big->local_z(), 9);
  // Both remove themselves at the end of their timeline.
  plat::RefPtr<plat::Node> kept = big;
  harness.advance(3);
  EXPECT_EQ(kept->parent(), nullptr);
}

}  // namespace
