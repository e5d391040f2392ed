/*
 * Empties two queues one item per timed action and then swaps the running scene for the menu. init
 * fills both queues before it books the first step; of_load_sound then books itself again until
 * nothing is left and hands over to of_load_end.
 */
#include "frontend/VRK_LayerSplash.h"

#include "frontend/VRK_LayerMenu.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/director.h"
#include "plat/scene.h"
#include "plat/sprite_frame.h"
#include "scene/game_sheets.h"
#include "toolkit/ui/PUI.h"
#include "toolkit/ui/screen_scene.h"

plat::Scene* VRK_LayerSplash::createScene() { return screen_scene::make<VRK_LayerSplash>(); }

bool VRK_LayerSplash::init() {
  if (!plat::Layer::init()) return false;
  plat::SpriteFrameCache::instance().add_sheet(game_sheets::kParticleSheet);
  const plat::Size vs = plat::Director::instance().visible_size();
  background = PUI::VRK_of_create_sprite_by_rect(this, plat::Rect{0, 0, vs.width, vs.height}, kBackground, 0);
  for (std::string& name : game_sheets::preload_record(game_sheets::kSoundRecord)) {
    sounds_left.push_back(std::move(name));
  }
  for (std::string& sheet : game_sheets::picture_sheets()) sheets_left.push_back(std::move(sheet));
  g->magic->of_load();
  run_action(plat::act::seq(plat::act::delay(kFirstStepDelay),
                            plat::act::call(this, &VRK_LayerSplash::of_load_sound)));
  return true;
}

// Sounds go before sheets. The last branch books of_load_end instead of this method, so the chain
// of steps ends there and the menu is opened once.
void VRK_LayerSplash::of_load_sound() {
  if (!sounds_left.empty()) {
    sounds_left.pop_front();
    run_action(plat::act::seq(plat::act::delay(kSoundStep), plat::act::call(this, &VRK_LayerSplash::of_load_sound)));
  } else if (!sheets_left.empty()) {
    // The sheet is loaded before the pop, since pop_front destroys the string that front refers
    // to.
    PUI::of_add_cache(sheets_left.front());
    sheets_left.pop_front();
    run_action(plat::act::seq(plat::act::delay(kSheetStep), plat::act::call(this, &VRK_LayerSplash::of_load_sound)));
  } else {
    run_action(plat::act::seq(plat::act::delay(kEndDelay), plat::act::call(this, &VRK_LayerSplash::of_load_end)));
  }
}

void VRK_LayerSplash::of_load_end() {
  plat::Director::instance().replace_scene(VRK_LayerMenu::createScene());
}
