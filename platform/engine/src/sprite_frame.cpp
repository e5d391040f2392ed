/*
 * Loads sprite sheets and serves their frames by name. add_sheet parses the property list, finds
 * the sheet's texture and registers one SpriteFrame per dict entry. The cache remembers loaded
 * sheets by full path, and its frames share one map of names across sheets.
 */
#include "plat/sprite_frame.h"

#include "plat/files.h"
#include "plat/log.h"
#include "plat/plist.h"

namespace plat {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size original) {
  auto* f = new SpriteFrame();
  f->texture_ = RefPtr<Texture>(texture);
  f->rect_ = rect;
  f->rotated_ = rotated;
  f->offset_ = offset;
  // Entries without a usable source size arrive as 0 by 0 and count as untrimmed.
  f->original_ = (original.width > 0 && original.height > 0) ? original : rect.size;
  f->autorelease();
  return f;
}

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache cache;
  return cache;
}

bool SpriteFrameCache::has_sheet(const std::string& plist) const {
  return sheets_.count(Files::instance().full_path(plist)) != 0;
}

bool SpriteFrameCache::add_sheet(const std::string& plist) {
  const Files& files = Files::instance();
  const std::string path = files.full_path(plist);
  if (sheets_.count(path)) return true;
  const auto doc = parse_plist(files.read_text(path));
  const PlistValue* frames = doc ? doc->find("frames") : nullptr;
  if (!frames || !frames->is_dict()) {
    Log::instance().missing_asset(path, "sprite sheet");
    return false;
  }
  // The path is recorded only once a frames dict has been found, so a failed sheet can be tried
  // again.
  sheets_.insert(path);
  std::string texture_name;
  if (const PlistValue* meta = doc->find("metadata")) texture_name = meta->text_at("textureFileName");
  if (texture_name.empty()) {
    const auto dot = path.rfind('.');
    // A dot counts as an extension only if no slash follows it. "ui/menu.plist" becomes
    // "ui/menu.png", while "v1.2/menu" becomes "v1.2/menu.png".
    const bool has_extension = dot != std::string::npos && path.find('/', dot) == std::string::npos;
    texture_name = (has_extension ? path.substr(0, dot) : path) + ".png";
  } else {
    texture_name = relative_to(path, texture_name);
  }
  Texture* texture = TextureCache::instance().get(texture_name);
  for (const auto& [name, entry] : frames->entries()) {
    if (!entry.is_dict()) continue;
    const PlistRect r = parse_plist_rect(entry.text_at("frame"));
    const auto [ox, oy] = parse_plist_pair(entry.text_at("offset"));
    const auto [sw, sh] = parse_plist_pair(entry.text_at("sourceSize"));
    add_frame(SpriteFrame::create(texture, Rect(r.x, r.y, r.w, r.h), entry.flag_at("rotated"), {ox, oy}, {sw, sh}),
              name);
  }
  return !frames->entries().empty();
}

void SpriteFrameCache::add_frame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  frame->name_ = name;
  // A later frame replaces an earlier one of the same name, even from another sheet. Sprites
  // already showing the old frame keep their texture through their own reference.
  frames_[name] = RefPtr<SpriteFrame>(frame);
}

SpriteFrame* SpriteFrameCache::find(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::get(const std::string& name) const {
  SpriteFrame* f = find(name);
  if (!f) Log::instance().missing_asset(name, "sprite frame");
  return f;
}

void SpriteFrameCache::clear() {
  frames_.clear();
  // The sheets must be forgotten along with the frames, or add_sheet would return early and leave
  // them missing.
  sheets_.clear();
}

}  // namespace plat
