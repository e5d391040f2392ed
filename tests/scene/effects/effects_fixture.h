// Fixture of the board-effect tests: a board view of a text board (the view tests' fixture), an effects
// object on it, the level's goals, and readable lists of what an effect left on the board's layers and
// which sounds it played.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "model/VRK_CandyTarget.h"
#include "plat/audio.h"
#include "plat/particle_system.h"
#include "plat/sprite.h"
#include "plat/sprite_frame.h"
#include "scene/VRK_EffectGame.h"
#include "scene/view/view_fixture.h"

namespace effects_test {

// The particle sheet's frames the clearing effects use.
inline const std::vector<std::string>& particle_frames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"particle_jelly1.png",  "particle_jelly2.png",      "particle_lock1.png",
                                  "particle_lock2.png",   "particle_oil1.png",        "particle_oil2.png",
                                  "particle_move_stone1.png", "particle_move_stone2.png", "particle_chocolate1.png",
                                  "particle_stone_oil.png", "particle_light_big.png", "particle_collect.png",
                                  "particle_star_light.png"};
    for (int i = 1; i <= 5; ++i) n.push_back("particle_stone" + std::to_string(i) + ".png");
    for (int i = 0; i < 8; ++i) {
      n.push_back("particle_f" + std::to_string(i) + ".png");
      n.push_back("effect_egg" + std::to_string(i) + ".png");
      n.push_back("effect_luck" + std::to_string(i) + ".png");
    }
    return n;
  }();
  return names;
}

// "<particle file>:<frame>" of a particle system, its frame found by its texture rectangle.
inline std::string particle_line(const plat::ParticleSystem& p) {
  std::string file = p.describe();
  file = file.substr(5, file.find(' ') - 5);  // "file=<name> particles=..."
  std::string frame = "?";
  for (const std::string& name : particle_frames()) {
    const plat::SpriteFrame* f = plat::SpriteFrameCache::instance().find(name);
    const plat::Rect r = p.texture_rect();
    if (f && f->rect().origin == r.origin && f->rect().size.width == r.size.width &&
        f->rect().size.height == r.size.height) {
      frame = name;
      break;
    }
  }
  return file + ":" + frame;
}

class EffectsFixture : public view_test::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    g->target = std::make_unique<VRK_CandyTarget>("");
  }
  void TearDown() override {
    fx.reset();
    ViewFixture::TearDown();
  }

  VRK_EffectGame& effects_on(const std::string& board) {
    build(board);
    fx = std::make_unique<VRK_EffectGame>(panel->board_root, panel.get());
    return *fx;
  }

  void set_goal(int slot) { g->target->needed[static_cast<std::size_t>(slot)] = 5; }

  // What the particle layer and the high layer hold, in the order it was added.
  std::vector<std::string> particles() const {
    std::vector<std::string> out;
    for (plat::Node* n : panel->particle_batch->children()) {
      if (auto* p = n->as<plat::ParticleSystem>()) out.push_back(particle_line(*p));
    }
    return out;
  }
  std::vector<std::string> high_sprites() const {
    std::vector<std::string> out;
    for (plat::Node* n : panel->layer_effect_high->children()) {
      if (auto* s = n->as<plat::Sprite>()) out.push_back(s->frame_name());
    }
    return out;
  }
  static std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (const plat::AudioCall& c : plat::Audio::instance().log()) {
      if (c.op == plat::AudioOp::PlayEffect) out.push_back(c.path);
    }
    return out;
  }

  std::unique_ptr<VRK_EffectGame> fx;
};

}  // namespace effects_test
