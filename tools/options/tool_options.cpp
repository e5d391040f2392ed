/*
 * Turns argv into values in the caller's variables by way of a table of options. The builder calls
 * each append one entry whose `take` closure checks a value and stores it through a reference, so
 * those variables must outlive the parser's use. parse() then walks the arguments, looks each up
 * by name and hands its value to that closure; a non-empty text coming back becomes the refusal
 * message. Options must be added before parse() runs, and given() and any_given() report what it
 * has accepted so far.
 */
#include "tool_options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tool_options {

namespace {

// Stream formatting keeps a bound short in messages: 0.5 prints as "0.5", where std::to_string
// would give "0.500000".
std::string show(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string range_text(const std::string& what, const std::string& min, const std::string& max) {
  return "is not " + what + " from " + min + " to " + max;
}

}  // namespace

std::optional<long long> parse_integer(const std::string& text);

namespace {

// Takes a whole number in [min, max] into `out` (whose type holds the range).
template <typename T>
Parser::Take whole_number(long long min, long long max, T& out) {
  return [&out, min, max](const std::string& v) {
    const auto n = parse_integer(v);
    // The range test runs on the long long, before the cast, so a value too large for T is refused
    // instead of wrapping. This relies on callers passing bounds that T can hold.
    if (!n || *n < min || *n > max) return range_text("a whole number", std::to_string(min), std::to_string(max));
    out = static_cast<T>(*n);
    return std::string();
  };
}

}  // namespace

std::optional<long long> parse_integer(const std::string& text) {
  // strtoll skips leading blanks by itself, so they are refused here. Empty text needs the test
  // too: `end` would equal the start and pass as a complete 0.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // `end` must reach the last character: for "12x" it stops at the x, two characters in, and the
  // text is refused. errno is cleared beforehand because strtoll sets it only on overflow.
  if (errno == ERANGE || end != text.c_str() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> parse_number(const std::string& text) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // Overflow needs no errno test here, since strtod then returns an infinity, which isfinite
  // refuses along with "inf" and "nan".
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

Parser::Parser(std::string program, std::string about) : program_(std::move(program)), about_(std::move(about)) {}

Parser& Parser::group(std::string name) {
  group_ = std::move(name);
  return *this;
}

Parser& Parser::add(Option option) {
  // Stamps the current group over the empty one the builders pass, so group() affects only options
  // added after it.
  option.group = group_;
  options_.push_back(std::move(option));
  return *this;
}

Parser& Parser::flag(const std::string& name, const std::string& help, bool& out) {
  // The empty placeholder is what marks a flag: parse() then consumes no further argument and
  // calls this with an empty value.
  return add({name, "", help, "", false, [&out](const std::string&) {
                out = true;
                return std::string();
              }});
}

Parser& Parser::text(const std::string& name, const std::string& placeholder, const std::string& help,
                     std::string& out) {
  return custom(name, placeholder, help, [&out](const std::string& v) {
    if (v.empty()) return std::string("is empty");
    out = v;
    return std::string();
  });
}

Parser& Parser::integer(const std::string& name, const std::string& placeholder, const std::string& help,
                        long long min, long long max, int& out) {
  return custom(name, placeholder, help, whole_number(min, max, out));
}

Parser& Parser::integer(const std::string& name, const std::string& placeholder, const std::string& help,
                        long long min, long long max, unsigned& out) {
  return custom(name, placeholder, help, whole_number(min, max, out));
}

Parser& Parser::number(const std::string& name, const std::string& placeholder, const std::string& help, double min,
                       double max, double& out) {
  return custom(name, placeholder, help, [&out, min, max](const std::string& v) {
    const auto n = parse_number(v);
    if (!n || *n < min || *n > max) return range_text("a number", show(min), show(max));
    out = *n;
    return std::string();
  });
}

Parser& Parser::numbers(const std::string& name, const std::string& placeholder, const std::string& help,
                        double min, double max, std::vector<double>& out) {
  return custom(name, placeholder, help, [&out, min, max](const std::string& v) {
    // Values gather in a local list, so a bad element leaves `out` untouched. An empty piece, as
    // in "1,,2" or after the last comma of "1,", fails parse_number and refuses the whole list.
    std::vector<double> list;
    std::size_t from = 0;
    while (true) {
      const std::size_t comma = v.find(',', from);
      const auto n = parse_number(v.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
      if (!n || *n < min || *n > max) return range_text("a list of numbers, each", show(min), show(max));
      list.push_back(*n);
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    out = std::move(list);
    return std::string();
  });
}

Parser& Parser::size(const std::string& name, const std::string& help, int min, int max, int& width, int& height) {
  return custom(name, "WxH", help, [&width, &height, min, max](const std::string& v) {
    // Splits at the first x: "640x480" gives 640 and 480, while "1x2x3" leaves "2x3" as the height
    // and is refused. Both sides are checked before either is stored.
    const std::size_t x = v.find('x');
    const auto w = x == std::string::npos ? std::nullopt : parse_integer(v.substr(0, x));
    const auto h = x == std::string::npos ? std::nullopt : parse_integer(v.substr(x + 1));
    if (!w || !h || *w < min || *w > max || *h < min || *h > max)
      return "is not WxH with each side from " + std::to_string(min) + " to " + std::to_string(max);
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return std::string();
  });
}

Parser& Parser::custom(const std::string& name, const std::string& placeholder, const std::string& help, Take take) {
  return add({name, placeholder, help, "", false, std::move(take)});
}

Parser& Parser::required() {
  if (!options_.empty()) options_.back().required = true;
  return *this;
}

Parser::Option* Parser::find(const std::string& name) {
  // The first entry with the name wins. The pointer goes into options_, so adding another option
  // may invalidate it.
  for (Option& o : options_)
    if (o.name == name) return &o;
  return nullptr;
}

const Parser::Option* Parser::find(const std::string& name) const {
  return const_cast<Parser*>(this)->find(name);
}

bool Parser::given(const std::string& name) const {
  const Option* o = find(name);
  return o && o->given;
}

bool Parser::any_given(const std::string& group) const {
  return std::any_of(options_.begin(), options_.end(), [&](const Option& o) { return o.group == group && o.given; });
}

std::string Parser::usage() const {
  std::string text = "usage: " + program_ + (options_.empty() ? "" : " [options]") + "\n";
  if (!about_.empty()) text += about_ + "\n";
  std::size_t width = 0;
  auto head = [](const Option& o) { return o.name + (o.placeholder.empty() ? "" : " " + o.placeholder); };
  // The widest head sets the help column: with a widest of 14, "--level N" (9) gets 14 - 9 + 2 = 7
  // spaces.
  for (const Option& o : options_) width = std::max(width, head(o).size());
  for (const Option& o : options_) {
    std::string h = head(o);
    text += "  " + h + std::string(width - h.size() + 2, ' ') + o.help + (o.required ? " (required)" : "") + "\n";
  }
  // "--help" is 6 characters and is not in the table. The test keeps the unsigned subtraction from
  // wrapping when every head is shorter.
  text += "  --help" + std::string(width > 6 ? width - 6 + 2 : 2, ' ') + "print this and exit\n";
  return text;
}

int Parser::refuse(std::FILE* err, const std::string& message) const {
  std::fprintf(err, "%s: %s\n%s", program_.c_str(), message.c_str(), usage().c_str());
  return kRefused;
}

std::optional<int> Parser::parse(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(usage().c_str(), out);
      return 0;
    }
    Option* o = find(arg);
    if (!o) return refuse(err, (arg.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + arg);
    std::string value;
    if (!o->placeholder.empty()) {
      if (i + 1 >= argc) return refuse(err, arg + " needs a value " + o->placeholder);
      // The next argument is taken as the value even if it starts with a dash, so a negative
      // number reaches the range check and "--help" here is just a value.
      value = argv[++i];
    }
    if (std::string complaint = o->take(value); !complaint.empty())
      return refuse(err, arg + " " + (o->placeholder.empty() ? "" : "\"" + value + "\" ") + complaint);
    // Set only once the value is accepted. Arguments are handled left to right, so values stored
    // before a later refusal stay stored.
    o->given = true;
  }
  // Checked after the loop, so options may come in any order, and "--help" has already returned
  // without needing the required ones.
  for (const Option& o : options_)
    if (o.required && !o.given) return refuse(err, "missing " + o.name + " " + o.placeholder);
  return std::nullopt;
}

}  // namespace tool_options
