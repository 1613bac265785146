// The dispatch of the 44 commands, the window-less commands, nested lists and the run guard.
#include "core/interpreter/Interpreter.h"

#include "core/interpreter/CommandTable.h"

#include <array>
#include <filesystem>
#include <cstdio>
#include <unordered_set>
#include <utility>

#include "core/interpreter/Properties.h"
#include "core/interpreter/UtilityCommands.h"
#include "core/interpreter/Value.h"
#include "core/interpreter/Variables.h"
#include "core/interpreter/Commands.h"
#include "core/platform/FileIo.h"
#include "core/platform/ProjectPaths.h"
#include "core/platform/Registry.h"
#include "core/project/ChildObjectsFile.h"
#include "core/stream/Picture.h"
#include "core/stream/StreamReader.h"
#include "core/text/FormatSettings.h"
#include "core/text/Utf.h"

namespace ks {

namespace {

// The largest file a load action reads into an object.
constexpr std::size_t kMaxLoadBytes = 256u * 1024 * 1024;

// Maps a parameter number to the action's text. 1 to 3 pick their own field, and any other number
// falls to Param4, so callers that must refuse other numbers check the range first, as
// ResolveObject does.
const std::u16string& Param(const TKsAction& action, int param) {
  switch (param) {
    case 1: return action.Param1;
    case 2: return action.Param2;
    case 3: return action.Param3;
    default: return action.Param4;
  }
}

// These names stand for another window, not an object of this one. RunCustomActions looks the
// variable up in that window's root instead.
bool IsWindowReference(std::u16string_view name) {
  return name == u"[MainForm]" || name == u"[ParentForm]";
}

// Drops every character at or below a space, so tabs and line breaks go too; an all-blank name
// becomes empty.
std::u16string_view TrimView(std::u16string_view text) {
  while (!text.empty() && text.front() <= u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() <= u' ') text.remove_suffix(1);
  return text;
}

// Converts the message command's option to a box style: 0 warning, 1 information, 2 error, 3
// yes/no question and 4 yes/no/cancel question. Any other value, negative ones included, gives a
// plain OK box.
TMessageStyle MessageStyle(std::int32_t option) {
  switch (option) {
    case 0: return msWarning;
    case 1: return msInformation;
    case 2: return msError;
    case 3: return msQuestionYesNo;
    case 4: return msQuestionYesNoCancel;
    default: return msPlain;
  }
}

// Only these kinds take children loaded from a file; RunLoadChildObjects ignores a target of any
// other kind.
bool IsLoadContainer(TObjectType kind) {
  return kind == otPanel || kind == otGroupBox || kind == otScrollBox;
}

// Kinds whose controls can take the input focus; a set-focus action on any other kind does
// nothing.
bool TakesFocus(TObjectType kind) {
  switch (kind) {
    case otStandardButton: case otEdit: case otCheckBox: case otRadioButton: case otListBox:
    case otComboBox: case otMemo: case otMaskEdit: case otSpinEdit: case otDateTimePicker:
    case otRichText: case otDBNavigator: case otDBGrid: case otDBEdit: case otDBMemo:
    case otDBListBox: case otDBComboBox: case otDBRadioGroup: case otDBCheckBox:
    case otDBLookupListBox: case otDBLookupComboBox: case otDBRichText: case otDBImage:
    case otScrollBar: case otTrackBar: case otProgressBar: case otMonthCalendar: case otColorBox:
      return true;
    default:
      return false;
  }
}

// Whether `object` still hangs below `root` (an object retired by a load no longer does).
bool IsBelow(const TKsObject* object, const TKsObject& root) {
  // Walks up the Parent chain. A null object gives false, and the root itself counts as below the
  // root.
  for (const TKsObject* o = object; o; o = o->Parent) {
    if (o == &root) return true;
  }
  return false;
}

// ---- text files of list and memo contents

// The text of a file: UTF-8 (a byte-order mark dropped) or UTF-16 with its mark.
std::u16string DecodeText(const std::string& bytes) {
  // The first mark decodes each later pair of bytes as one unit, low byte first; an odd trailing
  // byte is dropped.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    std::u16string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return text;
  }
  // The other mark is read the same way, but with the high byte first.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
      static_cast<unsigned char>(bytes[1]) == 0xFF) {
    std::u16string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      text.push_back(static_cast<char16_t>((static_cast<unsigned char>(bytes[i]) << 8) |
                                           static_cast<unsigned char>(bytes[i + 1])));
    }
    return text;
  }
  // Anything without a mark is read as UTF-8, so a file in another encoding is also taken as
  // UTF-8.
  std::string_view view(bytes);
  if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
  return FromUtf8(view);
}

// Lines as the records keep them: a carriage return and line feed between lines. Any line break
// of the file separates lines; a break at the very end ends the last line.
std::u16string TextToLines(std::u16string_view text) {
  std::u16string lines;
  lines.reserve(text.size());
  // Example: "a\r\nb\n" gives "a\r\nb", and "a\n\nb" gives "a\r\n\r\nb". A lone CR, a lone LF and
  // a CR LF pair each count as one break.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      // A CR followed by an LF is one break: skipping the LF keeps it from adding an empty line.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      // A break that is the last character adds nothing, so the result never ends with a
      // separator.
      if (i + 1 < text.size()) lines += u"\r\n";
    } else {
      lines.push_back(c);
    }
  }
  return lines;
}

