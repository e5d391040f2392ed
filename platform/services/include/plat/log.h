// Engine log: the Android-style debug print and the record of missing assets (each path once).
#pragma once

#include <string>
#include <vector>

namespace plat {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

struct LogLine {
  LogPriority priority;
  std::string tag;
  std::string text;
};

class Log {
 public:
  static Log& instance();

  void print(LogPriority priority, const std::string& tag, const std::string& text);
  // Records a missing or unreadable asset; the first report of a path is also printed to stderr.
  void missing_asset(const std::string& path, const std::string& what = "asset");

  const std::vector<LogLine>& lines() const { return lines_; }
  const std::vector<std::string>& missing() const { return missing_; }
  void clear();
  // When false (the default in tests), lines are only recorded, not echoed to stderr.
  void set_echo(bool on) { echo_ = on; }

 private:
  Log() = default;
  std::vector<LogLine> lines_;
  std::vector<std::string> missing_;
  bool echo_ = false;
};

}  // namespace plat
