// Quad particle systems (FORMATS.md, 2.2) and the particle batch.
//
// A small deterministic simulator stepped by the frame update (dt = the frame interval): each update first
// emits (emission_rate particles per second while the emitter is active and fewer than total_particles live),
// then moves every live particle, then ends the emitter once its duration has passed. Every random draw comes
// from the engine's seeded generator (plat::Random::engine()), in a fixed order per particle, so the same seed
// and the same frames give the same particles. Particles live in the system's own space (they move with the
// node), the source being its origin.
//
// A system whose emitter has ended and whose last particle has died is finished; with auto-remove it then
// removes itself from its parent (with clean-up) in that update.
#pragma once

#include <string>
#include <vector>

#include "plat/node.h"
#include "plat/sprite.h"
#include "plat/texture.h"

namespace plat {

struct ParticleConfig {
  enum class Mode { Gravity, Radius };
  static constexpr float kSameAsStart = -1;  // end size (or end radius) equal to the start

  Mode mode = Mode::Gravity;
  int total = 0;
  double duration = -1;  // seconds; -1 emits forever
  float emission_rate = 0;
  float life = 0, life_var = 0;
  float angle = 0, angle_var = 0;  // degrees, counter-clockwise from +x
  Vec2 position_var;
  float start_size = 0, start_size_var = 0;
  float end_size = kSameAsStart, end_size_var = 0;
  Color4F start_color, start_color_var{0, 0, 0, 0};
  Color4F end_color, end_color_var{0, 0, 0, 0};
  float start_spin = 0, start_spin_var = 0, end_spin = 0, end_spin_var = 0;  // degrees, clockwise
  bool additive = false;
  // Gravity mode.
  Vec2 gravity;
  float speed = 0, speed_var = 0;
  float radial_accel = 0, radial_accel_var = 0;
  float tangential_accel = 0, tangential_accel_var = 0;
  bool rotation_is_dir = false;
  // Radius mode.
  float start_radius = 0, start_radius_var = 0;
  float end_radius = kSameAsStart, end_radius_var = 0;
  float rotate_per_second = 0, rotate_per_second_var = 0;
  // The texture image named by the file ("" for none).
  std::string texture_file;

  // The settings of a particle file, read once; false (and the config untouched) when the file is missing or
  // has no particle count. Nothing is reported here.
  static bool load(const std::string& plist, ParticleConfig& out);
  // Forgets the files read (tests, fuzzing).
  static void clear_cache();
};

struct Particle {
  Vec2 position;
  Vec2 direction;  // gravity mode: velocity
  Color4F color;
  Color4F delta_color;
  float size = 0, delta_size = 0;
  float rotation = 0, delta_rotation = 0;
  float time_to_live = 0;
  float radial_accel = 0, tangential_accel = 0;
  float angle = 0, degrees_per_second = 0, radius = 0, delta_radius = 0;  // radius mode (angle in radians)
};

class ParticleSystem : public Node {
 public:
  static constexpr int kDefaultTotal = 150;

  // From a particle file; a missing or malformed file gives an empty, finished system and one missing-asset
  // line.
  static ParticleSystem* create(const std::string& plist);
  // An empty emitter of `total` particles, to be set up in code.
  static ParticleSystem* create_with_total(int total);

  // Set-ups, for subclasses that preset an effect: init() is init_with_total(kDefaultTotal).
  bool init() override { return init_with_total(kDefaultTotal); }
  virtual bool init_with_total(int total);
  virtual bool init_with_file(const std::string& plist);

  const char* kind() const override { return "ParticleSystem"; }
  std::string describe() const override;

  ParticleConfig& config() { return config_; }
  const ParticleConfig& config() const { return config_; }

  float start_size() const { return config_.start_size; }
  void set_start_size(float s) { config_.start_size = s; }
  float start_size_var() const { return config_.start_size_var; }
  void set_start_size_var(float s) { config_.start_size_var = s; }
  float end_size() const { return config_.end_size; }
  void set_end_size(float s) { config_.end_size = s; }
  float end_size_var() const { return config_.end_size_var; }
  void set_end_size_var(float s) { config_.end_size_var = s; }
  int total_particles() const { return config_.total; }
  // Live particles beyond a lowered total die at once.
  void set_total_particles(int total);
  double duration() const { return config_.duration; }
  void set_duration(double seconds) { config_.duration = seconds; }
  float emission_rate() const { return config_.emission_rate; }
  void set_emission_rate(float rate) { config_.emission_rate = rate; }

  // The texture and the rectangle of it each particle shows (texture pixels, top-left origin).
  Texture* texture() const { return texture_.get(); }
  Rect texture_rect() const { return texture_rect_; }
  void set_texture(Texture* texture);
  void set_texture(Texture* texture, const Rect& rect);

  bool auto_remove_on_finish() const { return auto_remove_; }
  void set_auto_remove_on_finish(bool on) { auto_remove_ = on; }

  // The emitter is running (not past its duration, not stopped).
  bool active() const { return active_; }
  bool finished() const { return !active_ && particles_.empty(); }
  void stop_system();
  // Starts emitting again from time 0 and drops the live particles.
  void reset_system();

  const std::vector<Particle>& particles() const { return particles_; }
  double elapsed() const { return elapsed_; }

  void on_enter() override;
  void update(float dt) override;

 private:
  void emit();

  ParticleConfig config_;
  RefPtr<Texture> texture_;
  Rect texture_rect_;
  std::vector<Particle> particles_;
  std::string file_;
  bool active_ = true;
  bool auto_remove_ = false;
  double elapsed_ = 0;
  double emit_counter_ = 0;
};

// A batch of particle systems (its children) drawn with one texture; systems added to it take their picture
// from texture() and a frame's rectangle.
class ParticleBatch : public SpriteBatch {
 public:
  static ParticleBatch* create(const std::string& texture_file, int capacity = 500);
  const char* kind() const override { return "ParticleBatch"; }
};

}  // namespace plat
