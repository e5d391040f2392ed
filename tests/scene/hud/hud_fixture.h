// Fixture of the HUD and bottom-bar tests: a board written as text (see the board view fixture) under a
// bare game layer that owns its board panel, goals read from a level text, and the panel under test built
// on that layer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/VRK_CandyManager.h"
#include "plat/label.h"
#include "plat/ui.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelDown.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_PanelUp.h"
#include "scene/view/view_fixture.h"

namespace hud_test {

// The text a label or text widget shows ("" for anything else).
inline std::string text_of(const plat::Node* node) {
  if (const auto* widget = dynamic_cast<const plat::TextWidget*>(node)) return widget->string();
  if (const auto* label = dynamic_cast<const plat::Label*>(node)) return label->string();
  return "";
}

// A level text of goals: "key=value" pairs of the goal keys of the level format.
inline std::string goal_text(const std::vector<std::pair<std::string, std::int64_t>>& goals) {
  std::string text;
  for (const auto& [key, value] : goals) text += "[" + key + "]" + std::to_string(value) + "[" + key + "]\n";
  return text;
}

class HudFixture : public view_test::ViewFixture {
 protected:
  void TearDown() override {
    up.reset();
    down.reset();
    ViewFixture::TearDown();
  }

  // The level's goals and limits: a move level when moves >= 1, else a timed level of `seconds`.
  void level(const std::vector<std::pair<std::string, std::int64_t>>& goals, std::int64_t moves,
             std::int64_t seconds = 0) {
    g->target = std::make_unique<VRK_CandyTarget>(goal_text(goals));
    g->target->of_set_level_start(0, 0);
    g->moves_total = g->moves_left = moves;
    g->time_total = g->time_left = moves >= 1 ? 0 : seconds;
  }

  // Builds the board of the text as the layer's own board panel.
  VRK_PanelGame& board(const std::string& text) {
    build(text);
    layer->panel_game = std::move(panel);
    return *layer->panel_game;
  }

  VRK_PanelUp& open_up() {
    up = std::make_unique<VRK_PanelUp>(layer);
    return *up;
  }
  VRK_PanelDown& open_down() {
    down = std::make_unique<VRK_PanelDown>(layer);
    return *down;
  }

  std::int64_t& score() { return g->target->progress[VRK_CandyTarget::slot_score]; }

  std::unique_ptr<VRK_PanelUp> up;
  std::unique_ptr<VRK_PanelDown> down;
};

}  // namespace hud_test
