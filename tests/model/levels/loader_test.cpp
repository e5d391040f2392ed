// The loader's layers one by one: the codes of each matrix layer as tables, the list layers, the board
// file's tile conversion, the notes for what the loader does not know, and where the texts come from.
#include <gtest/gtest.h>

#include <filesystem>

#include "levels_test_support.h"
#include "model/VRK_CandyScreenLoader.h"
#include "plat/files.h"
#include "plat/log.h"
#include "toolkit/PF.h"

using namespace levels_test;
using C = VRK_CandyCell;

namespace {

// Builds small level texts in memory, loads them through a VRK_CandyScreen and compares the
// resulting cells, load notes and rand() use with expected values. Matrix layers are written top
// row first, so a code under test usually goes in the last line of the text, which becomes row 0.
// The board file tests call the loader's static functions directly, or write a level and its board
// into a temporary folder and read them back. The rand() sequence and the override folder outlive
// a single test, so the fixture reseeds before a test and puts the folder back after it.
class LoaderTest : public testing_support::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // A fixed seed makes the randomly filled cells repeat from run to run. Tests that compare
    // exact draws seed again themselves.
    std::srand(11);
  }
  // The override folder is static state of the loader, so a test that changed it would otherwise
  // redirect the reads of later tests in the same process.
  void TearDown() override {
    VRK_CandyScreenLoader::of_set_override_folder(VRK_CandyScreenLoader::default_override_folder);
    ServicesFixture::TearDown();
  }
  // A 4 x 4 board whose cell (0, 0) holds `symbol` and whose other cells hold colour 1 (so the random
  // colour rules have neighbours to look at).
  std::unique_ptr<VRK_CandyScreen> one_symbol(const std::string& symbol, const std::string& extra = "") {
    // The fourth line of the symbol layer is row 0, so `symbol` lands in cell (0, 0). With 4
    // colours, a randomly chosen colour is 0 to 3.
    return board(level(4, 4, 4, full_map(4, 4) + rec("symbol", "1,1,1,1\n1,1,1,1\n1,1,1,1\n" + symbol + ",1,1,1\n") + extra));
  }
};

