/*
 * Shows a goal panel over a black backdrop and starts the level when the panel leaves. The
 * constructor builds the nodes and queues the slide, whose last step calls on_play; a tap anywhere
 * on the panel calls it earlier. The `closing` flag is shared by both ways, so the level is
 * started once. The slide out then calls the layer's of_start and finally of_remove, which drops
 * the nodes, so this object has to live until that last step.
 */
#include "scene/VRK_PanelTarget.h"

#include <string>

#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/label.h"
#include "plat/menu.h"
#include "plat/sprite.h"
#include "scene/VRK_LayerGame.h"
#include "toolkit/ui/PUI.h"

VRK_PanelTarget::VRK_PanelTarget(VRK_LayerGame* layer) : layer_game(layer) {
  closing = false;
  VRK_of_init_ui();
}

float VRK_PanelTarget::first_goal_x(int n) {
  // On a panel 480 wide with steps of 80, this centres up to three goals: 240 for one, 200 and 280
  // for two, and 160, 240 and 320 for three. A fourth would stand at 400.
  if (n == 1) return 240;
  if (n == 2) return 200;
  return 160;
}

void VRK_PanelTarget::VRK_of_init_ui() {
  const plat::Size vs = g->visible_size;
  const float w = vs.width;
  const float h = vs.height;
  const float sx = g->scale_x;
  backdrop = PUI::VRK_of_create_sprite_by_rect(layer_game, plat::Rect{0, 0, w, h}, kBackdrop, kZ);
  panel = PUI::VRK_of_create_sprite_by_position(layer_game, -w, h / 2, kWidth * sx, kHeight * sx, kPanel, kZ);
  // This sequence is not stopped by an early tap. When it reaches its own on_play later, the
  // `closing` flag turns that call into nothing.
  panel->run_action(plat::act::seq(plat::act::move_to(kSlideIn, {w / 2 + kOvershoot * sx, h / 2}),
                                   plat::act::move_to(kSwing, {w / 2 - kOvershoot * sx, h / 2}),
                                   plat::act::move_to(kSwing, {w / 2, h / 2}), plat::act::delay(kHold),
                                   plat::act::call(this, &VRK_PanelTarget::on_play)));
  PUI::create_number("number_target_level", panel, kLevelX, kLevelY, 1, std::to_string(g->level), -5);
  g->play_sound(kInSound);

  menu = plat::Menu::create();
  menu->set_position(0, 0);
  panel->add_child(menu, 3);
  auto* tap = plat::ImageEntry::create(kTapArea, kTapArea, kTapArea, [this](plat::Ref*) { on_play(); });
  // The entry covers the full width and height of the panel and is its child, so the touch area
  // slides along with it.
  PUI::of_set_menuitemimage(menu, kWidth / 2, kHeight / 2, kWidth, kHeight, 1, tap);
  VRK_VRK_of_init_targets();
}

void VRK_PanelTarget::VRK_VRK_of_init_targets() {
  if (!g->target) return;
  const auto& goals = g->target->list;
  const int n = static_cast<int>(goals.size());
  const float first = first_goal_x(n);
  for (int i = 0; i < n; ++i) {
    const auto& goal = *goals[static_cast<std::size_t>(i)];
    const float x = first + kGoalStep * static_cast<float>(i);
    PUI::VRK_of_create_sprite_by_position_frame(panel, x, kGoalIconY, goal.icon, 1)->set_scale(0.5f);
    // A goal without a needed count is shown as 0.
    const std::string count = std::to_string(goal.needed ? *goal.needed : 0);
    if (auto* number = PUI::create_number("number_text", panel, x, kGoalCountY, 3, count, -6)) number->set_scale(0.7f);
  }
}

void VRK_PanelTarget::on_play() {
  if (closing) return;
  closing = true;
  menu->set_enabled(false);
  panel->run_action(plat::act::seq(plat::act::move_to(kSlideOut, {2 * g->visible_size.width, panel->position().y}),
                                   plat::act::call(layer_game, &VRK_LayerGame::of_start),
                                   plat::act::call(this, &VRK_PanelTarget::of_remove)));
}

void VRK_PanelTarget::of_remove() {
  // The members are cleared before the nodes are removed, so nothing reached during the removal
  // finds a pointer to a node on its way out. This runs as a step of the panel's own action. The
  // menu is a child of the panel and goes with it.
  plat::Sprite* back = backdrop;
  plat::Sprite* shown = panel;
  backdrop = nullptr;
  panel = nullptr;
  menu = nullptr;
  if (back) back->remove_from_parent();
  if (shown) shown->remove_from_parent();
}
