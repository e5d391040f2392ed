// The layer of the game scene: the screen on which one level is played. It holds the board panel's node
// tree (the board root is its child at z 1).
#pragma once

#include "plat/layer.h"

namespace plat {
class Scene;
}

class VRK_LayerGame : public plat::Layer {
 public:
  // A game layer made and set up (null when its set-up fails), handed to reference counting.
  static VRK_LayerGame* create();
  bool init() override;
};
