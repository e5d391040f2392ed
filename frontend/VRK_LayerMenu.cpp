/*
 * Runs the home screen in two phases on one layer: a step-by-step preload behind a loading panel,
 * then the menu. init fills two queues; of_load_buf takes one item per call and schedules itself
 * again through a delayed action until both are empty, when VRK_of_load_buf_end swaps the panels,
 * wires the buttons and registers the listeners. The music and sound handlers flip flags in g,
 * save them and redraw the switch buttons from those flags. The daily sign-in dialog stands apart
 * from this chain: it takes its day count from g->magic and has its own entry method.
 */
#include "frontend/VRK_LayerMenu.h"

#include <charconv>
#include <utility>

#include "bridge/VRK_PFJava.h"
#include "frontend/VRK_LayerF3Group.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/audio.h"
#include "plat/director.h"
#include "plat/layout.h"
#include "plat/menu.h"
#include "plat/scene.h"
#include "plat/sprite_frame.h"
#include "plat/timeline.h"
#include "plat/ui.h"
#include "scene/game_sheets.h"
#include "toolkit/PF.h"
#include "toolkit/ui/PUI.h"
#include "toolkit/ui/screen_scene.h"

namespace {

void java(const char* method) { VRK_PFJava::VRK_of_static_call_pubfun_void(method); }

// Gives null both when no node has the name and when the node is not a button, so callers test the
// result and a layout lacking a button merely loses that function.
plat::Button* find_button(plat::Node* root, const std::string& name) {
  return dynamic_cast<plat::Button*>(PUI::VRK_of_find_by_name(root, name));
}

void show_if(plat::Node* node, bool visible) {
  if (node) node->set_visible(visible);
}

// A whole decimal count; anything else (an empty file included) reads 0.
std::int64_t read_count(const std::string& text) {
  // from_chars leaves value untouched when it finds no number or one too large, hence the starting
  // 0. It stops at the first character that is not a digit, so "12x" reads 12.
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

plat::Scene* VRK_LayerMenu::createScene() { return screen_scene::make<VRK_LayerMenu>(); }

VRK_LayerMenu* VRK_LayerMenu::of_layer_of(plat::Scene* scene) { return screen_scene::layer_of<VRK_LayerMenu>(scene); }

// The key listener is still null when the layer goes before the menu was built. Its callback
// captures this, so it must not outlive the layer.
VRK_LayerMenu::~VRK_LayerMenu() {
  remove_touch_listener();
  if (key_listener) plat::Director::instance().events().remove_listener(key_listener.get());
}

bool VRK_LayerMenu::init() {
  if (!plat::Layer::init()) return false;
  g->VRK_of_init_app_data();
  const plat::Size vs = g->visible_size;
  PUI::VRK_of_create_sprite_by_position(this, vs.width / 2, vs.height / 2, vs.width, vs.height, kBackground,
                                        kZBackground);
  loading_panel = plat::Layout::load(kLoadingLayout);
  loading_panel->set_position(0, 0);
  add_child(loading_panel, kZPanels);
  loading_panel->set_scale(g->scale_x, g->scale_y);
  // Both calls need the loading panel and each other's order: the step looks up the bar in the
  // panel and divides by the totals that the list set-up counts.
  VRK_of_init_buf_list();
  // The first step runs here, within the set-up; later ones arrive as delayed actions.
  of_load_buf();
  if (VRK_PFJava::of_static_is_yes("of_oriad_can_play")) {
    PUI::of_show_ad_ori(PUI::VRK_of_find_by_name(loading_panel, kAdSlot), nullptr);
  }
  return true;
}

void VRK_LayerMenu::VRK_of_init_buf_list() {
  // Loaded straight away and in neither queue, so it has no share in the bar's percentage.
  plat::SpriteFrameCache::instance().add_sheet(game_sheets::kParticleSheet);
  // Emptied first, so that a repeated call rebuilds the queues instead of doubling them.
  sounds_to_load.clear();
  pictures_to_load.clear();
  for (const std::string& name : game_sheets::preload_record(game_sheets::kSoundRecord)) {
    sounds_to_load.push_back(kSoundFolder + name);
  }
  for (std::string& sheet : game_sheets::picture_sheets()) pictures_to_load.push_back(std::move(sheet));
  // The totals are fixed here while the queues shrink, which is what lets of_load_buf work out the
  // progress.
  sounds_total = static_cast<std::int32_t>(sounds_to_load.size());
  pictures_total = static_cast<std::int32_t>(pictures_to_load.size());
}

void VRK_LayerMenu::of_load_buf() {
  const std::int32_t total = sounds_total + pictures_total;
  // Guards the division below. With 10 sounds and 10 sheets, 5 items left give 100 - 5 x 100 / 20
  // = 75; the call that finds both queues empty sets 100.
  if (total > 0) {
    if (auto* bar = dynamic_cast<plat::LoadingBar*>(PUI::VRK_of_find_by_name(loading_panel, kLoadingBar))) {
      const auto left = static_cast<float>(sounds_to_load.size() + pictures_to_load.size());
      bar->set_percent(100.0f - left * 100.0f / static_cast<float>(total));
    }
  }
  // One item per call hands control back to the frame loop in between, so the bar can be redrawn.
  // Sheets wait until the last sound is gone.
  if (!sounds_to_load.empty()) {
    plat::Audio::instance().preload_effect(sounds_to_load.front());
    sounds_to_load.pop_front();
    run_action(plat::act::seq(plat::act::delay(kSoundStep), plat::act::call(this, &VRK_LayerMenu::of_load_buf)));
  } else if (!pictures_to_load.empty()) {
    PUI::of_add_cache(pictures_to_load.front());
    pictures_to_load.pop_front();
    run_action(plat::act::seq(plat::act::delay(kSheetStep), plat::act::call(this, &VRK_LayerMenu::of_load_buf)));
  } else {
    // Nothing schedules of_load_buf again from here, so the chain ends and the menu is built once.
    run_action(plat::act::seq(plat::act::delay(kMenuDelay),
                              plat::act::call(this, &VRK_LayerMenu::VRK_of_load_buf_end)));
  }
}

void VRK_LayerMenu::VRK_of_load_buf_end() {
  // Sent whether or not init showed the ad, since that answer is not kept.
  java("of_oriad_hide");
  show_if(loading_panel, false);

  menu_panel = plat::Layout::load(kMenuLayout);
  menu_panel->set_position(0, 0);
  menu_panel->set_scale(g->scale_x, g->scale_y);
  add_child(menu_panel, kZPanels);
  plat::Timeline* timeline = plat::Layout::load_timeline(kMenuLayout);
  menu_panel->run_action(timeline);
  timeline->play(0, -1, false);

  if (plat::Button* play = find_button(menu_panel, "button_play")) {
    play->add_click_listener(this, &VRK_LayerMenu::on_play);
    // One cycle lasts 0.5 + 1.0 + 0.5 = 2 s. Width and height change in opposite directions, and
    // the cycle ends at scale 1, where it began, so the repeats join without a jump.
    play->run_action(plat::act::repeat_forever(plat::act::seq(plat::act::scale_to(0.5, 1.03f, 0.97f),
                                                              plat::act::scale_to(1.0, 0.97f, 1.03f),
                                                              plat::act::scale_to(0.5, 1.0f, 1.0f))));
  }
  music_on = find_button(menu_panel, "button_music1");
  music_off = find_button(menu_panel, "button_music2");
  sound_on = find_button(menu_panel, "button_sound1");
  sound_off = find_button(menu_panel, "button_sound2");
  // Both buttons of a pair share one handler, because on_music and on_sound flip the flag
  // whichever was pressed.
  for (plat::Button* b : {music_on, music_off}) {
    if (b) b->add_click_listener(this, &VRK_LayerMenu::on_music);
  }
  for (plat::Button* b : {sound_on, sound_off}) {
    if (b) b->add_click_listener(this, &VRK_LayerMenu::on_sound);
  }
  // Comes after the four lookups, as it sets the visibility of the buttons they found.
  VRK_of_set_ms_buttons();
  if (plat::Button* rate = find_button(menu_panel, "button_rate")) {
    rate->add_click_listener(this, &VRK_LayerMenu::on_rate);
  }
  if (plat::Button* rank = find_button(menu_panel, "button_rank")) {
    rank->add_click_listener(this, &VRK_LayerMenu::on_rank);
  }

  add_touch_listener();
  key_listener = plat::KeyListener::create();
  key_listener->on_released = [this](plat::KeyCode code, plat::Event*) { onKey(code); };
  plat::Director::instance().events().add_listener(key_listener.get(), this);

  plat::Menu* menu = plat::Menu::create();
  menu->set_position(0, 0);
  add_child(menu, kZPanels);
  auto* icon = plat::ImageEntry::create(kIconAdImage, kIconAdImage, kIconAdImage);
  icon->set_callback(this, &VRK_LayerMenu::on_iconad);
  const float sx = g->scale_x;
  // With a scale of 1 the x is 40 - 10000 = -9960. The visibility set below follows the Java
  // side's answer but does not change this position.
  PUI::of_set_menuitemimage(menu, 40 * sx + kIconAdOffscreen, g->visible_size.height - 40 * sx, kZIconAd, icon);
  icon->set_scale(0.5f * sx);
  icon->set_name(kIconAdName);
  icon->set_visible(VRK_PFJava::of_static_is_yes("of_iconad_can_play"));
  // The entry already stands at 0.5 x sx, so the first second of the first cycle changes nothing;
  // after that it swings between 0.5 and 0.6 times sx.
  icon->run_action(plat::act::repeat_forever(
      plat::act::seq(plat::act::scale_to(1.0, 0.5f * sx), plat::act::scale_to(1.0, 0.6f * sx))));

  run_action(plat::act::seq(plat::act::delay(kRunCounterDelay),
                            plat::act::call(this, &VRK_LayerMenu::of_google_sign_auto)));
  if (g->ib_music) plat::Audio::instance().play_music(kStartMusic, true);
}

// Does no more than count runs, whatever its name suggests: a stored "7" becomes "8".
void VRK_LayerMenu::of_google_sign_auto() {
  const std::int64_t runs = read_count(PF::read_string(kRunCounterFile)) + 1;
  PF::save_string(kRunCounterFile, std::to_string(runs));
}

// ---- Listeners ----

void VRK_LayerMenu::add_touch_listener() {
  // An existing registration is kept rather than doubled. A layer that is not running gets none
  // here, as on_enter calls this again once the menu is built.
  if (touch_listener || !is_running()) return;
  touch_listener = listen_to_touches();
}

void VRK_LayerMenu::remove_touch_listener() {
  if (!touch_listener) return;
  plat::Director::instance().events().remove_listener(touch_listener.get());
  // The empty pointer marks the listener as gone: a second removal, such as the destructor's after
  // on_exit, does nothing, and the next on_enter can register afresh.
  touch_listener.reset();
}

void VRK_LayerMenu::on_enter() {
  // The base call goes first because add_touch_listener refuses a layer that is not running.
  plat::Layer::on_enter();
  // menu_panel is null until loading ends, so it doubles as the sign that the menu is built.
  if (menu_panel) add_touch_listener();
}

void VRK_LayerMenu::on_exit() {
  plat::Layer::on_exit();
  remove_touch_listener();
}

bool VRK_LayerMenu::on_touch_began(plat::Touch*, plat::Event*) { return true; }
void VRK_LayerMenu::on_touch_moved(plat::Touch*, plat::Event*) {}
void VRK_LayerMenu::on_touch_ended(plat::Touch*, plat::Event*) {}

void VRK_LayerMenu::onKey(plat::KeyCode code) {
  if (code == plat::KeyCode::Back || code == plat::KeyCode::Backspace) java("of_exit");
}

// ---- Buttons ----

void VRK_LayerMenu::play_click() { g->play_sound(kClickSound); }

void VRK_LayerMenu::on_play(plat::Ref*) {
  // The model is set up first, since the flag and the score below come from g->stage. from_menu is
  // set before the push so that the group page is created with it in place.
  g->of_init_model(kStageList);
  if (g->stage) g->stage->from_menu = true;
  plat::Director::instance().push_scene(VRK_LayerF3Group::createScene());
  play_click();
  // Read after the push and sent as 0 when there is no stage list.
  const std::int64_t progress = g->stage ? g->stage->max_index : 0;
  VRK_PFJava::of_static_call_submit_score(0, progress, false);
}

void VRK_LayerMenu::on_music(plat::Ref*) {
  g->ib_music = !g->ib_music;
  auto& audio = plat::Audio::instance();
  if (g->ib_music) {
    // Switching music on here starts kSwitchMusic, a different track from the kStartMusic that the
    // menu build plays.
    audio.play_music(kSwitchMusic, true);
  } else {
    audio.stop_music();
  }
  g->of_save_music_switch();
  play_click();
  VRK_of_set_ms_buttons();
}

void VRK_LayerMenu::on_sound(plat::Ref*) {
  // Flipped before the click is requested, so g->play_sound runs with the new setting in force.
  g->ib_sound = !g->ib_sound;
  VRK_of_set_ms_buttons();
  g->of_save_sound_switch();
  play_click();
}

// Each pair is driven by one flag and its negation, so one button of the pair is shown at a time.
// It reads g alone, so it serves both the menu build and each switch.
void VRK_LayerMenu::VRK_of_set_ms_buttons() {
  show_if(music_on, g->ib_music);
  show_if(music_off, !g->ib_music);
  show_if(sound_on, g->ib_sound);
  show_if(sound_off, !g->ib_sound);
}

void VRK_LayerMenu::on_rate(plat::Ref*) { java("of_rate"); }
void VRK_LayerMenu::on_rank(plat::Ref*) { VRK_PFJava::of_static_show_leaderboard(); }
void VRK_LayerMenu::on_iconad(plat::Ref*) { java("of_iconad_play"); }
void VRK_LayerMenu::on_close(plat::Ref*) { java("of_exit"); }
void VRK_LayerMenu::on_help(plat::Ref*) {}
void VRK_LayerMenu::on_facebook(plat::Ref*) {}
void VRK_LayerMenu::on_facebook_set(plat::Ref*) {}
std::string VRK_LayerMenu::VRK_of_facebook_callback(int, const std::string&) { return ""; }

// ---- Daily sign-in ----

plat::Node* VRK_LayerMenu::VRK_VRK_of_everyday_sign_show() {
  const std::int32_t count = g->magic->of_everyday_signed_count();
  if (count < 0) return nullptr;
  const char* layout = count == 0 ? kSignInFirstLayout : kSignInDailyLayout;
  plat::Node* dialog = PUI::of_create_dialog(this, layout, kZSignIn, g->scale_x, kSignInEndFrame);
  if (count > 0) {
    plat::Node* checked = PUI::VRK_of_find_by_name(dialog, "node_checked");
    plat::Node* frame = PUI::VRK_of_find_by_name(dialog, "node_checked_frame");
    // Award names count from 0 while the count starts at 1, so a count of 3 puts the marks on
    // "daily_award2".
    plat::Node* today = PUI::VRK_of_find_by_name(dialog, "daily_award" + std::to_string(count - 1));
    // Both marks move together or not at all; if one of the three nodes is lacking, they stay
    // where the layout has them.
    if (checked && frame && today) {
      checked->set_position(today->position());
      frame->set_position(today->position());
    }
    // Stops short of the marked day: a count of 3 dims days 0 and 1, and a count of 1 dims none.
    for (std::int32_t i = 0; i <= count - 2; ++i) {
      if (plat::Node* day = PUI::VRK_of_find_by_name(dialog, "daily_award" + std::to_string(i))) {
        day->set_opacity(kSignedDayOpacity);
      }
    }
  }
  if (plat::Button* get = find_button(dialog, "button_get_it")) {
    // The button was looked up inside this dialog, so the captured pointer is the root of the
    // button's own tree.
    get->add_click_listener([this, dialog](plat::Ref*) { VRK_VRK_on_ereryday_sign_do(dialog); });
    PUI::VRK_of_set_ui_button_effect(get, "button_get_it");
  }
  if (plat::Button* close = find_button(dialog, "button_close")) {
    close->add_click_listener([dialog](plat::Ref*) { dialog->remove_from_parent(true); });
    PUI::VRK_of_set_ui_button_effect(close, "button_close");
  }
  return dialog;
}

void VRK_LayerMenu::VRK_VRK_on_ereryday_sign_do(plat::Node* dialog) {
  // The dialog is not touched after its removal, and a null one skips only the removal: the
  // sign-in is still carried out.
  if (dialog) dialog->remove_from_parent(true);
  g->magic->VRK_of_everyday_signed_do();
}