// Pins the different spellings of one piece to the same cell state. For example "a", "A", "901"
// and "9" each give a stone (symbol 9) with one hit, while "c" gives three hits. Letters work in
// either case, and a recognised code leaves no load note.
TEST_F(LoaderTest, SymbolCodes) {
  struct Case {
    const char* cell;
    int symbol, stone_type, stone_hits, chocolate, move, bug;
  };
  // The columns after the text are symbol, stone type, stone hits, chocolate level, move level and
  // bug flag. "n" and "1120" give a movable piece of level 1 that also carries the bug flag, so
  // they differ from "11" and "j" only in the last column.
  const Case cases[] = {
      {"0", 0, 0, 0, 0, 0, 0},      {"5", 5, 0, 0, 0, 0, 0},       {"-1", -1, 0, 0, 0, 0, 0},
      {"z", -1, 0, 0, 0, 0, 0},     {"Z", -1, 0, 0, 0, 0, 0},      {"9", 9, 0, 1, 0, 0, 0},
      {"a", 9, 0, 1, 0, 0, 0},      {"901", 9, 0, 1, 0, 0, 0},     {"A", 9, 0, 1, 0, 0, 0},
      {"c", 9, 0, 3, 0, 0, 0},      {"E", 9, 0, 5, 0, 0, 0},       {"905", 9, 0, 5, 0, 0, 0},
      {"f", 9, 1, 1, 0, 0, 0},      {"910", 9, 1, 1, 0, 0, 0},     {"10", 10, 0, 0, 1, 0, 0},
      {"h", 10, 0, 0, 1, 0, 0},     {"i", 10, 0, 0, 2, 0, 0},      {"1002", 10, 0, 0, 2, 0, 0},
      {"11", 11, 0, 0, 0, 1, 0},    {"j", 11, 0, 0, 0, 1, 0},      {"k", 11, 0, 0, 0, 2, 0},
      {"1102", 11, 0, 0, 0, 2, 0},  {"n", 11, 0, 0, 0, 1, 1},      {"1120", 11, 0, 0, 0, 1, 1},
      {"x", 12, 0, 0, 0, 0, 0},     {"Y", 13, 0, 0, 0, 0, 0},      {"12", 12, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto s = one_symbol(c.cell);
    const C& cell = *s->cells[0][0];
    EXPECT_EQ(cell.symbol, c.symbol) << c.cell;
    EXPECT_EQ(cell.stone_type, c.stone_type) << c.cell;
    EXPECT_EQ(cell.stone_hits, c.stone_hits) << c.cell;
    EXPECT_EQ(cell.chocolate_level, c.chocolate) << c.cell;
    EXPECT_EQ(cell.move_level, c.move) << c.cell;
    EXPECT_EQ(cell.move_bug, c.bug) << c.cell;
    EXPECT_TRUE(s->load_notes.empty()) << c.cell;
  }
}

TEST_F(LoaderTest, UnknownSymbolCodesAreNotedAndReadAsTheLoaderReadsThem) {
  struct Case {
    const char* cell;
    int symbol;  // -2: a random colour other than 1 (its neighbours are all 1)
  };
  // The fallback depends on how the text is malformed. Text without a leading number reads as 0,
  // "1a" keeps its leading 1, 55 is pulled down to 13 and -4 up to -1, while 150 and 906 become a
  // random colour. Each case must leave exactly one note that names the cell.
  const Case cases[] = {{"q", 0}, {"", 0}, {"1a", 1}, {"150", -2}, {"906", -2}, {"55", 13}, {"-4", -1}};
  for (const Case& c : cases) {
    const auto s = one_symbol(c.cell);
    ASSERT_EQ(s->load_notes.size(), 1u) << c.cell;
    EXPECT_EQ(s->load_notes[0].key, "symbol");
    EXPECT_NE(s->load_notes[0].text.find("row 0, column 0"), std::string::npos);
    if (c.symbol == -2) {
      EXPECT_GE(s->cells[0][0]->symbol, 0) << c.cell;
      EXPECT_LT(s->cells[0][0]->symbol, 4) << c.cell;
    } else {
      EXPECT_EQ(s->cells[0][0]->symbol, c.symbol) << c.cell;
    }
  }
}

TEST_F(LoaderTest, CakesAndBlocksTakeTheirFourQuarters) {
  // The anchor is the lower left quarter. "m" at (0, 0) also takes (1, 0), (1, 1) and (0, 1), and
  // "g" at (0, 2) takes the same shape two columns further right, replacing the "*" codes written
  // there. The "g" in the top right corner has no room above it or beside it.
  const auto s = board(level(4, 4, 4, full_map(4, 4) + rec("symbol", "*,*,*,g\n*,*,*,*\n*,*,*,*\nm,*,g,*\n")));
  // Quarters are numbered from the anchor clockwise: anchor, above, above right, right. Types 20
  // to 23 come from "m" and 10 to 13 from "g".
  const std::pair<VRK_CellPoint, int> quarters[] = {
      {{0, 0}, 20}, {{1, 0}, 21}, {{1, 1}, 22}, {{0, 1}, 23}, {{0, 2}, 10}, {{1, 2}, 11}, {{1, 3}, 12}, {{0, 3}, 13}};
  for (const auto& [p, type] : quarters) {
    const C& cell = *s->cell(p);
    EXPECT_EQ(cell.symbol, 9);
    EXPECT_EQ(cell.stone_type, type);
    EXPECT_EQ(cell.stone_hits, type >= 20 ? 6 : 3);
    // Only types from 20 up carry a colour per quarter, which must lie within the level's 4
    // colours.
    if (type >= 20) {
      EXPECT_GE(cell.part_colour, 0);
      EXPECT_LT(cell.part_colour, 4);
    }
  }
  // A cake anchored in the top row becomes a random colour.
  EXPECT_GE(s->cells[3][3]->symbol, 0);
  EXPECT_LT(s->cells[3][3]->symbol, 4);
}

TEST_F(LoaderTest, SymbolPassesDrawInOrder) {
  // One unknown code (2 draws: fallback and choice), two random cells (1 each), one block (4 colours).
  const std::string text = level(4, 3, 3, full_map(4, 3) + rec("symbol", "0,0,0\n0,0,0\n0,*,0\nm,*,500\n"));
  // Both "*" cells, (1, 1) and (0, 1), lie inside the block anchored at (0, 0). They still cost a
  // draw each, because they are filled before the block overwrites them, so the total is 8 and not
  // 6.
  EXPECT_EQ(draws(3, [&] { board(text); }), 2 + 2 + 4);
}

// The symbol layer draws in three passes: the random colours of unknown codes (cell by cell), then the
// "*" cells, then the block colours (anchor, above, above-right, right).
TEST_F(LoaderTest, SymbolPassesTakeTheirDrawsInOrder) {
  // The "*" stands in row 3, above the "500" in row 2, so its later draw comes from the order of
  // the passes and not from the place in the text. Around (2, 2) no two cells in a line share a
  // colour, so no colour is ruled out and the choice is taken over all 4.
  const std::string text =
      level(5, 3, 4, full_map(5, 3) + rec("symbol", "0,1,2\n*,2,0\n1,0,500\n0,0,2\nm,0,3\n"));
  // With 4 colours a wrong draw can match by chance on one seed, so the order is checked over
  // twenty of them.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::srand(seed);
    // Seven values cover the whole load: two for "500", one for "*" and four for the block. The
    // generator is seeded again afterwards so that the board sees the same values.
    std::vector<int> r(7);
    for (int& v : r) v = std::rand();
    std::srand(seed);
    const auto s = board(text);
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(s->cells[2][2]->symbol, r[1] % 4);  // "500": nothing struck; r0 is the fallback
    EXPECT_EQ(s->cells[3][0]->symbol, r[2] % 4);  // "*"
    // The second number of a pair is an index into `r`, not a colour. The corner above the anchor
    // takes r[4], for example.
    const std::pair<VRK_CellPoint, int> quarters[] = {{{0, 0}, 3}, {{1, 0}, 4}, {{1, 1}, 5}, {{0, 1}, 6}};
    for (const auto& [p, draw] : quarters) EXPECT_EQ(s->cell(p)->part_colour, r[draw] % 4) << p.row << "," << p.col;
  }
}

