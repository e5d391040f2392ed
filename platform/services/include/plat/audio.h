// Audio: background music and sound effects. Every call is logged (tests assert on the log); the sound
// itself goes to a pluggable backend, which a desktop host may install. Headless there is no backend and
// nothing plays.
#pragma once

#include <string>
#include <vector>

namespace plat {

// What a host plugs in to make sound. Paths are full paths of asset files.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void play_music(const std::string& path, bool loop) = 0;
  virtual void stop_music(bool release) = 0;
  virtual void pause_music() = 0;
  virtual void resume_music() = 0;
  virtual void play_effect(int id, const std::string& path, bool loop, float pitch, float pan,
                           float gain) = 0;
  virtual void preload_effect(const std::string& path) = 0;
};

enum class AudioOp { PlayMusic, StopMusic, PauseMusic, ResumeMusic, PlayEffect, PreloadEffect };

struct AudioCall {
  AudioOp op;
  std::string path;  // as the caller gave it
  bool loop = false;
  bool release = false;  // StopMusic: the music data is released too
  float pitch = 1;
  float pan = 0;
  float gain = 1;
  int id = 0;  // PlayEffect: the id handed back
};

class Audio {
 public:
  static Audio& instance();

  void play_music(const std::string& path, bool loop);
  // Stops the music; without `release` the data stays loaded for a quick restart.
  void stop_music(bool release = true);
  void pause_music();
  void resume_music();
  bool music_playing() const { return music_playing_; }
  const std::string& music_path() const { return music_path_; }

  // Plays an effect; returns its id (1, 2, ...).
  int play_effect(const std::string& path, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
  void preload_effect(const std::string& path);

  // The backend is not owned; nullptr (the default) plays nothing.
  void set_backend(AudioBackend* backend) { backend_ = backend; }

  const std::vector<AudioCall>& log() const { return log_; }
  // Clears the log and the music state (tests).
  void reset();

 private:
  Audio() = default;
  std::vector<AudioCall> log_;
  AudioBackend* backend_ = nullptr;
  std::string music_path_;
  bool music_playing_ = false;
  bool music_paused_ = false;
  int next_effect_id_ = 1;
};

}  // namespace plat
