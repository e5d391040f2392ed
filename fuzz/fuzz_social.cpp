// The social channel's JSON readers on arbitrary bytes: the ranking reader and the current-user reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bridge/MetaTovak.h"

namespace {

class FuzzPlat : public MetaTovak {
 public:
  void initMeta(void*) override {}
  std::string invokeMeta(std::int32_t, const std::string&) override { return answer; }
  std::string answer;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzPlat plat;
  sInsTance = &plat;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto ranks = MetaTovak::of_parse_ranks(text);
  for (std::size_t i = 1; i < ranks.size(); ++i) {
    if (ranks[i] > ranks[i - 1]) __builtin_trap();  // must come highest first
  }
  plat.answer = text;
  std::string id, name;
  MetaTovak::of_parse_id_name(id, name);
  return 0;
}
