// Every layout file (JSON at the ".csb" paths) with the node names the screens look up, and their timelines.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "art.h"
#include "layout_node.h"
#include "pack.h"
#include "sheet.h"
#include "text.h"

namespace gen {

namespace {

constexpr float kPi = 3.14159265358979f;
const char* const kFontUi = "fonts/font_ui.fnt.json";
const char* const kFontHud = "fonts/font_hud.fnt.json";

std::string num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// One Writer serves a whole run, because its set of written paths is what lets layouts share
// pictures. The set lives in memory: files left from an earlier run are not consulted and get
// overwritten.
class Writer {
 public:
  explicit Writer(std::string root) : root_(std::move(root)) {}

  // A picture of the layouts, written once under "ui/"; returns its asset path.
  std::string pic(const std::string& name, const std::function<Canvas()>& draw) {
    // The name alone decides whether anything is drawn: insert reports true for a new path and
    // then draw is called; for a known path draw is ignored and the earlier picture is used. A
    // caller whose drawing depends on a size or a number therefore has to put it into the name.
    std::string path = "ui/" + name + ".png";
    if (written_.insert(path).second) write_png(root_ + "/" + path, draw());
    return path;
  }

  void layout(const std::string& path, const Layout& layout) { write_text(root_ + "/" + path, layout_json(layout)); }

 private:
  std::string root_;
  std::set<std::string> written_;
};

// One character out for one in, so "@play|GO" becomes "_play_go" and "$3" becomes "_3". Labels
// that differ in punctuation alone give the same result.
std::string slug(const std::string& s) {
  std::string o;
  for (char c : s) o += std::isalnum(static_cast<unsigned char>(c)) ? char(std::tolower(c)) : '_';
  return o;
}

// Cuts each channel down to a whole number, so 0.5 gives 127 and "7f". The alpha is not part of
// the name. The result serves to tell file names apart and is not read back as a colour.
std::string hexname(RGBA c) {
  char b[16];
  std::snprintf(b, sizeof b, "%02x%02x%02x", int(c.r * 255), int(c.g * 255), int(c.b * 255));
  return b;
}

const RGBA kGreen = hex(0x43A047), kRed = hex(0xE53935), kBlue = hex(0x1E88E5), kOrange = hex(0xFB8C00),
           kPurple = hex(0x8E24AA), kPink = hex(0xEC407A), kFacebook = hex(0x3B5998);

// The edge grows with the text, a ninth of its size: 54 pixels get an edge of 6.
TextStyle word_style(float px, RGBA top, RGBA bottom) {
  TextStyle s;
  s.px = px;
  s.top = top;
  s.bottom = bottom;
  s.edge = hex(0x4A148C);
  s.edge_width = px / 9;
  return s;
}

// Sizes the canvas from the measured text and leaves two edge widths plus 4 pixels on either side.
// At size 54 the edge is 6, so the picture is 4 x 6 + 8 = 32 pixels wider than the text and
// int(75.6) = 75 high.
Canvas word_picture(const std::string& text, float px, RGBA top, RGBA bottom) {
  TextStyle s = word_style(px, top, bottom);
  TextBox b = measure(s, text);
  int w = int(b.width + 4 * s.edge_width + 8), h = int(px * 1.4f);
  Canvas c(w, h);
  draw_text(c, s, text, {w / 2.f, h / 2.f});
  return c;
}

// Makes the node kinds the layouts are built from. A method returns a loose node by value, without
// a position; the caller places it with at() and adds it to a parent. Asking for a node can write
// a PNG as a side effect. Coordinates in layouts run upwards from the lower left, while those
// inside the drawing functions run downwards from the top left.
struct Ui {
  Writer& w;

