/*
 * Collects the settings of a new CD-menu project and offers the desktop-or-web choice of the other
 * editions. TNewProjectDialog fills three line edits with their defaults. Select goes through
 * PickProjectFolder, which starts where ProjectPickerStartFolder points and strips trailing
 * separators, and it asks before taking a folder that already holds the file CDMenuProjectFile
 * names. OK runs CheckCDMenuProjectSettings on Settings() and accepts only when no field fails.
 * GetCDMenuProjectSettings and SelectApplicationType run the two dialogs modally and hand back
 * what was chosen.
 */
#include "designer/NewProjectDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/Prompts.h"

namespace ks {
namespace {

// Stored folders use backslashes, so they are turned into forward slashes before being joined to a
// local path, e.g. "\Projects" becomes "/Projects".
QString StoredFolderToLocal(const std::string& stored) {
  return QString::fromStdString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Every trailing '/' is removed, but a lone "/" is kept by the size check: "C:/cd//" becomes
// "C:/cd" and "/" stays "/".
QString WithoutTrailingSeparator(QString folder) {
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

}  // namespace

// The checks run in a fixed order: empty folder, then missing folder, then file name. The first
// failure returns its field with the caption and text to show. A default result, with Field None,
// means every check passed. The folder is trimmed here because Settings() hands it over as typed.
TCDMenuCheck CheckCDMenuProjectSettings(const TCDMenuProjectSettings& settings) {
  const QString folder = settings.Folder.trimmed();
  if (folder.isEmpty())
    return {TCDMenuField::Folder, QStringLiteral("Project Folder"),
            QStringLiteral("Invalid folder name!")};
  if (!QFileInfo(folder).isDir())
    return {TCDMenuField::Folder, QStringLiteral("Project Folder"),
            QStringLiteral("The folder can not be found!")};
  const QString file = settings.FileName.trimmed();
  // A file name is refused when it is empty after trimming or holds any of these path or wildcard
  // characters, e.g. "cd/menu" or "auto?run".
  static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
  const bool refused =
      std::any_of(file.begin(), file.end(), [](QChar c) { return kRefused.contains(c); });
  if (file.isEmpty() || refused)
    return {TCDMenuField::FileName, QStringLiteral("File Name"),
            QStringLiteral("Invalid file name!")};
  return {};
}

// A typed folder that exists wins. Otherwise the stored projects folder is appended to the
// documents folder with no separator added between them, e.g. "/home/u/Documents" + "/Proj". Its
// CDROM subfolder is preferred when it exists.
QString ProjectPickerStartFolder(const QString& folder, const std::string& personalFolder,
                                 const TAppDef& appDef) {
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  if (personalFolder.empty()) return {};
  const QString projects =
      QString::fromStdString(personalFolder) + StoredFolderToLocal(appDef.PersonalProjFolder);
  if (!QFileInfo(projects).isDir()) return {};
  const QString cdrom = projects + QStringLiteral("/CDROM");
  return QFileInfo(cdrom).isDir() ? cdrom : projects;
}

// `folder` is both the starting hint and the result. It is changed only when the prompt is
// confirmed; on cancel it stays untouched and false is returned.
bool PickProjectFolder(IPrompts& prompts, const std::string& personalFolder, const TAppDef& appDef,
                       QString& folder) {
  QString chosen = ProjectPickerStartFolder(folder, personalFolder, appDef);
  if (!prompts.FolderName(QStringLiteral("Select project folder"), chosen)) return false;
  folder = WithoutTrailingSeparator(chosen);
  return true;
}

// Trailing separators are stripped first so that "C:/cd/" and "C:/cd" both give "C:/cd/" followed
// by the file name and extension, with no doubled slash.
QString CDMenuProjectFile(const QString& folder, const TAppDef& appDef) {
  return WithoutTrailingSeparator(folder) + QLatin1Char('/') +
         QString::fromStdString(appDef.CDMenuProjFileName) +
         QString::fromStdString(appDef.ProjExt);
}

// The defaults "autorun" and "CD Menu" match those of TCDMenuProjectSettings. The object names let
// the controls be found by name.
TNewProjectDialog::TNewProjectDialog(IPrompts& prompts, const TAppDef& appDef,
                                     std::string personalFolder, QWidget* parent)
    : QDialog(parent),
      prompts_(prompts),
      appDef_(appDef),
      personalFolder_(std::move(personalFolder)),
      folder_(new QLineEdit(this)),
      fileName_(new QLineEdit(QStringLiteral("autorun"), this)),
      title_(new QLineEdit(QStringLiteral("CD Menu"), this)) {
  setWindowTitle(QStringLiteral("New Project"));
  folder_->setObjectName(QStringLiteral("ProjectFolder"));
  fileName_->setObjectName(QStringLiteral("FileName"));
  title_->setObjectName(QStringLiteral("Title"));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("<b>New Project</b><br>Project Options"), this);
  layout->addWidget(heading);

  layout->addWidget(new QLabel(QStringLiteral("Project Folder:"), this));
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(folder_, 1);
  auto* select = new QPushButton(QStringLiteral("&Select..."), this);
  select->setObjectName(QStringLiteral("Select"));
  folderRow->addWidget(select);
  layout->addLayout(folderRow);
  layout->addWidget(
      new QLabel(QStringLiteral("Executable File Name (e.g. autorun, cdmenu):"), this));
  layout->addWidget(fileName_);
  layout->addWidget(new QLabel(QStringLiteral("Project Title (Application Title):"), this));
  layout->addWidget(title_);

  auto* explanation = new QPlainTextEdit(this);
  explanation->setReadOnly(true);
  explanation->setFrameShape(QFrame::NoFrame);
  explanation->setPlainText(QStringLiteral(
      "Project Folder is the folder that will be used to keep all of the project's \n"
      "files together, and will be burned to CD or DVD.\n"
      "Executable file name is the file name of the startup application that will \n"
      "automatically run when a disk is inserted. \n"
      "Application title contains the text that appears below the icon \n"
      "representing the application when it is minimized."));
  // The read-only text is painted in the dialog's window colour so that it reads like a label
  // rather than an edit box.
  QPalette pal = explanation->palette();
  pal.setColor(QPalette::Base, palette().color(QPalette::Window));
  explanation->setPalette(pal);
  // The box is held to seven line spacings, enough for the six lines of text.
  explanation->setFixedHeight(explanation->fontMetrics().lineSpacing() * 7);
  layout->addWidget(explanation);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  connect(select, &QPushButton::clicked, this, &TNewProjectDialog::SelectFolder);
  // OK does not accept directly, so the dialog closes only once TryAccept's checks pass.
  connect(ok, &QPushButton::clicked, this, &TNewProjectDialog::TryAccept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The width is fixed at 560, and the height comes from the layout's size hint.
  resize(560, sizeHint().height());
}

TCDMenuProjectSettings TNewProjectDialog::Settings() const {
  // The folder is returned untrimmed, unlike the other two fields.
  return {folder_->text(), fileName_->text().trimmed(), title_->text().trimmed()};
}

void TNewProjectDialog::SelectFolder() {
  QString folder = folder_->text().trimmed();
  if (!PickProjectFolder(prompts_, personalFolder_, appDef_, folder)) return;
  // When the picked folder already holds a project file, any answer other than Yes leaves the
  // folder box unchanged.
  if (QFileInfo(CDMenuProjectFile(folder, appDef_)).exists() &&
      prompts_.Message(QStringLiteral("Project File"),
                       QStringLiteral("Project file exists. Overwrite?"),
                       msQuestionYesNo) != TMessageAnswer::Yes)
    return;
  folder_->setText(folder);
}

void TNewProjectDialog::TryAccept() {
  const TCDMenuCheck check = CheckCDMenuProjectSettings(Settings());
  if (check.Field == TCDMenuField::None) {
    accept();
    return;
  }
  // After the message, focus goes to the folder box for folder failures and to the file name box
  // otherwise, so the user lands on the field to correct.
  prompts_.Message(check.Caption, check.Text, msInformation);
  (check.Field == TCDMenuField::Folder ? folder_ : fileName_)->setFocus();
}

bool GetCDMenuProjectSettings(IPrompts& prompts, const TAppDef& appDef,
                              const std::string& personalFolder, QWidget* parent,
                              TCDMenuProjectSettings& settings) {
  TNewProjectDialog dialog(prompts, appDef, personalFolder, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // `settings` is written only when the dialog was accepted.
  settings = dialog.Settings();
  return true;
}

TSelectAppTypeDialog::TSelectAppTypeDialog(const TAppDef& appDef, QWidget* parent)
    : QDialog(parent), list_(new QListWidget) {
  setWindowTitle(QStringLiteral("New Project"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Select Applicaiton Type"), this);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(list_);
  layout->addWidget(group);
  // Only the description of the desktop row depends on the application type.
  const QString desktop = appDef.AppType == adtHeron
                              ? QStringLiteral("Desktop application with database")
                              : QStringLiteral(
                                    "Interactive multimedia application or database application");
  list_->addItem(QStringLiteral("Desktop Application\n") + desktop);
  list_->addItem(QStringLiteral("Web Application\nStandalone web server with database for intranet"));
  // Row 0 is preselected, so OK without touching the list yields 0 (desktop); row 1 is the web
  // application.
  list_->setCurrentRow(0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

int TSelectAppTypeDialog::Chosen() const { return list_->currentRow(); }

// Setting the row before accepting makes Chosen() report `type`.
void TSelectAppTypeDialog::Choose(int type) {
  list_->setCurrentRow(type);
  accept();
}

int SelectApplicationType(const TAppDef& appDef, QWidget* parent) {
  TSelectAppTypeDialog dialog(appDef, parent);
  // -1 stands for cancel; otherwise the result is the selected row.
  return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : -1;
}

}  // namespace ks
