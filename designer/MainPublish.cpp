// The main window's Publish Project command: the publish dialog, the autorun files beside the
// build, then the copy of the project folder to a drive or folder.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/platform/FileIo.h"
#include "core/platform/IniFile.h"
#include "core/platform/ProjectPaths.h"
#include "core/project/Executable.h"
#include "core/text/Utf.h"
#include "designer/DiscModule.h"
#include "objects/ExtensionModule.h"
#include "designer/MainForm.h"
#include "designer/PublishDialog.h"
#include "publish/AutorunFiles.h"
#include "publish/FolderPublish.h"
#include "publish/RemovableDrives.h"

namespace ks {
namespace {

// Converts text to QString: `std::string` through `fromStdString`, which reads it as UTF-8, and a
// UTF-16 view through a temporary `std::u16string`.
QString Q(const std::string& text) { return QString::fromStdString(text); }
QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

// The C library's message for an error number, decoded from the local 8-bit encoding; used both
// for autorun write failures and for a failed folder copy.
QString SystemText(int errnum) { return QString::fromLocal8Bit(std::strerror(errnum)); }

}  // namespace

// Stops with false as soon as any step fails or is declined. The autorun label and icon are
// written before `Build`, and the start files after it. The result is then the disc module's
// answer, or the USB or folder copy's result.
bool TMainForm::PublishProject() {
  if (!UpdateValueEdit()) return false;
  // An empty folder means there is none to publish, so nothing further happens.
  const std::string folder = GetProjectFolder({true, context_.ProjectFileName, {}}, false);
  if (folder.empty()) return false;
  const std::string built = BuiltFileName(context_);
  // Only the file name of the built program, without its directory. The dialog shows it and the
  // start files name it.
  const QString program = QFileInfo(Q(built)).fileName();
  const TAutorunInfo autorun = ReadAutorun(folder);
  TPublishForm form(Q(folder), program, Q(autorun.Label), Q(autorun.Icon), prompts_, this);
  form.exec();
  if (!form.Ok()) return false;

  // Reports the autorun file's path with the current errno text, falling back to EIO when the
  // failed write left errno at zero. That is why errno is cleared before each write, so a code
  // left by an earlier call is not shown. It returns false so callers can write `return
  // autorunFailed();`.
  const auto autorunFailed = [this, &folder] {
    prompts_.Message(QStringLiteral("Publish Project"),
                     QStringLiteral("\"%1\" could not be written: %2")
                         .arg(Q(PathBelow(folder, kAutorunInf)), SystemText(errno ? errno : EIO)),
                     msError);
    return false;
  };
  // Retyping the label the file already holds does not rewrite the file.
  if (form.LabelChanged() && form.Label() != Q(autorun.Label)) {
    errno = 0;
    if (!WriteAutorunValue(folder, u"label", form.Label().toStdU16String())) return autorunFailed();
  }
  // The icon file is copied first, and the entry is written only after the copy succeeds, always
  // under the fixed name "autorun.ico". A copy failure has its own message because it carries no
  // errno text.
  if (form.IconFileChanged()) {
    if (!CopyAutorunIcon(form.IconFile().toStdString(), folder)) {
      prompts_.Message(QStringLiteral("CD Icon"), QStringLiteral("Failed to copy icon file."),
                       msError);
      return false;
    }
    errno = 0;
    if (!WriteAutorunValue(folder, u"icon", u"autorun.ico")) return autorunFailed();
  }
  // A failed build stops here, before the start files are written beside a build that does not
  // exist.
  if (!Build()) return false;
  // A CD-menu build names itself in "autorun.inf" already.
  errno = 0;
  if (!WriteMediumStartFiles(folder, program.toStdString(), context_.AppDef.CDMenu))
    return autorunFailed();
  if (form.ToDisc()) {
    const std::string projectFile =
        std::filesystem::path(context_.ProjectFileName).filename().string();
    // An image saved into the project folder before must not land on the next medium: the
    // designer's settings remember it per project folder.
    std::vector<std::string> excluded;
    // The project folder as UTF-16 is the key in the "PublishedIso" section. Without a settings
    // file, nothing is excluded and nothing is remembered.
    const std::u16string key = FromUtf8(folder);
    if (!context_.IniFileName.empty()) {
      const std::u16string saved = TIniFile(context_.IniFileName).ReadString(u"PublishedIso", key, u"");
      if (!saved.empty()) excluded.push_back(ToUtf8(saved));
    }
    QString error;
    // On failure the loader fills `error` with the reason, which is shown in the message.
    auto* disc = static_cast<IDiscModule*>(LoadExtensionModule(QStringLiteral("disc"), &error));
    if (!disc) {
      prompts_.Message(QStringLiteral("Error"),
                       QStringLiteral("Discs and ISO images cannot be written: the disc module is "
                                      "missing (%1).").arg(error),
                       msError);
      return false;
    }
    std::string savedIso;
    // The label is read again because the write above may have changed it since `autorun` was
    // read. `savedIso` receives the path of an image the module saved, if any.
    const bool shown = disc->BurnCD(folder, ToUtf8(ReadAutorun(folder).Label), projectFile,
                                    excluded, prompts_, this, savedIso);
    // Only an image saved inside the project folder is remembered, since only such an image would
    // be copied onto the next medium. An image saved elsewhere leaves the earlier entry as it was.
    if (!savedIso.empty() && !context_.IniFileName.empty() &&
        CheckPublishTarget(folder, std::filesystem::path(savedIso).parent_path().string()) ==
            TPublishTargetCheck::InsideProject)
      TIniFile(context_.IniFileName).WriteString(u"PublishedIso", key, FromUtf8(savedIso));
    return shown;
  }
  return PublishToUsb(Q(folder));
}

// Lists the removable drives under `drivesRoot_` for the USER environment variable, lets the user
// pick a drive or any folder, checks the choice and then copies the project folder there with a
// cancellable progress dialog.
bool TMainForm::PublishToUsb(const QString& projectFolder) {
  const std::string user = qEnvironmentVariable("USER").toStdString();
  std::vector<QString> drives;
  for (const TRemovableDrive& drive : RemovableDrives(drivesRoot_, user))
    drives.push_back(Q(drive.Path));
  // The first drive is preselected, or the home folder when no drive is found.
  QString target = drives.empty() ? QDir::homePath() : drives.front();
  if (!prompts_.DriveFolderName(QStringLiteral("Select target USB Flash drive or hard folder"),
                                drives, target))
    return false;
  while (target.size() > 1 && target.endsWith(QLatin1Char('/'))) target.chop(1);
  const QString caption = QStringLiteral("Publish Project");
  // By now trailing slashes are removed but a lone "/" is kept, so "/media/usb/" becomes
  // "/media/usb". Only an Ok result goes on to the copy.
  switch (CheckPublishTarget(projectFolder.toStdString(), target.toStdString())) {
    case TPublishTargetCheck::InsideProject:
      prompts_.Message(caption,
                       QStringLiteral("Selected folder can not be in the current project folder."),
                       msInformation);
      return false;
    case TPublishTargetCheck::Missing:
      prompts_.Message(caption, QStringLiteral("The folder \"%1\" can not be found.").arg(target),
                       msError);
      return false;
    case TPublishTargetCheck::Ok:
      break;
  }
  // The range 0..1000 gives per-mille steps. The dialog appears only after 300 ms and blocks this
  // window only.
  QProgressDialog progress(QStringLiteral("Copying to \"%1\"...").arg(target),
                           QStringLiteral("&Cancel"), 0, 1000, this);
  progress.setWindowTitle(caption);
  progress.setMinimumDuration(300);
  progress.setWindowModality(Qt::WindowModal);
  // The wait cursor is restored right after the copy returns, before any message is shown.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string projectFile =
      std::filesystem::path(context_.ProjectFileName).filename().string();
  const TFolderPublishResult result = PublishToFolder(
      projectFolder.toStdString(), projectFile, target.toStdString(), {},
      [&](std::uint64_t done, std::uint64_t total) {
        // Shows `done` as a share of 1000, for example 3 of 4 gives 750, and a zero total shows as
        // complete. `processEvents` keeps the Cancel button live, and returning false asks the
        // copy to stop.
        progress.setValue(total == 0 ? 1000 : static_cast<int>(done * 1000 / total));
        QApplication::processEvents();
        return !progress.wasCanceled();
      });
  QApplication::restoreOverrideCursor();
  // Closes the progress dialog before any message appears.
  progress.reset();
  // A cancelled copy only logs how many files were copied so far; there is no message box.
  if (result.Cancelled) {
    AddMessage(QStringLiteral("Publishing cancelled: %1 files were copied to \"%2\".")
                   .arg(result.Files)
                   .arg(target));
    return false;
  }
  // A failure shows the system text for the copy's error number and the path that failed.
  if (!result.Ok) {
    prompts_.Message(QStringLiteral("Error"),
                     QStringLiteral("%1\n\"%2\"").arg(SystemText(result.Errno), Q(result.FailedPath)),
                     msError);
    return false;
  }
  QString text = QStringLiteral("The project was published to \"%1\": %2 files.")
                     .arg(target)
                     .arg(result.Files);
  // The links and special files left out are counted in the same text.
  if (!result.Skipped.empty())
    text += QStringLiteral("\n%1 links to folders or special files were not copied.")
                .arg(result.Skipped.size());
  // The success text goes both to the message log and to a message box.
  AddMessage(text);
  prompts_.Message(caption, text, msInformation);
  return true;
}

}  // namespace ks