// The file form of lines: each line ended by a carriage return and line feed.
std::string LinesToFile(std::u16string_view lines) {
  std::string text = ToUtf8(lines);
  // Example: "a\r\nb" is written as "a\r\nb\r\n". An empty text writes an empty file, not a lone
  // line break.
  if (!text.empty()) text += "\r\n";
  return text;
}

// The graphic class of picture bytes, from their signature.
std::u16string GraphicClassOf(const std::string& b) {
  // The first signature that matches decides the class. Bytes that match none give an empty name,
  // and RunLoadSave then leaves the image as it was.
  auto starts = [&](std::string_view sig) { return std::string_view(b).starts_with(sig); };
  if (starts("\x89PNG")) return std::u16string(GraphicClassName(gcPngImage));
  if (starts("\xFF\xD8")) return std::u16string(GraphicClassName(gcJPEGImage));
  if (starts("GIF8")) return std::u16string(GraphicClassName(gcGIFImage));
  if (starts("BM")) return std::u16string(GraphicClassName(gcBitmap));
  // These tests index single bytes, so the size is checked first. The starts_with tests are simply
  // false on shorter data.
  if (b.size() >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 1 && b[3] == 0)
    return std::u16string(GraphicClassName(gcIcon));
  // The size test must come first: without it, compare at offset 40 would throw on shorter data.
  if (b.size() >= 44 && b[0] == 1 && b[1] == 0 && b[2] == 0 && b[3] == 0 &&
      b.compare(40, 4, " EMF") == 0)
    return std::u16string(GraphicClassName(gcMetafile));
  if (starts("II*") || starts("MM\x00*")) return std::u16string(GraphicClassName(gcWICImage));
  return {};
}

// Example: "report.txt" has an extension, but "data.v2\\report" does not, since its dot lies
// before the last separator. Either slash counts as a separator.
bool HasExtension(std::u16string_view name) {
  const std::size_t dot = name.rfind(u'.');
  if (dot == std::u16string_view::npos) return false;
  const std::size_t sep = name.find_last_of(u"/\\");
  return sep == std::u16string_view::npos || dot > sep;
}

// An empty path fails without touching the disk. A file over kMaxLoadBytes, or any other read
// result than Ok, also gives false.
bool ReadFileBytes(const std::string& path, std::string& bytes) {
  return !path.empty() && ReadWholeFile(path, kMaxLoadBytes, bytes) == TReadFileResult::Ok;
}

// Copies each byte unchanged between the record's byte vectors and the file functions' strings.
std::string ToBytes(const std::vector<std::uint8_t>& data) {
  return std::string(data.begin(), data.end());
}

