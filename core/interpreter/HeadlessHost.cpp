// The headless host: windows over form records, scripted answers, one output line per effect.
#include "core/interpreter/HeadlessHost.h"

#include <sys/utsname.h>

#include <cstdlib>

#include "core/model/Clock.h"
#include "core/project/ProjectFile.h"
#include "core/text/NumberFormat.h"
#include "core/text/Utf.h"

namespace ks {

namespace {

// Gives the button name printed for an answer. The final return covers a value outside the four
// enumerators.
std::u16string_view AnswerName(TMessageAnswer answer) {
  switch (answer) {
    case TMessageAnswer::Ok: return u"OK";
    case TMessageAnswer::Cancel: return u"Cancel";
    case TMessageAnswer::Yes: return u"Yes";
    case TMessageAnswer::No: return u"No";
  }
  return u"OK";
}

// Checks whether a scripted answer is a button the style offers. Yes/no allows only Yes or No,
// yes/no/cancel allows anything but OK, and every other style allows only OK.
bool Fits(TMessageAnswer answer, TMessageStyle style) {
  switch (style) {
    case msQuestionYesNo: return answer == TMessageAnswer::Yes || answer == TMessageAnswer::No;
    case msQuestionYesNoCancel: return answer != TMessageAnswer::Ok;
    default: return answer == TMessageAnswer::Ok;
  }
}

// This is the trace callback that EnableTrace registers with the host as `user`. It indents two
// spaces per level below the first, so depths 0 and 1 get none and depth 3 gets four. After that
// it writes the command name, the four parameters quoted and escaped, the bool option and the int
// option.
void TraceLine(void* user, const TKsAction& action, int depth) {
  auto* host = static_cast<THeadlessHost*>(user);
  std::u16string text = u"trace: ";
  text.append(static_cast<std::size_t>(depth > 0 ? 2 * (depth - 1) : 0), u' ');
  text += CommandName(action.Command);
  for (const std::u16string* p : {&action.Param1, &action.Param2, &action.Param3, &action.Param4}) {
    text += u" \"";
    text += EscapeLine(*p);
    text += u'"';
  }
  text += action.OptionBool ? u" true " : u" false ";
  text += IntToStr(action.OptionInt);
  host->Line(text);
}

}  // namespace

// Keeps each output line on one line. Backslashes are doubled so that a literal backslash followed
// by n in the text cannot be mistaken for an escaped newline.
std::u16string EscapeLine(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const char16_t c : text) {
    if (c == u'\\') out += u"\\\\";
    else if (c == u'\r') out += u"\\r";
    else if (c == u'\n') out += u"\\n";
    else out.push_back(c);
  }
  return out;
}

// ---- windows

THeadlessWindow::THeadlessWindow(THeadlessHost& host, int formIndex,
                                 std::unique_ptr<TFormRecord> record, bool modal,
                                 bool anyKeyClose, IRunWindow* parent)
    : host_(host), formIndex_(formIndex), record_(std::move(record)), modal_(modal),
      anyKeyClose_(anyKeyClose), parent_(parent) {}

// Only records the move; PerformRequests or ShowForm carries it out later.
void THeadlessWindow::RequestGoToForm(int formIndex, bool keepSizeAndMenu) {
  goTo_ = formIndex;
  goToKeep_ = keepSizeAndMenu;
}

void THeadlessWindow::SetFocus(TKsObject& object) {
  host_.Line(u"focus: " + host_.FormNameOf(formIndex_) + u"/" + QualifiedObjectName(object));
}

const std::u16string& THeadlessWindow::FormName() const {
  // Indexes without a check, unlike FormNameOf. formIndex_ is set only by OpenWindow and by a
  // move, and both checked it against Forms.
  return host_.context_.Project.Forms[static_cast<std::size_t>(formIndex_)]->FormName;
}

// ---- the host

THeadlessHost::THeadlessHost(TKsContext& context, TSink sink)
    : context_(context), sink_(std::move(sink)), interpreter_(context, *this) {
  // Makes the interpreter run as a runtime, not as the designer or a preview. The command line
  // starts with the project file name.
  context_.Run.IsDesigner = false;
  context_.Run.IsPreviewing = false;
  context_.Run.RunTerminated = false;
  commandLine_.push_back(FromUtf8(context_.ProjectFileName));
}

THeadlessHost::~THeadlessHost() = default;

void THeadlessHost::EnableTrace() { interpreter_.SetTrace(&TraceLine, this); }

// Every output line is converted to UTF-8 and handed to the sink.
void THeadlessHost::Line(std::u16string_view text) { sink_(ToUtf8(text)); }

