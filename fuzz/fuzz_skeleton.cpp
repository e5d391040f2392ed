// Skeleton files of any content load and play (set, queue, update) without crashing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "plat/director.h"
#include "plat/files.h"
#include "plat/scene.h"
#include "plat/skeleton.h"

namespace {
const std::string& asset_root() {
  static const std::string root = [] {
    const auto dir = std::filesystem::temp_directory_path() / "fuzz_skeleton_assets";
    std::filesystem::create_directories(dir / "spine");
    plat::Files::instance().set_asset_root(dir.string());
    return dir.string() + "/";
  }();
  return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string root = asset_root();
  std::ofstream(root + "spine/fuzz.json", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                 std::streamsize(size));
  plat::SkeletonData::clear_cache();
  plat::Director& director = plat::Director::instance();
  plat::Scene* scene = plat::Scene::create();
  director.run_with_scene(scene);
  director.step();
  plat::SkeletonNode* node = plat::SkeletonNode::create("spine/fuzz.json", "spine/none.atlas", 1);
  scene->add_child(node);
  if (auto skeleton = plat::SkeletonData::load("spine/fuzz.json")) {
    bool first = true;
    for (const auto& [name, animation] : skeleton->animations) {
      if (first) node->set_animation(0, name, true);
      else node->add_animation(0, name, false);
      first = false;
    }
  }
  for (int i = 0; i < 30; ++i) director.step();
  director.reset();
  return 0;
}
