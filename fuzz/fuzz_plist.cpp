// Property lists of any content: the reader, sprite sheets and particle systems never crash on them.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "plat/files.h"
#include "plat/particle_system.h"
#include "plat/plist.h"
#include "plat/ref.h"
#include "plat/sprite_frame.h"
#include "temp_dir.h"

namespace {
const std::string& asset_root() {
  static const std::string root = [] {
    const std::string dir = fuzz_support::make_temp_dir("fuzz_plist_assets");
    plat::Files::instance().set_asset_root(dir);
    return dir;
  }();
  return root;
}

// Walks every value, as the loaders do.
void touch_all(const plat::PlistValue& v) {
  (void)v.number();
  (void)v.text();
  (void)plat::parse_plist_rect(v.text());
  for (const auto& [key, child] : v.entries()) touch_all(child);
  for (const auto& child : v.items()) touch_all(child);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto value = plat::parse_plist(text)) touch_all(*value);

  const std::string root = asset_root();
  std::ofstream(root + "fuzz.plist", std::ios::binary).write(text.data(), std::streamsize(size));
  plat::SpriteFrameCache::instance().clear();
  plat::SpriteFrameCache::instance().add_sheet("fuzz.plist");
  plat::ParticleConfig::clear_cache();
  plat::ParticleSystem* p = plat::ParticleSystem::create("fuzz.plist");
  // Keep the run bounded whatever the file asks for.
  p->set_total_particles(std::min(p->total_particles(), 200));
  for (int i = 0; i < 30; ++i) p->update(1.0f / 60);
  plat::AutoreleasePool::instance().drain();
  return 0;
}
