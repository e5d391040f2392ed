/*
 * Builds the panel's nodes on a parent layer, turns taps into booster selections, charges them on
 * play and reports the result to a listener. The selection lives in the shared economy records
 * behind `g->magic`, not in the panel: the build stores each booster's item and tick there, taps
 * change `selected`, and of_refresh copies that flag to the ticks. Taps and play price the
 * selection through of_selection_cost. Play and the close button both end in onClose, which takes
 * the nodes down, clears the stored pointers and deletes the object, so no member may be touched
 * after it returns.
 */
#include "frontend/VRK_PanelSelect.h"

#include <algorithm>

#include "bridge/VRK_PFJava.h"
#include "dialogs/VRK_DialogPub.h"
#include "dialogs/VRK_DialogShop.h"
#include "model/VRK_CandyManager.h"
#include "plat/label.h"
#include "plat/layer.h"
#include "plat/menu.h"
#include "plat/sprite.h"
#include "toolkit/PF.h"
#include "toolkit/ui/PUI.h"

namespace {

constexpr const char* kLockPicture = "magic_lock.png";
// The score goal is told apart from the others by this icon name alone.
constexpr const char* kScoreIcon = "target_score.png";

// A menu item of three frames: the normal one, the pressed one and the disabled one.
plat::SpriteEntry* frame_item(const std::string& normal, const std::string& selected, const std::string& disabled,
                              plat::MenuEntry::Callback cb) {
  return plat::SpriteEntry::create(plat::Sprite::create_with_frame_name(normal),
                                   plat::Sprite::create_with_frame_name(selected),
                                   plat::Sprite::create_with_frame_name(disabled), std::move(cb));
}

// The board's panel help name, or null without a board.
std::string* help_name() { return g->screen ? &g->screen->helping_magic_select : nullptr; }

// Takes the pointer by reference and nulls it before the node leaves its parent, so the member
// never points at a removed node and a second call does nothing.
void remove(plat::Sprite*& node) {
  plat::Sprite* gone = node;
  node = nullptr;
  if (gone) gone->remove_from_parent();
}

}  // namespace

VRK_PanelSelect::VRK_PanelSelect(plat::Layer* parent_layer, std::int32_t z_order, VRK_PanelSelectListener* l)
    : z(z_order), listener(l), parent(parent_layer) {
  // A selection left from an earlier panel is never charged again.
  for (auto& entry : g->magic->boosters) entry.second.selected = false;
  of_init();
  of_refresh();
  // Must come last: the help reads the panel node and the booster items that of_init stores in the
  // records.
  of_help_init();
}

// The menu must exist and hang on the panel before the button steps fill it, and the booster step
// must store its ticks before of_refresh sets their visibility.
void VRK_PanelSelect::of_init() {
  help_panel = nullptr;
  help_background = nullptr;
  const plat::Size vs = g->visible_size;
  dark_background = PUI::VRK_of_create_sprite_by_rect(parent, plat::Rect{0, 0, vs.width, vs.height}, kDarkPicture, z);
  if (dark_background) dark_background->set_opacity(kDarkOpacity);
  panel = PUI::VRK_of_create_sprite_by_position(parent, vs.width / 2, vs.height / 2, vs.width,
                                                g->scale_x * kPanelHeight, kPanelPicture, z);
  menu = plat::Menu::create();
  menu->set_position(0, 0);
  if (panel) panel->add_child(menu, 3);
  PUI::create_number("select_number_level", panel, 378, 692, 1, PF::tostring(g->level), -2);
  VRK_of_init_ui_button();
  VRK_of_init_magic_button();
  VRK_VRK_of_init_target_list();
  of_refresh();
}

void VRK_PanelSelect::VRK_of_init_ui_button() {
  PUI::of_set_menuitemimage(menu, 328, 446, 1,
                            frame_item("button_play1.png", "button_play2.png", "button_play1.png",
                                       [this](plat::Ref*) { onPlay(); }));
  PUI::of_set_menuitemimage(menu, 585, 741, 1,
                            frame_item("button_close1.png", "button_close2.png", "button_close1.png",
                                       [this](plat::Ref*) { onClose(kResultClose); }));
  PUI::of_set_menuitemimage(menu, 336, 73, 1,
                            frame_item("button_facebook1.png", "button_facebook2.png", "button_facebook1.png",
                                       [this](plat::Ref*) { onFaceBook(); }));
}

void VRK_PanelSelect::VRK_of_init_magic_button() {
  for (const Booster& b : kBoosters) VRK_of_init_magic_button(b.name, b.x, kBoosterY, kBadgeY);
}

// A null record counts as not choosable, which is what disables the item of an unknown booster. A
// level has a move limit here when `moves_total` is above 0 or `time_total` is negative; with
// `moves_total` 0 and `time_total` 60, "5move" is refused and the other boosters depend on
// `can_select` only.
bool VRK_PanelSelect::of_can_choose(const std::string& name, const VRK_VRK_CandyMagicOne* booster) {
  if (!booster || !booster->can_select) return false;
  const bool move_limit = g->moves_total > 0 || g->time_total < 0;
  return move_limit || name != kMoveBooster;
}

