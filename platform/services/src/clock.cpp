#include "plat/clock.h"

namespace plat {

Clock& Clock::instance() {
  static Clock clock;
  return clock;
}

double Clock::now() const {
  return epoch_ + base_time_ + static_cast<double>(frames_since_base_) * interval_;
}

void Clock::set_interval(double seconds) {
  if (!(seconds > 0.0)) return;
  base_time_ += static_cast<double>(frames_since_base_) * interval_;
  base_frames_ += frames_since_base_;
  frames_since_base_ = 0;
  interval_ = seconds;
}

void Clock::set_epoch(double seconds) { epoch_ = seconds; }

void Clock::reset(double epoch) {
  epoch_ = epoch;
  base_time_ = 0.0;
  interval_ = kDefaultInterval;
  base_frames_ = 0;
  frames_since_base_ = 0;
}

}  // namespace plat
