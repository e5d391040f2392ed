// Application base and the GL view. Headless nothing is drawn to a GL context: the view and the context
// attributes are only recorded, for the host and for tests.
#pragma once

#include <string>

#include "plat/geometry.h"
#include "plat/ref.h"

namespace plat {

namespace jni {
class Env;
}

// The game's native start-up hook. The engine's library-load handler calls it with the Java environment of
// the engine's thread; one hook is kept, a later registration replaces it.
using StartupHook = void (*)(jni::Env* env);
void set_startup_hook(StartupHook hook);
// The library-load handler: a host calls it when it starts (before running the application); it calls the
// registered start-up hook and answers whether there was one.
bool on_library_load();

struct GLContextAttributes {
  int red = 8;
  int green = 8;
  int blue = 8;
  int alpha = 8;
  int depth = 24;
  int stencil = 8;
  int multisampling = 0;
  bool operator==(const GLContextAttributes&) const = default;
};

class GLView : public Ref {
 public:
  static GLView* create(const std::string& title);
  explicit GLView(std::string title) : title_(std::move(title)) {}
  bool init() { return true; }
  const std::string& title() const { return title_; }
  // The window's frame size; with no design resolution it is the director's visible size.
  Size frame_size() const;
  void set_frame_size(Size size);

  // Recorded context attributes, shared by every view (set before the view is made).
  static void set_context_attributes(const GLContextAttributes& attrs);
  static const GLContextAttributes& context_attributes();

 private:
  std::string title_;
};

// The application delegate's base. A host (desktop window or test) calls run() once, then drives the
// director's frames, and calls enter_background/enter_foreground when the app is hidden or shown.
class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The live application (the last one made), or nullptr.
  static Application* instance();

  virtual bool on_launch_finished() = 0;
  virtual void on_background() {}
  virtual void on_foreground() {}
  // Engine-side slot between the handlers and the context set-up; nothing to do by default.
  virtual void on_engine_event() {}
  virtual void init_gl_context_attributes() {}

  // Context attributes first, then the launch handler; returns its answer.
  bool run();
  void enter_background() { on_background(); }
  void enter_foreground() { on_foreground(); }
};

}  // namespace plat
