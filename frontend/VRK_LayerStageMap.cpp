/*
 * Builds a scrolling map with a button per level and a figure at the highest opened one, and leads
 * a tap through the select dialog to the game scene. init either runs a loading bar first or calls
 * init_post at once; init_post makes the background, then the header and buttons that hang on it.
 * Slots of level_buttons may be null, so has_button is asked before button_position. busy rises
 * when a newly opened level is to be walked to and drops when the walk ends; several handlers
 * refuse to act meanwhile. Dialogs report back through doVRK_DialogAction.
 */
#include "frontend/VRK_LayerStageMap.h"

#include <algorithm>
#include <charconv>

#include "bridge/MetaTovak.h"
#include "bridge/VRK_PFJava.h"
#include "dialogs/VRK_DialogRate.h"
#include "dialogs/VRK_DialogShop.h"
#include "frontend/VRK_DialogHelp.h"
#include "frontend/VRK_DialogSelect.h"
#include "frontend/VRK_DialogSetting.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/audio.h"
#include "plat/director.h"
#include "plat/files.h"
#include "plat/layout.h"
#include "plat/particle_system.h"
#include "plat/scene.h"
#include "plat/sprite.h"
#include "plat/ui.h"
#include "scene/VRK_LayerGame.h"
#include "toolkit/PF.h"
#include "toolkit/ui/PUI.h"
#include "toolkit/ui/screen_scene.h"

namespace {

constexpr int kAppearanceSize = 86;  // the social pictures' size in the figure and the badges
constexpr float kPictureX = 68;
constexpr float kPictureY = 65;
constexpr float kNumberX = 23;
constexpr float kNumberY = 26;
constexpr std::size_t kSocialPictureMin = 5;
constexpr std::size_t kBadgePictureMin = 4;
constexpr int kParticleKeep = 30;
constexpr int kParticleDivisor = 20;

// Without a social bridge the answer is an empty string, which callers read as not logged in or as
// no picture.
std::string ask_social(std::int32_t code, const std::string& argument = "") {
  MetaTovak* meta = MetaTovak::getInstance();
  return meta ? meta->invokeMeta(code, argument) : std::string();
}

bool social_logged_in() { return ask_social(MetaTovak::kIsLoggedIn) == "true"; }

// Null both when no node has the name and when the node found is not a button, so callers test the
// result once.
plat::Button* find_button(plat::Node* root, const std::string& name) {
  return dynamic_cast<plat::Button*>(PUI::VRK_of_find_by_name(root, name));
}

// from_chars leaves value untouched when it finds no number, so unreadable text gives 0. It reads
// only a leading number and skips no blanks: "12.5x" gives 12.5 and " 12" gives 0.
float read_number(const std::string& field) {
  double value = 0;
  std::from_chars(field.data(), field.data() + field.size(), value);
  return static_cast<float>(value);
}

// A sprite of the frame with the picture file on it at the picture slot, sized to the slot.
plat::Sprite* framed_picture(const std::string& frame, const std::string& picture) {
  plat::Sprite* sprite = plat::Sprite::create_with_frame_name(frame);
  if (!sprite) return nullptr;
  PUI::VRK_of_create_sprite_by_position(sprite, kPictureX, kPictureY, kAppearanceSize, kAppearanceSize, picture, -1);
  return sprite;
}

}  // namespace

plat::Scene* VRK_LayerStageMap::createScene() { return screen_scene::make<VRK_LayerStageMap>(); }

VRK_LayerStageMap* VRK_LayerStageMap::of_layer_of(plat::Scene* scene) {
  return screen_scene::layer_of<VRK_LayerStageMap>(scene);
}

// Hands over the function itself, not a scene, so registering builds nothing yet.
void VRK_LayerStageMap::of_install() { VRK_LayerGame::set_stage_map_factory(&VRK_LayerStageMap::createScene); }

VRK_LayerStageMap::~VRK_LayerStageMap() {
  // The listener's callback holds this layer's pointer, so it must not outlive the layer. The
  // pointer is null when init stopped before making the listener.
  if (key_listener) plat::Director::instance().events().remove_listener(key_listener.get());
}

