#include "plat/files.h"

#include <fcntl.h>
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

void Files::set_asset_root(std::string root) {
  // A relative root is taken against the current folder once, here: asset paths handed on (to the image and
  // layout readers) are then whole paths that no second lookup prefixes again.
  if (!root.empty() && root.front() != '/') {
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(root, error);
    if (!error) root = whole.lexically_normal().string();
  }
  asset_root_ = with_slash(std::move(root));
}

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

namespace {

// Reads the whole regular file `path` into `out` (a string or a byte vector) in place, growing it only
// past the size the file had when opened. A file of more than `limit` bytes is refused with one log
// line naming it; a missing file, anything but a regular file (a pipe is never waited on) and a read
// error give an empty `out`.
template <typename Buffer>
void read_whole(const std::string& path, std::size_t limit, Buffer& out) {
  out.clear();
  if (path.empty()) return;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return;
  }
  const auto refuse = [&](unsigned long long size) {
    ::close(fd);
    out.clear();
    out.shrink_to_fit();
    Log::instance().print(LogPriority::Warn, "files",
                          "not read, " + std::to_string(size) + " bytes is more than the " +
                              std::to_string(limit) + " a file may hold: " + path);
  };
  const auto size = static_cast<unsigned long long>(st.st_size);
  if (size > limit) return refuse(size);
  // One byte more than the size, to see the end without a second pass; a file that grew meanwhile
  // goes on reading up to the limit.
  out.resize(static_cast<std::size_t>(size) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == out.size()) {
      if (got > limit) return refuse(got);
      out.resize(std::min(limit + 1, got * 2));
    }
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      out.clear();
      return;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got > limit) return refuse(got);
  out.resize(got);
}

}  // namespace

std::string Files::read_text(const std::string& path) const {
  const std::string real = remap(path);
  read_log_.push_back(real);
  std::string text;
  read_whole(real, max_text_bytes, text);
  return text;
}

std::vector<std::uint8_t> Files::read_bytes(const std::string& path) const {
  const std::string real = remap(path);
  read_log_.push_back(real);
  std::vector<std::uint8_t> bytes;
  read_whole(real, max_binary_bytes, bytes);
  return bytes;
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
