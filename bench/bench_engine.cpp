// One director frame with many nodes, each running a sequence (a delay, moves, a fade and a call) over
// and over: the cost of the action manager per frame.
#include <benchmark/benchmark.h>

#include "plat/action.h"
#include "plat/clock.h"
#include "plat/director.h"
#include "plat/node.h"
#include "plat/scene.h"

namespace {

void BM_FrameWithSequences(benchmark::State& state) {
  plat::Director& director = plat::Director::instance();
  director.reset();
  plat::Clock::instance().reset();
  plat::Scene* scene = plat::Scene::create();
  director.run_with_scene(scene);
  long calls = 0;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    plat::Node* n = plat::Node::create();
    scene->add_child(n, i % 7);
    namespace act = plat::act;
    n->run_action(act::repeat_forever(act::seq(act::delay(0.05), act::move_by(0.2, {10, 0}),
                                               act::sine_out(act::move_to(0.3, {0, 5})),
                                               act::fade_to(0.1, 128), act::call([&calls] { ++calls; }))));
  }
  director.step();  // the scene enters; the pool drains
  for (auto _ : state) director.step();
  benchmark::DoNotOptimize(calls);
  state.counters["nodes"] = static_cast<double>(count);
  director.reset();
}
BENCHMARK(BM_FrameWithSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