bool VRK_LayerStageMap::init() {
  if (!plat::Layer::init()) return false;
  busy = false;
  login_prompt_pending = false;
  g->VRK_of_set_test_data();
  // The empty slots come first, because the button code checks its index against the size of
  // level_buttons and builds nothing without a slot.
  VRK_VRK_of_init_buttons_nullptr();
  const plat::Size vs = g->visible_size;
  PUI::VRK_of_create_sprite_by_position(this, vs.width / 2, vs.height / 2, vs.width, vs.height, kBackground,
                                        kZBackground);
  if (g->stage && g->stage->from_menu) {
    loading_panel = plat::Layout::load(kLoadingLayout);
    if (loading_panel) {
      loading_panel->set_position(0, 0);
      loading_panel->set_scale(g->scale);
      add_child(loading_panel, kZPanels);
      loading_bar = dynamic_cast<plat::LoadingBar*>(PUI::VRK_of_find_by_name(loading_panel, kLoadingBar));
    }
    if (loading_bar) loading_bar->set_percent(0);
    // Booked even when the layout did not load: this chain is what leads to init_post, and without
    // it the map would never be built.
    run_action(plat::act::seq(plat::act::delay(kLoadingStep),
                              plat::act::call(this, &VRK_LayerStageMap::VRK_of_play_loading)));
    if (loading_panel && VRK_PFJava::of_static_is_yes("of_oriad_can_play")) {
      PUI::of_show_ad_ori(PUI::VRK_of_find_by_name(loading_panel, kAdSlot), nullptr);
    }
  } else {
    init_post();
  }
  key_listener = plat::KeyListener::create();
  key_listener->on_released = [this](plat::KeyCode code, plat::Event*) { onKey(code); };
  plat::Director::instance().events().add_listener(key_listener.get(), this);
  if (g->ib_music) plat::Audio::instance().play_music(kMusic, true);
  return true;
}

// Each call adds one increment and books the next, so the wait is a chain of single steps
// kLoadingStep apart, not a loop that would hold up the frame.
void VRK_LayerStageMap::VRK_of_play_loading() {
  // A layout without the bar has nothing to fill: the map counts as loaded.
  const float percent = loading_bar ? loading_bar->percent() + kLoadingIncrement : 100;
  if (loading_bar) loading_bar->set_percent(percent);
  if (percent < 100) {
    run_action(plat::act::seq(plat::act::delay(kLoadingStep),
                              plat::act::call(this, &VRK_LayerStageMap::VRK_of_play_loading)));
    return;
  }
  // The full bar stays in view for kLoadedDelay before init_post hides the panel.
  run_action(plat::act::seq(plat::act::delay(kLoadedDelay), plat::act::call(this, &VRK_LayerStageMap::init_post)));
  VRK_PFJava::VRK_of_static_call_pubfun_void("of_oriad_hide");
}

void VRK_LayerStageMap::init_post() {
  if (loading_panel) loading_panel->set_visible(false);
  VRK_of_init_background();
  VRK_of_init_ui();
  // Comes before the buttons, since building a button asks of_facebook_get_id_by_score whose badge
  // to show.
  g->of_facebook_refresh_order_by_current();
  VRK_of_init_buttons();
  // Starts the repeating refresh; later calls from dialogs find it already waiting.
  of_refresh();

  plat::Menu* menu = plat::Menu::create();
  menu->set_position(0, 0);
  add_child(menu, kZPanels);
  auto* icon = plat::ImageEntry::create(kIconAdImage, kIconAdImage, kIconAdImage);
  icon->set_callback(this, &VRK_LayerStageMap::on_iconad);
  // This menu hangs on the layer and not on the scaled map_root, so positions and sizes have to be
  // multiplied by the scale here.
  const float s = g->scale;
  PUI::of_set_menuitemimage(menu, 30 * s, g->visible_size.height - 30 * s, 1, icon);
  icon->set_name(kIconAdName);
  icon->set_scale(0.3f * s);
  icon->set_visible(VRK_PFJava::of_static_is_yes("of_iconad_can_play"));
  // The icon swings between 0.3 and 0.4 times the scale. It already stands at 0.3, so the first
  // second shows no change.
  icon->run_action(plat::act::repeat_forever(
      plat::act::seq(plat::act::scale_to(1.0, 0.3f * s), plat::act::scale_to(1.0, 0.4f * s))));
}

// ---- Layout ----

