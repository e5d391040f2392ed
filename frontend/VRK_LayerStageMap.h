// The level map: every level of the stage list as a button on a tall painted map in a vertical scroll view,
// a pulsing figure on the highest opened level, a header (settings; the shop, add-coin and add-life buttons
// while the model root's coin interface is on) and the icon-ad entry. A tap on an opened level prepares it
// in the model and opens the level-select dialog; its play replaces the scene with the game scene, its
// close leaves the map as it is.
//
// The map is laid out in design units (480 wide) under a map root scaled by the model root's `scale`; the
// scroll view shows 480 by (visible height / scale). Level i stands at its stage point's (map_x, map_y),
// read from the positions asset (of_read_positions). The figure stands on the highest opened level m at its
// button + (5, 10); when the map opens with the stage list's `new_level_opened` set and m >= 1, the figure
// starts on level m - 1 with m's button disabled, walks to m in 1 s, m's button is enabled, and 0.6 s later
// the walk ends: busy and the flag are cleared and, when `open_select_after_walk` is set, it is cleared and
// the level select opens for m. While busy (the walk) level taps and the settings button do nothing.
//
// The map opens with the loading bar when the stage list's `from_menu` is set: 10 per cent every 0.03 s,
// at 100 the map is built 0.1 s later. A layout without the bar counts as loaded at once.
//
// Keys: back and backspace leave the map (pop the scene, with the click sound) while no dialog is open.
// of_refresh keeps at most one pending re-run, whatever calls it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/VRK_DialogPub.h"
#include "plat/event.h"
#include "plat/layer.h"
#include "plat/menu.h"

namespace plat {
class Button;
class LoadingBar;
class Node;
class Scene;
class ScrollView;
class Sprite;
}  // namespace plat

class VRK_LayerStageMap : public plat::Layer, public VRK_DialogListener {
 public:
  static constexpr const char* kBackground = "pic_background/background_loading.jpg";
  static constexpr const char* kLoadingLayout = "csb_ui1/panel_loading.csb";
  static constexpr const char* kLoadingBar = "loadingbar_percent";
  static constexpr const char* kAdSlot = "sp_oriad";
  static constexpr const char* kMapRootImage = "pic/pic_128.png";
  static constexpr const char* kMapLayout = "csb_ui1/panel_map.csb";
  static constexpr const char* kMapLayoutLittle = "csb_ui1/panel_map_little.csb";
  static constexpr const char* kScrollView = "scrollview_map";
  static constexpr const char* kMapContent = "node_map_cont";
  static constexpr const char* kHeaderLayout = "csb_ui1/panel_map_up.csb";
  static constexpr const char* kPositionsAsset = "pic_stage_map/stage_map_positions";
  static constexpr const char* kPositionsRecord = "position";
  static constexpr const char* kFigureFrame = "stage_map_current.png";
  static constexpr const char* kFigureSocialFrame = "stage_map_current_facebook.png";
  static constexpr const char* kLockFrame = "map_lock.png";
  static constexpr const char* kNumberKind = "stage_map";
  static constexpr const char* kIconAdImage = "pic/ad_icon.png";
  static constexpr const char* kIconAdName = "button_iconad";
  static constexpr const char* kMusic = "music/music_gaming.ogg";
  static constexpr const char* kClickSound = "music/sound_button_clicked.ogg";
  static constexpr const char* kSocialLoginLayout = "csb_ui_dialog/dialog_facebook_login.csb";
  static constexpr const char* kSocialAwardFile = "facebook_login_award_50";

  // The positions asset's coordinates widen to the map by this factor; y then drops by kPositionDrop.
  static constexpr float kPositionScale = 1.5575f;
  static constexpr float kPositionDrop = 10;
  static constexpr int kMapPictures = 5;
  static constexpr float kMapPictureHeight = 960;
  // The development window's map: its scroll view node is clamped to this content.
  static constexpr float kLittleContentWidth = 747.6f;
  static constexpr float kLittleContentHeight = 5760;
  // The figure's resting place and the walk's end, from its level's button.
  static constexpr float kFigureDx = 5;
  static constexpr float kWalkDx = 10;
  static constexpr float kFigureDy = 10;

  // Timings, in seconds.
  static constexpr double kLoadingStep = 0.03;
  static constexpr float kLoadingIncrement = 10;
  static constexpr double kLoadedDelay = 0.1;
  static constexpr double kWalkSeconds = 1.0;
  static constexpr double kWalkEndDelay = 0.6;
  static constexpr double kRefreshSeconds = 1.0;
  // The tag of of_refresh's pending re-run.
  static constexpr int kRefreshTag = 0x5e0f;

