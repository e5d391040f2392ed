// The paged group chooser: one group of the stage list per horizontal page, each page 480 units wide, with
// page dots, backward and forward arrows and swiping. Positions are in the background picture's own
// coordinates; the page panel's x is -480 x the shown page.
//
// A page (group i of N, x = 240 + 480 x i): the group's picture "button_group<i+1>.png" at (x, 460) with a
// lock badge "sp_group_lock" at (200, 200) on it while the group is closed (the last group never carries
// one); its title "level_title<i+1>.png" on "level_title_back.png" at (x, 752); its stars got and stars
// possible on "level_star_back.png" at (x, 212), both hidden while the group has no stars to get. The last
// group's page shows only its picture, with no title and no star count.
//
// Dots (y 130): one per group, the shown page's brighter and above the others; fewer than 3 groups stand
// on one another at x 240, more spread evenly from 180 to 300.
//
// Touches: while a finger moves, the panel follows it, clamped to x -4320 .. 0 (ten pages, whatever the
// number of groups); once it has been more than 5 units from where it began it is no longer a tap. On
// release a swipe turns the page back when it ended more than 5 units right of its start, forward when
// more than 5 left, and otherwise snaps back (0.1 s per page width). A tap on an opened group plays the
// click sound; the first such tap pulses its picture (0.2 s) and then makes the group current in the stage
// list and pushes the level page. A tap on a closed group does nothing.
//
// The back and backspace keys and the backward arrow on the first page close the chooser once (later
// closes do nothing). Each time it is shown it refreshes the groups' stars and locks and turns to the page
// of the highest opened group.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/page_kit.h"
#include "plat/geometry.h"
#include "plat/layer.h"

namespace plat {
class CharMapLabel;
class Scene;
class Sprite;
class SpriteEntry;
}  // namespace plat

class VRK_LayerGroupA : public plat::Layer {
 public:
  static constexpr const char* kBackground = "background/back_level.jpg";
  static constexpr const char* kDotHolder = "pic/pic_128.png";
  static constexpr const char* kDotShown = "level_dot1.png";
  static constexpr const char* kDotOther = "level_dot2.png";
  static constexpr const char* kLockFrame = "button_group_lock.png";
  static constexpr const char* kLockName = "sp_group_lock";
  static constexpr const char* kTitleBack = "level_title_back.png";
  static constexpr const char* kStarBack = "level_star_back.png";

  static constexpr float kPageWidth = 480;
  static constexpr float kFirstPageX = 240;
  static constexpr float kButtonY = 460;
  static constexpr float kTitleY = 752;
  static constexpr float kStarsY = 212;
  static constexpr float kDotY = 130;
  static constexpr float kPanelLeftmost = -4320;  // ten pages
  static constexpr float kTapSlop = 5;           // a touch that went farther is a drag, not a tap
  static constexpr float kSwipeMin = 5;          // a drag shorter than this snaps back
  static constexpr double kSecondsPerPage = 0.1;
  static constexpr double kPulseStep = 0.1;
  static constexpr float kPulseScale = 1.2f;

  // A new scene holding a new chooser; a chooser whose set-up fails is deleted and the scene stays empty.
  static plat::Scene* createScene();
  // The chooser of a scene made by createScene (null for any other scene).
  static VRK_LayerGroupA* of_layer_of(plat::Scene* scene);

  VRK_LayerGroupA() = default;
  ~VRK_LayerGroupA() override;

  bool init() override;
  void on_enter() override;

  bool on_touch_began(plat::Touch* touch, plat::Event* event) override;
  void on_touch_moved(plat::Touch* touch, plat::Event* event) override;
  void on_touch_ended(plat::Touch* touch, plat::Event* event) override;
  void onKey(plat::KeyCode code);

  void on_backward();
  void on_forward();
  void of_close();

  void VRK_of_init_background();
  void VRK_of_init_buttons();
  // Rebuilds the dots for the shown page.
  void VRK_of_init_pages();
  // Turns to `page` (clamped to the groups), sliding when `animated`; nothing while there are no dots.
  void of_set_page(std::int32_t page, bool animated);
  // Turns at once to the page of the highest opened group (page 0 when none is open).
  void VRK_of_set_max_page();

  // A tap on group i's picture: see the rules above.
  void on_clicked(int group);
  // Enters group i: it becomes the current group and the level page is pushed.
  void of_selected(int group);

  plat::Sprite* background = nullptr;
  plat::Layer* page_panel = nullptr;
  plat::Sprite* dot_holder = nullptr;
  plat::SpriteEntry* backward_button = nullptr;
  plat::SpriteEntry* forward_button = nullptr;
  std::vector<plat::Sprite*> group_buttons;
  std::vector<plat::Sprite*> title_backs;
  std::vector<plat::Sprite*> star_backs;
  std::vector<plat::CharMapLabel*> stars_got_labels;
  std::vector<plat::CharMapLabel*> stars_max_labels;
  std::vector<plat::Sprite*> page_dots;
  std::int32_t current_page = 0;
  plat::Vec2 touch_start;
  plat::Vec2 last_touch;
  bool tap = false;
  bool busy = false;
  // Set by the first close; a closing chooser acts no more.
  bool closing = false;
  page_kit::Listeners listeners;

 private:
  // The number of groups of the stage list (0 without one).
  static int group_count();
  plat::Vec2 in_panel(const plat::Touch* touch) const;
  void show_forward();
};
