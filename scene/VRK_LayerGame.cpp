/*
 * Runs one game from intro to exit. init() builds the panels and listeners, then a chain of
 * delayed actions leads through the optional ad offer and the goal intro to of_start(), after
 * which of_timing() reschedules itself as the clock. The flags started and playing gate that
 * chain: touches, keys and ticks do nothing to the board unless playing is set, and pausing,
 * losing or running out of time clears it. Closing works in two steps: do_close_deal() parks the
 * panels and nodes in retired_, and on_exit() or the destructor deletes them.
 */
#include "scene/VRK_LayerGame.h"

#include <cstdlib>
#include <new>
#include <utility>

#include "bridge/VRK_PFJava.h"
#include "dialogs/VRK_DialogPause.h"
#include "model/PlayTrace.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/audio.h"
#include "plat/director.h"
#include "plat/event.h"
#include "plat/layout.h"
#include "plat/particle_system.h"
#include "plat/scene.h"
#include "plat/skeleton.h"
#include "plat/sprite.h"
#include "plat/timeline.h"
#include "scene/VRK_PanelDown.h"
#include "scene/VRK_PanelFinish.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_PanelTarget.h"
#include "scene/VRK_PanelUp.h"
#include "toolkit/ui/PUI.h"

namespace {

// A function-local static is built on first use, so the factory can be set during static
// initialisation of another file. It stays empty until set_stage_map_factory() is called.
std::function<plat::Scene*()>& stage_map_factory() {
  static std::function<plat::Scene*()> factory;
  return factory;
}

void java(const char* method) { VRK_PFJava::VRK_of_static_call_pubfun_void(method); }

}  // namespace

// The panels and the nodes they point into, kept together until the layer exits: the nodes outlive the
// panels, so nothing a panel's destruction touches has been freed.
struct VRK_LayerGame::Retired {
  // Declared first so that it is destroyed last: even without clear(), the panels below go before
  // the nodes they point into.
  std::vector<plat::RefPtr<plat::Node>> nodes;
  std::unique_ptr<VRK_PanelFinish> finish;
  std::unique_ptr<VRK_PanelTarget> target;
  std::unique_ptr<VRK_PanelUp> up;
  std::unique_ptr<VRK_PanelDown> down;
  std::unique_ptr<VRK_PanelGame> game;

  // Deletes the panels in the layer's order, then lets the nodes go.
  void clear() {
    finish.reset();
    target.reset();
    up.reset();
    down.reset();
    game.reset();
    nodes.clear();
  }
};

void VRK_LayerGame::set_stage_map_factory(std::function<plat::Scene*()> factory) {
  stage_map_factory() = std::move(factory);
}

// Null when no factory has been set, so callers must check the result.
plat::Scene* VRK_LayerGame::of_make_stage_map() {
  const auto& factory = stage_map_factory();
  return factory ? factory() : nullptr;
}

// A failure to make or initialise the layer still returns the scene, only empty. Null means that
// the scene itself could not be made.
plat::Scene* VRK_LayerGame::createScene() {
  plat::Scene* scene = plat::Scene::create();
  if (!scene) return nullptr;
  auto* layer = new (std::nothrow) VRK_LayerGame();
  if (!layer) return scene;
  if (!layer->init()) {
    delete layer;
    return scene;
  }
  // The layer starts with one reference owned here. autorelease() hands it to the pool, and
  // add_child() in the same call takes the scene's own reference before the pool lets go.
  layer->autorelease();
  scene->add_child(layer);
  return scene;
}

// Looks at direct children only and returns the first match, so a layer nested deeper is not
// found.
VRK_LayerGame* VRK_LayerGame::of_layer_of(plat::Scene* scene) {
  if (!scene) return nullptr;
  for (plat::Node* child : scene->children()) {
    if (auto* layer = dynamic_cast<VRK_LayerGame*>(child)) return layer;
  }
  return nullptr;
}

