// A showcase scene built from the asset pack: the game background and top bar, a 9 x 9 board inside its frame
// with candies, special pieces and obstacles (clipped to the board), a row of number and text labels, a
// particle burst and a radial ring; a tap pops the piece under it. The main program shows it until the game's
// own scenes run, and the renderer benchmark draws it.
#pragma once

#include "plat/geometry.h"

namespace plat {

class Scene;
class ParticleSystem;

struct Showcase {
  Scene* scene = nullptr;            // autoreleased
  ParticleSystem* particles = nullptr;  // the burst (200 particles once it has run about a second)
};

// Loads the sheets it needs and builds the scene for a frame of `visible` size.
Showcase make_showcase(Size visible);

}  // namespace plat
