// The whole pack and its parts.
#pragma once

#include <string>

namespace gen {

struct PackPaths {
  std::string out;     // the asset tree written
  std::string fonts;   // the DejaVu folder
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

}  // namespace gen
