#include "tools/cli/Cli.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/platform/FileIo.h"
#include "core/project/ChildObjectsFile.h"
#include "core/project/Executable.h"
#include "core/project/ProjectFile.h"
#include "core/project/ReadOnlyFile.h"
#include "core/stream/StreamReader.h"

namespace ks::cli {

bool TArgs::Flag(const std::string& flag) const {
  return std::find(Flags.begin(), Flags.end(), flag) != Flags.end();
}

TArgs ParseArgs(const std::string& command, const std::vector<std::string>& argv,
                std::size_t positional, const std::vector<std::string>& valueOptions,
                const std::vector<std::string>& flagOptions) {
  auto listed = [](const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  };
  TArgs args;
  for (std::size_t i = 0; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    if (listed(valueOptions, a)) {
      if (i + 1 >= argv.size()) throw TUsageError(command + ": " + a + " needs a value");
      if (args.Has(a)) throw TUsageError(command + ": " + a + " given twice");
      args.Options[a] = argv[++i];
    } else if (listed(flagOptions, a)) {
      args.Flags.push_back(a);
    } else if (a.size() > 1 && a[0] == '-') {
      throw TUsageError(command + ": unknown option " + a);
    } else {
      args.Positional.push_back(a);
    }
  }
  if (args.Positional.size() < positional) throw TUsageError(command + ": missing argument");
  if (args.Positional.size() > positional)
    throw TUsageError(command + ": unexpected argument \"" + args.Positional[positional] + "\"");
  return args;
}

void PrintError(const std::string& text) { std::fprintf(stderr, "kestrel-cli: %s\n", text.c_str()); }

std::unique_ptr<TKsContext> NewContext() {
  auto context = std::make_unique<TKsContext>();
  context->Run.IsDesigner = true;  // the tool reads projects as the designer does: light trees too
  return context;
}

TFileKind DetectFileKind(const std::string& path) {
  TReadOnlyFile file(path);
  if (!file.Ok()) return TFileKind::Missing;
  if (file.Size() < 4) return TFileKind::Other;
  TStreamReader reader(file.Fd(), file.Size());
  const std::int32_t magic = reader.ReadInt32();
  if (magic == kProjectFileMagic) return TFileKind::Project;
  if (magic == kChildObjectsMagic) return TFileKind::ChildObjects;
  return TFileKind::Other;
}

bool OpenProject(const std::string& path, TKsContext& context) {
  switch (DetectFileKind(path)) {
    case TFileKind::Missing:
      PrintError("cannot open \"" + path + "\": " + std::strerror(TReadOnlyFile(path).Errno()));
      return false;
    case TFileKind::Project:
      if (!ReadProjectFile(path, context)) return false;
      break;
    case TFileKind::ChildObjects:
      PrintError("\"" + path + "\" is a child-objects file, not a project");
      return false;
    case TFileKind::Other:
      // A built application carries its project behind a trailer at its end.
      if (!ReadProjectFromExe(path, context, TFileRetry{})) return false;
      break;
  }
  context.ProjectFileName = path;
  return true;
}

bool CheckOutputPath(const std::string& path, const std::vector<std::string>& inputs) {
  struct stat out {};
  if (::stat(path.c_str(), &out) != 0) return true;  // a new file (or one that cannot be made)
  if (!S_ISREG(out.st_mode)) {
    PrintError("\"" + path + "\" is not a regular file; the output must be one");
    return false;
  }
  for (const std::string& input : inputs) {
    struct stat in {};
    if (::stat(input.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino) {
      PrintError("\"" + path + "\" is the input \"" + input + "\"; choose another output");
      return false;
    }
  }
  return true;
}

bool WriteTextOutput(const std::string& path, const std::string& text) {
  if (path.empty()) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
      PrintError(std::string("cannot write the output: ") + std::strerror(errno));
      return false;
    }
    return true;
  }
  if (!WriteFileAtomically(path, text)) {
    PrintError("cannot write \"" + path + "\": " + std::strerror(errno));
    return false;
  }
  return true;
}

bool ReadTextInput(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    PrintError("cannot open \"" + path + "\": " + std::strerror(errno));
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    PrintError("cannot read \"" + path + "\": " + std::strerror(errno));
    return false;
  }
  text = buffer.str();
  return true;
}

}  // namespace ks::cli