std::u16string THeadlessHost::FormNameOf(int formIndex) const {
  const auto& forms = context_.Project.Forms;
  // An index out of range gives an empty name instead of failing.
  if (formIndex < 0 || static_cast<std::size_t>(formIndex) >= forms.size()) return {};
  return forms[static_cast<std::size_t>(formIndex)]->FormName;
}

IRunWindow* THeadlessHost::MainWindow() { return main_; }

std::vector<THeadlessWindow*> THeadlessHost::Windows() const {
  std::vector<THeadlessWindow*> list;
  for (const auto& w : windows_) list.push_back(w.get());
  return list;
}

THeadlessWindow* THeadlessHost::OpenWindow(int formIndex, bool modal, bool anyKeyClose,
                                           IRunWindow* parent) {
  const auto& forms = context_.Project.Forms;
  // Returns null after the application has ended, for an index out of range, or when the record
  // does not load or has no root. Show actions are not run here; the callers run them.
  if (ended_ || formIndex < 0 || static_cast<std::size_t>(formIndex) >= forms.size())
    return nullptr;
  std::unique_ptr<TFormRecord> record =
      LoadFormRecord(context_, *forms[static_cast<std::size_t>(formIndex)]);
  if (!record || !record->Root) return nullptr;
  windows_.push_back(std::make_unique<THeadlessWindow>(*this, formIndex, std::move(record), modal,
                                                       anyKeyClose, parent));
  THeadlessWindow* window = windows_.back().get();
  std::u16string line = u"form shown: " + FormNameOf(formIndex);
  if (modal) line += u" (modal)";
  if (anyKeyClose) line += u" (closes on any key)";
  Line(line);
  FormBuilt(*window);
  return window;
}

bool THeadlessHost::Start(int formIndex) {
  // Start actions run before any window exists. If they terminate or request exit, EndApplication
  // finds no main window and just prints "exit".
  interpreter_.RunStartActions();
  if (context_.Run.RunTerminated || exitRequested_) {
    EndApplication();
    return false;
  }
  THeadlessWindow* main = OpenWindow(formIndex, false, false, nullptr);
  if (!main) return false;
  main_ = main;
  // Running the show actions through RunEventList performs the requests they make once they
  // finish.
  RunEventList(main, main->Record().OnShowActions);
  return true;
}

bool THeadlessHost::FireEvent(std::u16string_view formName, std::u16string_view path,
                              TObjectEvent event) {
  if (ended_) return false;
  THeadlessWindow* window = nullptr;
  for (const auto& w : windows_) {
    // An empty form name means the main window. Otherwise the first window opened with that form
    // name wins.
    if (formName.empty() ? w.get() == main_ : w->FormName() == formName) {
      window = w.get();
      break;
    }
  }
  if (!window) return false;
  TKsObject* object = GetKsObjectFromName(window->Root(), path);
  if (!object) return false;
  RunEventList(window, object->EventActions(event));
  // A click on a window that closes on any key or click closes it.
  if (event == oeClick && !ended_ && window->AnyKeyClose()) {
    window->RequestClose();
    PerformRequests();
  }
  return true;
}

void THeadlessHost::RunEventList(THeadlessWindow* window, const TKsActions& list) {
  interpreter_.RunEvent(window, list);
  // Requests are performed only at the outermost level, so no window or record is changed while an
  // action further up the stack still runs on it.
  if (interpreter_.Depth() == 0) PerformRequests();
}

void THeadlessHost::PerformRequests() {
  // Requests made while closing (close actions) are performed in the same pass.
  for (bool again = true; again && !ended_;) {
    again = false;
    if (exitRequested_) {
      EndApplication();
      break;
    }
    for (std::size_t i = 0; i < windows_.size() && !ended_; ++i) {
      THeadlessWindow& w = *windows_[i];
      if (w.closeRequested_ || w.goTo_ >= 0) {
        PerformWindowRequests(w);
        again = true;
        break;
      }
    }
  }
  // Closed windows and replaced records stay alive until no action is running, because an action
  // that caused them may still refer to them.
  if (interpreter_.Depth() == 0) {
    closed_.clear();
    replaced_.clear();
  }
}

