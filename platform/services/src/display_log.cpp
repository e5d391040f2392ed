#include <cstdio>

#include "plat/display.h"
#include "plat/log.h"

namespace plat {

Display& Display::instance() {
  static Display display;
  return display;
}

Log& Log::instance() {
  static Log log;
  return log;
}

void Log::print(LogPriority priority, const std::string& tag, const std::string& text) {
  lines_.push_back({priority, tag, text});
  if (echo_) std::fprintf(stderr, "[%s] %s\n", tag.c_str(), text.c_str());
}

void Log::missing_asset(const std::string& path, const std::string& what) {
  for (const auto& p : missing_) {
    if (p == path) return;
  }
  missing_.push_back(path);
  std::fprintf(stderr, "missing %s: %s\n", what.c_str(), path.c_str());
}

void Log::clear() {
  lines_.clear();
  missing_.clear();
}

}  // namespace plat
