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
  std::string target = a.Get("-o");
  if (target.empty()) target = BuiltFileName(*context);
  if (!CheckOutputPath(target, {a.Positional[0], a.Get("--player")})) return kExitFailed;
  if (!BuildExecutable(*context, a.Get("--player"), target)) return kExitFailed;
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
