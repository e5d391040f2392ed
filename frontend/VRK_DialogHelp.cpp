/*
 * Walks a row of help pages forward with one counter, page, as the only state. Building the dialog
 * takes the first step itself by calling on_next, so opening and turning share one path. Running
 * past the last slot goes on to on_exit.
 */
#include "frontend/VRK_DialogHelp.h"

#include <string>

#include "model/VRK_CandyManager.h"
#include "toolkit/ui/PUI.h"

VRK_DialogHelp* VRK_DialogHelp::make(plat::Layer* parent, std::int32_t z, VRK_DialogListener* listener) {
  return VRK_of_open_dialog<VRK_DialogHelp>(parent, listener, z);
}

void VRK_DialogHelp::VRK_of_init_ui() {
  // Must be -1 before the closing on_next call, which raises it to 0 and shows the first page.
  page = -1;
  plat::Node* layout = of_load_layout(kLayout, kEndFrame);
  if (layout) layout->set_position_y(layout->position().y + kRaise * g->scale);
  bind_button(layout, "button_close", &VRK_DialogHelp::on_exit, true);
  button_next = bind_button(layout, "button_next", &VRK_DialogHelp::on_next, true);
  button_ok = bind_button(layout, "button_ok", &VRK_DialogHelp::on_next, true);
  for (std::size_t i = 0; i < kPageCount; ++i)
    pages[i] = PUI::VRK_of_find_by_name(layout, "help_page" + std::to_string(i + 1));
  on_next(nullptr);
}

void VRK_DialogHelp::on_next(plat::Ref*) {
  ++page;
  const auto count = static_cast<std::int64_t>(pages.size());
  for (std::int64_t i = 0; i < count; ++i)
    if (pages[i]) pages[i]->set_visible(i == page);
  if (button_next) button_next->set_visible(page < count - 1);
  if (button_ok) button_ok->set_visible(page >= count - 1);
  // With 7 slots, page 6 is the last one shown; the next press makes page 7, hides them all and
  // leaves through on_exit, which plays the click itself.
  if (page < count) {
    play_click();
  } else {
    on_exit(nullptr);
  }
}

void VRK_DialogHelp::on_exit(plat::Ref*) {
  report(action_dialog_exit, false);
  VRK_of_close_dialog();
  play_click();
}
