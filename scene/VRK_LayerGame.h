// The game scene layer: the screen on which one level is played. It is made after the model root has
// prepared the level (VRK_CandyManager::of_start) and owns the board panel, the top HUD, the bottom bar and,
// once the level has ended, the result panel.
//
// Start sequence (every delay is an action on this layer):
//   set-up -> 0.5 s -> the ad-gift offer (a level without help texts, when an ad can play) or the goal
//   intro -> the goal intro ends on its button or after 3 s, whichever comes first (a second end does
//   nothing) -> ready-go -> 0.5 s -> of_start (once): `playing` and `started`, the help overlay, the first
//   clearing round with no tap, and the 1-second tick from 1 s later.
//
// The tick re-arms itself first, for as long as the layer lives; it does nothing while `playing` is false.
// On a timed level it counts the seconds down: 10 plays the time-out sound and the HUD's danger reaction,
// 1 to 9 the warning sound, 0 stops play and hands the time-out to the board. Then it advances the idle hint.
//
// `playing` goes false on pause, at 0 seconds, when the board starts the win sequence and when the level is
// lost (of_level_lost: the tick stops counting, the hint stops and pausing is refused); it goes true again on
// resume (8), the booster-shop close (11) and a continue (13 to 17).
//
// Touches: before the level has started, or while play is paused, a touch is claimed and ignored; otherwise
// it goes to the board panel. Keys: back and backspace pause while playing.
//
// Pause is refused while a dialog is open, while play is not running, while a move is being played, the
// level has been won or timed out, no move or second is left, or the tutorial is on.
//
// Dialog actions (doVRK_DialogAction): every code first closes the reporting dialog (when one is passed),
// hides the native ad and tells the Java side the game resumes; then each code's own step (see
// VRK_LayerGame_actions.cpp). Only codes 9 and 10 spend a life. A retry or next level whose preparation fails
// leaves for the level page as code 6 does: no scene is opened over a level the model could not prepare.
//
// Closing: do_close_deal removes the touch and key listeners, every child and every action, and hands the
// panels over for deletion when the layer exits (never inside a panel's own button handler, which may still
// be running); the panel pointers are null from then on. Nothing in the panels' destruction reads the model's
// board, which already holds the next level on retry and next.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/VRK_DialogPub.h"
#include "plat/event.h"
#include "plat/layer.h"

namespace plat {
class Node;
class ParticleBatch;
class Scene;
class Sprite;
}  // namespace plat

class VRK_PanelDown;
class VRK_PanelFinish;
class VRK_PanelGame;
class VRK_PanelTarget;
class VRK_PanelUp;

class VRK_LayerGame : public plat::Layer, public VRK_DialogListener {
 public:
  // Layout, sound and asset names the layer uses.
  static constexpr const char* kBackground = "background/back_game.jpg";
  static constexpr const char* kWordLayerImage = "pic/pic_128.png";
  static constexpr const char* kFireworkTexture = "tex/particle_tex.png";
  static constexpr const char* kAdGiftLayout = "csb_ui1/ad_target/dialog_ad_gift.csb";
  static constexpr const char* kAdGiftRoot = "node_ad_gift";
  static constexpr const char* kAdGiftEffect = "csb_ui1/ad_target/effect_lihe.csb";
  static constexpr const char* kGoalLayout = "csb_ui1/panel_target.csb";
  static constexpr const char* kReadyGoLayout = "csb_ui1/effect_word_readygo.csb";
  static constexpr const char* kGameMusic = "music/music_gaming.ogg";

  // Start-sequence and tick timings, in seconds.
  static constexpr double kOfferDelay = 0.5;
  static constexpr double kGoalIntroTimeout = 3.0;
  static constexpr double kStartDelay = 0.5;
  static constexpr double kTickInterval = 1.0;
  static constexpr double kLostPanelDelay = 0.1;
  static constexpr double kRateDelay = 0.2;
  // The goal intro's own timeline: shown to frame 30, closed from frame 40.
  static constexpr int kIntroEndFrame = 30;
  static constexpr int kIntroCloseFrame = 40;
  // A continue: 5 moves, or 21 seconds up to the level's limit.
  static constexpr std::int64_t kContinueMoves = 5;
  static constexpr std::int64_t kContinueSeconds = 21;
  // Seconds left at which the tick warns.
  static constexpr std::int64_t kDangerSecond = 10;
  static constexpr std::int64_t kWarningLast = 9;
  // Z orders on this layer.
  static constexpr int kZBackground = -1;
  static constexpr int kZWords = 9;
  static constexpr int kZIntro = 99;
  static constexpr int kZPause = 10;
  static constexpr int kZDialog = 999;
  static constexpr int kZFireworks = 1001;

