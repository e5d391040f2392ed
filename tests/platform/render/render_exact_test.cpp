// The renderer's exact output: one busy scene holding every way a picture is drawn (1:1 on whole and on
// fractional pixels, scaled up and down past the half-size levels, mirrored, rotated, stored turned, tinted,
// faded, additive, nearest, hanging over every edge of an odd-sized frame on a see-through clear; glyph
// quads, radial progress timers small and far larger than the frame, a bar one, polygons, clipping by a
// stencil picture, an inverted polygon and a panel) is drawn twice, and both frames must equal the golden
// picture bit for bit. Drawing may get faster; not a single pixel may change. CANDY_UPDATE_GOLDENS=1
// rewrites the golden from the current output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "plat/clipping_node.h"
#include "plat/draw_node.h"
#include "plat/image.h"
#include "plat/label.h"
#include "plat/particle_system.h"
#include "plat/progress_timer.h"
#include "plat/ref.h"
#include "plat/renderer.h"
#include "plat/scene.h"
#include "plat/sprite.h"
#include "plat/sprite_frame.h"
#include "plat/texture.h"
#include "plat/ui.h"
#include "support/engine_fixture.h"

namespace {

constexpr int kWidth = 157, kHeight = 118;

// A picture with colour varying per texel, alpha rising towards its middle from a transparent margin of
// `margin` texels, and a see-through hole: every kind of texel a sprite has.
plat::ImageData art(int w, int h, int margin) {
  plat::ImageData img;
  img.width = w;
  img.height = h;
  img.rgba.resize(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img.rgba.data() + (std::size_t(y) * w + x) * 4;
      p[0] = std::uint8_t(x * 255 / (w - 1));
      p[1] = std::uint8_t(y * 255 / (h - 1));
      p[2] = std::uint8_t((x * 7 + y * 13) % 256);
      const int edge = std::min({x, y, w - 1 - x, h - 1 - y}) - margin;
      const bool hole = std::abs(x - w / 3) + std::abs(y - h / 2) < 4;
      p[3] = edge < 0 || hole ? 0 : std::uint8_t(std::min(255, 60 + edge * 40));
    }
  return img;
}

plat::ImageData opaque_stripes(int w, int h) {
  plat::ImageData img = art(w, h, 0);
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  for (int y = 0; y < h; y += 5)
    for (int x = 0; x < w; ++x) img.rgba[(std::size_t(y) * w + x) * 4 + 1] = 250;
  return img;
}

// A label whose glyphs are cells of a four-cell strip, laid out by hand.
class StripLabel : public plat::Label {
 public:
  plat::RefPtr<plat::Texture> strip{plat::Texture::create(art(40, 12, 1))};

 protected:
  void layout() override {
    std::vector<plat::GlyphQuad> glyphs;
    for (std::size_t i = 0; i < string().size(); ++i) {
      const int cell = (string()[i] - 'a') % 4;
      glyphs.push_back({plat::Rect(float(cell * 10), 0, 10, 12), plat::Rect(float(i) * 9.f, 0, 10, 12)});
    }
    set_glyphs(strip.get(), std::move(glyphs), {float(string().size()) * 9.f + 1, 12});
  }
};

class RenderExact : public testing_support::EngineFixture {
 protected:
  static plat::Sprite* add(plat::Node* parent, plat::Texture* t, float x, float y, int z = 0) {
    plat::Sprite* s = plat::Sprite::create_with_texture(t);
    s->set_position(x, y);
    parent->add_child(s, z);
    return s;
  }

