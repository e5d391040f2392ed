/*
 * Runs the display above the board: score, moves or time, the score ring with its three stars, the
 * goal counters and the animated mascot. Numbers are read from the game state on each refresh, but
 * goal counters follow the icons that fly up from the board: of_play_target_add launches an icon,
 * and its landing calls of_refresh_target to take one off. Flights live on other layers, so their
 * callbacks go through a weak token that expires with the panel. The set-up must fill `slots` in
 * the order of the goal list, because later calls match the two by index.
 */
#include "scene/VRK_PanelUp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/label.h"
#include "plat/layout.h"
#include "plat/particle_system.h"
#include "plat/progress_timer.h"
#include "plat/skeleton.h"
#include "plat/sprite.h"
#include "plat/ui.h"
#include "scene/VRK_EffectGame.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_SpriteCandy.h"
#include "toolkit/ui/PUI.h"

namespace {

constexpr const char* kCollectSound = "music/sound_target_collect.ogg";
constexpr const char* kFullSound = "music/sound_target_full.ogg";
constexpr const char* kFruitSound = "music/sound_clear_fruit.ogg";
constexpr const char* kWarnSound = "music/sound_warn_move.ogg";
constexpr const char* kCreateSound = "music/sound_create.ogg";
constexpr const char* kAwardSound = "music/sound_award.ogg";

// Goal icons drawn smaller in the goal area.
constexpr const char* kSmallIcons[] = {"oil1.png", "lock1.png", "jelly1.png", "stone_oil.png", "chocolate1.png",
                                       "target_stone_10.png"};
// The 2x2 pieces, which fly from the middle of their block at double size.
constexpr const char* kBlockIcons[] = {"target_stone_20.png", "target_stone_10.png"};
// Pieces whose flight plays the fruit sound.
constexpr const char* kFruitIcons[] = {"target_stone_20.png", "target_stone_10.png", "f12.png", "f13.png"};

// The array's length is deduced, so the name lists can grow without other changes. The match is on
// the whole frame name.
template <std::size_t N>
bool is_one_of(const std::string& frame, const char* const (&names)[N]) {
  return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return frame == n; });
}

// Layout nodes may be either of two text types, so both are tried. A null node or one of another
// type is left alone.
void set_text(plat::Node* node, const std::string& text) {
  if (auto* widget = dynamic_cast<plat::TextWidget*>(node)) widget->set_string(text);
  else if (auto* label = dynamic_cast<plat::Label*>(node)) label->set_string(text);
}

// A point of `from`'s space in `to`'s space, through world space.
plat::Vec2 convert(const plat::Node* from, plat::Vec2 p, const plat::Node* to) {
  return to->to_node(from->to_world(p));
}

// The middle in the node's own space, measured from its lower left corner, ready to be passed to
// to_world.
plat::Vec2 centre_of(const plat::Node* node) {
  const plat::Size s = node->content_size();
  return {s.width / 2, s.height / 2};
}

float distance(plat::Vec2 a, plat::Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The star flights' random offset: scale_x x 200 x (a draw in [0, 1) - 0.5).
float star_offset() { return g->scale_x * 200 * (static_cast<float>(std::rand() % 10000) / 10000 - 0.5f); }
// Each coordinate lies within 100 x scale_x of zero: a draw of 0 gives -100 and a draw of 9999
// gives 99.98, both times scale_x.
plat::Vec2 star_offset_point() {
  const float dx = star_offset();
  const float dy = star_offset();
  return {dx, dy};
}

std::int64_t score_now() { return g->target ? g->target->progress[VRK_CandyTarget::slot_score] : 0; }

}  // namespace

// The token self_ is set before of_init, so callbacks can be made from the start. of_refresh_base
// comes last because it writes to the labels and the ring that of_init finds or creates.
VRK_PanelUp::VRK_PanelUp(VRK_LayerGame* layer) : layer_game(layer), self_(std::make_shared<VRK_PanelUp*>(this)) {
  of_init();
  of_refresh_base();
}

VRK_PanelUp::~VRK_PanelUp() = default;

// Makes an action that calls fn with this panel if it still exists when the action runs. The weak
// pointer does not prolong the panel's life. Once the panel and its token are gone, lock() gives
// null and the call is skipped.
plat::Action* VRK_PanelUp::call_while_alive(std::function<void(VRK_PanelUp&)> fn) const {
  std::weak_ptr<VRK_PanelUp*> weak = self_;
  return plat::act::call([weak, fn = std::move(fn)] {
    if (auto alive = weak.lock()) fn(**alive);
  });
}

