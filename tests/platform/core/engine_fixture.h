// Fixture for engine tests: the whole engine at its start state, one running scene, and the harness.
#pragma once

#include <string>
#include <vector>

#include "plat/clock.h"
#include "plat/director.h"
#include "plat/harness.h"
#include "plat/node.h"
#include "plat/scene.h"
#include "support/engine_fixture.h"

namespace engine_test {

class EngineTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = run_empty_scene();
  }

  static long frame() { return static_cast<long>(plat::Clock::instance().frames()); }
  // A plain node added to the running scene.
  plat::Node* add_node(const std::string& name = {}, int z = 0) {
    plat::Node* n = plat::Node::create();
    n->set_name(name);
    scene->add_child(n, z);
    return n;
  }

  plat::Scene* scene = nullptr;
};

// A node that counts its own destruction and records what happens to it.
class Probe : public plat::Node {
 public:
  explicit Probe(int* destroyed = nullptr) : destroyed_(destroyed) {}
  ~Probe() override {
    if (destroyed_) ++*destroyed_;
  }
  const char* kind() const override { return "Probe"; }
  void set_display_frame_name(const std::string& frame) override { frames.push_back(frame); }
  void on_enter() override {
    plat::Node::on_enter();
    ++enters;
  }
  void on_exit() override {
    plat::Node::on_exit();
    ++exits;
  }
  void mark(int v) {
    marks.push_back(v);
    if (mark_sink) mark_sink->push_back(v);
  }

  std::vector<std::string> frames;
  std::vector<int> marks;
  std::vector<int>* mark_sink = nullptr;  // outlives the probe
  int enters = 0;
  int exits = 0;

 private:
  int* destroyed_;
};

}  // namespace engine_test
