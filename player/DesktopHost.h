#pragma once
// The desktop host of the interpreter: the player's windows, message boxes and services. It
// shows project forms in TKestrelForm windows (normal, modal through a nested event loop, or as
// the full-screen background), performs the window effects that actions request once their
// list has finished, and frees closed windows and replaced form records only when no action
// list runs, so that no list ever runs on freed actions or in a freed window.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/interpreter/Interpreter.h"
#include "core/model/FormRecord.h"
#include "db/ConnectionList.h"
#include "db/DataRuntime.h"
#include "player/DesktopServices.h"
#include "player/DesktopSound.h"
#include "player/ObjectServices.h"

namespace ks {

class TKestrelForm;

// How ShowProjectForm shows a window.
enum TShowMode : int {
  smNormal = 0,                // ctShowForm: not modal; frees itself when closed
  smModal = 1,                 // ctShowFormModal, the splash and exit forms
  smFullScreenBackground = 2,  // the full-screen form, behind the other windows
  smModalAlso = 3,             // as smModal
};

class TDesktopHost final : public QObject, public IRunHost {
  Q_OBJECT

 public:
  // Presents a message box and returns the answer; the default shows a QMessageBox.
  using TMessagePresenter =
      std::function<TMessageAnswer(std::u16string_view caption, std::u16string_view text,
                                   TMessageStyle style)>;

  // `connections`: the live connections of the program (the designer's); null for a list of the
  // host's own (the player's, assigned from the project when it starts).
  explicit TDesktopHost(TKsContext& context, TConnectionList* connections = nullptr);
  // Frees every window still open and everything retired.
  ~TDesktopHost() override;

  TKsContext& Context() { return context_; }
  TInterpreter& Interpreter() { return interpreter_; }
  // Routes the services to one provider per concern: the sound channels, the objects' own
  // controls.
  TDesktopServices& DesktopServices() { return services_; }
  TDesktopSound& Sound() { return sound_; }
  // The live database connections of the run and the datasets of the windows' DBQuery and
  // DBTable objects over them.
  TConnectionList& Connections() { return connections_; }
  TDataRuntime& Data() { return data_; }
  // Called by TKestrelForm when its objects and controls are built, and before they go: a
  // running form's datasets are opened and its data-aware controls bound then, and closed.
  void FormBuilt(IRunWindow& window);
  void FormClosing(IRunWindow& window);
  void SetMessagePresenter(TMessagePresenter presenter) { presenter_ = std::move(presenter); }

  // The application's main window: closing it runs the project's exit actions and shows the
  // exit form. Not owned beyond the rule below: the host frees windows that are left at its end.
  void SetMainForm(TKestrelForm* form);
  TKestrelForm* MainForm() const;
  TKestrelForm* FullScreenBackgroundForm() const;
  void ClearFullScreenBackgroundForm(const TKestrelForm* form);

  // Shows the project's form `formIndex` in a new window in the given mode (smNormal to
  // smModalAlso); nothing happens for an index outside the forms. A modal window returns when
  // it has closed and is then released; the others return the new window.
  TKestrelForm* ShowProjectForm(int formIndex, int mode, bool anyKeyClose, TKestrelForm* parent,
                                std::int32_t closeAfterMs);
  // The splash (modal; a key or a click closes it; closes by itself after SplashScreenTime ms
  // when above 100), the full-screen background and the exit form (as the splash, after
  // ExitFormTime ms). Each only in the edition with start and exit forms, and only when the
  // project names an existing form.
  void ShowSplashForm();
  void ShowFullScreenForm();
  void ShowExitForm();

  // Runs an event's action list in a window; an error ends the list and is shown once.
  void RunEvent(IRunWindow* window, const TKsActions& list);
  void RunStartActions();
  void RunExitActions();
  // Runs code started by the event loop (a timer, an event handler) so that nothing it throws
  // crosses the loop: any error is shown through ShowActionError.
  void Guard(const std::function<void()>& work);

  // Freed once no action list runs (at once when none does, after returning to the loop).
  void RetireWindow(TKestrelForm* window);
  void RetireRecord(std::unique_ptr<TFormRecord> record);
  // Frees what is retired when no list runs; false when something had to wait.
  bool FreeRetired();
  // The windows that exist, in the order they were made.
  std::vector<TKestrelForm*> Windows() const;

  // Called by TKestrelForm for itself.
  void Register(TKestrelForm* window);
  void Unregister(TKestrelForm* window);

  // IRunHost
  TRunMode RunMode() const override { return TRunMode::Player; }
  IRunWindow* MainWindow() override;
  bool ShowForm(int formIndex, bool modal, bool anyKeyClose, IRunWindow* parent) override;
  // Closes the main window once the running list has finished (shown or not yet); without one
  // the start-up sees RunTerminated.
  void RequestExit() override;
  TMessageAnswer MessageBox(std::u16string_view caption, std::u16string_view text,
                            TMessageStyle style) override;
  // The one top-level error box: the application's title as caption, the error icon.
  void ShowActionError(std::u16string_view text) override;
  IRunServices& Services() override { return services_; }

 private:
  void FreeRetiredLater();
  int NamedForm(std::u16string_view name) const;

  TKsContext& context_;
  // The concerns come before the router that points to them, and outlive it.
  TDesktopSound sound_;
  TControlServices controls_;
  TDesktopServices services_;
  TInterpreter interpreter_;
  TConnectionList ownConnections_;
  TConnectionList& connections_;
  TDataRuntime data_;
  TMessagePresenter presenter_;
  std::vector<TKestrelForm*> windows_;
  QPointer<TKestrelForm> main_;
  QPointer<TKestrelForm> fullScreen_;
  std::vector<QPointer<TKestrelForm>> retiredWindows_;
  std::vector<std::unique_ptr<TFormRecord>> retiredRecords_;
  bool freePosted_ = false;
  bool destroying_ = false;
};

}  // namespace ks
