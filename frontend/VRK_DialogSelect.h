// The level-select dialog, shown before a level starts (the model has prepared the level): the level's
// goals, whether moves or time limit it, a social panel and play and close. It reports with itself: play
// sends 0 and close sends 1, and the listener closes it. With no listener play does nothing and close
// closes the dialog itself (there is no one else to), both with the click sound.
//
// Goals: goal i of the current goal list stands in "panel_target" at (10 + 120 x (i mod 2), 55 - 40 x
// (i / 2)): two columns, rows 40 apart going down; its icon at scale 0.25 (the jelly icon at 0.2) and its
// needed amount in the small goal digits 16 units to its right, drawn from its left edge.
//
// Social panel ("panel_pub2", hidden while the social channel is off): the friends list while the channel
// says the player is logged in (code 770 answers exactly "true"), otherwise the login button; the three
// best friends of the ranking with their pictures (the channel's answer to code 778 with their id when it
// is longer than 4 characters, else a question-mark picture) and their scores (empty unless above 0).
// A login looks at the panel again after 0.5 s and at the ranking after 1 s.
#pragma once

#include <string>

#include "dialogs/VRK_DialogPub.h"

class VRK_DialogSelect : public VRK_DialogPub {
 public:
  static constexpr const char* kLayout = "csb_ui1/dialog_select.csb";
  static constexpr std::int32_t kEndFrame = 40;
  static constexpr float kRaise = 100;  // the layout stands this much (times the scale) above the centre
  static constexpr const char* kGoalDigits = "target_gaming";
  static constexpr const char* kUnknownPicture = "panel/target_wenhao.png";
  static constexpr int kFriendsShown = 3;
  static constexpr float kPanelRecheck = 0.5f;
  static constexpr float kRankingRecheck = 1.0f;

  VRK_DialogSelect() = default;
  ~VRK_DialogSelect() override = default;

  void on_close(plat::Ref* sender);
  void on_play(plat::Ref* sender);
  void on_facebook_login(plat::Ref* sender);
  void on_facebook_add(plat::Ref* sender);

  void VRK_VRK_of_init_targets();
  void of_set_facebook();
  void of_facebook_leaderboard();

  // Booster operations that nothing calls; they do nothing.
  void of_init_magic() {}
  void VRK_of_init_magic_button(const std::string& /*name*/, float /*x*/, float /*y*/) {}
  void of_refresh() {}
  void on_magic(const std::string& /*name*/) {}

  // Where goal i stands in the goal panel.
  static plat::Vec2 goal_position(int i);

  plat::Node* panel_target = nullptr;

 protected:
  void VRK_of_init_ui() override;
};
