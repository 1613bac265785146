#pragma once
// The action interpreter: runs action lists of a project in a window of a host. One interpreter
// serves one run (the desktop player, a web session, a headless run); it keeps no process-wide
// state.
//
// Errors raised inside an action (a text that is not a number, a division by zero, a registry
// value of another type) end the running action and every list around it up to the event that
// started them; RunEvent catches them and has the host show them once. Runs nest (custom
// actions, branches, loops, modal forms); their depth is capped, so a list that calls itself
// fails with one clear error instead of exhausting the stack. What an action removes while lists
// run (objects replaced by loaded child objects, say) is kept alive while a running list or loop
// counter belongs to it, and freed once the action has finished otherwise. Limits (TRunLimits)
// bound the steps, time and text sizes of a run.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/interpreter/Host.h"
#include "core/model/Context.h"
#include "core/objects/kinds/ControlKinds.h"

namespace ks {

struct TCompiledOperands;  // Properties.h

// An error that ends the running lists; its text is what the host shows.
class TActionError : public std::runtime_error {
 public:
  explicit TActionError(std::u16string message);
  const std::u16string& Message() const { return message_; }

 private:
  std::u16string message_;
};

// What one run may spend: a headless run as a whole, a web request. A run that spends its steps
// or time ends with TRunLimitError, and every later action of the same budget fails at once, so
// no loop can outlast it. A text too long for a property ends the running lists the same way but
// spends nothing: later events run (the desktop player, which sets no budget, keeps playing).
struct TRunLimits {
  std::uint64_t MaxSteps = 0;          // actions run; 0: no limit
  double MaxSeconds = 0;               // time since StartBudget; 0: no limit
  std::size_t MaxTextLength = 1u << 24;  // characters of a text written to a property
};

// The error that ends a run at one of its limits.
class TRunLimitError : public TActionError {
 public:
  using TActionError::TActionError;
};

// The deepest nesting of runs (lists inside lists, custom actions calling custom actions).
inline constexpr int kMaxRunDepth = 200;
// The error that ends a run nested deeper than kMaxRunDepth.
inline constexpr std::u16string_view kRunTooDeepMessage = u"Actions call each other too deeply.";
// What the user is told when a project-relative path is used before the project has a folder.
inline constexpr std::u16string_view kProjectNotSavedMessage =
    u"The project has not been saved. Please save your project first.";

// The text of a failed shell operation, by the system's result code ("Operation Error" for a
// code without its own text).
std::u16string_view ShellErrorText(std::int32_t code);
// The command's name as the action editor shows it ("ShowMessage"); empty for an unknown value.
std::u16string_view CommandName(TCommandType command);

class TInterpreter {
 public:
  TInterpreter(TKsContext& context, IRunHost& host);
  ~TInterpreter();
  TInterpreter(const TInterpreter&) = delete;
  TInterpreter& operator=(const TInterpreter&) = delete;

  TKsContext& Context() { return context_; }
  IRunHost& Host() { return host_; }

  // Runs the list of an event (a click, a form's show, a menu item) in `window`: every action in
  // order; an error ends the list and is shown by the host.
  void RunEvent(IRunWindow* window, const TKsActions& list);
  // Runs the project's start actions with no window, checking RunTerminated before each.
  void RunStartActions();
  // Runs the project's exit actions with no window.
  void RunExitActions();

  // One action in a window (null for the window-less commands). The result is that of the
  // command as the dispatch gives it; no caller needs it.
  bool DoAction(IRunWindow* window, const TKsAction& action);
  // A nested list: every action in order, to the end; errors pass to the caller.
  void RunActions(IRunWindow* window, const TKsActions& list);
  // The commands that need no window.
  bool RunGlobalAction(const TKsAction& action, IRunWindow* window);

  // The limits, and the start of a new budget under them (its steps and time count from here).
  void SetLimits(const TRunLimits& limits) { limits_ = limits; }
  const TRunLimits& Limits() const { return limits_; }
  void StartBudget();
  // Counts one action against the budget; throws TRunLimitError when it is spent.
  void CountStep();
  // Throws TRunLimitError when a text of `length` characters is more than a property may hold.
  void CheckTextLength(std::size_t length);
  // The limit that ended the run last (empty while none did since StartBudget).
  const std::u16string& LimitReached() const { return limitReached_; }

  // Keeps objects that an action removed alive while a running list or loop may still use them,
  // and frees the others once the action that removed them has finished. The object tree
  // changed, so resolved parameters are looked up again.
  void Retire(std::vector<std::unique_ptr<TKsObject>> objects);
  // How many removed objects are kept alive now.
  std::size_t RetiredCount() const { return retired_.size(); }
  // How deeply runs are nested now (0 between events).
  int Depth() const { return depth_; }

