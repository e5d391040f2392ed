/*
 * Loads layouts from csb files and checks name search, dialog placement and timeline playback. The
 * fixture puts an empty scene on screen; a test then creates a dialog or movie in it, steps a
 * counted number of frames and reads the node's line from the harness dump. That line carries
 * depth, rectangle, opacity and running actions, so one text comparison covers placement and
 * playback together. The expected frame numbers depend on the timelines stored in the layout
 * files, and a changed layout means new numbers here.
 */
#include "plat/layout.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "plat/director.h"
#include "plat/harness.h"
#include "plat/scene.h"
#include "toolkit/ui/PUI.h"
#include "ui_fixture.h"

namespace {

// The layout tests run on a scene on screen, so that timelines advance with the frames.
class LayoutFactories : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    plat::Director::instance().run_with_scene(plat::Scene::create());
    // This frame passes before any dialog or movie exists, so the frame counts in the tests start
    // at the node's creation.
    harness_.step_frames(1);
  }

  plat::Node* scene() const { return plat::Director::instance().running_scene(); }

  // The dump line of the first node of this kind and name, without its indentation; "" when none.
  std::string line(const std::string& kind, const std::string& name) const {
    std::istringstream in(harness_.dump());
    // The closing quote and space are part of the prefix, so a name matches only as a whole:
    // "item" does not match a node called "items".
    const std::string head = kind + " \"" + name + "\" ";
    for (std::string l; std::getline(in, l);) {
      const std::size_t start = l.find_first_not_of(' ');
      // The match has to sit at the start of the line's text. Cutting off the indentation keeps
      // the expected lines independent of how deep the node is in the tree.
      if (start != std::string::npos && l.compare(start, head.size(), head) == 0) return l.substr(start);
    }
    return "";
  }

  plat::Harness harness_;
};

TEST_F(LayoutFactories, FindByNameIsDepthFirstPreOrder) {
  plat::Node* tree = plat::Layout::load("csb/dialog.csb");
  // "panel" has the deep "row/item" in its first child and a direct child "item" second: the deep one wins.
  plat::Node* panel = PUI::VRK_of_find_by_name(tree, "panel");
  ASSERT_NE(panel, nullptr);
  plat::Node* item = PUI::VRK_of_find_by_name(panel, "item");
  ASSERT_NE(item, nullptr);
  // The kind and the parent's name tell which of the two "item" nodes was found.
  EXPECT_STREQ(item->kind(), "Sprite");
  EXPECT_EQ(item->parent()->name(), "row");
  EXPECT_EQ(PUI::VRK_of_find_by_name(tree, "item"), item);
  EXPECT_EQ(PUI::VRK_of_find_by_name(tree, "nothing"), nullptr);
  // Names are compared with case, and a null root on the next line gives null instead of a crash.
  EXPECT_EQ(PUI::VRK_of_find_by_name(tree, "Panel"), nullptr);
  EXPECT_EQ(PUI::VRK_of_find_by_name(nullptr, "panel"), nullptr);
}

TEST_F(LayoutFactories, FindByNameReturnsTheRootBeforeItsChildren) {
  plat::Node* tree = plat::Layout::load("csb/buttons.csb");
  ASSERT_EQ(tree->name(), "root");
  // This guards the premise: only with a child that is also called "root" does the result show
  // that a node is tested before its children.
  ASSERT_NE(tree->child_by_name("root"), nullptr);
  EXPECT_EQ(PUI::VRK_of_find_by_name(tree, "root"), tree);
}

struct DialogCase {
  float visible_width, visible_height, scale;
  const char* node_line;
};

class DialogCentring : public LayoutFactories, public ::testing::WithParamInterface<DialogCase> {};

// The rectangle starts at half the difference between the visible size and the scaled content size
// of 300 by 200. For 720 by 1280 at scale 1.5 that is (720 - 450) / 2 = 135 and (1280 - 300) / 2 =
// 490.
TEST_P(DialogCentring, CentredByContentSizeAndScaled) {
  const DialogCase& c = GetParam();
  // The size is set before the dialog is made, because the position is checked straight after
  // creation with no frame in between.
  plat::Director::instance().set_visible_size({c.visible_width, c.visible_height});
  plat::Node* dialog = PUI::of_create_dialog(scene(), "csb/dialog.csb", 999, c.scale, 30);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->parent(), scene());
  EXPECT_FLOAT_EQ(dialog->scale_x(), c.scale);
  EXPECT_FLOAT_EQ(dialog->scale_y(), c.scale);
  EXPECT_EQ(line("Node", "node_dialog"), c.node_line);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DialogCentring,
    ::testing::Values(
        DialogCase{480, 800, 1,
                   "Node \"node_dialog\" z=999 rect=(90,300,300,200) visible=1 opacity=255 actions=Timeline"},
        DialogCase{
            480, 800, 0.5f,
            "Node \"node_dialog\" z=999 rect=(165,350,150,100) visible=1 opacity=255 actions=Timeline"},
        DialogCase{240, 320, 0.5f,
                   "Node \"node_dialog\" z=999 rect=(45,110,150,100) visible=1 opacity=255 actions=Timeline"},
        DialogCase{
            720, 1280, 1.5f,
            "Node \"node_dialog\" z=999 rect=(135,490,450,300) visible=1 opacity=255 actions=Timeline"}),
    [](const ::testing::TestParamInfo<DialogCase>& info) {
      const DialogCase& c = info.param;
      // The scale is written in hundredths because a test name may not contain a dot: 0.5 becomes
      // "480x800_scale50". It also tells apart the two cases that share a size.
      return std::to_string(static_cast<int>(c.visible_width)) + "x" +
             std::to_string(static_cast<int>(c.visible_height)) + "_scale" +
             std::to_string(static_cast<int>(c.scale * 100));
    });

