// Board positions, clear records and pending activations.
#include <gtest/gtest.h>

#include <vector>

#include "model/VRK_CellPoint.h"

namespace {

// The order is part of the contract as the vectors are compared element by element. A row index
// that grows by one means up, so row 0 is the bottom row.
TEST(CellPoint, AroundListsRightLeftUpDownWithoutBoardTests) {
  // From the corner the list still holds {0, -1} and {-1, 0}, so callers must check the bounds
  // before they index the board with a result.
  EXPECT_EQ(VRK_CellPoint::get_around(0, 0), (std::vector<VRK_CellPoint>{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}));
  EXPECT_EQ(VRK_CellPoint::get_around(4, 7), (std::vector<VRK_CellPoint>{{4, 8}, {4, 6}, {5, 7}, {3, 7}}));
}

TEST(ClearRecord, ResetEmptiesReasonsAndPoint) {
  VRK_CandyCellClear record;
  EXPECT_TRUE(record.reasons.empty());
  EXPECT_EQ(record.point, (VRK_CellPoint{-1, -1}));
  // Both members are moved away from their defaults first, as a reset of an untouched record would
  // prove nothing.
  record.reasons = {ClearReason{reason_line}, ClearReason{reason_plain}};
  record.point = {2, 3};
  record.reset();
  EXPECT_TRUE(record.reasons.empty());
  EXPECT_EQ(record.point, (VRK_CellPoint{-1, -1}));
}

TEST(ToolNeeding, NewRecordHasTheDefaults) {
  const ToolNeeding idle;
  EXPECT_EQ(idle.type, doing_none);
  const ToolNeeding fish(doing_fish);
  EXPECT_EQ(fish.type, doing_fish);
  // The point -1,-1 means unset; 0,0 would be a real cell.
  for (const VRK_CellPoint& p : {fish.point, fish.point2, fish.point3}) EXPECT_EQ(p, (VRK_CellPoint{-1, -1}));
  EXPECT_EQ(fish.colour, -1);
  EXPECT_EQ(fish.stage, 0);
  EXPECT_EQ(fish.fish_colour, -1);
  EXPECT_EQ(fish.same_colour, -1);
  EXPECT_EQ(fish.direction, 0);
  EXPECT_EQ(fish.wheel_node, nullptr);
  EXPECT_FALSE(fish.skip_own_cell);
  EXPECT_TRUE(fish.fish_targets.empty() && fish.sprites.empty() && fish.same_targets.empty() &&
              fish.same_same_targets.empty());
}

TEST(ToolNeeding, CopySharesNodesButNotLists) {
  // The nodes are only compared, never dereferenced.
  int a = 0, b = 0;
  // Two local ints supply distinct addresses, so no real node has to be built.
  EffectNode* node_a = reinterpret_cast<EffectNode*>(&a);
  EffectNode* node_b = reinterpret_cast<EffectNode*>(&b);
  ToolNeeding original(doing_same);
  original.same_targets = {{1, 1}, {2, 2}};
  original.sprites = {node_a, node_b};
  original.wheel_node = node_a;
  ToolNeeding copy = original;
  // Shrinking the copy's lists would show up in the original if they shared storage; the pointers
  // inside them still name the same nodes.
  copy.same_targets.clear();
  copy.sprites.pop_back();
  EXPECT_EQ(original.same_targets.size(), 2u);
  EXPECT_EQ(original.sprites, (std::vector<EffectNode*>{node_a, node_b}));
  EXPECT_EQ(copy.sprites.front(), node_a);
  EXPECT_EQ(copy.wheel_node, original.wheel_node);
}

}  // namespace
