// The group page: the screen the home menu pushes on play. One large picture button per group of the
// stage list, with a small badge button beside it, at fixed slots on the background picture (button
// positions are in the picture's own coordinates: the buttons are children of the stretched background).
//
// Rules:
//   - Set-up runs the model root's developer unlock (VRK_of_set_test_data) every time a page is made.
//   - The buttons are rebuilt from the stage list on every enter (so a group opened while playing shows
//     enabled on the way back): every group but the last of the list gets a button, in at most four
//     slots (VRK_CandyStage::of_group_has_button). An opened group's two buttons are enabled, a closed
//     group's show their disabled pictures. The highest opened group (group 0 when none is) carries the
//     particle, when it has a button.
//   - Either button of an opened group makes it the stage list's current group (with its first and last
//     level) and pushes the level page. No sound.
//   - Back (key 6) and backspace (key 7) close the page: the touch listener goes, the scene is popped and
//     the click sound plays. A page closes once: a second close, or a group tap, in the frame of the first
//     does nothing, so one trigger never pops a second scene.
//   - Touches are claimed by the layer and otherwise ignored; the menu handles the button taps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/page_kit.h"
#include "plat/event.h"
#include "plat/layer.h"

namespace plat {
class CharMapLabel;
class Menu;
class Node;
class Scene;
class Sprite;
class SpriteEntry;
}  // namespace plat

class VRK_LayerF3Group : public plat::Layer {
 public:
  static constexpr const char* kBackground = "background/back_group.jpg";
  static constexpr const char* kParticle = "particle/particle_group_button.plist";
  static constexpr const char* kLockFrame = "group_lock.png";
  static constexpr const char* kBadgeFrame = "group_aa1.png";
  static constexpr const char* kBadgeDisabledFrame = "group_aa2.png";
  static constexpr const char* kClickSound = page_kit::kClickSound;
  static constexpr int kZButtonMenu = 3;
  // The slots' positions on the background picture: group button and badge of each slot.
  static constexpr float kGroupSlots[4][2] = {{388, 190}, {75, 370}, {378, 535}, {370, 880}};
  static constexpr float kBadgeSlots[4][2] = {{272, 141}, {183, 288}, {291, 445}, {900, 880}};
  // The pressed picture of a button is drawn at this scale.
  static constexpr float kPressedScale = 0.9f;

  // A new scene holding a new group page; a page whose set-up fails is deleted and the scene stays empty.
  static plat::Scene* createScene();
  // The group page of a scene made by createScene (null for any other scene).
  static VRK_LayerF3Group* of_layer_of(plat::Scene* scene);
  // The group button's picture of a slot: "group_b" + slot + ".png".
  static std::string of_group_frame(int group);

  VRK_LayerF3Group() = default;
  ~VRK_LayerF3Group() override;

  bool init() override;
  void on_enter() override;

  bool on_touch_began(plat::Touch* touch, plat::Event* event) override;
  void on_touch_moved(plat::Touch* touch, plat::Event* event) override;
  void on_touch_ended(plat::Touch* touch, plat::Event* event) override;
  void onKey(plat::KeyCode code);

  void VRK_of_init_background();
  // Rebuilds every group's buttons and puts the particle on the highest opened group.
  void VRK_of_init_buttons();
  void VRK_VRK_of_init_buttons_single(int group);
  // Appends one empty slot per group of the stage list to each button list.
  void VRK_VRK_of_init_buttons_nullptr();

  // The handler of both buttons of a group: enters it (see the rules) and clears the busy flag.
  void VRK_on_button_post(int group);
  // A pulsing way into a group: the group button grows and shrinks, then the group is entered.
  void on_button(int group);
  // Enters a group as VRK_on_button_post does, leaving the busy flag alone.
  void of_start(int group);
  void of_close();

  // A character-map number label of the level map's digit pictures by kind ("text", "big", anything else
  // the little digits), centred at (x, y) on the parent at z.
  static plat::CharMapLabel* VRK_VRK_of_create_map_number(const std::string& kind, plat::Node* parent, float x,
                                                          float y, std::int32_t z, const std::string& text);

  plat::Sprite* background = nullptr;
  plat::Menu* button_menu = nullptr;
  std::vector<plat::SpriteEntry*> group_buttons;
  std::vector<plat::SpriteEntry*> badge_buttons;
  // The touch listener (kept so that closing can remove it) and the key listener.
  page_kit::Listeners listeners;
  bool busy = false;
  // Set by the first close; a closing page acts no more.
  bool closing = false;

 private:
  // The number of groups of the stage list (0 without one).
  static int group_count();
  // Sets the current group and pushes the level page, unless the page is closing or the group is unknown.
  void enter_group(int group);
};
