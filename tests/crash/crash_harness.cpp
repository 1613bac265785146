// Crash safety of every writer of files, shown by killing them. For each writer (the project save,
// the build of an application, a form template, an INI file, the registry store) a child process
// writes the other of two known versions over the target and is killed with SIGKILL at a random
// moment, many times. After every kill the target must be the complete old or the complete new
// file: its bytes equal one of the two and its reader takes it. Temporary files that killed writes
// leave behind are counted; they must never stand in the way of a later write, and files that
// merely look like temporaries (decoys planted beside the target) must never be touched. Then a
// child writes under a small file-size limit (a full disk): it must report the failure, never
// success, and the old file must stay whole with no temporary left.
//
//   crash_harness [--kills N] [--seed S] [--player EXE] [--writer NAME]... [--keep]
//
// N kills per writer (default 60). The build needs --player, a program with a version block.
// Prints one line per writer and exits 1 when any target was damaged or any check failed.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/model/Clock.h"
#include "core/platform/Environment.h"
#include "core/platform/IniFile.h"
#include "core/platform/Registry.h"
#include "core/project/Executable.h"
#include "core/project/FormTemplate.h"
#include "core/project/ProjectFile.h"
#include "core/text/Utf.h"
#include "support/EveryKindForm.h"
#include "support/RecordingSink.h"

