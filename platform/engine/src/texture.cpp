/*
 * Holds images as textures and caches them by key. TextureCache::get stores a PNG still encoded,
 * with the size from its header, and the first request for pixels or placeholder state decodes it.
 * An image that cannot be decoded is logged and replaced by the placeholder, so get still returns
 * a texture.
 */
#include "plat/texture.h"

#include "plat/files.h"
#include "plat/log.h"

namespace plat {

Texture* Texture::create(ImageData image) {
  auto* t = new Texture(std::move(image));
  t->autorelease();
  return t;
}

Texture* Texture::create(const Image& image) { return image.data().empty() ? nullptr : create(image.data()); }

const ImageData& Texture::image() const {
  decode();
  return image_;
}

bool Texture::is_placeholder() const {
  // Whether a waiting PNG is usable is known only after decoding, so this query may do that work.
  decode();
  return placeholder_;
}

void Texture::decode() const {
  if (encoded_.empty()) return;
  std::vector<std::uint8_t> bytes;
  // Emptying encoded_ marks the texture as decoded, which limits the work and any log entry to one
  // time, and frees the encoded bytes on return.
  bytes.swap(encoded_);
  auto decoded = decode_image(bytes);
  if (!decoded) {
    Log::instance().missing_asset(key_, "image");
    decoded = placeholder_image();
    placeholder_ = true;
  }
  image_ = std::move(*decoded);
  // The placeholder may differ in size from what the PNG header announced, so the size is taken
  // again from the actual image.
  width_ = image_.width;
  height_ = image_.height;
}

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

Texture* TextureCache::insert(RefPtr<Texture> t, const std::string& key) {
  t->release();  // the RefPtr holds the only reference
  t->key_ = key;
  return textures_.emplace(key, std::move(t)).first->second.get();
}

Texture* TextureCache::insert(ImageData image, const std::string& key, bool placeholder) {
  Texture* t = insert(RefPtr<Texture>(new Texture(std::move(image))), key);
  t->placeholder_ = placeholder;
  return t;
}

Texture* TextureCache::get(const std::string& name) {
  const std::string path = Files::instance().full_path(name);
  if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
  std::vector<std::uint8_t> bytes = Files::instance().read_bytes(path);
  // A PNG whose header reads waits with its pixels until they are first asked for.
  if (const auto size = png_size(bytes)) {
    return insert(RefPtr<Texture>(new Texture(std::move(bytes), size->width, size->height)), path);
  }
  auto image = decode_image(bytes);
  if (!image) {
    Log::instance().missing_asset(path, "image");
    // Caching the placeholder under the failing path means later calls neither read the file nor
    // log again until the cache is cleared.
    return insert(placeholder_image(), path, true);
  }
  return insert(std::move(*image), path, false);
}

Texture* TextureCache::find(const std::string& key) const {
  // The key is tried as given first, because add_image stores keys unchanged while get stores full
  // paths.
  if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
  if (auto it = textures_.find(Files::instance().full_path(key)); it != textures_.end()) return it->second.get();
  return nullptr;
}

Texture* TextureCache::add_image(const Image& image, const std::string& key) {
  // An existing texture wins, and the new image is ignored even if its pixels differ.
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
