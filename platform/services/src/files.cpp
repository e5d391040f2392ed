#include "plat/files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "plat/log.h"

namespace plat {

namespace fs = std::filesystem;

Files& Files::instance() {
  static Files files;
  return files;
}

Files::Files() { reset(); }

namespace {

constexpr const char* kAppFolder = "candy_tap/";
constexpr mode_t kPrivate = S_IRWXU;

std::string with_slash(std::string p) {
  if (!p.empty() && p.back() != '/') p.push_back('/');
  return p;
}

std::string home_folder() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
  return {};
}

// Makes `dir` and its missing parents, each one made here private to the user; the directory itself is
// made private too when it already exists, is a real directory (not a link) and is the user's. True when
// the directory is there and writable.
bool make_private_dir(const std::string& dir) {
  for (std::size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1)) {
    const std::string part = dir.substr(0, slash);
    if (::mkdir(part.c_str(), kPrivate) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  const std::string leaf = dir.size() > 1 && dir.back() == '/' ? dir.substr(0, dir.size() - 1) : dir;
  if (::lstat(leaf.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
      (st.st_mode & 077) != 0) {
    ::chmod(leaf.c_str(), kPrivate);
  }
  return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string Files::default_writable_path() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return with_slash(xdg) + kAppFolder;
  const std::string home = home_folder();
  if (!home.empty()) return with_slash(home) + ".local/share/" + kAppFolder;
  return kAppFolder;
}

void Files::reset() {
  asset_root_.clear();
  writable_path_ = default_writable_path();
  writable_ready_ = false;
  reported_unwritable_.clear();
  remaps_.clear();
  read_log_.clear();
}

const std::string& Files::writable_path() const {
  if (!writable_ready_) {
    writable_ready_ = make_private_dir(writable_path_);
    if (!writable_ready_) report_unwritable(writable_path_);
  }
  return writable_path_;
}

void Files::report_unwritable(const std::string& path) const {
  if (std::find(reported_unwritable_.begin(), reported_unwritable_.end(), path) != reported_unwritable_.end()) {
    return;
  }
  reported_unwritable_.push_back(path);
  Log::instance().print(LogPriority::Warn, "files", "saves cannot be written: " + path);
}

void Files::set_asset_root(std::string root) { asset_root_ = with_slash(std::move(root)); }

void Files::set_writable_path(std::string path) {
  writable_path_ = with_slash(std::move(path));
  writable_ready_ = false;
  (void)writable_path();
}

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
