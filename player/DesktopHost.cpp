/*
 * Owns the interpreter, the routed desktop services and the data runtime, and shows project forms
 * in TKestrelForm windows. Every action list runs inside Guard, so a thrown error becomes one
 * message box instead of crossing the Qt event loop. After each run, FreeRetiredLater posts a
 * zero-delay timer that deletes retired windows and form records, but only once the interpreter's
 * depth is back to zero. Modal forms run in a nested QEventLoop that ends on FormClosed, and the
 * window is then retired rather than deleted at once. The destructor closes each registered
 * window's datasets before deleting the windows.
 */
#include "player/DesktopHost.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <utility>

#include "core/text/Utf.h"
#include "objects/ObjectControl.h"
#include "player/KestrelForm.h"
#include "player/MessageBoxes.h"

namespace ks {

// Members are built in declaration order. ownConnections_ is declared before connections_, so the
// reference may bind to it. data_ comes after interpreter_ and connections_, so both exist when it
// takes them.
TDesktopHost::TDesktopHost(TKsContext& context, TConnectionList* connections)
    : context_(context),
      services_(context),
      interpreter_(context, *this),
      connections_(connections ? *connections : ownConnections_),
      data_(interpreter_, connections_, MakeConnectionHost(context)) {
  services_.SetSoundServices(&sound_);
  // Object services are asked in the order added, so an object's own control answers before the
  // data runtime.
  services_.AddObjectServices(&controls_);
  services_.AddObjectServices(&data_);
  // When ControlOf yields null, as for an object without a control, nothing is bound.
  data_.SetBinder([](TKsObject& object, db::DataSet* source, db::DataSet* listSource) {
    if (TKsControl* control = ControlOf(object)) control->BindDataSources(source, listSource);
  });
  data_.SetChartBinder([](TKsObject& chart, const TDataRuntime::TDataSetFinder& find) {
    if (TKsControl* control = ControlOf(chart)) control->BindChartDataSets(find);
  });
}

void TDesktopHost::FormBuilt(IRunWindow& window) {
  // A form being designed opens nothing.
  if (context_.Run.IsDesigning()) return;
  // A failure while opening a form's datasets is shown as an action error instead of escaping to
  // the event loop.
  Guard([&] { data_.FormBuilt(window); });
}

void TDesktopHost::FormClosing(IRunWindow& window) {
  Guard([&] { data_.FormClosing(window); });
}

TDesktopHost::~TDesktopHost() {
  // Set first so FreeRetiredLater, reached through retiring during teardown, posts no timer for a
  // host that is going away.
  destroying_ = true;
  // Windows free their records (and controls) as they go; their datasets close first, while the
  // objects whose lists their events run still exist.
  const std::vector<TKestrelForm*> left = windows_;
  for (TKestrelForm* window : left) {
    try {
      data_.FormClosing(*window);
    } catch (...) {
      // Closing a dataset cannot fail in earnest; nothing may escape a destructor.
    }
  }
  for (TKestrelForm* window : left) delete window;
  retiredWindows_.clear();
  // The unique_ptrs destroy the remaining records here.
  retiredRecords_.clear();
}

void TDesktopHost::Register(TKestrelForm* window) { windows_.push_back(window); }

void TDesktopHost::Unregister(TKestrelForm* window) {
  // Every occurrence is removed. The interpreter's cache is invalidated whenever the set of
  // windows changes.
  std::erase(windows_, window);
  interpreter_.InvalidateCache();
}

std::vector<TKestrelForm*> TDesktopHost::Windows() const { return windows_; }

void TDesktopHost::SetMainForm(TKestrelForm* form) { main_ = form; }

// The QPointer reads null once the main form has been destroyed.
TKestrelForm* TDesktopHost::MainForm() const { return main_.data(); }

TKestrelForm* TDesktopHost::FullScreenBackgroundForm() const { return fullScreen_.data(); }

void TDesktopHost::ClearFullScreenBackgroundForm(const TKestrelForm* form) {
  // The background is cleared only if it is still the given form, so an old background that
  // finishes closing late does not clear its successor.
  if (fullScreen_ == form) fullScreen_ = nullptr;
}

// ---- running lists

void TDesktopHost::Guard(const std::function<void()>& work) {
  try {
    work();
  } catch (const TActionError& e) {
    ShowActionError(e.Message());
  } catch (const std::exception& e) {
    // The exception text is taken as UTF-8.
    ShowActionError(FromUtf8(e.what()));
  } catch (...) {
    ShowActionError(u"An unexpected error ended the running actions.");
  }
}

void TDesktopHost::RunEvent(IRunWindow* window, const TKsActions& list) {
  Guard([&] { interpreter_.RunEvent(window, list); });
  // Windows or records retired during the list can be freed once control is back in the loop.
  FreeRetiredLater();
}

void TDesktopHost::RunStartActions() {
  Guard([&] { interpreter_.RunStartActions(); });
  FreeRetiredLater();
}

void TDesktopHost::RunExitActions() {
  Guard([&] { interpreter_.RunExitActions(); });
  FreeRetiredLater();
}

// ---- freeing what lists may still run on

void TDesktopHost::RetireWindow(TKestrelForm* window) {
  if (!window) return;
  // A window already retired is not added twice.
  for (const auto& w : retiredWindows_)
    if (w == window) return;
  // Hidden at once so it disappears, though it stays alive until freed.
  window->hide();
  retiredWindows_.emplace_back(window);
  FreeRetiredLater();
}

void TDesktopHost::RetireRecord(std::unique_ptr<TFormRecord> record) {
  if (!record) return;
  retiredRecords_.push_back(std::move(record));
  FreeRetiredLater();
}

void TDesktopHost::FreeRetiredLater() {
  // At most one timer is pending. None is posted during destruction or when nothing is retired.
  if (freePosted_ || destroying_ || (retiredWindows_.empty() && retiredRecords_.empty())) return;
  freePosted_ = true;
  // With this as the context, the timer is dropped if the host dies first. The flag is cleared
  // before freeing, so a later run can post again when FreeRetired has to wait.
  QTimer::singleShot(0, this, [this] {
    freePosted_ = false;
    FreeRetired();
  });
}

bool TDesktopHost::FreeRetired() {
  // A list that runs (around a modal window, a message box, a wait) may still use them; the
  // outermost run asks again when it ends.
  if (interpreter_.Depth() > 0) return false;
  // The members are emptied before anything is deleted, so whatever is retired during the
  // deletions lands in fresh lists.
  std::vector<QPointer<TKestrelForm>> windows = std::exchange(retiredWindows_, {});
  std::vector<std::unique_ptr<TFormRecord>> records = std::exchange(retiredRecords_, {});
  // A window already destroyed leaves a null QPointer, and deleting null does nothing.
  for (const auto& w : windows) delete w.data();
  records.clear();
  interpreter_.InvalidateCache();
  return true;
}

// ---- windows

int TDesktopHost::NamedForm(std::u16string_view name) const {
  // Gives -1 for an empty name, or when the edition has no start and exit forms. Otherwise it
  // gives FindForm's answer, which callers test for >= 0.
  if (name.empty() || !context_.AppDef.StartAndExitForms) return -1;
  return context_.Project.FindForm(name);
}

TKestrelForm* TDesktopHost::ShowProjectForm(int formIndex, int mode, bool anyKeyClose,
                                            TKestrelForm* parent, std::int32_t closeAfterMs) {
  const auto& forms = context_.Project.Forms;
  if (formIndex < 0 || static_cast<std::size_t>(formIndex) >= forms.size()) return nullptr;
  // smModalAlso takes the same path as smModal.
  const bool modal = mode == smModal || mode == smModalAlso;
  auto* window = new TKestrelForm(*this);
  // A block that does not load still shows, as far as it got.
  window->LoadFormData(*forms[static_cast<std::size_t>(formIndex)], kLoadWholeForm);
  // A modal window does not free itself; the caller retires it after the nested loop.
  window->CloseFree = !modal;
  window->SetFormIndex(formIndex);
  window->SetModal(modal);
  window->CloseAfterMs = closeAfterMs;
  window->AnyKeyClose = anyKeyClose;
  window->SetParentForm(parent);

  if (mode == smFullScreenBackground) {
    // Only one: a previous background closes.
    if (TKestrelForm* previous = fullScreen_) previous->close();
    fullScreen_ = window;
    window->ShowAsFullScreenBackground();
    // The main window is raised so the new background stays behind it.
    if (main_ && main_->isVisible()) {
      main_->raise();
      main_->activateWindow();
    }
    return window;
  }
  if (!modal) {
    window->show();
    return window;
  }
  // Modal: the caller waits in a nested loop until the window has closed, then releases it.
  QPointer<TKestrelForm> alive(window);
  window->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  // Connected before show, so a close that happens while showing is not missed.
  connect(window, &TKestrelForm::FormClosed, &loop, &QEventLoop::quit);
  window->show();
  // If the window has already finished closing, exec would never be quit, so it is skipped.
  if (!window->CloseFinished()) loop.exec(QEventLoop::DialogExec);
  if (alive) RetireWindow(alive);
  interpreter_.InvalidateCache();
  // A modal form always yields null, since it is gone or retired by now.
  return nullptr;
}

void TDesktopHost::ShowSplashForm() {
  const int index = NamedForm(context_.Project.SplashScreenName);
  if (index >= 0) ShowProjectForm(index, smModal, true, nullptr, context_.Project.SplashScreenTime);
}

void TDesktopHost::ShowFullScreenForm() {
  const int index = NamedForm(context_.Project.FullScreenName);
  if (index >= 0) ShowProjectForm(index, smFullScreenBackground, false, nullptr, 0);
}

void TDesktopHost::ShowExitForm() {
  const int index = NamedForm(context_.Project.ExitFormName);
  if (index >= 0) ShowProjectForm(index, smModal, true, nullptr, context_.Project.ExitFormTime);
}

// ---- IRunHost

IRunWindow* TDesktopHost::MainWindow() { return main_.data(); }

bool TDesktopHost::ShowForm(int formIndex, bool modal, bool anyKeyClose, IRunWindow* parent) {
  const auto& forms = context_.Project.Forms;
  if (formIndex < 0 || static_cast<std::size_t>(formIndex) >= forms.size()) return false;
  ShowProjectForm(formIndex, modal ? smModal : smNormal, anyKeyClose,
                  dynamic_cast<TKestrelForm*>(parent), 0);
  return true;
}

void TDesktopHost::RequestExit() {
  // Also before the main window shows: an exit asked for by a window that opened first closes it
  // as soon as the loop runs (start actions see RunTerminated themselves).
  if (main_ && !main_->CloseEvented) main_->RequestClose();
}

TMessageAnswer TDesktopHost::MessageBox(std::u16string_view caption, std::u16string_view text,
                                        TMessageStyle style) {
  // A presenter set through SetMessagePresenter replaces the QMessageBox.
  if (presenter_) return presenter_(caption, text, style);
  return ExecMessageBox(caption, text, style);
}

void TDesktopHost::ShowActionError(std::u16string_view text) {
  const std::u16string& title = context_.Project.AppTitle;
  // An empty application title falls back to "Error".
  MessageBox(title.empty() ? std::u16string_view(u"Error") : std::u16string_view(title), text,
             msError);
}

}  // namespace ks
