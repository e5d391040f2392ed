/*
 * Builds a fixed demo scene: sprite sheets are loaded first because later sprites are made from
 * their frame names, then a scaled stage receives the top panel, board, labels and particles.
 * Piece names come from a table with a formula for its gaps, and the sprites made from them sit
 * under one clipping node. The touch layer gets that same node, so a tap searches its children,
 * shrinks the one hit and adds a burst beside it. The caller receives the scene and a pointer to
 * the large burst.
 */
#include "plat/showcase.h"

#include <algorithm>
#include <string>

#include "plat/action.h"
#include "plat/audio.h"
#include "plat/clipping_node.h"
#include "plat/event.h"
#include "plat/layer.h"
#include "plat/label.h"
#include "plat/layout.h"
#include "plat/particle_system.h"
#include "plat/progress_timer.h"
#include "plat/scene.h"
#include "plat/skeleton.h"
#include "plat/sprite.h"
#include "plat/sprite_frame.h"
#include "plat/ui.h"

namespace plat {

namespace {

constexpr int kRows = 9, kCols = 9;

// The pieces of the board, row by row from the bottom: a colour 0..5, or a named piece.
std::string piece_at(int r, int c) {
  // Row 0 is the bottom row, so this table reads upside down against the screen. An empty string
  // leaves the cell to the colour formula below.
  static const char* const specials[kRows][kCols] = {
      {"", "", "stone2.png", "", "", "", "", "f12.png", ""},
      {"", "row_tool.png", "", "", "egg3.png", "", "", "", ""},
      {"", "", "", "same.png", "", "", "col_tool.png", "", ""},
      {"", "", "", "", "", "", "", "", "luck1.png"},
      {"target_bomb.png", "", "", "", "wheel.png", "", "", "", ""},
      {"", "", "", "", "", "", "bird0.png", "", ""},
      {"", "move_stone_bug.png", "", "stone5.png", "", "", "", "", "f13.png"},
      {"", "", "", "", "", "stone_oil.png", "", "", ""},
      {"cake_left_top2.png", "cake_right_top2.png", "", "", "", "", "move_stone1.png", "", ""},
  };
  // These two cells are empty in the table and would otherwise become colour pieces; they complete
  // the two-by-two cake whose top halves are in row 8.
  if (r == 7 && c == 0) return "cake_left_bottom2.png";
  if (r == 7 && c == 1) return "cake_right_bottom2.png";
  std::string s = specials[r][c];
  if (!s.empty()) return s;
  std::string candy = "f";
  // Fixed arithmetic in place of random numbers gives the same board on every run. For row 2,
  // column 4: 14 + 12 + 8 % 5 = 29, and 29 % 6 = 5, so the piece is f5.png.
  candy += std::to_string((r * 7 + c * 3 + (r * c) % 5) % 6);
  return candy + ".png";
}

// Taps on the board pop the piece under them with a burst of its colour (the window shows it live).
class BoardTaps : public Layer {
 public:
  // Parent of the tappable pieces. It must be set before the first touch arrives, since the
  // handler reads its children straight away.
  Node* pieces = nullptr;
  // Pops at most one piece per touch and returns true; returns false when the touch hits no idle
  // piece.
  bool on_touch_began(Touch* touch, Event*) override {
    for (Node* piece : pieces->children()) {
      // A piece with a running action is already shrinking, so a second tap on it is ignored until
      // it is gone.
      if (!piece->hit(touch->location) || piece->running_action_count() > 0) continue;
      ParticleSystem* burst = ParticleSystem::create("particle_clear/particle_exp_little.plist");
      std::string frame = "particle_" + piece->as<Sprite>()->frame_name();
      // The rfind test means "starts with": f3.png gives particle_f3.png, while stone2.png falls
      // back to the star. If the chosen frame is not found, set_texture is skipped.
      if (SpriteFrame* f = SpriteFrameCache::instance().find(frame.rfind("particle_f", 0) == 0 ? frame : "particle_star_light.png"))
        burst->set_texture(f->texture(), f->rect());
      burst->set_auto_remove_on_finish(true);
      // The touch location is converted into the clipping node's space because the burst becomes
      // its child, and so is clipped to the cells too.
      burst->set_position(pieces->to_node(touch->location));
      pieces->add_child(burst, 5);
      piece->run_action(act::seq(act::scale_to(0.15, 0), act::remove_self()));
      Audio::instance().play_effect("music/sound_pop_star.ogg");
      // Leaving here ends the loop right after add_child has changed the node whose children it
      // walks.
      return true;
    }
    return false;
  }
};

}  // namespace

Showcase make_showcase(Size visible) {
  auto& frames = SpriteFrameCache::instance();
  for (const char* sheet : {"tex/candy.plist", "tex/map.plist", "tex/particle_tex.plist", "tex/ui.plist"})
    frames.add_sheet(sheet);
  // Smoothing is set on the texture, not on the frame, so it affects everything drawn from that
  // texture.
  if (SpriteFrame* cell = frames.find("map_cell_1.png"); cell && cell->texture()) cell->texture()->set_smooth(false);

  Showcase out;
  Scene* scene = Scene::create();
  out.scene = scene;
  // Everything but the background is laid out on a 480 x 800 stage scaled to fit the frame.
  const float vw = 480, vh = 800;
  // The smaller ratio keeps the whole stage visible. In a 600 x 800 frame the ratios are 1.25 and
  // 1, so fit is 1 and the stage is centred with 60 units free on each side.
  const float fit = std::min(visible.width / vw, visible.height / vh);
  Node* stage = Node::create();
  stage->set_scale(fit);
  stage->set_position((visible.width - vw * fit) / 2, (visible.height - vh * fit) / 2);
  scene->add_child(stage, 0);

  Sprite* back = Sprite::create("background/back_game.jpg");
  back->set_position(visible.width / 2, visible.height / 2);
  // Width and height are scaled separately, so the picture fills the frame even where the stage
  // leaves margins, at the cost of its proportions.
  back->set_scale(visible.width / back->content_size().width, visible.height / back->content_size().height);
  scene->add_child(back, -1);

  Node* top = Layout::load("csb_ui1/panel_up.csb");
  // Gives y = 544. The board and the radial timer are placed from the same 256, so the three must
  // change together.
  top->set_position(0, vh - 256);
  stage->add_child(top, 2);
  auto find = [top](const char* name) {
    Node* n = top->find_by_name(name);
    // An unknown name yields the panel itself, so children meant for a missing node still land on
    // the panel.
    return n ? n : top;
  };
  if (auto* bar = find("progress_score")->as<LoadingBar>()) bar->set_percent(62);
  if (auto* moves = find("label_moves")->as<BitmapText>()) moves->set_string("18");
  if (auto* score = find("label_score")->as<BitmapText>()) score->set_string("12850");
  // The mascot in its corner of the top bar.
  SkeletonNode* jam = SkeletonNode::create("spine/jam.json", "spine/jam.atlas", 1);
  jam->set_animation(0, "daiji", true);
  jam->set_scale(0.5f);
  find("node_girl")->add_child(jam, 1);
  // Two goals in the goal area, as the game lays them.
  Node* goals = find("panel_target");
  const char* icons[2] = {"f2.png", "jelly1.png"};
  for (int k = 0; k < 2; ++k) {
    Sprite* icon = Sprite::create_with_frame_name(icons[k]);
    icon->set_scale(0.5f);
    // The icons sit at 30% and 70% of the area's width: at x = 60 and 140 if it is 200 wide.
    icon->set_position(goals->content_size().width * (0.3f + 0.4f * k), goals->content_size().height * 0.55f);
    goals->add_child(icon, 1);
    CharMapLabel* count = CharMapLabel::create(k ? "12" : "30", "number/up_number_target.png", 12, 15, '0');
    count->set_position(icon->position().x + 26, icon->position().y - 26);
    goals->add_child(count, 2);
  }

  // The board: a frame of map cells, its outline, then the pieces clipped to the cells.
  const float cell = (vw - 20) / kCols, s = cell / 128;
  Node* board = Node::create();
  // Each cell is 460 / 9, about 51.1 units, so the board is 460 high: y = 544 - 10 - 460 = 74.
  board->set_position(10, vh - 256 - 10 - kRows * cell);
  stage->add_child(board, 1);
  Node* stencil = Node::create();
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      float x = (c + 0.5f) * cell, y = (r + 0.5f) * cell;
      Sprite* bg = Sprite::create_with_frame_name((r + c) % 2 ? "map_cell_1.png" : "map_cell_2.png");
      bg->set_position(x, y);
      bg->set_scale(s);
      board->add_child(bg, 1);
      // The stencil uses the same cell centres as the board, and the clipping node stays at the
      // board's origin, so holes and cells line up.
      Sprite* hole = Sprite::create("pic/white_rect.png", Rect(0, 0, cell, cell));
      hole->set_position(x, y);
      stencil->add_child(hole);
    }
  // Outline: corners at the four board corners, half edges along the sides.
  struct Corner {
    const char* frame;
    int r, c;
    // Chooses which point of the sprite lies on the cell centre: {1, 0} is its lower right corner,
    // so the piece extends up and to the left.
    Vec2 anchor;
  };
  const Corner corners[4] = {{"map_bar_outer_0.png", kRows - 1, 0, {1, 0}},
                             {"map_bar_outer_1.png", kRows - 1, kCols - 1, {0, 0}},
                             {"map_bar_outer_2.png", 0, kCols - 1, {0, 1}},
                             {"map_bar_outer_3.png", 0, 0, {1, 1}}};
  for (const Corner& k : corners) {
    Sprite* sp = Sprite::create_with_frame_name(k.frame);
    sp->set_anchor(k.anchor);
    sp->set_position((k.c + 0.5f) * cell, (k.r + 0.5f) * cell);
    sp->set_scale(s);
    board->add_child(sp, 1);
  }
  auto edge = [&](const char* frame, Vec2 at, Vec2 anchor) {
    Sprite* sp = Sprite::create_with_frame_name(frame);
    sp->set_anchor(anchor);
    sp->set_position(at);
    sp->set_scale(s);
    board->add_child(sp, 1);
  };
  for (int r = 0; r < kRows; ++r) {
    float y = (r + 0.5f) * cell;
    // Each row draws an upper half edge here and a lower half below. The top row omits its upper
    // half and the bottom row its lower half, because the corner sprites cover those stretches.
    if (r < kRows - 1) edge("map_bar_line_0.png", {0, y}, {1, 0}), edge("map_bar_line_2.png", {kCols * cell, y}, {0, 0});
    if (r > 0) edge("map_bar_line_0.png", {0, y}, {1, 1}), edge("map_bar_line_2.png", {kCols * cell, y}, {0, 1});
  }
  for (int c = 0; c < kCols; ++c) {
    float x = (c + 0.5f) * cell;
    // The same scheme along the top and bottom, with a right half here and a left half below.
    if (c < kCols - 1) edge("map_bar_line_1.png", {x, kRows * cell}, {0, 0}), edge("map_bar_line_3.png", {x, 0}, {0, 1});
    if (c > 0) edge("map_bar_line_1.png", {x, kRows * cell}, {1, 0}), edge("map_bar_line_3.png", {x, 0}, {1, 1});
  }
  for (int c = 2; c < 5; ++c) {
    Sprite* jelly = Sprite::create_with_frame_name(c == 3 ? "jelly2.png" : "jelly1.png");
    jelly->set_position((c + 0.5f) * cell, 4.5f * cell);
    jelly->set_scale(s);
    board->add_child(jelly, 2);
  }

