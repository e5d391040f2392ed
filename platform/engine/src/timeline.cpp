/*
 * Plays keyframed changes to node properties as an action. start binds each track of the shared
 * data to a node found by name, and play picks the frame range and shows its first frame. step
 * then turns elapsed time into a frame number, and show applies the bound tracks at that frame.
 * KeyTrack samples each property on its own and is also what skeleton animations use.
 */
#include "plat/timeline.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The value of a channel at `time`: interpolated for numbers, held for the rest.
template <class T>
T sample(const KeyChannel<T>& ch, double time) {
  const auto& k = ch.keys;
  // Finds the first key later than time; the channel must be sorted and not empty. Keys of 10 at
  // time 0 and 20 at time 10 give 15 at time 5. Times outside the keys get the nearest end value.
  auto after = std::upper_bound(k.begin(), k.end(), time, [](double t, const auto& key) { return t < key.first; });
  if (after == k.begin()) return k.front().second;
  const auto& before = *(after - 1);
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    return before.second;
  } else {
    if (after == k.end() || after->first <= before.first) return before.second;
    const float t = float((time - before.first) / (after->first - before.first));
    return lerp(before.second, after->second, t);
  }
}

template <class T>
void sort_channel(KeyChannel<T>& ch) {
  // A stable sort keeps keys of equal time in their read order, and sampling then uses the last of
  // them.
  std::stable_sort(ch.keys.begin(), ch.keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Depth-first search below `from` (not `from` itself) for the first node of this name.
Node* find_below(Node* from, const std::string& name) {
  for (Node* child : from->children()) {
    if (child->name() == name) return child;
    if (Node* found = find_below(child, name)) return found;
  }
  return nullptr;
}
}  // namespace

bool KeyTrack::empty() const {
  return position.empty() && scale.empty() && rotation.empty() && opacity.empty() && visible.empty() &&
         frame.empty();
}

void KeyTrack::sort() {
  sort_channel(position);
  sort_channel(scale);
  sort_channel(rotation);
  sort_channel(opacity);
  sort_channel(visible);
  sort_channel(frame);
}

// A channel without keys leaves that property of the node untouched.
void KeyTrack::apply(Node& node, double time) const {
  if (!position.empty()) node.set_position(sample(position, time));
  if (!scale.empty()) {
    const Vec2 s = sample(scale, time);
    node.set_scale(s.x, s.y);
  }
  if (!rotation.empty()) node.set_rotation(sample(rotation, time));
  if (!opacity.empty()) node.set_opacity(std::uint8_t(std::clamp(std::lround(sample(opacity, time)), 0L, 255L)));
  if (!visible.empty()) node.set_visible(sample(visible, time));
  if (!frame.empty()) node.set_display_frame_name(sample(frame, time));
}

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) {
  auto* t = new Timeline();
  t->data_ = std::move(data);
  t->play(0, -1, false);
  t->autorelease();
  return t;
}

double Timeline::duration() const { return loop_ ? 0.0 : double(to_ - from_) / fps(); }

void Timeline::play(int from, int to, bool loop) {
  const int last = last_frame();
  // A negative or too large end means the last frame, so create's call with -1 selects the whole
  // range.
  to_ = (to < 0 || to > last) ? last : to;
  from_ = std::clamp(from, 0, to_);
  loop_ = loop;
  advanced_ = 0;
  elapsed_ = 0;
  show(from_);
}

void Timeline::bind(Node* root) {
  bound_.clear();
  if (!data_ || !root) return;
  for (const auto& track : data_->tracks) {
    Node* node = root;
    // Each name may lie at any depth below the node found before it. An empty path binds the root
    // itself, and a track whose path breaks off is skipped.
    for (const std::string& name : track.path) {
      node = find_below(node, name);
      if (!node) break;
    }
    if (node) bound_.emplace_back(RefPtr<Node>(node), &track.keys);
  }
}

void Timeline::show(int frame) {
  frame_ = frame;
  for (const auto& [node, keys] : bound_) keys->apply(*node, double(frame));
}

void Timeline::start(Node* target) {
  Action::start(target);
  // Binding comes before play, since play shows the first frame at once and needs the bound nodes.
  bind(target);
  play(from_, to_, loop_);
}

double Timeline::step(double dt) {
  elapsed_ += dt;
  // The frame comes from the total elapsed time, so rounding does not build up over steps. The
  // slack counts a frame that floating-point error leaves just short of its boundary.
  const long long advanced = static_cast<long long>(std::floor(elapsed_ * fps() + kTimeSlack));
  const long long span = to_ - from_;
  if (!loop_) {
    if (advanced < span) {
      if (advanced != advanced_) show(from_ + int(advanced));
      advanced_ = advanced;
      return kRunning;
    }
    advanced_ = span;
    show(to_);
    if (on_last_frame_) on_last_frame_();
    // Returns the time left over after the end: a span of 30 at 60 fps lasts 0.5 seconds, so 0.55
    // elapsed leaves 0.05.
    return std::max(0.0, elapsed_ - double(span) / fps());
  }
  if (advanced == advanced_) return kRunning;
  // Looped: a cycle shows from..to, span + 1 frames; the callback runs each time `to` is passed or reached.
  const long long period = span + 1;
  // With frames 0 to 9 the period is 10. Going from 8 to 21 advanced frames gives 9 / 10 = 0 laps
  // before and 22 / 10 = 2 now, so the callback runs twice and frame 1 is shown.
  const long long laps_before = (advanced_ + 1) / period;  // times `to` was shown so far
  const long long laps_now = (advanced + 1) / period;
  advanced_ = advanced;
  show(from_ + int(advanced % period));
  // The stopped test ends the remaining calls when a callback stops this action.
  for (long long i = laps_before; i < laps_now && !stopped(); ++i) {
    if (on_last_frame_) on_last_frame_();
  }
  return kRunning;
}

}  // namespace plat
