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

struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t n) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (n > reader->bytes.size() - reader->at) png_error(png, "truncated");
  std::memcpy(out, reader->bytes.data() + reader->at, n);
  reader->at += n;
}

void png_fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_quiet(png_structp, png_const_charp) {}

// Decodes straight 8-bit RGBA rows that carry no colour-space chunk (the asset generator's sheets): those
// come out of the file as they are stored, so the low-level reader takes them, skipping zlib's checksum of
// the pixel data (every chunk's CRC is still checked), which is half the decoding time. False for any
// other PNG and for damage: the caller then decodes it the general way, which decides about damage.
// Kept free of objects with destructors between setjmp and the decoding calls (`out` is the caller's).
bool decode_plain_rgba_into(std::span<const std::uint8_t> bytes, ImageData& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fail, png_quiet);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  MemoryReader reader{bytes, 0};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &reader, read_from_memory);
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  const bool plain = png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGBA &&
                     png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
                     png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP | PNG_INFO_cHRM) == 0 &&
                     width > 0 && height > 0 && std::size_t(width) * height <= kMaxPixels;
  if (!plain) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  out.width = int(width);
  out.height = int(height);
  out.rgba.resize(std::size_t(width) * height * 4);
  for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, out.rgba.data() + std::size_t(y) * width * 4, nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

std::optional<ImageData> decode_png(std::span<const std::uint8_t> bytes) {
  {
    ImageData plain;
    if (decode_plain_rgba_into(bytes, plain)) return plain;
  }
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
