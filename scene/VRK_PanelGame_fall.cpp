// The move driver's fall: the steps' fall moves the model and records each piece's path; the candy
// sprites move with their pieces in `sp_candy` and then play their paths.
#include "model/PlayTrace.h"
#include "model/VRK_CandyManager.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_SpriteCandy.h"

namespace {

// A fall runs in two passes. The model settles first, while on_fell keeps `sp_candy` in step with
// it; then the track of each cell goes to the sprite now standing there, which animates it.
// VRK_of_reset_symbols_position later pulls resting sprites back onto their cell centres.
constexpr float kSnapDistance = 0.01f;

}  // namespace

void VRK_PanelGame::do_down() {
  play_trace::fall();
  VRK_do_down_exec();
  do_down_step2();
}

void VRK_PanelGame::VRK_do_down_exec() {
  // Old paths go first, so a sprite that gets no track this time keeps none from an earlier fall.
  for (auto& row : sp_candy) {
    for (VRK_SpriteCandy* candy : row) {
      if (candy) candy->down_path.clear();
    }
  }
  fall();
  const bool single = fall_single();
  for (int r = 0; r < g->screen->rows; ++r) {
    for (int c = 0; c < g->screen->cols; ++c) {
      const Track& t = tracks[r][c];
      VRK_SpriteCandy* candy = candy_at(VRK_CellPoint{r, c});
      if (t.path.empty() || !candy) continue;
      candy->down_path = t.path;
      candy->hidden_rows = t.hidden_rows;
      candy->hidden_start = t.hidden_start;
      candy->VRK_do_down_path(single);
    }
  }
}

void VRK_PanelGame::on_fell(const VRK_CellPoint& from, const VRK_CellPoint& to) {
  VRK_SpriteCandy*& source = sp_candy[from.row][from.col];
  VRK_SpriteCandy*& target = sp_candy[to.row][to.col];
  // A different sprite still in the landing cell leaves its parent now, before the next line
  // overwrites the pointer to it.
  if (target && target != source) target->remove_from_parent(true);
  target = source;
  source = nullptr;
}

void VRK_PanelGame::VRK_of_reset_symbols_position() {
  // Moving sprites are off-centre on purpose; snapping one would cut its animation short.
  if (is_downing() || is_jumping()) return;
  for (int r = 0; r < static_cast<int>(sp_candy.size()); ++r) {
    for (int c = 0; c < static_cast<int>(sp_candy[r].size()); ++c) {
      VRK_SpriteCandy* candy = sp_candy[r][c];
      if (!candy) continue;
      const plat::Vec2 at = cell_centre(r, c);
      const plat::Vec2 now = candy->position();
      if (std::abs(now.x - at.x) > kSnapDistance || std::abs(now.y - at.y) > kSnapDistance) candy->set_position(at);
    }
  }
}

bool VRK_PanelGame::is_downing() const { return any_candy(&VRK_SpriteCandy::downing); }
bool VRK_PanelGame::is_downing_2() const { return any_candy(&VRK_SpriteCandy::downing_2); }
bool VRK_PanelGame::is_jumping() const { return any_candy(&VRK_SpriteCandy::jumping); }
