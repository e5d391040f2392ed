// Progress timer: shows part of a sprite's picture by a percentage (0..100).
//
// Radial: a point of the picture is shown when its angle about the midpoint (fractions of the content size),
// measured from 12 o'clock, lies within percentage x 3.6 degrees, going clockwise, or counter-clockwise with
// the reverse direction. Bar: the picture is shown from the midpoint outwards along the change rate's axes, the
// shown part being percentage % of the size on each axis whose rate is 1.
//
// The sprite is held, not a child; the timer's content size is the sprite's.
#pragma once

#include "plat/node.h"
#include "plat/sprite.h"

namespace plat {

class ProgressTimer : public Node {
 public:
  enum class Type { Radial, Bar };

  static ProgressTimer* create(Sprite* sprite);
  ~ProgressTimer() override;

  const char* kind() const override { return "ProgressTimer"; }
  std::string describe() const override;

  Sprite* sprite() const { return sprite_; }
  void set_sprite(Sprite* sprite);
  Type type() const { return type_; }
  void set_type(Type t) { type_ = t; }
  bool reverse_direction() const { return reverse_; }
  void set_reverse_direction(bool r) { reverse_ = r; }
  Vec2 midpoint() const { return midpoint_; }
  void set_midpoint(Vec2 m) { midpoint_ = m; }
  Vec2 bar_change_rate() const { return change_rate_; }
  void set_bar_change_rate(Vec2 r) { change_rate_ = r; }
  float percentage() const { return percentage_; }
  // Clamped to 0..100.
  void set_percentage(float p);

 private:
  Sprite* sprite_ = nullptr;
  Type type_ = Type::Radial;
  bool reverse_ = false;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 change_rate_{1, 1};
  float percentage_ = 0;
};

}  // namespace plat
