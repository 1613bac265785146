/*
 * Turns a form's border style, border icons and form style into Qt window flags, and tells which
 * border styles keep a fixed size. Stored window sizes become client sizes by taking off the frame
 * size that FrameMetricsOf gives for the style. CurrentScreenRects copies the primary screen, its
 * available area and every screen into plain rectangles for the placement code.
 */
#include "player/WindowStyle.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "player/FrameMetrics.h"

namespace ks {
namespace {

TRect ToRect(const QRect& r) { return TRect{r.x(), r.y(), r.width(), r.height()}; }

// The subtraction runs in 64 bits, so a stored size near the int32 limits cannot wrap before
// clamping; a stored width of 5 with a frame width of 9 gives -4, which becomes 0.
int ClampExtent(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, kMaxWindowExtent)); }

}  // namespace

Qt::WindowFlags FormWindowFlags(TFormBorderStyle style, TBorderIcons icons, TFormStyle formStyle) {
  Qt::WindowFlags flags;
  // The switch has no default, so a style outside the listed ones leaves the flags empty before
  // the frame hints are added.
  switch (style) {
    case bsNone: flags = Qt::Window | Qt::FramelessWindowHint; break;
    case bsDialog: flags = Qt::Dialog; break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool; break;
    case bsSingle:
    case bsSizeable: flags = Qt::Window; break;
  }
  if (style != bsNone) {
    // CustomizeWindowHint turns off Qt's default title bar buttons, so only the button hints added
    // below appear.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons.Contains(biSystemMenu)) {
      flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      const bool mayMinMax = style == bsSingle || style == bsSizeable;
      const bool minimize = mayMinMax && icons.Contains(biMinimize);
      const bool maximize = mayMinMax && icons.Contains(biMaximize);
      if (minimize) flags |= Qt::WindowMinimizeButtonHint;
      if (maximize) flags |= Qt::WindowMaximizeButtonHint;
      if (icons.Contains(biHelp) && !minimize && !maximize) flags |= Qt::WindowContextHelpButtonHint;
    }
  }
  // This sits outside the frame check, so a frameless bsNone window can also stay on top.
  if (formStyle == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

bool HasFixedSize(TFormBorderStyle style) {
  // bsNone, bsSizeable and bsSizeToolWin give false and stay resizable.
  return style == bsSingle || style == bsDialog || style == bsToolWindow;
}

QSize FrameAllowance(TFormBorderStyle style) {
  const TFrameMetrics& frame = FrameMetricsOf(style);
  return {frame.Width(), frame.Height()};
}

QSize ClientSizeOf(std::int32_t storedWidth, std::int32_t storedHeight, TFormBorderStyle style) {
  const QSize frame = FrameAllowance(style);
  return {ClampExtent(std::int64_t{storedWidth} - frame.width()),
          ClampExtent(std::int64_t{storedHeight} - frame.height())};
}

TScreenRects CurrentScreenRects() {
  TScreenRects rects;
  // Without a primary screen, Screen and WorkArea keep their default values, and the loop below
  // adds no monitors.
  if (QScreen* primary = QGuiApplication::primaryScreen()) {
    rects.Screen = ToRect(primary->geometry());
    rects.WorkArea = ToRect(primary->availableGeometry());
  }
  for (QScreen* screen : QGuiApplication::screens()) rects.Monitors.push_back(ToRect(screen->geometry()));
  return rects;
}

}  // namespace ks
