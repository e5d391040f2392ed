// The level map: positions, buttons, the figure's walk, the busy guard, the scroll clamps, the loading
// bar, the dialog actions, the back keys and a drag that begins on a level button.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "bridge/MetaTovak.h"
#include "bridge/VRK_PFJava.h"
#include "bridge/host_java.h"
#include "dialogs/VRK_DialogRate.h"
#include "dialogs/VRK_DialogShop.h"
#include "frontend/VRK_DialogHelp.h"
#include "frontend/VRK_DialogSelect.h"
#include "frontend/VRK_DialogSetting.h"
#include "frontend/VRK_LayerStageMap.h"
#include "model/VRK_CandyManager.h"
#include "plat/director.h"
#include "plat/display.h"
#include "plat/files.h"
#include "plat/particle_system.h"
#include "plat/scene.h"
#include "plat/ui.h"
#include "scene/VRK_LayerGame.h"
#include "scene/game_sheets.h"
#include "support/game_fixture.h"
#include "toolkit/PF.h"
#include "frontend/dialogs/social_channel.h"

namespace {

using Map = VRK_LayerStageMap;

// Holds a model with its stage data, the loaded sheets and a base scene; a test adjusts the stage
// and then calls open. Levels are counted from 0 in level_buttons, button_at and on_button, while
// g->level counts from 1, so level 4 of the game is index 3 here.
class MapTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    VRK_of_install_host_java();
    host_java::set_ads_play(false);
    g->VRK_of_init_app_data();
    g->of_init_model("001");
    game_sheets::load_all();
    // With from_menu set the map starts with its loading bar. Off, it is built as soon as it
    // opens, so a single frame is enough for tests that look at its buttons.
    g->stage->from_menu = false;
    // A base scene under the map, so that leaving the map has somewhere to go.
    plat::Director::instance().run_with_scene(plat::Scene::create());
    harness.step_frames(6);
  }

  void TearDown() override {
    // The factory is static and of_install sets it, so it is cleared here; otherwise a later test
    // would find a map factory where it expects none.
    VRK_LayerGame::set_stage_map_factory({});
    GameFixture::TearDown();
  }

  // Reads the positions asset from a file of the test's own holding `text`, or from no file at all.
  void use_positions(const std::string& text, bool present = true) {
    const std::string path = writable_ + "positions_of_the_test";
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the map reads it. Without `present` the asset's path leads to a name that is not written
    // here, which acts as a missing file.
    if (present) std::ofstream(path) << text;
    auto& files = plat::Files::instance();
    files.add_read_remap(files.full_path(Map::kPositionsAsset), present ? path : writable_ + "no_such_file");
  }

  void open_levels(int count) {
    // count must not exceed the number of points, as the index goes unchecked. Levels already open
    // stay open.
    for (int i = 0; i < count; ++i) g->stage->points[static_cast<std::size_t>(i)].opened = true;
  }

  // Pushes a new map scene over the base scene and steps that many frames.
  Map* open(int frames = 1) {
    // map points into the scene pushed here without owning it, so it must not be used once that
    // scene is popped or replaced, until the next open. With 0 frames a test sees the map as it
    // was created, before its actions have moved on.
    plat::Scene* scene = Map::createScene();
    map = Map::of_layer_of(scene);
    plat::Director::instance().push_scene(scene);
    harness.step_frames(frames);
    return map;
  }

  template <class T>
  int dialogs_of() const {
    int n = 0;
    for (plat::Node* child : map->children()) n += dynamic_cast<T*>(child) && !static_cast<T*>(child)->closed();
    return n;
  }

  plat::Vec2 button_at(int level) const { return map->level_buttons[static_cast<std::size_t>(level)]->position(); }

  Map* map = nullptr;
};

