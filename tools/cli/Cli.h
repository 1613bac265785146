#pragma once
// The frame of kestrel-cli: arguments, exit codes and what the commands share.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/Context.h"

namespace ks::cli {

// Exit codes: success, a failure the program reported, a usage error.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// A command line that the command cannot take; main() prints it with a hint to --help.
class TUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments after the command's name: positional ones, options with a value ("-o FILE",
// "--title T") and flags ("--web").
struct TArgs {
  std::vector<std::string> Positional;
  std::map<std::string, std::string> Options;
  std::vector<std::string> Flags;

  bool Has(const std::string& option) const { return Options.count(option) != 0; }
  std::string Get(const std::string& option) const {
    auto it = Options.find(option);
    return it == Options.end() ? std::string() : it->second;
  }
  bool Flag(const std::string& flag) const;
};

// Parses a command's arguments: `positional` plain arguments, the options that take a value and
// the flags. Anything else is a usage error.
TArgs ParseArgs(const std::string& command, const std::vector<std::string>& argv,
                std::size_t positional, const std::vector<std::string>& valueOptions = {},
                const std::vector<std::string>& flagOptions = {});

// Prints a failure of the tool itself (not one that core reported) to stderr.
void PrintError(const std::string& text);

// A context for a command-line run: no designer, no windows.
std::unique_ptr<TKsContext> NewContext();

// What a file given to a command holds.
enum class TFileKind { Missing, Project, ChildObjects, Other };
TFileKind DetectFileKind(const std::string& path);

// Reads a project file, or the project appended to a built executable, into `context`. False
// when it is neither or does not read (reported).
bool OpenProject(const std::string& path, TKsContext& context);

// Whether `path` may take a command's output file: what is there already must be a regular file
// (a symbolic link to one is followed, and the file it names is replaced) and none of `inputs`.
// False (printed) otherwise.
bool CheckOutputPath(const std::string& path, const std::vector<std::string>& inputs);

// Writes `text` to `path` (replacing it atomically), or to stdout when `path` is empty. False on
// failure (printed).
bool WriteTextOutput(const std::string& path, const std::string& text);
// Reads a whole file. False on failure (printed).
bool ReadTextInput(const std::string& path, std::string& text);

// The commands. Each takes the arguments after its name and returns an exit code; a usage error
// is thrown as TUsageError.
int RunKinds(const std::vector<std::string>& args);
int RunNew(const std::vector<std::string>& args);
int RunInfo(const std::vector<std::string>& args);
int RunValidate(const std::vector<std::string>& args);
int RunExport(const std::vector<std::string>& args);
int RunImport(const std::vector<std::string>& args);
int RunBuild(const std::vector<std::string>& args);
int RunVersion(const std::vector<std::string>& args);
int RunRun(const std::vector<std::string>& args);

}  // namespace ks::cli
