// Sound through the SDL audio device: Ogg Vorbis files decoded with libvorbisfile, mixed in the device's
// callback (music plus any number of effects).
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plat/audio.h"

namespace plat::host {

class SdlAudio : public AudioBackend {
 public:
  ~SdlAudio() override;
  // Opens the default output device quietly (the sound libraries print nothing); false when there is
  // none: the game is then silent, and one warning line in the log ("audio") says why.
  bool open();
  void close();
  bool is_open() const { return device_ != 0; }

  void play_music(const std::string& path, bool loop) override;
  void stop_music(bool release) override;
  void pause_music() override;
  void resume_music() override;
  void play_effect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void preload_effect(const std::string& path) override;

  // Decoded sound: interleaved stereo at its own rate.
  struct Clip {
    int rate = 0;
    std::vector<float> frames;  // left, right, left, right...
  };
  // The decoded file, read once; nullptr when it is missing or not Ogg Vorbis.
  static std::shared_ptr<const Clip> decode(const std::string& path);

 private:
  struct Voice {
    std::shared_ptr<const Clip> clip;
    double position = 0;  // in clip frames
    double step = 1;      // clip frames per device frame
    float left = 1, right = 1;
    bool loop = false;
  };
  std::shared_ptr<const Clip> clip(const std::string& path);
  Voice voice(std::shared_ptr<const Clip> clip, bool loop, float pitch, float pan, float gain) const;
  static void callback(void* self, Uint8* stream, int len);
  void mix(float* out, int frames);
  // Adds one voice into `out`; false when it has ended.
  static bool mix_voice(Voice& v, float* out, int frames);

  SDL_AudioDeviceID device_ = 0;
  int rate_ = 44100;
  std::map<std::string, std::shared_ptr<const Clip>> cache_;
  Voice music_;
  bool music_on_ = false;
  bool music_paused_ = false;
  std::vector<Voice> effects_;
};

}  // namespace plat::host
