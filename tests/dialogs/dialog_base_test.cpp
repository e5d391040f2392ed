/*
 * Checks what a dialog goes through between opening and removal, using a small probe dialog with a
 * counted close button. The tests open it through VRK_of_open_dialog, move the clock on by frames,
 * then compare the node tree, the shared count g->open_dialogs and the touches that got through.
 * Sixty frames make one second. Closing takes a dialog off its parent, so a test that still reads
 * the dialog after frames have passed holds it in a RefPtr first.
 */
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "plat/ui.h"
#include "toolkit/ui/PUI.h"

namespace {

// The smallest concrete dialog: one layout, its close button counted and closing the dialog.
class ProbeDialog : public VRK_DialogPub {
 public:
  static constexpr const char* kLayout = "csb_ui1/dialog_rate.csb";
  void on_close(plat::Ref*) {
    ++closes;
    VRK_of_close_dialog();
  }
  // Lets the closing run the layout's own closing frames.
  void animate_closing() {
    // A fresh dialog has a null root and an empty timeline and leaves its parent within the close
    // call. With these two set, closing plays frames first.
    root = layout;
    close_timeline = kLayout;
  }
  plat::Node* layout = nullptr;
  plat::Button* close_button = nullptr;
  int closes = 0;

 protected:
  // Runs inside VRK_of_open_dialog: the opening test finds close_button set as soon as that call
  // returns.
  void VRK_of_init_ui() override {
    layout = of_load_layout(kLayout, 40);
    close_button = bind_button(layout, "button_close", &ProbeDialog::on_close);
  }
};

class DialogBase : public DialogFixture {
 protected:
  // The listener is layer_ even when `on` names another parent, so a panel can go away with its
  // dialog while the listener lives on.
  ProbeDialog* open_probe(plat::Layer* on = nullptr) {
    return VRK_of_open_dialog<ProbeDialog>(on ? on : layer_, layer_, 999);
  }
};

TEST_F(DialogBase, OpeningSetsTheFieldsAndAddsTheDialogAtItsZ) {
  ProbeDialog* d = VRK_of_open_dialog<ProbeDialog>(layer_, layer_, 10);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->listener, layer_);
  EXPECT_EQ(d->parent, layer_);
  // The dialog's own field `parent` hides the node method of that name, so the cast is needed to
  // ask the tree.
  EXPECT_EQ(static_cast<plat::Node*>(d)->parent(), layer_);
  EXPECT_EQ(d->local_z(), 10);
  EXPECT_EQ(d->root, nullptr);
  EXPECT_EQ(d->close_timeline, "");
  EXPECT_EQ(d->close_frame, 45);
  EXPECT_EQ(d->close_mode, -1);
  ASSERT_NE(d->close_button, nullptr);
}

struct CountCase {
  int before;
  int after;
};

class DialogCount : public DialogBase, public ::testing::WithParamInterface<CountCase> {};