// These layers hold one character per cell without commas. A digit above the layer's maximum is
// lowered to it and noted: jelly 6 becomes 5 and lock 3 becomes 2. A character that is no digit
// reads as 0 with a note.
TEST_F(LoaderTest, DigitLayers) {
  struct Case {
    const char* key;
    // A pointer to member lets one loop check a different cell field for each row of the table.
    int C::*field;
    const char* cell;
    int value;
    bool noted;
  };
  const Case cases[] = {
      {"jelly", &C::jelly, "2", 2, false}, {"jelly", &C::jelly, "5", 5, false}, {"jelly", &C::jelly, "6", 5, true},
      {"lock", &C::lock, "2", 2, false},   {"lock", &C::lock, "3", 2, true},    {"oil", &C::oil, "1", 1, false},
      {"coin", &C::coin, "2", 2, false},   {"lock", &C::lock, "x", 0, true},
  };
  for (const Case& c : cases) {
    const auto s = board(level(4, 3, 3, full_map(4, 3) + rec("symbol", "0,1,2\n1,2,0\n2,0,1\n0,1,2\n") +
                                             rec(c.key, std::string("000\n000\n000\n") + c.cell + "00\n")));
    EXPECT_EQ((*s->cells[0][0]).*c.field, c.value) << c.key << " " << c.cell;
    EXPECT_EQ(s->load_notes.size(), c.noted ? 1u : 0u) << c.key << " " << c.cell;
  }
}

TEST_F(LoaderTest, WindTakesThePiece) {
  // No symbol layer is given, so the empty symbol at (0, 0) comes from the wind code, which leaves
  // no candy in its cell.
  const auto s = board(level(4, 3, 3, full_map(4, 3) + rec("wind", "000\n000\n000\n200\n")));
  EXPECT_EQ(s->cells[0][0]->wind, 2);
  EXPECT_EQ(s->cells[0][0]->symbol, -1);
}

