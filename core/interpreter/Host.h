#pragma once
// What the action interpreter runs against. The interpreter is one piece of core; where actions
// run decides the rest: the desktop player's windows, a web session's pages, or the scripted
// headless host of the tests and the command line. Everything that depends on that goes through
// these interfaces, and every window effect (closing, going to another form, exiting) is a
// request that the host performs after the running list has finished.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Enums.h"
#include "core/model/KsObject.h"
#include "core/stream/Font.h"

namespace ks {

// Where the actions run.
enum class TRunMode { Designer, Preview, Player, Web };

// A running form.
class IRunWindow {
 public:
  virtual ~IRunWindow() = default;
  // The form's root panel; its descendants are the objects actions address by path.
  virtual TKsObject& Root() = 0;
  // The window whose action opened this one; null for the main window and start actions.
  virtual IRunWindow* ParentForm() = 0;
  // Index of the form shown, in the project's forms.
  virtual int FormIndex() const = 0;
  virtual bool IsModal() const = 0;
  // Deferred effects: done after the running list (and any list that called it) has finished.
  virtual void RequestClose() = 0;
  virtual void RequestGoToForm(int formIndex, bool keepSizeAndMenu) = 0;
  // An action changed the object's record: the view shows the new values.
  virtual void ObjectChanged(TKsObject& object) = 0;
  // Gives the object the input focus when its control can take it now.
  virtual void SetFocus(TKsObject& object) = 0;
};

// The buttons and icon of a message box, as the message command's option selects them.
enum TMessageStyle : std::int32_t {
  msPlain = 0,             // no icon, OK
  msError = 16,            // error icon, OK
  msQuestionYesNoCancel = 35,
  msQuestionYesNo = 36,
  msWarning = 48,          // warning icon, OK
  msInformation = 64,      // information icon, OK
};

enum class TMessageAnswer { Ok, Cancel, Yes, No };

// The standard dialogs that actions open.
enum class TFileDialogKind { Open, Save, OpenPicture, SavePicture };

// Services of the place where actions run. A host that cannot perform one says so in the
// answer (false, or a failure code) and never pretends it happened.
class IRunServices {
 public:
  virtual ~IRunServices() = default;

  // Programs and documents. A result above 32 means success (the system's convention); with
  // `wait` the call returns when the started program has ended. Programs start from an argument
  // list, never through a shell command line.
  virtual std::int32_t ShellExecute(std::u16string_view verb, std::u16string_view file,
                                    std::u16string_view parameters, std::u16string_view folder,
                                    std::int32_t showCode, bool wait) = 0;
  // The program that opens `file`, or empty.
  virtual std::u16string FindExecutable(std::u16string_view file, std::u16string_view folder) = 0;
  // A top-level window by caption (0 when none), and bringing one to the front.
  virtual std::int32_t FindWindow(std::u16string_view caption) = 0;
  virtual void SetForegroundWindow(std::int32_t handle) = 0;
  // The application window: minimise or restore.
  virtual void MinimizeApplication() = 0;
  virtual void RestoreApplication() = 0;

  // Sound channels: 0 sound effects, 1 background music. An empty or missing file silences the
  // channel.
  virtual void PlaySound(int channel, std::u16string_view file, bool loop) = 0;
  virtual void StopSound(int channel) = 0;

  // Dialogs; false when the user cancels. The value passed in is where the dialog starts.
  virtual bool FileDialog(TFileDialogKind kind, std::u16string_view filter,
                          std::u16string& fileName) = 0;
  virtual bool ColorDialog(TColor& color) = 0;
  virtual bool FontDialog(TFont& font) = 0;
  virtual bool SelectDirectory(std::u16string& folder, bool offerNewFolder) = 0;

  // Facts of the machine and the run.
  virtual TDateTime Now() = 0;
  // A number in [0, 1).
  virtual double Random() = 0;
  virtual std::u16string UserName() = 0;
  // Major, minor and build number of the operating system.
  virtual void OsVersion(std::int32_t& major, std::int32_t& minor, std::int32_t& build) = 0;
  virtual bool Is64Bit() = 0;
  // The command line: [0] is the program's path.
  virtual std::vector<std::u16string> CommandLine() = 0;

  // Object services that need the layers above core (datasets, reports, media, slide shows,
  // child-object loading into a live view). `operation` is the command's own option; false when
  // the host has no such service.
  virtual bool ObjectCommand(TCommandType command, TKsObject& object, std::int32_t operation) = 0;
};

class IRunHost {
 public:
  virtual ~IRunHost() = default;
  virtual TRunMode RunMode() const = 0;
  // The application's main window; null while there is none (start actions).
  virtual IRunWindow* MainWindow() = 0;
  // Opens a form in a new window. A modal one returns when it has closed. False when the form
  // cannot be shown.
  virtual bool ShowForm(int formIndex, bool modal, bool anyKeyClose, IRunWindow* parent) = 0;
  // The application is to end: the host closes the main window after the running list.
  virtual void RequestExit() = 0;
  virtual TMessageAnswer MessageBox(std::u16string_view caption, std::u16string_view text,
                                    TMessageStyle style) = 0;
  // An error that ended a running list (a failed conversion, a division by zero): shown once by
  // the host's top-level handler.
  virtual void ShowActionError(std::u16string_view text) = 0;
  virtual IRunServices& Services() = 0;
};

}  // namespace ks