namespace {

using namespace ks;
namespace fs = std::filesystem;
using TBytes = std::vector<char>;
using TClock = std::chrono::steady_clock;

TBytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutBytes(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// One writer under test. write(v) writes version v (0 or 1) over the target and says whether it
// reports success; what it shows the user is recorded by the sink around it. accepts() runs the
// target's reader.
struct TWriter {
  std::string name;
  fs::path target;
  std::function<bool(int version)> write;
  std::function<bool(const fs::path&)> accepts;
  // Other files that belong beside the target (a lock file).
  std::set<std::string> companions;
  // Whether a failure is only answered with false, the callers wording the message (INI files);
  // the others show it (or throw it, as the registry does).
  bool answersFalseOnly = false;
};

// Whether the reader takes the file; a reader that throws does not.
bool Accepts(const TWriter& writer, const fs::path& path) {
  test::RecordingSink sink;
  try {
    return writer.accepts(path);
  } catch (const std::exception&) {
    return false;
  }
}

struct TOutcome {
  int kills = 0;
  int finishedFirst = 0;
  int damaged = 0;
  int staleTemporaries = 0;
  std::vector<std::string> problems;
};

void Fail(TOutcome& outcome, std::string what) { outcome.problems.push_back(std::move(what)); }

// The temporary files a write of `target` makes: ".NAME.tmp-…" beside it.
bool IsTemporaryOf(const fs::path& file, const fs::path& target) {
  return file.filename().string().rfind("." + target.filename().string() + ".tmp-", 0) == 0;
}

// A temporary of one of the files written beside the target, which is replaced the same way.
bool IsCompanionTemporary(const fs::path& file, const TWriter& writer) {
  for (const std::string& companion : writer.companions)
    if (IsTemporaryOf(file, writer.target.parent_path() / companion)) return true;
  return false;
}

// Runs write(version) in a child and returns its wait status; with `kill` the child is killed
// `killAfter` after the fork.
int RunChild(const TWriter& writer, int version, std::chrono::microseconds killAfter, bool kill) {
  const pid_t child = ::fork();
  if (child == 0) {
    test::RecordingSink quiet;
    ::_exit(writer.write(version) ? 0 : 1);
  }
  if (child < 0) return -1;
  if (kill) {
    std::this_thread::sleep_for(killAfter);
    ::kill(child, SIGKILL);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

class THarness {
 public:
  THarness(int kills, std::uint64_t seed) : kills_(kills), random_(seed) {}

  bool Run(const TWriter& writer) {
    TOutcome outcome;
    const fs::path folder = writer.target.parent_path();
    // Decoys: names that an earlier scheme used for its temporary file, holding other data.
    const std::vector<fs::path> decoys = {
        fs::path(writer.target).replace_extension("._"), fs::path(writer.target.string() + "._"),
        fs::path(writer.target.string() + ".tmp")};
    for (const auto& decoy : decoys) PutBytes(decoy, "an unrelated file\n");

    // The two versions, each written over the other, so that both are what a write from the other
    // state gives.
    TBytes versions[2];
    for (int round = 0; round < 2; ++round) {
      for (int v : {1, 0}) {
        test::RecordingSink sink;
        if (!writer.write(v)) Fail(outcome, "writing version " + std::to_string(v) + " failed");
        versions[v] = ReadBytes(writer.target);
      }
    }
    if (versions[0] == versions[1]) Fail(outcome, "the two versions are the same bytes");
    for (int v : {0, 1}) {
      const fs::path copy = folder / ("reference-" + std::to_string(v));
      std::ofstream(copy, std::ios::binary).write(versions[v].data(), versions[v].size());
      if (!Accepts(writer, copy)) Fail(outcome, "the reader refuses version " + std::to_string(v));
      fs::remove(copy);
    }
    int current = 0;

    // How long a whole write takes, from the fork to the end of the child.
    auto longest = std::chrono::microseconds(0);
    for (int i = 0; i < 3; ++i) {
      const auto start = TClock::now();
      const int status = RunChild(writer, 1 - current, {}, false);
      longest = std::max(longest, std::chrono::duration_cast<std::chrono::microseconds>(
                                      TClock::now() - start));
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(outcome, "a whole write failed");
      current = 1 - current;
    }
    // Kill moments up to a little past the longest whole write. A loaded machine makes the
    // measured writes slower than later ones: every write that finishes first narrows the range.
    std::int64_t latest = std::max<std::int64_t>(1, longest.count() * 5 / 4);

    // What killed writes left: temporaries only, and nothing else changed. They are counted, and
    // cleared now and then so that long runs do not fill the disk.
    std::vector<fs::path> temporaries;
    const auto sweep = [&](bool clear) {
      for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::path& file = entry.path();
        if (IsTemporaryOf(file, writer.target) || IsCompanionTemporary(file, writer)) {
          if (std::find(temporaries.begin(), temporaries.end(), file) == temporaries.end())
            temporaries.push_back(file);
        } else if (file != writer.target &&
                   std::find(decoys.begin(), decoys.end(), file) == decoys.end() &&
                   writer.companions.count(file.filename().string()) == 0) {
          Fail(outcome, "an unexpected file was left: " + file.filename().string());
        }
      }
      if (!clear) return;
      outcome.staleTemporaries += static_cast<int>(temporaries.size());
      for (const auto& file : temporaries) fs::remove(file);
      temporaries.clear();
    };

    // The kills: each child writes the version the target does not hold.
    for (int attempt = 0; outcome.kills < kills_ && attempt < kills_ * 4; ++attempt) {
      if (attempt % 100 == 99) sweep(true);
      const int next = 1 - current;
      std::uniform_int_distribution<std::int64_t> moment(0, latest);
      const int status =
          RunChild(writer, next, std::chrono::microseconds(moment(random_)), true);
      if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
        ++outcome.kills;
      } else {
        ++outcome.finishedFirst;
        latest = std::max<std::int64_t>(1, latest * 9 / 10);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(outcome, "a write failed");
      }
      const TBytes now = ReadBytes(writer.target);
      if ((now != versions[0] && now != versions[1]) || !Accepts(writer, writer.target)) {
        ++outcome.damaged;
        continue;
      }
      current = now == versions[0] ? 0 : 1;
    }
    if (outcome.kills < kills_) Fail(outcome, "too few writes could be killed");

    sweep(false);
    // The temporaries are not in the way: a write now goes through and gives the new version.
    {
      test::RecordingSink sink;
      if (!writer.write(1 - current) || ReadBytes(writer.target) != versions[1 - current])
        Fail(outcome, "a write after the kills did not give the new version");
      current = 1 - current;
    }
    for (const auto& decoy : decoys) {
      const TBytes bytes = ReadBytes(decoy);
      if (std::string(bytes.begin(), bytes.end()) != "an unrelated file\n")
        Fail(outcome, "the unrelated file " + decoy.filename().string() + " was changed");
    }
    sweep(true);

    // A full disk: the file-size limit stops the write halfway through the smaller version.
    // The child prints what the user is told.
    const rlim_t limit = std::min(versions[0].size(), versions[1].size()) / 2;
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit small{limit, limit};
      ::setrlimit(RLIMIT_FSIZE, &small);
      test::RecordingSink sink;
      bool ok = false;
      std::string told;
      try {
        ok = writer.write(1 - current);
        if (!sink.messages.empty()) told = ToUtf8(sink.messages.back().text);
        if (!ok && writer.answersFalseOnly) told = "(the write answers false)";
      } catch (const std::exception& e) {
        told = e.what();  // the registry reports by throwing
      }
      std::printf("%-8s full disk: %s\n", writer.name.c_str(), told.c_str());
      std::fflush(stdout);
      ::_exit(ok ? 2 : told.empty() ? 3 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::size_t problemsBefore = outcome.problems.size();
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 2)
      Fail(outcome, "a write to a full disk reported success");
    else if (WEXITSTATUS(status) == 3)
      Fail(outcome, "a write to a full disk failed without a message");
    if (ReadBytes(writer.target) != versions[current])
      Fail(outcome, "a write to a full disk changed the target");
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (IsTemporaryOf(entry.path(), writer.target))
        Fail(outcome, "a write to a full disk left " + entry.path().filename().string());
    }
    const bool diskFullRefused = outcome.problems.size() == problemsBefore;

    std::printf("%-8s %d kills (%d writes finished first) of a %zu-byte file, %d damaged targets, "
                "%d stale temporary files left, full disk %s%s\n",
                writer.name.c_str(), outcome.kills, outcome.finishedFirst, versions[0].size(),
                outcome.damaged, outcome.staleTemporaries,
                diskFullRefused ? "refused cleanly" : "NOT refused cleanly",
                outcome.problems.empty() ? "" : "; FAILED:");
    for (const auto& problem : outcome.problems) std::printf("    %s\n", problem.c_str());
    std::fflush(stdout);
    totalKills_ += outcome.kills;
    totalDamaged_ += outcome.damaged;
    return outcome.damaged == 0 && outcome.problems.empty();
  }

  int TotalKills() const { return totalKills_; }
  int TotalDamaged() const { return totalDamaged_; }

 private:
  int kills_;
  std::mt19937_64 random_;
  int totalKills_ = 0;
  int totalDamaged_ = 0;
};

// ---- the writers

// A form that holds every kind of object, captioned for its version.
std::unique_ptr<TFormData> EveryKindFormData(const std::u16string& name, const std::u16string& caption) {
  auto record = test::MakeEveryKindForm();
  record->Caption = caption;
  auto form = std::make_unique<TFormData>();
  form->FormName = name;
  if (!StoreFormRecord(*form, *record)) return nullptr;
  return form;
}

// Two projects: `forms` every-kind forms, and a few more with other captions.
void MakeProjects(TKsContext (&projects)[2], int forms) {
  for (int v : {0, 1}) {
    ClearProject(projects[v], true, false);
    projects[v].Project.AppTitle = v == 0 ? u"Version A" : u"Version B";
    for (int i = 0; i < forms + 3 * v; ++i) {
      const std::u16string index = FromUtf8(std::to_string(i));
      projects[v].Project.Forms.push_back(
          EveryKindFormData(u"Form" + index, (v == 0 ? u"Old " : u"New ") + index));
    }
  }
}

bool ReadsAsProject(const fs::path& path) {
  TKsContext context;
  if (!ReadProjectFile(path.string(), context)) return false;
  for (const auto& form : context.Project.Forms) {
    if (!LoadFormRecord(context, *form)) return false;
  }
  return true;
}

TWriter ProjectWriter(const fs::path& folder, TKsContext (&projects)[2]) {
  MakeProjects(projects, 100);
  const fs::path target = folder / "big.kesprj";
  return {"project", target,
          [&projects, target](int v) { return SaveProject(projects[v], target.string()); },
          ReadsAsProject, {}};
}

TWriter BuildWriter(const fs::path& folder, TKsContext (&projects)[2], const std::string& player) {
  MakeProjects(projects, 3);
  projects[1].Project.AppFileVersionMajor = 2;
  const fs::path target = folder / "app";
  // The build writes the CD menu's autorun.inf beside the application (an INI file), and copies
  // the extension modules beside the player (each replaced whole, like the target), and the
  // folder of the Flash player, Ruffle, since the forms hold a FlashPlayer.
  std::set<std::string> companions = {"autorun.inf"};
  for (const auto& entry : fs::directory_iterator(fs::path(player).parent_path())) {
    const std::string name = entry.path().filename().string();
    if ((name.starts_with("libks_") && name.ends_with(".so")) || name == "ruffle")
      companions.insert(name);
  }
  return {"build", target,
          [&projects, target, player](int v) {
            return BuildExecutable(projects[v], player, target.string());
          },
          [](const fs::path& path) {
            TKsContext context;
            return ReadProjectFromExe(path.string(), context, TFileRetry{}) &&
                   context.Project.Forms.size() >= 4;
          },
          companions};
}

TWriter TemplateWriter(const fs::path& folder) {
  const fs::path target = folder / "every.ksfrm";
  return {"template", target,
          [target](int v) {
            auto form = test::MakeEveryKindForm();
            form->Caption = v == 0 ? u"Old" : u"New";
            // A large preview, so that the write takes a while.
            const std::vector<std::uint8_t> preview(300000 + 1000 * v,
                                                    static_cast<std::uint8_t>('a' + v));
            return SaveFormTemplate(target.string(), *form, preview);
          },
          [](const fs::path& path) {
            std::vector<std::uint8_t> preview;
            return LoadFormTemplate(path.string()) != nullptr &&
                   LoadFormTemplatePreview(path.string(), preview) && preview.size() >= 300000;
          },
          {}};
}

TWriter IniWriter(const fs::path& folder) {
  const fs::path target = folder / "settings.ini";
  // Many other lines that every write must carry over.
  std::string text = "; settings\r\n[Data]\r\n";
  for (int i = 0; i < 2000; ++i)
    text += "Key" + std::to_string(i) + "=" + std::string(200, 'v') + std::to_string(i) + "\r\n";
  PutBytes(target, text);
  return {"ini", target,
          [target](int v) {
            return TIniFile(target.string())
                .WriteString(u"Main", u"Version", v == 0 ? u"old" : std::u16string(500, u'n'));
          },
          [](const fs::path& path) {
            TIniFile ini(path.string());
            const std::u16string value = ini.ReadString(u"Main", u"Version", u"");
            return (value == u"old" || value == std::u16string(500, u'n')) &&
                   ini.ReadString(u"Data", u"Key1999", u"") == std::u16string(200, u'v') + u"1999";
          },
          {},
          true};
}

TWriter RegistryWriter(const fs::path& folder, TFixedEnvironment& env) {
  env.Set("XDG_CONFIG_HOME", (folder / "config").string());
  TRegistry registry(kHKeyCurrentUser, env);
  const fs::path target = registry.FileName();
  // A large value that every write must carry over. The first write makes the registry's folder,
  // which is the folder the harness watches.
  registry.CreateKey(u"Software\\Kestrel\\Data");
  registry.CreateKey(u"Software\\Kestrel\\Crash");
  registry.WriteBinary(u"Software\\Kestrel\\Data", u"Blob", std::vector<std::uint8_t>(200000, 7));
  return {"registry", target,
          [&env](int v) {
            return TRegistry(kHKeyCurrentUser, env)
                .WriteString(u"Software\\Kestrel\\Crash", u"Version",
                             v == 0 ? u"old" : std::u16string(500, u'n'));
          },
          [folder](const fs::path& path) {
            // The registry reads only its own file: the file is read as the store of another home.
            const TFixedEnvironment other{{"XDG_CONFIG_HOME", (folder / "check").string()}};
            const TRegistry reg(kHKeyCurrentUser, other);
            fs::create_directories(fs::path(reg.FileName()).parent_path());
            fs::copy_file(path, reg.FileName(), fs::copy_options::overwrite_existing);
            try {
              const std::u16string value = reg.ReadString(u"Software\\Kestrel\\Crash", u"Version");
              return (value == u"old" || value == std::u16string(500, u'n')) &&
                     reg.ReadBinary(u"Software\\Kestrel\\Data", u"Blob").size() == 200000;
            } catch (const TRegistryError&) {
              return false;
            }
          },
          {target.filename().string() + ".lock"}};
}

}  // namespace

