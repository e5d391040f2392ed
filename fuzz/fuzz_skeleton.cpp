// Skeleton files of any content load and play (set, queue, update) without crashing.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "plat/files.h"
#include "plat/ref.h"
#include "plat/skeleton.h"
#include "temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = [] {
    const std::string dir = fuzz_support::make_temp_dir("fuzz_skeleton_assets");
    plat::Files::instance().set_asset_root(dir);
    return dir + "fuzz.json";
  }();
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  // The path is the same for every input, so data cached from an earlier run would otherwise be
  // played instead.
  plat::SkeletonData::clear_cache();
  plat::SkeletonNode* node = plat::SkeletonNode::create(file, "none.atlas", 1);
  if (auto skeleton = plat::SkeletonData::load(file)) {
    // The first animation is set on track 0 and the others are queued behind it, so with three,
    // one is set and two are added.
    bool first = true;
    for (const auto& [name, animation] : skeleton->animations) {
      if (first) node->set_animation(0, name, true);
      else node->add_animation(0, name, false);
      first = false;
    }
  }
  // Thirty steps of 1/60 make half a second of play.
  for (int i = 0; i < 30; ++i) node->update(1.0f / 60);
  // No director steps here, so the pool is drained by hand.
  plat::AutoreleasePool::instance().drain();
  return 0;
}
