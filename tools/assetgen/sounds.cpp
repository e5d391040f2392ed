// Sounds: short synthesised effects and music loops, encoded as Ogg Vorbis.
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas.h"
#include "pack.h"

namespace gen {

namespace {

// Samples per second. render, tune and encode all use it, so lengths in seconds and playback speed
// stay in step.
constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;

enum Wave { Sine, Square, Triangle, Noise };

// One voice in an effect or tune. The lists below fill it by position, so the order of the fields
// matters.
struct Tone {
  float start, dur;  // seconds
  float f0, f1;      // frequency sweep, Hz
  Wave wave = Sine;
  float vol = 0.5f;
};

// Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 Hz.
float note(int semitones_from_a4) { return 440.f * std::pow(2.f, semitones_from_a4 / 12.f); }

// Mixes one tone into the buffer, lengthening it when the tone reaches past the end and never
// shortening it. The generator is advanced only by Noise tones.
void render(std::vector<float>& out, const Tone& t, Lcg& rnd) {
  int a = int(t.start * kRate), n = int(t.dur * kRate);
  if (out.size() < std::size_t(a + n)) out.resize(a + n, 0.f);
  float phase = 0;
  for (int i = 0; i < n; ++i) {
    // u runs from 0 to just under 1 and drives both the sweep and the decay, which has fallen to
    // about 5 percent at the end. A tone too short for one sample skips the loop, so there is no
    // division by zero.
    float u = float(i) / n;
    float f = t.f0 + (t.f1 - t.f0) * u;
    // The phase is summed sample by sample because the frequency changes on the way; multiplying
    // the current frequency by the elapsed time would bend the sweep.
    phase += f / kRate;
    float p = phase - std::floor(phase);
    float v = 0;
    switch (t.wave) {
      case Sine: v = std::sin(2 * kPi * p); break;
      case Square: v = p < 0.5f ? 0.6f : -0.6f; break;
      // Goes from 1 at p = 0 down to -1 at p = 0.5 and back up.
      case Triangle: v = 4 * std::fabs(p - 0.5f) - 1; break;
      case Noise: v = rnd.range(-1, 1); break;
    }
    // Quick attack, exponential decay, no click at the end.
    float env = std::min(1.f, i / (0.004f * kRate)) * std::exp(-3.f * u) * std::min(1.f, (n - i) / (0.01f * kRate));
    // Added, not assigned, so overlapping tones sound together. The sum may pass 1; normalise
    // brings it back afterwards.
    out[a + i] += v * env * t.vol;
  }
}

// Encodes mono samples into an Ogg Vorbis file. The serial identifies the logical stream inside
// the Ogg container.
void encode(const std::string& path, const std::vector<float>& pcm, unsigned serial) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, kRate, 0.3f) != 0) throw std::runtime_error("vorbis set-up");
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, int(serial));
  ogg_packet header, comm, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  // Flushing forces the three header packets out at once, so that the audio data begins on a new
  // page, as the format demands.
  while (ogg_stream_flush(&os, &og) != 0) {
    std::fwrite(og.header, 1, og.header_len, f);
    std::fwrite(og.body, 1, og.body_len, f);
  }
  std::size_t pos = 0;
  bool eos = false;
  while (!eos) {
    std::size_t chunk = std::min<std::size_t>(4096, pcm.size() - pos);
    if (chunk == 0) {
      // Zero samples tell the encoder that the input is over. It then releases its remaining
      // blocks and marks the last packet, which leads to the end-of-stream page that stops the
      // outer loop. Empty input goes straight here.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, int(chunk));
      for (std::size_t i = 0; i < chunk; ++i) buf[0][i] = std::max(-1.f, std::min(1.f, pcm[pos + i]));
      vorbis_analysis_wrote(&vd, int(chunk));
      pos += chunk;
    }
    // A chunk doesn't map to a fixed number of blocks, so everything that is ready gets drained
    // before more input is handed over. The same holds for packets per block and pages per packet.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og) != 0) {
          std::fwrite(og.header, 1, og.header_len, f);
          std::fwrite(og.body, 1, og.body_len, f);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // The dsp state refers to vi, so the info struct is cleared last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  std::fclose(f);
}

// Scales the loudest sample to peak: with a maximum of 0.5 and a peak of 0.8, samples are
// multiplied by 1.6. Starting m at 1e-6 avoids dividing by zero on silence.
void normalise(std::vector<float>& pcm, float peak) {
  float m = 1e-6f;
  for (float v : pcm) m = std::max(m, std::fabs(v));
  for (float& v : pcm) v *= peak / m;
}

