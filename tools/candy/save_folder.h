// The main program's save folder. The platform makes it, with its parents, when it is set; when it cannot be
// made or written the platform logs that saves cannot be written there, the program says so once on the
// terminal, and the game runs on without saving.
#pragma once

#include <cstdio>
#include <string>

namespace save_folder {

// Makes `dir` the writable directory. False when saves cannot be written there; the first time for a
// folder, one line saying so goes to `err`.
bool use(const std::string& dir, std::FILE* err = stderr);

}  // namespace save_folder
