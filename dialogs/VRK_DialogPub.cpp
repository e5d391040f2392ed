/*
 * Carries a dialog from set-up to removal and keeps the model root's open_dialogs and the play
 * trace in step with it. of_init_dialog raises the count, then lets the concrete dialog build its
 * UI through of_load_layout and the button lookup. VRK_of_close_dialog, or else the destructor,
 * lowers the count and notes the closing. The flags counted_ and closed_ keep that from happening
 * twice.
 */
#include "dialogs/VRK_DialogPub.h"

#include "bridge/VRK_PFJava.h"
#include "model/PlayTrace.h"
#include "model/VRK_CandyManager.h"
#include "plat/audio.h"
#include "plat/director.h"
#include "plat/event.h"
#include "plat/layout.h"
#include "plat/timeline.h"
#include "toolkit/ui/PUI.h"

VRK_DialogPub::~VRK_DialogPub() {
  if (closed_) return;
  count_down();
  if (!layout_file_.empty()) play_trace::close(layout_file_);
}

bool VRK_DialogPub::of_init_dialog() {
  if (!plat::Layer::init()) return false;
  // Set-up cannot report: the opener assigns the listener only after this method has returned.
  listener = nullptr;
  root = nullptr;
  close_timeline.clear();
  close_frame = kCloseFrame;
  close_mode = kCloseToEnd;
  if (g->open_dialogs < 0) g->open_dialogs = 0;
  g->open_dialogs += 1;
  counted_ = true;
  swallow_touches();
  VRK_of_init_ui();
  // Runs after VRK_of_init_ui because the background node comes with the layout.
  if (VRK_PFJava::of_is_development_window()) {
    if (plat::Node* back = PUI::VRK_of_find_by_name(this, kBackName)) back->remove_from_parent(true);
  }
  return true;
}

void VRK_DialogPub::swallow_touches() {
  plat::TouchListener* modal = plat::TouchListener::create();
  modal->set_swallow(true);
  modal->on_began = [](plat::Touch*, plat::Event*) { return true; };
  plat::Director::instance().events().add_listener(modal, this);
}

void VRK_DialogPub::count_down() {
  // A dialog whose layer set-up failed never sets counted_, so destroying it leaves the count
  // alone.
  if (!counted_) return;
  counted_ = false;
  g->open_dialogs -= 1;
}

void VRK_DialogPub::VRK_of_close_dialog() {
  if (closed_) return;
  // Set before anything else, so a call made again during the removal returns at once.
  closed_ = true;
  if (!layout_file_.empty()) play_trace::close(layout_file_);
  if (root && !VRK_PFJava::of_is_development_window()) {
    PUI::of_set_buttons_disabled(this);
    plat::Timeline* timeline = plat::Layout::load_timeline(close_timeline);
    root->run_action(timeline);
    if (close_mode == kCloseToEnd) {
      timeline->play(close_frame, -1, false);
      timeline->set_last_frame_callback([this] { remove_from_parent(true); });
      // The count falls when the animation starts, not when the layer is removed.
      count_down();
      return;
    }
  }
  remove_from_parent(true);
  count_down();
}

void VRK_DialogPub::report(VRK_DialogAction code, bool with_self) {
  if (listener) listener->doVRK_DialogAction(with_self ? this : nullptr, code);
}

void VRK_DialogPub::play_click() { g->play_sound(kClickSound); }

void VRK_DialogPub::flip_music_switch() {
  g->ib_music = !g->ib_music;
  if (g->ib_music) {
    plat::Audio::instance().play_music(kGameMusic, true);
  } else {
    plat::Audio::instance().stop_music();
  }
  g->of_save_music_switch();
}

void VRK_DialogPub::flip_sound_switch() {
  g->ib_sound = !g->ib_sound;
  g->of_save_sound_switch();
}

plat::Node* VRK_DialogPub::of_load_layout(const std::string& file, std::int32_t end_frame) {
  // Kept for the closing note; a second load would replace the name, so a dialog should load one
  // layout.
  layout_file_ = file;
  play_trace::dialog(file);
  return PUI::of_create_dialog(this, file, 0, g->scale, end_frame);
}

plat::Button* VRK_DialogPub::find_button(plat::Node* from, const std::string& name, bool effect) {
  plat::Node* node = PUI::VRK_of_find_by_name(from, name);
  plat::Button* button = node ? node->as<plat::Button>() : nullptr;
  if (button && effect) PUI::VRK_of_set_ui_button_effect(button, name);
  return button;
}
