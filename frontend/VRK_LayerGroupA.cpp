/*
 * Lays the group pages out side by side on one panel that slides beneath fixed arrows and dots,
 * and turns touches, arrows and keys into page turns, a pushed scene or a close. init builds
 * everything once; on_enter then brings locks and star counts up to date from g->stage. Page turns
 * go through of_set_page, which moves the panel, stores current_page and redraws the dots and the
 * forward arrow from it. The buttons, the labels and the groups in g->stage share one index, so
 * entry i belongs to page i. A tap passes through on_clicked and a short pulse before of_selected
 * pushes the next scene.
 */
#include "frontend/VRK_LayerGroupA.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/VRK_LayerStageA.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/director.h"
#include "plat/label.h"
#include "plat/menu.h"
#include "plat/scene.h"
#include "plat/sprite.h"
#include "toolkit/ui/PUI.h"

namespace {

// A z order counts among siblings only: kZPanel and kZOverPanel keep arrows and dots above the
// moving pages inside the background, while the two dot values order dots within dot_holder.
constexpr int kZBackground = -1;
constexpr int kZPanel = 1;
constexpr int kZOverPanel = 3;
constexpr int kZOnPage = 1;
constexpr int kZDotShown = 2;
constexpr int kZDotOther = 1;
constexpr float kLockAt = 200;
constexpr float kTitleAt[2] = {152, 63};
constexpr float kStarsGotX = 72;
constexpr float kStarsMaxX = 142;
constexpr float kStarsBelowTop = 25;
constexpr float kStarsScale = 0.7f;
// Dots: fewer than kSpreadFrom groups stand at kDotCentre, more spread over kDotSpread from kDotFirst.
constexpr int kSpreadFrom = 3;
constexpr float kDotCentre = 240;
constexpr float kDotFirst = 180;
constexpr float kDotSpread = 120;

// The handler is a member pointer, so one loop in init can build both arrows and still bind each
// to its own method.
struct Arrow {
  const char* normal;
  const char* selected;
  float x, y;
  void (VRK_LayerGroupA::*handler)();
};
constexpr Arrow kBackward{"level_backward1.png", "level_backward2.png", 50, 130, &VRK_LayerGroupA::on_backward};
constexpr Arrow kForward{"level_foreward1.png", "level_foreward2.png", 430, 130, &VRK_LayerGroupA::on_forward};

// Accepts null because a lookup by name finds nothing on a page that never had a lock.
void show(plat::Node* node, bool visible) {
  if (node) node->set_visible(visible);
}

}  // namespace

plat::Scene* VRK_LayerGroupA::createScene() { return page_kit::create_scene<VRK_LayerGroupA>(); }

VRK_LayerGroupA* VRK_LayerGroupA::of_layer_of(plat::Scene* scene) {
  return page_kit::layer_of<VRK_LayerGroupA>(scene);
}

// The key callback captures this, so it has to be unregistered before the object goes.
VRK_LayerGroupA::~VRK_LayerGroupA() { listeners.remove_all(); }

// Loops bounded by this never touch a null g->stage, since the count is then 0.
int VRK_LayerGroupA::group_count() { return g->stage ? static_cast<int>(g->stage->groups.size()) : 0; }

// The order matters: the background step makes the panel and dot holder that the pages are added
// to, and VRK_of_set_max_page comes after the buttons because of_set_page does nothing until there
// are dots.
bool VRK_LayerGroupA::init() {
  if (!plat::Layer::init()) return false;
  g->VRK_of_set_test_data();
  busy = false;
  VRK_of_init_background();
  // The menu sits at the background's origin, so the arrows' x and y are background coordinates,
  // and outside page_panel, so the arrows stay still while pages slide.
  plat::Menu* menu = plat::Menu::create();
  menu->set_position(0, 0);
  background->add_child(menu, kZOverPanel);
  plat::SpriteEntry* items[2] = {};
  const Arrow* arrows[2] = {&kBackward, &kForward};
  for (int i = 0; i < 2; ++i) {
    const Arrow& a = *arrows[i];
    items[i] = page_kit::frame_entry(a.normal, a.selected, 1, a.normal,
                                     [this, handler = a.handler](plat::Ref*) { (this->*handler)(); });
    PUI::of_set_menuitemimage(menu, a.x, a.y, kZOnPage, items[i]);
  }
  backward_button = items[0];
  forward_button = items[1];
  VRK_of_init_buttons();
  VRK_of_set_max_page();
  listeners.listen(this, [this](plat::KeyCode code) { onKey(code); });
  return true;
}

