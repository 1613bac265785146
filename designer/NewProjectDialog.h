#pragma once
// The new-project dialog of the CD-menu edition: the project folder (which becomes the image of
// the disc), the executable's file name and the application title.
#include <QDialog>
#include <QString>

#include "core/model/AppDef.h"

class QLineEdit;
class QListWidget;

namespace ks {

class IPrompts;

struct TCDMenuProjectSettings {
  QString Folder;                          // as typed
  QString FileName = QStringLiteral("autorun");  // trimmed
  QString Title = QStringLiteral("CD Menu");     // trimmed
};

// What the OK button checks, in order; the first failure names the offending box.
enum class TCDMenuField { None, Folder, FileName };
struct TCDMenuCheck {
  TCDMenuField Field = TCDMenuField::None;
  QString Caption, Text;  // the message shown for the failure
};
TCDMenuCheck CheckCDMenuProjectSettings(const TCDMenuProjectSettings& settings);

// The folder a project-folder picker starts in: `folder` when it exists, else the projects folder
// below the documents folder and its "CDROM" subfolder when that exists; empty when neither.
QString ProjectPickerStartFolder(const QString& folder, const std::string& personalFolder,
                                 const TAppDef& appDef);

// Picks a project folder (title "Select project folder"); returned without a trailing separator.
bool PickProjectFolder(IPrompts& prompts, const std::string& personalFolder, const TAppDef& appDef,
                       QString& folder);

// The project file of a folder project: folder + "/" + CDMenuProjFileName + ProjExt.
QString CDMenuProjectFile(const QString& folder, const TAppDef& appDef);

class TNewProjectDialog final : public QDialog {
  Q_OBJECT

 public:
  TNewProjectDialog(IPrompts& prompts, const TAppDef& appDef, std::string personalFolder,
                    QWidget* parent = nullptr);
  TCDMenuProjectSettings Settings() const;
  void SelectFolder();  // the "&Select..." button
  void TryAccept();     // the "&OK" button

 private:
  IPrompts& prompts_;
  const TAppDef& appDef_;
  std::string personalFolder_;
  QLineEdit* folder_;
  QLineEdit* fileName_;
  QLineEdit* title_;
};

// Shows the dialog modally; true when the user confirmed, with the settings filled.
bool GetCDMenuProjectSettings(IPrompts& prompts, const TAppDef& appDef,
                              const std::string& personalFolder, QWidget* parent,
                              TCDMenuProjectSettings& settings);

// The application type dialog of the file-mode editions (caption "New Project"): desktop or web.
// Returns 0 for a desktop application, 1 for a web application, -1 when cancelled.
class TSelectAppTypeDialog final : public QDialog {
  Q_OBJECT

 public:
  TSelectAppTypeDialog(const TAppDef& appDef, QWidget* parent = nullptr);
  int Chosen() const;
  void Choose(int type);  // selects the row and accepts, as a double click does

 private:
  QListWidget* list_;
};
int SelectApplicationType(const TAppDef& appDef, QWidget* parent);

}  // namespace ks
