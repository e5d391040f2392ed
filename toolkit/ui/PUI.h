// PUI: the stateless UI toolkit. Widget lookup by name, dialogs and movies from layout files, sprite and
// menu-item factories, the native-ad frame, the sprite-sheet cache, enabling and disabling the buttons of a
// tree, the number labels and a few helpers. Every factory adds the new node to the given parent at the given
// z order and returns it; the parent owns it.
#pragma once

#include <cstdint>
#include <string>

#include "plat/geometry.h"

namespace plat {
class Button;
class CharMapLabel;
class ImageEntry;
class Menu;
class Node;
class Sprite;
class SpriteEntry;
class Texture;
class TtfLabel;
}  // namespace plat

class PUI {
 public:
  // ---- Lookup ----

  // The first node named `name` in depth-first pre-order (the root itself first, then each child's subtree
  // in child order); null when none or when the root is null.
  static plat::Node* VRK_of_find_by_name(plat::Node* root, const std::string& name);

  // ---- Layout files ----

  // The layout's tree, scaled, centred in the visible area by its content size, added at z, with its
  // timeline playing once from frame 0 to its end (a negative end frame) or to `end_frame`, where it stops.
  static plat::Node* of_create_dialog(plat::Node* parent, const std::string& layout, std::int32_t z,
                                      float scale, std::int32_t end_frame);
  // The layout's tree at (x, y), scaled, added at z; its timeline plays once from frame 0 and at its last
  // frame the node removes itself from its parent (with clean-up).
  static plat::Node* VRK_of_create_movie_by_csb_once(plat::Node* parent, const std::string& layout, float x,
                                                     float y, std::int32_t z, float scale);
  // The same with the timeline looping from frame 0 forever; the node stays.
  static plat::Node* of_create_movie_by_csb_repeatforever(plat::Node* parent, const std::string& layout,
                                                          float x, float y, std::int32_t z, float scale);

  // ---- Sprites ----

  // A sprite of the image centred in the rectangle, scaled on each axis to the rectangle's size over the
  // texture's pixel size (scale 1 on an axis of 0 pixels).
  static plat::Sprite* VRK_of_create_sprite_by_rect(plat::Node* parent, const plat::Rect& rect,
                                                    const std::string& file, std::int32_t z);
  // The same from a sprite frame, scaled by the sprite's content size.
  static plat::Sprite* VRK_of_create_sprite_by_rect_frame(plat::Node* parent, const plat::Rect& rect,
                                                          const std::string& frame, std::int32_t z);
  // A sprite at (x, y) scaled to width x height; an axis whose wanted size is 0 or less keeps scale 1.
  static plat::Sprite* VRK_of_create_sprite_by_position(plat::Node* parent, float x, float y, float width,
                                                        float height, const std::string& file,
                                                        std::int32_t z);
  static plat::Sprite* VRK_of_create_sprite_by_position_frame(plat::Node* parent, float x, float y,
                                                              float width, float height,
                                                              const std::string& frame, std::int32_t z);
  // Unscaled sprites at (x, y).
  static plat::Sprite* VRK_of_create_sprite_by_position(plat::Node* parent, float x, float y,
                                                        const std::string& file, std::int32_t z);
  static plat::Sprite* VRK_of_create_sprite_by_position_frame(plat::Node* parent, float x, float y,
                                                              const std::string& frame, std::int32_t z);

  // ---- Menus, buttons and the native-ad frame ----

