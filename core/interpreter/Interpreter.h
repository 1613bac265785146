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
// run (objects replaced by loaded child objects, say) is kept alive until the outermost run ends.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/interpreter/Host.h"
#include "core/model/Context.h"

namespace ks {

// An error that ends the running lists; its text is what the host shows.
class TActionError : public std::runtime_error {
 public:
  explicit TActionError(std::u16string message);
  const std::u16string& Message() const { return message_; }

 private:
  std::u16string message_;
};

// The deepest nesting of runs (lists inside lists, custom actions calling custom actions).
inline constexpr int kMaxRunDepth = 200;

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

  // Keeps objects that an action removed alive until the outermost run ends.
  void Retire(std::vector<std::unique_ptr<TKsObject>> objects);

  // Called for every action before it runs (the command line's --trace).
  using TTrace = void (*)(void* user, const TKsAction& action, int depth);
  void SetTrace(TTrace trace, void* user) {
    trace_ = trace;
    traceUser_ = user;
  }

 private:
  class TRunGuard;

  TKsContext& context_;
  IRunHost& host_;
  int depth_ = 0;
  std::vector<std::unique_ptr<TKsObject>> retired_;
  TTrace trace_ = nullptr;
  void* traceUser_ = nullptr;
};

}  // namespace ks
