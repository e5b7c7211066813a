#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// Times each iteration on its own so a case can report its median and 99th percentile (as the
// counters median_us and p99_us) besides Google Benchmark's mean. Cases using it run with
// UseManualTime().
class BenchStats {
 public:
  explicit BenchStats(benchmark::State& state) : state_(state) { samples_.reserve(state.max_iterations); }
  ~BenchStats() {
    if (samples_.empty()) return;
    std::sort(samples_.begin(), samples_.end());
    auto at = [&](double q) { return samples_[std::min(samples_.size() - 1, static_cast<size_t>(q * samples_.size()))]; };
    state_.counters["median_us"] = at(0.5);
    state_.counters["p99_us"] = at(0.99);
  }

  template <class F>
  void Time(F&& body) {
    auto t0 = std::chrono::steady_clock::now();
    body();
    auto t1 = std::chrono::steady_clock::now();
    Record(std::chrono::duration<double>(t1 - t0).count());
  }

  // For a time measured elsewhere (a part of a step timed by the physics world).
  void Record(double seconds) {
    state_.SetIterationTime(seconds);
    samples_.push_back(seconds * 1e6);
  }

 private:
  benchmark::State& state_;
  std::vector<double> samples_;
};
