/*
 * Scrolls the record's text upward through the control on a timer, over a background colour and
 * picture, with an optional fade at the top and bottom edges. One round covers HeadSpace, the
 * text's height and TailSpace. ScrollTick advances offset_ by ScrollStep, and at the end of each
 * round restarts at once, waits RepeatDelay, or stops after RepeatCount rounds. ApplyProperties
 * resets all scrolling state. The measured text height is cached until the next resize or apply.
 */
#include "objects/ScrollTextControl.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "objects/ControlText.h"
#include "objects/DesignFrame.h"
#include "render/Color.h"
#include "render/Font.h"
#include "render/PictureImage.h"
#include "render/TextEffect.h"

namespace ks {
namespace {

// The most the fade height may ask of the control's minimum height.
constexpr int kMaxFadeHeight = 10000;

// Shared by measuring and drawing so both lay the text out alike.
TTextLayoutOptions LayoutOf(const TKsScrollTextProps& p) {
  TTextLayoutOptions options;
  options.WordWrap = p.WordWrap;
  options.Alignment = p.Alignment;
  options.RowPitch = p.RowPitch;
  return options;
}

QString TextOf(const TKsScrollTextProps& p) { return LinesToQt(p.Text); }

}  // namespace

TKsScrollText::TKsScrollText(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent), TKsControl(object, context), timer_([this] { ScrollTick(); }) {}

void TKsScrollText::ApplyProperties() {
  const TKsScrollTextProps& p = Props();
  backPicture_ = PictureToImage(p.BackPicture);
  // The control is kept at least FadeHeight tall, within 0..kMaxFadeHeight.
  setMinimumHeight(std::clamp(p.FadeHeight, 0, kMaxFadeHeight));
  // -1 marks the cached height stale; TextHeight measures it again on next use.
  textHeight_ = -1;
  // Every apply starts the scrolling afresh with what the record now says.
  offset_ = 0;
  rounds_ = 0;
  waiting_ = false;
  finished_ = false;
  SetInterval(p.ScrollDelay);
  update();
}

void TKsScrollText::resizeEvent(QResizeEvent* event) {
  textHeight_ = -1;
  QWidget::resizeEvent(event);
}

void TKsScrollText::SetInterval(std::int32_t ms) {
  // An interval of 0 or less stops the scrolling where it is, as the platform's timers do.
  if (!Context().Running || finished_ || ms <= 0) {
    timer_.Stop();
    return;
  }
  timer_.Start(ms);
}

int TKsScrollText::TextHeight() const {
  if (textHeight_ < 0) {
    const TKsScrollTextProps& p = Props();
    // Measured at the current width, at least 1, because wrapping depends on it; the result is
    // never under 1 pixel.
    textHeight_ = std::max(1, MeasureEffectText(TextOf(p), ToQFont(p.Font), LayoutOf(p),
                                                std::max(1, width())).height());
  }
  return textHeight_;
}

void TKsScrollText::ScrollTick() {
  if (!Context().Running || finished_) return;
  const TKsScrollTextProps& p = Props();
  // After a repeat pause the next tick restarts the round and returns to the scroll interval.
  if (waiting_) {
    waiting_ = false;
    offset_ = 0;
    SetInterval(p.ScrollDelay);
  } else {
    offset_ += std::max(p.ScrollStep, 1);
    // Summed in 64 bits, with negative spaces counted as 0; e.g. HeadSpace 50, text 200 and
    // TailSpace 30 make a round of 280 pixels.
    const std::int64_t round = std::int64_t{std::max(p.HeadSpace, 0)} + TextHeight() +
                               std::max(p.TailSpace, 0);
    if (offset_ >= round) {
      ++rounds_;
      // RepeatCount 0 or less repeats without end.
      if (p.RepeatCount > 0 && rounds_ >= p.RepeatCount) {
        finished_ = true;
        timer_.Stop();
      } else if (p.RepeatDelay > 0) {
        waiting_ = true;
        SetInterval(p.RepeatDelay);
      } else {
        offset_ = 0;
      }
    }
  }
  update();
}

int TKsScrollText::TextTop() const {
  if (!Context().Running) return 0;
  // The text starts HeadSpace below the top and rises by offset_; e.g. HeadSpace 50 and offset 80
  // put it at -30. The clamp keeps the value well within int.
  const std::int64_t top = std::int64_t{std::max(Props().HeadSpace, 0)} - offset_;
  return static_cast<int>(std::clamp<std::int64_t>(top, -(1 << 24), 1 << 24));
}

void TKsScrollText::PaintBackground(QPainter& painter) const {
  const TKsScrollTextProps& p = Props();
  painter.fillRect(rect(), ToQColor(p.BackColor));
  if (backPicture_.isNull()) return;
  // BackMode 0 tiles, 1 stretches over the control, 2 centres, and any other value draws at the
  // top-left.
  switch (p.BackMode) {
    case 0: painter.drawTiledPixmap(rect(), QPixmap::fromImage(backPicture_)); break;
    case 1: painter.drawImage(rect(), backPicture_); break;
    case 2:
      painter.drawImage(QPoint((width() - backPicture_.width()) / 2,
                               (height() - backPicture_.height()) / 2),
                        backPicture_);
      break;
    default: painter.drawImage(QPoint(0, 0), backPicture_); break;
  }
}

void TKsScrollText::paintEvent(QPaintEvent*) {
  const TKsScrollTextProps& p = Props();
  QPainter painter(this);
  PaintBackground(painter);
  const int top = TextTop();
  const int h = TextHeight();
  // Nothing is drawn when the text lies wholly above or below the control or the control has no
  // area.
  if (top < height() && top + h > 0 && width() > 0 && height() > 0) {
    // The text is drawn on a layer of the control's size, so that the fade can thin its rows
    // near the top and bottom edges without touching the background.
    QImage layer(size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
      QPainter lp(&layer);
      DrawEffectText(lp, QRect(0, top, width(), h), TextOf(p), ToQFont(p.Font),
                     FontColor(p.Font), p.FontEffect, LayoutOf(p));
      // Each faded edge takes at most half the height.
      const int fade = std::min(p.FadeHeight, height() / 2);
      if (p.Fade && fade > 0) {
        // DestinationIn scales the text's alpha by the gradient's; e.g. height 100 and fade 20
        // keep rows from 20 to 80 fully opaque.
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient g(0, 0, 0, height());
        const double edge = double(fade) / height();
        g.setColorAt(0, Qt::transparent);
        g.setColorAt(edge, Qt::black);
        g.setColorAt(1 - edge, Qt::black);
        g.setColorAt(1, Qt::transparent);
        lp.fillRect(layer.rect(), g);
      }
    }
    painter.drawImage(0, 0, layer);
  }
  // The design frame is drawn over everything, only while designing.
  if (!Context().Running) DrawDesignFrame(painter, rect());
}

}  // namespace ks