void VRK_LayerStageMap::VRK_of_init_background() {
  map_root = plat::Sprite::create(kMapRootImage);
  if (!map_root) return;
  map_root->set_anchor({0, 0});
  map_root->set_position(0, 0);
  // Nodes under map_root are laid out in units of a map 480 wide, and this one scale fits them to
  // the screen. That is why screen heights are divided by g->scale further on: 1600 at scale 2 is
  // 800 map units.
  map_root->set_scale(g->scale);
  add_child(map_root, kZMapRoot);

  // The same development-window test picks the scrolling method in of_scroll_to; layout and
  // scrolling have to agree.
  map_layout = plat::Layout::load(VRK_PFJava::of_is_development_window() ? kMapLayoutLittle : kMapLayout);
  if (!map_layout) return;
  map_layout->set_anchor({0, 0});
  map_layout->set_position(0, 0);
  map_root->add_child(map_layout, 1);

  scroll_view = dynamic_cast<plat::ScrollView*>(PUI::VRK_of_find_by_name(map_layout, kScrollView));
  if (!scroll_view) return;
  scroll_view->set_view_size({480, g->visible_size.height / g->scale});
  plat::Node* content = PUI::VRK_of_find_by_name(scroll_view, kMapContent);
  const int content_z = content ? content->local_z() : 0;
  if (content) {
    for (int i = 1; i <= kMapPictures; ++i) {
      plat::Sprite* picture = plat::Sprite::create_with_frame_name("stagemap_" + std::to_string(i) + ".jpg");
      if (!picture) continue;
      picture->set_anchor({0, 0});
      // The place comes from the picture's number and not from how many were added, so a missing
      // picture leaves a gap and the others stay where the level positions expect them.
      picture->set_position(0, kMapPictureHeight * static_cast<float>(i - 1));
      content->add_child(picture);
    }
  }
  // Both menus take their z from the content node, which keeps them above the map pictures at
  // whatever z the layout gives it. top_menu lies 5 above level_menu and carries the figure.
  level_menu = plat::Menu::create();
  level_menu->set_position(0, 0);
  scroll_view->add_child(level_menu, content_z + 1);
  top_menu = plat::Menu::create();
  top_menu->set_position(0, 0);
  scroll_view->add_child(top_menu, content_z + 6);
}

void VRK_LayerStageMap::VRK_of_init_ui() {
  if (header) header->remove_from_parent();
  header = nullptr;
  // The old buttons belonged to the header just removed. Clearing the pointers first means that
  // each early return below leaves nulls and no stale pointers.
  button_setting = button_shop = button_add_coin = button_add_life = nullptr;
  if (!map_root) return;
  header = plat::Layout::load(kHeaderLayout);
  if (!header) return;
  header->set_position(0, 0);
  map_root->add_child(header, kZHeader);
  button_setting = find_button(header, "button_setting");
  button_shop = find_button(header, "button_shop");
  if (button_setting) button_setting->add_click_listener(this, &VRK_LayerStageMap::on_setting);
  if (button_shop) button_shop->add_click_listener(this, &VRK_LayerStageMap::on_add_coin1);
  plat::Node* coin = PUI::VRK_of_find_by_name(header, "node_coin");
  // Keeps the x from the layout and sets the node 50 map units below the visible top, whatever the
  // screen's height.
  if (coin) coin->set_position(coin->position().x, g->visible_size.height / g->scale - 50);
  // With the coin UI off the two add buttons are not looked up and stay null, and the shop button
  // and coin node are hidden.
  if (g->coin_ui_enabled) {
    button_add_coin = find_button(header, "button_add_coin");
    button_add_life = find_button(header, "button_add_life");
    if (button_add_coin) button_add_coin->add_click_listener(this, &VRK_LayerStageMap::on_add_coin1);
    if (button_add_life) button_add_life->add_click_listener(this, &VRK_LayerStageMap::on_add_heart);
  } else {
    if (button_shop) button_shop->set_visible(false);
    if (coin) coin->set_visible(false);
  }
}

