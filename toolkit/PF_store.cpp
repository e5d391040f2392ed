// The whole-file store: every save is one small file, written whole and read whole.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

// Writes the value's bytes up to its first NUL into a temporary file beside `path`, flushes it to disk
// and renames it over `path`, so the target always holds either the old or the new content whole. Any
// failure drops the write silently and leaves the target untouched.
void write_file(const std::string& path, const std::string& value) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return;
  const std::size_t nul = value.find('\0');
  const bool written =
      write_all(fd, value.data(), nul == std::string::npos ? value.size() : nul) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(tmp.c_str(), path.c_str()) != 0) ::unlink(tmp.c_str());
}

}  // namespace

void PF::save_string(const std::string& key, const std::string& value) { write_file(key_path(key), value); }

void PF::save_string(const std::string& folder, const std::string& name, const std::string& value) {
  write_file(folder_path(folder, name), value);
}

std::string PF::read_string(const std::string& key) {
  return plat::Files::instance().read_text(key_path(key));
}

std::string PF::read_string(const std::string& folder, const std::string& name) {
  return plat::Files::instance().read_text(folder_path(folder, name));
}
