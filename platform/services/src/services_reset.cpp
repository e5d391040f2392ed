#include "plat/services_reset.h"

#include "plat/audio.h"
#include "plat/clock.h"
#include "plat/display.h"
#include "plat/files.h"
#include "plat/jni.h"
#include "plat/log.h"

namespace plat {

void reset_services() {
  Files::instance().reset();
  Clock::instance().reset();
  Display::instance().set_visible_size(Display::kStartSize);
  Audio& audio = Audio::instance();
  audio.set_backend(nullptr);
  audio.reset();
  Log& log = Log::instance();
  log.clear();
  log.set_echo(false);
  jni::Registry::instance().clear();
  jni::Registry::instance().clear_log();
  jni::Env::instance().reset();
}

}  // namespace plat
