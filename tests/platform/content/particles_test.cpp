/*
 * Checks particle systems loaded from a designer file, set up in code or placed in a batch. The
 * fixture writes a plist and its picture, a test creates the system and adds it to the scene, and
 * the harness steps frames at 60 per second so that counts, ages and positions can be worked out
 * by hand. Emission at 60 per second gives one particle per frame until the duration or the
 * particle limit stops it. Random values come from the platform's own engine, which is reseeded
 * before each burst that is compared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "content_fixture.h"
#include "plat/particle_system.h"
#include "plat/random.h"

namespace content_test {
namespace {

using plat::ParticleSystem;

class Particles : public ContentTest {
 protected:
  // A particle-designer file with these keys on top of a small gravity burst.
  void write_particles(const std::string& name, std::map<std::string, double> overrides = {}) {
    std::map<std::string, double> keys = {
        {"maxParticles", 10},       {"duration", 0.1},        {"emitterType", 0},     {"particleLifespan", 0.2},
        {"particleLifespanVariance", 0.05}, {"angle", 90},    {"angleVariance", 30},  {"speed", 100},
        {"speedVariance", 20},      {"gravityx", 0},          {"gravityy", -50},      {"startParticleSize", 16},
        {"startParticleSizeVariance", 4}, {"finishParticleSize", -1}, {"emissionRate", 60},
        {"sourcePositionVariancex", 5}, {"sourcePositionVariancey", 5}, {"startColorAlpha", 1},
        {"blendFuncSource", 770},   {"blendFuncDestination", 1}};
    // An override replaces the default of the same name, and a new name is added as a further key.
    for (const auto& [k, v] : overrides) keys[k] = v;
    std::string body;
    for (const auto& [k, v] : keys) body += "<key>" + k + "</key><real>" + std::to_string(v) + "</real>";
    // The picture's name is written apart from the other keys because the map holds numbers only.
    // It is given without a folder and is found beside the plist, as particle/spark.png.
    write_file(name, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body +
                         "<key>textureFileName</key><string>spark.png</string></dict></plist>");
  }

  // Returns the positions of the live particles after the given frames. Reseeding comes before
  // creation so that all draws of the burst start from the seed. Positions are copied out before
  // the system leaves the scene, since it may not outlive that call.
  std::vector<plat::Vec2> run_burst(std::uint64_t seed, int frames) {
    plat::Random::engine().reseed(seed);
    ParticleSystem* p = ParticleSystem::create("particle/burst.plist");
    scene->add_child(p);
    harness.step_frames(frames);
    std::vector<plat::Vec2> at;
    for (const auto& q : p->particles()) at.push_back(q.position);
    p->remove_from_parent();
    return at;
  }
};

TEST_F(Particles, ReadsTheDesignerKeys) {
  write_solid_png("particle/spark.png", 8, 8);
  write_particles("particle/burst.plist");
  ParticleSystem* p = ParticleSystem::create("particle/burst.plist");
  EXPECT_EQ(p->total_particles(), 10);
  EXPECT_DOUBLE_EQ(p->duration(), 0.1);
  EXPECT_EQ(p->start_size(), 16);
  EXPECT_EQ(p->end_size(), plat::ParticleConfig::kSameAsStart);
  // The blend pair 770 and 1 in the file is what turns this flag on.
  EXPECT_TRUE(p->config().additive);
  EXPECT_EQ(p->config().gravity, plat::Vec2(0, -50));
  ASSERT_NE(p->texture(), nullptr);
  EXPECT_EQ(p->texture(), plat::TextureCache::instance().get("particle/spark.png"));
  EXPECT_EQ(p->texture_rect().size.width, 8);
  EXPECT_TRUE(missing().empty());
}

TEST_F(Particles, SameSeedGivesTheSameParticlesAndRandIsNeverDrawn) {
  write_solid_png("particle/spark.png", 8, 8);
  write_particles("particle/burst.plist");
  // The same seed is set twice around one draw. If a burst called rand, the draw after the bursts
  // would no longer equal the first one.
  std::srand(7);
  const int first_draw = std::rand();
  std::srand(7);
  const auto a = run_burst(42, 5);
  const auto b = run_burst(42, 5);
  const auto c = run_burst(43, 5);
  EXPECT_EQ(std::rand(), first_draw);
  ASSERT_EQ(a.size(), 5u);  // one particle per frame at 60 per second
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(Particles, EmitterEndsAfterItsDurationAndTheSystemRemovesItself) {
  write_solid_png("particle/spark.png", 8, 8);
  write_particles("particle/burst.plist");
  ParticleSystem* p = ParticleSystem::create("particle/burst.plist");
  // The extra reference keeps the system readable after it has removed itself from the scene, and
  // the release at the end balances it.
  p->retain();
  p->set_auto_remove_on_finish(true);
  scene->add_child(p);
  harness.step_frames(6);  // 0.1 s
  EXPECT_FALSE(p->active());
  // The shortest life is 0.2 - 0.05 = 0.15 s, or 9 frames, so after 6 frames none of the six has
  // died yet.
  EXPECT_EQ(p->particles().size(), 6u);
  EXPECT_EQ(p->parent(), scene);
  // The last particle lives at most 0.25 s, so the system is due to leave well within the 1 s
  // limit.
  EXPECT_TRUE(harness.run_until([&] { return p->parent() == nullptr; }, 1.0));
  EXPECT_TRUE(p->finished());
  p->release();
}

TEST_F(Particles, SizesVarianceAndCountCanBeChangedBeforeEmission) {
  // Zero variances make size and life exact: 0.2 s is 12 frames.
  write_particles("particle/burst.plist", {{"startParticleSizeVariance", 0}, {"particleLifespanVariance", 0}});
  ParticleSystem* p = ParticleSystem::create("particle/burst.plist");
  p->set_start_size(p->start_size() * 2);
  p->set_end_size(8);
  p->set_end_size_var(0);
  // The limit of 2 is reached in the second frame, so the four steps leave two particles rather
  // than four.
  p->set_total_particles(2);
  scene->add_child(p);
  harness.step_frames(4);
  ASSERT_EQ(p->particles().size(), 2u);
  // The first particle has lived 4 frames of 0.2 s: 32 -> 8 linearly, 3 frames of shrinking done (it was
  // born in frame 1 and moved in the same update).
  EXPECT_NEAR(p->particles()[0].size, 32 - 24 * (4.0 / 12.0), 1e-3);
}

// A preset made in code, the way an effect subclass sets itself up.
class StarBurst : public ParticleSystem {
 public:
  // The base set-up runs first and its failure is passed on; the preset is then written over the
  // configuration it leaves.
  bool init_with_total(int total) override {
    if (!ParticleSystem::init_with_total(total)) return false;
    auto& c = config();
    c.duration = 0.05;
    c.life = 3;
    c.speed = 60;
    c.angle = 90;
    c.start_size = 54;
    c.end_size = plat::ParticleConfig::kSameAsStart;
    // Spreads the total over one 3 s life. The cast keeps the fraction: a total of 100 gives 33.3
    // per second, not 33.
    c.emission_rate = float(total) / 3;
    return true;
  }
};

TEST_F(Particles, SubclassPresetEmitsByItsOwnSettings) {
  StarBurst* s = plat::create<StarBurst>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->total_particles(), ParticleSystem::kDefaultTotal);
  s->set_total_particles(180);  // 60 per second
  // The preset took its rate from the total known at creation, so the rate for 180 particles, 180
  // / 3 = 60, is set here as well.
  s->config().emission_rate = 60;
  scene->add_child(s);
  harness.step_frames(3);
  EXPECT_EQ(s->particles().size(), 3u);
  EXPECT_FALSE(s->active());
  // Angle 90 points straight up and 60 units per second is 1 unit a frame, so the first particle
  // stands at 3.
  EXPECT_NEAR(s->particles()[0].position.y, 60 * 3 / 60.0, 1e-3);
}

TEST_F(Particles, BatchHoldsItsTextureAndCapacity) {
  write_solid_png("tex/particle_tex.png", 64, 64);
  auto* batch = plat::ParticleBatch::create("tex/particle_tex.png", 500);
  EXPECT_EQ(batch->capacity(), 500);
  EXPECT_STREQ(batch->kind(), "ParticleBatch");
  EXPECT_EQ(batch->describe(), "file=tex/particle_tex.png");
  write_particles("particle/burst.plist");
  ParticleSystem* p = ParticleSystem::create("particle/burst.plist");
  // Replaces the picture named in the plist with a 16 by 16 part of the batch's texture, before
  // the system joins the batch.
  p->set_texture(batch->texture(), plat::Rect(16, 0, 16, 16));
  batch->add_child(p);
  EXPECT_EQ(p->texture(), batch->texture());
  EXPECT_EQ(p->texture_rect().origin.x, 16);
}

}  // namespace
}  // namespace content_test
