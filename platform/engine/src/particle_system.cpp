/*
 * Simulates particle effects described by plist files. ParticleConfig::load reads a file into a
 * config and caches it by full path; each system works on its own copy. Once scheduled, update()
 * emits new particles at the configured rate, checks the duration, then ages and moves the living
 * ones, either by forces (gravity mode) or by angle and distance from the centre (radius mode).
 * emit() draws a particle's start and end values once and stores the change per second, so later
 * steps only add. Stopping ends emission but lets living particles finish.
 */
#include "plat/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <new>
#include <numbers>

#include "plat/files.h"
#include "plat/log.h"
#include "plat/plist.h"
#include "plat/random.h"
#include "plat/timeline.h"

namespace plat {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr int kGlOne = 1;  // GL_ONE as a blend destination: additive
constexpr int kMaxTotal = 100000;  // a file asking for more gets this many

// The stem is the common start of four keys: "startColor" reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha.
Color4F read_color(const PlistValue& d, const char* stem) {
  const std::string s = stem;
  return {float(d.number_at(s + "Red")), float(d.number_at(s + "Green")), float(d.number_at(s + "Blue")),
          float(d.number_at(s + "Alpha"))};
}

Color4F clamp01(Color4F c) {
  return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)};
}

Color4F vary(Color4F base, Color4F var, Random& rnd) {
  // The draw order (r, g, b, a) is part of the simulation's determinism.
  const float r = base.r + var.r * rnd.minus1_1();
  const float g = base.g + var.g * rnd.minus1_1();
  const float b = base.b + var.b * rnd.minus1_1();
  const float a = base.a + var.a * rnd.minus1_1();
  return clamp01({r, g, b, a});
}

// life must be above zero, which emit() ensures. Going from 1 to 0 over 2 seconds gives -0.5.
Color4F per_second(Color4F from, Color4F to, float life) {
  return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life};
}

std::map<std::string, ParticleConfig>& config_cache() {
  static std::map<std::string, ParticleConfig> cache;
  return cache;
}
}  // namespace

void ParticleConfig::clear_cache() { config_cache().clear(); }

// On failure returns false and leaves out untouched. Failures are not cached, so the file is read
// again next time.
bool ParticleConfig::load(const std::string& plist, ParticleConfig& out) {
  auto& cache = config_cache();
  const Files& files = Files::instance();
  const std::string path = files.full_path(plist);
  if (auto it = cache.find(path); it != cache.end()) {
    out = it->second;
    return true;
  }
  const auto doc = parse_plist(files.read_text(path));
  // "maxParticles" is the one key a file must have.
  if (!doc || !doc->is_dict() || !doc->find("maxParticles")) return false;
  const PlistValue& d = *doc;
  ParticleConfig c;
  c.mode = d.number_at("emitterType") == 1 ? Mode::Radius : Mode::Gravity;
  c.total = std::clamp(saturate_int(d.number_at("maxParticles")), 0, kMaxTotal);
  // A negative duration means no end, since update() compares only durations from 0 up.
  c.duration = d.number_at("duration", -1);
  c.life = float(d.number_at("particleLifespan"));
  c.life_var = float(d.number_at("particleLifespanVariance"));
  // Without a rate, emits just enough to keep the system full: 100 particles living 2 seconds need
  // 50 per second. A lifespan of 0 gives rate 0, and nothing is emitted.
  c.emission_rate = float(d.number_at("emissionRate", c.life > 0 ? c.total / c.life : 0));
  c.angle = float(d.number_at("angle"));
  c.angle_var = float(d.number_at("angleVariance"));
  c.position_var = {float(d.number_at("sourcePositionVariancex")), float(d.number_at("sourcePositionVariancey"))};
  c.start_size = float(d.number_at("startParticleSize"));
  c.start_size_var = float(d.number_at("startParticleSizeVariance"));
  // kSameAsStart is a marker that emit() compares exactly, so it must not be scaled or clamped on
  // the way.
  c.end_size = float(d.number_at("finishParticleSize", kSameAsStart));
  c.end_size_var = float(d.number_at("finishParticleSizeVariance"));
  c.start_color = read_color(d, "startColor");
  c.start_color_var = read_color(d, "startColorVariance");
  c.end_color = read_color(d, "finishColor");
  c.end_color_var = read_color(d, "finishColorVariance");
  c.start_spin = float(d.number_at("rotationStart"));
  c.start_spin_var = float(d.number_at("rotationStartVariance"));
  c.end_spin = float(d.number_at("rotationEnd"));
  c.end_spin_var = float(d.number_at("rotationEndVariance"));
  c.additive = saturate_int(d.number_at("blendFuncDestination")) == kGlOne;
  c.gravity = {float(d.number_at("gravityx")), float(d.number_at("gravityy"))};
  c.speed = float(d.number_at("speed"));
  c.speed_var = float(d.number_at("speedVariance"));
  c.radial_accel = float(d.number_at("radialAcceleration"));
  c.radial_accel_var = float(d.number_at("radialAccelVariance"));
  c.tangential_accel = float(d.number_at("tangentialAcceleration"));
  c.tangential_accel_var = float(d.number_at("tangentialAccelVariance"));
  c.rotation_is_dir = d.flag_at("rotationIsDir");
  // Particles start at "maxRadius" and end at "minRadius", so ordinary values move them inwards.
  c.start_radius = float(d.number_at("maxRadius"));
  c.start_radius_var = float(d.number_at("maxRadiusVariance"));
  c.end_radius = float(d.number_at("minRadius"));
  c.end_radius_var = float(d.number_at("minRadiusVariance"));
  c.rotate_per_second = float(d.number_at("rotatePerSecond"));
  c.rotate_per_second_var = float(d.number_at("rotatePerSecondVariance"));
  const std::string texture = d.text_at("textureFileName");
  // The texture name is taken relative to the plist, not to the caller.
  c.texture_file = texture.empty() ? std::string() : relative_to(path, texture);
  // out receives a copy, so a system that changes its config leaves the cached one as it was.
  out = cache.emplace(path, std::move(c)).first->second;
  return true;
}

