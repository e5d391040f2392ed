#include "scene/VRK_EffectGame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyTarget.h"
#include "plat/action.h"
#include "plat/clipping_node.h"
#include "plat/label.h"
#include "plat/layer.h"
#include "plat/layout.h"
#include "plat/particle_system.h"
#include "plat/sprite.h"
#include "plat/sprite_frame.h"
#include "plat/timeline.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_SpriteCandy.h"
#include "toolkit/ui/PUI.h"

namespace {

constexpr const char* kSoundThrow = "music/sound_throw.ogg";
constexpr const char* kSoundClearStone = "music/sound_clear_stone.ogg";
constexpr const char* kSoundClearChocolate = "music/sound_clear_chocolate.ogg";
constexpr const char* kSoundClearFruit = "music/sound_clear_fruit.ogg";
constexpr const char* kSoundLine = "music/sound_tool_line.ogg";
constexpr const char* kSoundBomb = "music/sound_tool_bomb.ogg";
constexpr const char* kSoundBombLine = "music/sound_tool_bomb_line.ogg";
constexpr const char* kSoundSame = "music/sound_tool_same.ogg";
constexpr const char* kSoundFish = "music/sound_pop_star.ogg";
constexpr const char* kParticleBig = "particle_clear/particle_exp_big.plist";
constexpr const char* kParticleLittle = "particle_clear/particle_exp_little.plist";

// A draw of the game's sequence as a fraction in [0, 1) in steps of 1/10000.
double draw_fraction() { return static_cast<double>(std::rand() % 10000) / 10000.0; }

// Whether the level has a goal of the slot (a count above 0).
bool has_goal(int slot) { return g && g->target && g->target->needed[static_cast<std::size_t>(slot)] > 0; }

using Cell = VRK_CandyCell;

bool is_goods(int symbol) { return symbol == Cell::symbol_goods12 || symbol == Cell::symbol_goods13; }

}  // namespace

VRK_EffectGame::VRK_EffectGame(plat::Node* runner, VRK_PanelGame* panel) : runner(runner), panel(panel) {}

plat::Vec2 VRK_EffectGame::centre(std::int32_t row, std::int32_t col) const { return panel->cell_centre(row, col); }

float VRK_EffectGame::symbol_scale() const { return panel->symbol_scale_x; }

VRK_SpriteCandy* VRK_EffectGame::candy_at(std::int32_t row, std::int32_t col) const {
  if (!g || !g->screen || !g->screen->is_on_board(row, col)) return nullptr;
  const auto r = static_cast<std::size_t>(row);
  const auto c = static_cast<std::size_t>(col);
  if (r >= panel->sp_candy.size() || c >= panel->sp_candy[r].size()) return nullptr;
  return panel->sp_candy[r][c];
}

void VRK_EffectGame::play_sound(const std::string& file) const {
  if (g) g->play_sound(file);
}

plat::Action* VRK_EffectGame::create_shake(double seconds, float amplitude, std::int32_t count) {
  const int rounds = std::max(count, 1);
  const double each = seconds / rounds * 0.25;
  std::vector<plat::Action*> moves;
  for (int i = 0; i < rounds; ++i) {
    const auto c = static_cast<float>((draw_fraction() + 0.5) * amplitude);
    moves.push_back(plat::act::move_by(each, {c, -c}));
    moves.push_back(plat::act::move_by(each, {-c, c}));
    moves.push_back(plat::act::move_by(each, {-c, -c}));
    moves.push_back(plat::act::move_by(each, {c, c}));
  }
  return plat::act::seq(std::move(moves));
}

plat::Action* VRK_EffectGame::create_throw(plat::Vec2 position) {
  const int cols = g && g->screen && g->screen->cols > 0 ? g->screen->cols : 1;
  const float d = 480.0f / static_cast<float>(cols);
  const bool left = std::rand() % 2 == 1;
  const double r = draw_fraction();
  const plat::Vec2 target{position.x + (left ? -4 * d : 4 * d), position.y - d * static_cast<float>(6 - r)};
  return plat::act::seq(plat::act::spawn(plat::act::jump_to(0.8, target, 3 * d, 1), plat::act::rotate_by(0.8, 720)),
                        plat::act::remove_self());
}

