// The help dialog: up to seven pages ("help_page1" .. "help_page7" of its layout) shown one at a time,
// walked forward only. "button_next" shows on every page but the last, "button_ok" on the last; next and
// ok both turn the page, and turning past the last page closes the dialog. A page the layout lacks keeps
// its slot empty: nothing is shown for it. Opening shows the first page with the click sound. Closing
// reports 21 without the dialog (when a listener is set), then the dialog closes itself.
#pragma once

#include <array>
#include <cstdint>

#include "dialogs/VRK_DialogPub.h"

class VRK_DialogHelp : public VRK_DialogPub {
 public:
  static constexpr const char* kLayout = "csb_ui1/dialog_help.csb";
  static constexpr std::int32_t kEndFrame = 40;
  static constexpr float kRaise = 100;  // the layout stands this much (times the scale) above the centre
  static constexpr std::size_t kPageCount = 7;

  VRK_DialogHelp() = default;
  ~VRK_DialogHelp() override = default;

  // Opens a help dialog on `parent` at z with `listener` (may be null); null when it cannot be made.
  static VRK_DialogHelp* make(plat::Layer* parent, std::int32_t z, VRK_DialogListener* listener);

  void on_next(plat::Ref* sender);
  // "button_close". The layer's own on_exit (leaving the running tree) keeps its meaning.
  using plat::Layer::on_exit;
  void on_exit(plat::Ref* sender);

  std::int64_t page = -1;  // the page shown; -1 before the first
  plat::Button* button_next = nullptr;
  plat::Button* button_ok = nullptr;
  std::array<plat::Node*, kPageCount> pages{};

 protected:
  void VRK_of_init_ui() override;
};
