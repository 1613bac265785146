#pragma once
// "Publish Project": where the built project goes (a CD/DVD or ISO image, or a USB drive or
// folder), the project folder and the application's file name (read-only), and the medium's
// label and icon, which go into "autorun.inf".
#include <QString>

#include "designer/OkCancelDialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace ks {

class IPrompts;

class TPublishForm final : public TOkCancelDialog {
  Q_OBJECT

 public:
  // `iconFile` is the icon "autorun.inf" names, shown when it exists in the project folder.
  TPublishForm(const QString& projectFolder, const QString& exeName, const QString& label,
               const QString& iconFile, IPrompts& prompts, QWidget* parent = nullptr);

  bool ToDisc() const;
  QString Label() const;
  // The icon as read, or the path of the one chosen; whether either changed.
  const QString& IconFile() const { return iconFile_; }
  bool LabelChanged() const { return labelChanged_; }
  bool IconFileChanged() const { return iconFileChanged_; }

  // "&Select...": an icon file through the prompts (filter "Icons (*.ico)").
  void SelectIcon();

  QRadioButton* DiscChoice() const { return disc_; }
  QRadioButton* FolderChoice() const { return folder_; }
  QLineEdit* LabelEdit() const { return label_; }
  QLabel* IconPreview() const { return icon_; }

 private:
  void ShowIcon(const QString& path);

  IPrompts& prompts_;
  QRadioButton* disc_;
  QRadioButton* folder_;
  QLineEdit* label_;
  QLabel* icon_;
  QString iconFile_;
  bool labelChanged_ = false;
  bool iconFileChanged_ = false;
};

}  // namespace ks