plat::ParticleSystem* VRK_EffectGame::batch_particle(const std::string& file, const std::string& frame,
                                                     std::int32_t row, std::int32_t col, plat::Node* parent) {
  plat::ParticleSystem* particle = plat::ParticleSystem::create(file);
  if (!particle) return nullptr;
  plat::Texture* texture = panel->particle_batch ? panel->particle_batch->texture() : nullptr;
  if (plat::SpriteFrame* f = plat::SpriteFrameCache::instance().get(frame); texture && f) {
    particle->set_texture(texture, f->rect());
  }
  particle->set_auto_remove_on_finish(true);
  particle->set_position(centre(row, col));
  if (!parent) parent = panel->particle_batch;
  if (parent) parent->add_child(particle);
  return particle;
}

void VRK_EffectGame::sized_particle(const std::string& file, const std::string& frame, std::int32_t row,
                                    std::int32_t col, float factor) {
  plat::ParticleSystem* p = batch_particle(file, frame, row, col);
  if (!p) return;
  p->set_start_size(p->start_size() * factor);
  p->set_start_size_var(p->start_size_var() * factor);
  // An end size "same as the start" follows the start.
  if (p->end_size() != plat::ParticleConfig::kSameAsStart) p->set_end_size(p->end_size() * factor);
  p->set_end_size_var(p->end_size_var() * factor);
}

void VRK_EffectGame::power_collect(const std::string& file, plat::Node* parent, std::int32_t row, std::int32_t col) {
  batch_particle(file, "particle_collect.png", row, col, parent);
  for (int i = 0; i < 10; ++i) {
    runner->run_action(plat::act::seq(plat::act::delay(0.2 * i),
                                      plat::act::call(this, &VRK_EffectGame::of_play_movie_tool_create, row, col)));
  }
  play_sound("music/sound_power_collect.ogg");
}

void VRK_EffectGame::of_play_power_collect(std::int32_t row, std::int32_t col) {
  power_collect("particle/particle_power_collect.plist", panel->particle_batch, row, col);
}

void VRK_EffectGame::of_play_power_collect_same(std::int32_t row, std::int32_t col) {
  power_collect("particle/particle_power_collect_same.plist", panel->layer_top, row, col);
}

void VRK_EffectGame::of_play_same_same_exp(std::int32_t row, std::int32_t col) {
  batch_particle("particle/particle_same_same_exp.plist", "particle_star_light.png", row, col, panel->layer_top);
}

void VRK_EffectGame::of_play_movie_tool_create(std::int32_t row, std::int32_t col) {
  VRK_SpriteCandy* candy = candy_at(row, col);
  if (!candy) return;
  const float s = symbol_scale();
  if (plat::ParticleSystem* light = plat::ParticleSystem::create("particle/particle_tool_light.plist")) {
    light->set_position({64, 64});
    light->set_scale(2);
    light->set_auto_remove_on_finish(true);
    candy->add_child(light, 9);
  }
  candy->set_scale(0.2f * s);
  candy->run_action(plat::act::seq(plat::act::scale_to(0.1, 1.2f * s), plat::act::scale_to(0.1, s)));
  PUI::VRK_of_create_movie_by_csb_once(candy, "csb_effect1/effect_hecheng.csb", 64, 64, 9, 1);
}

void VRK_EffectGame::of_play_movie_line(std::int32_t row, std::int32_t col, std::int32_t orientation,
                                        std::int32_t n) {
  const plat::Vec2 p = centre(row, col);
  const float s = symbol_scale();
  plat::Node* movie = PUI::VRK_of_create_movie_by_csb_once(
      panel->layer_effect_high, "csb_effect1/effect_shubaozha_" + std::to_string(n) + ".csb", p.x, p.y, 9, s);
  if (orientation == 1) movie->set_rotation(90);
  movie->set_scale_y(2 * s);
}

