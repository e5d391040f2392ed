// The bottom bar: the coin tools (shown only with the coin switch), buying one with coins or short of
// them, and the booster records' pointers to its buttons, cleared when the bar goes.
#include "hud_fixture.h"
#include "dialogs/VRK_DialogShop.h"
#include "plat/menu.h"

namespace {

using hud_test::HudFixture;

// Bugs at (3, 0) and (0, 3), red candies (colour 0) elsewhere, no bomb timer.
constexpr const char* kBugsAndRed =
    "U 1 2 3\n"
    "1 2 0 1\n"
    "2 0 1 2\n"
    "0 1 2 U\n";

class Bar : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    level({{"target_s1", 5}}, 20);
  }
  // Opens the bar over the board with the coin switch on, play running and `coins` coins.
  void open(const std::string& text, std::int64_t coins) {
    g->coin_ui_enabled = true;
    board(text);
    layer->playing = true;
    g->magic->pub_money1 = coins;
    open_down();
  }
  plat::SpriteEntry* item(std::size_t i) const { return dynamic_cast<plat::SpriteEntry*>(down->items.at(i)); }
  // The image file of a tool button.
  std::string image_of(std::size_t i) const {
    return dynamic_cast<plat::Sprite*>(item(i)->normal_image())->file();
  }
  int symbol(int row, int col) const { return g->screen->cell(row, col)->symbol; }
  bool marked(int row, int col) const { return !g->screen->clear_records[row][col].reasons.empty(); }
  // The coin shops open on the layer, with their z orders.
  std::vector<int> shops() const {
    std::vector<int> out;
    for (const plat::Node* child : layer->children()) {
      if (const auto* shop = dynamic_cast<const VRK_DialogBuyCoin1*>(child)) {
        EXPECT_EQ(shop->listener, nullptr);
        out.push_back(shop->local_z());
      }
    }
    return out;
  }
};

TEST_F(Bar, WithTheCoinSwitchOffTheBarShowsNoTools) {
  board(kBugsAndRed);
  open_down();
  EXPECT_TRUE(down->items.empty());
  EXPECT_EQ(down->menu->parent(), down->bar);
  EXPECT_EQ(down->bar->parent(), layer);
}

TEST_F(Bar, OneButtonPerToolWithTargetsInOrder) {
  open(kBugsAndRed, 100);
  ASSERT_EQ(down->items.size(), 2u);
  EXPECT_EQ(image_of(0), VRK_PanelDown::kBugImage);
  EXPECT_EQ(image_of(1), VRK_PanelDown::kRedImage);
  EXPECT_FLOAT_EQ(item(0)->position().x, 80);
  EXPECT_FLOAT_EQ(item(1)->position().x, 240);
  EXPECT_FLOAT_EQ(item(0)->position().y, 38);
  EXPECT_EQ(item(0)->parent(), down->menu);
  harness.advance(0.2);
  EXPECT_NEAR(item(0)->scale(), 1.2f, 1e-4);  // the pulse
  harness.advance(0.2);
  EXPECT_NEAR(item(0)->scale(), 1, 1e-4);

  down->VRK_of_refresh_magic_new();  // rebuilt, not added again
  EXPECT_EQ(down->items.size(), 2u);
  EXPECT_EQ(down->menu->children().size(), 2u);
}

TEST_F(Bar, ABoughtToolMarksItsCellsLocksTheBoardAndCostsOneHundredCoins) {
  open(kBugsAndRed, 100);
  g->target->move_score = 70;
  item(0)->activate();  // kill the bugs
  EXPECT_EQ(symbol(3, 0), VRK_CandyCell::symbol_empty);
  EXPECT_EQ(symbol(0, 3), VRK_CandyCell::symbol_empty);
  EXPECT_EQ(g->magic->pub_money1, 0);
  EXPECT_TRUE(layer->panel_game->locked);
  EXPECT_EQ(g->target->move_score, 0);
  EXPECT_TRUE(shops().empty());
  VRK_CandyMagic saved;
  saved.of_load();
  EXPECT_EQ(saved.pub_money1, 0);
}

TEST_F(Bar, TheRedToolMarksEveryRedCandyForTheRound) {
  open(kBugsAndRed, 250);
  item(1)->activate();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(marked(r, c), symbol(r, c) == 0) << r << "," << c;
  }
  EXPECT_EQ(g->magic->pub_money1, 150);
}

