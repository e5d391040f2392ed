// The node tree of one layout file and its JSON form.
//
// A layout file is { "layout": 1, "timeline": { "fps": 60, "frames": N } (only when N > 0), "root": node }.
// A node is { "kind": ..., its properties in the order they were set, "keys": [...], "children": [...] }.
// A key is { "frame": F, then the properties that change at that frame }. Numbers keep the six
// significant digits they are drawn with; whole numbers are written as integers.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gen {

// One property value: a number, a flag, a text, a list ("pos": [x, y]) or an object ({ "file": ... }).
class Value {
 public:
  Value(double number) : kind_(Kind::number), number_(number) {}
  Value(int number) : kind_(Kind::number), number_(number) {}
  Value(bool flag) : kind_(Kind::flag), flag_(flag) {}
  Value(const char* text) : kind_(Kind::text), text_(text) {}
  Value(std::string text) : kind_(Kind::text), text_(std::move(text)) {}

  static Value list(std::vector<Value> items);
  static Value object(std::vector<std::pair<std::string, Value>> fields);

  enum class Kind { number, flag, text, list, object };
  Kind kind() const { return kind_; }
  double number() const { return number_; }
  bool flag() const { return flag_; }
  const std::string& text() const { return text_; }
  const std::vector<Value>& items() const { return items_; }
  const std::vector<std::pair<std::string, Value>>& fields() const { return fields_; }

 private:
  Value() = default;
  Kind kind_ = Kind::number;
  double number_ = 0;
  bool flag_ = false;
  std::string text_;
  std::vector<Value> items_;
  std::vector<std::pair<std::string, Value>> fields_;
};

using Props = std::vector<std::pair<std::string, Value>>;

// [a, b]: a position, a size, an anchor or a scale per axis.
Value xy(float a, float b);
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