// A non-null result also proves that layer_game and panel_game are set, which is why callers use
// both without testing them again.
plat::Node* VRK_PanelUp::effect_layer() const {
  return layer_game && layer_game->panel_game ? layer_game->panel_game->layer_effect_high : nullptr;
}

// ---- Set-up ----

void VRK_PanelUp::of_init() {
  panel_root = plat::Layout::load(kLayout);
  // Sets the panel's lower edge kHeight x scale below the top of the visible area, so the scaled
  // panel ends at the top edge.
  panel_root->set_position(0, g->visible_size.height - kHeight * g->scale);
  if (layer_game) layer_game->add_child(panel_root, 0);
  panel_root->set_scale(g->scale);
  panel_root->set_visible(false);
  of_init_girl();

  goal_area = PUI::VRK_of_find_by_name(panel_root, "panel_target");
  label_level = PUI::VRK_of_find_by_name(panel_root, "label_level");
  label_score = PUI::VRK_of_find_by_name(panel_root, "label_score");
  label_moves = PUI::VRK_of_find_by_name(panel_root, "label_moves");
  label_time = PUI::VRK_of_find_by_name(panel_root, "label_time");
  if (auto* pause = dynamic_cast<plat::Button*>(PUI::VRK_of_find_by_name(panel_root, "button_pause"))) {
    pause->add_click_listener(this, &VRK_PanelUp::onPause);
  }
  if (g->stage) set_text(label_level, g->stage->of_get_game_level_string_by_level(static_cast<int>(g->level)));
  set_text(label_score, std::to_string(score_now()));

  // A level without a move total is played against time. Exactly one of the two label and title
  // pairs is made visible.
  const bool timed = g->moves_total < 1;
  for (const auto& [name, show] : {std::pair{"label_time", timed}, std::pair{"sp_time_title", timed},
                                   std::pair{"label_moves", !timed}, std::pair{"sp_move_title", !timed}}) {
    if (plat::Node* node = PUI::VRK_of_find_by_name(panel_root, name)) node->set_visible(show);
  }
  if (label_moves) {
    // The layout's own scale is stored so that the moves alert can return to it even when it
    // interrupts an earlier alert halfway.
    moves_scale_x = label_moves->scale_x();
    moves_scale_y = label_moves->scale_y();
  }
  VRK_of_init_progress();
  VRK_of_init_target();
}

void VRK_PanelUp::of_init_girl() {
  plat::Node* holder = PUI::VRK_of_find_by_name(panel_root, "node_girl");
  if (!holder) return;
  girl = plat::SkeletonNode::create(kGirlJson, kGirlAtlas, 1);
  if (!girl) return;
  girl->set_position(0, 0);
  holder->add_child(girl, 0);
  girl->set_animation(0, kIdle, true);
  // Every ordered pair of the seven animations gets a 0.1 s blend, 49 in all, so a change between
  // them does not jump.
  const char* mixed[] = {kIdle, kHappy, kWin, kFail1, kFail2, kPanic1, kPanic2};
  for (const char* from : mixed) {
    for (const char* to : mixed) girl->set_mix(from, to, 0.1f);
  }
}

void VRK_PanelUp::VRK_of_init_progress() {
  auto* bar = dynamic_cast<plat::LoadingBar*>(PUI::VRK_of_find_by_name(panel_root, "progress_score"));
  if (!bar) return;
  // The bar itself stays at 0 and the ring shows the score. The ring is put beside the bar under
  // the same parent at z 1 and the bar at z 2, so the stars inside the bar are drawn over the
  // ring.
  bar->set_percent(0);
  sp_star3 = PUI::VRK_of_find_by_name(bar, "sp_star3");
  sp_star2 = PUI::VRK_of_find_by_name(bar, "sp_star2");
  sp_star1 = PUI::VRK_of_find_by_name(bar, "sp_star1");
  score_ring = plat::ProgressTimer::create(plat::Sprite::create(kRingImage));
  score_ring->set_type(plat::ProgressTimer::Type::Radial);
  score_ring->set_reverse_direction(true);
  score_ring->set_midpoint({0.5f, 0.5f});
  score_ring->set_percentage(100);
  score_ring->set_position(bar->position());
  if (bar->parent()) bar->parent()->add_child(score_ring, 1);
  bar->set_local_z(2);
  ring_base = kRingBase;
  ring_span = kRingSpan;
}

