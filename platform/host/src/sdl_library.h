// The SDL2 library, loaded by name the first time a window or a sound device is opened, not linked: a
// program that never opens one (every headless run) starts without it and the many display and sound
// libraries it brings. Only SDL's declarations are taken from its headers; every function the host calls
// goes through the table below.
#pragma once

#include <SDL.h>

#include <string>

namespace plat::host {

#define PLAT_SDL_FUNCTIONS(X)                                                                                 \
  X(InitSubSystem) X(QuitSubSystem) X(WasInit) X(Quit) X(GetError) X(CreateWindow) X(DestroyWindow)          \
  X(GetWindowSize) X(CreateRenderer) X(DestroyRenderer) X(CreateTexture) X(DestroyTexture) X(UpdateTexture)  \
  X(RenderClear) X(RenderCopy) X(RenderPresent) X(RenderReadPixels) X(PollEvent) X(GetPerformanceCounter)    \
  X(GetPerformanceFrequency) X(Delay) X(OpenAudioDevice) X(CloseAudioDevice) X(PauseAudioDevice)             \
  X(LockAudioDevice) X(UnlockAudioDevice)

struct SdlFunctions {
#define PLAT_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
  PLAT_SDL_FUNCTIONS(PLAT_SDL_POINTER)
#undef PLAT_SDL_POINTER
};

// The library's functions, loaded on the first call and kept for the process; nullptr when the library or
// one of its functions cannot be found (sdl_load_error() then says why).
const SdlFunctions* sdl();
const std::string& sdl_load_error();

}  // namespace plat::host
