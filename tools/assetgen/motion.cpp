// Particle files and skeletal animations.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "art.h"
#include "json_value.h"
#include "pack.h"
#include "sheet.h"

namespace gen {

namespace {


// Settings of one particle effect, one plist each. The defaults are a full set of values, so
// write_particles assigns just the fields in which an effect differs and copies or reuses objects
// for related effects.
struct Emitter {
  int max = 30;
  float duration = 0.15f;  // -1 forever
  float life = 0.6f, life_var = 0.2f;
  float angle = 90, angle_var = 180;
  float speed = 200, speed_var = 60;
  float gx = 0, gy = 0;
  float radial = 0, tangential = 0;
  // One spread for both axes: write_emitter puts it under the x and the y variance keys.
  float pos_var = 8;
  float size = 30, size_var = 10, end_size = 4;
  RGBA start{1, 1, 1, 1}, start_var{0, 0, 0, 0}, end{1, 1, 1, 0};
  // spin is the rotation at the end of a particle's life. The start rotation is written as 0, and
  // spin_var spreads both the start and the end.
  float spin = 0, spin_var = 180;
  bool additive = true;
  float rate = 0;  // 0: max / life
  std::string texture;
};

// The %g format keeps six significant digits and drops trailing zeros, so the float 0.15f is
// written as 0.15 and not as 0.150000006. Six digits with sign and exponent stay well inside the
// 32 bytes.
std::string num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// Builds the plist as one string and hands it to write_text, which creates the folder and throws
// on failure. Keys come out in the order of the kv calls. Nothing is escaped, so the texture name
// must not hold XML characters such as & or <.
void write_emitter(const std::string& root, const std::string& path, const Emitter& e) {
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  // Numbers all go out as real elements, also the whole ones, which is why max is converted to
  // float before the call.
  auto kv = [&](const std::string& k, float v) { x += "  <key>" + k + "</key><real>" + num(v) + "</real>\n"; };
  kv("maxParticles", float(e.max));
  kv("duration", e.duration);
  kv("emitterType", 0);
  kv("particleLifespan", e.life);
  kv("particleLifespanVariance", e.life_var);
  kv("angle", e.angle);
  kv("angleVariance", e.angle_var);
  kv("sourcePositionx", 0);
  kv("sourcePositiony", 0);
  kv("sourcePositionVariancex", e.pos_var);
  kv("sourcePositionVariancey", e.pos_var);
  kv("startParticleSize", e.size);
  kv("startParticleSizeVariance", e.size_var);
  kv("finishParticleSize", e.end_size);
  kv("finishParticleSizeVariance", 0);
  const char* ch[4] = {"Red", "Green", "Blue", "Alpha"};
  const float sv[4] = {e.start.r, e.start.g, e.start.b, e.start.a}, vv[4] = {e.start_var.r, e.start_var.g, e.start_var.b, e.start_var.a},
              ev[4] = {e.end.r, e.end.g, e.end.b, e.end.a};
  // Each pass writes four keys for one channel, such as startColorRed and finishColorRed. The
  // finish variance is fixed at 0, so particles with different start colours all end on the same
  // one.
  for (int i = 0; i < 4; ++i) {
    kv(std::string("startColor") + ch[i], sv[i]);
    kv(std::string("startColorVariance") + ch[i], vv[i]);
    kv(std::string("finishColor") + ch[i], ev[i]);
    kv(std::string("finishColorVariance") + ch[i], 0);
  }
  kv("rotationStart", 0);
  kv("rotationStartVariance", e.spin_var);
  kv("rotationEnd", e.spin);
  kv("rotationEndVariance", e.spin_var);
  kv("blendFuncSource", 770);
  // With additive set, the destination factor is 1: the background is kept whole and the
  // particle's light is added on top. The other emitters write 771 instead.
  kv("blendFuncDestination", e.additive ? 1 : 771);
  kv("gravityx", e.gx);
  kv("gravityy", e.gy);
  kv("speed", e.speed);
  kv("speedVariance", e.speed_var);
  kv("radialAcceleration", e.radial);
  kv("radialAccelVariance", 0);
  kv("tangentialAcceleration", e.tangential);
  kv("tangentialAccelVariance", 0);
  // Without an explicit rate, the emitter makes as many particles per second as keeps max of them
  // alive: max 40 with life 0.5 gives 80. This division needs a life other than 0.
  kv("emissionRate", e.rate > 0 ? e.rate : e.max / e.life);
  x += "  <key>textureFileName</key><string>" + e.texture + "</string>\n</dict>\n</plist>\n";
  write_text(root + "/" + path, x);
}

// A white disk that fills the square and fades from opaque at the centre to clear at the rim, so
// no edge shows. Hues appear only in the emitters' start and end colours.
Canvas soft_dot(int size) {
  Canvas c(size, size);
  float m = size / 2.f;
  c.fill(circle({m, m}, m), radial({m, m}, m, hex(0xFFFFFF), hex(0xFFFFFF, 0)));
  return c;
}

// The radius stays one pixel short of half the canvas, 15 for a size of 32, which leaves a margin
// at the border.
Canvas spark(int size) {
  Canvas c(size, size);
  c.sparkle({size / 2.f, size / 2.f}, size / 2.f - 1, hex(0xFFFFFF));
  return c;
}

}  // namespace

// Writes the particle textures, then the plists that name them. Emitter objects are reused between
// writes, so a changed field stays changed for the later plists until the object is assigned
// afresh; moving a block can alter the effects after it.
void write_particles(const std::string& root) {
  write_png(root + "/particle/particle_dot.png", soft_dot(32));
  write_png(root + "/particle/particle_spark.png", spark(32));
  // The plists name their texture without a folder, so the dot is written a second time next to
  // the particle_clear plists. An emitter there that used the spark would need that picture in
  // this folder too.
  write_png(root + "/particle_clear/particle_dot.png", soft_dot(32));
  // A template that is never written itself: most effects below start as a copy of it and inherit
  // its colours and dot texture.
  Emitter gold;
  gold.start = hex(0xFFE082);
  gold.end = hex(0xFFA000, 0);
  gold.texture = "particle_dot.png";

  Emitter e = gold;
  e.max = 40, e.duration = 0.5f, e.life = 0.5f, e.speed = 60, e.size = 36, e.end_size = 8;
  write_emitter(root, "particle/particle_power_collect.plist", e);
  // The same settings go out under a second name, so both effects look alike.
  write_emitter(root, "particle/particle_power_collect_same.plist", e);
  e = gold;
  e.texture = "particle_spark.png", e.max = 40, e.duration = 0.1f, e.speed = 320, e.size = 40;
  write_emitter(root, "particle/particle_same_same_exp.plist", e);
  e = gold;
  e.texture = "particle_spark.png", e.max = 24, e.duration = 0.8f, e.life = 0.5f, e.speed = 40, e.pos_var = 30, e.size = 24;
  write_emitter(root, "particle/particle_tool_light.plist", e);

  Emitter burst;
  burst.texture = "particle_dot.png";
  burst.max = 24, burst.duration = 0.08f, burst.life = 0.55f, burst.speed = 420, burst.speed_var = 160, burst.gy = -900;
  burst.size = 44, burst.size_var = 14, burst.end_size = 10, burst.additive = false;
  burst.start = hex(0xFFFFFF), burst.end = hex(0xFFFFFF, 0);
  write_emitter(root, "particle_clear/particle_exp_big.plist", burst);
  // Only these three fields change; life, gravity, the size spread and the white colours carry
  // over from the big burst.
  burst.max = 12, burst.speed = 260, burst.size = 30;
  write_emitter(root, "particle_clear/particle_exp_little.plist", burst);
  burst.max = 10, burst.speed = 300, burst.size = 28, burst.end_size = 14, burst.spin = 360;
  write_emitter(root, "particle_clear/particle_exp_symbol.plist", burst);
  // This one grows where the others shrink: particles start at 120 and end at 200, with no spread
  // in position or size.
  Emitter light = gold;
  light.max = 3, light.duration = 0.05f, light.life = 0.35f, light.speed = 0, light.angle_var = 0, light.pos_var = 0;
  light.size = 120, light.size_var = 0, light.end_size = 200;
  write_emitter(root, "particle_clear/particle_exp_symbol_light.plist", light);
  // Still the burst object, so the spin of 360 set for the symbol effect stays in force here. The
  // plist goes to the other folder, which has its own particle_dot.png.
  burst.max = 12, burst.speed = 200, burst.size = 26, burst.end_size = 20, burst.gy = -600;
  write_emitter(root, "particle/particle_egg.plist", burst);

  Emitter fw;
  fw.texture = "particle_dot.png";
  fw.max = 60, fw.duration = 0.1f, fw.life = 1.2f, fw.life_var = 0.3f, fw.speed = 220, fw.speed_var = 40, fw.gy = -120;
  fw.size = 18, fw.size_var = 6, fw.end_size = 4;
  // The start variance spreads red by 0.3 and green and blue by 0.5, which gives mixed colours
  // within one burst. Alpha has no spread, so particles start equally opaque.
  fw.start = hex(0xFF80AB), fw.start_var = {0.3f, 0.5f, 0.5f, 0}, fw.end = hex(0xFFEB3B, 0);
  write_emitter(root, "particle/particle_yuanhua_exp0.plist", fw);
  // The second firework differs in its two colours alone; motion, sizes and colour spread are
  // kept.
  fw.start = hex(0x80D8FF), fw.end = hex(0xB388FF, 0);
  write_emitter(root, "particle/particle_yuanhua_exp1.plist", fw);

  e = gold;
  e.texture = "particle_spark.png", e.max = 30, e.duration = 0.2f, e.life = 0.8f, e.speed = 160, e.size = 30, e.gy = -100;
  write_emitter(root, "particle/particle_target_ok.plist", e);
  // No fresh copy of gold here: the spark texture, the gravity of -100 and the gold end colour
  // come from the effect just written.
  e.max = 50, e.duration = 0.3f, e.life = 1.2f, e.speed = 260, e.size = 34;
  e.start = hex(0xFFFFFF), e.start_var = {0.4f, 0.4f, 0.4f, 0};
  write_emitter(root, "particle/particle_lihe.plist", e);
  e = gold;
  // Duration -1 makes this the one emitter here that runs without end. With max 16 and life 1.0 it
  // gives off 16 particles a second.
  e.texture = "particle_spark.png", e.max = 16, e.duration = -1, e.life = 1.0f, e.speed = 30, e.pos_var = 50, e.size = 22;
  write_emitter(root, "particle/particle_group_button.plist", e);
  e = gold;
  e.texture = "particle_spark.png", e.max = 20, e.duration = 0.15f, e.life = 0.7f, e.speed = 120, e.size = 26;
  write_emitter(root, "particle/particle_stars_par.plist", e);
}

namespace {

// One part of a skeleton in its rest pose. The attachment is a frame name in the atlas of the same
// skeleton and must match the name passed to Sheet::add; z is the draw order.
struct Slot {
  std::string name, attachment;
  float x, y;
  int z;
};

// One moment on a slot's timeline, in seconds. It holds just the properties that are keyed there,
// so the keys of one slot may carry different sets.
struct SkelKey {
  float time;
  Props props;  // the members after "time"
};

// Timelines pair a slot name with its keys. While an animation is being built, a slot may occur
// twice, but by the time it is written each name has to be unique, since the names become members
// of one JSON object.
struct Anim {
  std::string name;
  float duration;
  std::vector<std::pair<std::string, std::vector<SkelKey>>> timelines;
};

// Turns the slots and animations into one JSON document at stem + ".json". The keys are written in
// the order given, with no sorting here, so callers have to supply them in time order.
void write_skeleton(const std::string& root, const std::string& stem, float w, float h, const std::vector<Slot>& slots,
                    const std::vector<Anim>& anims) {
  std::vector<Value> slot_list;
  for (const Slot& sl : slots)
    slot_list.push_back(Value::object({{"name", sl.name}, {"attachment", sl.attachment}, {"pos", xy(sl.x, sl.y)}, {"z", sl.z}}));
  Props animations;
  for (const Anim& an : anims) {
    Props timelines;
    for (const auto& [slot, keys] : an.timelines) {
      std::vector<Value> key_list;
      for (const SkelKey& k : keys) {
        Props key{{"time", k.time}};
        // The properties are spliced in beside "time", not nested, so a key becomes one flat
        // object such as time, pos, rotation.
        key.insert(key.end(), k.props.begin(), k.props.end());
        key_list.push_back(Value::object(std::move(key)));
      }
      timelines.emplace_back(slot, Value::list(std::move(key_list)));
    }
    animations.emplace_back(an.name, Value::object({{"duration", an.duration}, {"timelines", Value::object(std::move(timelines))}}));
  }
  write_text(root + "/" + stem + ".json",
             json_text(Value::object({{"skeleton", 1},
                                      {"size", xy(w, h)},
                                      {"slots", Value::list(std::move(slot_list))},
                                      {"animations", Value::object(std::move(animations))}})));
}

// The jam-jar mascot: jar, lid, face expressions, two arms.
void jam(const std::string& root) {
  // The atlas and write_skeleton below use the same stem, so the picture, the .atlas and the .json
  // end up side by side under one name.
  Sheet atlas("spine/jam");
  {
    Canvas jar(140, 150);
    Sdf body = box({70, 80}, 62, 66, 30);
    jar.fill(body, linear({0, 20}, {0, 150}, hex(0xF06292, 0.95f), hex(0xAD1457, 0.95f)));
    jar.fill(outline(body, 4), solid(hex(0x880E4F)));
    jar.fill(ellipse({44, 56}, 12, 26), solid(hex(0xFFFFFF, 0.4f)));
    jar.fill(box({70, 120}, 50, 14, 6), solid(hex(0xFFF8E1)));
    atlas.add("jam_body.png", std::move(jar));
    Canvas lid(150, 40);
    lid.candy(box({75, 20}, 70, 16, 8), hex(0xFFCA28), {50, 12}, 120, 3);
    // Seven ridges from x = 21 to x = 129 in steps of 18, which centres them on the lid's middle
    // at 75.
    for (int k = 0; k < 7; ++k) lid.fill(box({21.f + k * 18, 20}, 2, 12), solid(hex(0xF57F17)));
    atlas.add("jam_lid.png", std::move(lid));
    // One arm picture serves both arm slots; the sides differ in position and in the sign of their
    // rotation.
    Canvas arm(40, 24);
    arm.candy(capsule({8, 12}, {32, 12}, 9), hex(0xF06292), {14, 8}, 30, 2);
    atlas.add("jam_arm.png", std::move(arm));
  }
  // The names become part of the frame names, and the face argument of bob and jump has to be one
  // of them.
  const char* faces[] = {"idle", "happy", "sad", "scared"};
  for (const char* f : faces) {
    Canvas c(100, 70);
    std::string n = f;
    // The eye height carries much of the expression: 12 for scared, 4 for happy, 9 for idle and
    // sad. The pupils scale with it, so they stay inside the white.
    float eye_h = n == "scared" ? 12 : (n == "happy" ? 4 : 9);
    // s is the side, -1 or 1, which puts the eyes at x = 28 and x = 72, mirrored about the middle
    // at 50.
    for (int s = -1; s <= 1; s += 2) {
      c.fill(ellipse({50 + s * 22.f, 24}, 10, eye_h + 2), solid(hex(0xFFFFFF)));
      c.fill(ellipse({50 + s * 22.f, 26}, 5, eye_h * 0.6f), solid(hex(0x212121)));
    }
    if (n == "happy" || n == "idle") {
      // The box spans y 40 to 64 and cuts off the top of a ring centred at y 36. What remains is
      // the lower arc, a smile, and the wider radius of 20 makes the happy one broader.
      Sdf smile = intersect(ring({50, 36}, n == "happy" ? 20 : 14, 5), box({50, 52}, 30, 12));
      c.fill(smile, solid(hex(0x4A148C)));
    } else if (n == "sad") {
      // Here the ring's centre, at y 66, lies below the box, which spans y 46 to 62, so the upper
      // arc remains and the mouth turns down.
      c.fill(intersect(ring({50, 66}, 16, 5), box({50, 54}, 30, 8)), solid(hex(0x4A148C)));
    } else {
      c.fill(ellipse({50, 54}, 10, 12), solid(hex(0x4A148C)));
    }
    c.fill(circle({18, 46}, 7), solid(hex(0xFF80AB, 0.7f)));
    c.fill(circle({82, 46}, 7), solid(hex(0xFF80AB, 0.7f)));
    atlas.add(std::string("jam_face_") + f + ".png", std::move(c));
  }
  atlas.write(root, 1024, ".atlas");
  // In skeleton space y grows upward, opposite to the canvases: the lid at 155 sits above the body
  // at 75. The arms have the lowest z and so lie behind the jar.
  std::vector<Slot> slots = {{"arm_l", "jam_arm.png", -70, 60, 0}, {"arm_r", "jam_arm.png", 70, 60, 0},
                             {"body", "jam_body.png", 0, 75, 1},   {"lid", "jam_lid.png", 0, 155, 2},
                             {"face", "jam_face_idle.png", 0, 70, 3}};
  auto bob = [](float d, float amp, const std::string& face) {
    // Halfway through, the body is squashed and the lid sinks with it: amp 0.04 gives a scale of
    // 1.04 by 0.96 and lowers the lid by 150 * 0.04 = 6, to 149. The last keys equal the first, so
    // a repeat doesn't jump. The lid's 155 must match its slot.
    return std::vector<std::pair<std::string, std::vector<SkelKey>>>{
        {"body", {{0, {{"scale", 1}}}, {d / 2, {{"scale", xy(1 + amp, 1 - amp)}}}, {d, {{"scale", 1}}}}},
        {"lid", {{0, {{"pos", xy(0, 155)}}}, {d / 2, {{"pos", xy(0, 155 - 150 * amp)}}}, {d, {{"pos", xy(0, 155)}}}}},
        {"face", {{0, {{"attachment", "jam_face_" + face + ".png"}}}}},
    };
  };
  auto jump = [&](float d, float height, const std::string& face, float arms) {
    // Starts from the squash of bob with a fixed amount of 0.04, then adds arm and body movement
    // as further tracks.
    auto t = bob(d, 0.04f, face);
    t.push_back({"arm_l", {{0, {{"rotation", 0}}}, {d / 2, {{"rotation", -arms}}}, {d, {{"rotation", 0}}}}});
    t.push_back({"arm_r", {{0, {{"rotation", 0}}}, {d / 2, {{"rotation", arms}}}, {d, {{"rotation", 0}}}}});
    // This is a second track for "body", beside the scale track from bob. Its key times are the
    // same three, so the merge below can join each pair into one key.
    t.push_back({"body", {{0, {{"pos", xy(0, 75)}}}, {d / 2, {{"pos", xy(0, 75 + height)}}}, {d, {{"pos", xy(0, 75)}}}}});
    return t;
  };
  // The duration appears twice in each entry, as the animation's length and as the argument that
  // places the last keys; the two have to agree or the motion ends early or is cut.
  std::vector<Anim> anims = {
      {"daiji", 1.2f, bob(1.2f, 0.04f, "idle")},
      {"gaoxing", 0.6f, jump(0.6f, 20, "happy", 40)},
      {"shengli", 1.0f, jump(1.0f, 30, "happy", 70)},
      {"shengli_a", 0.8f, jump(0.8f, 24, "happy", 60)},
      {"shengli_b", 0.8f, jump(0.8f, 36, "happy", 80)},
      {"shibai1", 1.0f, bob(1.0f, 0.08f, "sad")},
      {"shibai2", 1.4f, bob(1.4f, 0.1f, "sad")},
      {"konghuang1", 0.5f, jump(0.5f, 8, "scared", 30)},
      {"konghuang2", 0.4f, jump(0.4f, 12, "scared", 45)},
      {"haipa1", 0.6f, bob(0.6f, 0.06f, "scared")},
      {"haipa2", 0.5f, bob(0.5f, 0.09f, "scared")},
  };
  // One track per slot, its keys in time order: the tracks built separately are merged.
  for (Anim& a : anims) {
    // The first track of a slot fixes its place in the result, and later tracks of that slot
    // append their keys to it.
    std::vector<std::pair<std::string, std::vector<SkelKey>>> merged;
    for (const auto& track : a.timelines) {
      auto it = std::find_if(merged.begin(), merged.end(), [&](const auto& m) { return m.first == track.first; });
      if (it == merged.end()) merged.push_back(track);
      else it->second.insert(it->second.end(), track.second.begin(), track.second.end());
    }
    for (auto& [slot, keys] : merged) {
      std::vector<SkelKey> out;
      // Keys of one slot sorted by time, one entry per time, properties joined.
      std::stable_sort(keys.begin(), keys.end(), [](const SkelKey& x, const SkelKey& y) { return x.time < y.time; });
      for (const SkelKey& k : keys) {
        // For "body" in a jump, six keys become three, each with scale and then pos, as the stable
        // sort keeps the track order at equal times. Properties are only appended, so two tracks
        // that key the same property at one time would leave it in there twice.
        if (!out.empty() && std::fabs(out.back().time - k.time) < 1e-6f) out.back().props.insert(out.back().props.end(), k.props.begin(), k.props.end());
        else out.push_back(k);
      }
      keys = out;
    }
    a.timelines = merged;
  }
  write_skeleton(root, "spine/jam", 200, 240, slots, anims);
}

// A gift box that shakes and opens.
void gift(const std::string& root, const std::string& stem, const std::vector<std::pair<std::string, bool>>& anims) {
  // Each call draws and writes a complete set of its own under stem. The bool in each pair selects
  // the opening animation when true and the shaking one when false.
  Sheet atlas(stem);
  {
    Canvas box_pic(140, 110);
    box_pic.candy(box({70, 56}, 64, 50, 10), hex(0xE53935), {50, 36}, 120, 3);
    box_pic.fill(box({70, 56}, 12, 50), solid(hex(0xFFCA28)));
    atlas.add("lihe_box.png", std::move(box_pic));
    Canvas lid(160, 50);
    lid.candy(box({80, 25}, 76, 20, 8), hex(0xEF5350), {60, 16}, 130, 3);
    lid.fill(box({80, 25}, 12, 20), solid(hex(0xFFCA28)));
    atlas.add("lihe_lid.png", std::move(lid));
    Canvas bow(90, 50);
    bow.candy(ellipse({26, 26}, 24, 16), hex(0xFFCA28), {20, 20}, 40, 2);
    bow.candy(ellipse({64, 26}, 24, 16), hex(0xFFCA28), {58, 20}, 40, 2);
    bow.candy(circle({45, 28}, 10), hex(0xF9A825), {42, 24}, 16, 2);
    atlas.add("lihe_bow.png", std::move(bow));
    Canvas glow(200, 200);
    glow.fill(circle({100, 100}, 100), radial({100, 100}, 100, hex(0xFFF59D, 0.9f), hex(0xFFF59D, 0)));
    atlas.add("lihe_glow.png", std::move(glow));
  }
  atlas.write(root, 1024, ".atlas");
  std::vector<Slot> slots = {{"glow", "lihe_glow.png", 0, 80, 0}, {"box", "lihe_box.png", 0, 55, 1},
                             {"lid", "lihe_lid.png", 0, 118, 2}, {"bow", "lihe_bow.png", 0, 150, 3}};
  std::vector<Anim> out;
  for (const auto& [name, opens] : anims) {
    // The lengths match the last keys below, 1.2 s for opening and 0.8 s for shaking.
    Anim a{name, opens ? 1.2f : 0.8f, {}};
    if (opens) {
      // The box squashes and stretches first, then the lid and bow fly off between 0.5 and 0.8 s
      // as the glow fades in. Keys at 0 and 0.5 with equal values hold a part still until then.
      a.timelines = {
          {"glow", {{0, {{"opacity", 0}, {"scale", 0.4}}}, {0.5f, {{"opacity", 0}}}, {0.8f, {{"opacity", 255}, {"scale", 1.4}}}, {1.2f, {{"opacity", 200}, {"scale", 1.2}}}}},
          {"lid", {{0, {{"pos", xy(0, 118)}, {"rotation", 0}}}, {0.5f, {{"pos", xy(0, 118)}, {"rotation", 0}}}, {0.8f, {{"pos", xy(-40, 200)}, {"rotation", -30}}}, {1.2f, {{"pos", xy(-60, 190)}, {"rotation", -40}}}}},
          {"bow", {{0, {{"pos", xy(0, 150)}, {"opacity", 255}}}, {0.5f, {{"pos", xy(0, 150)}}}, {0.8f, {{"pos", xy(-30, 240)}, {"opacity", 0}}}}},
          {"box", {{0, {{"scale", 1}}}, {0.3f, {{"scale", xy(1.1f, 0.9f)}}}, {0.5f, {{"scale", xy(0.95f, 1.05f)}}}, {0.7f, {{"scale", 1}}}}},
      };
    } else {
      // The glow is a slot like the others, so it needs a key with opacity 0 to stay hidden. Box
      // and lid swing at the same times with shrinking angles and end at 0; the bow has no track
      // here.
      a.timelines = {
          {"glow", {{0, {{"opacity", 0}}}}},
          {"box", {{0, {{"rotation", 0}}}, {0.2f, {{"rotation", -6}}}, {0.4f, {{"rotation", 6}}}, {0.6f, {{"rotation", -4}}}, {0.8f, {{"rotation", 0}}}}},
          {"lid", {{0, {{"rotation", 0}}}, {0.2f, {{"rotation", -8}}}, {0.4f, {{"rotation", 8}}}, {0.6f, {{"rotation", -5}}}, {0.8f, {{"rotation", 0}}}}},
      };
    }
    out.push_back(std::move(a));
  }
  write_skeleton(root, stem, 180, 200, slots, out);
}

}  // namespace

// The two gifts share frame names and the file name "lihe" but live in different folders, each
// with its own atlas and its own list of animations.
void write_skeletons(const std::string& root) {
  jam(root);
  gift(root, "spine/ad/lihe", {{"animation3_2", false}, {"animation3_3", true}});
  gift(root, "spine/lihe", {{"animation", true}});
}

}  // namespace gen
