/*
 * Checks the node tree through the engine's public calls: reference counts, child order, lookup,
 * transforms, running state, actions, opacity and layer size. Nodes made by create start out in
 * the autorelease pool, and a stepped frame drains it. From then on a node lives only through a
 * parent or a retain, which decides where the tests step frames and where they take a reference of
 * their own. The scene, the harness that steps frames and add_node come from the fixture, while
 * the Probe objects count enters, exits and destructions.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "plat/action.h"
#include "plat/layer.h"

namespace engine_test {
namespace {

using plat::Node;
using plat::Rect;
using plat::Vec2;

class Nodes : public EngineTest {};

class FailingNode : public Probe {
 public:
  using Probe::Probe;
  // A false result here makes plat::create return null, and the object's destruction still shows
  // in the shared counter.
  bool init() override { return false; }
};

TEST_F(Nodes, AutoreleasedObjectsLiveUntilThePoolDrains) {
  int destroyed = 0;
  auto* kept = plat::create<Probe>(&destroyed);
  auto* dropped = plat::create<Probe>(&destroyed);
  // Raises the count to 2, so the drain in the next frame leaves 1, while dropped falls to 0 and
  // is destroyed.
  kept->retain();
  EXPECT_TRUE(plat::AutoreleasePool::instance().contains(dropped));
  harness.step_frames(1);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(kept->ref_count(), 1u);
  kept->release();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(plat::create<FailingNode>(&destroyed), nullptr);  // deleted at once, never pooled
  EXPECT_EQ(destroyed, 3);
}

TEST_F(Nodes, ChildrenAreOrderedByZThenArrival) {
  Node* root = add_node();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  Node* d = Node::create();
  root->add_child(a, 1, "a");
  root->add_child(b, -1, "b");
  root->add_child(c, 1, "c");
  root->add_child(d, 0, "d");
  // Reads children() afresh on each call. No frame is stepped between a z change and the next
  // read, so the order must already be right when the list is asked for.
  const auto names = [&] {
    std::string s;
    for (Node* n : root->children()) s += n->name();
    return s;
  };
  // Sorted by z this is b (-1), d (0), then a and c (both 1) in the order they were added.
  EXPECT_EQ(names(), "bdac");
  a->set_local_z(1);  // a new z counts as added last among equals
  EXPECT_EQ(names(), "bdca");
  b->set_local_z(5);
  EXPECT_EQ(names(), "dcab");
  EXPECT_EQ(root->child_by_name("c"), c);
  EXPECT_EQ(a->parent(), root);
}

TEST_F(Nodes, FindByNameSearchesDepthFirstPreOrderFromTheNodeItself) {
  Node* root = add_node("root");
  Node* first = Node::create();
  Node* deep = Node::create();
  Node* second = Node::create();
  root->add_child(first, 0, "branch");
  first->add_child(deep, 0, "target");
  root->add_child(second, 0, "target");
  EXPECT_EQ(root->find_by_name("root"), root);
  // The walk visits root, first, deep, second, so the nested target is met before the direct child
  // of the same name. child_by_name looks at direct children only and therefore finds second.
  EXPECT_EQ(root->find_by_name("target"), deep);
  EXPECT_EQ(root->child_by_name("target"), second);
  EXPECT_EQ(root->find_by_name("none"), nullptr);
  second->set_tag(7);
  EXPECT_EQ(root->child_by_tag(7), second);
  EXPECT_EQ(root->child_by_tag(8), nullptr);
}

// One node setup with a point in the node's own space and the same point in the world. Each case
// is checked in both directions, so its scales must not be zero, or there is no way back.
struct TransformCase {
  const char* what;
  Vec2 position, anchor;
  plat::Size size;
  float sx, sy, rotation;
  Vec2 local, world;
};

TEST_F(Nodes, WorldTransformFollowsPositionRotationScaleAndAnchor) {
  // The anchor is the fixed point of scale and rotation. For "mirror x" it lies at (10, 5) in the
  // node, so the local point (20, 10) is (10, 5) away from it, mirrors to (-10, 5) and lands at
  // (90, 55).
  const std::vector<TransformCase> cases = {
      {"anchor centre", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, {0, 0}, {90, 45}},
      {"scale 2", {100, 50}, {0.5f, 0.5f}, {20, 10}, 2, 2, 0, {20, 10}, {120, 60}},
      {"mirror x", {100, 50}, {0.5f, 0.5f}, {20, 10}, -1, 1, 0, {20, 10}, {90, 55}},
      {"90 clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {1, 0}, {0, -1}},
      {"-90 turns counter-clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, -90, {1, 0}, {0, 1}},
      {"rotate about anchor", {50, 50}, {0.5f, 0.5f}, {10, 10}, 1, 1, 90, {10, 5}, {50, 45}},
  };
  for (const auto& c : cases) {
    Node* n = add_node();
    n->set_position(c.position);
    n->set_anchor(c.anchor);
    n->set_content_size(c.size);
    n->set_scale(c.sx, c.sy);
    n->set_rotation(c.rotation);
    const Vec2 w = n->to_world(c.local);
    EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.what;
    EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.what;
    // Starts from the expected world point, not from w, so an error in to_world cannot be
    // cancelled by the same error in to_node.
    const Vec2 back = n->to_node(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-4) << c.what;
    EXPECT_NEAR(back.y, c.local.y, 1e-4) << c.what;
  }
}

TEST_F(Nodes, NestedTransformsAndBoundingBoxes) {
  Node* parent = add_node();
  parent->set_position(100, 100);
  parent->set_scale(2);
  Node* child = Node::create();
  parent->add_child(child);
  child->set_content_size({10, 20});
  child->set_anchor({0.5f, 0.5f});
  child->set_position(10, 10);
  child->set_rotation(90);
  // In the parent's space: turned by 90 degrees the 10 x 20 child is 20 x 10 around (10, 10), so x
  // runs from 0 to 20 and y from 5 to 15.
  const Rect box = child->bounding_box();
  EXPECT_NEAR(box.min_x(), 0, 1e-4);
  EXPECT_NEAR(box.min_y(), 5, 1e-4);
  EXPECT_NEAR(box.size.width, 20, 1e-4);
  EXPECT_NEAR(box.size.height, 10, 1e-4);
  // The parent doubles that box and moves it by 100, which gives x from 100 to 140 and y from 110
  // to 130.
  const Rect world = child->world_box();
  EXPECT_NEAR(world.min_x(), 100, 1e-4);
  EXPECT_NEAR(world.min_y(), 110, 1e-4);
  EXPECT_NEAR(world.size.width, 40, 1e-4);
  EXPECT_TRUE(child->hit({120, 120}));
  EXPECT_FALSE(child->hit({90, 120}));
  // Squashed flat, by its own scale or an ancestor's, it covers nothing (not every point).
  for (Node* squashed : {child, parent}) {
    // A zero scale has no inverse, so the hit test cannot map the point back into the node and
    // must answer no.
    squashed->set_scale(0);
    EXPECT_FALSE(child->hit({120, 120}));
    EXPECT_FALSE(child->hit({0, 0}));
    // Puts back the scale this node had, so the next round tests the ancestor's zero scale alone.
    squashed->set_scale(squashed == parent ? 2 : 1);
  }
  EXPECT_TRUE(child->hit({120, 120}));
}

TEST_F(Nodes, EnterAndExitFollowTheRunningTree) {
  auto* p = plat::create<Probe>();
  auto* kid = plat::create<Probe>();
  p->add_child(kid);
  EXPECT_FALSE(kid->is_running());
  scene->add_child(p);
  EXPECT_TRUE(kid->is_running());
  EXPECT_EQ(kid->enters, 1);
  p->retain();
  p->remove_from_parent(false);
  EXPECT_EQ(kid->exits, 1);
  EXPECT_FALSE(kid->is_running());
  scene->add_child(p);
  p->release();
  EXPECT_EQ(kid->enters, 2);
}

TEST_F(Nodes, RemovedNodeStaysValidUntilTheFrameEnds) {
  int destroyed = 0;
  auto* p = plat::create<Probe>(&destroyed);
  scene->add_child(p, 0, "gone");
  // Drains the reference from creation, so that only the scene holds p. Its survival after the
  // removal then shows that the release is put off to the next drain.
  harness.step_frames(1);
  p->remove_from_parent();
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(p->name(), "gone");
  EXPECT_EQ(p->parent(), nullptr);
  harness.step_frames(1);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(Nodes, CleanupStopsTheActionsOfTheWholeSubtree) {
  Node* root = add_node();
  Node* kid = Node::create();
  root->add_child(kid);
  int fired = 0;
  kid->run_action(plat::act::seq(plat::act::delay(0.1), plat::act::call([&] { ++fired; })));
  root->run_action(plat::act::seq(plat::act::delay(0.1), plat::act::call([&] { ++fired; })));
  // At 1/60 s a frame, two frames are about 0.03 s: both actions are under way, but their 0.1 s
  // delay is not over. The ten frames further down would be enough to fire them.
  harness.step_frames(2);
  root->retain();
  root->remove_from_parent(true);
  EXPECT_EQ(kid->running_action_count(), 0u);
  scene->add_child(root);  // back in the tree: nothing resumes, it was stopped
  root->release();
  harness.step_frames(10);
  EXPECT_EQ(fired, 0);
}

TEST_F(Nodes, RemoveAllChildrenDetachesEveryChild) {
  Node* root = add_node();
  Node* a = Node::create();
  Node* b = Node::create();
  root->add_child(a);
  root->add_child(b);
  a->run_action(plat::act::delay(1));
  // Called without an argument it also cleans up, so the action running on a is gone afterwards.
  root->remove_all_children();
  EXPECT_TRUE(root->children().empty());
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_FALSE(b->is_running());
  EXPECT_EQ(a->running_action_count(), 0u);
}

TEST_F(Nodes, OpacityPassesDownTheChainOfCascadingParents) {
  Node* root = add_node();
  Node* mid = Node::create();
  Node* leaf = Node::create();
  root->add_child(mid);
  mid->add_child(leaf);
  root->set_opacity(128);
  mid->set_opacity(255);
  leaf->set_opacity(200);
  // Integer steps from the leaf upwards, each cut down: 200 stays 200 under mid, then 200 * 128 /
  // 255 gives 100.
  EXPECT_EQ(leaf->displayed_opacity(), 200 * 255 / 255 * 128 / 255);
  mid->set_cascade_opacity(false);
  // With mid no longer passing opacity on, root's 128 does not reach the leaf either.
  EXPECT_EQ(leaf->displayed_opacity(), 200);
}

TEST_F(Nodes, LayerFillsTheVisibleSizeFromTheOrigin) {
  // Differs from the 480 x 800 that a platform reset gives, so a layer with a fixed default size
  // would fail.
  plat::Director::instance().set_visible_size({240, 320});
  plat::Layer* layer = plat::Layer::create();
  EXPECT_EQ(layer->content_size().width, 240);
  EXPECT_EQ(layer->content_size().height, 320);
  EXPECT_EQ(layer->anchor(), Vec2(0, 0));
}

}  // namespace
}  // namespace engine_test
