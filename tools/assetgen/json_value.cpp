/*
 * Turns a tree of values into text. json_text owns the RapidJSON buffer and the writer on it and
 * hands the writer to write_value, which calls itself for the items of lists and the fields of
 * objects and leaves numbers to write_number.
 */
#include "json_value.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace gen {

namespace {

using JsonOut = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Printing and parsing back rounds to the digits kept, which removes the noise of float input:
// 0.2f arrives as 0.200000003 and is written as 0.2.
void write_number(JsonOut& out, double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  const double kept = std::strtod(text, nullptr);
  // The bound keeps the cast within 64 bits, and infinity fails it too.
  if (kept == std::floor(kept) && std::fabs(kept) < 1e15) out.Int64(std::int64_t(kept));
  else out.Double(kept);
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
      for (const auto& [k, field] : v.fields()) {
        out.Key(k.c_str(), rapidjson::SizeType(k.size()));
        write_value(out, field);
      }
      out.EndObject();
      break;
  }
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

std::string json_text(const Value& value) {
  rapidjson::StringBuffer text;
  JsonOut out(text);
  out.SetIndent(' ', 2);
  out.SetFormatOptions(rapidjson::kFormatSingleLineArray);
  write_value(out, value);
  return std::string(text.GetString(), text.GetSize()) + "\n";
}

}  // namespace gen