void VRK_LayerGroupA::VRK_of_init_background() {
  const plat::Size vs = plat::Director::instance().visible_size();
  background = PUI::VRK_of_create_sprite_by_position(this, vs.width / 2, vs.height / 2, vs.width, vs.height,
                                                     kBackground, kZBackground);
  page_panel = plat::Layer::create();
  page_panel->set_anchor({0, 0});
  background->add_child(page_panel, kZPanel);
  dot_holder = PUI::VRK_of_create_sprite_by_position(background, 0, 0, kDotHolder, kZOverPanel);
  dot_holder->set_anchor({0, 0});
}

void VRK_LayerGroupA::VRK_of_init_buttons() {
  const int n = group_count();
  for (int i = 0; i < n; ++i) {
    const VRK_CandyStageGroup& group = g->stage->groups[static_cast<std::size_t>(i)];
    const std::string number = std::to_string(i + 1);
    const float x = kFirstPageX + kPageWidth * static_cast<float>(i);
    plat::Sprite* button = PUI::VRK_of_create_sprite_by_position_frame(page_panel, x, kButtonY,
                                                                       "button_group" + number + ".png", kZOnPage);
    // The badge is only a picture: on_clicked tests opened itself, so a closed last group ignores
    // taps although it shows no lock.
    if (i < n - 1 && !group.opened) {
      if (plat::Sprite* lock = PUI::VRK_of_create_sprite_by_position_frame(button, kLockAt, kLockAt, kLockFrame, kZOnPage))
        lock->set_name(kLockName);
    }
    // Pushed even when null, so that index i stays group i; on_enter and on_touch_ended test for
    // null before use.
    group_buttons.push_back(button);

    plat::Sprite* title = PUI::VRK_of_create_sprite_by_position_frame(page_panel, x, kTitleY, kTitleBack, kZOnPage);
    PUI::VRK_of_create_sprite_by_position_frame(title, kTitleAt[0], kTitleAt[1], "level_title" + number + ".png",
                                                kZOnPage);
    title_backs.push_back(title);

    plat::Sprite* stars = PUI::VRK_of_create_sprite_by_position_frame(page_panel, x, kStarsY, kStarBack, kZOnPage);
    // Measured down from the picture's top edge: a picture 80 high puts both counts at y 55.
    const float label_y = stars->content_size().height - kStarsBelowTop;
    stars_got_labels.push_back(PUI::VRK_VRK_of_create_number_level(stars, kStarsGotX, label_y, kStarsScale, kZOnPage,
                                                                   std::to_string(group.stars_got)));
    stars_max_labels.push_back(PUI::VRK_VRK_of_create_number_level(stars, kStarsMaxX, label_y, kStarsScale, kZOnPage,
                                                                   std::to_string(group.stars_max)));
    star_backs.push_back(stars);
    // Hidden rather than left out, which keeps the title, star and label vectors as long as
    // group_buttons.
    if (i == n - 1) {
      title->set_visible(false);
      stars->set_visible(false);
    }
  }
  VRK_of_init_pages();
  page_panel->set_position(0, 0);
  current_page = 0;
  show_forward();
  VRK_of_init_pages();
}

