// The dialog base and the listener protocol.
//
// Every dialog is a VRK_DialogPub: an engine layer that loads one layout file, binds its buttons to its own
// member functions and reports what the player chose to a VRK_DialogListener as a VRK_DialogAction code.
//
// Opening a dialog (VRK_of_open_dialog below does exactly this):
//   1. allocate the concrete dialog without throwing (nothing opens when that fails);
//   2. run its set-up, of_init_dialog (init() is the same call); a failed set-up deletes the object and
//      opens nothing; otherwise the engine's reference counting takes it (autorelease);
//   3. set `listener` (the opener's listener base, or null) and `parent` (the node it is added to);
//   4. add it to `parent` at its z order (pause 10; coin shop from an offer 9; most dialogs 999).
//
// Counting: the model root's `open_dialogs` counts the dialogs that are open; the game scene refuses to pause
// while it is 1 or more. The set-up raises it (a negative count is first taken as 0); it falls by one
// exactly once per dialog: at the first VRK_of_close_dialog, or when a dialog that was never closed is
// destroyed (it died with its parent). Closing a dialog a second time does nothing at all.
//
// Modality: while a dialog runs it claims and swallows every touch that its own buttons and menus do not
// take first, so nothing beneath it (drawn before it) sees the touch. Nodes drawn after the dialog (a
// higher z in the same parent, or a dialog it opened on itself) still come first.
//
// Reporting (each dialog uses one convention per code):
//   - with itself: the dialog passes itself and leaves the closing to the listener, which calls
//     VRK_of_close_dialog on it (pause 8, 9, 10; continue offers 12 to 17; level select 0, 1; buy booster
//     11). A listener must not use the dialog's fields after closing it.
//   - without itself: the dialog passes null and closes itself right after the call (rate 20, thanks 18 and
//     19, settings, daily task, help, star gift and slot machine 21).
//   - a dialog whose `listener` is null reports nothing; its buttons still run their other steps.
//
// Layouts: loaded with of_load_layout (PUI::of_create_dialog, noted in the play trace) onto the dialog
// itself at z 0, scaled by the model root's `scale`, centred, their timeline played once to an end frame.
// Every layout holds a darkening background node "sprite_dialog_back", which is removed in the development
// window (a visible size under 241 x 321).
// Button clicks play kClickSound through the model root where each dialog says so.
#pragma once

#include <cstdint>
#include <new>
#include <string>

#include "plat/layer.h"
#include "plat/ui.h"

class VRK_DialogPub;

// The action codes a dialog reports. 3 and 4 are never sent.
enum VRK_DialogAction : std::int32_t {
  action_select_play = 0,        // level select, play
  action_select_close = 1,       // level select, close
  action_shop_close = 2,         // coin, lives and discount shops, close
  action_finish_retry = 5,       // result panel, retry
  action_finish_menu = 6,        // result panel, home and group
  action_finish_next = 7,        // result panel, next
  action_pause_resume = 8,       // pause, resume
  action_pause_menu = 9,         // pause, home (a life is spent)
  action_pause_retry = 10,       // pause, retry (a life is spent)
  action_buy_magic_close = 11,   // buy booster, close
  action_goon_exit = 12,         // continue offer declined or run out
  action_goon_move = 13,         // moves offer paid with coins
  action_goon_move_bought = 14,  // moves offer after a store purchase
  action_goon_time = 15,         // time offer paid with coins
  action_goon_time_bought = 16,  // time offer after a store purchase
  action_goon_video = 17,        // video or rate offer
  action_thanks_getit = 18,      // thanks, take the gift
  action_thanks_close = 19,      // thanks, close
  action_rate_close = 20,        // rate, close and like-it
  action_dialog_exit = 21,       // settings, daily task, help, star gift, slot machine
};

// What a dialog reports to. A listening class derives from its engine layer first and from this second.
class VRK_DialogListener {
 public:
  // `dialog` is the reporting dialog (reports with itself) or null (reports without itself).
  virtual void doVRK_DialogAction(VRK_DialogPub* dialog, VRK_DialogAction code) = 0;

