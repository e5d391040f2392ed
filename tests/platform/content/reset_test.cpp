// The platform reset forgets every file the engine's caches keep: a file changed on disk is read anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "plat/font.h"
#include "plat/layout.h"
#include "plat/node.h"
#include "plat/particle_system.h"
#include "plat/reset.h"
#include "plat/skeleton.h"
#include "plat/sprite_frame.h"
#include "plat/texture.h"

namespace {

// Makes the fixture's helpers public for the table's lambdas. They call them through a CacheReset
// reference from within a class derived from it, where protected access would be refused.
class CacheReset : public content_test::ContentTest {
 public:
  using ContentTest::copy_system_font;
  using ContentTest::path;
  using ContentTest::write_file;
  using ContentTest::write_solid_png;
};

// One row per cache. Answers are turned into text so that a single loop can compare widths, names
// and line heights alike. The two versions must give different text, or the check after the reset
// could not tell them apart.
struct CacheCase {
  const char* cache;
  // Writes version 1 or 2 of the cache's file.
  std::function<void(CacheReset&, int)> write;
  // What the cache answers for the file now, as text.
  std::function<std::string()> read;
};

// Takes each cache through the same steps: read version 1, change the file, see the old answer,
// reset, see the new one, then go back to version 1.
TEST_F(CacheReset, EveryCacheReadsAChangedFileAgain) {
  const std::vector<CacheCase> cases = {
      {"textures", [](CacheReset& t, int v) { t.write_solid_png("tex/a.png", v * 4, 4); },
       [] { return std::to_string(plat::TextureCache::instance().get("tex/a.png")->width()); }},
      {"sprite frames",
       [](CacheReset& t, int v) {
         // The picture is the same in both versions; what changes is the frame name in the sheet,
         // f1.png or f2.png.
         t.write_solid_png("tex/s.png", 8, 8);
         t.write_file("tex/s.plist", R"(<plist version="1.0"><dict><key>frames</key><dict><key>f)" +
                                         std::to_string(v) +
                                         R"(.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>
             </dict><key>metadata</key><dict><key>textureFileName</key><string>s.png</string></dict></dict></plist>)");
       },
       [] {
         // Both names are looked up, so a frame that outlived a reset shows. With f2 left over,
         // the last read would give "f1f2" instead of "f1".
         auto& frames = plat::SpriteFrameCache::instance();
         frames.add_sheet("tex/s.plist");
         return std::string(frames.find("f1.png") ? "f1" : "") + (frames.find("f2.png") ? "f2" : "");
       }},
      {"layouts",
       [](CacheReset& t, int v) {
         t.write_file("csb/a.csb", R"({"root": {"name": "v)" + std::to_string(v) + R"("}})");
       },
       [] {
         // The RefPtr holds the loaded tree while its name is copied out.
         plat::RefPtr<plat::Node> root(plat::Layout::load("csb/a.csb"));
         return root ? root->name() : std::string("none");
       }},
      {"particles",
       [](CacheReset& t, int v) {
         // The version number becomes maxParticles, which is read back as the config's total.
         t.write_file("particle/a.plist", R"(<plist version="1.0"><dict><key>maxParticles</key><integer>)" +
                                              std::to_string(v) + "</integer></dict></plist>");
       },
       [] {
         plat::ParticleConfig config;
         return plat::ParticleConfig::load("particle/a.plist", config) ? std::to_string(config.total) : "none";
       }},
      {"skeletons",
       [](CacheReset& t, int v) {
         t.write_file("spine/a.json", R"({"skeleton": 1, "size": [)" + std::to_string(v) + R"(, 1], "slots": [], "animations": {}})");
       },
       [] {
         auto data = plat::SkeletonData::load("spine/a.json");
         return data ? std::to_string(int(data->size.width)) : "none";
       }},
      {"bitmap fonts",
       [](CacheReset& t, int v) {
         // The image named here is not written by the test; the line height alone carries the
         // version.
         t.write_file("fonts/a.fnt.json", R"({"image": "none.png", "line_height": )" + std::to_string(v) +
                                              R"(, "chars": []})");
       },
       [] {
         auto font = plat::BitmapFont::load("fonts/a.fnt.json");
         return font ? std::to_string(int(font->line_height)) : "none";
       }},
      {"TrueType fonts",
       [](CacheReset& t, int v) {
         // Version 1 is the absence of the file, so this row checks that a failed load is
         // remembered until the reset too. Removing a file that does not exist is no error, which
         // the first round relies on.
         std::filesystem::remove(t.path("fonts/a.ttf"));
         if (v == 2) t.copy_system_font("fonts/a.ttf");
       },
       [] { return std::string(plat::TtfFont::load("fonts/a.ttf") ? "face" : "none"); }},
  };
  for (const auto& c : cases) {
    c.write(*this, 1);
    const std::string first = c.read();
    c.write(*this, 2);
    // The file already holds version 2 here. An equal answer shows that it came from the cache and
    // not from disk.
    EXPECT_EQ(c.read(), first) << c.cache << ": kept until the reset";
    plat::reset_platform();
    // The asset root is set again after each reset, so that the relative names lead to the test's
    // own folder.
    plat::Files::instance().set_asset_root(assets_);
    const std::string second = c.read();
    EXPECT_NE(second, first) << c.cache << ": read again after the reset";
    // Going back to version 1 shows that a second reset works like the first. For textures the
    // answers run 4, 8, 4.
    c.write(*this, 1);
    plat::reset_platform();
    plat::Files::instance().set_asset_root(assets_);
    EXPECT_EQ(c.read(), first) << c.cache;
  }
}

}  // namespace