  plat::RefPtr<plat::Scene> varied_scene() {
    plat::RefPtr<plat::Scene> scene(plat::Scene::create());
    plat::Texture* back = plat::Texture::create(opaque_stripes(120, 70));
    plat::Texture* smooth = plat::Texture::create(art(48, 40, 4));
    plat::Texture* sharp = plat::Texture::create(art(20, 16, 2));
    sharp->set_smooth(false);
    // An opaque picture on whole pixels over the left edge; the rest of the frame shows the clear colour.
    add(scene.get(), back, 40, 80, -5);
    // 1:1 on whole pixels over the left edge, and on fractional pixels over the right edge.
    add(scene.get(), smooth, 10, 60);
    add(scene.get(), smooth, 150.25f, 100.5f);
    // Scaled up and mirrored; scaled down, upside down, tinted and faded.
    plat::Sprite* big = add(scene.get(), smooth, 60, 30);
    big->set_scale(1.7f);
    big->set_flipped_x(true);
    plat::Sprite* small = add(scene.get(), smooth, 100, 40);
    small->set_scale(0.6f, 0.7f);
    small->set_flipped_y(true);
    small->set_color({200, 120, 255});
    small->set_opacity(180);
    // Turned and scaled over the bottom edge; tiny and turned (the smaller levels).
    plat::Sprite* turned = add(scene.get(), smooth, 120, 8);
    turned->set_rotation(30);
    turned->set_scale(1.3f);
    plat::Sprite* tiny = add(scene.get(), smooth, 20, 20);
    tiny->set_rotation(200);
    tiny->set_scale(0.2f);
    plat::Sprite* quarter = add(scene.get(), smooth, 140, 20);
    quarter->set_scale(0.3f, 0.25f);
    // Far larger than the frame: drawn straight, not from a resized copy.
    plat::Sprite* huge = add(scene.get(), smooth, 30, -60, -1);
    huge->set_scale(7);
    huge->set_opacity(90);
    // Nearest sampling: scaled, turned, and 1:1 half a pixel off.
    plat::Sprite* blocky = add(scene.get(), sharp, 75, 95);
    blocky->set_scale(2.5f, 1.5f);
    plat::Sprite* blocky_turned = add(scene.get(), sharp, 40, 105);
    blocky_turned->set_rotation(-75);
    blocky_turned->set_scale(1.5f);
    add(scene.get(), sharp, 5.5f, 110.5f);
    // A picture stored turned in its atlas.
    plat::Sprite* stored = plat::Sprite::create_with_frame(plat::SpriteFrame::create(smooth, plat::Rect(4, 4, 30, 20), true));
    stored->set_position(85, 65);
    stored->set_scale(1.2f);
    scene->add_child(stored);
    // Drawn with nothing to show: no opacity, or under a transparent parent.
    add(scene.get(), smooth, 80, 60)->set_opacity(0);
    plat::Node* faded = plat::Node::create();
    faded->set_opacity(0);
    faded->set_cascade_opacity(true);
    add(faded, smooth, 50, 50)->set_scale(1.4f);
    scene->add_child(faded);
    // Additive particles: pictured and turned, plain, and pictured upright (drawn from resized copies) in
    // white and tinted.
    for (int k = 0; k < 4; ++k) {
      plat::ParticleSystem* p = plat::ParticleSystem::create_with_total(12);
      if (k != 1) p->set_texture(k == 0 ? sharp : smooth);
      plat::ParticleConfig& c = p->config();
      c.duration = -1;
      c.life = 10;
      c.emission_rate = 600;
      c.start_size = 9 + k * 5.f;
      c.start_size_var = 4;
      c.end_size = plat::ParticleConfig::kSameAsStart;
      c.start_color = k == 2 ? plat::Color4F{1, 1, 1, 1}
                      : k ? plat::Color4F{0.2f, 0.9f, 0.3f, 0.8f}
                          : plat::Color4F{1, 0.4f, 0.1f, 1};
      c.end_color = c.start_color;
      c.start_spin_var = k >= 2 ? 0 : 180;
      c.position_var = {14, 10};
      c.additive = true;
      p->set_position(k >= 2 ? 20 + k * 40.f : 70 + k * 30.f, k >= 2 ? 30.f : 75.f);
      scene->add_child(p, 3);
      p->update(1 / 60.f);
    }
    // Glyphs: scaled and tinted, and 1:1 at a fractional place.
    StripLabel* label = plat::create<StripLabel>();
    label->set_string("abcdabca");
    label->set_position(60, 12);
    label->set_scale(1.5f);
    label->set_color({255, 220, 90});
    scene->add_child(label, 4);
    StripLabel* plain = plat::create<StripLabel>();
    plain->set_string("dcba");
    plain->set_position(128.6f, 58.3f);
    scene->add_child(plain, 4);
    // Progress timers: radial both ways, and a bar from its midpoint.
    for (int k = 0; k < 2; ++k) {
      plat::ProgressTimer* ring = plat::ProgressTimer::create(plat::Sprite::create_with_texture(smooth));
      ring->set_percentage(k ? 81.f : 37.f);
      ring->set_reverse_direction(k == 1);
      ring->set_midpoint({0.45f, 0.55f});
      ring->set_position(30 + k * 95.f, 88);
      ring->set_scale(k ? 0.9f : 1.1f);
      scene->add_child(ring, 5);
    }
    // A radial reveal far larger than the frame, faded.
    plat::ProgressTimer* sweep = plat::ProgressTimer::create(plat::Sprite::create_with_texture(smooth));
    sweep->set_percentage(58);
    sweep->set_position(80, 60);
    sweep->set_scale(6.2f);
    sweep->set_opacity(120);
    scene->add_child(sweep, 1);
    plat::ProgressTimer* bar = plat::ProgressTimer::create(plat::Sprite::create_with_texture(smooth));
    bar->set_type(plat::ProgressTimer::Type::Bar);
    bar->set_bar_change_rate({1, 0});
    bar->set_midpoint({0, 0.5f});
    bar->set_percentage(62);
    bar->set_position(100, 100);
    scene->add_child(bar, 5);
    // A polygon with a border, see-through.
    plat::DrawNode* shape = plat::DrawNode::create();
    shape->draw_polygon({{100, 2}, {140, 14}, {128, 40}, {96, 30}}, {0.2f, 0.5f, 1, 0.6f}, 2, {1, 1, 1, 0.7f});
    scene->add_child(shape, 2);
    // Clipped by a stencil picture's alpha; by an inverted polygon; by a panel.
    plat::Sprite* stencil = plat::Sprite::create_with_texture(smooth);
    stencil->set_position(40, 40);
    stencil->set_scale(1.5f);
    plat::ClippingNode* clip = plat::ClippingNode::create(stencil);
    clip->set_alpha_threshold(0.3f);
    plat::Sprite* inside = add(clip, back, 45, 40);
    inside->set_rotation(12);
    inside->set_color({90, 255, 160});
    scene->add_child(clip, 6);
    plat::DrawNode* hole = plat::DrawNode::create();
    hole->draw_solid_rect({112, 62}, {132, 80}, {1, 1, 1, 1});
    plat::ClippingNode* inverse = plat::ClippingNode::create(hole);
    inverse->set_inverted(true);
    add(inverse, smooth, 122, 72)->set_scale(1.15f);
    scene->add_child(inverse, 6);
    plat::Panel* panel = plat::Panel::create();
    panel->set_content_size({34, 22});
    panel->set_position(4, 2);
    panel->set_clipping(true);
    panel->set_background_color({60, 20, 90});
    panel->set_background_opacity(150);
    add(panel, smooth, 20, 6)->set_rotation(-20);
    add(panel, back, 0, 30)->set_opacity(140);
    scene->add_child(panel, 7);
    return scene;
  }
};

TEST_F(RenderExact, EveryWayOfDrawingGivesTheRecordedPixels) {
  plat::RefPtr<plat::Scene> scene = varied_scene();
  plat::Renderer renderer(kWidth, kHeight);
  renderer.render(scene.get(), {30, 60, 90, 160});
  const plat::FrameImage first = renderer.frame();
  // Drawn again: resized copies made by the first frame are reused, to the same pixels.
  renderer.render(scene.get(), {30, 60, 90, 160});
  const plat::FrameImage second = renderer.frame();
  ASSERT_EQ(first.rgba, second.rgba);

  const std::string path = testing_support::source_dir() + "/tests/platform/render/golden/varied_scene.png";
  if (const char* up = std::getenv("CANDY_UPDATE_GOLDENS"); up && *up == '1') {
    ASSERT_TRUE(plat::write_png(path, first)) << path;
    return;
  }
  const auto golden = plat::load_image(path);
  ASSERT_TRUE(golden) << "no golden " << path << " (run with CANDY_UPDATE_GOLDENS=1 once)";
  ASSERT_EQ(golden->width, kWidth);
  ASSERT_EQ(golden->height, kHeight);
  std::size_t differ = 0, first_at = 0;
  for (std::size_t i = 0; i < first.rgba.size(); i += 4)
    if (std::memcmp(&first.rgba[i], &golden->rgba[i], 4) != 0 && differ++ == 0) first_at = i / 4;
  if (differ) {
    const std::string dump = testing_support::make_temp_dir("render_exact") + "varied_scene.png";
    plat::write_png(dump, first);
    ADD_FAILURE() << differ << " pixels differ, the first at (" << first_at % kWidth << ", " << first_at / kWidth
                  << "); frame written to " << dump;
  }
}

// An opaque picture over the whole frame shows alone, whatever the clear; a picture that is not opaque
// everywhere, or does not reach every edge, shows the clear where it does not cover.
TEST_F(RenderExact, TheClearShowsOnlyWhereNothingOpaqueCoversIt) {
  struct Case {
    const char* what;
    int image_w, image_h;
    float x, y;
    int see_through_x, see_through_y;  // a texel of alpha 128 (-1: none)
    bool clear_shows;
  };
  const Case cases[] = {
      {"opaque over every edge", 40, 30, 16, 12, -1, -1, false},
      {"exactly the frame", 30, 20, 15, 10, -1, -1, false},
      {"one texel see-through", 40, 30, 16, 12, 20, 9, true},
      {"one column short", 29, 20, 14.5f, 10, -1, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ImageData img = opaque_stripes(c.image_w, c.image_h);
    if (c.see_through_x >= 0) img.rgba[(std::size_t(c.see_through_y) * c.image_w + c.see_through_x) * 4 + 3] = 128;
    plat::RefPtr<plat::Scene> scene(plat::Scene::create());
    add(scene.get(), plat::Texture::create(std::move(img)), c.x, c.y);
    plat::Renderer renderer(30, 20);
    renderer.render(scene.get(), {255, 0, 0, 255});
    const plat::FrameImage red = renderer.frame();
    renderer.render(scene.get(), {0, 0, 255, 255});
    const plat::FrameImage blue = renderer.frame();
    EXPECT_EQ(red.rgba != blue.rgba, c.clear_shows);
  }
}

}  // namespace