TEST_F(LoaderTest, ToolTimerAndColor2Layers) {
  struct Case {
    const char* key;
    const char* cell;
    int tool, tool_state, timer, color2;
    bool noted;
  };
  // Too large values are lowered and noted: tool 13 to 12, timer 31 to 30, color2 8 to 7. The
  // limit of 7 holds although the level has only 4 colours. Tool 3 is kept as it stands but noted.
  // A timer above 0 also sets tool 10, while timer 0 leaves the cell without a tool. Tool 4 starts
  // in state 1.
  const Case cases[] = {
      {"tool", "4", 4, 1, 0, -1, false}, {"tool", "1", 1, 0, 0, -1, false}, {"tool", "13", 12, 0, 0, -1, true},
      {"tool", "3", 3, 0, 0, -1, true},
      {"timer", "0", 0, 0, 0, -1, false}, {"timer", "5", 10, 0, 5, -1, false}, {"timer", "31", 10, 0, 30, -1, true},
      {"color2", "3", 0, 0, 0, 3, false}, {"color2", "-1", 0, 0, 0, -1, false}, {"color2", "8", 0, 0, 0, 7, true},
  };
  for (const Case& c : cases) {
    const auto s = board(level(4, 3, 4, full_map(4, 3) + rec("symbol", "0,1,2\n1,2,0\n2,0,1\n0,1,2\n") +
                                             rec(c.key, std::string("0,0,0\n0,0,0\n0,0,0\n") + c.cell + ",0,0\n")));
    const C& cell = *s->cells[0][0];
    EXPECT_EQ(cell.tool, c.tool) << c.key << " " << c.cell;
    EXPECT_EQ(cell.tool_state, c.tool_state) << c.key << " " << c.cell;
    EXPECT_EQ(cell.timer_moves, c.timer) << c.key << " " << c.cell;
    EXPECT_EQ(cell.color2, c.color2) << c.key << " " << c.cell;
    // A newly loaded timer must start with its flag down. Cases without a timer make no claim
    // about the flag.
    if (c.timer > 0) {
      EXPECT_FALSE(cell.timer_flag);
    }
    EXPECT_EQ(s->load_notes.size(), c.noted ? 1u : 0u) << c.key << " " << c.cell;
  }
}

TEST_F(LoaderTest, RandomSecondColourDiffersFromThePiece) {
  // A second colour equal to the piece would turn up by chance in about a third of the draws with
  // 3 colours, so 50 seeds of 12 cells make a missing exclusion show.
  for (unsigned seed = 0; seed < 50; ++seed) {
    std::srand(seed);
    const auto s = board(level(4, 3, 3, full_map(4, 3) + rec("symbol", "0,1,2\n1,2,0\n2,0,1\n0,1,2\n") +
                                            rec("color2", "*,*,*\n*,*,*\n*,*,*\n*,*,*\n")));
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 3; ++c) EXPECT_NE(s->cells[r][c]->color2, s->cells[r][c]->symbol);
    }
  }
}

TEST_F(LoaderTest, NewPieceEntries) {
  struct Case {
    const char* line;
    bool spawn;
    int type, type2, chance;
    bool counted;
  };
  // After row and column come the type, a value this table does not check, the second type, the
  // chance and the counted flag. Row and column alone give type 0, second type -1 and chance 1. A
  // type of -3 becomes 0, and "True" does not count because the flag is compared with its case. An
  // entry cut off after the type, or one off the board, makes no spawn cell.
  const Case cases[] = {
      {"2,1", true, 0, -1, 1, false},
      {"2,1,2,9,2,5,false", true, 2, 2, 5, false},
      {"2,1,1,0,-1,4,true", true, 1, -1, 4, true},
      {"2,1,-3,0,-1,4,True", true, 0, -1, 4, false},
      {"2,1,2", false, 0, -1, 1, false},
      {"9,1", false, 0, -1, 1, false},
  };
  for (const Case& c : cases) {
    const auto s = board(level(4, 3, 3, full_map(4, 3) + rec("new", c.line)));
    const C& cell = *s->cells[2][1];
    EXPECT_EQ(cell.spawn, c.spawn) << c.line;
    EXPECT_EQ(cell.spawn_type, c.type) << c.line;
    EXPECT_EQ(cell.spawn_type2, c.type2) << c.line;
    EXPECT_EQ(cell.spawn_chance, c.chance) << c.line;
    EXPECT_EQ(cell.spawn_counted, c.counted) << c.line;
    EXPECT_FALSE(s->cells[3][1]->spawn) << c.line;  // a given layer replaces the top-row default
  }
}

