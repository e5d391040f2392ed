/*
 * Checks the timing, end position, flags, scale and landing sound of a candy sprite's falls, swaps
 * and jumps, one rendered frame at a time. A test makes a sprite without a panel, puts it in an
 * empty running scene, gives it a path and starts a movement, then steps the harness and looks at
 * the sprite. Expected frames come from turning a distance into seconds with cells and seconds
 * into a frame with end_frame. The fall tests must fill down_path before calling VRK_do_down_path,
 * because that call reads the path.
 */
#include "scene/VRK_SpriteCandy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/VRK_CandyManager.h"
#include "plat/audio.h"
#include "plat/director.h"
#include "plat/harness.h"
#include "plat/scene.h"
#include "support/game_fixture.h"

namespace {

// Without a panel the sprite moves in its own 128-unit cells at scale 1.
constexpr float kCell = 128;

// Rows count upwards, so a fall goes to smaller row numbers: centre(2, 1) is (192, 320), and
// centre(1, 1) lies 128 units below it.
plat::Vec2 centre(int row, int col) { return {(col + 0.5f) * kCell, (row + 0.5f) * kCell}; }

// The frame in which an action of `seconds` started between frames ends (60 frames a second).
int end_frame(double seconds) { return static_cast<int>(std::ceil(seconds * 60 - 1e-6)); }

// Seconds needed to fall n cells at 600 units a second. One cell takes 128 / 600 = 0.2133 s, which
// is 12.8 frames, so end_frame puts the arrival in frame 13; three cells take 38.4 frames and
// arrive in frame 39.
double cells(double n) { return n * kCell / 600.0; }

class SpriteCandyTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    scene_ = run_empty_scene();
  }

  VRK_SpriteCandy* make(const std::string& frame = "symbol0.png") {
    VRK_SpriteCandy* sprite = VRK_SpriteCandy::createWithSpriteFrameName(frame, nullptr);
    // Creation leaves frame_name empty, so it is filled in here to agree with the picture.
    sprite->frame_name = frame;
    scene_->add_child(sprite, 1);
    return sprite;
  }

  // Steps frames until `flag` is false; the number of frames stepped (-1 after `limit`).
  int frames_until_clear(const bool& flag, int limit = 600) {
    // The flag is a reference, so each pass sees what the sprite's actions have just done to it. A
    // frame is stepped before the first look, so a flag that is already clear gives 1 and not 0.
    for (int f = 1; f <= limit; ++f) {
      harness.step_frames(1);
      if (!flag) return f;
    }
    return -1;
  }

  int land_sounds() const {
    int n = 0;
    // Counts in the shared audio log, so the result covers the landings of every sprite in the
    // test, not of one sprite.
    for (const plat::AudioCall& c : plat::Audio::instance().log()) {
      if (c.op == plat::AudioOp::PlayEffect && c.path == VRK_SpriteCandy::kLandSound) ++n;
    }
    return n;
  }

  plat::Scene* scene_ = nullptr;
};

TEST_F(SpriteCandyTest, CreationStartsWithNoMovementAndAnEmptyNameMakesNoSprite) {
  VRK_SpriteCandy* sprite = VRK_SpriteCandy::createWithSpriteFrameName("symbol0.png", nullptr);
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->down_path.empty());
  EXPECT_EQ(sprite->hidden_start, (VRK_CellPoint{-1, -1}));
  EXPECT_EQ(sprite->hidden_rows, 0);
  EXPECT_FALSE(sprite->downing || sprite->downing_2 || sprite->jumping || sprite->spare);
  EXPECT_EQ(sprite->symbol_code, -1);
  EXPECT_EQ(sprite->frame_name, "");
  // An empty name yields a null pointer rather than a blank sprite, so a caller must check the
  // result before using it.
  EXPECT_EQ(VRK_SpriteCandy::createWithSpriteFrameName("", nullptr), nullptr);
}

struct FallCase {
  const char* name;
  std::vector<VRK_CellPoint> path;
  VRK_CellPoint hidden_start;
  int hidden_rows;
  plat::Vec2 start;     // where the sprite is at the first frame of the fall
  // Only the vertical distance sets the time: a diagonal slide of one row counts as 1 cell
  // although the sprite travels further.
  double arrive_cells;  // the fall's time in vertical cells
  double shown_cells;   // when a hidden piece shows (-1: never hidden)
  double first_cells;   // the first step's time in vertical cells
};

class FallTiming : public SpriteCandyTest, public ::testing::WithParamInterface<FallCase> {};

