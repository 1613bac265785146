#include "objects/ScrollBoxControl.h"

#include <QChildEvent>
#include <QEvent>
#include <functional>
#include <utility>

#include "render/Color.h"
#include "render/Font.h"

namespace ks {
namespace {

// The surface of a scroll box: lets the box watch the children that come, and tells it when one
// comes or goes.
class TScrollSurface final : public QWidget {
 public:
  TScrollSurface(QObject* watcher, std::function<void()> changed)
      : watcher_(watcher), changed_(std::move(changed)) {}

 protected:
  void childEvent(QChildEvent* event) override {
    if (event->child()->isWidgetType()) {
      if (event->added()) event->child()->installEventFilter(watcher_);
      changed_();
    }
    QWidget::childEvent(event);
  }

 private:
  QObject* watcher_;
  std::function<void()> changed_;
};

}  // namespace

TKsScrollBox::TKsScrollBox(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QScrollArea(parent),
      TKsControl(object, context),
      content_(new TScrollSurface(this, [this] { FitContent(); })) {
  content_->setAutoFillBackground(true);
  setWidget(content_);
  setWidgetResizable(false);
  // A designed scroll box does not scroll.
  const Qt::ScrollBarPolicy policy =
      context.Running ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  setHorizontalScrollBarPolicy(policy);
  setVerticalScrollBarPolicy(policy);
  FitContent();
}


void TKsScrollBox::ApplyProperties() {
  const TKsScrollBoxProps& p = Props();
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(p.Color));
  setPalette(palette);
  viewport()->setPalette(palette);
  setFont(ToQFont(p.Font));
  // The single window border is the sunken two-pixel edge.
  setFrameStyle(p.BorderStyle == 1 ? QFrame::WinPanel | QFrame::Sunken : QFrame::NoFrame);
  // Places the view inside the new frame now rather than at the next resize.
  setViewportMargins(0, 0, 0, 0);
  FitContent();
}

bool TKsScrollBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != content_ && watched->parent() == content_) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        FitContent();
        break;
      default:
        break;
    }
  }
  return QScrollArea::eventFilter(watched, event);
}

bool TKsScrollBox::viewportEvent(QEvent* event) {
  const bool result = QScrollArea::viewportEvent(event);
  if (event->type() == QEvent::Resize) FitContent();
  return result;
}

void TKsScrollBox::FitContent() {
  if (fitting_) return;
  fitting_ = true;
  QSize size = viewport()->size();
  if (Context().Running) {
    // Aligned children follow the surface; the others decide how far it reaches.
    for (QObject* child : content_->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (!w || w->isHidden()) continue;
      if (const auto* control = dynamic_cast<TKsControl*>(w)) {
        const TAlign align = control->KsObject().Align;
        if (align != alNone && align != alCustom) continue;
      }
      const QRect g = w->geometry();
      size = size.expandedTo(QSize(g.x() + g.width(), g.y() + g.height()));
    }
  }
  if (content_->size() != size) content_->resize(size);
  fitting_ = false;
}

}  // namespace ks
