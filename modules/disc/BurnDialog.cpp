/*
 * Runs the disc-burning dialog. The constructor lays out the widgets and wires the buttons;
 * Prepare builds the ISO layout and fills the device list; the action methods start a disc write,
 * an ISO file save or a quick erase. A started job is held in job_ or erase_, and either one makes
 * Busy() true. SetBusy(true) starts a 100 ms timer whose PollJob feeds progress into the bar and,
 * when the job ends, hands off to Finished or clears the erase. The drive is opened lazily by
 * SelectedDrive and dropped whenever the device selection changes, and closing is refused while
 * busy.
 */
#include "modules/disc/BurnDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "designer/Prompts.h"

namespace ks {
namespace {

// fromStdString reads the bytes as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// "123.45 MB".
QString Megabytes(std::int64_t bytes) {
  // Divides by 1024*1024 and keeps two decimals: 5,242,880 bytes gives "5.00 MB".
  return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 2) +
         QStringLiteral(" MB");
}

}  // namespace

TCDBurnerForm::TCDBurnerForm(IPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
  setWindowTitle(QStringLiteral("Burn CD/DVD"));
  setModal(true);
  resize(560, 420);
  auto* layout = new QVBoxLayout(this);
  auto* choices = new QFormLayout;
  devices_ = new QComboBox(this);
  speeds_ = new QComboBox(this);
  choices->addRow(QStringLiteral("Device:"), devices_);
  choices->addRow(QStringLiteral("Write Speed:"), speeds_);
  layout->addLayout(choices);
  log_ = new QListWidget(this);
  layout->addWidget(log_, 1);
  status_ = new QLabel(this);
  layout->addWidget(status_);
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  layout->addWidget(progress_);
  auto* buttons = new QGridLayout;
  write_ = new QPushButton(QStringLiteral("&Write"), this);
  abort_ = new QPushButton(QStringLiteral("&Abort"), this);
  erase_button_ = new QPushButton(QStringLiteral("&Quick Erase"), this);
  eject_ = new QPushButton(QStringLiteral("&Eject"), this);
  tray_ = new QPushButton(QStringLiteral("Close &Tray"), this);
  saveIso_ = new QPushButton(QStringLiteral("&Save ISO File..."), this);
  close_ = new QPushButton(QStringLiteral("&Close"), this);
  // Buttons fill rows of four: places 0..3 go on row 0 and places 4..6 on row 1, so saveIso_
  // (place 5) lands at row 1, column 1.
  int place = 0;
  for (QPushButton* b : {write_, abort_, erase_button_, eject_, tray_, saveIso_, close_}) {
    buttons->addWidget(b, place / 4, place % 4);
    ++place;
  }
  layout->addLayout(buttons);

  connect(write_, &QPushButton::clicked, this, [this] { Write(); });
  connect(abort_, &QPushButton::clicked, this, [this] { Abort(); });
  connect(erase_button_, &QPushButton::clicked, this, [this] { QuickErase(); });
  connect(eject_, &QPushButton::clicked, this, [this] { Eject(); });
  connect(tray_, &QPushButton::clicked, this, [this] { CloseTray(); });
  connect(saveIso_, &QPushButton::clicked, this, [this] { SaveIsoFile(); });
  connect(close_, &QPushButton::clicked, this, [this] { reject(); });
  connect(devices_, &QComboBox::currentIndexChanged, this, [this] {
    // A drive opened for one device is never reused for another. SetBusy re-evaluates the buttons
    // because the new index may be -1.
    drive_.reset();  // another device: grabbed when first used
    ShowSpeeds();
    SetBusy(false);
  });
  // The timer only runs while a job is held; SetBusy starts and stops it.
  poll_.setInterval(100);
  connect(&poll_, &QTimer::timeout, this, [this] { PollJob(); });
  // The device list is still empty here (index -1), so every device-dependent button starts
  // disabled.
  SetBusy(false);
}

// A job still running goes first: the drive it uses is released after it.
TCDBurnerForm::~TCDBurnerForm() {
  job_.reset();
  erase_.reset();
  drive_.reset();
}

