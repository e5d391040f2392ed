// Keyframed poses and the layout timeline action (FORMATS.md, 3.2).
//
// A KeyTrack animates one node: each property (position, scale, rotation, opacity, visible, shown frame) has
// its own keys; numbers are interpolated linearly between the nearest keys that give them and held outside
// them, visible and frame are held from the last key at or before the time (the first key before it). The
// skeleton node uses the same tracks with times in seconds; timelines use frame numbers.
//
// Timeline timing: when the action starts (and whenever play() is called on a started timeline), the nodes take
// the pose of frame `from` at once. Each update then advances by fps x dt frames, showing whole frames. Played
// once, the update that reaches `to` shows it, calls the last-frame callback and ends the action, so 0 to 30 at
// 60 fps ends in the 30th frame after the start. Looped, the frame after `to` is `from` again, and the callback
// runs each time `to` is shown.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plat/action.h"
#include "plat/node.h"

namespace plat {

// Frame updates hand out dt as a float, so times summed from them compare with this slack (far below a frame).
inline constexpr double kTimeSlack = 1e-6;

template <class T>
struct KeyChannel {
  std::vector<std::pair<double, T>> keys;  // sorted by time
  bool empty() const { return keys.empty(); }
};

struct KeyTrack {
  KeyChannel<Vec2> position;
  KeyChannel<Vec2> scale;
  KeyChannel<float> rotation;
  KeyChannel<float> opacity;
  KeyChannel<bool> visible;
  KeyChannel<std::string> frame;

  bool empty() const;
  // Sorts every channel by time (stable, so a later key at the same time wins); call once after adding keys.
  void sort();
  // Sets the node's animated properties to their values at `time`.
  void apply(Node& node, double time) const;
};

// What a layout file's timeline holds: the frame rate, the last frame, and one track per keyed node, found by
// the names of the node and its named ancestors below the root.
struct TimelineData {
  double fps = 60;
  int last_frame = 0;
  struct Track {
    std::vector<std::string> path;
    KeyTrack keys;
  };
  std::vector<Track> tracks;
};

class Timeline : public Action {
 public:
  // A timeline playing frames 0 to the last frame once; nullptr data gives a timeline with no tracks.
  static Timeline* create(std::shared_ptr<const TimelineData> data);

  const char* kind() const override { return "Timeline"; }
  double duration() const override;

  // Plays from `from` to `to` (-1: the last frame), once or looped. Frames are clamped to 0..last.
  void play(int from, int to = -1, bool loop = false);
  void set_last_frame_callback(std::function<void()> fn) { on_last_frame_ = std::move(fn); }

  int current_frame() const { return frame_; }
  int last_frame() const { return data_ ? data_->last_frame : 0; }
  int start_frame() const { return from_; }
  int end_frame() const { return to_; }
  bool looping() const { return loop_; }
  double fps() const { return data_ ? data_->fps : 60; }

  void start(Node* target) override;
  double step(double dt) override;

 private:
  Timeline() = default;
  void bind(Node* root);
  void show(int frame);

  std::shared_ptr<const TimelineData> data_;
  std::vector<std::pair<RefPtr<Node>, const KeyTrack*>> bound_;
  std::function<void()> on_last_frame_;
  int from_ = 0;
  int to_ = 0;
  bool loop_ = false;
  int frame_ = 0;
  long long advanced_ = 0;  // whole frames advanced since play
  double elapsed_ = 0;
};

}  // namespace plat