TEST_F(LoaderTest, FromBarAndRoadEntries) {
  // The third line is row 1, so the only hole is (1, 2). The "from" case that names it as a source
  // needs that hole.
  const std::string map = rec("map", "111\n111\n110\n111\n");
  struct Case {
    const char* key;
    const char* line;
    std::function<bool(const VRK_CandyScreen&)> holds;
  };
  // A bar between two neighbours marks both cells, whichever is named first, and a diagonal pair
  // marks neither. A road needs at least two points: the off-board 9,9 is dropped and leaves
  // three, and an odd last number is ignored. A cell cannot be its own source, and the lone "3" in
  // the exit list adds nothing.
  const Case cases[] = {
      {"from", "2,1:3,2", [](const VRK_CandyScreen& s) { return s.cells[2][1]->sources == std::vector<VRK_CellPoint>{{3, 2}}; }},
      {"from", "2,1,3,2", [](const VRK_CandyScreen& s) { return s.cells[3][2]->is_source; }},
      {"from", "2,1:1,2", [](const VRK_CandyScreen& s) { return s.cells[2][1]->sources.empty(); }},  // not playable
      {"from", "2,1:2,1", [](const VRK_CandyScreen& s) { return !s.cells[2][1]->has_source; }},
      {"bar", "0,0,0,1", [](const VRK_CandyScreen& s) { return s.cells[0][0]->bar_right && s.cells[0][1]->bar_left; }},
      {"bar", "0,1,1,1", [](const VRK_CandyScreen& s) { return s.cells[0][1]->bar_up && s.cells[1][1]->bar_down; }},
      {"bar", "1,1,0,1", [](const VRK_CandyScreen& s) { return s.cells[1][1]->bar_down && s.cells[0][1]->bar_up; }},
      {"bar", "0,0,1,1", [](const VRK_CandyScreen& s) { return !s.cells[0][0]->bar_up && !s.cells[0][0]->bar_right; }},
      {"road", "0,0", [](const VRK_CandyScreen& s) { return s.roads.empty(); }},
      {"road", "0,0,0,1,9,9,0,2", [](const VRK_CandyScreen& s) {
         return s.roads.size() == 1 && s.roads[0].size() == 3 && s.cells[0][2]->on_road;
       }},
      {"road", "0,0,0,1,0", [](const VRK_CandyScreen& s) { return s.roads.size() == 1 && s.roads[0].size() == 2; }},
      {"exit", "2,1\n3", [](const VRK_CandyScreen& s) { return s.cells[2][1]->exit && !s.cells[0][0]->exit; }},
  };
  for (const Case& c : cases) {
    const auto s = board(level(4, 3, 3, map + rec(c.key, c.line)));
    EXPECT_TRUE(c.holds(*s)) << c.key << " " << c.line;
  }
}

TEST_F(LoaderTest, BoardFileTiles) {
  struct Case {
    const char* layer;
    const char* csv;
    const char* converted;
    bool noted;
  };
  // Colour tiles are the colour plus 4, so symbol tile 9 becomes 5 and color2 tile 5 becomes 1.
  // Map, jelly and lock rows lose their commas, while symbol and color2 rows keep them and end
  // with one. In color2 the line "4," has two characters and therefore vanishes from the result.
  const Case cases[] = {
      {"map", "1,1,0,\n1,5,1", "110\n151", false},
      {"jelly", "3,0,2,\n13,1,0", "102\n1310", true},  // per tile: 13 is not changed by the rule for 3
      {"lock", "23,0,0,\n0,0,23", "100\n001", false},
      {"symbol", "4,9,11,\n0,10,12,\n16,17,18,\n19,20,21,\n22,3,4", "0,5,*,\n-1,-1,H,\nM,X,J,\nA,B,C,\nN,-1,0,", true},
      {"color2", "4,\n11,10,5", "*,-1,1,", false},  // a line of 2 characters or fewer is skipped
  };
  for (const Case& c : cases) {
    const std::string tmx = std::string("<map>\n <layer name=\"") + c.layer + "\" width=\"3\">\n  <data encoding=\"csv\">\n" + c.csv +
                            "\n</data>\n </layer>\n</map>\n";
    auto s = board(level(4, 3, 3, full_map(4, 3)));
    // Building the board may add notes of its own, so the list is emptied to leave just those of
    // the conversion below.
    s->load_notes.clear();
    std::string layer = "untouched";
    VRK_CandyScreenLoader::VRK_parse_tmx_standard1(layer, c.layer, tmx, s.get());
    EXPECT_EQ(layer, c.converted) << c.layer;
    EXPECT_EQ(!s->load_notes.empty(), c.noted) << c.layer;
  }
  // A board file of 9 characters or fewer, or without the layer, leaves the level's layer.
  for (const std::string& tmx : {std::string("<layer/>"), std::string("<map><layer name=\"mapx\"></layer></map>")}) {
    // The second text holds a layer called "mapx", so the name has to match in full and not just
    // by its beginning.
    std::string layer = "untouched";
    VRK_CandyScreenLoader::VRK_parse_tmx_standard1(layer, "map", tmx);
    EXPECT_EQ(layer, "untouched");
  }
}

