/*
 * Turns property list XML into a tree of typed values that callers read through getters with
 * fallbacks. parse_plist lets pugixml parse the text, then PlistBuilder copies the elements
 * recursively, so the result no longer needs the XML document. Each value fills just the member
 * that fits its type, and the getters convert between types where they can. The rect and pair
 * parsers stand apart and take numbers out of brace-style text found in string values.
 */
#include "plat/plist.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {
constexpr int kMaxDepth = 64;  // deeper nesting is cut off (no real sheet or particle file comes close)

// Skips leading blanks and one plus sign, which from_chars itself does not accept, and ignores
// anything after the number, so " +12px" gives 12. Overflow, infinity and NaN fail, but out may
// already have been overwritten by then, so use it only when the result is true.
bool parse_number(std::string_view s, double& out) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) {
    s.remove_prefix(1);
  }
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end != s.data() && std::isfinite(out);
}
}  // namespace

class PlistBuilder {
 public:
  static PlistValue build(const pugi::xml_node& node, int depth) {
    PlistValue v;
    // The top element has depth 0, so levels 0 to 64 are built. A deeper value keeps its place in
    // its parent but stays of type None.
    if (depth > kMaxDepth) return v;
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
      v.type_ = PlistValue::Type::Dict;
      std::string key;
      // Pairs each key with the next element that is not a key. Of two keys in a row the later one
      // counts, and a value with no key before it is dropped.
      bool have_key = false;
      for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
          key = child.child_value();
          have_key = true;
        } else if (have_key) {
          v.entries_.emplace_back(std::move(key), build(child, depth + 1));
          have_key = false;
        }
      }
    } else if (std::strcmp(name, "array") == 0) {
      v.type_ = PlistValue::Type::Array;
      for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) v.items_.push_back(build(child, depth + 1));
      }
    } else if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
      v.type_ = PlistValue::Type::Number;
      // The reset matters because a rejected infinity or NaN may already be stored in number_.
      if (!parse_number(node.child_value(), v.number_)) v.number_ = 0.0;
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
      v.type_ = PlistValue::Type::Bool;
      v.flag_ = name[0] == 't';
    } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
               std::strcmp(name, "data") == 0) {
      v.type_ = PlistValue::Type::String;
      v.text_ = node.child_value();
    }
    return v;
  }
};

// Searches in document order, so the first of several equal keys wins. The pointer refers into
// this value and must not outlive it.
const PlistValue* PlistValue::find(std::string_view key) const {
  for (const auto& [k, v] : entries_) {
    if (k == key) return &v;
  }
  return nullptr;
}

double PlistValue::number(double fallback) const {
  switch (type_) {
    case Type::Number: return number_;
    case Type::Bool: return flag_ ? 1.0 : 0.0;
    case Type::String: {
      double d;
      return parse_number(text_, d) ? d : fallback;
    }
    default: return fallback;
  }
}

std::string PlistValue::text(std::string fallback) const { return type_ == Type::String ? text_ : fallback; }

// The fallback serves just the types not tested here. An unrecognised string such as "no" gives
// false even when the fallback is true.
bool PlistValue::flag(bool fallback) const {
  if (type_ == Type::Bool) return flag_;
  if (type_ == Type::Number) return number_ != 0.0;
  if (type_ == Type::String) return text_ == "true" || text_ == "YES" || text_ == "1";
  return fallback;
}

double PlistValue::number_at(std::string_view key, double fallback) const {
  const PlistValue* v = find(key);
  return v ? v->number(fallback) : fallback;
}

std::string PlistValue::text_at(std::string_view key, std::string fallback) const {
  const PlistValue* v = find(key);
  return v ? v->text(std::move(fallback)) : fallback;
}

bool PlistValue::flag_at(std::string_view key, bool fallback) const {
  const PlistValue* v = find(key);
  return v ? v->flag(fallback) : fallback;
}

std::optional<PlistValue> parse_plist(std::string_view xml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8)) return std::nullopt;
  pugi::xml_node top = doc.document_element();
  // The plist wrapper is optional: with it, its first element child becomes the top value, and
  // without it the root element does. A wrapper with no element inside leaves top null.
  if (std::strcmp(top.name(), "plist") == 0) top = top.find_child([](const pugi::xml_node& n) {
    return n.type() == pugi::node_element;
  });
  if (!top) return std::nullopt;
  PlistValue v = PlistBuilder::build(top, 0);
  if (v.type() == PlistValue::Type::None) return std::nullopt;
  return v;
}

namespace {
// Reads up to `n` numbers out of `text`, skipping braces, commas and spaces.
void read_numbers(std::string_view text, float* out, int n) {
  int found = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  // For "{{2,3},{40,50}}" this stores 2, 3, 40 and 50. A lone minus or dot fails to parse and is
  // stepped over, and slots for which no number is found keep the caller's zeros.
  while (p < end && found < n) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
      double d = 0;
      const auto [next, ec] = std::from_chars(p, end, d);
      if (ec == std::errc() && next != p && std::isfinite(d)) {
        out[found++] = float(d);
        p = next;
        continue;
      }
    }
    ++p;
  }
}
}  // namespace

PlistRect parse_plist_rect(std::string_view text) {
  float n[4] = {0, 0, 0, 0};
  read_numbers(text, n, 4);
  return {n[0], n[1], n[2], n[3]};
}

std::pair<float, float> parse_plist_pair(std::string_view text) {
  float n[2] = {0, 0};
  read_numbers(text, n, 2);
  return {n[0], n[1]};
}

}  // namespace plat
