// Whole processes, as a player starts the game: the wall time from starting the process to its
// first presented frame of the boot scene "ManagerScene" (the process says so through a pipe, see
// src/app/FirstFrameSignal.h; `--frames 1`), headless and in an off-screen window (Mesa's software
// rasteriser), with the time to its exit beside it, and the window's peak memory over two seconds
// of frames. Peers: the same executable answering --version (the floor of loading it at all) and
// a bare process that opens the same window and GL context and presents a cleared frame
// (veltrane_bare_gl). The data folder is a returning player's, warmed by one run first. Each run
// must exit with 0. Every process is started through a small launcher (veltrane_bench_launch),
// which reports the child's peak memory: a child started from this benchmark would be charged the
// benchmark's own pages. The launcher's start is in every time, the peers' too.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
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
  double firstFrameMs = -1;  // when it said its first frame was presented (-1: it did not)
  double ms = 0;             // when it had exited
  double peakMiB = 0;
  int exitCode = -1;
};

// Starts `args` with the machine's environment plus an off-screen video driver and the dummy
// audio driver, output discarded, and the writing end of a pipe named in VELTRANE_FIRST_FRAME_FD;
// times the byte the process writes there after its first frame, and its exit.
ProcessRun RunProcess(const std::vector<std::string>& command) {
  ProcessRun run;
  int mark[2], memory[2];
  if (pipe(mark) != 0) return run;
  if (pipe(memory) != 0) {
    close(mark[0]);
    close(mark[1]);
    return run;
  }
  fcntl(mark[0], F_SETFD, FD_CLOEXEC);  // only the writing ends go to the child
  fcntl(memory[0], F_SETFD, FD_CLOEXEC);
  std::vector<std::string> args{VELTRANE_LAUNCH_EXE, std::to_string(memory[1])};
  args.insert(args.end(), command.begin(), command.end());
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 &&
        std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0)
      env.emplace_back(*e);
  env.emplace_back("SDL_VIDEODRIVER=offscreen");
  env.emplace_back("SDL_AUDIODRIVER=dummy");
  env.emplace_back("VELTRANE_FIRST_FRAME_FD=" + std::to_string(mark[1]));
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(mark[1]);
  close(memory[1]);
  if (rc != 0) {
    close(mark[0]);
    close(memory[0]);
    return run;
  }
  char byte = 0;
  if (read(mark[0], &byte, 1) == 1)
    run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  close(mark[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  char line[32] = {};
  const ssize_t got = read(memory[0], line, sizeof line - 1);
  close(memory[0]);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (got <= 0) run.exitCode = -1;                    // the launcher did not report
  run.peakMiB = std::strtod(line, nullptr) / 1024.0;  // the kernel counts KiB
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

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

// Runs the command kRuns times after one warm-up run. The benchmark's time is the start to the
// first frame (or to the exit, for a process that draws none); reports the medians of both, the
// best first frame and the largest peak memory.
void TimeProcess(benchmark::State& state, const std::vector<std::string>& args, bool frames) {
  if (RunProcess(args).exitCode != 0) {
    state.SkipWithError(("'" + args[0] + "' did not exit with 0").c_str());
    return;
  }
  std::vector<double> first, exit;
  double peak = 0;
  for (auto _ : state) {
    const ProcessRun run = RunProcess(args);
    if (run.exitCode != 0 || (frames && run.firstFrameMs < 0)) {
      state.SkipWithError(("'" + args[0] + "' did not present a frame and exit with 0").c_str());
      return;
    }
    state.SetIterationTime((frames ? run.firstFrameMs : run.ms) / 1000.0);
    if (frames) first.push_back(run.firstFrameMs);
    exit.push_back(run.ms);
    peak = std::max(peak, run.peakMiB);
  }
  if (frames) {
    state.counters["first_frame_ms"] = Median(first);
    state.counters["best_first_frame_ms"] = *std::min_element(first.begin(), first.end());
  }
  state.counters["exit_ms"] = Median(exit);
  state.counters["peak_MiB"] = peak;
}

void BM_ProcessVersionOnly(benchmark::State& state) {
  TimeProcess(state, {VELTRANE_EXE, "--version"}, false);
}
BENCHMARK(BM_ProcessVersionOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_ProcessBootHeadless(benchmark::State& state) {
  DataFolder data;
  TimeProcess(state, {VELTRANE_EXE, "--headless", "--frames", "1", "--data-dir", data.path()},
              true);
}
BENCHMARK(BM_ProcessBootHeadless)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRuns);

void BM_ProcessBootWindow(benchmark::State& state) {
  DataFolder data;
  TimeProcess(state, {VELTRANE_EXE, "--frames", "1", "--data-dir", data.path()}, true);
}
BENCHMARK(BM_ProcessBootWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_ProcessBareGlWindow(benchmark::State& state) {
  TimeProcess(state, {VELTRANE_BARE_GL_EXE, "1"}, true);
}
BENCHMARK(BM_ProcessBareGlWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRuns);

// Peak memory over two seconds of frames: the game's manager scene against the bare context.
void BM_ProcessWindowMemory(benchmark::State& state) {
  DataFolder data;
  TimeProcess(state,
              {VELTRANE_EXE, "--frames", std::to_string(kMemoryFrames), "--data-dir", data.path()},
              true);
}
BENCHMARK(BM_ProcessWindowMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProcessBareGlMemory(benchmark::State& state) {
  TimeProcess(state, {VELTRANE_BARE_GL_EXE, std::to_string(kMemoryFrames)}, true);
}
BENCHMARK(BM_ProcessBareGlMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare context drawing one textured, blended quad a frame: what the driver holds to draw
// anything (Mesa's software rasteriser compiles its shaders with LLVM).
void BM_ProcessBareGlQuadMemory(benchmark::State& state) {
  TimeProcess(state, {VELTRANE_BARE_GL_EXE, std::to_string(kMemoryFrames), "quad"}, true);
}
BENCHMARK(BM_ProcessBareGlQuadMemory)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
