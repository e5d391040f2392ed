// The renderer against small golden frames (compared with a tolerance), plus the pixel facts each scene is
// built to show. CANDY_UPDATE_GOLDENS=1 rewrites the golden files from the current output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "plat/clipping_node.h"
#include "plat/director.h"
#include "plat/draw_node.h"
#include "plat/label.h"
#include "plat/particle_system.h"
#include "plat/progress_timer.h"
#include "plat/ref.h"
#include "plat/renderer.h"
#include "plat/scene.h"
#include "plat/sprite.h"
#include "plat/texture.h"
#include "plat/ui.h"
#include "support/engine_fixture.h"

namespace {

constexpr int kSize = 40;

plat::ImageData solid_image(int w, int h, plat::Rgba8 c) {
  plat::ImageData img;
  img.width = w;
  img.height = h;
  img.rgba.resize(std::size_t(w) * h * 4);
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = c.r, img.rgba[i + 1] = c.g, img.rgba[i + 2] = c.b, img.rgba[i + 3] = c.a;
  return img;
}

// 4 x 4 texels: red and blue squares, the top-left texel white (shows orientation).
plat::ImageData checker() {
  plat::ImageData img = solid_image(4, 4, {255, 0, 0, 255});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      std::uint8_t* p = img.rgba.data() + (y * 4 + x) * 4;
      if ((x + y) % 2) p[0] = 0, p[2] = 255;
    }
  img.rgba[0] = img.rgba[1] = img.rgba[2] = 255;
  return img;
}

plat::Sprite* sprite_of(plat::ImageData img, bool smooth = true) {
  plat::Texture* t = plat::Texture::create(std::move(img));
  t->set_smooth(smooth);
  return plat::Sprite::create_with_texture(t);
}

struct Pixel {
  int r, g, b;
};

class RenderGolden : public testing_support::EngineFixture {
 protected:

  plat::FrameImage render(plat::Node* root) {
    plat::Renderer r(kSize, kSize);
    r.render(root, {20, 20, 20, 255});
    return r.frame();
  }
  // The pixel at (x, y) in world coordinates (y up).
  static Pixel at(const plat::FrameImage& f, int x, int y) {
    const std::uint8_t* p = &f.rgba[(std::size_t(f.height - 1 - y) * f.width + x) * 4];
    return {p[0], p[1], p[2]};
  }

  // Compares with the golden file: at most 0.5 % of the pixels may differ by more than 8 in a channel.
  void expect_golden(const plat::FrameImage& f, const std::string& name) {
    std::string path = testing_support::source_dir() + "/tests/platform/render/golden/" + name + ".txt";
    if (const char* up = std::getenv("CANDY_UPDATE_GOLDENS"); up && *up == '1') {
      std::ofstream out(path);
      out << f.width << " " << f.height << "\n";
      for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
          char b[8];
          const std::uint8_t* p = &f.rgba[(std::size_t(y) * f.width + x) * 4];
          std::snprintf(b, sizeof b, "%02x%02x%02x", p[0], p[1], p[2]);
          out << b << (x + 1 < f.width ? " " : "\n");
        }
      }
      return;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << "no golden " << path << " (run with CANDY_UPDATE_GOLDENS=1 once)";
    int w = 0, h = 0;
    in >> w >> h;
    ASSERT_EQ(w, f.width);
    ASSERT_EQ(h, f.height);
    int off = 0, worst = 0;
    for (int i = 0; i < w * h; ++i) {
      std::string hexpix;
      in >> hexpix;
      unsigned v = unsigned(std::stoul(hexpix, nullptr, 16));
      int want[3] = {int(v >> 16), int((v >> 8) & 255), int(v & 255)};
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(want[c] - f.rgba[std::size_t(i) * 4 + c]));
      worst = std::max(worst, d);
      off += d > 8;
    }
    if (off * 200 > w * h) {
      std::string dump = testing_support::make_temp_dir("render_" + name) + name + ".png";
      plat::write_png(dump, f);
      ADD_FAILURE() << off << " pixels differ (worst by " << worst << "); frame written to " << dump;
    }
  }
};