  // Z orders.
  static constexpr int kZBackground = 0;
  static constexpr int kZMapRoot = 1;
  static constexpr int kZPanels = 3;
  static constexpr int kZHeader = 3;
  static constexpr int kZDialog = 999;
  static constexpr int kZShop = 9;
  static constexpr int kZFigure = 6;
  static constexpr int kZBadge = 3;

  // A new scene holding a new map layer.
  static plat::Scene* createScene();
  // The layer of a scene made by createScene (null for any other scene).
  static VRK_LayerStageMap* of_layer_of(plat::Scene* scene);
  // Makes the game scene's level-select close open a new map scene.
  static void of_install();

  // The positions asset's text applied to the stage list's points: line i ("x,y") gives level i the map
  // position (x * 1.5575, y * 1.5575 - 10); extra lines are ignored and a line with fewer than two fields
  // leaves its level where it was.
  static void of_apply_positions(const std::string& text);

  VRK_LayerStageMap() = default;
  ~VRK_LayerStageMap() override;

  bool init() override;
  void init_post();
  void VRK_of_play_loading();

  void VRK_of_init_background();
  void VRK_of_init_ui();
  void VRK_of_init_buttons();
  void VRK_VRK_of_init_buttons_single(int level);
  void VRK_VRK_of_init_buttons_nullptr();
  // Puts the scroll position on the level's button: the view's inner container goes to
  // of_scroll_offset(button, view size, inner size, false); in the development window the scroll view node
  // itself goes to of_scroll_offset(button, view size, -, true).
  void of_scroll_to(int level);
  // Centres p in the view, clamped so that the content covers it: x = max(min(W/2 - p.x, 0), W - CW),
  // y = min(max(H/2 - p.y, H - CH), 0); for the development window CW x CH is 747.6 x 5760 and
  // y = max(min(H/2 - p.y, 0), H - 5760).
  static plat::Vec2 of_scroll_offset(plat::Vec2 p, plat::Size view, plat::Size content, bool little);

  void on_button(int level);
  void of_start(int level);
  void of_play_girl_move() { VRK_of_play_girl_move_do(); }
  void VRK_of_play_girl_move_do();
  void VRK_of_play_girl_move_to_max_end();

  void doVRK_DialogAction(VRK_DialogPub* dialog, VRK_DialogAction action) override;
  virtual void OnVRK_PanelSelectClose(int result);
  void of_refresh();
  void onKey(plat::KeyCode code);
  void of_close();

  void on_setting(plat::Ref* sender);
  void on_add_coin1(plat::Ref* sender);
  void on_add_heart(plat::Ref* /*sender*/) {}
  void on_iconad(plat::Ref* sender);
  void on_help();
  void on_leaderboard();
  void on_rate();
  void on_music();
  void on_sound();
  void of_touch_lock();
  void of_touch_unlock();
  void VRK_of_facebook_dialog_login();
  void VRK_VRK_of_facebook_dialog_login_do(plat::Node* dialog, std::int32_t choice);
  // Thins every particle system below the node to max(30, total / 20) particles when it has more than 30.
  static void VRK_VRK_of_init_background_clear_particle(plat::Node* node);

  // Empty operations that nothing calls.
  void of_init_doors() {}
  void of_cal() {}
  void VRK_of_set_ms_button() {}
  void on_tiger() {}
  void on_discount() {}
  void on_daily_task() {}
  void on_star_gift() {}
  void VRK_of_set_stargift_button() {}
  void VRK_of_set_dailytask_button() {}
  void VRK_VRK_of_everyday_sign_show() {}
  void VRK_VRK_on_ereryday_sign_do(plat::Node* /*node*/, int /*day*/) {}
  void VRK_of_unlimited_lives_show() {}
  void VRK_VRK_of_unlimited_lives_show_do(plat::Node* /*node*/, int /*choice*/) {}

  // ---- Fields ----
  plat::Node* loading_panel = nullptr;
  plat::LoadingBar* loading_bar = nullptr;
  plat::Sprite* map_root = nullptr;
  plat::Node* map_layout = nullptr;
  plat::ScrollView* scroll_view = nullptr;
  plat::Menu* level_menu = nullptr;
  plat::Menu* top_menu = nullptr;
  std::vector<plat::SpriteEntry*> level_buttons;
  plat::SpriteEntry* figure = nullptr;
  plat::Node* header = nullptr;
  plat::Button* button_setting = nullptr;
  plat::Button* button_shop = nullptr;
  plat::Button* button_add_coin = nullptr;
  plat::Button* button_add_life = nullptr;
  bool busy = false;
  bool login_prompt_pending = false;
  plat::RefPtr<plat::KeyListener> key_listener;

 private:
  // Whether level i has a built button.
  bool has_button(int level) const;
  bool refresh_pending_ = false;
  plat::Vec2 button_position(int level) const;
  static int opened_max();
  void play_click();
};