// Line i of the record holds "x,y" for points[i]. A line with fewer than two fields is skipped
// without shifting the ones after it, and surplus lines or points are left alone. The drop is
// taken off after scaling, so it is in map units.
void VRK_LayerStageMap::of_apply_positions(const std::string& text) {
  if (!g->stage) return;
  auto& points = g->stage->points;
  const std::vector<std::string> lines = PF::spilt(PF::key_format(text, kPositionsRecord), "\n");
  for (std::size_t i = 0; i < lines.size() && i < points.size(); ++i) {
    const std::vector<std::string> fields = PF::spilt(lines[i], ",");
    if (fields.size() < 2) continue;
    points[i].map_x = read_number(fields[0]) * kPositionScale;
    points[i].map_y = read_number(fields[1]) * kPositionScale - kPositionDrop;
  }
}

// Adds to the end of the vector. Run once on an empty vector, as init does, it makes slot i stand
// for points[i].
void VRK_LayerStageMap::VRK_VRK_of_init_buttons_nullptr() {
  const std::size_t levels = g->stage ? g->stage->points.size() : 0;
  level_buttons.insert(level_buttons.end(), levels, nullptr);
}

void VRK_LayerStageMap::VRK_of_init_buttons() {
  if (figure) figure->remove_from_parent();
  figure = nullptr;
  const plat::Files& files = plat::Files::instance();
  // Positions are read before the loop because each button takes its place from map_x and map_y,
  // and the figure in turn takes its place from a button.
  of_apply_positions(files.read_text(files.full_path(kPositionsAsset)));
  const int levels = g->stage ? static_cast<int>(g->stage->points.size()) : 0;
  for (int i = 0; i < levels; ++i) VRK_VRK_of_init_buttons_single(i);

  const int m = opened_max();
  // Without a stage list there are no slots and has_button is false, so this test also covers the
  // unguarded g->stage further down.
  if (!has_button(m) || !top_menu) return;
  std::string frame = kFigureFrame;
  std::string picture;
  if (social_logged_in()) {
    picture = ask_social(MetaTovak::kUserPicture, g->facebook_userid);
    // The framed look is used only with a picture. A shorter reply counts as none, and the plain
    // figure frame stays.
    if (picture.size() >= kSocialPictureMin) frame = kFigureSocialFrame;
    else picture.clear();
  }
  // Called twice because the normal and the pressed look need a node each; one node cannot serve
  // as both.
  auto make_look = [&]() -> plat::Node* {
    return picture.empty() ? plat::Sprite::create_with_frame_name(frame) : framed_picture(frame, picture);
  };
  plat::Node* normal = make_look();
  plat::Node* selected = make_look();
  if (!normal || !selected) return;
  selected->set_scale(0.9f);
  figure = plat::SpriteEntry::create(normal, selected, nullptr, [this, m](plat::Ref*) { on_button(m); });
  // Anchored at the middle of its lower edge, the figure keeps its foot in place while the endless
  // scaling below makes it grow and shrink.
  figure->set_anchor({0.5f, 0});
  figure->set_position(button_position(m) + plat::Vec2{kFigureDx, kFigureDy});
  top_menu->add_child(figure, kZFigure);
  figure->run_action(plat::act::repeat_forever(
      plat::act::seq(plat::act::scale_to(0.5, 1.0f), plat::act::scale_to(1.0, 0.9f))));

  // Scrolls to the new level even when the figure is about to start from the one before, so the
  // goal of the walk is in view.
  of_scroll_to(m);

  // A walk needs an earlier level to start from, hence m >= 1. The flag is cleared here so that
  // building the buttons again does not repeat the walk.
  if (m >= 1 && g->stage->new_level_opened) {
    g->stage->new_level_opened = false;
    busy = true;
    // Shows the lock look until the figure arrives; the walk's callback enables the button again.
    level_buttons[static_cast<std::size_t>(m)]->set_enabled(false);
    if (has_button(m - 1)) figure->set_position(button_position(m - 1) + plat::Vec2{kFigureDx, kFigureDy});
    VRK_of_play_girl_move_do();
  }
}

// Gives the position that puts p in the middle of the view, cut so that no empty border shows.
// With a view of 480 x 800 and content of 480 x 3000, p.y = 1500 gives 400 - 1500 = -1100, p.y =
// 200 gives 0 and p.y = 2900 is held at 800 - 3000 = -2200.
plat::Vec2 VRK_LayerStageMap::of_scroll_offset(plat::Vec2 p, plat::Size view, plat::Size content, bool little) {
  const float w = view.width;
  const float h = view.height;
  if (little) {
    return {std::max(std::min(w / 2 - p.x, 0.0f), w - kLittleContentWidth),
            std::max(std::min(h / 2 - p.y, 0.0f), h - kLittleContentHeight)};
  }
  // For the height the cut at 0 comes last, which matters when the content is shorter than the
  // view: view 800 and content 600 give 0 here, where the order used for the width would give 200.
  return {std::max(std::min(w / 2 - p.x, 0.0f), w - content.width),
          std::min(std::max(h / 2 - p.y, h - content.height), 0.0f)};
}

