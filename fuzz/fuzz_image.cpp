// Picture bytes of any content: decoding (PNG, plain RGBA rows or not, and JPEG), the size read from a PNG
// header, and a texture made from a file and then drawn from never crash, and what decodes is whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>

#include "plat/files.h"
#include "plat/image.h"
#include "plat/texture.h"
#include "temp_dir.h"

namespace {
const std::string& asset_root() {
  static const std::string root = [] {
    const std::string dir = fuzz_support::make_temp_dir("fuzz_image_assets");
    plat::Files::instance().set_asset_root(dir);
    return dir;
  }();
  return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (const auto image = plat::decode_image(bytes)) {
    if (image->empty() || image->rgba.size() != std::size_t(image->width) * image->height * 4) std::abort();
  }
  if (const auto header = plat::png_size(bytes)) {
    if (header->width <= 0 || header->height <= 0) std::abort();
  }

  const std::string root = asset_root();
  std::ofstream(root + "fuzz.png", std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  plat::TextureCache::instance().clear();
  plat::Texture* texture = plat::TextureCache::instance().get("fuzz.png");
  const plat::ImageData& pixels = texture->image();
  if (pixels.empty() || texture->width() != pixels.width || texture->height() != pixels.height) std::abort();
  return 0;
}