void VRK_PanelSelect::VRK_of_init_magic_button(const std::string& name, float x, float y, float badge_y) {
  VRK_VRK_CandyMagicOne* booster = g->magic->of_get_magic(name);
  // The callback captures the name by value, as it runs long after this call's arguments are gone.
  plat::SpriteEntry* item =
      booster ? frame_item(booster->image, booster->image2, booster->lock_image, [this, name](plat::Ref*) { on_magic(name); })
              : frame_item(kLockPicture, kLockPicture, kLockPicture, {});
  PUI::of_set_menuitemimage(menu, x, y, 1, item);
  if (item) item->set_enabled(of_can_choose(name, booster));
  if (!booster || !booster->can_select) {
    PUI::VRK_of_create_sprite_by_position_frame(panel, x, badge_y, "t_unlock.png", 1);
  } else if (booster->count_total_checked == 0) {
    PUI::VRK_of_create_sprite_by_position_frame(panel, x, badge_y, "t_free.png", 1);
  } else {
    // The coin and the price share the badge's place side by side: for "hammer" at x 157 the coin
    // stands at 117 and the number at 167.
    PUI::VRK_of_create_sprite_by_position_frame(panel, x - 40, badge_y, "select_coin.png", 1);
    PUI::create_number("select_number_coin", panel, x + 10, badge_y, 2, PF::tostring(booster->select_price), -2);
  }
  // Without a record there is nowhere to keep the item and the tick, so no tick is made.
  if (!booster) return;
  booster->select_button.item = item;
  booster->select_button.tick = PUI::VRK_of_create_sprite_by_position_frame(panel, x + 30, y - 30, "t_select_check.png", 3);
}

float VRK_PanelSelect::first_goal_x(int n) {
  if (n <= 1) return 326.5f;
  if (n == 2) return 276;
  if (n == 3) return 225.5f;
  return 175;
}

void VRK_PanelSelect::VRK_VRK_of_init_target_list() {
  if (!g->target) return;
  const auto& goals = g->target->list;
  const int n = static_cast<int>(goals.size());
  const float x0 = first_goal_x(n);
  for (int i = 0; i < n; ++i) {
    const auto& goal = *goals[static_cast<std::size_t>(i)];
    const float x = x0 + kGoalStep * static_cast<float>(i);
    if (plat::Sprite* icon = PUI::VRK_of_create_sprite_by_position_frame(panel, x, kGoalY, goal.icon, 1)) {
      icon->set_scale(kGoalScale);
    }
    // A goal without an amount is shown as 0.
    const std::int64_t needed = goal.needed ? *goal.needed : 0;
    // The score goal shows the score the level asks for, as the other goals show their amounts.
    if (goal.icon == kScoreIcon) {
      // The score's number is placed over its icon, while the other goals have theirs below, at
      // kGoalCountY.
      PUI::create_number("up_number_moves", panel, x, kGoalY, 3, PF::tostring(needed), -5);
    } else {
      PUI::create_number("target_dialog_number_target", panel, x, kGoalCountY, 3, ":" + PF::tostring(needed), -1);
    }
  }
}

void VRK_PanelSelect::of_refresh() {
  for (const Booster& b : kBoosters) {
    const VRK_VRK_CandyMagicOne* booster = g->magic->of_get_magic(b.name);
    if (booster && booster->select_button.tick) booster->select_button.tick->set_visible(booster->selected);
  }
}

// A booster counts once even when it is both selected and named by `adding`. One never taken
// before (`count_total_checked` 0) adds nothing, so the sum agrees with what onPlay deducts.
std::int64_t VRK_PanelSelect::of_selection_cost(const std::string& adding) {
  std::int64_t cost = 0;
  for (const auto& [name, b] : g->magic->boosters) {
    if ((b.selected || name == adding) && b.count_total_checked >= 1) cost += b.select_price;
  }
  return cost;
}

// The panel stays open with its selection unchanged. The shop gets no listener, but on_magic and
// onPlay read `pub_money2` afresh, so bought coins count at the next tap.
void VRK_PanelSelect::of_short_of_coins() {
  VRK_PFJava::of_static_call_text_void("of_toast", kNotEnoughCoins);
  VRK_of_open_dialog<VRK_DialogBuyCoin1>(parent, nullptr, kZCoinShop);
}

