// The tileset that the asset generator draws for the board files: a drawn tile for every tile number the level
// loader converts, its properties naming what the loader reads it as, and named by every board file of the pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "model/VRK_CandyScreenLoader.h"
#include "plat/image.h"

namespace {

using Meaning = std::tuple<std::string, int, std::string>;  // layer, tile number, code

const std::string kScreen = std::string(CANDY_TEST_ASSET_DIR) + "/screen/";

std::vector<std::uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BoardTileset : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc_.load_file((kScreen + "board_tiles.tsx").c_str()));
    tileset_ = doc_.child("tileset");
    tile_w_ = tileset_.attribute("tilewidth").as_int();
    tile_h_ = tileset_.attribute("tileheight").as_int();
    columns_ = tileset_.attribute("columns").as_int();
    count_ = tileset_.attribute("tilecount").as_int();
    ASSERT_GT(columns_, 0);
    const pugi::xml_node image = tileset_.child("image");
    const auto picture = plat::decode_image(file_bytes(kScreen + image.attribute("source").value()));
    ASSERT_TRUE(picture);
    picture_ = *picture;
    ASSERT_EQ(picture_.width, image.attribute("width").as_int());
    ASSERT_EQ(picture_.height, image.attribute("height").as_int());
  }

  // The pixels of tile `id` that are not fully transparent.
  int drawn_pixels(int id) const {
    int drawn = 0;
    for (int y = 0; y < tile_h_; ++y) {
      for (int x = 0; x < tile_w_; ++x) drawn += picture_.pixel(x0(id) + x, y0(id) + y)[3] > 0 ? 1 : 0;
    }
    return drawn;
  }
  // The RGBA bytes of tile `id`, row by row.
  std::vector<std::uint8_t> tile_bytes(int id) const {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < tile_h_; ++y) {
      const std::uint8_t* row = picture_.pixel(x0(id), y0(id) + y);
      out.insert(out.end(), row, row + tile_w_ * 4);
    }
    return out;
  }
  int x0(int id) const { return (id % columns_) * tile_w_; }
  int y0(int id) const { return (id / columns_) * tile_h_; }

  pugi::xml_document doc_;
  pugi::xml_node tileset_;
  int tile_w_ = 0, tile_h_ = 0, columns_ = 0, count_ = 0;
  plat::ImageData picture_;
};

TEST_F(BoardTileset, ItsPictureIsTheGridItsFileDescribes) {
  // The board files' cells are 64-pixel tiles, and the picture holds the tile count in whole rows.
  EXPECT_EQ(tile_w_, 64);
  EXPECT_EQ(tile_h_, 64);
  EXPECT_EQ(picture_.width, columns_ * tile_w_);
  EXPECT_EQ(picture_.height, (count_ + columns_ - 1) / columns_ * tile_h_);
}

TEST_F(BoardTileset, HoldsADrawnTileForEveryNumberTheLoaderConverts) {
  std::set<Meaning> converted;
  for (const VRK_CandyScreenLoader::BoardTile& t : VRK_CandyScreenLoader::of_board_tiles()) {
    if (t.tile > 0) converted.insert({t.layer, t.tile, t.code});  // 0 is a cell without a tile
  }
  ASSERT_FALSE(converted.empty());
  // Every tile's properties name, per layer, the code the loader reads its number as, and nothing else.
  std::set<Meaning> listed;
  for (const pugi::xml_node tile : tileset_.children("tile")) {
    for (const pugi::xml_node p : tile.child("properties").children("property")) {
      listed.insert({p.attribute("name").value(), tile.attribute("id").as_int() + 1, p.attribute("value").value()});
    }
  }
  EXPECT_EQ(listed, converted);

  // Each such number has a tile in the picture with something drawn on it, and tiles of different codes
  // look different.
  std::set<std::vector<std::uint8_t>> pictures;
  std::set<int> numbers;
  for (const auto& [layer, number, code] : converted) {
    SCOPED_TRACE(layer + " " + std::to_string(number) + " " + code);
    ASSERT_LE(number, count_);
    EXPECT_GT(drawn_pixels(number - 1), tile_w_ * tile_h_ / 20);
    if (numbers.insert(number).second) pictures.insert(tile_bytes(number - 1));
  }
  EXPECT_EQ(pictures.size(), numbers.size());
}

TEST(BoardFiles, EveryBoardFileOfThePackNamesTheTileset) {
  int boards = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kScreen)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(VRK_CandyScreenLoader::board_file_suffix)) continue;
    SCOPED_TRACE(name);
    ++boards;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(entry.path().c_str()));
    const pugi::xml_node map = doc.child("map");
    EXPECT_EQ(std::distance(map.children("tileset").begin(), map.children("tileset").end()), 1);
    const pugi::xml_node tileset = map.child("tileset");
    EXPECT_EQ(tileset.attribute("firstgid").as_int(), 1);
    EXPECT_EQ(std::string(tileset.attribute("source").value()), "board_tiles.tsx");
    EXPECT_EQ(map.attribute("tilewidth").as_int(), 64);
    EXPECT_EQ(map.attribute("tileheight").as_int(), 64);
  }
  EXPECT_GT(boards, 0);
}

}  // namespace
