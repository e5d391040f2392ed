#include "plat/files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace plat {

namespace fs = std::filesystem;

Files& Files::instance() {
  static Files files;
  return files;
}

Files::Files() { reset(); }

std::string Files::default_writable_path() {
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  return (ec ? std::string("/tmp") : tmp.string()) + "/candy_writable/";
}

void Files::reset() {
  asset_root_.clear();
  writable_path_ = default_writable_path();
  remaps_.clear();
  read_log_.clear();
}

static std::string with_slash(std::string p) {
  if (!p.empty() && p.back() != '/') p.push_back('/');
  return p;
}

void Files::set_asset_root(std::string root) { asset_root_ = with_slash(std::move(root)); }

void Files::set_writable_path(std::string path) { writable_path_ = with_slash(std::move(path)); }

std::string Files::full_path(const std::string& name) const {
  if (!name.empty() && name.front() == '/') return name;
  return asset_root_ + name;
}

std::string Files::remap(const std::string& path) const {
  for (const auto& [prefix, replacement] : remaps_) {
    if (path.compare(0, prefix.size(), prefix) == 0) return replacement + path.substr(prefix.size());
  }
  return path;
}

std::string Files::read_text(const std::string& path) const {
  auto bytes = read_bytes(path);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> Files::read_bytes(const std::string& path) const {
  const std::string real = remap(path);
  read_log_.push_back(real);
  std::error_code ec;
  if (real.empty() || !fs::is_regular_file(real, ec)) return {};
  std::ifstream in(real, std::ios::binary);
  if (!in) return {};
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Files::exists(const std::string& path) const {
  std::error_code ec;
  return fs::is_regular_file(remap(path), ec);
}

std::vector<std::string> Files::list_writable() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(writable_path_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void Files::add_read_remap(std::string prefix, std::string replacement) {
  remaps_.emplace_back(std::move(prefix), std::move(replacement));
}

void Files::clear_read_remaps() { remaps_.clear(); }

}  // namespace plat
