// kestrel-cli export and import of a large project: 500 forms of 200 objects each. Each run is
// the real tool in its own process, so its peak memory is its own; the counters give the time,
// the peak resident memory and the file sizes, and the ratio of peak memory to the larger of the
// files involved (the goal is at most 3 for both directions).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/objects/NewObject.h"
#include "core/project/ProjectFile.h"

extern char** environ;

namespace {

using namespace ks;
namespace fs = std::filesystem;

constexpr int kForms = 500;
constexpr int kObjectsPerForm = 200;

fs::path Folder() {
  static const fs::path folder = [] {
    fs::path p = fs::temp_directory_path() / ("ks_cli_bench_" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
  return folder;
}

// The project, written once: every form holds its objects over a few panels, each with an action.
const fs::path& ProjectFile() {
  static const fs::path path = [] {
    TKsContext ctx;
    ClearProject(ctx, false, false);
    for (int f = 0; f < kForms; ++f) {
      auto record = NewFormRecord(u"Form", false);
      TKsObject* panel = record->Root.get();
      for (int i = 0; i < kObjectsPerForm; ++i) {
        if (i % 40 == 0) panel = &AddNewObject(*record->Root, otPanel);
        static constexpr TObjectType kKinds[] = {otStandardButton, otEdit, otSimpleText, otLabel,
                                                 otCheckBox, otMemo, otShape};
        TKsObject& o = AddNewObject(*panel, kKinds[i % 7]);
        o.OnClickActions.Add(ctShowForm).Param1 = u"Form2";
      }
      auto form = std::make_unique<TFormData>();
      form->FormName = u"Form" + std::u16string(1, u'A' + f % 26) + std::u16string(1, u'a' + f / 26);
      StoreFormRecord(*form, *record);
      ctx.Project.Forms.push_back(std::move(form));
    }
    const fs::path p = Folder() / "large.kesprj";
    SaveProject(ctx, p.string());
    return p;
  }();
  return path;
}

// Runs the tool with `args`; its peak resident memory in bytes, or -1 when it failed.
double RunTool(std::vector<std::string> args) {
  args.insert(args.begin(), KS_CLI_EXE);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, KS_CLI_EXE, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return static_cast<double>(usage.ru_maxrss) * 1024;  // ru_maxrss counts kilobytes
}

void Report(benchmark::State& state, double peak, const fs::path& in, const fs::path& out) {
  const double inSize = static_cast<double>(fs::file_size(in));
  const double outSize = static_cast<double>(fs::file_size(out));
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["in_MB"] = inSize / 1e6;
  state.counters["out_MB"] = outSize / 1e6;
  state.counters["peak_per_file"] = peak / std::max(inSize, outSize);
}

void BM_Export(benchmark::State& state) {
  const fs::path json = Folder() / "large.json";
  double peak = 0;
  for (auto _ : state) {
    peak = RunTool({"export", ProjectFile().string(), "-o", json.string()});
    if (peak < 0) state.SkipWithError("export failed");
  }
  if (peak > 0) Report(state, peak, ProjectFile(), json);
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Import(benchmark::State& state) {
  const fs::path json = Folder() / "large.json";
  const fs::path again = Folder() / "again.kesprj";
  if (!fs::exists(json) && RunTool({"export", ProjectFile().string(), "-o", json.string()}) < 0) {
    state.SkipWithError("export failed");
    return;
  }
  double peak = 0;
  for (auto _ : state) {
    peak = RunTool({"import", json.string(), "-o", again.string()});
    if (peak < 0) state.SkipWithError("import failed");
  }
  if (peak > 0) Report(state, peak, json, again);
  fs::remove_all(Folder());
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
