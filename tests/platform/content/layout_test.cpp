/*
 * Checks that a JSON layout becomes a node tree and that its key frames animate that tree. The
 * fixture writes one dialog layout together with the assets it names. The timeline tests build the
 * tree with load, get a separate timeline from the same file with load_timeline, and run it as an
 * action on the root. Keys find their nodes through the names on the path from the root, so tree
 * and timeline have to come from the same layout. The harness steps frames, and the tests count
 * them up to the last-frame callback.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "plat/layout.h"
#include "plat/particle_system.h"
#include "plat/skeleton.h"
#include "plat/sprite.h"
#include "plat/ui.h"

namespace content_test {
namespace {

using plat::Layout;
using plat::Node;
using plat::Vec2;

// The node panel carries the keys that several timeline tests read: opacity goes from 0 to 255
// over frames 0 to 30 and back to 0 at frame 60, while the key at 50 changes just the sprite
// frame. The name sprite_5moves occurs twice under different parents, and just the second one has
// keys.
constexpr const char* kDialog = R"({
  "layout": 1,
  "timeline": {"fps": 60, "frames": 60},
  "root": {"kind": "Node", "name": "node_dialog", "size": [480, 800], "children": [
    {"kind": "Sprite", "name": "sprite_dialog_back", "file": "tex/black_tex.png", "pos": [240, 400], "opacity": 160},
    {"kind": "Sprite", "name": "panel", "frame": "ph_panel.png", "pos": [240, 400], "z": 2, "tag": 7,
     "keys": [{"frame": 0, "scale": 0.2, "opacity": 0, "sprite_frame": "ph_panel.png"},
              {"frame": 30, "scale": 1, "opacity": 255}, {"frame": 50, "sprite_frame": "ph_button.png"},
              {"frame": 60, "opacity": 0}],
     "children": [
       {"kind": "Button", "name": "button_close", "normal": {"frame": "ph_button.png"}, "pos": [360, 420],
        "text": "close", "enabled": false},
       {"kind": "Text", "name": "label_level", "text": "1-1", "font_size": 24, "anchor": [0, 0.5]},
       {"kind": "BitmapText", "name": "label_score", "text": "0", "font": "fonts/ui.fnt.json"},
       {"kind": "LoadingBar", "name": "loadingbar_percent", "file": "pic/bar.png", "percent": 40,
        "direction": "right"},
       {"kind": "Node", "name": "sp_oriad", "pos": [10, 20], "size": [300, 150], "scale": [2, 0.5],
        "rotation": 30, "visible": false, "color": [10, 20, 30]}
     ]},
    {"kind": "ScrollView", "name": "scrollview_map", "size": [480, 600], "inner_size": [480, 2000],
     "children": [{"name": "node_map_cont", "pos": [0, 100]}]},
    {"kind": "Panel", "name": "panel_pub2", "size": [100, 50], "background": [255, 0, 0, 128]},
    {"kind": "ImageView", "name": "image_icon", "frame": "ph_button.png"},
    {"kind": "Particle", "name": "particle_stars", "file": "particle/stars.plist"},
    {"kind": "Skeleton", "name": "spine_girl", "json": "spine/girl.json", "atlas": "spine/girl.atlas",
     "animation": "daiji"},
    {"kind": "Node", "name": "node_ui_vedio", "children": [{"kind": "Sprite", "name": "sprite_5moves", "frame": "ph_button.png"}]},
    {"kind": "Node", "name": "node_ui_rate", "children": [
      {"kind": "Sprite", "name": "sprite_5moves", "frame": "ph_button.png",
       "keys": [{"frame": 0, "pos": [0, 0]}, {"frame": 10, "pos": [100, 0]}]}]}
  ]}})";

// Writes the dialog layout and the images, sheets, fonts and data files it names, so that a
// reported path in these tests points at the loading code and not at an absent asset.
class Layouts : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    write_solid_png("tex/ph.png", 64, 32);
    // The sheet is 64 x 32: ph_panel.png is the left 32 x 32 square and ph_button.png a 32 x 16
    // strip to its right. The texture name is relative to the plist's folder.
    write_file("tex/ph.plist", R"(<?xml version="1.0"?><plist version="1.0"><dict><key>frames</key><dict>
      <key>ph_panel.png</key><dict><key>frame</key><string>{{0,0},{32,32}}</string></dict>
      <key>ph_button.png</key><dict><key>frame</key><string>{{32,0},{32,16}}</string></dict>
      </dict><key>metadata</key><dict><key>textureFileName</key><string>ph.png</string></dict></dict></plist>)");
    // The layout names frames but not their sheet, so the sheet has to be in the frame cache
    // before a layout is loaded.
    plat::SpriteFrameCache::instance().add_sheet("tex/ph.plist");
    write_solid_png("tex/black_tex.png", 4, 4, 0x000000FF);
    write_solid_png("pic/bar.png", 200, 20);
    copy_system_font("fonts/font_normal.ttf");
    // Image paths inside font and atlas files start at that file's own folder, hence the ../tex
    // here and in the atlas.
    write_file("fonts/ui.fnt.json", R"({"image": "../tex/ph.png", "line_height": 20,
      "chars": [{"c": 48, "rect": [0, 0, 10, 14], "advance": 10}]})");
    write_file("particle/stars.plist", R"(<plist version="1.0"><dict><key>maxParticles</key><integer>5</integer>
      <key>duration</key><real>0.5</real></dict></plist>)");
    write_file("spine/girl.atlas", R"(<plist version="1.0"><dict><key>frames</key><dict>
      <key>girl.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict></dict>
      <key>metadata</key><dict><key>textureFileName</key><string>../tex/ph.png</string></dict></dict></plist>)");
    // The attachment names a frame of the atlas above, and daiji is the animation the layout's
    // skeleton entry asks for.
    write_file("spine/girl.json", R"({"slots": [{"name": "body", "attachment": "girl.png"}],
      "animations": {"daiji": {"duration": 1}}})");
    write_file("csb_ui1/dialog_pause.csb", kDialog);
  }

  // Steps frames one by one until the timeline's last-frame callback has run; returns the frames stepped.
  int frames_until(const bool& flag, int limit = 200) {
    // The limit ends the loop if the callback does not run, so the caller's check on the count
    // fails instead of the test hanging. The flag is a reference, so a change made by the callback
    // during a step is seen.
    int n = 0;
    while (!flag && n < limit) {
      harness.step_frames(1);
      ++n;
    }
    return n;
  }
};

TEST_F(Layouts, BuildsTheNamedTreeWithItsKinds) {
  Node* root = Layout::load("csb_ui1/dialog_pause.csb");
  EXPECT_EQ(root->name(), "node_dialog");
  EXPECT_EQ(root->content_size().width, 480);
  // node_map_cont has no kind in the layout, so it also covers the default, a plain Node.
  const std::vector<std::pair<std::string, std::string>> kinds = {
      {"sprite_dialog_back", "Sprite"}, {"panel", "Sprite"},          {"button_close", "Button"},
      {"label_level", "Text"},          {"label_score", "BitmapText"}, {"loadingbar_percent", "LoadingBar"},
      {"sp_oriad", "Node"},             {"scrollview_map", "ScrollView"}, {"node_map_cont", "Node"},
      {"panel_pub2", "Panel"},          {"image_icon", "ImageView"},   {"particle_stars", "ParticleSystem"},
      {"spine_girl", "SkeletonNode"}};
  for (const auto& [name, kind] : kinds) {
    // The search goes down the whole tree: button_close sits inside panel, and node_map_cont
    // inside the scroll view's inner container.
    Node* n = root->find_by_name(name);
    ASSERT_NE(n, nullptr) << name;
    EXPECT_STREQ(n->kind(), kind.c_str()) << name;
  }
  // gtest evaluates the streamed message just when the expectation fails, and then the list has an
  // entry, so front() is not called on an empty list.
  EXPECT_TRUE(missing().empty()) << missing().front();
}

TEST_F(Layouts, ReadsCommonAndKindProperties) {
  Node* root = Layout::load("csb_ui1/dialog_pause.csb");
  Node* oriad = root->find_by_name("sp_oriad");
  EXPECT_EQ(oriad->position(), Vec2(10, 20));
  EXPECT_EQ(oriad->content_size().width, 300);
  // Two numbers in "scale" set x and y separately.
  EXPECT_EQ(oriad->scale_x(), 2);
  EXPECT_EQ(oriad->scale_y(), 0.5f);
  EXPECT_EQ(oriad->rotation(), 30);
  EXPECT_FALSE(oriad->visible());
  EXPECT_EQ(oriad->color(), (plat::Color3{10, 20, 30}));
  // The entry gives no anchor, which leaves a plain Node at (0, 0); sprites start at their centre
  // instead.
  EXPECT_EQ(oriad->anchor(), Vec2(0, 0));

  Node* panel = root->find_by_name("panel");
  EXPECT_EQ(panel->local_z(), 2);
  EXPECT_EQ(panel->tag(), 7);
  EXPECT_EQ(panel->as<plat::Sprite>()->frame_name(), "ph_panel.png");
  EXPECT_EQ(root->find_by_name("sprite_dialog_back")->opacity(), 160);
  EXPECT_EQ(root->find_by_name("label_level")->anchor(), Vec2(0, 0.5f));
  EXPECT_EQ(root->find_by_name("label_level")->as<plat::Text>()->string(), "1-1");

  auto* button = root->find_by_name("button_close")->as<plat::Button>();
  EXPECT_EQ(button->title_text(), "close");
  EXPECT_FALSE(button->enabled());
  auto* bar = root->find_by_name("loadingbar_percent")->as<plat::LoadingBar>();
  EXPECT_FLOAT_EQ(bar->percent(), 40);
  EXPECT_EQ(bar->direction(), plat::LoadingBar::Direction::FromRight);
  auto* pub = root->find_by_name("panel_pub2")->as<plat::Panel>();
  EXPECT_EQ(pub->background_color(), (plat::Color3{255, 0, 0}));
  // The fourth number of "background" is the opacity of the background, kept apart from its
  // colour.
  EXPECT_EQ(pub->background_opacity(), 128);
  // The animation named in the entry is current right after loading, with no call to start it.
  EXPECT_EQ(root->find_by_name("spine_girl")->as<plat::SkeletonNode>()->current_animation(), "daiji");
}

TEST_F(Layouts, ScrollViewChildrenLiveInTheInnerContainer) {
  Node* root = Layout::load("csb_ui1/dialog_pause.csb");
  auto* view = root->find_by_name("scrollview_map")->as<plat::ScrollView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->view_size().height, 600);
  EXPECT_EQ(view->inner_size().height, 2000);
  Node* cont = root->find_by_name("node_map_cont");
  // The layout lists node_map_cont directly under the view, but loading puts it into inner(), so
  // its position is relative to the scrolled content.
  EXPECT_EQ(cont->parent(), view->inner());
  EXPECT_EQ(cont->position(), Vec2(0, 100));
}

TEST_F(Layouts, EveryLoadBuildsAFreshTree) {
  Node* a = Layout::load("csb_ui1/dialog_pause.csb");
  Node* b = Layout::load("csb_ui1/dialog_pause.csb");
  EXPECT_NE(a, b);
  // Checked below the root too: two trees that shared a child could not be moved or removed
  // independently.
  EXPECT_NE(a->find_by_name("panel"), b->find_by_name("panel"));
}

TEST_F(Layouts, IncludePlacesAnotherLayoutWithThisEntrysProperties) {
  // The name and position given here yield to those of the including entry. An entry that sets
  // none leaves them alone, which is why the second include keeps the name star_root.
  write_file("csb_effect1/star.csb", R"({"timeline": {"frames": 10}, "root": {"name": "star_root", "pos": [5, 5],
    "children": [{"name": "star"}], "keys": [{"frame": 0, "opacity": 0}, {"frame": 10, "opacity": 250}]}})");
  write_file("csb_ui1/node_stars_par.csb", R"({"root": {"children": [
    {"kind": "Include", "file": "csb_effect1/star.csb", "name": "star_a", "pos": [40, 0], "play": "once",
     "children": [{"name": "extra"}]},
    {"kind": "Include", "file": "csb_effect1/star.csb"}]}})");
  Node* root = Layout::load("csb_ui1/node_stars_par.csb");
  // Puts the tree under the scene, so that stepping frames advances the included timeline.
  scene->add_child(root);
  ASSERT_EQ(root->children().size(), 2u);
  Node* a = root->children()[0];
  EXPECT_EQ(a->name(), "star_a");
  EXPECT_EQ(a->position(), Vec2(40, 0));
  EXPECT_NE(a->child_by_name("star"), nullptr);
  EXPECT_NE(a->child_by_name("extra"), nullptr);
  EXPECT_EQ(root->children()[1]->name(), "star_root");
  // "play": "once" starts the included timeline without a call from the test, and its key at frame
  // 0 applies before a frame has been stepped.
  EXPECT_EQ(a->opacity(), 0);
  harness.step_frames(10);
  // Ten frames reach the last key. Its 250 differs from the 255 of a node without keys, so the
  // value can come from the key alone.
  EXPECT_EQ(a->opacity(), 250);
  EXPECT_EQ(root->children()[1]->opacity(), 255);  // not played
}

// --- timelines ---

TEST_F(Layouts, TimelineOnceToAnEndFrameStopsThereInThatFrame) {
  Node* root = Layout::load("csb_ui1/dialog_pause.csb");
  scene->add_child(root);
  plat::Timeline* t = Layout::load_timeline("csb_ui1/dialog_pause.csb");
  bool done = false;
  t->set_last_frame_callback([&] { done = true; });
  root->run_action(t);
  // play may follow run_action, as here, or come before it, as in the next tests. Either way the
  // start frame applies without waiting for a step.
  t->play(0, 30, false);
  Node* panel = root->find_by_name("panel");
  EXPECT_EQ(panel->opacity(), 0);  // frame 0 at once
  EXPECT_FLOAT_EQ(panel->scale(), 0.2f);
  harness.step_frames(15);
  EXPECT_EQ(t->current_frame(), 15);
  // Half way from 0 to 255 is 127.5, rounded to 128; the scale is 0.2 + 0.8 / 2 = 0.6.
  EXPECT_EQ(panel->opacity(), 128);
  EXPECT_FLOAT_EQ(panel->scale(), 0.6f);
  // 30 - 15 = 15 more frames: the callback runs in the frame that reaches 30, not in the one after
  // it.
  EXPECT_EQ(frames_until(done), 15);
  EXPECT_EQ(panel->opacity(), 255);
  // A timeline that does not loop ends as an action once it has reached its end frame.
  EXPECT_EQ(root->running_action_count(), 0u);
  harness.step_frames(5);
  EXPECT_EQ(panel->opacity(), 255);  // stays at frame 30
}

TEST_F(Layouts, TimelineFromAFrameToTheEndRemovesItsNodeOnTheLastFrame) {
  // This reference keeps the tree alive after the callback takes it out of the scene; without it
  // the last checks could read freed nodes.
  plat::RefPtr<Node> root(Layout::load("csb_ui1/dialog_pause.csb"));
  scene->add_child(root.get());
  plat::Timeline* t = Layout::load_timeline("csb_ui1/dialog_pause.csb");
  bool done = false;
  t->set_last_frame_callback([&] {
    done = true;
    // Removes the node that runs this very timeline from inside the timeline's own callback, so
    // the running update has to cope with losing its target.
    root->remove_from_parent(true);
  });
  // Without an end frame it plays once, up to the layout's last frame, 60.
  t->play(40);
  root->run_action(t);
  Node* panel = root->find_by_name("panel");
  // The key at 50 sets no opacity, so this value runs straight from the key at 30 to the one at
  // 60.
  EXPECT_EQ(panel->opacity(), 170);  // 255 * 20/30
  // Sprite frames are not blended: the first one holds until the key at 50 is reached.
  EXPECT_EQ(panel->as<plat::Sprite>()->frame_name(), "ph_panel.png");
  EXPECT_EQ(frames_until(done), 20);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(panel->opacity(), 0);
  EXPECT_EQ(panel->as<plat::Sprite>()->frame_name(), "ph_button.png");  // the frame key at 50 holds
}

TEST_F(Layouts, LoopedTimelineRestartsAfterTheLastFrameAndCallsBackEachTime) {
  Node* root = Layout::load("csb_ui1/dialog_pause.csb");
  scene->add_child(root);
  plat::Timeline* t = Layout::load_timeline("csb_ui1/dialog_pause.csb");
  std::vector<long> calls;
  // Lives outside the loop because the callback reads it to record the step it runs in.
  long n = 0;
  t->set_last_frame_callback([&] { calls.push_back(n); });
  t->play(0, 10, true);
  root->run_action(t);
  for (n = 1; n <= 25; ++n) {
    harness.step_frames(1);
    // The end frame gets a step of its own before the restart, so a pass over frames 0 to 10 takes
    // 11 steps.
    if (n == 11) {
      EXPECT_EQ(t->current_frame(), 0);
    }
  }
  // The first pass ends at step 10; step 11 shows frame 0, and ten steps later comes 21. Step 22
  // is frame 0 again, so step 25 shows frame 3.
  EXPECT_EQ(calls, (std::vector<long>{10, 21}));
  EXPECT_EQ(t->current_frame(), 3);
  EXPECT_EQ(root->running_action_count(), 1u);
}

TEST_F(Layouts, TimelineAdvancesFpsTimesTheFrameIntervalFramesPerUpdate) {
  // 60 fps times 1/30 s is 2 timeline frames per update, so 30 frames take 15 updates: one stepped
  // by hand and 14 in the loop.
  plat::Director::instance().set_frame_interval(1.0 / 30);
  Node* root = Layout::load("csb_ui1/dialog_pause.csb");
  scene->add_child(root);
  plat::Timeline* t = Layout::load_timeline("csb_ui1/dialog_pause.csb");
  bool done = false;
  t->set_last_frame_callback([&] { done = true; });
  t->play(0, 30);
  root->run_action(t);
  harness.step_frames(1);
  EXPECT_EQ(t->current_frame(), 2);
  EXPECT_EQ(frames_until(done), 14);  // 0.5 s in all
}

TEST_F(Layouts, KeysFollowTheNamedAncestorsPath) {
  Node* root = Layout::load("csb_ui1/dialog_pause.csb");
  scene->add_child(root);
  plat::Timeline* t = Layout::load_timeline("csb_ui1/dialog_pause.csb");
  // Run without play(): the timeline then starts at frame 0 and goes on to the layout's last
  // frame.
  root->run_action(t);
  harness.step_frames(5);
  EXPECT_EQ(root->find_by_name("node_ui_vedio")->child_by_name("sprite_5moves")->position(), Vec2(0, 0));
  // Frame 5 of 10 gives 100 * 5 / 10 = 50. A match on the node's name alone could have moved the
  // sprite under node_ui_vedio instead.
  EXPECT_EQ(root->find_by_name("node_ui_rate")->child_by_name("sprite_5moves")->position(), Vec2(50, 0));
}

TEST_F(Layouts, TimelineSkipsNodesRemovedBeforeItRuns) {
  Node* root = Layout::load("csb_ui1/dialog_pause.csb");
  scene->add_child(root);
  // From here on the keys of panel have no node to act on.
  root->find_by_name("panel")->remove_from_parent(true);
  plat::Timeline* t = Layout::load_timeline("csb_ui1/dialog_pause.csb");
  bool done = false;
  t->set_last_frame_callback([&] { done = true; });
  root->run_action(t);
  // The full 60 frames still pass, so keys without a node neither stop the timeline nor shorten
  // it.
  EXPECT_EQ(frames_until(done), 60);
}

}  // namespace
}  // namespace content_test
