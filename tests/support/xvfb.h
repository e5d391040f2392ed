// A private X server (Xvfb) for the life of one window test, on a free display number.
#pragma once

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// The full path of a program on PATH, or "" when there is none.
inline std::string find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t a = 0; a <= dirs.size();) {
    std::size_t b = dirs.find(':', a);
    if (b == std::string::npos) b = dirs.size();
    std::string full = dirs.substr(a, b - a) + "/" + name;
    if (access(full.c_str(), X_OK) == 0) return full;
    a = b + 1;
  }
  return {};
}

class Xvfb {
 public:
  bool start() {
    std::string exe = find_program("Xvfb");
    if (exe.empty()) return false;
    for (int n = 70 + getpid() % 20, tries = 0; tries < 20; ++n, ++tries) {
      std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
      struct stat st;
      if (stat(lock.c_str(), &st) == 0) continue;
      display_ = ":" + std::to_string(n);
      pid_ = fork();
      if (pid_ == 0) {
        execl(exe.c_str(), exe.c_str(), display_.c_str(), "-screen", "0", "640x900x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
      }
      std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      for (int wait = 0; wait < 100; ++wait) {
        if (stat(socket.c_str(), &st) == 0) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) break;  // it did not start on this display
        usleep(50000);
      }
      stop();
    }
    return false;
  }
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
  ~Xvfb() { stop(); }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace testing_support
