// Tagged text on arbitrary bytes. The first line is the key, the rest the source. Checks that a record
// written with create_key reads back unchanged and that cleaning leaves no blank line, space or tab.
#include <cstddef>
#include <cstdint>
#include <string>

#include "toolkit/PF.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t line = input.find('\n');
  const std::string key = input.substr(0, line);
  const std::string source = line == std::string::npos ? "" : input.substr(line + 1);

  const std::string raw = PF::key(source, key);
  if (raw.size() > source.size()) __builtin_trap();
  const std::string clean = PF::key_format(source, key);
  if (clean.find("\n\n") != std::string::npos || clean.find_first_of(" \t") != std::string::npos)
    __builtin_trap();
  if (!clean.empty() && (clean.front() == '\n' || clean.back() == '\n')) __builtin_trap();

  for (const std::string& separator : {std::string(","), std::string("\n"), std::string(), key}) {
    const auto pieces = PF::spilt(source, separator);
    if (separator.empty() ? pieces.size() != source.size() : pieces.empty()) __builtin_trap();
  }
  std::string replaced = source;
  PF::replaceall(replaced, key, "[]");

  // Keys never hold "]"; a value that does not hold its own tag reads back whole.
  if (key.find(']') == std::string::npos && source.find("[" + key + "]") == std::string::npos) {
    if (PF::key(PF::create_key(key, source) + PF::create_key(key, 2), key) != source) __builtin_trap();
  }
  return 0;
}
