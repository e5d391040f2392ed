// Decoded pictures: PNG (libpng) and JPEG (libjpeg) from files or from memory, as straight RGBA rows from the
// top. The format is told by content, not by the file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plat/ref.h"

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

struct ImageSize {
  int width = 0;
  int height = 0;
};

// The size of PNG bytes read from their header alone, without decoding the pixels; nullopt when the bytes
// are no PNG, their header is damaged, or the size is one decode_image refuses. Bytes with a size may still
// fail to decode later (damaged pixel data).
std::optional<ImageSize> png_size(std::span<const std::uint8_t> bytes);

// Reads and decodes an asset (a name under the asset root, or a full path). A file that is missing or does not
// decode is reported once through the log as a missing asset, and nullopt comes back.
std::optional<ImageData> load_image(const std::string& name);

// The path of `name` taken relative to the folder of `file` (files such as sheets and fonts name their images
// this way): "tex/a.plist" and "a.png" give "tex/a.png".
std::string relative_to(const std::string& file, const std::string& name);

// The 2 x 2 magenta-and-black picture shown in place of a missing image.
ImageData placeholder_image();

// A decoded picture as an engine object, for code that decodes bytes itself and then makes a texture of them.
class Image : public Ref {
 public:
  Image() = default;
  // Decodes PNG or JPEG bytes; false (and the image stays empty) when they do not decode.
  bool init_with_data(std::span<const std::uint8_t> bytes);
  const ImageData& data() const { return data_; }
  int width() const { return data_.width; }
  int height() const { return data_.height; }

 private:
  ImageData data_;
};

}  // namespace plat
