// Test harness: drives the director's fixed-step frames and injects input, and dumps the scene tree as
// text to assert on.
//
// Injected touches and keys go through the event dispatcher at once, between frames (as a host's
// queued events would at the start of the next frame); actions they start first update in the next
// frame.
//
// Dump format, one line per node in pre-order, indented two spaces per level:
//   <kind> "<name>" z=<z> rect=(<x>,<y>,<w>,<h>) visible=<0|1> opacity=<0..255> [<detail>]
//   [actions=<kind>[#tag],...]
// The rectangle is the node's world box; numbers are printed with at most two decimals.
#pragma once

#include <functional>
#include <string>

#include "plat/event.h"
#include "plat/geometry.h"

namespace plat {

class Node;

class Harness {
 public:
  // Steps whole frames until at least `seconds` have passed (within 1e-9). Returns the frames stepped:
  // none while the loop is stopped.
  int advance(double seconds);
  int step_frames(int frames);
  // Steps frames until `done()` holds, for at most `limit_seconds`; returns whether it held.
  bool run_until(const std::function<bool()>& done, double limit_seconds);

  void touch(TouchPhase phase, float x, float y, int id = 0);
  // A touch that begins and ends at one point.
  void tap(float x, float y);
  void key_released(KeyCode code);
  void key_released(int code) { key_released(static_cast<KeyCode>(code)); }

  // Finds the first node called `name` in a pre-order search of the running scene and fires its click
  // (a button) or activates it (a menu entry), only when it takes input (ui.h accepts_input). Returns
  // whether a click fired.
  bool click(const std::string& name);
  // The first node called `name` in the running scene, or nullptr.
  Node* find(const std::string& name) const;

  // The application's background and foreground handlers.
  void background();
  void foreground();

  // Dump of the running scene (empty when there is none), or of any subtree.
  std::string dump() const;
  static std::string dump(const Node* root);
};

}  // namespace plat
