/*
 * Builds a row of ten push buttons, each drawing its own vector glyph, and lays the visible ones
 * out across the widget's width. Each button is enabled or disabled from the linked dataset's
 * state. Both callbacks of the TFieldDataLink rerun UpdateButtons. A click goes through Press,
 * which runs the dataset operation inside RunDataOperation and then refreshes the enabled states.
 * ApplyProperties sets the tooltips and visibility from the properties before laying out, and
 * every resize lays out again.
 */
#include "objects/DataNavigatorControl.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "objects/ControlText.h"
#include "objects/DataPrompts.h"

namespace ks {
namespace {

// The hints a button shows when the object gives none for it.
constexpr const char16_t* kDefaultHints[kNavigateButtonCount] = {
    u"First record", u"Prior record", u"Next record", u"Last record", u"Insert record",
    u"Delete record", u"Edit record", u"Post edit", u"Cancel edit", u"Refresh data"};

// Tests bit `kind` of the mask: with visible = 5 (binary 101), kinds 0 and 2 show and kind 1 does
// not.
bool Shows(std::int16_t visible, int kind) { return (visible >> kind) & 1; }

// The glyph of a button in a square of side `s` centred at the origin.
void DrawGlyph(QPainter& p, TNavigateButton kind, qreal s, const QColor& color) {
  // h is half the side, so every shape spans -h..h around the origin; s = 12 gives h = 6 and a bar
  // 2 wide.
  const qreal h = s / 2;
  // The tip sits on the horizontal axis and the base is a vertical edge at x = base over the full
  // height.
  auto triangle = [&](qreal tip, qreal base) {  // pointing left when tip < base
    p.drawPolygon(QPolygonF{QPointF(tip, 0), QPointF(base, -h), QPointF(base, h)});
  };
  auto bar = [&](qreal x) { p.drawRect(QRectF(x, -h, s / 6, s)); };
  p.setBrush(color);
  p.setPen(Qt::NoPen);
  switch (kind) {
    // Bar at the left edge, then a left-pointing triangle from just right of it to the right edge;
    // s = 10 puts the bar at -5..-3.33, the tip at -3 and the base at 5.
    case nbFirst: bar(-h); triangle(-h + s / 5, h); break;
    // With s = 10 the tip is at -2.5 and the base at 3.75, so the arrow sits slightly right of
    // centre.
    case nbPrior: triangle(-h / 2, h / 2 + s / 8); break;
    // The mirror of nbPrior.
    case nbNext: triangle(h / 2, -h / 2 - s / 8); break;
    case nbLast: bar(h - s / 6); triangle(h - s / 5, -h); break;
    case nbInsert:
      // Plus sign: a horizontal bar and a vertical bar, each s/5 thick, crossing at the origin.
      p.drawRect(QRectF(-h, -s / 10, s, s / 5));
      p.drawRect(QRectF(-s / 10, -h, s / 5, s));
      break;
    // Minus sign: only the horizontal bar of nbInsert.
    case nbDelete: p.drawRect(QRectF(-h, -s / 10, s, s / 5)); break;
    case nbEdit:
      // An upward triangle filling two thirds of the height.
      p.drawPolygon(QPolygonF{QPointF(0, -h / 1.5), QPointF(h, h / 1.5), QPointF(-h, h / 1.5)});
      break;
    case nbPost:
    case nbCancel:
    case nbRefresh: {
      // Stroked glyphs; the pen is at least 1.5 px wide so tiny buttons still show the stroke, and
      // s = 12 gives 2 px.
      QPen pen(color, std::max<qreal>(1.5, s / 6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      if (kind == nbPost) {
        p.drawPolyline(QPolygonF{QPointF(-h, 0), QPointF(-h / 4, h * 0.75), QPointF(h, -h * 0.75)});
      } else if (kind == nbCancel) {
        p.drawLine(QPointF(-h * 0.8, -h * 0.8), QPointF(h * 0.8, h * 0.8));
        p.drawLine(QPointF(-h * 0.8, h * 0.8), QPointF(h * 0.8, -h * 0.8));
      } else {
        // Most of a circle, and an arrow head at its open end.
        const QRectF circle(-h * 0.8, -h * 0.8, h * 1.6, h * 1.6);
        // Qt arc angles are in sixteenths of a degree: the arc starts at 60° and sweeps 270°
        // counterclockwise, leaving a 90° gap.
        p.drawArc(circle, 60 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // The arc's start point: at radius 0.8h and 60°, x = 0.4h and y ≈ -0.69h, negative because
        // y grows downward.
        const QPointF end(h * 0.4, -h * 0.69);
        // A triangle pointing toward +x, centred on the arc's end, forms the arrow head.
        p.drawPolygon(QPolygonF{end + QPointF(-h * 0.5, -h * 0.45), end + QPointF(h * 0.45, 0),
                                end + QPointF(-h * 0.5, h * 0.45)});
      }
      break;
    }
  }
}

}  // namespace

TNavigatorButton::TNavigatorButton(TNavigateButton kind, QWidget* parent)
    : QPushButton(parent), kind_(kind) {
  // The navigator is the tab stop, not its buttons.
  setFocusPolicy(Qt::NoFocus);
}

void TNavigatorButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  // The glyph side is 2/5 of the shorter edge, never below 4; a 30×25 button gives 10.
  const qreal side = std::max(4, std::min(width(), height()) * 2 / 5);
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The origin moves to the button's centre, one pixel right and down while pressed, so the glyph
  // appears pushed in.
  painter.translate(width() / 2.0 + (isDown() ? 1 : 0), height() / 2.0 + (isDown() ? 1 : 0));
  // The disabled colour group greys the glyph of a disabled button.
  DrawGlyph(painter, kind_, side,
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                            QPalette::ButtonText));
}

TKsDBNavigator::TKsDBNavigator(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent),
      TKsControl(object, context),
      link_([this] { UpdateButtons(); }, [this] { UpdateButtons(); }) {
  for (int i = 0; i < kNavigateButtonCount; ++i) {
    const auto kind = static_cast<TNavigateButton>(i);
    buttons_[i] = new TNavigatorButton(kind, this);
    // kind is captured by value, so each button presses its own operation.
    connect(buttons_[i], &QPushButton::clicked, this, [this, kind] { Press(kind); });
  }
  // Sets the enabled states before any properties or dataset are applied.
  UpdateButtons();
}

TEventWidgets TKsDBNavigator::EventWidgets() {
  // The navigator itself first, followed by each of its buttons.
  TEventWidgets widgets{this};
  for (TNavigatorButton* b : buttons_) widgets.push_back(b);
  return widgets;
}

void TKsDBNavigator::ApplyProperties() {
  const TKsDBNavigatorProps& p = Props();
  // With TabStop the navigator takes keyboard and click focus, without it only click focus.
  setFocusPolicy(p.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  // Hints holds one tooltip per line in button order; two lines cover the first two buttons and
  // the rest keep their defaults.
  const QStringList hints = LinesToList(p.Hints);
  for (int i = 0; i < kNavigateButtonCount; ++i) {
    buttons_[i]->setToolTip(i < hints.size() ? hints[i]
                                             : QString::fromUtf16(kDefaultHints[i]));
    // Visibility only; LayOutButtons then hands the width to the shown buttons.
    buttons_[i]->setVisible(Shows(p.VisibleButtons, i));
  }
  LayOutButtons();
}

void TKsDBNavigator::BindDataSources(db::DataSet* source, db::DataSet*) {
  // While designing the link gets no dataset.
  link_.SetDataSet(Context().Running ? source : nullptr);
}

void TKsDBNavigator::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutButtons();
}

void TKsDBNavigator::LayOutButtons() {
  // The visible buttons share the width; the pixels left over widen the first ones.
  const std::int16_t visible = Props().VisibleButtons;
  int count = 0;
  for (int i = 0; i < kNavigateButtonCount; ++i) count += Shows(visible, i);
  // No visible button: nothing to place, and the division below is avoided.
  if (count == 0) return;
  // Width 103 with 5 visible: each = 20 and extra = 3, so the widths are 21, 21, 21, 20, 20.
  const int each = width() / count;
  int extra = width() - each * count;
  int x = 0;
  for (int i = 0; i < kNavigateButtonCount; ++i) {
    if (!Shows(visible, i)) continue;
    // Post-decrement gives the first `extra` visible buttons one extra pixel.
    const int w = each + (extra-- > 0 ? 1 : 0);
    buttons_[i]->setGeometry(x, 0, w, height());
    x += w;
  }
}

void TKsDBNavigator::UpdateButtons() {
  const db::DataSet* ds = link_.DataSet();
  const bool active = link_.Active();
  const bool editing = link_.Editing();
  // Short-circuit: ds is dereferenced only when the link is active.
  const bool up = active && !ds->Bof();
  const bool down = active && !ds->Eof();
  // Listed in the same button order as the default hints.
  const bool enabled[kNavigateButtonCount] = {
      up, up, down, down,
      active,                               // insert
      active && !ds->IsEmpty(),             // delete
      active && !editing,                   // edit
      editing, editing,                     // post, cancel
      active && !editing,                   // refresh
  };
  for (int i = 0; i < kNavigateButtonCount; ++i) buttons_[i]->setEnabled(enabled[i]);
}

void TKsDBNavigator::Press(TNavigateButton kind) {
  db::DataSet* ds = link_.DataSet();
  // Re-checks the enabled state, so a programmatic Press on a disabled button does nothing.
  if (!link_.Active() || !buttons_[kind]->isEnabled()) return;
  // Answering no leaves the record in place.
  if (kind == nbDelete && Props().ConfirmDelete && !ConfirmData(this, kDeleteRecordQuestion))
    return;
  // A thrown std::exception is shown there, not propagated, and the buttons are still updated
  // below.
  RunDataOperation(this, [&] {
    switch (kind) {
      case nbFirst: ds->First(); break;
      case nbPrior: ds->Prior(); break;
      case nbNext: ds->Next(); break;
      case nbLast: ds->Last(); break;
      case nbInsert: ds->Insert(); break;
      case nbDelete: ds->Delete(); break;
      case nbEdit: ds->Edit(); break;
      case nbPost: ds->Post(); break;
      case nbCancel: ds->Cancel(); break;
      case nbRefresh: ds->Refresh(); break;
    }
  });
  // Bof and Eof change without a notice when the cursor stays where it was.
  UpdateButtons();
}

}  // namespace ks
