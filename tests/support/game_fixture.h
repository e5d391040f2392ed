// GameFixture: the engine, every service and the model root `g` at their start state, for the tests of
// scenes, panels and dialogs (EngineFixture, then VRK_of_reset_model). The rules of the fixture stack are
// in support/test_support.h. Link the scene or dialog library (it brings the engine and the model).
#pragma once

#include "support/engine_fixture.h"
#include "support/model_fixture.h"

namespace testing_support {

class GameFixture : public WithModelRoot<EngineFixture> {};

}  // namespace testing_support
