#pragma once
// The window frame that stored form sizes include, in fixed pixels: the player takes it off a
// stored size to get the client area, and the designer paints a frame of exactly these sizes
// around its copy of the form, so that an outer size and its client size always convert back and
// forth the same way, whatever frame the desktop's window manager draws.
#include <cstdint>

#include "core/model/FormRecord.h"

namespace ks {

struct TFrameMetrics {
  std::int32_t Left = 0;    // left border
  std::int32_t Top = 0;     // top border with the caption bar
  std::int32_t Right = 0;   // right border
  std::int32_t Bottom = 0;  // bottom border
  std::int32_t Caption = 0;  // the caption bar's height (within Top)

  constexpr std::int32_t Width() const { return Left + Right; }
  constexpr std::int32_t Height() const { return Top + Bottom; }
};

// Every framed border style: 4-pixel borders (5 on the right and bottom, where the frame casts
// its shadow line) and a 42-pixel caption bar below the top border.
inline constexpr TFrameMetrics kFormFrame{4, 46, 5, 5, 42};
// A window without a frame is all client area.
inline constexpr TFrameMetrics kNoFrame{};

constexpr const TFrameMetrics& FrameMetricsOf(TFormBorderStyle style) {
  return style == bsNone ? kNoFrame : kFormFrame;
}

// A new form's stored window of 689 x 480 holds its client area of 680 x 429.
static_assert(kNewFormClientWidth + kFormFrame.Width() == 689);
static_assert(kNewFormClientHeight + kFormFrame.Height() == 480);

}  // namespace ks
