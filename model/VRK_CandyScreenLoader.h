// The reader that turns the board layers of a level file (and of its TMX board file) into cell fields,
// and the reading of a level's two texts from the packaged assets or the developer override folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/VRK_CellPoint.h"

class VRK_CandyScreen;

class VRK_CandyScreenLoader {
 public:
  // Where a developer's copies of level and board files replace the packaged ones.
  static constexpr const char* default_override_folder = "/sdcard/quillmoss_candy/";
  // A developer copy counts only from these lengths on.
  static constexpr std::size_t override_level_min = 31;
  static constexpr std::size_t override_board_min = 21;
  // The board file's name is the level name followed by this.
  static constexpr const char* board_file_suffix = "_standard1.tmx";

  // The two texts of one level.
  struct LevelTexts {
    std::string level;
    std::string board;
  };

  VRK_CandyScreenLoader(std::int32_t rows, std::int32_t cols, VRK_CandyScreen* screen)
      : rows(rows), cols(cols), screen(screen) {}

  // Static layers.
  void load_s_map(std::string text);
  void load_s_map_top_half(std::string text);
  void load_s_jelly(std::string text);
  void load_s_new(std::string text);
  void load_s_from(std::string text);
  void load_s_exit(std::string text);
  void load_s_bar(std::string text);
  void load_s_road(std::string text);
  // Content layers.
  void load_d_symbol(std::string text);
  void load_d_tool(std::string text);
  void load_d_bomb_timer(std::string text);
  void load_d_color2(std::string text);
  void load_d_lock(std::string text);
  void load_d_oil(std::string text);
  void load_d_coin(std::string text);
  void load_d_wind(std::string text);
  // Tutorial layers.
  void load_help_screen(std::string text);
  void load_help_points(std::string text);

  // Replaces `layer` by the board file's converted layer `name` when the board file has one, and says
  // whether it did. Tile numbers the conversion does not know are noted on `screen` when it is given.
  static bool VRK_parse_tmx_standard1(std::string& layer, const std::string& name,
                                      const std::string& board_file, VRK_CandyScreen* screen = nullptr);

  // The layers a board file may give, in the order the level reads them.
  static constexpr const char* board_layers[] = {"map", "jelly", "symbol", "color2", "lock"};
  // One tile number of a board-file layer and the level-layer code it is read as. Tile numbers are those
  // the map editor writes (its tileset's first tile is 1; 0 is a cell without a tile).
  struct BoardTile {
    const char* layer;
    int tile;
    const char* code;
  };
  // Every tile number the board-file layers are converted from, layer by layer: "map" 1 (playable); "jelly"
  // 3 and 2 (one and two layers); "symbol" and "color2" the colours, stones and other pieces; "lock" 23;
  // and 0 in each. Any other tile is noted as unknown; it reads as an empty cell in "symbol" and "color2"
  // and as it stands in the digit layers, where "map" and "jelly" take every digit up to 5 without a note.
  static const std::vector<BoardTile>& of_board_tiles();
  // A board-file layer stored in another form than CSV: it is not read (the level keeps its own layer).
  struct UnreadLayer {
    std::string layer;
    std::string format;  // as PF::tmx_layer_format names it, e.g. "base64 with zlib compression"
  };
  static std::vector<UnreadLayer> of_unread_board_layers(const std::string& board_file);

  // The positions of a list layer of "row,col" lines: lines longer than `min_line` characters with at
  // least two values; positions off the board are skipped (and noted on the board under `key`).
  static std::vector<VRK_CellPoint> of_parse_points(const std::string& text, std::size_t min_line,
                                                    const std::string& key, VRK_CandyScreen* screen);

  // The keys of the records of a tagged text, in order, each record skipped whole (so the keys inside a
  // record's value are not listed); a tag that is never closed is listed too.
  static std::vector<std::string> of_record_keys(const std::string& text);

  // The level text and board-file text of the level file `name`: the packaged assets, each replaced by
  // a long enough developer copy in the override folder. A name that is empty, absolute or holds ".."
  // reads as two empty texts. Each board-file layer that is not stored as CSV is logged (a warning naming
  // the board file and the layer).
  static LevelTexts of_read_level_texts(const std::string& name);
  static bool of_is_safe_name(const std::string& name);
  static void of_set_override_folder(std::string folder);
  static const std::string& of_get_override_folder();

  std::int32_t rows;
  std::int32_t cols;
  VRK_CandyScreen* screen;
};
