// The game scene in the desktop window under a private X server: a person's click on a cell of the hint
// plays a move, and the score on the HUD changes. Skipped, with a message, where Xvfb (or the host) is
// missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyScreen.h"
#include "model/VRK_CandyScreenClear.h"
#include "model/VRK_CandyTarget.h"
#include "scene/VRK_PanelUp.h"
#include "scene/hud/hud_fixture.h"
#include "scene/layer/layer_fixture.h"
#include "support/xvfb.h"

#ifdef CANDY_HAVE_WINDOW
#include <SDL.h>

#include "plat/window.h"
#endif

// The desktop-bus library keeps a connection buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

class PlayWindow : public layer_test::LayerFixture {};
using hud_test::text_of;

TEST_F(PlayWindow, AClickOnAHintCellPlaysAMoveAndTheScoreChanges) {
#ifndef CANDY_HAVE_WINDOW
  GTEST_SKIP() << "the desktop host is not built (SDL2 or libvorbisfile missing)";
#else
  testing_support::Xvfb x;
  if (!x.start()) GTEST_SKIP() << "Xvfb is not installed (or would not start): no window play test";
  setenv("DISPLAY", x.display().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);

  plat::DesktopWindow window;
  plat::WindowOptions options;
  options.audio = false;
  ASSERT_TRUE(window.open(options)) << window.error();
  VRK_LayerGame* game = open(layer_test::kMoveLevel);
  ASSERT_NE(game, nullptr);

  // The goal intro ends by itself; then the level-start round settles and the board takes taps.
  auto frames_until = [&](auto done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (!window.frame()) return false;
    }
    return done();
  };
  ASSERT_TRUE(frames_until([&] { return game->started && game->panel_game && !game->panel_game->locked; }, 900));

  VRK_PanelGame* board = game->panel_game.get();
  const auto points = g->screen->clear->VRK_of_get_help_points();
  ASSERT_GE(points.size(), 2u);
  const std::int64_t score_before = g->target->progress[VRK_CandyTarget::slot_score];
  const std::int64_t moves_before = g->moves_left;
  const plat::Node* score_label = game->panel_up->label_score;
  ASSERT_NE(score_label, nullptr);
  const std::string shown_before = text_of(score_label);

  // World space has y up from the bottom of the 480 x 800 window; the window's pixels count y down.
  const plat::Vec2 at = board->symbol_root->to_world(board->cell_centre(points[0].row, points[0].col));
  for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(800 - at.y);
    SDL_PushEvent(&e);
  }
  ASSERT_TRUE(frames_until([&] { return board->locked; }, 5)) << "the click started no move";
  EXPECT_EQ(g->moves_left, moves_before - 1);
  ASSERT_TRUE(frames_until([&] { return !board->locked; }, 900));

  EXPECT_GT(g->target->progress[VRK_CandyTarget::slot_score], score_before);
  EXPECT_NE(text_of(score_label), shown_before);
  EXPECT_EQ(text_of(score_label), std::to_string(g->target->progress[VRK_CandyTarget::slot_score]));
  bool tapped = false;
  for (const std::string& line : trace) tapped = tapped || line.find(" tap ") != std::string::npos;
  EXPECT_TRUE(tapped);
#endif
}

}  // namespace
