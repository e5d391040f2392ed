// The whole-file store: every save is one small file, written whole and read whole.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "plat/files.h"
#include "toolkit/PF.h"

namespace {

std::string key_path(const std::string& key) { return plat::Files::instance().writable_path() + key; }

std::string folder_path(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool write_all(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A path split into its folder ("" for the current one, else ending with "/") and its file name.
struct SplitPath {
  std::string folder;
  std::string name;
};

SplitPath split_path(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Temporary files of a target are hidden names beside it: "." + name + ".tmp." + a unique suffix. No
// key starts with a dot, so no read ever takes one for a save.
std::string temp_prefix(const std::string& name) { return "." + name + ".tmp."; }

// Removes the temporaries a killed save of `name` left in `folder`. Names are unlinked, never followed:
// a link left there goes, whatever it points to.
void remove_leftovers(const SplitPath& target) {
  DIR* dir = ::opendir(target.folder.empty() ? "." : target.folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = temp_prefix(target.name);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string entry_name = entry->d_name;
    if (entry_name.size() > prefix.size() && entry_name.compare(0, prefix.size(), prefix) == 0) {
      ::unlink((target.folder + entry_name).c_str());
    }
  }
  ::closedir(dir);
}

// Creates a new temporary file for `target`, exclusively and without following a link (a name that is
// taken, by anything at all, is never opened: another suffix is tried). Returns the descriptor, -1 when
// none could be made; `tmp` receives its path.
int create_temp(const SplitPath& target, std::string& tmp) {
  static unsigned counter = 0;
  const auto now = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int attempt = 0; attempt < 16; ++attempt) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "%ld.%llx.%u", static_cast<long>(::getpid()), now, ++counter);
    tmp = target.folder + temp_prefix(target.name) + suffix;
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Flushes a folder's entries to disk, so that a rename in it survives a power cut.
void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Whether `path` is a regular file (not through a link) holding exactly these bytes. A file that cannot
// be read whole counts as different.
bool holds(const std::string& path, const char* bytes, std::size_t size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) == size;
  std::string seen(same ? size : 0, '\0');
  for (std::size_t got = 0; same && got < size;) {
    const ssize_t n = ::read(fd, seen.data() + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      same = false;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return same && seen.compare(0, size, bytes, size) == 0;
}

// Writes the value's bytes up to its first NUL into a new temporary file beside `path`, flushes it to
// disk, renames it over `path` and flushes the folder, so the target always holds either the old or the
// new content whole, even across a power cut. A target that already holds exactly these bytes is left
// as it is (it was saved the same way). Temporaries an earlier, killed save left are removed first. Any
// failure drops the write and leaves the target untouched; false then.
bool write_file(const std::string& path, const std::string& value) {
  const SplitPath target = split_path(path);
  remove_leftovers(target);
  const std::size_t nul = value.find('\0');
  const std::size_t size = nul == std::string::npos ? value.size() : nul;
  if (holds(path, value.data(), size)) return true;
  std::string tmp;
  const int fd = create_temp(target, tmp);
  if (fd < 0) return false;
  const bool written = write_all(fd, value.data(), size) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  sync_folder(target.folder);
  return true;
}

}  // namespace

void PF::save_string(const std::string& key, const std::string& value) {
  const std::string path = key_path(key);
  if (!write_file(path, value)) plat::Files::instance().report_unwritable(path);
}

void PF::save_string(const std::string& folder, const std::string& name, const std::string& value) {
  write_file(folder_path(folder, name), value);
}

std::string PF::read_string(const std::string& key) {
  return plat::Files::instance().read_text(key_path(key));
}

std::string PF::read_string(const std::string& folder, const std::string& name) {
  return plat::Files::instance().read_text(folder_path(folder, name));
}