// The map editor saves a board with an id before each layer's name; the board reads as before it was saved.
TEST_F(LoaderTest, ABoardSavedByTheMapEditorReadsAsTheOneItCameFrom) {
  const std::string written = fixture("board_standard1.tmx");
  const std::string saved = fixture("board_saved_by_editor_standard1.tmx");
  // Guards the fixture itself: without an id before the name, the comparison below would not
  // exercise the editor's form.
  ASSERT_NE(saved.find("<layer id="), std::string::npos);
  for (const char* name : VRK_CandyScreenLoader::board_layers) {
    // Both strings start out equal, so a layer absent from both texts also compares equal, and one
    // read from only one of them shows up.
    std::string from_written = "level's own", from_saved = "level's own";
    EXPECT_EQ(VRK_CandyScreenLoader::VRK_parse_tmx_standard1(from_written, name, written),
              VRK_CandyScreenLoader::VRK_parse_tmx_standard1(from_saved, name, saved));
    EXPECT_EQ(from_saved, from_written) << name;
  }
  EXPECT_TRUE(VRK_CandyScreenLoader::of_unread_board_layers(saved).empty());
  std::string map;
  ASSERT_TRUE(VRK_CandyScreenLoader::VRK_parse_tmx_standard1(map, "map", saved));
  // Two rows of 8 cells with their line breaks make 18 characters. This proves that a layer was
  // really converted, which the equality checks above would not show if both readings had failed.
  EXPECT_EQ(map.substr(0, 18), "11111111\n11111111\n");
}

