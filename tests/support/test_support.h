// Shared test fixtures: a fresh writable directory per test, the asset tree, a clean clock and log.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Path of the packaged asset tree the build produced.
std::string asset_dir();
// Path of the source checkout (for fixtures under tests/).
std::string source_dir();

// Gives each test its own empty writable directory, the packaged asset root, the clock at its epoch and
// an empty log; removes the directory afterwards.
class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string writable_;
};

// Makes a fresh empty temporary directory and returns its path (with a trailing "/").
std::string make_temp_dir(const std::string& stem);

}  // namespace testing_support
