// A form's frame settings as Qt window flags, fixed sizes and the frame that stored sizes hold.
#include <gtest/gtest.h>

#include "player/WindowStyle.h"

namespace ks {
namespace {

// The cases show how the flags are chosen. bsNone is frameless whatever the icons. Without
// biSystemMenu a framed window gets only a title. The help button shows only where neither
// minimise nor maximise is offered: in dialogs, in tool windows, or with the system menu alone.
// fsStayOnTop adds its hint to any frame.
TEST(WindowStyle, BorderStylesAndIconsGiveTheirFlags) {
  const TBorderIcons all{biSystemMenu, biMinimize, biMaximize, biHelp};
  const TBorderIcons noMenu{biMinimize, biMaximize};
  const TBorderIcons helpOnly{biSystemMenu, biHelp};
  struct Case {
    const char* what;
    TFormBorderStyle style;
    TBorderIcons icons;
    TFormStyle formStyle;
    Qt::WindowFlags want;
  };
  // Every framed style starts from a customised title bar; the other hints are added to it.
  const Qt::WindowFlags titled = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  const Qt::WindowFlags menu = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  const Qt::WindowFlags minMax = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
  const Case cases[] = {
      {"no frame", bsNone, all, fsNormal, Qt::Window | Qt::FramelessWindowHint},
      {"sizeable", bsSizeable, all, fsNormal, Qt::Window | titled | menu | minMax},
      {"single", bsSingle, all, fsNormal, Qt::Window | titled | menu | minMax},
      {"without the system menu only a title", bsSizeable, noMenu, fsNormal, Qt::Window | titled},
      {"dialogs have no min and max, so help shows", bsDialog, all, fsNormal,
       Qt::Dialog | titled | menu | Qt::WindowContextHelpButtonHint},
      {"help beside min and max does not show", bsSizeable, all, fsNormal,
       Qt::Window | titled | menu | minMax},
      {"help alone shows", bsSizeable, helpOnly, fsNormal,
       Qt::Window | titled | menu | Qt::WindowContextHelpButtonHint},
      {"tool window", bsToolWindow, all, fsNormal,
       Qt::Tool | titled | menu | Qt::WindowContextHelpButtonHint},
      {"sizeable tool window on top", bsSizeToolWin, TBorderIcons{biSystemMenu}, fsStayOnTop,
       Qt::Tool | titled | menu | Qt::WindowStaysOnTopHint},
      {"frameless on top", bsNone, {}, fsStayOnTop,
       Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormWindowFlags(c.style, c.icons, c.formStyle), c.want) << c.what;
}

// Only single, dialog and tool-window borders fix the size; sizeable, sizeable-tool and frameless
// forms may be resized.
TEST(WindowStyle, ClientSizeIsTheStoredSizeLessTheFrameAndBounded) {
  EXPECT_FALSE(HasFixedSize(bsSizeable));
  EXPECT_FALSE(HasFixedSize(bsSizeToolWin));
  EXPECT_FALSE(HasFixedSize(bsNone));
  EXPECT_TRUE(HasFixedSize(bsSingle));
  EXPECT_TRUE(HasFixedSize(bsDialog));
  EXPECT_TRUE(HasFixedSize(bsToolWindow));

  struct Case {
    std::int32_t w, h;
    TFormBorderStyle style;
    QSize want;
  };
  // The frame is subtracted and the result is clamped to 0..kMaxWindowExtent. A frameless form
  // keeps 689 x 480 as stored, and negative extents become 0. The last case shows a sizeable frame
  // taking 51 from the height (100 becomes 49), and the lowest int width gives 0 rather than
  // wrapping.
  const Case cases[] = {
      {689, 480, bsSizeable, QSize(kNewFormClientWidth, kNewFormClientHeight)},
      {689, 480, bsNone, QSize(689, 480)},
      {5, 20, bsDialog, QSize(0, 0)},  // smaller than the frame
      {-100, 300, bsNone, QSize(0, 300)},
      {2000000000, 2147483647, bsSizeable, QSize(kMaxWindowExtent, kMaxWindowExtent)},
      {-2147483647 - 1, 100, bsSizeable, QSize(0, 49)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClientSizeOf(c.w, c.h, c.style), c.want) << c.w << " x " << c.h;
}

}  // namespace
}  // namespace ks