void THeadlessHost::PerformWindowRequests(THeadlessWindow& window) {
  if (window.goTo_ >= 0) {
    const int index = window.goTo_;
    const bool keep = window.goToKeep_;
    // goTo_ is cleared before the move, so a move requested during the move is seen as a new
    // request. If the form fails to load, the move is dropped.
    window.goTo_ = -1;
    const auto& forms = context_.Project.Forms;
    if (static_cast<std::size_t>(index) < forms.size()) {
      std::unique_ptr<TFormRecord> record =
          LoadFormRecord(context_, *forms[static_cast<std::size_t>(index)]);
      if (record && record->Root) {
        Line(u"form moved: " + window.FormName() + u" -> " + FormNameOf(index));
        // Keeping size and menu keeps the window's close actions too; the new form's show
        // actions do not run on a move.
        if (keep) record->OnCloseActions = window.record_->OnCloseActions;
        // Observers see the old form closing before the record is swapped, and FormBuilt for the
        // new record after it.
        FormClosing(window);
        // The old record is parked rather than destroyed, so running actions that refer to it stay
        // valid until depth 0.
        replaced_.push_back(std::move(window.record_));
        window.record_ = std::move(record);
        window.formIndex_ = index;
        interpreter_.InvalidateCache();
        FormBuilt(window);
      }
    }
  }
  // When a move and a close were both requested, the close applies to the window after its move.
  if (window.closeRequested_) {
    window.closeRequested_ = false;
    CloseWindow(window);
  }
}

