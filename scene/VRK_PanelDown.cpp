#include "scene/VRK_PanelDown.h"

#include "model/VRK_CandyManager.h"
#include "plat/geometry.h"
#include "plat/menu.h"
#include "plat/sprite.h"
#include "scene/VRK_LayerGame.h"
#include "toolkit/ui/PUI.h"

VRK_PanelDown::VRK_PanelDown(VRK_LayerGame* layer) : layer_game(layer) { of_init(); }

void VRK_PanelDown::of_init() {
  bar = PUI::VRK_of_create_sprite_by_rect(layer_game, plat::Rect{0, 0, g->visible_size.width, kHeight * g->scale},
                                          "pic/pic_128.png", 0);
  menu = plat::Menu::create();
  menu->set_position(0, 0);
  if (bar) bar->add_child(menu, 3);
  VRK_of_refresh_magic_new();
}

void VRK_PanelDown::VRK_of_refresh_magic_new() {
  // The tool buttons belong to the coin switch, which is off: the bar stays empty.
}

void VRK_PanelDown::of_refresh() {}

void VRK_PanelDown::of_disable_menu() {
  if (menu) PUI::of_set_buttons_disabled(menu);
}

void VRK_PanelDown::on_pause() {
  if (layer_game) layer_game->do_pause();
}
