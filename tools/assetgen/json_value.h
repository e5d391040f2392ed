// JSON values of the generated files, written through RapidJSON's writer: texts are escaped, numbers keep the
// six significant digits they are drawn with, whole numbers are written as integers, and the members of an
// object keep the order they were given in.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gen {

// One value: a number, a flag, a text, a list ("pos": [x, y]) or an object ({ "file": ... }).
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

// The indented JSON text of a value, arrays on one line, ending with a newline.
std::string json_text(const Value& value);

}  // namespace gen
