/*
 * Walks a node tree depth first and turns each visible node into textured quads and polygons for
 * the rasteriser. visit() multiplies transform, opacity and colour down the tree, visit_tinted()
 * settles the order of children and clipping, and draw_self() picks the drawing by node type.
 * Nodes of other types draw themselves through draw_texture() and fill_polygon(), which rely on
 * the transform and opacity stored just before their draw() is called. Clipping renders a stencil
 * into a mask from a stack, then draws children through it. render() resets this shared state and
 * fills the frame; frame() then hands out a copy with straight alpha.
 */
#include "plat/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "plat/clipping_node.h"
#include "plat/draw_node.h"
#include "plat/label.h"
#include "plat/node.h"
#include "plat/particle_system.h"
#include "plat/progress_timer.h"
#include "plat/ref.h"
#include "plat/sprite.h"
#include "plat/texture.h"
#include "plat/ui.h"
#include "raster.h"

namespace plat {

namespace {

// Rounds to nearest, then clamps: 0.5 gives 127.5 and so 128, while 1.2 gives 306 and is cut to
// 255.
int to255(float v) { return std::clamp(int(std::lround(v * 255)), 0, 255); }

}  // namespace

struct Renderer::Impl {
  raster::Raster raster;
  Affine screen;  // world to frame pixels
  // World transform and opacity of the node whose draw() is running, read back by transform(),
  // opacity(), draw_texture() and fill_polygon().
  Affine current;
  float current_opacity = 1;
  // A stack of reusable masks, of which the first mask_depth are in use. Each vector sits behind
  // its own pointer, so masks held by outer clips stay valid when a nested clip makes this list
  // grow.
  std::vector<std::unique_ptr<std::vector<std::uint8_t>>> masks;
  std::size_t mask_depth = 0;
  // True while a stencil's subtree is drawn; clipping nodes and panels met there are then drawn
  // without clipping of their own.
  bool in_stencil = false;
  Renderer* owner = nullptr;
  // Premultiplied copies of the textures drawn, kept while anyone else holds the texture.
  struct Premultiplied {
    // Holding a reference keeps the texture alive while its address is a key, so a new texture
    // cannot turn up at that address and get the old pixels.
    RefPtr<Texture> texture;
    std::unique_ptr<raster::TexturePixels> pixels;
  };
  std::unordered_map<Texture*, Premultiplied> premultiplied;

  // Made on first use and then shared by every quad with this texture, along with the resampled
  // copies kept inside. The pointer stays good until the entry is dropped at the start of a later
  // render().
  raster::TexturePixels* premultiplied_of(Texture* tex) {
    Premultiplied& p = premultiplied[tex];
    if (!p.pixels) {
      p.texture = tex;
      p.pixels = std::make_unique<raster::TexturePixels>(tex->image());
    }
    return p.pixels.get();
  }
  void forget_unused_textures() {
    // A count of 1 is the reference held by this map itself, so nobody else can still draw the
    // texture.
    for (auto it = premultiplied.begin(); it != premultiplied.end();)
      it = it->second.texture->ref_count() <= 1 ? premultiplied.erase(it) : std::next(it);
  }

  void set_size(int w, int h) {
    raster.resize(w, h);
    // Flips y, as the world runs up and the frame down: with h = 600, world y = 0 maps to 600 and
    // y = 600 to 0.
    screen = Affine{1, 0, 0, -1, 0, float(h)};
  }

  // Hands out the next mask, sized to the frame and zeroed, so pixels the stencil does not touch
  // stay shut. Each call is paired with release_mask() in reverse order.
  std::vector<std::uint8_t>* acquire_mask() {
    if (mask_depth == masks.size()) masks.push_back(std::make_unique<std::vector<std::uint8_t>>());
    auto* m = masks[mask_depth++].get();
    m->assign(std::size_t(raster.width()) * raster.height(), 0);
    return m;
  }
  void release_mask() { --mask_depth; }

  // The colour the node being drawn shows: its own times its ancestors' (0..1 per channel).
  Color4F colour{1, 1, 1, 1};

