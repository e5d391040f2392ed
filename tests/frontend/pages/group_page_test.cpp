// The group page: its button slots, enabled groups and particle, entering a group, closing once, and the
// developer unlock at creation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/pages/pages_fixture.h"
#include "plat/label.h"
#include "plat/menu.h"
#include "plat/particle_system.h"
#include "plat/sprite.h"

namespace {

using pages_test::Group;
using pages_test::PagesFixture;

// Turns the state of a group page into text and points, so that a test can compare all slots at
// once and tap a button where it really is.
class GroupPage : public PagesFixture {
 protected:
  // One line per slot that holds a button: "slot: group button at (x, y) frame, badge at (x, y), enabled
  // or disabled[, particle]".
  static std::vector<std::string> slots(const VRK_LayerF3Group* page) {
    std::vector<std::string> out;
    // Both lists are indexed by group and hold null where a group has no button. A slot with both
    // missing is skipped; one with only half of the pair gets a line of its own, so the mismatch
    // shows up in the comparison.
    for (std::size_t d = 0; d < page->group_buttons.size(); ++d) {
      const plat::SpriteEntry* button = page->group_buttons[d];
      const plat::SpriteEntry* badge = page->badge_buttons[d];
      if (!button && !badge) continue;
      if (!button || !badge) {
        out.push_back(std::to_string(d) + ": one button without the other");
        continue;
      }
      // A button whose picture is not a sprite shows as "?" instead of a frame name.
      const auto* picture = dynamic_cast<const plat::Sprite*>(button->normal_image());
      bool particle = false;
      for (const plat::Node* child : button->children()) particle |= child->as<plat::ParticleSystem>() != nullptr;
      const auto at = [](const plat::Node* n) {
        return "(" + std::to_string(static_cast<int>(n->position().x)) + ", " +
               std::to_string(static_cast<int>(n->position().y)) + ")";
      };
      // Reads "enabled" only when both buttons are, so a pair that disagrees shows as disabled.
      // Positions are cut to whole numbers.
      out.push_back(std::to_string(d) + ": " + at(button) + " " + (picture ? picture->frame_name() : "?") +
                    ", badge " + at(badge) + ", " + (button->enabled() && badge->enabled() ? "enabled" : "disabled") +
                    (particle ? ", particle" : ""));
    }
    return out;
  }

  // The world centre of a node.
  static plat::Vec2 centre(const plat::Node* node) {
    // Uses the world box and not the position, which depends on the anchor and the parent, because
    // the result is handed to tap().
    const plat::Rect box = node->world_box();
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
  }
};

TEST_F(GroupPage, EveryGroupButTheLastGetsAButtonInAtMostFourSlots) {
  struct Case {
    std::vector<Group> groups;
    int opened;
    std::vector<std::string> slots;
  };
  // A group is enabled once its first level is open, and the particle sits on the group of the
  // highest open level. With five groups and 14 levels open, group 1 starts at 13 and is enabled
  // with the particle, while group 2 starts at 25 and is disabled. The fifth group is the last and
  // gets no button, which leaves four.
  const Case cases[] = {
      {{{1, 12}}, 12, {}},
      {{{1, 12}, {13, 24}}, 12, {"0: (388, 190) group_b0.png, badge (272, 141), enabled, particle"}},
      {{{1, 12}, {13, 24}, {25, 36}, {37, 48}, {49, 52}},
       14,
       {"0: (388, 190) group_b0.png, badge (272, 141), enabled",
        "1: (75, 370) group_b1.png, badge (183, 288), enabled, particle",
        "2: (378, 535) group_b2.png, badge (291, 445), disabled",
        "3: (370, 880) group_b3.png, badge (900, 880), disabled"}},
      // Nothing opened: the particle stays on group 0.
      {{{1, 12}, {13, 24}, {25, 36}}, 0,
       {"0: (388, 190) group_b0.png, badge (272, 141), disabled, particle",
        "1: (75, 370) group_b1.png, badge (183, 288), disabled"}},
      // The highest opened group has no button (it is the last): no particle anywhere.
      {{{1, 12}, {13, 24}}, 13,
       {"0: (388, 190) group_b0.png, badge (272, 141), enabled", }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.groups.size() << " groups, " << c.opened << " levels open");
    // Each case needs a fresh engine and model. The framework has already run SetUp() once and
    // runs TearDown() at the end, so taking down first keeps the calls in pairs.
    TearDown();
    SetUp();
    use_stage(52, c.groups, c.opened);
    VRK_LayerF3Group* page = open_group_page();
    ASSERT_NE(page, nullptr);
    // The list has an entry for each group, including the last one, whose entry stays null.
    EXPECT_EQ(page->group_buttons.size(), c.groups.size());
    EXPECT_EQ(slots(page), c.slots);
    // The buttons are all the menu holds.
    EXPECT_EQ(page->button_menu->children().size(), 2 * c.slots.size());
  }
}

TEST_F(GroupPage, WithNoGroupThePageShowsNoButtonAndStillCloses) {
  use_stage(12, {}, 12);
  VRK_LayerF3Group* page = open_group_page();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->group_buttons.empty());
  EXPECT_TRUE(page->button_menu->children().empty());
  // With no groups, index 0 is out of range. The call must leave the page running instead of
  // entering anything.
  page->VRK_on_button_post(0);
  harness.step_frames(1);
  EXPECT_EQ(running(), page->parent());
  harness.key_released(plat::KeyCode::Back);
  harness.step_frames(1);
  EXPECT_EQ(running(), base);
}

