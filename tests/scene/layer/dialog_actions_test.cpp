/*
 * Opens real game scenes over a base scene, passes dialog codes to the game layer and checks what
 * becomes of the scene stack, the model and the calls to Java. A code either leaves the level, by
 * popping to the scene below or by putting up a fresh game scene, or it stays and resumes play,
 * opens a follow-up or does nothing more. Scene switches and delayed steps take effect as frames
 * run, so the tests step the harness before they look. A level has to be opened and started before
 * a code is sent.
 */
#include <gtest/gtest.h>

#include "dialogs/VRK_DialogPause.h"
#include "dialogs/VRK_DialogRate.h"
#include "plat/event.h"
#include "scene/VRK_PanelFinish.h"
#include "scene/layer/layer_fixture.h"

namespace {

using layer_test::LayerFixture;

class DialogActions : public LayerFixture {
 protected:
  // The game layer on screen after the frame's scene switch, or null when another scene shows.
  VRK_LayerGame* shown_layer() {
    // A scene change is carried out by the next frame, so the director is asked only after one has
    // run.
    harness.step_frames(1);
    return VRK_LayerGame::of_layer_of(plat::Director::instance().running_scene());
  }
};

// Where each leaving code goes and what it costs.
TEST_F(DialogActions, LeavingCodes) {
  enum class Goes { Popped, FreshScene };
  struct Case {
    VRK_DialogAction code;
    Goes goes;
    std::int64_t level_after;
    int lives_spent;
  };
  const int level = layer_test::kMoveLevel;
  const Case cases[] = {
      {action_finish_retry, Goes::FreshScene, level, 0}, {action_finish_menu, Goes::Popped, level, 0},
      {action_finish_next, Goes::FreshScene, level + 1, 0}, {action_pause_menu, Goes::Popped, level, 1},
      {action_pause_retry, Goes::FreshScene, level, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    // The model, the lives, the trace and the Java log would carry over between cases, so each
    // case rebuilds the fixture. The first pass tears down the set-up made by the test framework,
    // and the last set-up is torn down by it.
    TearDown();
    SetUp();
    open(level);
    start_play();
    // Read after the start, so that the difference below is what the code itself costs.
    const auto lives = g->magic->pub_life;
    VRK_LayerGame* old = layer;
    layer->doVRK_DialogAction(nullptr, c.code);
    // The old layer is read before any further frame runs, while its scene still exists; later its
    // pointer is only compared.
    EXPECT_EQ(old->panel_game, nullptr) << "the panels are retired";
    EXPECT_EQ(g->level, c.level_after);
    EXPECT_EQ(g->magic->pub_life, lives - c.lives_spent);
    // A life spent and a failure reported go together: both pause codes leave a running level and
    // cost one of each, the finish codes none.
    EXPECT_EQ(java_calls("of_umeng_fail"), static_cast<std::size_t>(c.lives_spent));
    VRK_LayerGame* now = shown_layer();
    if (c.goes == Goes::Popped) {
      EXPECT_EQ(now, nullptr);
      EXPECT_EQ(plat::Director::instance().running_scene(), base);
    } else {
      ASSERT_NE(now, nullptr);
      EXPECT_NE(now, old);
      // A fresh scene begins its own start sequence and does not drop straight into play.
      EXPECT_FALSE(now->started);
    }
  }
}

TEST_F(DialogActions, EveryCodeClosesThePassedDialogAndTellsTheJavaSideTheGameResumes) {
  open(layer_test::kMoveLevel);
  start_play_settled();
  layer->do_pause();
  ASSERT_EQ(g->open_dialogs, 1);
  VRK_DialogPub* pause = nullptr;
  for (plat::Node* child : layer->children()) {
    if (auto* d = dynamic_cast<VRK_DialogPause*>(child)) pause = d;
  }
  ASSERT_NE(pause, nullptr);
  // Opening the scene has already told Java once that the game resumes, so the test compares with
  // a count taken here.
  const auto resumes = java_calls("of_resume_game");
  layer->doVRK_DialogAction(pause, action_pause_resume);
  EXPECT_EQ(g->open_dialogs, 0);
  EXPECT_TRUE(pause->closed());
  EXPECT_EQ(java_calls("of_resume_game"), resumes + 1);
  EXPECT_EQ(java_calls("of_oriad_hide"), 1u);
  EXPECT_TRUE(layer->playing);
  EXPECT_TRUE(layer->panel_game->board_root->visible());
}

TEST_F(DialogActions, CommonStepsOnlyCodesChangeNothingElse) {
  open(layer_test::kMoveLevel);
  start_play();
  for (auto code : {action_shop_close, action_rate_close, action_dialog_exit, VRK_DialogAction(3)}) {
    SCOPED_TRACE(static_cast<int>(code));
    // Play is switched off first, so a code that wrongly resumed it would be noticed.
    layer->playing = false;
    const auto moves = g->moves_left;
    layer->doVRK_DialogAction(nullptr, code);
    EXPECT_FALSE(layer->playing);
    EXPECT_EQ(g->moves_left, moves);
    EXPECT_NE(layer->panel_game, nullptr);
  }
  // One frame later the same layer is still on screen, so no scene change was queued either.
  EXPECT_EQ(shown_layer(), layer);
}

TEST_F(DialogActions, TheBoosterShopCloseResumesPlay) {
  open(layer_test::kMoveLevel);
  start_play();
  layer->playing = false;
  // The counterpart of the test above: this close code does resume play, while action_shop_close
  // leaves it as it was.
  layer->doVRK_DialogAction(nullptr, action_buy_magic_close);
  EXPECT_TRUE(layer->playing);
}

TEST_F(DialogActions, AContinueGivesFiveMovesOrTwentyOneSecondsUpToTheLimit) {
  struct Case {
    int level;
    std::int64_t left_before;
    std::int64_t left_after;
  };
  const Case cases[] = {
      {layer_test::kMoveLevel, 0, 5},
      {layer_test::kMoveLevel, 2, 7},
      {layer_test::kTimedLevel, 0, 21},
      {layer_test::kTimedLevel, 90, 100},  // the timed level's limit is 100 s
  };
  // What is given depends on the kind of level and not on the code's name: action_goon_time on a
  // move level still gives 5 moves.
  for (auto code : {action_goon_move, action_goon_move_bought, action_goon_time, action_goon_time_bought,
                    action_goon_video}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "code " << code << " level " << c.level << " left " << c.left_before);
      TearDown();
      SetUp();
      open(c.level);
      start_play();
      // Refers to the one number that runs out on this kind of level, so the same lines serve
      // both. With 90 s left, 90 + 21 = 111 is cut to the limit of 100.
      std::int64_t& left = g->moves_total >= 1 ? g->moves_left : g->time_left;
      left = c.left_before;
      layer->playing = false;
      layer->panel_game->locked = true;
      // Set on move levels too, where it must still be true afterwards.
      layer->panel_game->time_over = true;
      layer->doVRK_DialogAction(nullptr, code);
      EXPECT_EQ(left, c.left_after);
      EXPECT_TRUE(layer->playing);
      EXPECT_FALSE(layer->panel_game->locked);
      EXPECT_EQ(layer->panel_game->time_over, g->moves_total >= 1) << "only a timed continue clears time_over";
      EXPECT_EQ(lines_with("idle").size(), 1u);
    }
  }
}

