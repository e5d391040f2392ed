// The level page: the levels of the stage list's current group (set by the group page) as buttons on
// horizontal pages of 4 x 4, each page 480 units wide, with a title picture per page, page dots, backward
// and forward arrows and a back button. Positions are in the background picture's own coordinates, in
// which the page panel measures 480 x 800.
//
// Pages: a group of L levels has P = ceil(L / 16) pages (counting the levels the stage list holds).
// Level k of the group (0-based) lies on page k / 16; with c = k mod 16 its button is at
// (480 x page + 95 + (c mod 4) x 98, 598 - (c / 4) x 120) on the page panel, whose x is -480 x the shown
// page. Dots sit at y 138: one page at x 240; two at 215 and 275; three or more spread from 200 to 300.
//
// Touches: a touch is a tap until it has been more than 10 x scale_x from where it began (even if it comes
// back). While it moves, the panel follows the finger between the first two page positions only. On release
// a swipe turns the page back when it ended more than 5 units right of its start, forward when more than
// 5 left, and otherwise snaps back (0.3 s per page width); a tap plays the first level button under it.
//
// Playing a level: a tap on an opened level, while no other level is starting, pulses its button (0.2 s),
// then the model prepares the level (VRK_CandyManager::of_start) and the game scene is pushed. A level the
// model cannot prepare pushes nothing and lets taps in again.
//
// Closing: the back button, backward on the first page and the back or backspace key pop the page back to
// the group page once (later closes do nothing); a closing page starts no level, even one whose pulse ends
// in the frame of the close.
//
// On every enter the buttons are rebuilt from the saved progress, the page of the group's highest opened
// level is shown and the Java side is told the game resumes.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/page_kit.h"
#include "plat/event.h"
#include "plat/geometry.h"
#include "plat/layer.h"

namespace plat {
class CharMapLabel;
class Scene;
class Sprite;
class SpriteEntry;
}  // namespace plat

class VRK_LayerStageA : public plat::Layer {
 public:
  static constexpr const char* kBackground = "background/back_homepage.jpg";
  static constexpr const char* kPagePanel = "pic/pic_480_800.png";
  static constexpr const char* kDotHolder = "pic/pic_128.png";
  static constexpr const char* kClickSound = page_kit::kClickSound;
  static constexpr const char* kDotShown = "level_dot1.png";
  static constexpr const char* kDotOther = "level_dot2.png";

  // Page geometry on the page panel.
  static constexpr int kLevelsPerPage = 16;
  static constexpr int kColumns = 4;
  static constexpr float kPageWidth = 480;
  static constexpr float kPageHeight = 800;
  static constexpr float kFirstColumn = 95;
  static constexpr float kColumnStep = 98;
  static constexpr float kFirstRow = 598;
  static constexpr float kRowStep = 120;
  // The level number on its button.
  static constexpr float kNumberX = 38;
  static constexpr float kNumberY = 52;
  static constexpr float kNumberScale = 0.5f;
  static constexpr float kTitleY = 730;
  static constexpr float kDotY = 138;
  // Seconds per page width of a page move.
  static constexpr double kPageMoveTime = 0.3;
  // The level button's pulse: up and back, each this long.
  static constexpr double kPulseStep = 0.1;
  static constexpr float kPulseScale = 1.2f;
  // A release this far (or less) from the touch start snaps back.
  static constexpr float kSwipeMin = 5;
  // A touch that went further than this times scale_x from its start is no tap.
  static constexpr float kTapSlop = 10;

  // A new scene holding a new level page; a page whose set-up fails is deleted and the scene stays empty.
  static plat::Scene* createScene();
  // The level page of a scene made by createScene (null for any other scene).
  static VRK_LayerStageA* of_layer_of(plat::Scene* scene);

  VRK_LayerStageA() = default;
  ~VRK_LayerStageA() override;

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
  void of_init_title();
  // Rebuilds the level buttons and the dots and turns to the page of the highest opened level.
  void VRK_of_init_buttons();
  void VRK_of_init_pages();
  void of_set_page(std::int32_t page, bool animated);

  // A tap on level button `index` of the group, and the start of that level after its pulse.
  void on_play(int index);
  void of_start(int index);

  // The number of levels the page shows (the group's levels that the stage list holds) and of pages.
  static std::int64_t of_level_count();
  std::int32_t of_page_count() const;
  // Where level k of the group (0-based) lies on the page panel.
  static plat::Vec2 of_button_position(int k);

  plat::Sprite* background = nullptr;
  plat::Sprite* page_panel = nullptr;
  plat::Sprite* dot_holder = nullptr;
  plat::SpriteEntry* backward_button = nullptr;
  plat::SpriteEntry* forward_button = nullptr;
  std::vector<plat::Sprite*> level_buttons;
  std::vector<plat::CharMapLabel*> level_numbers;
  std::vector<plat::Sprite*> page_dots;
  std::int32_t current_page = 0;
  plat::Vec2 touch_start;
  plat::Vec2 last_touch;
  bool tap = false;
  bool busy = false;
  // Set by the first close; a closing page acts no more.
  bool closing = false;
  // The touch listener (kept so that closing can remove it) and the key listener.
  page_kit::Listeners listeners;

 private:
  // The moved step of a touch: the tap test and the panel following the finger.
  void follow(plat::Vec2 location);
  // Stores the page, shows the forward arrow unless it is the last page, and rebuilds the dots.
  void show_page(std::int32_t page);
  // The group's first level (1-based; a group line starting below level 1 starts at level 1).
  static std::int64_t group_first();
};
