// Layout files (FORMATS.md, 3): JSON node trees with widgets and a timeline, at the ".csb" paths the game
// names. A file is read once and kept; every load builds a fresh tree.
//
// A missing or malformed file gives an empty Node (and a timeline with no tracks) and is reported once.
#pragma once

#include <string>

#include "plat/node.h"
#include "plat/timeline.h"

namespace plat {

class Layout {
 public:
  // The node tree of the file (autoreleased, never nullptr).
  static Node* load(const std::string& file);
  // The file's timeline as an action, set to play frames 0 to the last once; run it on a tree of the same
  // file and call play() to choose the frames.
  static Timeline* load_timeline(const std::string& file);
  // Forgets every file read (tests).
  static void clear_cache();
};

}  // namespace plat