  // Resolved parameters. The object a parameter (1 to 4) of `action` names in the window is
  // looked up once and kept until the object tree changes: Retire, a load of child objects, a
  // modal form, an object service and the start of every outermost run (an event, or RunActions
  // called between events) mark a change. A host that frees
  // objects or action lists in any other way while a run is in progress calls InvalidateCache.
  TKsObject* ResolveObject(IRunWindow* window, const TKsAction& action, int param);
  // The same for a variable object; null when the object is missing or of another kind.
  TKsSimpleTextProps* ResolveVariable(IRunWindow* window, const TKsAction& action, int param);
  void InvalidateCache() { ++generation_; }
  std::uint64_t Generation() const { return generation_; }
  // What the property evaluation compiled from the texts of `action` (Properties.cpp), kept
  // with its resolved parameters; null until kept. A change of the object tree does not drop it
  // (the evaluation compiles it again in place), so its address holds while lists run; it is
  // dropped with everything resolved when the next outermost run starts.
  TCompiledOperands* CompiledOperands(const TKsAction& action);
  // Keeps the compiled operands of `action` (called once, while lists run).
  TCompiledOperands& KeepCompiledOperands(const TKsAction& action,
                                          std::unique_ptr<TCompiledOperands> compiled);

  // A stored path made usable: one beginning with a backslash is joined to the project folder
  // (in the designer without a saved project the user is told to save it first and the result is
  // empty); any other is used as it is.
  std::string ResolvePath(std::u16string_view stored);
  // The project folder (empty when there is none yet; quiet).
  std::string ProjectFolder() const;

  // The action whose command is asking a service now, and the file of a load or save after the
  // path rule: what an object service (IRunServices::ObjectCommand) reads besides the object and
  // the option (a dataset's key field and value, a report's export file, a connection's name).
  // Null and empty outside such a call.
  const TKsAction* RunningAction() const { return runningAction_; }
  const std::string& RunningFilePath() const { return runningFile_; }

  // The shell service: performs `verb` on `file` through the host's services; on "no program
  // associated" with the verb "open" the associated program is started with the file as its
  // parameter. A failure shows the error box (caption "Error") with the code's text; true on
  // success.
  bool RunShellOperation(std::u16string_view verb, std::u16string_view file,
                         std::u16string_view parameters, bool wait, std::int32_t showCode,
                         std::u16string_view folder);

  // Called for every action before it runs (the command line's --trace).
  using TTrace = void (*)(void* user, const TKsAction& action, int depth);
  void SetTrace(TTrace trace, void* user) {
    trace_ = trace;
    traceUser_ = user;
  }

 private:
  class TRunGuard;
  struct TResolved {
    const TKsObject* Root = nullptr;
    std::uint64_t Generation = 0;
    TKsObject* Objects[4] = {};
    std::uint8_t Known = 0;  // bit per parameter
    std::unique_ptr<TCompiledOperands> Compiled;
  };

  [[noreturn]] void StopRun(std::u16string message, bool spent);
  // Frees what was retired and is no longer in use by a running list or loop.
  void ReleaseRetired();
  bool DispatchWindowCommand(IRunWindow* window, const TKsAction& action, bool& handled);
  void RunMessage(IRunWindow* window, const TKsAction& action);
  void RunShellExecuteCommand(IRunWindow* window, const TKsAction& action);
  void RunIfThenElse(IRunWindow* window, const TKsAction& action);
  void RunLoop(IRunWindow* window, const TKsAction& action);
  void RunCustomActions(IRunWindow* window, const TKsAction& action);
  void RunLoadChildObjects(IRunWindow* window, const TKsAction& action);
  void RunLoadSave(IRunWindow* window, const TKsAction& action, bool save);
  bool LoadChildren(TKsObject& container, const std::string& path);
  bool ObjectService(TCommandType command, TKsObject& object, std::int32_t operation,
                     const TKsAction& action, const std::string& file = {});
  void Trace(const TKsAction& action);
  template <class F>
  void Guarded(F&& run);

  TKsContext& context_;
  IRunHost& host_;
  int depth_ = 0;
  // Whether the running event already told the user that the project has not been saved.
  bool projectNotSavedShown_ = false;
  std::vector<std::unique_ptr<TKsObject>> retired_;
  // The lists running now and the counters of the loops running now, innermost last: what
  // retired objects must stay alive for.
  std::vector<const TKsActions*> runningLists_;
  std::vector<const TKsObject*> loopCounters_;
  TRunLimits limits_;
  std::uint64_t steps_ = 0;
  std::chrono::steady_clock::time_point budgetStart_ = std::chrono::steady_clock::now();
  std::u16string limitReached_;
  bool budgetSpent_ = false;
  TTrace trace_ = nullptr;
  void* traceUser_ = nullptr;
  std::uint64_t generation_ = 1;
  std::unordered_map<const TKsAction*, TResolved> resolved_;
  // The compiled operands of recently run actions, by a hash of the action's address: spares the
  // hot loops a look-up in resolved_. Cleared with it.
  struct TCompiledSlot {
    const TKsAction* Action = nullptr;
    TCompiledOperands* Compiled = nullptr;
  };
  static constexpr std::size_t kCompiledSlots = 64;
  TCompiledSlot compiledSlots_[kCompiledSlots] = {};
  TCompiledSlot& CompiledSlot(const TKsAction& action) {
    return compiledSlots_[(reinterpret_cast<std::uintptr_t>(&action) >> 3) % kCompiledSlots];
  }
  void ForgetResolved();
  const TKsAction* runningAction_ = nullptr;
  std::string runningFile_;
};

}  // namespace ks
