/*
 * Holds a sprite together with a fill percentage for a progress display. The timer owns one
 * reference to its sprite, taken in set_sprite and given back on replacement or destruction.
 */
#include "plat/progress_timer.h"

#include <algorithm>
#include <cstdio>

namespace plat {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  ProgressTimer* timer = plat::create<ProgressTimer>();
  if (timer) {
    timer->set_anchor({0.5f, 0.5f});
    timer->set_sprite(sprite);
  }
  return timer;
}

ProgressTimer::~ProgressTimer() {
  if (sprite_) sprite_->release();
}

std::string ProgressTimer::describe() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s percent=%.1f%s", type_ == Type::Radial ? "radial" : "bar",
                double(percentage_), reverse_ ? " reverse" : "");
  std::string out = buf;
  if (sprite_ && !sprite_->describe().empty()) out += " " + sprite_->describe();
  return out;
}

void ProgressTimer::set_sprite(Sprite* sprite) {
  if (sprite == sprite_) return;
  // Retaining the new sprite before releasing the old one keeps it alive if the old sprite held
  // its last other reference.
  if (sprite) sprite->retain();
  if (sprite_) sprite_->release();
  sprite_ = sprite;
  set_content_size(sprite_ ? sprite_->content_size() : Size{});
}

void ProgressTimer::set_percentage(float p) { percentage_ = std::clamp(p, 0.f, 100.f); }

}  // namespace plat