// Follows one fall from its first frame to its landing. The sprite is placed on the path's first
// cell, but a new piece or one coming through a door is moved to its real start by the fall
// itself, which is why the expected start is a separate field.
TEST_P(FallTiming, ArrivesAfterItsDistanceAtSixHundredUnitsASecondAndClearsTheFlags) {
  const FallCase& c = GetParam();
  VRK_SpriteCandy* sprite = make();
  sprite->set_position(centre(c.path.front().row, c.path.front().col));
  sprite->down_path = c.path;
  sprite->hidden_start = c.hidden_start;
  sprite->hidden_rows = c.hidden_rows;
  EXPECT_FLOAT_EQ(sprite->VRK_do_down_path(false), 0.1f);
  EXPECT_TRUE(sprite->downing);
  EXPECT_TRUE(sprite->downing_2);
  EXPECT_EQ(sprite->visible(), c.shown_cells < 0);

  harness.step_frames(1);
  const plat::Vec2 first = sprite->position();
  // One frame of travel from the start, towards the first target.
  const VRK_CellPoint& t = c.path[1];
  const plat::Vec2 to = centre(t.row, t.col);
  // The share of the first step covered in one frame. For one cell it is 0.01667 / 0.2133 = 0.078,
  // or 10 of 128 units; for a first step of two cells it is half that share of twice the distance,
  // again 10 units.
  const double f = (1.0 / 60) / cells(c.first_cells);
  EXPECT_NEAR(first.x, c.start.x + (to.x - c.start.x) * f, 0.1);
  EXPECT_NEAR(first.y, c.start.y + (to.y - c.start.y) * f, 0.1);

  const int arrive = end_frame(cells(c.arrive_cells));
  // Zero means there is nothing to wait for, and -1 means the piece is hidden and its first
  // visible frame is still to be found.
  int shown_at = c.shown_cells < 0 ? 0 : -1;
  // Starts at 2 because one frame has been stepped above. The flag must hold in every frame before
  // the arrival, so a fall that ends early fails here with its frame number.
  for (int frame = 2; frame <= arrive; ++frame) {
    harness.step_frames(1);
    if (shown_at < 0 && sprite->visible()) shown_at = frame;
    if (frame < arrive) {
      ASSERT_TRUE(sprite->downing) << "frame " << frame;
    }
  }
  EXPECT_FALSE(sprite->downing);
  EXPECT_FALSE(sprite->downing_2);
  if (c.shown_cells >= 0) {
    EXPECT_EQ(shown_at, end_frame(cells(c.shown_cells)));
  }
  EXPECT_EQ(land_sounds(), 1);
}

