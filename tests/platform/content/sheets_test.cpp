/*
 * Checks how sprite sheets are read into the shared frame cache and how sprites show the frames.
 * Two helpers build the plist text, the fixture writes one common sheet, and the tests add it to
 * the cache before they look frames up by name. Sprites then take texture, size and placement from
 * the frame. A missing frame or picture leads to a placeholder and an entry in the list of missing
 * files.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "plat/action.h"
#include "plat/sprite.h"
#include "plat/sprite_frame.h"

namespace content_test {
namespace {

using plat::SpriteFrameCache;

// Builds one frame's key and dictionary. The rectangle is text such as {{x,y},{w,h}}. An empty
// source leaves the sourceSize key out altogether, which lets a test reach the fallback to the
// frame's own size.
std::string frame_entry(const std::string& name, const std::string& rect, bool rotated = false,
                        const std::string& offset = "{0,0}", const std::string& source = "") {
  std::string s = "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string>" +
                  "<key>offset</key><string>" + offset + "</string><key>rotated</key>" +
                  (rotated ? "<true/>" : "<false/>");
  if (!source.empty()) s += "<key>sourceSize</key><string>" + source + "</string>";
  return s + "</dict>";
}

// Wraps the entries in a whole sheet. The texture name has no folder and is looked for beside the
// sheet, so candy.png in tex/candy.plist means tex/candy.png.
std::string sheet(const std::string& frames, const std::string& texture) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" + frames +
         "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>" +
         texture + "</string></dict></dict></plist>";
}

class Sheets : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    write_solid_png("tex/candy.png", 256, 128);
    // The three frames cover a full picture, a trimmed one (100 by 120 cut from 128 by 128, with
    // an offset) and a rotated one. The bird's rectangle overlaps f0, which does no harm because
    // the tests read numbers, not pixels.
    write_file("tex/candy.plist",
               sheet(frame_entry("f0.png", "{{0,0},{128,128}}") +
                         frame_entry("f1.png", "{{128,0},{100,120}}", false, "{2,-3}", "{128,128}") +
                         frame_entry("bird0.png", "{{0,0},{40,60}}", true),
                     "candy.png"));
  }
};

TEST_F(Sheets, LoadsFramesWithRectanglesOffsetsAndSizes) {
  ASSERT_TRUE(SpriteFrameCache::instance().add_sheet("tex/candy.plist"));
  plat::SpriteFrame* f1 = SpriteFrameCache::instance().find("f1.png");
  ASSERT_NE(f1, nullptr);
  EXPECT_EQ(f1->rect().origin, plat::Vec2(128, 0));
  EXPECT_EQ(f1->rect().size.width, 100);
  EXPECT_EQ(f1->offset(), plat::Vec2(2, -3));
  EXPECT_EQ(f1->original_size().width, 128);
  // Compares pointers: the frame shares the cached texture instead of loading a second copy.
  EXPECT_EQ(f1->texture(), plat::TextureCache::instance().get("tex/candy.png"));
  plat::SpriteFrame* bird = SpriteFrameCache::instance().find("bird0.png");
  ASSERT_NE(bird, nullptr);
  EXPECT_TRUE(bird->rotated());
  EXPECT_EQ(bird->original_size().height, 60);  // no sourceSize: the frame's own size
  EXPECT_TRUE(missing().empty());
}

TEST_F(Sheets, FramesAreGlobalAndALaterSheetReplacesAName) {
  write_solid_png("tex/other.png", 32, 32);
  write_file("tex/other.plist", sheet(frame_entry("f0.png", "{{1,1},{30,30}}"), "other.png"));
  // The order matters, because both sheets hold f0.png and the later one wins: its width goes from
  // 128 to 30. The bird, found in the first sheet alone, stays.
  SpriteFrameCache::instance().add_sheet("tex/candy.plist");
  SpriteFrameCache::instance().add_sheet("tex/other.plist");
  EXPECT_NE(SpriteFrameCache::instance().find("bird0.png"), nullptr);
  EXPECT_EQ(SpriteFrameCache::instance().find("f0.png")->rect().size.width, 30);
  EXPECT_TRUE(SpriteFrameCache::instance().has_sheet("tex/other.plist"));
}

TEST_F(Sheets, SpriteShowsAFrameAndPlacesATrimmedPicture) {
  SpriteFrameCache::instance().add_sheet("tex/candy.plist");
  plat::Sprite* s = plat::Sprite::create_with_frame_name("f1.png");
  EXPECT_EQ(s->frame_name(), "f1.png");
  // The size is that of the picture before trimming, 128, and not the 100 that the sheet holds.
  EXPECT_EQ(s->content_size().width, 128);
  // (128 - 100) / 2 + 2 = 16 across, (128 - 120) / 2 - 3 = 1 up.
  EXPECT_EQ(s->quad_rect().origin, plat::Vec2(16, 1));
  // This frame fills its 128 by 128 source with no offset, so the quad starts at the corner again.
  s->set_frame_name("f0.png");
  EXPECT_EQ(s->quad_rect().origin, plat::Vec2(0, 0));
  EXPECT_EQ(s->describe(), "frame=f0.png");
}

TEST_F(Sheets, FrameAnimationSetsFramesThroughTheSpriteHook) {
  SpriteFrameCache::instance().add_sheet("tex/candy.plist");
  plat::Sprite* s = plat::Sprite::create_with_frame_name("f0.png");
  scene->add_child(s);
  s->run_action(plat::act::animate_frames({"f1.png", "bird0.png"}, 0.1));
  // The first frame name is set in the first update, without waiting for the delay.
  harness.step_frames(1);
  EXPECT_EQ(s->frame_name(), "f1.png");
  // Time is now 0.1 s plus the one frame stepped before, past the first delay, so the second name
  // shows.
  harness.advance(0.1);
  EXPECT_EQ(s->frame_name(), "bird0.png");
  EXPECT_TRUE(s->texture_rect_rotated());
}

TEST_F(Sheets, MissingFrameShowsThePlaceholderAndIsReportedOnce) {
  plat::Sprite* a = plat::Sprite::create_with_frame_name("nothing.png");
  plat::Sprite* b = plat::Sprite::create_with_frame_name("nothing.png");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->texture()->is_placeholder());
  EXPECT_EQ(b->texture(), a->texture());
  // Two failed requests leave a single entry. A missing frame is listed by its bare name, while a
  // missing texture is listed by its full path.
  EXPECT_EQ(missing(), std::vector<std::string>{"nothing.png"});
}

TEST_F(Sheets, SheetWithoutItsTextureKeepsItsFramesOnThePlaceholder) {
  write_file("tex/lost.plist", sheet(frame_entry("lost.png", "{{0,0},{8,8}}"), "lost.png"));
  // Adding succeeds although the picture is absent: the frames stay usable by name, and the loss
  // shows in the list of missing files.
  EXPECT_TRUE(SpriteFrameCache::instance().add_sheet("tex/lost.plist"));
  ASSERT_NE(SpriteFrameCache::instance().find("lost.png"), nullptr);
  EXPECT_TRUE(SpriteFrameCache::instance().find("lost.png")->texture()->is_placeholder());
  EXPECT_EQ(missing(), std::vector<std::string>{path("tex/lost.png")});
}

}  // namespace
}  // namespace content_test
