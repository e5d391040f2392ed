// ModelFixture: every service at its start state (ServicesFixture) and a freshly made model root `g`
// (VRK_of_reset_model: also the C library's generator on its start seed, the default level override
// folder, no host Java helper class). The rules of the fixture stack are in support/test_support.h.
// Link model.
#pragma once

#include "model/VRK_CandyManager.h"
#include "support/test_support.h"

namespace testing_support {

// Adds the model root's reset to a fixture `Base`: after Base's set-up, and after its tear-down (scenes
// that point into the model leave before the model goes).
template <class Base>
class WithModelRoot : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    VRK_of_reset_model();
  }
  void TearDown() override {
    Base::TearDown();
    VRK_of_reset_model();
  }
};

class ModelFixture : public WithModelRoot<ServicesFixture> {};

}  // namespace testing_support
