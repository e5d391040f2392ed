// The front-end screens' scene making: a plain scene holding one new layer of the screen's class, made
// with a non-throwing allocation and set up; a layer whose set-up fails is deleted and the scene stays
// empty. And the way back from such a scene to its layer.
#pragma once

#include <new>

#include "plat/scene.h"

namespace screen_scene {

template <class L>
plat::Scene* make() {
  plat::Scene* scene = plat::Scene::create();
  if (!scene) return nullptr;
  auto* layer = new (std::nothrow) L();
  if (!layer) return scene;
  if (!layer->init()) {
    delete layer;
    return scene;
  }
  layer->autorelease();
  scene->add_child(layer);
  return scene;
}

// The first child of the scene that is an L (null for a null scene or none).
template <class L>
L* layer_of(plat::Scene* scene) {
  if (!scene) return nullptr;
  for (plat::Node* child : scene->children()) {
    if (auto* layer = dynamic_cast<L*>(child)) return layer;
  }
  return nullptr;
}

}  // namespace screen_scene
