// An ISO image of a project folder made by the publishing engine, against
// `xorriso -as mkisofs -R -J` on the same folder, and against the same with `--md5`, which
// records the session MD5 as the engine always does (libisofs's MD5 is most of the cost); and
// the same folder published to another folder, against `cp -a` alone and followed by
// `sync -f` on the target (publishing flushes the target before it says it is done). The
// folder is made in a temporary folder: a few
// large media files (four fifths of the size) and many small files in subfolders. Each run is a
// process of its own, timed by the wall clock, with its peak resident memory; the rounds are
// interleaved and their medians printed with the ratio. Run it at two sizes to see that the
// memory stays flat while the folder grows.
// Usage: iso_bench [size in MiB, default 1024] [rounds, default 3]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/ProcessorTime.h"
#include "publish/FolderPublish.h"
#include "publish/IsoLayout.h"
#include "publish/IsoWriter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct TRound {
  double ms = -1;     // wall clock
  double cpuMs = 0;   // user and system time of the process and its threads
  long peakKb = 0;
};

// Content that no file system or cache can shortcut.
void WriteRandomFile(const fs::path& path, std::uint64_t bytes, std::uint64_t& seed) {
  std::vector<std::uint64_t> chunk(1 << 17);  // 1 MiB
  std::ofstream out(path, std::ios::binary);
  while (bytes > 0) {
    for (std::uint64_t& word : chunk) {
      seed ^= seed << 13;
      seed ^= seed >> 7;
      seed ^= seed << 17;
      word = seed;
    }
    const std::uint64_t n = std::min<std::uint64_t>(bytes, chunk.size() * sizeof(std::uint64_t));
    out.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(n));
    bytes -= n;
  }
}

void MakeFolder(const fs::path& dir, std::uint64_t size) {
  std::uint64_t seed = 0x9E3779B97F4A7C15ull;
  fs::create_directories(dir / "media");
  const std::uint64_t large = size * 4 / 5;
  for (int i = 0; i < 4; ++i) {
    WriteRandomFile(dir / "media" / ("clip" + std::to_string(i) + ".mp4"), large / 4, seed);
  }
  // Small files of 4 to 64 KiB, a hundred to a folder.
  std::uint64_t rest = size - large;
  for (int n = 0; rest > 0; ++n) {
    const fs::path folder = dir / "pages" / ("part" + std::to_string(n / 100));
    if (n % 100 == 0) fs::create_directories(folder);
    const std::uint64_t bytes = std::min<std::uint64_t>(rest, 4096 + (seed % 15) * 4096);
    WriteRandomFile(folder / ("page" + std::to_string(n) + ".png"), bytes, seed);
    rest -= bytes;
  }
  std::ofstream(dir / "bench.ksp") << "project file";
}

TRound Finish(pid_t pid, std::chrono::steady_clock::time_point start) {
  TRound round;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return round;
  }
  round.ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  round.peakKb = usage.ru_maxrss;
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  round.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  return round;
}

int WriteWithEngine(const fs::path& folder, const std::string& iso) {
  std::string error;
  ks::publish::TLayoutRequest request{folder.string(), {"bench.ksp"}, "BENCH"};
  auto layout = ks::publish::TIsoLayout::Build(request, nullptr, error);
  if (!layout) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
  auto job = ks::publish::TWriteJob::StartIsoFile(*layout, iso, nullptr, error);
  if (!job) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
  while (!job->Over()) {
    job->Poll();
    if (!job->Over()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (job->Status().code != ks::publish::TWriteCode::Finished) {
    std::fprintf(stderr, "%s\n", job->Error() ? job->Error()->Text().c_str() : "not finished");
    return 1;
  }
  return 0;
}

TRound RunEngine(const fs::path& folder, const std::string& iso) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) _exit(WriteWithEngine(folder, iso));
  return Finish(pid, start);
}

TRound RunFolderPublish(const fs::path& folder, const fs::path& target) {
  fs::create_directories(target);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) _exit(ks::PublishToFolder(folder.string(), "bench.ksp", target.string()).Ok ? 0 : 1);
  return Finish(pid, start);
}

