// Layer: a full-screen container node (anchor (0, 0), the visible size) that screens and dialogs
// subclass. Its touch handlers can be bound to one one-by-one listener that claims without swallowing.
#pragma once

#include "plat/event.h"
#include "plat/node.h"

namespace plat {

class Layer : public Node {
 public:
  Layer();
  static Layer* create() { return plat::create<Layer>(); }
  const char* kind() const override { return "Layer"; }

  virtual bool on_touch_began(Touch*, Event*) { return false; }
  virtual void on_touch_moved(Touch*, Event*) {}
  virtual void on_touch_ended(Touch*, Event*) {}

  // Registers a listener (scene-graph priority, not swallowing) that calls the three handlers above.
  TouchListener* listen_to_touches();
};

}  // namespace plat
