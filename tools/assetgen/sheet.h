// Sprite sheets: frames packed into one texture, written as the picture and its property list.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace gen {

class Sheet {
 public:
  // `name`: the asset name without extension ("tex/candy" gives tex/candy.png and tex/candy.plist).
  explicit Sheet(std::string name) : name_(std::move(name)) {}
  void add(const std::string& frame, Canvas picture);
  bool has(const std::string& frame) const;
  // The picture of a frame drawn before; throws when there is none.
  const Canvas& frame(const std::string& name) const;
  const std::string& name() const { return name_; }
  const std::vector<std::pair<std::string, Canvas>>& frames() const { return frames_; }
  // Packs the frames (shelves, 2 px apart) and writes both files under `root`.
  // `ext` is the property list's extension (".atlas" for skeleton atlases).
  void write(const std::string& root, int max_width = 2048, const std::string& ext = ".plist") const;

 private:
  std::string name_;
  std::vector<std::pair<std::string, Canvas>> frames_;
};

// Writes a text file, creating its folders; throws on failure.
void write_text(const std::string& path, const std::string& text);

}  // namespace gen