TRound RunProgram(std::vector<std::string> argv);

TRound RunXorriso(const fs::path& folder, const std::string& iso, bool md5) {
  std::vector<std::string> argv = {"xorriso", "-as", "mkisofs", "-quiet", "-R", "-J",
                                   "-V", "BENCH", "-m", "bench.ksp", "-o", iso, folder.string()};
  if (md5) argv.insert(argv.begin() + 5, "--md5");
  return RunProgram(argv);
}

// `cp -a` of the folder's content into the target, then, with `sync`, `sync -f` on the target.
TRound RunCopy(const fs::path& folder, const fs::path& target, bool sync) {
  const std::string script = "cp -a \"$1\"/. \"$2\"" + std::string(sync ? " && sync -f \"$2\"" : "");
  return RunProgram({"sh", "-c", script, "sh", folder.string(), target.string()});
}

TRound RunProgram(std::vector<std::string> argv) {
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &quiet, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return {};
  return Finish(pid, start);
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t mib = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  if (mib == 0 || rounds <= 0) {
    std::fprintf(stderr, "usage: iso_bench [size in MiB] [rounds]\n");
    return 2;
  }
  const fs::path dir = fs::temp_directory_path() / ("ks_iso_bench_" + std::to_string(getpid()));
  const fs::path folder = dir / "project";
  std::printf("making a %llu MiB project folder in %s ...\n",
              static_cast<unsigned long long>(mib), dir.c_str());
  std::fflush(stdout);
  MakeFolder(folder, mib << 20);
  const std::string iso = (dir / "out.iso").string();

  // Interleaved rounds: engine, xorriso, xorriso --md5.
  struct TSeries {
    const char* name;
    std::vector<double> ms, cpuMs;
    long peakKb = 0;
  };
  TSeries series[] = {{"engine", {}, {}, 0},           {"xorriso -R -J", {}, {}, 0},
                      {"xorriso -R -J --md5", {}, {}, 0}, {"publish to folder", {}, {}, 0},
                      {"cp -a", {}, {}, 0},             {"cp -a, sync -f", {}, {}, 0}};
  const fs::path target = dir / "target";
  bool failed = false;
  for (int r = 0; r < rounds && !failed; ++r) {
    for (int s = 0; s < 6 && !failed; ++s) {
      fs::remove_all(target);
      fs::create_directories(target);
      const TRound round = s == 0   ? RunEngine(folder, iso)
                           : s < 3  ? RunXorriso(folder, iso, s == 2)
                           : s == 3 ? RunFolderPublish(folder, target)
                                    : RunCopy(folder, target, s == 5);
      fs::remove(iso);
      failed = round.ms < 0;
      series[s].ms.push_back(round.ms);
      series[s].cpuMs.push_back(round.cpuMs);
      series[s].peakKb = std::max(series[s].peakKb, round.peakKb);
    }
  }
  fs::remove_all(dir);
  if (failed) {
    std::fprintf(stderr, "a run failed (is xorriso installed? scripts/install-deps.sh)\n");
    return 1;
  }
  using ks::bench::Median;
  std::printf("%llu MiB, median of %d rounds; ratios are ours (the engine's ISO, the folder\n"
              "publishing) over each\n",
              static_cast<unsigned long long>(mib), rounds);
  for (int i = 0; i < 6; ++i) {
    const TSeries& s = series[i];
    const TSeries& ours = series[i < 3 ? 0 : 3];
    const double engineMs = Median(ours.ms), engineCpu = Median(ours.cpuMs);
    const double ms = Median(s.ms), cpu = Median(s.cpuMs);
    std::printf("  %-20s %8.1f ms wall (ratio %4.2f)  %8.1f ms processor (ratio %4.2f)"
                "  peak memory %5.1f MiB\n",
                s.name, ms, engineMs / ms, cpu, engineCpu / cpu, s.peakKb / 1024.0);
  }
  return 0;
}
