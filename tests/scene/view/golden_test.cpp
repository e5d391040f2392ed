// One picture per kind of board, drawn through the real view on a 480 x 800 screen and compared with a
// golden PNG of the board's square: a plain board, one with every obstacle, one with roads and doors.
// CANDY_UPDATE_GOLDENS=1 rewrites the golden files from the current output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "plat/image.h"
#include "plat/log.h"
#include "plat/renderer.h"
#include "plat/sprite.h"
#include "view_fixture.h"

namespace {

class Golden : public view_test::ViewFixture {
 protected:
  // The board root's square of the frame, drawn after `seconds` of play.
  plat::FrameImage board_picture(double seconds) {
    panel->board_root->set_visible(true);
    harness.advance(seconds);
    plat::Renderer renderer(480, 800);
    renderer.render(plat::Director::instance().running_scene());
    const plat::FrameImage frame = renderer.frame();
    const plat::Rect box = panel->board_root->world_box();
    plat::FrameImage out;
    out.width = int(box.size.width);
    out.height = int(box.size.height);
    const int top = 800 - int(box.origin.y + box.size.height);
    for (int y = 0; y < out.height; ++y) {
      const auto row = frame.rgba.begin() + (std::size_t(top + y) * 480 + std::size_t(box.origin.x)) * 4;
      out.rgba.insert(out.rgba.end(), row, row + std::size_t(out.width) * 4);
    }
    return out;
  }

  // At most 0.5 % of the pixels may differ by more than 8 in a channel.
  void expect_golden(const plat::FrameImage& f, const std::string& name) {
    const std::string path = testing_support::source_dir() + "/tests/scene/view/golden/" + name + ".png";
    if (const char* up = std::getenv("CANDY_UPDATE_GOLDENS"); up && *up == '1') {
      ASSERT_TRUE(plat::write_png(path, f)) << path;
      return;
    }
    const auto golden = plat::load_image(path);
    ASSERT_TRUE(golden) << "no golden " << path << " (run with CANDY_UPDATE_GOLDENS=1 once)";
    ASSERT_EQ(golden->width, f.width);
    ASSERT_EQ(golden->height, f.height);
    std::size_t off = 0;
    for (std::size_t i = 0; i < f.rgba.size(); i += 4) {
      for (int k = 0; k < 4; ++k) {
        if (std::abs(int(f.rgba[i + k]) - int(golden->rgba[i + k])) > 8) {
          ++off;
          break;
        }
      }
    }
    EXPECT_LE(off, f.rgba.size() / 4 / 200) << name << ": " << off << " pixels differ";
  }

  // Every frame and picture the board asked for was in the sheets.
  void expect_no_missing_assets() {
    const auto& missing = plat::Log::instance().missing();
    EXPECT_TRUE(missing.empty()) << missing.front();
  }
};

TEST_F(Golden, OnePicturePerBoardKind) {
  struct Kind {
    const char* name;
    std::function<std::unique_ptr<VRK_CandyScreen>(std::vector<std::string>*)> board;
    bool goods_goal;  // the exits show their arrows only in a level with a goods goal
  };
  const Kind kinds[] = {
      {"plain", [](std::vector<std::string>* bad) { return board_kinds::make_board(board_kinds::plain_text(), bad); }, false},
      {"every_obstacle", board_kinds::every_obstacle, true},
      {"roads_and_doors", board_kinds::roads_and_doors, false},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    g->target = std::make_unique<VRK_CandyTarget>("");
    if (kind.goods_goal) g->target->needed[VRK_CandyTarget::slot_goods12] = 2;
    std::vector<std::string> bad;
    g->screen = kind.board(&bad);
    ASSERT_TRUE(bad.empty()) << bad.front();
    build_current();
    expect_golden(board_picture(0.5), kind.name);
    expect_no_missing_assets();
  }
}

}  // namespace