// The reverse copy, used for loaded bytes and picture data.
std::vector<std::uint8_t> FromBytes(const std::string& bytes) {
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

// Message texts for ShellExecute failure codes. Any code not listed, including one above 32, gives
// the generic text.
std::u16string_view ShellErrorText(std::int32_t code) {
  switch (code) {
    case 0: return u"The operating system is out of memory or resources.";
    case 2: return u"The specified file was not found.";
    case 3: return u"The specified path was not found.";
    case 5: return u"The operating system denied access to the specified file.";
    case 8: return u"There was not enough memory to complete the operation.";
    case 11: return u"The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).";
    case 26: return u"A sharing violation occurred.";
    case 27: return u"The filename association is incomplete or invalid.";
    case 28: return u"The DDE transaction could not be completed because the request timed out.";
    case 29: return u"The DDE transaction failed.";
    case 30:
      return u"The DDE transaction could not be completed because other DDE transactions were "
             u"being processed.";
    case 31: return u"There is no application associated with the given filename extension.";
    case 32: return u"The specified dynamic-link library was not found.";
    default: return u"Operation Error";
  }
}

// Gives an empty name for a command the table does not know.
std::u16string_view CommandName(TCommandType command) {
  const TCommandInfo* info = FindCommandInfo(command);
  return info ? info->Name : std::u16string_view();
}

// Keeps the UTF-16 text for the host's message, and a UTF-8 copy as what() for handlers that only
// see std::runtime_error.
TActionError::TActionError(std::u16string message)
    : std::runtime_error(ToUtf8(message)), message_(std::move(message)) {}

// One level of nesting: refuses to go deeper than kMaxRunDepth, and frees what was retired when
// the outermost run ends.
class TInterpreter::TRunGuard {
 public:
  // The depth is checked before it is raised. A refused run throws from the constructor, so its
  // destructor never runs and the depth stays balanced.
  explicit TRunGuard(TInterpreter& interpreter) : interpreter_(interpreter) {
    if (interpreter_.depth_ >= kMaxRunDepth) throw TActionError(std::u16string(kRunTooDeepMessage));
    if (interpreter_.depth_ == 0) {
      // An outermost run (an event): windows may have closed, forms moved and lists been freed
      // (and others made at their addresses) since the last one: nothing resolved before holds.
      interpreter_.ForgetResolved();
      interpreter_.projectNotSavedShown_ = false;
    }
    ++interpreter_.depth_;
  }
  ~TRunGuard() {
    // Only the end of the outermost run frees retired objects; when an inner run ends, outer lists
    // may still be running inside them.
    if (--interpreter_.depth_ == 0 && !interpreter_.retired_.empty()) {
      // Freeing may run destructors of views; take the list first so that nothing re-enters it.
      auto retired = std::move(interpreter_.retired_);
      interpreter_.retired_.clear();
      interpreter_.InvalidateCache();
    }
  }
  TRunGuard(const TRunGuard&) = delete;
  TRunGuard& operator=(const TRunGuard&) = delete;

 private:
  TInterpreter& interpreter_;
};

TInterpreter::TInterpreter(TKsContext& context, IRunHost& host) : context_(context), host_(host) {}

TInterpreter::~TInterpreter() = default;

template <class F>
void TInterpreter::Guarded(F&& run) {
  // Each error that ends a list becomes one host message, after the guards and scoped pushes
  // inside have unwound. Exception types not caught here pass to the caller.
  try {
    run();
  } catch (const TActionError& e) {
    host_.ShowActionError(e.Message());
  } catch (const std::bad_alloc&) {
    host_.ShowActionError(u"Out of memory: the running actions were ended.");
  } catch (const TConvertError& e) {
    host_.ShowActionError(e.Message());
  } catch (const TRegistryError& e) {
    host_.ShowActionError(e.Message());
  }
}

void TInterpreter::RunEvent(IRunWindow* window, const TKsActions& list) {
  // An error anywhere in the list, or in a list nested in it, ends the whole event.
  Guarded([&] { RunActions(window, list); });
}

void TInterpreter::RunStartActions() {
  Guarded([&] {
    TRunGuard guard(*this);
    const TKsActions& list = context_.Project.OnStartActions;
    // Start actions go straight to RunGlobalAction with no window, so only the commands it handles
    // take effect. An exit stops the rest of the list.
    for (std::size_t i = 0; i < list.size() && !context_.Run.RunTerminated; ++i) {
      CountStep();
      Trace(list[i]);
      RunGlobalAction(list[i], nullptr);
    }
  });
}

void TInterpreter::RunExitActions() {
  Guarded([&] {
    TRunGuard guard(*this);
    const TKsActions& list = context_.Project.OnExitActions;
    // Unlike the start list, this list is not cut short by RunTerminated, so it runs to its end
    // even after an exit.
    for (std::size_t i = 0; i < list.size(); ++i) {
      CountStep();
      Trace(list[i]);
      RunGlobalAction(list[i], nullptr);
    }
  });
}

namespace {

// Pushes a value on a stack for the lifetime of a scope.
template <class T>
class TScopedPush {
 public:
  // The value is popped when the scope ends, also when an action throws, so the stack holds only
  // the lists and counters still in use.
  TScopedPush(std::vector<T>& stack, T value) : stack_(stack) { stack_.push_back(value); }
  ~TScopedPush() { stack_.pop_back(); }
  TScopedPush(const TScopedPush&) = delete;
  TScopedPush& operator=(const TScopedPush&) = delete;

 private:
  std::vector<T>& stack_;
};

// Whether `list` or a list nested in its actions is one of `running`.
bool HoldsRunningList(const TKsActions& list, const std::unordered_set<const void*>& running) {
  // An explicit stack walks the list and every Actions1 and Actions2 nested in it at any depth,
  // without recursion.
  std::vector<const TKsActions*> pending{&list};
  while (!pending.empty()) {
    const TKsActions* next = pending.back();
    pending.pop_back();
    if (running.count(next)) return true;
    for (std::size_t i = 0; i < next->size(); ++i) {
      pending.push_back(&(*next)[i].Actions1);
      pending.push_back(&(*next)[i].Actions2);
    }
  }
  return false;
}

// Whether `object` or an object below it is in use: one of `inUse` itself (a loop's counter), or
// the owner of a running list.
bool InUse(const TKsObject& object, const std::unordered_set<const void*>& inUse) {
  // Checks the object, every descendant and all their event lists. One hit anywhere keeps the
  // whole retired tree alive.
  std::vector<const TKsObject*> pending{&object};
  while (!pending.empty()) {
    const TKsObject* next = pending.back();
    pending.pop_back();
    if (inUse.count(next)) return true;
    for (int e = 0; e < kObjectEventCount; ++e)
      if (HoldsRunningList(next->EventActions(static_cast<TObjectEvent>(e)), inUse)) return true;
    for (const auto& child : next->Objects) pending.push_back(child.get());
  }
  return false;
}

}  // namespace

void TInterpreter::RunActions(IRunWindow* window, const TKsActions& list) {
  TRunGuard guard(*this);
  // While the list runs, its address stays on runningLists_, so ReleaseRetired keeps the object
  // that owns it even after a load has taken that object off the form.
  TScopedPush<const TKsActions*> running(runningLists_, &list);
  for (std::size_t i = 0; i < list.size(); ++i) DoAction(window, list[i]);
}

void TInterpreter::StartBudget() {
  // Starts a fresh budget. Only this clears a spent limit, so every run after one that hit a limit
  // must call it first.
  steps_ = 0;
  budgetStart_ = std::chrono::steady_clock::now();
  limitReached_.clear();
  budgetSpent_ = false;
}

void TInterpreter::StopRun(std::u16string message, bool spent) {
  // Stores the message so that CountStep can throw it again. The spent flag only ever turns on
  // here.
  limitReached_ = message;
  budgetSpent_ = budgetSpent_ || spent;
  throw TRunLimitError(std::move(message));
}

void TInterpreter::CountStep() {
  // Once a limit is spent, every later step throws the same message, so no further action of any
  // list runs until StartBudget.
  if (budgetSpent_) throw TRunLimitError(limitReached_);
  ++steps_;
  // A MaxSteps of 0 means no step limit. Example: with MaxSteps 1000, the 1001st step stops the
  // run.
  if (limits_.MaxSteps != 0 && steps_ > limits_.MaxSteps) {
    StopRun(u"The actions ran more than " + FromUtf8(std::to_string(limits_.MaxSteps)) +
            u" steps: the run was stopped.", true);
  }
  // The clock is read every 256 steps: cheap, and no step takes long (texts are bounded).
  if (limits_.MaxSeconds > 0 && (steps_ & 0xFF) == 0 &&
      std::chrono::duration<double>(std::chrono::steady_clock::now() - budgetStart_).count() >
          limits_.MaxSeconds) {
    char seconds[32];
    // The clock test only runs when MaxSeconds is above 0, at steps 256, 512 and so on. "%g"
    // prints the limit without trailing zeros: 2.5 as "2.5" and 10 as "10".
    std::snprintf(seconds, sizeof seconds, "%g", limits_.MaxSeconds);
    StopRun(u"The actions ran longer than " + FromUtf8(seconds) + u" seconds: the run was stopped.",
            true);
  }
}

void TInterpreter::CheckTextLength(std::size_t length) {
  // Passes false as spent, so only the running actions stop; CountStep does not throw again on the
  // next run's steps.
  if (length > limits_.MaxTextLength) {
    StopRun(u"A text grew beyond " + FromUtf8(std::to_string(limits_.MaxTextLength)) +
            u" characters: the running actions were stopped.", false);
  }
}

void TInterpreter::ReleaseRetired() {
  // Called after each action, so objects replaced by a load are freed as soon as no running list
  // or loop counter lies inside them.
  if (retired_.empty()) return;
  // Running lists and loop counters go into one set of addresses, which InUse checks for both
  // objects and lists.
  std::unordered_set<const void*> inUse(runningLists_.begin(), runningLists_.end());
  inUse.insert(loopCounters_.begin(), loopCounters_.end());
  std::erase_if(retired_, [&](const std::unique_ptr<TKsObject>& o) { return !InUse(*o, inUse); });
}

void TInterpreter::Trace(const TKsAction& action) {
  // Without a callback nothing happens. The depth lets the trace show how deeply lists are nested.
  if (trace_) trace_(traceUser_, action, depth_);
}

void TInterpreter::Retire(std::vector<std::unique_ptr<TKsObject>> objects) {
  // Null entries are skipped. The objects are kept, not freed, because a running list or a loop
  // counter may still lie inside them.
  for (auto& o : objects) {
    if (o) retired_.push_back(std::move(o));
  }
  // Cached lookups may point into the removed objects.
  InvalidateCache();
  // Outside any run nothing can still use them.
  if (depth_ == 0) retired_.clear();
}

TKsObject* TInterpreter::ResolveObject(IRunWindow* window, const TKsAction& action, int param) {
  // Lookups are cached per action address and per parameter. A null window, or a parameter outside
  // 1 to 4, gives null without touching the cache.
  if (!window || param < 1 || param > 4) return nullptr;
  const TKsObject& root = window->Root();
  TResolved& entry = resolved_[&action];
  // The entry starts over when the window's root differs or generation_ has moved, since its
  // pointers may name another form's objects or freed ones.
  if (entry.Root != &root || entry.Generation != generation_) {
    // The compiled operands stay where they are (a run may be using them); they notice the new
    // generation and compile again themselves.
    entry.Root = &root;
    entry.Generation = generation_;
    entry.Known = 0;
  }
  // One bit per parameter marks a name already looked up: parameter 3 uses bit 4. A null result is
  // cached too, so a missing name is not searched again until the entry resets.
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << (param - 1));
  if (!(entry.Known & bit)) {
    const std::u16string& name = Param(action, param);
    // An empty name never resolves to an object.
    entry.Objects[param - 1] = name.empty() ? nullptr : GetKsObjectFromName(root, name);
    entry.Known |= bit;
  }
  return entry.Objects[param - 1];
}