bool TCDBurnerForm::Prepare(const std::string& folder, const std::string& label,
                            const std::string& projectFile,
                            const std::vector<std::string>& excluded) {
  std::string error;
  std::vector<std::string> left = excluded;
  // The project file joins the excluded paths, so the image never contains it.
  left.push_back(projectFile);
  // Build reports its lines through AddLine as they are produced, so the log fills while the
  // layout is built; on failure `error` carries the reason shown below.
  layout_ = publish::TIsoLayout::Build({folder, left, label},
                                       [this](const publish::TLogLine& l) { AddLine(l); }, error);
  if (!layout_) {
    Message(QStringLiteral("Error"), Q(error), true);
    return false;
  }
  // Refused entries do not fail Prepare. Each one is shown as an error here, and Finished passes
  // their count to the completion text.
  for (const std::string& refused : layout_->Refused())
    Message(QStringLiteral("Error"), Q(refused), true);
  // An empty list, whatever the reason, leads only to the information message below.
  drives_ = publish::ListWriterDrives(error);
  {
    // Blocking signals keeps the first addItem, which makes index 0 current, from resetting the
    // drive and refilling speeds. setCurrentIndex(0) then changes nothing, hence the explicit
    // ShowSpeeds call.
    const QSignalBlocker quiet(devices_);
    for (const publish::TDriveListEntry& drive : drives_)
      devices_->addItem(style()->standardIcon(QStyle::SP_DriveCDIcon), Q(drive.displayName));
  }
  if (drives_.empty()) {
    Message(QStringLiteral("Information"), QStringLiteral("There is no compatible device!"),
            false);
  } else {
    devices_->setCurrentIndex(0);
    ShowSpeeds();
  }
  SetBusy(false);
  return true;
}

void TCDBurnerForm::AddLine(const publish::TLogLine& line) {
  // SP_CustomBase marks "no icon", so Header lines appear without one.
  QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
  switch (line.kind) {
    case publish::TLogKind::Header: break;
    case publish::TLogKind::Folder: icon = QStyle::SP_DirIcon; break;
    case publish::TLogKind::File: icon = QStyle::SP_FileIcon; break;
    case publish::TLogKind::Status: icon = QStyle::SP_MessageBoxInformation; break;
    case publish::TLogKind::Warning: icon = QStyle::SP_MessageBoxWarning; break;
    case publish::TLogKind::Error: icon = QStyle::SP_MessageBoxCritical; break;
    case publish::TLogKind::Success: icon = QStyle::SP_DialogApplyButton; break;
  }
  auto* item = new QListWidgetItem(Q(line.text), log_);
  if (icon != QStyle::SP_CustomBase) item->setIcon(style()->standardIcon(icon));
  log_->scrollToBottom();
  // The status line always mirrors the newest log line.
  status_->setText(Q(line.text));
}

void TCDBurnerForm::ShowSpeeds() {
  speeds_->clear();
  const int device = devices_->currentIndex();
  if (device < 0 || device >= static_cast<int>(drives_.size())) return;
  const std::vector<publish::TWriteSpeed>& speeds = drives_[device].speeds;
  const std::vector<std::string> texts = publish::SpeedTexts(speeds);
  // Each text carries the matching kilobytesPerSecond as item data, and Write reads it back. With
  // 2 speeds and 3 texts, the third item's data is 0.
  for (std::size_t i = 0; i < texts.size(); ++i)
    speeds_->addItem(Q(texts[i]), i < speeds.size() ? speeds[i].kilobytesPerSecond : 0);
  speeds_->setCurrentIndex(0);
}

publish::TDrive* TCDBurnerForm::SelectedDrive() {
  const int device = devices_->currentIndex();
  if (device < 0 || device >= static_cast<int>(drives_.size())) return nullptr;
  // The drive is opened on first use and cached until the device changes or the dialog is
  // destroyed. A failed open is reported and leaves drive_ null, so the next call tries again.
  if (!drive_) {
    std::string error;
    drive_ = publish::TDrive::Open(drives_[device].address, false, error);
    if (!drive_) Message(QStringLiteral("Error"), Q(publish::DeviceErrorText({error})), true);
  }
  return drive_.get();
}

