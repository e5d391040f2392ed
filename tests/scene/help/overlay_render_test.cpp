// The tutorial cover as drawn: the open cells show through, everything else is darkened.
#include <gtest/gtest.h>

#include "plat/director.h"
#include "plat/renderer.h"
#include "scene/view/view_fixture.h"

namespace {

// Draws the same board before, during and after the tutorial and compares the same pixels, so no
// exact colour has to be known.
class OverlayRender : public view_test::ViewFixture {
 protected:
  // The brightness (0..765) of the frame's pixel under the centre of a cell.
  static int brightness(const plat::FrameImage& image, const VRK_PanelGame& p, int row, int col) {
    const plat::Vec2 w = p.symbol_root->to_world(p.cell_centre(row, col));
    const int x = static_cast<int>(w.x);
    // The frame's rows run from the top down and world y from the bottom up: with 800 rows, y 100
    // is row 699. Each pixel takes 4 bytes, of which the fourth is left out of the sum.
    const int y = image.height - 1 - static_cast<int>(w.y);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2];
  }

  plat::FrameImage draw() {
    plat::Renderer renderer(480, 800);
    renderer.render(plat::Director::instance().running_scene());
    return renderer.frame();
  }
};

TEST_F(OverlayRender, OpenCellsShowThroughAndTheRestIsDark) {
  VRK_PanelGame& p = build(view_test::plain_board(6, 6));
  p.board_root->set_visible(true);
  harness.step_frames(1);
  const plat::FrameImage plain = draw();

  VRK_CandyScreen& s = *g->screen;
  s.help_on = true;
  s.help_png_begin = "help_2.png";
  for (auto& row : s.help_mask) std::fill(row.begin(), row.end(), 0);
  s.help_mask[1][2] = s.help_mask[1][3] = 1;
  s.help_points = {{1, 2}, {1, 3}};
  p.VRK_of_create_help();
  harness.step_frames(1);
  const plat::FrameImage covered = draw();

  for (int col : {2, 3}) EXPECT_EQ(brightness(covered, p, 1, col), brightness(plain, p, 1, col)) << col;
  // (1, 1) and (1, 4) touch the hole on either side, so one cut a cell too wide shows up here.
  for (const auto& [row, col] : {std::pair{0, 0}, {1, 1}, {1, 4}, {5, 5}}) {
    EXPECT_LT(brightness(covered, p, row, col), brightness(plain, p, row, col) / 2) << row << "," << col;
  }

  p.of_help_end();
  // Six frames let the picture's fade end, so that the whole overlay is gone.
  harness.step_frames(6);
  const plat::FrameImage after = draw();
  EXPECT_EQ(brightness(after, p, 5, 5), brightness(plain, p, 5, 5));
}

}  // namespace
