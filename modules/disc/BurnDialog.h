#pragma once
// "Burn CD/DVD": writes the project folder's image (without the project file) onto a disc, or
// saves it as an ISO file. The layout is built when the dialog opens and its lines fill the log.
// A write or erase runs on the libraries' threads; a timer on this thread polls it, so widgets
// are only touched here. While busy the dialog cannot be closed: the drive stays in use.
#include <QDialog>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "publish/DiscDrives.h"
#include "publish/IsoLayout.h"
#include "publish/IsoWriter.h"

class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace ks {

class IPrompts;

class TCDBurnerForm final : public QDialog {
  Q_OBJECT

 public:
  TCDBurnerForm(IPrompts& prompts, QWidget* parent = nullptr);
  ~TCDBurnerForm() override;

  // Builds the layout of `folder` without `projectFile` and the `excluded` paths, and lists the
  // writer drives. False (told with the reason) when the layout cannot be built.
  bool Prepare(const std::string& folder, const std::string& label,
               const std::string& projectFile, const std::vector<std::string>& excluded = {});
  // The ISO file last saved whole, else empty.
  const std::string& SavedIsoFile() const { return savedIso_; }

  void Write();
  void SaveIsoFile();
  void QuickErase();
  void Abort();
  void Eject();
  void CloseTray();
  // One step of the timer: the running job's new statuses into the log and the progress bar.
  void PollJob();
  bool Busy() const { return job_ || erase_; }

  QComboBox* Devices() const { return devices_; }
  QComboBox* Speeds() const { return speeds_; }
  QListWidget* Log() const { return log_; }
  QLabel* StatusLine() const { return status_; }
  QProgressBar* Progress() const { return progress_; }
  QPushButton* WriteButton() const { return write_; }
  QPushButton* AbortButton() const { return abort_; }
  QPushButton* EraseButton() const { return erase_button_; }
  QPushButton* EjectButton() const { return eject_; }
  QPushButton* CloseTrayButton() const { return tray_; }
  QPushButton* SaveIsoButton() const { return saveIso_; }
  QPushButton* CloseButton() const { return close_; }

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void AddLine(const publish::TLogLine& line);
  void ShowSpeeds();
  // The selected device, grabbed (again) for an operation; null when none (told).
  publish::TDrive* SelectedDrive();
  void SetBusy(bool busy);
  void Finished();
  void Message(const QString& caption, const QString& text, bool error);

  IPrompts& prompts_;
  QComboBox* devices_;
  QComboBox* speeds_;
  QListWidget* log_;
  QLabel* status_;
  QProgressBar* progress_;
  QPushButton* write_;
  QPushButton* abort_;
  QPushButton* erase_button_;
  QPushButton* eject_;
  QPushButton* tray_;
  QPushButton* saveIso_;
  QPushButton* close_;
  QTimer poll_;
  std::vector<publish::TDriveListEntry> drives_;
  std::unique_ptr<publish::TIsoLayout> layout_;
  std::unique_ptr<publish::TDrive> drive_;
  std::unique_ptr<publish::TWriteJob> job_;
  std::unique_ptr<publish::TEraseJob> erase_;
  std::string writingIso_;
  std::string savedIso_;
};

// Shows the dialog over `parent` for the project folder; false when the layout could not be made.
// `savedIso`, when given, receives the ISO file last saved (empty when none).
bool BurnCD(const std::string& folder, const std::string& label, const std::string& projectFile,
            const std::vector<std::string>& excluded, IPrompts& prompts, QWidget* parent,
            std::string* savedIso = nullptr);

}  // namespace ks