  // Alpha comes from the opacity argument alone; colour.a is not used.
  void tint_of(float opacity, int out[4]) const {
    out[0] = to255(colour.r), out[1] = to255(colour.g), out[2] = to255(colour.b), out[3] = to255(opacity);
  }

  // `dst` is in the node's space and `src` in texels. Without a texture, or with an empty image,
  // q.image stays null and the rectangle is filled with the plain tint. A `src` without width or
  // height stands for the whole texture.
  void texture_quad(const Affine& world, Texture* tex, const Rect& src, bool rotated, const Rect& dst, const int tint[4],
                    Blend blend, bool flip_x = false, bool flip_y = false) {
    raster::Quad q;
    q.screen_from_local = screen * world;
    q.dst = dst;
    if (tex && !tex->image().empty()) {
      q.image = &tex->image();
      q.pixels = premultiplied_of(tex);
      q.smooth = tex->smooth();
      q.src = src.size.width > 0 && src.size.height > 0 ? src : Rect(0, 0, float(tex->width()), float(tex->height()));
    }
    q.rotated = rotated;
    q.flip_x = flip_x;
    q.flip_y = flip_y;
    std::copy(tint, tint + 4, q.tint);
    q.blend = blend;
    raster.quad(q);
  }

  void visit(Node* n, const Affine& parent, float parent_opacity);
  void visit_tinted(Node* n, const Affine& world, float opacity);
  void draw_children(Node* n, const Affine& world, float opacity, bool negative);
  void draw_self(Node* n, const Affine& world, float opacity);
  void clip_children(Node* n, const Affine& world, float opacity, Node* stencil, bool inverted, float threshold,
                     const Rect* rect);
};

// Called once for children with z below 0, before the node itself, and once for the rest, after
// it. Within each half the order of children() is kept.
void Renderer::Impl::draw_children(Node* n, const Affine& world, float opacity, bool negative) {
  for (Node* c : n->children())
    if ((c->local_z() < 0) == negative) visit(c, world, opacity);
}

void Renderer::Impl::visit(Node* n, const Affine& parent, float parent_opacity) {
  if (!n->visible()) return;
  Affine world = parent * n->node_to_parent();
  float opacity = parent_opacity * n->opacity() / 255.f;
  // The colour is shared state, so it is put back after the subtree; otherwise the next sibling
  // would be tinted by this node too.
  const Color4F outer = colour;
  const Color3 own = n->color();
  colour = {outer.r * own.r / 255.f, outer.g * own.g / 255.f, outer.b * own.b / 255.f, 1};
  visit_tinted(n, world, opacity);
  colour = outer;
}

void Renderer::Impl::visit_tinted(Node* n, const Affine& world, float opacity) {
  if (auto* clip = n->as<ClippingNode>(); clip && !in_stencil) {
    clip_children(n, world, opacity, clip->stencil(), clip->inverted(), clip->alpha_threshold(), nullptr);
    return;
  }
  auto* panel = n->as<Panel>();
  if (panel && (panel->clipping() || n->as<ScrollView>()) && !in_stencil) {
    // Children behind the panel and its background are drawn before the mask is set, so the
    // rectangle cuts just the children with z of 0 or more.
    draw_children(n, world, opacity, true);
    draw_self(n, world, opacity);
    Rect r(0, 0, n->content_size().width, n->content_size().height);
    clip_children(n, world, opacity, nullptr, false, 1, &r);
    return;
  }
  draw_children(n, world, opacity, true);
  draw_self(n, world, opacity);
  draw_children(n, world, opacity, false);
}

// Draws the children of `n` (those with z >= 0 only when a rectangle clips, the others having been drawn)
// through a mask made of the stencil's subtree or of a rectangle, intersected with the mask in force.
void Renderer::Impl::clip_children(Node* n, const Affine& world, float opacity, Node* stencil, bool inverted,
                                   float threshold, const Rect* rect) {
  const std::vector<std::uint8_t>* outer = raster.read_mask();
  std::vector<std::uint8_t>* mask = acquire_mask();
  // The enclosing mask is lifted while the stencil is drawn and merged in afterwards. Were it
  // applied here, an inverted stencil would turn the pixels it shut into open ones.
  raster.set_read_mask(nullptr);
  raster.set_stencil_target(mask, threshold);
  in_stencil = true;
  if (rect) {
    Affine s = screen * world;
    // All four corners are transformed, so a rotated or skewed panel clips to its real outline and
    // not to a bounding box.
    std::vector<Vec2> pts = {s.apply(rect->origin), s.apply({rect->max_x(), rect->min_y()}),
                             s.apply({rect->max_x(), rect->max_y()}), s.apply({rect->min_x(), rect->max_y()})};
    const int solid[4] = {255, 255, 255, 255};
    raster.polygon(pts, solid, Blend::Normal);
  } else if (stencil) {
    // Opacity restarts at 1, so fading the clipping node does not push the stencil's alpha below
    // the threshold. With no stencil at all the mask stays zero: nothing shows, or everything when
    // inverted.
    visit(stencil, world, 1);
  }
  in_stencil = false;
  raster.set_colour_target();
  // The stencil leaves 0 or 255: only an inverted stencil or an enclosing mask changes it.
  if (inverted || outer)
    for (std::size_t i = 0; i < mask->size(); ++i) {
      // Inversion comes first, then the enclosing mask: a pixel outside an inverted stencil is
      // open, but is shut again where `outer` is 0.
      bool in = ((*mask)[i] != 0) != inverted;
      if (outer && !(*outer)[i]) in = false;
      (*mask)[i] = in ? 255 : 0;
    }
  // Children may clip in turn; they find this mask as their `outer` and restore it before
  // returning, so nested clips intersect.
  raster.set_read_mask(mask);
  if (!rect) draw_children(n, world, opacity, true);
  draw_children(n, world, opacity, false);
  raster.set_read_mask(outer);
  release_mask();
}

void Renderer::Impl::draw_self(Node* n, const Affine& world, float opacity) {
  int tint[4];
  if (auto* s = n->as<Sprite>()) {
    if (!s->texture()) return;
    tint_of(opacity, tint);
    texture_quad(world, s->texture(), s->texture_rect(), s->texture_rect_rotated(), s->quad_rect(), tint, Blend::Normal,
                 s->flipped_x(), s->flipped_y());
  } else if (auto* l = n->as<Label>()) {
    if (!l->texture()) return;
    tint_of(opacity, tint);
    for (const GlyphQuad& g : l->glyphs()) texture_quad(world, l->texture(), g.src, false, g.dst, tint, Blend::Normal);
  } else if (auto* p = n->as<ParticleSystem>()) {
    Texture* tex = p->texture();
    Rect src = p->texture_rect();
    // A system without a texture of its own borrows that of the batch it sits in; failing that,
    // its particles are drawn as solid squares.
    if (!tex && p->parent())
      if (auto* batch = p->parent()->as<ParticleBatch>()) tex = batch->texture();
    Blend blend = p->config().additive ? Blend::Additive : Blend::Normal;
    for (const Particle& q : p->particles()) {
      if (q.size <= 0) continue;
      // The rotation is applied first and the move second, so each particle turns about its own
      // centre, the middle of the quad from -size/2 to size/2.
      Affine at = world * Affine::translation(q.position.x, q.position.y) * Affine::rotation_cw(q.rotation);
      int t[4] = {to255(q.color.r * colour.r), to255(q.color.g * colour.g), to255(q.color.b * colour.b),
                  to255(q.color.a * opacity)};
      texture_quad(at, tex, src, false, Rect(-q.size / 2, -q.size / 2, q.size, q.size), t, blend);
    }
  } else if (auto* d = n->as<DrawNode>()) {
    Affine s = screen * world;
    for (const DrawNode::Polygon& poly : d->polygons()) {
      std::vector<Vec2> pts;
      for (Vec2 v : poly.points) pts.push_back(s.apply(v));
      int f[4] = {to255(poly.fill.r), to255(poly.fill.g), to255(poly.fill.b), to255(poly.fill.a * opacity)};
      raster.polygon(pts, f, Blend::Normal);
      if (poly.border_width <= 0) continue;
      int b[4] = {to255(poly.border.r), to255(poly.border.g), to255(poly.border.b), to255(poly.border.a * opacity)};
      // j trails i and starts at the last point, so the closing edge is drawn as well. With no
      // points the body does not run.
      for (std::size_t i = 0, j = poly.points.size() - 1; i < poly.points.size(); j = i++) {
        Vec2 a = poly.points[j], e = poly.points[i];
        float dx = e.x - a.x, dy = e.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        // Repeated points give an edge without length, which would divide by zero below.
        if (len <= 0) continue;
        // The edge's normal, scaled to half the border width. From (0,0) to (10,0) with width 2 it
        // is (0,1), giving a band from y = -1 to 1. This is done in node space, so the border
        // scales with the node.
        float nx = -dy / len * poly.border_width / 2, ny = dx / len * poly.border_width / 2;
        raster.polygon({s.apply({a.x + nx, a.y + ny}), s.apply({e.x + nx, e.y + ny}), s.apply({e.x - nx, e.y - ny}),
                        s.apply({a.x - nx, a.y - ny})},
                       b, Blend::Normal);
      }
    }
  } else if (auto* pt = n->as<ProgressTimer>()) {
    Sprite* sp = pt->sprite();
    if (!sp || !sp->texture()) return;
    tint_of(opacity * sp->opacity() / 255.f, tint);
    Size size = n->content_size();
    float f = pt->percentage() / 100;
    Rect src = sp->texture_rect(), dst = sp->quad_rect();
    if (pt->type() == ProgressTimer::Type::Radial) {
      // Filled by hand, since texture_quad() has no way to pass the reveal. The midpoint is a
      // fraction of the content size, and 25 percent opens 90 degrees.
      raster::Quad q;
      q.screen_from_local = screen * world;
      q.dst = dst;
      q.image = &sp->texture()->image();
      if (!q.image->empty()) q.pixels = premultiplied_of(sp->texture());
      q.smooth = sp->texture()->smooth();
      q.src = src;
      q.rotated = sp->texture_rect_rotated();
      std::copy(tint, tint + 4, q.tint);
      q.radial = true;
      q.centre = {pt->midpoint().x * size.width, pt->midpoint().y * size.height};
      q.degrees = f * 360;
      q.reverse = pt->reverse_direction();
      raster.quad(q);
    } else {
      // The bar grows from the midpoint on each axis whose change rate is 1.
      Vec2 rate = pt->bar_change_rate(), mid = pt->midpoint();
      float fx = rate.x >= 1 ? f : 1, fy = rate.y >= 1 ? f : 1;
      // The hidden part is split around the midpoint: width 100, mid.x 0.5 and f 0.4 give an
      // offset of 100 * 0.5 * 0.6 = 30 and a width of 40, so 30 to 70 shows.
      Rect shown(dst.origin.x + dst.size.width * mid.x * (1 - fx), dst.origin.y + dst.size.height * mid.y * (1 - fy),
                 dst.size.width * fx, dst.size.height * fy);
      // The same cut in texels, so the picture is cropped and not squeezed. Rows count from the
      // top while mid.y counts from the bottom, hence 1 - mid.y: with mid.y 0, height 50 and fy
      // 0.4 the cut starts at row 30 and keeps the lowest 20.
      Rect part(src.origin.x + src.size.width * mid.x * (1 - fx), src.origin.y + src.size.height * (1 - mid.y) * (1 - fy),
                src.size.width * fx, src.size.height * fy);
      texture_quad(world, sp->texture(), part, false, shown, tint, Blend::Normal);
    }
  } else if (auto* bar = n->as<LoadingBar>()) {
    Sprite* sp = bar->bar();
    if (!sp || !sp->texture()) return;
    tint_of(opacity, tint);
    float f = bar->percent() / 100;
    Size size = n->content_size();
    Rect src = sp->texture_rect();
    bool right = bar->direction() == LoadingBar::Direction::FromRight;
    // Picture and rectangle are cut by the same share. From the right at 25 percent and width 200,
    // the last quarter of the picture lands on 150 to 200.
    Rect part(src.origin.x + (right ? src.size.width * (1 - f) : 0), src.origin.y, src.size.width * f, src.size.height);
    Rect shown(right ? size.width * (1 - f) : 0, 0, size.width * f, size.height);
    texture_quad(world, sp->texture(), part, false, shown, tint, Blend::Normal);
  } else if (auto* panel = n->as<Panel>()) {
    if (panel->background_opacity() == 0) return;
    Color3 c = panel->background_color();
    int t[4] = {to255(c.r / 255.f * colour.r), to255(c.g / 255.f * colour.g), to255(c.b / 255.f * colour.b),
                to255(opacity * panel->background_opacity() / 255.f)};
    Size size = n->content_size();
    texture_quad(world, nullptr, {}, false, Rect(0, 0, size.width, size.height), t, Blend::Normal);
  } else {
    // Must be stored before draw(), whose calls back into this renderer take their placement and
    // fading from here.
    current = world;
    current_opacity = opacity;
    n->draw(*owner);
  }
}

Renderer::Renderer(int width, int height) : impl_(new Impl) {
  impl_->owner = this;
  impl_->set_size(width, height);
}

Renderer::~Renderer() { delete impl_; }

int Renderer::width() const { return impl_->raster.width(); }
int Renderer::height() const { return impl_->raster.height(); }
void Renderer::resize(int width, int height) { impl_->set_size(width, height); }

// Drops whatever mask, target and colour were in force, then draws. With a null root the frame is
// just the clear colour.
void Renderer::render(Node* root, Rgba8 clear) {
  impl_->raster.clear(clear);
  impl_->raster.set_read_mask(nullptr);
  impl_->raster.set_colour_target();
  impl_->mask_depth = 0;
  impl_->colour = {1, 1, 1, 1};
  impl_->forget_unused_textures();
  if (!root) return;
  // The root's own transform counts: a scene at the origin draws as it is.
  Affine above = root->parent() ? root->parent()->node_to_world() : Affine::identity();
  impl_->visit(root, above, 1);
}

FrameImage Renderer::frame() const {
  FrameImage f;
  f.width = width();
  f.height = height();
  // pixels() also carries out a clear that is still pending, so a frame in which nothing was drawn
  // comes out filled.
  const auto& px = impl_->raster.pixels();
  f.rgba.resize(px.size());
  const std::size_t n = px.size();
  for (std::size_t i = 0; i < n; i += 4) {
    // A run of opaque pixels is the same premultiplied or not (the usual case): copied whole.
    std::size_t end = i;
    while (end < n && px[end + 3] == 255) end += 4;
    if (end > i) std::memcpy(&f.rgba[i], &px[i], end - i);
    if (end >= n) break;
    i = end;
    int a = px[i + 3];
    // Undoes the premultiplication: alpha 128 with a stored 64 gives 64 * 255 / 128 = 127. The cap
    // handles channels larger than their alpha, and alpha 0 gives black instead of a division by
    // zero.
    for (int c = 0; c < 3; ++c) f.rgba[i + c] = a ? std::uint8_t(std::min(255, px[i + c] * 255 / a)) : 0;
    f.rgba[i + 3] = std::uint8_t(a);
  }
  return f;
}

const Affine& Renderer::transform() const { return impl_->current; }
float Renderer::opacity() const { return impl_->current_opacity; }

// `dst` is in the space of the node being drawn, and the tint's alpha is multiplied by that node's
// opacity. A null texture gives a solid rectangle.
void Renderer::draw_texture(Texture* texture, const Rect& src, bool rotated, const Rect& dst, Color4F tint, Blend blend) {
  int t[4] = {to255(tint.r), to255(tint.g), to255(tint.b), to255(tint.a * impl_->current_opacity)};
  impl_->texture_quad(impl_->current, texture, src, rotated, dst, t, blend);
}

void Renderer::fill_polygon(const std::vector<Vec2>& points, Color4F colour) {
  // Points are given in the node's space with y up; the polygon rasteriser wants frame pixels with
  // y down.
  Affine s = impl_->screen * impl_->current;
  std::vector<Vec2> pts;
  for (Vec2 p : points) pts.push_back(s.apply(p));
  int t[4] = {to255(colour.r), to255(colour.g), to255(colour.b), to255(colour.a * impl_->current_opacity)};
  impl_->raster.polygon(pts, t, Blend::Normal);
}

}  // namespace plat