void TInterpreter::ForgetResolved() {
  // Runs at the start of every outermost run: pointers kept from an earlier event may name freed
  // objects, or addresses now used by other objects.
  resolved_.clear();
  for (TCompiledSlot& slot : compiledSlots_) slot = {};
  InvalidateCache();
}

TCompiledOperands* TInterpreter::CompiledOperands(const TKsAction& action) {
  // The slot is tried first. If it holds another action, the map is searched, and a hit is stored
  // in the slot for next time.
  TCompiledSlot& slot = CompiledSlot(action);
  if (slot.Action == &action) return slot.Compiled;
  const auto found = resolved_.find(&action);
  // Null means no operands were kept for this action since the last reset.
  if (found == resolved_.end() || !found->second.Compiled) return nullptr;
  slot = {&action, found->second.Compiled.get()};
  return slot.Compiled;
}

TCompiledOperands& TInterpreter::KeepCompiledOperands(
    const TKsAction& action, std::unique_ptr<TCompiledOperands> compiled) {
  // The map entry owns the operands and the slot only points at them, so ForgetResolved must clear
  // both together.
  TResolved& entry = resolved_[&action];
  entry.Compiled = std::move(compiled);
  CompiledSlot(action) = {&action, entry.Compiled.get()};
  return *entry.Compiled;
}

TKsSimpleTextProps* TInterpreter::ResolveVariable(IRunWindow* window, const TKsAction& action,
                                                  int param) {
  return AsVariable(ResolveObject(window, action, param));
}

