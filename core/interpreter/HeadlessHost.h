#pragma once
// A host without a screen, for the command line and tests: windows over the project's form
// records, message boxes answered from a queue, and every visible effect written as one line to a
// sink ("message: ...", "form shown: ...", "form moved: ...", "form closed: ...", "exit").
// Services that need a desktop (programs, sound, dialogs) are not performed: each writes a "not
// available: ..." line and answers with a failure. Object services (the data layer) are those
// plugged in; a command none of them serves is "not available" too.
//
// A modal form runs its show actions nested in the action that showed it; with nobody to close
// it, the call then returns and the form stays open for later events. Close, move and exit
// requests are performed after the outermost running list has finished, as a player performs
// them from its timers.
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/interpreter/Interpreter.h"
#include "core/interpreter/ObjectServices.h"
#include "core/interpreter/Properties.h"
#include "core/model/FormRecord.h"

namespace ks {

class THeadlessHost;

class THeadlessWindow : public IRunWindow {
 public:
  THeadlessWindow(THeadlessHost& host, int formIndex, std::unique_ptr<TFormRecord> record,
                  bool modal, bool anyKeyClose, IRunWindow* parent);

  TKsObject& Root() override { return *record_->Root; }
  IRunWindow* ParentForm() override { return parent_; }
  int FormIndex() const override { return formIndex_; }
  bool IsModal() const override { return modal_; }
  void RequestClose() override { closeRequested_ = true; }
  void RequestGoToForm(int formIndex, bool keepSizeAndMenu) override;
  void ObjectChanged(TKsObject&) override {}
  void SetFocus(TKsObject& object) override;

  TFormRecord& Record() { return *record_; }
  const std::u16string& FormName() const;
  bool AnyKeyClose() const { return anyKeyClose_; }

 private:
  friend class THeadlessHost;
  THeadlessHost& host_;
  int formIndex_;
  std::unique_ptr<TFormRecord> record_;
  bool modal_, anyKeyClose_;
  IRunWindow* parent_;
  bool closeRequested_ = false;
  bool closing_ = false;
  int goTo_ = -1;
  bool goToKeep_ = false;
};

class THeadlessHost : public IRunHost, public IRunServices, public ILiveValues {
 public:
  using TSink = std::function<void(const std::string& line)>;

  // The context holds the project (its forms readable with LoadFormRecord); it runs as a player.
  THeadlessHost(TKsContext& context, TSink sink);
  ~THeadlessHost() override;

  TInterpreter& Interpreter() { return interpreter_; }
  // Answers for the coming message boxes, in order; without one the first button is taken.
  void AddAnswer(TMessageAnswer answer) { answers_.push_back(answer); }
  // The command line the application sees ([0] its program).
  void SetCommandLine(std::vector<std::u16string> commandLine) { commandLine_ = std::move(commandLine); }
  // Writes every action before it runs as a "trace: " line.
  void EnableTrace();
  // A concern's object commands and live values (the data layer), asked in the order added. Not
  // owned; it outlives the run.
  void AddObjectServices(IObjectServices* services) { objectServices_.push_back(services); }
  // Told when a window's objects are built and before they go (the data layer's datasets).
  void AddFormObserver(IFormObserver* observer) { formObservers_.push_back(observer); }

  // Runs the start actions, then opens the form as the main window and runs its show actions.
  // False when the form cannot be read or the run ended before it was shown (an exit among the
  // start actions ends it and is not a failure: Ended() tells).
  bool Start(int formIndex);
  // Runs an event list of an object of an open window: the window of the form named `formName`
  // (the main window when empty), the object by its qualified path. `event` is the object's list
  // (oeClick to oeMouseUp; the sixth list is a change or a variable's custom actions). False when
  // the window or object does not exist.
  bool FireEvent(std::u16string_view formName, std::u16string_view path, TObjectEvent event);
  // The application has ended (exit, or its main window closed).
  bool Ended() const { return ended_; }
  // How many errors ended running actions (each shown as an "error: " line).
  std::size_t ActionErrors() const { return actionErrors_; }
  // The open windows in the order they opened (after the end: those open when it ended).
  std::vector<THeadlessWindow*> Windows() const;

