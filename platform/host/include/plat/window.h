// The desktop host: the running scene in a window of the visible size, paced at the frame interval (60 per
// second), with sound.
//
// Input: the left mouse button gives one-by-one touches (touch id 0) in world coordinates; releasing Escape
// gives key 6 (back) and Backspace key 7. Losing the window's focus sends the application to the background,
// regaining it brings it back (without an application the director's loop is stopped and started). Closing the
// window ends the run. Sound: effects and music are decoded from Ogg Vorbis and mixed into the audio device
// when there is one; without a device nothing is heard, the game runs the same and one log line says so
// (the sound libraries print nothing to the terminal).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "plat/renderer.h"

namespace plat {

struct WindowOptions {
  int width = 480;
  int height = 800;
  std::string title = "My Game";
  bool audio = true;
  double quit_after = -1;   // seconds of game time, < 0: run until closed
  std::string screenshot;   // a PNG of the window written when the run ends ("" for none)
};

class DesktopWindow {
 public:
  DesktopWindow();
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Opens the window (and the audio device when asked); false, with the reason in error(), when there is no
  // display. A size of the development window (under 241 x 321) is refused and the default is used.
  bool open(const WindowOptions& options);
  const std::string& error() const { return error_; }
  // Whether sound goes to a device.
  bool has_audio() const;

  // One frame: window events, one director step, the frame drawn and shown. False once the window is closed.
  bool frame();
  // Frames paced in real time until the window closes (or the options' quit_after); returns the exit code.
  int run();
  // What the window shows now, read back from it.
  FrameImage screenshot() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

// Opens the window, calls `start` to put the first scene on the director, and runs until the window closes.
int run_window(const WindowOptions& options, const std::function<void()>& start);

}  // namespace plat
