#pragma once
// The frame of kestrel-cli: arguments, exit codes and what the commands share.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "core/model/Context.h"
#include "tools/json/NamedJsonWriter.h"

namespace ks {
class TReplacementFile;
}

namespace ks::cli {

// Exit codes: success, a failure the program reported, a usage error, a run stopped at one of
// its limits (steps, time, text size).
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitLimit = 3;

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

// Reads every form block of the open project as `validate` does; false at the first that fails
// (printed, with the failing object).
bool ValidateForms(const TKsContext& context);

// Whether `path` may take a command's output file: what is there already must be a regular file
// (a symbolic link to one is followed, and the file it names is replaced) and none of `inputs`.
// False (printed) otherwise.
bool CheckOutputPath(const std::string& path, const std::vector<std::string>& inputs);

// A command's text output, written as it is made, a chunk at a time: to a new file that takes the
// place of `path` only at Commit() (a TReplacementFile: a command that fails or is killed leaves an
// old file as it was), or to stdout when `path` is empty. Nothing is written after the first write
// that fails; Commit() reports it.
class TTextOutput : public TTextSink {
 public:
  explicit TTextOutput(std::string path);
  ~TTextOutput() override;
  TTextOutput(const TTextOutput&) = delete;
  TTextOutput& operator=(const TTextOutput&) = delete;

  // Makes the new file beside the target. False (printed) when it cannot be made.
  bool Open();
  // Writes what is gathered and puts the file in place (stdout: flushes it). False (printed, with
  // the reason of the first failure) when any write failed; the new file is then removed.
  bool Commit();

 protected:
  bool Deliver(std::string_view text) override;

 private:
  bool Failure();

  std::string path_;
  std::unique_ptr<TReplacementFile> file_;
  int errno_ = 0;
};

// Runs a step of core, which reports its failures through the message sink. Core tells a step
// that ran out of memory as a failed read or write ("Cannot allocate memory (Error Code: 12/..)");
// such a failure is thrown on as std::bad_alloc, so that the command reports it as what it is.
// Every other message is shown after the step, as it came.
bool RunCoreStep(const std::function<bool()>& step);

// A command's text input, read a chunk at a time as a stream: the file at `path`, a regular file
// or a pipe. A read that fails ends the stream early and is kept, for the command to report.
class TTextInput : public std::streambuf {
 public:
  explicit TTextInput(std::string path);
  ~TTextInput() override;
  TTextInput(const TTextInput&) = delete;
  TTextInput& operator=(const TTextInput&) = delete;

  // Opens the file. False (printed) when it cannot be opened.
  bool Open();
  // Prints the read that failed ("cannot read ..."), if one did; true then.
  bool ReportReadFailure() const;

 protected:
  int_type underflow() override;

 private:
  std::string path_;
  std::vector<char> buffer_;
  int fd_ = -1;
  int errno_ = 0;
};

// The commands. Each takes the arguments after its name and returns an exit code; a usage error
// is thrown as TUsageError.
int RunKinds(const std::vector<std::string>& args);
int RunNew(const std::vector<std::string>& args);
int RunInfo(const std::vector<std::string>& args);
int RunValidate(const std::vector<std::string>& args);
int RunExport(const std::vector<std::string>& args);
int RunImport(const std::vector<std::string>& args);
int RunBuild(const std::vector<std::string>& args);
int RunPublish(const std::vector<std::string>& args);
int RunVersion(const std::vector<std::string>& args);
int RunRun(const std::vector<std::string>& args);

}  // namespace ks::cli