TEST_F(LoaderTest, RecordKeysSkipEachRecordWhole) {
  // "c" is missing from the result because it lies inside the record of "b". "d" is listed
  // although its closing tag is absent.
  EXPECT_EQ(VRK_CandyScreenLoader::of_record_keys("[a]1[a]\n[b][c]2[c][b] [d]open"),
            (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_TRUE(VRK_CandyScreenLoader::of_record_keys("no tags ] here [").empty());
}

TEST_F(LoaderTest, TruncatedLevelAndBoardFilesStillLoad) {
  const std::string level = fixture("small_5x5");
  const std::string tmx = fixture("small_5x5_standard1.tmx");
  for (std::size_t n = 0; n <= level.size(); n += 3) {
    // The level is cut at every third length from empty upwards. The modulus is one more than the
    // board's size, so the board's cut stays within its text and can reach the full length before
    // it starts again from 0.
    const auto s = board(level.substr(0, n), tmx.substr(0, n % (tmx.size() + 1)));
    ASSERT_GE(s->rows, 4);
    ASSERT_LE(s->rows, 16);
    ASSERT_GE(s->cols, 3);
    for (const auto& row : s->cells) {
      for (const auto& c : row) ASSERT_TRUE(c->symbol >= -1 && c->symbol <= 13);
    }
  }
}

TEST_F(LoaderTest, SafeNames) {
  struct Case {
    const char* name;
    bool safe;
  };
  // Two dots in a row are refused anywhere in the name, even inside "a..b" where they name no
  // parent folder. A plain slash between folders is allowed, but not at the start.
  const Case cases[] = {{"screen/level_001", true}, {"", false},           {"/etc/passwd", false},
                        {"../x", false},            {"screen/../x", false}, {"a..b", false}};
  for (const Case& c : cases) EXPECT_EQ(VRK_CandyScreenLoader::of_is_safe_name(c.name), c.safe) << c.name;
}

TEST_F(LoaderTest, ABoardFileLayerNotSavedAsCsvIsLoggedOnceAndNotRead) {
  namespace fs = std::filesystem;
  const std::string assets = testing_support::make_temp_dir("candy_assets");
  fs::create_directories(assets + "screen");
  const std::string level_text = level(2, 2, 4, rec("map", "11\n11"));
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the loader reads it.
  std::ofstream(assets + "screen/lv", std::ios::binary) << level_text;
  std::ofstream(assets + "screen/lv_standard1.tmx", std::ios::binary)
      << "<map>\n <layer name=\"map\" width=\"2\" height=\"2\">\n  <data encoding=\"csv\">\n0,0,\n0,0\n</data>\n"
         " </layer>\n <layer name=\"lock\" width=\"2\" height=\"2\">\n"
         "  <data encoding=\"base64\" compression=\"gzip\">H4sIAAAAAAAAA2NgAAAAAAA=</data>\n </layer>\n</map>\n";
  plat::Files::instance().set_asset_root(assets);
  // The list of log lines is compared as a whole, so earlier lines must be gone before the read.
  plat::Log::instance().clear();

  const auto texts = VRK_CandyScreenLoader::of_read_level_texts("screen/lv");
  std::vector<std::string> lines;
  for (const plat::LogLine& line : plat::Log::instance().lines()) lines.push_back(line.tag + ": " + line.text);
  EXPECT_EQ(lines, std::vector<std::string>{"level: screen/lv_standard1.tmx: layer \"lock\" is saved as base64 with "
                                            "gzip compression and is not read; only CSV tile layers are"});
  // The CSV layer is read; the other keeps the level's own layer (here none: no lock).
  std::string lock;
  EXPECT_FALSE(VRK_CandyScreenLoader::VRK_parse_tmx_standard1(lock, "lock", texts.board));
  const VRK_CandyScreen screen(texts.level, texts.board);
  // The level's map is all 1 and the board's all 0, so an unplayable cell shows that the board
  // file's layer won.
  EXPECT_FALSE(screen.cells[0][0]->is_playable());
  // The unread layer is reported in the log while the texts are read, and does not appear again
  // among the screen's notes.
  EXPECT_TRUE(screen.load_notes.empty());
  fs::remove_all(assets);
}

TEST_F(LoaderTest, OverrideFolderReplacesLongEnoughCopies) {
  namespace fs = std::filesystem;
  const std::string assets = testing_support::make_temp_dir("candy_assets");
  const std::string folder = testing_support::make_temp_dir("candy_override");
  fs::create_directories(assets + "screen");
  fs::create_directories(folder + "screen");
  const auto write = [](const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; };
  write(assets + "screen/lv", "packaged level text, long enough to count");
  write(assets + "screen/lv_standard1.tmx", "packaged board");
  plat::Files::instance().set_asset_root(assets);
  VRK_CandyScreenLoader::of_set_override_folder(folder);

  struct Case {
    std::size_t level_length, board_length;
    bool level_replaced, board_replaced;
  };
  // A copy must be longer than 30 characters for a level and longer than 20 for a board. The two
  // are judged separately, so 30 and 21 replace only the board, and 40 and 0 only the level.
  const Case cases[] = {{25, 20, false, false}, {30, 21, false, true}, {31, 40, true, true}, {40, 0, true, false}};
  for (const Case& c : cases) {
    // Opening the file for writing truncates it, so a shorter text leaves nothing of the previous
    // case behind.
    write(folder + "screen/lv", std::string(c.level_length, 'L'));
    write(folder + "screen/lv_standard1.tmx", std::string(c.board_length, 'B'));
    const auto texts = VRK_CandyScreenLoader::of_read_level_texts("screen/lv");
    EXPECT_EQ(texts.level, c.level_replaced ? std::string(c.level_length, 'L') : "packaged level text, long enough to count");
    EXPECT_EQ(texts.board, c.board_replaced ? std::string(c.board_length, 'B') : "packaged board");
  }
  // An unsafe name is never joined into a path.
  write(folder + "lv", std::string(40, 'L'));
  const auto unsafe = VRK_CandyScreenLoader::of_read_level_texts("screen/../lv");
  EXPECT_TRUE(unsafe.level.empty());
  EXPECT_TRUE(unsafe.board.empty());
  // The setting's default is the device folder.
  EXPECT_STREQ(VRK_CandyScreenLoader::default_override_folder, "/sdcard/quillmoss_candy/");
  fs::remove_all(assets);
  fs::remove_all(folder);
}

}  // namespace
