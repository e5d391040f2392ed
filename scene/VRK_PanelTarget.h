// The second goal-intro panel. Nothing opens it: the game layer's `panel_target` stays null.
#pragma once

class VRK_LayerGame;

class VRK_PanelTarget {
 public:
  explicit VRK_PanelTarget(VRK_LayerGame* layer) : layer_game(layer) {}
  VRK_LayerGame* layer_game = nullptr;
};
