// The level page: pages, dots and buttons of a group, the page of the highest opened level, swipes and
// taps, starting a level once, a level that cannot start, and closing once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/pages/pages_fixture.h"
#include "plat/label.h"
#include "plat/menu.h"
#include "plat/sprite.h"
#include "plat/sprite_frame.h"
#include "scene/VRK_LayerGame.h"

namespace {

using pages_test::Group;
using pages_test::PagesFixture;

// The casts drop the fraction, so points less than a unit apart can give the same text; the
// expected texts are in whole units.
std::string point_text(plat::Vec2 p) {
  return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
}

class LevelPage : public PagesFixture {
 protected:
  // A group of `levels` levels starting at level 5 (so numbers inside the group differ from the level's),
  // the first `opened` levels of the stage list open; the level page of it over a base scene.
  VRK_LayerStageA* open_group_of(int levels, int opened, const std::string& file = "screen/level_004") {
    // `opened` counts from level 1 of the whole stage list, so callers pass 4 + n to open n levels
    // of the group. With 16 levels the list has 21, in groups 1-4, 5-20 and 21, and index 1 below
    // picks the middle one.
    use_stage(4 + levels + 1, {{1, 4}, {5, 4 + levels}, {5 + levels, 5 + levels}}, opened, file);
    page = open_level_page(1);
    return page;
  }

  // The dots as "x frame" in page order.
  std::vector<std::string> dots() const {
    std::vector<std::string> out;
    for (const plat::Sprite* dot : page->page_dots) {
      out.push_back(std::to_string(static_cast<int>(dot->position().x)) + " " + dot->frame_name());
    }
    return out;
  }

  // The world point of level button k's centre (the page panel and the background start at the origin).
  plat::Vec2 button_at(int k) const {
    // Button positions are relative to the page panel, which scrolls sideways only, so its x is
    // added and y is taken as it is. A point worked out before a page turn is out of date after
    // it.
    const plat::Vec2 p = page->level_buttons[k]->position();
    return {p.x + page->page_panel->position().x, p.y};
  }

  void tap_level(int k) {
    const plat::Vec2 at = button_at(k);
    harness.tap(at.x, at.y);
  }

  // A touch from `from` through the points of `path`, released at its last point.
  void drag(plat::Vec2 from, const std::vector<plat::Vec2>& path) {
    harness.touch(plat::TouchPhase::Began, from.x, from.y);
    // Every point but the last is a move and the last is only released at, so the page learns the
    // end of the path from the Ended touch alone. `path` must hold at least one point; with
    // exactly one there is no Moved touch at all.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) harness.touch(plat::TouchPhase::Moved, path[i].x, path[i].y);
    harness.touch(plat::TouchPhase::Ended, path.back().x, path.back().y);
  }

  bool game_on_top() const {
    // Looks at the top of the scene stack, because the running scene follows a push or pop only in
    // the next frame.
    return VRK_LayerGame::of_layer_of(plat::Director::instance().top_scene()) != nullptr;
  }

