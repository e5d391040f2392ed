// The game layer's word effects, word sprites and fireworks.
#include <cstdlib>
#include <string>

#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/particle_system.h"
#include "plat/sprite.h"
#include "plat/sprite_frame.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelUp.h"
#include "toolkit/ui/PUI.h"

namespace {

constexpr const char* kComboSound = "music/sound_combo.ogg";
constexpr const char* kMessageSound = "music/sound_msg_in.ogg";
// Entries 0 to 2 have their own methods below; the fourth is reached only through
// of_play_msg_rand.
constexpr const char* kComboWords[] = {"csb_ui1/effect_word_combo_1.csb", "csb_ui1/effect_word_combo_2.csb",
                                       "csb_ui1/effect_word_combo_3.csb", "csb_ui1/effect_word_combo_4.csb"};

}  // namespace

void VRK_LayerGame::play_word(const std::string& layout, const std::string& sound) {
  const plat::Size vs = g->visible_size;
  // The movie is a child of this layer and not of word_layer, so it takes plain screen coordinates
  // and g->scale. Its z order of 9 keeps it below the pause, intro and dialog orders.
  PUI::VRK_of_create_movie_by_csb_once(this, layout, vs.width / 2, vs.height / 2, kZWords, g->scale);
  g->play_sound(sound);
}

void VRK_LayerGame::of_play_msg_bonus_time() {
  play_word("csb_ui1/effect_word_bonustime.csb", "music/sound_bonus_time.ogg");
}
void VRK_LayerGame::of_play_msg_good() { play_word(kComboWords[0], kComboSound); }
void VRK_LayerGame::of_play_msg_excellend() { play_word(kComboWords[1], kComboSound); }
void VRK_LayerGame::of_play_msg_perfect() { play_word(kComboWords[2], kComboSound); }

void VRK_LayerGame::of_play_msg_rand() {
  // The remainder is 0 to 3 and must match the number of entries in kComboWords.
  play_word(kComboWords[std::rand() % 4], kComboSound);
  if (panel_up) panel_up->of_play_girl_daxiao();
}

void VRK_LayerGame::of_play_msg_fail_moves_out() { play_word("csb_ui1/effect_word_nomovemoves.csb", kMessageSound); }
void VRK_LayerGame::of_play_msg_fail_time_out() { play_word("csb_ui1/effect_word_nomoretime.csb", kMessageSound); }
void VRK_LayerGame::of_play_msg_fail_no_way() { play_word("csb_ui1/effect_word_nomorematch.csb", kMessageSound); }
void VRK_LayerGame::of_play_msg_no_match() { play_word("csb_ui1/effect_word_noway.csb", "music/sound_shuffle.ogg"); }
void VRK_LayerGame::of_play_msg_fail_bomb_timer() {}

void VRK_LayerGame::of_play_msg_pub_combo(const std::string& frame) {
  if (!word_layer) return;
  const plat::Size vs = g->visible_size;
  auto* word = plat::Sprite::create_with_frame_name(frame);
  // Screen positions are divided by the scale to give word_layer's own coordinates. For a view 720
  // wide and a scale_x of 1.5, x is 360 / 1.5 = 240.
  word->set_position((vs.width / 2) / g->scale_x, (vs.height / 1.8f) / g->scale_y);
  word->set_scale(0.1f);
  word_layer->add_child(word);
  using namespace plat::act;
  // The inner sequence takes 0.3 + 0.1 + 2.0 = 2.4 s and the move 2.5 s, so the sprite is removed
  // after 2.5 s, when it has already faded out. Without the removal, invisible words would pile up
  // in word_layer.
  word->run_action(seq(spawn(seq(scale_to(0.3, 1.1f), scale_to(0.1, 1.0f), fade_out(2.0)), move_by(2.5, {0, 100})),
                       remove_self()));
}

void VRK_LayerGame::of_play_msg_pub_in_out(const std::string& frame) {
  if (!word_layer) return;
  const plat::Size vs = g->visible_size;
  auto* word = plat::Sprite::create_with_frame_name(frame);
  word->set_position((vs.width / 2) / g->scale_x, (vs.height / 2) / g->scale_y);
  word->set_scale(0.2f);
  word_layer->add_child(word);
  using namespace plat::act;
  const plat::Vec2 out{(vs.width / 2) / g->scale_x, (vs.height / 1.5f) / g->scale_y};
  // The word grows for 0.2 s, holds for 1.5 s, then moves and fades for 0.5 s: 2.2 s in all. At a
  // height of 1200 and a scale_y of 1 it goes from y 600 to 800.
  word->run_action(seq(scale_to(0.2, 1.0f), delay(1.5), spawn(move_to(0.5, out), fade_out(0.5)), remove_self()));
}

void VRK_LayerGame::of_play_yuanhua(int n) {
  const float height = g->visible_size.height / g->scale;
  for (int i = 0; i < n; ++i) {
    const int r = std::rand();
    // Four columns in turn: 120, 240, 360, 480, then 120 again.
    const float x = static_cast<float>((i % 4) + 1) * 120.f;
    // Even bursts sit at 0.7 of the height. Odd ones vary from 0.66 to just under 0.96; a
    // remainder of 5000 gives 0.5 * 0.3 + 0.66 = 0.81.
    const float f = i % 2 == 0 ? 0.7f : static_cast<float>(r % 10000) / 10000.f * 0.3f + 0.66f;
    // The first burst has no delay, and three bursts start at 0, 0.6 and 1.2 s. Bursts still
    // waiting are dropped when do_close_deal removes the layer's actions.
    run_action(plat::act::seq(plat::act::delay(0.6 * i),
                              plat::act::call(this, &VRK_LayerGame::of_play_yuanhua_do1, i, x, height * f)));
  }
}

void VRK_LayerGame::of_play_yuanhua_do1(int index, float x, float y) { of_play_yuanhua_do2(index, x, y); }

void VRK_LayerGame::of_play_yuanhua_do2(int index, float x, float y) {
  if (!firework_batch) return;
  // The parity of the index selects one of two effect files, so successive bursts alternate.
  auto* burst = plat::ParticleSystem::create("particle/particle_yuanhua_exp" + std::to_string(index % 2) + ".plist");
  if (!burst) return;
  if (plat::SpriteFrame* frame = plat::SpriteFrameCache::instance().get("particle_yuanhua.png")) {
    // The burst takes the batch's own texture, and the frame's rectangle selects its part of it.
    // If the frame is not in the cache, the whole texture is used.
    burst->set_texture(firework_batch->texture(), frame->rect());
  } else {
    burst->set_texture(firework_batch->texture());
  }
  burst->set_position(x, y);
  burst->set_scale(2);
  // Lets a finished burst leave the batch by itself, as nothing here keeps a pointer to remove it
  // later.
  burst->set_auto_remove_on_finish(true);
  firework_batch->add_child(burst);
}
