// The main program's screens that no control of the game opens, by name:
//
//   --screen NAME       start as --play does (app data, sheets, the stage list "001", the save folder's
//                       economy and task), prepare the screen's level, then open the screen over a host
//                       layer that is its listener; every code the host receives is printed as a line
//                       "<clock> code <N>" (the goal intro, which reports nothing, prints "<clock> start"
//                       when it starts the level). Headless it runs --duration seconds (default 10), with the
//                       picture options it writes frames, with --window a person uses it.
//   --screen list       print the names, one a line, with what each shows
//
// The table in screens.cpp is the one place that names the screens: each entry has its name, the level it
// is opened over and its opener.
#pragma once

#include <string>

#include "capture.h"
#include "tool_options.h"

namespace screens {

struct Options {
  std::string name;
};

inline constexpr const char* kList = "list";

void add_options(tool_options::Parser& parser, Options& out);
bool requested(const tool_options::Parser& parser);

// Opens the named screen (or prints the list); returns the exit code. `seed` seeds rand() once the app data
// is read, as --play does.
int run(const Options& options, const capture::Options& pictures, const std::string& save_dir, unsigned seed);

}  // namespace screens