  // Belongs to the scene opened last; a test that rebuilds the fixture for each case must open the
  // page again before using it.
  VRK_LayerStageA* page = nullptr;
};

TEST_F(LevelPage, PagesDotsAndButtonsFollowTheGroupsSize) {
  struct Case {
    int levels;
    int pages;
    std::vector<std::string> dots;
    std::vector<std::string> corner_buttons;  // the first, the 4th, the 13th and the last level's buttons
  };
  // A page holds 4 rows of 4 buttons, 98 apart across and 120 down, and the next page starts 480
  // further right. Level 17 is thus the first button of page 1 at 95 + 480 = 575, and level 36 has
  // index 35, the fourth button of page 2: 389 + 960 = 1349.
  const Case cases[] = {
      {12, 1, {"240 level_dot1.png"}, {"(95, 598)", "(389, 598)", "-", "(389, 358)"}},
      {16, 1, {"240 level_dot1.png"}, {"(95, 598)", "(389, 598)", "(95, 238)", "(389, 238)"}},
      {17, 2, {"215 level_dot1.png", "275 level_dot2.png"}, {"(95, 598)", "(389, 598)", "(95, 238)", "(575, 598)"}},
      {36, 3, {"200 level_dot1.png", "250 level_dot2.png", "300 level_dot2.png"},
       {"(95, 598)", "(389, 598)", "(95, 238)", "(1349, 598)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levels << " levels");
    // The framework has already set the fixture up once, so each case first takes down the state
    // before it and then builds its own; the framework takes down the last one.
    TearDown();
    SetUp();
    open_group_of(c.levels, 4 + 3);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->of_page_count(), c.pages);
    EXPECT_EQ(dots(), c.dots);
    EXPECT_EQ(page->current_page, 0);
    EXPECT_EQ(page->forward_button->visible(), c.pages > 1);
    // Stops the test before the indexing below could run past a shorter list.
    ASSERT_EQ(page->level_buttons.size(), static_cast<std::size_t>(c.levels));
    std::vector<std::string> corners;
    // Index 12 does not exist in a group of 12 levels, which is why that case expects "-" in third
    // place.
    for (int k : {0, 3, 12, c.levels - 1}) {
      corners.push_back(k < c.levels ? point_text(page->level_buttons[k]->position()) : "-");
    }
    EXPECT_EQ(corners, c.corner_buttons);
    // Three levels of the group are open: their numbers inside the group show, the rest are locked.
    for (int k = 0; k < c.levels; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(page->level_buttons[k]->frame_name(), k < 3 ? "level_star0.png" : "level_locked.png");
      ASSERT_NE(page->level_numbers[k], nullptr);
      EXPECT_EQ(page->level_numbers[k]->string(), std::to_string(k + 1));
      EXPECT_EQ(page->level_numbers[k]->visible(), k < 3);
      EXPECT_EQ(point_text(page->level_numbers[k]->position()), "(38, 52)");
    }
    // One title per page, of the group's number.
    int titles = 0;
    // The panel holds buttons and titles together, so the titles are picked out by their frame.
    // The running count also gives the expected x, so they must come in page order: 240, 720,
    // 1200.
    for (const plat::Node* child : page->page_panel->children()) {
      const auto* sprite = child->as<plat::Sprite>();
      if (sprite && sprite->frame_name() == "level_title2.png") {
        EXPECT_EQ(point_text(sprite->position()), point_text({240.0f + 480.0f * titles, 730}));
        ++titles;
      }
    }
    EXPECT_EQ(titles, c.pages);
  }
}

TEST_F(LevelPage, TheButtonFramesShowTheStarsGot) {
  open_group_of(16, 4 + 5);
  const int stars[] = {0, 1, 2, 3};
  // Index 4 of the stage list is level 5, the first of the group. The stars change after the page
  // was built, so the buttons have to be made again before their frames are read. Button 4 is open
  // without stars and button 5 is the first closed one.
  for (int k = 0; k < 4; ++k) g->stage->points[4 + k].stars = stars[k];
  page->VRK_of_init_buttons();
  std::vector<std::string> frames;
  for (int k = 0; k < 6; ++k) frames.push_back(page->level_buttons[k]->frame_name());
  EXPECT_EQ(frames, (std::vector<std::string>{"level_star0.png", "level_star1.png", "level_star2.png", "level_star3.png",
                                              "level_star0.png", "level_locked.png"}));
}

TEST_F(LevelPage, TheButtonFramesFitThePagesGridWithTheNumberAtTheirCentre) {
  for (const char* frame : {"level_star0.png", "level_star1.png", "level_star2.png", "level_star3.png", "level_locked.png"}) {
    SCOPED_TRACE(frame);
    const plat::SpriteFrame* f = plat::SpriteFrameCache::instance().find(frame);
    ASSERT_NE(f, nullptr);
    // The number's position is measured inside its button, so one pair of constants centres it on
    // all five frames only while these have the same size.
    EXPECT_EQ(f->original_size().width / 2, VRK_LayerStageA::kNumberX);
    EXPECT_EQ(f->original_size().height / 2, VRK_LayerStageA::kNumberY);
  }
  open_group_of(16, 4 + 16);
  for (std::size_t a = 0; a < page->level_buttons.size(); ++a) {
    // Starting at a + 1 compares each pair once, 120 pairs for 16 buttons. The comparisons are
    // strict, so boxes that merely touch count as overlapping.
    for (std::size_t b = a + 1; b < page->level_buttons.size(); ++b) {
      const plat::Rect p = page->level_buttons[a]->bounding_box(), q = page->level_buttons[b]->bounding_box();
      const bool apart = p.max_x() < q.min_x() || q.max_x() < p.min_x() || p.max_y() < q.min_y() || q.max_y() < p.min_y();
      EXPECT_TRUE(apart) << "buttons " << a << " and " << b << " overlap";
    }
  }
}

TEST_F(LevelPage, EnteringShowsThePageOfTheHighestOpenedLevel) {
  struct Case {
    int levels, opened_in_group, page;
  };
  // The page is (opened - 1) / 16 in whole numbers: 16 open levels give 15 / 16 = 0, 17 give 16 /
  // 16 = 1 and 33 give 32 / 16 = 2.
  const Case cases[] = {{36, 16, 0}, {36, 17, 1}, {36, 33, 2}, {36, 36, 2}, {17, 17, 1}, {12, 12, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.opened_in_group << " of " << c.levels << " open");
    TearDown();
    SetUp();
    open_group_of(c.levels, 4 + c.opened_in_group);
    EXPECT_EQ(page->current_page, c.page);
    // Only one frame has run since the page was pushed, so the panel has to be placed at once and
    // not slid there.
    EXPECT_EQ(page->page_panel->position().x, -480.0f * c.page);
    EXPECT_EQ(page->forward_button->visible(), c.page != page->of_page_count() - 1);
    EXPECT_EQ(page->page_dots[c.page]->frame_name(), "level_dot1.png");
    EXPECT_EQ(page->page_dots[c.page]->local_z(), 2);
  }
}

TEST_F(LevelPage, ReturningFromALevelThatOpenedTheNextPageShowsItAndTellsJavaTheGameResumes) {
  open_group_of(36, 4 + 16);
  EXPECT_EQ(page->current_page, 0);
  // Taken after the page was opened, so that only the call made on the return is counted.
  const std::size_t resumes = java_calls("of_resume_game");
  plat::Director::instance().push_scene(plat::Scene::create());
  // The frame lets the pushed scene take over; only then does the pop bring the level page back as
  // a scene that is entered anew.
  harness.step_frames(1);
  g->stage->points[4 + 16].opened = true;
  g->stage->points[4 + 15].stars = 3;
  plat::Director::instance().pop_scene();
  harness.step_frames(1);
  EXPECT_EQ(page->current_page, 1);
  EXPECT_EQ(page->page_panel->position().x, -480.0f);
  EXPECT_EQ(page->level_buttons[15]->frame_name(), "level_star3.png");
  EXPECT_TRUE(page->level_numbers[16]->visible());
  // Refreshing must replace the buttons, not add a second set of 36 to the list.
  EXPECT_EQ(page->level_buttons.size(), 36u);
  EXPECT_EQ(java_calls("of_resume_game"), resumes + 1);
}

// The distance counts from where the finger began, not from the last move: released at +5 after a
// detour to +30, the page stays. More than 5 to the right goes back a page, more than 5 to the
// left goes on.
TEST_F(LevelPage, ASwipeOfFiveUnitsSnapsBackAndOfMoreTurnsThePage) {
  struct Case {
    float end_dx;  // where the finger is released, from where it began
    int page;
  };
  // Every swipe first goes 30 units right (no longer a tap), then comes back to its end.
  const Case cases[] = {{5, 1}, {6, 0}, {-5, 1}, {-6, 2}, {0, 1}, {30, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "released " << c.end_dx << " from the start");
    TearDown();
    SetUp();
    open_group_of(36, 4 + 20);
    ASSERT_EQ(page->current_page, 1);
    drag({240, 100}, {{270, 100}, {240 + c.end_dx, 100}});
    EXPECT_FALSE(page->tap);
    EXPECT_EQ(page->current_page, c.page);
    // Leaves time for the slide to finish, as the panel can be anywhere between two pages when the
    // finger is released.
    harness.advance(0.6);
    EXPECT_EQ(page->page_panel->position().x, -480.0f * c.page);
    EXPECT_FALSE(page->busy) << "a swipe starts no level";
  }
}

TEST_F(LevelPage, ThePageMoveTakesPointThreeSecondsAPage) {
  open_group_of(36, 4 + 1);
  page->of_set_page(2, true);
  // The page number and the arrow change at once, while the panel is still on its way. Two pages
  // take 0.6 seconds, so after the first 0.3 it must still be short of -960.
  EXPECT_EQ(page->current_page, 2);
  EXPECT_FALSE(page->forward_button->visible());
  harness.advance(0.3);
  EXPECT_GT(page->page_panel->position().x, -960.0f);
  harness.advance(0.3);
  EXPECT_EQ(page->page_panel->position().x, -960.0f);
  // Clamped at both ends.
  page->of_set_page(7, false);
  // With three pages, 7 becomes 2 and -1 becomes 0. Without animation the panel is in place before
  // any frame runs.
  EXPECT_EQ(page->current_page, 2);
  page->of_set_page(-1, false);
  EXPECT_EQ(page->current_page, 0);
  EXPECT_EQ(page->page_panel->position().x, 0.0f);
  EXPECT_TRUE(page->forward_button->visible());
}

TEST_F(LevelPage, ThePanelFollowsTheFingerOnlyBetweenTheFirstTwoPagePositions) {
  open_group_of(36, 4 + 36);
  ASSERT_EQ(page->current_page, 2);
  harness.touch(plat::TouchPhase::Began, 300, 100);
  // The panel follows a finger only to places from -480 to 0. Page 2 rests at -960, and 40 units
  // to the right would give -920, still outside, so it stays put.
  harness.touch(plat::TouchPhase::Moved, 340, 100);
  EXPECT_EQ(page->page_panel->position().x, -960.0f) << "the third page does not follow";
  harness.touch(plat::TouchPhase::Ended, 340, 100);
  EXPECT_EQ(page->current_page, 1) << "the release still turns the page";
  // One page back takes 0.3 seconds; the panel must rest at -480 before the next touch for the
  // numbers below to hold.
  harness.advance(0.3);
  harness.touch(plat::TouchPhase::Began, 300, 100);
  harness.touch(plat::TouchPhase::Moved, 320, 100);
  EXPECT_EQ(page->page_panel->position().x, -460.0f);
  // The finger is now 10 units left of its start, which would put the panel at -490. Such a move
  // is dropped whole instead of being cut to -480, so the panel keeps the -460 of the move before.
  harness.touch(plat::TouchPhase::Moved, 290, 100);
  EXPECT_EQ(page->page_panel->position().x, -460.0f) << "past the second page position it stops";
  harness.touch(plat::TouchPhase::Ended, 290, 100);
  EXPECT_EQ(page->current_page, 2);
}

TEST_F(LevelPage, AMoveOfMoreThanTenUnitsCancelsTheTapEvenWhenTheFingerReturns) {
  struct Case {
    float away;
    bool starts;
  };
  const Case cases[] = {{10, true}, {11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.away << " units away");
    TearDown();
    SetUp();
    open_group_of(16, 4 + 3);
    const plat::Vec2 at = button_at(1);
    // The detour is vertical and ends where it began, so neither the release point nor a page turn
    // can explain the result; only the farthest distance does. Exactly 10 units still count as a
    // tap.
    drag(at, {{at.x, at.y + c.away}, at});
    EXPECT_EQ(page->tap, c.starts);
    EXPECT_EQ(page->busy, c.starts);
    harness.advance(0.5);
    EXPECT_EQ(game_on_top(), c.starts);
    EXPECT_EQ(g->level, c.starts ? 6 : 0);
  }
}

TEST_F(LevelPage, ALevelTapPulsesForPointTwoSecondsThenStartsTheLevelOnce) {
  open_group_of(16, 4 + 3);
  auto& director = plat::Director::instance();
  tap_level(2);
  EXPECT_TRUE(page->busy);
  EXPECT_EQ(effects_named(VRK_LayerStageA::kClickSound), 1);
  // A second tap within the pulse, and a tap on another open level, do nothing.
  tap_level(2);
  tap_level(0);
  EXPECT_EQ(effects_named(VRK_LayerStageA::kClickSound), 1);
  // The pulse spans 12 frames, so the button is largest after 6. Button 0 keeps its size because
  // its tap came while the page was busy.
  harness.step_frames(6);
  EXPECT_NEAR(page->level_buttons[2]->scale(), 1.2f, 1e-4);
  EXPECT_EQ(page->level_buttons[0]->scale(), 1.0f);
  // Frame 11 is the last one with only the base and the page on the stack; frame 12 ends the pulse
  // and pushes the game.
  harness.step_frames(5);
  EXPECT_EQ(director.scene_count(), 2u);
  harness.step_frames(1);
  EXPECT_FALSE(page->busy);
  EXPECT_EQ(director.scene_count(), 3u);
  EXPECT_TRUE(game_on_top());
  EXPECT_EQ(g->level, 7) << "the third level of a group starting at level 5";
  harness.advance(1);
  EXPECT_EQ(director.scene_count(), 3u);
}

TEST_F(LevelPage, ATapOnAClosedLevelOrBesideTheButtonsDoesNothing) {
  open_group_of(16, 4 + 3);
  tap_level(3);
  // A point below the button rows and between the two arrows.
  harness.tap(240, 60);
  EXPECT_FALSE(page->busy);
  harness.advance(0.5);
  EXPECT_EQ(plat::Director::instance().scene_count(), 2u);
  EXPECT_EQ(effects_named(VRK_LayerStageA::kClickSound), 0);
}

TEST_F(LevelPage, ALevelThatCannotStartPushesNothingAndLetsTapsInAgain) {
  // The whole stage list names this level file, so no level of the group can start.
  open_group_of(16, 4 + 3, "screen/level_missing");
  tap_level(0);
  harness.advance(0.3);
  EXPECT_FALSE(page->busy);
  EXPECT_FALSE(game_on_top());
  EXPECT_EQ(plat::Director::instance().scene_count(), 2u);
  tap_level(1);
  EXPECT_TRUE(page->busy);
  // The second click sound shows that the new tap was accepted, which a page still busy would have
  // refused.
  EXPECT_EQ(effects_named(VRK_LayerStageA::kClickSound), 2);
  harness.advance(0.3);
  EXPECT_FALSE(game_on_top());
}

TEST_F(LevelPage, ABackPressInTheFrameWhereThePulseEndsStartsNoLevel) {
  open_group_of(16, 4 + 3);
  auto& director = plat::Director::instance();
  tap_level(0);
  // Eleven of the pulse's twelve frames, so the level would start in the very next one.
  harness.step_frames(11);
  ASSERT_TRUE(page->busy);
  // Queued as the host queues it: served in the next frame, before that frame's actions end the pulse.
  director.queue_key_released(plat::KeyCode::Back);
  harness.step_frames(1);
  EXPECT_FALSE(page->busy);
  EXPECT_EQ(director.scene_count(), 1u);
  EXPECT_EQ(g->level, 0) << "the model prepared no level";
  harness.step_frames(1);
  EXPECT_EQ(running(), base);
  harness.advance(0.5);
  EXPECT_EQ(director.scene_count(), 1u);
}

TEST_F(LevelPage, BackButtonBackwardOnTheFirstPageAndTheKeysCloseThePageOnce) {
  struct Case {
    const char* how;
  };
  const Case cases[] = {{"back key"}, {"backspace key"}, {"back button"}, {"backward on page 0"}, {"all at once"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    TearDown();
    SetUp();
    // The scenes are stacked by hand because open_level_page would make its base the bottom of the
    // stack. Here there are three, and one close must leave two.
    auto& director = plat::Director::instance();
    // A group page stands in under the base: a second pop would land on it.
    director.run_with_scene(plat::Scene::create());
    harness.step_frames(1);
    use_stage(21, {{1, 4}, {5, 20}, {21, 21}}, 6);
    VRK_CandyStage& stage = *g->stage;
    stage.group = 1;
    stage.group_first = 5;
    stage.group_last = 20;
    base = plat::Scene::create();
    director.push_scene(base);
    director.push_scene(VRK_LayerStageA::createScene());
    harness.step_frames(1);
    page = VRK_LayerStageA::of_layer_of(running());
    ASSERT_NE(page, nullptr);
    const std::string how = c.how;
    // Read once the page is open, so the drop by one below is the page's own key listener, gone
    // with the first close.
    const std::size_t listeners = director.events().listener_count();
    if (how == "back key" || how == "all at once") harness.key_released(plat::KeyCode::Back);
    if (how == "backspace key" || how == "all at once") harness.key_released(plat::KeyCode::Backspace);
    // The last two ways call the page directly and do not pass through the listener, so the page
    // itself has to ignore a second close.
    if (how == "back button" || how == "all at once") page->of_close();
    if (how == "backward on page 0" || how == "all at once") page->on_backward();
    EXPECT_TRUE(page->closing);
    EXPECT_EQ(director.events().listener_count(), listeners - 1);
    EXPECT_EQ(director.scene_count(), 2u);
    harness.step_frames(1);
    EXPECT_EQ(running(), base);
    EXPECT_EQ(effects_named(VRK_LayerStageA::kClickSound), 1);
  }
}

TEST_F(LevelPage, TheArrowsTurnThePagesAndTheForwardArrowHidesOnTheLast) {
  open_group_of(36, 4 + 1);
  auto click = [this](plat::SpriteEntry* item) {
    const plat::Rect box = item->world_box();
    harness.tap(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
  };
  EXPECT_EQ(point_text(page->backward_button->position()), "(50, 130)");
  EXPECT_EQ(point_text(page->forward_button->position()), "(430, 130)");
  // No frame runs between the clicks: each arrow works from the page number, which changes at
  // once, and need not wait for the slide.
  click(page->forward_button);
  EXPECT_EQ(page->current_page, 1);
  click(page->forward_button);
  EXPECT_EQ(page->current_page, 2);
  EXPECT_FALSE(page->forward_button->visible());
  click(page->backward_button);
  click(page->backward_button);
  EXPECT_EQ(page->current_page, 0);
  EXPECT_FALSE(page->closing);
  click(page->backward_button);
  EXPECT_TRUE(page->closing);
}

TEST_F(LevelPage, AGroupWithoutLevelsInTheStageListHasNoPagesAndStillCloses) {
  // The group claims levels 5 to 2000000000 but the list ends at 4. The page must be sized by the
  // levels that exist, or it would try to build about two billion buttons.
  use_stage(4, {{1, 4}, {5, 2000000000}}, 4);
  page = open_level_page(1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->of_page_count(), 0);
  EXPECT_TRUE(page->level_buttons.empty());
  EXPECT_TRUE(page->page_dots.empty());
  page->on_forward();
  // There is no button 0 here, so the index has to be refused before it is used.
  page->on_play(0);
  EXPECT_FALSE(page->busy);
  // Without pages the current page still counts as the first, so going backward closes.
  page->on_backward();
  harness.step_frames(1);
  EXPECT_EQ(running(), base);
}

}  // namespace
