/*
 * Maps the record's range properties onto Qt's scroll bar, slider and progress bar. ScrollBar and
 * TrackBar write each user move into Position and then call ReportChange. While ApplyProperties
 * pushes the record into the widget, applying_ keeps those changes from being written back or
 * reported. TrackBar runs on a proxy style whose thumb thickness follows ThumbLength, and it
 * paints the groove, the selection band and the thumb itself, in that order. ProgressBar only
 * shows the record and never writes to it.
 */
#include "objects/RangeControls.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

namespace ks {

// ---------------------------------------------------------------------------------------------
// ScrollBar

TKsScrollBar::TKsScrollBar(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent), TKsControl(object, context), bar_(new QScrollBar(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar_);
  connect(bar_, &QScrollBar::valueChanged, this, [this](int value) {
    // Changes caused by ApplyProperties are skipped, so only the user's moves reach the record and
    // the form.
    if (applying_) return;
    Props().Position = value;
    ReportChange();
  });
}

TEventWidgets TKsScrollBar::EventWidgets() { return {this, bar_}; }

void TKsScrollBar::ApplyProperties() {
  // The old flag is saved and restored at the end rather than cleared, so a nested apply does not
  // end the guard early.
  const bool was = std::exchange(applying_, true);
  const TKsScrollBarProps& p = Props();
  bar_->setOrientation(p.BarKind == 1 ? Qt::Vertical : Qt::Horizontal);
  // e.g. Min 0, Max 100, PageSize 10 gives a top of 91; without a page size the top is Max, and in
  // both cases never below Min.
  const int top = p.PageSize > 0 ? std::max(p.Min, p.Max - p.PageSize + 1) : std::max(p.Min, p.Max);
  bar_->setRange(p.Min, top);
  // Steps of 0 or less become 1.
  bar_->setSingleStep(std::max(1, p.SmallChange));
  bar_->setPageStep(std::max(1, p.LargeChange));
  // Set after the range, so the slider clamps the position into it.
  bar_->setValue(p.Position);
  bar_->setFocusPolicy(p.TabStop ? Qt::StrongFocus : Qt::NoFocus);
  applying_ = was;
}

// ---------------------------------------------------------------------------------------------
// TrackBar

namespace {

// The application's style with the thumb as thick as the record's ThumbLength.
class TThumbStyle final : public QProxyStyle {
 public:
  // Built from the application's style by name, so the proxy has its own base style instance.
  TThumbStyle() : QProxyStyle(QApplication::style()->name()) {}
  void SetThumbLength(int length) { length_ = length; }
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    // Both the slider's thickness and its thumb's thickness follow the stored length; every other
    // metric comes from the base style.
    if (metric == PM_SliderControlThickness || metric == PM_SliderThickness) return length_;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  int length_ = 20;
};

}  // namespace

// e.g. a stored 0 gives 4 and a stored 250 gives 100.
int TrackBarThumbLength(std::int32_t stored) { return std::clamp<int>(stored, 4, 100); }

TKsTrackBar::TKsTrackBar(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QSlider(parent), TKsControl(object, context), style_(std::make_unique<TThumbStyle>()) {
  // setStyle does not take ownership; style_ keeps the proxy alive for the widget's lifetime.
  setStyle(style_.get());
  connect(this, &QSlider::valueChanged, this, [this](int value) {
    if (applying_) return;
    Props().Position = value;
    ReportChange();
  });
}

TKsTrackBar::~TKsTrackBar() {
  // The widget lets go of its style before the style goes.
  setStyle(nullptr);
}

void TKsTrackBar::ApplyProperties() {
  const bool was = std::exchange(applying_, true);
  const TKsTrackBarProps& p = Props();
  setOrientation(p.Orientation == 1 ? Qt::Vertical : Qt::Horizontal);
  // Reversed bounds make the same range, e.g. Min 10, Max 0 becomes 0..10.
  setRange(std::min(p.Min, p.Max), std::max(p.Min, p.Max));
  setSingleStep(std::max(1, p.LineSize));
  setPageStep(std::max(1, p.PageSize));
  // TickStyle 0 hides the ticks whatever TickMarks says; TickMarks 1 and 2 pick above and both
  // sides, and any other value picks below.
  if (p.TickStyle == 0)
    setTickPosition(QSlider::NoTicks);
  else if (p.TickMarks == 1)
    setTickPosition(QSlider::TicksAbove);  // also the left of a vertical bar
  else if (p.TickMarks == 2)
    setTickPosition(QSlider::TicksBothSides);
  else
    setTickPosition(QSlider::TicksBelow);
  setTickInterval(std::max(1, p.Frequency));
  // The cast holds because style_ is set only in the constructor, to a TThumbStyle.
  static_cast<TThumbStyle*>(style_.get())->SetThumbLength(TrackBarThumbLength(p.ThumbLength));
  // Lets layouts pick up the size hint changed by the new thumb metric.
  updateGeometry();
  // Border widths are kept within 0..100 and become equal margins on all sides.
  const int border = std::clamp(p.BorderWidth, 0, 100);
  setContentsMargins(border, border, border, border);
  setFocusPolicy(p.TabStop ? Qt::StrongFocus : Qt::NoFocus);
  setValue(p.Position);
  update();
  applying_ = was;
}

// Clamps the selection into the slider's range and maps both ends to pixels along the groove. The
// band is 5 pixels thick and centred across the groove. The result is empty when the clamped
// selection is empty or the groove is no longer than the handle.
QRect TKsTrackBar::SelectionBand() const {
  const TKsTrackBarProps& p = Props();
  const int from = std::clamp(std::min(p.SelStart, p.SelEnd), minimum(), maximum());
  const int to = std::clamp(std::max(p.SelStart, p.SelEnd), minimum(), maximum());
  if (to <= from) return {};
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect groove =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  const bool horizontal = orientation() == Qt::Horizontal;
  // The handle's centre travels over the groove less one handle length.
  const int length = horizontal ? handle.width() : handle.height();
  const int span = (horizontal ? groove.width() : groove.height()) - length;
  if (span <= 0) return {};
  // e.g. groove 200 wide, handle 20: span 180, and in range 0..100 the value 50 maps to 90, plus
  // 10, so 100 pixels from the groove's left edge.
  auto at = [&](int value) {
    return QStyle::sliderPositionFromValue(minimum(), maximum(), value, span, option.upsideDown) +
           length / 2;
  };
  int a = at(from), b = at(to);
  // Upside-down bars map the larger value nearer the start.
  if (a > b) std::swap(a, b);
  if (horizontal) {
    const int cy = groove.center().y();
    // Rows cy - 2 to cy + 2; the width counts both end pixels.
    return QRect(groove.left() + a, cy - 2, b - a + 1, 5);
  }
  const int cx = groove.center().x();
  return QRect(cx - 2, groove.top() + a, 5, b - a + 1);
}

// The handle is drawn last so it covers the band; without SliderVisible it is not drawn at all.
void TKsTrackBar::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderTickmarks;
  painter.drawComplexControl(QStyle::CC_Slider, option);
  const QRect band = SelectionBand();
  if (!band.isEmpty()) {
    painter.fillRect(band, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(QPalette::Dark));
    // The outline is drawn one pixel in so it stays within the filled band.
    painter.drawRect(band.adjusted(0, 0, -1, -1));
  }
  if (Props().SliderVisible) {
    // Rebuilt because the first draw narrowed subControls to the groove and ticks.
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderHandle;
    painter.drawComplexControl(QStyle::CC_Slider, option);
  }
}

// ---------------------------------------------------------------------------------------------
// ProgressBar

TKsProgressBar::TKsProgressBar(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QProgressBar(parent), TKsControl(object, context) {
  setTextVisible(false);
}

void TKsProgressBar::ApplyProperties() {
  const TKsProgressBarProps& p = Props();
  setOrientation(p.Orientation == 1 ? Qt::Vertical : Qt::Horizontal);
  // Qt shows a busy bar for an empty range; the stored bar then shows empty.
  const int low = std::min(p.Min, p.Max);
  const int high = std::max(p.Min, p.Max);
  // Widened by one, e.g. Min = Max = 5 gives 5..6 at value 5, shown empty; at INT_MAX it stays a
  // single value to avoid overflowing.
  if (low == high)
    setRange(low, low == INT_MAX ? low : low + 1);
  else
    setRange(low, high);
  // The position is clamped into the range, and an empty range always sits at its low end.
  setValue(low == high ? low : std::clamp(p.Position, low, high));
  const int border = std::clamp(p.BorderWidth, 0, 100);
  setContentsMargins(border, border, border, border);
  setFocusPolicy(p.TabStop ? Qt::StrongFocus : Qt::NoFocus);
}

}  // namespace ks
