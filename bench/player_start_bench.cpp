// The player's start-up to its first painted form: a built application of a new project (one
// form with the default objects of `kestrel-cli new`: no web, PDF or media objects) against the
// floor, a bare Qt widget program that shows one window. Each is started as a process under the
// offscreen platform and ends itself after its first paint (the player with
// KESTREL_QUIT_AFTER_FIRST_PAINT); the medians of the wall-clock times and their ratio are
// printed. Beside them, the same for a form with two WebBrowser objects (the test project of the
// web screen test), which loads the web module and starts its engine before the first paint.
// Usage: player_start_bench [rounds] (default 15).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs `argv` with `extraEnv` added; its wall-clock time in ms, or -1 when it failed.
double RunTimed(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> env, args;
  for (auto& s : envStrings) env.push_back(s.data());
  env.push_back(nullptr);
  std::vector<std::string> argvCopy = argv;
  for (auto& s : argvCopy) args.push_back(s.data());
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  // What the programs print (the platform's notes) would only clutter the figures.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &quiet, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const fs::path dir = fs::temp_directory_path() / ("ks_player_start_" + std::to_string(getpid()));
  fs::create_directories(dir / "runtime");
  fs::permissions(dir / "runtime", fs::perms::owner_all);
  const std::string project = (dir / "start.kesprj").string();
  const std::string app = (dir / "start").string();
  const std::string webProject = (dir / "web.kesprj").string();
  const std::string webApp = (dir / "web").string();
  std::error_code ec;
  fs::copy(KS_WEB_SITE, dir / "site", fs::copy_options::recursive, ec);
  if (ec || RunTimed({KS_CLI_EXE, "new", "-o", project, "--title", "Start"}, {}) < 0 ||
      RunTimed({KS_CLI_EXE, "build", project, "--player", KS_STUDIO_EXE, "-o", app}, {}) < 0 ||
      RunTimed({KS_CLI_EXE, "import", KS_WEB_PROJECT, "-o", webProject}, {}) < 0 ||
      RunTimed({KS_CLI_EXE, "build", webProject, "--player", KS_STUDIO_EXE, "-o", webApp}, {}) <
          0) {
    std::fprintf(stderr, "player_start_bench: cannot make the applications in %s\n",
                 dir.c_str());
    return 1;
  }
  const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen",
                                        "KESTREL_QUIT_AFTER_FIRST_PAINT=1",
                                        "HOME=" + dir.string(),
                                        "XDG_RUNTIME_DIR=" + (dir / "runtime").string()};
  std::vector<double> ours, floor, web;
  // Round 0 warms the file cache and is not counted; the three alternate, so that load from other
  // programs falls on all alike.
  for (int i = 0; i <= rounds; ++i) {
    const double o = RunTimed({app}, env);
    const double f = RunTimed({KS_FLOOR_EXE}, env);
    const double w = RunTimed({webApp}, env);
    if (o < 0 || f < 0 || w < 0) {
      std::fprintf(stderr,
                   "player_start_bench: a run failed (player %.0f, floor %.0f, web form %.0f)\n",
                   o, f, w);
      return 1;
    }
    if (i == 0) continue;
    ours.push_back(o);
    floor.push_back(f);
    web.push_back(w);
  }
  fs::remove_all(dir);
  const double o = Median(ours), f = Median(floor), w = Median(web);
  std::printf("start-up to the first painted form, median of %d in ms: player %.1f, bare Qt "
              "window (floor) %.1f; player/floor %.2f\n"
              "a form with two WebBrowser objects: %.1f ms (%.2f x the floor)\n",
              rounds, o, f, o / f, w, w / f);
  return 0;
}
