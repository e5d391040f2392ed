/*
 * Builds the bottom bar and runs its paid tools, each of which acts on one kind of cell on the
 * board. Construction creates the bar and menu, then adds a button for each tool that has target
 * cells at that moment. A press passes through VRK_on_magic_new, which checks the lock, the play
 * state and the balance, applies the tool, schedules a clearing round on the board and then takes
 * the price. Boosters work differently: their nodes are stored in the model's records, and the
 * destructor clears those that still belong to this panel.
 */
#include "scene/VRK_PanelDown.h"

#include <utility>

#include "bridge/VRK_PFJava.h"
#include "dialogs/VRK_DialogShop.h"
#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyScreenClear.h"
#include "plat/action.h"
#include "plat/geometry.h"
#include "plat/label.h"
#include "plat/menu.h"
#include "plat/sprite.h"
#include "scene/VRK_EffectGame.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelGame.h"
#include "toolkit/ui/PUI.h"

namespace {

constexpr const char* kClickSound = "music/sound_button_clicked.ogg";
constexpr const char* kToolSound = "music/sound_tool_bomb.ogg";
constexpr const char* kBoosterFrame = "magic_frame_one.png";
constexpr const char* kCountFrame = "select_frame_number.png";
constexpr const char* kAddSign = "down_magic_add.png";
constexpr const char* kLightFrame = "movie_light.png";
// A tool's clearing round runs with the plain clear's action.
constexpr int kToolAction = 1;

// The board's cells of a tool, by kind; empty for an unknown kind or without a board.
std::vector<VRK_CellPoint> targets_of(const std::string& kind) {
  if (!g->screen) return {};
  if (kind == VRK_PanelDown::kBug) return g->screen->VRK_VRK_of_get_positions_bug();
  if (kind == VRK_PanelDown::kBomb) return g->screen->VRK_VRK_of_get_positions_bombtimer();
  if (kind == VRK_PanelDown::kRed) return g->screen->VRK_VRK_of_get_positions_red();
  return {};
}

plat::Sprite* sprite_of_file(const std::string& file, float scale = 1) {
  plat::Sprite* s = plat::Sprite::create(file);
  s->set_scale(scale);
  return s;
}

}  // namespace

VRK_PanelDown::VRK_PanelDown(VRK_LayerGame* layer) : layer_game(layer) { of_init(); }

VRK_PanelDown::~VRK_PanelDown() {
  if (g && g->magic) {
    for (const auto& [name, item] : booster_buttons_) {
      VRK_VRK_CandyMagicOne* record = g->magic->of_get_magic(name);
      // A retired panel is deleted only when its layer exits, by which time a newer panel may have
      // registered its own button under the same name. Comparing the item keeps that newer entry
      // intact.
      if (record && record->bar_button.item == item) record->bar_button = {};
    }
  }
  items.clear();
}

void VRK_PanelDown::of_init() {
  bar = PUI::VRK_of_create_sprite_by_rect(layer_game, plat::Rect{0, 0, g->visible_size.width, kHeight * g->scale},
                                          kBarImage, 0);
  menu = plat::Menu::create();
  menu->set_position(0, 0);
  if (bar) bar->add_child(menu, 3);
  VRK_of_refresh_magic_new();
}

