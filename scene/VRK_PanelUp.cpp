#include "scene/VRK_PanelUp.h"

#include "model/VRK_CandyManager.h"
#include "plat/label.h"
#include "plat/layout.h"
#include "plat/ui.h"
#include "scene/VRK_LayerGame.h"
#include "toolkit/ui/PUI.h"

namespace {

void set_text(plat::Node* node, const std::string& text) {
  if (auto* widget = dynamic_cast<plat::TextWidget*>(node)) widget->set_string(text);
  else if (auto* label = dynamic_cast<plat::Label*>(node)) label->set_string(text);
}

}  // namespace

VRK_PanelUp::VRK_PanelUp(VRK_LayerGame* layer) : layer_game(layer) {
  of_init();
  of_refresh_base();
}

void VRK_PanelUp::of_init() {
  panel_root = plat::Layout::load(kLayout);
  panel_root->set_position(0, g->visible_size.height - kHeight * g->scale);
  panel_root->set_scale(g->scale);
  panel_root->set_visible(false);
  if (layer_game) layer_game->add_child(panel_root, 0);
  label_level = PUI::VRK_of_find_by_name(panel_root, "label_level");
  label_score = PUI::VRK_of_find_by_name(panel_root, "label_score");
  label_moves = PUI::VRK_of_find_by_name(panel_root, "label_moves");
  label_time = PUI::VRK_of_find_by_name(panel_root, "label_time");
  if (auto* pause = dynamic_cast<plat::Button*>(PUI::VRK_of_find_by_name(panel_root, "button_pause"))) {
    pause->add_click_listener(this, &VRK_PanelUp::onPause);
  }
  if (g->stage) set_text(label_level, g->stage->of_get_game_level_string_by_level(static_cast<int>(g->level)));
  const bool timed = g->moves_total < 1;
  for (const auto& [name, show] : {std::pair{"label_time", timed}, std::pair{"sp_time_title", timed},
                                   std::pair{"label_moves", !timed}, std::pair{"sp_move_title", !timed}}) {
    if (plat::Node* node = PUI::VRK_of_find_by_name(panel_root, name)) node->set_visible(show);
  }
}

void VRK_PanelUp::of_refresh_base() {
  set_text(label_score, std::to_string(g->target ? g->target->progress[VRK_CandyTarget::slot_score] : 0));
  set_text(label_moves, std::to_string(g->moves_left));
  set_text(label_time, std::to_string(g->time_left));
}

void VRK_PanelUp::of_refresh_target(bool, const std::string&) {}

std::vector<std::string> VRK_PanelUp::of_play_target_add(const std::vector<std::string>& icons, int, int) {
  return icons;
}

void VRK_PanelUp::of_play_moves_left_alert() {}
float VRK_PanelUp::of_play_moves_left_arrow(int, int) { return 0; }
void VRK_PanelUp::of_play_fail_bug_up(const std::vector<VRK_CellPoint>&) {}
void VRK_PanelUp::of_play_girl_dangerous() {}
void VRK_PanelUp::of_play_girl_xingfen() {}
void VRK_PanelUp::of_play_girl_daxiao() {}
void VRK_PanelUp::of_play_girl_jingtan() {}
void VRK_PanelUp::of_play_girl_succ() {}
void VRK_PanelUp::of_play_girl_fail_general() {}

void VRK_PanelUp::onPause(plat::Ref*) {
  if (layer_game) layer_game->do_pause();
}