std::string TInterpreter::ProjectFolder() const {
  // Quiet means the lookup shows no message; ResolvePath shows its own, once per event.
  return GetProjectFolder({context_.Run.IsDesigner, context_.ProjectFileName,
                           context_.ProjectFileName},
                          /*quiet=*/true);
}

std::string TInterpreter::ResolvePath(std::u16string_view stored) {
  // Only a stored name that starts with a backslash is relative to the project folder. Any other
  // name, including an empty one, is taken as it stands.
  if (stored.empty() || stored.front() != u'\\') return ToUtf8(stored);
  const std::string folder = ProjectFolder();
  if (folder.empty()) {
    // Once per event: a list that plays sounds or sets pictures on many objects tells the user
    // once, not once for each.
    if (context_.Run.IsDesigner && !std::exchange(projectNotSavedShown_, true)) {
      host_.MessageBox(u"Project Folder", kProjectNotSavedMessage, msInformation);
    }
    // Callers take an empty path as nothing to do.
    return {};
  }
  return ResolveStoredPath(folder, stored);
}

bool TInterpreter::RunShellOperation(std::u16string_view verb, std::u16string_view file,
                                     std::u16string_view parameters, bool wait,
                                     std::int32_t showCode, std::u16string_view folder) {
  IRunServices& services = host_.Services();
  std::int32_t code = services.ShellExecute(verb, file, parameters, folder, showCode, wait);
  // Code 31, or 1155 on a waiting call, counts as a missing association. For the open verb only,
  // the call is retried with the program found for the file, passing the file as its parameter.
  // Example: open "notes.xyz" gives 31; FindExecutable gives "editor.exe"; the retry opens
  // "editor.exe" with "notes.xyz".
  const bool noAssociation = code == 31 || (wait && code == 1155);
  if (noAssociation && SameText(verb, std::u16string_view(u"open"))) {
    const std::u16string program = services.FindExecutable(file, folder);
    if (!program.empty()) code = services.ShellExecute(u"open", program, file, folder, showCode, wait);
  }
  if (code > 32) return true;
  // Failures show an error box, with code 1155 given the text of code 31.
  host_.MessageBox(u"Error", ShellErrorText(code == 1155 ? 31 : code), msError);
  return false;
}

bool TInterpreter::ObjectService(TCommandType command, TKsObject& object, std::int32_t operation,
                                 const TKsAction& action, const std::string& file) {
  // The running action and file are set only for the service call and then put back, so a nested
  // service call leaves the outer call's values in place.
  const TKsAction* previousAction = std::exchange(runningAction_, &action);
  std::string previousFile = std::exchange(runningFile_, file);
  bool done = false;
  try {
    done = host_.Services().ObjectCommand(command, object, operation);
  } catch (...) {
    runningAction_ = previousAction;
    runningFile_ = std::move(previousFile);
    InvalidateCache();
    throw;
  }
  runningAction_ = previousAction;
  runningFile_ = std::move(previousFile);
  // A service may have rebuilt objects (a dataset's fields, loaded child objects).
  InvalidateCache();
  return done;
}

// ---- the dispatch

bool TInterpreter::DoAction(IRunWindow* window, const TKsAction& action) {
  // Each action counts one step before anything else, so even a command that then does nothing
  // uses budget.
  CountStep();
  Trace(action);
  // A web session runs only the web's commands; the others do nothing there.
  const TCommandInfo* info = FindCommandInfo(action.Command);
  // An unknown command does nothing and gives false.
  if (!info || (host_.RunMode() == TRunMode::Web && !info->Web)) return false;
  bool handled = false;
  const bool result = DispatchWindowCommand(window, action, handled);
  // Retired objects are released after each action, whether the window dispatch or RunGlobalAction
  // handled it.
  ReleaseRetired();
  if (handled) return result;
  const bool global = RunGlobalAction(action, window);
  ReleaseRetired();
  // RunTerminated comes from an exit. In the designer or a modal window it closes only that
  // window; otherwise the application ends.
  if (context_.Run.RunTerminated) {
    if (window && (context_.Run.IsDesigning() || window->IsModal())) {
      window->RequestClose();
    } else {
      host_.RequestExit();
    }
  }
  return global;
}