void VRK_PanelUp::VRK_of_init_target() {
  slots.clear();
  if (!goal_area || !g->target) return;
  const auto& goals = g->target->list;
  const std::size_t n = goals.size();
  const float w = goal_area->content_size().width;
  const float h = goal_area->content_size().height;
  // Goals fill two columns, row by row from the top. In an area of 200 by 100, three goals stand
  // at (50, 75), (150, 75) and (50, 25), while a single goal stands in the middle at (100, 50).
  const float first_x = n == 1 ? w / 2 : w * 0.25f;
  const float first_y = n >= 3 ? h * 0.75f : h * 0.5f;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string& frame = goals[i]->icon;
    const float x = first_x + w / 2 * static_cast<float>(i % 2);
    const float y = first_y - h / 2 * static_cast<float>(i / 2);
    TargetSlot slot;
    slot.icon_sprite = plat::Sprite::create_with_frame_name(frame);
    goal_area->add_child(slot.icon_sprite, 0);
    slot.check_sprite = plat::Sprite::create_with_frame_name(kCheckFrame);
    goal_area->add_child(slot.check_sprite, 4);
    // The mark's visibility also serves as the memory that a goal was already celebrated:
    // of_refresh_target plays its burst only while the mark is hidden.
    slot.check_sprite->set_visible(false);
    slot.check_sprite->set_scale(0.8f);
    // The score goal has its icon raised by a quarter of the height and the number beneath it,
    // while the other goals carry a half-size number at the icon's lower right.
    if (frame == kScoreIcon) {
      slot.icon_sprite->set_position(x, y + h * 0.25f);
      slot.icon_sprite->set_scale(0.8f);
      slot.counter_label = PUI::VRK_VRK_of_create_number_target(goal_area, x, y - h * 0.1f, 1, 3, "");
      slot.check_sprite->set_position(x, y - h * 0.2f);
    } else {
      slot.icon_sprite->set_position(x, y);
      // The icon is scaled with the area's width, 256 being full size. Those in the small list get
      // 0.7 of that, so at a width of 128 they are drawn at 0.35.
      slot.icon_sprite->set_scale(w / 256 * (is_one_of(frame, kSmallIcons) ? 0.7f : 1.0f));
      slot.counter_label = PUI::VRK_VRK_of_create_number_target(goal_area, x + w * 0.12f, y - h * 0.15f, 1, 3, "");
      if (slot.counter_label) slot.counter_label->set_scale(0.5f);
      slot.check_sprite->set_position(x + w * 0.1f, y - h * 0.2f);
    }
    slots.push_back(slot);
  }
  // The first refresh has to be an animated one, because that is what gives the unset counters
  // their starting numbers.
  of_refresh_target(true, "");
}

// ---- Numbers, ring and stars ----

void VRK_PanelUp::of_refresh_base() {
  const std::int64_t score = score_now();
  set_text(label_score, std::to_string(score));
  set_text(label_moves, std::to_string(g->moves_left));
  set_text(label_time, std::to_string(g->time_left));
  // Leaves before the division below when there is no goal list or no third threshold. The three
  // labels are already up to date by then.
  if (!g->target || g->target->star3 < 1) return;
  // The ring starts at ring_base and gains ring_span as the score approaches star3, so half of
  // star3 gives ring_base + ring_span / 2. Scores beyond that keep raising it until it is capped
  // at 100.
  const double percent =
      std::min(static_cast<double>(ring_base) +
                   static_cast<double>(ring_span) * static_cast<double>(score) / static_cast<double>(g->target->star3),
               100.0);
  if (score_ring) score_ring->set_percentage(static_cast<float>(percent));
  const std::int64_t thresholds[] = {g->target->star1, g->target->star2, g->target->star3};
  plat::Node* stars[] = {sp_star1, sp_star2, sp_star3};
  for (int k = 0; k < 3; ++k) {
    // A star is released in the one refresh where the score crosses its threshold. With a
    // threshold of 1000, going from 900 to 1200 releases it, and the next refresh compares 1200
    // with 1000 and does not. One large gain can release several stars.
    if (score_shown < thresholds[k] && thresholds[k] <= score && stars[k]) of_create_star_show(stars[k]);
  }
  // Stored after the loop, since the crossing test needs the previous score for all three stars.
  score_shown = score;
}

