// The command-line options of our tools, as a table: each option names itself, its value's placeholder, a
// line of help and where its value goes. The parser refuses what the table does not hold:
//   - an argument that is not an option of the table, or an option without its value;
//   - a whole number with anything else in it ("abc", "12x", "1.5") or outside its range;
//   - a number that is not finite ("inf", "nan") or outside its range;
//   - a size that is not WxH with both sides in range;
//   - an option the tool requires that was not given.
// A refusal prints one line ("tool: what is wrong") and the usage on stderr and ends with status 2;
// "--help" prints the usage on stdout and ends with status 0. The last of repeated options holds.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tool_options {

// Exit status of a command line the tool refuses.
inline constexpr int kRefused = 2;

class Parser {
 public:
  // `program`: the name in messages and the usage line; `about`: what the tool does, one line (may be empty).
  Parser(std::string program, std::string about);

  // Reads a value; returns an empty text when it is taken, else what is wrong with it ("is not ...").
  using Take = std::function<std::string(const std::string& value)>;

  // The options that follow belong to `group` (see any_given); "" is the default group.
  Parser& group(std::string name);

  Parser& flag(const std::string& name, const std::string& help, bool& out);
  Parser& text(const std::string& name, const std::string& placeholder, const std::string& help, std::string& out);
  Parser& integer(const std::string& name, const std::string& placeholder, const std::string& help, long long min,
                  long long max, int& out);
  Parser& integer(const std::string& name, const std::string& placeholder, const std::string& help, long long min,
                  long long max, unsigned& out);
  Parser& number(const std::string& name, const std::string& placeholder, const std::string& help, double min,
                 double max, double& out);
  // A comma-separated list of numbers, each in [min, max]: "0.5,2,3".
  Parser& numbers(const std::string& name, const std::string& placeholder, const std::string& help, double min,
                  double max, std::vector<double>& out);
  // "WxH", each side a whole number in [min, max].
  Parser& size(const std::string& name, const std::string& help, int min, int max, int& width, int& height);
  // Any other kind of value.
  Parser& custom(const std::string& name, const std::string& placeholder, const std::string& help, Take take);

  // The last option added must be given.
  Parser& required();

  // Reads argv[1..]. Returns nullopt when the tool goes on, else the status to exit with (0 after --help,
  // kRefused after a refusal, the message and usage written to `err`).
  std::optional<int> parse(int argc, const char* const* argv, std::FILE* out = stdout, std::FILE* err = stderr);

  // True when the option was on the command line.
  bool given(const std::string& name) const;
  // True when any option of the group was on the command line.
  bool any_given(const std::string& group) const;

  // "usage: program [options]" and one line per option.
  std::string usage() const;

 private:
  struct Option {
    std::string name;
    std::string placeholder;  // empty: a flag, no value
    std::string help;
    std::string group;
    bool required = false;
    Take take;
    bool given = false;
  };
  Parser& add(Option option);
  Option* find(const std::string& name);
  const Option* find(const std::string& name) const;
  int refuse(std::FILE* err, const std::string& message) const;

  std::string program_;
  std::string about_;
  std::string group_;
  std::vector<Option> options_;
};

// The value parsers, for tables and tests. Each is strict: the whole text, nothing before or after.
std::optional<long long> parse_integer(const std::string& text);
std::optional<double> parse_number(const std::string& text);  // finite numbers only

}  // namespace tool_options