  // IRunHost
  TRunMode RunMode() const override { return TRunMode::Player; }
  IRunWindow* MainWindow() override;
  bool ShowForm(int formIndex, bool modal, bool anyKeyClose, IRunWindow* parent) override;
  void RequestExit() override { exitRequested_ = true; }
  TMessageAnswer MessageBox(std::u16string_view caption, std::u16string_view text,
                            TMessageStyle style) override;
  void ShowActionError(std::u16string_view text) override;
  IRunServices& Services() override { return *this; }

  // IRunServices
  std::int32_t ShellExecute(std::u16string_view verb, std::u16string_view file,
                            std::u16string_view parameters, std::u16string_view folder,
                            std::int32_t showCode, bool wait) override;
  std::u16string FindExecutable(std::u16string_view file, std::u16string_view folder) override;
  std::int32_t FindWindow(std::u16string_view caption) override;
  void SetForegroundWindow(std::int32_t handle) override;
  void MinimizeApplication() override;
  void RestoreApplication() override;
  void PlaySound(int channel, std::u16string_view file, bool loop) override;
  void StopSound(int channel) override;
  bool FileDialog(TFileDialogKind kind, std::u16string_view filter,
                  std::u16string& fileName) override;
  bool ColorDialog(TColor& color) override;
  bool FontDialog(TFont& font) override;
  bool SelectDirectory(std::u16string& folder, bool offerNewFolder) override;
  TDateTime Now() override;
  double Random() override;
  std::u16string UserName() override;
  void OsVersion(std::int32_t& major, std::int32_t& minor, std::int32_t& build) override;
  bool Is64Bit() override { return sizeof(void*) == 8; }
  std::vector<std::u16string> CommandLine() override { return commandLine_; }
  bool ObjectCommand(TCommandType command, TKsObject& object, std::int32_t operation) override;

  // ILiveValues: the plugged-in concerns, in order.
  std::optional<TKsValue> ReadLiveValue(TKsObject& object, std::u16string_view property,
                                        TValueKind wanted) override;
  bool WriteLiveValue(TKsObject& object, std::u16string_view property,
                      const TKsValue& value) override;

  // Writes a line to the sink.
  void Line(std::u16string_view text);

 private:
  friend class THeadlessWindow;
  // Runs a list in a window as an event, then performs what it requested.
  void RunEventList(THeadlessWindow* window, const TKsActions& list);
  // Performs pending closes, moves and the exit; only between events.
  void PerformRequests();
  void PerformWindowRequests(THeadlessWindow& window);
  void CloseWindow(THeadlessWindow& window);
  void EndApplication();
  THeadlessWindow* OpenWindow(int formIndex, bool modal, bool anyKeyClose, IRunWindow* parent);
  std::u16string FormNameOf(int formIndex) const;
  void FormBuilt(THeadlessWindow& window);
  void FormClosing(THeadlessWindow& window);

  TKsContext& context_;
  TSink sink_;
  TInterpreter interpreter_;
  std::vector<std::unique_ptr<THeadlessWindow>> windows_;  // in the order they opened
  THeadlessWindow* main_ = nullptr;
  // Closed windows and replaced form records, freed between events.
  std::vector<std::unique_ptr<THeadlessWindow>> closed_;
  std::vector<std::unique_ptr<TFormRecord>> replaced_;
  std::vector<IObjectServices*> objectServices_;
  std::vector<IFormObserver*> formObservers_;
  std::deque<TMessageAnswer> answers_;
  std::vector<std::u16string> commandLine_;
  bool exitRequested_ = false;
  bool ended_ = false;
  std::size_t actionErrors_ = 0;
  std::mt19937_64 random_{20260101};  // fixed: a headless run repeats itself
};

// Escapes a value for a one-line output: "\" as "\\", carriage return as "\r", line feed as "\n".
std::u16string EscapeLine(std::u16string_view text);

}  // namespace ks