bool TInterpreter::DispatchWindowCommand(IRunWindow* window, const TKsAction& action,
                                         bool& handled) {
  // Handled starts true, and only the default case clears it. So each listed command, even one
  // that did nothing, is kept from RunGlobalAction.
  handled = true;
  const TCommandType command = action.Command;
  if (IsUtilityCommand(command)) {
    // Utility commands need a window; without one they do nothing but still count as handled.
    if (window) RunUtilityCommand(*this, *window, action);
    return false;
  }
  auto objectOf = [&](int param) { return ResolveObject(window, action, param); };
  switch (command) {
    // Each object command checks the object's kind, and where given its option range, before
    // asking the host. A missing object, a wrong kind or an option out of range does nothing.
    case ctDataSet: {
      TKsObject* o = objectOf(1);
      if (o && (o->ObjectType == otDBQuery || o->ObjectType == otDBTable) &&
          action.OptionInt >= 0 && action.OptionInt <= 12)
        ObjectService(command, *o, action.OptionInt, action);
      return false;
    }
    case ctDataSetLocate: {
      TKsObject* o = objectOf(1);
      if (o && (o->ObjectType == otDBQuery || o->ObjectType == otDBTable))
        ObjectService(command, *o, action.OptionInt, action);
      return false;
    }
    case ctExecuteSQL: {
      TKsObject* o = objectOf(1);
      if (o && o->ObjectType == otDBQuery) ObjectService(command, *o, action.OptionInt, action);
      return false;
    }
    case ctDBGridNextPage:
    case ctDBGridPriorPage: {
      // Pages exist only in a web grid; the desktop grid scrolls.
      TKsObject* o = objectOf(1);
      if (host_.RunMode() == TRunMode::Web && o && o->ObjectType == otDBGrid)
        ObjectService(command, *o, action.OptionInt, action);
      return false;
    }
    case ctPreviewPreport:
    case ctPrinterSetup:
    case ctPrintReport: {
      TKsObject* o = objectOf(1);
      if (o && o->ObjectType == otReport &&
          (command != ctPrintReport || (action.OptionInt >= 0 && action.OptionInt <= 6)))
        ObjectService(command, *o, action.OptionInt, action);
      return false;
    }
    case ctSlideShow: {
      TKsObject* o = objectOf(1);
      if (o && o->ObjectType == otSlideShow && action.OptionInt >= 0 && action.OptionInt <= 5)
        ObjectService(command, *o, action.OptionInt, action);
      return false;
    }
    case ctMediaPlayer: {
      TKsObject* o = objectOf(1);
      if (o && o->ObjectType == otMediaPlayer && action.OptionInt >= 0 && action.OptionInt <= 3)
        ObjectService(command, *o, action.OptionInt, action);
      return false;
    }
    case ctCloseForm:
      // Close and go-to give true when they leave a request for the host; the other window
      // commands give false.
      if (!window) return false;
      window->RequestClose();
      return true;
    case ctMessage:
      RunMessage(window, action);
      return false;
    case ctShellExecute:
      RunShellExecuteCommand(window, action);
      return false;
    case ctSetPropertyValue:
      if (window) DoSetPropertyValueAction(*this, window, action);
      return false;
    case ctIfThenElse:
      RunIfThenElse(window, action);
      return false;
    case ctLoop:
      RunLoop(window, action);
      return false;
    case ctLoadFromFile:
    case ctSaveToFile:
      RunLoadSave(window, action, command == ctSaveToFile);
      return false;
    case ctDoCustomActions:
      RunCustomActions(window, action);
      return false;
    case ctSetFocus: {
      TKsObject* o = objectOf(1);
      if (window && o && TakesFocus(o->ObjectType)) window->SetFocus(*o);
      return false;
    }
    case ctLoadChildObjects:
      RunLoadChildObjects(window, action);
      return false;
    case ctGoToForm: {
      // Param1 names the target form. While designing, or for an unknown name, nothing is
      // requested. OptionBool keeps size and menu.
      if (!window || context_.Run.IsDesigning()) return false;
      const int index = context_.Project.FindForm(action.Param1);
      if (index < 0) return false;
      window->RequestGoToForm(index, action.OptionBool);
      return true;
    }
    default:
      handled = false;
      return false;
  }
}

bool TInterpreter::RunGlobalAction(const TKsAction& action, IRunWindow* window) {
  switch (action.Command) {
    case ctDatabase: {
      // Options other than 0 and 1 do nothing, but the command still counts as done.
      if (action.OptionInt != 0 && action.OptionInt != 1) return true;
      for (const TKsDBConnectionProps& c : context_.Project.DBConnections) {
        if (c.DBConnectionName != action.Param1) continue;
        // Connections are not objects of a form: the service gets an object that carries the
        // connection's name.
        TKsObject connection;
        // This object lives only during the service call below.
        connection.ObjectName = c.DBConnectionName;
        ObjectService(ctDatabase, connection, action.OptionInt, action);
        // Only the first connection with this name is served.
        break;
      }
      return true;
    }
    case ctExit:
      context_.Run.RunTerminated = true;
      // With a window, DoAction sees RunTerminated and decides what closes. Start and exit actions
      // have no window, so the exit is requested here.
      if (!window) host_.RequestExit();
      return true;
    case ctShowForm:
    case ctShowFormModal: {
      if (context_.Run.IsDesigning()) return false;
      const int index = context_.Project.FindForm(action.Param1);
      if (index < 0) return false;
      // Showing a form may build objects and run its lists, so cached lookups are dropped before
      // the call as well.
      InvalidateCache();
      host_.ShowForm(index, action.Command == ctShowFormModal, action.OptionBool, window);
      // A modal form ran its lists and was freed meanwhile.
      InvalidateCache();
      return true;
    }
    case ctOpenRunFile: {
      if (action.Param1.empty()) return false;
      // Param1 is the file, Param2 its parameters and Param3 the working folder; both paths are
      // resolved. OptionBool waits, and OptionInt is the show code.
      const std::u16string file = FromUtf8(ResolvePath(action.Param1));
      const std::u16string folder = FromUtf8(ResolvePath(action.Param3));
      return RunShellOperation(u"open", file, action.Param2, action.OptionBool, action.OptionInt,
                               folder);
    }
    case ctVisitWebsite:
      if (action.Param1.empty()) return false;
      // The address goes to the system unchanged and is never resolved as a path.
      return RunShellOperation(u"open", action.Param1, {}, false, action.OptionInt, {});
    case ctSendEmail:
      if (action.Param1.empty()) return false;
      // The address is prefixed with mailto: so the system's mail handler opens it.
      return RunShellOperation(u"open", u"mailto:" + action.Param1, {}, false, action.OptionInt,
                               {});
    case ctPrintDocument: {
      if (action.Param1.empty()) return false;
      const std::u16string file = FromUtf8(ResolvePath(action.Param1));
      return RunShellOperation(u"print", file, {}, false, action.OptionInt, {});
    }
    case ctBrowse: {
      // An empty Param1 explores the project folder itself, which is empty when no folder is
      // known.
      const std::u16string folder = FromUtf8(action.Param1.empty() ? ProjectFolder()
                                                                   : ResolvePath(action.Param1));
      return RunShellOperation(u"explore", folder, {}, false, action.OptionInt, {});
    }
    case ctPlaySound:
    case ctPlayBackMusic: {
      if (action.Param1.empty()) return false;
      // Channel 0 is for sound effects and 1 for background music; OptionBool loops the sound.
      const int channel = action.Command == ctPlaySound ? 0 : 1;
      host_.Services().PlaySound(channel, FromUtf8(ResolvePath(action.Param1)), action.OptionBool);
      return true;
    }
    case ctStopSound:
      host_.Services().StopSound(0);
      return true;
    case ctStopBackMusic:
      host_.Services().StopSound(1);
      return true;
    default:
      return false;
  }
}

