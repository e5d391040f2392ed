// Sprite frames: named rectangles of a texture, loaded from sprite sheets (FORMATS.md, 2.1). Frame names are
// global: any frame is found wherever its sheet was loaded, and a later sheet replaces a frame of the same name.
#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "plat/geometry.h"
#include "plat/ref.h"
#include "plat/texture.h"

namespace plat {

class SpriteFrame : public Ref {
 public:
  // `rect`: the picture in texture pixels from the top left, unrotated size; `offset`: the trimmed picture's
  // centre from the untrimmed centre (y up); `original`: the untrimmed size (the rect's size when empty).
  static SpriteFrame* create(Texture* texture, Rect rect, bool rotated = false, Vec2 offset = {},
                             Size original = {});

  Texture* texture() const { return texture_.get(); }
  Rect rect() const { return rect_; }
  bool rotated() const { return rotated_; }
  Vec2 offset() const { return offset_; }
  Size original_size() const { return original_; }
  // The name the cache knows it by ("" for a frame made in code).
  const std::string& name() const { return name_; }

 private:
  friend class SpriteFrameCache;
  SpriteFrame() = default;
  RefPtr<Texture> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size original_;
  std::string name_;
};

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();

  // Loads every frame of a sheet (asset name or full path of the ".plist"); a sheet already loaded is not read
  // again. A missing or malformed sheet, or its missing texture, is reported once; false when no frame came of
  // it.
  bool add_sheet(const std::string& plist);
  bool has_sheet(const std::string& plist) const;
  // Adds or replaces one frame under `name`.
  void add_frame(SpriteFrame* frame, const std::string& name);

  // The frame of this name, or nullptr (nothing is reported).
  SpriteFrame* find(const std::string& name) const;
  // The frame of this name; a missing one is reported once as a missing "sprite frame" and gives nullptr.
  SpriteFrame* get(const std::string& name) const;

  // Forgets every frame and sheet (tests).
  void clear();

 private:
  SpriteFrameCache() = default;
  std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;  // looked up every time a sprite shows a frame
  std::set<std::string, std::less<>> sheets_;
};

}  // namespace plat