void VRK_LayerStageMap::of_scroll_to(int level) {
  if (!scroll_view || !has_button(level)) return;
  const bool little = VRK_PFJava::of_is_development_window();
  const plat::Vec2 at =
      of_scroll_offset(button_position(level), scroll_view->view_size(), scroll_view->inner_size(), little);
  // In the little layout the scroll view itself is moved; otherwise it stays put and its inner
  // container moves.
  if (little) {
    scroll_view->set_position(at);
  } else {
    scroll_view->inner()->set_position(at);
  }
}

void VRK_LayerStageMap::VRK_VRK_of_init_buttons_single(int level) {
  if (level < 0 || !g->stage || !level_menu) return;
  const auto index = static_cast<std::size_t>(level);
  if (index >= level_buttons.size() || index >= g->stage->points.size()) return;
  if (level_buttons[index]) level_buttons[index]->remove_from_parent();
  // The slot stays null until the new button is finished, so an early return below leaves
  // has_button false and no pointer to a removed node.
  level_buttons[index] = nullptr;

  const VRK_CandyStagePoint& point = g->stage->points[index];
  const std::int32_t status = point.VRK_of_get_stage_a_status();
  // A negative status means the lock picture; otherwise the status is part of the frame name, so 2
  // gives map_star2.png.
  const std::string frame = status < 0 ? std::string(kLockFrame) : "map_star" + std::to_string(status) + ".png";
  const std::string number = std::to_string(level + 1);
  plat::Sprite* normal = plat::Sprite::create_with_frame_name(frame);
  plat::Sprite* selected = plat::Sprite::create_with_frame_name(frame);
  plat::Sprite* disabled = plat::Sprite::create_with_frame_name(kLockFrame);
  if (!normal || !selected || !disabled) return;
  // The disabled look gets no number, so a locked level shows the lock alone.
  for (plat::Sprite* look : {normal, selected}) {
    PUI::VRK_VRK_of_create_number(kNumberKind, look, kNumberX, kNumberY, 1, 1, number);
  }
  normal->set_scale(1.2f);
  selected->set_scale(1.1f);
  disabled->set_scale(1.2f);
  plat::SpriteEntry* button =
      plat::SpriteEntry::create(normal, selected, disabled, [this, level](plat::Ref*) { on_button(level); });
  button->set_position(point.map_x, point.map_y);
  level_menu->add_child(button);
  button->set_enabled(point.opened);
  level_buttons[index] = button;

  // The button is complete at this point, so the returns from here on only leave out the badge.
  // The first level gets none, and neither does a level whose rival is unknown or is the player.
  if (level < 1 || !scroll_view) return;
  const FaceBookUser rival = g->of_facebook_get_id_by_score(level);
  if (rival.id.empty() || rival.id == g->facebook_userid) return;
  const std::string picture = ask_social(MetaTovak::kUserPicture, rival.id);
  if (picture.size() < kBadgePictureMin) return;
  plat::Sprite* badge = framed_picture(kFigureSocialFrame, picture);
  if (!badge) return;
  badge->set_scale(0.3f);
  badge->set_anchor({0.5f, 0});
  badge->set_position(point.map_x, point.map_y + 10);
  scroll_view->add_child(badge, kZBadge);
}

// ---- Playing a level ----

void VRK_LayerStageMap::on_button(int level) {
  // While the figure walks, taps on the levels and on the figure itself are ignored.
  if (busy) return;
  of_start(level);
  play_click();
}

void VRK_LayerStageMap::of_start(int level) {
  if (level_menu) level_menu->set_enabled(true);
  // A level that cannot be prepared opens nothing; the map stays as it is.
  if (g->of_start(level) != 1) return;
  VRK_of_open_dialog<VRK_DialogSelect>(this, this, kZDialog);
}

