// File services of the engine stand-in: the packaged asset root, the writable directory and whole-file
// reads. Nothing here writes: the game writes its saves itself.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plat {

class Files {
 public:
  static Files& instance();

  // Root folder of the packaged assets; ends with "/" once set (set_asset_root adds it).
  void set_asset_root(std::string root);
  const std::string& asset_root() const { return asset_root_; }

  // The per-app directory for saved data; always ends with "/".
  static std::string default_writable_path();
  void set_writable_path(std::string path);
  const std::string& writable_path() const { return writable_path_; }

  // Full path of a packaged asset name: absolute names are kept, others are joined to the asset root.
  std::string full_path(const std::string& name) const;

  // Whole content of a file given by full path; "" when it is missing or unreadable.
  std::string read_text(const std::string& path) const;
  std::vector<std::uint8_t> read_bytes(const std::string& path) const;
  bool exists(const std::string& path) const;

  // Names of the regular files directly inside the writable directory, sorted.
  std::vector<std::string> list_writable() const;

  // Test seam: reads of a path that starts with `prefix` read `replacement` + the rest instead.
  void add_read_remap(std::string prefix, std::string replacement);
  void clear_read_remaps();

  // Every path read so far (after remapping), for tests that assert on file traffic.
  const std::vector<std::string>& read_log() const { return read_log_; }
  void clear_read_log() { read_log_.clear(); }

  // Back to the start state: no asset root, the default writable directory, no remaps, an empty read log.
  void reset();

 private:
  Files();
  std::string remap(const std::string& path) const;

  std::string asset_root_;
  std::string writable_path_;
  std::vector<std::pair<std::string, std::string>> remaps_;
  mutable std::vector<std::string> read_log_;
};

}  // namespace plat
