/*
 * Builds the result panel within the constructor, then leaves it to timed actions and button
 * clicks. The constructor settles the two ad flags first, because the layout is chosen by one of
 * them, and VRK_of_init_ui then takes the win or the fail branch. Both branches start with
 * load_layout, which sets the `panel_root` that the binding, the stars and the delays work on. The
 * delayed steps run as actions of that node, so they depend on it staying alive. Score, stars and
 * level are read from the model root, and the layer gets the outcome of a click as an action code.
 */
#include "scene/VRK_PanelFinish.h"

#include "bridge/VRK_PFJava.h"
#include "dialogs/VRK_DialogPub.h"
#include "dialogs/VRK_DialogRate.h"
#include "model/PlayTrace.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/audio.h"
#include "plat/director.h"
#include "plat/label.h"
#include "plat/layout.h"
#include "plat/particle_system.h"
#include "plat/sprite.h"
#include "plat/timeline.h"
#include "plat/ui.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_PanelUp.h"
#include "toolkit/PF.h"
#include "toolkit/ui/PUI.h"

namespace {

// A caption may be a text widget or a plain label. A null node fails both casts, so a layout
// without that caption is passed over.
void set_text(plat::Node* node, const std::string& text) {
  if (auto* widget = dynamic_cast<plat::TextWidget*>(node)) widget->set_string(text);
  else if (auto* label = dynamic_cast<plat::Label*>(node)) label->set_string(text);
}

// A name that is not found, or that belongs to something other than a button, gets no handler and
// raises no error.
void bind(plat::Node* root, const char* name, VRK_PanelFinish* panel, void (VRK_PanelFinish::*handler)(plat::Ref*)) {
  if (auto* button = dynamic_cast<plat::Button*>(PUI::VRK_of_find_by_name(root, name))) {
    button->add_click_listener(panel, handler);
  }
}

void java(const std::string& method) { VRK_PFJava::VRK_of_static_call_pubfun_void(method); }

// Without a target this gives 0, so no star shows, no coin is paid and no 3-star win is counted.
std::int64_t stars_of_level() { return g->target ? g->target->stars : 0; }

// Reports a result-panel code to the game layer after the click. The report may retire the panel, so only
// the layer, kept before, is used.
void report(VRK_LayerGame* layer, VRK_DialogAction code) {
  g->play_sound(VRK_DialogPub::kClickSound);
  // A default-constructed panel has no layer; its buttons then only make the click sound.
  if (layer) layer->doVRK_DialogAction(nullptr, code);
}

}  // namespace

// A missing target counts as a loss, so the fail layout opens.
bool VRK_PanelFinish::won() { return g->target && g->target->is_passed(); }

VRK_PanelFinish::VRK_PanelFinish(VRK_LayerGame* layer) : layer_game(layer) {
  full_ad_requested = false;
  show_native_ad = false;
  VRK_PFJava::of_static_call_long("of_get_full_ad_radio");
  const bool rate_level = g->level == kRateLevel;
  if (!rate_level) {
    java(won() ? "of_show_full_ad_0_succ" : "of_show_full_ad_0_fail");
    // Set before the layout is built: the native ad choice below and the end of the layout's
    // timeline both read it.
    full_ad_requested = true;
  }
  const bool with_full = VRK_PFJava::of_static_is_yes("of_oriad_can_play_with_full");
  const bool native = VRK_PFJava::of_static_is_yes("of_oriad_can_play");
  // For example, on level 3 the full-screen ad has been requested, so a native ad that cannot play
  // with one leaves the flag false and the layout without the ad frame is loaded.
  if (native && (with_full || !full_ad_requested)) show_native_ad = true;
  if (rate_level) show_native_ad = false;
  // Has to follow the flag, which picks the layout file, and precede the ad call, which looks for
  // its frame under `panel_root`.
  VRK_of_init_ui();
  if (show_native_ad) PUI::of_show_ad_ori(PUI::VRK_of_find_by_name(panel_root, kAdFrame), layer_game);
}