 protected:
  // Listeners are never destroyed through this base.
  ~VRK_DialogListener() = default;
};

class VRK_DialogPub : public plat::Layer {
 public:
  static constexpr const char* kClickSound = "music/sound_button_clicked.ogg";
  static constexpr const char* kBackName = "sprite_dialog_back";
  static constexpr std::int32_t kCloseFrame = 45;
  static constexpr std::int64_t kCloseToEnd = -1;

  // Lowers the open-dialog count when the dialog was never closed.
  ~VRK_DialogPub() override;

  // The set-up: the layer's own, then the fields, the count, VRK_of_init_ui and, in the development
  // window, the removal of "sprite_dialog_back". False only when the layer's set-up fails (then nothing
  // was counted).
  virtual bool of_init_dialog();
  bool init() override final { return of_init_dialog(); }

  // Closes the dialog: removes it from its parent with clean-up (its pending actions go with it) and
  // lowers the open-dialog count. Only the first call acts.
  void VRK_of_close_dialog();
  bool closed() const { return closed_; }

  // Reports `code` to the listener, when there is one: with the dialog itself or, when `with_self` is
  // false, with null.
  void report(VRK_DialogAction code, bool with_self);
  // The click sound through the model root (silent while sound is off).
  static void play_click();

  // The music and sound switches that dialogs show: each flips the model root's switch and writes it to its
  // settings file at once; the music one also starts the game music looped, or stops it (kept loaded).
  static constexpr const char* kGameMusic = "music/music_gaming.ogg";
  static void flip_music_switch();
  static void flip_sound_switch();

  plat::Layer* parent = nullptr;             // the node the dialog was added to; not owned
  VRK_DialogListener* listener = nullptr;    // receiver of the codes, may be null
  plat::Node* root = nullptr;                // node a closing timeline would run on; nothing sets it
  std::string close_timeline;                // layout file of that timeline
  std::int32_t close_frame = kCloseFrame;    // first frame of the closing animation
  std::int64_t close_mode = kCloseToEnd;     // -1: play the closing timeline to its end, then remove

 protected:
  VRK_DialogPub() = default;
  // Builds the dialog's UI; called once, from the set-up.
  virtual void VRK_of_init_ui() = 0;

  // The first button called `name` below `from` (depth first), given its one click listener: `handler` of
  // this dialog, and the button hook when `effect` is set. Null, and nothing bound, when the layout has no
  // such button.
  template <class D>
  plat::Button* bind_button(plat::Node* from, const std::string& name, void (D::*handler)(plat::Ref*),
                            bool effect = false) {
    plat::Button* button = find_button(from, name, effect);
    if (button) button->add_click_listener(static_cast<D*>(this), handler);
    return button;
  }
  static plat::Button* find_button(plat::Node* from, const std::string& name, bool effect = false);
  // Loads the dialog's layout onto the dialog at z 0 with the model root's scale, centred, its timeline played
  // once to `end_frame`, and notes the file for the play trace (its opening now, its closing later).
  plat::Node* of_load_layout(const std::string& file, std::int32_t end_frame);

 private:
  void swallow_touches();
  void count_down();

  std::string layout_file_;  // the layout of_load_layout loaded, for the play trace
  bool counted_ = false;  // the set-up raised the count and nothing has lowered it for this dialog yet
  bool closed_ = false;
};

// Opens a dialog of type T on `parent` at z, with `listener` (may be null), following the creation steps
// above. Null when allocation or the set-up failed; the opener carries on.
template <class T>
T* VRK_of_open_dialog(plat::Layer* parent, VRK_DialogListener* listener, int z) {
  T* dialog = new (std::nothrow) T();
  if (!dialog) return nullptr;
  if (!dialog->of_init_dialog()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  dialog->listener = listener;
  dialog->parent = parent;
  if (parent) parent->add_child(dialog, z);
  return dialog;
}
