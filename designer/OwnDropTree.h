#pragma once
// A tree widget whose rows are dragged only within itself and whose drops the owner carries out:
// every drag of its own rows is accepted while it moves, anything dragged in from elsewhere is
// refused, and a drop hands the dragged (current) row, the row under the mouse (null over empty
// space) and the event to `Dropped` without the view moving anything itself.
#include <QDropEvent>
#include <QTreeWidget>
#include <functional>

namespace ks {

class TOwnDropTree : public QTreeWidget {
 public:
  std::function<void(QTreeWidgetItem* source, QTreeWidgetItem* target, QDropEvent& event)>
      Dropped;

  explicit TOwnDropTree(QWidget* parent) : QTreeWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
  }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (event->source() == this) event->acceptProposedAction();
    else event->ignore();
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (event->source() == this) event->acceptProposedAction();
    else event->ignore();
  }
  void dropEvent(QDropEvent* event) override {
    if (event->source() != this) {
      event->ignore();
      return;
    }
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (Dropped) Dropped(currentItem(), itemAt(event->position().toPoint()), *event);
  }
};

}  // namespace ks