  // A new scene holding a new game layer; a layer whose set-up fails is released and the scene stays empty.
  static plat::Scene* createScene();
  // A game layer without the scene set-up (no panels, listeners or start sequence), handed to reference
  // counting: a host on which tests build a board panel of their own.
  static VRK_LayerGame* create();
  // The layer of a scene made by createScene (null for any other scene).
  static VRK_LayerGame* of_layer_of(plat::Scene* scene);

  // Where code 1 (level select, close) leads: a new level-map scene. The front end installs it; without one
  // the scene is popped back to the level page.
  static void set_stage_map_factory(std::function<plat::Scene*()> factory);
  // A new level-map scene from the installed factory, or null.
  static plat::Scene* of_make_stage_map();

  VRK_LayerGame();
  ~VRK_LayerGame() override;

  // The scene set-up (background, panels, word and firework layers, listeners, the start sequence).
  bool init() override;
  void on_enter() override;
  void on_exit() override;

  bool on_touch_began(plat::Touch* touch, plat::Event* event) override;
  void on_touch_moved(plat::Touch* touch, plat::Event* event) override;
  void on_touch_ended(plat::Touch* touch, plat::Event* event) override;
  void onKey(plat::KeyCode code);

  // Opens the pause dialog when pausing is allowed (of_can_pause).
  void do_pause();
  bool of_can_pause() const;
  // Play runs and the bottom bar's buttons may act: the pause conditions without the dialog count.
  bool of_can_touch_button() const;

  void doVRK_DialogAction(VRK_DialogPub* dialog, VRK_DialogAction code) override;

  // Leaves the scene: to a fresh game scene (the model has prepared the level) or back to the level page.
  void do_close(bool fresh);
  // Removes the listeners, every child and action, and retires the panels (deleted at the layer's exit).
  void do_close_deal();

  // ---- Start sequence ----
  void of_ad_play_show();
  void of_ad_play_show_gift(plat::Ref* sender);
  void of_ad_play_show_play(plat::Ref* sender);
  void of_show_target();
  void of_show_target_end();
  void on_goal_button(plat::Ref* sender);
  void of_start();
  void of_timing();
  // The board's loss: play stops as at a time-out (a continue starts it again).
  void of_level_lost();
  // Code 18 and 19's delayed step: the rate dialog with no listener.
  void on_thanks_getit_post();
  // Code 12's delayed step: the board opens the result panel of the lost level.
  void of_show_lost_panel();

  // ---- Word effects (VRK_LayerGame_words.cpp) ----
  void of_play_msg_bonus_time();
  void of_play_msg_good();
  void of_play_msg_excellend();
  void of_play_msg_perfect();
  void of_play_msg_rand();
  void of_play_msg_fail_moves_out();
  void of_play_msg_fail_time_out();
  void of_play_msg_fail_no_way();
  void of_play_msg_no_match();
  void of_play_msg_fail_bomb_timer();
  void of_play_msg_pub_combo(const std::string& frame);
  void of_play_msg_pub_in_out(const std::string& frame);
  // Fireworks: n bursts, 0.6 s apart.
  void of_play_yuanhua(int n);
  void of_play_yuanhua_do1(int index, float x, float y);
  void of_play_yuanhua_do2(int index, float x, float y);

  // ---- Fields ----
  // The two listeners, kept alive here so that removing them is safe whatever the dispatcher did first.
  plat::RefPtr<plat::TouchListener> touch_listener;
  plat::RefPtr<plat::KeyListener> key_listener;
  plat::Node* goal_panel = nullptr;
  bool playing = false;
  bool started = false;
  std::unique_ptr<VRK_PanelGame> panel_game;
  std::unique_ptr<VRK_PanelUp> panel_up;
  std::unique_ptr<VRK_PanelDown> panel_down;
  std::unique_ptr<VRK_PanelFinish> panel_finish;
  std::unique_ptr<VRK_PanelTarget> panel_target;
  plat::Sprite* word_layer = nullptr;
  plat::ParticleBatch* firework_batch = nullptr;

 private:
  // One continue: 5 more moves, or 21 more seconds up to the limit, and play resumes.
  void grant_continue();
  // Prepares a level again (retry) or the next one; on failure leaves as code 6 does.
  void leave_to_prepared_level(int prepared);
  void remove_listeners();
  // The board panel's operations the layer calls (VRK_LayerGame_board.cpp).
  void board_first_round();
  void board_time_out();
  void board_result_panel();
  void board_touch(plat::Touch* touch);
  void board_help_build();
  void board_help_next();
  void board_help_end();
  // The word effect of a layout file played once at the centre, then its sound.
  void play_word(const std::string& layout, const std::string& sound);
  // The panels retired by do_close_deal, deleted when the layer exits (or is destroyed).
  void delete_retired();

  struct Retired;
  std::unique_ptr<Retired> retired_;
  bool entered_once_ = false;
};