// An arpeggio of `notes` (semitones from A4), `step` seconds apart.
std::vector<Tone> arp(std::initializer_list<int> notes, float step, float dur, Wave w, float vol = 0.5f, float at = 0) {
  // Start and end frequency are equal, so each note holds its pitch. In sound_combo the notes
  // start 0.06 s apart and last 0.15 s, so neighbours overlap; `at` shifts the whole run.
  std::vector<Tone> t;
  int i = 0;
  for (int n : notes) t.push_back({at + step * i++, dur, note(n), note(n), w, vol});
  return t;
}

// The name becomes the file name under music/, and the tones are mixed into one buffer.
struct Effect {
  const char* name;
  std::vector<Tone> tones;
};

// The order of this list matters: write_sounds derives the stream serial and the noise seed from
// the position, so an entry put in the middle changes the files after it.
std::vector<Effect> effects() {
  auto sweep = [](float a, float b, float d, Wave w, float vol = 0.5f) { return std::vector<Tone>{{0, d, a, b, w, vol}}; };
  // Joins lists, not sounds in time: both parts start at 0 unless their tones say otherwise, as
  // the second note of sound_readygo does with 0.6.
  auto join = [](std::vector<Tone> a, const std::vector<Tone>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  return {
      {"sound_button_clicked", sweep(900, 600, 0.06f, Triangle)},
      {"sound_combo", arp({3, 7, 10, 15}, 0.06f, 0.15f, Square, 0.3f)},
      {"sound_starshow", arp({15, 19, 22, 27}, 0.05f, 0.3f, Sine)},
      {"sound_clear_box", join(sweep(300, 120, 0.15f, Noise, 0.4f), sweep(220, 110, 0.15f, Square, 0.2f))},
      {"sound_create", arp({7, 12, 19}, 0.04f, 0.2f, Sine)},
      {"sound_tool_same", join(sweep(200, 1600, 0.5f, Triangle, 0.4f), sweep(400, 3200, 0.5f, Sine, 0.2f))},
      {"sound_create_chocolate", sweep(160, 90, 0.25f, Square, 0.3f)},
      {"sound_road", sweep(120, 140, 0.35f, Noise, 0.25f)},
      {"sound_tool_bomb", join(sweep(140, 40, 0.6f, Noise, 0.7f), sweep(90, 30, 0.6f, Sine, 0.6f))},
      {"sound_time_over", arp({-2, -5, -9}, 0.18f, 0.3f, Square, 0.3f)},
      {"sound_msg_in", sweep(300, 900, 0.2f, Sine)},
      {"sound_succ", arp({0, 4, 7, 12, 16}, 0.09f, 0.35f, Triangle)},
      {"sound_gameover", arp({0, -3, -6, -10}, 0.2f, 0.4f, Triangle)},
      {"sound_msg_out", sweep(900, 300, 0.2f, Sine)},
      {"sound_tool_bomb_line", join(sweep(1200, 200, 0.4f, Square, 0.25f), sweep(200, 60, 0.4f, Noise, 0.4f))},
      {"sound_switch", sweep(500, 700, 0.12f, Triangle)},
      {"sound_land", sweep(180, 120, 0.07f, Sine, 0.6f)},
      {"sound_power_collect", sweep(400, 1400, 0.35f, Sine, 0.4f)},
      {"sound_no_swap", arp({-12, -13}, 0.1f, 0.12f, Square, 0.3f)},
      {"sound_throw", sweep(600, 1500, 0.25f, Triangle, 0.35f)},
      {"sound_clear_stone", join(sweep(500, 200, 0.18f, Noise, 0.5f), sweep(300, 200, 0.1f, Square, 0.15f))},
      {"sound_clear_chocolate", sweep(250, 150, 0.2f, Noise, 0.4f)},
      {"sound_clear_fruit", arp({12, 16, 19}, 0.05f, 0.2f, Sine)},
      {"sound_tool_line", sweep(2000, 300, 0.3f, Square, 0.25f)},
      {"sound_pop_star", sweep(700, 1100, 0.08f, Sine, 0.5f)},
      {"sound_coin", arp({19, 24}, 0.07f, 0.25f, Square, 0.25f)},
      {"sound_award", arp({12, 16, 19, 24}, 0.07f, 0.4f, Triangle)},
      {"sound_readygo", join(arp({7}, 0.f, 0.3f, Square, 0.3f), arp({19}, 0.f, 0.45f, Square, 0.35f, 0.6f))},
      {"sound_time_out", arp({5, 5, 5}, 0.15f, 0.1f, Square, 0.3f)},
      {"sound_warning", arp({10, 5, 10, 5}, 0.15f, 0.14f, Square, 0.25f)},
      {"sound_bonus_time", arp({12, 14, 16, 17, 19, 21, 23, 24}, 0.05f, 0.2f, Triangle)},
      {"sound_shuffle", sweep(200, 240, 0.5f, Noise, 0.3f)},
      {"sound_target_collect", sweep(800, 1300, 0.15f, Sine)},
      {"sound_target_full", arp({12, 19, 24}, 0.06f, 0.3f, Sine)},
      {"sound_warn_move", arp({3, 3}, 0.2f, 0.15f, Triangle)},
      {"sound_finish_star1", arp({12}, 0, 0.4f, Triangle)},
      {"sound_finish_star2", arp({16}, 0, 0.4f, Triangle)},
      {"sound_finish_star3", arp({19, 24}, 0.08f, 0.5f, Triangle)},
      {"sound_cheers", join(sweep(400, 300, 1.0f, Noise, 0.25f), arp({12, 16, 19}, 0.12f, 0.5f, Triangle, 0.3f))},
      {"sound_button_buy", arp({12, 19, 24}, 0.05f, 0.2f, Square, 0.2f)},
      {"sound_panel_target_in", sweep(250, 600, 0.25f, Triangle)},
  };
}

// A looping tune: `bars` bars of 4 beats; melody over a bass line and a soft beat.
std::vector<float> tune(std::initializer_list<int> melody, std::initializer_list<int> bass, float bpm, bool loop) {
  float beat = 60 / bpm;
  std::vector<Tone> t;
  int i = 0;
  for (int n : melody) {
    // Melody entries are half a beat apart, and a note sounds for 0.45 beat, leaving a short gap.
    // A rest adds no tone but still advances i, so it takes up its half beat.
    if (n > -100) t.push_back({i * beat / 2, beat * 0.45f, note(n), note(n), Triangle, 0.35f});
    ++i;
  }
  // The melody alone sets the length: 32 entries at 112 bpm are 16 beats, about 8.57 s.
  float total = i * beat / 2;
  int j = 0;
  // A bass note enters every two beats, two octaves below the number given.
  for (int n : bass) t.push_back({j++ * beat * 2, beat * 1.9f, note(n - 24), note(n - 24), Sine, 0.45f});
  // The beat is a short noise burst, louder on even beats. One-off tunes go without it.
  if (loop)
    for (int b = 0; b * beat < total; ++b) t.push_back({b * beat, 0.05f, 80, 40, Noise, b % 2 ? 0.12f : 0.2f});
  Lcg rnd(99);
  std::vector<float> pcm(std::size_t(total * kRate) + (loop ? 0 : kRate), 0.f);
  for (const Tone& x : t) render(pcm, x, rnd);
  // render may have lengthened the buffer. A loop is cut to exactly its beats so that the repeat
  // falls in time, while a one-off tune keeps half a second for its last notes to fade.
  pcm.resize(std::size_t(total * kRate) + (loop ? 0 : kRate / 2));
  normalise(pcm, 0.6f);
  return pcm;
}

}  // namespace

