/*
 * Calls play_trace's functions and compares the lines its sinks receive with literal text,
 * resetting the trace and the clock before each test because both keep their state from one test
 * to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/PlayTrace.h"
#include "plat/clock.h"

namespace {

class PlayTraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    play_trace::reset();
    plat::Clock::instance().reset();
  }
  // listen() leaves a sink that points to this fixture, so the trace is reset before the fixture
  // goes away.
  void TearDown() override { play_trace::reset(); }
  void listen() {
    play_trace::set_sink([this](std::string_view line) { lines.emplace_back(line); });
  }
  std::vector<std::string> lines;
};

TEST_F(PlayTraceTest, EveryStepHasItsLineAfterTheClock) {
  listen();
  // 90 ticks at 60 per second make the 1.500 of every wanted line; no tick follows between the
  // calls.
  for (int i = 0; i < 90; ++i) plat::Clock::instance().tick();  // 1.5 s
  play_trace::scene("game");
  play_trace::tap(3, 4, 1);
  play_trace::round();
  play_trace::fall();
  play_trace::idle();
  play_trace::reshuffle();
  play_trace::win();
  play_trace::lose(2);
  play_trace::panel(true);
  play_trace::panel(false);
  play_trace::dialog("csb_ui1/dialog_pause.csb");
  play_trace::close("csb_ui1/dialog_pause.csb");
  const std::vector<std::string> want = {
      "1.500 scene game", "1.500 tap 3 4 1",  "1.500 round",      "1.500 fall",
      "1.500 idle",       "1.500 reshuffle",  "1.500 win",        "1.500 lose 2",
      "1.500 panel win",  "1.500 panel fail", "1.500 dialog csb_ui1/dialog_pause.csb",
      "1.500 close csb_ui1/dialog_pause.csb"};
  EXPECT_EQ(lines, want);
}

TEST_F(PlayTraceTest, NoSinkWritesNothingAndFaultsAreCountedAnyway) {
  play_trace::tap(0, 0, 1);
  play_trace::fault("first");
  EXPECT_FALSE(play_trace::enabled());
  std::vector<std::string> faults;
  play_trace::set_fault_sink([&](std::string_view what) { faults.emplace_back(what); });
  play_trace::fault("second");
  // The first fault came before a sink was set: it is counted, but only the second one reaches
  // faults.
  EXPECT_EQ(play_trace::fault_count(), 2);
  EXPECT_EQ(faults, std::vector<std::string>{"second"});
  play_trace::reset();
  EXPECT_EQ(play_trace::fault_count(), 0);
}

TEST_F(PlayTraceTest, ClockHasThreeDecimals) {
  EXPECT_EQ(play_trace::format_line(0, "idle"), "0.000 idle");
  // 12.3456 is rounded at the third decimal; cutting it off would give 12.345.
  EXPECT_EQ(play_trace::format_line(12.3456, "round"), "12.346 round");
}

}  // namespace
