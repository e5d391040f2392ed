/*
 * Turns game steps into text lines stamped with the running time and hands them to one installed
 * sink. Steps pass through emit(), which drops them while no sink is set, whereas faults take
 * their own path and are counted regardless. Both share a single process-wide state that has no
 * locking.
 */
#include "model/PlayTrace.h"

#include <cstdio>
#include <utility>

#include "plat/clock.h"

namespace play_trace {
namespace {

struct State {
  Sink sink;
  FaultSink fault_sink;
  std::int64_t faults = 0;
};

// Built on first use, so it is ready even for a caller running during static initialisation.
State& state() {
  static State s;
  return s;
}

// The clock relative to its epoch: the seconds the game has been running.
double game_seconds() {
  // For example, 90 frames at an interval of 1/60 give 1.5 seconds.
  const auto& clock = plat::Clock::instance();
  return static_cast<double>(clock.frames()) * clock.interval();
}

void emit(std::string_view step) {
  auto& s = state();
  if (!s.sink) return;
  s.sink(format_line(game_seconds(), step));
}

template <class... Num>
void emit_numbers(const char* word, Num... n) {
  // Checked here as well as in emit() so that no string is built while tracing is off.
  if (!state().sink) return;
  std::string step = word;
  ((step += ' ', step += std::to_string(n)), ...);
  emit(step);
}

void emit_text(const char* word, std::string_view text) {
  if (!state().sink) return;
  std::string step = word;
  step += ' ';
  step += text;
  emit(step);
}

}  // namespace

void set_sink(Sink sink) { state().sink = std::move(sink); }
void set_fault_sink(FaultSink sink) { state().fault_sink = std::move(sink); }
bool enabled() { return static_cast<bool>(state().sink); }

void scene(std::string_view name) { emit_text("scene", name); }
void tap(int row, int col, int action) { emit_numbers("tap", row, col, action); }
void round() { emit("round"); }
void fall() { emit("fall"); }
void idle() { emit("idle"); }
void reshuffle() { emit("reshuffle"); }
void win() { emit("win"); }
void lose(int reason) { emit_numbers("lose", reason); }
void panel(bool won) { emit(won ? "panel win" : "panel fail"); }
void dialog(std::string_view file) { emit_text("dialog", file); }
void close(std::string_view file) { emit_text("close", file); }

void fault(std::string_view what) {
  auto& s = state();
  // Counted before the call, so a sink that reads fault_count() sees this fault included.
  ++s.faults;
  if (s.fault_sink) s.fault_sink(what);
}

std::int64_t fault_count() { return state().faults; }

void reset() {
  auto& s = state();
  s.sink = {};
  s.fault_sink = {};
  s.faults = 0;
}

std::string format_line(double clock_seconds, std::string_view step) {
  char head[32];
  // 12.5 gives "12.500 "; snprintf cuts anything longer than 31 characters instead of overrunning
  // the buffer.
  std::snprintf(head, sizeof head, "%.3f ", clock_seconds);
  std::string line = head;
  line += step;
  return line;
}

}  // namespace play_trace
