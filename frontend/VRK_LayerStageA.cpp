/*
 * Shows one group's levels on a single panel that slides sideways, and turns touches into page
 * turns or level starts. The layout follows from the stage list's group range, and both button
 * vectors are indexed by a level's offset in that group. Page changes end in show_page, which
 * keeps current_page, the forward arrow and the dots in step. A touch runs through began, follow
 * and ended; a tap goes on to on_play, which raises busy, and after the pulse to of_start, which
 * drops it.
 */
#include "frontend/VRK_LayerStageA.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bridge/VRK_PFJava.h"
#include "frontend/page_kit.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/director.h"
#include "plat/label.h"
#include "plat/menu.h"
#include "plat/scene.h"
#include "plat/sprite.h"
#include "scene/VRK_LayerGame.h"
#include "toolkit/ui/PUI.h"

namespace {

constexpr int kZBackground = 1;
constexpr int kZPanel = 0;
constexpr int kZOverPanel = 3;
constexpr int kZMenuItem = 1;
constexpr int kZLevelButton = 3;
constexpr int kZNumber = 1;
constexpr int kZTitle = 5;
constexpr int kZDotShown = 2;
constexpr int kZDotOther = 1;
constexpr float kPressedScale = 0.9f;

struct Arrow {
  float x, y;
  const char* normal;
  const char* selected;
  const char* disabled;
  float selected_scale;
  void (VRK_LayerStageA::*handler)();
};

const Arrow kBackward{50, 130, "level_backward1.png", "level_backward2.png", "level_backward1.png", 1,
                      &VRK_LayerStageA::on_backward};
const Arrow kForward{430, 130, "level_foreward1.png", "level_foreward2.png", "level_foreward1.png", 1,
                     &VRK_LayerStageA::on_forward};
const Arrow kBack{40, 773, "level_back.png", "level_back.png", "level_back.png", kPressedScale,
                  &VRK_LayerStageA::of_close};

// Where the dots of `pages` pages start and how far apart they are.
struct DotRow {
  float x0, step;
};
// With three or more pages the last dot lands on 300: five pages give a step of 100 / 4 = 25 and
// dots at 200, 225, 250, 275 and 300. The early return keeps a single page from dividing by zero.
DotRow dot_row(std::int32_t pages) {
  if (pages <= 1) return {240, 0};
  if (pages == 2) return {215, 60};
  return {200, 100.0f / static_cast<float>(pages - 1)};
}

std::int64_t stage_size() { return g->stage ? static_cast<std::int64_t>(g->stage->points.size()) : 0; }

}  // namespace

plat::Scene* VRK_LayerStageA::createScene() { return page_kit::create_scene<VRK_LayerStageA>(); }

VRK_LayerStageA* VRK_LayerStageA::of_layer_of(plat::Scene* scene) {
  return page_kit::layer_of<VRK_LayerStageA>(scene);
}

VRK_LayerStageA::~VRK_LayerStageA() { listeners.remove_all(); }

std::int64_t VRK_LayerStageA::group_first() {
  return g->stage ? std::max<std::int64_t>(g->stage->group_first, 1) : 1;
}

// For a group of levels 17 to 40 and a list of 30 points, last is 30 and the count 14. A group
// that begins past the end of the list would give a negative count, which becomes 0.
std::int64_t VRK_LayerStageA::of_level_count() {
  if (!g->stage) return 0;
  const std::int64_t last = std::min<std::int64_t>(g->stage->group_last, stage_size());
  return std::max<std::int64_t>(last - group_first() + 1, 0);
}

// Rounds up: 17 levels give (17 + 15) / 16 = 2 pages, 16 give 1 and none give 0.
std::int32_t VRK_LayerStageA::of_page_count() const {
  return static_cast<std::int32_t>((of_level_count() + kLevelsPerPage - 1) / kLevelsPerPage);
}

// Both divisions are whole-number ones. For k = 21 the page is 1 and c is 5, so column 1 and row
// 1, which puts the button at x 480 + 95 + 98 = 673 and y 598 - 120 = 478.
plat::Vec2 VRK_LayerStageA::of_button_position(int k) {
  const int page = k / kLevelsPerPage;
  const int c = k % kLevelsPerPage;
  return {kPageWidth * static_cast<float>(page) + kFirstColumn + static_cast<float>(c % kColumns) * kColumnStep,
          kFirstRow - static_cast<float>(c / kColumns) * kRowStep};
}

bool VRK_LayerStageA::init() {
  if (!plat::Layer::init()) return false;
  busy = false;
  closing = false;
  // Has to come before the buttons, which are hung on page_panel and dot_holder and switch
  // forward_button.
  VRK_of_init_background();
  VRK_of_init_buttons();
  listeners.listen(this, [this](plat::KeyCode code) { onKey(code); });
  return true;
}