void TCDBurnerForm::SetBusy(bool busy) {
  const bool device = devices_->currentIndex() >= 0;
  // Device actions need the dialog idle and a selected device; Save ISO needs only idle; Abort is
  // enabled only while busy.
  for (QPushButton* b : {write_, erase_button_, eject_, tray_}) b->setEnabled(!busy && device);
  saveIso_->setEnabled(!busy);
  close_->setEnabled(!busy);
  abort_->setEnabled(busy);
  devices_->setEnabled(!busy && devices_->count() > 0);
  speeds_->setEnabled(!busy && speeds_->count() > 0);
  // The isActive check keeps a repeated SetBusy(true) from restarting the timer's interval.
  if (busy && !poll_.isActive()) poll_.start();
  if (!busy) poll_.stop();
}

void TCDBurnerForm::Write() {
  publish::TDrive* drive = SelectedDrive();
  if (!drive || !layout_ || Busy()) return;
  const publish::TMediaInfo media = drive->Media();
  if (!media.present || !media.writable) {
    Message(QStringLiteral("Information"),
            QStringLiteral("Please insert writable media before continuing!"), false);
    return;
  }
  const std::int64_t needed = layout_->ImageBytes();
  // Both sides are compared in bytes: free blocks times the block size against the image size.
  const std::int64_t free = media.freeBlocks * publish::TMediaInfo::kBlockSize;
  if (needed > free) {
    Message(QStringLiteral("Information"),
            QStringLiteral("Free space on the loaded disc is %1\nThis data image requires %2 of "
                           "free space!")
                .arg(Megabytes(free), Megabytes(needed)),
            false);
    return;
  }
  std::string error;
  publish::TDiscWriteOptions options;
  options.speedKilobytesPerSecond = speeds_->currentData().toInt();
  // A non-null job_ makes Busy() true; SetBusy(true) below then starts polling.
  job_ = publish::TWriteJob::StartDisc(*layout_, *drive, options,
                                       [this](const publish::TLogLine& l) { AddLine(l); }, error);
  if (!job_) {
    Message(QStringLiteral("Error"),
            error.empty() ? QStringLiteral("Disc write can not be started!") : Q(error), true);
    return;
  }
  SetBusy(true);
}

void TCDBurnerForm::SaveIsoFile() {
  if (!layout_ || Busy()) return;
  QString path;
  if (!prompts_.SaveFileName(QStringLiteral("Save ISO File"), QStringLiteral("ISO File (*.iso)"),
                             path))
    return;
  // ".iso" is appended only when missing, in any case: "Disc" becomes "Disc.iso", while "a.ISO" is
  // kept.
  if (!path.endsWith(QStringLiteral(".iso"), Qt::CaseInsensitive)) path += QStringLiteral(".iso");
  std::string error;
  job_ = publish::TWriteJob::StartIsoFile(*layout_, path.toStdString(),
                                          [this](const publish::TLogLine& l) { AddLine(l); },
                                          error);
  // writingIso_ becomes SavedIsoFile only when Finished sees a file job end with the Finished
  // code.
  writingIso_ = path.toStdString();
  if (!job_) {
    Message(QStringLiteral("Error"), QStringLiteral("Error creating ISO File.") +
                                         (error.empty() ? QString() : "\n" + Q(error)),
            true);
    return;
  }
  SetBusy(true);
}

void TCDBurnerForm::QuickErase() {
  publish::TDrive* drive = SelectedDrive();
  if (!drive || Busy()) return;
  const publish::TDrive::TEraseCheck check = drive->CheckErase();
  if (check != publish::TDrive::TEraseCheck::Ok) {
    // NotSupported is shown as an error; any other non-Ok check is shown as information.
    const bool error = check == publish::TDrive::TEraseCheck::NotSupported;
    Message(QString::fromLatin1(error ? "Error" : "Information"),
            Q(publish::TDrive::EraseCheckText(check)), error);
    return;
  }
  std::string error;
  erase_ = drive->StartQuickErase([this](const publish::TLogLine& l) { AddLine(l); }, error);
  if (!erase_) {
    Message(QStringLiteral("Error"), Q(error), true);
    return;
  }
  SetBusy(true);
}