// ---- the commands run in a window

void TInterpreter::RunMessage(IRunWindow* window, const TKsAction& action) {
  // Outside a run, nothing is shown.
  if (!context_.Run.IsRunning()) return;
  const TRunMode mode = host_.RunMode();
  // A web application's messages are shown by its pages, never in a desktop box.
  if (context_.Project.ApplicationType == atWebStandAlone && mode != TRunMode::Web) return;
  const std::optional<TKsValue> value =
      GetKsObjectValue(*this, window, action.Param1, action.Param3);
  // The text comes from Param1 and Param3; a value that cannot be read shows no box.
  if (!value) return;
  const std::u16string text = ValueToText(*value);
  const TMessageStyle style = MessageStyle(action.OptionInt);
  const TMessageAnswer answer = host_.MessageBox(context_.Project.AppTitle, text, style);
  if (mode == TRunMode::Web) return;  // the page's message asks nothing
  // Only the question styles branch: Yes runs Actions1, No runs Actions2, and Cancel runs neither.
  if (style != msQuestionYesNo && style != msQuestionYesNoCancel) return;
  if (answer == TMessageAnswer::Yes) {
    RunActions(window, action.Actions1);
  } else if (answer == TMessageAnswer::No) {
    RunActions(window, action.Actions2);
  }
}

void TInterpreter::RunShellExecuteCommand(IRunWindow* window, const TKsAction& action) {
  if (!context_.Run.IsRunning()) return;
  const std::optional<TKsValue> value =
      GetKsObjectValue(*this, window, action.Param1, action.Param3);
  if (!value) return;
  const std::u16string file = ValueToText(*value);
  // Param2 is used as literal text unless it names a variable, whose string then replaces it.
  std::u16string parameters = action.Param2;
  if (TKsSimpleTextProps* v = ResolveVariable(window, action, 2)) parameters = v->StringValue;
  // The result is not reported: this command shows no error.
  host_.Services().ShellExecute(action.Param4, file, parameters, {}, action.OptionInt, false);
}

void TInterpreter::RunIfThenElse(IRunWindow* window, const TKsAction& action) {
  std::unique_ptr<TCompiledOperands> local;
  // Uses operands kept for this action, or compiles them into local, which then lives only for
  // this call.
  TCompiledOperands& c = CompiledOperandsOf(*this, action, local);
  // A "[Constant]" side is read in the kind of the other side.
  const bool leftConstant = action.Param1 == u"[Constant]";
  const bool rightConstant = action.Param2 == u"[Constant]";
  std::optional<TKsValue> left =
      EvaluateOperand(*this, window, c.First, leftConstant ? &c.Second : nullptr);
  // If an operand cannot be read, or CompareValues gives no answer, neither branch runs.
  if (!left) return;
  std::optional<TKsValue> right =
      EvaluateOperand(*this, window, c.Second, rightConstant ? &c.First : nullptr);
  if (!right) return;
  const std::optional<bool> holds = CompareValues(*left, *right, action.OptionInt);
  if (!holds) return;
  RunActions(window, *holds ? action.Actions1 : action.Actions2);
}

void TInterpreter::RunLoop(IRunWindow* window, const TKsAction& action) {
  // With an empty body or no window, the counter is left untouched.
  if (action.Actions1.empty() || !window) return;
  TKsObject* counterObject = ResolveObject(window, action, 1);
  TKsSimpleTextProps* counter = AsVariable(counterObject);
  if (!counter) return;
  // While the loop runs, its counter stays alive even when the body replaces it.
  TScopedPush<const TKsObject*> pinned(loopCounters_, counterObject);
  // The counter drops after each pass, so a counter of 3 runs the body three times and ends at 0;
  // one at 0 or below runs nothing. The body itself may change the counter.
  while (counter->IntegerValue > 0) {
    // The generation is taken before each pass, so a replacement made during that pass shows as a
    // change.
    const std::uint64_t generation = generation_;
    RunActions(window, action.Actions1);
    // The body may have replaced the objects; a counter that left the form ends the loop.
    if (generation_ != generation && !IsBelow(counterObject, window->Root())) return;
    --counter->IntegerValue;
  }
}

