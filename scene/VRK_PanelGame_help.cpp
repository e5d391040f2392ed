// The board panel's idle hint and tutorial overlay.
#include <string>
#include <vector>

#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyScreenClear.h"
#include "plat/action.h"
#include "plat/clipping_node.h"
#include "plat/director.h"
#include "plat/draw_node.h"
#include "plat/sprite.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_SpriteCandy.h"
#include "toolkit/PF.h"
#include "toolkit/ui/PUI.h"

namespace {

// Counts idle ticks until it wobbles the pieces of a suggested move, and shows the tutorial as a
// dark cover with holes, a picture frame and a moving hand. VRK_of_create_help builds the cover
// first, because the frame's height depends on the highest row opened in it. `help_cover` holds
// the darkness, `help_layer` the frame and hand one z above it. of_help_end takes both down and,
// when the level teaches a booster, builds cover and hand anew for the state that booster is in.
constexpr int kHintTicks = 4;
constexpr int kTutorialHintTicks = 2;
constexpr int kCoverZ = 10;
constexpr int kHelpLayerZ = 11;
constexpr float kButtonMargin = 10;
constexpr const char* kPictureFolder = "csb_ui1/pic/";
constexpr const char* kHandFrame = "help_hand.png";

// The booster the level teaches, or null.
VRK_VRK_CandyMagicOne* taught_booster() {
  if (!g || !g->screen || !g->magic || g->screen->helping_magic_gaming.empty()) return nullptr;
  return g->magic->of_get_magic(g->screen->helping_magic_gaming);
}

// The bottom bar's button of a booster, or null while the bar has set none.
plat::Node* booster_button(const VRK_VRK_CandyMagicOne* booster) {
  return booster ? booster->bar_button.item : nullptr;
}

// A point of `from`'s space in `to`'s space, through world space.
plat::Vec2 convert(const plat::Node* from, plat::Vec2 p, const plat::Node* to) {
  return to->to_node(from->to_world(p));
}

}  // namespace

void VRK_PanelGame::do_help_next_points() {
  if (!g || !g->screen || locked) return;
  // A total below 1 means the limit is not in play, so what is left of it is ignored: 20 total
  // with 0 left stops the hint, 0 total with 0 left does not.
  if (g->moves_total >= 1 && g->moves_left < 1) return;
  if (g->time_total >= 1 && g->time_left < 1) return;
  ++idle_seconds;
  if (idle_seconds != (g->screen->help_on ? kTutorialHintTicks : kHintTicks)) return;
  idle_seconds = 0;
  for (const VRK_CellPoint& p : g->screen->clear->VRK_of_get_help_points()) {
    if (!g->screen->is_on_board(p.row, p.col)) continue;
    VRK_SpriteCandy* candy = sp_candy[p.row][p.col];
    if (!candy) continue;
    // The angles are absolute, so the swing has to end at 0 to leave the piece upright after its
    // 1.2 seconds.
    candy->run_action(plat::act::seq(plat::act::rotate_to(0.2, 30), plat::act::rotate_to(0.4, -30),
                                     plat::act::rotate_to(0.4, 30), plat::act::rotate_to(0.2, 0)));
  }
}

void VRK_PanelGame::VRK_of_create_help() {
  if (!g || !g->screen || !g->screen->help_on) return;
  const std::int32_t highest = VRK_of_create_help_black_cell();
  if (!help_layer) help_layer = VRK_of_init_back_create_batch_new("help", kHelpLayerZ, false);
  VRK_of_create_help_hand();

  plat::Sprite* frame = plat::Sprite::create_with_frame_name("help_page_frame.png");
  frame->set_anchor({0.5f, 0});
  // The bottom edge sits half a cell above the highest opened row: row 3 ends at 4 cell heights
  // and the frame starts at 4.5. With no row opened, -1 gives 0.5.
  frame->set_position(230, (static_cast<float>(highest) + 1.5f) * cell_height);
  help_layer->add_child(frame, 2);

  std::string& picture = g->screen->help_png_begin;
  // `picture` is a reference, so the folder is cut from the screen's own string and a later call
  // starts from the bare frame name.
  PF::replaceall(picture, kPictureFolder, "");
  plat::Sprite* image = plat::Sprite::create_with_frame_name(picture);
  const plat::Size size = frame->content_size();
  image->set_position(size.width / 2, size.height / 2);
  frame->add_child(image, 1);
}