// A file that fails to load still gives a node, inactive and without particles; null means only
// that allocation failed.
ParticleSystem* ParticleSystem::create(const std::string& plist) {
  auto* p = new (std::nothrow) ParticleSystem();
  if (!p) return nullptr;
  p->init_with_file(plist);
  p->autorelease();
  return p;
}

ParticleSystem* ParticleSystem::create_with_total(int total) {
  auto* p = new (std::nothrow) ParticleSystem();
  if (!p) return nullptr;
  p->init_with_total(total);
  p->autorelease();
  return p;
}

bool ParticleSystem::init_with_total(int total) {
  config_ = ParticleConfig();
  config_.total = std::max(0, total);
  particles_.clear();
  particles_.reserve(std::size_t(config_.total));
  active_ = true;
  elapsed_ = 0;
  emit_counter_ = 0;
  schedule_update();
  return true;
}

bool ParticleSystem::init_with_file(const std::string& plist) {
  // Resets everything first, so a failed load leaves a total of 0 and no particles from an earlier
  // effect.
  init_with_total(0);
  file_ = plist;
  if (!ParticleConfig::load(plist, config_)) {
    Log::instance().missing_asset(Files::instance().full_path(plist), "particle file");
    active_ = false;
    return true;
  }
  // The reset above reserved for a total of 0, so room is made again for the loaded one.
  particles_.reserve(std::size_t(config_.total));
  if (!config_.texture_file.empty()) set_texture(TextureCache::instance().get(config_.texture_file));
  return true;
}

std::string ParticleSystem::describe() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "particles=%zu/%d%s", particles_.size(), config_.total, active_ ? "" : " ended");
  return file_.empty() ? std::string(buf) : "file=" + file_ + " " + buf;
}

// Lowering the total drops particles from the end of the list at once; raising it only lets more
// be emitted.
void ParticleSystem::set_total_particles(int total) {
  config_.total = std::max(0, total);
  if (particles_.size() > std::size_t(config_.total)) particles_.resize(std::size_t(config_.total));
}

void ParticleSystem::set_texture(Texture* texture) {
  set_texture(texture, texture ? Rect(0, 0, float(texture->width()), float(texture->height())) : Rect());
}

void ParticleSystem::set_texture(Texture* texture, const Rect& rect) {
  texture_ = RefPtr<Texture>(texture);
  texture_rect_ = rect;
}

// No more particles are emitted, but the living ones stay and run out in update().
void ParticleSystem::stop_system() {
  active_ = false;
  elapsed_ = config_.duration;
  emit_counter_ = 0;
}

// Unlike stop_system(), this drops living particles too. The config is kept, and updates are not
// rescheduled.
void ParticleSystem::reset_system() {
  active_ = true;
  elapsed_ = 0;
  emit_counter_ = 0;
  particles_.clear();
}

void ParticleSystem::on_enter() {
  Node::on_enter();
  // Removal with cleanup unschedules the update, so a system added again would otherwise stand
  // still.
  if (!update_scheduled()) schedule_update();
}

