#include "plat/texture.h"

#include "plat/files.h"

namespace plat {

Texture* Texture::create(ImageData image) {
  auto* t = new Texture(std::move(image));
  t->autorelease();
  return t;
}

Texture* Texture::create(const Image& image) { return image.data().empty() ? nullptr : create(image.data()); }

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

Texture* TextureCache::insert(ImageData image, const std::string& key, bool placeholder) {
  RefPtr<Texture> t(new Texture(std::move(image)));
  t->release();  // the RefPtr holds the only reference
  t->placeholder_ = placeholder;
  t->key_ = key;
  return textures_.emplace(key, std::move(t)).first->second.get();
}

Texture* TextureCache::get(const std::string& name) {
  const std::string path = Files::instance().full_path(name);
  if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
  auto image = load_image(path);
  if (!image) return insert(placeholder_image(), path, true);
  return insert(std::move(*image), path, false);
}

Texture* TextureCache::find(const std::string& key) const {
  if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
  if (auto it = textures_.find(Files::instance().full_path(key)); it != textures_.end()) return it->second.get();
  return nullptr;
}

Texture* TextureCache::add_image(const Image& image, const std::string& key) {
  if (Texture* existing = find(key)) return existing;
  if (image.data().empty()) return nullptr;
  return insert(image.data(), key, false);
}

Texture* TextureCache::placeholder() {
  static const std::string kKey = "<placeholder>";
  if (Texture* t = find(kKey)) return t;
  return insert(placeholder_image(), kKey, true);
}

void TextureCache::clear() { textures_.clear(); }

}  // namespace plat
