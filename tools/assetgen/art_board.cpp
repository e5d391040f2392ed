// The tileset of the board files: one tile for every tile number their layers hold, drawn from the pieces and
// cells of the game's own sheets and labelled with the code the level loader reads it as, so that a board
// opened in the map editor looks as it plays.
#include <functional>
#include <string>
#include <vector>

#include "art.h"
#include "text.h"

namespace gen {

namespace {

constexpr int kTile = 64;     // the board files' tile size
constexpr int kColumns = 8;   // tiles per row of the picture
constexpr int kTileCount = 24;
constexpr P kMid{64, 64};     // pictures are drawn at the sheets' 128 pixels a cell

// A layer that reads a tile number, and the code it reads.
struct Meaning {
  const char* layer;
  std::string code;
};

struct BoardTile {
  int number;  // as the board files hold it: the tileset's first tile is 1
  std::vector<Meaning> meanings;
  std::function<Canvas()> draw;
};

// Where each layer writes its label, so that the labels of stacked layers stay apart: the pieces top left,
// the cell bottom left, jelly bottom right, locks top right.
P label_corner(const std::string& layer, const TextBox& box, float cap, float edge) {
  const float half_w = box.width / 2 + edge + 2, half_h = cap / 2 + edge + 2;
  const bool right = layer == "jelly" || layer == "lock";
  const bool bottom = layer == "map" || layer == "jelly";
  return {right ? kTile - half_w : half_w, bottom ? kTile - half_h : half_h};
}

void label(Canvas& tile, const Meaning& meaning) {
  TextStyle style;
  style.px = 14;
  style.top = hex(0xFFFFFF);
  style.bottom = hex(0xFFF59D);
  style.edge = hex(0x101010);
  style.edge_width = 2;
  draw_text(tile, style, meaning.code,
            label_corner(meaning.layer, measure(style, meaning.code), cap_height(style), style.edge_width));
}

// A picture with another drawn over it, centred.
Canvas over(Canvas base, const Canvas& top) {
  base.blit(top, (base.width() - top.width()) / 2, (base.height() - top.height()) / 2);
  return base;
}

// A cell left without a piece: a faint ring.
Canvas empty_piece() {
  Canvas c(128, 128);
  c.fill(outline(circle(kMid, 40), 4), solid(hex(0xFFFFFF, 0.35f)));
  return c;
}

// A random colour: four small candies of different colours.
Canvas random_piece(const Sheet& pieces) {
  Canvas c(128, 128);
  for (int k = 0; k < 4; ++k) c.blit(resized(pieces.frame("f" + std::to_string(k) + ".png"), 60, 60), 4 + 60 * (k % 2), 4 + 60 * (k / 2));
  return c;
}

// A number that no layer reads: a grey crossed-out square.
Canvas unused_tile() {
  Canvas c(128, 128);
  c.fill(box(kMid, 56, 56, 10), solid(hex(0x607D8B, 0.35f)));
  c.fill(capsule({30, 30}, {98, 98}, 4), solid(hex(0x263238, 0.6f)));
  c.fill(capsule({98, 30}, {30, 98}, 4), solid(hex(0x263238, 0.6f)));
  return c;
}

std::vector<BoardTile> board_tiles(const Sheet& pieces, const Sheet& cells) {
  auto frame = [](const Sheet& sheet, std::string name) { return [&sheet, name] { return sheet.frame(name); }; };
  auto piece = [](std::string code) { return std::vector<Meaning>{{"symbol", code}, {"color2", code}}; };
  std::vector<BoardTile> tiles = {
      {1, {{"map", "1"}}, frame(cells, "map_cell_1.png")},
      {2, {{"jelly", "2"}}, frame(pieces, "jelly2.png")},
      {3, {{"jelly", "1"}}, frame(pieces, "jelly1.png")},
      {10, piece("-1"), empty_piece},
      {11, piece("*"), [&pieces] { return random_piece(pieces); }},
      // Chocolate is an empty piece that the germ settles on; a bug is a move stone with its germ.
      {12, piece("H"), [&pieces] { return over(pieces.frame("batch_back_128.png"), germ_picture(1)); }},
      {16, piece("M"), [&pieces] { return over(pieces.frame("stone5.png"), pieces.frame("pie_frame.png")); }},
      {17, piece("X"), frame(pieces, "f12.png")},
      {18, piece("J"), frame(pieces, "move_stone1.png")},
      {22, piece("N"), [&pieces] { return over(pieces.frame("move_stone_bug.png"), germ_picture(3)); }},
      {23, {{"lock", "1"}}, frame(pieces, "lock1.png")},
  };
  for (int c = 0; c < 6; ++c) tiles.push_back({4 + c, piece(std::to_string(c)), frame(pieces, "f" + std::to_string(c) + ".png")});
  const char* stones[] = {"A", "B", "C"};
  for (int h = 1; h <= 3; ++h) tiles.push_back({18 + h, piece(stones[h - 1]), frame(pieces, "stone" + std::to_string(h) + ".png")});
  return tiles;
}

std::string tileset_text(const std::string& image, int width, int height, const std::vector<BoardTile>& tiles) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tileset version=\"1.8\" name=\"board\" tilewidth=\"" +
                    std::to_string(kTile) + "\" tileheight=\"" + std::to_string(kTile) + "\" tilecount=\"" +
                    std::to_string(kTileCount) + "\" columns=\"" + std::to_string(kColumns) + "\">\n";
  xml += " <image source=\"" + image + "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"/>\n";
  for (int id = 0; id < kTileCount; ++id) {
    for (const BoardTile& tile : tiles) {
      if (tile.number != id + 1) continue;
      xml += " <tile id=\"" + std::to_string(id) + "\">\n  <properties>\n";
      for (const Meaning& m : tile.meanings) {
        xml += "   <property name=\"" + std::string(m.layer) + "\" value=\"" + m.code + "\"/>\n";
      }
      xml += "  </properties>\n </tile>\n";
    }
  }
  return xml + "</tileset>\n";
}

}  // namespace

void write_board_tileset(const std::string& root, const Sheet& pieces, const Sheet& cells) {
  const std::vector<BoardTile> tiles = board_tiles(pieces, cells);
  const int rows = (kTileCount + kColumns - 1) / kColumns;
  Canvas page(kColumns * kTile, rows * kTile);
  for (int id = 0; id < kTileCount; ++id) {
    Canvas tile = resized(unused_tile(), kTile, kTile);
    for (const BoardTile& t : tiles) {
      if (t.number != id + 1) continue;
      tile = resized(t.draw(), kTile, kTile);
      label(tile, t.meanings.front());
    }
    page.blit(tile, (id % kColumns) * kTile, (id / kColumns) * kTile);
  }
  write_png(root + "/screen/board_tiles.png", page);
  write_text(root + "/screen/board_tiles.tsx", tileset_text("board_tiles.png", page.width(), page.height(), tiles));
}

}  // namespace gen
