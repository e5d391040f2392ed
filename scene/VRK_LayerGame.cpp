#include "scene/VRK_LayerGame.h"

#include "plat/ref.h"

VRK_LayerGame* VRK_LayerGame::create() { return plat::create<VRK_LayerGame>(); }

bool VRK_LayerGame::init() { return plat::Layer::init(); }
