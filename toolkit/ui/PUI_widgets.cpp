// Menu items, the button walk, the native-ad frame and the tree helpers.
#include <cmath>
#include <cstdint>
#include <limits>

#include "bridge/VRK_PFJava.h"
#include "plat/menu.h"
#include "plat/particle_system.h"
#include "plat/sprite.h"
#include "plat/ui.h"
#include "toolkit/ui/PUI.h"
#include "toolkit/ui/ui_detail.h"

namespace {

// Passes a null item through as null, so a caller can hand over the result of a factory unchecked.
// The item's own type is kept in the return value.
template <class Item>
Item* place_item(plat::Menu* menu, float x, float y, std::int32_t z, Item* item) {
  if (!item) return nullptr;
  item->set_position(x, y);
  return pui_detail::attach(menu, item, z);
}

// The walk stops at a button or a menu: a menu is switched as a whole, and the states of the items
// inside it are left as they were.
void set_buttons(plat::Node* node, bool enabled) {
  if (!node) return;
  if (auto* button = node->as<plat::Button>()) {
    button->set_enabled(enabled);
  } else if (auto* menu = node->as<plat::Menu>()) {
    menu->set_enabled(enabled);
  } else {
    for (plat::Node* child : node->children()) set_buttons(child, enabled);
  }
}

// A world coordinate as the Java side takes it: the fraction dropped (0 for a value that is not a number,
// held at the ends of the 64-bit range).
std::int64_t whole(float v) {
  if (std::isnan(v)) return 0;
  // The lowest 64-bit value is -2^63, which a float holds exactly. The highest, 2^63 - 1, is not,
  // so -lo serves as the upper bound; casting a value at or beyond it would be undefined.
  constexpr float lo = static_cast<float>(std::numeric_limits<std::int64_t>::min());
  if (v <= lo) return std::numeric_limits<std::int64_t>::min();
  if (v >= -lo) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(v);
}

}  // namespace

// The scale is worked out from the item's unscaled content size: content of 100 x 50 with a wanted
// size of 50 x 50 gives scales 0.5 and 1. The null check comes first because the content size is
// read from the item.
plat::ImageEntry* PUI::of_set_menuitemimage(plat::Menu* menu, float x, float y, float width, float height,
                                            std::int32_t z, plat::ImageEntry* item) {
  if (item) pui_detail::scale_to_size(item, width, height, item->content_size());
  return place_item(menu, x, y, z, item);
}

plat::ImageEntry* PUI::of_set_menuitemimage(plat::Menu* menu, float x, float y, std::int32_t z,
                                            plat::ImageEntry* item) {
  return place_item(menu, x, y, z, item);
}

plat::SpriteEntry* PUI::of_set_menuitemimage(plat::Menu* menu, float x, float y, std::int32_t z,
                                             plat::SpriteEntry* item) {
  return place_item(menu, x, y, z, item);
}

void PUI::of_show_ad_ori(plat::Node* placeholder, plat::Node* /*unused*/) {
  if (!placeholder) return;
  const plat::Size size = placeholder->content_size();
  // Both corners are converted, so the scale of the placeholder and its ancestors counts in the
  // size sent: 320 x 50 under a scale of 0.5 goes out as 160 x 25.
  const plat::Vec2 lower_left = placeholder->to_world({0, 0});
  const plat::Vec2 upper_right = placeholder->to_world({size.width, size.height});
  VRK_PFJava::of_static_call_rect_void("of_oriad_play", whole(lower_left.x), whole(lower_left.y),
                                       whole(upper_right.x - lower_left.x),
                                       whole(upper_right.y - lower_left.y));
}

void PUI::of_set_buttons_disabled(plat::Node* root) { set_buttons(root, false); }

void PUI::of_set_buttons_enabled(plat::Node* root) { set_buttons(root, true); }

void PUI::VRK_of_set_ui_button_effect(plat::Button* /*button*/, const std::string& /*name*/) {}

// Particle systems stay in the tree; they are hidden and cut to at most 3 particles. The root
// itself is not tested, only its descendants, and the walk does not go below a particle system.
void PUI::of_remove_particles(plat::Node* root) {
  if (!root) return;
  for (plat::Node* child : root->children()) {
    if (auto* particles = child->as<plat::ParticleSystem>()) {
      if (particles->total_particles() > 3) particles->set_total_particles(3);
      particles->set_visible(false);
    } else {
      of_remove_particles(child);
    }
  }
}

void PUI::of_translate_by_language(plat::Node* root, const std::string& language) {
  if (!root) return;
  of_translate_by_language_button(root, language);
  of_translate_by_language_sprite(root, language);
  of_translate_by_language_imageview(root, language);
  for (plat::Node* child : root->children()) of_translate_by_language(child, language);
}

// A null node gives false, and the language has no influence on the answer.
bool PUI::of_translate_by_language_button(plat::Node* node, const std::string& /*language*/) {
  return node && node->as<plat::Button>();
}

bool PUI::of_translate_by_language_sprite(plat::Node* node, const std::string& /*language*/) {
  return node && node->as<plat::Sprite>();
}

bool PUI::of_translate_by_language_imageview(plat::Node* node, const std::string& /*language*/) {
  return node && node->as<plat::ImageView>();
}
