// EngineFixture: the whole engine and every service at their start state (plat/reset.h), the writable
// directory and asset root of ServicesFixture, and a harness to step frames and inject input. The rules
// of the fixture stack are in support/test_support.h. Link plat_engine.
#pragma once

#include "plat/director.h"
#include "plat/harness.h"
#include "plat/reset.h"
#include "plat/scene.h"
#include "support/test_support.h"

namespace testing_support {

class EngineFixture : public ServicesFixture {
 protected:
  void SetUp() override {
    plat::reset_platform();
    ServicesFixture::SetUp();
  }
  void TearDown() override {
    plat::reset_platform();
    ServicesFixture::TearDown();
  }

  // Runs an empty scene and steps one frame, so it is on screen and has entered; returns it (the director
  // holds it until the reset).
  plat::Scene* run_empty_scene() {
    plat::Scene* scene = plat::Scene::create();
    plat::Director::instance().run_with_scene(scene);
    harness.step_frames(1);
    return scene;
  }

  plat::Harness harness;
};

}  // namespace testing_support
