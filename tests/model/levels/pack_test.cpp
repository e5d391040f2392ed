// Every level of the packaged stage list loads through the model without a note from the loader, and
// the pack has the shape the group page expects.
#include <gtest/gtest.h>

#include "levels_test_support.h"
#include "model/VRK_CandyRadio.h"
#include "model/VRK_CandyScreenLoader.h"
#include "model/VRK_CandyStage.h"
#include "plat/files.h"
#include "toolkit/PF.h"

using namespace levels_test;

namespace {

class PackTest : public testing_support::ServicesFixture {};

TEST_F(PackTest, EveryLevelLoads) {
  plat::Files& files = plat::Files::instance();
  VRK_CandyStage stage("001");
  stage.of_init(files.read_text(files.full_path(VRK_CandyStage::of_asset_name("001"))));
  ASSERT_GE(stage.groups.size(), 5u);
  EXPECT_GE(stage.groups[3].last, 48);
  EXPECT_EQ(static_cast<std::int64_t>(stage.points.size()), stage.groups.back().last);
  EXPECT_LT(stage.groups.back().last - stage.groups.back().first + 1, stage.groups[0].last - stage.groups[0].first + 1);
  int with_board_file = 0;
  int with_tutorial = 0;
  for (const VRK_CandyStagePoint& point : stage.points) {
    SCOPED_TRACE(point.name);
    std::srand(static_cast<unsigned>(point.number));
    const auto texts = VRK_CandyScreenLoader::of_read_level_texts(point.name);
    ASSERT_GE(texts.level.size(), 20u);
    const VRK_CandyScreen screen(texts.level, texts.board);
    for (const VRK_LoadNote& note : screen.load_notes) ADD_FAILURE() << note.key << ": " << note.text;
    const long moves = std::atol(PF::key(texts.level, "moves_total").c_str());
    const long time = std::atol(PF::key(texts.level, "time_total").c_str());
    EXPECT_TRUE(moves > 0 || time > 0);
    EXPECT_GT(screen.used_rows, 0);
    with_board_file += texts.board.size() > 9 ? 1 : 0;
    with_tutorial += screen.help_on ? 1 : 0;
    for (const char* key : {"radio", "radio_egg", "radio_egg_good"}) {
      EXPECT_TRUE(VRK_CandyRadio::of_unknown_keys(PF::key(texts.level, key)).empty()) << key;
    }
  }
  EXPECT_GT(with_board_file, 0);
  EXPECT_GT(with_tutorial, 0);
  EXPECT_TRUE(stage.points[0].opened);
}

}  // namespace
