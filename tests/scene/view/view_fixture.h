// Fixture of the board view tests: the engine on a fresh scene, the game's sprite sheets, and boards written
// as text (board_kinds.h) that the model root holds while a panel is built on a game layer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board_kinds.h"
#include "model/VRK_CandyManager.h"
#include "plat/director.h"
#include "plat/harness.h"
#include "plat/scene.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelGame.h"
#include "scene/game_sheets.h"
#include "support/game_fixture.h"

namespace view_test {

using board_kinds::set_cell;

// A board of the text's notation (board_kinds.h) with its cells as written.
inline std::unique_ptr<VRK_CandyScreen> make_board(const std::string& text) {
  std::vector<std::string> bad;
  auto board = board_kinds::make_board(text, &bad);
  EXPECT_TRUE(bad.empty()) << "unknown cells: " << bad.front();
  const auto rows = std::count(text.begin(), text.end(), '\n');
  EXPECT_EQ(board->rows, rows) << "board sizes below the model's minimum are raised";
  return board;
}

class ViewFixture : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game_sheets::load_all();
    g->map_dump_folder = writable_ + "dump";
    set_screen(480, 800);
  }
  void TearDown() override {
    panel.reset();
    GameFixture::TearDown();
  }

  // The visible size and the model root's factors for it.
  void set_screen(float w, float h) {
    plat::Director::instance().set_visible_size({w, h});
    g->visible_size = {w, h};
    g->scale_x = w / 480;
    g->scale_y = h / 800;
    g->scale = g->scale_x;
  }

  // Puts the board on the model root and builds a panel on a game layer of a running scene.
  VRK_PanelGame& build(const std::string& board_text) {
    g->screen = make_board(board_text);
    return build_current();
  }
  // The same with the board changed by `edit` first (what the text cannot say: walls, roads, spawn codes).
  template <typename Edit>
  VRK_PanelGame& build_board(const std::string& board_text, Edit edit) {
    g->screen = make_board(board_text);
    edit(*g->screen);
    return build_current();
  }
  VRK_PanelGame& build_current() {
    panel.reset();
    plat::Scene* scene = plat::Scene::create();
    layer = VRK_LayerGame::create();
    scene->add_child(layer);
    plat::Director::instance().run_with_scene(scene);
    harness.step_frames(1);
    panel = std::make_unique<VRK_PanelGame>(layer);
    return *panel;
  }

  VRK_LayerGame* layer = nullptr;
  std::unique_ptr<VRK_PanelGame> panel;
};

// A rows x cols board of candies, row r column c holding colour (r + c) % 4.
inline std::string plain_board(int rows, int cols) {
  std::string text;
  for (int r = rows - 1; r >= 0; --r) {
    for (int c = 0; c < cols; ++c) text += std::to_string((r + c) % 4) + (c + 1 < cols ? " " : "\n");
  }
  return text;
}

}  // namespace view_test