TEST_F(LayoutFactories, DialogStopsAtItsEndFrame) {
  PUI::of_create_dialog(scene(), "csb/dialog.csb", 10, 1, 40);
  // Frame 0 at once: the panel starts at scale 0.2.
  EXPECT_EQ(line("Node", "panel"), "Node \"panel\" z=0 rect=(240,400,20,10) visible=1 opacity=255");
  // One frame short of the end frame 40 the timeline is still running; the next step has to end
  // it, which pins the exact frame.
  harness_.step_frames(39);
  EXPECT_NE(line("Node", "node_dialog").find("actions=Timeline"), std::string::npos);
  harness_.step_frames(1);
  EXPECT_EQ(line("Node", "node_dialog"),
            "Node \"node_dialog\" z=10 rect=(90,300,300,200) visible=1 opacity=255");
  // The panel is now at scale 1, five times the 20 by 10 it started with.
  EXPECT_EQ(line("Node", "panel"), "Node \"panel\" z=0 rect=(240,400,100,50) visible=1 opacity=255");
  // Stopped there: frame 60's scale 0.5 never shows, and the dialog stays.
  harness_.step_frames(60);
  EXPECT_EQ(line("Node", "panel"), "Node \"panel\" z=0 rect=(240,400,100,50) visible=1 opacity=255");
}

TEST_F(LayoutFactories, DialogWithNegativeEndFramePlaysTheWholeTimeline) {
  PUI::of_create_dialog(scene(), "csb/dialog.csb", 999, 1, -1);
  harness_.step_frames(40);
  // At frame 40 the panel looks as it does in the test above, but the timeline goes on. It ends
  // after 20 more frames, at frame 60, where the panel has half its size.
  EXPECT_EQ(line("Node", "panel"), "Node \"panel\" z=0 rect=(240,400,100,50) visible=1 opacity=255");
  EXPECT_NE(line("Node", "node_dialog").find("actions=Timeline"), std::string::npos);
  harness_.step_frames(20);
  EXPECT_EQ(line("Node", "panel"), "Node \"panel\" z=0 rect=(240,400,50,25) visible=1 opacity=255");
  EXPECT_EQ(line("Node", "node_dialog"),
            "Node \"node_dialog\" z=999 rect=(90,300,300,200) visible=1 opacity=255");
}

TEST_F(LayoutFactories, OnceMovieRemovesItselfAtItsLastFrame) {
  // The reference keeps the movie alive after it leaves the scene; without it the later checks
  // could read a destroyed node.
  plat::RefPtr<plat::Node> movie(PUI::VRK_of_create_movie_by_csb_once(scene(), "csb/movie.csb", 5, 6, 3, 2));
  ASSERT_TRUE(movie);
  EXPECT_EQ(line("Node", "movie"),
            "Node \"movie\" z=3 rect=(5,6,80,80) visible=1 opacity=255 actions=Timeline");
  harness_.step_frames(5);
  // The parent's position and scale 2 are included: a local height of 10 gives 6 + 2 * 10 = 26,
  // and the 40 by 20 picture covers 80 by 40. Opacity grows by 25 a frame, hence 125 after five.
  EXPECT_EQ(line("Sprite", "spark"),
            "Sprite \"spark\" z=0 rect=(5,26,80,40) visible=1 opacity=125 file=pic/box_40x20.png");
  // After nine frames the movie has to be there still, and the tenth takes it away.
  harness_.step_frames(4);
  EXPECT_NE(line("Node", "movie"), "");
  harness_.step_frames(1);
  EXPECT_EQ(line("Node", "movie"), "");
  EXPECT_EQ(movie->parent(), nullptr);
  EXPECT_EQ(movie->running_action_count(), 0u);
  // The last frame was shown before the removal.
  EXPECT_EQ(movie->child_by_name("spark")->opacity(), 250);
}

TEST_F(LayoutFactories, LoopingMovieStartsOverAndStays) {
  PUI::of_create_movie_by_csb_repeatforever(scene(), "csb/movie.csb", 0, 0, -1, 1);
  harness_.step_frames(10);
  EXPECT_EQ(line("Sprite", "spark"),
            "Sprite \"spark\" z=0 rect=(0,10,40,20) visible=1 opacity=250 file=pic/box_40x20.png");
  // Frame 10 is shown for a full step before frame 0 returns, so one round takes 11 steps, not 10.
  harness_.step_frames(1);
  EXPECT_EQ(line("Sprite", "spark"),
            "Sprite \"spark\" z=0 rect=(0,10,40,20) visible=1 opacity=0 file=pic/box_40x20.png");
  harness_.step_frames(100);
  EXPECT_EQ(line("Node", "movie"),
            "Node \"movie\" z=-1 rect=(0,0,40,40) visible=1 opacity=255 actions=Timeline");
}

TEST_F(LayoutFactories, MissingLayoutGivesAnEmptyNodeThatStillPlays) {
  // Held by a reference for the same reason as the once movie above: the node takes itself out of
  // the scene during the test.
  plat::RefPtr<plat::Node> node(PUI::VRK_of_create_movie_by_csb_once(scene(), "csb/missing.csb", 1, 2, 0, 1));
  ASSERT_TRUE(node);
  EXPECT_TRUE(node->children().empty());
  // With no layout there is no visible timeline to wait for, yet the end of play still has to
  // remove the node, and two frames are enough for that.
  harness_.step_frames(2);
  EXPECT_EQ(node->parent(), nullptr);
}

}  // namespace
