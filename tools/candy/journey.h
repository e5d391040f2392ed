// The main program's main job: the game from start-up, as on a phone. The engine's library-load handler
// calls the start-up hook, the delegate launches into the home menu, the menu preloads, and then, headless,
// the autoplayer acts as a player would:
//
//   the menu's play -> the first open group -> the highest open level of that group -> the level played to
//   its result panel (as --play does) -> next (retry when the level was lost) until K levels are played ->
//   home -> back from the level page, the group page and the menu, whose back key asks the Java side to exit,
//   which ends the run.
//
// A PNG frame is written at every scene change and at each result panel (once its stars are shown) into the
// frames folder, with a contact sheet; the transcript goes to standard output, one line per scene, action
// and result, each led by the engine clock. Exit status 0 when every level reached its result panel and the
// run ended at the exit, 1 otherwise.
//
// With the window the same game opens at its menu for a person (Escape is the back key; exiting from the
// menu closes the window).
#pragma once

#include <string>

namespace journey {

struct Options {
  int levels = 1;
  std::string frames = "frames";
  int width = 480;
  int height = 800;
  std::string save_dir;
  bool window = false;
  double quit_after = -1;
  std::string screenshot;
};

// A run is abandoned when it has not exited after this much game time per level (and a minute more).
inline constexpr double kSecondsPerLevel = 1800;

int run(const Options& options);

}  // namespace journey
