/*
 * Checks skeleton nodes: slots built as sprites, animations played over time, a queue per track,
 * and missing data. The fixture writes a small atlas and a skeleton file with three short
 * animations, and make puts a node in the scene so that stepping frames drives it. Expected values
 * follow from 60 frames per second and the key times in the file. An animation name must exist in
 * the file; an unknown one is reported and leaves the track as it was.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "plat/skeleton.h"

namespace content_test {
namespace {

using plat::SkeletonNode;

class Skeletons : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    write_solid_png("spine/jam.png", 64, 32);
    write_file("spine/jam.atlas", R"(<?xml version="1.0"?><plist version="1.0"><dict><key>frames</key><dict>
      <key>jam_body.png</key><dict><key>frame</key><string>{{0,0},{32,32}}</string></dict>
      <key>jam_face.png</key><dict><key>frame</key><string>{{32,0},{16,16}}</string></dict>
      <key>jam_blink.png</key><dict><key>frame</key><string>{{48,0},{16,16}}</string></dict>
      </dict><key>metadata</key><dict><key>textureFileName</key><string>jam.png</string></dict></dict></plist>)");
    // The slots give the set-up pose, and a timeline changes just the slot it names. The first
    // animation lifts the body from 40 to 50 in 0.5 s, the second swaps the face picture and then
    // hides it, and the third has a length but moves nothing.
    write_file("spine/jam.json", R"({"skeleton": 1, "size": [100, 120],
      "slots": [{"name": "body", "attachment": "jam_body.png", "pos": [50, 40]},
                {"name": "face", "attachment": "jam_face.png", "pos": [50, 80], "z": 1}],
      "animations": {
        "daiji": {"duration": 0.5, "timelines": {
          "body": [{"time": 0, "pos": [50, 40]}, {"time": 0.5, "pos": [50, 50]}]}},
        "gaoxing": {"duration": 0.2, "timelines": {
          "face": [{"time": 0, "attachment": "jam_face.png"}, {"time": 0.1, "attachment": "jam_blink.png"},
                   {"time": 0.15, "attachment": null}]}},
        "shengli": {"duration": 0.1, "timelines": {}}}})");
  }

  // The node must be in the scene, or stepping frames would not advance its animations.
  SkeletonNode* make() {
    SkeletonNode* s = SkeletonNode::create("spine/jam.json", "spine/jam.atlas", 1);
    scene->add_child(s);
    return s;
  }
};

TEST_F(Skeletons, BuildsSlotSpritesFromTheAtlas) {
  SkeletonNode* s = make();
  ASSERT_NE(s->slot("body"), nullptr);
  EXPECT_EQ(s->slot("face")->frame_name(), "jam_face.png");
  EXPECT_EQ(s->slot("face")->local_z(), 1);
  EXPECT_EQ(s->content_size().width, 100);
  EXPECT_EQ(s->current_animation(), "");
  EXPECT_TRUE(missing().empty());
  SkeletonNode* big = SkeletonNode::create("spine/jam.json", "spine/jam.atlas", 2);
  EXPECT_EQ(big->content_size().width, 200);
  EXPECT_EQ(big->slot("body")->to_world({0, 0}).x, 2 * (50 - 16));  // slot at 50, half its 32-pixel frame
}

TEST_F(Skeletons, LoopedAnimationInterpolatesAndWraps) {
  SkeletonNode* s = make();
  s->set_animation(0, "daiji", true);
  harness.step_frames(15);  // 0.25 s: halfway
  // Halfway between the keys at 40 and 50.
  EXPECT_NEAR(s->slot("body")->position().y, 45, 1e-3);
  harness.step_frames(18);  // 0.55 s: 0.05 s into the second pass
  EXPECT_EQ(s->current_animation(), "daiji");
  EXPECT_NEAR(s->track_time(), 0.05, 1e-6);
  // The time wraps to 0.05 s, a tenth of the pass, so the body stands at 40 + 10 * 0.1 = 41.
  EXPECT_NEAR(s->slot("body")->position().y, 41, 1e-3);
}

TEST_F(Skeletons, QueuedAnimationStartsWhenTheCurrentPassEnds) {
  SkeletonNode* s = make();
  // A looped animation would run on for ever; with something queued, it gives way at the end of
  // its current pass.
  s->set_animation(0, "daiji", true);
  s->add_animation(0, "gaoxing", false);
  s->add_animation(0, "shengli", false);
  EXPECT_EQ(s->queued(), 2u);
  harness.step_frames(29);
  EXPECT_EQ(s->current_animation(), "daiji");
  harness.step_frames(1);  // 0.5 s: the looped pass ends, the queue moves on
  EXPECT_EQ(s->current_animation(), "gaoxing");
  harness.step_frames(7);  // 0.1167 s into gaoxing: the blink frame
  // Pictures switch at their key and are not blended: the blink shows from 0.1 s until the next
  // key at 0.15 s.
  EXPECT_EQ(s->slot("face")->frame_name(), "jam_blink.png");
  harness.step_frames(3);  // 0.1667 s: a null attachment hides the slot
  EXPECT_FALSE(s->slot("face")->visible());
  harness.step_frames(3);  // past 0.2 s
  // Frame 43 is 0.717 s in all, 0.017 s past the end of the second animation at 0.7 s.
  EXPECT_EQ(s->current_animation(), "shengli");
  EXPECT_TRUE(s->slot("face")->visible());  // back to the set-up pose
  // These 12 frames take the 0.1 s animation well past its end with nothing left to follow.
  harness.step_frames(12);
  EXPECT_EQ(s->current_animation(), "shengli");  // a finished one-shot stays current
  EXPECT_EQ(s->queued(), 0u);
}

TEST_F(Skeletons, SetAnimationReplacesTheQueueAndMixesAreRecorded) {
  SkeletonNode* s = make();
  s->set_animation(0, "daiji", true);
  s->add_animation(0, "gaoxing", false);
  // Setting an animation takes effect at once and also empties the queue, so the one added just
  // before never plays.
  s->set_animation(0, "shengli", false);
  EXPECT_EQ(s->queued(), 0u);
  EXPECT_EQ(s->current_animation(), "shengli");
  s->set_mix("daiji", "gaoxing", 0.1f);
  EXPECT_FLOAT_EQ(s->mix("daiji", "gaoxing"), 0.1f);
  // A mix belongs to one direction; the reverse pair keeps the default of 0.
  EXPECT_FLOAT_EQ(s->mix("gaoxing", "daiji"), 0.f);
  // An idle track starts an added animation at once.
  s->add_animation(1, "gaoxing", false);
  // Track 1 has its own current animation, apart from the one playing on track 0.
  EXPECT_EQ(s->current_animation(1), "gaoxing");
}

TEST_F(Skeletons, UnknownAnimationIsReportedOnceAndChangesNothing) {
  SkeletonNode* s = make();
  s->set_animation(0, "daiji", true);
  // Both ways of naming the unknown animation are tried, and together they give one report: the
  // skeleton's path, a # and the name.
  s->set_animation(0, "haipa1", true);
  s->add_animation(0, "haipa1", false);
  EXPECT_EQ(s->current_animation(), "daiji");
  EXPECT_EQ(missing(), std::vector<std::string>{path("spine/jam.json") + "#haipa1"});
}

TEST_F(Skeletons, MissingFilesGiveAnEmptyNode) {
  SkeletonNode* s = SkeletonNode::create("spine/none.json", "spine/none.atlas", 1);
  ASSERT_NE(s, nullptr);
  scene->add_child(s);
  s->set_animation(0, "animation", false);
  // Stepping checks that a node with no skeleton data can still be updated.
  harness.step_frames(2);
  EXPECT_EQ(s->current_animation(), "");
  EXPECT_EQ(missing().size(), 3u);  // the atlas, the skeleton, the animation
}

}  // namespace
}  // namespace content_test
