// The main program's picture options: PNG frames of the running game, headless, or the desktop window.
//
//   --frames DIR        write PNG frames into DIR (default "frames" when another capture option is given)
//   --at T1,T2,...      a frame at each of these times (seconds of game time)
//   --every N           a frame every N seconds
//   --on-scene-change   a frame whenever another scene comes on screen
//   --duration S        how long to run headless (default: the last --at time, else 10 s)
//   --size WxH          the visible size (default 480x800)
//   --layout FILE       show this layout file (its timeline played once) over the game background instead
//   --window            open the desktop window instead (closing it ends the program)
//   --quit-after S      with --window: close it after S seconds of game time
//   --screenshot FILE   with --window: write what the window shows as FILE when it closes
// Frames are named frame_<n>_<time>s.png; a contact sheet of them all is written as contact_sheet.png.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tool_options.h"

namespace capture {

struct Options {
  std::string folder;
  std::vector<double> at;
  double every = 0;
  bool on_scene_change = false;
  double duration = -1;
  int width = 480;
  int height = 800;
  bool window = false;
  std::string layout;
  double quit_after = -1;
  std::string screenshot;
};

// Adds the picture options to the program's table, in the group kGroup.
inline constexpr const char* kGroup = "pictures";
void add_options(tool_options::Parser& parser, Options& out);
// After parsing: true when any picture option was given (the program then shows pictures instead of its text
// report); fills in the defaults that depend on the others.
bool requested(const tool_options::Parser& parser, Options& out);

// Puts the first scene on the director; empty: an empty scene.
using Start = std::function<void()>;

// Runs the game headless writing the frames asked for, or in the window; returns the exit code.
int run(const Options& options, const Start& start);

}  // namespace capture
