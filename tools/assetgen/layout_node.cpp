#include "layout_node.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace gen {

namespace {

using JsonOut = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void write_key(JsonOut& out, const std::string& k) { out.Key(k.c_str(), rapidjson::SizeType(k.size())); }

void write_number(JsonOut& out, double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  const double kept = std::strtod(text, nullptr);
  if (kept == std::floor(kept) && std::fabs(kept) < 1e15) out.Int64(std::int64_t(kept));
  else out.Double(kept);
}

void write_value(JsonOut& out, const Value& v);

void write_props(JsonOut& out, const Props& props) {
  for (const auto& [k, v] : props) {
    write_key(out, k);
    write_value(out, v);
  }
}

void write_value(JsonOut& out, const Value& v) {
  switch (v.kind()) {
    case Value::Kind::number: write_number(out, v.number()); break;
    case Value::Kind::flag: out.Bool(v.flag()); break;
    case Value::Kind::text: out.String(v.text().c_str(), rapidjson::SizeType(v.text().size())); break;
    case Value::Kind::list:
      out.StartArray();
      for (const Value& item : v.items()) write_value(out, item);
      out.EndArray();
      break;
    case Value::Kind::object:
      out.StartObject();
      write_props(out, v.fields());
      out.EndObject();
      break;
  }
}

void write_node(JsonOut& out, const N& n) {
  out.StartObject();
  write_key(out, "kind");
  write_value(out, n.kind);
  write_props(out, n.props);
  if (!n.keys.empty()) {
    write_key(out, "keys");
    out.StartArray();
    for (const auto& [frame, what] : n.keys) {
      out.StartObject();
      write_key(out, "frame");
      out.Int(frame);
      write_props(out, what);
      out.EndObject();
    }
    out.EndArray();
  }
  if (!n.kids.empty()) {
    write_key(out, "children");
    out.StartArray();
    for (const N& kid : n.kids) write_node(out, kid);
    out.EndArray();
  }
  out.EndObject();
}

}  // namespace

Value Value::list(std::vector<Value> items) {
  Value v;
  v.kind_ = Kind::list;
  v.items_ = std::move(items);
  return v;
}

Value Value::object(std::vector<std::pair<std::string, Value>> fields) {
  Value v;
  v.kind_ = Kind::object;
  v.fields_ = std::move(fields);
  return v;
}

Value xy(float a, float b) { return Value::list({a, b}); }

Value file_ref(const std::string& path) { return Value::object({{"file", path}}); }

std::string layout_json(const Layout& layout) {
  rapidjson::StringBuffer text;
  JsonOut out(text);
  out.SetIndent(' ', 2);
  out.SetFormatOptions(rapidjson::kFormatSingleLineArray);
  out.StartObject();
  write_key(out, "layout");
  out.Int(1);
  if (layout.frames > 0) {
    write_key(out, "timeline");
    out.StartObject();
    write_key(out, "fps");
    out.Int(60);
    write_key(out, "frames");
    out.Int(layout.frames);
    out.EndObject();
  }
  write_key(out, "root");
  write_node(out, layout.root);
  out.EndObject();
  return std::string(text.GetString(), text.GetSize()) + "\n";
}

}  // namespace gen