void TInterpreter::RunCustomActions(IRunWindow* window, const TKsAction& action) {
  if (!window) return;
  TKsObject* variable = nullptr;
  // A local variable is found by Param1. For [MainForm] or [ParentForm], the trimmed Param3 names
  // the variable in that window.
  if (!IsWindowReference(action.Param1)) {
    variable = ResolveObject(window, action, 1);
  } else {
    if (context_.Run.IsDesigning()) return;
    const std::u16string_view name = TrimView(action.Param3);
    if (name.empty()) return;
    IRunWindow* other =
        action.Param1 == u"[MainForm]" ? host_.MainWindow() : window->ParentForm();
    if (!other) return;
    variable = GetKsObjectFromName(other->Root(), name);
  }
  // Anything that is not a variable runs nothing. A variable keeps its custom actions in its
  // oeMouseUp list.
  if (!AsVariable(variable)) return;
  // The list of another window's variable runs here: its names are this window's objects.
  RunActions(window, variable->EventActions(oeMouseUp));
}

bool TInterpreter::LoadChildren(TKsObject& container, const std::string& path) {
  std::string bytes;
  // The file is read and parsed completely before the container changes, so a failure leaves the
  // old children in place.
  if (!ReadFileBytes(path, bytes)) return false;
  std::vector<std::unique_ptr<TKsObject>> children;
  {
    TStreamReader reader(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!ReadChildObjects(reader, children)) return false;
  }
  std::vector<std::unique_ptr<TKsObject>> old;
  while (!container.Objects.empty()) old.push_back(container.TakeChild(container.Objects.size() - 1));
  for (auto& child : children) container.AddChild(std::move(child));
  // The old children are retired, not freed: a running list may belong to one of them.
  Retire(std::move(old));
  return true;
}

void TInterpreter::RunLoadChildObjects(IRunWindow* window, const TKsAction& action) {
  if (!window) return;
  // Param2 names the container and Param1 the file.
  TKsObject* container = ResolveObject(window, action, 2);
  if (!container || !IsLoadContainer(container->ObjectType)) return;
  const std::string path = ResolvePath(action.Param1);
  std::error_code ec;
  // Only an existing regular file is loaded. The error_code overload reports failures in ec
  // instead of throwing.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return;
  if (LoadChildren(*container, path)) window->ObjectChanged(*container);
}

void TInterpreter::RunLoadSave(IRunWindow* window, const TKsAction& action, bool save) {
  if (!window) return;
  TKsObject* target = ResolveObject(window, action, 1);
  if (!target) return;
  const std::optional<TKsValue> name =
      GetKsObjectValue(*this, window, action.Param2, action.Param4);
  if (!name || name->Kind != vkString) return;
  const TFileField field = FileFieldOf(*target, action.Param3);
  // Nothing happens when the field has no file form, or when it works only the other way.
  if (field.Kind == TFileField::None || (save && field.LoadOnly) || (!save && field.SaveOnly))
    return;
  std::u16string stored = name->String;
  // Example: saving "notes" with field extension ".txt" writes "notes.txt", while "notes.log"
  // stays as it is.
  if (save && !field.Extension.empty() && !HasExtension(stored)) stored += field.Extension;
  if (save && field.Kind == TFileField::Picture) {
    // An empty picture saves nothing, and the extension follows the picture's graphic class.
    if (field.Image->Empty()) return;
    stored = WithGraphicFileExtension(stored, *field.Image);
  }
  const std::string path = ResolvePath(stored);
  if (field.Kind == TFileField::Service) {
    // A service field gets the path even when it is empty; the service decides what that means.
    ObjectService(action.Command, *target, action.OptionInt, action, path);
    return;
  }
  if (path.empty()) return;
  if (save) {
    switch (field.Kind) {
      case TFileField::Children: SaveChildObjects(*target, path); break;
      // Each write goes through WriteFileAtomically, and its result is not reported.
      case TFileField::Lines: WriteFileAtomically(path, LinesToFile(*field.TextField)); break;
      case TFileField::Text: WriteFileAtomically(path, ToUtf8(*field.TextField)); break;
      case TFileField::Bytes: WriteFileAtomically(path, ToBytes(*field.ByteField)); break;
      case TFileField::Picture: WriteFileAtomically(path, ToBytes(field.Image->Data)); break;
      default: break;
    }
    return;
  }
  if (field.Kind == TFileField::Children) {
    // Loaded children replace the old ones as in RunLoadChildObjects, with no regular-file check
    // before the read.
    if (LoadChildren(*target, path)) window->ObjectChanged(*target);
    return;
  }
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return;
  switch (field.Kind) {
    case TFileField::Lines: *field.TextField = TextToLines(DecodeText(bytes)); break;
    case TFileField::Text: *field.TextField = DecodeText(bytes); break;
    case TFileField::Bytes: *field.ByteField = FromBytes(bytes); break;
    case TFileField::Picture: {
      // The class comes from the bytes' signature, not from the file name.
      std::u16string graphic = GraphicClassOf(bytes);
      if (graphic.empty()) return;  // not a picture this system keeps
      field.Image->ClassName = std::move(graphic);
      field.Image->Data = FromBytes(bytes);
      break;
    }
    default: return;
  }
  // The view is told only after the field has really changed; every failed read returned earlier.
  window->ObjectChanged(*target);
}

}  // namespace ks
