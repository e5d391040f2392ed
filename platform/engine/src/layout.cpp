/*
 * Turns JSON layout files into node trees. A file is parsed once by read(), which also gathers its
 * animation keys into tracks, and the result, good or bad, stays in a cache under its full path.
 * Builder then walks the "root" entry: make() creates the node for an entry's kind, build()
 * applies the shared properties and recurses into children, and an Include entry goes back through
 * read() and build() for another file. Layout::load does not play the file's own timeline; callers
 * get that from load_timeline, while an Include can start its own with "play".
 */
#include "plat/layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "layout_json.h"
#include "plat/files.h"
#include "plat/log.h"
#include "plat/particle_system.h"
#include "plat/skeleton.h"
#include "plat/sprite.h"
#include "plat/ui.h"

namespace plat {

namespace {

constexpr int kMaxDepth = 64;       // deeper node entries are left out
// An Include inside eight others is not read and becomes an empty node, which also ends a file
// that includes itself.
constexpr int kMaxIncludeDepth = 8;
// Tested before a child is built, against a count that runs on through included files.
constexpr int kMaxNodes = 20000;
constexpr int kMaxFrames = 1000000;   // per load, against includes that multiply

// The JSON values used while building point into doc, so a LayoutFile has to stay alive until the
// build is done. The timeline has its own shared_ptr and can be handed out without the document.
struct LayoutFile {
  rapidjson::Document doc;
  std::shared_ptr<TimelineData> timeline = std::make_shared<TimelineData>();
  bool ok = false;
};

std::map<std::string, std::shared_ptr<const LayoutFile>>& cache() {
  static std::map<std::string, std::shared_ptr<const LayoutFile>> files;
  return files;
}

// Collects the keys of `entry` and its descendants into tracks addressed by their named-ancestor paths.
void collect_tracks(const rapidjson::Value& entry, std::vector<std::string>& path, bool is_root, int depth,
                    TimelineData& out) {
  // The root is depth 0, so entries down to depth 64 are read, the same reach as build().
  if (depth > kMaxDepth || !entry.IsObject()) return;
  const auto name = json::text(entry, "name");
  // The root's name and empty names add nothing to the path: root, "panel", an unnamed node, then
  // "icon" gives {"panel", "icon"}.
  const bool named = !is_root && name && !name->empty();
  if (named) path.push_back(*name);
  const rapidjson::Value* keys = json::member(entry, "keys");
  // Keys on an unnamed node below the root are dropped, as no path could address them. The root's
  // own track has an empty path.
  if (keys && keys->IsArray() && (is_root || named)) {
    TimelineData::Track track{path, {}};
    for (const auto& key : keys->GetArray()) {
      // A key without a numeric frame is skipped. Frames become whole and stay in range: 12.7
      // reads as 12 and -3 as 0.
      if (auto f = json::number(key, "frame")) {
        json::read_key(track.keys, key, std::clamp(std::floor(*f), 0.0, double(kMaxFrames)), false);
      }
    }
    track.keys.sort();
    if (!track.keys.empty()) out.tracks.push_back(std::move(track));
  }
  if (const rapidjson::Value* children = json::member(entry, "children"); children && children->IsArray()) {
    for (const auto& child : children->GetArray()) collect_tracks(child, path, false, depth + 1, out);
  }
  // Undoes the push above, so that the next sibling starts from the same parent path.
  if (named) path.pop_back();
}

// Never returns null; callers test ok instead. A failed file is cached too, so its message is
// logged once and the file is not tried again until clear_cache().
std::shared_ptr<const LayoutFile> read(const std::string& file) {
  const Files& files = Files::instance();
  const std::string path = files.full_path(file);
  if (auto it = cache().find(path); it != cache().end()) return it->second;
  auto layout = std::make_shared<LayoutFile>();
  // root points into layout->doc, so parsing has to come first and the document must not be parsed
  // again afterwards.
  const rapidjson::Value* root =
      json::parse_object(layout->doc, files.read_text(path)) ? json::member(layout->doc, "root") : nullptr;
  layout->ok = root && root->IsObject();
  if (!layout->ok) {
    Log::instance().missing_asset(path, "layout");
  } else {
    if (const rapidjson::Value* t = json::member(layout->doc, "timeline")) {
      // Without a number here the rate is 60; a rate of 0 is raised to 1.
      layout->timeline->fps = std::clamp(json::number_or(*t, "fps", 60), 1.0, 1000.0);
      layout->timeline->last_frame = std::clamp(json::int_or(*t, "frames", 0), 0, kMaxFrames);
    }
    std::vector<std::string> track_path;
    collect_tracks(*root, track_path, true, 0, *layout->timeline);
  }
  cache()[path] = layout;
  return layout;
}

// An image reference {"frame": ...} or {"file": ...}; the name is empty when there is none.
struct ImageRef {
  std::string name;
  ImageSource source = ImageSource::Frame;
};

ImageRef image_ref(const rapidjson::Value* v) {
  if (!v || !v->IsObject()) return {};
  // "frame" wins when an entry gives both.
  if (auto f = json::text(*v, "frame")) return {*f, ImageSource::Frame};
  if (auto f = json::text(*v, "file")) return {*f, ImageSource::File};
  return {};
}

// Reads three floats from c. Clamping comes before the cast because converting an out-of-range
// float to an 8-bit integer is undefined; fractions are cut, so 127.9 gives 127.
Color3 color3(const float* c) {
  auto channel = [](float v) { return std::uint8_t(std::clamp(v, 0.f, 255.f)); };
  return {channel(c[0]), channel(c[1]), channel(c[2])};
}

// Meant for one load: built_ only grows, so a reused Builder would start with part of its node
// allowance spent.
class Builder {
 public:
  Node* build(const rapidjson::Value& entry, int depth, int include_depth);

