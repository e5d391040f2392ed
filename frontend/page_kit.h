// What the front end's pages share: the scene that holds a page, its listeners and closing, and menu
// items made from sprite frames.
#pragma once

#include <functional>
#include <new>
#include <string>

#include "plat/event.h"
#include "plat/layer.h"
#include "plat/menu.h"
#include "plat/scene.h"
#include "toolkit/ui/screen_scene.h"

namespace plat {
class Sprite;
}  // namespace plat

namespace page_kit {

// A new engine scene holding a new page of type L, and the page a scene holds (or null): the screens' one
// way of making their scenes.
template <class L>
plat::Scene* create_scene() {
  return screen_scene::make<L>();
}
template <class L>
L* layer_of(plat::Scene* scene) {
  return screen_scene::layer_of<L>(scene);
}

// A page's touch listener (the layer's own handlers) and key listener, both bound to the layer.
struct Listeners {
  void listen(plat::Layer* layer, std::function<void(plat::KeyCode)> on_key);
  // Removes the touch listener (once; later calls do nothing).
  void remove_touch();
  // Removes both (a page being destroyed).
  void remove_all();

  plat::RefPtr<plat::TouchListener> touch;
  plat::RefPtr<plat::KeyListener> key;
};

// Whether the key closes a page: back (6) or backspace (7).
bool is_back_key(plat::KeyCode code);

// Closes a page once: the first call sets `closing`, removes the touch listener, pops the scene and plays
// the click sound; later calls do nothing.
void close_once(bool& closing, Listeners& listeners);

inline constexpr const char* kClickSound = "music/sound_button_clicked.ogg";

// A sprite of the frame scaled to `scale` about its centre.
plat::Sprite* pressed_sprite(const std::string& frame, float scale);

// Puts an item's shrunk pressed picture back on the item's centre (an item places its pictures by their
// lower-left corner).
void centre_pressed(plat::SpriteEntry* entry);

// An item of three frames (normal, selected, disabled); a selected picture scaled below 1 is shrunk about
// the item's centre.
plat::SpriteEntry* frame_entry(const std::string& normal, const std::string& selected, float selected_scale,
                               const std::string& disabled, plat::MenuEntry::Callback callback);

}  // namespace page_kit