int main(int argc, char** argv) {
  int kills = 60;
  std::uint64_t seed = std::random_device{}();
  std::string player;
  std::set<std::string> only;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--kills" && hasValue) {
      kills = std::atoi(argv[++i]);
    } else if (arg == "--seed" && hasValue) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--player" && hasValue) {
      player = argv[++i];
    } else if (arg == "--writer" && hasValue) {
      only.insert(argv[++i]);
    } else if (arg == "--keep") {
      keep = true;
    } else {
      std::fprintf(stderr,
                   "usage: crash_harness [--kills N] [--seed S] [--player EXE] [--writer NAME]... "
                   "[--keep]\n");
      return 2;
    }
  }
  if (kills < 1) kills = 1;
  const fs::path root = fs::temp_directory_path() / ("ks_crash_" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::printf("crash harness: %d kills per writer, seed %llu, in %s\n", kills,
              static_cast<unsigned long long>(seed), root.string().c_str());
  // Builds stamp the time: a fixed clock makes each version the same bytes every time.
  const ScopedFixedClock clock(EncodeDateTime(2026, 12, 13, 12, 0));

  THarness harness(kills, seed);
  bool ok = true;
  const auto wanted = [&](const char* name) { return only.empty() || only.count(name) != 0; };
  const auto folderFor = [&](const char* name) {
    const fs::path folder = root / name;
    fs::create_directories(folder);
    return folder;
  };
  TKsContext projects[2];
  if (wanted("project")) ok &= harness.Run(ProjectWriter(folderFor("project"), projects));
  if (wanted("build")) {
    if (player.empty()) {
      std::printf("build    skipped: no --player\n");
    } else {
      TKsContext apps[2];
      ok &= harness.Run(BuildWriter(folderFor("build"), apps, player));
    }
  }
  if (wanted("template")) ok &= harness.Run(TemplateWriter(folderFor("template")));
  if (wanted("ini")) ok &= harness.Run(IniWriter(folderFor("ini")));
  TFixedEnvironment env;
  if (wanted("registry")) ok &= harness.Run(RegistryWriter(folderFor("registry"), env));

  std::printf("crash harness: %d kills in all, %d damaged targets: %s\n", harness.TotalKills(),
              harness.TotalDamaged(), ok ? "passed" : "FAILED");
  if (!keep) fs::remove_all(root);
  return ok ? 0 : 1;
}