TEST_P(DialogCount, OpeningRaisesTheCountFromZeroAtLeast) {
  // A negative count is taken as zero before the new dialog is added: -7 gives 1, while 2 gives 3.
  g->open_dialogs = GetParam().before;
  open_probe();
  EXPECT_EQ(g->open_dialogs, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Starts, DialogCount,
                         ::testing::Values(CountCase{-1, 1}, CountCase{-7, 1}, CountCase{0, 1}, CountCase{2, 3}),
                         [](const auto& info) {
                           // gtest test names may not hold a minus sign, so -7 becomes "minus7".
                           const int before = info.param.before;
                           return (before < 0 ? "minus" : "") + std::to_string(before < 0 ? -before : before);
                         });

TEST_F(DialogBase, ClosingTwiceClosesAndCountsOnce) {
  ProbeDialog* first = open_probe();
  plat::RefPtr<ProbeDialog> keep(first);
  // With a second dialog open the count stands at 1 after the first close, so a wrong second fall
  // would show as 0.
  open_probe();
  ASSERT_EQ(g->open_dialogs, 2);
  first->VRK_of_close_dialog();
  EXPECT_TRUE(first->closed());
  EXPECT_EQ(static_cast<plat::Node*>(first)->parent(), nullptr);
  EXPECT_EQ(g->open_dialogs, 1);
  first->VRK_of_close_dialog();
  EXPECT_EQ(g->open_dialogs, 1);
  harness.step_frames(2);
  keep.reset();  // destroyed after closing: no second fall
  harness.step_frames(1);
  EXPECT_EQ(g->open_dialogs, 1);
}

TEST_F(DialogBase, DialogThatDiesWithItsParentLowersTheCountOnce) {
  plat::Layer* panel = plat::Layer::create();
  layer_->add_child(panel);
  open_probe(panel);
  // This dialog hangs on layer_, not on the panel, and must still be counted after the panel is
  // gone.
  open_probe();
  ASSERT_EQ(g->open_dialogs, 2);
  panel->remove_from_parent(true);
  harness.step_frames(1);  // the parent and its dialog are released at the end of the frame
  EXPECT_EQ(g->open_dialogs, 1);
  // A few more frames would bring out a second fall that came late.
  harness.step_frames(5);
  EXPECT_EQ(g->open_dialogs, 1);
}

TEST_F(DialogBase, ClosedDialogIsGoneWithItsPendingActions) {
  ProbeDialog* d = open_probe();
  int fired = 0;
  d->run_action(plat::act::seq(plat::act::delay(0.5), plat::act::call([&fired] { ++fired; })));
  // Six frames are 0.1 s, so the 0.5 s delay is still running when the dialog closes; the full
  // second after that goes well past its end.
  harness.step_frames(6);
  d->VRK_of_close_dialog();
  harness.advance(1);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(layer_->children().empty());
  EXPECT_EQ(g->open_dialogs, 0);
}

// Whether "sprite_dialog_back" stays, by the visible size: the development window is under 241 x 321.
struct WindowCase {
  float width, height;
  bool back_shown;
};

class DialogWindow : public DialogBase, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(DialogWindow, DarkeningBackIsRemovedInTheDevelopmentWindowOnly) {
  // The size is set before opening because the back is looked for straight afterwards, with no
  // frame in between.
  plat::Director::instance().set_visible_size({GetParam().width, GetParam().height});
  ProbeDialog* d = open_probe();
  EXPECT_EQ(PUI::VRK_of_find_by_name(d, VRK_DialogPub::kBackName) != nullptr, GetParam().back_shown);
  EXPECT_NE(d->close_button, nullptr);
}

// The window counts as the development one up to and including 240 by 320, and both sides must
// fit: 240x321 and 241x320 each go over on one side and keep the back.
INSTANTIATE_TEST_SUITE_P(Sizes, DialogWindow,
                         ::testing::Values(WindowCase{240, 320, false}, WindowCase{100, 100, false},
                                           WindowCase{240, 321, true}, WindowCase{241, 320, true},
                                           WindowCase{480, 800, true}),
                         [](const auto& info) {
                           // The cast drops the decimals; std::to_string of a float would put a
                           // dot in the test name, which gtest does not accept.
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

TEST_F(DialogBase, ClosingTimelinePlaysItsFramesThenRemovesTheDialog) {
  ProbeDialog* d = open_probe();
  plat::RefPtr<ProbeDialog> keep(d);
  harness.step_frames(40);
  d->animate_closing();
  d->VRK_of_close_dialog();
  EXPECT_EQ(g->open_dialogs, 0);  // counted down at once
  EXPECT_FALSE(plat::accepts_input(d->close_button));
  // The closing starts at close_frame, 45, so 14 frames reach 59 and the dialog is still in the
  // tree.
  harness.step_frames(14);
  EXPECT_EQ(static_cast<plat::Node*>(d)->parent(), layer_);
  harness.step_frames(1);  // frame 60, the layout's last
  EXPECT_EQ(static_cast<plat::Node*>(d)->parent(), nullptr);
  EXPECT_EQ(g->open_dialogs, 0);
}

TEST_F(DialogBase, ClosingTimelineIsSkippedInTheDevelopmentWindow) {
  // At this size the dialog leaves its parent within the close call, although a timeline is set.
  plat::Director::instance().set_visible_size({240, 320});
  ProbeDialog* d = open_probe();
  d->animate_closing();
  d->VRK_of_close_dialog();
  EXPECT_EQ(static_cast<plat::Node*>(d)->parent(), nullptr);
  EXPECT_EQ(g->open_dialogs, 0);
}

// A button and a touch-claiming layer under the dialog; the layer counts the touches it is offered.
class DialogModality : public DialogBase {
 protected:
  void SetUp() override {
    DialogBase::SetUp();
    beneath_ = plat::Button::create();
    // The button covers the usual 480 by 800 screen, so taps at the margin and on the panel would
    // both hit it if the dialog let them through.
    beneath_->set_content_size({480, 800});
    beneath_->set_position(240, 400);
    beneath_->add_click_listener([this](plat::Ref*) { ++beneath_clicks_; });
    layer_->add_child(beneath_, 0);
    plat::TouchListener* under = plat::TouchListener::create();
    under->on_began = [this](plat::Touch*, plat::Event*) {
      // Returning true claims the touch, as a game layer would.
      ++beneath_touches_;
      return true;
    };
    plat::Director::instance().events().add_listener(under, layer_);
  }
  plat::Button* beneath_ = nullptr;
  int beneath_clicks_ = 0;
  int beneath_touches_ = 0;
};

TEST_F(DialogModality, TouchesUnderAnOpenDialogReachNothingBeneath) {
  harness.tap(20, 20);
  ASSERT_EQ(beneath_clicks_, 1);  // with no dialog the button takes the tap
  ProbeDialog* d = open_probe();
  harness.step_frames(40);
  harness.tap(20, 20);    // the darkened margin
  harness.tap(240, 400);  // the dialog's panel, off its buttons
  EXPECT_EQ(beneath_clicks_, 1);
  // Still zero although the first tap came with no dialog open: the button took that one before
  // the layer was offered it.
  EXPECT_EQ(beneath_touches_, 0);
  tap_on(d->close_button);  // the dialog's own button still works
  EXPECT_EQ(d->closes, 1);
  EXPECT_EQ(beneath_clicks_, 1);
  harness.step_frames(1);
  harness.tap(20, 20);  // closed: the button beneath is live again
  EXPECT_EQ(beneath_clicks_, 2);
}

TEST_F(DialogModality, DialogInTheDevelopmentWindowIsModalToo) {
  // The darkening back is removed at this size, so blocking the touches cannot depend on it.
  plat::Director::instance().set_visible_size({240, 320});
  open_probe();
  harness.step_frames(40);
  harness.tap(5, 5);
  EXPECT_EQ(beneath_clicks_, 0);
  EXPECT_EQ(beneath_touches_, 0);
}

}  // namespace
