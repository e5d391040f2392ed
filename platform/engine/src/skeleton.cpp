/*
 * Loads skeleton animations from JSON and plays them on a tree of sprites, one per slot.
 * SkeletonData is parsed once per path and shared, while each SkeletonNode keeps its own tracks
 * with a current animation, a time and a queue. update advances the tracks, then pose puts the
 * slots back to their setup values and applies the tracks on top. The order of slots_ must match
 * the order of data_->slots, because animations refer to slots by index.
 */
#include "plat/skeleton.h"

#include <algorithm>
#include <cmath>

#include "layout_json.h"
#include "plat/files.h"
#include "plat/log.h"
#include "plat/sprite_frame.h"

namespace plat {

namespace {
std::map<std::string, std::shared_ptr<const SkeletonData>>& skeleton_cache() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
  return cache;
}
}  // namespace

void SkeletonData::clear_cache() { skeleton_cache().clear(); }

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& json) {
  auto& cache = skeleton_cache();
  const Files& files = Files::instance();
  const std::string path = files.full_path(json);
  // Only successful loads reach the cache, so a file that failed is read and logged again on the
  // next call.
  if (auto it = cache.find(path); it != cache.end()) return it->second;

  rapidjson::Document doc;
  const rapidjson::Value* slots = json::parse_object(doc, files.read_text(path)) ? json::member(doc, "slots") : nullptr;
  const rapidjson::Value* animations = json::member(doc, "animations");
  if (!slots || !slots->IsArray() || !animations || !animations->IsObject()) {
    Log::instance().missing_asset(path, "skeleton");
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  const Vec2 size = json::pair(doc, "size").value_or(Vec2());
  data->size = {size.x, size.y};
  for (const auto& s : slots->GetArray()) {
    Slot slot;
    slot.name = json::text(s, "name").value_or("");
    slot.attachment = json::text(s, "attachment").value_or("");
    slot.position = json::pair(s, "pos").value_or(Vec2());
    slot.scale = json::scale(s, "scale").value_or(Vec2(1, 1));
    slot.rotation = float(json::number_or(s, "rotation", 0));
    slot.opacity = float(json::number_or(s, "opacity", 255));
    slot.z = json::int_or(s, "z", 0);
    data->slots.push_back(std::move(slot));
  }
  for (const auto& [name, a] : animations->GetObject()) {
    Animation anim;
    anim.duration = std::max(0.0, json::number_or(a, "duration", 0));
    if (const rapidjson::Value* timelines = json::member(a, "timelines"); timelines && timelines->IsObject()) {
      for (const auto& [slot_name, keys] : timelines->GetObject()) {
        const std::string_view wanted(slot_name.GetString(), slot_name.GetStringLength());
        // The name is resolved to an index here so that pose needs no lookup. With duplicate slot
        // names the first one gets the keys, and timelines for unknown slots are dropped.
        auto slot = std::find_if(data->slots.begin(), data->slots.end(), [&](const Slot& s) { return s.name == wanted; });
        if (slot == data->slots.end() || !keys.IsArray()) continue;
        KeyTrack track;
        for (const auto& key : keys.GetArray()) {
          if (auto t = json::number(key, "time")) json::read_key(track, key, *t, true);
        }
        // Sampling uses a binary search, so the keys must be in time order whatever their order in
        // the file.
        track.sort();
        anim.slots.emplace_back(std::size_t(slot - data->slots.begin()), std::move(track));
      }
    }
    data->animations.emplace(std::string(name.GetString(), name.GetStringLength()), std::move(anim));
  }
  cache[path] = data;
  return data;
}

SkeletonNode* SkeletonNode::create(const std::string& json, const std::string& atlas, float scale) {
  SkeletonNode* node = plat::create<SkeletonNode>();
  if (!node) return nullptr;
  node->json_ = json;
  node->root_ = Node::create();
  // The scale sits on the inner root, leaving the node's own scale free for the caller. The
  // content size has to be multiplied by hand: 100 by 200 at scale 0.5 reports 50 by 100.
  node->root_->set_scale(scale);
  node->add_child(node->root_);
  // The sheet must be loaded before the sprites are made, since they look up their attachments by
  // frame name.
  SpriteFrameCache::instance().add_sheet(atlas);
  node->data_ = SkeletonData::load(json);
  if (node->data_) {
    node->set_content_size({node->data_->size.width * scale, node->data_->size.height * scale});
    for (const auto& s : node->data_->slots) {
      // A slot without an attachment still gets a sprite, which keeps the indices aligned and
      // gives frame keys something to act on.
      Sprite* sprite = s.attachment.empty() ? Sprite::create_with_texture(nullptr)
                                            : Sprite::create_with_frame_name(s.attachment);
      sprite->set_name(s.name);
      node->root_->add_child(sprite, s.z);
      node->slots_.push_back(sprite);
    }
    node->pose();
  }
  node->schedule_update();
  return node;
}

std::string SkeletonNode::describe() const {
  const std::string name = current_animation(0);
  return name.empty() ? std::string() : "animation=" + name;
}

const SkeletonData::Animation* SkeletonNode::find(const std::string& name) const {
  if (data_) {
    if (auto it = data_->animations.find(name); it != data_->animations.end()) return &it->second;
  }
  Log::instance().missing_asset(Files::instance().full_path(json_) + "#" + name, "skeleton animation");
  return nullptr;
}

SkeletonNode::Track& SkeletonNode::track(int index) {
  const auto i = std::size_t(std::max(index, 0));
  if (tracks_.size() <= i) tracks_.resize(i + 1);
  return tracks_[i];
}

bool SkeletonNode::has_animation(const std::string& name) const {
  return data_ && data_->animations.count(name) != 0;
}

// Replaces what the track plays and drops its queue; an unknown name is logged and leaves the
// track as it was. The stored animation pointer stays valid after a cache clear because data_
// shares ownership of the data.
void SkeletonNode::set_animation(int index, const std::string& name, bool loop) {
  const SkeletonData::Animation* anim = find(name);
  if (!anim) return;
  Track& t = track(index);
  t.active = true;
  t.current = {name, anim, loop};
  t.queue.clear();
  t.time = 0;
  pose();
}

void SkeletonNode::add_animation(int index, const std::string& name, bool loop) {
  const SkeletonData::Animation* anim = find(name);
  if (!anim) return;
  Track& t = track(index);
  // A finished animation leaves its track active, so a new one is queued even then and takes over
  // in the next update.
  if (!t.active) {
    set_animation(index, name, loop);
    return;
  }
  t.queue.push_back({name, anim, loop});
}

void SkeletonNode::set_mix(const std::string& from, const std::string& to, float seconds) {
  mixes_[{from, to}] = seconds;
}

float SkeletonNode::mix(const std::string& from, const std::string& to) const {
  auto it = mixes_.find({from, to});
  return it == mixes_.end() ? 0.f : it->second;
}

std::string SkeletonNode::current_animation(int index) const {
  const auto i = std::size_t(std::max(index, 0));
  return i < tracks_.size() && tracks_[i].active ? tracks_[i].current.name : std::string();
}

double SkeletonNode::track_time(int index) const {
  const auto i = std::size_t(std::max(index, 0));
  return i < tracks_.size() ? tracks_[i].time : 0.0;
}

std::size_t SkeletonNode::queued(int index) const {
  const auto i = std::size_t(std::max(index, 0));
  return i < tracks_.size() ? tracks_[i].queue.size() : 0;
}

Sprite* SkeletonNode::slot(const std::string& name) const {
  for (Sprite* s : slots_) {
    if (s->name() == name) return s;
  }
  return nullptr;
}

void SkeletonNode::on_enter() {
  Node::on_enter();
  if (!update_scheduled()) schedule_update();
}

void SkeletonNode::update(float dt) {
  for (Track& t : tracks_) {
    if (!t.active) continue;
    t.time += dt;
    // A pass ends in the update where its time reaches the duration; queued animations then follow.
    while (t.time >= t.current.animation->duration - kTimeSlack) {
      const double duration = t.current.animation->duration;
      if (!t.queue.empty()) {
        // The time beyond the end carries into the next animation: 1.2 seconds into a 0.5 second
        // pass starts it at 0.7. The loop then tests again, so one long step can run through
        // several queued animations. A queued entry also ends a looping animation at the end of
        // its pass.
        t.time = std::max(0.0, t.time - duration);
        t.current = std::move(t.queue.front());
        t.queue.pop_front();
        continue;
      }
      // The duration test keeps fmod away from a zero divisor. A loop of no length stays at 0, and
      // an animation that does not loop is held at its end.
      if (t.current.loop && duration > kTimeSlack) {
        t.time = std::fmod(t.time, duration);
        // A remainder within the slack of the duration counts as a completed pass and wraps to the
        // start.
        if (t.time >= duration - kTimeSlack) t.time = 0;
      } else {
        t.time = t.current.loop ? 0.0 : duration;
      }
      break;
    }
  }
  pose();
}

void SkeletonNode::pose() {
  if (!data_) return;
  // Each slot returns to its setup values first, because a track writes just the channels it has
  // keys for. Without this, values from an earlier animation would linger.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const SkeletonData::Slot& s = data_->slots[i];
    Sprite* sprite = slots_[i];
    sprite->set_position(s.position);
    sprite->set_scale(s.scale.x, s.scale.y);
    sprite->set_rotation(s.rotation);
    // Clamping comes before the cast, since a value outside 0 to 255 does not fit the byte.
    sprite->set_opacity(std::uint8_t(std::clamp(s.opacity, 0.f, 255.f)));
    sprite->set_visible(!s.attachment.empty());
    if (!s.attachment.empty() && sprite->frame_name() != s.attachment) sprite->set_frame_name(s.attachment);
  }
  // Tracks apply in index order, so where two drive the same channel of a slot, the higher index
  // wins.
  for (const Track& t : tracks_) {
    if (!t.active) continue;
    for (const auto& [index, keys] : t.current.animation->slots) keys.apply(*slots_[index], t.time);
  }
}

}  // namespace plat
