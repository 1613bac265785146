/*
 * Builds the publish dialog as a vertical stack. A target group holds two radio buttons, with the
 * disc one checked first. An information group holds the project folder, the read-only executable
 * name, the editable label and a 32×32 icon preview with a Select button. The OK/Cancel buttons
 * follow. Callers read the accessors after exec(); the two change flags are set only by user
 * action, the label flag through textEdited and the icon flag through SelectIcon.
 */
#include "designer/PublishDialog.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/Prompts.h"

namespace ks {

TPublishForm::TPublishForm(const QString& projectFolder, const QString& exeName,
                           const QString& label, const QString& iconFile, IPrompts& prompts,
                           QWidget* parent)
    : TOkCancelDialog(parent), prompts_(prompts), iconFile_(iconFile) {
  setWindowTitle(QStringLiteral("Publish Project"));
  auto* layout = new QVBoxLayout(this);

  // "&&" puts a literal ampersand in the title instead of making a mnemonic.
  auto* target = new QGroupBox(QStringLiteral("Build && Publish Target"), this);
  auto* targetRows = new QVBoxLayout(target);
  disc_ = new QRadioButton(QStringLiteral("Burn CD-R/CD-RW or Create ISO Image File"), target);
  folder_ = new QRadioButton(QStringLiteral("USB Flash Drive or Hard Drive"), target);
  disc_->setChecked(true);
  targetRows->addWidget(disc_);
  targetRows->addWidget(folder_);
  layout->addWidget(target);

  auto* info = new QGroupBox(QStringLiteral("Information"), this);
  auto* rows = new QFormLayout(info);
  auto* folderText = new QLabel(QStringLiteral("Project Folder: ") + projectFolder, info);
  folderText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  folderText->setWordWrap(true);
  rows->addRow(folderText);
  auto* exe = new QLineEdit(exeName, info);
  exe->setReadOnly(true);
  rows->addRow(QStringLiteral("Executable File Name:"), exe);
  label_ = new QLineEdit(label, info);
  rows->addRow(QStringLiteral("CD or USB Label:"), label_);
  auto* iconRow = new QHBoxLayout;
  icon_ = new QLabel(info);
  icon_->setFixedSize(32, 32);
  icon_->setFrameShape(QFrame::StyledPanel);
  auto* select = new QPushButton(QStringLiteral("&Select..."), info);
  iconRow->addWidget(icon_);
  iconRow->addWidget(select);
  iconRow->addStretch();
  rows->addRow(QStringLiteral("CD or USB Icon:"), iconRow);
  layout->addWidget(info);
  AddButtons();
  // A fixed size: what the dialog needs for its rows.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The preview loads the stored icon relative to the project folder, and only when that path is a
  // file; iconFile_ itself keeps the name as read.
  if (!iconFile_.isEmpty()) {
    const QString stored = projectFolder + QLatin1Char('/') + iconFile_;
    if (QFileInfo(stored).isFile()) ShowIcon(stored);
  }
  // textEdited fires for typing but not for setText, so LabelChanged stays false unless the user
  // changed the text.
  connect(label_, &QLineEdit::textEdited, this, [this] { labelChanged_ = true; });
  connect(select, &QPushButton::clicked, this, [this] { SelectIcon(); });
}

bool TPublishForm::ToDisc() const { return disc_->isChecked(); }

QString TPublishForm::Label() const { return label_->text(); }

void TPublishForm::SelectIcon() {
  // The picker starts at the current icon; a cancel leaves the icon, its flag and the preview
  // untouched.
  QString path = iconFile_;
  if (!prompts_.OpenFileName(QStringLiteral("Select Icon"), QStringLiteral("Icons (*.ico)"),
                             path))
    return;
  iconFile_ = path;
  iconFileChanged_ = true;
  ShowIcon(path);
}

void TPublishForm::ShowIcon(const QString& path) {
  // The icon is scaled to 32×32 to fit the fixed-size preview label.
  icon_->setPixmap(QIcon(path).pixmap(32, 32));
}

}  // namespace ks