void VRK_PanelDown::VRK_of_refresh_magic_new() {
  // With the coin interface off, the method returns before the removal below, so existing buttons
  // stay as they are.
  if (!g->coin_ui_enabled || !menu) return;
  // The old buttons go first, so that calling this again replaces the row and does not add a
  // second one.
  for (plat::MenuEntry* item : items) item->remove_from_parent();
  items.clear();
  float x = kToolX;
  const std::pair<const char*, const char*> tools[] = {{kBug, kBugImage}, {kBomb, kBombImage}, {kRed, kRedImage}};
  for (const auto& [kind, image] : tools) {
    // A skipped tool leaves no gap, because x moves on only after a button is added. With no bug
    // cells, the bomb button takes kToolX and the red one kToolX + kToolStep.
    if (targets_of(kind).empty()) continue;
    const std::string tool = kind;
    // The callback keeps its own copy of the tool name because it runs long after this loop has
    // ended. It also holds this panel's raw pointer, so the panel must exist whenever the button
    // can be pressed.
    plat::SpriteEntry* item = plat::SpriteEntry::create(sprite_of_file(image), sprite_of_file(image, 0.9f),
                                                        sprite_of_file(image),
                                                        [this, tool](plat::Ref*) { VRK_on_magic_new(tool); });
    PUI::of_set_menuitemimage(menu, x, kToolY, 1, item);
    items.push_back(item);
    x += kToolStep;
  }
  for (plat::MenuEntry* item : items) {
    item->run_action(plat::act::seq(plat::act::scale_to(0.2, 1.2f), plat::act::scale_to(0.2, 1)));
  }
}

void VRK_PanelDown::VRK_on_magic_new(const std::string& kind) {
  if (!layer_game) return;
  VRK_PanelGame* board = layer_game->panel_game.get();
  // Tested before the tutorial exception below, so a locked board refuses the press even while a
  // tool is being taught.
  if (board && board->locked) return;
  // of_can_touch_button refuses during the tutorial, so a non-empty helping_magic_gaming lets the
  // taught press through.
  const bool teaching = g->screen && !g->screen->helping_magic_gaming.empty();
  if (!layer_game->of_can_touch_button() && !teaching) return;
  g->play_sound(kClickSound);
  // Nothing has changed yet when the shop opens, so a refused press costs nothing. A balance equal
  // to the price is enough and ends at 0.
  if (!g->magic || g->magic->pub_money1 < kToolPrice) {
    VRK_of_open_dialog<VRK_DialogBuyCoin1>(layer_game, nullptr, kShopZ);
    return;
  }
  // An unknown kind returns here, before the use is reported, the board locked or the price taken.
  if (kind == kBomb) VRK_on_magic_new_clearbomber();
  else if (kind == kBug) VRK_on_magic_new_killbug();
  else if (kind == kRed) VRK_on_magic_new_clearred();
  else return;
  VRK_PFJava::of_static_call_umeng_use(kind, 1, kToolPrice);
  if (board) {
    // The tool may change cells that the player had selected, so the selection and its frames are
    // dropped before the round.
    board->selected.clear();
    board->VRK_of_reset_selected_frames();
  }
  if (g->target) {
    // The counters restart at zero, so the tool's round does not add to the figures of the move
    // before it.
    g->target->fall_rounds = 0;
    g->target->move_rounds = 0;
    g->target->move_cleared = 0;
    g->target->move_score = 0;
  }
  g->play_sound(kToolSound);
  if (board) {
    // Locked at once and not when the round begins; otherwise a second press during kClearDelay
    // would pass the check at the top and be charged too.
    board->locked = true;
    if (board->board_root) {
      board->board_root->run_action(plat::act::seq(plat::act::delay(kClearDelay),
                                                   plat::act::call(board, &VRK_PanelGame::do_clear, kToolAction)));
    }
  }
  g->magic->pub_money1 -= kToolPrice;
  g->magic->of_save();
}

void VRK_PanelDown::VRK_on_magic_new_killbug() {
  if (!g->screen) return;
  VRK_PanelGame* board = layer_game ? layer_game->panel_game.get() : nullptr;
  for (const VRK_CellPoint& p : g->screen->VRK_VRK_of_get_positions_bug()) {
    VRK_CandyCell* cell = g->screen->cell(p);
    if (!cell) continue;
    // The cell is emptied directly, without a clear reason or neighbour hits, unlike the other two
    // tools. The symbol is changed before VRK_of_init_symbol_single, so that call works from the
    // emptied cell.
    cell->symbol = VRK_CandyCell::symbol_empty;
    if (board && board->effect) board->effect->of_play_movie_bomb(p.row, p.col);
    if (board) board->VRK_of_init_symbol_single(p.row, p.col);
  }
}