// Returns the highest row opened, or -1 when the mask opens none; the hole for a booster button
// does not count.
std::int32_t VRK_PanelGame::VRK_of_create_help_black_cell() {
  if (!g || !g->screen) return -1;
  VRK_CandyScreen& board = *g->screen;
  const plat::Size visible = plat::Director::instance().visible_size();
  plat::DrawNode* stencil = plat::DrawNode::create();
  plat::ClippingNode* cover = plat::ClippingNode::create(stencil);
  cover->set_content_size(visible);
  cover->set_anchor({0, 0});
  cover->set_position(origin);
  // Inverted clipping draws the dark picture outside the stencil, so each rectangle added to the
  // stencil becomes a hole.
  cover->set_inverted(true);
  // The cover joins the board before any point is converted, since its place in world space
  // depends on its parent.
  board_root->add_child(cover, kCoverZ);
  help_cover = cover;

  const plat::Color4F white{1, 1, 1, 1};
  VRK_VRK_CandyMagicOne* booster = taught_booster();
  if (plat::Node* button = booster_button(booster)) {
    const plat::Size b = button->content_size();
    stencil->draw_solid_rect(convert(button, {-kButtonMargin, -kButtonMargin}, cover),
                             convert(button, {b.width + kButtonMargin, b.height + kButtonMargin}, cover), white);
    // Once the booster waits for its tap, its target cells join the mask and the loop below opens
    // them along with the button.
    if (booster->doing_wait_touch) {
      for (const VRK_CellPoint& p : board.helping_magic_points) {
        if (board.is_on_board(p.row, p.col)) board.help_mask[p.row][p.col] = 1;
      }
    }
  }

  std::int32_t highest = -1;
  const bool lesson = !board.helping_magic_gaming.empty();
  for (int row = 0; row < board.rows; ++row) {
    for (int col = 0; col < board.cols; ++col) {
      if (board.help_mask[row][col] != 1) continue;
      const plat::Vec2 low{static_cast<float>(col) * cell_width, static_cast<float>(row) * cell_height};
      stencil->draw_solid_rect(low, {low.x + cell_width, low.y + cell_height}, white);
      // A booster lesson uses up its mask, so the next cover opens just the cells marked after
      // this one. Without a lesson the mask stays.
      if (lesson) board.help_mask[row][col] = 0;
      highest = row;
    }
  }

  // The dark picture reaches beyond the screen on every side.
  const plat::Vec2 a = cover->to_node({0, -visible.height / 2});
  const plat::Vec2 b = cover->to_node({visible.width, 1.5f * visible.height});
  PUI::VRK_of_create_sprite_by_rect(cover, plat::Rect(a.x, a.y, b.x - a.x, b.y - a.y), "tex/black_tex.png", 1);
  return highest;
}

void VRK_PanelGame::VRK_of_create_help_hand() {
  if (!g || !g->screen || g->screen->helping_magic_gaming.empty()) return;
  if (!help_layer) help_layer = VRK_of_init_back_create_batch_new("help", kHelpLayerZ, false);
  VRK_VRK_CandyMagicOne* booster = taught_booster();
  plat::Node* button = booster_button(booster);
  if (!button) return;

  plat::Vec2 at;
  if (booster->doing_wait_touch) {
    // The first booster point that is not the cell already chosen.
    const VRK_CellPoint chosen = selected.empty() ? VRK_CellPoint{-1, -1} : selected.front();
    const VRK_CellPoint* target = nullptr;
    for (const VRK_CellPoint& p : g->screen->helping_magic_points) {
      // With points (2,3) and (2,4) and (2,3) already selected, the hand moves on to (2,4). If no
      // other point is left, `target` stays null and no hand appears.
      if (selected.empty() || !(p == chosen)) {
        target = &p;
        break;
      }
    }
    if (!target || !g->screen->is_on_board(target->row, target->col)) return;
    at = cell_centre(target->row, target->col);
  } else {
    const plat::Size b = button->content_size();
    at = convert(button, {0.4f * b.width, 0.5f * b.height}, help_layer);
  }
  plat::Sprite* hand = plat::Sprite::create_with_frame_name(kHandFrame);
  hand->set_anchor({0, 1});
  hand->set_position(at);
  help_layer->add_child(hand, 1);
  // The jump lands where it starts, so the hand bobs in place once a second.
  hand->run_action(plat::act::repeat_forever(plat::act::jump_to(1.0, at, -10, 1)));
}

void VRK_PanelGame::of_help_end() {
  if (!g || !g->screen) return;
  g->screen->help_on = false;
  if (help_cover) {
    help_cover->remove_from_parent();
    help_cover = nullptr;
  }
  if (help_layer) {
    help_layer->run_action(plat::act::seq(plat::act::fade_out(0.1), plat::act::remove_self()));
    // The old layer is still fading out, so the pointer is dropped at once; otherwise
    // VRK_of_create_help_hand would add the new hand to a layer about to remove itself.
    help_layer = nullptr;
  }
  if (!g->screen->helping_magic_gaming.empty()) {
    VRK_of_create_help_black_cell();
    VRK_of_create_help_hand();
  }
}

// The tutorial is stuck when no help point that may be clicked has an action left; an empty list
// counts as stuck too.
bool VRK_PanelGame::is_help_stuck() const {
  if (!g || !g->screen || !g->screen->help_on) return false;
  VRK_CandyScreen& board = *g->screen;
  for (const VRK_CellPoint& p : board.help_points) {
    if (!board.VRK_of_check_help_region_can_clicked(p.row, p.col)) continue;
    VRK_CellPoint partner;
    // One usable point is enough to go on. `partner` is filled only because the call needs it.
    if (board.clear->of_get_action_2(p.row, p.col, partner) != clear_none) return false;
  }
  return true;
}

bool VRK_PanelGame::of_help_end_when_stuck() {
  if (!is_help_stuck()) return false;
  of_help_end();
  return true;
}
