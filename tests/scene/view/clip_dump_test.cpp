// The clipping region of the candy layer (rows above the spawn points hidden) and the geometry dump.
#include <gtest/gtest.h>

#include <filesystem>

#include "plat/clipping_node.h"
#include "plat/files.h"
#include "plat/renderer.h"
#include "plat/sprite.h"
#include "toolkit/PF.h"
#include "view_fixture.h"

namespace {

using view_test::plain_board;

class Clip : public view_test::ViewFixture {
 protected:
  // The region as text, the top row first.
  std::string region_text() const {
    const auto region = panel->clip_region();
    std::string out;
    for (int r = int(region.size()) - 1; r >= 0; --r) {
      for (std::size_t c = 0; c < region[r].size(); ++c) out += (c ? " " : "") + std::to_string(region[r][c]);
      out += "\n";
    }
    return out;
  }
};

TEST_F(Clip, RegionIsThePlayableCellsAndTheirNeighboursAboveAndBelowSaveWherePiecesEnter) {
  struct Case {
    const char* board;
    const char* region;
  };
  const Case cases[] = {
      // Holes around a playable block: those above and below it are shown, the corners are not.
      {"# # #\n# 1 #\n# 1 #\n# # #\n", "0 1 0\n0 1 0\n0 1 0\n0 1 0\n"},
      // Above a spawn cell (the cannon row) and above a cell refilled through a door: hidden.
      {"N2 # #\n1s 1 1+\n1 1 1\n1 1 1-\n# # #\n", "0 1 0\n1 1 1\n1 1 1\n1 1 1\n1 1 0\n"},
      // A hole directly above a spawn cell stays hidden, though the cell above the hole is playable.
      {"1 1 1\n# 1 1\n1s 1 1\n1 1 1\n", "1 1 1\n0 1 1\n1 1 1\n1 1 1\n"},
  };
  for (const Case& c : cases) {
    build(c.board);
    EXPECT_EQ(region_text(), c.region) << c.board;
    // One stencil square per cell of the region, each a cell wide and centred on its cell.
    int shown = 0;
    for (const auto& row : panel->clip_region()) shown += int(std::count(row.begin(), row.end(), 1));
    EXPECT_EQ(int(panel->clipper->stencil()->children().size()), shown);
  }
  const plat::Node* square = panel->clipper->stencil()->children()[0];
  EXPECT_FLOAT_EQ(square->content_size().width, panel->cell_width);
  EXPECT_FLOAT_EQ(square->position().x, panel->cell_width / 2);
  EXPECT_FLOAT_EQ(square->position().y, panel->cell_height / 2);
}

TEST_F(Clip, ACandyAboveASpawnPointIsHiddenOneOnTheBoardIsDrawn) {
  // Row 3 is a cannon row above spawn cells; row 0 to 2 playable; all empty so only the test candy shows.
  VRK_PanelGame& p = build("N2 N2 N2\n.s .s .s\n. . .\n. . .\n");
  p.board_root->set_visible(true);
  plat::Renderer renderer(480, 800);
  // The pixels of the cell's middle half.
  auto pixels_at = [&](VRK_CellPoint cell) {
    renderer.render(plat::Director::instance().running_scene());
    const plat::FrameImage f = renderer.frame();
    const plat::Vec2 lo = p.symbol_root->to_world(p.cell_centre(cell.row, cell.col) - plat::Vec2{p.cell_width / 4, p.cell_height / 4});
    std::vector<std::uint8_t> out;
    for (int y = int(lo.y); y < int(lo.y + p.cell_height / 2); ++y) {
      for (int x = int(lo.x); x < int(lo.x + p.cell_width / 2); ++x) {
        const std::size_t i = (std::size_t(800 - 1 - y) * 480 + std::size_t(x)) * 4;
        out.insert(out.end(), f.rgba.begin() + i, f.rgba.begin() + i + 4);
      }
    }
    return out;
  };
  for (VRK_CellPoint at : {VRK_CellPoint{3, 1}, VRK_CellPoint{2, 1}}) {
    const auto without = pixels_at(at);
    plat::Sprite* candy = plat::Sprite::create_with_frame_name("f0.png");
    candy->set_position(p.cell_centre(at.row, at.col));
    candy->set_scale(p.symbol_scale_x);
    p.symbol_root->add_child(candy, 1);
    EXPECT_EQ(pixels_at(at) != without, at.row == 2) << "row " << at.row;
    candy->remove_from_parent();
  }
}

TEST_F(Clip, GeometryDumpOfA9x9Board) {
  std::filesystem::create_directories(g->map_dump_folder);
  build(plain_board(9, 9));
  const std::string dump = PF::read_string(g->map_dump_folder, VRK_PanelGame::dump_name);
  const std::vector<std::string> lines = PF::spilt(dump, "\n");
  ASSERT_EQ(lines.size(), 4u + 9u + 1u);
  EXPECT_EQ(lines[0], "map_cell_width = 51.1111");
  EXPECT_EQ(lines[1], "map_cell_height = 51.1111");
  EXPECT_EQ(lines[2], "scale_map_x = 0.399306");
  EXPECT_EQ(lines[3], "scale_map_y = 0.399306");
  EXPECT_EQ(lines[4].rfind("25.5556\t25.5556\t76.6667\t25.5556\t", 0), 0u) << lines[4];
  EXPECT_EQ(lines[12].rfind("25.5556\t434.444\t", 0), 0u) << lines[12];
  for (int i = 4; i < 13; ++i) {
    EXPECT_EQ(PF::spilt(lines[i], "\t").size(), 19u) << "9 pairs and the empty piece after the last tab";
    EXPECT_EQ(lines[i].back(), '\t');
  }
  EXPECT_EQ(lines[13], "");
}

TEST_F(Clip, AnUnwritableDumpFolderIsSilent) {
  // A file where the folder should be: the write fails and the board is built all the same.
  const std::string blocker = writable_ + "not_a_folder";
  PF::save_string("not_a_folder", "x");
  g->map_dump_folder = blocker;
  VRK_PanelGame& p = build(plain_board(9, 9));
  EXPECT_NE(p.symbol_root, nullptr);
  EXPECT_EQ(PF::read_string("not_a_folder"), "x");
  // Nothing was written in the process's current folder either.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "sdcard"));
}

}  // namespace