void VRK_LayerStageA::on_enter() {
  plat::Layer::on_enter();
  VRK_of_init_buttons();
  VRK_PFJava::VRK_of_static_call_pubfun_void("of_resume_game");
}

void VRK_LayerStageA::VRK_of_init_background() {
  const plat::Size vs = plat::Director::instance().visible_size();
  background = PUI::VRK_of_create_sprite_by_position(this, vs.width / 2, vs.height / 2, vs.width, vs.height,
                                                     kBackground, kZBackground);
  page_panel = PUI::VRK_of_create_sprite_by_position(background, 0, 0, kPageWidth, kPageHeight, kPagePanel, kZPanel);
  // With the anchor in the lower left corner, a panel x of -480 times the page brings that page
  // exactly to the background's left edge.
  page_panel->set_anchor({0, 0});
  dot_holder = PUI::VRK_of_create_sprite_by_position(background, 0, 0, kDotHolder, kZOverPanel);
  dot_holder->set_anchor({0, 0});
  plat::Menu* menu = plat::Menu::create();
  menu->set_position(0, 0);
  background->add_child(menu, kZOverPanel);
  plat::SpriteEntry* items[3] = {};
  const Arrow* arrows[3] = {&kBackward, &kForward, &kBack};
  for (int i = 0; i < 3; ++i) {
    const Arrow& a = *arrows[i];
    items[i] = page_kit::frame_entry(a.normal, a.selected, a.selected_scale, a.disabled,
                                         [this, handler = a.handler](plat::Ref*) { (this->*handler)(); });
    PUI::of_set_menuitemimage(menu, a.x, a.y, kZMenuItem, items[i]);
  }
  // These indexes rely on the order of the arrows array above. The back button in slot 2 is not
  // kept, as nothing changes it later.
  backward_button = items[0];
  forward_button = items[1];
  of_init_title();
}

void VRK_LayerStageA::of_init_title() {
  if (!g->stage) return;
  const std::int32_t group = g->stage->of_get_current_group_by_level(static_cast<int>(group_first()));
  const std::string frame = "level_title" + std::to_string(group) + ".png";
  const std::int32_t pages = of_page_count();
  // The titles are children of the panel, so they slide with their pages. They are made once with
  // the background and are not rebuilt on enter.
  for (std::int32_t i = 0; i < pages; ++i) {
    PUI::VRK_of_create_sprite_by_position_frame(page_panel, kPageWidth / 2 + kPageWidth * static_cast<float>(i),
                                                kTitleY, frame, kZTitle);
  }
}

void VRK_LayerStageA::VRK_of_init_buttons() {
  // The number labels are children of the buttons and leave the tree with them, so level_numbers
  // only needs clearing.
  for (plat::Sprite* button : level_buttons) button->remove_from_parent(true);
  level_buttons.clear();
  level_numbers.clear();
  if (g->stage) {
    const VRK_CandyStage& stage = *g->stage;
    const std::int64_t first = group_first();
    const std::int64_t count = of_level_count();
    for (std::int64_t k = 0; k < count; ++k) {
      // Levels count from 1 and points from 0: with first = 17, k = 0 reads points[16].
      const VRK_CandyStagePoint& point = stage.points[static_cast<std::size_t>(first - 1 + k)];
      plat::Sprite* button = plat::Sprite::create_with_frame_name(point.of_get_stage_a_tex());
      button->set_position(of_button_position(static_cast<int>(k)));
      page_panel->add_child(button, kZLevelButton);
      // The number shown is the place within the group, so level 17 of a group that starts at 17
      // reads 1.
      plat::CharMapLabel* number = PUI::VRK_VRK_of_create_number_level_little(
          button, kNumberX, kNumberY, kNumberScale, kZNumber, std::to_string(point.number - first + 1));
      if (number) number->set_visible(point.opened);
      level_buttons.push_back(button);
      // A null label is stored too, so that one index means the same level in both vectors.
      level_numbers.push_back(number);
    }
  }
  VRK_of_init_pages();
  // No dots means no pages, which includes a missing stage list. Going on would dereference a null
  // g->stage and clamp to an upper bound of -1, below the lower one.
  if (page_dots.empty()) return;
  const std::int64_t highest = g->stage->of_get_current_group_max_level_opened();
  // With a group starting at 17 and highest = 35, (35 - 17) / 16 gives page 1. The clamp covers a
  // highest level outside the group.
  const auto page = static_cast<std::int32_t>(
      std::clamp<std::int64_t>((highest - group_first()) / kLevelsPerPage, 0, of_page_count() - 1));
  page_panel->set_position(-kPageWidth * static_cast<float>(page), 0);
  show_page(page);
}

void VRK_LayerStageA::VRK_of_init_pages() {
  for (plat::Sprite* dot : page_dots) dot->remove_from_parent(true);
  page_dots.clear();
  const std::int32_t pages = of_page_count();
  const DotRow row = dot_row(pages);
  for (std::int32_t i = 0; i < pages; ++i) {
    const bool shown = i == current_page;
    page_dots.push_back(PUI::VRK_of_create_sprite_by_position_frame(
        dot_holder, row.x0 + row.step * static_cast<float>(i), kDotY, shown ? kDotShown : kDotOther,
        shown ? kZDotShown : kZDotOther));
  }
}