TEST_F(DialogActions, ADeclinedContinueOpensTheLostLevelsResultPanelATenthOfASecondLater) {
  open(layer_test::kMoveLevel);
  start_play_settled();
  layer->doVRK_DialogAction(nullptr, action_goon_exit);
  // A tenth of a second is 6 frames at 60 a second: nothing after 5, the panel on the sixth.
  harness.step_frames(5);
  EXPECT_EQ(layer->panel_finish, nullptr);
  harness.step_frames(1);
  ASSERT_NE(layer->panel_finish, nullptr);
  EXPECT_EQ(lines_with("panel fail").size(), 1u);
}

TEST_F(DialogActions, ThanksCodesOpenTheRateDialogWithNoListenerAfterAFifthOfASecond) {
  for (auto code : {action_thanks_getit, action_thanks_close}) {
    SCOPED_TRACE(static_cast<int>(code));
    TearDown();
    SetUp();
    open(layer_test::kMoveLevel);
    start_play();
    layer->doVRK_DialogAction(nullptr, code);
    // Searches the layer's children anew at each call, because the dialog is added only later;
    // null means it is not there yet.
    auto rate = [this]() -> VRK_DialogRate* {
      for (plat::Node* child : layer->children()) {
        if (auto* d = dynamic_cast<VRK_DialogRate*>(child)) return d;
      }
      return nullptr;
    };
    // A fifth of a second is 12 frames, so the dialog must be missing after 11 and present after
    // one more.
    harness.step_frames(11);
    EXPECT_EQ(rate(), nullptr);
    harness.step_frames(1);
    ASSERT_NE(rate(), nullptr);
    EXPECT_EQ(rate()->listener, nullptr);
    EXPECT_EQ(rate()->local_z(), VRK_LayerGame::kZDialog);
  }
}

// ---- The mended faults ----

