// Shared test fixtures. Everything the engine, its services and the model keep process-wide (singletons,
// caches, the model root `g`) outlives a test, so each test starts from one stacked fixture that returns
// all of it to what a fresh process would see, and returns it there again when the test ends:
//
//   ServicesFixture   the services (plat/services_reset.h): files, clock, display, audio, log, the Java
//                     bridge; plus an empty writable directory of the test's own and the packaged assets
//                     as the asset root.                                             (this header)
//   EngineFixture     : ServicesFixture, and the whole engine first (plat/reset.h): director, autorelease
//                     pool, every cache, the engine generator; a harness.     (support/engine_fixture.h)
//   ModelFixture      : ServicesFixture, and the model root `g` (VRK_of_reset_model). (support/model_fixture.h)
//   GameFixture       : EngineFixture, and the model root `g`: for scenes, panels and dialogs.
//                                                                              (support/game_fixture.h)
//
// Rules:
//   - Derive from the lowest fixture that covers what the test touches; a test never resets a service,
//     cache or `g` piecemeal, and never restores one by hand in its TearDown: the fixture does both.
//   - An override of SetUp calls the base's SetUp first; an override of TearDown calls the base's last,
//     after releasing what the test itself holds (RefPtr members, nodes).
//   - After SetUp the Java bridge has no methods: a test registers the ones it needs. The display is
//     480 x 800, the clock at its epoch with no frames, the log empty and silent.
//   - A test with assets of its own sets the asset root after the base's SetUp (make_temp_dir gives a
//     folder; remove it in TearDown).
//   - Engine time moves only through the harness (plat/harness.h); nothing reads the wall clock.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace testing_support {

// Sets (or, for nullptr, unsets) an environment variable for the life of the object, then restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Path of the packaged asset tree the build produced.
std::string asset_dir();
// Path of the source checkout (for fixtures under tests/).
std::string source_dir();

// Every service at its start state, an empty writable directory of the test's own (removed afterwards)
// and the packaged asset root.
class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string writable_;
};

// Makes a fresh empty temporary directory and returns its path (with a trailing "/").
std::string make_temp_dir(const std::string& stem);

// A directory path below `folder` that can never be made (its parent is a regular file this writes), for
// tests of saves that cannot be written.
std::string unmakeable_dir(const std::string& folder);

}  // namespace testing_support
