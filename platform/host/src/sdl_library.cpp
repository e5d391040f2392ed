#include "sdl_library.h"

#include <dlfcn.h>

namespace plat::host {

namespace {

// SDL2's library name on Linux, the same for every 2.x release.
constexpr const char* kLibrary = "libSDL2-2.0.so.0";

struct Loaded {
  SdlFunctions functions;
  bool ok = false;
  std::string error;
};

Loaded load() {
  Loaded out;
  void* lib = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    out.error = std::string("SDL2 could not be loaded (") + (why ? why : kLibrary) + ")";
    return out;
  }
  bool all = true;
#define PLAT_SDL_LOOKUP(name)                                                                           \
  out.functions.name = reinterpret_cast<decltype(out.functions.name)>(dlsym(lib, "SDL_" #name));   \
  if (!out.functions.name && all) {                                                                     \
    all = false;                                                                                        \
    out.error = std::string("SDL2 has no SDL_") + #name;                                                \
  }
  PLAT_SDL_FUNCTIONS(PLAT_SDL_LOOKUP)
#undef PLAT_SDL_LOOKUP
  // The library stays loaded for the process: its threads and handlers may outlive any one window.
  out.ok = all;
  return out;
}

const Loaded& loaded() {
  static const Loaded library = load();
  return library;
}

}  // namespace

const SdlFunctions* sdl() { return loaded().ok ? &loaded().functions : nullptr; }

const std::string& sdl_load_error() { return loaded().error; }

}  // namespace plat::host