TEST_F(MapTest, PositionsWidenTheAssetsLinesAndLeaveTheRestWhereTheyWere) {
  struct Case {
    const char* about;
    std::string text;
    bool present;
    plat::Vec2 first, second;  // levels 1 and 2
  };
  // Coordinates are multiplied by 1.5575 and y is then lowered by 10: 100,200 gives 155.75 and
  // 311.5 - 10 = 301.5. Levels without a usable line keep the default of (100, 100), so a short or
  // missing asset still leaves the buttons at a known place.
  const Case cases[] = {
      {"one line", "[position]\n100,200\n[position]", true, {155.75f, 301.5f}, {100, 100}},
      {"a line without two fields", "[position]\n100,200\n7\n[position]", true, {155.75f, 301.5f}, {100, 100}},
      {"two lines", "[position]\n0,10\n20,0\n[position]", true, {0, 5.575f}, {31.15f, -10}},
      {"no record", "100,200", true, {100, 100}, {100, 100}},
      {"no file", "", false, {100, 100}, {100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.about);
    g->of_init_model("001");
    g->stage->from_menu = false;
    use_positions(c.text, c.present);
    open();
    EXPECT_FLOAT_EQ(button_at(0).x, c.first.x);
    EXPECT_FLOAT_EQ(button_at(0).y, c.first.y);
    EXPECT_FLOAT_EQ(button_at(1).x, c.second.x);
    EXPECT_FLOAT_EQ(button_at(1).y, c.second.y);
    const int last = static_cast<int>(g->stage->points.size()) - 1;
    EXPECT_EQ(button_at(last), (plat::Vec2{100, 100}));
    plat::Director::instance().pop_scene();
    harness.step_frames(1);
  }
}

TEST_F(MapTest, PackagedPositionsPlaceEveryLevelAndOpenLevelsAreEnabled) {
  open_levels(3);
  open();
  ASSERT_EQ(map->level_buttons.size(), g->stage->points.size());
  for (std::size_t i = 0; i < map->level_buttons.size(); ++i) {
    ASSERT_NE(map->level_buttons[i], nullptr);
    EXPECT_EQ(map->level_buttons[i]->enabled(), i < 3) << i;
    // (100, 100) is where a level without a line stays, so this shows that the packaged asset has
    // a usable line for each level.
    EXPECT_NE(map->level_buttons[i]->position(), (plat::Vec2{100, 100})) << i;
  }
  ASSERT_NE(map->figure, nullptr);
  EXPECT_EQ(map->figure->position(), (button_at(2) + plat::Vec2{5, 10}));
  EXPECT_FALSE(map->busy);
}

TEST_F(MapTest, NoLevelOpenPutsTheFigureOnTheFirstAndWalksNowhere) {
  for (auto& p : g->stage->points) p.opened = false;
  // The flag asks for a walk, but with no open level there is nowhere to walk to. The figure has
  // to go to index 0 without leaving the map busy.
  g->stage->new_level_opened = true;
  open();
  ASSERT_NE(map->figure, nullptr);
  EXPECT_EQ(map->figure->position(), (button_at(0) + plat::Vec2{5, 10}));
  EXPECT_FALSE(map->busy);
}

TEST_F(MapTest, ANewlyOpenedLevelIsWalkedToAndItsSelectOpensWhenAsked) {
  for (bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "select asked" : "select not asked");
    g->of_init_model("001");
    g->stage->from_menu = false;
    open_levels(4);
    g->stage->new_level_opened = true;
    g->stage->open_select_after_walk = asked;
    // No frame is stepped yet. The flag is already used up, the figure stands one level back at
    // index 2, and the new level's button stays disabled until the figure arrives, though its
    // point is open.
    open(0);
    EXPECT_TRUE(map->busy);
    EXPECT_FALSE(g->stage->new_level_opened);
    EXPECT_EQ(map->figure->position(), (button_at(2) + plat::Vec2{5, 10}));
    EXPECT_FALSE(map->level_buttons[3]->enabled());

    harness.step_frames(58);  // short of the walk's second
    EXPECT_FALSE(map->level_buttons[3]->enabled());
    EXPECT_NE(map->figure->position(), (button_at(3) + plat::Vec2{10, 10}));
    harness.step_frames(4);
    EXPECT_EQ(map->figure->position(), (button_at(3) + plat::Vec2{10, 10}));
    EXPECT_TRUE(map->level_buttons[3]->enabled());
    EXPECT_TRUE(map->busy);

    // In frames, the walk takes 60 and the pause 36, so busy ends at about 96. This step reaches
    // 58 + 4 + 33 = 95, and the four after it reach 99.
    harness.step_frames(33);  // short of the 0.6 s after it
    EXPECT_TRUE(map->busy);
    EXPECT_EQ(dialogs_of<VRK_DialogSelect>(), 0);
    harness.step_frames(4);
    EXPECT_FALSE(map->busy);
    EXPECT_FALSE(g->stage->open_select_after_walk);
    EXPECT_EQ(dialogs_of<VRK_DialogSelect>(), asked ? 1 : 0);
    if (asked) {
      EXPECT_EQ(g->level, 4);
    }
    plat::Director::instance().pop_scene();
    harness.step_frames(1);
  }
}