namespace {

// Bomb movie and a plain clear reason on every cell, then the neighbour hits of the clearing rules.
void clear_cells(VRK_PanelGame* board, const std::vector<VRK_CellPoint>& cells) {
  if (!g->screen || !g->screen->clear) return;
  for (const VRK_CellPoint& p : cells) {
    if (!g->screen->is_on_board(p)) continue;
    if (board && board->effect) board->effect->of_play_movie_bomb(p.row, p.col);
    // This only records why the cell is to be cleared; the round itself is the do_clear that
    // VRK_on_magic_new schedules afterwards.
    g->screen->clear->add_reason(p, reason_plain);
  }
  // Called once after the loop, so the neighbour hits are worked out with all the reasons in
  // place.
  g->screen->clear->VRK_do_exp_around();
}

}  // namespace

void VRK_PanelDown::VRK_on_magic_new_clearbomber() {
  if (!g->screen) return;
  clear_cells(layer_game ? layer_game->panel_game.get() : nullptr, g->screen->VRK_VRK_of_get_positions_bombtimer());
}

void VRK_PanelDown::VRK_on_magic_new_clearred() {
  if (!g->screen) return;
  clear_cells(layer_game ? layer_game->panel_game.get() : nullptr, g->screen->VRK_VRK_of_get_positions_red());
}

void VRK_PanelDown::of_refresh() {}

void VRK_PanelDown::VRK_of_init_menu_one(const std::string& name, float x, float y) {
  if (!bar || !menu) return;
  // The frame is created before the record is looked up, so a name without a record still shows an
  // empty slot.
  plat::Sprite* frame = PUI::VRK_of_create_sprite_by_position_frame(bar, x, y, kBoosterFrame, 0);
  VRK_VRK_CandyMagicOne* record = g->magic ? g->magic->of_get_magic(name) : nullptr;
  if (!record) return;
  plat::Sprite* image = plat::Sprite::create_with_frame_name(record->image);
  plat::Sprite* locked = plat::Sprite::create_with_frame_name(record->lock_image);
  VRK_VRK_CandyMagicOne::BarButton nodes;
  nodes.count_frame = PUI::VRK_of_create_sprite_by_position_frame(image, 45, 15, kCountFrame, 1);
  // Scale 0 keeps the count's background invisible, while the node stays reachable through the
  // record.
  nodes.count_frame->set_scale(0);
  nodes.count_label = PUI::VRK_VRK_of_create_number("", image, 45, 10, 0.5f, 2, std::to_string(record->count));
  nodes.add_sign = PUI::VRK_of_create_sprite_by_position_frame(image, 45, 10, kAddSign, 6);
  // There is no separate pressed image. The lock image is the disabled one, shown when can_gaming
  // is false.
  plat::SpriteEntry* item =
      plat::SpriteEntry::create(image, nullptr, locked, [this, name](plat::Ref*) { on_magic(name); });
  PUI::of_set_menuitemimage(menu, x, y, 1, item);
  item->set_enabled(record->can_gaming);
  nodes.item = item;
  plat::Sprite* light = PUI::VRK_of_create_sprite_by_position_frame(frame, 23, 23, kLightFrame, -1);
  light->set_scale(0.7f);
  // One full turn every 5 seconds, for as long as the light exists.
  light->run_action(plat::act::repeat_forever(plat::act::rotate_by(5, 360)));
  nodes.light = light;
  // Stored only once all the nodes are filled in, so the record does not hold a half-built button.
  record->bar_button = nodes;
  // The destructor uses this pair to recognise the records that still point to this panel's
  // button.
  booster_buttons_.emplace_back(name, item);
}

void VRK_PanelDown::on_magic(const std::string&) {}

void VRK_PanelDown::of_disable_menu() {
  if (menu) PUI::of_set_buttons_disabled(menu);
}

void VRK_PanelDown::on_pause() {
  if (layer_game) layer_game->do_pause();
}