void VRK_LayerGroupA::VRK_of_init_pages() {
  // The old dots leave dot_holder before the list is cleared; otherwise they would pile up beneath
  // the new ones.
  for (plat::Sprite* dot : page_dots) dot->remove_from_parent();
  page_dots.clear();
  const int n = group_count();
  const float first = n < kSpreadFrom ? kDotCentre : kDotFirst;
  // Four groups give a step of 120 / 3 = 40, so dots at 180, 220, 260 and 300. The test on
  // kSpreadFrom also keeps a single group from dividing by zero.
  const float step = n < kSpreadFrom ? 0 : kDotSpread / static_cast<float>(n - 1);
  for (int i = 0; i < n; ++i) {
    const bool shown = i == current_page;
    plat::Sprite* dot = PUI::VRK_of_create_sprite_by_position_frame(
        dot_holder, first + step * static_cast<float>(i), kDotY, shown ? kDotShown : kDotOther,
        shown ? kZDotShown : kZDotOther);
    // of_set_page takes its page count from this list, so only dots that exist add to the range.
    if (dot) page_dots.push_back(dot);
  }
}

// Only the forward arrow is hidden at its end of the strip; the backward arrow stays on page 0,
// where it closes the chooser.
void VRK_LayerGroupA::show_forward() {
  show(forward_button, current_page != group_count() - 1);
}

void VRK_LayerGroupA::of_set_page(std::int32_t page, bool animated) {
  if (page_dots.empty()) return;
  // std::clamp needs a lower bound no greater than the upper one, which the return on an empty
  // list ensures.
  page = std::clamp(page, 0, static_cast<std::int32_t>(page_dots.size()) - 1);
  const float target = -kPageWidth * static_cast<float>(page);
  if (animated) {
    page_panel->stop_all_actions();
    // The time follows the distance still to cover: from x -480 to page 3 at -1440 is 960 units,
    // two pages, so 0.2 s. Stopping the earlier slide first keeps two moves from pulling at the
    // panel.
    const double seconds = std::fabs(page_panel->position().x - target) / kPageWidth * kSecondsPerPage;
    page_panel->run_action(plat::act::move_to(seconds, {target, 0}));
  } else {
    page_panel->set_position(target, 0);
  }
  // Stored when the slide starts, not when it ends, so a second quick press counts on from the
  // page being approached.
  current_page = page;
  show_forward();
  VRK_of_init_pages();
}

void VRK_LayerGroupA::VRK_of_set_max_page() {
  std::int32_t highest = 0;
  // The last opened group wins even when closed ones lie before it: open, closed, open gives page
  // 2.
  for (int i = 0; i < group_count(); ++i)
    if (g->stage->groups[static_cast<std::size_t>(i)].opened) highest = i;
  of_set_page(highest, false);
  show_forward();
  VRK_of_init_pages();
}

void VRK_LayerGroupA::on_enter() {
  plat::Layer::on_enter();
  if (g->stage) g->stage->of_refresh_group_info();
  // The groups can be refreshed after the buttons were built, so the smaller count bounds both
  // lists.
  const int n = std::min(group_count(), static_cast<int>(group_buttons.size()));
  for (int i = 0; i < n; ++i) {
    const VRK_CandyStageGroup& group = g->stage->groups[static_cast<std::size_t>(i)];
    if (group.opened && group_buttons[i]) show(group_buttons[i]->find_by_name(kLockName), false);
    for (plat::CharMapLabel* label : {stars_got_labels[i], stars_max_labels[i]}) {
      if (!label) continue;
      label->set_string(std::to_string(label == stars_got_labels[i] ? group.stars_got : group.stars_max));
      if (group.stars_max <= 0) label->set_visible(false);
    }
  }
  VRK_of_set_max_page();
}

void VRK_LayerGroupA::onKey(plat::KeyCode code) {
  if (page_kit::is_back_key(code)) of_close();
}

void VRK_LayerGroupA::on_backward() {
  if (current_page == 0) {
    of_close();
  } else {
    of_set_page(current_page - 1, true);
  }
}

