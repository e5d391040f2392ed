// The rate dialog: rate the game or send a suggestion by e-mail. The result panel and the game scene open it
// on the game layer at z 999 without a listener; the level map opens it with itself as listener. It reports
// without itself (20, then it closes itself); without a listener its buttons only do their own steps.
#pragma once

#include "dialogs/VRK_DialogPub.h"

class VRK_DialogRate : public VRK_DialogPub {
 public:
  static constexpr const char* kLayout = "csb_ui1/dialog_rate.csb";
  static constexpr std::int32_t kEndFrame = 40;

  VRK_DialogRate() = default;
  ~VRK_DialogRate() override = default;

  // Reports 20 with no dialog (when a listener is set), closes the dialog, then plays the click.
  void on_close(plat::Ref* sender);
  // Asks the Java side to open the rating page, then on_close.
  void on_likeit(plat::Ref* sender);
  // Asks the Java side for a suggestion mail; the dialog stays open and plays no sound.
  void on_email(plat::Ref* sender);

 protected:
  void VRK_of_init_ui() override;
};
