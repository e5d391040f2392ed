// The main program's play options: a level played as the level page starts it, by the autoplayer headless or
// by a person in the window, with a transcript, a trace, and a play-test of the whole pack.
//
//   --play N            start level N (app data, the stage list "001", the save folder's economy and task,
//                       of_start, the game scene pushed over a base scene) and play it to its result panel
//   --seed S            seed rand() with S once the app data is read (default 1): a run replays exactly
//   --continue          the autoplayer accepts continue offers (it declines them otherwise)
//   --autoplay          with --window, the autoplayer plays in the window instead of the mouse
//   --trace FILE        one line per step of play into FILE ("-": standard output), the grammar of
//                       model/PlayTrace.h
//   --playtest          every level of the pack, headless, once per seed; a table of the runs
//   --seeds K           with --playtest: seeds 1..K (default 1)
//   --levels A-B        with --playtest: only levels A to B
//
// The autoplayer plays as a player would: it dismisses the ad-gift offer and the goal intro, taps the first
// hint point whenever the board takes taps, declines (or with --continue accepts) continue offers, and stops
// at the result panel. Standard output gets one line per move and the level's end and result.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace tool_options {
class Parser;
}

namespace play {

struct Options {
  int level = 0;
  unsigned seed = 1;
  bool accept_continue = false;
  bool autoplay = false;
  std::string trace;
  bool playtest = false;
  int seeds = 1;
  std::string levels;
};

void add_options(tool_options::Parser& parser, Options& out);
// Whether a play option was given (the program then plays instead of printing the pack).
bool requested(const tool_options::Parser& parser, const Options& options);

// How one level's run ended.
struct Run {
  bool reached_result = false;  // the result panel opened
  bool won = false;
  int fail_reason = -1;         // the loss reason of the trace, -1 when none
  std::int64_t moves_used = 0;  // taps that started a move
  std::int64_t stars = 0;
  std::int64_t score = 0;
  double virtual_seconds = 0;
  double wall_seconds = 0;
  std::int64_t faults = 0;      // the game's own checks that tripped
  std::string problem;          // why the run did not reach its result panel, "" when it did
};

// A run is abandoned when its result panel has not opened after this much game time.
inline constexpr double kVirtualTimeBound = 1800;

struct Where {
  std::string save_dir;
  bool window = false;
  int width = 480;
  int height = 800;
  double quit_after = -1;
  std::string screenshot;
};

// Plays the 1-based level with the seed headless by the autoplayer; the transcript goes to `transcript`
// (null for none), the trace to `trace` (null for none).
Run play_level(int level, unsigned seed, bool accept_continue, const std::string& save_dir, std::FILE* transcript,
               std::FILE* trace);

// Runs what the options ask for; returns the exit code.
int run(const Options& options, const Where& where);

// The autoplayer's one look at the game scene on screen after a frame, acting as described above; false once
// the result panel is up. For a host that drives the frames itself.
bool autoplay_game(bool accept_continue);

}  // namespace play
