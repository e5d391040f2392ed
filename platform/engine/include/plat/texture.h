// Textures keep their RGBA pixels in memory for the software renderer, with the sampling flag it honours:
// smooth (bilinear) or unsmoothed (nearest). The texture cache owns every texture loaded by name.
#pragma once

#include <map>
#include <string>

#include "plat/image.h"
#include "plat/ref.h"

namespace plat {

class Texture : public Ref {
 public:
  // An autoreleased texture of the pixels.
  static Texture* create(ImageData image);
  // An autoreleased texture of a decoded image's pixels (copied); nullptr for an empty image.
  static Texture* create(const Image& image);

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const ImageData& image() const { return image_; }

  // Smooth sampling is the default; unsmoothed textures are drawn with nearest sampling.
  bool smooth() const { return smooth_; }
  void set_smooth(bool on) { smooth_ = on; }

  // True for the stand-in picture of a missing or broken file.
  bool is_placeholder() const { return placeholder_; }
  // The key the cache holds it under ("" when it is not cached).
  const std::string& key() const { return key_; }

 private:
  friend class TextureCache;
  explicit Texture(ImageData image) : image_(std::move(image)) {}
  ImageData image_;
  bool smooth_ = true;
  bool placeholder_ = false;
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
  std::map<std::string, RefPtr<Texture>, std::less<>> textures_;
};

}  // namespace plat
