/*
 * Splits a record of the preload list into its non-empty lines; load_all reads the list anew on
 * each call and passes the picture names on one by one.
 */
#include "scene/game_sheets.h"

#include "plat/files.h"
#include "plat/sprite_frame.h"
#include "toolkit/PF.h"
#include "toolkit/ui/PUI.h"

namespace game_sheets {

std::vector<std::string> preload_record(const char* record) {
  const plat::Files& files = plat::Files::instance();
  const std::string list = files.read_text(files.full_path(kPreloadList));
  std::vector<std::string> out;
  // Blank lines, such as the one after a trailing newline, are dropped here.
  for (std::string& line : PF::spilt(PF::key_format(list, record), "\n")) {
    if (!line.empty()) out.push_back(std::move(line));
  }
  return out;
}

std::vector<std::string> picture_sheets() { return preload_record(kPictureRecord); }

void load_all() {
  plat::SpriteFrameCache::instance().add_sheet(kParticleSheet);
  for (const std::string& sheet : picture_sheets()) PUI::of_add_cache(sheet);
}

}  // namespace game_sheets
