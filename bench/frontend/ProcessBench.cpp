// Whole processes, as a player starts the game: the wall time from starting the process to its
// exit right after presenting its first frame (`--frames 1`, the boot scene "ManagerScene"),
// headless and in an off-screen window (Mesa's software rasteriser), and the window's peak memory
// over two seconds of frames. Peers: the same executable answering --version (the floor of loading
// it at all) and a bare process that opens the same window and GL context and presents a cleared
// frame (veltrane_bare_gl). The data folder is a returning player's, warmed by one run first.
// The times include the exit; each run must exit with 0.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 10;
constexpr int kMemoryFrames = 120;

struct ProcessRun {
  double ms = 0;
  double peakMiB = 0;
  int exitCode = -1;
};

// Starts `args` with the machine's environment plus an off-screen video driver and the dummy
// audio driver, output discarded; waits for it.
ProcessRun RunProcess(const std::vector<std::string>& args) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 &&
        std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0)
      env.emplace_back(*e);
  env.emplace_back("SDL_VIDEODRIVER=offscreen");
  env.emplace_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  ProcessRun run;
  const auto start = Clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return run;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // the kernel counts KiB
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class DataFolder {
 public:
  DataFolder() : path_((std::filesystem::temp_directory_path() / "veltrane-boot-XXXXXX").string()) {
    if (!mkdtemp(path_.data())) path_.clear();
  }
  ~DataFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs the command kRuns times after one warm-up run; reports the median and best wall time and
// the largest peak memory.
void TimeProcess(benchmark::State& state, const std::vector<std::string>& args) {
  if (RunProcess(args).exitCode != 0) {
    state.SkipWithError(("'" + args[0] + "' did not exit with 0").c_str());
    return;
  }
  std::vector<double> ms;
  double peak = 0;
  for (auto _ : state) {
    const ProcessRun run = RunProcess(args);
    if (run.exitCode != 0) {
      state.SkipWithError(("'" + args[0] + "' did not exit with 0").c_str());
      return;
    }
    state.SetIterationTime(run.ms / 1000.0);
    ms.push_back(run.ms);
    peak = std::max(peak, run.peakMiB);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["best_ms"] = ms.front();
  state.counters["peak_MiB"] = peak;
}

void BM_ProcessVersionOnly(benchmark::State& state) {
  TimeProcess(state, {VELTRANE_EXE, "--version"});
}
BENCHMARK(BM_ProcessVersionOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_ProcessBootHeadless(benchmark::State& state) {
  DataFolder data;
  TimeProcess(state, {VELTRANE_EXE, "--headless", "--frames", "1", "--data-dir", data.path()});
}
BENCHMARK(BM_ProcessBootHeadless)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRuns);

void BM_ProcessBootWindow(benchmark::State& state) {
  DataFolder data;
  TimeProcess(state, {VELTRANE_EXE, "--frames", "1", "--data-dir", data.path()});
}
BENCHMARK(BM_ProcessBootWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_ProcessBareGlWindow(benchmark::State& state) {
  TimeProcess(state, {VELTRANE_BARE_GL_EXE, "1"});
}
BENCHMARK(BM_ProcessBareGlWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRuns);

// Peak memory over two seconds of frames: the game's manager scene against the bare context.
void BM_ProcessWindowMemory(benchmark::State& state) {
  DataFolder data;
  TimeProcess(state,
              {VELTRANE_EXE, "--frames", std::to_string(kMemoryFrames), "--data-dir", data.path()});
}
BENCHMARK(BM_ProcessWindowMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProcessBareGlMemory(benchmark::State& state) {
  TimeProcess(state, {VELTRANE_BARE_GL_EXE, std::to_string(kMemoryFrames)});
}
BENCHMARK(BM_ProcessBareGlMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