  // A button of the given label or icon ("@icon", "@icon|text") and colour.
  N button(const std::string& name, const std::string& label, RGBA col, int bw, int bh) {
    std::string stem = "btn_" + slug(label) + "_" + hexname(col) + "_" + std::to_string(bw) + "x" + std::to_string(bh);
    std::string normal = w.pic(stem, [&] { return button_picture(label, col, bw, bh); });
    std::string pressed = w.pic(stem + "_p", [&] { return button_picture(label, darken(col, 0.25f), bw, bh); });
    std::string off = w.pic(stem + "_d", [&] { return button_picture(label, mix(col, hex(0x9E9E9E), 0.8f), bw, bh); });
    N n;
    n.kind = "Button";
    n.name(name).set("normal", file_ref(normal)).set("pressed", file_ref(pressed)).set("disabled", file_ref(off));
    return n;
  }
  // A square icon button. It has no disabled picture, unlike button(), so the node carries no
  // "disabled" property.
  N round(const std::string& name, const std::string& icon, RGBA col, int size = 64) {
    std::string stem = "round_" + slug(icon) + "_" + hexname(col) + "_" + std::to_string(size);
    std::string normal = w.pic(stem, [&] { return badge_picture(icon, col, size, size); });
    std::string pressed = w.pic(stem + "_p", [&] { return badge_picture(icon, darken(col, 0.25f), size, size); });
    N n;
    n.kind = "Button";
    n.name(name).set("normal", file_ref(normal)).set("pressed", file_ref(pressed));
    return n;
  }
  // The file is taken as an asset path and its existence is not checked here. An empty name leaves
  // the property out, which suits decoration that no screen looks up.
  N sprite(const std::string& name, const std::string& file) {
    N n;
    n.kind = "Sprite";
    if (!name.empty()) n.name(name);
    n.set("file", file);
    return n;
  }
  // Copies a picture out of the generator's sheets into a file of its own: "target_score.png"
  // becomes "ui/frame_target_score_png.png". The lookup runs inside the draw function, so it
  // happens once per frame name.
  N frame_sprite(const std::string& name, const std::string& frame) {
    N n;
    n.kind = "Sprite";
    if (!name.empty()) n.name(name);
    n.set("file", w.pic("frame_" + slug(frame), [&] {
            // Layout copies of sheet pictures, so a layout never depends on which sheets are loaded.
            static const Sheet pieces = [] {
              // The two sheets are static, so they are drawn when the first frame is needed and
              // kept for the later ones. Drawing them per frame would repeat the whole sheet for a
              // single picture.
              Sheet s("pieces");
              draw_pieces(s);
              return s;
            }();
            static const Sheet ui = [] {
              Sheet s("ui");
              draw_ui_frames(s);
              return s;
            }();
            // The pieces are searched before the interface frames, so a name found in both comes
            // from the pieces.
            for (const Sheet* s : {&pieces, &ui})
              for (auto& f : s->frames())
                if (f.first == frame) return f.second;
            // A misspelt frame name stops the generator here instead of giving a layout with an
            // empty picture.
            throw std::runtime_error("no picture named " + frame);
          }));
    return n;
  }
  // The file name holds the text and the size, so "MOVES" at 22, 26 and 30 pixels makes three
  // pictures. The words are pixels, not text: a screen can show or hide them but not change their
  // wording.
  N word(const std::string& name, const std::string& text, float px, RGBA top, RGBA bottom) {
    return sprite(name, w.pic("word_" + slug(text) + "_" + num(px), [&] { return word_picture(text, px, top, bottom); }));
  }
  // Unlike the sprites, a text gets its name property even when the name is empty. The wording
  // passed in is a starting value for labels that a screen fills in.
  N text(const std::string& name, const std::string& t, int size) {
    N n;
    n.kind = "Text";
    n.name(name).set("text", t).set("font_size", size);
    n.set("color", Value::list({90, 40, 20}));
    return n;
  }
  N bmtext(const std::string& name, const std::string& t, const char* font = kFontUi) {
    N n;
    n.kind = "BitmapText";
    n.name(name).set("text", t).set("font", font);
    return n;
  }
  N node(const std::string& name) {
    N n;
    if (!name.empty()) n.name(name);
    return n;
  }
  // The picture shows the bar completely filled; how much of it is seen comes from the percent
  // property, so one file serves any value.
  N bar(const std::string& name, int bw, int bh, RGBA col, float percent) {
    N n;
    n.kind = "LoadingBar";
    n.name(name);
    n.set("file", w.pic("bar_fill_" + hexname(col) + "_" + std::to_string(bw) + "x" + std::to_string(bh), [&] {
            Canvas c(bw, bh);
            // The shape stays one pixel inside the canvas to leave room for its smooth edge, and a
            // radius equal to the half height makes the ends round.
            Sdf b = box({bw / 2.f, bh / 2.f}, bw / 2.f - 1, bh / 2.f - 1, bh / 2.f - 1);
            c.fill(b, linear({0, 0}, {0, float(bh)}, lighten(col, 0.4f), col));
            // The highlight is cut with the body, so it can't show outside the rounded ends.
            c.fill(intersect(box({bw / 2.f, bh * 0.3f}, bw / 2.f - 4, bh * 0.12f, 3), b), solid({1, 1, 1, 0.35f}));
            return c;
          }));
    n.set("percent", percent);
    return n;
  }
  // Takes the size of the bar it surrounds, not its own: the picture is 4 pixels larger on each
  // side, so 260 x 22 gives 268 x 30. Placed at the same centre as the bar and added before it, it
  // shows as a rim around the fill.
  N bar_frame(int bw, int bh) {
    return sprite("", w.pic("bar_back_" + std::to_string(bw) + "x" + std::to_string(bh), [&] {
      Canvas c(bw + 8, bh + 8);
      Sdf b = box({bw / 2.f + 4, bh / 2.f + 4}, bw / 2.f + 3, bh / 2.f + 3, bh / 2.f + 3);
      c.fill(b, solid(hex(0x4E342E, 0.85f)));
      c.fill(outline(b, 3), solid(hex(0xFFF8E1)));
      return c;
    }));
  }
  N particle(const std::string& name, const std::string& file) {
    N n;
    n.kind = "Particle";
    if (!name.empty()) n.name(name);
    n.set("file", file);
    return n;
  }
  // A picture of a placeholder rectangle for the native ad: the ad itself is drawn by the host.
  N ad_slot(float x, float y) {
    N n = node("sp_oriad");
    n.at(x, y).size(300, 150);
    n.add(sprite("", w.pic("ad_slot", [] {
             Canvas c(300, 150);
             Sdf b = box({150, 75}, 148, 73, 12);
             c.fill(b, solid(hex(0xFFFFFF, 0.25f)));
             c.fill(outline(b, 3), solid(hex(0xFFFFFF, 0.6f)));
             return c;
           })).at(150, 75));
    return n;
  }
  N panel(int pw, int ph, RGBA col) {
    return sprite("", w.pic("panel_" + std::to_string(pw) + "x" + std::to_string(ph) + "_" + hexname(col),
                            [&] { return panel_picture(pw, ph, col); }));
  }
  N title(const std::string& t, float px = 34) { return word("", t, px, hex(0xFFFFFF), hex(0xFFE082)); }
};

// The standard dialog: a darkened back, and a panel that pops in and holds; a dialog that closes by its own
// timeline (`closes`) pops out again from frame 45 to 60.
struct Dialog {
  N root;
  N panel;
  int pw, ph;
};

// Gives the root with its dark back and the panel with its title. Callers then add contents to
// d.panel and end with finish(). The y is the panel's centre on the 800 high screen; closes =
// false leaves out the way out, so the dialog stays up at the end of its timeline.
Dialog dialog(Ui& u, const std::string& root_name, const std::string& title, int pw, int ph, RGBA col, float y = 420,
              bool closes = true) {
  Dialog d;
  d.pw = pw;
  d.ph = ph;
  d.root = u.node(root_name);
  d.root.size(480, 800);
  N back = u.sprite("sprite_dialog_back", "tex/black_tex.png");
  back.at(240, 400).scale(31, 51);
  back.key(0, {{"opacity", 0}}).key(12, {{"opacity", 255}});
  // The value already reached is keyed again at frame 45, so the fade starts there and doesn't
  // stretch back to frame 12. The panel's keys below do the same.
  if (closes) back.key(45, {{"opacity", 255}}).key(60, {{"opacity", 0}});
  d.root.add(std::move(back));
  d.panel = u.panel(pw, ph, col);
  d.panel.name("panel_dialog").at(240, y);
  // The panel grows past its size to 1.08 at frame 14 and settles at 1 by frame 22, a little after
  // the back has darkened at frame 12.
  d.panel.key(0, {{"scale", 0.2}, {"opacity", 0}}).key(14, {{"scale", 1.08}, {"opacity", 255}}).key(22, {{"scale", 1}});
  if (closes) d.panel.key(45, {{"scale", 1}, {"opacity", 255}}).key(60, {{"scale", 0.2}, {"opacity", 0}});
  if (!title.empty()) {
    // The ribbon depends on the panel's width alone, so dialogs of equal width share it and the
    // title is a separate picture on top. It is 40 narrower than the panel.
    N ribbon = u.sprite("", u.w.pic("ribbon_" + std::to_string(pw), [pw] {
      Canvas c(pw - 40, 64);
      float w = pw - 40.f;
      c.fill(polygon({{0, 14}, {40, 14}, {40, 58}, {0, 58}, {14, 36}}), solid(hex(0xAD1457)));
      c.fill(polygon({{w, 14}, {w - 40, 14}, {w - 40, 58}, {w, 58}, {w - 14, 36}}), solid(hex(0xAD1457)));
      // The body covers x from 26 to w - 26 and the tails reach 40 in from the ends, so 14 pixels
      // of each tail lie under it and no gap shows. It must be drawn after them.
      c.candy(box({w / 2, 30}, w / 2 - 26, 26, 10), hex(0xEC407A), {w * 0.4f, 14}, w, 3);
      return c;
    }));
    ribbon.at(pw / 2.f, float(ph) - 4);
    // Half of the ribbon's width is pw / 2 - 20 and half of its height is 32, so the title sits in
    // the middle: with pw = 420 the ribbon is 380 wide and the title is at 190.
    ribbon.add(u.title(title, 30).at(pw / 2.f - 20, 32));
    d.panel.add(std::move(ribbon));
  }
  return d;
}

// Moves the panel into the root as its last child, so it lies above the dark back and above an ad
// slot added earlier. It has to be the last step: the dialog's nodes are moved out and anything
// added to d afterwards is lost. The default of 60 frames matches the end of the closing keys.
Layout finish(Dialog& d, int frames = 60) {
  d.root.add(std::move(d.panel));
  return {std::move(d.root), frames};
}

// The goal area ("panel_target", where the goal icons are laid) and the moves/time caption under it.
void goal_area(Ui& u, Dialog& d, float y, float caption_y, float caption_px) {
  N goals = u.sprite("panel_target", u.w.pic("goal_area", [] {
    Canvas c(340, 120);
    c.fill(box({170, 60}, 168, 58, 18), solid(hex(0xFFFFFF, 0.55f)));
    return c;
  }));
  goals.at(d.pw / 2.f, y);
  d.panel.add(std::move(goals));
  // Both captions are always made at one place, with TIME hidden, so the kind of level is chosen
  // by switching visibility and not by a second layout.
  d.panel.add(u.word("sprite_label_move", "MOVES", caption_px, hex(0xFFFFFF), hex(0xB3E5FC)).at(d.pw / 2.f, caption_y));
  d.panel.add(u.word("sprite_label_time", "TIME", caption_px, hex(0xFFFFFF), hex(0xFFE082)).at(d.pw / 2.f, caption_y).hidden());
}

// The centre is 26 inside the top right corner and the badge has a half size of 30, so it overlaps
// the panel's edges by 4.
N close_button(Ui& u, const Dialog& d) { return u.round("button_close", "@close", kRed, 60).at(d.pw - 26.f, d.ph - 26.f); }

// The children are placed relative to the counter's own position: coin at 0, label at 60, plus
// button at 120. The bitmap flag chooses the kind of label node, so a screen that looks up the
// label must expect the matching one.
N coin_counter(Ui& u, const std::string& label_name, bool bitmap, float x, float y) {
  N node = u.node("node_coin");
  node.at(x, y);
  node.add(u.sprite("", "pic/icon_coin.png").at(0, 0).scale(0.7f));
  node.add(bitmap ? u.bmtext(label_name, "0").at(60, 0) : u.text(label_name, "0", 26).at(60, 0));
  node.add(u.round("button_add_coin", "@plus", kGreen, 40).at(120, 0));
  return node;
}

// A one-shot word movie centred on its position: it swells in, holds and fades away.
Layout word_movie(Ui& u, const std::vector<std::string>& lines, RGBA top, RGBA bottom) {
  N root = u.node("node_word");
  float y = (lines.size() - 1) * 34.f;
  int i = 0;
  for (const std::string& line : lines) {
    N s = u.word("word_" + std::to_string(i++), line, 54, top, bottom);
    s.at(0, y);
    y -= 68;
    // In by frame 10 with an overshoot, at rest from 16 to 44, gone at 60. The repeated values at
    // 44 hold the word in between.
    s.key(0, {{"scale", 0.1}, {"opacity", 0}}).key(10, {{"scale", 1.25}, {"opacity", 255}}).key(16, {{"scale", 1}});
    s.key(44, {{"scale", 1}, {"opacity", 255}}).key(60, {{"scale", 1.4}, {"opacity", 0}});
    root.add(std::move(s));
  }
  return {std::move(root), 60};
}

// "csb_ui1/effect_word_readygo.csb": "READY?" swells in and leaves, then "GO!" does.
Layout effect_word_readygo(Ui& u) {
  N root = u.node("node_word");
  const char* words[2] = {"READY?", "GO!"};
  for (int i = 0; i < 2; ++i) {
    const int at = i * 40;
    N s = u.word("word_" + std::to_string(i), words[i], 60, hex(0xFFFFFF), hex(0xFFEB3B));
    // "GO!" is keyed invisible at frame 0 and turned visible at 40, where its own movement starts.
    // "READY?" is visible from the start and needs no second key, as its movement begins at frame
    // 0.
    s.key(0, {{"scale", 0.1}, {"opacity", 0}, {"visible", i == 0}});
    if (i) s.key(at, {{"scale", 0.1}, {"opacity", 0}, {"visible", true}});
    s.key(at + 10, {{"scale", 1.25}, {"opacity", 255}}).key(at + 16, {{"scale", 1}});
    s.key(at + 30, {{"scale", 1}, {"opacity", 255}}).key(at + 40, {{"scale", 1.4}, {"opacity", 0}});
    root.add(std::move(s));
  }
  return {std::move(root), 80};
}

// "csb_ui1/panel_target.csb": the goal panel that opens the level and later leaves (played 0..30, then 40 to
// the end).
Layout panel_target(Ui& u) {
  Dialog d = dialog(u, "node_panel_target", "GOALS", 420, 300, hex(0xF8BBD0));
  // The second part is started from frame 40, so the panel's full scale and opacity are stated
  // there as well.
  d.panel.key(40, {{"scale", 1}, {"opacity", 255}}).key(45, {{"scale", 1}});
  goal_area(u, d, 150, 60, 30);
  // At y -10 the 60 high button hangs over the panel's lower edge, 40 below it and 20 inside.
  d.panel.add(u.button("button_target", "@play|GO", kGreen, 160, 60).at(210, -10));
  return finish(d);
}

Layout dialog_ad_gift(Ui& u) {
  Dialog d = dialog(u, "node_ad_gift", "FREE GIFT", 400, 360, hex(0xFFE0B2));
  d.panel.add(u.text("label_level", "Level 1", 26).at(200, 270));
  // The node is left empty: it marks the place and carries the name for what is shown there.
  N gift = u.node("node_gift");
  gift.at(200, 170);
  d.panel.add(std::move(gift));
  // Two buttons of 170 on a panel of 400 leave 20 at both sides and 20 between them: they cover
  // 20..190 and 210..380.
  d.panel.add(u.button("button_gift", "@film|WATCH", kOrange, 170, 64).at(105, 50));
  d.panel.add(u.button("button_play", "@play|PLAY", kGreen, 170, 64).at(295, 50));
  return finish(d);
}

// The light swells from 0.2 to 2.2 and is gone by frame 40, the end of the timeline; the particles
// next to it have no keys of their own.
Layout effect_lihe(Ui& u) {
  N root = u.node("node_lihe");
  N glow = u.sprite("", "tiger/tiger_light.png");
  glow.key(0, {{"scale", 0.2}, {"opacity", 0}}).key(12, {{"scale", 1.6}, {"opacity", 255}}).key(40, {{"scale", 2.2}, {"opacity", 0}});
  root.add(std::move(glow));
  root.add(u.particle("", "particle/particle_lihe.plist"));
  return {std::move(root), 40};
}

// "csb_ui1/effect_word_combo_N.csb" (N = 1..4): the praise word of a combo of level N.
Layout effect_word_combo(Ui& u, int level) {
  const char* combos[4] = {"GOOD!", "GREAT!", "EXCELLENT!", "AMAZING!"};
  return word_movie(u, {combos[level - 1]}, hex(0xFFFFFF), candy_colour(level * 2 - 1));
}

// "csb_ui1/panel_up.csb": the top bar of the game: level, goals, moves or time, score with its star bar, pause,
// and the mascot.
Layout panel_up(Ui& u) {
  N root = u.node("node_panel_up");
  root.size(480, 256);
  root.add(u.sprite("", u.w.pic("panel_up_back", [] {
                Canvas c(480, 256);
                Sdf b = box({240, 110}, 236, 106, 30);
                // The dark box is the shadow: the same shape 4 pixels lower, drawn first so that
                // only its lower rim remains visible.
                c.fill(box({240, 114}, 236, 106, 30), solid(hex(0x000000, 0.3f)));
                c.fill(b, linear({0, 0}, {0, 220}, hex(0xF48FB1, 0.95f), hex(0xAD1457, 0.95f)));
                c.fill(outline(b, 5), solid(hex(0x880E4F)));
                return c;
              })).at(240, 146));
  // An empty node that marks the mascot's place, beside the goals and under the left end of the
  // bar's back.
  root.add(u.node("node_girl").at(62, 120));
  N goals = u.sprite("panel_target", u.w.pic("goal_area_small", [] {
    Canvas c(220, 96);
    c.fill(box({110, 48}, 108, 46, 16), solid(hex(0xFFFFFF, 0.35f)));
    return c;
  }));
  goals.at(250, 170);
  root.add(std::move(goals));
  root.add(u.bmtext("label_level", "1", kFontHud).at(250, 236));
  // Title and number exist twice at the same spots, once for moves and once for time, the time
  // pair hidden. A screen has to switch the title and the number together.
  root.add(u.word("sp_move_title", "MOVES", 22, hex(0xFFFFFF), hex(0xB3E5FC)).at(414, 218));
  root.add(u.word("sp_time_title", "TIME", 22, hex(0xFFFFFF), hex(0xFFE082)).at(414, 218).hidden());
  root.add(u.bmtext("label_moves", "20", kFontHud).at(414, 176));
  root.add(u.bmtext("label_time", "60", kFontHud).at(414, 176).hidden());
  root.add(u.bmtext("label_score", "0").at(250, 102));
  root.add(u.bar_frame(260, 22).at(250, 70));
  // The stars are children of the bar, so their positions count from its lower left corner: x is
  // 96, 174 and 252 on a bar of 260, and y 11 is half its height.
  N bar = u.bar("progress_score", 260, 22, hex(0xFFCA28), 0);
  bar.at(250, 70);
  // The stars at 40 %, 70 % and 100 % of the bar (the 1-, 2- and 3-star scores), the last just inside its end.
  for (int k = 1; k <= 3; ++k) bar.add(u.frame_sprite("sp_star" + std::to_string(k), "target_score.png").at(260 * (0.1f + 0.3f * k) - 8, 11).scale(0.28f));
  root.add(std::move(bar));
  root.add(u.round("button_pause", "@pause", kPurple, 60).at(430, 84));
  return {std::move(root), 0};
}

// The last key equals the first, so the swing from -8 to 8 degrees and back can be repeated
// without a jump.
Layout bug_failing(Ui& u) {
  N root = u.node("node_bug_failing");
  N bug = u.frame_sprite("sprite_bug", "move_stone_bug.png");
  bug.key(0, {{"rotation", -8}}).key(15, {{"rotation", 8}}).key(30, {{"rotation", -8}});
  root.add(std::move(bug));
  return {std::move(root), 30};
}

// "csb_ui1/dialog_succ.csb", "csb_ui1/dialog_fail.csb" and, with the native-ad slot, "..._oriad.csb": the
// result of a level.
Layout dialog_result(Ui& u, bool won, bool ad) {
  float y = ad ? 500 : 420;
  Dialog d = dialog(u, won ? "node_succ" : "node_fail", won ? "WELL DONE!" : "LEVEL FAILED", 420, 380,
                    won ? hex(0xC8E6C9) : hex(0xFFCDD2), y, false);
  d.panel.add(u.text("label_level", "Level 1", 28).at(210, 300));
  for (int k = 1; k <= 3; ++k) {
    N star = u.frame_sprite("xx" + std::to_string(k), "pic_star.png");
    // The stars stand at x 90, 210 and 330, the middle one 14 higher than the others.
    star.at(90.f + (k - 1) * 120, k == 2 ? 240.f : 226.f).scale(1.2f);
    // Each star starts 8 frames after the one before: the first grows from frame 28 to 38 and
    // rests at 44, the third grows from 44 to 54 and rests at 60. The second zero key keeps a star
    // invisible until its turn.
    star.key(0, {{"scale", 0}}).key(20 + k * 8, {{"scale", 0}}).key(30 + k * 8, {{"scale", 1.4}}).key(36 + k * 8, {{"scale", 1.2}});
    d.panel.add(std::move(star));
  }
  d.panel.add(u.text("label_score", "0", 34).at(210, 160));
  // Both results have a "button_retry", but it is a round icon after a win and the wide main
  // button after a loss; the wide place belongs to "button_next" when the level was won.
  if (won) {
    d.panel.add(u.round("button_home", "@home", kBlue, 72).at(80, 60));
    d.panel.add(u.round("button_retry", "@retry", kOrange, 72).at(175, 60));
    d.panel.add(u.button("button_next", "@play|NEXT", kGreen, 150, 72).at(315, 60));
  } else {
    d.panel.add(u.round("button_home", "@home", kBlue, 72).at(80, 60));
    d.panel.add(u.round("button_group", "@bars", kPurple, 72).at(175, 60));
    d.panel.add(u.button("button_retry", "@retry|RETRY", kGreen, 150, 72).at(315, 60));
  }
  // Added to the root, not to the panel, so the slot doesn't take part in the panel's scaling. It
  // must come before finish() to lie beneath the panel.
  if (ad) d.root.add(u.ad_slot(90, 90));
  return finish(d, 80);
}

Layout node_stars_par(Ui& u) {
  N root = u.node("node_stars_par");
  root.add(u.particle("", "particle/particle_stars_par.plist"));
  return {std::move(root), 0};
}

// "csb_ui1/dialog_pause.csb" and, with the native-ad slot, "csb_ui1/dialog_pause_oriad.csb".
Layout dialog_pause(Ui& u, bool ad) {
  Dialog d = dialog(u, "node_pause", "PAUSED", 400, 340, hex(0xD1C4E9), ad ? 500 : 420);
  d.panel.add(close_button(u, d));
  d.panel.add(u.round("button_music", "@music", kBlue, 72).at(120, 200));
  d.panel.add(u.round("button_music2", "@music_off", hex(0x78909C), 72).at(120, 200).hidden());
  d.panel.add(u.round("button_sound", "@sound", kBlue, 72).at(280, 200));
  d.panel.add(u.round("button_sound2", "@sound_off", hex(0x78909C), 72).at(280, 200).hidden());
  d.panel.add(u.round("button_home", "@home", kOrange, 72).at(120, 80));
  d.panel.add(u.round("button_retry", "@retry", kGreen, 72).at(280, 80));
  if (ad) d.root.add(u.ad_slot(90, 90));
  return finish(d);
}

// "csb_ui1/dialog_outmove.csb" (moves) and "csb_ui1/dialog_outtime.csb": the offer of more moves or time.
Layout dialog_out_of(Ui& u, bool moves) {
  Dialog d = dialog(u, moves ? "node_outmove" : "node_outtime", moves ? "OUT OF MOVES" : "OUT OF TIME", 420, 340, hex(0xFFE0B2));
  d.panel.add(close_button(u, d));
  d.panel.add(u.frame_sprite("", moves ? "add5moves.png" : "add5seconds.png").at(210, 210).scale(1.6f));
  d.panel.add(u.text("label_coins", "100", 26).at(210, 140));
  d.panel.add(coin_counter(u, "label_coin", false, 140, 300));
  d.panel.add(u.button("button_goon", "@coin|CONTINUE", kGreen, 220, 70).at(210, 60));
  return finish(d);
}

// Two offers, watching a video and rating, occupy the same place as separate groups, the rating
// one hidden. Their children "sprite_5moves" and "sprite_20seconds" have the same names in both,
// so a lookup has to start from the group and not from the panel.
Layout dialog_continue_video(Ui& u) {
  Dialog d = dialog(u, "node_continue", "KEEP PLAYING?", 420, 380, hex(0xFFE0B2));
  d.panel.add(close_button(u, d));
  N video = u.node("node_ui_vedio");
  video.at(0, 0);
  video.add(u.frame_sprite("sprite_5moves", "add5moves.png").at(210, 240).scale(1.6f));
  video.add(u.frame_sprite("sprite_20seconds", "add5seconds.png").at(210, 240).scale(1.6f).hidden());
  video.add(u.button("button_vedio", "@film|WATCH", kOrange, 200, 70).at(210, 70));
  N rate = u.node("node_ui_rate");
  rate.at(0, 0).hidden();
  rate.add(u.frame_sprite("sprite_5moves", "add5moves.png").at(210, 240).scale(1.6f));
  rate.add(u.frame_sprite("sprite_20seconds", "add5seconds.png").at(210, 240).scale(1.6f).hidden());
  rate.add(u.button("button_rate", "@star|RATE US", kBlue, 200, 70).at(210, 70));
  d.panel.add(std::move(video));
  d.panel.add(std::move(rate));
  // The frame goes in before the bar so that it lies behind it. The bar starts full, at 100
  // percent.
  d.panel.add(u.bar_frame(300, 24).name("sp_progress_frame").at(210, 150));
  d.panel.add(u.bar("loadingbar_percent", 300, 24, hex(0x66BB6A), 100).at(210, 150));
  return finish(d);
}

Layout dialog_rate(Ui& u) {
  Dialog d = dialog(u, "node_rate", "ENJOYING IT?", 400, 320, hex(0xFFF9C4));
  d.panel.add(close_button(u, d));
  for (int k = 0; k < 5; ++k) d.panel.add(u.frame_sprite("", "target_score.png").at(80.f + k * 60, 190).scale(0.42f));
  d.panel.add(u.button("button_like_it", "@heart|LOVE IT", kPink, 170, 64).at(105, 70));
  d.panel.add(u.button("button_suggest", "@mail|IDEAS", kBlue, 170, 64).at(295, 70));
  return finish(d);
}

// A one-shot flash of light on the board, in 128-unit cells around its position.
Layout burst_movie(Ui& u, const std::string& file, float to_scale, int frames) {
  N root = u.node("node_effect");
  N flash = u.sprite("", file);
  flash.key(0, {{"scale", 0.2}, {"opacity", 255}}).key(frames / 3, {{"scale", to_scale * 0.8f}, {"opacity", 230}});
  flash.key(frames, {{"scale", to_scale}, {"opacity", 0}});
  root.add(std::move(flash));
  return {std::move(root), frames};
}

// Opacity pulses between 200 and 255 and ends as it began, so the movie can run in a loop.
Layout effect_door(Ui& u) {
  N root = u.node("node_door");
  N door = u.sprite("", u.w.pic("door", [] {
    Canvas c(120, 36);
    c.candy(box({60, 18}, 56, 14, 12), hex(0x7E57C2), {40, 10}, 100, 3);
    // Three triangles with their tips at y 26 and their bases at 12, which point down in the
    // picture, spaced 30 apart.
    for (int k = 0; k < 3; ++k) c.fill(polygon({{30.f + k * 30, 26}, {20.f + k * 30, 12}, {40.f + k * 30, 12}}), solid(hex(0xFFFFFF, 0.8f)));
    return c;
  }));
  door.key(0, {{"opacity", 200}}).key(30, {{"opacity", 255}}).key(60, {{"opacity", 200}});
  root.add(std::move(door));
  return {std::move(root), 60};
}

Layout effect_bomb(Ui& u) {
  return burst_movie(u, u.w.pic("fx_bomb", [] {
    Canvas c(256, 256);
    // The gradient reaches alpha 0 at the circle's own radius, so the glow ends softly instead of
    // at a visible rim.
    c.fill(circle({128, 128}, 126), radial({128, 128}, 126, hex(0xFFFFFF, 0.95f), hex(0xFF6F00, 0)));
    c.fill(ring({128, 128}, 100, 12), solid(hex(0xFFE082, 0.8f)));
    return c;
  }), 3.0f, 30);
}

Layout effect_same_exp(Ui& u) {
  return burst_movie(u, u.w.pic("fx_same", [] {
    Canvas c(256, 256);
    for (int k = 0; k < 8; ++k) {
      // Eight rays, one per 45 degrees, each in another candy colour. A ray ends 120 from the
      // centre and its round cap adds 8, which just reaches the border of the 256 canvas.
      float a = k * kPi / 4;
      c.fill(capsule({128, 128}, {128 + 120 * std::cos(a), 128 + 120 * std::sin(a)}, 8), solid(with_alpha(candy_colour(k), 0.85f)));
    }
    c.fill(circle({128, 128}, 40), radial({128, 128}, 40, hex(0xFFFFFF), hex(0xFFFFFF, 0)));
    return c;
  }), 2.5f, 30);
}

Layout effect_hecheng(Ui& u) {
  return burst_movie(u, u.w.pic("fx_hecheng", [] {
    Canvas c(128, 128);
    c.sparkle({64, 64}, 60, hex(0xFFFDE7));
    c.fill(ring({64, 64}, 46, 6), solid(hex(0xFFFFFF, 0.8f)));
    return c;
  }), 1.5f, 24);
}

// "csb_effect1/effect_shubaozha_N.csb" (N = -1..8): the beam of a line clear in candy colour N (white
// outside 0..7).
Layout effect_shubaozha(Ui& u, int n) {
  RGBA col = n >= 0 && n < 8 ? candy_colour(n) : hex(0xFFFFFF);
  N root = u.node("node_line");
  N beam = u.sprite("", u.w.pic("fx_beam_" + hexname(col), [col] {
    Canvas c(96, 600);
    c.fill(box({48, 300}, 46, 298, 40), linear({0, 0}, {96, 0}, with_alpha(col, 0), with_alpha(col, 0.9f)));
    c.fill(box({48, 300}, 46, 298, 40), linear({48, 0}, {96, 0}, with_alpha(lighten(col, 0.6f), 0.9f), with_alpha(col, 0)), 0.9f);
    // A narrow white core, 16 pixels wide, over the two coloured gradients.
    c.fill(box({48, 300}, 8, 296, 8), solid(hex(0xFFFFFF, 0.95f)));
    return c;
  }));
  // The scale is keyed per axis with y fixed at 1: the beam opens and closes in width and keeps
  // its full length.
  beam.key(0, {{"scale", xy(0.2f, 1)}, {"opacity", 255}}).key(6, {{"scale", xy(1.2f, 1)}}).key(24, {{"scale", xy(0.1f, 1)}, {"opacity", 0}});
  root.add(std::move(beam));
  return {std::move(root), 24};
}

// "csb_ui1/movie1/bingdu1.csb", "csb_ui1/movie1/bingdu2.csb" (k = 1, 2) and "csb_ui1/movie1/bug_normal.csb"
// (k = 3): bug overlays, a virus that settles on the candy and stays.
Layout bug_overlay(Ui& u, int k) {
  N root = u.node(k == 3 ? "node_bug" : "node_bingdu");
  N germ = u.sprite("sprite_germ", u.w.pic("germ_" + std::to_string(k), [k] { return germ_picture(k); }));
  germ.key(0, {{"scale", 0}, {"rotation", 0}}).key(12, {{"scale", 1.2}, {"rotation", 20}}).key(20, {{"scale", 1}, {"rotation", 0}});
  root.add(std::move(germ));
  return {std::move(root), 20};
}

// The bar starts empty, and the ad slot covers y 330 to 480, above the loading word. Nothing here
// is keyed.
Layout panel_loading(Ui& u) {
  N root = u.node("node_loading");
  root.size(480, 800);
  root.add(u.word("", "LOADING...", 34, hex(0xFFFFFF), hex(0xFFE082)).at(240, 180));
  root.add(u.bar_frame(320, 26).at(240, 130));
  root.add(u.bar("loadingbar_percent", 320, 26, hex(0xEC407A), 0).at(240, 130));
  root.add(u.ad_slot(90, 330));
  return {std::move(root), 0};
}

Layout panel_menu(Ui& u) {
  N root = u.node("node_menu");
  root.size(480, 800);
  N logo = u.sprite("sprite_logo", u.w.pic("logo", [] {
    Canvas c(420, 220);
    c.candy(box({210, 110}, 200, 90, 44), hex(0xEC407A), {150, 50}, 380, 5);
    TextStyle s = word_style(72, hex(0xFFFFFF), hex(0xFFE082));
    draw_text(c, s, "CANDY", {210, 80});
    TextStyle t = word_style(56, hex(0xFFF59D), hex(0xFF9800));
    draw_text(c, t, "TAP!", {210, 150});
    // Five small candies alternate between the top and the bottom of the logo: the numbers are 0,
    // 2, 4, 6, 0, and y 176 plus the size of 44 is the canvas height of 220.
    for (int k = 0; k < 5; ++k) c.blit(candy_picture(k * 2 % 8, 44), 20 + k * 86, k % 2 ? 176 : 0);
    return c;
  }));
  logo.at(240, 590);
  // The logo starts at y 900, above the 800 high screen, falls to 570 and comes back to 590. The
  // last key repeats the position set before it, so logo and layout agree once the movie is over.
  logo.key(0, {{"pos", xy(240, 900)}, {"scale", 0.8}}).key(24, {{"pos", xy(240, 570)}, {"scale", 1.05}}).key(34, {{"pos", xy(240, 590)}, {"scale", 1}});
  root.add(std::move(logo));
  N play = u.button("button_play", "@play|PLAY", kGreen, 240, 88);
  play.at(240, 340);
  // The zero key at frame 30 holds the button back until the logo has nearly settled; it then
  // grows over 12 frames and rests at 50.
  play.key(0, {{"scale", 0}}).key(30, {{"scale", 0}}).key(42, {{"scale", 1.15}}).key(50, {{"scale", 1}});
  root.add(std::move(play));
  const float y = 150;
  // The visible buttons here end in 1 and the hidden ones in 2, whereas the pause and settings
  // dialogs call the visible ones "button_music" and "button_sound" without a number.
  root.add(u.round("button_music1", "@music", kBlue, 72).at(80, y));
  root.add(u.round("button_music2", "@music_off", hex(0x78909C), 72).at(80, y).hidden());
  root.add(u.round("button_sound1", "@sound", kBlue, 72).at(187, y));
  root.add(u.round("button_sound2", "@sound_off", hex(0x78909C), 72).at(187, y).hidden());
  root.add(u.round("button_rate", "@star", kOrange, 72).at(293, y));
  root.add(u.round("button_rank", "@trophy", kPurple, 72).at(400, y));
  return {std::move(root), 60};
}

// "csb_ui_dialog/dialog_daily.csb" (daily) and "csb_ui_dialog/dialog_login.csb": the sign-in reward.
Layout dialog_sign_in(Ui& u, bool daily) {
  Dialog d = dialog(u, daily ? "node_daily" : "node_login", daily ? "DAILY REWARD" : "WELCOME BACK", 440, 420, hex(0xFFE0B2));
  d.panel.add(close_button(u, d));
  if (daily) {
    for (int k = 0; k < 7; ++k) {
      // The names count from 0 and the captions from 1, so "daily_award0" reads DAY 1.
      N day = u.node("daily_award" + std::to_string(k));
      // Four tiles in the upper row at x 70, 170, 270 and 370, the remaining three below them from
      // x 70 again.
      float x = 70.f + (k % 4) * 100, y = k < 4 ? 290.f : 180.f;
      day.at(x, y);
      day.add(u.sprite("", u.w.pic("day_tile", [] { return badge_picture("", hex(0xFFF8E1), 86, 96); })));
      day.add(u.sprite("", "pic/icon_coin.png").at(0, 8).scale(0.8f));
      day.add(u.text("", "DAY " + std::to_string(k + 1), 16).at(0, -30));
      d.panel.add(std::move(day));
    }
    // The marks start on the first day; the dialog moves them to the day of the reward.
    N checked = u.node("node_checked");
    // This is the position of the first tile. "node_checked" holds the selection frame, and
    // "node_checked_frame" below holds the tick, 30 to the right and 30 up. Both are added after
    // the tiles so that they lie on top.
    checked.at(70, 290);
    checked.add(u.frame_sprite("", "selected_frame.png").scale(0.8f));
    d.panel.add(std::move(checked));
    N frame = u.node("node_checked_frame");
    frame.at(100, 320);
    frame.add(u.sprite("", u.w.pic("check_mark", [] { return badge_picture("@check", kGreen, 44, 44); })));
    d.panel.add(std::move(frame));
  } else {
    d.panel.add(u.sprite("", "pic/icon_coin.png").at(220, 230).scale(1.8f));
    d.panel.add(u.text("", "+100", 36).at(220, 150));
  }
  d.panel.add(u.button("button_get_it", "@gift|GET IT", kGreen, 200, 70).at(220, 60));
  return finish(d);
}

// "csb_ui1/panel_map.csb" and "csb_ui1/panel_map_little.csb" (little): the scrolling level map.
Layout panel_map(Ui& u, bool little) {
  N root = u.node("node_map");
  float vw = little ? 240 : 480, vh = little ? 320 : 800;
  root.size(vw, vh);
  N scroll;
  scroll.kind = "ScrollView";
  // The development window moves the scroll view itself over 747.6 x 5760 units: that whole range is
  // painted (a ground under the map pictures) and shows unclipped.
  constexpr float kLittleW = 747.6f, kLittleH = 5760;
  scroll.name("scrollview_map").size(vw, vh).set("inner_size", little ? xy(kLittleW, kLittleH) : xy(480, 960 * 5));
  if (little) {
    scroll.set("clip", false);
    // A 32 pixel tile is stretched over the whole range, by 747.6 / 32 = 23.36 across and 5760 /
    // 32 = 180 up. With its anchor at the lower left corner it starts at the origin, and z -1
    // keeps it beneath the map node.
    scroll.add(u.sprite("", u.w.pic("map_little_ground", [] {
                    Canvas c(32, 32);
                    c.fill(box({16, 16}, 16, 16), linear({0, 0}, {0, 32}, hex(0xA5D6A7), hex(0x81C784)));
                    return c;
                  }))
                   .anchor(0, 0)
                   .at(0, 0)
                   .scale(kLittleW / 32, kLittleH / 32)
                   .z(-1));
  }
  scroll.add(u.node("node_map_cont"));
  root.add(std::move(scroll));
  return {std::move(root), 0};
}

// The node spans the screen although its contents lie in the top strip, so the positions are
// screen positions: a picture of 90 centred at 755 covers y 710 to 800.
Layout panel_map_up(Ui& u) {
  N root = u.node("node_map_up");
  root.size(480, 800);
  root.add(u.sprite("", u.w.pic("map_up_back", [] {
                Canvas c(480, 90);
                // The box starts 6 pixels above the canvas, so part of its rounding is cut off at
                // the top edge of the screen while the lower corners stay round.
                c.fill(box({240, 40}, 240, 46, 20), linear({0, 0}, {0, 90}, hex(0xF48FB1, 0.95f), hex(0xAD1457, 0.95f)));
                return c;
              })).at(240, 755));
  root.add(u.round("button_shop", "@cart", kOrange, 60).at(40, 755));
  root.add(coin_counter(u, "label_coin", true, 130, 755));
  root.add(u.round("button_add_life", "@heart", kRed, 52).at(330, 755));
  root.add(u.round("button_setting", "@gear", kBlue, 60).at(440, 755));
  return {std::move(root), 0};
}

Layout dialog_facebook_login(Ui& u) {
  Dialog d = dialog(u, "node_facebook_login", "CONNECT", 400, 300, hex(0xBBDEFB));
  d.panel.add(close_button(u, d));
  d.panel.add(u.text("", "Play with friends!", 24).at(200, 180));
  d.panel.add(u.button("button_facebook_login", "@facebook|LOG IN", kFacebook, 220, 70).at(200, 70));
  return finish(d);
}

Layout dialog_setting(Ui& u) {
  Dialog d = dialog(u, "node_setting", "SETTINGS", 420, 460, hex(0xD1C4E9));
  d.panel.add(close_button(u, d));
  d.panel.add(u.round("button_music", "@music", kBlue, 72).at(90, 350));
  d.panel.add(u.round("button_music2", "@music_off", hex(0x78909C), 72).at(90, 350).hidden());
  d.panel.add(u.round("button_sound", "@sound", kBlue, 72).at(170, 350));
  d.panel.add(u.round("button_sound2", "@sound_off", hex(0x78909C), 72).at(170, 350).hidden());
  d.panel.add(u.round("button_help", "@help", kOrange, 72).at(250, 350));
  d.panel.add(u.round("button_rate", "@star", kOrange, 72).at(330, 350));
  d.panel.add(u.button("button_leaderboard", "@bars|RANKING", kPurple, 240, 64).at(210, 250));
  N social = u.node("panel_pub2");
  social.at(0, 0);
  // Three buttons share one place, for logging in, logging in with a reward and logging out; the
  // plain one is visible at first. They sit in a group of their own, which can be hidden as a
  // whole.
  social.add(u.button("button_facebook_login", "@facebook|LOG IN", kFacebook, 240, 64).at(210, 150));
  social.add(u.button("button_facebook_login_coin", "@facebook|LOG IN +50", kFacebook, 240, 64).at(210, 150).hidden());
  social.add(u.button("button_facebook_logout", "@facebook|LOG OUT", hex(0x78909C), 240, 64).at(210, 150).hidden());
  social.add(u.frame_sprite("sprite_coin_50", "coin1.png").at(350, 170).scale(0.8f));
  d.panel.add(std::move(social));
  return finish(d);
}

Layout dialog_help(Ui& u) {
  Dialog d = dialog(u, "node_help", "HOW TO PLAY", 420, 420, hex(0xFFF9C4));
  d.panel.add(close_button(u, d));
  // All seven pages lie on one spot with the first visible. Each needs a sheet picture help_1.png
  // to help_7.png, or frame_sprite throws.
  for (int k = 1; k <= 7; ++k) {
    N page = u.frame_sprite("help_page" + std::to_string(k), "help_" + std::to_string(k) + ".png");
    page.at(210, 230);
    if (k > 1) page.hidden();
    d.panel.add(std::move(page));
  }
  d.panel.add(u.button("button_next", "@play|NEXT", kBlue, 170, 64).at(210, 60));
  // OK takes the place of NEXT, so a screen switches between them instead of moving a button.
  d.panel.add(u.button("button_ok", "@check|OK", kGreen, 170, 64).at(210, 60).hidden());
  return finish(d);
}

Layout dialog_select(Ui& u) {
  Dialog d = dialog(u, "node_select", "LEVEL 1", 420, 500, hex(0xFFE0B2));
  d.panel.add(close_button(u, d));
  // The panel is taller than the goal dialog's, so the goals and their caption are placed by
  // arguments: 370 and 290 here against 150 and 60 there.
  goal_area(u, d, 370, 290, 26);
  N social = u.node("panel_pub2");
  // The friend list and the two log-in buttons are alternatives in the same area, and the list is
  // what shows at first.
  N list = u.node("node_facebook_list");
  for (int k = 1; k <= 3; ++k) {
    // A neutral head and shoulders in a frame, drawn once and used three times. The numbers in the
    // names start at 1 here, for frames and scores alike, at x 100, 210 and 320.
    list.add(u.sprite("facebook_icon_frame_" + std::to_string(k), u.w.pic("face_frame", [] {
                    Canvas c(70, 70);
                    c.fill(box({35, 35}, 32, 32, 10), solid(hex(0xFFFFFF)));
                    c.fill(outline(box({35, 35}, 32, 32, 10), 4), solid(kFacebook));
                    c.fill(circle({35, 28}, 12), solid(hex(0xB0BEC5)));
                    c.fill(ellipse({35, 60}, 20, 14), solid(hex(0xB0BEC5)));
                    return c;
                  })).at(100.f + (k - 1) * 110, 200));
    list.add(u.text("label_score" + std::to_string(k), "0", 18).at(100.f + (k - 1) * 110, 152));
  }
  list.add(u.button("button_facebook_invite", "@facebook|INVITE", kFacebook, 160, 56).at(210, 110));
  social.add(std::move(list));
  social.add(u.button("button_facebook_login", "@facebook|LOG IN", kFacebook, 200, 60).at(120, 150).hidden());
  social.add(u.button("button_facebook_login_coin", "@facebook|LOG IN +50", kFacebook, 200, 60).at(120, 150).hidden());
  social.add(u.frame_sprite("sprite_coin_50", "coin1.png").at(220, 170).scale(0.7f).hidden());
  d.panel.add(std::move(social));
  d.panel.add(u.button("button_play", "@play|PLAY", kGreen, 220, 76).at(210, 60));
  return finish(d);
}

Layout dialog_login_dailytask(Ui& u) {
  Dialog d = dialog(u, "node_dailytask", "DAILY TASKS", 440, 480, hex(0xC8E6C9));
  d.panel.add(close_button(u, d));
  // One row per task kind, in the kinds' order: wins, plays, booster uses, 3-star wins.
  const char* tasks[4] = {"Win levels", "Play levels", "Use boosters", "Win with 3 stars"};
  for (int k = 0; k < 4; ++k) {
    // The rows are 70 apart, at 370, 300, 230 and 160. The parts of a row are placed relative to
    // it.
    float y = 370.f - k * 70;
    N t = u.node("task_type" + std::to_string(k));
    t.at(0, y);
    t.add(u.sprite("", u.w.pic("task_row", [] {
                Canvas c(380, 60);
                c.fill(box({190, 30}, 188, 28, 14), solid(hex(0xFFFFFF, 0.6f)));
                return c;
              })).at(220, 0));
    t.add(u.text("", tasks[k], 20).at(140, 0));
    // Wins and plays show the progress against the target, 3-star wins the progress only, booster uses neither.
    t.add(u.text("label_real_" + std::to_string(k), "0", 22).at(310, 0));
    // The slash has no name by which a screen could hide it, so it is left out here for the last
    // two rows. Both number labels exist in all four.
    if (k < 2) t.add(u.text("", "/", 22).at(340, 0));
    t.add(u.text("label_target_" + std::to_string(k), "10", 22).at(370, 0));
    d.panel.add(std::move(t));
  }
  d.panel.add(u.button("button_get_it", "@gift|GET IT", kGreen, 200, 70).at(220, 60));
  return finish(d);
}

Layout dialog_login_stargiftbag(Ui& u) {
  Dialog d = dialog(u, "node_stargiftbag", "STAR GIFT", 420, 400, hex(0xFFF9C4));
  d.panel.add(close_button(u, d));
  // The rewards are laid on "panel_pub1" in a row at y 52, above the get button.
  N pub = u.node("panel_pub1");
  // The group is raised by 80, so the star at 220 stands at 300 on the panel, and a reward at y 52
  // at 132, clear of the button at 60.
  pub.at(0, 80);
  pub.add(u.frame_sprite("", "target_score.png").at(210, 220));
  pub.add(u.text("label_real", "0", 30).at(170, 150));
  pub.add(u.text("", "/", 30).at(210, 150));
  pub.add(u.text("label_target", "30", 30).at(250, 150));
  d.panel.add(std::move(pub));
  d.panel.add(u.button("button_get_it", "@gift|GET IT", kGreen, 200, 70).at(210, 60));
  return finish(d);
}

Layout dialog_thanks(Ui& u) {
  Dialog d = dialog(u, "node_thanks", "THANK YOU!", 400, 340, hex(0xF8BBD0));
  N pub = u.node("panel_pub1");
  pub.add(u.node("node_spine").at(200, 130));
  d.panel.add(std::move(pub));
  d.panel.add(u.button("button_get_it", "@gift|GET IT", kGreen, 200, 70).at(200, 50));
  return finish(d);
}

// What the shops' packs hold and cost, as their rows show them (the store products of the economy).
struct ShopPack {
  const char* amount;
  const char* price;
};
const ShopPack kCoinPacks[6] = {{"100", "$3"},   {"220", "$5"},   {"500", "$9"},
                                {"1000", "$15"}, {"2000", "$25"}, {"3000", "$29"}};
const ShopPack kLivesPacks[4] = {{"x10", "FREE"}, {"x25", "$1"}, {"x60", "$3"}, {"x100", "$5"}};
const ShopPack kDiscountPacks[6] = {{"110", "FREE"}, {"240", "$4"},   {"560", "$9"},
                                    {"1400", "$19"}, {"5625", "$49"}, {"12750", "$99"}};

Layout dialog_coins(Ui& u) {
  Dialog d = dialog(u, "node_coins", "COIN SHOP", 440, 560, hex(0xFFE0B2));
  d.panel.add(close_button(u, d));
  d.panel.add(coin_counter(u, "label_coin", true, 150, 470));
  for (int k = 0; k < 6; ++k) {
    // Six rows, 62 apart, from 400 down to 90; the buttons are 54 high, which leaves 8 between
    // them.
    float y = 400.f - k * 62;
    d.panel.add(u.sprite("", "pic/icon_coin.png").at(80, y).scale(0.7f));
    d.panel.add(u.text("", kCoinPacks[k].amount, 22).at(160, y));
    d.panel.add(u.button("button_buy_price" + std::to_string(k), kCoinPacks[k].price, kGreen, 150, 54).at(330, y));
  }
  return finish(d);
}

Layout dialog_buylives(Ui& u) {
  Dialog d = dialog(u, "node_buylives", "LIVES", 420, 420, hex(0xFFCDD2));
  d.panel.add(close_button(u, d));
  for (int k = 0; k < 4; ++k) {
    // Four rows from 320 down to 110. The heart is written for the first row and reused by the
    // others.
    float y = 320.f - k * 70;
    d.panel.add(u.sprite("", u.w.pic("heart_icon", [] { return badge_picture("@heart", kRed, 52, 52); })).at(80, y));
    d.panel.add(u.text("", kLivesPacks[k].amount, 24).at(150, y));
    d.panel.add(u.button("button_buy_price" + std::to_string(k), kLivesPacks[k].price, kGreen, 150, 54).at(320, y));
  }
  return finish(d);
}

Layout dialog_buy_discount(Ui& u) {
  Dialog d = dialog(u, "node_discount", "SPECIAL OFFER", 440, 560, hex(0xE1BEE7));
  d.panel.add(close_button(u, d));
  // One offer shows at a time, in the same place, with its own buy button.
  for (int k = 0; k < 6; ++k) {
    N offer = u.node("node_discount" + std::to_string(k));
    // A group at the origin lets its children use the panel's coordinates directly.
    offer.at(0, 0);
    offer.add(u.sprite("", u.w.pic("sale_tag", [] { return badge_picture("SALE", kRed, 120, 60); })).at(220, 400));
    offer.add(u.sprite("", "pic/icon_coin.png").at(150, 290));
    offer.add(u.text("", kDiscountPacks[k].amount, 40).at(260, 290));
    offer.add(u.button("button_buy_price" + std::to_string(k), kDiscountPacks[k].price, kGreen, 200, 70).at(220, 150));
    d.panel.add(std::move(offer));
  }
  return finish(d);
}

Layout dialog_buytool(Ui& u) {
  Dialog d = dialog(u, "node_buytool", "BOOSTER", 400, 380, hex(0xD1C4E9));
  d.panel.add(close_button(u, d));
  d.panel.add(u.sprite("sprite_magic", "csb_ui1/pic/buytool_.png").at(200, 230));
  d.panel.add(u.sprite("", "pic/icon_coin.png").at(150, 140).scale(0.6f));
  d.panel.add(u.bmtext("label_coins", "100").at(220, 140));
  d.panel.add(u.button("button_buy", "@cart|BUY", kGreen, 180, 66).at(200, 55));
  return finish(d);
}

// The prizes are children of the pie, so turning "panel_pie" turns them along. The pointer is a
// child of "node_panel_tiger" and stays still; it is added later and so lies over the pie.
Layout dialog_tiger(Ui& u) {
  Dialog d = dialog(u, "node_tiger", "LUCKY WHEEL", 440, 560, hex(0xFFF9C4));
  d.panel.add(close_button(u, d));
  N tiger = u.node("node_panel_tiger");
  tiger.at(220, 300);
  N pie = u.sprite("panel_pie", u.w.pic("pie", [] {
    Canvas c(340, 340);
    for (int k = 0; k < 8; ++k) {
      // Wedge k is centred on k * 45 - 90 degrees, and the 22.5 is half a wedge. With y down in
      // the picture, -90 is straight up, so wedge 0 is at the top and the numbers run clockwise.
      float a0 = (k * 45 - 90 - 22.5f) * kPi / 180, a1 = a0 + kPi / 4;
      std::vector<P> pts{{170, 170}};
      // The arc is made of eight short straight pieces, nine points after the centre; the polygon
      // closes itself back to the middle.
      for (int s = 0; s <= 8; ++s) {
        float a = a0 + (a1 - a0) * s / 8;
        pts.push_back({170 + 160 * std::cos(a), 170 + 160 * std::sin(a)});
      }
      c.fill(polygon(pts), solid(k % 2 ? hex(0xFFCC80) : hex(0xF48FB1)));
    }
    c.fill(ring({170, 170}, 162, 10), solid(hex(0xFFCA28)));
    return c;
  }));
  const char* prize[8] = {"tiger/tiger_c_01.png", "tiger/tiger_h_01.png", "tiger/tiger_c_02.png", "tiger/tiger_d_01.png",
                          "tiger/tiger_c_03.png", "tiger/tiger_h_02.png", "tiger/tiger_c_04.png", "tiger/tiger_a_01.png"};
  for (int k = 0; k < 8; ++k) {
    // In layouts y runs up, so the same clockwise order needs 90 - k * 45: prize 0 is at the top
    // at (170, 280), prize 2 on the right at (280, 170), over the wedges of the same numbers. The
    // rotation by k * 45 turns each picture along with its wedge.
    float a = (90 - k * 45.f) * kPi / 180;
    N s = u.sprite("sprite_" + std::to_string(k), prize[k]);
    s.at(170 + 110 * std::cos(a), 170 + 110 * std::sin(a)).rot(k * 45.f);
    pie.add(std::move(s));
  }
  tiger.add(std::move(pie));
  tiger.add(u.sprite("", u.w.pic("pie_pointer", [] {
                 Canvas c(50, 70);
                 // The tip is at the bottom of the picture. With the 70 high pointer centred 175
                 // above the middle of the pie, it ends at 142, inside the outer radius of 160.
                 c.candy(polygon({{25, 68}, {4, 20}, {46, 20}}), kRed, {20, 30}, 50, 3);
                 c.candy(circle({25, 20}, 18), kRed, {20, 14}, 30, 3);
                 return c;
               })).at(0, 175));
  d.panel.add(std::move(tiger));
  // The free spin and the paid one have separate buttons side by side, and the price label stands
  // above the paid one.
  d.panel.add(u.button("button_spin", "@play|SPIN", kGreen, 170, 64).at(120, 60));
  d.panel.add(u.button("button_spin_buy", "@coin|SPIN", kOrange, 170, 64).at(320, 60));
  d.panel.add(u.text("lable_price_tiger", "100", 22).at(320, 110));
  return finish(d);
}

}  // namespace

// Every layout file of the pack and the function that builds it. The pictures they share are drawn by the
// first layout that uses them.
void write_layouts(const std::string& root) {
  // The Ui keeps a reference to the Writer, so w has to be made first and outlive u. Using one
  // pair for all the layouts is what makes the pictures shared.
  Writer w(root);
  Ui u{w};
  const RGBA white = hex(0xFFFFFF);
  // The game screen.
  w.layout("csb_ui1/panel_target.csb", panel_target(u));
  w.layout("csb_ui1/ad_target/dialog_ad_gift.csb", dialog_ad_gift(u));
  w.layout("csb_ui1/ad_target/effect_lihe.csb", effect_lihe(u));
  w.layout("csb_ui1/effect_word_readygo.csb", effect_word_readygo(u));
  w.layout("csb_ui1/effect_word_succ.csb", word_movie(u, {"LEVEL", "COMPLETE!"}, white, hex(0xA5D6A7)));
  w.layout("csb_ui1/effect_word_bonustime.csb", word_movie(u, {"BONUS TIME!"}, hex(0xFFF59D), hex(0xFF9800)));
  for (int level = 1; level <= 4; ++level)
    w.layout("csb_ui1/effect_word_combo_" + std::to_string(level) + ".csb", effect_word_combo(u, level));
  w.layout("csb_ui1/effect_word_nomovemoves.csb", word_movie(u, {"NO MORE", "MOVES"}, white, hex(0xEF9A9A)));
  w.layout("csb_ui1/effect_word_nomoretime.csb", word_movie(u, {"NO MORE", "TIME"}, white, hex(0xEF9A9A)));
  w.layout("csb_ui1/effect_word_nomorematch.csb", word_movie(u, {"NO MORE", "MATCHES"}, white, hex(0xB3E5FC)));
  w.layout("csb_ui1/effect_word_noway.csb", word_movie(u, {"SHUFFLE!"}, white, hex(0xB3E5FC)));
  w.layout("csb_ui1/panel_up.csb", panel_up(u));
  w.layout("csb_ui1/movie1/bug_failing.csb", bug_failing(u));
  w.layout("csb_ui1/dialog_succ.csb", dialog_result(u, true, false));
  w.layout("csb_ui1/dialog_fail.csb", dialog_result(u, false, false));
  w.layout("csb_ui1/dialog_succ_oriad.csb", dialog_result(u, true, true));
  w.layout("csb_ui1/dialog_fail_oriad.csb", dialog_result(u, false, true));
  w.layout("csb_ui1/node_stars_par.csb", node_stars_par(u));
  w.layout("csb_ui1/dialog_pause.csb", dialog_pause(u, false));
  w.layout("csb_ui1/dialog_pause_oriad.csb", dialog_pause(u, true));
  w.layout("csb_ui1/dialog_outmove.csb", dialog_out_of(u, true));
  w.layout("csb_ui1/dialog_outtime.csb", dialog_out_of(u, false));
  w.layout("csb_ui1/dialog_continue_video.csb", dialog_continue_video(u));
  w.layout("csb_ui1/dialog_rate.csb", dialog_rate(u));
  // Effects on the board.
  w.layout("csb_effect1/effect_door.csb", effect_door(u));
  w.layout("csb_effect1/effect_bomb.csb", effect_bomb(u));
  w.layout("csb_effect1/effect_same_exp.csb", effect_same_exp(u));
  w.layout("csb_effect1/effect_hecheng.csb", effect_hecheng(u));
  // Ten files, -1 and 8 included, so that a file exists for the white beam at both ends of the
  // colour range.
  for (int n = -1; n <= 8; ++n)
    w.layout("csb_effect1/effect_shubaozha_" + std::to_string(n) + ".csb", effect_shubaozha(u, n));
  w.layout("csb_ui1/movie1/bingdu1.csb", bug_overlay(u, 1));
  w.layout("csb_ui1/movie1/bingdu2.csb", bug_overlay(u, 2));
  w.layout("csb_ui1/movie1/bug_normal.csb", bug_overlay(u, 3));
  // The front end.
  w.layout("csb_ui1/panel_loading.csb", panel_loading(u));
  w.layout("csb_ui1/panel_menu.csb", panel_menu(u));
  w.layout("csb_ui_dialog/dialog_login.csb", dialog_sign_in(u, false));
  w.layout("csb_ui_dialog/dialog_daily.csb", dialog_sign_in(u, true));
  w.layout("csb_ui1/panel_map.csb", panel_map(u, false));
  w.layout("csb_ui1/panel_map_little.csb", panel_map(u, true));
  w.layout("csb_ui1/panel_map_up.csb", panel_map_up(u));
  w.layout("csb_ui_dialog/dialog_facebook_login.csb", dialog_facebook_login(u));
  w.layout("csb_ui1/dialog_setting.csb", dialog_setting(u));
  w.layout("csb_ui1/dialog_help.csb", dialog_help(u));
  w.layout("csb_ui1/dialog_select.csb", dialog_select(u));
  w.layout("csb_ui1/dialog_login_dailytask.csb", dialog_login_dailytask(u));
  w.layout("csb_ui1/dialog_login_stargiftbag.csb", dialog_login_stargiftbag(u));
  w.layout("csb_ui_dialog/dialog_thanks.csb", dialog_thanks(u));
  // The shop.
  w.layout("csb_ui1/dialog_coins.csb", dialog_coins(u));
  w.layout("csb_ui1/dialog_buylives.csb", dialog_buylives(u));
  w.layout("csb_ui1/dialog_buy_discount.csb", dialog_buy_discount(u));
  w.layout("csb_ui1/dialog_buytool.csb", dialog_buytool(u));
  w.layout("csb_ui1/dialog_tiger.csb", dialog_tiger(u));
}

}  // namespace gen