TEST_F(DialogActions, ARetryOrNextThatCannotBePreparedLeavesForTheLevelPage) {
  struct Case {
    VRK_DialogAction code;
    std::int64_t level;  // the 1-based level the scene believes it shows
  };
  // Copied into a local before the loop, because each case rebuilds the fixture and its model.
  const auto count = static_cast<std::int64_t>(g->stage->points.size());
  const Case cases[] = {
      {action_finish_retry, count + 5},
      {action_pause_retry, count + 5},
      {action_finish_next, count},  // the last level has no next one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    TearDown();
    SetUp();
    open(layer_test::kMoveLevel);
    start_play();
    // A valid level is opened and started first, and only then is the number moved out of range.
    // The failure therefore happens while the code is handled, not while the scene opens.
    g->level = c.level;
    layer->doVRK_DialogAction(nullptr, c.code);
    EXPECT_EQ(shown_layer(), nullptr) << "no game scene over a level the model could not prepare";
    EXPECT_EQ(plat::Director::instance().running_scene(), base);
  }
}

TEST_F(DialogActions, ClosingRemovesBothListenersAndRetiresThePanelsUntilTheLayerExits) {
  for (auto code : {action_select_play, action_select_close, action_finish_menu}) {
    SCOPED_TRACE(static_cast<int>(code));
    TearDown();
    SetUp();
    open(layer_test::kMoveLevel);
    start_play();
    // These references keep the listeners alive after the layer lets go of them, so that node()
    // can still be read below.
    const plat::RefPtr<plat::Listener> touch = layer->touch_listener.get();
    const plat::RefPtr<plat::Listener> key = layer->key_listener.get();
    ASSERT_EQ(touch->node(), layer);
    ASSERT_EQ(key->node(), layer);
    layer->doVRK_DialogAction(nullptr, code);
    EXPECT_EQ(touch->node(), nullptr);
    EXPECT_EQ(key->node(), nullptr);
    EXPECT_EQ(layer->panel_game, nullptr);
    EXPECT_EQ(layer->panel_up, nullptr);
    EXPECT_EQ(layer->panel_down, nullptr);
    // The panels' nodes leave the layer at once, although the panel objects are deleted only when
    // the layer exits.
    EXPECT_TRUE(layer->children().empty());
    // Touches and keys reach nothing of the closed layer.
    harness.key_released(plat::KeyCode::Back);
    EXPECT_EQ(g->open_dialogs, 0);
    // Lets the scene switch happen and the layer exit, which is when the retired panels are
    // deleted.
    harness.step_frames(2);
  }
}

TEST_F(DialogActions, AResultPanelButtonThatClosesTheSceneKeepsThePanelAliveUntilItsHandlerReturns) {
  struct Case {
    const char* button;
    bool won;
  };
  const Case cases[] = {{"button_retry", false}, {"button_home", false}, {"button_group", false},
                        {"button_retry", true},  {"button_home", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << (c.won ? " won" : " lost"));
    TearDown();
    SetUp();
    auto& director = plat::Director::instance();
    open(layer_test::kMoveLevel);
    // A group page under the level page, for the group button's second pop.
    director.push_scene(plat::Scene::create());
    // The stack is now base, the first game scene, a plain scene and the second game scene, so two
    // pops from the top still end on a scene.
    director.push_scene(VRK_LayerGame::createScene());
    harness.step_frames(1);
    // open() left this pointer on the first game scene; the test needs the layer on top.
    layer = VRK_LayerGame::of_layer_of(director.running_scene());
    start_play();
    // With nothing needed, every goal counts as met and the result panel built next is the winning
    // one.
    if (c.won) g->target->needed.fill(0);
    layer->panel_finish = std::make_unique<VRK_PanelFinish>(layer);
    EXPECT_EQ(lines_with(c.won ? "panel win" : "panel fail").size(), 1u);
    harness.advance(1);
    // The button's handler belongs to the panel, and the layer drops that panel while the handler
    // is still running. It must be retired, not deleted on the spot, or the handler would return
    // into freed memory.
    ASSERT_TRUE(harness.click(c.button));
    EXPECT_EQ(layer->panel_finish, nullptr);
    harness.step_frames(2);  // the layer exits and deletes what it retired
  }
}

TEST_F(DialogActions, TheResultPanelIsDeletedAfterTheModelMovedToTheNextLevel) {
  open(layer_test::kMoveLevel);
  start_play();
  g->target->needed.fill(0);
  layer->panel_finish = std::make_unique<VRK_PanelFinish>(layer);
  // Moves the model on to the next level while the old layer still holds its retired panels.
  layer->doVRK_DialogAction(nullptr, action_finish_next);
  // The model holds the next level's board; the old panels go without reading it.
  g->screen.reset();
  harness.step_frames(2);
  EXPECT_NE(shown_layer(), nullptr);
}

}  // namespace
