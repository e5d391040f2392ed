// Matrix text on arbitrary bytes: byte 0 gives the rows, byte 1 the columns, byte 2 the separator, the
// rest is the text. Checks the size of the result and that create_string reads back the same matrix.
#include <cstddef>
#include <cstdint>
#include <string>

#include "toolkit/PF.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int rows = static_cast<int>(data[0] % 40) - 4;  // a few negative sizes as well
  const int cols = static_cast<int>(data[1] % 40) - 4;
  static const std::string separators[] = {"", ",", ";;", " "};
  const std::string& separator = separators[data[2] % 4];
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);

  const PF::Matrix<int> m = PF::parse_matrix(text, separator, rows, cols, -1);
  const PF::Matrix<std::string> s = PF::parse_matrix_string(text, separator, rows, cols, "*");
  const std::size_t want_rows = rows < 0 ? 0 : static_cast<std::size_t>(rows);
  const std::size_t want_cols = cols < 0 ? 0 : static_cast<std::size_t>(cols);
  if (m.size() != want_rows || s.size() != want_rows) __builtin_trap();
  for (std::size_t r = 0; r < m.size(); ++r) {
    if (m[r].size() != want_cols || s[r].size() != want_cols) __builtin_trap();
  }
  if (want_cols > 0 && PF::parse_matrix(PF::create_string(m, ","), ",", rows, cols, 0) != m) __builtin_trap();
  return 0;
}
