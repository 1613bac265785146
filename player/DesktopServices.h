#pragma once
// The services that actions use on a desktop: programs and documents, windows of this
// application, the standard dialogs and the facts of the machine. Sound and music, and the
// object services (an object's own control, and the data and report layers), come from one
// provider per concern that the host plugs in; this class routes each request to them, and while
// none is plugged in the player has none of them and answers so.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/interpreter/Host.h"
#include "core/interpreter/ObjectServices.h"
#include "core/interpreter/Properties.h"
#include "core/model/Context.h"
#include "player/ShellOperations.h"

class QColor;
class QFont;

namespace ks {

// The sound channels: 0 sound effects, 1 background music.
class ISoundServices {
 public:
  virtual ~ISoundServices() = default;
  // `file` is the path to play (the project-relative rule already applied); empty or missing
  // silences the channel.
  virtual void PlaySound(int channel, std::u16string_view file, bool loop) = 0;
  virtual void StopSound(int channel) = 0;
};

class TDesktopServices final : public IRunServices, public ILiveValues {
 public:
  explicit TDesktopServices(const TKsContext& context);
  ~TDesktopServices() override;

  // The sound channels; null (the default) for none. Not owned.
  void SetSoundServices(ISoundServices* sound) { sound_ = sound; }
  // A concern's object services, asked after those added before it. Not owned; it outlives this.
  void AddObjectServices(IObjectServices* services);

  // Programs and documents. "open" (or no verb) starts an executable file with the parameters
  // split into arguments the way a command line is (quotes group, nothing else is interpreted:
  // no shell runs), opens folders, documents and addresses with the handler the desktop's MIME
  // associations name (its Exec= line as an argument list), and with `wait` returns when the
  // started program has ended, showing the wait window meanwhile and keeping the windows
  // responsive (33). "explore" opens a folder; "print" hands a file to the system's print
  // command (lp). A missing file answers 2, a missing folder 3, a program that may not run 5,
  // an unknown verb or a document nobody opens 31 (1155 when waiting).
  std::int32_t ShellExecute(std::u16string_view verb, std::u16string_view file,
                            std::u16string_view parameters, std::u16string_view folder,
                            std::int32_t showCode, bool wait) override;
  // The program of the desktop's default handler of the file's type (from the MIME
  // associations and the handler's desktop entry); empty when there is none.
  std::u16string FindExecutable(std::u16string_view file, std::u16string_view folder) override;
  // Among this application's visible top-level windows, by exact caption; 0 for none. A window
  // keeps its number for as long as it exists.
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
  bool Is64Bit() override;
  std::vector<std::u16string> CommandLine() override;
  // The first concern that runs the command; false (and a note for whoever looks) when none does.
  bool ObjectCommand(TCommandType command, TKsObject& object, std::int32_t operation) override;

  // The first concern that holds the value.
  std::optional<TKsValue> ReadLiveValue(TKsObject& object, std::u16string_view property,
                                        TValueKind wanted) override;
  bool WriteLiveValue(TKsObject& object, std::u16string_view property,
                      const TKsValue& value) override;

 private:
  void NotAvailable(const QString& what);

  const TKsContext& context_;
  ISoundServices* sound_ = nullptr;
  std::vector<IObjectServices*> objectServices_;
  std::vector<QPointer<QWidget>> handles_;  // window number n is handles_[n - 1]
  std::mt19937_64 random_;
  bool soundNoted_ = false;
};

// A dialog filter as stored ("Text files (*.txt)|*.txt|All files|*.*") as Qt writes it ("Text
// files (*.txt);;All files (*)"): each description followed by its patterns in parentheses (a
// parenthesis that ends the description is replaced, since Qt reads patterns from there), "*.*"
// as "*" (every name, as on the original platform), a description without patterns taking "*".
// An empty filter gives the filter of the dialog's kind (pictures, or all files).
QString QtFileFilter(std::u16string_view filter, TFileDialogKind kind);

// The stored colour of a Qt colour (red in the low byte).
TColor ToStoredColor(const QColor& color);

// A font chosen in a dialog as a stored font: name, size in points (stored sizes are points at
// 96 dots per inch), and style; colour and character set stay those of `previous`.
TFont ToStoredFont(const QFont& font, const TFont& previous);

// Major, minor and patch number of a kernel release text ("6.1.0-18-amd64"); missing parts are 0.
void ParseKernelRelease(const std::string& release, std::int32_t& major, std::int32_t& minor,
                        std::int32_t& build);

}  // namespace ks
