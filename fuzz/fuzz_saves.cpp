// Every save-file reader of the model root's start-up on arbitrary bytes: the economy file with its
// purchase counts and first-run marker, the sign-in file, the day's task file, the star-gift file, the
// sound and music switches and the social data files. The input is cut at 0x1e bytes into the contents
// of those files, in that order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/VRK_CandyManager.h"
#include "plat/files.h"
#include "plat/jni.h"
#include "toolkit/PF.h"
#include "temp_dir.h"

namespace {

const char* const kFiles[] = {"candy_magic_save.100",
                              VRK_CandyMagic::kBuyedFile,
                              VRK_CandyMagic::kLifeInitFile,
                              VRK_CandyMagic::kSignedFile,
                              "today_task_0",
                              VRK_VRK_CandyTask::kStarGiftFile,
                              VRK_CandyManager::kMusicFile,
                              VRK_CandyManager::kSoundFile,
                              VRK_CandyManager::kUserIdFile,
                              VRK_CandyManager::kUserNameFile,
                              VRK_CandyManager::kRankFile};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::use_writable_dir("fuzz_saves");
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  for (const char* name : kFiles) {
    const std::size_t cut = input.find('\x1e', start);
    const std::string part = start <= input.size() ? input.substr(start, cut - start) : "";
    PF::save_string(name, part);
    start = cut == std::string::npos ? input.size() + 1 : cut + 1;
  }
  VRK_CandyManager root;
  root.VRK_of_init_app_data();
  VRK_CandyMagic& magic = *root.magic;
  magic.of_cal_life();
  magic.of_use_life_do();
  magic.of_cal_other_second(false, false, false);
  magic.of_get_life_second_string();
  magic.of_get_tiger_second_string();
  magic.VRK_of_send_push_second();
  magic.of_get_discount_index();
  const std::int32_t day = magic.VRK_of_everyday_signed_do();
  if (day == 0 || day > 7) __builtin_trap();  // a streak day is -1 or 1..7
  VRK_VRK_CandyTask& task = *root.task;
  task.of_get_star_gift_index(0);
  task.of_save();
  // The engine's logs of file reads and Java lookups would grow run after run.
  plat::Files::instance().clear_read_log();
  plat::jni::Registry::instance().clear_log();
  return 0;
}