// Needs a non-null layer, since the layer is used here without a check; its board panel and HUD
// may be missing.
void VRK_PanelFinish::VRK_of_init_ui() {
  if (layer_game->panel_game && layer_game->panel_game->board_root) {
    layer_game->panel_game->board_root->set_visible(false);
  }
  if (layer_game->panel_up && layer_game->panel_up->panel_root) layer_game->panel_up->panel_root->set_visible(false);

  const bool passed = won();
  if (passed) {
    of_init_succ();
    if (g->ib_music) plat::Audio::instance().play_music(kWinMusic, false);
    VRK_PFJava::of_static_call_submit_score(0, g->level, false);
    // The call goes to the layer but the wait runs on the panel's node, so the fireworks do not
    // start if that node is removed within the delay.
    panel_root->run_action(plat::act::seq(plat::act::delay(kFireworksDelay),
                                          plat::act::call(layer_game, &VRK_LayerGame::of_play_yuanhua,
                                                          kFireworkBursts)));
  } else {
    of_init_fail();
    if (g->ib_music) plat::Audio::instance().play_music(kFailMusic, false);
  }

  // A loss raises only the play count, a win with two stars the play and win counts, a win with
  // three stars all three. Without a task nothing is counted or saved.
  if (VRK_VRK_CandyTask* task = g->task.get()) {
    task->today_real_play += 1;
    if (passed) {
      task->today_real_succ += 1;
      if (stars_of_level() == 3) task->today_real_3star += 1;
    }
    task->of_save();
  }
  play_trace::panel(passed);
}

// Must run before anything is bound or looked up, because it is what sets `panel_root`.
void VRK_PanelFinish::load_layout(const char* file) {
  panel_root = plat::Layout::load(file);
  layer_game->add_child(panel_root, kZ);
  panel_root->set_scale(g->scale, g->scale_y);
  panel_root->set_position(0, 0);
  plat::Timeline* timeline = plat::Layout::load_timeline(file);
  // The lambda holds a bare `this`, so the panel must outlive the timeline running on its root.
  timeline->set_last_frame_callback([this] { of_play_ad_full(); });
  panel_root->run_action(timeline);
  timeline->play(0, -1, false);

  if (g->stage) {
    set_text(PUI::VRK_of_find_by_name(panel_root, "label_level"),
             g->stage->of_get_game_group_level_string(static_cast<int>(g->level)));
  }
  if (g->target) {
    set_text(PUI::VRK_of_find_by_name(panel_root, "label_score"),
             std::to_string(g->target->progress[VRK_CandyTarget::slot_score]));
  }
  // Every star starts hidden, and of_init_succ schedules only the earned ones to appear. The null
  // check lets through a layout that has no stars.
  for (const Star& star : kStars) {
    if (plat::Node* node = PUI::VRK_of_find_by_name(panel_root, star.node)) node->set_visible(false);
  }
}

void VRK_PanelFinish::of_init_succ() {
  load_layout(show_native_ad ? kWinLayoutWithAd : kWinLayout);
  panel_root->run_action(plat::act::seq(plat::act::delay(kThanksDelay),
                                        plat::act::call(this, &VRK_PanelFinish::VRK_VRK_on_succ_play_rate_thanks)));

  bind(panel_root, "button_retry", this, &VRK_PanelFinish::on_retry);
  bind(panel_root, "button_next", this, &VRK_PanelFinish::on_next);
  bind(panel_root, "button_home", this, &VRK_PanelFinish::on_menu);
  const bool next_open = g->stage && g->stage->of_can_open_next(g->level);
  // The button is bound either way and merely hidden when the next level cannot be opened; a
  // missing stage counts as closed.
  if (plat::Node* next = PUI::VRK_of_find_by_name(panel_root, "button_next")) next->set_visible(next_open);

  // The coin of three stars is the player's as soon as the panel stands; only the stars' show waits.
  const std::int64_t stars = stars_of_level();
  if (stars >= 3 && g->magic) {
    g->magic->pub_money1 += 1;
    g->magic->of_save();
  }
  // With two stars, "xx1" shows at 0.5 s and "xx2" at 0.8 s, while "xx3" stays hidden. The bound
  // on the array size keeps a star count above 3 from reading past its end.
  for (std::size_t k = 0; k < kStars.size() && static_cast<std::int64_t>(k) < stars; ++k) {
    const Star& star = kStars[k];
    if (plat::Node* node = PUI::VRK_of_find_by_name(panel_root, star.node)) {
      panel_root->run_action(plat::act::seq(
          plat::act::delay(star.delay),
          plat::act::call(this, &VRK_PanelFinish::of_play_star_show, node, std::string(star.sound))));
    }
  }
  if (stars >= 3) {
    // Counted from the opening, not from the third star: 1.1 + 2.0 = 3.1 s.
    panel_root->run_action(plat::act::seq(plat::act::delay(kStars.back().delay + kCoinAwardDelay),
                                          plat::act::call(this, &VRK_PanelFinish::VRK_of_play_coin_award)));
  }

  if (g->level == kRateLevel && PF::read_string(kRatedFile) != "true") {
    panel_root->run_action(
        plat::act::seq(plat::act::delay(kRateDelay), plat::act::call(this, &VRK_PanelFinish::of_rate)));
  }
}

