// The game's sprite sheets: the preload list's pictures in order, and loading them with the particle sheet.
#include <gtest/gtest.h>

#include <filesystem>

#include "plat/files.h"
#include "plat/log.h"
#include "plat/sprite_frame.h"
#include "plat/texture.h"
#include "scene/game_sheets.h"
#include "support/engine_fixture.h"
#include "toolkit/PF.h"

namespace {

// Checks game_sheets against the live sprite cache: picture_sheets() takes sheet names from the
// preload list, and load_all() registers those sheets plus the particle sheet. The fixture resets
// the engine around each test, so loaded sheets and logged misses do not carry over. The cases
// cover order, late decoding and absent files.
class Sheets : public testing_support::EngineFixture {};

TEST_F(Sheets, PicturesOfThePreloadListInOrderAndLoadedWithTheParticleSheet) {
  const std::vector<std::string> expected = {"tex/candy", "tex/map", "tex/ui", "tex/stage"};
  EXPECT_EQ(game_sheets::picture_sheets(), expected);
  game_sheets::load_all();
  auto& cache = plat::SpriteFrameCache::instance();
  EXPECT_TRUE(cache.has_sheet(game_sheets::kParticleSheet));
  // The list holds bare names but the cache is asked by plist file, so "tex/map" becomes
  // "tex/map.plist".
  for (const std::string& sheet : expected) EXPECT_TRUE(cache.has_sheet(sheet + ".plist")) << sheet;
  EXPECT_NE(cache.find("map_cell_1.png"), nullptr);
  EXPECT_NE(cache.find("particle_star_light.png"), nullptr);
}

TEST_F(Sheets, LoadingTheSheetsDecodesNoPictureUntilItIsUsed) {
  game_sheets::load_all();
  plat::SpriteFrame* cell = plat::SpriteFrameCache::instance().find("map_cell_1.png");
  ASSERT_NE(cell, nullptr);
  plat::Texture* sheet = cell->texture();
  EXPECT_FALSE(sheet->decoded());
  // Read before image(), which triggers the decoding, so the comparison below proves the early
  // size matches the real pixels.
  const int width = sheet->width(), height = sheet->height();
  EXPECT_GT(width, 0);
  const plat::ImageData& pixels = sheet->image();
  EXPECT_TRUE(sheet->decoded());
  EXPECT_EQ(pixels.width, width);
  EXPECT_EQ(pixels.height, height);
  EXPECT_FALSE(sheet->is_placeholder());
}

TEST_F(Sheets, BlankLinesAreSkippedAndAMissingListGivesNone) {
  const std::string root = testing_support::make_temp_dir("sheets");
  plat::Files::instance().set_asset_root(root);
  EXPECT_TRUE(game_sheets::picture_sheets().empty());
  std::filesystem::create_directories(root + "config");
  // The same tag opens and closes a section, so a.ogg stays out of the pictures.
  PF::save_string(root + "config", "ormel_preload", "[sound]\na.ogg\n[sound]\n[picture]\n\ntex/one\n\ntex/two\n[picture]\n");
  EXPECT_EQ(game_sheets::picture_sheets(), (std::vector<std::string>{"tex/one", "tex/two"}));
  // Sheets that are not there are the engine's report: each tried once, in order.
  game_sheets::load_all();
  const auto& missing = plat::Log::instance().missing();
  // The particle sheet comes first, then the two pictures: 1 + 2 = 3. The earlier read without a
  // list must add no entry.
  ASSERT_EQ(missing.size(), 3u);
  EXPECT_NE(missing[0].find("tex/particle_tex.plist"), std::string::npos);
  EXPECT_NE(missing[2].find("tex/two.plist"), std::string::npos);
  std::filesystem::remove_all(root);
}

}  // namespace
