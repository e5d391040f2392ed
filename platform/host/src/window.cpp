/*
 * Runs the game in a desktop window through the loaded SDL function table. Opening creates window,
 * renderer and texture, sets the director's visible size and, if a device opens, installs the
 * sound backend. Each frame then drains window events into queued touches and keys, steps the
 * director, draws the running scene in software, uploads it as a texture and presents it. Opening
 * must succeed before frames can run; until then the frame call just returns false.
 */
#include "plat/window.h"

#include <SDL.h>

#include <cstdio>

#include "plat/application.h"
#include "plat/audio.h"
#include "plat/director.h"
#include "plat/scene.h"
#include "sdl_audio.h"
#include "sdl_library.h"

namespace plat {

// Owns the SDL objects and the sound backend. The handles stay null until open() reaches them, so
// the destructor can also clean up after an open that stopped halfway.
struct DesktopWindow::Impl {
  const host::SdlFunctions* sdl_ = nullptr;  // the library, once open() has loaded it
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  SDL_Texture* texture = nullptr;
  std::unique_ptr<Renderer> renderer;
  WindowOptions options;
  host::SdlAudio audio;
  bool mouse_down = false;
  bool closed = false;
  bool sound_installed = false;

  ~Impl() {
    // The global Audio must let go of the backend before this object, which contains it, is
    // destroyed.
    if (sound_installed) Audio::instance().set_backend(nullptr);
    audio.close();
    if (!sdl_) return;
    // Torn down in reverse order of creation: the texture belongs to the renderer, and the
    // renderer to the window.
    if (texture) sdl_->DestroyTexture(texture);
    if (sdl) sdl_->DestroyRenderer(sdl);
    if (window) sdl_->DestroyWindow(window);
    sdl_->QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL lets it go (its desktop-bus connection included).
    if (sdl_->WasInit(SDL_INIT_EVERYTHING) == 0) sdl_->Quit();
  }

  Vec2 world(int x, int y) const {
    int ww = options.width, wh = options.height;
    sdl_->GetWindowSize(window, &ww, &wh);
    Size v = Director::instance().visible_size();
    // The half pixel aims at the pixel's centre, and y is flipped because window rows go down
    // while world y goes up. With a 480 x 800 window and visible size, pixel (0, 0) becomes (0.5,
    // 799.5).
    return {(x + 0.5f) * v.width / float(ww), v.height - (y + 0.5f) * v.height / float(wh)};
  }

  static void background(bool leaving) {
    if (Application* app = Application::instance()) {
      leaving ? app->enter_background() : app->enter_foreground();
    } else {
      // Without an application there is nobody to tell, so the director's loop is paused and
      // resumed directly.
      leaving ? Director::instance().stop_loop() : Director::instance().start_loop();
    }
  }

  void events() {
    Director& d = Director::instance();
    SDL_Event e;
    while (sdl_->PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: closed = true; break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
          else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) background(true);
          else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) background(false);
          break;
        case SDL_MOUSEBUTTONDOWN:
          // The mouse_down flag pairs each Began with one Ended: a repeated press is ignored, and
          // motion or release counts only after a press seen here.
          if (e.button.button == SDL_BUTTON_LEFT && !mouse_down) {
            mouse_down = true;
            d.queue_touch(TouchPhase::Began, 0, world(e.button.x, e.button.y));
          }
          break;
        case SDL_MOUSEMOTION:
          if (mouse_down) d.queue_touch(TouchPhase::Moved, 0, world(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && mouse_down) {
            mouse_down = false;
            d.queue_touch(TouchPhase::Ended, 0, world(e.button.x, e.button.y));
          }
          break;
        case SDL_KEYUP:
          if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) d.queue_key_released(KeyCode::Back);
          else if (e.key.keysym.sym == SDLK_BACKSPACE) d.queue_key_released(KeyCode::Backspace);
          break;
        default: break;
      }
    }
  }

  // Uploads the frame and copies it to the window's back buffer.
  void compose() {
    renderer->render(Director::instance().running_scene());
    FrameImage f = renderer->frame();
    // The last argument is the row length in bytes, four per pixel. The texture has the size of
    // the frame, so the whole of it is replaced.
    sdl_->UpdateTexture(texture, nullptr, f.rgba.data(), f.width * 4);
    sdl_->RenderClear(sdl);
    sdl_->RenderCopy(sdl, texture, nullptr, nullptr);
  }
};

DesktopWindow::DesktopWindow() : impl_(std::make_unique<Impl>()) {}
DesktopWindow::~DesktopWindow() = default;

