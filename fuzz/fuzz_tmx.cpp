// TMX layer reading on arbitrary bytes: the first line is the layer name, the rest the board file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "toolkit/PF.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t line = input.find('\n');
  const std::string name = input.substr(0, line);
  const std::string board = line == std::string::npos ? "" : input.substr(line + 1);
  const std::string csv = PF::key_tmx_matrix(board, name);
  if (csv.size() > board.size()) __builtin_trap();
  if (csv.find("\n\n") != std::string::npos || csv.find_first_of(" \t") != std::string::npos)
    __builtin_trap();
  // What the board loader does with the layer next.
  const PF::Matrix<int> m = PF::parse_matrix(csv, ",", 12, 12, 0);
  if (m.size() != 12) __builtin_trap();
  return 0;
}
