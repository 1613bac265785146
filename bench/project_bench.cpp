// Writing and reading a large project: hundreds of forms holding tens of thousands of objects.
// Reports the throughput of saving and of reading all forms, and how many bytes a player reads at
// start (the body without the form blocks), which must not grow with the size of the forms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "core/objects/NewObject.h"
#include "core/project/ProjectFile.h"

namespace {

using namespace ks;

// A project of `forms` forms with `perForm` objects each, spread over a few panels.
void MakeProject(TKsContext& ctx, int forms, int perForm) {
  ClearProject(ctx, false, false);
  for (int f = 0; f < forms; ++f) {
    auto record = NewFormRecord(u"Form", false);
    TKsObject& root = *record->Root;
    TKsObject* panel = &root;
    for (int i = 0; i < perForm; ++i) {
      if (i % 50 == 0) panel = &AddNewObject(root, otPanel);
      static constexpr TObjectType kKinds[] = {otStandardButton, otEdit, otSimpleText, otLabel,
                                               otCheckBox, otImage, otMemo, otShape};
      TKsObject& o = AddNewObject(*panel, kKinds[i % 8]);
      o.OnClickActions.Add(ctShowForm).Param1 = u"Form2";
    }
    auto form = std::make_unique<TFormData>();
    form->FormName = u"Form" + std::u16string(1, u'A' + f % 26) + std::u16string(1, u'a' + f / 26);
    StoreFormRecord(*form, *record);
    ctx.Project.Forms.push_back(std::move(form));
  }
}

std::string BenchPath() {
  return (std::filesystem::temp_directory_path() /
          ("ks_bench_" + std::to_string(::getpid()) + ".kesprj"))
      .string();
}

void BM_SaveProject(benchmark::State& state) {
  TKsContext ctx;
  MakeProject(ctx, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const std::string path = BenchPath();
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TKsContext copy;  // every save writes the in-memory blocks again
    MakeProject(copy, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    state.ResumeTiming();
    SaveProject(copy, path);
    bytes = std::filesystem::file_size(path);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
  state.counters["file_bytes"] = static_cast<double>(bytes);
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveProject)->Args({200, 100})->Unit(benchmark::kMillisecond);

void BM_ReadProjectAndForms(benchmark::State& state) {
  TKsContext ctx;
  MakeProject(ctx, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const std::string path = BenchPath();
  SaveProject(ctx, path);
  std::uint64_t objects = 0;
  for (auto _ : state) {
    TKsContext read;
    ReadProjectFile(path, read);
    objects = 0;
    for (const auto& form : read.Project.Forms) {
      auto record = LoadFormRecord(read, *form);
      objects += record ? record->Root->Objects.size() : 0;
    }
  }
  state.SetBytesProcessed(
      static_cast<std::int64_t>(std::filesystem::file_size(path) * state.iterations()));
  state.counters["root_children"] = static_cast<double>(objects);
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadProjectAndForms)->Args({200, 100})->Unit(benchmark::kMillisecond);

// What a player reads at start: the body up to the form headers. The same for small and large
// forms.
void BM_PlayerStart(benchmark::State& state) {
  TKsContext ctx;
  MakeProject(ctx, 200, static_cast<int>(state.range(0)));
  const std::string path = BenchPath();
  SaveProject(ctx, path);
  TReadOnlyFile file(path);
  std::uint64_t consumed = 0;
  for (auto _ : state) {
    TStreamReader reader(file.Fd(), file.Size());
    reader.Seek(4 + 4);
    reader.ReadString();
    reader.Seek(reader.Position() + 4);
    for (int i = 0; i < 3; ++i) reader.ReadString();
    TKsContext player;
    ReadProjectBody(reader, player, /*readObjectTrees=*/false);
    consumed = reader.Position();
  }
  state.counters["start_bytes"] = static_cast<double>(consumed);
  state.counters["file_bytes"] = static_cast<double>(file.Size());
  std::filesystem::remove(path);
}
BENCHMARK(BM_PlayerStart)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
