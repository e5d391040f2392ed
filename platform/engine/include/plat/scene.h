// Scene: the root of a screen's tree, held by the director's scene stack.
#pragma once

#include "plat/node.h"

namespace plat {

class Scene : public Node {
 public:
  Scene();
  static Scene* create() { return plat::create<Scene>(); }
  const char* kind() const override { return "Scene"; }
};

}  // namespace plat