void VRK_EffectGame::of_play_movie_bomb(std::int32_t row, std::int32_t col) {
  const plat::Vec2 p = centre(row, col);
  PUI::VRK_of_create_movie_by_csb_once(panel->layer_effect_high, "csb_effect1/effect_bomb.csb", p.x, p.y, 9,
                                       symbol_scale());
}

void VRK_EffectGame::of_play_movie_bomb_big(std::int32_t row, std::int32_t col) {
  const plat::Vec2 p = centre(row, col);
  PUI::VRK_of_create_movie_by_csb_once(panel->layer_effect_high, "csb_effect1/effect_bomb.csb", p.x, p.y, 9,
                                       1.5f * symbol_scale());
}

plat::Node* VRK_EffectGame::of_play_movie_bomb_timer_exp(std::int32_t row, std::int32_t col) {
  const bool on_board = g && g->screen && g->screen->is_on_board(row, col);
  VRK_SpriteCandy* candy = candy_at(row, col);
  if (on_board && !candy) return nullptr;
  // Where the candy shows its number; off the board the cell centre.
  const plat::Vec2 at = candy ? panel->layer_effect_high->to_node(candy->to_world({92, 36})) : centre(row, col);
  plat::Sprite* flash = plat::Sprite::create_with_frame_name("effect_bomb_timer_exp.png");
  flash->set_position(at);
  panel->layer_effect_high->add_child(flash);
  flash->run_action(plat::act::repeat_forever(
      plat::act::seq(plat::act::scale_to(0.1, 3), plat::act::call([flash] { flash->set_scale(1); }, flash))));
  return flash;
}

void VRK_EffectGame::of_play_exchange_without_do(VRK_CellPoint a, VRK_CellPoint b) {
  VRK_SpriteCandy* candy_a = candy_at(a.row, a.col);
  VRK_SpriteCandy* candy_b = candy_at(b.row, b.col);
  if (!candy_a || !candy_b) return;
  candy_a->VRK_do_move_without_exchange(0.15, centre(b), centre(a));
  candy_b->VRK_do_move_without_exchange(0.15, centre(a), centre(b));
  play_sound("music/sound_no_swap.ogg");
}

void VRK_EffectGame::of_play_same_arrow(VRK_CellPoint from, VRK_CellPoint to, bool flag) {
  const plat::Vec2 a = centre(from);
  const plat::Vec2 b = centre(to);
  const double angle = std::atan2(b.y - a.y, b.x - a.x);
  const float length = std::hypot(b.x - a.x, b.y - a.y);
  plat::Sprite* arrow = plat::Sprite::create_with_frame_name("movie_same_arrow0.png");
  const float w = arrow->content_size().width;
  arrow->set_scale(w == 0 ? 1.0f : length / w);
  arrow->set_position(a);
  arrow->set_anchor({0, 0.5f});
  arrow->set_rotation(static_cast<float>(-angle * 180 / std::numbers::pi));
  panel->layer_effect_high->add_child(arrow, 9);
  std::vector<std::string> frames;
  for (int loop = 0; loop < 2; ++loop) {
    for (int n = 0; n < 4; ++n) frames.push_back("movie_same_arrow" + std::to_string(n) + ".png");
  }
  arrow->run_action(plat::act::seq(plat::act::animate_frames(std::move(frames), 0.05),
                                   plat::act::call(this, &VRK_EffectGame::of_play_same_arrow_end, from, to, flag),
                                   plat::act::remove_self()));
}

void VRK_EffectGame::of_play_same_arrow_end(VRK_CellPoint /*from*/, VRK_CellPoint to, bool /*flag*/) {
  const plat::Vec2 p = centre(to);
  PUI::VRK_of_create_movie_by_csb_once(panel->layer_effect_high, "csb_effect1/effect_same_exp.csb", p.x, p.y, 1,
                                       symbol_scale());
}

