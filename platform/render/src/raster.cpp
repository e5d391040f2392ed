/*
 * Draws textured quads, radial reveals and solid polygons in software, into a premultiplied RGBA
 * frame or, while a stencil target is set, into a byte mask. Raster::quad sends each quad down the
 * cheapest path that can draw it: a straight blit of texture rows, a blit of a copy scaled
 * beforehand, a fixed-point sampler, or a general per-pixel loop. TexturePixels supplies those
 * paths with premultiplied texels, smaller levels, row coverage and kept copies. A clear is only
 * noted down, so code that touches the frame has to call settle() first, and a blit that covers
 * the whole frame may drop the clear. A read mask, where set, holds back pixels whose mask byte is
 * zero.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace plat::raster {

namespace {

constexpr float kPi = 3.14159265358979f;

// Rounded a * b / 255 without a division, for factors from 0 to 255. For 200 and 128: t = 25728, t
// >> 8 = 100, and (25728 + 100) >> 8 = 100, the rounded value of 100.39.
inline int mul255(int a, int b) {
  int t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// Keeps the x range of pixel centres where lo <= k * xc + m < hi.
inline bool clip_range(float k, float m, float lo, float hi, float& t0, float& t1) {
  // With no slope the value is the same along the whole row, so the row is either kept as it is or
  // dropped, and the division below is avoided.
  if (std::fabs(k) < 1e-9f) return m >= lo && m < hi;
  float a = (lo - m) / k, b = (hi - m) / k;
  // A negative slope meets `hi` before `lo`.
  if (a > b) std::swap(a, b);
  t0 = std::max(t0, a);
  t1 = std::min(t1, b);
  return t0 < t1;
}

// The texture can hold other pictures right beside this one. Clamping to these bounds repeats the
// picture's own edge texel where filtering would reach past it.
struct Region {
  int x0, y0, x1, y1;  // inclusive texel bounds the sampler may read
};

// A straight RGBA texel of the region at fractional texel coordinates.
template <bool Bilinear>
inline void sample(const ImageData& img, const Region& r, float tx, float ty, int out[4]) {
  if constexpr (!Bilinear) {
    int ix = std::clamp(int(std::floor(tx)), r.x0, r.x1), iy = std::clamp(int(std::floor(ty)), r.y0, r.y1);
    const std::uint8_t* p = img.pixel(ix, iy);
    out[0] = p[0], out[1] = p[1], out[2] = p[2], out[3] = p[3];
  } else {
    // Texel centres lie at half coordinates. For tx = 3.75, fx is 3.25, so ix = 3 and wx = 64:
    // three quarters of texel 3 and one quarter of texel 4.
    float fx = tx - 0.5f, fy = ty - 0.5f;
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    int wx = int((fx - ix) * 256), wy = int((fy - iy) * 256);
    int xa = std::clamp(ix, r.x0, r.x1), xb = std::clamp(ix + 1, r.x0, r.x1);
    int ya = std::clamp(iy, r.y0, r.y1), yb = std::clamp(iy + 1, r.y0, r.y1);
    if (wx == 0 && wy == 0) {  // on a texel centre: that texel as it is (the weighted sums below give it)
      const std::uint8_t* p = img.pixel(xa, ya);
      const bool shown = p[3] != 0;
      for (int c = 0; c < 4; ++c) out[c] = shown ? p[c] : 0;
      return;
    }
    const std::uint8_t *p00 = img.pixel(xa, ya), *p10 = img.pixel(xb, ya), *p01 = img.pixel(xa, yb),
                       *p11 = img.pixel(xb, yb);
    // Weight colours by alpha so transparent texels do not bleed their colour.
    int w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
    // The weighted alpha, still scaled by 65536. It is also the divisor for the colours below, so
    // zero has to leave first.
    int a = p00[3] * w00 + p10[3] * w10 + p01[3] * w01 + p11[3] * w11;
    if (a == 0) {
      out[0] = out[1] = out[2] = out[3] = 0;
      return;
    }
    // The weights add up to 65536, so each sum fits 32 unsigned bits; four equal alphas cancel out.
    const bool one_alpha = p00[3] == p10[3] && p00[3] == p01[3] && p00[3] == p11[3];
    for (int c = 0; c < 3; ++c) {
      if (one_alpha) {
        out[c] = int(std::uint32_t(p00[c] * w00 + p10[c] * w10 + p01[c] * w01 + p11[c] * w11) >> 16);
      } else {
        // The largest sum is 255 * 255 * 65536 = 4261478400, just under 2^32, so the weights have
        // no room for another bit. Dividing by the weighted alpha turns the result back into a
        // straight colour.
        const std::uint32_t v = std::uint32_t(p00[c] * p00[3]) * std::uint32_t(w00) +
                                std::uint32_t(p10[c] * p10[3]) * std::uint32_t(w10) +
                                std::uint32_t(p01[c] * p01[3]) * std::uint32_t(w01) +
                                std::uint32_t(p11[c] * p11[3]) * std::uint32_t(w11);
        out[c] = int(v / std::uint32_t(a));
      }
    }
    out[3] = (a + (1 << 15)) >> 16;
  }
}

// The radial reveal's test of a point (dx, dy) from its centre (node space, y up): hidden when its angle
// from 12 o'clock (clockwise, or counter-clockwise when reversed) in degrees exceeds `degrees`. The angle is
// that of atan2f; a polynomial good to 1e-5 radians settles the points clear of the reveal's edge and of
// 12 o'clock, and atan2f the few others.
struct RadialTest {
  // At 360 nothing is hidden, since the test asks for an angle strictly above the extent.
  float degrees = 360;
  bool reverse = false;

  // Passing dx before dy makes atan2 measure from the upward axis, clockwise. The point (1, 0) is
  // at 90 degrees, or 270 when reversed, so an extent of 100 shows it in the first case and hides
  // it in the second. An angle of 0 stays 0 when reversed, which keeps 12 o'clock visible from the
  // start.
  bool hidden_exact(float dx, float dy) const {
    float ang = std::atan2(dx, dy) * 180 / kPi;
    if (ang < 0) ang += 360;
    if (reverse) ang = ang > 0 ? 360 - ang : 0;
    return ang > degrees;
  }
  // The polynomial's angle (mapped as the test maps it; the extent does not enter), negative where there is none.
  float approx(float dx, float dy) const {
    const double ax = std::fabs(double(dx)), ay = std::fabs(double(dy));
    const double big = std::max(ax, ay);
    // The centre itself has no direction. The -1 fails settles(), which hands the point to
    // hidden_exact.
    if (!(big > 0) || !std::isfinite(big)) return -1;
    // The ratio of the shorter to the longer side lies between 0 and 1, the range the polynomial
    // is used on; the lines after it unfold the result to the full circle. For (3, -1): t = 1/3
    // gives 18.4 degrees, 71.6 since ax > ay, then 108.4 since dy < 0. With dx = -3 it would end
    // at 251.6.
    const double t = std::min(ax, ay) / big, t2 = t * t;
    double a = t * (0.9998660 + t2 * (-0.3302995 + t2 * (0.1801410 + t2 * (-0.0851330 + t2 * 0.0208351))));
    constexpr double kHalfPi = 1.5707963267948966, kDegrees = 57.295779513082323;
    if (ax > ay) a = kHalfPi - a;      // atan2(|dx|, |dy|)
    if (dy < 0) a = 2 * kHalfPi - a;
    double ang = (dx < 0 ? -a : a) * kDegrees;
    if (ang < 0) ang += 360;
    // Unlike hidden_exact this maps 0 to 360, which does no harm because settles() refuses angles
    // next to either end.
    if (reverse) ang = 360 - ang;
    return float(ang);
  }
  // Whether an approximate angle decides the test.
  bool settles(float ang) const {
    constexpr float kMargin = 0.01f;  // degrees: far above both formulas' errors
    // Angles near 0 or 360 are refused as well as those near the extent, because a tiny error
    // there could jump to the other end of the range. With an extent of 90, an angle of 89.995 is
    // left to the exact test and 120 is decided at once.
    return ang >= kMargin && ang <= 360 - kMargin && std::fabs(ang - degrees) >= kMargin;
  }
  bool hidden(float dx, float dy) const {
    const float ang = approx(dx, dy);
    return settles(ang) ? ang > degrees : hidden_exact(dx, dy);
  }
};

}  // namespace

// Turns the straight RGBA image into level 0: premultiplied texels packed with red in the low
// byte. Blending relies on the result that no colour channel exceeds its alpha, and the smaller
// levels, filters and tints all preserve it.
TexturePixels::TexturePixels(const ImageData& image) {
  std::vector<std::uint32_t> px(std::size_t(image.width) * image.height);
  std::uint32_t all = 255;  // the alphas and-ed together: 255 when every texel is opaque
  for (std::size_t i = 0; i < px.size(); ++i) {
    const std::uint8_t* p = &image.rgba[i * 4];
    const std::uint16_t a = p[3];
    // (c * a + 127) / 255 exactly, in 16-bit steps the compiler can run over many texels at once.
    auto pm = [a](std::uint16_t c) -> std::uint32_t {
      // The largest value is 255 * 255 + 127 = 65152, and the next line adds at most 1 + 254 to
      // it, giving 65407, so nothing wraps in 16 bits.
      const auto x = std::uint16_t(c * a + 127);
      return std::uint16_t(x + 1 + (x >> 8)) >> 8;
    };
    px[i] = pm(p[0]) | pm(p[1]) << 8 | pm(p[2]) << 16 | std::uint32_t(a) << 24;
    all &= a;
  }
  opaque_ = opaque_ && all == 255;
  // levels_ and sizes_ grow together: the entry at index k of one describes the entry at index k
  // of the other.
  levels_.push_back(std::move(px));
  sizes_.emplace_back(image.width, image.height);
}

// How many times the picture can be halved, rounding up, before it is 1 x 1, with a limit of 4. A
// 3 x 1 picture goes to 2 x 1 and then 1 x 1, so its last level is 2.
int TexturePixels::max_level() const {
  int k = 0;
  for (int w = sizes_[0].first, h = sizes_[0].second; (w > 1 || h > 1) && k < 4; w = (w + 1) / 2, h = (h + 1) / 2) ++k;
  return k;
}

// Levels are built on first request, each from the one before, so asking for level 3 also makes
// levels 1 and 2. An index out of range is clamped.
TexturePixels::Level TexturePixels::level(int k) {
  k = std::clamp(k, 0, max_level());
  while (int(levels_.size()) <= k) {
    // A box filter of the level above (premultiplied, so transparent texels do not darken their neighbours).
    const auto& up = levels_.back();
    auto [uw, uh] = sizes_.back();
    int w = std::max(1, (uw + 1) / 2), h = std::max(1, (uh + 1) / 2);
    std::vector<std::uint32_t> px(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint32_t sum[4] = {0, 0, 0, 0};
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) {
            // Sizes are rounded up, so an odd edge has no second texel and the last one counts
            // twice. Width 5 gives 3, and column 2 then reads column 4 for both halves.
            std::uint32_t c = up[std::size_t(std::min(2 * y + dy, uh - 1)) * uw + std::min(2 * x + dx, uw - 1)];
            for (int ch = 0; ch < 4; ++ch) sum[ch] += (c >> (8 * ch)) & 255u;
          }
        // Adding 2 before dividing by 4 rounds to nearest; four texels of 255 give 1022 / 4 = 255,
        // so full channels stay full.
        px[std::size_t(y) * w + x] = (sum[0] + 2) / 4 | ((sum[1] + 2) / 4) << 8 | ((sum[2] + 2) / 4) << 16 | ((sum[3] + 2) / 4) << 24;
      }
    levels_.push_back(std::move(px));
    sizes_.emplace_back(w, h);
  }
  return {levels_[std::size_t(k)].data(), sizes_[std::size_t(k)].first, sizes_[std::size_t(k)].second};
}

// Builds the key of a kept reveal from the bits of the transform, rectangles and centre, plus
// flags and the frame size. The extent and the tint stay out because quad_spans applies them on
// replay, so a filling gauge keeps using one entry. The frame size belongs in it because the
// stored spans are already clipped to the frame.
TexturePixels::RevealKey Raster::reveal_key(const Quad& q) const {
  const float parts[] = {q.screen_from_local.a, q.screen_from_local.b, q.screen_from_local.c, q.screen_from_local.d,
                         q.screen_from_local.tx, q.screen_from_local.ty, q.dst.origin.x, q.dst.origin.y,
                         q.dst.size.width, q.dst.size.height, q.src.origin.x, q.src.origin.y, q.src.size.width,
                         q.src.size.height, q.centre.x, q.centre.y};
  TexturePixels::RevealKey key{};
  // Sixteen floats fill slots 0 to 15; the flags and the frame size follow. Comparing bits means 0
  // and -0 make different keys, which costs an entry but not correctness.
  std::memcpy(key.data(), parts, sizeof parts);
  key[16] = std::uint32_t(q.reverse) | std::uint32_t(q.smooth) << 1 | std::uint32_t(q.rotated) << 2;
  key[17] = std::uint32_t(w_);
  key[18] = std::uint32_t(h_);
  return key;
}

// Finds for each row the columns outside which all is transparent, and its longest opaque run, so
// blits can skip the first and copy the second. Alphas 0, 90, 255, 255, 0 give begin 1, end 4 and
// the solid run 2 to 4, ends exclusive. Transparent gaps between begin and end are not recorded. A
// fully transparent row has begin == end == w.
std::vector<RowCoverage> row_coverage(const std::uint32_t* pixels, int stride, int w, int h) {
  std::vector<RowCoverage> rows(std::size_t(std::max(0, h)));
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* p = pixels + std::size_t(y) * stride;
    RowCoverage& r = rows[std::size_t(y)];
    int begin = 0, end = w;
    while (begin < w && (p[begin] >> 24) == 0) ++begin;
    while (end > begin && (p[end - 1] >> 24) == 0) --end;
    r.begin = begin, r.end = end;
    for (int x = begin; x < end;) {
      if ((p[x] >> 24) != 255) {
        ++x;
        continue;
      }
      int run = x;
      while (run < end && (p[run] >> 24) == 255) ++run;
      // Only a longer run replaces the one held, so the first of equal runs stays.
      if (run - x > r.solid_end - r.solid_begin) r.solid_begin = x, r.solid_end = run;
      x = run;
    }
  }
  return rows;
}

// Coverage of a rectangle of level 0, worked out once and kept by position and size. The rectangle
// has to lie inside the texture, as nothing is clamped here. When 64 entries are held the next new
// one empties the cache, so a returned reference or its data must not be held across another call.
const std::vector<RowCoverage>& TexturePixels::coverage(int x, int y, int w, int h) {
  const std::array<int, 4> key = {x, y, w, h};
  auto it = coverage_.find(key);
  if (it != coverage_.end()) return it->second;
  if (coverage_.size() >= 64) coverage_.clear();
  return coverage_.emplace(key, row_coverage(levels_[0].data() + std::size_t(y) * sizes_[0].first + x, sizes_[0].first, w, h))
      .first->second;
}

// The new frame is transparent black, with any clear still waiting dropped; negative sizes become
// 0.
void Raster::resize(int w, int h) {
  w_ = std::max(0, w);
  h_ = std::max(0, h);
  px_.assign(std::size_t(w_) * h_ * 4, 0);
  clear_pending_ = false;
}

// Only records the premultiplied colour. Filling waits for settle(), so a background that covers
// everything can save the fill.
void Raster::clear(Rgba8 c) {
  clear_px_ = std::uint32_t(mul255(c.r, c.a)) | std::uint32_t(mul255(c.g, c.a)) << 8 |
              std::uint32_t(mul255(c.b, c.a)) << 16 | std::uint32_t(c.a) << 24;
  clear_pending_ = true;
}

// Carries out the waiting clear, at most once. It has to run before a draw reads or writes px_, or
// the late fill would wipe what was drawn.
void Raster::settle() {
  if (!clear_pending_) return;
  clear_pending_ = false;
  std::uint32_t* frame = reinterpret_cast<std::uint32_t*>(px_.data());
  std::fill(frame, frame + std::size_t(w_) * h_, clear_px_);
}

// Sends later draws into `mask`, or back into the frame when it is null. The mask is indexed like
// the frame, so it needs a byte for each frame pixel and has to live as long as it is set. A
// threshold of 0.5 becomes floor(127.5) = 127, and alphas from 128 up then pass; a threshold of 1
// or more lets the shape alone decide.
void Raster::set_stencil_target(std::vector<std::uint8_t>* mask, float alpha_threshold) {
  stencil_ = mask;
  threshold_all_ = alpha_threshold >= 1;
  threshold_ = int(std::floor(std::clamp(alpha_threshold, 0.f, 1.f) * 255));
}

// Tries the paths from the most special to the most general. Stencil drawing, reveals, turned pack
// entries, plain colours and quads without packed pixels go to quad_spans; the others are blitted
// if they can be and otherwise sampled by quad_fast.
void Raster::quad(const Quad& q) {
  if (stencil_) {
    quad_spans<true>(q);
    return;
  }
  Affine T;
  // picture_transform comes last because it also fills T, which the code below uses. When it
  // refuses a quad, for_each_span refuses it too, so nothing is drawn.
  if (!q.pixels || q.radial || q.rotated || !q.image || !picture_transform(q, T)) {
    quad_spans<false>(q);
    return;
  }
  if (scaled_copies_ && quad_scaled(q, T)) return;
  // Unscaled, unmirrored, on whole pixels: the texture's rows are blended as they are.
  if (std::fabs(T.a - 1) < 1e-5f && std::fabs(T.d - 1) < 1e-5f && std::fabs(T.b) < 1e-5f && std::fabs(T.c) < 1e-5f &&
      std::fabs(T.tx - std::round(T.tx)) < 1e-4f && std::fabs(T.ty - std::round(T.ty)) < 1e-4f) {
    TexturePixels::Level tex = q.pixels->level(0);
    const int sx = int(std::lround(q.src.origin.x)), sy = int(std::lround(q.src.origin.y));
    const int sw = int(std::lround(q.src.size.width)), sh = int(std::lround(q.src.size.height));
    // A source rectangle that leaves the texture cannot be read row by row; it falls through to
    // quad_fast, which clamps its texels.
    if (sx >= 0 && sy >= 0 && sx + sw <= tex.width && sy + sh <= tex.height) {
      // Frame pixel (x, y) shows picture texel (x + T.tx, y + T.ty) of the source rectangle.
      const int x0 = -int(std::lround(T.tx)), y0 = -int(std::lround(T.ty));
      // With T.tx = -40 and T.ty = -12 the picture's top left texel lands on frame pixel (40, 12).
      const Block block{tex.pixels + std::size_t(sy) * tex.width + sx, tex.width, sw, sh,
                        q.pixels->coverage(sx, sy, sw, sh).data()};
      blit_any(block, x0, y0, q);
      return;
    }
  }
  const bool tinted = q.tint[0] != 255 || q.tint[1] != 255 || q.tint[2] != 255 || q.tint[3] != 255;
  const bool additive = q.blend == Blend::Additive;
  // Pictures drawn at less than half their size read a smaller level (fewer texels, and less shimmer).
  float texels_per_pixel = std::max(std::hypot(T.a, T.b), std::hypot(T.c, T.d));
  // At 5 texels per pixel the loop passes 2 and 4 and stops at 8, choosing level 2, where one
  // pixel steps 1.25 texels.
  int level = 0;
  while (level < q.pixels->max_level() && texels_per_pixel >= 2.f * float(1 << level)) ++level;
  TexturePixels::Level tex = q.pixels->level(level);
  // Texels of the chosen level per full-size texel; quad_fast multiplies its source coordinates by
  // it.
  const float scale = 1.f / float(1 << level);
  // Bilinear unless the texture is unsmoothed or the picture sits unscaled on whole pixels.
  bool bilinear = q.smooth;
  // Only pictures turned away from the blit above by their source rectangle can still meet this
  // test. Filtering would change nothing for them but the cost.
  if (bilinear && level == 0 && std::fabs(T.a - 1) < 1e-5f && std::fabs(T.d - 1) < 1e-5f && std::fabs(T.b) < 1e-5f &&
      std::fabs(T.c) < 1e-5f && std::fabs(T.tx - std::round(T.tx)) < 1e-4f && std::fabs(T.ty - std::round(T.ty)) < 1e-4f)
    bilinear = false;
  if (bilinear) {
    // Each combination is its own instance, so the pixel loops carry no tests for filter, tint or
    // blend.
    if (tinted) additive ? quad_fast<true, true, true>(q, tex, scale) : quad_fast<true, true, false>(q, tex, scale);
    else additive ? quad_fast<true, false, true>(q, tex, scale) : quad_fast<true, false, false>(q, tex, scale);
  } else {
    if (tinted) additive ? quad_fast<false, true, true>(q, tex, scale) : quad_fast<false, true, false>(q, tex, scale);
    else additive ? quad_fast<false, false, true>(q, tex, scale) : quad_fast<false, false, false>(q, tex, scale);
  }
}

// Builds T, which maps frame coordinates to picture coordinates counted from the picture's top
// left corner, with v running down. It returns false and leaves T alone for a quad or source
// rectangle without area, where the divisions would fail. A quad without an image is treated as a
// 1 x 1 picture.
bool Raster::picture_transform(const Quad& q, Affine& T) {
  if (q.dst.size.width == 0 || q.dst.size.height == 0) return false;
  const float sw = q.image ? q.src.size.width : 1, sh = q.image ? q.src.size.height : 1;
  if (sw <= 0 || sh <= 0) return false;
  // Picture coordinates (pu right, pv down over the picture's unrotated size) from node space.
  Affine pic;
  const float kx = sw / q.dst.size.width, ky = sh / q.dst.size.height;
  const float ox = q.dst.origin.x, oy = q.dst.origin.y, top = oy + q.dst.size.height;
  // A 64 texel wide picture drawn 128 wide at ox = 10 has kx = 0.5: x = 10 gives 0 and x = 138
  // gives 64. Flipped, the same ends give 64 and 0.
  pic.a = q.flip_x ? -kx : kx;
  pic.tx = q.flip_x ? sw + ox * kx : -ox * kx;
  // Node space runs up and picture rows run down, so the unflipped case is the one with the
  // negative factor, starting from the quad's top edge.
  pic.d = q.flip_y ? ky : -ky;
  pic.ty = q.flip_y ? -oy * ky : top * ky;
  pic.b = pic.c = 0;
  T = pic * q.screen_from_local.inverse();
  return true;
}

// Also the size limit for the kept reveals in quad_spans.
constexpr std::int64_t kMaxScaledPixels = 256 * 256;

// Draws a small scaled picture by blitting a copy made at its final size. True means the quad is
// dealt with, even if it lies outside the frame; false leaves it to the caller.
bool Raster::quad_scaled(const Quad& q, const Affine& T) {
  // Only unrotated pictures that are really scaled (1:1 ones are drawn straight from the texture).
  if (std::fabs(T.b) > 1e-6f || std::fabs(T.c) > 1e-6f) return false;
  if (std::fabs(std::fabs(T.a) - 1) < 1e-5f && std::fabs(std::fabs(T.d) - 1) < 1e-5f) return false;
  Rect box = q.screen_from_local.apply(q.dst);
  // Position and size are rounded to whole pixels, so a slowly moving picture keeps its size and
  // steps from pixel to pixel.
  const int x0 = int(std::lround(box.min_x())), y0 = int(std::lround(box.min_y()));
  const int w = int(std::lround(box.max_x())) - x0, h = int(std::lround(box.max_y())) - y0;
  // Small pictures only (pieces, icons, glyphs): a scaled background or a zooming panel is drawn directly.
  if (w <= 0 || h <= 0 || std::int64_t(w) * h > kMaxScaledPixels) return false;
  // Nothing to see, so no copy is made for it.
  if (x0 >= w_ || y0 >= h_ || x0 + w <= 0 || y0 + h <= 0) return true;
  // The key holds what shapes the copy: source rectangle, final size, mirroring and smoothing.
  // Tint, blend and position are applied by the blit, so draws that differ only in those share a
  // key.
  const TexturePixels::ScaledKey key = {int(q.src.origin.x), int(q.src.origin.y), int(q.src.size.width),
                                        int(q.src.size.height), w, h, (T.a < 0) | (T.d < 0) << 1, q.smooth};
  const TexturePixels::Scaled& pic = q.pixels->scaled(key, [&] {
    // Draw the picture alone, at this size, into a transparent scratch frame.
    Raster scratch;
    // Without this the scratch raster would come back into quad_scaled with the same picture and
    // recurse.
    scratch.scaled_copies_ = false;
    scratch.resize(w, h);
    scratch.clear({0, 0, 0, 0});
    Quad alone = q;
    // Moves the rounded corner to (0, 0) of the scratch frame; the fraction lost in rounding stays
    // in the transform.
    alone.screen_from_local = Affine::translation(-float(x0), -float(y0)) * q.screen_from_local;
    // The copy has to be untinted and blended normally onto transparent pixels, because blit_any
    // applies the quad's own tint and blend afterwards.
    std::fill(alone.tint, alone.tint + 4, 255);
    alone.blend = Blend::Normal;
    scratch.quad(alone);
    TexturePixels::Scaled out;
    out.width = w;
    out.height = h;
    out.pixels.resize(std::size_t(w) * h);
    std::memcpy(out.pixels.data(), scratch.pixels().data(), out.pixels.size() * 4);
    out.rows = row_coverage(out.pixels.data(), w, w, h);
    return out;
  });
  blit_any({pic.pixels.data(), pic.width, pic.width, pic.height, pic.rows.data()}, x0, y0, q);
  return true;
}

// Picks the blit instance. White at full alpha counts as untinted, which is what allows opaque
// texels to be copied.
void Raster::blit_any(const Block& b, int x0, int y0, const Quad& q) {
  if (q.tint[3] == 0) return;  // every pixel tints to nothing
  const bool tinted = q.tint[0] != 255 || q.tint[1] != 255 || q.tint[2] != 255 || q.tint[3] != 255;
  if (q.blend == Blend::Additive) {
    tinted ? blit<true, true>(b, x0, y0, q.tint) : blit<false, true>(b, x0, y0, q.tint);
  } else {
    tinted ? blit<true, false>(b, x0, y0, q.tint) : blit<false, false>(b, x0, y0, q.tint);
  }
}

// Walks the rows a quad touches and calls span(y, xa, xb, pu, pv) with the inclusive range of
// pixels whose centres lie inside, already clipped to the frame. (pu, pv) is the picture
// coordinate at the centre of pixel xa; the caller steps it by T.a and T.b per pixel. False means
// the quad or the frame has no area; a quad that is merely out of sight gives true without a call.
template <class Span>
bool Raster::for_each_span(const Quad& q, Affine& T, Span&& span) {
  if (w_ == 0 || h_ == 0 || !picture_transform(q, T)) return false;
  const float sw = q.image ? q.src.size.width : 1, sh = q.image ? q.src.size.height : 1;
  Rect box = q.screen_from_local.apply(q.dst);
  // The rows are taken generously; the two clips below drop those where no centre is covered.
  int y0 = std::max(0, int(std::floor(box.min_y()))), y1 = std::min(h_ - 1, int(std::ceil(box.max_y())));
  float bx0 = std::max(0.f, box.min_x()), bx1 = std::min(float(w_), box.max_x());
  if (y0 > y1 || bx0 >= bx1) return true;
  for (int y = y0; y <= y1; ++y) {
    float yc = y + 0.5f;
    float t0 = bx0, t1 = bx1;
    // Along a row u is T.a * x plus a constant, and v likewise with T.b, so cutting both to the
    // picture's size gives the exact span even for a rotated quad.
    if (!clip_range(T.a, T.c * yc + T.tx, 0, sw, t0, t1)) continue;
    if (!clip_range(T.b, T.d * yc + T.ty, 0, sh, t0, t1)) continue;
    // A range from 2.3 to 5.5 gives pixels 2 to 4: centre 2.5 is inside, and centre 5.5 is left to
    // a quad that starts there. Adjoining quads therefore neither overlap nor leave a seam.
    int xa = std::max(0, int(std::ceil(t0 - 0.5f))), xb = std::min(w_ - 1, int(std::ceil(t1 - 0.5f)) - 1);
    if (xa > xb) continue;
    span(y, xa, xb, T.a * (xa + 0.5f) + T.c * yc + T.tx, T.b * (xa + 0.5f) + T.d * yc + T.ty);
  }
  return true;
}

namespace {

#ifndef __SSE2__
// Packed premultiplied RGBA (r in the low byte): two channels per 32-bit lane pair. With SSE2 the quads
// interpolate by lerp16 instead, with the same rounding.
inline std::uint32_t lerp_px(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
  // Each channel has 16 bits of room, and its two products add up to at most 255 * 256 = 65280, so
  // nothing carries into the next one. The green and alpha pair is left in its high bytes, where
  // it belongs, and needs no shift.
  std::uint32_t iw = 256 - w;
  std::uint32_t rb = (((p & 0xFF00FFu) * iw + (q & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  std::uint32_t ag = (((p >> 8) & 0xFF00FFu) * iw + ((q >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}
#endif

// dst * k / 255 for every channel.
inline std::uint32_t scale_px(std::uint32_t d, std::uint32_t k) {
  // For k up to 255 a channel reaches at most 65025 + 254 + 128 = 65407, so two channels can share
  // a 32-bit word without a carry.
  std::uint32_t rb = (d & 0xFF00FFu) * k, ag = ((d >> 8) & 0xFF00FFu) * k;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
  ag = (ag + ((ag >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
  return rb | ag;
}

// Adds channel by channel, each stopping at 255 instead of carrying into its neighbour.
inline std::uint32_t add_px(std::uint32_t d, std::uint32_t s) {
  std::uint32_t out = 0;
  for (int sh = 0; sh < 32; sh += 8) out |= std::min(255u, ((d >> sh) & 255u) + ((s >> sh) & 255u)) << sh;
  return out;
}

#ifdef __SSE2__
// Four frame pixels under four premultiplied colours: d = c + d * (255 - alpha) / 255, or saturated c + d.
template <bool Additive>
inline void blend4(std::uint32_t* d, __m128i s) {
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  if constexpr (Additive) {
    v = _mm_adds_epu8(v, s);
  } else {
    const __m128i zero = _mm_setzero_si128(), bias = _mm_set1_epi16(128);
    // What remains of the frame: 255 minus the source alpha. The steps below spread it over all
    // four channels of its pixel.
    __m128i k = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24));
    k = _mm_or_si128(k, _mm_slli_epi32(k, 16));  // k in both 16-bit halves of each pixel
    __m128i klo = _mm_unpacklo_epi32(k, k), khi = _mm_unpackhi_epi32(k, k);
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), klo), bias);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), khi), bias);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    // The source is premultiplied, so its channels are already weighted by alpha and are simply
    // added to the dimmed frame.
    v = _mm_adds_epu8(_mm_packus_epi16(lo, hi), s);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v);
}
template <bool Additive>
inline void blend4(std::uint32_t* d, const std::uint32_t* c) {
  // An aligned load: `c` has to start on a 16-byte boundary, which is why the callers declare
  // their buffers alignas(16).
  blend4<Additive>(d, _mm_load_si128(reinterpret_cast<const __m128i*>(c)));
}

// Per 16-bit channel: (p * (256 - w) + q * w) >> 8.
inline __m128i lerp16(__m128i p, __m128i q, __m128i w, __m128i iw) {
  // The sum can reach 65280, above the signed 16-bit range but inside the unsigned one, so the
  // shift has to be the logical one.
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, iw), _mm_mullo_epi16(q, w)), 8);
}
// Per 16-bit channel: mul255(c, f).
inline __m128i mul255_16(__m128i c, __m128i f) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(c, f), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
// Four 8-bit weights (one per pixel, 32-bit lanes) as 16-bit channel weights of pixels 0-1 and 2-3.
inline void spread_weights(__m128i w, __m128i& lo, __m128i& hi) {
  w = _mm_or_si128(w, _mm_slli_epi32(w, 16));
  // From weights w0 to w3, `lo` holds w0 four times and then w1 four times, matching the channel
  // order of pixels widened by unpacklo_epi8; `hi` does the same for w2 and w3.
  lo = _mm_unpacklo_epi32(w, w);
  hi = _mm_unpackhi_epi32(w, w);
}
// Bilinear blend of four pixels' texel quads, the weights in 16-bit channels (two pixels per register).
inline __m128i bilerp4(__m128i p00, __m128i p10, __m128i p01, __m128i p11, __m128i wxl, __m128i wxh, __m128i wyl,
                       __m128i wyh) {
  const __m128i zero = _mm_setzero_si128(), k256 = _mm_set1_epi16(256);
  const __m128i iwxl = _mm_sub_epi16(k256, wxl), iwxh = _mm_sub_epi16(k256, wxh);
  const __m128i iwyl = _mm_sub_epi16(k256, wyl), iwyh = _mm_sub_epi16(k256, wyh);
  // First along x in both rows, then along y, dropping the fraction each time. The plain version
  // nests lerp_px in the same order, so both round alike.
  const __m128i top_lo = lerp16(_mm_unpacklo_epi8(p00, zero), _mm_unpacklo_epi8(p10, zero), wxl, iwxl);
  const __m128i top_hi = lerp16(_mm_unpackhi_epi8(p00, zero), _mm_unpackhi_epi8(p10, zero), wxh, iwxh);
  const __m128i bot_lo = lerp16(_mm_unpacklo_epi8(p01, zero), _mm_unpacklo_epi8(p11, zero), wxl, iwxl);
  const __m128i bot_hi = lerp16(_mm_unpackhi_epi8(p01, zero), _mm_unpackhi_epi8(p11, zero), wxh, iwxh);
  return _mm_packus_epi16(lerp16(top_lo, bot_lo, wyl, iwyl), lerp16(top_hi, bot_hi, wyh, iwyh));
}
// Four premultiplied pixels times the tint (r, g, b, alpha factors in `f`, 16-bit channels).
inline __m128i tint4(__m128i c, __m128i f) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_packus_epi16(mul255_16(_mm_unpacklo_epi8(c, zero), f), mul255_16(_mm_unpackhi_epi8(c, zero), f));
}
// Zero where the four mask bytes at `m` are zero.
inline __m128i masked4(__m128i c, const std::uint8_t* m) {
  const __m128i zero = _mm_setzero_si128();
  // Exactly four mask bytes are read, through memcpy because `m` may have any alignment.
  std::int32_t m4;
  std::memcpy(&m4, m, 4);
  // Widens each mask byte to a 32-bit lane, so one comparison decides a whole pixel.
  const __m128i mv = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(m4), zero), zero);
  return _mm_andnot_si128(_mm_cmpeq_epi32(mv, zero), c);
}
#else
template <bool Additive>
inline void blend4(std::uint32_t* d, const std::uint32_t* c) {
  for (int j = 0; j < 4; ++j) d[j] = Additive ? add_px(d[j], c[j]) : c[j] + scale_px(d[j], 255 - (c[j] >> 24));
}
#endif

}  // namespace

// Samples a level of the texture along each span in 16.16 fixed point, four pixels at a time.
// `scale` has to match the level, since the quad's source rectangle is given in full-size texels.
template <bool Bilinear, bool Tinted, bool Additive>
void Raster::quad_fast(const Quad& q, TexturePixels::Level level, float scale) {
  settle();
  const std::uint32_t* __restrict tex = level.pixels;
  const int tw = level.width;
  // The frame's region of the level, in its texels.
  const int rx0 = std::clamp(int(std::floor(q.src.origin.x * scale)), 0, level.width - 1);
  const int ry0 = std::clamp(int(std::floor(q.src.origin.y * scale)), 0, level.height - 1);
  // Rounded outwards, so texels only partly inside the picture count: origin 11 and width 10 at
  // scale 0.5 span 5.5 to 10.5, which gives texels 5 to 10.
  const int rx1 = std::clamp(int(std::ceil((q.src.origin.x + q.src.size.width) * scale)) - 1, 0, level.width - 1);
  const int ry1 = std::clamp(int(std::ceil((q.src.origin.y + q.src.size.height) * scale)) - 1, 0, level.height - 1);
  // Bilinear coordinates are moved back by half a texel so that their whole part names the left or
  // upper of the two texels being mixed.
  const float sx = q.src.origin.x, sy = q.src.origin.y, half = Bilinear ? 0.5f : 0.f;
  // Tint of premultiplied colour: each channel times its colour and the alpha, alpha times the alpha.
  const int ta = q.tint[3];
  // With red 255 and alpha 128 the factor is 128: the texel's colour is already multiplied by its
  // own alpha and only needs the tint's alpha on top.
  const int fr = mul255(q.tint[0], q.tint[3]), fg = mul255(q.tint[1], q.tint[3]), fb = mul255(q.tint[2], q.tint[3]);
  std::uint32_t* __restrict frame = reinterpret_cast<std::uint32_t*>(px_.data());
  const std::uint8_t* __restrict mask = read_mask_ ? read_mask_->data() : nullptr;
  const bool opaque = q.pixels->opaque() && scale == 1.f;
  const int width = w_;
  const RowCoverage* coverage = nullptr;  // of the region, made on first need
  Affine T;
  for_each_span(q, T, [&](int y, int xa, int xb, float pu, float pv) {
    // Texel 12.25 becomes 802816: shifting right by 16 gives 12, and the next eight bits give the
    // weight 64 of 256. The shift rounds downwards for negative values as well. The format holds
    // coordinates below 32768 in size.
    std::int32_t fu = std::int32_t(std::lround(((sx + pu) * scale - half) * 65536));
    std::int32_t fv = std::int32_t(std::lround(((sy + pv) * scale - half) * 65536));
    const std::int32_t du = std::int32_t(std::lround(T.a * scale * 65536)), dv = std::int32_t(std::lround(T.b * scale * 65536));
    std::size_t idx = std::size_t(y) * width + xa;
    if constexpr (!Bilinear && !Tinted && !Additive) {
      // An opaque picture drawn 1:1 on whole pixels: its rows are copied.
      if (opaque && !mask && du == 65536 && dv == 0) {
        int ix = std::clamp(fu >> 16, rx0, rx1), iy = std::clamp(fv >> 16, ry0, ry1);
        // Stops at the picture's last column, so the copy does not run into texels beside it.
        int n = std::min(xb - xa + 1, rx1 - ix + 1);
        std::memcpy(frame + idx, tex + std::size_t(iy) * tw + ix, std::size_t(n) * 4);
        return;
      }
    }
#ifdef __SSE2__
    // Four pixels at a time: sample them (masked ones give 0), tint them, then blend them together.
    const __m128i tint = _mm_set_epi16(short(ta), short(fb), short(fg), short(fr), short(ta), short(fb), short(fg), short(fr));
    // Steps of one texel along a row: the weights hold for the whole span and neighbours are loaded together.
    const bool unit_steps = Bilinear && du == 65536 && dv == 0;
    // With dv == 0 the whole span lies between the same two texel rows, so they are looked up
    // once. Only the unit-step code uses these pointers.
    const std::uint32_t* r0 = tex + std::size_t(std::clamp(fv >> 16, ry0, ry1)) * tw;
    const std::uint32_t* r1 = tex + std::size_t(std::clamp((fv >> 16) + 1, ry0, ry1)) * tw;
    __m128i uwxl = _mm_setzero_si128(), uwxh = uwxl, uwyl = uwxl, uwyh = uwxl;
    // The texel columns either row shows (full size only): groups whose texels all lie outside draw nothing.
    int shown_begin = rx0, shown_end = rx1 + 1;
    if (unit_steps) {
      spread_weights(_mm_set1_epi32(int((fu >> 8) & 255)), uwxl, uwxh);
      spread_weights(_mm_set1_epi32(int((fv >> 8) & 255)), uwyl, uwyh);
      if (scale == 1.f) {
        if (!coverage) coverage = q.pixels->coverage(rx0, ry0, rx1 - rx0 + 1, ry1 - ry0 + 1).data();
        const RowCoverage &c0 = coverage[std::clamp(fv >> 16, ry0, ry1) - ry0],
                          &c1 = coverage[std::clamp((fv >> 16) + 1, ry0, ry1) - ry0];
        // Ends this row of the quad only: both texel rows are transparent.
        if (c0.begin >= c0.end && c1.begin >= c1.end) return;
        // Coverage is counted from the region's left edge, hence rx0. Rows showing columns 3 to 8
        // and 5 to 12 together give 3 to 12; a transparent row is left out.
        shown_begin = rx0 + (c0.begin >= c0.end ? c1.begin : c1.begin >= c1.end ? c0.begin : std::min(c0.begin, c1.begin));
        shown_end = rx0 + std::max(c0.end, c1.end);
      }
    }
    for (int x = xa; x <= xb; x += 4, idx += 4) {
      const int n = std::min(4, xb - x + 1);
      // A group of n pixels reads the texels from fu >> 16 to n further on, the extra one being
      // the right neighbour of the last pixel. The max and min follow the clamping to the region.
      if (unit_steps && (std::max(rx0, (fu >> 16) + n) < shown_begin || std::min(rx1, fu >> 16) >= shown_end)) {
        // The position has to advance for a skipped group too, or the rest of the row would be
        // shifted.
        fu += n * du;
        continue;
      }
      __m128i c;
      // Four pixels and their right neighbours read columns ix to ix + 4, so all five have to lie
      // in the region. Groups at its edges take the slower branch, which clamps each texel.
      if (unit_steps && n == 4 && (fu >> 16) >= rx0 && (fu >> 16) + 4 <= rx1) {
        const int ix = fu >> 16;
        fu += 4 * du;
        c = bilerp4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + ix)),
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + ix + 1)),
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + ix)),
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + ix + 1)), uwxl, uwxh, uwyl, uwyh);
      } else {
        // Zeroed so that in a short last group the unused lanes stay transparent.
        alignas(16) std::uint32_t t00[4] = {0, 0, 0, 0}, t10[4] = {0, 0, 0, 0}, t01[4] = {0, 0, 0, 0},
                                  t11[4] = {0, 0, 0, 0}, wx[4] = {0, 0, 0, 0}, wy[4] = {0, 0, 0, 0};
        for (int j = 0; j < n; ++j, fu += du, fv += dv) {
          const int ix = fu >> 16, iy = fv >> 16;
          if constexpr (Bilinear) {
            wx[j] = std::uint32_t(fu >> 8) & 255u, wy[j] = std::uint32_t(fv >> 8) & 255u;
            const int xa0 = std::clamp(ix, rx0, rx1), xa1 = std::clamp(ix + 1, rx0, rx1);
            const std::uint32_t* s0 = tex + std::size_t(std::clamp(iy, ry0, ry1)) * tw;
            const std::uint32_t* s1 = tex + std::size_t(std::clamp(iy + 1, ry0, ry1)) * tw;
            t00[j] = s0[xa0], t10[j] = s0[xa1], t01[j] = s1[xa0], t11[j] = s1[xa1];
          } else {
            t00[j] = tex[std::size_t(std::clamp(iy, ry0, ry1)) * tw + std::clamp(ix, rx0, rx1)];
          }
        }
        c = _mm_load_si128(reinterpret_cast<const __m128i*>(t00));
        if constexpr (Bilinear) {
          __m128i wxl, wxh, wyl, wyh;
          spread_weights(_mm_load_si128(reinterpret_cast<const __m128i*>(wx)), wxl, wxh);
          spread_weights(_mm_load_si128(reinterpret_cast<const __m128i*>(wy)), wyl, wyh);
          c = bilerp4(c, _mm_load_si128(reinterpret_cast<const __m128i*>(t10)),
                      _mm_load_si128(reinterpret_cast<const __m128i*>(t01)),
                      _mm_load_si128(reinterpret_cast<const __m128i*>(t11)), wxl, wxh, wyl, wyh);
        }
      }
      if (mask) {
        // masked4 reads four bytes, which in a short group would reach past the span and perhaps
        // past the mask's end.
        if (n == 4) {
          c = masked4(c, mask + idx);
        } else {
          alignas(16) std::uint32_t keep[4] = {0, 0, 0, 0};
          for (int j = 0; j < n; ++j) keep[j] = mask[idx + j] ? ~0u : 0u;
          c = _mm_and_si128(c, _mm_load_si128(reinterpret_cast<const __m128i*>(keep)));
        }
      }
      if constexpr (Tinted) c = tint4(c, tint);
      const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
      // With premultiplied colours a zero alpha means zero colour, so a fully transparent group
      // changes nothing, in additive drawing too.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(c, alpha), _mm_setzero_si128())) == 0xFFFF) continue;
      if (n == 4) {
        blend4<Additive>(frame + idx, c);
      } else {
        // A short group is written pixel by pixel so that the frame beyond the span stays
        // untouched. The plain addition cannot carry: the source channel is at most alpha, and the
        // dimmed frame channel at most 255 - alpha.
        alignas(16) std::uint32_t c4[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(c4), c);
        for (int j = 0; j < n; ++j) {
          std::uint32_t& d = frame[idx + j];
          d = Additive ? add_px(d, c4[j]) : c4[j] + scale_px(d, 255 - (c4[j] >> 24));
        }
      }
    }
#else
    // Four pixels at a time: sample each (masked and transparent ones give 0), then blend them together.
    for (int x = xa; x <= xb; x += 4, idx += 4) {
      const int n = std::min(4, xb - x + 1);
      alignas(16) std::uint32_t c4[4] = {0, 0, 0, 0};
      std::uint32_t any = 0;
      for (int j = 0; j < n; ++j, fu += du, fv += dv) {
        // The loop header moves the texel position on, so skipping a hidden pixel keeps the others
        // in place.
        if (mask && !mask[idx + j]) continue;
        std::uint32_t c;
        const int ix = fu >> 16, iy = fv >> 16;
        if constexpr (Bilinear) {
          const std::uint32_t wx = std::uint32_t(fu >> 8) & 255u, wy = std::uint32_t(fv >> 8) & 255u;
          const int xa0 = std::clamp(ix, rx0, rx1), xa1 = std::clamp(ix + 1, rx0, rx1);
          const std::uint32_t* r0 = tex + std::size_t(std::clamp(iy, ry0, ry1)) * tw;
          const std::uint32_t* r1 = tex + std::size_t(std::clamp(iy + 1, ry0, ry1)) * tw;
          const std::uint32_t p00 = r0[xa0], p10 = r0[xa1], p01 = r1[xa0], p11 = r1[xa1];
          if (((p00 | p10 | p01 | p11) >> 24) == 0) continue;  // all four texels transparent
          c = lerp_px(lerp_px(p00, p10, wx), lerp_px(p01, p11, wx), wy);
        } else {
          c = tex[std::size_t(std::clamp(iy, ry0, ry1)) * tw + std::clamp(ix, rx0, rx1)];
        }
        if constexpr (Tinted) {
          c = std::uint32_t(mul255(int(c & 255u), fr)) | std::uint32_t(mul255(int((c >> 8) & 255u), fg)) << 8 |
              std::uint32_t(mul255(int((c >> 16) & 255u), fb)) << 16 | std::uint32_t(mul255(int(c >> 24), ta)) << 24;
        }
        c4[j] = c;
        any |= c;
      }
      if ((any >> 24) == 0) continue;
      if (n == 4) {
        blend4<Additive>(frame + idx, c4);
      } else {
        for (int j = 0; j < n; ++j) {
          std::uint32_t& d = frame[idx + j];
          d = Additive ? add_px(d, c4[j]) : c4[j] + scale_px(d, 255 - (c4[j] >> 24));
        }
      }
    }
#endif
  });
}

#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__)
#define PLAT_RASTER_AVX2 1
namespace {

// The AVX2 functions are compiled for that instruction set on their own, through the target
// attribute, so they may be called only where this returns true. The answer is worked out once.
bool cpu_has_avx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// Per 16-bit channel: mul255(c, f), sixteen channels at a time.
__attribute__((target("avx2"))) inline __m256i mul255_16x(__m256i c, __m256i f) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(c, f), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// `n` (a multiple of four) frame pixels under as many source pixels, masked and tinted: every group of four
// as the four-pixel steps blend it (groups that are all transparent or all opaque give the same either
// way), eight at a time. `f` holds the tint's r, g, b and alpha factors.
template <bool Tinted, bool Additive>
__attribute__((target("avx2"))) void blend_run_avx2(std::uint32_t* d, const std::uint32_t* s, const std::uint8_t* m,
                                                    int n, const int f[4]) {
  const __m256i zero = _mm256_setzero_si256(), alpha = _mm256_set1_epi32(int(0xFF000000u));
  const __m256i tint = _mm256_setr_epi16(short(f[0]), short(f[1]), short(f[2]), short(f[3]), short(f[0]), short(f[1]),
                                         short(f[2]), short(f[3]), short(f[0]), short(f[1]), short(f[2]), short(f[3]),
                                         short(f[0]), short(f[1]), short(f[2]), short(f[3]));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    if (m) {
      const __m256i mv = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + i)));
      c = _mm256_andnot_si256(_mm256_cmpeq_epi32(mv, zero), c);
    }
    if constexpr (Tinted) {
      // Unpacking and packing both work inside each 128-bit half, so the pixels come out in their
      // original order without a shuffle.
      c = _mm256_packus_epi16(mul255_16x(_mm256_unpacklo_epi8(c, zero), tint),
                              mul255_16x(_mm256_unpackhi_epi8(c, zero), tint));
    }
    const __m256i a = _mm256_and_si256(c, alpha);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
    __m256i v;
    // Eight opaque pixels replace the frame, which saves reading it.
    if (!Additive && _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alpha)) == -1) {
      v = c;
    } else if constexpr (Additive) {
      v = _mm256_adds_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i)), c);
    } else {
      // d = c + d * (255 - alpha) / 255, rounded as mul255 does.
      const __m256i bias = _mm256_set1_epi16(128);
      const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
      __m256i k = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(c, 24));
      k = _mm256_or_si256(k, _mm256_slli_epi32(k, 16));
      __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi32(k, k)), bias);
      __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi32(k, k)), bias);
      lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
      hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
      v = _mm256_adds_epu8(_mm256_packus_epi16(lo, hi), c);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), v);
  }
  // `n` is a multiple of four, so what is left here is exactly one group of four.
  if (i < n) {
    __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    if (m) c = masked4(c, m + i);
    if constexpr (Tinted) c = tint4(c, _mm256_castsi256_si128(tint));
    const __m128i a = _mm_and_si128(c, _mm256_castsi256_si128(alpha));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF) return;
    if (!Additive && _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm256_castsi256_si128(alpha))) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), c);
    } else {
      blend4<Additive>(d + i, c);
    }
  }
}

}  // namespace
#endif

// Draws a block of premultiplied pixels one to one with its top left corner at frame pixel (x0,
// y0), which may lie outside the frame. It uses the block's row coverage to skip transparent ends
// and copy opaque runs.
template <bool Tinted, bool Additive>
void Raster::blit(const Block& b, int x0, int y0, const int tint[4]) {
  const int xa = std::max(0, x0), xb = std::min(w_, x0 + b.w);
  const int ya = std::max(0, y0), yb = std::min(h_, y0 + b.h);
  const int ta = tint[3], fr = mul255(tint[0], ta), fg = mul255(tint[1], ta), fb = mul255(tint[2], ta);
  // Opaque source pixels cover what is there.
  const bool copies = !Tinted && !Additive && !read_mask_;
  if (clear_pending_) {
    // Opaque rows over the whole frame leave nothing of the clear to see.
    bool covers = copies && xa == 0 && xb == w_ && ya == 0 && yb == h_;
    for (int y = ya; covers && y < yb; ++y)
      covers = b.rows[y - y0].solid_begin <= xa - x0 && b.rows[y - y0].solid_end >= xb - x0;
    // Dropping the clear is right only because each frame pixel is then replaced: whole groups are
    // copied, and a short last group of opaque pixels blends with a frame weight of 0.
    if (covers) clear_pending_ = false;
    settle();
  }
  std::uint32_t* __restrict frame = reinterpret_cast<std::uint32_t*>(px_.data());
  const std::uint8_t* __restrict mask = read_mask_ ? read_mask_->data() : nullptr;
#ifdef PLAT_RASTER_AVX2
  const bool wide = cpu_has_avx2();
  const int factors[4] = {fr, fg, fb, ta};
#endif
#ifdef __SSE2__
  const __m128i tint4v = _mm_set_epi16(short(ta), short(fb), short(fg), short(fr), short(ta), short(fb), short(fg), short(fr));
  const __m128i alpha = _mm_set1_epi32(int(0xFF000000u)), zero = _mm_setzero_si128();
#endif
  for (int y = ya; y < yb; ++y) {
    const RowCoverage& cov = b.rows[y - y0];
    const std::uint32_t* __restrict row = b.pixels + std::size_t(y - y0) * b.stride;
    // Groups of four from xa (the last one shorter): the ones wholly outside the row's coverage change nothing.
    const int end = std::min(xb, x0 + cov.end);
    // The start is rounded down to a whole group counted from xa: with xa = x0 = 0 and coverage
    // from column 6, x starts at 4. The transparent pixels this adds leave the frame as it is.
    for (int x = xa + std::max(0, (x0 + cov.begin - xa) / 4 * 4); x < end; x += 4) {
      const int n = std::min(4, xb - x);
      const std::uint32_t* __restrict src = row + (x - x0);
      const std::size_t idx = std::size_t(y) * w_ + x;
      if (copies && n == 4 && x - x0 >= cov.solid_begin && x - x0 + 4 <= cov.solid_end) {
        // From x = 8 with the opaque run ending at 30, 22 / 4 * 4 = 20 pixels are copied at once.
        const int run = (std::min(xb, x0 + cov.solid_end) - x) / 4 * 4;  // whole groups of opaque pixels
        std::memcpy(frame + idx, src, std::size_t(run) * 4);
        // The loop adds 4 itself, so x moves on by `run` in all; the wide branch below does the
        // same with `stop`.
        x += run - 4;
        continue;
      }
#ifdef PLAT_RASTER_AVX2
      if (wide && n == 4 && x + 8 <= xb && x + 4 < end) {
        // The whole groups up to the end of the coverage or the opaque run, eight pixels at a time.
        int stop = std::min(xb - (xb - x) % 4, x + (end - x + 3) / 4 * 4);
        if (copies) {
          // The first group boundary inside the opaque run: with the run starting 10 pixels on, it
          // is 12 pixels on. Stopping there lets the next pass use the plain copy, provided a
          // whole group fits. It cannot equal x in that case, since the copy test above would have
          // taken the group, so the loop keeps advancing.
          const int solid = x + std::max(0, (x0 + cov.solid_begin - x + 3) / 4 * 4);
          if (solid + 4 <= x0 + cov.solid_end) stop = std::min(stop, solid);
        }
        blend_run_avx2<Tinted, Additive>(frame + idx, src, mask ? mask + idx : nullptr, stop - x, factors);
        x = stop - 4;
        continue;
      }
#endif
#ifdef __SSE2__
      if (n == 4) {
        __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        if (mask) c = masked4(c, mask + idx);
        if constexpr (Tinted) c = tint4(c, tint4v);
        const __m128i a = _mm_and_si128(c, alpha);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
        if (!Additive && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(frame + idx), c);
        } else {
          blend4<Additive>(frame + idx, c);
        }
        continue;
      }
#endif
      // With SSE2 only the short last group arrives here; without it, the groups that were not
      // copied do.
      alignas(16) std::uint32_t c4[4] = {0, 0, 0, 0};
      std::uint32_t any = 0, all = 0xFFFFFFFFu;
      for (int j = 0; j < n; ++j) {
        std::uint32_t c = src[j];
        if (mask && !mask[idx + j]) c = 0;
        if constexpr (Tinted) {
          c = std::uint32_t(mul255(int(c & 255u), fr)) | std::uint32_t(mul255(int((c >> 8) & 255u), fg)) << 8 |
              std::uint32_t(mul255(int((c >> 16) & 255u), fb)) << 16 | std::uint32_t(mul255(int(c >> 24), ta)) << 24;
        }
        c4[j] = c;
        any |= c;
        all &= c;
      }
      if ((any >> 24) == 0) continue;
      if (n == 4 && !Additive && (all >> 24) == 255) {
        std::memcpy(frame + idx, c4, 16);  // four opaque pixels cover what is there
      } else if (n == 4) {
        blend4<Additive>(frame + idx, c4);
      } else {
        for (int j = 0; j < n; ++j) {
          std::uint32_t& d = frame[idx + j];
          d = Additive ? add_px(d, c4[j]) : c4[j] + scale_px(d, 255 - (c4[j] >> 24));
        }
      }
    }
  }
}

// The general path, working pixel by pixel from the straight image: it handles reveals, turned
// pack entries, quads of plain colour and the stencil. It is slower than quad_fast but accepts any
// quad.
template <bool Stencil>
void Raster::quad_spans(const Quad& q) {
  // A stencil draw goes on even at alpha 0, since with a threshold of 1 coverage alone counts.
  if (!Stencil && q.tint[3] <= 0) return;
  // A stencil draw leaves the frame alone, so a waiting clear may go on waiting.
  if (!Stencil) settle();
  const float sw = q.image ? q.src.size.width : 1, sh = q.image ? q.src.size.height : 1;
  Region reg{0, 0, 0, 0};
  if (q.image) {
    int rx = int(std::floor(q.src.origin.x)), ry = int(std::floor(q.src.origin.y));
    // The source size is that of the upright picture, so a turned entry takes up its height across
    // and its width down in the texture.
    int rw = int(std::ceil(q.rotated ? sh : sw)), rh = int(std::ceil(q.rotated ? sw : sh));
    reg = {std::clamp(rx, 0, q.image->width - 1), std::clamp(ry, 0, q.image->height - 1),
           std::clamp(rx + rw - 1, 0, q.image->width - 1), std::clamp(ry + rh - 1, 0, q.image->height - 1)};
  }
  const int tr = q.tint[0], tg = q.tint[1], tb = q.tint[2], ta = q.tint[3];
  const bool untinted = tr == 255 && tg == 255 && tb == 255;  // mul255(c, 255) is c
  const bool additive = q.blend == Blend::Additive;
  const Affine local_from_screen = q.screen_from_local.inverse();
  const RadialTest radial{q.degrees, q.reverse};
  const std::uint8_t* mask = read_mask_ ? read_mask_->data() : nullptr;
  const bool bilinear = q.image && q.smooth;
  // The straight texel a pixel shows, its picture coordinates being (pu, pv).
  auto sample_at = [&](float pu, float pv, int s[4]) {
    if (!q.image) return;
    // Kept just below the far edge, so that rounding while stepping cannot reach the texel after
    // the last.
    float u = std::clamp(pu, 0.f, sw - 1e-3f), v = std::clamp(pv, 0.f, sh - 1e-3f);
    // In a turned entry the picture's u runs down the texture and its v runs from right to left.
    // For a 30 x 20 picture stored at (100, 50), the top left corner is read at (120, 50) and the
    // bottom left one at (100, 50).
    float tx = q.rotated ? q.src.origin.x + (sh - v) : q.src.origin.x + u;
    float ty = q.rotated ? q.src.origin.y + u : q.src.origin.y + v;
    if (bilinear) sample<true>(*q.image, reg, tx, ty, s);
    else sample<false>(*q.image, reg, tx, ty, s);
  };
  // Whether the radial reveal hides pixel (x, y).
  auto hidden_at = [&](int x, int y) {
    // The angle is measured in node space, so a scaled or rotated gauge still reveals along its
    // own 12 o'clock.
    const Vec2 l = local_from_screen.apply({x + 0.5f, y + 0.5f});
    return radial.hidden_exact(l.x - q.centre.x, l.y - q.centre.y);
  };
  // Blends a texel of alpha `a` (tint included) into frame pixel `idx`.
  auto plot = [&](std::size_t idx, const int s[4], int a) {
    std::uint8_t* d = &px_[idx * 4];
    // The texel is straight here, so it is tinted and then premultiplied by the final alpha. Red
    // 200 under a tint of 128 gives 100, and an alpha of 128 makes that 50.
    int r = mul255(untinted ? s[0] : mul255(s[0], tr), a), g = mul255(untinted ? s[1] : mul255(s[1], tg), a),
        b = mul255(untinted ? s[2] : mul255(s[2], tb), a);
    if (additive) {
      d[0] = std::uint8_t(std::min(255, d[0] + r));
      d[1] = std::uint8_t(std::min(255, d[1] + g));
      d[2] = std::uint8_t(std::min(255, d[2] + b));
      d[3] = std::uint8_t(std::min(255, d[3] + a));
    } else if (a == 255) {
      d[0] = std::uint8_t(r), d[1] = std::uint8_t(g), d[2] = std::uint8_t(b), d[3] = 255;
    } else {
      int k = 255 - a;
      d[0] = std::uint8_t(r + mul255(d[0], k));
      d[1] = std::uint8_t(g + mul255(d[1], k));
      d[2] = std::uint8_t(b + mul255(d[2], k));
      d[3] = std::uint8_t(a + mul255(d[3], k));
    }
  };
  Affine T;
  if constexpr (!Stencil) {
    if (q.radial && q.pixels && q.image && w_ > 0 && h_ > 0) {
      const Rect box = q.screen_from_local.apply(q.dst);
      // Larger reveals are not kept, to bound the memory, as each stored pixel holds a position, a
      // texel and an angle; they are drawn by the loop at the end.
      if (double(box.size.width) * box.size.height <= double(kMaxScaledPixels)) {
        // The same reveal drawn again (a gauge that only fills): its texels and angles are kept.
        const TexturePixels::Reveal& reveal = q.pixels->reveal(reveal_key(q), [&] {
          TexturePixels::Reveal out;
          // Gathers texels and angles before mask, tint and extent are applied, since those may
          // differ the next time the entry is used.
          for_each_span(q, T, [&](int y, int xa, int xb, float pu, float pv) {
            const std::size_t first = out.pixels.size();
            for (int x = xa; x <= xb; ++x, pu += T.a, pv += T.b) {
              int s[4] = {255, 255, 255, 255};
              sample_at(pu, pv, s);
              if (s[3] == 0) continue;  // no tint makes it show
              const Vec2 l = local_from_screen.apply({x + 0.5f, y + 0.5f});
              out.pixels.push_back({x, {std::uint8_t(s[0]), std::uint8_t(s[1]), std::uint8_t(s[2]), std::uint8_t(s[3])},
                                    radial.approx(l.x - q.centre.x, l.y - q.centre.y)});
            }
            // A row is stored as its y and the range of its pixels in out.pixels, end exclusive;
            // rows with nothing visible are left out.
            if (out.pixels.size() > first) out.rows.push_back({y, int(first), int(out.pixels.size())});
          });
          return out;
        });
        for (const auto& row : reveal.rows)
          for (int k = row[1]; k < row[2]; ++k) {
            const TexturePixels::RevealPixel& p = reveal.pixels[std::size_t(k)];
            const std::size_t idx = std::size_t(row[0]) * w_ + p.x;
            if (mask && !mask[idx]) continue;
            const int s[4] = {p.texel[0], p.texel[1], p.texel[2], p.texel[3]};
            const int a = mul255(s[3], ta);
            if (a == 0) continue;
            // The kept angle is approximate, so a pixel close to the current extent is computed
            // afresh. As the extent moves, different pixels fall into that narrow band.
            if (radial.settles(p.angle) ? p.angle > q.degrees : hidden_at(p.x, row[0])) continue;
            plot(idx, s, a);
          }
        return;
      }
    }
  }
  for_each_span(q, T, [&](int y, int xa, int xb, float pu, float pv) {
    std::size_t idx = std::size_t(y) * w_ + xa;
    if constexpr (Stencil) {
      // Every covered pixel counts: no need to look at the picture.
      if (threshold_all_ && !q.radial) {
        std::memset(stencil_->data() + idx, 255, std::size_t(xb - xa + 1));
        return;
      }
    }
    // Stepping by T.a and T.b follows the transform's x column, so each pixel is sampled at its
    // own centre.
    for (int x = xa; x <= xb; ++x, ++idx, pu += T.a, pv += T.b) {
      if (mask && !mask[idx]) continue;
      int s[4] = {255, 255, 255, 255};
      sample_at(pu, pv, s);
      int a = mul255(s[3], ta);
      if (!Stencil && a == 0) continue;  // nothing to draw, whatever the angle
      if (q.radial) {
        const Vec2 l = local_from_screen.apply({x + 0.5f, y + 0.5f});
        if (radial.hidden(l.x - q.centre.x, l.y - q.centre.y)) continue;
      }
      if constexpr (Stencil) {
        // Stencil pixels are only ever set here, so several shapes drawn into one mask add up.
        if (threshold_all_ || a > threshold_) (*stencil_)[idx] = 255;
      } else {
        plot(idx, s, a);
      }
    }
  });
}

// Fills pixels x0 to x1, both included, with one colour. It does no clipping, so the caller has to
// pass a range inside the frame.
void Raster::plot_solid_span(int y, int x0, int x1, const int tint[4], Blend blend) {
  if (!stencil_) settle();
  std::size_t idx = std::size_t(y) * w_ + x0;
  const std::uint8_t* mask = read_mask_ ? read_mask_->data() : nullptr;
  int a = tint[3];
  // The premultiplied colour and the frame's weight are the same for the whole span and are worked
  // out once.
  int r = mul255(tint[0], a), g = mul255(tint[1], a), b = mul255(tint[2], a), k = 255 - a;
  for (int x = x0; x <= x1; ++x, ++idx) {
    if (mask && !mask[idx]) continue;
    // A solid shape marks each pixel it covers, whatever the threshold or the tint's alpha.
    if (stencil_) {
      (*stencil_)[idx] = 255;
      continue;
    }
    std::uint8_t* d = &px_[idx * 4];
    if (blend == Blend::Additive) {
      d[0] = std::uint8_t(std::min(255, d[0] + r));
      d[1] = std::uint8_t(std::min(255, d[1] + g));
      d[2] = std::uint8_t(std::min(255, d[2] + b));
      d[3] = std::uint8_t(std::min(255, d[3] + a));
    } else {
      d[0] = std::uint8_t(r + mul255(d[0], k));
      d[1] = std::uint8_t(g + mul255(d[1], k));
      d[2] = std::uint8_t(b + mul255(d[2], k));
      d[3] = std::uint8_t(a + mul255(d[3], k));
    }
  }
}

// Fills a polygon given in frame coordinates by the even-odd rule, closing it from the last point
// to the first. Fewer than three points enclose nothing and are ignored.
void Raster::polygon(const std::vector<Vec2>& pts, const int tint[4], Blend blend) {
  if (pts.size() < 3 || w_ == 0 || h_ == 0) return;
  if (!stencil_ && tint[3] <= 0) return;
  float ymin = pts[0].y, ymax = pts[0].y;
  for (const Vec2& p : pts) ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
  int y0 = std::max(0, int(std::floor(ymin))), y1 = std::min(h_ - 1, int(std::ceil(ymax)));
  std::vector<float> xs;
  for (int y = y0; y <= y1; ++y) {
    float yc = y + 0.5f;
    xs.clear();
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vec2 &a = pts[j], &b = pts[i];
      // An edge counts when exactly one of its ends lies at or above the centre line, that is, has
      // y <= yc. A corner right on the line is thus not counted twice where the outline passes
      // through, and a level edge never counts, so the division has no zero.
      if ((a.y <= yc) != (b.y <= yc)) xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings bound the inside in pairs: 2, 5, 8 and 11 fill 2 to 5 and 8 to 11 and leave
    // the gap between them empty.
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
      // The same pixel centre rule as in for_each_span, so polygons sharing an edge do not blend a
      // pixel twice.
      int xa = std::max(0, int(std::ceil(xs[k] - 0.5f))), xb = std::min(w_ - 1, int(std::ceil(xs[k + 1] - 0.5f)) - 1);
      if (xa <= xb) plot_solid_span(y, xa, xb, tint, blend);
    }
  }
}

}  // namespace plat::raster