TEST_F(GroupPage, AnOpenedGroupsButtonsEnterItAndAClosedGroupsDoNothing) {
  struct Case {
    bool badge;
    int group;
    bool enters;
  };
  // With 20 levels open, groups 0 and 1 start at levels 1 and 13 and can be entered; group 2
  // starts at 25 and can't.
  const Case cases[] = {{false, 1, true}, {true, 1, true}, {false, 0, true}, {false, 2, false}, {true, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.badge ? "badge" : "group button") << " of group " << c.group);
    TearDown();
    SetUp();
    // The one-level group at the end takes the place of the last group, which has no button, so
    // the four before it all have theirs.
    use_stage(52, {{1, 12}, {13, 24}, {25, 36}, {37, 52}, {53, 53}}, 20);
    VRK_LayerF3Group* page = open_group_page();
    const plat::SpriteEntry* target = c.badge ? page->badge_buttons[c.group] : page->group_buttons[c.group];
    // A real tap and not a call of the handler, so that the enabled state of the button decides.
    harness.tap(centre(target).x, centre(target).y);
    harness.step_frames(1);
    VRK_LayerStageA* level_page = VRK_LayerStageA::of_layer_of(running());
    EXPECT_EQ(level_page != nullptr, c.enters);
    // The base scene and the group page make two; entering adds the level page as the third.
    EXPECT_EQ(plat::Director::instance().scene_count(), c.enters ? 3u : 2u);
    const VRK_CandyStage& stage = *g->stage;
    if (c.enters) {
      // Entering stores the group and its range of levels in the stage. A refused tap also leaves
      // group 0, so for that group it is the level page above that shows the tap worked.
      EXPECT_EQ(stage.group, c.group);
      EXPECT_EQ(stage.group_first, stage.groups[c.group].first);
      EXPECT_EQ(stage.group_last, stage.groups[c.group].last);
    } else {
      EXPECT_EQ(stage.group, 0);
    }
    // Group buttons play no sound.
    EXPECT_EQ(effects_named(VRK_LayerF3Group::kClickSound), 0);
  }
}

TEST_F(GroupPage, ComingBackFromTheLevelPageRebuildsTheButtonsAndMovesTheParticle) {
  use_stage(52, {{1, 12}, {13, 24}, {25, 36}, {37, 52}, {53, 53}}, 12);
  VRK_LayerF3Group* page = open_group_page();
  ASSERT_EQ(slots(page)[0], "0: (388, 190) group_b0.png, badge (272, 141), enabled, particle");
  // Enters group 0 through the handler, which puts the level page on top and keeps this page below
  // it.
  page->VRK_on_button_post(0);
  harness.step_frames(1);
  ASSERT_NE(VRK_LayerStageA::of_layer_of(running()), nullptr);
  // Winning level 12 opened level 13, the first of group 1.
  g->stage->points[12].opened = true;
  // The group page runs again only after the next step, and its buttons are rebuilt on that
  // return.
  plat::Director::instance().pop_scene();
  harness.step_frames(1);
  ASSERT_EQ(running(), page->parent());
  EXPECT_EQ(slots(page), (std::vector<std::string>{
                             "0: (388, 190) group_b0.png, badge (272, 141), enabled",
                             "1: (75, 370) group_b1.png, badge (183, 288), enabled, particle",
                             "2: (378, 535) group_b2.png, badge (291, 445), disabled",
                             "3: (370, 880) group_b3.png, badge (900, 880), disabled"}));
  // Four groups with two buttons each. Had the old buttons stayed in the menu, there would be 16.
  EXPECT_EQ(page->button_menu->children().size(), 8u);
}