// Makes a bare layer without panels, listeners, music or start sequence. Methods that may run on
// such a layer must cope with null panels.
VRK_LayerGame* VRK_LayerGame::create() {
  auto* layer = new (std::nothrow) VRK_LayerGame();
  if (!layer) return nullptr;
  // The qualified name calls the base init() and bypasses this class's override, which would build
  // the whole game.
  if (!layer->plat::Layer::init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// retired_ exists from construction on, which is why do_close_deal() uses it without a check.
VRK_LayerGame::VRK_LayerGame() : retired_(std::make_unique<Retired>()) {}

VRK_LayerGame::~VRK_LayerGame() {
  remove_listeners();
  delete_retired();
  // Panels still owned (a layer destroyed without closing) go in the same order as do_close_deal's.
  panel_finish.reset();
  panel_target.reset();
  panel_up.reset();
  panel_down.reset();
  panel_game.reset();
}

bool VRK_LayerGame::init() {
  if (!plat::Layer::init()) return false;
  const plat::Size vs = g->visible_size;
  PUI::VRK_of_create_sprite_by_position(this, vs.width / 2, vs.height / 2, vs.width, vs.height, kBackground,
                                        kZBackground);
  playing = false;
  started = false;

  panel_game = std::make_unique<VRK_PanelGame>(this);
  panel_up = std::make_unique<VRK_PanelUp>(this);
  panel_down = std::make_unique<VRK_PanelDown>(this);
  panel_finish.reset();
  panel_target.reset();
  goal_panel = nullptr;
  // The up panel and the board stay hidden behind the offer and the goal intro;
  // of_show_target_end() shows them again.
  if (panel_up->panel_root) panel_up->panel_root->set_visible(false);
  if (panel_game->board_root) panel_game->board_root->set_visible(false);

  word_layer = plat::Sprite::create(kWordLayerImage);
  word_layer->set_anchor({0, 0});
  word_layer->set_position(0, 0);
  word_layer->set_scale(g->scale_x);
  add_child(word_layer, 6);
  firework_batch = plat::ParticleBatch::create(kFireworkTexture, 500);
  firework_batch->set_position(0, 0);
  firework_batch->set_scale(g->scale);
  add_child(firework_batch, kZFireworks);

  touch_listener = listen_to_touches();
  key_listener = plat::KeyListener::create();
  // The lambda holds a bare this, so the listener must not outlive the layer. remove_listeners()
  // sees to that on closing and in the destructor.
  key_listener->on_released = [this](plat::KeyCode code, plat::Event*) { onKey(code); };
  plat::Director::instance().events().add_listener(key_listener.get(), this);

  run_action(plat::act::seq(plat::act::delay(kOfferDelay), plat::act::call(this, &VRK_LayerGame::of_ad_play_show)));
  java("of_resume_game");
  if (g->ib_music) plat::Audio::instance().play_music(kGameMusic, true);
  return true;
}

void VRK_LayerGame::on_enter() {
  plat::Layer::on_enter();
  // A layer can be entered more than once, for example when a scene pushed over it is popped. The
  // flag keeps the trace to one entry per layer.
  if (!entered_once_) {
    entered_once_ = true;
    play_trace::scene("game");
  }
}

// Deletes only what do_close_deal() has parked. If the layer exits without having been closed, the
// list is empty and the live panels stay.
void VRK_LayerGame::on_exit() {
  plat::Layer::on_exit();
  delete_retired();
}

void VRK_LayerGame::delete_retired() {
  if (retired_) retired_->clear();
}

// May be called repeatedly: the pointers are null after the first call. Closing relies on this,
// since do_close() and do_close_deal() both call it.
void VRK_LayerGame::remove_listeners() {
  auto& events = plat::Director::instance().events();
  if (touch_listener) events.remove_listener(touch_listener.get());
  if (key_listener) events.remove_listener(key_listener.get());
  touch_listener.reset();
  key_listener.reset();
}

// ---- Touches and keys ----

bool VRK_LayerGame::on_touch_began(plat::Touch* touch, plat::Event*) {
  // Before the start and while paused the touch is accepted but never reaches the board.
  if (!started || !playing || !panel_game) return true;
  VRK_CandyScreen* screen = g->screen.get();
  if (screen && !screen->helping_magic_gaming.empty()) {
    VRK_VRK_CandyMagicOne* booster = g->magic->of_get_magic(screen->helping_magic_gaming);
    if (booster) {
      // A selected booster with none left is deselected, and the touch then goes on to the board
      // as an ordinary one. A booster that is available but does not wait for a touch refuses it.
      if (booster->of_available() < 1) {
        screen->helping_magic_gaming.clear();
        board_help_end();
      } else if (!booster->doing_wait_touch) {
        return false;
      }
    }
  }
  board_touch(touch);
  return true;
}

void VRK_LayerGame::on_touch_moved(plat::Touch*, plat::Event*) {}
void VRK_LayerGame::on_touch_ended(plat::Touch*, plat::Event*) {}

void VRK_LayerGame::onKey(plat::KeyCode code) {
  if ((code == plat::KeyCode::Back || code == plat::KeyCode::Backspace) && playing) do_pause();
}

// ---- Pause ----

bool VRK_LayerGame::of_can_touch_button() const {
  if (!playing || !panel_game) return false;
  if (panel_game->locked || panel_game->won || panel_game->time_over) return false;
  // A total of at least 1 means that the limit is in use. With moves_total 0 and moves_left 0 the
  // test passes, because such a level does not count moves; time works the same way below.
  if (g->moves_total >= 1 && g->moves_left < 1) return false;
  if (g->time_total >= 1 && g->time_left < 1) return false;
  if (g->screen && g->screen->help_on) return false;
  return true;
}

bool VRK_LayerGame::of_can_pause() const { return g->open_dialogs < 1 && of_can_touch_button(); }

void VRK_LayerGame::do_pause() {
  if (!of_can_pause()) return;
  // Cleared before the dialog opens. of_timing() keeps rescheduling itself during a pause but
  // returns before it takes off a second.
  playing = false;
  if (!VRK_of_open_dialog<VRK_DialogPause>(this, this, kZPause)) {
    // Nothing opened: nothing could ever resume play, so it goes on.
    playing = true;
    return;
  }
  g->play_sound(VRK_DialogPub::kClickSound);
  java("of_pause_game");
}

// ---- Start sequence ----

void VRK_LayerGame::of_ad_play_show() {
  const VRK_CandyScreen* screen = g->screen.get();
  // The offer is skipped when any help is pending. The && then also spares the two platform
  // queries.
  const bool no_help = !screen || (screen->help_png_begin.empty() && screen->help_png_before.empty() &&
                                   screen->helping_magic_gaming.empty());
  const bool ad = no_help && (VRK_PFJava::of_static_is_yes("of_screenad_can_play") ||
                              VRK_PFJava::of_static_is_yes("of_vedio_can_play"));
  if (!ad) {
    of_show_target();
    return;
  }
  plat::Node* offer = PUI::of_create_dialog(this, kAdGiftLayout, kZIntro, g->scale, kIntroEndFrame);
  // The button handlers keep no pointer to the offer; they find it again by this name.
  offer->set_name(kAdGiftRoot);
  play_trace::dialog(kAdGiftLayout);
  if (auto* play = dynamic_cast<plat::Button*>(PUI::VRK_of_find_by_name(offer, "button_play"))) {
    play->add_click_listener(this, &VRK_LayerGame::of_ad_play_show_play);
  }
  if (auto* gift = dynamic_cast<plat::Button*>(PUI::VRK_of_find_by_name(offer, "button_gift"))) {
    gift->add_click_listener(this, &VRK_LayerGame::of_ad_play_show_gift);
  }
  if (auto* label = dynamic_cast<plat::TextWidget*>(PUI::VRK_of_find_by_name(offer, "label_level"))) {
    label->set_string(g->stage ? g->stage->of_get_game_group_level_string(static_cast<int>(g->level)) : "");
  }
  if (plat::Node* holder = PUI::VRK_of_find_by_name(offer, "node_gift")) {
    auto* spine = plat::SkeletonNode::create("spine/ad/lihe.json", "spine/ad/lihe.atlas", 1);
    spine->set_position(0, -100);
    spine->set_name("spine_gift");
    spine->set_animation(0, "animation3_2", true);
    holder->add_child(spine);
  }
}

namespace {

// The gifts of the ad offer, drawn with rand() % 5.
struct AdGift {
  int tool;
  const char* frame;
};
// The position is the number drawn, so the table must keep five entries as long as the draw is
// rand() % 5. Draws 0 and 1 differ in the tool placed but show the same picture.
constexpr AdGift kAdGifts[] = {
    {VRK_CandyCell::tool_line_row, "target_line.png"}, {VRK_CandyCell::tool_line_col, "target_line.png"},
    {VRK_CandyCell::tool_bomb, "target_bomb.png"},     {VRK_CandyCell::tool_same, "same.png"},
    {VRK_CandyCell::tool_wheel, "wheel.png"},
};

}  // namespace

void VRK_LayerGame::of_ad_play_show_gift(plat::Ref*) {
  plat::Node* offer = child_by_name(kAdGiftRoot);
  if (!offer) return;
  // Hiding the button prevents a second gift. The offer itself stays open until button_play is
  // pressed.
  if (plat::Node* button = PUI::VRK_of_find_by_name(offer, "button_gift")) button->set_visible(false);
  plat::Node* holder = PUI::VRK_of_find_by_name(offer, "node_gift");
  if (auto* spine = dynamic_cast<plat::SkeletonNode*>(PUI::VRK_of_find_by_name(offer, "spine_gift"))) {
    spine->set_animation(0, "animation3_3", false);
    spine->run_action(plat::act::seq(plat::act::delay(0.2), plat::act::remove_self()));
  }
  if (holder) PUI::VRK_of_create_movie_by_csb_once(holder, kAdGiftEffect, 0, 0, 10, 1);

  if (VRK_PFJava::of_static_is_yes("of_vedio_can_play")) {
    java("of_vedio_play");
  } else {
    java("of_show_full_ad_0");
    java("of_show_full_ad_1");
  }

  // Drawn before the screen is checked, so exactly one rand() value is used whether or not a cell
  // can take the gift.
  const AdGift& gift = kAdGifts[std::rand() % 5];
  if (VRK_CandyScreen* screen = g->screen.get()) {
    const auto cells = screen->VRK_of_get_finish_succ_tool_create(1);
    if (!cells.empty() && screen->is_on_board(cells.front())) {
      VRK_CandyCell* cell = screen->cell(cells.front());
      cell->tool = gift.tool;
      // These two tools replace the candy's colour with symbol_tool. Line and bomb gifts keep the
      // symbol of the cell, and a bomb also needs its tool_state set.
      if (gift.tool == VRK_CandyCell::tool_same || gift.tool == VRK_CandyCell::tool_wheel) {
        cell->symbol = VRK_CandyCell::symbol_tool;
      }
      if (gift.tool == VRK_CandyCell::tool_bomb) cell->tool_state = 1;
      // Must follow the changes to the cell, so that the panel works from the new tool and symbol.
      if (panel_game) panel_game->VRK_of_init_symbol_single(cells.front().row, cells.front().col);
    }
  }
  if (holder) {
    auto* shown = plat::Sprite::create_with_frame_name(gift.frame);
    shown->set_position(1, 1);
    holder->add_child(shown, 9);
    shown->run_action(plat::act::repeat_forever(
        plat::act::seq(plat::act::scale_to(0.5, 1.1f), plat::act::scale_to(1.0, 1.0f))));
  }
  g->play_sound("music/sound_award.ogg");
}

// The only way from the offer to the goal intro. It moves on even if the offer is no longer found.
void VRK_LayerGame::of_ad_play_show_play(plat::Ref*) {
  if (plat::Node* offer = child_by_name(kAdGiftRoot)) {
    offer->remove_from_parent();
    play_trace::close(kAdGiftLayout);
  }
  of_show_target();
}

namespace {

// The goal icons laid at the smaller scale in the goal intro.
bool small_goal_icon(const std::string& icon) {
  static const char* const kSmall[] = {"oil1.png",       "lock1.png",       "jelly1.png",
                                       "stone_oil.png",  "chocolate1.png",  "target_stone_10.png"};
  for (const char* name : kSmall) {
    if (icon == name) return true;
  }
  return false;
}

}  // namespace

void VRK_LayerGame::of_show_target() {
  goal_panel = PUI::of_create_dialog(this, kGoalLayout, kZIntro, g->scale, kIntroEndFrame);
  play_trace::dialog(kGoalLayout);
  if (auto* button = dynamic_cast<plat::Button*>(PUI::VRK_of_find_by_name(goal_panel, "button_target"))) {
    button->add_click_listener(this, &VRK_LayerGame::on_goal_button);
  }
  // The intro ends by the button or by this timeout, whichever comes first; the later one finds
  // goal_panel null and does nothing. It is set before the early return below, so the game starts
  // even without a goal area.
  run_action(plat::act::seq(plat::act::delay(kGoalIntroTimeout),
                            plat::act::call(this, &VRK_LayerGame::of_show_target_end)));
  g->play_sound("music/sound_msg_in.ogg");
  const char* hidden = g->moves_total > 0 ? "sprite_label_time" : "sprite_label_move";
  if (plat::Node* label = PUI::VRK_of_find_by_name(goal_panel, hidden)) label->set_visible(false);

  plat::Node* area = PUI::VRK_of_find_by_name(goal_panel, "panel_target");
  if (!area || !g->target) return;
  const auto& goals = g->target->list;
  const float w = area->content_size().width;
  const int n = static_cast<int>(goals.size());
  float first = 40;
  // One to three icons are centred, more run from x = 40 in steps of 60. With w = 300, two goals
  // sit at 115 and 185, three at 80, 150 and 220, and four at 40, 100, 160 and 220.
  if (n == 1) first = w / 2;
  if (n == 2) first = w / 2 - 35;
  if (n == 3) first = w / 2 - 70;
  const float step = (n == 2 || n == 3) ? 70.f : 60.f;
  for (int i = 0; i < n; ++i) {
    const auto& goal = *goals[i];
    const std::string count = std::to_string(goal.needed ? *goal.needed : 0);
    auto* icon = plat::Sprite::create_with_frame_name(goal.icon);
    // This goal ignores the row layout: its icon is centred at full size with the number beneath
    // it.
    if (goal.icon == VRK_CandyTarget::icon_of(0)) {
      icon->set_position(w / 2, 53);
      area->add_child(icon, 1);
      PUI::VRK_VRK_of_create_number_target(area, w / 2, 19, 1, 3, count);
      continue;
    }
    const float x = first + step * static_cast<float>(i);
    icon->set_position(x, 35);
    icon->set_scale(small_goal_icon(goal.icon) ? 0.318f : 0.4f);
    area->add_child(icon, 1);
    if (auto* number = PUI::VRK_VRK_of_create_number_target(area, x + 10, 15, 1, 3, count)) number->set_scale(0.6f);
  }
}

void VRK_LayerGame::on_goal_button(plat::Ref*) { of_show_target_end(); }

void VRK_LayerGame::of_show_target_end() {
  if (!goal_panel) return;
  if (panel_up && panel_up->panel_root) panel_up->panel_root->set_visible(true);
  if (panel_game && panel_game->board_root) panel_game->board_root->set_visible(true);

  // The callback runs after goal_panel has been set to null below, so it captures its own copy of
  // the pointer.
  plat::Node* intro = goal_panel;
  plat::Timeline* closing = plat::Layout::load_timeline(kGoalLayout);
  closing->set_last_frame_callback([intro] {
    intro->remove_from_parent();
    play_trace::close(kGoalLayout);
  });
  intro->run_action(closing);
  closing->play(kIntroCloseFrame, -1, false);

  const plat::Size vs = g->visible_size;
  PUI::VRK_of_create_movie_by_csb_once(this, kReadyGoLayout, vs.width / 2, vs.height / 2, kZDialog, g->scale);
  g->play_sound("music/sound_readygo.ogg");
  run_action(plat::act::seq(plat::act::delay(kStartDelay), plat::act::call(this, &VRK_LayerGame::of_start)));
  goal_panel = nullptr;
}

// Runs its steps once per layer; started is never cleared here. Both flags are set before
// board_first_round(), so that the round begins with play already on.
void VRK_LayerGame::of_start() {
  if (started) return;
  playing = true;
  started = true;
  if (!panel_game) return;
  board_help_build();
  run_action(plat::act::seq(plat::act::delay(kTickInterval), plat::act::call(this, &VRK_LayerGame::of_timing)));
  board_first_round();
  VRK_PFJava::of_static_call_umeng_start(g->level);
}

// ---- The tick ----

void VRK_LayerGame::of_timing() {
  // Rescheduled first, so that none of the returns below can stop the clock. It ends only when
  // closing stops the layer's actions.
  run_action(plat::act::seq(plat::act::delay(kTickInterval), plat::act::call(this, &VRK_LayerGame::of_timing)));
  if (!playing) return;
  if (!panel_game) {
    play_trace::fault("the tick ran with play on and no board panel");
    playing = false;
    return;
  }
  if (g->time_total >= 1) {
    g->time_left -= 1;
    if (panel_up) panel_up->of_refresh_base();
    if (g->time_left < 0) g->time_left = 0;
    // With time_left 1, this tick brings it to 0, clears playing and reports the time-out, and the
    // help step at the end is skipped.
    if (g->time_left == 0) {
      playing = false;
      board_time_out();
    } else if (g->time_left == kDangerSecond) {
      g->play_sound("music/sound_time_out.ogg");
      if (panel_up) panel_up->of_play_girl_dangerous();
    } else if (g->time_left <= kWarningLast) {
      g->play_sound("music/sound_warning.ogg");
    }
  }
  if (playing) board_help_next();
}

// The tick goes on but does nothing, and touches no longer reach the board.
void VRK_LayerGame::of_level_lost() { playing = false; }

// ---- Closing ----

void VRK_LayerGame::do_close(bool fresh) {
  remove_listeners();
  stop_all_actions();
  if (panel_down) panel_down->of_disable_menu();
  if (panel_finish && panel_finish->panel_root) panel_finish->panel_root->set_visible(false);
  do_close_deal();
  auto& director = plat::Director::instance();
  if (fresh) {
    // No music call is needed on this path, since the new layer's init() starts it.
    director.replace_scene(createScene());
    return;
  }
  if (g->stage) g->stage->from_menu = false;
  director.pop_scene();
  if (g->ib_music) plat::Audio::instance().play_music(kGameMusic, true);
}

// Meant to run once per layer. On a second call the panel pointers would be empty, and moving them
// into retired_ would delete the parked panels at once.
void VRK_LayerGame::do_close_deal() {
  remove_listeners();
  playing = false;
  // The references must be taken before remove_all_children(), which could otherwise free nodes
  // that the panels still point into.
  for (plat::Node* child : children()) retired_->nodes.emplace_back(child);
  remove_all_children(true);
  stop_all_actions();
  retired_->finish = std::move(panel_finish);
  retired_->target = std::move(panel_target);
  retired_->up = std::move(panel_up);
  retired_->down = std::move(panel_down);
  retired_->game = std::move(panel_game);
  // These are plain pointers to children just removed. A null goal_panel also turns a late
  // of_show_target_end() into a no-op.
  goal_panel = nullptr;
  word_layer = nullptr;
  firework_batch = nullptr;
}