// A single serial counter runs through effects and music, so no two files share a stream number.
void write_sounds(const std::string& root) {
  unsigned serial = 1;
  for (const Effect& e : effects()) {
    Lcg rnd(serial);
    std::vector<float> pcm;
    for (const Tone& t : e.tones) render(pcm, t, rnd);
    // Adds 1102 samples, about 50 ms, of silence after the last tone.
    pcm.resize(pcm.size() + kRate / 20, 0.f);
    normalise(pcm, 0.8f);
    encode(root + "/music/" + e.name + ".ogg", pcm, serial++);
  }
  // Has to stay at or below the limit in tune, which plays only values above -100.
  const int R = -100;  // a rest
  encode(root + "/music/music_menu.ogg",
         tune({3, 7, 10, 7, 12, 10, 7, R, 5, 8, 12, 8, 15, 12, 8, R, 3, 7, 10, 7, 12, 10, 14, 15, 12, 10, 8, 7, 5, 3, 2, R},
              {3, 8, 3, 10}, 112, true), serial++);
  encode(root + "/music/music_gaming.ogg",
         tune({12, 15, 19, 15, 17, 15, 12, R, 10, 14, 17, 14, 15, 14, 10, R, 12, 15, 19, 22, 20, 19, 17, 15, 14, 15, 17, 14, 12, R, 12, R},
              {0, 5, 7, 0}, 128, true), serial++);
  encode(root + "/music/music_succ.ogg", tune({12, 16, 19, 24, R, 19, 24, 28}, {0, 7}, 140, false), serial++);
  encode(root + "/music/music_fail.ogg", tune({7, 6, 5, 4, R, 3, 2, -5}, {-5, -12}, 100, false), serial++);
}

}  // namespace gen
