#pragma once
// What the benchmarks that run interleaved rounds share: the calling thread's processor time, so
// that other programs on a busy machine do not count, and the median of the rounds.
#include <algorithm>
#include <ctime>
#include <vector>

namespace ks::bench {

// The calling thread's processor time in microseconds.
inline double ThreadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace ks::bench
