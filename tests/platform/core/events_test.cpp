/*
 * Sends touches and keys through the harness into a live scene tree and compares a log of who
 * reacted and in what order. Touches are offered from front to back; a layer may claim one and
 * still let those behind it have it, while a button or menu entry that is hit swallows it. What
 * was claimed at the beginning decides who gets the moves and the end. Harness input is delivered
 * at once, so frames are stepped only where a scene switch or the freeing of removed nodes has to
 * happen. The later tests check the pictures, titles and sizes of the widgets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "plat/action.h"
#include "plat/event.h"
#include "plat/layer.h"
#include "plat/log.h"
#include "plat/menu.h"
#include "plat/ui.h"

namespace engine_test {
namespace {

using plat::TouchPhase;

// The key test below sends the raw number 6 and expects 6 and 7 back, so a reordered enum has to
// stop the build here.
static_assert(static_cast<int>(plat::KeyCode::Back) == 6);
static_assert(static_cast<int>(plat::KeyCode::Backspace) == 7);

// A layer that records its touches under a label and claims them when asked.
class RecordingLayer : public plat::Layer {
 public:
  // The log is borrowed, not owned: it has to outlive the last touch the layer receives.
  RecordingLayer(std::string label, std::string* log, bool claim)
      : label_(std::move(label)), log_(log), claim_(claim) {}
  // Subscribing here makes a layer ready for touches once it is created and added to the scene,
  // with no further call by the tests.
  bool init() override {
    listen_to_touches();
    return true;
  }
  bool on_touch_began(plat::Touch*, plat::Event*) override {
    *log_ += label_ + ".began;";
    // True brings this layer the moves and the end of the same touch; false means it hears no more
    // of it. Neither answer hides the touch from layers further back.
    return claim_;
  }
  void on_touch_moved(plat::Touch*, plat::Event*) override { *log_ += label_ + ".moved;"; }
  void on_touch_ended(plat::Touch*, plat::Event*) override { *log_ += label_ + ".ended;"; }

 private:
  std::string label_;
  std::string* log_;
  bool claim_;
};

class Events : public EngineTest {
 protected:
  RecordingLayer* layer(const std::string& label, int z, bool claim = true) {
    auto* l = plat::create<RecordingLayer>(label, &log, claim);
    scene->add_child(l, z);
    return l;
  }
  // The rect is in the parent's coordinates. With the zero anchor the position is the lower left
  // corner, so {100, 100, 50, 20} covers x 100..150 and y 100..120.
  plat::Button* button(plat::Node* parent, const std::string& name, plat::Rect r) {
    plat::Button* b = plat::Button::create();
    b->set_name(name);
    b->set_anchor({0, 0});
    b->set_position(r.origin);
    b->set_content_size(r.size);
    // The name is captured by value because the click comes after this helper has returned.
    b->add_click_listener([this, name](plat::Ref*) { log += name + ".click;"; });
    parent->add_child(b, 1);
    return b;
  }
  std::string log;
};

// The order follows z: 5, then 2, then 0. The middle layer declines, so it is offered the
// beginning but gets neither the move nor the end, and the claim of the front layer does not keep
// the touch from the back one.
TEST_F(Events, FrontMostLayerFirstAndLayersClaimWithoutSwallowing) {
  layer("back", 0);
  layer("front", 5);
  layer("middle", 2, false);
  harness.touch(TouchPhase::Began, 10, 10);
  harness.touch(TouchPhase::Moved, 12, 10);
  harness.touch(TouchPhase::Ended, 12, 10);
  EXPECT_EQ(log, "front.began;middle.began;back.began;front.moved;back.moved;front.ended;back.ended;");
}

// A claim belongs to one press. The second beginning wipes the claim of the first and is itself
// declined, so the end has nobody to go to; a claim left over from the first press would log
// "ended;".
TEST_F(Events, ATouchThatBeginsAgainWithoutEndingDropsTheOldClaims) {
  int began = 0;
  auto* l = plat::TouchListener::create();
  l->on_began = [&](plat::Touch*, plat::Event*) { return ++began == 1; };  // claims only the first
  l->on_ended = [this](plat::Touch*, plat::Event*) { log += "ended;"; };
  plat::Director::instance().events().add_listener(l, add_node());
  harness.touch(TouchPhase::Began, 10, 10);
  harness.touch(TouchPhase::Began, 10, 10);  // the end of the first was lost; this one is declined
  harness.touch(TouchPhase::Ended, 10, 10);
  EXPECT_EQ(began, 2);
  EXPECT_EQ(log, "");
}

// The button is a child of the layer and therefore in front of it. A hit keeps the layer out of
// the log altogether, for the beginning as well as for what follows.
TEST_F(Events, ButtonSwallowsATouchThatHitsItAndClicksWhenItEndsOnIt) {
  auto* l = layer("layer", 0);
  button(l, "ok", {100, 100, 50, 20});
  harness.tap(120, 110);
  EXPECT_EQ(log, "ok.click;");
  log.clear();
  harness.tap(10, 10);  // misses the button: the layer has it
  EXPECT_EQ(log, "layer.began;layer.ended;");
  log.clear();
  harness.touch(TouchPhase::Began, 120, 110);
  harness.touch(TouchPhase::Moved, 300, 300);
  harness.touch(TouchPhase::Ended, 300, 300);  // dragged off: no click, still swallowed
  EXPECT_EQ(log, "");
}

// Both taps fall through to the layer. In the second one the layer itself is invisible and still
// gets its touches: being hidden matters to the button's hit test, not to the layer's own
// listener.
TEST_F(Events, HiddenOrDisabledButtonsLetTouchesThrough) {
  auto* l = layer("layer", 0);
  plat::Button* b = button(l, "ok", {100, 100, 50, 20});
  b->set_enabled(false);
  harness.tap(120, 110);
  b->set_enabled(true);
  l->set_visible(false);  // an invisible ancestor hides the button too
  harness.tap(120, 110);
  EXPECT_EQ(log, "layer.began;layer.ended;layer.began;layer.ended;");
}

// The view shows a height of 100 out of 400. The second button lies at y 200..220, so it is
// visible and enabled but clipped, and a touch at its place must not reach it.
TEST_F(Events, ButtonsScrolledOutOfTheirViewTakeNoTouches) {
  auto* l = layer("layer", 0);
  auto* view = plat::ScrollView::create();
  view->set_view_size({100, 100});
  view->set_inner_size({100, 400});
  l->add_child(view, 1);
  button(view, "inside", {10, 10, 20, 20});
  button(view, "outside", {10, 200, 20, 20});
  harness.tap(15, 15);
  harness.tap(15, 205);  // clipped away: the layer behind has it
  EXPECT_EQ(log, "inside.click;layer.began;layer.ended;");
  // The inner container may move between 100 - 400 = -300 and 0, so the -150 is applied in full
  // and takes y 200..220 to 50..70.
  view->scroll_by({0, -150});  // "outside" now shows at y 50..70
  log.clear();
  harness.tap(15, 55);
  EXPECT_EQ(log, "outside.click;");
}

// Menu entries inside a scroll view: a touch that moves no further than the drag threshold is a tap of the
// entry; one that moves past it drags the view, and the entry is unselected and never activated, even when
// the touch ends back on it or on another entry.
TEST_F(Events, AMenuTouchInsideAScrollViewBecomesADragPastTheThreshold) {
  struct Case {
    const char* about;
    std::vector<plat::Vec2> moves;  // after beginning on entry "a" at (20, 20)
    const char* log;                // the entries activated
    float inner_y;                  // how far the view's inner container moved
    bool a_selected_mid_touch;      // "a" shows selected before the end
  };
  // The moves are built from the view's own threshold, so the table follows it if it changes. Once
  // a drag has begun, the view has moved by the whole distance from the first touch point,
  // threshold included: going from 20 to 20 - t - 31 gives -t - 31.
  const float t = plat::ScrollView::kDragThreshold;
  // The last two cases cross the threshold and then reach an entry. The final one drops to 4 - t,
  // which is 16 + t below the start, then rises to 60: a net +40, right on "b", and still nothing
  // is activated.
  const Case cases[] = {
      {"still", {}, "a;", 0, true},
      {"within the threshold", {{20, 20 - t}}, "a;", 0, true},
      {"past the threshold", {{20, 20 - t - 1}, {20, 20 - t - 31}}, "", -t - 31, false},
      {"dragged back onto the entry", {{20, 20 - t - 11}, {20, 20}}, "", 0, false},
      {"ending on another entry", {{20, 5 - t - 1}, {20, 60}}, "", 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.about);
    auto* l = layer("layer", 0);
    auto* view = plat::ScrollView::create();
    view->set_view_size({100, 100});
    view->set_inner_size({100, 400});
    view->scroll_by({0, -100});  // room to scroll both ways: inner at y -100
    l->add_child(view, 1);
    auto* menu = plat::Menu::create();
    menu->set_position(0, 0);
    view->add_child(menu, 1);
    std::string activated;
    plat::SpriteEntry* entries[2] = {};
    const char* names[2] = {"a", "b"};
    for (int k = 0; k < 2; ++k) {
      auto* look = plat::Node::create();
      look->set_content_size({20, 20});
      entries[k] = plat::SpriteEntry::create(look, nullptr, nullptr,
                                             [&activated, name = names[k]](plat::Ref*) { activated += std::string(name) + ";"; });
      entries[k]->set_position(20, 120 + 40.f * k);  // shown at y 20 and 60
      menu->add_child(entries[k]);
    }
    harness.touch(TouchPhase::Began, 20, 20);
    // The entry is selected as soon as the touch begins, before it is known whether this will be a
    // tap or a drag.
    EXPECT_TRUE(entries[0]->selected());
    for (plat::Vec2 p : c.moves) harness.touch(TouchPhase::Moved, p.x, p.y);
    EXPECT_EQ(entries[0]->selected(), c.a_selected_mid_touch);
    EXPECT_FALSE(entries[1]->selected());
    // The touch ends where it last was, so the end adds no movement of its own.
    const plat::Vec2 end = c.moves.empty() ? plat::Vec2{20, 20} : c.moves.back();
    harness.touch(TouchPhase::Ended, end.x, end.y);
    EXPECT_EQ(activated, c.log);
    EXPECT_FALSE(entries[0]->selected());
    EXPECT_FLOAT_EQ(view->inner()->position().y, -100 + c.inner_y);
    // Left in place, this layer would go on taking touches in the next case, through entries whose
    // callbacks write to an activated string that no longer exists.
    l->remove_from_parent();
  }
  EXPECT_EQ(log, "");  // the menu swallowed every touch
}

// The listeners hang on a child of the covered scene, so the pause has to reach down the tree.
// After the pop both the touch and the key listener work again without being registered anew.
TEST_F(Events, ListenersOfACoveredSceneArePausedUntilItShowsAgain) {
  auto* under = layer("under", 0);
  plat::KeyListener* keys = plat::KeyListener::create();
  keys->on_released = [this](plat::KeyCode, plat::Event*) { log += "key;"; };
  plat::Director::instance().events().add_listener(keys, under);
  plat::Director::instance().push_scene(plat::Scene::create());
  harness.step_frames(1);
  harness.tap(5, 5);
  harness.key_released(plat::KeyCode::Back);
  EXPECT_EQ(log, "");
  plat::Director::instance().pop_scene();
  harness.step_frames(1);
  harness.tap(5, 5);
  harness.key_released(plat::KeyCode::Back);
  EXPECT_EQ(log, "under.began;under.ended;key;");
}

// A key goes to both listeners, the one on the higher z first. With i * 100 + code, key 6 gives
// 106 and then 6, and key 7 gives 107 and then 7. The first key is sent as a plain number, the
// second as the enum value.
TEST_F(Events, KeyReleasedReachesRunningListenersWithTheGameCodes) {
  std::vector<int> got;
  for (int i = 0; i < 2; ++i) {
    plat::KeyListener* k = plat::KeyListener::create();
    k->on_released = [&got, i](plat::KeyCode c, plat::Event*) {
      got.push_back(i * 100 + static_cast<int>(c));
    };
    plat::Director::instance().events().add_listener(k, add_node("", i));
  }
  harness.key_released(6);
  harness.key_released(plat::KeyCode::Backspace);
  EXPECT_EQ(got, (std::vector<int>{106, 6, 107, 7}));
}

// The callback takes out the layer that holds the button while the touch is still being handled,
// and reads the button's name afterwards, so removed nodes have to stay alive until the touch is
// done.
TEST_F(Events, ClickCallbackMayRemoveItsOwnTreeAndTheTouchStaysSafe) {
  auto* l = layer("layer", 0);
  plat::Button* b = button(l, "close", {0, 0, 50, 50});
  // This replaces the listener set by button(), which is why no "close.click;" shows up in the
  // log.
  b->add_click_listener([&](plat::Ref*) {
    l->remove_from_parent();
    log += std::string(b->name()) + ".closed;";
  });
  harness.tap(10, 10);
  EXPECT_EQ(log, "close.closed;");
  // A frame passes so that the removed nodes can be freed; the tap after it must find nothing to
  // hit.
  harness.step_frames(1);
  harness.tap(10, 10);
  EXPECT_EQ(log, "close.closed;");
}

TEST_F(Events, MenuActivatesTheEntryTheTouchEndsOn) {
  plat::Menu* menu = plat::Menu::create();
  menu->set_position(0, 0);
  scene->add_child(menu, 1);
  // Added after the menu but with z 0 against 1, so the menu is still asked first.
  layer("layer", 0);
  const auto entry = [&](const std::string& name, float x) {
    auto* normal = plat::Node::create();
    normal->set_content_size({40, 40});
    auto* e =
        plat::SpriteEntry::create(normal, nullptr, nullptr, [this, name](plat::Ref*) { log += name + ";"; });
    e->set_name(name);
    e->set_position(x, 100);
    menu->add_child(e);
    return e;
  };
  auto* a = entry("a", 100);
  entry("b", 200);
  harness.tap(105, 105);
  EXPECT_EQ(log, "a;");
  a->set_enabled(false);
  harness.tap(105, 105);  // a disabled entry takes nothing: the layer behind gets the touch
  harness.tap(205, 95);
  EXPECT_EQ(log, "a;layer.began;layer.ended;b;");
  harness.touch(TouchPhase::Began, 205, 95);
  harness.touch(TouchPhase::Ended, 400, 400);  // ends off the entry, with no move reported between
  EXPECT_EQ(log, "a;layer.began;layer.ended;b;");
  log.clear();
  // This shuts off "b" too, although that entry is itself still enabled.
  menu->set_enabled(false);
  harness.tap(205, 95);
  EXPECT_EQ(log, "layer.began;layer.ended;");
}

TEST_F(Events, SpriteEntryShowsTheImageOfItsState) {
  auto* normal = plat::Node::create();
  auto* selected = plat::Node::create();
  auto* disabled = plat::Node::create();
  // The entry takes its content size from the normal image.
  normal->set_content_size({30, 10});
  auto* e = plat::SpriteEntry::create(normal, selected, disabled);
  EXPECT_EQ(e->shown_image(), normal);
  EXPECT_EQ(e->content_size().width, 30);
  e->select();
  EXPECT_TRUE(selected->visible());
  EXPECT_FALSE(normal->visible());
  e->unselect();
  // Disabling replaces the image that is shown, without any select or unselect call.
  e->set_enabled(false);
  EXPECT_EQ(e->shown_image(), disabled);
  EXPECT_TRUE(disabled->visible());
}

TEST_F(Events, ImageEntryAndButtonShowTheirPictures) {
  auto* entry = plat::ImageEntry::create("pic/ad_icon.png", "pic/ad_icon.png", "pic/icon_coin.png");
  ASSERT_NE(entry->normal_image(), nullptr);
  EXPECT_GT(entry->content_size().width, 0);
  EXPECT_EQ(entry->content_size().width, entry->normal_image()->content_size().width);
  entry->set_enabled(false);
  // The entry describes itself by the picture it shows and adds its state. The button further down
  // keeps naming its normal picture even while it is disabled.
  EXPECT_EQ(entry->describe(), entry->disabled_image()->describe() + " disabled");
  plat::Button* b = plat::Button::create("pic/white_rect.png", "", "pic/pic_black.png");
  EXPECT_EQ(b->content_size().width, plat::Sprite::create("pic/white_rect.png")->content_size().width);
  b->set_enabled(false);
  EXPECT_EQ(b->describe(), "normal=pic/white_rect.png disabled");
  EXPECT_TRUE(plat::Log::instance().missing().empty());
}

// The label does not exist until the first set_title_text; the later call changes its string.
TEST_F(Events, ButtonTitleIsALabelCentredOverItsPicturesWhateverItsSize) {
  plat::Button* b = plat::Button::create("pic/white_rect.png", "", "pic/pic_black.png");
  EXPECT_EQ(b->title_label(), nullptr);
  b->set_title_text("OK");
  ASSERT_NE(b->title_label(), nullptr);
  EXPECT_FALSE(b->title_label()->glyphs().empty());
  b->set_title_text("Play");
  EXPECT_EQ(b->title_label()->string(), "Play");
  // Three other children and one label: setting the title twice has not added a second label. The
  // label must stay last, since later children are drawn on top.
  ASSERT_EQ(b->children().size(), 4u);
  EXPECT_EQ(b->children().back(), b->title_label());  // drawn over the pictures
  // Half of 200 by 60 is (100, 30): a resize has to centre the title again along with the
  // pictures.
  b->set_content_size({200, 60});
  for (plat::Node* child : b->children()) EXPECT_EQ(child->position(), plat::Vec2(100, 30)) << child->describe();
  EXPECT_TRUE(plat::Log::instance().missing().empty());
}

// Of the five clicks only the first gets through. The single log entry at the end shows that the
// refused ones ran no callback besides returning false.
TEST_F(Events, ClickByNameNeedsAVisibleEnabledChain) {
  auto* l = layer("layer", 0);
  plat::Button* b = button(l, "ok", {0, 0, 10, 10});
  EXPECT_TRUE(harness.click("ok"));
  b->set_enabled(false);
  EXPECT_FALSE(harness.click("ok"));
  b->set_enabled(true);
  l->set_visible(false);
  EXPECT_FALSE(harness.click("ok"));
  EXPECT_FALSE(harness.click("missing"));
  l->set_visible(true);
  auto* panel = plat::Panel::create();
  // The button inside is enabled and visible itself; a disabled parent is enough to refuse the
  // click.
  panel->set_enabled(false);
  scene->add_child(panel);
  button(panel, "inner", {0, 0, 10, 10});
  EXPECT_FALSE(harness.click("inner"));
  EXPECT_EQ(log, "ok.click;");
}

}  // namespace
}  // namespace engine_test