void VRK_LayerStageMap::VRK_of_play_girl_move_do() {
  const int m = opened_max();
  // With nothing to walk, the end step runs at once. Returning without it would leave busy set and
  // the map deaf to taps.
  if (!has_button(m) || !figure) {
    VRK_of_play_girl_move_to_max_end();
    return;
  }
  figure->run_action(plat::act::seq(
      plat::act::move_to(kWalkSeconds, button_position(m) + plat::Vec2{kWalkDx, kFigureDy}),
      plat::act::call([this, m] {
        // Tested again because this runs only after the walk, by which time the slot may have
        // changed.
        if (has_button(m)) level_buttons[static_cast<std::size_t>(m)]->set_enabled(true);
      }),
      plat::act::delay(kWalkEndDelay), plat::act::call(this, &VRK_LayerStageMap::VRK_of_play_girl_move_to_max_end)));
}

void VRK_LayerStageMap::VRK_of_play_girl_move_to_max_end() {
  // Has to drop before on_button below, which returns at once while busy is set.
  busy = false;
  if (!g->stage) return;
  g->stage->new_level_opened = false;
  if (g->stage->open_select_after_walk) {
    // Cleared before the dialog opens, so one request opens it once.
    g->stage->open_select_after_walk = false;
    on_button(opened_max());
  }
}

// ---- Dialogs ----

void VRK_LayerStageMap::doVRK_DialogAction(VRK_DialogPub* dialog, VRK_DialogAction action) {
  of_refresh();
  switch (action) {
    case action_select_play:
      if (dialog) dialog->VRK_of_close_dialog();
      // Without a prepared board there is no level to play; the map stays.
      if (g->screen) plat::Director::instance().replace_scene(VRK_LayerGame::createScene());
      break;
    case action_select_close:
      if (dialog) dialog->VRK_of_close_dialog();
      break;
    case action_thanks_getit:
    case action_thanks_close:
      VRK_of_open_dialog<VRK_DialogRate>(this, this, kZDialog);
      break;
    case action_rate_close:
      // busy still set means the walk has not ended. It runs from wherever the figure stands to
      // the highest opened level.
      if (busy) VRK_of_play_girl_move_do();
      break;
    default:
      break;
  }
  // A waiting login prompt comes after the dialog action has been handled. The flag is cleared
  // first, so one request gives one prompt.
  if (login_prompt_pending) {
    login_prompt_pending = false;
    VRK_of_facebook_dialog_login();
  }
}

void VRK_LayerStageMap::OnVRK_PanelSelectClose(int result) {
  if (result == 2 && level_menu) level_menu->set_enabled(true);
  if (result == 1) plat::Director::instance().replace_scene(VRK_LayerGame::createScene());
}

void VRK_LayerStageMap::of_refresh() {
  // One timer at most is waiting. Without the flag each dialog action would start another endless
  // chain beside the first.
  if (!g->coin_ui_enabled || refresh_pending_) return;
  refresh_pending_ = true;
  plat::Action* again = plat::act::seq(plat::act::delay(kRefreshSeconds), plat::act::call([this] {
                                         // Must be cleared before the call, or of_refresh would
                                         // return at its first line and the repetition would stop.
                                         refresh_pending_ = false;
                                         of_refresh();
                                       }));
  again->set_tag(kRefreshTag);
  run_action(again);
}

void VRK_LayerStageMap::onKey(plat::KeyCode code) {
  if (code != plat::KeyCode::Back && code != plat::KeyCode::Backspace) return;
  // With a dialog open the key does not close the map.
  if (g->open_dialogs <= 0) of_close();
}

void VRK_LayerStageMap::of_close() {
  plat::Director::instance().pop_scene();
  play_click();
}

// ---- Header and other handlers ----

void VRK_LayerStageMap::on_setting(plat::Ref*) {
  if (busy) return;
  VRK_of_open_dialog<VRK_DialogSetting>(this, nullptr, kZDialog);
  play_click();
}

void VRK_LayerStageMap::on_add_coin1(plat::Ref*) { VRK_of_open_dialog<VRK_DialogBuyCoin1>(this, this, kZShop); }

void VRK_LayerStageMap::on_iconad(plat::Ref*) { VRK_PFJava::VRK_of_static_call_pubfun_void("of_iconad_play"); }