  // Places the item at (x, y), scales it to width x height as the sprite factories do and adds it to the
  // menu at z; a null item does nothing. Returns the item.
  static plat::ImageEntry* of_set_menuitemimage(plat::Menu* menu, float x, float y, float width, float height,
                                                std::int32_t z, plat::ImageEntry* item);
  // Places the item at (x, y) and adds it to the menu at z; a null item does nothing. Returns the item.
  static plat::ImageEntry* of_set_menuitemimage(plat::Menu* menu, float x, float y, std::int32_t z,
                                                plat::ImageEntry* item);
  static plat::SpriteEntry* of_set_menuitemimage(plat::Menu* menu, float x, float y, std::int32_t z,
                                                 plat::SpriteEntry* item);
  // Reports the placeholder's world rectangle to the Java side (of_oriad_play); a null placeholder does
  // nothing. The second node is not used.
  static void of_show_ad_ori(plat::Node* placeholder, plat::Node* unused);
  // Disables (enables) every button and menu of the tree; the walk does not descend into a button or a menu,
  // so a menu changes as a whole and a button inside a button is left alone.
  static void of_set_buttons_disabled(plat::Node* root);
  static void of_set_buttons_enabled(plat::Node* root);
  // The dialogs' hook for their buttons; does nothing.
  static void VRK_of_set_ui_button_effect(plat::Button* button, const std::string& name);
  // For each child of the root (not the root itself): a particle system keeps at most 3 particles and is
  // hidden; any other child has the same applied to its children.
  static void of_remove_particles(plat::Node* root);
  // Walks the whole tree and changes nothing.
  static void of_translate_by_language(plat::Node* root, const std::string& language);
  // Whether the node is a button, a sprite, an image view (false for null); they change nothing.
  static bool of_translate_by_language_button(plat::Node* node, const std::string& language);
  static bool of_translate_by_language_sprite(plat::Node* node, const std::string& language);
  static bool of_translate_by_language_imageview(plat::Node* node, const std::string& language);

  // ---- Caches and textures ----

  // Loads the sprite sheet name + ".plist" into the sprite-frame cache.
  static void of_add_cache(const std::string& sheet);
  // A texture of an image file stored scrambled (see TextureScramble); null when the file is empty or
  // missing, or when the unscrambled bytes do not decode.
  static plat::Texture* of_get_texture_decode(const std::string& file);

  // ---- Number labels ----

  // A character-map label of "number/" + kind + ".png" (first character 48; the kind's cell size, unknown
  // kinds read as "number_text"), anchored at its centre at (x, y) with the extra kerning.
  static plat::CharMapLabel* create_number(std::string kind, plat::Node* parent, float x, float y,
                                           std::int32_t z, const std::string& text, float kerning);
  // A label by kind ("target_gaming", "stage_map", "price"; others read as "target_gaming"), anchored at its
  // centre at (x, y), then scaled. "target_gaming" reads the small goal digits "number/number_target_small.png"
  // (14 x 17 cells; the goal digits of VRK_VRK_of_create_number_target are 24 x 30).
  static plat::CharMapLabel* VRK_VRK_of_create_number(const std::string& kind, plat::Node* parent, float x,
                                                      float y, float scale, std::int32_t z,
                                                      const std::string& text);
  static plat::CharMapLabel* VRK_VRK_of_create_number(const std::string& kind, plat::Node* parent, float x,
                                                      float y, std::int32_t z);
  // A TTF label of "fonts/font_normal.ttf" limited to the glyph "0" and showing "0", for the font name
  // "font_normal" only (null for any other); `unused` is not read.
  static plat::TtfLabel* VRK_VRK_of_create_number(const std::string& font, plat::Node* parent, float x,
                                                  float y, float unused, float font_size, std::int32_t z);
  static plat::CharMapLabel* VRK_VRK_of_create_number_level(plat::Node* parent, float x, float y, float scale,
                                                            std::int32_t z, const std::string& text);
  static plat::CharMapLabel* VRK_VRK_of_create_number_level_little(plat::Node* parent, float x, float y,
                                                                   float scale, std::int32_t z,
                                                                   const std::string& text);
  static plat::CharMapLabel* VRK_VRK_of_create_number_target(plat::Node* parent, float x, float y,
                                                             float scale, std::int32_t z,
                                                             const std::string& text);
  static plat::CharMapLabel* VRK_VRK_of_create_number_bomb_timer(plat::Node* parent, float x, float y,
                                                                 float scale, std::int32_t z,
                                                                 const std::string& text);
};