TEST_F(MapTest, LevelTapsAndTheSettingsButtonDoNothingWhileTheFigureWalks) {
  open_levels(4);
  g->stage->new_level_opened = true;
  open();
  ASSERT_TRUE(map->busy);
  // The handlers are called directly, so their own check of busy is tested and not a disabled
  // button.
  map->on_button(0);
  map->on_setting(nullptr);
  EXPECT_EQ(dialogs_of<VRK_DialogSelect>(), 0);
  EXPECT_EQ(dialogs_of<VRK_DialogSetting>(), 0);
  EXPECT_EQ(g->open_dialogs, 0);
  harness.step_frames(100);
  map->on_setting(nullptr);
  map->on_button(0);
  EXPECT_EQ(dialogs_of<VRK_DialogSetting>(), 1);
  EXPECT_EQ(dialogs_of<VRK_DialogSelect>(), 1);
}

TEST_F(MapTest, ScrollClampsCentreTheLevelWithinTheContent) {
  struct Case {
    plat::Vec2 level;
    bool little;
    plat::Vec2 offset;
  };
  const plat::Size view{480, 800};
  const plat::Size content{480, 4800};
  // Before clamping, each axis is half the view minus the level: y = 400 - 2000 = -1600. The
  // result is kept between view minus content and 0, so 400 - 4700 = -4300 becomes 800 - 4800 =
  // -4000, and 400 - 100 = 300 becomes 0. With little set, the development size replaces the
  // content given: 240 - 900 = -660 becomes 480 - 747.6 = -267.6.
  const Case cases[] = {
      {{240, 2000}, false, {0, -1600}},     // in the middle: centred
      {{240, 100}, false, {0, 0}},          // near the bottom: the content's foot
      {{240, 4700}, false, {0, -4000}},     // near the top: the content's head
      {{100, 2000}, false, {0, -1600}},     // x never leaves a content as wide as the view
      {{400, 2000}, true, {-160, -1600}},   // the development window: the 747.6 x 5760 content
      {{900, 6000}, true, {-267.6f, -4960}},
      {{10, 10}, true, {0, 0}},
  };
  for (const Case& c : cases) {
    const plat::Vec2 got = Map::of_scroll_offset(c.level, view, content, c.little);
    EXPECT_FLOAT_EQ(got.x, c.offset.x) << c.level.x << "," << c.level.y << (c.little ? " little" : "");
    EXPECT_FLOAT_EQ(got.y, c.offset.y) << c.level.x << "," << c.level.y << (c.little ? " little" : "");
  }
}

TEST_F(MapTest, TheMapScrollsToTheFiguresLevel) {
  open_levels(30);
  open();
  ASSERT_NE(map->scroll_view, nullptr);
  const plat::Vec2 want = Map::of_scroll_offset(button_at(29), map->scroll_view->view_size(),
                                                map->scroll_view->inner_size(), false);
  EXPECT_EQ(map->scroll_view->inner()->position(), want);
  // Without this the test would also pass with both offsets at 0.
  EXPECT_LT(want.y, 0);
}

TEST_F(MapTest, TheDevelopmentWindowMovesTheScrollViewOverItsWholePaintedRange) {
  plat::Display::instance().set_visible_size({240, 320});
  // Run again after the visible size has changed, because the scale used for the map's layout
  // follows from that size.
  g->VRK_of_init_app_data();
  open_levels(30);
  open();
  ASSERT_NE(map->scroll_view, nullptr);
  EXPECT_FALSE(map->scroll_view->clipping());
  EXPECT_FLOAT_EQ(map->scroll_view->inner_size().width, Map::kLittleContentWidth);
  EXPECT_FLOAT_EQ(map->scroll_view->inner_size().height, Map::kLittleContentHeight);
  EXPECT_FLOAT_EQ(map->scroll_view->view_size().width, 480);
  EXPECT_FLOAT_EQ(map->scroll_view->view_size().height, 320 / g->scale);
  // Here the scroll view itself carries the offset and its inner node stays at the origin, the
  // reverse of the normal window. Clipping is off, as it would cut the content to the view's moved
  // frame. The content size can be left empty because it is not used when the last argument is
  // true.
  const plat::Vec2 want = Map::of_scroll_offset(button_at(29), map->scroll_view->view_size(), {}, true);
  EXPECT_EQ(map->scroll_view->position(), want);
  EXPECT_EQ(map->scroll_view->inner()->position(), (plat::Vec2{0, 0}));
}

