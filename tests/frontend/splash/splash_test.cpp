#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "bridge/host_java.h"
#include "frontend/VRK_LayerMenu.h"
#include "frontend/VRK_LayerSplash.h"
#include "model/VRK_CandyManager.h"
#include "plat/clock.h"
#include "plat/director.h"
#include "plat/files.h"
#include "plat/sprite.h"
#include "plat/sprite_frame.h"
#include "scene/game_sheets.h"
#include "support/game_fixture.h"

namespace {

class Splash : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    host_java::install({});
  }

  void use_preload_list(const std::string& text) {
    const std::string path = writable_ + "preload_list_of_the_test";
    std::ofstream(path) << text;
    auto& files = plat::Files::instance();
    files.add_read_remap(files.full_path(game_sheets::kPreloadList), path);
  }

  // Runs the splash and answers the frame in which the home menu comes on screen.
  int frames_to_menu() {
    auto& director = plat::Director::instance();
    director.run_with_scene(VRK_LayerSplash::createScene());
    EXPECT_TRUE(harness.run_until(
        [&] { return VRK_LayerMenu::of_layer_of(director.running_scene()) != nullptr; }, 10));
    return static_cast<int>(plat::Clock::instance().frames());
  }
};

// 1 s (60 frames from frame 1's first update), then each step's delay counted from the frame after it.
TEST_F(Splash, AnEmptyListLeadsToTheMenuAfterOneAndAHalfSeconds) {
  use_preload_list("");
  // 1 s ends in frame 60; 0.5 s more in frame 90; the menu shows at the next frame's switch.
  EXPECT_EQ(frames_to_menu(), 91);
}

TEST_F(Splash, FourSoundsAndTwoSheets) {
  use_preload_list("[sound]\na.ogg\nb.ogg\n\nc.ogg\nd.ogg\n[sound]\n[picture]\ntex/ui\ntex/map\n[picture]\n");
  // 60 + 4 x 2 + 2 x 12 + 30 = 122, then the switch.
  EXPECT_EQ(frames_to_menu(), 123);
  EXPECT_TRUE(plat::SpriteFrameCache::instance().has_sheet("tex/ui.plist"));
  EXPECT_TRUE(plat::SpriteFrameCache::instance().has_sheet("tex/map.plist"));
  EXPECT_TRUE(plat::SpriteFrameCache::instance().has_sheet(game_sheets::kParticleSheet));
}

// The model root knows no visible size before the app data is read; the picture covers the engine's.
TEST_F(Splash, TheBackgroundCoversTheVisibleAreaBeforeTheAppDataIsRead) {
  plat::Director::instance().set_visible_size({240, 400});
  ASSERT_EQ(g->visible_size.width, 0);
  plat::Scene* scene = VRK_LayerSplash::createScene();
  ASSERT_EQ(scene->children().size(), 1u);
  auto* splash = dynamic_cast<VRK_LayerSplash*>(scene->children()[0]);
  ASSERT_NE(splash, nullptr);
  ASSERT_NE(splash->background, nullptr);
  const plat::Rect box = splash->background->bounding_box();
  EXPECT_FLOAT_EQ(box.origin.x, 0);
  EXPECT_FLOAT_EQ(box.origin.y, 0);
  EXPECT_FLOAT_EQ(box.size.width, 240);
  EXPECT_FLOAT_EQ(box.size.height, 400);
}

}  // namespace