void VRK_EffectGame::of_play_fish_arrow(const ToolNeeding& activation) {
  if (activation.fish_targets.empty() || activation.sprites.size() != activation.fish_targets.size()) return;
  for (std::size_t i = 0; i < activation.sprites.size(); ++i) {
    plat::Node* bird = activation.sprites[i];
    if (!bird) continue;
    bird->run_action(plat::act::seq(
        plat::act::jump_to(1.0, centre(activation.fish_targets[i]), panel->cell_width, 1), plat::act::remove_self()));
  }
}

plat::Node* VRK_EffectGame::of_create_wheel_active(VRK_CellPoint cell) {
  plat::Sprite* wheel = plat::Sprite::create_with_frame_name("wheel.png");
  wheel->set_position(centre(cell));
  wheel->set_scale(symbol_scale());
  panel->layer_effect_high->add_child(wheel);
  wheel->run_action(plat::act::repeat_forever(plat::act::rotate_by(2.0, 360)));
  return wheel;
}

void VRK_EffectGame::of_create_fish_active(ToolNeeding& activation) {
  const float s = symbol_scale();
  const plat::Vec2 from = centre(activation.point);
  for (const VRK_CellPoint& target : activation.fish_targets) {
    plat::Sprite* bird = plat::Sprite::create_with_frame_name("bird0.png");
    bird->set_position(from);
    bird->set_scale(s);
    panel->layer_effect_high->add_child(bird);
    bird->run_action(of_create_fish_fly());
    activation.sprites.push_back(bird);
    if (bird->position().x < centre(target).x) bird->set_scale_x(-s);
  }
}

plat::Action* VRK_EffectGame::of_create_fish_fly() {
  return plat::act::repeat_forever(plat::act::animate_frames({"bird0.png", "bird1.png"}, 0.2));
}

void VRK_EffectGame::of_play_score_adding(VRK_CellPoint cell, std::int64_t score, std::int32_t kind) {
  if (score < 1) return;
  const int k = kind >= 0 && kind <= 5 ? kind : 0;
  plat::CharMapLabel* label = plat::CharMapLabel::create(
      std::to_string(score), "pic_number/number_score" + std::to_string(k) + ".png", 26, 30, '0');
  if (!label) return;
  label->set_additional_kerning(-2);
  const plat::Vec2 p = centre(cell);
  label->set_position(p);
  label->set_scale(0.5f);
  panel->layer_effect_high->add_child(label, 7);
  label->run_action(plat::act::seq(
      plat::act::spawn(plat::act::move_to(1.0, {p.x, p.y + panel->cell_width}), plat::act::fade_to(1.0, 100)),
      plat::act::remove_self()));
}

void VRK_EffectGame::of_play_particle_exp_pub1(std::int32_t row, std::int32_t col, const std::string& frame) {
  sized_particle(kParticleBig, frame, row, col, symbol_scale());
}

void VRK_EffectGame::of_play_particle_exp_pub2(std::int32_t row, std::int32_t col, const std::string& frame) {
  sized_particle(kParticleLittle, frame, row, col, symbol_scale());
}

void VRK_EffectGame::of_play_throw(const std::string& frame, std::int32_t row, std::int32_t col) {
  plat::Sprite* sprite = plat::Sprite::create_with_frame_name(frame);
  const plat::Vec2 p = centre(row, col);
  sprite->set_position(p);
  sprite->set_scale(symbol_scale());
  panel->layer_effect_high->add_child(sprite);
  sprite->run_action(create_throw(p));
}

void VRK_EffectGame::of_play_particle_exp_symbol(std::int32_t row, std::int32_t col, std::int32_t colour) {
  const float factor = 1.5f * symbol_scale();
  sized_particle("particle_clear/particle_exp_symbol.plist", "particle_f" + std::to_string(colour) + ".png", row,
                 col, factor);
  sized_particle("particle_clear/particle_exp_symbol_light.plist", "particle_light_big.png", row, col, factor);
}

