// The generated art, drawn into sheets and picture files.
#pragma once

#include <string>

#include "canvas.h"
#include "sheet.h"

namespace gen {

// The eight candy colours: each a distinct hue and a distinct shape.
RGBA candy_colour(int c);
Sdf candy_shape(int c, P centre, float r);
// A whole candy of colour c drawn on a canvas of size `size`.
Canvas candy_picture(int c, int size = 128);

// The germ that settles on a candy: k = 1, 2 chocolate of level 1, 2; k = 3 the bug on a move stone.
Canvas germ_picture(int k);

// Board pieces, specials, obstacles, overlays, goal icons and effects: the sheet "tex/candy".
void draw_pieces(Sheet& sheet);
// Board frame and cells (drawn unfiltered): the sheet "tex/map".
void draw_map(Sheet& sheet);
// The board files' tileset, "screen/board_tiles.png" with its tileset file "screen/board_tiles.tsx": a tile
// for every tile number of their layers, drawn from the frames of `pieces` ("tex/candy") and `cells`
// ("tex/map") and labelled with the code each is read as.
void write_board_tileset(const std::string& root, const Sheet& pieces, const Sheet& cells);
// Every particle frame: the sheet "tex/particle_tex".
void draw_particle_frames(Sheet& sheet);
// Menus, pages, boosters, tutorial, level map: the sheet "tex/ui"; the map pictures: "tex/stage".
void draw_ui_frames(Sheet& sheet);
void draw_stage_maps(Sheet& sheet);
// "pic_stage_map/stage_map_positions": one level every equal stretch of the road the map pictures paint.
void write_stage_map_positions(const std::string& root);

// Picture files loaded by path (backgrounds, panels, tiger, magic, bars...) under `root`.
void write_images(const std::string& root);
// A rounded button picture with a label or an icon; `icon` names one of the built-in icons, else the text
// is written on it.
Canvas button_picture(const std::string& label, RGBA colour, int w, int h);
// A dialog panel of the given size.
Canvas panel_picture(int w, int h, RGBA colour);
// A small badge with a number or word.
Canvas badge_picture(const std::string& text, RGBA colour, int w, int h);

}  // namespace gen