// Two sprites are made: one sits hidden in the star's place, the other flies there from near the
// middle of the screen. The hidden one is revealed when the flight ends.
void VRK_PanelUp::of_create_star_show(plat::Node* star) {
  if (!star || !layer_game) return;
  const plat::Vec2 target_world = star->to_world(centre_of(star));
  plat::Sprite* shown = plat::Sprite::create_with_frame_name(kStarFrame);
  shown->set_position(centre_of(star));
  shown->set_visible(false);
  star->add_child(shown, 6);

  const plat::Vec2 start_offset = star_offset_point();
  const plat::Vec2 start_world{g->visible_size.width / 2 + start_offset.x,
                               g->visible_size.height / 2 + start_offset.y};
  const plat::Vec2 c1_offset = star_offset_point();
  const plat::Vec2 c2_offset = star_offset_point();
  // Start and target are both brought into the layer's space, because the flying star is a child
  // of the layer and not of the panel.
  const plat::Vec2 start = layer_game->to_node(start_world);
  const plat::Vec2 target = layer_game->to_node(target_world);

  plat::Sprite* flying = plat::Sprite::create_with_frame_name(kStarFrame);
  flying->set_position(start);
  flying->set_scale(g->scale);
  layer_game->add_child(flying, 6);
  plat::Sprite* light = plat::Sprite::create_with_frame_name(kLightFrame);
  light->set_position(centre_of(flying));
  light->set_scale(g->scale * 0.2f);
  flying->add_child(light, -1);
  light->run_action(plat::act::rotate_by(5, 720));

  // The counted reference keeps the hidden star alive until the flight is over, even if its parent
  // has been removed meanwhile.
  plat::RefPtr<plat::Sprite> keep_shown(shown);
  VRK_LayerGame* layer = layer_game;
  // Waits 0.5 s, then flies for 1 s on a curve whose control points are scattered around the start
  // and the target, so that the stars take different paths. The burst is placed at the star's
  // position on arrival, before the star removes itself.
  flying->run_action(plat::act::seq(
      plat::act::delay(0.5),
      plat::act::bezier_to(1, {start.x + c1_offset.x, start.y + c1_offset.y},
                           {target.x + c2_offset.x, target.y + c2_offset.y}, target),
      plat::act::call([layer, flying] { play_burst(layer, flying->position().x, flying->position().y, 1); }, flying),
      plat::act::call([keep_shown] { keep_shown->set_visible(true); }), plat::act::remove_self()));
}

void VRK_PanelUp::play_burst(plat::Node* parent, float x, float y, int z) {
  if (!parent) return;
  plat::ParticleSystem* burst = plat::ParticleSystem::create(kGoalBurst);
  if (!burst) return;
  burst->set_position(x, y);
  // The burst removes itself when its particles end, so no pointer to it is kept.
  burst->set_auto_remove_on_finish(true);
  parent->add_child(burst, z);
}

// ---- Goal counters ----

void VRK_PanelUp::of_refresh_target(bool animate, const std::string& icon) {
  // Works in three ways. With animate false it updates the score goal alone. With animate true and
  // an empty icon it also sets up and redraws the other goals. With an icon's name it takes one
  // off the goal that shows this icon.
  if (!g->target) return;
  const auto& goals = g->target->list;
  // Slots and goals are paired by index, so nothing is touched unless the two lists have the same
  // length.
  if (slots.empty() || slots.size() != goals.size()) return;
  for (std::size_t i = 0; i < goals.size(); ++i) {
    const VRK_VRK_CandyTargetSingle& goal = *goals[i];
    TargetSlot& slot = slots[i];
    const std::int64_t needed = goal.needed ? *goal.needed : 0;
    const std::int64_t progress = goal.progress ? *goal.progress : 0;
    const plat::Vec2 at = convert(goal_area, slot.icon_sprite->position(), panel_root);
    if (goal.icon == kScoreIcon) {
      // The score goal shows the full amount needed, not what is left, and it keeps its number
      // after the mark appears.
      set_text(slot.counter_label, std::to_string(needed));
      if (progress >= needed && !slot.check_sprite->visible()) {
        play_burst(panel_root, at.x, at.y, 8);
        slot.check_sprite->set_visible(true);
      }
      continue;
    }
    if (!animate) continue;
    // -1 means not set yet. After the first value the number goes down by one for each landed icon
    // and is not read from the progress again. With 20 needed and three pieces cleared together,
    // the progress is 3 at once while the label runs through 19, 18 and 17.
    if (slot.remaining_shown == -1) {
      slot.remaining_shown = needed - progress;
    } else if (icon == goal.icon) {
      g->play_sound(kCollectSound);
      --slot.remaining_shown;
    }
    set_text(slot.counter_label, std::to_string(slot.remaining_shown));
    // The mark follows the real progress, not the number shown. If the last three pieces were
    // cleared together, the first icon to land already brings up the mark and hides the label,
    // which would read 2.
    if (progress < needed) {
      slot.check_sprite->set_visible(false);
      if (slot.counter_label) slot.counter_label->set_visible(true);
      continue;
    }
    if (!slot.check_sprite->visible()) {
      play_burst(panel_root, at.x, at.y, 8);
      g->play_sound(kFullSound);
    }
    slot.check_sprite->set_visible(true);
    if (slot.counter_label) slot.counter_label->set_visible(false);
  }
}