void VRK_LayerStageA::show_page(std::int32_t page) {
  // Stored before the dots are rebuilt, because VRK_of_init_pages picks the shown dot by
  // current_page.
  current_page = page;
  forward_button->set_visible(page != of_page_count() - 1);
  VRK_of_init_pages();
}

void VRK_LayerStageA::of_set_page(std::int32_t page, bool animated) {
  if (page_dots.empty()) return;
  // The clamp lets callers pass current_page - 1 or + 1 unchecked; at either end the panel just
  // returns to the page it was on.
  page = std::clamp<std::int32_t>(page, 0, of_page_count() - 1);
  const float target = -kPageWidth * static_cast<float>(page);
  if (animated) {
    // A move still running would fight the new one over the panel's x. The new time follows the
    // distance left: 240 units take 240 / 480 x 0.3 = 0.15 s.
    page_panel->stop_all_actions();
    const double seconds = std::fabs(page_panel->position().x - target) / kPageWidth * kPageMoveTime;
    page_panel->run_action(plat::act::move_to(seconds, {target, 0}));
  } else {
    page_panel->set_position(target, 0);
  }
  show_page(page);
}

void VRK_LayerStageA::on_backward() {
  if (current_page == 0) {
    of_close();
  } else {
    of_set_page(current_page - 1, true);
  }
}

void VRK_LayerStageA::on_forward() { of_set_page(current_page + 1, true); }

void VRK_LayerStageA::onKey(plat::KeyCode code) {
  if (page_kit::is_back_key(code)) of_close();
}

void VRK_LayerStageA::of_close() { page_kit::close_once(closing, listeners); }

bool VRK_LayerStageA::on_touch_began(plat::Touch* touch, plat::Event*) {
  touch_start = touch->location;
  last_touch = touch->location;
  tap = true;
  return true;
}

// The panel moves by the step since the last event, while the tap test uses the whole distance
// from the start.
void VRK_LayerStageA::follow(plat::Vec2 location) {
  const float dx = location.x - last_touch.x;
  const float far = std::hypot(location.x - touch_start.x, location.y - touch_start.y);
  if (far > kTapSlop * g->scale_x) tap = false;
  last_touch = location;
  const float x = page_panel->position().x + dx;
  // A step that would leave the range is dropped whole, not cut to its edge: at x -2 a dx of 5
  // gives 3, and the panel stays at -2.
  if (x <= 0 && x > -kPageWidth) page_panel->set_position(x, 0);
}

void VRK_LayerStageA::on_touch_moved(plat::Touch* touch, plat::Event*) { follow(touch->location); }

void VRK_LayerStageA::on_touch_ended(plat::Touch* touch, plat::Event*) {
  // The release point counts as a last move, so it can still end a tap.
  follow(touch->location);
  if (!tap) {
    const float diff = touch->location.x - touch_start.x;
    if (diff > kSwipeMin) {
      of_set_page(current_page - 1, true);
    } else if (diff < -kSwipeMin) {
      of_set_page(current_page + 1, true);
    } else {
      of_set_page(current_page, true);
    }
    return;
  }
  // The buttons' boxes are in panel coordinates, so the touch is converted first; that takes in
  // however far the panel has slid.
  const plat::Vec2 at = page_panel->to_node(touch->location);
  for (std::size_t i = 0; i < level_buttons.size(); ++i) {
    if (level_buttons[i]->bounding_box().contains(at)) {
      on_play(static_cast<int>(i));
      return;
    }
  }
}

void VRK_LayerStageA::on_play(int index) {
  if (closing || busy || !g->stage) return;
  // A 0-based index into points: group start 17 and button 3 give 19, the twentieth level.
  const std::int64_t level = group_first() + index - 1;
  if (level < 0 || level >= stage_size() || !g->stage->points[static_cast<std::size_t>(level)].opened) return;
  if (index < 0 || static_cast<std::size_t>(index) >= level_buttons.size()) return;
  busy = true;
  g->play_sound(kClickSound);
  using namespace plat::act;
  level_buttons[static_cast<std::size_t>(index)]->run_action(
      seq(scale_to(kPulseStep, kPulseScale), scale_to(kPulseStep, 1.0f), call(this, &VRK_LayerStageA::of_start, index)));
}

void VRK_LayerStageA::of_start(int index) {
  // Dropped before the checks, so that every early return below leaves the page open to new taps.
  busy = false;
  if (closing || !g->stage) return;
  if (g->of_start(static_cast<int>(group_first() + index - 1)) != 1) return;
  plat::Director::instance().push_scene(VRK_LayerGame::createScene());
}