void TCDBurnerForm::Abort() {
  // Only a write job can be aborted; an erase runs until PollJob sees it leave Running.
  if (job_) job_->Abort();
}

void TCDBurnerForm::Eject() {
  std::string error;
  if (publish::TDrive* drive = SelectedDrive(); drive && !drive->Eject(error))
    Message(QStringLiteral("Error"), Q(error), true);
}

void TCDBurnerForm::CloseTray() {
  std::string error;
  if (publish::TDrive* drive = SelectedDrive(); drive && !drive->CloseTray(error))
    Message(QStringLiteral("Error"), Q(error), true);
}

void TCDBurnerForm::PollJob() {
  // Busy() blocks starting a second job, so at most one of erase_ and job_ is held.
  if (erase_) {
    const publish::TEraseJob::TStatus status = erase_->Poll();
    progress_->setValue(status.progress);
    if (status.state == publish::TEraseJob::TState::Running) return;
    const bool failed = status.state == publish::TEraseJob::TState::Failed;
    const QString text = failed ? Q(erase_->ErrorText()) : QStringLiteral("Erase operation complete.");
    // The erase is reset before SetBusy(false), so Busy() is already false when the buttons are
    // re-enabled and the timer stops.
    erase_.reset();
    SetBusy(false);
    Message(QString::fromLatin1(failed ? "Error" : "Information"), text, failed);
    return;
  }
  if (!job_) return;
  // Only statuses from Writing through Verifying move the bar, which relies on the enum order of
  // TWriteCode.
  for (const publish::TWriteStatus& status : job_->Poll())
    if (status.code >= publish::TWriteCode::Writing && status.code <= publish::TWriteCode::Verifying)
      progress_->setValue(status.progress);
  if (job_->Over()) Finished();
}

void TCDBurnerForm::Finished() {
  // Every result is read before job_.reset() destroys the job. The reset also comes before
  // SetBusy(false), so the timer stops.
  const bool disc = job_->WritesDisc();
  const bool verified = job_->Verified();
  const publish::TWriteCode code = job_->Status().code;
  const std::optional<publish::TWriteError> error = job_->Error();
  job_.reset();
  SetBusy(false);
  if (code == publish::TWriteCode::Finished) {
    progress_->setValue(100);
    // A successful file job publishes its path; a successful disc write ejects the disc, ignoring
    // any eject error.
    if (!disc) savedIso_ = writingIso_;
    if (disc) {
      std::string ejectError;
      if (drive_) drive_->Eject(ejectError);
    }
    Message(QStringLiteral("Information"),
            Q(publish::CompletionText(disc, verified, static_cast<int>(layout_->Refused().size()))),
            false);
  } else if (error) {
    Message(QStringLiteral("Error"), Q(error->Text()), true);
  }
}

void TCDBurnerForm::Message(const QString& caption, const QString& text, bool error) {
  prompts_.Message(caption, text, error ? msError : msInformation);
}

void TCDBurnerForm::reject() {
  if (Busy()) return;  // the drive is in use until the job is over
  QDialog::reject();
}

void TCDBurnerForm::closeEvent(QCloseEvent* event) {
  // The window's close button gets the same rule as reject.
  if (Busy()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

bool BurnCD(const std::string& folder, const std::string& label, const std::string& projectFile,
            const std::vector<std::string>& excluded, IPrompts& prompts, QWidget* parent,
            std::string* savedIso) {
  TCDBurnerForm form(prompts, parent);
  if (!form.Prepare(folder, label, projectFile, excluded)) return false;
  // exec runs the modal loop; SavedIsoFile is read afterwards and stays empty when no file was
  // saved. The function returns true even if nothing was written.
  form.exec();
  if (savedIso) *savedIso = form.SavedIsoFile();
  return true;
}

}  // namespace ks
