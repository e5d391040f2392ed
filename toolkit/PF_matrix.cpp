// Matrix text, TMX layers and random distinct positions.
#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string_view>

#include "toolkit/PF.h"

namespace {

// The C library's atoi as glibc defines it: strtol cut to int.
int atoi_cell(const std::string& piece) { return static_cast<int>(std::strtol(piece.c_str(), nullptr, 10)); }

// Calls take(piece) for each of the first `n` pieces of `line` cut at `separator` (each character when
// the separator is empty), as PF::spilt would give them, without cutting the rest.
template <typename Take>
void first_pieces(std::string_view line, std::string_view separator, std::size_t n, Take take) {
  if (separator.empty()) {
    for (std::size_t k = 0; k < std::min(n, line.size()); ++k) take(line.substr(k, 1));
    return;
  }
  std::size_t from = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t hit = line.find(separator, from);
    take(line.substr(from, hit == std::string_view::npos ? std::string_view::npos : hit - from));
    if (hit == std::string_view::npos) return;
    from = hit + separator.size();
  }
}

// Fills `matrix` (already rows x cols of the fill) from matrix text: the last non-empty line is row 0.
// Only the lines and pieces the matrix takes are cut out of the text, so that a huge text costs no
// more than itself.
template <typename T, typename Convert>
void read_matrix_text(std::string text, const std::string& separator, PF::Matrix<T>& matrix,
                      Convert convert) {
  const std::size_t rows = matrix.size();
  if (rows == 0 || matrix.front().empty()) return;
  const std::size_t cols = matrix.front().size();
  PF::replaceall(text, "\r\n", "\n");
  // The lines from the last one up, as PF::spilt(text, "\n") gives them in reverse.
  std::size_t end = text.size();
  bool more = true;
  for (std::size_t r = 0; more && r < rows;) {
    const std::size_t nl = end == 0 ? std::string::npos : text.rfind('\n', end - 1);
    const std::size_t begin = nl == std::string::npos ? 0 : nl + 1;
    const std::string_view line(text.data() + begin, end - begin);
    more = nl != std::string::npos;
    end = more ? nl : 0;
    if (line.empty()) continue;
    std::size_t k = 0;
    first_pieces(line, separator, cols, [&](std::string_view piece) { matrix[r][k++] = convert(std::string(piece)); });
    ++r;
  }
}

// A negative size from a broken level reads as no rows or no columns.
std::uint64_t size_of(int n) { return n < 0 ? 0 : static_cast<std::uint64_t>(n); }

}  // namespace

PF::Matrix<int> PF::parse_matrix(std::string text, const std::string& separator, int rows, int cols,
                                 int fill) {
  Matrix<int> matrix = create_matrix<int>(size_of(rows), size_of(cols), fill);
  read_matrix_text(std::move(text), separator, matrix, atoi_cell);
  return matrix;
}

PF::Matrix<std::string> PF::parse_matrix_string(std::string text, const std::string& separator, int rows,
                                                int cols, const std::string& fill) {
  Matrix<std::string> matrix = create_matrix<std::string>(size_of(rows), size_of(cols), fill);
  read_matrix_text(std::move(text), separator, matrix, [](const std::string& piece) { return piece; });
  return matrix;
}

std::string PF::create_string(const Matrix<int>& matrix, const std::string& separator) {
  std::string out;
  for (std::size_t r = matrix.size(); r-- > 0;) {
    const std::vector<int>& row = matrix[r];
    for (std::size_t k = 0; k < row.size(); ++k) {
      if (k > 0) out += separator;
      out += tostring<int>(row[k]);
    }
    if (r != 0) out += "\r\n";
  }
  return out;
}

namespace {

// The value of the attribute `name` in the tag text `tag` ("" when it has none).
std::string attribute(std::string_view tag, const std::string& name) {
  const std::string lead = " " + name + "=\"";
  const std::size_t at = tag.find(lead);
  if (at == std::string_view::npos) return "";
  const std::size_t from = at + lead.size();
  const std::size_t to = tag.find('"', from);
  return to == std::string_view::npos ? "" : std::string(tag.substr(from, to - from));
}

// Where the first layer element named `layer_name` opens, whatever attributes stand before its name (the map
// editor writes the layer's id first); npos when there is none. Each tag is looked at once.
std::size_t find_layer(const std::string& board_text, const std::string& layer_name) {
  static constexpr std::string_view open = "<layer";
  static constexpr std::string_view spaces = " \t\r\n";
  const std::string name = "name=\"" + layer_name + "\"";
  for (std::size_t at = board_text.find(open); at != std::string::npos;) {
    const std::size_t tag_end = board_text.find('>', at);
    if (tag_end == std::string::npos) return std::string::npos;
    if (spaces.find(board_text[at + open.size()]) != std::string_view::npos) {
      const std::string_view tag(board_text.data() + at, tag_end - at);
      for (std::size_t k = tag.find(name); k != std::string_view::npos; k = tag.find(name, k + 1)) {
        if (spaces.find(tag[k - 1]) != std::string_view::npos) return at;
      }
    }
    at = board_text.find(open, tag_end);
  }
  return std::string::npos;
}

}  // namespace

std::string PF::key_tmx_matrix(const std::string& board_text, const std::string& layer_name) {
  static const std::string data_tag = "<data encoding=\"csv\">";
  static const std::string data_end = "</data>";
  const std::size_t layer = find_layer(board_text, layer_name);
  if (layer == std::string::npos) return "";
  // Only the named layer's own data counts: everything up to its "</layer>" (or the end of a
  // truncated file).
  const std::size_t layer_end = board_text.find("</layer>", layer);
  const std::size_t data = board_text.find(data_tag, layer);
  if (data == std::string::npos || data > layer_end) return "";
  const std::size_t cells = data + data_tag.size();
  const std::size_t cells_end = board_text.find(data_end, cells);
  if (cells_end == std::string::npos || cells_end > layer_end) return "";
  std::string csv = board_text.substr(cells, cells_end - cells);
  format_string(csv);
  return csv;
}

std::string PF::tmx_layer_format(const std::string& board_text, const std::string& layer_name) {
  const std::size_t layer = find_layer(board_text, layer_name);
  if (layer == std::string::npos) return "";
  const std::size_t layer_end = board_text.find("</layer>", layer);
  const std::size_t data = board_text.find("<data", layer);
  if (data == std::string::npos || data > layer_end) return "";
  const std::size_t tag_end = board_text.find('>', data);
  if (tag_end == std::string::npos) return "";
  const std::string_view tag(board_text.data() + data, tag_end - data);
  const std::string encoding = attribute(tag, "encoding");
  const std::string compression = attribute(tag, "compression");
  if (encoding == "csv" && compression.empty()) return "";
  std::string format = encoding.empty() ? "XML" : encoding;
  if (!compression.empty()) format += " with " + compression + " compression";
  return format;
}

std::vector<int> PF::of_get_rand_postions(int n, int k) {
  if (n < 1 || k < 1) return {};
  std::vector<int> pool(static_cast<std::size_t>(n));
  std::iota(pool.begin(), pool.end(), 0);
  if (k >= n) return pool;
  std::vector<int> drawn;
  drawn.reserve(static_cast<std::size_t>(k));
  while (drawn.size() < static_cast<std::size_t>(k)) {
    const std::size_t p = static_cast<std::size_t>(std::rand()) % pool.size();
    drawn.push_back(pool[p]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(p));
  }
  return drawn;
}
