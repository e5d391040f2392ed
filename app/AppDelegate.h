// The application shell: the native start-up hook that the engine's library-load handler calls, and the
// application delegate whose handlers the engine calls.
//
// The hook writes one debug line (tag "main", the hook's own name), makes a new delegate and keeps it; a
// delegate kept before is deleted after the new one is kept (the engine re-creating its activity calls the
// hook again). The model root is not touched.
//
// The delegate: GL attributes 8/8/8/8 colour, depth 24, stencil 8, no multisampling; at launch a view
// "My Game" when the engine has none, the 2D projection, 1/60 s frames and the home menu as the first scene
// (no design resolution: the screens scale themselves). Background: the frame loop stops, the music pauses
// and the economy hands the notification delays to the Java side. Foreground: the loop restarts, the music
// resumes when music is on, and the running scene's "button_iconad", when it has one, shows exactly when an
// icon ad can play.
#pragma once

#include "plat/application.h"

namespace plat::jni {
class Env;
}

class AppDelegate : public plat::Application {
 public:
  static constexpr const char* kViewTitle = "My Game";
  static constexpr const char* kLogTag = "main";
  static constexpr double kFrameInterval = 1.0 / 60;

  AppDelegate() = default;
  ~AppDelegate() override = default;

  bool on_app_launch();
  void on_app_background();
  void on_app_foreground();
  void of_init_gl_attributes();

  // The engine's slots.
  bool on_launch_finished() override { return on_app_launch(); }
  void on_background() override { on_app_background(); }
  void on_foreground() override { on_app_foreground(); }
  void init_gl_context_attributes() override { of_init_gl_attributes(); }
};

// The native start-up hook (see above); the Java environment is not used.
void candy_app_start(plat::jni::Env* env);
// The kept delegate (null before the first hook call).
AppDelegate* candy_app_delegate();
// Registers candy_app_start as the engine's start-up hook, for a host to call plat::on_library_load.
void candy_app_register();
// Deletes the kept delegate (a host at its end, tests).
void candy_app_release();
