// The pen, brush and frame dialogs: values come back only on OK after a change; the colour box's
// "Custom" entry asks for a colour; the frame's style passes through and a width stored outside
// the spin edit's range survives an OK without change.
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include "DialogScript.h"
#include "designer/ColorBox.h"
#include "designer/PenBrushDialogs.h"
#include "designer/Prompts.h"
#include "designer/ReportFrameDialog.h"

namespace ks {
namespace {

using test::WhenShown;

void ChooseColor(TColorBox& box, const QString& name) {
  // setCurrentIndex alone does not emit activated, which Qt sends only for user choices. Emitting
  // it by hand makes the box react as to a pick, for example asking for a colour on "Custom". The
  // ASSERT ends the helper early when the name is not in the list.
  const int index = box.findText(name);
  ASSERT_GE(index, 0) << name.toStdString();
  box.setCurrentIndex(index);
  emit box.activated(index);
}

TEST(DialogPenBrush, PenValuesComeBackOnlyOnOkAfterAChange) {
  struct Case {
    const char* edit;  // "", "color", "custom", "customCancelled", "style", "width"
    bool ok;
    bool expected;
    TColor color;
    int style;
    int width;
  };
  // Every case starts from colour 0x0000FF, style 2 and width 3, which the form shows as "Red" and
  // "Dot". The choice "Clear" is stored as style 5, and the oversized width is clamped to 9999.
  const Case cases[] = {
      {"", true, false, 0x0000FF, 2, 3},
      {"color", true, true, 0x800000, 2, 3},           // Navy
      {"custom", true, true, 0x123456, 2, 3},          // asked through the prompts
      {"customCancelled", true, false, 0x0000FF, 2, 3},
      {"style", true, true, 0x0000FF, 5, 3},
      {"width", true, true, 0x0000FF, 2, 9999},
      {"style", false, false, 0x0000FF, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    TScriptedPrompts prompts;
    // Only the "custom" case queues an answer for the colour prompt.
    if (std::string_view(c.edit) == "custom") prompts.Colors = {0x123456};
    TColor color = 0x0000FF;
    int style = 2;
    int width = 3;
    WhenShown<TChartPenForm>([&c](TChartPenForm& form) {
      EXPECT_EQ(form.windowTitle(), QStringLiteral("Chart Axis"));
      EXPECT_EQ(form.ColorBox()->currentText(), QStringLiteral("Red"));
      EXPECT_EQ(form.StyleBox()->currentText(), QStringLiteral("Dot"));
      const std::string_view edit = c.edit;
      if (edit == "color") ChooseColor(*form.ColorBox(), QStringLiteral("Navy"));
      if (edit == "custom" || edit == "customCancelled") {
        ChooseColor(*form.ColorBox(), QStringLiteral("Custom"));
        EXPECT_EQ(form.ColorBox()->currentText(),
                  edit == "custom" ? QStringLiteral("Custom") : QStringLiteral("Red"));
      }
      if (edit == "style") form.StyleBox()->setCurrentText(QStringLiteral("Clear"));
      if (edit == "width") form.WidthEdit()->setValue(100000);  // limited to 9999
      (c.ok ? form.OkButton() : form.CancelButton())->click();
    });
    EXPECT_EQ(EditChartPen(color, style, width, QStringLiteral("Chart Axis"), prompts),
              c.expected);
    EXPECT_EQ(color, c.color);
    EXPECT_EQ(style, c.style);
    EXPECT_EQ(width, c.width);
  }
}

TEST(DialogPenBrush, BrushStylesAreStoredInTheirListOrder) {
  TScriptedPrompts prompts;
  int style = 0;
  TColor color = clWhite;
  // Eight styles are listed, and "DiagCross" is stored as 7, its position in that list.
  WhenShown<TChartBrushForm>([](TChartBrushForm& form) {
    EXPECT_EQ(form.StyleBox()->count(), 8);
    form.StyleBox()->setCurrentText(QStringLiteral("DiagCross"));
    ChooseColor(*form.ColorBox(), QStringLiteral("Lime"));
    form.OkButton()->click();
  });
  EXPECT_TRUE(EditChartBrush(style, color, QStringLiteral("Brush"), prompts));
  EXPECT_EQ(style, 7);
  EXPECT_EQ(color, 0x00FF00);

  // An OK with the values just stored, and no edit, counts as no change.
  WhenShown<TChartBrushForm>([](TChartBrushForm& form) { form.OkButton()->click(); });
  EXPECT_FALSE(EditChartBrush(style, color, QStringLiteral("Brush"), prompts));
}

TEST(DialogReportFrame, TrueOnlyWhenAValueDiffersAndTheStylePassesThrough) {
  // The frame starts with a width of 0, below the spin edit's minimum. A plain OK must not clamp
  // it, or the frame would differ from start and the call would return true.
  TReportFrame start;
  start.Style = 3;
  start.Width = 0;  // outside the spin edit's range: kept unless edited
  start.DrawTop = true;
  struct Case {
    const char* edit;
    bool expected;
  };
  for (const Case& c : {Case{"", false}, Case{"toggleTwice", false}, Case{"left", true},
                        Case{"width", true}, Case{"color", true}}) {
    SCOPED_TRACE(c.edit);
    TScriptedPrompts prompts;
    TReportFrame frame = start;
    WhenShown<TReportFrameForm>([&c](TReportFrameForm& form) {
      EXPECT_EQ(form.windowTitle(), QStringLiteral("Frame"));
      EXPECT_TRUE(form.DrawTop()->isChecked());
      const std::string_view edit = c.edit;
      // Two clicks return the box to its starting state, so the result is compared by value, not
      // by whether a click happened.
      if (edit == "toggleTwice") {
        form.DrawBottom()->click();
        form.DrawBottom()->click();
      }
      if (edit == "left") form.DrawLeft()->click();
      if (edit == "width") form.WidthEdit()->setValue(4);
      if (edit == "color") ChooseColor(*form.ColorBox(), QStringLiteral("Gray"));
      form.OkButton()->click();
    });
    EXPECT_EQ(EditReportFrame(frame, prompts), c.expected);
    EXPECT_EQ(frame.Style, 3);
    if (!c.expected) {
      // Here the whole frame, width 0 included, must equal start.
      EXPECT_EQ(frame, start);
    }
  }
}

}  // namespace
}  // namespace ks
