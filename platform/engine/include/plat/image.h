// Decoded pictures: PNG (libpng) and JPEG (libjpeg) from files or from memory, as straight RGBA rows from the
// top. The format is told by content, not by the file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat {

struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at (x, y) from the top left; x and y must lie inside the image.
  const std::uint8_t* pixel(int x, int y) const { return rgba.data() + (std::size_t(y) * width + x) * 4; }
};

// Decodes PNG or JPEG bytes; nullopt when the bytes are neither or are damaged. Never reports anything.
std::optional<ImageData> decode_image(std::span<const std::uint8_t> bytes);

// Reads and decodes an asset (a name under the asset root, or a full path). A file that is missing or does not
// decode is reported once through the log as a missing asset, and nullopt comes back.
std::optional<ImageData> load_image(const std::string& name);

// The 2 x 2 magenta-and-black picture shown in place of a missing image.
ImageData placeholder_image();

}  // namespace plat
