#include "sdl_audio.h"

#include <dlfcn.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "plat/log.h"
#include "sdl_library.h"

namespace plat::host {

namespace {

void silent_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// The ALSA library prints every error to the terminal itself (a machine without a sound card gives a
// screenful while SDL looks for a device). SDL loads the library on demand; loading it first and giving it
// a silent error handler keeps the search quiet. The library stays loaded for the process, as SDL's copy
// shares it and the handler.
void quiet_alsa() {
  static const bool done = [] {
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"));
    if (set) set(&silent_alsa_error);
    return set != nullptr;
  }();
  (void)done;
}

bool no_device(const std::string& why) {
  Log::instance().print(LogPriority::Warn, "audio", "no sound device (" + why + "): the game runs silent");
  return false;
}

}  // namespace

SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::open() {
  if (device_) return true;
  const SdlFunctions* api = sdl();
  if (!api) return no_device(sdl_load_error());
  quiet_alsa();
  if (api->InitSubSystem(SDL_INIT_AUDIO) != 0) return no_device(api->GetError());
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  // No changes allowed: SDL converts our stereo float to whatever the hardware takes.
  device_ = api->OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    no_device(api->GetError());
    api->QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate_ = have.freq;
  api->PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::close() {
  if (!device_) return;
  sdl()->CloseAudioDevice(device_);
  device_ = 0;
  sdl()->QuitSubSystem(SDL_INIT_AUDIO);
  effects_.clear();
  music_on_ = false;
}

std::shared_ptr<const SdlAudio::Clip> SdlAudio::decode(const std::string& path) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return nullptr;
  auto clip = std::make_shared<Clip>();
  vorbis_info* info = ov_info(&vf, -1);
  const int channels = info ? info->channels : 0;
  clip->rate = info ? int(info->rate) : 0;
  if (channels <= 0 || clip->rate <= 0) {
    ov_clear(&vf);
    return nullptr;
  }
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n <= 0) break;  // end of stream, or a damaged one: keep what was read
    for (long i = 0; i < n; ++i) {
      clip->frames.push_back(pcm[0][i]);
      clip->frames.push_back(pcm[channels > 1 ? 1 : 0][i]);
    }
  }
  ov_clear(&vf);
  if (clip->frames.empty()) return nullptr;
  return clip;
}

std::shared_ptr<const SdlAudio::Clip> SdlAudio::clip(const std::string& path) {
  // Decoding happens outside the device lock; only the cache is touched here, from the game thread.
  auto it = cache_.find(path);
  if (it != cache_.end()) return it->second;
  auto c = decode(path);
  if (c) cache_[path] = c;
  return c;
}

SdlAudio::Voice SdlAudio::voice(std::shared_ptr<const Clip> c, bool loop, float pitch, float pan, float gain) const {
  Voice v;
  v.step = double(c->rate) / rate_ * std::max(0.01f, pitch);
  v.clip = std::move(c);
  v.loop = loop;
  pan = std::clamp(pan, -1.f, 1.f);
  v.left = gain * std::min(1.f, 1 - pan);
  v.right = gain * std::min(1.f, 1 + pan);
  return v;
}

void SdlAudio::play_music(const std::string& path, bool loop) {
  if (!device_) return;
  auto c = clip(path);
  sdl()->LockAudioDevice(device_);
  music_on_ = c != nullptr;
  music_paused_ = false;
  if (c) music_ = voice(std::move(c), loop, 1, 0, 0.8f);
  sdl()->UnlockAudioDevice(device_);
}

void SdlAudio::stop_music(bool release) {
  if (!device_) return;
  sdl()->LockAudioDevice(device_);
  music_on_ = false;
  std::shared_ptr<const Clip> old = std::move(music_.clip);
  music_.clip.reset();
  sdl()->UnlockAudioDevice(device_);
  if (release && old)
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
      if (it->second == old) {
        cache_.erase(it);
        break;
      }
}

void SdlAudio::pause_music() {
  if (!device_) return;
  sdl()->LockAudioDevice(device_);
  music_paused_ = true;
  sdl()->UnlockAudioDevice(device_);
}

void SdlAudio::resume_music() {
  if (!device_) return;
  sdl()->LockAudioDevice(device_);
  music_paused_ = false;
  sdl()->UnlockAudioDevice(device_);
}

void SdlAudio::play_effect(int, const std::string& path, bool loop, float pitch, float pan, float gain) {
  if (!device_) return;
  auto c = clip(path);
  if (!c) return;
  Voice v = voice(std::move(c), loop, pitch, pan, gain);
  sdl()->LockAudioDevice(device_);
  // A bound on the voices keeps a burst of effects from growing without end.
  if (effects_.size() < 32) effects_.push_back(std::move(v));
  sdl()->UnlockAudioDevice(device_);
}

void SdlAudio::preload_effect(const std::string& path) {
  if (device_) clip(path);
}

void SdlAudio::callback(void* self, Uint8* stream, int len) {
  auto* out = reinterpret_cast<float*>(stream);
  std::memset(stream, 0, std::size_t(len));
  static_cast<SdlAudio*>(self)->mix(out, len / int(2 * sizeof(float)));
}

bool SdlAudio::mix_voice(Voice& v, float* out, int frames) {
  const std::size_t n = v.clip->frames.size() / 2;
  for (int i = 0; i < frames; ++i) {
    std::size_t k = std::size_t(v.position);
    if (k >= n) {
      if (!v.loop) return false;
      v.position -= double(n);
      k = std::size_t(v.position);
      if (k >= n) return false;
    }
    out[2 * i] += v.clip->frames[2 * k] * v.left;
    out[2 * i + 1] += v.clip->frames[2 * k + 1] * v.right;
    v.position += v.step;
  }
  return true;
}

void SdlAudio::mix(float* out, int frames) {
  if (music_on_ && !music_paused_ && music_.clip && !mix_voice(music_, out, frames)) music_on_ = false;
  effects_.erase(std::remove_if(effects_.begin(), effects_.end(), [&](Voice& v) { return !mix_voice(v, out, frames); }),
                 effects_.end());
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace plat::host