  ClippingNode* clip = ClippingNode::create(stencil);
  board->add_child(clip, 6);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      std::string name = piece_at(r, c);
      Sprite* piece = Sprite::create_with_frame_name(name);
      piece->set_position((c + 0.5f) * cell, (r + 0.5f) * cell);
      piece->set_scale(s * 0.92f);
      // The negative x scale mirrors the sprite. It must follow set_scale, which would overwrite
      // it.
      if (name == "bird0.png") piece->set_scale_x(-s * 0.92f);  // facing right
      clip->add_child(piece, 1);
      if (r == 2 && c == 4) {
        Sprite* badge = Sprite::create_with_frame_name("num5.png");
        // Badge positions are in the piece's own unscaled units; as a child, the badge shrinks and
        // disappears with its piece.
        badge->set_position(93, 35);
        piece->add_child(badge, 1);
      }
      if (r == 5 && c == 2) {
        Sprite* lock = Sprite::create_with_frame_name("lock1.png");
        lock->set_position(64, 64);
        piece->add_child(lock, 2);
      }
      if (r == 3 && c == 6) {
        Sprite* plus = Sprite::create_with_frame_name("add5moves.png");
        plus->set_position(80, 30);
        piece->add_child(plus, 1);
      }
    }
  BoardTaps* taps = plat::create<BoardTaps>();
  taps->pieces = clip;
  taps->listen_to_touches();
  scene->add_child(taps, 9);

  Sprite* selected = Sprite::create_with_frame_name("selected_frame.png");
  // The centre of row 4, column 4, where the wheel is. The frame belongs to the board, not the
  // clipping node, so it is neither clipped nor tappable and stays after the wheel is popped.
  selected->set_position(4.5f * cell, 4.5f * cell);
  selected->set_scale(s);
  board->add_child(selected, 7);

  // A row of labels: a character map, a bitmap font and a TrueType text.
  float row = board->position().y - 44;
  CharMapLabel* digits = CharMapLabel::create("2580", "pic_number/number_score2.png", 26, 30, '0');
  digits->set_additional_kerning(-2);
  digits->set_position(80, row);
  stage->add_child(digits, 3);
  BitmapFontLabel* bm = BitmapFontLabel::create("Sweet!", "fonts/font_ui.fnt.json");
  bm->set_position(vw / 2, row);
  stage->add_child(bm, 3);
  TtfLabel* ttf = TtfLabel::create("Level 12", "fonts/font_normal.ttf", 22);
  ttf->set_position(vw - 80, row);
  stage->add_child(ttf, 3);

  // A radial ring round the pause button, and the particle burst over the board.
  Sprite* ring = Sprite::create("csb_ui1/pic_ui1/panel_up_bar.png");
  ProgressTimer* radial = ProgressTimer::create(ring);
  radial->set_reverse_direction(true);
  radial->set_percentage(70);
  radial->set_position(430, vh - 256 + 84);
  radial->set_scale(0.55f);
  stage->add_child(radial, 3);

  ParticleSystem* burst = ParticleSystem::create("particle_clear/particle_exp_big.plist");
  burst->set_total_particles(200);
  burst->set_duration(-1);
  // At 800 a second the limit of 200 is reached in a quarter of a second, well within the
  // two-second life set below.
  burst->set_emission_rate(800);
  burst->set_start_size(22);
  burst->set_start_size_var(8);
  burst->set_end_size(6);
  if (SpriteFrame* f = frames.find("particle_star_light.png")) burst->set_texture(f->texture(), f->rect());
  // With the board at y = 74 and 460 high, this is 74 + 276 = 350, a little above the board's
  // middle.
  burst->set_position(vw / 2, board->position().y + kRows * cell * 0.6f);
  burst->config().additive = true;
  // Long-lived sparks: after a second all 200 are in the air at once.
  burst->config().life = 2;
  burst->config().life_var = 0.1f;
  burst->config().gravity = {0, -150};
  burst->config().speed = 160;
  stage->add_child(burst, 4);
  out.particles = burst;
  return out;
}

}  // namespace plat