void VRK_EffectGame::of_play_effect_clearing(VRK_CellPoint cell, const VRK_CandyCell& before,
                                             const VRK_CandyCell& after) {
  const int row = cell.row;
  const int col = cell.col;
  // 1. Jelly: any cell with jelly that was in the clearing plays the throw sound.
  if (before.jelly > 0) {
    if (after.jelly > 0 && after.jelly < before.jelly) {
      of_play_particle_exp_pub1(row, col, "particle_jelly2.png");
    } else if (after.jelly == 0) {
      of_play_particle_exp_pub1(row, col, "particle_jelly1.png");
    }
    play_sound(kSoundThrow);
  }
  // 2. Lock.
  if (after.lock < before.lock) {
    if (before.lock > 1) of_play_particle_exp_pub2(row, col, "particle_lock2.png");
    if (after.lock == 0 && !has_goal(VRK_CandyTarget::slot_lock)) {
      of_play_particle_exp_pub2(row, col, "particle_lock1.png");
    }
    play_sound(kSoundThrow);
  }
  // 3. Oil.
  if (after.oil < before.oil) {
    if (before.oil > 1) of_play_particle_exp_pub1(row, col, "particle_oil2.png");
    if (after.oil == 0 && !has_goal(VRK_CandyTarget::slot_oil)) {
      of_play_particle_exp_pub1(row, col, "particle_oil1.png");
    }
    play_sound(kSoundThrow);
  }
  // 4. Move stone (not a bug).
  if (before.symbol == Cell::symbol_move_stone) {
    if (after.move_level >= before.move_level || before.move_bug) return;
    if (before.move_level == 2) of_play_particle_exp_pub1(row, col, "particle_move_stone2.png");
    if (after.move_level == 0 && !has_goal(VRK_CandyTarget::slot_move_stone)) {
      of_play_particle_exp_pub1(row, col, "particle_move_stone1.png");
    }
    play_sound(kSoundClearStone);
    return;
  }
  // 5. Chocolate.
  if (before.symbol == Cell::symbol_chocolate) {
    if (after.chocolate_level >= before.chocolate_level) return;
    if (before.chocolate_level == 2) of_play_particle_exp_pub2(row, col, "particle_chocolate1.png");
    if (after.chocolate_level == 0 && !has_goal(VRK_CandyTarget::slot_chocolate)) {
      of_play_particle_exp_pub2(row, col, "particle_chocolate1.png");
    }
    play_sound(kSoundClearChocolate);
    return;
  }
  // 6. Stone.
  if (before.symbol == Cell::symbol_stone) {
    play_stone_clearing(cell, before, after);
    return;
  }
  const bool gone = after.symbol < Cell::symbol_colour;
  // 7. Candy.
  if (Cell::is_colour_symbol(before.symbol)) {
    if (!gone) return;
    if (before.tool == Cell::tool_timer || before.tool == Cell::tool_egg || before.tool == Cell::tool_luck) {
      play_sound(kSoundClearStone);
    }
    if (before.tool != Cell::tool_fish) of_play_particle_exp_symbol(row, col, before.symbol);
    return;
  }
  // 8. Colour bomb carrier; any other piece of symbol 8 ends here.
  if (before.symbol == Cell::symbol_tool) {
    if (before.tool != Cell::tool_same || !gone) return;
    const plat::Vec2 p = centre(cell);
    plat::Sprite* same = PUI::VRK_of_create_sprite_by_position_frame(panel->layer_effect_high, p.x, p.y, "same.png", 99);
    same->set_scale(1.1f * symbol_scale());
    same->run_action(plat::act::seq(plat::act::rotate_by(0.5, 360), plat::act::remove_self()));
    return;
  }
  // 9. Goods.
  if (is_goods(before.symbol) && gone) play_sound(kSoundClearFruit);
}

