// Start-up to the menu: the main program run as a whole new process with --levels 0 (the engine's start,
// the launch into the home menu behind its loading bar, the menu's two pictures and contact sheet, then
// back out to the exit), wall time from the spawn to the exit. The save folder is one an earlier run
// made, as for a returning player: a first start also writes the new save files.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the main program with these arguments, its output thrown away; its exit status, -1 when it could
// not be started.
int run_main_program(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = CANDY_MAIN_PROGRAM;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void StartUpToMenu(benchmark::State& state) {
  const auto root = std::filesystem::temp_directory_path() / "candy_bench_startup";
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  const std::vector<std::string> args = {"--levels", "0", "--save", (root / "save/").string(), "--frames",
                                         (root / "frames").string()};
  if (run_main_program(args) != 0) {
    state.SkipWithError("the main program did not reach its menu and exit");
    return;
  }
  std::vector<double> seconds;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const int status = run_main_program(args);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    seconds.push_back(s);
    if (status != 0) {
      state.SkipWithError("the main program did not reach its menu and exit");
      break;
    }
  }
  std::filesystem::remove_all(root, ec);
  if (seconds.empty()) return;
  std::sort(seconds.begin(), seconds.end());
  state.counters["median_ms"] = seconds[seconds.size() / 2] * 1e3;
  state.counters["min_ms"] = seconds.front() * 1e3;
}
BENCHMARK(StartUpToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace

BENCHMARK_MAIN();