TEST_F(RenderGolden, TransformsZOrderVisibilityOpacityAndColour) {
  plat::RefPtr<plat::Scene> scene(plat::Scene::create());
  // Rotated 90 degrees clockwise and scaled 2: the white corner texel goes from top left to top right.
  plat::Sprite* turned = sprite_of(checker(), false);
  turned->set_position(10, 30);
  turned->set_scale(2);
  turned->set_rotation(90);
  scene->add_child(turned);
  // Anchored at its bottom left, mirrored: it extends to the left of its position.
  plat::Sprite* mirrored = sprite_of(checker(), false);
  mirrored->set_anchor({0, 0});
  mirrored->set_position(36, 22);
  mirrored->set_scale(-2, 2);
  scene->add_child(mirrored);
  // A parent with a child at z -1 (under it) and one at z 1 (over it); two equal-z siblings: the later on top.
  plat::Sprite* parent = sprite_of(solid_image(10, 10, {0, 200, 0, 255}));
  parent->set_position(12, 10);
  plat::Sprite* under = sprite_of(solid_image(10, 10, {255, 255, 0, 255}));
  under->set_position(9, 9);
  parent->add_child(under, -1);
  plat::Sprite* over = sprite_of(solid_image(4, 4, {255, 0, 255, 255}));
  over->set_position(2, 2);
  parent->add_child(over, 1);
  scene->add_child(parent);
  plat::Sprite* first = sprite_of(solid_image(8, 8, {0, 0, 255, 255}));
  first->set_position(30, 8);
  scene->add_child(first, 2);
  plat::Sprite* second = sprite_of(solid_image(8, 8, {255, 128, 0, 255}));
  second->set_position(34, 8);
  scene->add_child(second, 2);
  plat::Sprite* hidden = sprite_of(solid_image(40, 40, {255, 255, 255, 255}));
  hidden->set_visible(false);
  hidden->set_position(20, 20);
  scene->add_child(hidden, 9);
  // Half opacity, tinted: white times (0, 255, 255) at 50 % over the background.
  plat::Sprite* ghost = sprite_of(solid_image(6, 6, {255, 255, 255, 255}));
  ghost->set_position(24, 34);
  ghost->set_opacity(128);
  ghost->set_color({0, 255, 255});
  scene->add_child(ghost, 3);

  plat::FrameImage f = render(scene.get());
  Pixel corner = at(f, 13, 33);  // top right of the turned checker
  EXPECT_GT(corner.r, 240);
  EXPECT_GT(corner.g, 240);
  Pixel left_of = at(f, 35, 29);  // mirrored: the white texel moves to the top right, the picture lies left
  EXPECT_GT(left_of.g, 240);
  EXPECT_GT(at(f, 29, 23).r + at(f, 29, 23).b, 240);  // left of the anchor: covered
  EXPECT_GT(at(f, 19, 17).r, 240);  // the z -1 child shows where it sticks out from under the parent (yellow)
  EXPECT_LT(at(f, 19, 17).b, 40);
  EXPECT_GT(at(f, 12, 10).g, 190);  // parent over its z -1 child
  EXPECT_GT(at(f, 9, 7).b, 240);    // the z 1 child over the parent (magenta)
  EXPECT_GT(at(f, 32, 8).r, 240);   // the later sibling on top (orange)
  Pixel ghost_px = at(f, 24, 34);
  EXPECT_NEAR(ghost_px.r, 10, 6);
  EXPECT_NEAR(ghost_px.g, 138, 6);
  expect_golden(f, "transforms");
}

TEST_F(RenderGolden, SamplingBlendingAndPolygons) {
  plat::RefPtr<plat::Scene> scene(plat::Scene::create());
  plat::Sprite* smooth = sprite_of(checker(), true);
  smooth->set_scale(4);
  smooth->set_position(9, 30);
  scene->add_child(smooth);
  plat::Sprite* sharp = sprite_of(checker(), false);
  sharp->set_scale(4);
  sharp->set_position(30, 30);
  scene->add_child(sharp);
  // Two additive particles overlap: red + green gives yellow.
  for (int k = 0; k < 2; ++k) {
    plat::ParticleSystem* p = plat::ParticleSystem::create_with_total(1);
    plat::ParticleConfig& c = p->config();
    c.duration = 0.5;
    c.life = 10;
    c.emission_rate = 100;
    c.start_size = 12;
    c.end_size = plat::ParticleConfig::kSameAsStart;
    c.start_color = k ? plat::Color4F{0, 1, 0, 1} : plat::Color4F{1, 0, 0, 1};
    c.end_color = c.start_color;
    c.additive = true;
    p->set_position(8 + k * 6.f, 8);
    scene->add_child(p);
    p->update(1 / 60.f);
  }
  // A five-point star drawn as one self-crossing polygon: the even-odd rule leaves its centre empty.
  plat::DrawNode* star = plat::DrawNode::create();
  std::vector<plat::Vec2> pts;
  for (int i = 0; i < 5; ++i) {
    float a = (90 - i * 144.f) * 3.14159265f / 180;
    pts.push_back({30 + 9 * std::cos(a), 9 + 9 * std::sin(a)});
  }
  star->draw_polygon(pts, {1, 1, 1, 1});
  scene->add_child(star);

  plat::FrameImage f = render(scene.get());
  Pixel mixed = at(f, 9, 30);  // bilinear between red and blue texels
  EXPECT_GT(mixed.r, 60);
  EXPECT_GT(mixed.b, 60);
  Pixel nearest = at(f, 29, 29);
  EXPECT_TRUE((nearest.r > 240 && nearest.b < 10) || (nearest.b > 240 && nearest.r < 10));
  Pixel both = at(f, 11, 8);
  EXPECT_GT(both.r, 240);
  EXPECT_GT(both.g, 240);
  EXPECT_LT(at(f, 30, 9).r, 40);  // the star's centre
  EXPECT_GT(at(f, 30, 14).r, 240);  // its top point
  expect_golden(f, "sampling_blend");
}

