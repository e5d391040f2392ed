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

// Board pieces, specials, obstacles, overlays, goal icons and effects: the sheet "tex/candy".
void draw_pieces(Sheet& sheet);
// Board frame and cells (drawn unfiltered): the sheet "tex/map".
void draw_map(Sheet& sheet);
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
