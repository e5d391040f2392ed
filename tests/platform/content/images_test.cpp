/*
 * Checks how image files become pixels, shared textures and sprites. Apart from the missing-image
 * case, the tests write small PNG or JPEG files through the fixture, load them, and compare sizes,
 * pixel bytes and the list of missing files with what was written. Decoding yields rows of four
 * bytes per pixel, RGBA. The texture cache sits on top: it hands out one shared texture per path,
 * takes a PNG's size from its header and decodes the pixels on first use, so damaged pixel data
 * shows up late. Sprites and batches use those shared textures, so a setting changed through one
 * is seen through another.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "plat/image.h"
#include "plat/sprite.h"
#include "plat/texture.h"

namespace content_test {
namespace {

using plat::TextureCache;

class Images : public ContentTest {};

TEST_F(Images, DecodesPngPixelsTopRowFirst) {
  // Red top-left, green top-right, blue bottom-left, half-transparent white bottom-right.
  write_png("pic/quad.png", 2, 2, [](int x, int y) -> std::uint32_t {
    // Colours are packed as 0xRRGGBBAA, so 0xFFFFFF80 is white with alpha 0x80 = 128. The four
    // corners differ, so a flip along either axis or a swap of red and blue would fail a check
    // below.
    if (y == 0) return x == 0 ? 0xFF0000FF : 0x00FF00FF;
    return x == 0 ? 0x0000FFFF : 0xFFFFFF80;
  });
  auto image = plat::load_image("pic/quad.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->pixel(0, 0)[0], 255);
  EXPECT_EQ(image->pixel(1, 0)[1], 255);
  EXPECT_EQ(image->pixel(0, 1)[2], 255);
  EXPECT_EQ(image->pixel(1, 1)[3], 0x80);
  EXPECT_TRUE(missing().empty());
}

TEST_F(Images, DecodesJpegFromFileAndFromMemory) {
  write_jpeg("background/back.jpg", 16, 8, 0x2080C0);
  auto from_file = plat::load_image("background/back.jpg");
  ASSERT_TRUE(from_file);
  EXPECT_EQ(from_file->width, 16);
  EXPECT_EQ(from_file->height, 8);
  // JPEG is lossy, so a channel may be off by a few steps. It has no alpha channel either, so the
  // decoder has to fill in 255.
  const std::uint8_t* p = from_file->pixel(5, 5);
  EXPECT_NEAR(p[0], 0x20, 3);
  EXPECT_NEAR(p[1], 0x80, 3);
  EXPECT_NEAR(p[2], 0xC0, 3);
  EXPECT_EQ(p[3], 255);

  const auto bytes = plat::Files::instance().read_bytes(path("background/back.jpg"));
  // Image is reference counted: it is let go with release(), not with delete.
  auto* image = new plat::Image();
  ASSERT_TRUE(image->init_with_data(bytes));
  // Both ways decode the same bytes, so the pixels must match exactly, with no JPEG tolerance.
  EXPECT_EQ(image->data().rgba, from_file->rgba);
  image->release();
}

TEST_F(Images, DamagedOrUnknownBytesDoNotDecode) {
  write_solid_png("pic/ok.png", 4, 4);
  auto bytes = plat::Files::instance().read_bytes(path("pic/ok.png"));
  // The 20-byte PNG holds the 8-byte signature, the 8 bytes of IHDR length and type, and the 4
  // bytes of width; the height is already gone.
  const std::vector<std::vector<std::uint8_t>> cases = {
      {},
      {'G', 'I', 'F', '8', '9', 'a'},
      std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 20),  // PNG cut inside its header
      {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10},                          // JPEG with nothing after the marker
  };
  for (const auto& c : cases) EXPECT_FALSE(plat::decode_image(c)) << "case of " << c.size() << " bytes";
}

TEST_F(Images, TextureCacheLoadsOnceAndKeysAddedImages) {
  write_solid_png("pic/white_rect.png", 8, 4);
  plat::Texture* a = TextureCache::instance().get("pic/white_rect.png");
  EXPECT_EQ(TextureCache::instance().get(path("pic/white_rect.png")), a);  // full path: the same texture
  EXPECT_EQ(a->width(), 8);
  EXPECT_EQ(a->height(), 4);
  EXPECT_TRUE(a->smooth());
  a->set_smooth(false);
  // Smoothness belongs to the shared texture, so a later get() by the same name sees the change.
  EXPECT_FALSE(TextureCache::instance().get("pic/white_rect.png")->smooth());

  // A decoded image added under a key is found by that key; adding again keeps the first.
  EXPECT_EQ(TextureCache::instance().find("pic/particle_explode1.png"), nullptr);
  auto* image = new plat::Image();
  ASSERT_TRUE(image->init_with_data(plat::Files::instance().read_bytes(path("pic/white_rect.png"))));
  plat::Texture* added = TextureCache::instance().add_image(*image, "pic/particle_explode1.png");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(TextureCache::instance().find("pic/particle_explode1.png"), added);
  EXPECT_EQ(TextureCache::instance().add_image(*image, "pic/particle_explode1.png"), added);
  image->release();
}

// How 8-bit RGBA rows are stored: plain, with an sRGB chunk, or interlaced.
enum class Storage { Plain, WithSrgb, Interlaced };

// Writes the RGBA bytes through libpng directly, to control how the rows are stored. It returns
// void because a fatal gtest assertion does a plain return, which leaves this helper but not the
// calling test.
void write_stored_png(const std::string& file, int w, int h, const std::vector<std::uint8_t>& rgba, Storage how) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGBA,
               how == Storage::Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Has to be set before png_write_info, which writes the chunks that precede the pixel data.
  if (how == Storage::WithSrgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_write_info(png, info);
  // libpng takes non-const row pointers, so it gets a copy of the caller's bytes.
  std::vector<std::uint8_t> rows = rgba;
  std::vector<png_bytep> pointers;
  // Row y starts at byte y * w * 4: with w = 5, row 2 starts at byte 40.
  for (int y = 0; y < h; ++y) pointers.push_back(rows.data() + std::size_t(y) * w * 4);
  // png_write_image runs the seven Adam7 passes itself when the image is interlaced, so one call
  // serves each kind of storage.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

TEST_F(Images, EveryWayOfStoringRgbaRowsDecodesToTheSamePixels) {
  // At this size Adam7 pass 3, which starts at row 4, has no pixels, so the interlaced round also
  // covers an empty pass.
  const int w = 5, h = 3;
  std::vector<std::uint8_t> rgba;
  // Pixel 0 is (0, 255, 0, 0) and pixel 14 is (238, 129, 196, 252), so no byte wraps. Alpha starts
  // at 0 and differs from pixel to pixel, so a decoder that premultiplied colour, or cleared it
  // under zero alpha, would fail.
  for (int i = 0; i < w * h; ++i) {
    rgba.insert(rgba.end(), {std::uint8_t(i * 17), std::uint8_t(255 - i * 9), std::uint8_t(i * i), std::uint8_t(i * 18)});
  }
  for (Storage how : {Storage::Plain, Storage::WithSrgb, Storage::Interlaced}) {
    const std::string file = path("pic/stored.png");
    // fopen creates no directories, so the folder has to exist first.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    write_stored_png(file, w, h, rgba, how);
    // The bytes are kept for the cut at the end of the loop. IEND takes 12 bytes and the CRC of
    // the IDAT chunk 4, so dropping 20 also removes the last 4 bytes of the compressed stream.
    const auto bytes = plat::Files::instance().read_bytes(file);
    const auto image = plat::decode_image(bytes);
    ASSERT_TRUE(image) << "storage " << int(how);
    EXPECT_EQ(image->width, w);
    EXPECT_EQ(image->height, h);
    EXPECT_EQ(image->rgba, rgba) << "storage " << int(how);
    // Cut inside its pixel data, no way of storing decodes.
    EXPECT_FALSE(plat::decode_image(std::span(bytes).first(bytes.size() - 20))) << "storage " << int(how);
  }
}

TEST_F(Images, PngTextureTakesItsSizeFromTheHeaderAndDecodesOnFirstUse) {
  write_png("pic/quad.png", 3, 2, [](int x, int y) -> std::uint32_t { return x == 2 && y == 1 ? 0x00FF00FF : 0xFF0000FF; });
  plat::Texture* t = TextureCache::instance().get("pic/quad.png");
  EXPECT_FALSE(t->decoded());
  EXPECT_EQ(t->width(), 3);
  EXPECT_EQ(t->height(), 2);
  EXPECT_FALSE(t->decoded());  // the size alone decodes nothing
  const plat::ImageData& pixels = t->image();
  EXPECT_TRUE(t->decoded());
  ASSERT_EQ(pixels.width, 3);
  ASSERT_EQ(pixels.height, 2);
  EXPECT_EQ(pixels.pixel(0, 0)[0], 255);
  EXPECT_EQ(pixels.pixel(2, 1)[1], 255);
  EXPECT_EQ(&t->image(), &pixels);  // decoded once
  EXPECT_FALSE(t->is_placeholder());
  EXPECT_TRUE(missing().empty());
}

TEST_F(Images, PngWithDamagedPixelDataBecomesThePlaceholderWhenFirstUsed) {
  // Noise compresses badly, so the 16 bytes of stream kept below are far too few for the 32 x 32 x
  // 4 = 4096 bytes of pixels.
  write_png("pic/noise.png", 32, 32, [](int x, int y) -> std::uint32_t { return std::uint32_t(x * 7919 + y * 104729) * 2654435761u; });
  auto bytes = plat::Files::instance().read_bytes(path("pic/noise.png"));
  const std::string text(bytes.begin(), bytes.end());
  const std::size_t idat = text.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  // idat is the offset of the chunk type, so + 4 keeps the type and + 16 the first bytes of its
  // data. The length field before it still announces the whole chunk.
  write_file("pic/cut.png", text.substr(0, idat + 4 + 16));  // the header whole, the pixel data cut short
  plat::Texture* t = TextureCache::instance().get("pic/cut.png");
  EXPECT_EQ(t->width(), 32);
  // The size came from the intact header, so nothing is reported until the pixels are asked for.
  EXPECT_TRUE(missing().empty());
  EXPECT_TRUE(t->is_placeholder());
  EXPECT_EQ(t->width(), 2);  // the placeholder's size from then on
  EXPECT_EQ(t->image().width, 2);
  // The texture turned into the placeholder in place: pointers handed out earlier stay valid, and
  // the cache still finds it under its path.
  EXPECT_EQ(TextureCache::instance().get("pic/cut.png"), t);
  EXPECT_EQ(missing(), std::vector<std::string>{path("pic/cut.png")});
}

TEST_F(Images, MissingImageGivesAPlaceholderAndOneReport) {
  plat::Texture* t = TextureCache::instance().get("pic/none.png");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->is_placeholder());
  // Asks for the same missing path again: the sprite gets the cached placeholder, and no second
  // report is added.
  plat::Sprite* s = plat::Sprite::create("pic/none.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->texture(), t);
  EXPECT_EQ(missing(), std::vector<std::string>{path("pic/none.png")});
}

TEST_F(Images, SpriteFromAFileCutToARectangle) {
  write_solid_png("pic/white_rect.png", 64, 64);
  plat::Sprite* s = plat::Sprite::create("pic/white_rect.png", plat::Rect(0, 0, 20, 30));
  EXPECT_EQ(s->content_size().width, 20);
  EXPECT_EQ(s->content_size().height, 30);
  EXPECT_EQ(s->texture_rect().size.height, 30);
  // describe() gives the name as it was passed in, not the full path.
  EXPECT_EQ(s->describe(), "file=pic/white_rect.png");
  plat::Sprite* whole = plat::Sprite::create("pic/white_rect.png");
  // The rectangle belongs to the first sprite alone; the shared texture is still 64 x 64.
  EXPECT_EQ(whole->content_size().width, 64);
  EXPECT_EQ(whole->anchor(), plat::Vec2(0.5f, 0.5f));
}

TEST_F(Images, SpriteBatchHoldsItsTextureWhoseSamplingItSets) {
  write_solid_png("pic/pic_128.png", 128, 128);
  plat::SpriteBatch* batch = plat::SpriteBatch::create("pic/pic_128.png", 29);
  EXPECT_EQ(batch->capacity(), 29);
  batch->texture()->set_smooth(false);
  EXPECT_FALSE(plat::Sprite::create("pic/pic_128.png")->texture()->smooth());
}

}  // namespace
}  // namespace content_test
