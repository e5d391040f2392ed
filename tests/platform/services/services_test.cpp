/*
 * Checks the basic clock and file services through their singletons: time advances by one interval
 * for each tick, and files are read byte for byte from real, remapped or missing paths.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "plat/clock.h"
#include "plat/files.h"
#include "support/test_support.h"

namespace {

class Services : public testing_support::ServicesFixture {};

TEST_F(Services, ClockCountsFramesAndKeepsTimeAcrossIntervalChanges) {
  auto& clock = plat::Clock::instance();
  EXPECT_DOUBLE_EQ(clock.now(), plat::Clock::kDefaultEpoch);
  for (int i = 0; i < 60; ++i) clock.tick();
  EXPECT_NEAR(clock.now() - plat::Clock::kDefaultEpoch, 1.0, 1e-9);
  clock.set_interval(0.5);
  clock.tick();
  // The new interval applies to later ticks only: 60 ticks gave 1.0 and one of 0.5 makes 1.5.
  // Multiplying all 61 frames by the current interval would give 30.5.
  EXPECT_NEAR(clock.now() - plat::Clock::kDefaultEpoch, 1.5, 1e-9);
  EXPECT_EQ(clock.frames(), 61);
}

TEST_F(Services, FilesReadWholeTextAndMissingReadsEmpty) {
  auto& files = plat::Files::instance();
  const std::string path = files.writable_path() + "a.txt";
  std::ofstream(path, std::ios::binary) << "x\r\ny";
  EXPECT_EQ(files.read_text(path), "x\r\ny");
  EXPECT_EQ(files.read_text(files.writable_path() + "none"), "");
  EXPECT_EQ(files.list_writable(), std::vector<std::string>{"a.txt"});
  files.add_read_remap("/virtual/", files.writable_path());
  EXPECT_EQ(files.read_text("/virtual/a.txt"), "x\r\ny");
  EXPECT_EQ(files.full_path("screen/x"), files.asset_root() + "screen/x");
  EXPECT_EQ(files.full_path("/abs/x"), "/abs/x");
}

}  // namespace