void VRK_EffectGame::play_stone_clearing(VRK_CellPoint cell, const VRK_CandyCell& before,
                                         const VRK_CandyCell& after) {
  const int row = cell.row;
  const int col = cell.col;
  const int h = before.stone_hits;
  const int h2 = after.stone_hits;
  if (h2 >= h) return;
  // A stone that went from above `level` hits to `level` or fewer.
  auto crossed = [&](int level) { return h > level && level >= h2; };
  const int type = before.stone_type;
  if (type == Cell::stone_oil) {
    if (!has_goal(VRK_CandyTarget::slot_stone1)) of_play_particle_exp_pub1(row, col, "particle_stone_oil.png");
  } else if (type == Cell::stone_plain) {
    if (h == 5) of_play_particle_exp_pub2(row, col, "particle_stone5.png");
    if (crossed(3)) of_play_particle_exp_pub2(row, col, "particle_stone4.png");
    if (crossed(2)) of_play_particle_exp_pub2(row, col, "particle_stone3.png");
    if (crossed(1)) of_play_particle_exp_pub2(row, col, "particle_stone2.png");
    if (h > 0 && h2 == 0 && !has_goal(VRK_CandyTarget::slot_stone0)) {
      of_play_particle_exp_pub1(row, col, "particle_stone1.png");
    }
  } else if (Cell::is_cake_stone_type(type)) {
    if (h > 1) {
      of_play_particle_exp_pub2(row, col, "particle_stone3.png");
      of_play_particle_exp_pub2(row, col, "particle_stone4.png");
    }
    if (h == 1 && !has_goal(VRK_CandyTarget::slot_stone10)) of_play_throw("target_stone_10.png", row, col);
  } else if (Cell::is_block_stone_type(type)) {
    if (h == 6) of_play_particle_exp_pub2(row, col, "particle_stone5.png");
    if (crossed(4)) of_play_particle_exp_pub2(row, col, "particle_stone4.png");
    if (crossed(3)) of_play_particle_exp_pub2(row, col, "particle_stone3.png");
    if (crossed(2)) of_play_particle_exp_pub2(row, col, "particle_stone2.png");
    if (crossed(1)) of_play_particle_exp_pub1(row, col, "particle_stone1.png");
  }
  play_sound(kSoundClearStone);
}

void VRK_EffectGame::of_play_tool_needing(const ToolNeeding& activation) {
  const VRK_CellPoint f = activation.point;
  const int n = activation.colour;
  switch (activation.type) {
    case doing_line_row:
      play_sound(kSoundLine);
      of_play_movie_line(f.row, f.col, 1, n);
      break;
    case doing_line_col:
      play_sound(kSoundLine);
      of_play_movie_line(f.row, f.col, 2, n);
      break;
    case doing_line_line:
      of_play_movie_line(f.row, f.col, 1, n);
      of_play_movie_line(f.row, f.col, 2, n);
      play_sound(kSoundLine);
      play_sound(kSoundLine);
      break;
    case doing_bomb:
      play_sound(kSoundBomb);
      of_play_movie_bomb(f.row, f.col);
      break;
    case doing_bomb_big:
      of_play_movie_bomb_big(f.row, f.col);
      play_sound(kSoundBomb);
      break;
    case doing_bomb_line_row:
    case doing_bomb_line_col:
      if (activation.stage == 2) {
        runner->run_action(plat::act::seq(
            plat::act::delay(0.6), plat::act::call(this, &VRK_EffectGame::of_play_bomb_line_effect, activation)));
      } else {
        of_play_bomb_line_effect(activation);
      }
      break;
    case doing_same:
    case doing_same_line:
    case doing_same_bomb:
      for (const VRK_CellPoint& target : activation.same_targets) of_play_same_arrow(f, target, false);
      play_sound(kSoundSame);
      break;
    case doing_fish:
    case doing_fish_bomb:
    case doing_fish_line:
    case doing_fish_same:
      of_play_fish_arrow(activation);
      play_sound(kSoundFish);
      break;
    default:
      // Two colour bombs and the wheels show their own steps.
      break;
  }
}

