// Widget lookup, sprite factories, the sprite-sheet cache and the texture of a scrambled image file.
#include "toolkit/ui/PUI.h"

#include <new>
#include <vector>

#include "plat/files.h"
#include "plat/image.h"
#include "plat/sprite.h"
#include "plat/sprite_frame.h"
#include "plat/texture.h"
#include "toolkit/ui/TextureScramble.h"
#include "toolkit/ui/ui_detail.h"

namespace {

// The scale that makes `basis` measure `wanted`; 1 for a basis of 0.
float axis_scale(float wanted, float basis) { return basis != 0 ? wanted / basis : 1.0f; }

// The caller passes `basis` because image files are measured by their texture and frames by their
// content size. A rectangle at (10, 20) of 100 x 40 puts the sprite at (60, 40); with a basis of
// 50 x 80 the scales are 2 and 0.5.
plat::Sprite* place_in_rect(plat::Node* parent, plat::Sprite* sprite, const plat::Rect& rect,
                            plat::Size basis, std::int32_t z) {
  if (!sprite) return nullptr;
  sprite->set_position(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
  sprite->set_scale(axis_scale(rect.size.width, basis.width), axis_scale(rect.size.height, basis.height));
  return pui_detail::attach(parent, sprite, z);
}

plat::Sprite* place_at(plat::Node* parent, plat::Sprite* sprite, float x, float y, std::int32_t z) {
  if (!sprite) return nullptr;
  sprite->set_position(x, y);
  return pui_detail::attach(parent, sprite, z);
}

// The null check covers only the scaling; place_at turns a null sprite into a null result, so the
// factories below can pass on a failed creation unchecked.
plat::Sprite* place_sized(plat::Node* parent, plat::Sprite* sprite, float x, float y, float width,
                          float height, std::int32_t z) {
  if (sprite) pui_detail::scale_to_size(sprite, width, height, sprite->content_size());
  return place_at(parent, sprite, x, y, z);
}

}  // namespace

// Two cases fall back to scale 1 on an axis: a wanted size of 0 or less, tested here, and a basis
// of 0, caught by axis_scale. A wanted 100 x 0 over a basis of 50 x 50 gives scales 2 and 1.
void pui_detail::scale_to_size(plat::Node* node, float width, float height, plat::Size basis) {
  node->set_scale(width > 0 ? axis_scale(width, basis.width) : 1.0f,
                  height > 0 ? axis_scale(height, basis.height) : 1.0f);
}

// The recursion stops at the first match, so of several nodes with the same name the later ones
// are never returned. An empty name is compared like any other and finds the first node whose name
// is empty.
plat::Node* PUI::VRK_of_find_by_name(plat::Node* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->name() == name) return root;
  for (plat::Node* child : root->children()) {
    if (plat::Node* found = VRK_of_find_by_name(child, name)) return found;
  }
  return nullptr;
}

plat::Sprite* PUI::VRK_of_create_sprite_by_rect(plat::Node* parent, const plat::Rect& rect,
                                                const std::string& file, std::int32_t z) {
  plat::Sprite* sprite = plat::Sprite::create(file);
  if (!sprite) return nullptr;
  const plat::Texture* texture = sprite->texture();
  // Without a texture both sizes are 0, which axis_scale turns into scale 1 instead of dividing by
  // zero.
  const plat::Size pixels{texture ? static_cast<float>(texture->width()) : 0.0f,
                          texture ? static_cast<float>(texture->height()) : 0.0f};
  return place_in_rect(parent, sprite, rect, pixels, z);
}

plat::Sprite* PUI::VRK_of_create_sprite_by_rect_frame(plat::Node* parent, const plat::Rect& rect,
                                                      const std::string& frame, std::int32_t z) {
  plat::Sprite* sprite = plat::Sprite::create_with_frame_name(frame);
  if (!sprite) return nullptr;
  // A frame is usually one part of a larger sheet, so the texture's pixel size would be the wrong
  // basis here.
  return place_in_rect(parent, sprite, rect, sprite->content_size(), z);
}

plat::Sprite* PUI::VRK_of_create_sprite_by_position(plat::Node* parent, float x, float y, float width,
                                                    float height, const std::string& file, std::int32_t z) {
  return place_sized(parent, plat::Sprite::create(file), x, y, width, height, z);
}

plat::Sprite* PUI::VRK_of_create_sprite_by_position_frame(plat::Node* parent, float x, float y, float width,
                                                          float height, const std::string& frame,
                                                          std::int32_t z) {
  return place_sized(parent, plat::Sprite::create_with_frame_name(frame), x, y, width, height, z);
}

// With no wanted size given, the sprite's scale is left as creation set it.
plat::Sprite* PUI::VRK_of_create_sprite_by_position(plat::Node* parent, float x, float y,
                                                    const std::string& file, std::int32_t z) {
  return place_at(parent, plat::Sprite::create(file), x, y, z);
}

plat::Sprite* PUI::VRK_of_create_sprite_by_position_frame(plat::Node* parent, float x, float y,
                                                          const std::string& frame, std::int32_t z) {
  return place_at(parent, plat::Sprite::create_with_frame_name(frame), x, y, z);
}

// The name comes without its extension: "ui/main" loads "ui/main.plist".
void PUI::of_add_cache(const std::string& sheet) {
  plat::SpriteFrameCache::instance().add_sheet(sheet + ".plist");
}

// Reads the whole file, unscrambles the bytes in place, decodes them as an image and makes the
// texture from that. The unscrambling must come before the decoding, which expects a plain image
// format. Nothing is kept here between calls, so each call reads and decodes the file again.
plat::Texture* PUI::of_get_texture_decode(const std::string& file) {
  const plat::Files& files = plat::Files::instance();
  std::vector<std::uint8_t> bytes = files.read_bytes(files.full_path(file));
  if (bytes.empty()) return nullptr;
  TextureScramble::current().apply(bytes);
  auto* image = new (std::nothrow) plat::Image();
  if (!image) return nullptr;
  if (!image->init_with_data(bytes)) {
    // The image has not been handed to the autorelease pool yet, so it is still owned here and
    // must be deleted directly.
    delete image;
    return nullptr;
  }
  // From here on the pool releases the image, so it must not be deleted as well; it stays alive
  // while the texture is made from it.
  image->autorelease();
  return plat::Texture::create(*image);
}
