#include "save_folder.h"

#include <algorithm>
#include <set>

#include "plat/files.h"
#include "plat/log.h"

namespace save_folder {

bool use(const std::string& dir, std::FILE* err) {
  // Folders found unusable in this run: the platform reports a folder once, and a reset of the services
  // forgets that it did.
  static std::set<std::string> unusable;
  plat::Files& files = plat::Files::instance();
  const std::size_t seen = plat::Log::instance().lines().size();
  files.set_writable_path(dir);
  const std::string& path = files.writable_path();
  if (unusable.count(path)) return false;
  const auto& lines = plat::Log::instance().lines();
  const bool refused = std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(std::min(seen, lines.size())), lines.end(),
                                   [](const plat::LogLine& l) { return l.tag == "files" && l.priority == plat::LogPriority::Warn; });
  if (!refused) return true;
  unusable.insert(path);
  std::fprintf(err, "candy: saves cannot be written in %s; the game runs without saving\n", path.c_str());
  return false;
}

}  // namespace save_folder
