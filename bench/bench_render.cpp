// One 480 x 800 frame of a busy scene from the asset pack: the background, the top bar, 81 pieces with
// overlays over the board frame (clipped to the board), a row of labels and 200 additive particles,
// drawn single-threaded by the software renderer.
#include <benchmark/benchmark.h>

#include "plat/director.h"
#include "plat/files.h"
#include "plat/particle_system.h"
#include "plat/renderer.h"
#include "plat/scene.h"
#include "plat/showcase.h"

namespace {

void BM_RenderBusyFrame(benchmark::State& state) {
  plat::Files::instance().set_asset_root(CANDY_BENCH_ASSET_DIR);
  plat::Director& director = plat::Director::instance();
  director.reset();
  const plat::Size size{480, 800};
  director.set_visible_size(size);
  plat::Showcase show = plat::make_showcase(size);
  director.run_with_scene(show.scene);
  // Run a second so that the burst holds its 200 particles.
  for (int f = 0; f < 60; ++f) director.step();
  plat::Renderer renderer(480, 800);
  for (auto _ : state) {
    renderer.render(director.running_scene());
    benchmark::ClobberMemory();
  }
  state.counters["particles"] = double(show.particles->particles().size());
  director.reset();
}
BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
