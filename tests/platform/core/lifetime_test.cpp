/*
 * Checks that callbacks may tear down the tree they run in: their owner, their own node or the
 * whole scene. Removed nodes are freed when the frame's pool drains, so a callback can use its
 * node to the end. Removal with cleanup ends a node's actions, while removal without it only
 * pauses them. Counters passed to the probes show when nodes are freed, and counters in the
 * callbacks show what still fired. The last test mixes such operations at random over 300 frames.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "plat/action.h"
#include "plat/random.h"

namespace engine_test {
namespace {

namespace act = plat::act;

class Lifetime : public EngineTest {};

// Both delays end in the third frame. The first node started its action earlier, so its callback
// runs first and removes the sibling just before the sibling's own call is due. The late counter
// covers that call and the rest of the first node's sequence.
TEST_F(Lifetime, CallbackMayRemoveItsOwnerTreeAndNothingInItFiresAfterwards) {
  int destroyed = 0;
  auto* owner = plat::create<Probe>(&destroyed);
  auto* self = plat::create<Probe>(&destroyed);
  auto* sibling = plat::create<Probe>(&destroyed);
  scene->add_child(owner);
  owner->add_child(self, 0, "self");
  owner->add_child(sibling);
  std::string seen;
  int late = 0;
  self->run_action(act::seq(act::delay(0.05), act::call([&] {
                              owner->remove_from_parent(true);
                              seen = self->name();  // still valid inside the callback
                            }),
                            act::call([&] { ++late; })));
  sibling->run_action(act::seq(act::delay(0.05), act::call([&] { ++late; })));
  harness.step_frames(3);
  EXPECT_EQ(seen, "self");
  EXPECT_EQ(late, 0);
  EXPECT_EQ(destroyed, 3);  // freed when the frame's pool drained
}

// The delay takes six frames: after five the node is still in the scene, and the sixth removes it.
// The call behind the removal takes no time, so it would run in that same frame if the sequence
// went on.
TEST_F(Lifetime, RemoveSelfEndsTheSequenceAndFreesTheNode) {
  int destroyed = 0;
  auto* p = plat::create<Probe>(&destroyed);
  scene->add_child(p);
  int late = 0;
  p->run_action(act::seq(act::delay(0.1), act::remove_self(), act::call([&] { ++late; })));
  harness.step_frames(5);
  EXPECT_EQ(p->parent(), scene);
  harness.step_frames(1);
  // The node is gone by now, so only the counters are read.
  EXPECT_EQ(late, 0);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(Lifetime, LeavingTheTreeWithoutCleanupPausesASequenceWhereItIs) {
  auto* p = plat::create<Probe>();
  // The test's own reference keeps the node alive between its removal and the second add_child.
  p->retain();
  scene->add_child(p);
  std::vector<int> order;
  p->run_action(act::seq(act::call([&] { order.push_back(1); }), act::remove_self(false),
                         act::call([&] { order.push_back(2); })));
  // None of the steps takes time, so the first frame already reaches the removal. The other two
  // show that the sequence stands still while the node is out of the tree.
  harness.step_frames(3);
  EXPECT_EQ(order, std::vector<int>{1});
  scene->add_child(p);
  harness.step_frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(p->parent(), scene);  // the removal did not run twice
  p->release();
}

// The replacement is requested in frame 3 and carried out in frame 4, while the second delay would
// end in frame 6. Ten frames run past that point.
TEST_F(Lifetime, ReplacingTheSceneInsideACallbackStopsTheRestOfThatSceneNextFrame) {
  plat::Node* n = add_node();
  int later = 0;
  n->run_action(act::seq(act::delay(0.05),
                         act::call([&] { plat::Director::instance().replace_scene(plat::Scene::create()); }),
                         act::delay(0.05), act::call([&] { ++later; })));
  harness.step_frames(10);
  EXPECT_EQ(later, 0);
  EXPECT_NE(plat::Director::instance().running_scene(), scene);
}

// Actions are grouped by node: "b2" was started last but runs before "a1", in the turn of its
// node. The order in which the nodes were added to the scene does not count.
TEST_F(Lifetime, ActionsRunInStartOrderAndNodesInOrderOfTheirFirstAction) {
  std::string order;
  plat::Node* a = add_node();
  plat::Node* b = add_node();
  b->run_action(act::call([&] { order += "b1"; }));
  a->run_action(act::call([&] { order += "a1"; }));
  b->run_action(act::call([&] { order += "b2"; }));
  harness.step_frames(1);
  EXPECT_EQ(order, "b1b2a1");  // b got its first action before a
}

}  // namespace
}  // namespace engine_test

namespace engine_test {
namespace {

// Callbacks that tear the tree apart at random, frame after frame: the references balance (every node
// is freed exactly once at the end), the tree stays consistent, and the sanitizers see no stale access.
TEST_F(Lifetime, RandomRemovalsStopsAndScenePopsInsideCallbacksKeepTheTreeSound) {
  int destroyed = 0;
  // The fixed seed lets the same build repeat a failing run.
  plat::Random rng(7);
  std::vector<plat::RefPtr<Probe>> nodes;  // the test's own reference keeps every node addressable
  // The first six nodes hang under the scene and each later one under a random earlier node, so
  // the tree starts out connected and free of loops.
  for (int i = 0; i < 120; ++i) {
    auto* p = plat::create<Probe>(&destroyed);
    nodes.emplace_back(p);
    plat::Node* parent = i < 6 ? static_cast<plat::Node*>(scene)
                               : nodes[static_cast<std::size_t>(rng.between(0, i - 1))].get();
    parent->add_child(p, rng.between(-1, 2));
  }
  plat::Director& director = plat::Director::instance();
  int ops = 0;
  const auto pick = [&] {
    return nodes[static_cast<std::size_t>(rng.between(0, int(nodes.size()) - 1))].get();
  };
  // Builds one endless action: wait 1 to 6 frames, then do one random thing. It is a std::function
  // because it calls itself to start further ones. The callbacks refer to the test's locals, so
  // the actions must be stopped before the test returns.
  std::function<plat::Action*()> chaos = [&]() -> plat::Action* {
    return act::repeat_forever(
        act::seq(act::delay(rng.between(1, 6) / 60.0), act::call([&, self = pick()] {
                   ++ops;
                   switch (rng.between(0, 7)) {
                     case 0:
                       self->remove_from_parent(true);
                       break;
                     case 1:
                       // Takes the siblings out as well. When the flag is false their actions are
                       // only paused and can go on once case 5 attaches the nodes again.
                       if (self->parent()) self->parent()->remove_from_parent(rng.between(0, 1) == 1);
                       break;
                     case 2:
                       pick()->stop_all_actions();
                       break;
                     case 3:
                       pick()->run_action(chaos());
                       break;
                     case 4:
                       pick()->remove_all_children(rng.between(0, 1) == 1);
                       break;
                     case 5: {
                       plat::Node* n = pick();
                       // No node in this test is given that name, so the search finds nothing and
                       // the missing parent decides.
                       if (!n->parent() && n->find_by_name("never") == nullptr) {
                         plat::Node* host = pick();
                         bool loops = false;  // never under itself
                         // Walks from the host up to its root, the host included; meeting the node
                         // on the way means that attaching it would close a loop.
                         for (plat::Node* a = host; a; a = a->parent()) loops |= a == n;
                         if (!loops) host->add_child(n, rng.between(-1, 2));
                       }
                       break;
                     }
                     case 6: {  // a scene on top, which pops itself (and maybe the one below) a little later
                       // While this scene is on top, the nodes below are paused, so its own action
                       // has to bring them back.
                       plat::Scene* top = plat::Scene::create();
                       top->run_action(act::seq(act::delay(rng.between(1, 5) / 60.0), act::call([&] {
                                                  // The count is checked before each pop, so the
                                                  // bottom scene stays: with two scenes and two pops
                                                  // drawn, only one is carried out.
                                                  for (int pops = rng.between(1, 2);
                                                       pops > 0 && director.scene_count() > 1; --pops)
                                                    director.pop_scene();
                                                })));
                       director.push_scene(top);
                       break;
                     }
                     default:
                       pick()->set_local_z(rng.between(-1, 2));
                       break;
                   }
                 })));
  };
  for (int i = 0; i < 60; ++i) pick()->run_action(chaos());
  for (int f = 0; f < 300; ++f) {
    harness.step_frames(1);
    for (const auto& n : nodes) {
      // Two rules hold after each frame: a parent lists the child that points to it, and a running
      // child has a running parent. ASSERT ends the test at the first breach instead of stepping
      // on with a broken tree.
      if (plat::Node* parent = n->parent()) {
        const auto& kids = parent->children();
        ASSERT_NE(std::find(kids.begin(), kids.end(), n.get()), kids.end());
        ASSERT_TRUE(!n->is_running() || parent->is_running());
      }
    }
  }
  // More than one operation per frame on average, so the run cannot pass because the actions died
  // out early.
  EXPECT_GT(ops, 300);
  // The order matters: the scenes go first, then the actions left on detached nodes, then the
  // test's references, and last whatever the pool still holds. Only then can the count of
  // destroyed nodes reach all 120.
  director.reset();
  for (auto& n : nodes) n->stop_all_actions();  // the ones outside any scene still hold repeats
  const int created = int(nodes.size());
  nodes.clear();
  plat::AutoreleasePool::instance().drain();
  EXPECT_EQ(destroyed, created);
}

}  // namespace
}  // namespace engine_test
