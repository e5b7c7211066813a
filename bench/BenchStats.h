#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION do {} while (0)
#define CALLGRIND_STOP_INSTRUMENTATION do {} while (0)
#endif

// Times each iteration on its own so a case can report its median and 99th percentile (as the
// counters median_us and p99_us) besides Google Benchmark's mean. Cases using it run with
// UseManualTime().
//
// Under Callgrind started with --instr-atstart=no (scripts/callgrind.sh), only the timed bodies
// of iterations TUMBRA_CALLGRIND_SKIP to TUMBRA_CALLGRIND_SKIP + TUMBRA_CALLGRIND_COUNT - 1 are
// instrumented, so the instruction count is that of COUNT iterations past the warm-up, whatever
// the case sets up around them. Outside Valgrind the requests do nothing.
class BenchStats {
 public:
  explicit BenchStats(benchmark::State& state)
      : state_(state), skip_(Setting("TUMBRA_CALLGRIND_SKIP", 10)), count_(Setting("TUMBRA_CALLGRIND_COUNT", 20)) {
    samples_.reserve(state.max_iterations);
  }
  ~BenchStats() {
    if (samples_.empty()) return;
    std::sort(samples_.begin(), samples_.end());
    auto at = [&](double q) { return samples_[std::min(samples_.size() - 1, static_cast<size_t>(q * samples_.size()))]; };
    state_.counters["median_us"] = at(0.5);
    state_.counters["p99_us"] = at(0.99);
  }

  template <class F>
  void Time(F&& body) {
    size_t i = samples_.size();
    bool counted = i >= skip_ && i < skip_ + count_;
    if (counted) CALLGRIND_START_INSTRUMENTATION;
    auto t0 = std::chrono::steady_clock::now();
    body();
    auto t1 = std::chrono::steady_clock::now();
    if (counted) CALLGRIND_STOP_INSTRUMENTATION;
    Record(std::chrono::duration<double>(t1 - t0).count());
  }

  // For a time measured elsewhere (a part of a step timed by the physics world).
  void Record(double seconds) {
    state_.SetIterationTime(seconds);
    samples_.push_back(seconds * 1e6);
  }

 private:
  static size_t Setting(const char* name, size_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? static_cast<size_t>(std::strtoul(value, nullptr, 10)) : fallback;
  }

  benchmark::State& state_;
  size_t skip_, count_;
  std::vector<double> samples_;
};