void VRK_PanelSelect::on_magic(const std::string& name) {
  if (of_help_shown()) {
    std::string* help = help_name();
    if (!help || *help != name) return;
    // Ending the help does not use up the tap: it goes on to select the booster below.
    help->clear();
    of_remove_help();
  }
  VRK_VRK_CandyMagicOne* booster = g->magic->of_get_magic(name);
  if (!of_can_choose(name, booster)) return;
  if (booster->count_total_checked <= 0) {
    booster->selected = true;
  } else if (booster->selected) {
    // Unselecting comes before the price check, so it works even when the coins no longer cover
    // the selection.
    booster->selected = false;
  } else if (of_selection_cost(name) > g->magic->pub_money2) {
    // With 50 coins and a selected booster priced 30, adding one priced 25 gives 55 and is
    // refused; a total of exactly 50 passes.
    of_short_of_coins();
    return;
  } else {
    booster->selected = true;
  }
  of_refresh();
}

void VRK_PanelSelect::onPlay() {
  if (of_help_shown()) return;
  VRK_CandyMagic& magic = *g->magic;
  // The whole total is checked before the first deduction, so a selection is charged completely or
  // not at all.
  if (of_selection_cost("") > magic.pub_money2) {
    of_short_of_coins();
    return;
  }
  for (auto& [name, b] : magic.boosters) {
    if (!b.selected) continue;
    // The charge must precede the increment of `count_total_checked`, or a first, free use would
    // be paid for. With 50 coins and paid boosters at 20 and 25, the balance goes to 30 and then
    // 5.
    if (b.count_total_checked >= 1) magic.pub_money2 = std::max<std::int64_t>(0, magic.pub_money2 - b.select_price);
    // Set to 1, not added to, so whatever the field held before is replaced.
    b.count_gaming = 1;
    ++b.count_total_checked;
  }
  // Saving comes before onClose, so the listener runs with the charge and the grants already
  // stored.
  magic.of_save();
  onClose(kResultPlay);
}

void VRK_PanelSelect::onClose(int result) {
  // Lets the close run once: a further call while it is under way, for instance from the listener,
  // must not notify or delete again.
  if (closing_) return;
  closing_ = true;
  g->play_sound(VRK_DialogPub::kClickSound);
  if (std::string* help = help_name()) help->clear();
  of_remove_help();
  remove(dark_background);
  remove(panel);
  // The menu is a child of the panel and left with it, so only the pointer is cleared.
  menu = nullptr;
  // The records outlive the panel, so their item and tick pointers have to be dropped along with
  // the nodes.
  for (auto& entry : g->magic->boosters) entry.second.select_button = {};
  // The listener is told after the nodes are gone but before the object is deleted.
  if (listener) listener->OnVRK_PanelSelectClose(result);
  delete this;
}

void VRK_PanelSelect::onFaceBook() { g->play_sound(VRK_DialogPub::kClickSound); }

void VRK_PanelSelect::of_help_init() {
  std::string* help = help_name();
  if (!help || help->empty()) return;
  const VRK_VRK_CandyMagicOne* booster = g->magic->of_get_magic(*help);
  // The help is for first use only. Clearing the name here keeps a later panel from considering it
  // again.
  if (!booster || booster->count_total_checked >= 1) {
    help->clear();
    return;
  }
  const plat::Size vs = g->visible_size;
  const float sx = g->scale_x;
  help_background = PUI::VRK_of_create_sprite_by_rect(parent, plat::Rect{0, 0, vs.width, vs.height}, "tex/black_tex.png", z + 1);
  help_panel = PUI::VRK_of_create_sprite_by_position(parent, vs.width / 2, sx * 100 + vs.height / 2, sx * 579, sx * 281,
                                                     "panel/panel_help.png", z + 2);
  const plat::Size size = help_panel->content_size();
  PUI::VRK_of_create_sprite_by_position(help_panel, size.width / 2, size.height / 2,
                                        "panel/panel_magic_help_" + *help + ".png", 1);
  PUI::VRK_of_create_sprite_by_position_frame(help_panel, 137.5f, size.height - 144, "help_fruit2.png", 1);
  const plat::Node* item = booster->select_button.item;
  const plat::Vec2 on_panel = item ? item->position() : plat::Vec2{100, 100};
  // The item's position is in the panel's coordinates, so it goes through world coordinates into
  // the help panel's own; arrow and picture then line up with the real button although the two
  // panels differ in place and size.
  const plat::Vec2 at = help_panel->to_node(panel->to_world(on_panel));
  if (plat::Sprite* arrow = PUI::VRK_of_create_sprite_by_position_frame(help_panel, at.x, at.y + 58, "help_arrow1.png", -1)) {
    arrow->set_anchor({0.5f, 0});
  }
  PUI::VRK_of_create_sprite_by_position_frame(help_panel, at.x, at.y, booster->image, -1);
}

void VRK_PanelSelect::of_help_close() {
  if (std::string* help = help_name()) help->clear();
  of_remove_help();
}

// Leaves the board's help name alone; each caller clears it first. Once `help_panel` is null,
// of_help_shown is false and taps and play work again.
void VRK_PanelSelect::of_remove_help() {
  remove(help_panel);
  remove(help_background);
}
