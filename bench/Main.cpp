// The benchmark runner. The engine's log is silenced below errors, so the results are not buried
// under the game's information lines; an error line is a fault in what a benchmark measures: it is
// shown where it happens, named after the benchmark that logged it, and fails the run.
#include "platform/log/Log.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class ErrorWatchingReporter : public benchmark::ConsoleReporter {
 public:
  ErrorWatchingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    const size_t errors = engine::log::CountOf(engine::log::Level::Error);
    if (errors == seen_ || runs.empty()) return;
    const std::string name = runs.front().benchmark_name();
    std::fprintf(stderr, "^^ %s logged %zu error line(s)\n", name.c_str(), errors - seen_);
    failed_.push_back(name);
    seen_ = errors;
  }
  const std::vector<std::string>& failed() const { return failed_; }

 private:
  size_t seen_ = 0;
  std::vector<std::string> failed_;
};

}  // namespace

int main(int argc, char** argv) {
  engine::log::SetConsoleLevel(engine::log::Level::Error);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!bench::Counting())
    std::fprintf(stderr,
                 "this build keeps the sanitizers' allocator: allocation counts read 0 and the "
                 "times mean little; measure with the release preset\n");
  ErrorWatchingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.failed().empty()) return 0;
  std::fprintf(stderr, "%zu benchmark(s) logged errors:", reporter.failed().size());
  for (const std::string& name : reporter.failed()) std::fprintf(stderr, " %s", name.c_str());
  std::fprintf(stderr, "\n");
  return 1;
}
