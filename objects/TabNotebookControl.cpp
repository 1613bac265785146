#include "objects/TabNotebookControl.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "render/Color.h"
#include "render/Font.h"
#include "render/PictureImage.h"

namespace ks {
namespace {

QTabWidget::TabPosition TabPositionOf(std::uint8_t stored) {
  switch (stored) {
    case 1: return QTabWidget::South;
    case 2: return QTabWidget::West;
    case 3: return QTabWidget::East;
    default: return QTabWidget::North;
  }
}

// Tabs of a fixed width and height where the notebook gives them (0: sized to the caption). On
// the left and right the tabs stand on end: the width runs along the side.
class TSizedTabBar final : public QTabBar {
 public:
  using QTabBar::QTabBar;

  void SetTabSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    // A changed size hint is only taken after the tabs are laid out again.
    setIconSize(iconSize());
    updateGeometry();
  }

 protected:
  QSize tabSizeHint(int index) const override {
    QSize size = QTabBar::tabSizeHint(index);
    const bool onEnd = shape() == RoundedWest || shape() == RoundedEast ||
                       shape() == TriangularWest || shape() == TriangularEast;
    const int along = onEnd ? height_ : width_;
    const int across = onEnd ? width_ : height_;
    if (along > 0) size.setWidth(along);
    if (across > 0) size.setHeight(across);
    return size;
  }

 private:
  int width_ = 0;
  int height_ = 0;
};

class TPageControl final : public QTabWidget {
 public:
  explicit TPageControl(QWidget* parent) : QTabWidget(parent), bar_(new TSizedTabBar) {
    setTabBar(bar_);
  }
  TSizedTabBar* Bar() const { return bar_; }

 private:
  TSizedTabBar* bar_;
};

// Stored sizes are applied as 16-bit values; a negative one sizes the tab to its caption.
int TabSizeOf(std::int32_t stored) { return std::max<int>(static_cast<std::int16_t>(stored), 0); }

}  // namespace

QImage BuildTabIcon(const TPicture& icon, int iconWidth, int iconHeight) {
  if (icon.Empty() || iconWidth < 1 || iconHeight < 1) return {};
  const QImage source = PictureToImage(icon);
  if (source.isNull()) return {};
  const QSize size(std::min(iconWidth, kMaxTabIconSize), std::min(iconHeight, kMaxTabIconSize));
  QImage result(size, QImage::Format_ARGB32);
  result.fill(Qt::white);
  QPainter painter(&result);
  if (PictureIsBitmap(icon)) {
    // Drawn as it is, then its transparent colour masked out of the stretched picture.
    painter.drawImage(result.rect(), source);
    painter.end();
    return WithTransparentColor(result);
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (icon.GraphicClass() == gcIcon) {
    QImage onWhite(source.size(), QImage::Format_ARGB32);
    onWhite.fill(Qt::white);
    QPainter(&onWhite).drawImage(0, 0, source);
    painter.drawImage(result.rect(), onWhite);
  } else {
    painter.drawImage(result.rect(), source);
  }
  return result;
}

TKsTabNotebook::TKsTabNotebook(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent), TKsControl(object, context), tabs_(new TPageControl(this)) {
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tabs_);
  connections_.push_back(connect(tabs_, &QTabWidget::currentChanged, this,
                                 [this](int index) { PageChanged(index); }));
}

TKsTabNotebook::~TKsTabNotebook() {
  // The pages go with the page control; what they say on the way must not reach this half-freed
  // notebook.
  for (const QMetaObject::Connection& c : connections_) disconnect(c);
}


TEventWidgets TKsTabNotebook::EventWidgets() { return {this, tabs_, tabs_->tabBar()}; }

int TKsTabNotebook::PageCount() const { return tabs_->count(); }

int TKsTabNotebook::ActivePageIndex() const { return tabs_->currentIndex(); }

int TKsTabNotebook::PageIndexOf(const TKsTabSheet& sheet) const {
  for (int i = 0; i < tabs_->count(); ++i)
    if (tabs_->widget(i) == sheet.parentWidget()) return i;
  return -1;
}

