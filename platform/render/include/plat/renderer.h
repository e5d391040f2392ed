// The software renderer: draws a node tree into an RGBA frame of the visible size.
//
// Every node is drawn with its affine transform (world = parent * T(position) * R(clockwise rotation) *
// S(scale) * T(-anchor * content size)), children in local z order then order of addition, those with z < 0
// before their parent. Invisible nodes hide their subtree; opacity and colour multiply down the tree (a text
// widget's colour tints its label). Pictures are textured quads sampled bilinearly, or nearest for unsmoothed textures,
// blended source-over (additive for additive particles). Clipping nodes draw their children through a mask
// made by their stencil (alpha-threshold sprites, draw-node polygons; inverted; nested masks intersect);
// panels and scroll views that clip use their content rectangle.
//
// World y goes up from the bottom of the frame; frame rows go down from the top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plat/geometry.h"

namespace plat {

class Node;
class Texture;

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

enum class Blend { Normal, Additive };

// Straight RGBA pixels, rows from the top.
struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class Renderer {
 public:
  Renderer(int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  int width() const;
  int height() const;
  void resize(int width, int height);

  // Clears the frame to `clear` and draws the tree under `root` (a scene, or any node, with its own transform).
  void render(Node* root, Rgba8 clear = {0, 0, 0, 255});
  // The frame drawn last, as straight RGBA.
  FrameImage frame() const;

  // --- primitives, for nodes that draw themselves (Node::draw) ---
  // The world transform of the node being drawn.
  const Affine& transform() const;
  // The opacity (0..1) the node being drawn inherits, its own included.
  float opacity() const;
  // The part `src` (texture pixels, top-left origin; stored turned clockwise when `rotated`) of a texture onto
  // the rectangle `dst` of the current node's space, tinted by `tint` (0..1, alpha included).
  void draw_texture(Texture* texture, const Rect& src, bool rotated, const Rect& dst, Color4F tint,
                    Blend blend = Blend::Normal);
  // A polygon of the current node's space filled by the even-odd rule.
  void fill_polygon(const std::vector<Vec2>& points, Color4F colour);

 private:
  struct Impl;
  Impl* impl_;
};

// Writes straight RGBA rows (from the top) as a PNG file; false when the file cannot be written.
bool write_png(const std::string& path, const FrameImage& image);

// A grid of frames scaled down to `cell_width` wide (keeping their aspect), `columns` per row, on a dark back.
FrameImage contact_sheet(const std::vector<FrameImage>& frames, int columns, int cell_width);

}  // namespace plat
