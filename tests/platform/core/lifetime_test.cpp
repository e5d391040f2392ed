#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "plat/action.h"

namespace engine_test {
namespace {

namespace act = plat::act;

class Lifetime : public EngineTest {};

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

TEST_F(Lifetime, RemoveSelfEndsTheSequenceAndFreesTheNode) {
  int destroyed = 0;
  auto* p = plat::create<Probe>(&destroyed);
  scene->add_child(p);
  int late = 0;
  p->run_action(act::seq(act::delay(0.1), act::remove_self(), act::call([&] { ++late; })));
  harness.step_frames(5);
  EXPECT_EQ(p->parent(), scene);
  harness.step_frames(1);
  EXPECT_EQ(late, 0);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(Lifetime, LeavingTheTreeWithoutCleanupPausesASequenceWhereItIs) {
  auto* p = plat::create<Probe>();
  p->retain();
  scene->add_child(p);
  std::vector<int> order;
  p->run_action(act::seq(act::call([&] { order.push_back(1); }), act::remove_self(false),
                         act::call([&] { order.push_back(2); })));
  harness.step_frames(3);
  EXPECT_EQ(order, std::vector<int>{1});
  scene->add_child(p);
  harness.step_frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(p->parent(), scene);  // the removal did not run twice
  p->release();
}

TEST_F(Lifetime, ReplacingTheSceneInsideACallbackStopsTheRestOfThatSceneNextFrame) {
  plat::Node* n = add_node();
  int later = 0;
  n->run_action(act::seq(act::delay(0.05), act::call([&] {
                           plat::Director::instance().replace_scene(plat::Scene::create());
                         }),
                         act::delay(0.05), act::call([&] { ++later; })));
  harness.step_frames(10);
  EXPECT_EQ(later, 0);
  EXPECT_NE(plat::Director::instance().running_scene(), scene);
}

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
