// The play trace: one line per step of play, for the main program's --trace option and for tests that
// follow a level from the outside. Every line starts with the engine clock in seconds with three decimals,
// then one step:
//   scene NAME          a scene of the game opens (NAME: "game")
//   tap ROW COL ACTION  a tap that starts a move; ACTION is its ClearAction number
//   round               a clearing round starts
//   fall                a fall and refill starts
//   idle                the move settled: taps are let in again
//   reshuffle           the board is reshuffled
//   win                 the goals are reached: the win sequence starts
//   lose REASON         the level is lost; REASON is the VRK_GameFailReason number
//   panel win | panel fail   the result panel opens
//   dialog FILE         a dialog's layout file opens
//   close FILE          a dialog's layout file closes
// Nothing is written while no sink is set, so the steps cost a test of one pointer when nobody listens.
// Faults are the game's own checks that something impossible happened (a tick with no board, a result
// panel asked for twice with different outcomes...): they are counted and reported to the sink apart
// from the step lines, so a play-test can fail a run that tripped one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace play_trace {

// Receives each finished line (without a line end).
using Sink = std::function<void(std::string_view line)>;
// Receives each fault's text.
using FaultSink = std::function<void(std::string_view what)>;

// Sets (or, with an empty function, clears) the receiver of the step lines.
void set_sink(Sink sink);
void set_fault_sink(FaultSink sink);
bool enabled();

// The step lines, in the grammar above.
void scene(std::string_view name);
void tap(int row, int col, int action);
void round();
void fall();
void idle();
void reshuffle();
void win();
void lose(int reason);
void panel(bool won);
void dialog(std::string_view file);
void close(std::string_view file);

// A broken internal rule; counted always, passed on to the fault sink when one is set.
void fault(std::string_view what);
std::int64_t fault_count();

// Clears both sinks and the fault count (tests, a new play-test run).
void reset();

// The line for a step at a clock time, as the sink receives it ("12.350 tap 3 4 1").
std::string format_line(double clock_seconds, std::string_view step);

}  // namespace play_trace