void VRK_LayerStageMap::on_help() {
  if (busy) return;
  VRK_DialogHelp::make(this, kZDialog, this);
  play_click();
}

void VRK_LayerStageMap::on_leaderboard() {
  if (busy) return;
  VRK_PFJava::of_static_show_leaderboard();
  play_click();
}

void VRK_LayerStageMap::on_rate() {
  if (busy) return;
  VRK_PFJava::VRK_of_static_call_pubfun_void("of_rate");
  play_click();
}

void VRK_LayerStageMap::on_music() {
  // Turned over first, because the branch and the saved text both read the new value: from on, the
  // music stops and "false" is stored.
  g->ib_music = !g->ib_music;
  if (g->ib_music) {
    plat::Audio::instance().play_music(kMusic, true);
  } else {
    plat::Audio::instance().stop_music(false);
  }
  PF::save_string(VRK_CandyManager::kMusicFile, g->ib_music ? "true" : "false");
  play_click();
}

void VRK_LayerStageMap::on_sound() {
  g->ib_sound = !g->ib_sound;
  PF::save_string(VRK_CandyManager::kSoundFile, g->ib_sound ? "true" : "false");
  play_click();
}

void VRK_LayerStageMap::of_touch_lock() {
  if (level_menu) level_menu->set_enabled(true);
}

void VRK_LayerStageMap::of_touch_unlock() {
  if (level_menu) level_menu->set_enabled(true);
}

void VRK_LayerStageMap::VRK_of_facebook_dialog_login() {
  // The prompt waits until the highest index reaches 9. It is also left out once the award file
  // reads "true" or the player is logged in; the file is asked first, which can spare the social
  // call.
  if (!g->stage || g->stage->of_get_max_index() < 9) return;
  if (PF::read_string(kSocialAwardFile) == "true" || social_logged_in()) return;
  plat::Node* dialog = PUI::of_create_dialog(this, kSocialLoginLayout, 9, g->scale, 40);
  if (!dialog) return;
  if (plat::Button* login = find_button(dialog, "button_facebook_login")) {
    login->add_click_listener([this, dialog](plat::Ref*) { VRK_VRK_of_facebook_dialog_login_do(dialog, 1); });
  }
  if (plat::Button* close = find_button(dialog, "button_close")) {
    close->add_click_listener([this, dialog](plat::Ref*) { VRK_VRK_of_facebook_dialog_login_do(dialog, 0); });
  }
}

// Both buttons take the dialog away; only choice 1 goes on to ask for a login, and the reply is
// not used.
void VRK_LayerStageMap::VRK_VRK_of_facebook_dialog_login_do(plat::Node* dialog, std::int32_t choice) {
  if (dialog) dialog->remove_from_parent();
  if (choice == 1) ask_social(MetaTovak::kLogin);
}

// Walks the tree below node and thins out large particle systems: 1000 particles become 1000 / 20
// = 50, 200 become 30 because 10 is under the minimum, and 30 or fewer stay as they are. The
// children of a particle system are not visited.
void VRK_LayerStageMap::VRK_VRK_of_init_background_clear_particle(plat::Node* node) {
  if (!node) return;
  for (plat::Node* child : node->children()) {
    if (auto* particles = child->as<plat::ParticleSystem>()) {
      const int total = particles->total_particles();
      if (total > kParticleKeep) particles->set_total_particles(std::max(kParticleKeep, total / kParticleDivisor));
    } else {
      VRK_VRK_of_init_background_clear_particle(child);
    }
  }
}

// ---- Helpers ----

bool VRK_LayerStageMap::has_button(int level) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  return level >= 0 && static_cast<std::size_t>(level) < level_buttons.size() &&
         level_buttons[static_cast<std::size_t>(level)] != nullptr;
}

// Only for levels that has_button accepts; there is no check here, and a null slot would be
// dereferenced.
plat::Vec2 VRK_LayerStageMap::button_position(int level) const {
  return level_buttons[static_cast<std::size_t>(level)]->position();
}

// Without a stage list this gives 0, which is also the first level's index, so callers still have
// to ask has_button.
int VRK_LayerStageMap::opened_max() { return g->stage ? static_cast<int>(g->stage->of_get_opened_index_max()) : 0; }

void VRK_LayerStageMap::play_click() { g->play_sound(kClickSound); }
