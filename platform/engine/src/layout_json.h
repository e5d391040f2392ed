// RapidJSON readers shared by the layout, timeline, skeleton and bitmap-font loaders. A value of the wrong type
// reads as absent.
#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>

#include "plat/geometry.h"
#include "plat/plist.h"
#include "plat/timeline.h"

namespace plat::json {

inline const rapidjson::Value* member(const rapidjson::Value& obj, const char* key) {
  if (!obj.IsObject()) return nullptr;
  auto it = obj.FindMember(key);
  return it == obj.MemberEnd() ? nullptr : &it->value;
}

inline std::optional<double> number(const rapidjson::Value& obj, const char* key) {
  const rapidjson::Value* v = member(obj, key);
  if (!v || !v->IsNumber()) return std::nullopt;
  return v->GetDouble();
}

inline double number_or(const rapidjson::Value& obj, const char* key, double fallback) {
  return number(obj, key).value_or(fallback);
}

inline int int_or(const rapidjson::Value& obj, const char* key, int fallback) {
  const auto v = number(obj, key);
  return v ? saturate_int(*v) : fallback;
}

inline std::optional<bool> flag(const rapidjson::Value& obj, const char* key) {
  const rapidjson::Value* v = member(obj, key);
  if (!v || !v->IsBool()) return std::nullopt;
  return v->GetBool();
}

inline std::optional<std::string> text(const rapidjson::Value& obj, const char* key) {
  const rapidjson::Value* v = member(obj, key);
  if (!v || !v->IsString()) return std::nullopt;
  return std::string(v->GetString(), v->GetStringLength());
}

// The first `n` numbers of an array value (n <= 4); nullopt when it is not an array of at least n numbers.
inline bool numbers(const rapidjson::Value* v, float* out, unsigned n) {
  if (!v || !v->IsArray() || v->Size() < n) return false;
  for (unsigned i = 0; i < n; ++i) {
    if (!(*v)[i].IsNumber()) return false;
    out[i] = (*v)[i].GetFloat();
  }
  return true;
}

inline std::optional<Vec2> pair(const rapidjson::Value& obj, const char* key) {
  float n[2];
  if (!numbers(member(obj, key), n, 2)) return std::nullopt;
  return Vec2(n[0], n[1]);
}

// A scale: one number (uniform) or a pair.
inline std::optional<Vec2> scale(const rapidjson::Value& obj, const char* key) {
  const rapidjson::Value* v = member(obj, key);
  if (v && v->IsNumber()) return Vec2(v->GetFloat(), v->GetFloat());
  return pair(obj, key);
}

// Parses a whole document; nullopt-like false when the text is not JSON or not an object.
inline bool parse_object(rapidjson::Document& doc, const std::string& text) {
  doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(text.c_str(), text.size());
  return !doc.HasParseError() && doc.IsObject();
}

// Adds the properties one key object gives to `track` at time `at`. In layouts "sprite_frame" names the shown
// frame; in skeletons "attachment" does and also shows the slot, while a null attachment hides it.
inline void read_key(KeyTrack& track, const rapidjson::Value& key, double at, bool skeleton) {
  if (auto p = pair(key, "pos")) track.position.keys.emplace_back(at, *p);
  if (auto s = scale(key, "scale")) track.scale.keys.emplace_back(at, *s);
  if (auto r = number(key, "rotation")) track.rotation.keys.emplace_back(at, float(*r));
  if (auto o = number(key, "opacity")) track.opacity.keys.emplace_back(at, float(*o));
  if (auto v = flag(key, "visible")) track.visible.keys.emplace_back(at, *v);
  if (const rapidjson::Value* f = member(key, skeleton ? "attachment" : "sprite_frame")) {
    if (f->IsString()) {
      track.frame.keys.emplace_back(at, std::string(f->GetString(), f->GetStringLength()));
      if (skeleton) track.visible.keys.emplace_back(at, true);
    } else if (skeleton && f->IsNull()) {
      track.visible.keys.emplace_back(at, false);
    }
  }
}

}  // namespace plat::json