TEST_F(MapTest, TheLoadingBarFillsByTenThenTheMapIsBuilt) {
  g->stage->from_menu = true;
  open();
  ASSERT_NE(map->loading_bar, nullptr);
  std::vector<float> seen = {map->loading_bar->percent()};
  while (map->scroll_view == nullptr && seen.size() < 40) {
    harness.step_frames(1);
    if (seen.back() != map->loading_bar->percent()) seen.push_back(map->loading_bar->percent());
  }
  const std::vector<float> steps = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  EXPECT_EQ(seen, steps);
  ASSERT_NE(map->scroll_view, nullptr);
  EXPECT_FALSE(map->loading_panel->visible());
}

TEST_F(MapTest, ALoadingPanelWithoutTheBarCountsAsLoaded) {
  auto& files = plat::Files::instance();
  // Leads the loading layout's path to the header layout, which has no loading bar. The map must
  // then go on to build itself instead of waiting for a bar to fill.
  files.add_read_remap(files.full_path(Map::kLoadingLayout), files.full_path(Map::kHeaderLayout));
  g->stage->from_menu = true;
  open();
  EXPECT_EQ(map->loading_bar, nullptr);
  EXPECT_TRUE(harness.run_until([this] { return map->scroll_view != nullptr; }, 1.0));
}

TEST_F(MapTest, DialogActions) {
  struct Case {
    VRK_DialogAction code;
    bool closes_reporter;
    int rates_opened;
  };
  const Case cases[] = {
      {action_select_close, true, 0}, {action_thanks_getit, false, 1}, {action_thanks_close, false, 1},
      {action_rate_close, false, 0},  {action_dialog_exit, false, 0},  {action_shop_close, false, 0},
  };
  open_levels(2);
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    auto* reporter = VRK_of_open_dialog<VRK_DialogRate>(map, map, Map::kZDialog);
    ASSERT_NE(reporter, nullptr);
    // The reporter is a rate dialog too, and those not closed stay for the next case, so the count
    // is compared with the one just before the action: action_thanks_getit goes from 1 to 1 - 0 +
    // 1 = 2.
    const int rates = dialogs_of<VRK_DialogRate>();
    map->doVRK_DialogAction(reporter, c.code);
    EXPECT_EQ(reporter->closed(), c.closes_reporter);
    const int closed = c.closes_reporter ? 1 : 0;
    EXPECT_EQ(dialogs_of<VRK_DialogRate>(), rates - closed + c.rates_opened);
    EXPECT_EQ(plat::Director::instance().running_scene(), map->parent());
  }
}

TEST_F(MapTest, SelectPlayReplacesTheMapWithTheGameScene) {
  open_levels(1);
  open();
  map->on_button(0);
  ASSERT_EQ(dialogs_of<VRK_DialogSelect>(), 1);
  VRK_DialogSelect* select = nullptr;
  for (plat::Node* child : map->children()) {
    if (auto* d = dynamic_cast<VRK_DialogSelect*>(child)) select = d;
  }
  map->doVRK_DialogAction(select, action_select_play);
  EXPECT_EQ(g->open_dialogs, 0);
  harness.step_frames(1);
  EXPECT_NE(VRK_LayerGame::of_layer_of(plat::Director::instance().running_scene()), nullptr);
}

TEST_F(MapTest, RefreshKeepsOneChainWhileTheCoinInterfaceIsOn) {
  g->coin_ui_enabled = true;
  open();
  // Taken with the refresh chain of the opened map running. A later refresh has to replace that
  // chain, as adding another would raise the count.
  const std::size_t base = map->running_action_count();
  for (int k = 0; k < 5; ++k) {
    map->of_refresh();
    map->doVRK_DialogAction(nullptr, action_dialog_exit);
  }
  harness.step_frames(200);
  map->of_refresh();
  EXPECT_EQ(map->running_action_count(), base);
  EXPECT_NE(map->action_by_tag(Map::kRefreshTag), nullptr);
  // No refresh is called after this; the chain has to notice the flag and end by itself within the
  // 70 frames.
  g->coin_ui_enabled = false;
  harness.step_frames(70);
  EXPECT_EQ(map->action_by_tag(Map::kRefreshTag), nullptr);
}

