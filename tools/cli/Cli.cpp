/*
 * Shared parts of the kestrel-cli commands: argument parsing, error printing, opening a project
 * from a project file or a built executable, checking an output path, and text input and output
 * over file descriptors. TTextOutput is a TTextSink that writes either to standard output or to a
 * TReplacementFile, which Commit finishes and Failure discards. RunCoreStep runs core work with
 * its messages captured, shows them afterwards, and turns an out-of-memory report into
 * std::bad_alloc. TTextInput is a stream buffer that reads a file in kChunk pieces and keeps its
 * read error for ReportReadFailure.
 */
#include "tools/cli/Cli.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/platform/FileIo.h"
#include "core/project/ChildObjectsFile.h"
#include "core/project/Executable.h"
#include "core/project/ProjectFile.h"
#include "core/project/ReadOnlyFile.h"
#include "core/report/Messages.h"
#include "core/stream/StreamError.h"
#include "core/stream/StreamReader.h"

namespace ks::cli {

bool TArgs::Flag(const std::string& flag) const {
  return std::find(Flags.begin(), Flags.end(), flag) != Flags.end();
}

// Value options take the next argument and may appear once, while flags may repeat. Any other
// argument longer than one character that starts with '-' is refused, so a lone "-" is positional.
// Exactly `positional` positional arguments are required.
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
      // ++i consumes the value so it is not read as an argument in its own right.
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
  // Files under 4 bytes are Other; otherwise the first 32-bit integer decides the kind.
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
      // The file is opened again to get the errno of the failed open, since DetectFileKind returns
      // only the kind.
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
  // Set only after a successful read.
  context.ProjectFileName = path;
  return true;
}

// An existing output is refused if it is not a regular file, or if it is the same file, by device
// and inode, as any input. Comparing device and inode catches a different path that reaches the
// same file.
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

TTextOutput::TTextOutput(std::string path) : path_(std::move(path)) {}

TTextOutput::~TTextOutput() = default;

bool TTextOutput::Open() {
  if (path_.empty()) {
    // Standard output is written past stdio's buffer, after whatever that holds.
    if (std::fflush(stdout) == 0) return true;
    errno_ = errno;
    return Failure();
  }
  // Output to a path goes to a TReplacementFile, which Commit finishes and Failure discards.
  file_ = std::make_unique<TReplacementFile>(path_);
  if (file_->Ok()) return true;
  errno_ = file_->Errno();
  return Failure();
}

bool TTextOutput::Deliver(std::string_view text) {
  // Any failure keeps errno in errno_ so Failure can print it later.
  if (file_ ? file_->Ok() && WriteFully(file_->Fd(), text) : WriteFully(STDOUT_FILENO, text))
    return true;
  errno_ = errno;
  return false;
}

bool TTextOutput::Commit() {
  // Buffered text is flushed first; for standard output there is no file to commit.
  if (!Flush()) return Failure();
  if (!file_ || file_->Commit()) return true;
  errno_ = file_->Errno();
  return Failure();
}

bool TTextOutput::Failure() {
  if (file_) file_->Discard();
  const std::string what = path_.empty() ? "the output" : "\"" + path_ + "\"";
  // Prints one message and returns false, so callers can return its result directly; EIO is
  // reported when no errno was kept.
  PrintError("cannot write " + what + ": " + std::strerror(errno_ != 0 ? errno_ : EIO));
  return false;
}

namespace {

// Keeps core's messages while a step runs, and notes an out-of-memory report among them.
class TStepMessages : public IMessageSink {
 public:
  struct TMessage {
    std::u16string Title, Text;
    TMessageIcon Icon;
  };

  void ShowMessage(std::u16string_view title, std::u16string_view text, TMessageIcon icon) override {
    // Noted before anything is allocated for the message.
    if (text.find(outOfMemoryText_) != std::u16string_view::npos) {
      outOfMemory_ = true;
      return;
    }
    messages_.push_back({std::u16string(title), std::u16string(text), icon});
  }

  bool OutOfMemory() const { return outOfMemory_; }
  const std::vector<TMessage>& Messages() const { return messages_; }

 private:
  // What a stream error for ENOMEM reads up to its record's code: "... (Error Code: 12/".
  static std::u16string_view OutOfMemoryText() {
    // Computed once per process. The text is cut after the last '/', so it matches whatever record
    // code follows in a real message.
    static const std::u16string text = [] {
      std::u16string t = StreamErrorText(0, ENOMEM);
      return t.substr(0, t.rfind(u'/') + 1);
    }();
    return text;
  }

  // Made before the step runs, when memory is still there.
  const std::u16string_view outOfMemoryText_ = OutOfMemoryText();
  bool outOfMemory_ = false;
  std::vector<TMessage> messages_;
};

}  // namespace

// The sink is installed only while step runs, and the captured messages are shown after it is
// removed. bad_alloc is thrown only after they are shown, so none are lost.
bool RunCoreStep(const std::function<bool()>& step) {
  TStepMessages messages;
  bool ok;
  {
    ScopedMessageSink scope(messages);
    ok = step();
  }
  for (const auto& m : messages.Messages()) ShowMessageBox(m.Title, m.Text, m.Icon);
  if (messages.OutOfMemory()) throw std::bad_alloc();
  return ok;
}

TTextInput::TTextInput(std::string path) : path_(std::move(path)) {}

TTextInput::~TTextInput() {
  if (fd_ >= 0) ::close(fd_);
}

bool TTextInput::Open() {
  // Open is retried when a signal interrupts it.
  do {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ >= 0) return true;
  PrintError("cannot open \"" + path_ + "\": " + std::strerror(errno));
  return false;
}

TTextInput::int_type TTextInput::underflow() {
  // After a kept read error, no further reads are tried.
  if (fd_ < 0 || errno_ != 0) return traits_type::eof();
  buffer_.resize(TTextSink::kChunk);
  ssize_t n;
  do {
    n = ::read(fd_, buffer_.data(), buffer_.size());
  } while (n < 0 && errno == EINTR);
  // End of file and a read error both end the stream; only the error is kept, in errno_.
  if (n <= 0) {
    if (n < 0) errno_ = errno;
    return traits_type::eof();
  }
  setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
  return traits_type::to_int_type(buffer_[0]);
}

// Returns true, after printing the error, only when a read error was kept, so callers can tell a
// failed read from a short text.
bool TTextInput::ReportReadFailure() const {
  if (errno_ == 0) return false;
  PrintError("cannot read \"" + path_ + "\": " + std::strerror(errno_));
  return true;
}

}  // namespace ks::cli