TEST_F(RenderGolden, ClippingWithThresholdInvertedAndNested) {
  plat::RefPtr<plat::Scene> scene(plat::Scene::create());
  // Stencil: a 20 x 10 picture whose alpha rises from left (0) to right (255); threshold 0.5 keeps the right half.
  plat::ImageData ramp = solid_image(20, 10, {255, 255, 255, 0});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) ramp.rgba[(y * 20 + x) * 4 + 3] = std::uint8_t(x * 255 / 19);
  plat::Sprite* stencil = sprite_of(std::move(ramp));
  stencil->set_position(10, 5);
  plat::ClippingNode* clip = plat::ClippingNode::create(stencil);
  clip->set_alpha_threshold(0.5f);
  clip->set_position(0, 28);
  plat::Sprite* content = sprite_of(solid_image(40, 12, {255, 0, 0, 255}));
  content->set_position(20, 5);
  clip->add_child(content);
  scene->add_child(clip);
  // Inverted: a draw-node square punches a hole in green content.
  plat::DrawNode* hole = plat::DrawNode::create();
  hole->draw_solid_rect({14, 14}, {26, 24}, {1, 1, 1, 1});
  plat::ClippingNode* inverse = plat::ClippingNode::create(hole);
  inverse->set_inverted(true);
  plat::Sprite* green = sprite_of(solid_image(40, 14, {0, 255, 0, 255}));
  green->set_position(20, 19);
  inverse->add_child(green);
  scene->add_child(inverse);
  // Nested: blue content inside two overlapping clips shows only where both pass.
  plat::DrawNode* a = plat::DrawNode::create();
  a->draw_solid_rect({0, 0}, {20, 10}, {1, 1, 1, 1});
  plat::DrawNode* b = plat::DrawNode::create();
  b->draw_solid_rect({10, 0}, {30, 10}, {1, 1, 1, 1});
  plat::ClippingNode* outer = plat::ClippingNode::create(a);
  plat::ClippingNode* inner = plat::ClippingNode::create(b);
  plat::Sprite* blue = sprite_of(solid_image(40, 10, {0, 0, 255, 255}));
  blue->set_position(20, 5);
  inner->add_child(blue);
  outer->add_child(inner);
  scene->add_child(outer);

  plat::FrameImage f = render(scene.get());
  EXPECT_LT(at(f, 3, 33).r, 40);    // left of the ramp: under the threshold
  EXPECT_GT(at(f, 17, 33).r, 240);  // right of the ramp
  EXPECT_LT(at(f, 30, 33).r, 40);   // outside the stencil
  EXPECT_LT(at(f, 20, 19).g, 40);   // the hole
  EXPECT_GT(at(f, 5, 19).g, 240);   // around it
  EXPECT_GT(at(f, 15, 5).b, 240);   // in both nested clips
  EXPECT_LT(at(f, 5, 5).b, 40);     // in the outer only
  EXPECT_LT(at(f, 25, 5).b, 40);    // in the inner only
  expect_golden(f, "clipping");
}