// Sends one piece for each icon that belongs to an open goal and returns the icons that were sent.
// Icons without a matching goal are passed over, and without an effect layer the result is empty.
std::vector<std::string> VRK_PanelUp::of_play_target_add(const std::vector<std::string>& icons, int row, int col) {
  std::vector<std::string> flown;
  plat::Node* layer = effect_layer();
  if (!layer || !g->target || slots.size() != g->target->list.size()) return flown;
  const VRK_PanelGame& board = *layer_game->panel_game;
  const auto& goals = g->target->list;
  for (const std::string& frame : icons) {
    std::size_t index = goals.size();
    for (std::size_t i = 0; i < goals.size(); ++i) {
      const auto& goal = *goals[i];
      // Progress equal to the need is still accepted, so at 20 of 20 an icon flies and at 21 of 20
      // it does not. The first goal that matches is taken.
      if (goal.icon == frame && goal.progress && goal.needed && *goal.progress <= *goal.needed) {
        index = i;
        break;
      }
    }
    if (index == goals.size()) continue;
    const TargetSlot& slot = slots[index];
    const bool block = is_one_of(frame, kBlockIcons);
    plat::Vec2 start = board.cell_centre(row, col);
    const float size = block ? 2.0f : 1.0f;
    // Moves the start from the centre of the given cell to the middle of a block that reaches one
    // cell right and one cell up. With cells 80 wide, (120, 200) becomes (160, 240).
    if (block) start = {start.x + board.cell_width / 2, start.y + board.cell_width / 2};
    plat::Sprite* piece = plat::Sprite::create_with_frame_name(frame);
    piece->set_position(start);
    piece->set_scale(board.symbol_scale_x * size, board.symbol_scale_y * size);
    layer->add_child(piece, 0);
    const plat::Vec2 end = convert(goal_area, slot.icon_sprite->position(), layer);
    // The icon's scale holds inside the panel, which is scaled by g->scale, while the piece flies
    // on the board's layer. An icon at 0.5 with scale 1.2 and scale_x 1.5 gives 0.4.
    const float end_scale = slot.icon_sprite->scale_x() * g->scale / g->scale_x;
    // The duration comes from the distance, so pieces from all over the board fly at the same
    // speed.
    const double seconds = distance(start, end) / kPieceSpeed;
    std::vector<plat::Action*> steps;
    if (block) {
      // A block swells to three times the symbol scale and falls back to double before it leaves,
      // which delays its flight by 0.5 s.
      steps.push_back(plat::act::scale_to(0.2, board.symbol_scale_x * 3, board.symbol_scale_y * 3));
      steps.push_back(plat::act::scale_to(0.3, board.symbol_scale_x * 2, board.symbol_scale_y * 2));
    }
    steps.push_back(plat::act::spawn(plat::act::move_to(seconds, end), plat::act::scale_to(seconds, end_scale)));
    // The counter changes when the piece lands. The piece belongs to the board's layer and can
    // outlast this panel, hence the guarded call.
    steps.push_back(call_while_alive([frame](VRK_PanelUp& up) { up.of_refresh_target(true, frame); }));
    steps.push_back(plat::act::delay(0.1));
    steps.push_back(plat::act::remove_self());
    piece->run_action(plat::act::seq(std::move(steps)));
    if (is_one_of(frame, kFruitIcons)) g->play_sound(kFruitSound);
    flown.push_back(frame);
  }
  return flown;
}

