/*
 * Shows the object templates as a tab strip with one shared, drag-only list. Fill creates one tab
 * per shipped group folder plus a Custom tab and keeps folders_ aligned index by index with the
 * tabs. Each tab change moves the list onto the new page and refills it from that page's folder.
 * Dragging an item yields MIME data with its path and the page caption that RefillList sets.
 */
#include "designer/TemplateStrip.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QVBoxLayout>

#include "core/project/ObjectTemplate.h"

namespace ks {

TTemplateList::TTemplateList(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("ListView1"));
  setViewMode(QListView::IconMode);
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setIconSize(kTemplateIconSize);
  setGridSize(kTemplateIconSize + QSize(24, 28));
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
  setMinimumHeight(kTemplateIconSize.height() + 48);
  setToolTip(QStringLiteral("You can drag and drop an object template item to the form"));
}

QStringList TTemplateList::mimeTypes() const {
  return {QString::fromLatin1(kObjectTemplateMime), QString::fromLatin1(kObjectTemplatePageMime)};
}

QMimeData* TTemplateList::mimeData(const QList<QListWidgetItem*>& items) const {
  // Only single-item drags produce data; otherwise nothing is carried.
  if (items.size() != 1) return nullptr;
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kObjectTemplateMime),
                items.front()->data(Qt::UserRole).toString().toUtf8());
  data->setData(QString::fromLatin1(kObjectTemplatePageMime), PageCaption.toUtf8());
  return data;
}

TTemplateStrip::TTemplateStrip(QWidget* parent) : QTabWidget(parent) {
  setObjectName(QStringLiteral("PageControl2"));
  list_ = new TTemplateList(this);
  list_->hide();
  connect(this, &QTabWidget::currentChanged, this, &TTemplateStrip::ShowPage);
  hide();
}

bool TTemplateStrip::Fill(const TTemplateFolders& folders) {
  if (!QFileInfo(folders.ShippedObjects).isDir()) return false;
  // Both custom folders, the forms one included, are created here when missing.
  for (const QString& custom : {folders.CustomObjects, folders.CustomForms})
    if (!custom.isEmpty()) QDir().mkpath(custom);
  // Signals stay blocked until Fill returns, so neither adding the first tab nor setCurrentIndex
  // calls ShowPage; it is called directly once folders_ is complete.
  const QSignalBlocker blocker(this);
  for (const QString& group : ListTemplateGroups(folders.ShippedObjects)) {
    folders_.append(folders.ShippedObjects + QLatin1Char('/') + group);
    addTab(new QWidget, group);
  }
  // This is checked after mkpath, so the Custom page is missing only when its folder could not be
  // made.
  if (!folders.CustomObjects.isEmpty() && QFileInfo(folders.CustomObjects).isDir()) {
    folders_.append(folders.CustomObjects);
    customIndex_ = addTab(new QWidget, QStringLiteral("Custom"));
  }
  if (count() == 0) return false;
  show();
  setCurrentIndex(0);
  ShowPage(0);
  return true;
}

QString TTemplateStrip::PageFolder(int index) const {
  if (index < 0) index = currentIndex();
  // An index out of range, or -1 with no pages, gives an empty folder, which lists nothing.
  return index >= 0 && index < folders_.size() ? folders_[index] : QString();
}

void TTemplateStrip::ShowPage(int index) {
  QWidget* page = widget(index);
  if (!page) return;
  if (!page->layout()) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
  }
  // Adding the one list to this page's layout reparents it, taking it off the page shown before.
  page->layout()->addWidget(list_);
  list_->show();
  RefillList();
}

void TTemplateStrip::RefillList() {
  list_->clear();
  // The caption is set before the items are added, so drags carry the current page's caption.
  list_->PageCaption = tabText(currentIndex());
  AddTemplateItems(*list_, PageFolder(), &LoadObjectTemplatePreview);
}

QString TTemplateStrip::SelectedPath() const {
  // An item can be current without being selected, which counts as no selection.
  const QListWidgetItem* item = list_->currentItem();
  return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

QString TTemplateStrip::SelectedCaption() const {
  const QListWidgetItem* item = list_->currentItem();
  return item && item->isSelected() ? item->text() : QString();
}

}  // namespace ks
