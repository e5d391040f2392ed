// PF: the stateless text toolkit. Tagged text ("[key]value[key]" records), number and text helpers,
// matrix text for board layers, TMX layer reading, random distinct positions and the whole-file store
// that every save file goes through. All members are static.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class PF {
 public:
  // A board matrix: rows of cells, row 0 first (row 0 is the bottom row of the board).
  template <typename T>
  using Matrix = std::vector<std::vector<T>>;

  PF() = default;
  ~PF() = default;

  // ---- Tagged text ----

  // Raw value of the first record "[key]value[key]" in `source`; "" when the record is missing or not
  // closed.
  static std::string key(const std::string& source, const std::string& key);
  // `key` followed by `format_string` on the value.
  static std::string key_format(const std::string& source, const std::string& key);
  // Cleans a packaged value in place: CR LF to LF, tabs and spaces removed, blank lines collapsed, one
  // leading and one trailing line end dropped.
  static void format_string(std::string& text);
  // Replaces every occurrence of `search` (searching on after each inserted replacement). An empty
  // search text changes nothing.
  static void replaceall(std::string& text, const std::string& search, const std::string& replacement);
  // Splits at `separator`, keeping empty pieces; the empty separator gives one piece per byte.
  static std::vector<std::string> spilt(const std::string& text, const std::string& separator);

  // Text of a value: int32/int64 in signed decimal, float as the standard stream prints it (6
  // significant digits), character arrays and texts unchanged.
  template <typename T>
  static std::string tostring(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
      return float_text(value);
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                         std::is_same_v<T, long long>) {
      return std::to_string(value);
    } else {
      static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, const char*> ||
                        (std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, const char>) ||
                        (std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, char>),
                    "PF::tostring takes int32, int64, float, character arrays and texts");
      return std::string(value);
    }
  }

  // One tagged record with its line end: "[" key "]" value "[" key "]\r\n".
  template <typename T>
  static std::string create_key(const std::string& key, const T& value) {
    const std::string tag = "[" + key + "]";
    return tag + tostring(value) + tag + "\r\n";
  }

  // ---- Matrix text and TMX layers ----

  template <typename T>
  static Matrix<T> create_matrix(std::uint64_t rows, std::uint64_t cols, const T& fill) {
    return Matrix<T>(rows, std::vector<T>(cols, fill));
  }
  // Reads matrix text: the last non-empty line is row 0; cells split at `separator` and read with atoi
  // (an empty piece reads 0). Cells past the end of a line, and rows without a line, keep `fill`.
  static Matrix<int> parse_matrix(std::string text, const std::string& separator, int rows, int cols,
                                  int fill);
  // The same with text cells taken unchanged.
  static Matrix<std::string> parse_matrix_string(std::string text, const std::string& separator, int rows,
                                                 int cols, const std::string& fill);
  // Writes matrix text: the top row first, rows joined by CR LF, no line end after row 0.
  static std::string create_string(const Matrix<int>& matrix, const std::string& separator);
  // The cleaned CSV cell text of the layer `layer_name` of a TMX board file; "" when the layer or its
  // CSV data is missing.
  static std::string key_tmx_matrix(const std::string& board_text, const std::string& layer_name);
  // How the layer `layer_name` of a TMX board file stores its cells when that is not CSV: the encoding
  // ("base64", or "XML" for tile elements), followed by " with <compression> compression" when it has one.
  // "" when the layer is CSV, missing or has no data.
  static std::string tmx_layer_format(const std::string& board_text, const std::string& layer_name);
  // `k` distinct indices below `n` in draw order, one rand() per draw; all of 0..n-1 in order (no draw)
  // when k >= n; empty when n < 1 or k < 1.
  static std::vector<int> of_get_rand_postions(int n, int k);

  // ---- Whole-file store ----

  // Writes `value` (up to its first NUL byte) as the whole file writable directory + key. The write is
  // atomic and survives a power cut: a temporary file of a new, unique hidden name beside the target
  // ("." + name + ".tmp." + suffix, created exclusively, never through a link), flushed, renamed over the
  // target, then the folder flushed. A target that already holds exactly these bytes (a regular file,
  // not a link) is not written again. Temporaries that a killed save left are never read and are removed
  // by the next save of the same name. A failed write leaves the old file as it was; the caller is not
  // told, and a key that cannot be written is logged once with its path.
  static void save_string(const std::string& key, const std::string& value);
  // The same to folder + "/" + name ("/" left out when the folder ends with one or is empty), without
  // the log line.
  static void save_string(const std::string& folder, const std::string& name, const std::string& value);
  // Whole content of writable directory + key; "" when it cannot be read.
  static std::string read_string(const std::string& key);
  static std::string read_string(const std::string& folder, const std::string& name);

  // ---- Level-format converter (development tool) ----

  // Converts "screen_brisolt/" + name into the level format, saves it under the key `name` and returns
  // the level text.
  static std::string of_trans_brisolt_screen(const std::string& name);

 private:
  static std::string float_text(float value);
};
