// The folders a fuzz target writes into: private (made with a unique name, readable by the user alone), in
// memory where the system has /dev/shm (saves are synced, and a fuzzer writes many times), else under /tmp;
// removed when the fuzzer exits.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "plat/files.h"

namespace fuzz_support {

inline std::vector<std::string>& made_dirs() {
  static std::vector<std::string> dirs;
  return dirs;
}

inline void remove_made_dirs() {
  for (const std::string& dir : made_dirs()) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
}

// A new folder named after `stem`, with a trailing "/"; "" when none can be made.
inline std::string make_temp_dir(const std::string& stem) {
  for (std::string tmpl : {"/dev/shm/" + stem + "_XXXXXX", "/tmp/" + stem + "_XXXXXX"}) {
    if (!mkdtemp(tmpl.data())) continue;
    if (made_dirs().empty()) std::atexit(remove_made_dirs);
    made_dirs().push_back(tmpl);
    return tmpl + "/";
  }
  return "";
}

// The writable directory: a folder of the fuzzer's own, made by the first call.
inline void use_writable_dir(const std::string& stem) {
  static const std::string dir = make_temp_dir(stem);
  plat::Files::instance().set_writable_path(dir);
}

}  // namespace fuzz_support
