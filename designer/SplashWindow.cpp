/*
 * Shows a frameless, always-on-top splash band that fades in and out by stepping its window
 * opacity from a 10 ms timer. Start centres it and fades in, FinishAndClose later reverses the
 * step, and Step closes the window once opacity reaches 0, which frees it. paintEvent draws the
 * gradient, an icon tile and the texts with shadow and outline effects.
 */
#include "designer/SplashWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "render/Gradient.h"
#include "render/TextEffect.h"

namespace ks {
namespace {

constexpr int kWidth = 582;
constexpr int kHeight = 112;
constexpr TColor kEdgeColor = static_cast<TColor>(0xFFC0A0);
constexpr int kVerticalMiddleStyle = 5;

// Converts points to pixels at 96 per inch: 24 pt gives 32 px, 28 pt gives 37, 12 pt gives 16.
QFont SplashFont(const char* family, int points, bool bold) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(points * 96 / 72);
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace

TSplashWindow::TSplashWindow(QString title, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      title_(std::move(title)) {
  // close() in Step then deletes the window, so callers must not keep using it after the fade-out.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kWidth, kHeight);
  // Starts fully transparent, so nothing shows before the first fade step.
  setWindowOpacity(0.0);
  fade_.setInterval(10);
  connect(&fade_, &QTimer::timeout, this, &TSplashWindow::Step);
}

void TSplashWindow::Start() {
  // With no primary screen the window keeps its current position.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(kWidth / 2, kHeight / 2));
  }
  opacity_ = 0;
  step_ = 30;
  show();
  fade_.start();
}

void TSplashWindow::FinishAndClose(int waitMs) {
  // `this` as context drops the callback if the window is destroyed first; a fade-in still running
  // is turned round into a fade-out.
  QTimer::singleShot(waitMs, this, [this] {
    step_ = -20;
    fade_.start();
  });
}

void TSplashWindow::Step() {
  // Fading in goes 0, 30, ... 240, 255 in 9 ticks; fading out from 255 takes 13 ticks of 20, the
  // clamp catching the last step at 0.
  opacity_ = std::clamp(opacity_ + step_, 0, 255);
  setWindowOpacity(opacity_ / 255.0);
  if (step_ > 0 && opacity_ == 255) fade_.stop();
  if (step_ < 0 && opacity_ == 0) {
    fade_.stop();
    close();
  }
}

void TSplashWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  FillGradient(painter, kVerticalMiddleStyle, clWhite, rect(), kEdgeColor);

  // The application icon: a small kestrel-coloured tile with the initial.
  const QRect icon(18, (kHeight - 48) / 2, 48, 48);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0xC0, 0x5A, 0x2B));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(icon, 8, 8);
  painter.setPen(Qt::white);
  painter.setFont(SplashFont("Impact", 24, false));
  painter.drawText(icon, Qt::AlignCenter, QStringLiteral("K"));

  TTextLayoutOptions centred;
  centred.Alignment = 2;
  centred.Layout = 1;
  TTextEffect shadow;
  shadow.ShadowEnabled = true;
  shadow.ShadowColor = clBlack;
  shadow.ShadowOffsetX = 2;
  shadow.ShadowOffsetY = 2;
  shadow.ShadowBlur = 20;
  shadow.ShadowAlpha = 80;
  TTextEffect outline;
  outline.Outline = true;

  const QRect titleBox(0, 36, kWidth, kHeight - 40);
  const QFont titleFont = SplashFont("Impact", 28, false);
  // The same box is drawn twice: white text with a soft shadow, then an outline pass over it.
  DrawEffectText(painter, titleBox, title_, titleFont, Qt::white, shadow, centred);
  DrawEffectText(painter, titleBox, title_, titleFont, QColor(0x80, 0x40, 0x20), outline,
                 centred);

  const QRect makerBox(0, 0, kWidth, 42);
  DrawEffectText(painter, makerBox, QStringLiteral("Corvell Software"),
                 SplashFont("Arial", 12, true), Qt::white, shadow, centred);
}

}  // namespace ks