// ---- Moves ----

void VRK_PanelUp::of_play_moves_left_alert() {
  if (label_moves) {
    // A running alert is stopped first, so that two of them do not pull on the scale together. The
    // new one ends at the stored scale, wherever the old one broke off.
    label_moves->stop_all_actions();
    label_moves->run_action(plat::act::seq(plat::act::scale_to(0.3, moves_scale_x * 1.3f, moves_scale_y * 1.3f),
                                           plat::act::scale_to(0.3, moves_scale_x, moves_scale_y)));
  }
  of_play_girl_dangerous();
  g->play_sound(kWarnSound);
}

// Returns the seconds a trip from just below the moves label to the cell would take at
// kArrowSpeed, or 0 when the label or the layer is not there. The cell itself is updated during
// this call, not after that time.
float VRK_PanelUp::of_play_moves_left_arrow(int row, int col) {
  plat::Node* layer = effect_layer();
  if (!layer || !label_moves || !label_moves->parent()) return 0;
  const plat::Vec2 from = label_moves->position();
  const plat::Vec2 start = convert(label_moves->parent(), {from.x, from.y - 20}, layer);
  const plat::Vec2 end = layer_game->panel_game->cell_centre(row, col);
  of_moves_left_do(row, col);
  return distance(start, end) / kArrowSpeed;
}

void VRK_PanelUp::of_moves_left_do(int row, int col) {
  if (!layer_game || !layer_game->panel_game) return;
  VRK_PanelGame& board = *layer_game->panel_game;
  board.VRK_of_init_symbol_single(row, col);
  // The symbol is read from the board at this moment and passed on with the score. Without a
  // board, an effect object or goals, the score and the movie are left out but the sound still
  // plays.
  const VRK_CandyCell* cell = g->screen ? g->screen->cell(row, col) : nullptr;
  if (board.effect && cell && g->target) {
    board.effect->of_play_score_adding({row, col}, g->target->bonus_per_move, cell->symbol);
    board.effect->of_play_movie_tool_create(row, col);
  }
  g->play_sound(kCreateSound);
}

void VRK_PanelUp::of_play_fail_bug_up(const std::vector<VRK_CellPoint>& cells) {
  plat::Node* layer = effect_layer();
  if (layer && g->screen) {
    const VRK_PanelGame& board = *layer_game->panel_game;
    for (const VRK_CellPoint& p : cells) {
      // The sprites have their own table, so its bounds are checked in addition to the board's
      // before it is indexed.
      if (!g->screen->is_on_board(p) || p.row >= static_cast<int>(board.sp_candy.size()) ||
          p.col >= static_cast<int>(board.sp_candy[p.row].size())) {
        continue;
      }
      VRK_SpriteCandy* candy = board.sp_candy[p.row][p.col];
      if (!candy) continue;
      const plat::Vec2 at = convert(candy, {64, 0}, layer);
      // The candy is hidden and keeps its place in sp_candy. Its position is taken beforehand, as
      // the bug starts from that spot.
      candy->set_visible(false);
      plat::Node* bug = PUI::of_create_movie_by_csb_repeatforever(layer, kBugMovie, at.x, at.y, 0, board.symbol_scale_x);
      if (!bug) continue;
      // The bugs line up on the panel by column, 30 apart: column 0 lands at x 200 and column 8 at
      // x 440. Bugs from the same column share one landing point.
      const plat::Vec2 to = convert(panel_root, {static_cast<float>(p.col) * 30 + 200, 50}, layer);
      bug->run_action(plat::act::jump_to(1, to, 10, 1));
    }
  }
  // The frightened mascot plays even when there is no effect layer for the bugs.
  if (girl) {
    girl->set_animation(0, kAfraid1, false);
    girl->add_animation(0, kAfraid2, true);
  }
}

// ---- The mascot ----

