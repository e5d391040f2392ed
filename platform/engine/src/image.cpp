#include "plat/image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "plat/files.h"
#include "plat/log.h"

namespace plat {
namespace {

constexpr std::size_t kMaxPixels = std::size_t(1) << 26;  // 64 M pixels: anything larger is refused

bool is_png(std::span<const std::uint8_t> b) { return b.size() >= 8 && png_sig_cmp(b.data(), 0, 8) == 0; }
bool is_jpeg(std::span<const std::uint8_t> b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

// Reads the header of PNG bytes into `image`; false (and nothing left to free) when it does not read or
// gives a size that is refused.
bool begin_png(std::span<const std::uint8_t> bytes, png_image& image) {
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  if (image.width == 0 || image.height == 0 || std::size_t(image.width) * image.height > kMaxPixels) {
    png_image_free(&image);
    return false;
  }
  return true;
}

std::optional<ImageData> decode_png(std::span<const std::uint8_t> bytes) {
  png_image image;
  if (!begin_png(bytes, image)) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  ImageData out;
  out.width = int(image.width);
  out.height = int(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void jpeg_fail(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(err->jump, 1);
}

void jpeg_quiet(j_common_ptr, int) {}

// Decodes into `out`; returns false on damage. Kept free of objects with destructors between setjmp and the
// decoding calls, so the jump out of libjpeg leaves nothing behind.
bool decode_jpeg_into(std::span<const std::uint8_t> bytes, ImageData& out) {
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_fail;
  err.mgr.emit_message = jpeg_quiet;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_RGBA;
  if (info.image_width == 0 || info.image_height == 0 ||
      std::size_t(info.image_width) * info.image_height > kMaxPixels) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  out.width = int(info.output_width);
  out.height = int(info.output_height);
  out.rgba.resize(std::size_t(out.width) * out.height * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.rgba.data() + std::size_t(info.output_scanline) * out.width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

std::optional<ImageData> decode_image(std::span<const std::uint8_t> bytes) {
  if (is_png(bytes)) return decode_png(bytes);
  if (is_jpeg(bytes)) {
    ImageData out;
    if (decode_jpeg_into(bytes, out)) return out;
  }
  return std::nullopt;
}

std::optional<ImageSize> png_size(std::span<const std::uint8_t> bytes) {
  if (!is_png(bytes)) return std::nullopt;
  png_image image;
  if (!begin_png(bytes, image)) return std::nullopt;
  const ImageSize size{int(image.width), int(image.height)};
  png_image_free(&image);
  return size;
}

std::optional<ImageData> load_image(const std::string& name) {
  const Files& files = Files::instance();
  const std::string path = files.full_path(name);
  auto image = decode_image(files.read_bytes(path));
  if (!image) Log::instance().missing_asset(path, "image");
  return image;
}

std::string relative_to(const std::string& file, const std::string& name) {
  const auto slash = file.rfind('/');
  return slash == std::string::npos ? name : file.substr(0, slash + 1) + name;
}

ImageData placeholder_image() {
  ImageData image;
  image.width = 2;
  image.height = 2;
  image.rgba = {255, 0, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 255, 255};
  return image;
}

bool Image::init_with_data(std::span<const std::uint8_t> bytes) {
  auto decoded = decode_image(bytes);
  if (!decoded) return false;
  data_ = std::move(*decoded);
  return true;
}

}  // namespace plat
