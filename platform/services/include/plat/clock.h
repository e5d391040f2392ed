// The one engine clock. Time moves only when the director steps a frame; nothing reads the wall clock.
// now() = epoch + the frames stepped so far at their interval, computed from frame counts so it never
// drifts.
#pragma once

#include <cstdint>

namespace plat {

class Clock {
 public:
  static Clock& instance();

  static constexpr double kDefaultEpoch = 1700000000.0;
  static constexpr double kDefaultInterval = 1.0 / 60.0;

  double now() const;
  double interval() const { return interval_; }
  std::int64_t frames() const { return base_frames_ + frames_since_base_; }

  // Advances the clock by one frame of the current interval (called by the director only).
  void tick() { ++frames_since_base_; }

  // A new interval applies from the next frame on; time already passed is kept.
  void set_interval(double seconds);
  void set_epoch(double seconds);

  // Back to the epoch with no frames and the default interval (tests).
  void reset(double epoch = kDefaultEpoch);

 private:
  Clock() = default;
  double epoch_ = kDefaultEpoch;
  double base_time_ = 0.0;  // seconds since the epoch when the interval last changed
  double interval_ = kDefaultInterval;
  std::int64_t base_frames_ = 0;
  std::int64_t frames_since_base_ = 0;
};

}  // namespace plat
