// File services of the engine stand-in: the packaged asset root, the writable directory and whole-file
// reads. Nothing here writes a file: the game writes its saves itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plat {

class Files {
 public:
  static Files& instance();

  // Root folder of the packaged assets; ends with "/" once set (set_asset_root adds it). A relative root is
  // made whole against the current folder when it is set.
  void set_asset_root(std::string root);
  const std::string& asset_root() const { return asset_root_; }

  // The per-app directory for saved data; always ends with "/". Until a host sets one it is the user's
  // data folder, default_writable_path(). The directory is made when it is set, or when its path is first
  // asked for (the store asks before each write): missing parents are made too, and every folder made
  // here is private to the user (0700), as is the directory itself when it is the user's. A directory
  // that cannot be made or written is logged once with its path and asked for again next time; the saves
  // then fail without touching any file.
  void set_writable_path(std::string path);
  const std::string& writable_path() const;
  // $XDG_DATA_HOME/candy_tap/ when XDG_DATA_HOME is an absolute path, else ~/.local/share/candy_tap/
  // (the home folder from $HOME, else from the user database), else "candy_tap/" in the current folder.
  static std::string default_writable_path();
  // Logs once per path that a file of the writable directory could not be written (the store's report).
  void report_unwritable(const std::string& path) const;

  // Full path of a packaged asset name: absolute names are kept, others are joined to the asset root.
  std::string full_path(const std::string& name) const;

  // Largest file each whole-file read takes: texts (saves, level and board files, stage lists, layouts,
  // sheets, every other text asset) and binary assets (images, fonts, sounds). A few MB is far beyond
  // any real file of the game.
  static constexpr std::size_t max_text_bytes = std::size_t{4} << 20;
  static constexpr std::size_t max_binary_bytes = std::size_t{64} << 20;

  // Whole content of a regular file given by full path, read in one pass into the result; "" (empty)
  // when it is missing, unreadable or no regular file. A file larger than its limit above is not read:
  // one log line names it, and the read gives "" (empty) as a missing file does.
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

  // Back to the start state: no asset root, the default writable directory (not made until asked for),
  // no remaps, an empty read log, nothing reported.
  void reset();

 private:
  Files();
  std::string remap(const std::string& path) const;

  std::string asset_root_;
  std::string writable_path_;
  mutable bool writable_ready_ = false;               // the directory was made or found writable
  mutable std::vector<std::string> reported_unwritable_;  // paths already logged
  std::vector<std::pair<std::string, std::string>> remaps_;
  mutable std::vector<std::string> read_log_;
};

}  // namespace plat