TEST_F(Bar, TheToolsClearingRoundRunsHalfASecondLater) {
  open(kBugsAndRed, 100);
  item(1)->activate();  // clear the red candies
  harness.advance(0.45);
  EXPECT_TRUE(marked(0, 0));  // the round has not run yet
  EXPECT_EQ(symbol(0, 0), 0);
  harness.advance(0.1);
  // The round took the red candies and left the others where they were (the fall comes later).
  const std::string after =
      "11 1 2 3\n"
      "1 2 -1 1\n"
      "2 -1 1 2\n"
      "-1 1 2 11\n";
  std::string board;
  for (int r = 3; r >= 0; --r) {
    for (int c = 0; c < 4; ++c) board += std::to_string(symbol(r, c)) + (c < 3 ? " " : "\n");
  }
  EXPECT_EQ(board, after);
  EXPECT_FALSE(marked(0, 0));
  EXPECT_TRUE(layer->panel_game->locked);
}

TEST_F(Bar, ShortOfCoinsTheShopOpensAndNothingElseChanges) {
  open(kBugsAndRed, 99);
  item(0)->activate();
  EXPECT_EQ(shops(), std::vector<int>{999});
  EXPECT_EQ(g->open_dialogs, 1);
  EXPECT_EQ(g->magic->pub_money1, 99);
  EXPECT_NE(symbol(3, 0), VRK_CandyCell::symbol_empty);
  EXPECT_FALSE(layer->panel_game->locked);
}

TEST_F(Bar, ButtonsWaitForTheBoardAndForPlay) {
  open(kBugsAndRed, 500);
  layer->panel_game->locked = true;  // a move is being played
  item(0)->activate();
  layer->panel_game->locked = false;
  layer->playing = false;  // paused
  item(0)->activate();
  EXPECT_EQ(g->magic->pub_money1, 500);
  EXPECT_TRUE(shops().empty());
  g->screen->helping_magic_gaming = "hammer";  // a tutorial teaching a booster lets the bar act
  item(0)->activate();
  EXPECT_EQ(g->magic->pub_money1, 400);
}

TEST_F(Bar, DestroyingTheBarClearsTheBoosterRecordsPointersToItsButtons) {
  board(kBugsAndRed);
  open_down();
  down->VRK_of_init_menu_one("hammer", 100, 60);
  VRK_VRK_CandyMagicOne& hammer = *g->magic->of_get_magic("hammer");
  ASSERT_NE(hammer.bar_button.item, nullptr);
  EXPECT_EQ(hammer.bar_button.item->parent(), down->menu);
  EXPECT_NE(hammer.bar_button.count_label, nullptr);
  EXPECT_NE(hammer.bar_button.light, nullptr);
  down.reset();
  EXPECT_EQ(hammer.bar_button.item, nullptr);
  EXPECT_EQ(hammer.bar_button.count_frame, nullptr);
  EXPECT_EQ(hammer.bar_button.count_label, nullptr);
  EXPECT_EQ(hammer.bar_button.add_sign, nullptr);
  EXPECT_EQ(hammer.bar_button.light, nullptr);
}

TEST_F(Bar, AnOldBarLeavesTheButtonsOfANewerOne) {
  board(kBugsAndRed);
  auto old_bar = std::make_unique<VRK_PanelDown>(layer);
  old_bar->VRK_of_init_menu_one("hammer", 100, 60);
  old_bar->VRK_of_init_menu_one("cross", 200, 60);
  open_down();  // the next scene's bar, made before the old one goes
  down->VRK_of_init_menu_one("hammer", 100, 60);
  plat::Node* newer = g->magic->of_get_magic("hammer")->bar_button.item;
  old_bar.reset();
  EXPECT_EQ(g->magic->of_get_magic("hammer")->bar_button.item, newer);
  EXPECT_EQ(g->magic->of_get_magic("cross")->bar_button.item, nullptr);
}

TEST_F(Bar, AnUnknownBoosterGetsTheFrameOnly) {
  board(kBugsAndRed);
  open_down();
  const std::size_t before = down->bar->children().size();
  down->VRK_of_init_menu_one("no such booster", 100, 60);
  EXPECT_EQ(down->bar->children().size(), before + 1);
  EXPECT_TRUE(down->menu->children().empty());
}

}  // namespace