void THeadlessHost::CloseWindow(THeadlessWindow& window) {
  // closing_ stops a close action that asks to close the same window again from closing it twice.
  if (window.closing_ || ended_) return;
  window.closing_ = true;
  interpreter_.RunEvent(&window, window.Record().OnCloseActions);
  FormClosing(window);
  Line(u"form closed: " + window.FormName());
  // Closing the main window ends the whole application. The other windows are not closed one by
  // one, and their close actions do not run.
  if (&window == main_) {
    interpreter_.RunExitActions();
    ended_ = true;
    Line(u"exit");
    return;
  }
  for (auto& w : windows_) {
    // Windows whose parent is closing lose their parent pointer, so none points at the closed
    // window.
    if (w->parent_ == &window) w->parent_ = nullptr;  // its parent is gone
  }
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    if (windows_[i].get() == &window) {
      // The window is moved to closed_ rather than destroyed, for the same reason as replaced
      // records.
      closed_.push_back(std::move(windows_[i]));
      windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  interpreter_.InvalidateCache();
}

void THeadlessHost::EndApplication() {
  if (ended_) return;
  // If a main window exists, CloseWindow prints "exit". Otherwise, or when the main window was
  // already closing, the block below prints it.
  exitRequested_ = false;
  if (main_) {
    // Closing the main window runs its close actions and the exit actions.
    CloseWindow(*main_);
  }
  if (!ended_) {
    ended_ = true;
    Line(u"exit");
  }
}

bool THeadlessHost::ShowForm(int formIndex, bool modal, bool anyKeyClose, IRunWindow* parent) {
  THeadlessWindow* window = OpenWindow(formIndex, modal, anyKeyClose, parent);
  if (!window) return false;
  // The show actions run at once, nested in the action that showed the form.
  interpreter_.RunEvent(window, window->Record().OnShowActions);
  if (modal && !ended_ && (window->closeRequested_ || window->goTo_ >= 0)) {
    // The modal form finished its business while it was shown.
    PerformWindowRequests(*window);
  }
  return true;
}

TMessageAnswer THeadlessHost::MessageBox(std::u16string_view caption, std::u16string_view text,
                                         TMessageStyle style) {
  const bool question = style == msQuestionYesNo || style == msQuestionYesNoCancel;
  // The default answer is the first button: Yes for questions, OK otherwise. One scripted answer
  // is used up per message box, even when the box is not a question.
  TMessageAnswer answer = question ? TMessageAnswer::Yes : TMessageAnswer::Ok;
  std::u16string note;
  if (!answers_.empty()) {
    const TMessageAnswer given = answers_.front();
    answers_.pop_front();
    if (Fits(given, style)) {
      answer = given;
    } else {
      // An answer that does not fit is still used up and is reported. Example: yes/no with a
      // queued OK prints "-> Yes (answer OK does not fit; first button)".
      note = u" (answer " + std::u16string(AnswerName(given)) + u" does not fit; first button)";
    }
  }
  std::u16string line = u"message: " + EscapeLine(caption) + u": " + EscapeLine(text);
  // Only question boxes print the answer taken.
  if (question) line += u" -> " + std::u16string(AnswerName(answer));
  Line(line + note);
  return answer;
}

void THeadlessHost::ShowActionError(std::u16string_view text) {
  // Errors are counted as well as printed.
  ++actionErrors_;
  Line(u"error: " + EscapeLine(text));
}

// ---- services: nothing a desktop does is done here, and every answer says so

std::int32_t THeadlessHost::ShellExecute(std::u16string_view verb, std::u16string_view file,
                                         std::u16string_view parameters, std::u16string_view,
                                         std::int32_t, bool) {
  Line(u"not available: shell \"" + EscapeLine(verb) + u"\" \"" + EscapeLine(file) + u"\" \"" +
       EscapeLine(parameters) + u"\"");
  return 1;  // below 33: failed ("Operation Error")
}

std::u16string THeadlessHost::FindExecutable(std::u16string_view, std::u16string_view) {
  // An empty name means no executable was found.
  return {};
}

// 0 means no window was found.
std::int32_t THeadlessHost::FindWindow(std::u16string_view) { return 0; }

void THeadlessHost::SetForegroundWindow(std::int32_t) {
  Line(u"not available: bring a window to the front");
}

void THeadlessHost::MinimizeApplication() { Line(u"not available: minimize"); }

void THeadlessHost::RestoreApplication() { Line(u"not available: restore"); }

void THeadlessHost::PlaySound(int channel, std::u16string_view file, bool) {
  // Channel 0 is reported as sound and any other channel as music.
  Line(std::u16string(channel == 0 ? u"not available: sound \"" : u"not available: music \"") +
       EscapeLine(file) + u"\"");
}

void THeadlessHost::StopSound(int) {}  // nothing plays

// Each dialog prints a line, reports cancel and leaves its out-parameter as it was.
bool THeadlessHost::FileDialog(TFileDialogKind, std::u16string_view, std::u16string&) {
  Line(u"not available: file dialog (cancelled)");
  return false;
}

bool THeadlessHost::ColorDialog(TColor&) {
  Line(u"not available: colour dialog (cancelled)");
  return false;
}

bool THeadlessHost::FontDialog(TFont&) {
  Line(u"not available: font dialog (cancelled)");
  return false;
}

bool THeadlessHost::SelectDirectory(std::u16string&, bool) {
  Line(u"not available: folder dialog (cancelled)");
  return false;
}

TDateTime THeadlessHost::Now() { return NowDateTime(); }

double THeadlessHost::Random() {
  // The result is uniform in [0, 1), drawn from the host's own engine.
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
}

std::u16string THeadlessHost::UserName() {
  // The name comes from the USER environment variable; it is empty when USER is unset.
  const char* user = std::getenv("USER");
  return user ? FromUtf8(user) : std::u16string();
}

void THeadlessHost::OsVersion(std::int32_t& major, std::int32_t& minor, std::int32_t& build) {
  major = minor = build = 0;
  utsname name{};
  if (uname(&name) != 0) return;
  std::int32_t* parts[] = {&major, &minor, &build};
  // Parses up to three leading numbers of the kernel release. For example, "5.15.90-generic" gives
  // 5, 15, 90, and "5.15" gives build 0. Further digits are skipped once n reaches 100000000, so n
  // stays within range.
  const char* p = name.release;
  for (std::int32_t* part : parts) {
    std::int32_t n = 0;
    while (*p >= '0' && *p <= '9') {
      if (n < 100000000) n = n * 10 + (*p - '0');
      ++p;
    }
    *part = n;
    if (*p != '.') break;
    ++p;
  }
}

void THeadlessHost::FormBuilt(THeadlessWindow& window) {
  // Observers are called in the order they were registered.
  for (IFormObserver* o : formObservers_) o->FormBuilt(window);
}

void THeadlessHost::FormClosing(THeadlessWindow& window) {
  for (IFormObserver* o : formObservers_) o->FormClosing(window);
}

std::optional<TKsValue> THeadlessHost::ReadLiveValue(TKsObject& object,
                                                     std::u16string_view property,
                                                     TValueKind wanted) {
  // The first service that returns a value wins.
  for (IObjectServices* s : objectServices_) {
    if (std::optional<TKsValue> v = s->ReadLiveValue(object, property, wanted)) return v;
  }
  return std::nullopt;
}

bool THeadlessHost::WriteLiveValue(TKsObject& object, std::u16string_view property,
                                   const TKsValue& value) {
  if (objectServices_.empty()) {
    // With no service, a bracketed property simply fails. Any other name is a field only a
    // database service could set, so it throws an action error.
    if (!property.empty() && property.front() == u'[') return false;
    throw TActionError(u"The field \"" + std::u16string(property) + u"\" of \"" +
                       object.ObjectName + u"\" can not be set here: no database service.");
  }
  for (IObjectServices* s : objectServices_) {
    // The first service that accepts the write wins.
    if (s->WriteLiveValue(object, property, value)) return true;
  }
  return false;
}

bool THeadlessHost::ObjectCommand(TCommandType command, TKsObject& object, std::int32_t operation) {
  for (IObjectServices* s : objectServices_) {
    if (s->ObjectCommand(command, object, operation)) return true;
  }
  // When no service handles the command, one line names the command, the object (qualified when it
  // has a parent) and the operation.
  Line(u"not available: " + std::u16string(CommandName(command)) + u" " +
       EscapeLine(object.Parent ? QualifiedObjectName(object) : object.ObjectName) + u" " +
       IntToStr(operation));
  return false;
}

}  // namespace ks
