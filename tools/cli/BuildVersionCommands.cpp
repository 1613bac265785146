// kestrel-cli build and version: building an application with a given player, and the version
// block of an executable.
#include <cstdio>

#include "core/platform/VersionBlock.h"
#include "core/project/Executable.h"
#include "core/text/Utf.h"
#include "tools/cli/Cli.h"

namespace ks::cli {

namespace {

std::string NumbersText(const TVersionNumbers& v) {
  return std::to_string(v.Major) + "." + std::to_string(v.Minor) + "." + std::to_string(v.Release) +
         "." + std::to_string(v.Build);
}

}  // namespace

int RunBuild(const std::vector<std::string>& args) {
  const TArgs a = ParseArgs("build", args, 1, {"--player", "-o"});
  if (!a.Has("--player")) throw TUsageError("build: --player EXE is required");
  auto context = NewContext();
  if (!OpenProject(a.Positional[0], *context)) return kExitFailed;
  // An application that would not play is not built.
  if (!ValidateForms(*context)) {
    PrintError("build: the project does not read whole; nothing was built");
    return kExitFailed;
  }
  std::string target = a.Get("-o");
  if (target.empty()) {
    // The project names the application: a name that leads out of its folder is refused.
    if (!IsValidAppFileName(context->Project.AppFileName)) {
      PrintError("build: File Name: Invalid file name! (\"" +
                 ToUtf8(context->Project.AppFileName) + "\")");
      return kExitFailed;
    }
    target = BuiltFileName(*context);
  }
  if (!CheckOutputPath(target, {a.Positional[0], a.Get("--player")})) return kExitFailed;
  bool autorun = true;
  if (!BuildExecutable(*context, a.Get("--player"), target, {}, &autorun)) return kExitFailed;
  if (!autorun) {
    PrintError("build: " + target + " was built, but autorun.inf beside it could not be written");
    return kExitFailed;
  }
  std::printf("Built %s\n", target.c_str());
  return kExitOk;
}

int RunVersion(const std::vector<std::string>& args) {
  const TArgs a = ParseArgs("version", args, 1);
  const std::string& path = a.Positional[0];
  const auto block = ReadVersionBlock(path);
  if (!block) {
    PrintError("\"" + path + "\" has no version block");
    return kExitFailed;
  }
  // The entries a block of ours holds, in their order; their slots are shown as stored, without
  // the blanks that pad them.
  for (const auto& [key, value] : DesignerVersionContent({}, u"").Strings) {
    if (const auto text = ReadVersionString(*block, key)) {
      std::u16string shown = *text;
      while (!shown.empty() && shown.back() == u' ') shown.pop_back();
      std::printf("%s: %s\n", ToUtf8(key).c_str(), ToUtf8(shown).c_str());
    }
  }
  if (const auto fixed = ReadFixedVersions(*block)) {
    std::printf("Fixed file version: %s\n", NumbersText(fixed->File).c_str());
    std::printf("Fixed product version: %s\n", NumbersText(fixed->Product).c_str());
  } else {
    PrintError("the version block of \"" + path + "\" has no fixed version numbers");
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace ks::cli
