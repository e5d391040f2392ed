// Skeletal animation node (FORMATS.md, 5): slots are child sprites showing atlas frames, posed by named
// animations. Tracks play one animation each (track 0 is the main one); set_animation replaces a track's
// animation, add_animation queues one after it (a looped one ends its current pass first). Mix durations are
// recorded for callers that ask (no cross-fade is drawn). Time moves only in the frame update.
//
// Each update poses every slot: the set-up pose, then each track's animation at its time, in track order.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plat/node.h"
#include "plat/sprite.h"
#include "plat/timeline.h"

namespace plat {

struct SkeletonData {
  struct Slot {
    std::string name;
    std::string attachment;  // "" for an empty slot
    Vec2 position;
    Vec2 scale{1, 1};
    float rotation = 0;
    float opacity = 255;
    int z = 0;
  };
  struct Animation {
    double duration = 0;
    std::vector<std::pair<std::size_t, KeyTrack>> slots;  // slot index, keys with times in seconds
  };

  Size size;
  std::vector<Slot> slots;
  std::map<std::string, Animation, std::less<>> animations;

  // The file's skeleton, read once; a missing or malformed file is reported once and gives nullptr.
  static std::shared_ptr<const SkeletonData> load(const std::string& json);
  // Forgets the files read (tests, fuzzing).
  static void clear_cache();
};

class SkeletonNode : public Node {
 public:
  // Loads the atlas (a sprite sheet) and the skeleton; a missing file gives an empty node (no slots, no
  // animations) and one missing-asset line per file.
  static SkeletonNode* create(const std::string& json, const std::string& atlas, float scale = 1);

  const char* kind() const override { return "SkeletonNode"; }
  std::string describe() const override;

  // Replaces the track's animation and its queue, starting at time 0. An unknown name is reported once (as
  // "<json>#<name>") and changes nothing.
  void set_animation(int track, const std::string& name, bool loop);
  // Queues an animation after the track's current one, or starts it when the track is idle.
  void add_animation(int track, const std::string& name, bool loop);
  void set_mix(const std::string& from, const std::string& to, float seconds);
  // The recorded mix duration, 0 when none was set.
  float mix(const std::string& from, const std::string& to) const;

  // Name of the track's current animation ("" when none); a finished one-shot stays current.
  std::string current_animation(int track = 0) const;
  double track_time(int track = 0) const;
  std::size_t queued(int track = 0) const;
  bool has_animation(const std::string& name) const;
  // The slot sprite of this name, or nullptr.
  Sprite* slot(const std::string& name) const;

  void on_enter() override;
  void update(float dt) override;

 private:
  struct Entry {
    std::string name;
    const SkeletonData::Animation* animation = nullptr;
    bool loop = false;
  };
  struct Track {
    bool active = false;
    Entry current;
    std::deque<Entry> queue;
    double time = 0;
  };

  const SkeletonData::Animation* find(const std::string& name) const;
  Track& track(int index);
  void pose();

  std::shared_ptr<const SkeletonData> data_;
  std::string json_;
  Node* root_ = nullptr;             // child holding the slots, scaled by the skeleton scale
  std::vector<Sprite*> slots_;       // children of root_, in the data's slot order
  std::vector<Track> tracks_;
  std::map<std::pair<std::string, std::string>, float> mixes_;
};

}  // namespace plat
