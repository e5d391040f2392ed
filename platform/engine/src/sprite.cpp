/*
 * Creates sprites from files, sheet frames or textures, and sets up sprite batches. The ways to
 * change a picture all end in show, which replaces texture, rect, rotation, offset and content
 * size together. The setters then record the frame name or the file the picture came from, which
 * describe reports. Missing images and frames are shown as the placeholder texture.
 */
#include "plat/sprite.h"

#include <new>

namespace plat {

namespace {
template <class Init>
Sprite* make_sprite(Init&& init) {
  auto* s = new (std::nothrow) Sprite();
  if (!s) return nullptr;
  init(*s);
  s->autorelease();
  return s;
}

Rect whole(const Texture* t) { return Rect(0, 0, float(t->width()), float(t->height())); }
}  // namespace

Sprite* Sprite::create(const std::string& file) {
  return make_sprite([&](Sprite& s) { s.init_with_file(file); });
}
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  return make_sprite([&](Sprite& s) { s.init_with_file(file, rect); });
}
Sprite* Sprite::create_with_frame_name(const std::string& frame) {
  return make_sprite([&](Sprite& s) { s.init_with_frame_name(frame); });
}
Sprite* Sprite::create_with_frame(SpriteFrame* frame) {
  return make_sprite([&](Sprite& s) { s.init_with_frame(frame); });
}
Sprite* Sprite::create_with_texture(Texture* texture) {
  return make_sprite([&](Sprite& s) {
    // A null texture here leaves the sprite without any picture, unlike set_texture, which puts in
    // the placeholder.
    if (texture) s.init_with_texture(texture, whole(texture));
  });
}

bool Sprite::init_with_file(const std::string& file) {
  set_texture(file);
  return true;
}

bool Sprite::init_with_file(const std::string& file, const Rect& rect) {
  set_texture(TextureCache::instance().get(file), rect);
  // This has to follow set_texture, which clears file_.
  file_ = file;
  return true;
}

bool Sprite::init_with_frame_name(const std::string& frame) {
  set_frame_name(frame);
  return true;
}

bool Sprite::init_with_frame(SpriteFrame* frame) {
  set_frame(frame);
  return true;
}

bool Sprite::init_with_texture(Texture* texture, const Rect& rect) {
  set_texture(texture, rect);
  return true;
}

std::string Sprite::describe() const {
  if (!frame_name_.empty()) return "frame=" + frame_name_;
  if (!file_.empty()) return "file=" + file_;
  return {};
}

void Sprite::show(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size original) {
  texture_ = RefPtr<Texture>(texture);
  rect_ = rect;
  rotated_ = rotated;
  offset_ = offset;
  // The content size is the untrimmed size, so layout does not shift when a sheet stores a frame
  // with its empty border cut off.
  set_content_size(original);
}

void Sprite::set_frame(SpriteFrame* frame) {
  if (!frame) {
    Texture* p = TextureCache::instance().placeholder();
    show(p, whole(p), false, {}, whole(p).size);
    frame_name_.clear();
    file_.clear();
    return;
  }
  show(frame->texture(), frame->rect(), frame->rotated(), frame->offset(), frame->original_size());
  frame_name_ = frame->name();
  file_.clear();
}

void Sprite::set_frame_name(const std::string& frame) {
  set_frame(SpriteFrameCache::instance().get(frame));
  // The requested name is kept even when the frame is missing and the placeholder is shown.
  // SkeletonNode::pose compares this name, so it does not look up the missing frame again on each
  // update.
  frame_name_ = frame;
}

void Sprite::set_texture(const std::string& file) {
  Texture* t = TextureCache::instance().get(file);
  set_texture(t, whole(t));
  file_ = file;
}

void Sprite::set_texture(Texture* texture, const Rect& rect) {
  if (!texture) texture = TextureCache::instance().placeholder();
  show(texture, rect, false, {}, rect.size);
  frame_name_.clear();
  file_.clear();
}

Rect Sprite::quad_rect() const {
  const Size c = content_size();
  const float w = rect_.size.width;
  const float h = rect_.size.height;
  // Centres the trimmed picture in the content area, then moves it by the offset. Content of 100
  // by 80, a rect of 60 by 40 and an offset of (5, -3) give the position (25, 17).
  return Rect((c.width - w) / 2 + offset_.x, (c.height - h) / 2 + offset_.y, w, h);
}

SpriteBatch* SpriteBatch::create(const std::string& texture_file, int capacity) {
  SpriteBatch* batch = plat::create<SpriteBatch>();
  if (batch) batch->set_up(texture_file, capacity);
  return batch;
}

void SpriteBatch::set_up(const std::string& texture_file, int capacity) {
  file_ = texture_file;
  texture_ = RefPtr<Texture>(TextureCache::instance().get(texture_file));
  capacity_ = capacity < 0 ? 0 : capacity;
}

}  // namespace plat
