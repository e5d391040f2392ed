/*
 * Checks the panel on which boosters are chosen before a level: what it draws, what a selection
 * costs and what playing or closing leaves behind. A test first puts prices, counts, help and
 * goals into the shared game state, since the panel draws itself from them when it opens, and then
 * taps its items or calls its methods directly. The fixture is the panel's listener and collects
 * the close results, while refusals are read from the logged toasts and the coin shops put on the
 * layer. A closed panel is gone, so its pointer must not be used after a result has arrived.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/VRK_DialogShop.h"
#include "dialogs/dialog_fixture.h"
#include "frontend/VRK_PanelSelect.h"
#include "plat/label.h"
#include "plat/menu.h"
#include "plat/sprite.h"

namespace {

class PanelSelect : public DialogFixture, public VRK_PanelSelectListener {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // Open to selection by default, so a test that needs a locked booster has to lock it itself.
    for (const char* name : {"hammer", "cross", "same"}) booster(name).can_select = true;
  }
  void TearDown() override {
    // A result means the panel has already removed itself, and deleting it again would free it
    // twice.
    if (panel_ && results.empty()) delete panel_;  // still open: its nodes go with the scene
    DialogFixture::TearDown();
  }
  // Keeps every result, so a panel that closed twice would show as two entries.
  void OnVRK_PanelSelectClose(int result) override { results.push_back(result); }

  VRK_PanelSelect* open_panel() {
    panel_ = new VRK_PanelSelect(layer_, kZ, this);
    return panel_;
  }
  // The lookup gives null for a name without a record, so only known names may be passed; "5move"
  // has none unless a test adds it.
  static VRK_VRK_CandyMagicOne& booster(const std::string& name) { return *g->magic->of_get_magic(name); }
  // The panel's children standing at that y, as "name@x" (frames and label texts), in child order.
  std::vector<std::string> at_y(float y) const {
    std::vector<std::string> out;
    for (plat::Node* child : panel_->panel->children()) {
      // An exact comparison: a child even slightly off the row is left out.
      if (child->position().y != y) continue;
      std::string what;
      if (auto* sprite = child->as<plat::Sprite>()) what = sprite->frame_name();
      if (auto* label = child->as<plat::Label>()) what = label->string();
      std::string x = std::to_string(child->position().x);
      // Turns "326.500000" into "326.5" and "157.000000" into "157." first, then "157". The point
      // stops the trimming, so the zero of 230 stays.
      x.erase(x.find_last_not_of('0') + 1);
      if (x.back() == '.') x.pop_back();
      out.push_back(what + "@" + x);
    }
    return out;
  }
  // The menu item at that place on the panel.
  plat::MenuEntry* item_at(float x, float y) const {
    // The place must match exactly. A caller gets null when nothing stands there and has to check
    // before tapping.
    for (plat::Node* child : panel_->menu->children()) {
      if (child->position() == plat::Vec2{x, y}) return child->as<plat::MenuEntry>();
    }
    return nullptr;
  }
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    for (const auto& c : plat::jni::Registry::instance().calls("of_toast")) out.push_back(c.args.at(0));
    return out;
  }
  // The coin shops on the recording layer, each with its z order.
  std::vector<int> coin_shops() const {
    std::vector<int> z;
    for (plat::Node* child : layer_->children()) {
      if (auto* shop = child->as<VRK_DialogBuyCoin1>()) {
        // A shop opened from the panel reports to nobody; this is checked for each one found.
        EXPECT_EQ(shop->listener, nullptr);
        z.push_back(child->local_z());
      }
    }
    return z;
  }

  static constexpr int kZ = 900;
  VRK_PanelSelect* panel_ = nullptr;
  std::vector<int> results;
};

// ---- Badges ----

struct BadgeCase {
  const char* about;
  const char* name;
  bool can_select;
  // How often the booster was selected in earlier games; 0 makes it free.
  std::int64_t checked;
  bool timed;
  bool enabled;
  std::vector<std::string> badges;  // at the badge row
};

class PanelBadges : public PanelSelect, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(PanelBadges, ItemAndBadgeFollowTheRecord) {
  const BadgeCase& c = GetParam();
  if (c.timed) {
    // No moves and a time limit make the level a timed one. This has to be set before the panel
    // opens.
    g->moves_total = 0;
    g->time_total = 60;
  }
  if (std::string(c.name) == "5move" && c.can_select) {
    // A record of that name, as an economy that knew it would hold.
    g->magic->boosters.emplace("5move", VRK_VRK_CandyMagicOne("5move", "magic_same.png", "magic_same.png",
                                                             "magic_lock.png", 50, 30, 999));
  }
  // Null in the "no_record" case, which goes on without a record and must look the same as a
  // locked booster.
  if (VRK_VRK_CandyMagicOne* b = g->magic->of_get_magic(c.name)) {
    b->can_select = c.can_select;
    b->count_total_checked = c.checked;
  }
  open_panel();
  float x = 0;
  // A name missing from the table leaves x at 0, where no item is expected, so the check below
  // fails.
  for (const auto& b : VRK_PanelSelect::kBoosters) x = std::string(b.name) == c.name ? b.x : x;
  plat::MenuEntry* item = item_at(x, VRK_PanelSelect::kBoosterY);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->enabled(), c.enabled);
  std::vector<std::string> badges;
  for (const std::string& b : at_y(VRK_PanelSelect::kBadgeY)) {
    const float bx = std::stof(b.substr(b.find('@') + 1));
    // Badges of neighbouring boosters stand 113 apart, for example at 383 and 496, so 50 to each
    // side takes in one booster's badges only. The price needs the width: its coin is at 230 and
    // its text at 280.
    if (bx >= x - 50 && bx <= x + 50) badges.push_back(b);
  }
  EXPECT_EQ(badges, c.badges);
}

// The badge follows the record alone, while the item also depends on the kind of level: on a timed
// level "5move" still shows as free but cannot be tapped.
INSTANTIATE_TEST_SUITE_P(
    Badges, PanelBadges,
    ::testing::Values(BadgeCase{"never_selected_is_free", "hammer", true, 0, false, true, {"t_free.png@157"}},
                      BadgeCase{"selected_before_shows_price", "cross", true, 2, false, true,
                                {"select_coin.png@230", "15000@280"}},
                      BadgeCase{"not_on_this_level", "same", false, 0, false, false, {"t_unlock.png@383"}},
                      BadgeCase{"no_record", "5move", false, 0, false, false, {"t_unlock.png@496"}},
                      BadgeCase{"moves_on_a_move_level", "5move", true, 0, false, true, {"t_free.png@496"}},
                      BadgeCase{"moves_on_a_timed_level", "5move", true, 0, true, false, {"t_free.png@496"}}),
    [](const auto& info) { return std::string(info.param.about); });

TEST_F(PanelSelect, OpeningClearsAnEarlierSelection) {
  booster("exchange").selected = true;
  booster("hammer").selected = true;
  open_panel();
  // Goes through the whole map, because a selection left on any record could otherwise carry over
  // into this game.
  for (const auto& [name, b] : g->magic->boosters) EXPECT_FALSE(b.selected) << name;
  EXPECT_FALSE(booster("hammer").select_button.tick->visible());
}

// ---- Selection and its cost ----

TEST_F(PanelSelect, AFreeBoosterSelectsAndStaysSelectedAPaidOneToggles) {
  // One earlier selection is enough to make the booster paid; hammer keeps its count of 0 and
  // stays free.
  booster("cross").count_total_checked = 1;
  booster("cross").select_price = 40;
  open_panel();
  tap_on(booster("hammer").select_button.item);
  EXPECT_TRUE(booster("hammer").selected);
  EXPECT_TRUE(booster("hammer").select_button.tick->visible());
  tap_on(booster("hammer").select_button.item);
  EXPECT_TRUE(booster("hammer").selected) << "a free booster is never unselected by a tap";
  tap_on(booster("cross").select_button.item);
  EXPECT_TRUE(booster("cross").selected);
  tap_on(booster("cross").select_button.item);
  EXPECT_FALSE(booster("cross").selected);
  EXPECT_FALSE(booster("cross").select_button.tick->visible());
}

// Each new choice is checked against the sum of everything selected: 60 fits into 100, 60 + 50 =
// 110 does not, and with exactly 110 coins it does. The refused booster leaves the earlier
// selection as it was.
TEST_F(PanelSelect, TheSelectionCostsThePaidBoostersTogether) {
  g->magic->pub_money2 = 100;
  booster("hammer").count_total_checked = 1;
  booster("hammer").select_price = 60;
  booster("cross").count_total_checked = 1;
  booster("cross").select_price = 50;
  open_panel();
  panel_->on_magic("hammer");
  EXPECT_TRUE(booster("hammer").selected) << "60 of 100";
  panel_->on_magic("cross");
  EXPECT_FALSE(booster("cross").selected) << "110 of 100";
  EXPECT_EQ(toasts(), std::vector<std::string>{"Not enouth coins."});
  // The shop goes one above the panel's own z order, 900 + 1.
  EXPECT_EQ(coin_shops(), std::vector<int>{901});
  g->magic->pub_money2 = 110;
  panel_->on_magic("cross");
  EXPECT_TRUE(booster("cross").selected) << "110 of 110";
}

TEST_F(PanelSelect, APriceOver8000WithOnly100IsRefused) {
  booster("hammer").count_total_checked = 1;  // hammer costs 8000
  open_panel();
  tap_on(booster("hammer").select_button.item);
  EXPECT_FALSE(booster("hammer").selected);
  EXPECT_EQ(toasts(), std::vector<std::string>{"Not enouth coins."});
  EXPECT_EQ(coin_shops(), std::vector<int>{901});
}

TEST_F(PanelSelect, UnknownOrLockedBoostersAreNeverSelectedOrCharged) {
  open_panel();
  for (const char* name : {"5move", "", "same_x"}) panel_->on_magic(name);
  // Locked after the panel was drawn, so on_magic has to look at the record and not at what was
  // shown on opening.
  booster("same").can_select = false;
  panel_->on_magic("same");
  EXPECT_FALSE(booster("same").selected);
  panel_->onPlay();
  EXPECT_EQ(results, std::vector<int>{1});
  EXPECT_EQ(g->magic->pub_money2, 100);
  // A lookup with the map's operator[] would have added an empty record here.
  EXPECT_EQ(g->magic->boosters.count("5move"), 0u) << "nothing is added by a lookup";
  panel_ = nullptr;
}

// ---- Play and close ----

TEST_F(PanelSelect, PlayChargesGrantsCountsSavesAndClosesWithOne) {
  g->magic->pub_money2 = 100;
  booster("cross").count_total_checked = 1;
  booster("cross").select_price = 40;
  open_panel();
  panel_->on_magic("hammer");  // free
  panel_->on_magic("cross");   // 40
  plat::MenuEntry* play = item_at(328, 446);
  ASSERT_NE(play, nullptr);
  tap_on(play);
  EXPECT_EQ(results, std::vector<int>{VRK_PanelSelect::kResultPlay});
  panel_ = nullptr;
  // Only cross is paid for, 100 - 40 = 60. Both counts go up all the same, so hammer moves from 0
  // to 1 and is no longer free next time.
  EXPECT_EQ(g->magic->pub_money2, 60);
  EXPECT_EQ(booster("hammer").count_gaming, 1);
  EXPECT_EQ(booster("cross").count_gaming, 1);
  EXPECT_EQ(booster("same").count_gaming, 0);
  EXPECT_EQ(booster("hammer").count_total_checked, 1);
  EXPECT_EQ(booster("cross").count_total_checked, 2);
  // Read back from what was stored, which shows that the saving came after the charge and the
  // counting.
  const VRK_CandyMagic saved = saved_economy();
  EXPECT_EQ(saved.pub_money2, 60);
  EXPECT_EQ(saved.of_get_magic("hammer")->count_total_checked, 1);
  EXPECT_EQ(saved.of_get_magic("cross")->count_total_checked, 2);
  EXPECT_EQ(layer_->children().size(), 0u) << "every node of the panel is gone";
  for (const auto& [name, b] : g->magic->boosters) {
    // The records outlive the panel, so pointers to its removed nodes must be cleared or the next
    // use would reach freed memory.
    EXPECT_EQ(b.select_button.item, nullptr) << name;
    EXPECT_EQ(b.select_button.tick, nullptr) << name;
  }
}

TEST_F(PanelSelect, PlayChecksTheTotalAgain) {
  g->magic->pub_money2 = 100;
  booster("cross").count_total_checked = 1;
  booster("cross").select_price = 40;
  open_panel();
  panel_->on_magic("cross");
  // Selecting takes no coins, so the balance can fall before play. With 40 due and 30 left nothing
  // may be charged, granted or counted.
  g->magic->pub_money2 = 30;  // spent elsewhere meanwhile
  panel_->onPlay();
  EXPECT_TRUE(results.empty()) << "the panel stays";
  EXPECT_EQ(g->magic->pub_money2, 30);
  EXPECT_EQ(booster("cross").count_gaming, 0);
  EXPECT_EQ(booster("cross").count_total_checked, 1);
  EXPECT_EQ(toasts(), std::vector<std::string>{"Not enouth coins."});
  EXPECT_EQ(coin_shops(), std::vector<int>{901});
}

TEST_F(PanelSelect, CloseSendsTwoWithTheClickAndClearsTheHelpName) {
  open_panel();
  // Set only after opening, so no help is shown and hammer can still be selected; the name is
  // there just to see it cleared on closing.
  g->screen = std::make_unique<VRK_CandyScreen>("", "");
  g->screen->helping_magic_select = "cross";
  panel_->on_magic("hammer");
  // Counted after the selection, so that only the click of the close button makes the difference.
  const int before = clicks();
  plat::MenuEntry* close = item_at(585, 741);
  ASSERT_NE(close, nullptr);
  tap_on(close);
  EXPECT_EQ(results, std::vector<int>{VRK_PanelSelect::kResultClose});
  panel_ = nullptr;
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(g->screen->helping_magic_select, "");
  EXPECT_EQ(booster("hammer").count_gaming, 0) << "nothing is granted";
  EXPECT_EQ(layer_->children().size(), 0u);
  EXPECT_EQ(booster("hammer").select_button.item, nullptr);
}

TEST_F(PanelSelect, WithoutAListenerCloseStillRemovesThePanel) {
  // Kept out of panel_, as no result will tell the teardown that this panel is already gone.
  auto* panel = new VRK_PanelSelect(layer_, kZ, nullptr);
  panel->onClose(VRK_PanelSelect::kResultClose);
  EXPECT_EQ(layer_->children().size(), 0u);
}

// ---- Booster help ----

TEST_F(PanelSelect, TheHelpLetsOnlyItsBoosterThroughAndEndsWithIt) {
  g->screen = std::make_unique<VRK_CandyScreen>("", "");
  // Must be set before opening, when the panel decides whether to show the help. Until cross is
  // chosen, other boosters and play are ignored.
  g->screen->helping_magic_select = "cross";
  open_panel();
  ASSERT_NE(panel_->help_panel, nullptr);
  EXPECT_EQ(panel_->help_panel->local_z(), kZ + 2);
  EXPECT_EQ(panel_->help_background->local_z(), kZ + 1);
  panel_->on_magic("hammer");
  panel_->onPlay();
  EXPECT_FALSE(booster("hammer").selected);
  EXPECT_TRUE(results.empty());
  panel_->on_magic("cross");
  EXPECT_TRUE(booster("cross").selected);
  EXPECT_EQ(panel_->help_panel, nullptr);
  EXPECT_EQ(g->screen->helping_magic_select, "");
}

TEST_F(PanelSelect, ABoosterSelectedBeforeHasNoHelp) {
  g->screen = std::make_unique<VRK_CandyScreen>("", "");
  g->screen->helping_magic_select = "cross";
  // The help is for a first selection only; here the name is dropped on opening, so nothing is
  // held back.
  booster("cross").count_total_checked = 1;
  open_panel();
  EXPECT_EQ(panel_->help_panel, nullptr);
  EXPECT_EQ(g->screen->helping_magic_select, "");
}

// ---- Goals row ----

struct GoalsCase {
  std::vector<int> slots;
  std::vector<std::string> icons;   // at y 572
  std::vector<std::string> counts;  // at y 533
};

class PanelGoals : public PanelSelect, public ::testing::WithParamInterface<GoalsCase> {};

TEST_P(PanelGoals, GoalsStandInARowCentredOnThePanel) {
  g->target = std::make_unique<VRK_CandyTarget>("");
  std::int64_t amount = 10;
  // Each goal gets its own amount, 10, 11, 12 and so on, so a count under the wrong icon would
  // show.
  for (int slot : GetParam().slots) g->target->needed[static_cast<std::size_t>(slot)] = amount++;
  // The list is worked out from the needed amounts, so it has to be made again after they change.
  g->target->list = g->target->of_get_target_list();
  open_panel();
  EXPECT_EQ(at_y(VRK_PanelSelect::kGoalY), GetParam().icons);
  EXPECT_EQ(at_y(VRK_PanelSelect::kGoalCountY), GetParam().counts);
}

// The expected frame names come from the same table the game uses, so these cases check places and
// order, not which picture belongs to a goal.
const std::string& icon(int slot) { return VRK_CandyTarget::icon_of(slot); }

// Goals stand 101 apart around 326.5, so the first of n is at 326.5 - 101 * (n - 1) / 2: 276 for
// two, 225.5 for three, 175 for four. The score goal differs: its number has no colon and lies on
// the icon, leaving the count row empty.
INSTANTIATE_TEST_SUITE_P(
    Goals, PanelGoals,
    ::testing::Values(
        GoalsCase{{VRK_CandyTarget::slot_jelly}, {icon(VRK_CandyTarget::slot_jelly) + "@326.5"}, {":10@326.5"}},
        GoalsCase{{VRK_CandyTarget::slot_jelly, VRK_CandyTarget::slot_colour0},
                  {icon(VRK_CandyTarget::slot_jelly) + "@276", icon(VRK_CandyTarget::slot_colour0) + "@377"},
                  {":10@276", ":11@377"}},
        GoalsCase{{1, 2, 3},
                  {icon(1) + "@225.5", icon(2) + "@326.5", icon(3) + "@427.5"},
                  {":10@225.5", ":11@326.5", ":12@427.5"}},
        GoalsCase{{1, 2, 3, 4},
                  {icon(1) + "@175", icon(2) + "@276", icon(3) + "@377", icon(4) + "@478"},
                  {":10@175", ":11@276", ":12@377", ":13@478"}},
        GoalsCase{{VRK_CandyTarget::slot_score}, {icon(0) + "@326.5", "10@326.5"}, {}}));

}  // namespace