TEST_F(MapTest, TheHeaderShowsTheShopOnlyWithTheCoinInterface) {
  for (bool coins : {false, true}) {
    g->coin_ui_enabled = coins;
    open();
    ASSERT_NE(map->button_shop, nullptr);
    EXPECT_EQ(map->button_shop->visible(), coins);
    // The shop button exists in both cases and is just hidden, but button_add_coin stays null
    // without the coin interface, so it needs a null check before use.
    EXPECT_EQ(map->button_add_coin != nullptr, coins);
    plat::Director::instance().pop_scene();
    harness.step_frames(1);
  }
}

TEST_F(MapTest, TheHeadersShopButtonOpensTheCoinShop) {
  g->coin_ui_enabled = true;
  open();
  ASSERT_NE(map->button_shop, nullptr);
  map->on_add_coin1(map->button_shop);
  EXPECT_EQ(dialogs_of<VRK_DialogBuyCoin1>(), 1);
  EXPECT_EQ(g->open_dialogs, 1);
}

TEST_F(MapTest, TheGameScenesLevelSelectCloseMakesAMapOnceInstalled) {
  EXPECT_EQ(VRK_LayerGame::of_make_stage_map(), nullptr);
  Map::of_install();
  plat::RefPtr<plat::Scene> scene(VRK_LayerGame::of_make_stage_map());
  EXPECT_NE(Map::of_layer_of(scene.get()), nullptr);
}

// Friends' badges stand on the level of their ranking number (from level index 1), except the player's
// own and those whose picture answer is shorter than 4 characters; the logged-in player's figure carries
// their picture.
TEST_F(MapTest, FriendsBadgesAndTheFiguresPictureComeFromTheSocialChannel) {
  RecordingSocial social;
  social.answers[MetaTovak::kIsLoggedIn] = "true";
  social.answers_for[{MetaTovak::kUserPicture, "me"}] = "pic/pic_128.png";
  social.answers_for[{MetaTovak::kUserPicture, "ann"}] = "pic/pic_128.png";
  social.answers_for[{MetaTovak::kUserPicture, "bob"}] = "abc";
  g->facebook_userid = "me";
  g->friends = {{"ann", "Ann", 2}, {"bob", "Bob", 3}, {"me", "Me", 4}, {"cy", "Cy", 0}};
  open_levels(6);
  open();
  std::vector<plat::Vec2> badges;
  for (plat::Node* child : map->scroll_view->inner()->children()) {
    if (child->local_z() == Map::kZBadge && child->as<plat::Sprite>()) badges.push_back(child->position());
  }
  ASSERT_EQ(badges.size(), 1u);  // ann's; bob's answer is too short, the player's own counts out, cy's is 0
  // Ann's number 2 is used directly as an index, so her badge is on the third level, 10 above the
  // position of its button.
  EXPECT_EQ(badges[0], (button_at(2) + plat::Vec2{0, 10}));
  auto* look = map->figure->normal_image();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->children().size(), 1u);  // the player's picture on the figure
}

TEST_F(MapTest, TheSwitchesToggleAndWriteTheirSettings) {
  open();
  const bool music = g->ib_music, sound = g->ib_sound;
  map->on_music();
  map->on_sound();
  EXPECT_EQ(g->ib_music, !music);
  EXPECT_EQ(g->ib_sound, !sound);
  EXPECT_EQ(PF::read_string(VRK_CandyManager::kMusicFile), music ? "false" : "true");
  EXPECT_EQ(PF::read_string(VRK_CandyManager::kSoundFile), sound ? "false" : "true");
  map->on_music();
  EXPECT_EQ(PF::read_string(VRK_CandyManager::kMusicFile), music ? "true" : "false");
}

