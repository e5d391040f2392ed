/*
 * Keeps the process-wide application pointer, startup hook and GL context settings, and forwards a
 * view's frame size to the Director.
 */
#include "plat/application.h"

#include "plat/director.h"
#include "plat/jni.h"

namespace plat {

namespace {
Application* current_app = nullptr;
GLContextAttributes context_attrs;
StartupHook startup_hook = nullptr;
}  // namespace

void set_startup_hook(StartupHook hook) { startup_hook = hook; }

// The hook must be set before this call; without one, nothing runs and the result is false.
bool on_library_load() {
  if (!startup_hook) return false;
  startup_hook(&jni::Env::instance());
  return true;
}

GLView* GLView::create(const std::string& title) { return plat::create<GLView>(title); }

Size GLView::frame_size() const { return Director::instance().visible_size(); }

void GLView::set_frame_size(Size size) { Director::instance().set_visible_size(size); }

void GLView::set_context_attributes(const GLContextAttributes& attrs) { context_attrs = attrs; }

const GLContextAttributes& GLView::context_attributes() { return context_attrs; }

Application::Application() { current_app = this; }

Application::~Application() {
  // A newer application may have taken the place since, and it must stay registered.
  if (current_app == this) current_app = nullptr;
}

Application* Application::instance() { return current_app; }

bool Application::run() {
  init_gl_context_attributes();
  return on_launch_finished();
}

}  // namespace plat
