// A loading screen that nothing opens: behind a full-screen loading picture it steps through the preload
// list (scene/game_sheets.h) and then replaces itself with the home menu. Set-up loads the particle sheet,
// reads the lists and loads the economy; 1 s later the steps begin: each sound name is stepped over in
// 0.03 s (the menu preloads the sounds itself), each sprite sheet is loaded and followed by 0.2 s, and 0.5 s
// after the last step the home menu replaces the splash. No bar, no native ad.
//
// The picture covers the engine's visible size: the model root knows no size until the app data is read,
// which the home menu does after the splash.
#pragma once

#include <deque>
#include <string>

#include "plat/layer.h"

namespace plat {
class Scene;
class Sprite;
}  // namespace plat

class VRK_LayerSplash : public plat::Layer {
 public:
  static constexpr const char* kBackground = "pic_background/background_loading.jpg";
  static constexpr double kFirstStepDelay = 1.0;
  static constexpr double kSoundStep = 0.03;
  static constexpr double kSheetStep = 0.2;
  static constexpr double kEndDelay = 0.5;

  // A new scene holding a new splash layer; a layer whose set-up fails is deleted and the scene stays empty.
  static plat::Scene* createScene();

  bool init() override;
  // One loading step.
  void of_load_sound();
  // Replaces the running scene with a new home menu.
  void of_load_end();

  plat::Sprite* background = nullptr;
  std::deque<std::string> sounds_left;
  std::deque<std::string> sheets_left;
};