 private:
  Node* make(const rapidjson::Value& entry, const std::string& kind, int include_depth, bool& sized_by_self);
  int built_ = 0;
};

// Creates the node and applies what only its kind understands. sized_by_self tells build() to
// ignore "size" for kinds such as sprites and text; an unknown kind gives a plain node.
Node* Builder::make(const rapidjson::Value& e, const std::string& kind, int include_depth, bool& sized_by_self) {
  sized_by_self = false;
  if (kind == "Sprite") {
    sized_by_self = true;
    if (auto f = json::text(e, "frame")) return Sprite::create_with_frame_name(*f);
    if (auto f = json::text(e, "file")) return Sprite::create(*f);
    return Sprite::create_with_texture(nullptr);
  }
  if (kind == "ImageView") {
    const ImageRef img = image_ref(&e);
    return ImageView::create(img.name, img.source);
  }
  if (kind == "Button") {
    // Only one source is passed along with the three names, and it is the normal image's.
    const ImageRef normal = image_ref(json::member(e, "normal"));
    Button* b = Button::create(normal.name, image_ref(json::member(e, "pressed")).name,
                               image_ref(json::member(e, "disabled")).name, normal.source);
    if (auto t = json::text(e, "text")) b->set_title_text(*t);
    if (auto size = json::number(e, "font_size"); size && b->title_label()) b->title_label()->set_font_size(float(*size));
    if (auto en = json::flag(e, "enabled")) b->set_enabled(*en);
    return b;
  }
  if (kind == "Text") {
    sized_by_self = true;
    Text* t = Text::create(json::text(e, "text").value_or(""), json::text(e, "font").value_or("fonts/font_normal.ttf"),
                           float(json::number_or(e, "font_size", 20)));
    const std::string align = json::text(e, "align").value_or("center");
    // Alignment applies only when the label is a TtfLabel; with another label it is ignored.
    if (auto* ttf = dynamic_cast<TtfLabel*>(t->label())) {
      ttf->set_align(align == "left" ? TextAlign::Left : align == "right" ? TextAlign::Right : TextAlign::Center);
    }
    return t;
  }
  if (kind == "BitmapText") {
    sized_by_self = true;
    return BitmapText::create(json::text(e, "text").value_or(""), json::text(e, "font").value_or(""));
  }
  if (kind == "LoadingBar") {
    const ImageRef img = image_ref(&e);
    LoadingBar* bar = LoadingBar::create(img.name, float(json::number_or(e, "percent", 100)), img.source);
    if (json::text(e, "direction").value_or("left") == "right") bar->set_direction(LoadingBar::Direction::FromRight);
    return bar;
  }
  if (kind == "ScrollView" || kind == "Panel") {
    Panel* panel = nullptr;
    if (kind == "ScrollView") {
      ScrollView* view = ScrollView::create();
      const std::string dir = json::text(e, "direction").value_or("vertical");
      view->set_direction(dir == "horizontal" ? ScrollView::Direction::Horizontal
                          : dir == "both"     ? ScrollView::Direction::Both
                                              : ScrollView::Direction::Vertical);
      const Vec2 view_size = json::pair(e, "size").value_or(Vec2());
      // Without "inner_size" the inner area equals the view. The view's own size is set later, in
      // build().
      const Vec2 inner = json::pair(e, "inner_size").value_or(view_size);
      view->set_inner_size({inner.x, inner.y});
      panel = view;
    } else {
      panel = Panel::create();
    }
    float bg[4];
    // numbers() may fill part of bg before failing, so bg is used only on success.
    if (json::numbers(json::member(e, "background"), bg, 4)) {
      panel->set_background_color(color3(bg));
      panel->set_background_opacity(std::uint8_t(std::clamp(bg[3], 0.f, 255.f)));
    }
    if (auto clip = json::flag(e, "clip")) panel->set_clipping(*clip);
    return panel;
  }
  if (kind == "Particle") {
    sized_by_self = true;
    return ParticleSystem::create(json::text(e, "file").value_or(""));
  }
  if (kind == "Skeleton") {
    sized_by_self = true;
    SkeletonNode* skeleton = SkeletonNode::create(json::text(e, "json").value_or(""),
                                                  json::text(e, "atlas").value_or(""),
                                                  float(json::number_or(e, "scale", 1)));
    if (auto anim = json::text(e, "animation")) skeleton->set_animation(0, *anim, json::flag(e, "loop").value_or(true));
    return skeleton;
  }
  if (kind == "Include") {
    const std::string file = json::text(e, "file").value_or("");
    // Null here means the depth limit was reached. A file that failed to load comes back with ok
    // false and was already logged by read().
    auto included = include_depth < kMaxIncludeDepth ? read(file) : nullptr;
    if (!included || !included->ok) {
      if (!included) Log::instance().missing_asset(Files::instance().full_path(file), "layout (nested too deep)");
      return Node::create();
    }
    // Node depth restarts at 0 for the included file; include_depth is what bounds the nesting of
    // files. The local shared_ptr keeps the document alive during this call.
    Node* root = build(*json::member(included->doc, "root"), 0, include_depth + 1);
    const std::string play = json::text(e, "play").value_or("none");
    if (play == "once" || play == "loop") {
      Timeline* timeline = Timeline::create(included->timeline);
      timeline->play(0, -1, play == "loop");
      // Track paths start below the included file's root, so the timeline has to run on that root
      // and not on an outer node.
      root->run_action(timeline);
    }
    return root;
  }
  return Node::create();
}

// Properties are set only when the entry gives them, after make() has run, so an absent one leaves
// what make() or an included root had set.
Node* Builder::build(const rapidjson::Value& e, int depth, int include_depth) {
  const std::string kind = json::text(e, "kind").value_or("Node");
  ++built_;
  bool sized_by_self = false;
  Node* node = make(e, kind, include_depth, sized_by_self);
  // An Include keeps the included root's properties except those this entry gives.
  if (auto v = json::text(e, "name")) node->set_name(*v);
  // The presence test keeps an included root's tag when this entry has none; int_or alone would
  // overwrite it with -1.
  if (json::number(e, "tag")) node->set_tag(json::int_or(e, "tag", -1));
  if (auto v = json::pair(e, "pos")) node->set_position(*v);
  if (auto v = json::pair(e, "anchor")) node->set_anchor(*v);
  if (auto v = json::pair(e, "size"); v && !sized_by_self) node->set_content_size({v->x, v->y});
  if (auto v = json::scale(e, "scale")) node->set_scale(v->x, v->y);
  if (auto v = json::number(e, "rotation")) node->set_rotation(float(*v));
  if (auto v = json::flag(e, "visible")) node->set_visible(*v);
  if (auto v = json::number(e, "opacity")) node->set_opacity(std::uint8_t(std::clamp(*v, 0.0, 255.0)));
  float c[3];
  if (json::numbers(json::member(e, "color"), c, 3)) node->set_color(color3(c));
  // On an Include entry these children join the included root, next to the ones its own file gave
  // it.
  if (const rapidjson::Value* children = json::member(e, "children");
      children && children->IsArray() && depth < kMaxDepth) {
    for (const auto& child : children->GetArray()) {
      if (!child.IsObject() || built_ >= kMaxNodes) continue;
      node->add_child(build(child, depth + 1, include_depth), json::int_or(child, "z", 0));
    }
  }
  return node;
}

}  // namespace

// A file that cannot be used gives an empty node, not null. The local pointer holds the document
// while the tree is built.
Node* Layout::load(const std::string& file) {
  auto layout = read(file);
  if (!layout->ok) return Node::create();
  return Builder().build(*json::member(layout->doc, "root"), 0, 0);
}

// The timeline is created but not started. An unusable file gives one with no tracks.
Timeline* Layout::load_timeline(const std::string& file) { return Timeline::create(read(file)->timeline); }

// A load in progress holds its own shared_ptr, so clearing does not take the document away from
// it.
void Layout::clear_cache() { cache().clear(); }

}  // namespace plat