TEST_F(MapTest, ParticleThinningKeepsThirtyOrATwentiethOfLargeSystemsAtAnyDepth) {
  plat::RefPtr<plat::Node> root(plat::Node::create());
  plat::Node* inner = plat::Node::create();
  root->add_child(inner);
  const int totals[] = {10, 30, 31, 600, 1000};
  // Systems of up to 30 stay as they are. Larger ones keep the greater of 30 and a twentieth: 31
  // drops to 30, 600 / 20 = 30 and 1000 / 20 = 50.
  const int kept[] = {10, 30, 30, 30, 50};
  std::vector<plat::ParticleSystem*> systems;
  for (int total : totals) {
    // The first, third and fifth go under the root, the second and fourth under the inner node, so
    // the system of 600 is thinned only if the walk goes deeper than the root's own children.
    systems.push_back(plat::ParticleSystem::create_with_total(total));
    (systems.size() % 2 ? root.get() : inner)->add_child(systems.back());
  }
  Map::VRK_VRK_of_init_background_clear_particle(root.get());
  Map::VRK_VRK_of_init_background_clear_particle(nullptr);
  for (std::size_t i = 0; i < systems.size(); ++i) EXPECT_EQ(systems[i]->total_particles(), kept[i]) << totals[i];
}

TEST_F(MapTest, BackLeavesTheMapOnlyWithNoDialogOpenEvenAfterHelpThroughSettings) {
  open();
  plat::Scene* map_scene = plat::Director::instance().running_scene();
  map->on_setting(nullptr);
  VRK_DialogSetting* setting = nullptr;
  for (plat::Node* child : map->children()) {
    if (auto* d = dynamic_cast<VRK_DialogSetting*>(child)) setting = d;
  }
  ASSERT_NE(setting, nullptr);
  setting->on_help(nullptr);
  EXPECT_EQ(g->open_dialogs, 2);
  harness.key_released(plat::KeyCode::Back);
  // A scene change takes effect with a frame, so one is stepped before looking. With two dialogs
  // counted, the key must leave the map where it is.
  harness.step_frames(1);
  EXPECT_EQ(plat::Director::instance().running_scene(), map_scene);

  VRK_DialogHelp* help = nullptr;
  for (plat::Node* child : setting->children()) {
    if (auto* d = dynamic_cast<VRK_DialogHelp*>(child)) help = d;
  }
  ASSERT_NE(help, nullptr);
  // Each close takes one off open_dialogs. If the help inside the settings kept its one, the count
  // would stay above 0 and the back keys could no longer leave the map.
  help->on_exit(nullptr);
  setting->on_close(nullptr);
  harness.step_frames(1);
  EXPECT_EQ(g->open_dialogs, 0);
  harness.key_released(plat::KeyCode::Backspace);
  harness.step_frames(1);
  EXPECT_NE(plat::Director::instance().running_scene(), map_scene);
}

TEST_F(MapTest, ALevelThatCannotBePreparedOpensNothingAndTheMapStaysUsable) {
  open_levels(2);
  open();
  // Preparing this level fails, and the failure has to leave the menu enabled and busy off;
  // otherwise the map would take no more level taps.
  map->of_start(9999);
  EXPECT_EQ(dialogs_of<VRK_DialogSelect>(), 0);
  EXPECT_EQ(g->open_dialogs, 0);
  EXPECT_TRUE(map->level_menu->enabled());
  EXPECT_FALSE(map->busy);
  map->on_button(1);
  EXPECT_EQ(dialogs_of<VRK_DialogSelect>(), 1);
}

TEST_F(MapTest, ADragThatBeginsOnALevelButtonScrollsAndPressesNothing) {
  open_levels(30);
  open();
  plat::Node* inner = map->scroll_view->inner();
  const plat::Vec2 before = inner->position();
  plat::SpriteEntry* button = map->level_buttons[29];
  const plat::Vec2 at = button->to_world(plat::Vec2{button->content_size().width / 2, button->content_size().height / 2});
  harness.touch(plat::TouchPhase::Began, at.x, at.y);
  EXPECT_TRUE(button->selected());
  // Six moves of 10 add up to 60 downwards. By then the touch counts as a scroll and the button is
  // no longer selected, so lifting the finger on it opens nothing.
  for (int k = 1; k <= 6; ++k) harness.touch(plat::TouchPhase::Moved, at.x, at.y - 10.f * k);
  EXPECT_FALSE(button->selected());
  harness.touch(plat::TouchPhase::Ended, at.x, at.y - 60);
  harness.step_frames(1);
  EXPECT_EQ(dialogs_of<VRK_DialogSelect>(), 0);
  EXPECT_NE(inner->position().y, before.y);

  // A plain tap on the same button still opens its level.
  const plat::Vec2 now = button->to_world(plat::Vec2{button->content_size().width / 2, button->content_size().height / 2});
  harness.tap(now.x, now.y);
  EXPECT_EQ(dialogs_of<VRK_DialogSelect>(), 1);
}

}  // namespace
