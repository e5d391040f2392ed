// Property-list XML (the form sprite-packing and particle-design tools write), read with pugixml into a small
// value tree. Also the "{x,y}" and "{{x,y},{w,h}}" strings those files use for points and rectangles.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

class PlistValue {
 public:
  enum class Type { None, Dict, Array, String, Number, Bool };

  Type type() const { return type_; }
  bool is_dict() const { return type_ == Type::Dict; }

  // Dictionary entry by key; nullptr when this is not a dictionary or has no such key.
  const PlistValue* find(std::string_view key) const;
  const std::vector<std::pair<std::string, PlistValue>>& entries() const { return entries_; }
  const std::vector<PlistValue>& items() const { return items_; }

  // A number, a bool (1/0) or a string holding a number; otherwise `fallback`.
  double number(double fallback = 0.0) const;
  // A string's text (numbers are not turned back into text); otherwise `fallback`.
  std::string text(std::string fallback = {}) const;
  bool flag(bool fallback = false) const;

  // Shorthands for a dictionary's entries.
  double number_at(std::string_view key, double fallback = 0.0) const;
  std::string text_at(std::string_view key, std::string fallback = {}) const;
  bool flag_at(std::string_view key, bool fallback = false) const;

 private:
  friend class PlistBuilder;
  Type type_ = Type::None;
  double number_ = 0.0;
  bool flag_ = false;
  std::string text_;
  std::vector<std::pair<std::string, PlistValue>> entries_;
  std::vector<PlistValue> items_;
};

// A file's number as an int, saturated to +-1e9 (files may hold any number; NaN gives 0).
inline int saturate_int(double v) { return v != v ? 0 : v > 1e9 ? 1000000000 : v < -1e9 ? -1000000000 : int(v); }

// The top value of a property list (the element inside <plist>, or the document element itself when the file
// has no <plist> wrapper); nullopt when the text is not well-formed XML or has no value.
std::optional<PlistValue> parse_plist(std::string_view xml);

// The numbers of a point or rectangle string, in order: "{{1,2},{3,4}}" gives 1, 2, 3, 4. Non-numeric text
// between them is skipped; missing numbers are 0.
struct PlistRect {
  float x = 0, y = 0, w = 0, h = 0;
};
PlistRect parse_plist_rect(std::string_view text);
std::pair<float, float> parse_plist_pair(std::string_view text);

}  // namespace plat