// No test for the last page is needed, since of_set_page clamps the number.
void VRK_LayerGroupA::on_forward() { of_set_page(current_page + 1, true); }

// on_clicked and of_selected test the same closing flag, so a pulse still running at the close
// pushes no scene.
void VRK_LayerGroupA::of_close() { page_kit::close_once(closing, listeners); }

plat::Vec2 VRK_LayerGroupA::in_panel(const plat::Touch* touch) const {
  // The space the panel moves in, so that the panel follows the finger and distances are the finger's.
  return background->to_node(touch->location);
}

// touch_start stays fixed for the whole touch while last_touch advances with each move; tap starts
// true and moves can only clear it.
bool VRK_LayerGroupA::on_touch_began(plat::Touch* touch, plat::Event*) {
  touch_start = in_panel(touch);
  last_touch = touch_start;
  tap = true;
  return true;
}

void VRK_LayerGroupA::on_touch_moved(plat::Touch* touch, plat::Event*) {
  const plat::Vec2 location = in_panel(touch);
  // Adds just the finger's latest step: with the panel at -480, a move from 300 to 280 puts it at
  // -500.
  const float x = std::clamp(location.x - last_touch.x + page_panel->position().x, kPanelLeftmost, 0.f);
  page_panel->set_position(x, 0);
  last_touch = location;
  // Measured from the start of the touch, so a slow drag made of tiny steps still stops being a
  // tap, and returning to the start does not restore it.
  if (std::fabs(location.x - touch_start.x) > kTapSlop) tap = false;
}

void VRK_LayerGroupA::on_touch_ended(plat::Touch* touch, plat::Event*) {
  const plat::Vec2 location = in_panel(touch);
  if (!tap) {
    const float diff = location.x - touch_start.x;
    // A finger ending 30 units left gives +1, the next page. A drag that comes back to within 5
    // units gives 0, and of_set_page then slides the panel back to the current page.
    const std::int32_t turn = diff > kSwipeMin ? -1 : diff < -kSwipeMin ? 1 : 0;
    of_set_page(current_page + turn, true);
    return;
  }
  // Bounding boxes are in the space of the buttons' parent, the panel, so the touch is converted
  // there and the hit test holds whichever page is shown.
  const plat::Vec2 on_panel = page_panel->to_node(touch->location);
  for (std::size_t i = 0; i < group_buttons.size(); ++i) {
    if (group_buttons[i] && group_buttons[i]->bounding_box().contains(on_panel)) {
      on_clicked(static_cast<int>(i));
      return;
    }
  }
}

void VRK_LayerGroupA::on_clicked(int group) {
  if (closing || group < 0 || group >= static_cast<int>(group_buttons.size()) || group >= group_count()) return;
  if (!g->stage->groups[static_cast<std::size_t>(group)].opened) return;
  g->play_sound(page_kit::kClickSound);
  // Tested after the sound, so further taps during a pulse still click but start no second pulse;
  // of_selected clears the flag.
  if (busy) return;
  busy = true;
  using namespace plat::act;
  group_buttons[static_cast<std::size_t>(group)]->run_action(
      seq(scale_to(kPulseStep, kPulseScale), scale_to(kPulseStep, 1.0f), call(this, &VRK_LayerGroupA::of_selected, group)));
}

void VRK_LayerGroupA::of_selected(int group) {
  // Cleared ahead of the early returns, so that no outcome leaves the chooser deaf to taps.
  busy = false;
  if (closing || group < 0 || group >= group_count()) return;
  VRK_CandyStage& stage = *g->stage;
  const VRK_CandyStageGroup& chosen = stage.groups[static_cast<std::size_t>(group)];
  // The choice is written to the stage list before createScene runs, so the level page is built
  // with it in place.
  stage.group = group;
  stage.group_first = chosen.first;
  stage.group_last = chosen.last;
  plat::Director::instance().push_scene(VRK_LayerStageA::createScene());
}