bool DesktopWindow::open(const WindowOptions& options) {
  WindowOptions o = options;
  // Both sides must be small for the refusal: 240 x 320 is replaced, while 240 x 800 is accepted.
  // A zero or negative side is always replaced.
  if (o.width <= 0 || o.height <= 0 || (o.width < 241 && o.height < 321)) {
    std::fprintf(stderr, "window size %dx%d refused (the development window); using 480x800\n", o.width, o.height);
    o.width = 480;
    o.height = 800;
  }
  impl_->options = o;
  impl_->sdl_ = host::sdl();
  if (!impl_->sdl_) {
    error_ = host::sdl_load_error();
    return false;
  }
  if (impl_->sdl_->InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = impl_->sdl_->GetError();
    return false;
  }
  impl_->window = impl_->sdl_->CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, 0);
  if (impl_->window) impl_->sdl = impl_->sdl_->CreateRenderer(impl_->window, -1, 0);
  if (impl_->sdl)
    impl_->texture = impl_->sdl_->CreateTexture(impl_->sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, o.width, o.height);
  // One test covers all three creations, since each is skipped when the one before it failed and
  // the texture then stays null.
  if (!impl_->texture) {
    error_ = impl_->sdl_->GetError();
    return false;
  }
  Director::instance().set_visible_size({float(o.width), float(o.height)});
  impl_->renderer = std::make_unique<Renderer>(o.width, o.height);
  // Failing to open sound does not fail the window; the backend is installed only when a device is
  // there.
  if (o.audio && impl_->audio.open()) {
    Audio::instance().set_backend(&impl_->audio);
    impl_->sound_installed = true;
  }
  return true;
}

bool DesktopWindow::has_audio() const { return impl_->audio.is_open(); }

bool DesktopWindow::frame() {
  if (impl_->closed || !impl_->texture) return false;
  impl_->events();
  // Checked again because the events just handled may have closed the window; the scene is then
  // not stepped or drawn any more.
  if (impl_->closed) return false;
  Director::instance().step();
  impl_->compose();
  impl_->sdl_->RenderPresent(impl_->sdl);
  return true;
}

int DesktopWindow::run() {
  const double interval = Director::instance().frame_interval();
  const host::SdlFunctions* api = impl_->sdl_;
  // The fallback values only serve a run without a loaded library, where the first frame() returns
  // false and the loop body is never entered.
  const Uint64 hz = api ? api->GetPerformanceFrequency() : 1;
  Uint64 next = api ? api->GetPerformanceCounter() : 0;
  long frames = 0;
  while (frame()) {
    ++frames;
    // Game time is counted in frames, not read from a clock. The small tolerance absorbs rounding,
    // so one second at 1/60 ends after 60 frames. A value of 0 still runs one frame.
    if (impl_->options.quit_after >= 0 && frames * interval >= impl_->options.quit_after - 1e-9) break;
    // Real-time pacing: wait for the next frame's moment; after a long stall, start counting afresh.
    next += Uint64(interval * double(hz));
    Uint64 now = api->GetPerformanceCounter();
    // Up to a quarter of a second behind, frames run without waiting until they catch up; beyond
    // that the schedule restarts from now.
    if (now < next) api->Delay(Uint32((next - now) * 1000 / hz));
    else if (now - next > hz / 4) next = now;
  }
  if (!impl_->options.screenshot.empty() && !write_png(impl_->options.screenshot, screenshot())) {
    std::fprintf(stderr, "cannot write %s\n", impl_->options.screenshot.c_str());
    return 1;
  }
  return 0;
}

FrameImage DesktopWindow::screenshot() const {
  FrameImage f;
  if (!impl_->texture) return f;
  // The frame is composed again and read before presenting, because the back buffer's content is
  // not defined after a present. If reading fails, the result is an empty image.
  impl_->compose();
  f.width = impl_->options.width;
  f.height = impl_->options.height;
  f.rgba.resize(std::size_t(f.width) * f.height * 4);
  if (impl_->sdl_->RenderReadPixels(impl_->sdl, nullptr, SDL_PIXELFORMAT_ABGR8888, f.rgba.data(), f.width * 4) != 0) f = {};
  impl_->sdl_->RenderPresent(impl_->sdl);
  return f;
}

int run_window(const WindowOptions& options, const std::function<void()>& start) {
  DesktopWindow window;
  if (!window.open(options)) {
    std::fprintf(stderr, "no window: %s\n", window.error().c_str());
    return 1;
  }
  // Called after opening, so the first scene is built with the visible size already set.
  if (start) start();
  return window.run();
}

}  // namespace plat