void TKsTabNotebook::InsertChild(TKsControl& child) {
  auto* sheet = dynamic_cast<TKsTabSheet*>(&child);
  if (!sheet) return;  // a notebook holds nothing but its sheets
  // The sheet sits on a page of its own, so that showing or hiding the sheet object never
  // interferes with the page control's showing of the current page.
  auto* page = new QWidget;
  page->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(sheet);
  connect(sheet, &QObject::destroyed, page, [page] { page->deleteLater(); });
  const int order = KsObject().IndexOfChild(&sheet->KsObject());
  const bool wasSelecting = std::exchange(selecting_, true);
  tabs_->insertTab(std::clamp(order, 0, tabs_->count()), page,
                   QString::fromStdU16String(sheet->Props().Caption));
  selecting_ = wasSelecting;
  SheetChanged(*sheet);
}

void TKsTabNotebook::SheetChanged(TKsTabSheet& sheet) {
  const int index = PageIndexOf(sheet);
  if (index < 0) return;
  const TKsTabNotebookProps& p = Props();
  tabs_->setTabText(index, QString::fromStdU16String(sheet.Props().Caption));
  const QImage icon = BuildTabIcon(sheet.Props().Icon, p.IconWidth, p.IconHeight);
  tabs_->setTabIcon(index, icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon)));
}

void TKsTabNotebook::RebuildIcons() {
  const QSize iconSize(std::clamp(Props().IconWidth, 0, kMaxTabIconSize),
                       std::clamp(Props().IconHeight, 0, kMaxTabIconSize));
  tabs_->setIconSize(iconSize);
  for (int i = 0; i < tabs_->count(); ++i) {
    QWidget* page = tabs_->widget(i);
    if (auto* sheet = page->findChild<TKsTabSheet*>(QString(), Qt::FindDirectChildrenOnly))
      SheetChanged(*sheet);
  }
}

void TKsTabNotebook::ApplyProperties() {
  TKsTabNotebookProps& p = Props();
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(p.Color));
  setPalette(palette);
  tabs_->setFont(ToQFont(p.Font));
  tabs_->setTabPosition(TabPositionOf(p.TabPosition));
  static_cast<TPageControl*>(tabs_)->Bar()->SetTabSize(TabSizeOf(p.TabWidth),
                                                      TabSizeOf(p.TabHeight));
  tabs_->setFocusPolicy(p.TabStop ? Qt::TabFocus : Qt::NoFocus);
  tabs_->tabBar()->setFocusPolicy(p.TabStop ? Qt::TabFocus : Qt::NoFocus);
  RebuildIcons();
  // An action may have chosen another page.
  if (tabs_->count() > 0) {
    if (p.ActivePageIndex != tabs_->currentIndex()) SelectPage(p.ActivePageIndex);
    p.ActivePageIndex = tabs_->currentIndex();
  }
}

void TKsTabNotebook::ChildrenCreated() {
  RebuildIcons();
  if (tabs_->count() > 1) {
    SelectPage(0);
    SelectPage(1);
  }
  TKsTabNotebookProps& p = Props();
  SelectPage(p.DefaultActivePageIndex);
  p.ActivePageIndex = tabs_->currentIndex();
}

void TKsTabNotebook::SelectPage(int index) {
  if (tabs_->count() == 0) return;
  const bool wasSelecting = std::exchange(selecting_, true);
  tabs_->setCurrentIndex(std::clamp(index, 0, tabs_->count() - 1));
  selecting_ = wasSelecting;
}

void TKsTabNotebook::PageChanged(int index) {
  if (selecting_) return;
  Props().ActivePageIndex = index;
  ReportChange();
}

TKsTabSheet::TKsTabSheet(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent), TKsControl(object, context) {}


TKsTabNotebook* TKsTabSheet::Notebook() const {
  TKsObject* parent = KsObject().Parent;
  return parent ? dynamic_cast<TKsTabNotebook*>(ControlOf(*parent)) : nullptr;
}

void TKsTabSheet::ApplyProperties() {
  if (TKsTabNotebook* notebook = Notebook()) notebook->SheetChanged(*this);
}

}  // namespace ks
