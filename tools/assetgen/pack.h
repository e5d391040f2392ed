// The whole pack and its parts.
#pragma once

#include <string>
#include <vector>

namespace gen {

struct PackPaths {
  std::string out;     // the asset tree written
  std::string fonts;   // the DejaVu folder
  std::string source;  // the committed assets (configuration written by hand is not overwritten)
};

void write_pack(const PackPaths& paths);

// Parts of the pack, each under the asset root.
void write_sheets(const std::string& root);
void write_number_images(const std::string& root);
void write_fonts(const PackPaths& paths);
void write_layouts(const std::string& root);
void write_particles(const std::string& root);
void write_skeletons(const std::string& root);
void write_sounds(const std::string& root);
void write_config(const PackPaths& paths);

// Names shared by the parts: the sheets the preload list names and the bitmap fonts of the layouts.
extern const char* const kPreloadSheets[];
extern const int kPreloadSheetCount;
// The effect names under "music/" without the extension, e.g. "sound_land".
std::vector<std::string> sound_effect_names();

}  // namespace gen
