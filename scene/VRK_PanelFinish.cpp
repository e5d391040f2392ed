#include "scene/VRK_PanelFinish.h"

#include "dialogs/VRK_DialogPub.h"
#include "model/PlayTrace.h"
#include "model/VRK_CandyManager.h"
#include "plat/director.h"
#include "plat/label.h"
#include "plat/layout.h"
#include "plat/timeline.h"
#include "plat/ui.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_PanelUp.h"
#include "toolkit/ui/PUI.h"

namespace {

void set_text(plat::Node* node, const std::string& text) {
  if (auto* widget = dynamic_cast<plat::TextWidget*>(node)) widget->set_string(text);
  else if (auto* label = dynamic_cast<plat::Label*>(node)) label->set_string(text);
}

template <class F>
void bind(plat::Node* root, const char* name, VRK_PanelFinish* panel, F handler) {
  if (auto* button = dynamic_cast<plat::Button*>(PUI::VRK_of_find_by_name(root, name))) {
    button->add_click_listener(panel, handler);
  }
}

}  // namespace

VRK_PanelFinish::VRK_PanelFinish(VRK_LayerGame* layer) : layer_game(layer) {
  won = g->target && g->target->is_passed();
  VRK_of_init_ui();
}

void VRK_PanelFinish::VRK_of_init_ui() {
  if (layer_game->panel_game && layer_game->panel_game->board_root) {
    layer_game->panel_game->board_root->set_visible(false);
  }
  if (layer_game->panel_up && layer_game->panel_up->panel_root) layer_game->panel_up->panel_root->set_visible(false);

  const char* layout = won ? kWinLayout : kFailLayout;
  panel_root = plat::Layout::load(layout);
  layer_game->add_child(panel_root, kZ);
  panel_root->set_scale(g->scale, g->scale_y);
  panel_root->set_position(0, 0);
  plat::Timeline* timeline = plat::Layout::load_timeline(layout);
  panel_root->run_action(timeline);
  timeline->play(0, -1, false);

  bind(panel_root, "button_retry", this, &VRK_PanelFinish::on_retry);
  bind(panel_root, "button_home", this, &VRK_PanelFinish::on_menu);
  if (won) {
    bind(panel_root, "button_next", this, &VRK_PanelFinish::on_next);
    const bool next_open = g->stage && g->stage->of_can_open_next(static_cast<int>(g->level));
    if (plat::Node* next = PUI::VRK_of_find_by_name(panel_root, "button_next")) next->set_visible(next_open);
  } else {
    bind(panel_root, "button_group", this, &VRK_PanelFinish::on_group);
  }
  if (g->stage) {
    set_text(PUI::VRK_of_find_by_name(panel_root, "label_level"),
             g->stage->of_get_game_group_level_string(static_cast<int>(g->level)));
  }
  if (g->target) {
    set_text(PUI::VRK_of_find_by_name(panel_root, "label_score"),
             std::to_string(g->target->progress[VRK_CandyTarget::slot_score]));
  }
  for (const char* star : {"xx1", "xx2", "xx3"}) {
    if (plat::Node* node = PUI::VRK_of_find_by_name(panel_root, star)) node->set_visible(false);
  }
  play_trace::panel(won);
}

// Each handler keeps what it needs before acting: the action closes the scene and retires this panel.
void VRK_PanelFinish::on_retry(plat::Ref*) {
  VRK_LayerGame* layer = layer_game;
  g->play_sound(VRK_DialogPub::kClickSound);
  layer->doVRK_DialogAction(nullptr, action_finish_retry);
}

void VRK_PanelFinish::on_next(plat::Ref*) {
  VRK_LayerGame* layer = layer_game;
  g->play_sound(VRK_DialogPub::kClickSound);
  layer->doVRK_DialogAction(nullptr, action_finish_next);
}

void VRK_PanelFinish::on_menu(plat::Ref*) {
  VRK_LayerGame* layer = layer_game;
  g->play_sound(VRK_DialogPub::kClickSound);
  layer->doVRK_DialogAction(nullptr, action_finish_menu);
}

void VRK_PanelFinish::on_group(plat::Ref*) {
  VRK_LayerGame* layer = layer_game;
  g->play_sound(VRK_DialogPub::kClickSound);
  layer->doVRK_DialogAction(nullptr, action_finish_menu);
  plat::Director::instance().pop_scene();
}
