/*
 * Tests the sprite factories, the sheet loading and the decoding of scrambled texture files. The
 * factory tests compare a whole picture of 40 x 20 with a frame of 20 x 10 cut from it, so the
 * same wanted size gives different scales. The decoding tests scramble bytes, write them to the
 * writable folder and read them back through PUI. Both sides depend on TextureScramble::current(),
 * a shared setting that has to match the one the file was written with.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "plat/sprite.h"
#include "toolkit/ui/PUI.h"
#include "toolkit/ui/TextureScramble.h"
#include "ui_fixture.h"

namespace {

constexpr const char* kBox = "pic/box_40x20.png";  // 40 x 20 pixels

class SpriteFactories : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // A 20 x 10 frame of the box picture.
    plat::Texture* box = plat::TextureCache::instance().get(kBox);
    // Registered by name because the frame factories receive only "box_half.png" and look the
    // frame up in this cache.
    plat::SpriteFrameCache::instance().add_frame(plat::SpriteFrame::create(box, plat::Rect(0, 0, 20, 10)),
                                                 "box_half.png");
  }

  // A void function, as ASSERT_NE requires; a failed assertion leaves this helper, not the calling
  // test.
  static void expect_sprite(const plat::Sprite* s, plat::Vec2 pos, float sx, float sy) {
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->position().x, pos.x);
    EXPECT_FLOAT_EQ(s->position().y, pos.y);
    EXPECT_FLOAT_EQ(s->scale_x(), sx);
    EXPECT_FLOAT_EQ(s->scale_y(), sy);
  }
};

TEST_F(SpriteFactories, ByRectCentresAndScalesByTexturePixels) {
  plat::Sprite* s = PUI::VRK_of_create_sprite_by_rect(root(), plat::Rect(10, 20, 80, 10), kBox, 4);
  // The sprite sits at the middle of the rectangle: 10 + 80 / 2 = 50 and 20 + 10 / 2 = 25. The
  // scale is wanted size over texture size: 80 / 40 = 2 and 10 / 20 = 0.5.
  expect_sprite(s, {50, 25}, 2.0f, 0.5f);
  EXPECT_EQ(s->file(), kBox);
  EXPECT_EQ(s->parent(), root());
  EXPECT_EQ(s->local_z(), 4);
}

TEST_F(SpriteFactories, ByRectFrameScalesByContentSize) {
  plat::Sprite* s =
      PUI::VRK_of_create_sprite_by_rect_frame(root(), plat::Rect(0, 0, 40, 40), "box_half.png", -1);
  // Measured against the frame, not the picture behind it: 40 / 20 = 2 and 40 / 10 = 4.
  expect_sprite(s, {20, 20}, 2.0f, 4.0f);
  EXPECT_EQ(s->frame_name(), "box_half.png");
  EXPECT_EQ(s->local_z(), -1);
}

TEST_F(SpriteFactories, ByPositionScalesOnlyAxesWithAWantedSize) {
  struct Case {
    float width, height, sx, sy;
  };
  // A wanted size of zero or less leaves its axis at scale 1, independently of the other axis: 0 x
  // 50 gives 1 and 50 / 20 = 2.5.
  for (const Case c : {Case{80, 40, 2, 2}, Case{0, 50, 1, 2.5f}, Case{-5, 0, 1, 1}, Case{20, -1, 0.5f, 1}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    expect_sprite(PUI::VRK_of_create_sprite_by_position(root(), 7, 8, c.width, c.height, kBox, 2), {7, 8},
                  c.sx, c.sy);
    // Half the wanted size on a frame of half the size gives the same scales; halving keeps zero
    // and negative sizes at zero or below.
    expect_sprite(PUI::VRK_of_create_sprite_by_position_frame(root(), 7, 8, c.width / 2, c.height / 2,
                                                              "box_half.png", 2),
                  {7, 8}, c.sx, c.sy);
  }
}

TEST_F(SpriteFactories, UnscaledByPosition) {
  plat::Sprite* file = PUI::VRK_of_create_sprite_by_position(root(), 3, 4, kBox, 9);
  expect_sprite(file, {3, 4}, 1, 1);
  EXPECT_EQ(file->local_z(), 9);
  plat::Sprite* frame = PUI::VRK_of_create_sprite_by_position_frame(root(), 5, 6, "box_half.png", 1);
  expect_sprite(frame, {5, 6}, 1, 1);
  // The frame's own width, where the whole picture would give 40.
  EXPECT_EQ(frame->content_size().width, 20);
  EXPECT_EQ(root()->children().size(), 2u);
}

TEST_F(SpriteFactories, AddCacheLoadsTheSheetWithItsExtension) {
  PUI::of_add_cache("sheets/boxes");
  // The caller passes the path without an extension, and the sheet is registered with ".plist"
  // added.
  EXPECT_TRUE(plat::SpriteFrameCache::instance().has_sheet("sheets/boxes.plist"));
  EXPECT_NE(plat::SpriteFrameCache::instance().find("box_small.png"), nullptr);
}

// ---- of_get_texture_decode ----

class TextureDecode : public UiFixture {
 protected:
  std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = writable_ + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::vector<std::uint8_t> box_bytes() const {
    return plat::Files::instance().read_bytes(fixtures() + kBox);
  }
  void TearDown() override {
    // The setting outlives a test, so it goes back to its default here even when an assertion
    // ended the test early.
    TextureScramble::current() = TextureScramble{};
    UiFixture::TearDown();
  }
};

TEST_F(TextureDecode, UnscramblesAndDecodes) {
  std::vector<std::uint8_t> bytes = box_bytes();
  // Applying the setting twice restores the bytes, so the same call serves to scramble the file.
  TextureScramble::current().apply(bytes);
  // Makes sure the bytes really changed; otherwise a loader that skipped the unscrambling would
  // pass too.
  ASSERT_NE(bytes, box_bytes());
  plat::Texture* t = PUI::of_get_texture_decode(write("box.enc", bytes));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 40);
  EXPECT_EQ(t->height(), 20);
  EXPECT_FALSE(t->is_placeholder());
}

TEST_F(TextureDecode, FailuresGiveNull) {
  EXPECT_EQ(PUI::of_get_texture_decode(write("empty.enc", {})), nullptr);
  EXPECT_EQ(PUI::of_get_texture_decode(writable_ + "missing.enc"), nullptr);
  EXPECT_EQ(PUI::of_get_texture_decode(write("junk.enc", {1, 2, 3, 4, 5, 6, 7, 8, 9})), nullptr);
  // A file that was never scrambled does not decode once unscrambled.
  EXPECT_EQ(PUI::of_get_texture_decode(write("plain.png", box_bytes())), nullptr);
}

TEST_F(TextureDecode, ReadsWithTheCurrentSetting) {
  const TextureScramble other{.stretch = 16, .first = 0, .stride = 1, .mask = 0x3C};
  std::vector<std::uint8_t> bytes = box_bytes();
  other.apply(bytes);
  const std::string path = write("box.enc", bytes);
  // Written with another setting, the file does not decode under the default one. The same path
  // succeeds after the switch below, so the failure must not be remembered.
  EXPECT_EQ(PUI::of_get_texture_decode(path), nullptr);
  TextureScramble::current() = other;
  plat::Texture* t = PUI::of_get_texture_decode(path);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 40);
}

TEST(TextureScrambleSetting, AppliesToTheSelectedPositionsOfTheLeadingStretch) {
  const TextureScramble s{.stretch = 7, .first = 1, .stride = 3, .mask = 0xFF};
  std::vector<std::uint8_t> bytes(10, 0x0F);
  s.apply(bytes);
  // Positions start at 1 and advance by 3 within the first 7 bytes, so 1 and 4 change; 7 lies just
  // outside the stretch. 0x0F with mask 0xFF becomes 0xF0.
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x0F, 0xF0, 0x0F, 0x0F, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}));
  s.apply(bytes);
  EXPECT_EQ(bytes, std::vector<std::uint8_t>(10, 0x0F));
  std::vector<std::uint8_t> shorter(2, 0);
  s.apply(shorter);
  // Data shorter than the stretch is handled up to its end: only position 1 exists here.
  EXPECT_EQ(shorter, (std::vector<std::uint8_t>{0, 0xFF}));
}

}  // namespace
