#pragma once
// How a form's frame settings become a Qt window: the window flags of its border style, border
// icons and form style, whether its size is fixed, the frame that stored window sizes include,
// and the screen rectangles that windows are placed against.
#include <QSize>
#include <Qt>

#include "core/layout/FormPlacement.h"
#include "core/model/FormRecord.h"

namespace ks {

// The flags of a top-level form window:
//  - bsNone has no frame; bsDialog is a dialog; the two tool window styles are tool windows.
//  - Without the system menu icon a framed window has a title only. With it the window has its
//    close button, and a single or sizeable window also the minimise and maximise buttons its
//    icons ask for (dialogs and tool windows never have them). The help button shows only on a
//    window with neither of those two buttons.
//  - fsStayOnTop keeps the window above the others.
Qt::WindowFlags FormWindowFlags(TFormBorderStyle style, TBorderIcons icons, TFormStyle formStyle);

// The user cannot resize bsSingle, bsDialog and bsToolWindow windows.
bool HasFixedSize(TFormBorderStyle style);

// Stored window sizes include the frame of the window they were designed in: a new form's
// window of 689 x 480 holds a client area of 680 x 429. A framed window's client area is its
// stored size less that frame; a window without a frame is all client area.
QSize FrameAllowance(TFormBorderStyle style);

// The largest width or height a window is given. Sizes come from files and from placement rules
// that stretch a window; a window far larger than any screen would only take memory.
inline constexpr int kMaxWindowExtent = 8192;

// The client size of a stored window size: the frame allowance taken off, each side kept within
// 0 .. kMaxWindowExtent.
QSize ClientSizeOf(std::int32_t storedWidth, std::int32_t storedHeight, TFormBorderStyle style);

// The screens as the windowing system reports them: the primary screen, its available area as
// the work area, and every screen. Empty rectangles when there is no screen.
TScreenRects CurrentScreenRects();

}  // namespace ks
