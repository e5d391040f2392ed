// Layout files of any content load into a tree and a timeline that plays without crashing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "plat/director.h"
#include "plat/files.h"
#include "plat/layout.h"
#include "plat/scene.h"
#include "temp_dir.h"

namespace {
const std::string& asset_root() {
  // The initialiser runs once per process, so every input reuses one folder and one asset root.
  static const std::string root = [] {
    const std::string dir = fuzz_support::make_temp_dir("fuzz_layout_assets");
    // The stream that writes the layout creates no folders, so this one must exist first.
    std::filesystem::create_directories(dir + "csb_ui1");
    plat::Files::instance().set_asset_root(dir);
    return dir;
  }();
  return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string root = asset_root();
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // load below.
  std::ofstream(root + "csb_ui1/fuzz.csb", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                    std::streamsize(size));
  // Each run reuses the same path, so a cached layout would hide the new bytes.
  plat::Layout::clear_cache();
  plat::Director& director = plat::Director::instance();
  plat::Scene* scene = plat::Scene::create();
  director.run_with_scene(scene);
  director.step();
  plat::Node* node = plat::Layout::load("csb_ui1/fuzz.csb");
  scene->add_child(node);
  plat::Timeline* timeline = plat::Layout::load_timeline("csb_ui1/fuzz.csb");
  // The input's length picks the last argument: 10 bytes give true, 11 give false.
  timeline->play(0, -1, size % 2 == 0);
  node->run_action(timeline);
  for (int i = 0; i < 4; ++i) director.step();
  // The director outlives this call, so its state must not carry over into the next input.
  director.reset();
  return 0;
}
