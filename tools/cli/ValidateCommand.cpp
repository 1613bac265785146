// kestrel-cli validate: reads every form block of a project file or a built application. When a
// block fails, its object records are read again one at a time to find the object that fails:
// a record that fails keeps what it read before the failure (its fields, its property block and
// the children read whole), so writing that part back tells where the failing child begins.
#include <cstdio>
#include <optional>

#include "core/model/ActionReferences.h"
#include "core/model/FormRecord.h"
#include "core/project/ProjectFile.h"
#include "core/report/Messages.h"
#include "core/text/Utf.h"
#include "tools/cli/Cli.h"

namespace ks::cli {

namespace {

// Keeps the messages of the second, locating reads from the user (the first read reported the
// failure); the last one tells what failed where the walk stops.
class TQuietSink : public IMessageSink {
 public:
  void ShowMessage(std::u16string_view, std::u16string_view text, TMessageIcon) override {
    Last = ToUtf8(text);
  }
  std::string Last;
};

// How many bytes `write` puts out, or nullopt when it fails.
template <class F>
std::optional<std::uint64_t> WrittenSize(F write) {
  TStreamWriter writer;
  if (!write(writer)) return std::nullopt;
  return writer.Position();
}

struct TFailurePlace {
  std::string Path;  // object names from the root panel down, "/"-separated
  std::string Part;  // what of that object fails
};

// The object's name, or "#" and its index among its siblings when it has none (or it was not read).
std::string ObjectLabel(const TKsObject& object, std::size_t index) {
  if (!object.ObjectName.empty()) return ToUtf8(object.ObjectName);
  std::string label(1, '#');
  label += std::to_string(index);
  return label;
}

// The failing object of a form block whose form record fails. The object records on the way to
// the failure are read again one at a time, each as deeply nested as it stands in the form, and
// the walk goes down one level at a time (never deeper than records may nest).
TFailurePlace LocateInForm(std::span<const std::uint8_t> block, TQuietSink& quiet) {
  TFormRecord form;
  {
    TStreamReader reader(block);
    if (ReadRecord(reader, form)) return {"", "nothing (it reads on its own)"};
  }
  if (!form.Root || !form.Root->Props)
    return {"", "the form's settings, menu, status bar or root panel"};
  std::size_t index = form.Root->Objects.size();
  const auto before = WrittenSize([&](TStreamWriter& w) { return WriteFormRecord(w, form); });
  if (!before) return {"", "the root panel's list of objects"};
  std::uint64_t offset = *before;
  std::string parentPath;
  // The root panel stands at depth 1 in the form; its children at 2.
  for (int depth = 2;; ++depth) {
    if (depth > kMaxNestingDepth)
      return {parentPath, "its children: " + NestingLimitText()};
    TStreamReader reader(block);
    reader.Seek(offset);
    TKsObject object;
    quiet.Last.clear();
    if (ReadObjectRecord(reader, object, depth)) {
      // The record reads on its own: what failed is its parent's list of children.
      return {parentPath, "its list of children (child " + std::to_string(index) + ")"};
    }
    const std::string path = (parentPath.empty() ? "" : parentPath + "/") + ObjectLabel(object, index);
    if (!object.Props) {
      std::string part = "its fields, actions, popup menu or property block";
      if (!quiet.Last.empty()) part += ": " + quiet.Last;
      return {path, part};
    }
    index = object.Objects.size();
    const auto written = WrittenSize([&](TStreamWriter& w) { return WriteObjectRecord(w, object); });
    if (!written) return {path, "its list of children"};
    offset += *written;
    parentPath = path;
  }
}

// The block of `form`: its in-memory block, or its bytes in the open file. Nullopt when its
// position and length lie outside the file.
std::optional<std::vector<std::uint8_t>> FormBlock(const TKsContext& context, const TFormData& form) {
  if (form.FormInfoData) return *form.FormInfoData;
  const TReadOnlyFile& file = *context.ProjectFile;
  if (form.Position < 0 || form.Length < 0 ||
      static_cast<std::uint64_t>(form.Position) + static_cast<std::uint64_t>(form.Length) > file.Size())
    return std::nullopt;
  TStreamReader reader(file.Fd(), file.Size());
  reader.Seek(static_cast<std::uint64_t>(form.Position));
  return reader.ReadBytes(static_cast<std::size_t>(form.Length));
}

// Actions that name forms or objects that are not there: warnings, the project stays valid.
void WarnMissingActionTargets(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    std::fprintf(stderr, "kestrel-cli: warning: %s\n", line.c_str());
}

}  // namespace

bool ValidateForms(const TKsContext& context) {
  for (const auto& form : context.Project.Forms) {
    const std::string name = ToUtf8(form->FormName);
    std::optional<std::vector<std::uint8_t>> block;
    try {
      block = FormBlock(context, *form);
    } catch (const TStreamError& e) {
      PrintError("form \"" + name + "\": its block cannot be read: " + ToUtf8(StreamErrorText(0, e.Errno())));
      return false;
    }
    if (!block) {
      PrintError("form \"" + name + "\": its block (at " + std::to_string(form->Position) + ", " +
                 std::to_string(form->Length) + " bytes) lies outside the file");
      return false;
    }
    TStreamReader reader(*block);
    TFormRecord record;
    if (!ReadRecord(reader, record)) {
      TQuietSink quiet;
      ScopedMessageSink scope(quiet);
      const TFailurePlace place = LocateInForm(*block, quiet);
      PrintError("form \"" + name + "\" fails at " +
                 (place.Path.empty() ? std::string("the form itself") : "object " + place.Path) +
                 ": " + place.Part);
      return false;
    }
    if (reader.Position() != block->size()) {
      PrintError("form \"" + name + "\": its block holds " +
                 std::to_string(block->size() - reader.Position()) + " bytes after the form");
      return false;
    }
    WarnMissingActionTargets(MissingActionTargets(record, form->FormName, context.Project));
  }
  WarnMissingActionTargets(MissingProjectActionTargets(context.Project));
  return true;
}

int RunValidate(const std::vector<std::string>& args) {
  const TArgs a = ParseArgs("validate", args, 1);
  auto context = NewContext();
  if (!OpenProject(a.Positional[0], *context)) return kExitFailed;
  if (!ValidateForms(*context)) return kExitFailed;
  std::printf("%zu forms read\n", context->Project.Forms.size());
  return kExitOk;
}

}  // namespace ks::cli
