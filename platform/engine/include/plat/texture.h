// Textures keep their RGBA pixels in memory for the software renderer, with the sampling flag it honours:
// smooth (bilinear) or unsmoothed (nearest). The texture cache owns every texture loaded by name.
//
// A PNG file is loaded in two steps: its size comes from its header when the texture is made, its pixels
// are decoded the first time they are asked for (image(), is_placeholder()), so a run that never draws a
// texture never pays for decoding it. Pixels that then do not decode are reported once as a missing asset
// and the texture becomes the placeholder picture (and takes its size).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "plat/image.h"
#include "plat/ref.h"

namespace plat {

class Texture : public Ref {
 public:
  // An autoreleased texture of the pixels.
  static Texture* create(ImageData image);
  // An autoreleased texture of a decoded image's pixels (copied); nullptr for an empty image.
  static Texture* create(const Image& image);

  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels, decoded on first use for a texture loaded from a file.
  const ImageData& image() const;
  // Whether the pixels have been decoded (always, for a texture made from pixels).
  bool decoded() const { return encoded_.empty(); }

  // Smooth sampling is the default; unsmoothed textures are drawn with nearest sampling.
  bool smooth() const { return smooth_; }
  void set_smooth(bool on) { smooth_ = on; }

  // True for the stand-in picture of a missing or broken file.
  bool is_placeholder() const;
  // The key the cache holds it under ("" when it is not cached).
  const std::string& key() const { return key_; }

 private:
  friend class TextureCache;
  explicit Texture(ImageData image) : image_(std::move(image)), width_(image_.width), height_(image_.height) {}
  // A file's bytes, whose header gave the size; decoded on first use.
  Texture(std::vector<std::uint8_t> encoded, int width, int height)
      : encoded_(std::move(encoded)), width_(width), height_(height) {}
  void decode() const;

  mutable ImageData image_;
  mutable std::vector<std::uint8_t> encoded_;  // the file's bytes until the pixels are decoded
  mutable int width_ = 0;
  mutable int height_ = 0;
  bool smooth_ = true;
  mutable bool placeholder_ = false;
  std::string key_;
};

class TextureCache {
 public:
  static TextureCache& instance();

  // The texture of an image asset (name under the asset root, or a full path), loaded on first use and kept.
  // A file that is missing or does not decode is reported once and gives a placeholder texture, which is kept
  // under that path as well. Never nullptr.
  Texture* get(const std::string& name);
  // Looks a texture up without loading: by the key it was added under, or by the full path of a loaded file.
  Texture* find(const std::string& key) const;
  // Adds a decoded image under `key`, or returns the texture already there; nullptr for an empty image.
  Texture* add_image(const Image& image, const std::string& key);

  // The shared stand-in texture for pictures that are missing (sprite frames that are not loaded).
  Texture* placeholder();

  // Forgets every texture; those still in use live on with their users (tests; a new asset root).
  void clear();

 private:
  TextureCache() = default;
  Texture* insert(ImageData image, const std::string& key, bool placeholder);
  Texture* insert(RefPtr<Texture> texture, const std::string& key);
  std::map<std::string, RefPtr<Texture>, std::less<>> textures_;
};

}  // namespace plat
