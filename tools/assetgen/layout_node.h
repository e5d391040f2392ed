// The node tree of one layout file and its JSON form.
//
// A layout file is { "layout": 1, "timeline": { "fps": 60, "frames": N } (only when N > 0), "root": node }.
// A node is { "kind": ..., its properties in the order they were set, "keys": [...], "children": [...] }.
// A key is { "frame": F, then the properties that change at that frame }.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "json_value.h"

namespace gen {

// { "file": path }: a picture of a button state.
Value file_ref(const std::string& path);

// One node entry of a layout.
struct N {
  std::string kind = "Node";
  Props props;
  std::vector<N> kids;
  std::vector<std::pair<int, Props>> keys;  // frame, the properties set at it

  N& set(const std::string& k, Value v) {
    props.emplace_back(k, std::move(v));
    return *this;
  }
  N& name(const std::string& n) { return set("name", n); }
  N& at(float x, float y) { return set("pos", xy(x, y)); }
  N& size(float w, float h) { return set("size", xy(w, h)); }
  N& anchor(float x, float y) { return set("anchor", xy(x, y)); }
  N& scale(float s) { return set("scale", s); }
  N& scale(float sx, float sy) { return set("scale", xy(sx, sy)); }
  N& rot(float d) { return set("rotation", d); }
  N& z(int z) { return set("z", z); }
  N& hidden() { return set("visible", false); }
  N& opacity(int o) { return set("opacity", o); }
  N& add(N c) {
    kids.push_back(std::move(c));
    return *this;
  }
  N& key(int frame, Props what) {
    keys.emplace_back(frame, std::move(what));
    return *this;
  }
};

// A whole layout file: its tree and the length of its timeline in frames (0: no timeline).
struct Layout {
  N root;
  int frames = 0;
};

// The JSON text of a layout file.
std::string layout_json(const Layout& layout);

}  // namespace gen