void VRK_EffectGame::of_play_bomb_line_effect(ToolNeeding activation) {
  const VRK_CellPoint f = activation.point;
  if (activation.type == doing_bomb_line_row) {
    for (int d = -1; d <= 1; ++d) of_play_movie_line(f.row + d, f.col, 1, activation.colour);
  } else if (activation.type == doing_bomb_line_col) {
    for (int d = -1; d <= 1; ++d) of_play_movie_line(f.row, f.col + d, 2, activation.colour);
  } else {
    return;
  }
  play_sound(kSoundBombLine);
}

void VRK_EffectGame::play_look(VRK_SpriteCandy* candy, const std::string& layout) {
  plat::Node* look = plat::Layout::load(layout);
  look->set_position({64, 64});
  candy->add_child(look);
  plat::Timeline* timeline = plat::Layout::load_timeline(layout);
  look->run_action(timeline);
  timeline->play(0);
}

void VRK_EffectGame::of_play_chocolate_create(VRK_SpriteCandy* candy, std::int32_t level) {
  if (!candy) return;
  play_look(candy, level == 2 ? "csb_ui1/movie1/bingdu2.csb" : "csb_ui1/movie1/bingdu1.csb");
}

void VRK_EffectGame::of_play_bug_create(VRK_SpriteCandy* candy) {
  if (!candy) return;
  play_look(candy, "csb_ui1/movie1/bug_normal.csb");
}

void VRK_EffectGame::of_play_particle_egg(std::int32_t row, std::int32_t col, std::int32_t colour,
                                          std::int32_t tool) {
  if (tool != Cell::tool_egg && tool != Cell::tool_luck) return;
  const std::string frame = (tool == Cell::tool_egg ? "effect_egg" : "effect_luck") + std::to_string(colour) + ".png";
  if (plat::ParticleSystem* p = batch_particle("particle/particle_egg.plist", frame, row, col)) {
    p->set_scale(symbol_scale());
  }
}

void VRK_EffectGame::of_play_chocolate_clear(std::int32_t /*row*/, std::int32_t /*col*/) {}

void VRK_EffectGame::of_play_add_coin(std::int32_t kind, std::int32_t row, std::int32_t col, std::int32_t count) {
  const plat::Vec2 p = centre(row, col);
  const std::string frame = kind == 2 ? "coin2.png" : "coin1.png";
  for (int i = 0; i < std::min(count, 10); ++i) {
    plat::Sprite* coin = plat::Sprite::create_with_frame_name(frame);
    coin->set_position(p);
    panel->layer_effect_high->add_child(coin);
    const double r = draw_fraction();
    const plat::Vec2 to{p.x + static_cast<float>((r - 0.5) * 128), p.y + 30};
    coin->run_action(plat::act::seq(plat::act::jump_to(0.5, to, 80, 1), plat::act::remove_self()));
  }
  play_sound("music/sound_coin.ogg");
}

plat::ClippingNode* VRK_EffectGame::of_play_touch_light_clipping(std::int32_t row, std::int32_t col) {
  if (!g || !g->screen || !g->screen->is_on_board(row, col)) return nullptr;
  const VRK_CandyCell* cell = g->screen->cells[row][col].get();
  VRK_SpriteCandy* candy = candy_at(row, col);
  if (!cell || !cell->can_move() || !candy) return nullptr;
  plat::Sprite* shape = plat::Sprite::create_with_frame_name(candy->frame_name);
  plat::ClippingNode* light = plat::ClippingNode::create(shape);
  light->set_alpha_threshold(0.6f);
  light->set_scale(candy->scale_x());
  light->set_content_size(candy->content_size());
  light->set_position(candy->position());
  light->add_child(plat::Sprite::create("pic/white_rect_light.png"), 1);
  panel->layer_effect_high->add_child(light, 0);
  return light;
}