void ParticleSystem::emit() {
  // The draws below share one generator, so adding, removing or reordering one changes the values
  // that follow.
  Random& rnd = Random::engine();
  const ParticleConfig& c = config_;
  Particle p;
  p.time_to_live = std::max(0.f, c.life + c.life_var * rnd.minus1_1());
  p.position = {c.position_var.x * rnd.minus1_1(), c.position_var.y * rnd.minus1_1()};
  const Color4F start = vary(c.start_color, c.start_color_var, rnd);
  const Color4F end = vary(c.end_color, c.end_color_var, rnd);
  // A lifespan of 0 would divide by zero in the rates below; such a particle is removed on its
  // first ageing step anyway.
  const float life = std::max(p.time_to_live, 1e-6f);
  p.color = start;
  p.delta_color = per_second(start, end, life);
  p.size = std::max(0.f, c.start_size + c.start_size_var * rnd.minus1_1());
  // With the marker, the size stays constant and no random number is drawn for the end size.
  const float end_size = c.end_size == ParticleConfig::kSameAsStart
                             ? p.size
                             : std::max(0.f, c.end_size + c.end_size_var * rnd.minus1_1());
  p.delta_size = (end_size - p.size) / life;
  p.rotation = c.start_spin + c.start_spin_var * rnd.minus1_1();
  const float end_spin = c.end_spin + c.end_spin_var * rnd.minus1_1();
  p.delta_rotation = (end_spin - p.rotation) / life;
  const float angle = (c.angle + c.angle_var * rnd.minus1_1()) * kDegToRad;
  if (c.mode == ParticleConfig::Mode::Gravity) {
    const float speed = c.speed + c.speed_var * rnd.minus1_1();
    p.direction = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radial_accel = c.radial_accel + c.radial_accel_var * rnd.minus1_1();
    p.tangential_accel = c.tangential_accel + c.tangential_accel_var * rnd.minus1_1();
    // Replaces the drawn start rotation, at birth only; update() does not turn the particle as its
    // path bends. The sign is flipped because node rotation is clockwise: a direction straight up
    // gives -90.
    if (c.rotation_is_dir) p.rotation = -std::atan2(p.direction.y, p.direction.x) / kDegToRad;
  } else {
    p.radius = c.start_radius + c.start_radius_var * rnd.minus1_1();
    const float end_radius = c.end_radius == ParticleConfig::kSameAsStart
                                 ? p.radius
                                 : c.end_radius + c.end_radius_var * rnd.minus1_1();
    p.delta_radius = (end_radius - p.radius) / life;
    p.angle = angle;
    // Holds radians despite the field's name, because update() adds it to the angle passed to cos
    // and sin.
    p.degrees_per_second = (c.rotate_per_second + c.rotate_per_second_var * rnd.minus1_1()) * kDegToRad;
    // Replaces the position drawn above, so the position variance has no effect in radius mode.
    p.position = {std::cos(angle) * p.radius, std::sin(angle) * p.radius};
  }
  particles_.push_back(p);
}

// Emission comes before ageing, so a new particle already moves by dt in the step that creates it.
void ParticleSystem::update(float dt) {
  if (active_ && config_.emission_rate > 0) {
    // Seconds per particle. At 50 per second this is 0.02, so a dt of 0.05 from zero emits two and
    // carries 0.01 into the next step.
    const double rate = 1.0 / config_.emission_rate;
    // Time is not saved up while the system is full; otherwise freed places would be refilled in a
    // burst.
    if (particles_.size() < std::size_t(config_.total)) emit_counter_ += dt;
    // The slack lets a particle out on time when rounding leaves the counter a hair short.
    while (particles_.size() < std::size_t(config_.total) && emit_counter_ >= rate - kTimeSlack) {
      emit();
      emit_counter_ -= rate;
    }
  }
  if (active_) {
    elapsed_ += dt;
    if (config_.duration >= 0 && elapsed_ >= config_.duration - kTimeSlack) stop_system();
  }

  const bool gravity = config_.mode == ParticleConfig::Mode::Gravity;
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.time_to_live -= dt;
    if (p.time_to_live <= 0) {
      // Fills the gap with the last particle, which is cheap but changes the order. i stays put
      // because the one moved here has not been aged yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    if (gravity) {
      const float len = std::hypot(p.position.x, p.position.y);
      // A particle exactly at the centre has no outward direction, so only gravity acts on it in
      // this step.
      const Vec2 radial = len > 0 ? p.position * (1.f / len) : Vec2();
      // The outward direction turned by a quarter: (1, 0) becomes (0, 1).
      const Vec2 tangential(-radial.y, radial.x);
      const Vec2 accel = radial * p.radial_accel + tangential * p.tangential_accel + config_.gravity;
      // Velocity changes before position, so this step's acceleration already moves the particle;
      // swapping the two lines would alter every path.
      p.direction += accel * dt;
      p.position += p.direction * dt;
    } else {
      p.angle += p.degrees_per_second * dt;
      p.radius += p.delta_radius * dt;
      p.position = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
    }
    p.color = clamp01({p.color.r + p.delta_color.r * dt, p.color.g + p.delta_color.g * dt,
                       p.color.b + p.delta_color.b * dt, p.color.a + p.delta_color.a * dt});
    p.size = std::max(0.f, p.size + p.delta_size * dt);
    p.rotation += p.delta_rotation * dt;
    ++i;
  }

  // Kept last, since removal runs cleanup and gives up the parent's reference to this node.
  if (auto_remove_ && finished() && parent()) remove_from_parent(true);
}

// Returns null when the batch could not be created; set_up() runs only on a batch that exists.
ParticleBatch* ParticleBatch::create(const std::string& texture_file, int capacity) {
  ParticleBatch* batch = plat::create<ParticleBatch>();
  if (batch) batch->set_up(texture_file, capacity);
  return batch;
}

}  // namespace plat