void VRK_PanelUp::of_play_girl_add_state_action(std::vector<std::string>& names) const {
  // Appends the state the mascot settles into: panic when moves or time run low, otherwise idle.
  // At least one name is added in each case, which of_play_girl relies on when it takes the first
  // and last name.
  const bool timed = g->moves_total < 1;
  if (!timed && g->moves_left <= kPanicMoves) {
    names.insert(names.end(), {kPanic1, kPanic2});
  } else if (!timed || g->time_left > kPanicSeconds) {
    names.emplace_back(kIdle);
  } else {
    names.insert(names.end(), {kPanic1, kPanic2});
  }
}

void VRK_PanelUp::of_play_girl(std::vector<std::string> names) {
  // After a win other moods are ignored, so the victory animation is not cut off.
  if (win_played) return;
  if (layer_game && layer_game->panel_game && layer_game->panel_game->won) return;
  if (!girl) return;
  of_play_girl_add_state_action(names);
  // The names play in order and the last one loops. A list of kHappy in a calm game becomes happy
  // once, then idle repeated; in a panic it becomes happy, kPanic1, then kPanic2 repeated. A
  // single name loops at once.
  if (names.size() == 1) {
    girl->set_animation(0, names.front(), true);
    return;
  }
  girl->set_animation(0, names.front(), false);
  for (std::size_t i = 1; i + 1 < names.size(); ++i) girl->add_animation(0, names[i], false);
  girl->add_animation(0, names.back(), true);
}

// An empty list leaves just the state animation, so this shows panic when moves or time are low
// and idle otherwise.
void VRK_PanelUp::of_play_girl_dangerous() { of_play_girl({}); }
void VRK_PanelUp::of_play_girl_daxiao() { of_play_girl({kHappy}); }
void VRK_PanelUp::of_play_girl_yaotou() { of_play_girl({kHappy}); }
void VRK_PanelUp::of_play_girl_jingtan() { of_play_girl({kHappy}); }
void VRK_PanelUp::of_play_girl_xingfen() { of_play_girl({kHappy}); }

void VRK_PanelUp::of_play_girl_fail_general() {
  // Sets the animation directly and not through of_play_girl, so no idle or panic state is
  // appended and kFail2 is what loops.
  if (!girl) return;
  girl->set_animation(0, kFail1, false);
  girl->add_animation(0, kFail2, true);
}

void VRK_PanelUp::of_play_girl_succ() {
  if (win_played) return;
  // Set before the rest, so a second call neither restarts the animation nor repeats the sound.
  // The flag is kept even when there is no mascot to play it.
  win_played = true;
  if (girl) {
    // The lead-in to the win depends on what is playing now: both panic animations use one
    // transition and everything else uses the idle one.
    const std::string now = girl->current_animation(0);
    girl->set_animation(0, now == kPanic1 || now == kPanic2 ? kWinFromPanic : kWinFromIdle, false);
    girl->add_animation(0, kWin, true);
  }
  g->play_sound(kAwardSound);
}

// ---- Buttons and numbers ----

void VRK_PanelUp::onPause(plat::Ref*) {
  if (layer_game) layer_game->do_pause();
}

plat::CharMapLabel* VRK_PanelUp::of_create_up_number(const std::string& kind, plat::Node* parent, float x, float y,
                                                     int z, const std::string& text) {
  struct Digits {
    const char* kind;
    const char* image;
    int width;
    int height;
    float kerning;
  };
  static constexpr Digits kDigits[] = {
      {"time", "pic_number/up_number_time.png", 14, 17, 0},
      {"level", "pic_number/up_number_level.png", 18, 19, 0},
      {"target", "pic_number/up_mumber_target.png", 27, 32, -5},
      {"", "pic_number/up_number_score.png", 11, 15, 0},
  };
  // The last entry is the fallback for a kind that is not in the table, and an empty kind matches
  // it by name. "level" picks digits of 18 by 19, while an unknown kind gets 11 by 15.
  const Digits* d = &kDigits[3];
  for (const Digits& entry : kDigits) {
    if (kind == entry.kind) {
      d = &entry;
      break;
    }
  }
  // The digit image is read as a strip of equal cells whose first character is '0'.
  plat::CharMapLabel* label = plat::CharMapLabel::create(text, d->image, d->width, d->height, '0');
  if (!label) return nullptr;
  if (d->kerning != 0) label->set_additional_kerning(d->kerning);
  label->set_anchor({0.5f, 0.5f});
  label->set_position(x, y);
  // Without a parent the label is returned unattached, and the caller has to add it to a node.
  if (parent) parent->add_child(label, z);
  return label;
}
