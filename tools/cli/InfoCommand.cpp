// kestrel-cli info: what a project file, a built application or a child-objects file holds.
#include <cstdio>

#include "core/objects/KindTable.h"
#include "core/project/ChildObjectsFile.h"
#include "core/project/ProjectFile.h"
#include "core/project/ReadOnlyFile.h"
#include "core/text/Utf.h"
#include "tools/cli/Cli.h"

namespace ks::cli {

namespace {

// The objects below `object`, not counting itself.
std::size_t CountObjects(const TKsObject& object) {
  // The count starts with the direct children and each child adds everything below it. For
  // example, a root with two children, one of which holds three objects, gives 2 + 3 = 5. The root
  // itself is never counted.
  std::size_t count = object.Objects.size();
  for (const auto& child : object.Objects) count += CountObjects(*child);
  return count;
}

// Only atWebStandAlone gets the web text; every other application type is printed as a desktop
// application.
const char* ApplicationTypeText(TApplicationType type) {
  return type == atWebStandAlone ? "web application (stand-alone server)" : "desktop application";
}

// The whole file is read through a reader sized to the file. When the children do not read, this
// returns kExitFailed without printing anything of its own. Each child line shows its name, its
// class from the kind table and how many objects lie below it.
int ChildObjectsInfo(const std::string& path) {
  TReadOnlyFile file(path);
  TStreamReader reader(file.Fd(), file.Size());
  std::vector<std::unique_ptr<TKsObject>> children;
  if (!ReadChildObjects(reader, children)) return kExitFailed;
  std::printf("Child objects: %zu\n", children.size());
  for (const auto& child : children) {
    std::printf("  %s (%s): %zu objects inside\n", ToUtf8(child->ObjectName).c_str(),
                ToUtf8(KindInfo(child->ObjectType).ClassName).c_str(), CountObjects(*child));
  }
  return kExitOk;
}

}  // namespace

int RunInfo(const std::vector<std::string>& args) {
  const TArgs a = ParseArgs("info", args, 1);
  const std::string& path = a.Positional[0];
  // Child-objects files are sent off before any context is made. Every other kind, Missing
  // included, goes on to OpenProject, which reports what it cannot read.
  if (DetectFileKind(path) == TFileKind::ChildObjects) return ChildObjectsInfo(path);

  auto context = NewContext();
  if (!OpenProject(path, *context)) return kExitFailed;
  const TKestrelProject& p = context->Project;
  std::printf("Title: %s\n", ToUtf8(p.AppTitle).c_str());
  std::printf("Type: %s\n", ApplicationTypeText(p.ApplicationType));
  std::printf("Forms: %zu\n", p.Forms.size());
  // A form that does not load does not stop the listing. The remaining forms are still printed,
  // and only the exit code becomes kExitFailed.
  int result = kExitOk;
  for (const auto& form : p.Forms) {
    const std::string name = ToUtf8(form->FormName);
    if (auto record = LoadFormRecord(*context, *form)) {
      std::printf("  %s: %zu objects\n", name.c_str(), CountObjects(*record->Root));
    } else {
      std::printf("  %s: unreadable (see \"kestrel-cli validate\")\n", name.c_str());
      result = kExitFailed;
    }
  }
  return result;
}

}  // namespace ks::cli
