// The rasteriser behind the renderer: textured quads and polygons into a premultiplied RGBA frame, or into a
// stencil mask, through an optional mask.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "plat/geometry.h"
#include "plat/image.h"
#include "plat/renderer.h"

namespace plat::raster {

// Where a row of premultiplied pixels shows: every pixel outside columns [begin, end) is transparent, every
// pixel inside [solid_begin, solid_end) opaque (its longest opaque run; empty when there is none).
struct RowCoverage {
  std::int32_t begin = 0, end = 0, solid_begin = 0, solid_end = 0;
};
std::vector<RowCoverage> row_coverage(const std::uint32_t* pixels, int stride, int w, int h);

// A block of premultiplied pixels, rows `stride` apart, with each row's coverage.
struct Block {
  const std::uint32_t* pixels;
  int stride, w, h;
  const RowCoverage* rows;
};

// A texture's pixels premultiplied and packed like the frame (r in the low byte), with half-size levels made on
// first use for pictures drawn much smaller than they are.
class TexturePixels {
 public:
  explicit TexturePixels(const ImageData& image);
  bool opaque() const { return opaque_; }
  struct Level {
    const std::uint32_t* pixels;
    int width, height;
  };
  // Level k is 2^k times smaller (as far as the picture allows).
  Level level(int k);
  int max_level() const;

  // Part of the picture already resampled to a size in frame pixels, premultiplied: made once by `make` and
  // kept with the texture, so a picture drawn again at the same size is only blended.
  struct Scaled {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::vector<RowCoverage> rows;
  };
  using ScaledKey = std::array<int, 8>;
  template <class Make>
  const Scaled& scaled(const ScaledKey& key, Make&& make) {
    auto it = scaled_.find(key);
    if (it != scaled_.end()) return it->second;
    if (scaled_.size() >= 64) scaled_.clear();  // a picture drawn at ever new sizes (an animated scale)
    return scaled_.emplace(key, make()).first->second;
  }

  // A radial reveal of the picture drawn before in the same place: for each frame pixel it covers where the
  // picture is not transparent, the straight texel shown and the pixel's approximate angle, kept so that
  // only the reveal's extent, the tint and the blend are left to do.
  struct RevealPixel {
    int x;
    std::uint8_t texel[4];
    float angle;
  };
  struct Reveal {
    std::vector<std::array<int, 3>> rows;  // frame row, first and end pixel
    std::vector<RevealPixel> pixels;
  };
  using RevealKey = std::array<std::uint32_t, 19>;  // the quad's geometry, bit for bit, and the frame size
  template <class Make>
  const Reveal& reveal(const RevealKey& key, Make&& make) {
    auto it = reveals_.find(key);
    if (it != reveals_.end()) return it->second;
    if (reveals_.size() >= 8) reveals_.clear();
    return reveals_.emplace(key, make()).first->second;
  }

  // The coverage of the rows of a part of the full-size picture (x, y, width, height in texels), kept.
  const std::vector<RowCoverage>& coverage(int x, int y, int w, int h);

 private:
  std::map<ScaledKey, Scaled> scaled_;
  std::map<std::array<int, 4>, std::vector<RowCoverage>> coverage_;
  std::map<RevealKey, Reveal> reveals_;
  std::vector<std::vector<std::uint32_t>> levels_;
  std::vector<std::pair<int, int>> sizes_;
  bool opaque_ = true;
};

// A texture region mapped onto a rectangle of some node's space.
struct Quad {
  Affine screen_from_local;  // node space to frame pixels (y down)
  Rect dst;                  // node space, y up
  const ImageData* image = nullptr;  // nullptr: a solid quad of the tint
  TexturePixels* pixels = nullptr;  // the image premultiplied (the fast path)
  bool smooth = true;
  Rect src;  // texture pixels from the top left, the picture's unrotated size
  bool rotated = false;
  bool flip_x = false, flip_y = false;
  int tint[4] = {255, 255, 255, 255};  // r, g, b, alpha with opacity, 0..255
  Blend blend = Blend::Normal;
  // Radial reveal (progress timers): the point's angle about `centre` (node space) from 12 o'clock.
  bool radial = false;
  Vec2 centre;
  float degrees = 360;
  bool reverse = false;
};

class Raster {
 public:
  void resize(int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }
  void clear(Rgba8 c);

  // Drawing goes to the frame, or (stencil) sets the mask where pixels count.
  void set_stencil_target(std::vector<std::uint8_t>* mask, float alpha_threshold);
  void set_colour_target() { stencil_ = nullptr; }
  // Pixels are drawn only where this mask is non-zero (nullptr: everywhere).
  void set_read_mask(const std::vector<std::uint8_t>* mask) { read_mask_ = mask; }
  const std::vector<std::uint8_t>* read_mask() const { return read_mask_; }

  void quad(const Quad& q);
  // A polygon in frame pixels (y down), even-odd.
  void polygon(const std::vector<Vec2>& pts, const int tint[4], Blend blend);

  const std::vector<std::uint8_t>& pixels() {
    settle();
    return px_;
  }

 private:
  // The picture coordinates of frame pixels; false when the quad draws nothing.
  static bool picture_transform(const Quad& q, Affine& T);
  // Calls span(y, x0, x1, pu, pv) for every row the quad covers, pu/pv being the picture coordinates at the
  // centre of pixel x0 and T.a/T.b their steps along the row.
  template <class Span>
  bool for_each_span(const Quad& q, Affine& T, Span&& span);
  template <bool Stencil>
  void quad_spans(const Quad& q);
  TexturePixels::RevealKey reveal_key(const Quad& q) const;
  template <bool Bilinear, bool Tinted, bool Additive>
  void quad_fast(const Quad& q, TexturePixels::Level tex, float scale);
  // Draws an axis-aligned, scaled picture from its resampled copy; false when the quad does not qualify.
  bool quad_scaled(const Quad& q, const Affine& T);
  // Blends a block with its top-left at frame pixel (x0, y0), tinted.
  template <bool Tinted, bool Additive>
  void blit(const Block& b, int x0, int y0, const int tint[4]);
  void blit_any(const Block& b, int x0, int y0, const Quad& q);
  bool scaled_copies_ = true;  // off in the scratch raster that makes the copies
  void plot_solid_span(int y, int x0, int x1, const int tint[4], Blend blend);

  // The clear is done when something is drawn that does not cover the whole frame with opaque pixels.
  void settle();
  bool clear_pending_ = false;
  std::uint32_t clear_px_ = 0;

  int w_ = 0, h_ = 0;
  std::vector<std::uint8_t> px_;  // premultiplied RGBA
  std::vector<std::uint8_t>* stencil_ = nullptr;
  int threshold_ = 255;  // a texel counts when its alpha is above this (255 with 1.0: every covered pixel)
  bool threshold_all_ = true;
  const std::vector<std::uint8_t>* read_mask_ = nullptr;
};

}  // namespace plat::raster
