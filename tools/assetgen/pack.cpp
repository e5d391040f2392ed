/*
 * Fills the asset tree by running the part writers one after another under a single output root.
 * Only write_fonts receives the whole PackPaths, as it also needs the font folder.
 */
#include "pack.h"

#include "art.h"
#include "sheet.h"

namespace gen {

void write_sheets(const std::string& root) {
  Sheet candy("tex/candy");
  draw_pieces(candy);
  candy.write(root);
  Sheet map("tex/map");
  draw_map(map);
  map.write(root);
  // Needs both sheets with their frames already drawn, so it comes after draw_map.
  write_board_tileset(root, candy, map);
  Sheet particles("tex/particle_tex");
  draw_particle_frames(particles);
  particles.write(root);
  Sheet ui("tex/ui");
  draw_ui_frames(ui);
  ui.write(root);
  Sheet stage("tex/stage");
  draw_stage_maps(stage);
  stage.write(root);
}

void write_pack(const PackPaths& p) {
  write_sheets(p.out);
  write_images(p.out);
  write_stage_map_positions(p.out);
  write_number_images(p.out);
  write_fonts(p);
  write_layouts(p.out);
  write_particles(p.out);
  write_skeletons(p.out);
  write_sounds(p.out);
}

}  // namespace gen
