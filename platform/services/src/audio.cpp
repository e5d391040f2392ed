#include "plat/audio.h"

#include "plat/files.h"

namespace plat {

Audio& Audio::instance() {
  static Audio audio;
  return audio;
}

void Audio::play_music(const std::string& path, bool loop) {
  log_.push_back({AudioOp::PlayMusic, path, loop});
  music_path_ = path;
  music_playing_ = true;
  music_paused_ = false;
  if (backend_) backend_->play_music(Files::instance().full_path(path), loop);
}

void Audio::stop_music(bool release) {
  AudioCall call{AudioOp::StopMusic, music_path_};
  call.release = release;
  log_.push_back(call);
  music_playing_ = false;
  music_paused_ = false;
  if (release) music_path_.clear();
  if (backend_) backend_->stop_music(release);
}

void Audio::pause_music() {
  log_.push_back({AudioOp::PauseMusic, music_path_});
  if (!music_playing_) return;
  music_playing_ = false;
  music_paused_ = true;
  if (backend_) backend_->pause_music();
}

void Audio::resume_music() {
  log_.push_back({AudioOp::ResumeMusic, music_path_});
  if (!music_paused_) return;
  music_playing_ = true;
  music_paused_ = false;
  if (backend_) backend_->resume_music();
}

int Audio::play_effect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  const int id = next_effect_id_++;
  log_.push_back({AudioOp::PlayEffect, path, loop, false, pitch, pan, gain, id});
  if (backend_) backend_->play_effect(id, Files::instance().full_path(path), loop, pitch, pan, gain);
  return id;
}

void Audio::preload_effect(const std::string& path) {
  log_.push_back({AudioOp::PreloadEffect, path});
  if (backend_) backend_->preload_effect(Files::instance().full_path(path));
}

void Audio::reset() {
  log_.clear();
  music_path_.clear();
  music_playing_ = false;
  music_paused_ = false;
  next_effect_id_ = 1;
}

}  // namespace plat
