/*
 * Builds menu items from sprite frames and closes pages. A page's two listeners are held from
 * listen() until removal, and close_once() drops the touch one before popping the scene. For
 * items, frame_entry() scales the selected picture first and centres it once the entry exists.
 */
#include "frontend/page_kit.h"

#include <utility>

#include "model/VRK_CandyManager.h"
#include "plat/director.h"
#include "plat/sprite.h"

namespace page_kit {

void Listeners::listen(plat::Layer* layer, std::function<void(plat::KeyCode)> on_key) {
  touch = layer->listen_to_touches();
  key = plat::KeyListener::create();
  // The callback is moved into the listener, which then owns it, so whatever it captures must
  // outlive the key listener.
  key->on_released = [on_key = std::move(on_key)](plat::KeyCode code, plat::Event*) { on_key(code); };
  plat::Director::instance().events().add_listener(key.get(), layer);
}

void Listeners::remove_touch() {
  // The null check and the reset below make repeated calls harmless, so remove_all() may follow
  // close_once().
  if (touch) plat::Director::instance().events().remove_listener(touch.get());
  touch.reset();
}

void Listeners::remove_all() {
  remove_touch();
  if (key) plat::Director::instance().events().remove_listener(key.get());
  key.reset();
}

bool is_back_key(plat::KeyCode code) { return code == plat::KeyCode::Back || code == plat::KeyCode::Backspace; }

void close_once(bool& closing, Listeners& listeners) {
  if (closing) return;
  // Set before the pop because the key listener stays registered: a second back key still reaches
  // the page's handler and must not pop another scene.
  closing = true;
  listeners.remove_touch();
  plat::Director::instance().pop_scene();
  g->play_sound(kClickSound);
}

plat::Sprite* pressed_sprite(const std::string& frame, float scale) {
  plat::Sprite* sprite = plat::Sprite::create_with_frame_name(frame);
  if (!sprite) return nullptr;
  sprite->set_scale(scale);
  sprite->set_anchor({0.5f, 0.5f});
  return sprite;
}

void centre_pressed(plat::SpriteEntry* entry) {
  if (!entry) return;
  plat::Node* pressed = entry->selected_image();
  // Full-size pictures keep their placement; a shrunk one on a 100 by 60 entry moves to (50, 30).
  if (!pressed || pressed->scale() == 1) return;
  const plat::Size size = entry->content_size();
  pressed->set_anchor({0.5f, 0.5f});
  pressed->set_position(size.width / 2, size.height / 2);
}

plat::SpriteEntry* frame_entry(const std::string& normal, const std::string& selected, float selected_scale,
                               const std::string& disabled, plat::MenuEntry::Callback callback) {
  plat::SpriteEntry* entry = plat::SpriteEntry::create(plat::Sprite::create_with_frame_name(normal),
                                                       pressed_sprite(selected, selected_scale),
                                                       plat::Sprite::create_with_frame_name(disabled),
                                                       std::move(callback));
  centre_pressed(entry);
  return entry;
}

}  // namespace page_kit
