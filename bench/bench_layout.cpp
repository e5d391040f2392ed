// Loading a 200-node layout: parsing and building (cold), and building from the file already read (warm).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "plat/files.h"
#include "plat/layout.h"
#include "plat/ref.h"
#include "plat/sprite_frame.h"

namespace {

// A dialog of 40 panels, each with a sprite, a button, a bitmap text and a loading bar: 200 nodes under the
// root, every panel keyed on the timeline.
std::string two_hundred_nodes() {
  std::string panels;
  for (int i = 0; i < 40; ++i) {
    const std::string n = std::to_string(i);
    // JSON allows no trailing comma, so the separator goes before each panel except the first.
    if (i) panels += ",";
    // The index makes the node names unique and spreads the panels 10 apart: panel 0 sits at x 0,
    // panel 39 at x 390.
    panels += R"({"kind": "Panel", "name": "panel_)" + n + R"(", "pos": [)" + std::to_string(i * 10) +
              R"(, 40], "size": [100, 60], "background": [0, 0, 0, 128],
      "keys": [{"frame": 0, "scale": 0.2, "opacity": 0}, {"frame": 30, "scale": 1, "opacity": 255}],
      "children": [
        {"kind": "Sprite", "name": "sprite_)" + n + R"(", "frame": "ph.png", "pos": [10, 10]},
        {"kind": "Button", "name": "button_)" + n + R"(", "normal": {"frame": "ph.png"}, "pos": [50, 10]},
        {"kind": "BitmapText", "name": "label_)" + n + R"(", "text": "123", "font": "fonts/none.fnt.json"},
        {"kind": "LoadingBar", "name": "bar_)" + n + R"(", "frame": "ph.png", "percent": 50}]})";
  }
  // 40 panels with four children each give 40 * 5 = 200 nodes, the root not counted.
  return R"({"layout": 1, "timeline": {"fps": 60, "frames": 60}, "root": {"name": "root", "size": [480, 800],
    "children": [)" + panels + "]}}";
}

// Both benchmarks call this, and the library may enter a benchmark function several times while it
// settles the iteration count; the flag lets the files and the frame be set up once per process.
void prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  const auto dir = std::filesystem::temp_directory_path() / "bench_layout_assets";
  std::filesystem::create_directories(dir / "csb_ui1");
  // The temporary stream is closed at the end of this statement, so the file is complete before a
  // load reads it.
  std::ofstream(dir / "csb_ui1" / "big.csb") << two_hundred_nodes();
  plat::Files::instance().set_asset_root(dir.string());
  // Registers a 32 x 32 frame without a texture under the name the layout's sprites, buttons and
  // bars use.
  plat::SpriteFrameCache::instance().add_frame(plat::SpriteFrame::create(nullptr, plat::Rect(0, 0, 32, 32)), "ph.png");
}

void BM_LayoutLoadCold(benchmark::State& state) {
  prepare();
  for (auto _ : state) {
    // Clearing inside the loop makes each pass read and parse again; the clearing itself is timed
    // too.
    plat::Layout::clear_cache();
    plat::Node* root = plat::Layout::load("csb_ui1/big.csb");
    benchmark::DoNotOptimize(root);
    plat::AutoreleasePool::instance().drain();
  }
}
BENCHMARK(BM_LayoutLoadCold)->Unit(benchmark::kMicrosecond);

void BM_LayoutLoadWarm(benchmark::State& state) {
  prepare();
  // This untimed load fills the cache, so the loop measures building alone.
  plat::Layout::load("csb_ui1/big.csb");
  for (auto _ : state) {
    plat::Node* root = plat::Layout::load("csb_ui1/big.csb");
    benchmark::DoNotOptimize(root);
    // Drains once per pass so that autoreleased objects do not pile up; its cost is part of the
    // measured time.
    plat::AutoreleasePool::instance().drain();
  }
}
BENCHMARK(BM_LayoutLoadWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