// A new piece starts hidden_rows + 1 rows above its spawn cell and shows after falling hidden_rows
// cells. With spawn row 5 and hidden_rows 2 it starts in row 8, shows in row 6 after 2 cells
// (frame 26) and reaches row 4 after 4 cells (frame 52).
INSTANTIATE_TEST_SUITE_P(
    Paths, FallTiming,
    ::testing::Values(
        FallCase{"ThreeCellsStraightDown", {{5, 2}, {4, 2}, {3, 2}, {2, 2}}, {-1, -1}, 0, centre(5, 2), 3, -1, 1},
        FallCase{"OneDiagonalSlide", {{3, 2}, {2, 3}}, {-1, -1}, 0, centre(3, 2), 1, -1, 1},
        // Made at the spawn cell (5, 2) and resting there: starts two rows above it, shows one row above it.
        FallCase{"FirstNewPiece", {{5, 2}, {5, 2}}, {5, 2}, 1, centre(7, 2), 2, 1, 2},
        FallCase{"SecondNewPieceFallingOneMore", {{5, 2}, {4, 2}}, {5, 2}, 2, centre(8, 2), 4, 2, 4},
        // Handed through a door from (2, 1) to the refilled cell (6, 4): appears two rows above it.
        FallCase{"DoorToAnotherColumn", {{2, 1}, {6, 4}}, {-1, -1}, 0, centre(8, 4), 2, -1, 2},
        FallCase{"DoorThenFallingOn", {{2, 1}, {6, 4}, {5, 4}}, {-1, -1}, 0, centre(8, 4), 3, -1, 2}),
    [](const ::testing::TestParamInfo<FallCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteCandyTest, TheSquashPlaysAfterTheFlagsAreClearAndEndsOnTheCellAtTheSymbolScale) {
  VRK_SpriteCandy* sprite = make();
  sprite->set_position(centre(3, 1));
  sprite->down_path = {{3, 1}, {2, 1}};
  sprite->VRK_do_down_path(false);
  const int arrive = frames_until_clear(sprite->downing);
  EXPECT_EQ(arrive, end_frame(cells(1)));
  EXPECT_FALSE(sprite->downing_2);
  ASSERT_NE(sprite->action_by_tag(VRK_SpriteCandy::kMoveTag), nullptr);

  // The squash: its first stage of 0.08 s squeezes to (1.2, 0.8) and dips 12 units.
  const int squash_start = arrive;
  // The squash is timed from the exact end of the fall, 0.2133 s, and not from frame 13, which is
  // at 0.2167 s. Counting from the frame would let the rounding add up.
  const double arrived_at = cells(1);
  // 0.2133 + 0.08 = 0.2933 s is 17.6 frames, so the first stage ends in frame 18, five frames
  // after the arrival.
  const int first_part_end = end_frame(arrived_at + 0.08);
  harness.step_frames(first_part_end - squash_start);
  // (The frame that ends it has already begun the next part by the time left over.)
  EXPECT_NEAR(sprite->scale_x(), 1.2, 5e-3);
  EXPECT_NEAR(sprite->scale_y(), 0.8, 5e-3);
  EXPECT_NEAR(sprite->position().y, centre(2, 1).y - 12, 0.3);

  // 0.2133 + 0.56 = 0.7733 s is 46.4 frames, so the action must still be there in frame 46 and
  // gone in frame 47.
  const int squash_end = end_frame(arrived_at + 0.56);
  harness.step_frames(squash_end - first_part_end - 1);
  EXPECT_NE(sprite->action_by_tag(VRK_SpriteCandy::kMoveTag), nullptr);
  harness.step_frames(1);
  EXPECT_EQ(sprite->action_by_tag(VRK_SpriteCandy::kMoveTag), nullptr);
  EXPECT_FLOAT_EQ(sprite->scale_x(), 1);
  EXPECT_FLOAT_EQ(sprite->scale_y(), 1);
  EXPECT_EQ(sprite->position(), centre(2, 1));
}

TEST_F(SpriteCandyTest, APathOfOneCellPlaysNothingAndKeepsTheFlags) {
  VRK_SpriteCandy* sprite = make();
  sprite->down_path = {{2, 2}};
  // Set beforehand to show that a path too short to move along leaves the state of another
  // movement alone.
  sprite->jumping = true;
  sprite->VRK_do_down_path(false);
  EXPECT_FALSE(sprite->downing);
  EXPECT_TRUE(sprite->jumping);
  EXPECT_EQ(sprite->running_action_count(), 0u);
}

TEST_F(SpriteCandyTest, ASecondFallStopsTheFirstAndItsSquash) {
  VRK_SpriteCandy* sprite = make();
  sprite->set_position(centre(4, 0));
  sprite->down_path = {{4, 0}, {3, 0}};
  sprite->VRK_do_down_path(false);
  harness.step_frames(end_frame(cells(1)));
  ASSERT_FALSE(sprite->downing);
  sprite->down_path = {{3, 0}, {2, 0}};
  sprite->VRK_do_down_path(false);
  // One action and not two: the new fall has replaced the squash still running from the first
  // landing, so the two cannot pull at the position and scale together.
  EXPECT_EQ(sprite->running_action_count(), 1u);
  EXPECT_EQ(frames_until_clear(sprite->downing), end_frame(cells(1)));
  harness.step_frames(end_frame(0.56));
  EXPECT_EQ(sprite->position(), centre(2, 0));
  EXPECT_EQ(sprite->running_action_count(), 0u);
}

TEST_F(SpriteCandyTest, AMoveStoneKeepsItsScaleWhenItStartsToFall) {
  for (const char* frame : {"move_stone1.png", "move_stone2.png", "symbol3.png"}) {
    VRK_SpriteCandy* sprite = make(frame);
    sprite->set_scale(0.5f);
    sprite->set_position(centre(4, 0));
    sprite->down_path = {{4, 0}, {3, 0}};
    sprite->VRK_do_down_path(false);
    // An ordinary piece is put back to the symbol scale as its fall begins, while the two move
    // stones keep the 0.5 they had.
    EXPECT_FLOAT_EQ(sprite->scale_x(), std::string(frame) == "symbol3.png" ? 1.0f : 0.5f) << frame;
  }
}

TEST_F(SpriteCandyTest, ARowLandingTogetherPlaysTheLandingSoundOnce) {
  std::vector<VRK_SpriteCandy*> row;
  for (int col = 0; col < 5; ++col) {
    VRK_SpriteCandy* sprite = make();
    sprite->set_position(centre(3, col));
    sprite->down_path = {{3, col}, {2, col}};
    sprite->VRK_do_down_path(false);
    row.push_back(sprite);
  }
  // All five fall one cell from the same moment and so land in the same frame, 13, yet the log
  // holds a single sound.
  harness.step_frames(end_frame(cells(1)));
  EXPECT_EQ(land_sounds(), 1);
}

TEST_F(SpriteCandyTest, AJumpThatStopsAFallClearsTheFallFlags) {
  VRK_SpriteCandy* sprite = make();
  sprite->set_position(centre(6, 0));
  sprite->down_path = {{6, 0}, {5, 0}, {4, 0}, {3, 0}};
  sprite->VRK_do_down_path(false);
  harness.step_frames(2);
  // The returned 1.0 is not the length of the jump, which is over after 0.5 s, or 30 frames.
  EXPECT_FLOAT_EQ(sprite->do_jump(centre(1, 4), 0), 1.0f);
  // These are already clear before another frame is stepped, so the jump itself resets them; the
  // stopped fall can no longer reach its own end calls.
  EXPECT_FALSE(sprite->downing);
  EXPECT_FALSE(sprite->downing_2);
  EXPECT_TRUE(sprite->jumping);
  EXPECT_EQ(frames_until_clear(sprite->jumping), end_frame(0.5));
  EXPECT_EQ(sprite->position(), centre(1, 4));
  // The stopped fall never clears or sets anything later, nor plays its landing.
  harness.step_frames(60);
  EXPECT_FALSE(sprite->downing || sprite->downing_2 || sprite->jumping);
  EXPECT_EQ(land_sounds(), 0);
}

TEST_F(SpriteCandyTest, AFallThatStopsAJumpClearsTheJumpFlag) {
  VRK_SpriteCandy* sprite = make();
  sprite->set_position(centre(6, 0));
  sprite->do_jump(centre(1, 4), 0);
  harness.step_frames(3);
  sprite->down_path = {{6, 0}, {5, 0}};
  sprite->VRK_do_down_path(false);
  EXPECT_FALSE(sprite->jumping);
  EXPECT_TRUE(sprite->downing);
}

TEST_F(SpriteCandyTest, ASwapMovesInItsTimeAndPulsesBesideIt) {
  VRK_SpriteCandy* sprite = make();
  sprite->set_position(centre(2, 2));
  // Returns 1.0 although the move lasts 0.2 s. The position is reached in frame 12, while the
  // pulse runs under its own tag until frame 24.
  EXPECT_FLOAT_EQ(sprite->do_move(nullptr, 0.2, centre(2, 3)), 1.0f);
  EXPECT_TRUE(sprite->downing && sprite->downing_2);
  ASSERT_NE(sprite->action_by_tag(VRK_SpriteCandy::kPulseTag), nullptr);
  harness.step_frames(end_frame(0.2) - 1);
  EXPECT_TRUE(sprite->downing);
  // One frame before the peak the scale is still a little under 1.2, hence the wide tolerance.
  EXPECT_NEAR(sprite->scale_x(), 1.2, 0.05);
  harness.step_frames(1);
  EXPECT_FALSE(sprite->downing || sprite->downing_2);
  EXPECT_EQ(sprite->position(), centre(2, 3));
  // The move's instant scale set to S, then the pulse brings it back from 1.2 S over another 0.2 s.
  harness.step_frames(end_frame(0.4) - end_frame(0.2));
  EXPECT_EQ(sprite->action_by_tag(VRK_SpriteCandy::kPulseTag), nullptr);
  EXPECT_FLOAT_EQ(sprite->scale_x(), 1);
}

TEST_F(SpriteCandyTest, ARefusedSwapGoesThereAndBack) {
  VRK_SpriteCandy* sprite = make();
  sprite->set_position(centre(2, 2));
  sprite->VRK_do_move_without_exchange(0.15, centre(3, 2), centre(2, 2));
  harness.step_frames(end_frame(0.15));
  EXPECT_EQ(sprite->position(), centre(3, 2));
  // Reaching the far cell is only half way: the flags stay set until the sprite is back, nine
  // frames later.
  EXPECT_TRUE(sprite->downing);
  EXPECT_EQ(frames_until_clear(sprite->downing), end_frame(0.3) - end_frame(0.15));
  EXPECT_EQ(sprite->position(), centre(2, 2));
  EXPECT_FALSE(sprite->downing_2);
}

TEST_F(SpriteCandyTest, TheEndCallsClearOneFlagEach) {
  VRK_SpriteCandy* sprite = make();
  sprite->downing = sprite->downing_2 = sprite->jumping = true;
  // Both calls are instant, so the whole sequence finishes within the one frame stepped below, and
  // downing_2 is left for its own end call.
  sprite->run_action(plat::act::seq(sprite->cf_end(), sprite->VRK_cf_end_jump()));
  harness.step_frames(1);
  EXPECT_FALSE(sprite->downing);
  EXPECT_TRUE(sprite->downing_2);
  EXPECT_FALSE(sprite->jumping);
  sprite->run_action(sprite->VRK_cf_end_2());
  harness.step_frames(1);
  EXPECT_FALSE(sprite->downing_2);
  sprite->down_path = {{1, 1}, {0, 1}};
  sprite->hidden_rows = 2;
  sprite->VRK_of_clear_down_info();
  EXPECT_TRUE(sprite->down_path.empty());
  EXPECT_EQ(sprite->hidden_rows, 0);
}

}  // namespace
