// The reward dialogs: the daily task, the star gift and the thanks gift. Each reports without itself and then
// closes itself (the dialog base's rules).
//
// VRK_DialogDailyTask shows today's task: its kind (the last of these that holds: a win target of 1 or more
// gives "0", a play target "1", a booster-use target "2", a 3-star target "3"; "0" when none holds) with its
// target and progress. "button_get_it" shows only while the task can be claimed: a target above 0 reached
// and not claimed today. The claim adds kTaskCoins coins and saves the economy, marks the task claimed and
// saves it, reports action_dialog_exit, closes and plays the award sound. Close reports the same, silently.
//
// VRK_DialogStarGift shows the first tier of the star-gift ladder not claimed yet, the stars it needs
// against the stars of every level, and its rewards. "button_get_it" shows only while that tier's stars are
// reached (never once every tier is claimed). The claim adds the tier's coins and boosters and saves the
// economy, marks the tier claimed and saves the task file, and plays the award sound; then, as close does, it
// reports action_dialog_exit, closes and plays the click.
//
// VRK_DialogThanks adds one of each of the five boosters on "button_get_it" (each press; the buttons are
// disabled at once), plays the gift box and, kParticleSeconds later, its particles, and kEndSeconds after
// the press reports action_thanks_getit and closes.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/VRK_DialogPub.h"

class VRK_VRK_CandyTask;
class VRK_VRK_VRK_CandyTaskStarGiftOne;

class VRK_DialogDailyTask : public VRK_DialogPub {
 public:
  static constexpr const char* kLayout = "csb_ui1/dialog_login_dailytask.csb";
  static constexpr std::int32_t kEndFrame = 40;
  static constexpr std::int64_t kTaskCoins = 10;
  static constexpr int kKinds = 4;

  // What the dialog shows of a task: the kind's digit, the target and the progress.
  struct Shown {
    int kind = 0;
    std::int64_t target = 0;
    std::int64_t progress = 0;
  };
  static Shown of_task_shown(const VRK_VRK_CandyTask& task);
  // The task's reward can be taken now.
  static bool of_can_claim(const VRK_VRK_CandyTask& task);

  ~VRK_DialogDailyTask() override = default;
  using VRK_DialogPub::on_exit;  // the engine's leaving of the scene
  // "button_close".
  void on_exit(plat::Ref* sender);
  void on_get_it(plat::Ref* sender);

 protected:
  void VRK_of_init_ui() override;
};

class VRK_DialogStarGift : public VRK_DialogPub {
 public:
  static constexpr const char* kLayout = "csb_ui1/dialog_login_stargiftbag.csb";
  static constexpr std::int32_t kEndFrame = 40;
  static constexpr float kRewardY = 52;
  static constexpr float kRewardCountY = 36;
  static constexpr float kRewardScale = 0.5f;

  // The tier shown now (the first one not claimed), or null when every tier is claimed.
  static VRK_VRK_VRK_CandyTaskStarGiftOne* of_tier_shown();
  // The shown tier's stars are reached.
  static bool of_can_claim();
  // Where the rewards of a tier with n rewards above 0 start, and the step between them.
  static float of_first_x(std::int64_t n);
  static float of_step(std::int64_t n);

  ~VRK_DialogStarGift() override = default;
  using VRK_DialogPub::on_exit;  // the engine's leaving of the scene
  // "button_close"; the claim ends with it.
  void on_exit(plat::Ref* sender);
  void on_get_it(plat::Ref* sender);
  // Lays out the tier's rewards on `panel`.
  void VRK_VRK_of_init_ui_gifts(plat::Node* panel, const VRK_VRK_VRK_CandyTaskStarGiftOne& tier);

 protected:
  void VRK_of_init_ui() override;
};

class VRK_DialogThanks : public VRK_DialogPub {
 public:
  static constexpr const char* kLayout = "csb_ui_dialog/dialog_thanks.csb";
  static constexpr std::int32_t kEndFrame = 40;
  static constexpr double kParticleSeconds = 0.5;
  static constexpr double kEndSeconds = 3.9;
  static constexpr const char* kGiftBoosters[5] = {"hammer", "cross", "exchange", "reset", "same"};

  ~VRK_DialogThanks() override = default;
  void on_getit(plat::Ref* sender);
  void of_play_par();
  void on_getit_end();
  // Reports action_thanks_close, closes and plays the click; no button calls it.
  void on_close(plat::Ref* sender);

 protected:
  void VRK_of_init_ui() override;
};
