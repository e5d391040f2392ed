// The video continue offer: more moves or seconds for watching a rewarded video or, on every tenth level
// while the game has not been rated from here, for rating it. The board's continue trigger opens it on the
// game layer at z 999 with the game layer as listener; it reports with itself: 12 when declined or when its
// countdown runs out, 17 when the continue is granted.
//
// - The countdown bar starts at 100 % and loses 1 % at once and every 0.1 s after, so it runs out 9.9 s
//   after opening. The rate variant has no countdown: it waits for an answer.
// - `done` makes the video and rate buttons and the countdown answer at most once; the close button always
//   reports 12 (a close within the grant's wait still declines, and closing drops the pending grant).
// - The grant comes 0.5 s after the video or the rating starts, whatever the Java side does: the first call
//   of on_wait marks a continue in pub_can_goon_times (not saved) and waits; the next takes it, saves the
//   economy and reports 17. A continue already waiting there (an interrupted run, a late store answer) is
//   granted at once.
// - Rating from this offer writes "true" into kRatedFile; from then on neither this rate variant nor the
//   result panel's rate request opens again.
#pragma once

#include "dialogs/VRK_DialogPub.h"

class VRK_DialogAskGoonVedio : public VRK_DialogPub {
 public:
  static constexpr const char* kLayout = "csb_ui1/dialog_continue_video.csb";
  static constexpr const char* kRatedFile = "rate_5star";
  static constexpr std::int32_t kEndFrame = 40;
  static constexpr double kStepSeconds = 0.1;
  static constexpr double kGrantSeconds = 0.5;
  static constexpr int kRateLevelEvery = 10;

  VRK_DialogAskGoonVedio() = default;
  ~VRK_DialogAskGoonVedio() override = default;

  // Whether the rate variant opens on this 1-based level: every tenth level until the game is rated here.
  static bool is_rate_level(std::int64_t level);

  // "button_close" and the end of the countdown. The layer's own on_exit (leaving the running tree) keeps
  // its meaning.
  using plat::Layer::on_exit;
  void on_exit(plat::Ref* sender);
  // "button_vedio": plays the video and starts the grant.
  void on_goon(plat::Ref* sender);
  // "button_rate": opens the rating page, marks the game rated and starts the grant.
  void on_rate(plat::Ref* sender);
  // One countdown step.
  void of_timing();
  // The grant (see above).
  void on_wait();

  bool done = false;
  plat::LoadingBar* countdown_bar = nullptr;

 protected:
  void VRK_of_init_ui() override;

 private:
  // Once only: calls the Java method, starts the grant and sends the analytics item; false when the offer
  // was already answered.
  bool start_grant(const char* java_method, const char* analytics_item);
};