void VRK_PanelFinish::of_init_fail() {
  load_layout(show_native_ad ? kFailLayoutWithAd : kFailLayout);
  bind(panel_root, "button_retry", this, &VRK_PanelFinish::on_retry);
  bind(panel_root, "button_home", this, &VRK_PanelFinish::on_menu);
  bind(panel_root, "button_group", this, &VRK_PanelFinish::on_group);
}

void VRK_PanelFinish::of_play_star_show(plat::Node* star, const std::string& sound) {
  star->set_visible(true);
  g->play_sound(sound);
  plat::Node* burst = plat::Layout::load(kStarBurstLayout);
  const plat::Size size = star->content_size();
  // The burst is a child of the star, so it is placed in the star's own space: a star of 100 by 80
  // gets it at (50, 40).
  burst->set_position(size.width / 2, size.height / 2);
  star->add_child(burst);
}

void VRK_PanelFinish::VRK_of_play_coin_award() {
  // Only the show depends on this test; the coin itself was already added in of_init_succ.
  if (!g->coin_ui_enabled || !won() || stars_of_level() != 3) return;
  const plat::Size vs = g->visible_size;
  auto* coin = plat::Sprite::create_with_frame_name("coin_big.png");
  coin->set_position(vs.width / 2, vs.height / 2);
  coin->set_scale(g->scale);
  layer_game->add_child(coin, kZCoin);
  // Removing the coin takes the light and the particles with it, as they are its children. The
  // light turns 720 degrees in 8 s, so it has made 450 when the coin goes after 5 s.
  coin->run_action(plat::act::seq(plat::act::delay(kCoinShowSeconds), plat::act::remove_self()));
  auto* light = plat::Sprite::create_with_frame_name("light_big.png");
  light->set_position(68, 68);
  coin->add_child(light, -1);
  light->run_action(plat::act::rotate_by(8, 720));
  g->play_sound("music/sound_cheers.ogg");
  if (plat::ParticleSystem* particle = plat::ParticleSystem::create("particle/particle_lihe.plist")) {
    particle->set_position(68, 68);
    particle->set_scale(g->scale);
    coin->add_child(particle, 11);
  }
}

void VRK_PanelFinish::of_rate() { VRK_of_open_dialog<VRK_DialogRate>(layer_game, nullptr, kZRate); }

void VRK_PanelFinish::of_play_ad_full() {
  // The result is asked again here, so the suffix matches the first request as long as the goals
  // have not changed since.
  if (full_ad_requested) java(won() ? "of_show_full_ad_1_succ" : "of_show_full_ad_1_fail");
}

void VRK_PanelFinish::VRK_VRK_on_succ_play_rate_thanks() {}

void VRK_PanelFinish::VRK_on_succ_end_unlock() { PUI::of_set_buttons_enabled(panel_root); }

void VRK_PanelFinish::VRK_of_play_star_shanguang(float x, float y) {
  if (plat::ParticleSystem* particle = plat::ParticleSystem::create("particle/particle_target_ok.plist")) {
    particle->set_position(x, y);
    particle->set_auto_remove_on_finish(true);
    panel_root->add_child(particle, 8);
  }
  g->play_sound("music/sound_starshow.ogg");
}

void VRK_PanelFinish::on_retry(plat::Ref*) { report(layer_game, action_finish_retry); }

void VRK_PanelFinish::on_next(plat::Ref*) { report(layer_game, action_finish_next); }

void VRK_PanelFinish::on_menu(plat::Ref*) { report(layer_game, action_finish_menu); }

void VRK_PanelFinish::on_group(plat::Ref*) {
  report(layer_game, action_finish_menu);
  plat::Director::instance().pop_scene();
}
