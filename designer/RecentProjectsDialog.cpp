/*
 * Keeps the recent-project list as a fixed array of ten slots, with empty slots marked by an empty
 * file name, and shows it in a dialog. PushRecentProject reorders the array in place. The dialog
 * lists the live entries by caption and hands back the file path of the one opened.
 */
#include "designer/RecentProjectsDialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ks {

void PushRecentProject(TRecentProjects& recent, const QString& name, const QString& fileName) {
  auto same = std::find_if(recent.begin(), recent.end(), [&](const TRecentProject& r) {
    return !r.Empty() && r.ProjectFileName.compare(fileName, Qt::CaseInsensitive) == 0;
  });
  // When no entry matches, the last slot is the one overwritten, so it drops out.
  if (same == recent.end()) same = recent.end() - 1;
  // Slots [0, same) shift down by one onto same, and then slot 0 takes the project. For a match at
  // 3, slots 0–2 move to 1–3 and 4–9 stay; with no match, slots 0–8 move to 1–9.
  std::move_backward(recent.begin(), same, same + 1);
  recent[0] = TRecentProject{name, fileName};
}

QString RecentProjectCaption(const TRecentProjects& recent, int index) {
  const TRecentProject& r = recent[static_cast<std::size_t>(index)];
  const QString name = r.ProjectName.isEmpty() ? QStringLiteral("[Untitled]") : r.ProjectName;
  // The multi-argument arg fills %2 and %3 in one pass, so a "%" in the title is not replaced
  // again; the number is the slot index counted from 0.
  return QStringLiteral("%1 [%2] %3").arg(index).arg(name, r.ProjectFileName);
}

TRecentProjectsDialog::TRecentProjectsDialog(const TRecentProjects& recent, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
  setWindowTitle(QStringLiteral("Recent Projects"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Open a recent project:"), this));
  layout->addWidget(list_);
  for (int i = 0; i < kRecentProjectCount; ++i) {
    const TRecentProject& r = recent[static_cast<std::size_t>(i)];
    if (r.Empty() || !QFileInfo(r.ProjectFileName).isFile()) continue;
    auto* item = new QListWidgetItem(RecentProjectCaption(recent, i), list_);
    item->setData(Qt::UserRole, r.ProjectFileName);
  }
  if (list_->count() > 0) list_->setCurrentRow(0);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* open = buttons->addButton(QStringLiteral("&Open"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  open->setEnabled(list_->count() > 0);
  layout->addWidget(buttons);
  const auto accept = [this] {
    if (QListWidgetItem* item = list_->currentItem()) {
      chosen_ = item->data(Qt::UserRole).toString();
      QDialog::accept();
    }
  };
  connect(buttons, &QDialogButtonBox::accepted, this, accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, accept);
  resize(520, 300);
}

}  // namespace ks
