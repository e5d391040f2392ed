// Fixture for the content tests: the whole engine at its start state, a fresh asset root in a temporary folder
// that each test fills with the small files it needs, and one running scene.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "plat/director.h"
#include "plat/files.h"
#include "plat/harness.h"
#include "plat/layout.h"
#include "plat/log.h"
#include "plat/random.h"
#include "plat/scene.h"
#include "plat/sprite_frame.h"
#include "plat/texture.h"
#include "support/engine_fixture.h"

namespace content_test {

class ContentTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    assets_ = testing_support::make_temp_dir("candy_content");
    plat::Files::instance().set_asset_root(assets_);
    scene = run_empty_scene();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(assets_, ec);
  }

  std::string path(const std::string& name) const { return assets_ + name; }

  void write_file(const std::string& name, const std::string& content) const {
    std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
    std::ofstream(path(name), std::ios::binary) << content;
  }

  // An RGBA PNG whose pixel (x, y) is pixel(x, y) packed as 0xRRGGBBAA.
  template <class F>
  void write_png(const std::string& name, int w, int h, F pixel) const {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = pixel(x, y);
        rgba.insert(rgba.end(), {std::uint8_t(p >> 24), std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)});
      }
    }
    std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&image, path(name).c_str(), 0, rgba.data(), 0, nullptr));
  }
  void write_solid_png(const std::string& name, int w, int h, std::uint32_t rgba = 0xFFFFFFFF) const {
    write_png(name, w, h, [rgba](int, int) { return rgba; });
  }

  // A colour JPEG of one solid colour (0xRRGGBB) at high quality.
  void write_jpeg(const std::string& name, int w, int h, std::uint32_t rgb) const {
    std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
    std::FILE* f = std::fopen(path(name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(std::size_t(w) * 3);
    for (int x = 0; x < w; ++x) {
      row[std::size_t(x) * 3] = std::uint8_t(rgb >> 16);
      row[std::size_t(x) * 3 + 1] = std::uint8_t(rgb >> 8);
      row[std::size_t(x) * 3 + 2] = std::uint8_t(rgb);
    }
    while (info.next_scanline < info.image_height) {
      JSAMPROW r = row.data();
      jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(f);
  }

  // The system font the project's dependencies install, copied in under `name`.
  void copy_system_font(const std::string& name) const {
    const std::string system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ASSERT_TRUE(std::filesystem::exists(system)) << "fonts-dejavu-core is not installed";
    std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
    std::filesystem::copy_file(system, path(name));
  }

  static const std::vector<std::string>& missing() { return plat::Log::instance().missing(); }

  std::string assets_;
  plat::Scene* scene = nullptr;
};

}  // namespace content_test