TEST_F(GroupPage, BackAndBackspaceCloseThePageOnceWithTheClickSound) {
  struct Case {
    std::vector<plat::KeyCode> keys;
  };
  const Case cases[] = {{{plat::KeyCode::Back}},
                        {{plat::KeyCode::Backspace}},
                        {{plat::KeyCode::Back, plat::KeyCode::Backspace}},
                        {{plat::KeyCode::Back, plat::KeyCode::Back, plat::KeyCode::Back}}};
  // The stack is bottom, base, page. If each of three Back keys popped a scene, the run would not
  // end on base.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keys.size() << " keys in one frame");
    TearDown();
    SetUp();
    use_stage(24, {{1, 12}, {13, 24}}, 12);
    auto& director = plat::Director::instance();
    // A scene under the base: a second pop would land on it.
    plat::Scene* bottom = plat::Scene::create();
    director.run_with_scene(bottom);
    harness.step_frames(1);
    base = plat::Scene::create();
    director.push_scene(base);
    director.push_scene(VRK_LayerF3Group::createScene());
    harness.step_frames(1);
    VRK_LayerF3Group* page = VRK_LayerF3Group::of_layer_of(running());
    ASSERT_NE(page, nullptr);
    // Taken once the page is on screen, so its own touch listener is included.
    const std::size_t listeners = director.events().listener_count();
    // No step between the keys, so they all arrive before the scene changes. The first one sets
    // `closing`, and the others must find it set and do nothing.
    for (plat::KeyCode key : c.keys) harness.key_released(key);
    EXPECT_TRUE(page->closing);
    EXPECT_EQ(director.events().listener_count(), listeners - 1) << "the touch listener goes, once";
    // The pop lowers the scene count at once, but the running scene changes only with the next
    // step.
    EXPECT_EQ(director.scene_count(), 2u);
    harness.step_frames(1);
    EXPECT_EQ(running(), base);
    EXPECT_EQ(effects_named(VRK_LayerF3Group::kClickSound), 1);
  }
}

TEST_F(GroupPage, AGroupTapInTheFrameOfTheCloseEntersNothing) {
  // Group 1 starts at level 13, within the 20 open, and is not the last group. Its button would
  // therefore enter it if the page were not closing.
  use_stage(24, {{1, 12}, {13, 24}, {25, 25}}, 20);
  VRK_LayerF3Group* page = open_group_page();
  // The point is taken before the close, while the button is certain to be in place.
  const plat::Vec2 at = centre(page->group_buttons[1]);
  harness.key_released(plat::KeyCode::Back);
  harness.tap(at.x, at.y);
  // A direct second close after the key and the tap. The count of one below shows that the base
  // scene was not popped as well.
  page->of_close();
  harness.step_frames(1);
  EXPECT_EQ(running(), base);
  EXPECT_EQ(plat::Director::instance().scene_count(), 1u);
  EXPECT_EQ(g->stage->group, 0);
}

TEST_F(GroupPage, TheDeveloperUnlockRunsEachTimeAPageIsMade) {
  // Only level 1 is open, so index 5, the sixth level, has to be locked until the unlock runs.
  use_stage(24, {{1, 12}, {13, 24}, {25, 25}}, 1);
  open_group_page();
  EXPECT_FALSE(g->stage->points[5].opened) << "the pack's configuration keeps levels locked";
  // From here on the Java side answers 1 to the unlock query. The page opened before this line is
  // not affected; only the next one made reads it.
  plat::jni::Registry::instance().add_long(VRK_PFJava::kClassPath, "of_game_unlock_all", 1);
  // The scene is created but never run, which shows that the unlock belongs to creating the page
  // and not to showing it.
  VRK_LayerF3Group* page = VRK_LayerF3Group::of_layer_of(VRK_LayerF3Group::createScene());
  ASSERT_NE(page, nullptr);
  for (const VRK_CandyStagePoint& point : g->stage->points) EXPECT_TRUE(point.opened) << point.number;
  // The unlock also sets the lives and the money to fixed amounts, besides opening every level.
  EXPECT_EQ(g->magic->pub_life, 99);
  EXPECT_EQ(g->magic->pub_money1, 50000);
}

TEST_F(GroupPage, MapNumbersUseTheDigitsOfTheirKind) {
  struct Case {
    const char* kind;
    const char* image;
  };
  // The last case has no kind at all and gets the little digits, the same image as "little".
  const Case cases[] = {{"text", "pic_stage_map/stage_map_number_text.png"},
                        {"big", "pic_stage_map/stage_map_number_big.png"},
                        {"little", "pic_stage_map/stage_map_number_little.png"},
                        {"", "pic_stage_map/stage_map_number_little.png"}};
  plat::Node* parent = plat::Node::create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The numbers are x, y and the z order, in that order, and the last argument is the text. The
    // parent is a plain node outside any scene, which is enough for the label to be attached.
    plat::CharMapLabel* label = VRK_LayerF3Group::VRK_VRK_of_create_map_number(c.kind, parent, 12, 34, 5, "207");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->image(), c.image);
    EXPECT_EQ(label->string(), "207");
    EXPECT_EQ(label->parent(), parent);
    EXPECT_EQ(label->local_z(), 5);
    EXPECT_EQ(label->position().x, 12);
    EXPECT_EQ(label->position().y, 34);
    // With the anchor at the middle, a number stays centred on its x however many digits it has.
    EXPECT_EQ(label->anchor().x, 0.5f);
  }
}

}  // namespace