TEST_F(RenderGolden, LabelsBarsAndRadialProgress) {
  // A character map of 4 x 6 cells: the digit d is d + 1 white columns from the left of its cell.
  plat::ImageData digits = solid_image(44, 6, {255, 255, 255, 0});
  for (int d = 0; d < 11; ++d)
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < std::min(4, d + 1); ++x) digits.rgba[(y * 44 + d * 4 + x) * 4 + 3] = 255;
  std::string dir = testing_support::make_temp_dir("render_labels");
  ASSERT_TRUE(plat::write_png(dir + "digits.png", {44, 6, digits.rgba}));
  plat::ImageData bar = solid_image(20, 4, {255, 200, 0, 255});
  ASSERT_TRUE(plat::write_png(dir + "bar.png", {20, 4, bar.rgba}));

  plat::RefPtr<plat::Scene> scene(plat::Scene::create());
  plat::CharMapLabel* label = plat::CharMapLabel::create("0303", dir + "digits.png", 4, 6, '0');
  label->set_anchor({0, 0});
  label->set_position(2, 32);
  label->set_scale(2);
  scene->add_child(label);
  plat::LoadingBar* loading = plat::LoadingBar::create(dir + "bar.png", 50);
  loading->set_anchor({0, 0});
  loading->set_position(2, 24);
  scene->add_child(loading);
  // A radial ring of 16 x 16 at 25 %: clockwise the upper-right quarter shows; reversed the upper-left.
  for (int k = 0; k < 2; ++k) {
    plat::ProgressTimer* ring = plat::ProgressTimer::create(sprite_of(solid_image(16, 16, {0, 200, 255, 255})));
    ring->set_percentage(25);
    ring->set_reverse_direction(k == 1);
    ring->set_position(10 + k * 20.f, 10);
    scene->add_child(ring);
  }
  plat::Panel* panel = plat::Panel::create();
  panel->set_content_size({6, 6});
  panel->set_background_color({255, 0, 0});
  panel->set_background_opacity(255);
  panel->set_position(30, 30);
  scene->add_child(panel);

  plat::FrameImage f = render(scene.get());
  EXPECT_GT(at(f, 2, 34).r, 240);   // '0': one column
  EXPECT_LT(at(f, 6, 34).r, 40);
  EXPECT_GT(at(f, 12, 34).r, 240);  // '3': four columns, its cell at 10..18
  EXPECT_GT(at(f, 16, 34).r, 240);
  EXPECT_LT(at(f, 23, 34).r, 40);   // the second '0' (cell 18..26) again one column only
  EXPECT_GT(at(f, 28, 34).r, 240);
  EXPECT_GT(at(f, 10, 25).r, 240);  // the bar's first half
  EXPECT_LT(at(f, 16, 25).r, 40);   // not its second half
  EXPECT_GT(at(f, 14, 14).b, 240);  // clockwise ring: upper right
  EXPECT_LT(at(f, 6, 14).b, 40);
  EXPECT_GT(at(f, 26, 14).b, 240);  // reversed ring: upper left
  EXPECT_LT(at(f, 34, 14).b, 40);
  EXPECT_LT(at(f, 14, 6).b, 40);    // lower halves hidden
  EXPECT_GT(at(f, 33, 33).r, 240);  // the panel's colour
  expect_golden(f, "widgets");
}

// A node that draws itself through the renderer's primitives, in its own space and with its opacity.
class Diamond : public plat::Node {
 public:
  void draw(plat::Renderer& r) override {
    r.fill_polygon({{5, 0}, {10, 5}, {5, 10}, {0, 5}}, {1, 1, 0, 1});
    r.draw_texture(texture.get(), plat::Rect(0, 0, 2, 2), false, plat::Rect(10, 0, 4, 4), {0, 1, 1, 1});
  }
  plat::RefPtr<plat::Texture> texture{plat::Texture::create(solid_image(2, 2, {255, 255, 255, 255}))};
};

TEST_F(RenderGolden, NodesDrawThemselvesInTheirOwnSpace) {
  plat::RefPtr<plat::Scene> scene(plat::Scene::create());
  Diamond* d = plat::create<Diamond>();
  d->set_position(10, 10);
  d->set_scale(2);
  scene->add_child(d);
  Diamond* faint = plat::create<Diamond>();
  faint->set_position(2, 30);
  faint->set_opacity(51);
  scene->add_child(faint);
  plat::FrameImage f = render(scene.get());
  EXPECT_GT(at(f, 20, 20).r, 240);  // the diamond's centre, (5, 5) at scale 2 from (10, 10)
  EXPECT_GT(at(f, 20, 20).g, 240);
  EXPECT_LT(at(f, 11, 11).r, 40);   // outside its corner
  EXPECT_GT(at(f, 33, 13).g, 240);  // the texture at (10..14, 0..4) x 2: cyan
  EXPECT_LT(at(f, 33, 13).r, 40);
  EXPECT_NEAR(at(f, 7, 35).r, 20 + (255 - 20) / 5, 4);  // opacity 51 of 255 over the background
}

}  // namespace
