// The grid size dialog: the value comes back only when OK was pressed and a value changed, and
// each step stays within 2 to 99.
#include <QPushButton>
#include <QSpinBox>

#include "DialogScript.h"
#include "designer/GridSizeDialog.h"

namespace ks {
namespace {

using test::PressKey;
using test::WhenShown;

// The five ways the dialog can end. Only OkButton and EnterKey accept it.
enum class TClose { OkButton, CancelButton, EnterKey, EscapeKey, CloseBox };

TEST(DialogGridSize, TrueOnlyWhenOkAndAValueDiffers) {
  struct Case {
    int setX, setY;
    TClose close;
    bool expected;
    int resultX, resultY;
  };
  // x and y start at 8. Values come back only when the dialog is accepted, and accepting unchanged
  // values returns false.
  const Case cases[] = {
      {8, 8, TClose::OkButton, false, 8, 8},      // nothing changed
      {12, 8, TClose::OkButton, true, 12, 8},     // X only
      {8, 3, TClose::OkButton, true, 8, 3},       // Y only
      {20, 30, TClose::EnterKey, true, 20, 30},   // Enter presses OK
      {20, 30, TClose::CancelButton, false, 8, 8},
      {20, 30, TClose::EscapeKey, false, 8, 8},
      {20, 30, TClose::CloseBox, false, 8, 8},
  };
  for (const Case& c : cases) {
    int x = 8, y = 8;
    WhenShown<TGridSizeForm>([&c](TGridSizeForm& form) {
      EXPECT_EQ(form.windowTitle(), QStringLiteral("Grid Size"));
      EXPECT_EQ(form.SpinX()->value(), 8);
      form.SpinX()->setValue(c.setX);
      form.SpinY()->setValue(c.setY);
      switch (c.close) {
        case TClose::OkButton: form.OkButton()->click(); break;
        case TClose::CancelButton: form.CancelButton()->click(); break;
        // Return in a spin box reaches the dialog's default button, so it accepts like OK.
        case TClose::EnterKey: PressKey(form.SpinY(), Qt::Key_Return); break;
        case TClose::EscapeKey: PressKey(form.SpinX(), Qt::Key_Escape); break;
        case TClose::CloseBox: form.close(); break;
      }
    });
    EXPECT_EQ(EditGridSize(x, y, nullptr), c.expected) << int(c.close) << " " << c.setX;
    EXPECT_EQ(x, c.resultX);
    EXPECT_EQ(y, c.resultY);
  }
}

TEST(DialogGridSize, AcceptsTwoToNinetyNineOnly) {
  struct Case {
    int typed, kept;
  };
  // QSpinBox clamps setValue to its range, so 1, 0 and -5 become 2 and 100 becomes 99. Every kept
  // value differs from the starting 10, which is why EditGridSize is expected to return true in
  // every case.
  const Case cases[] = {{2, 2}, {99, 99}, {1, 2}, {0, 2}, {100, 99}, {-5, 2}};
  for (const Case& c : cases) {
    int x = 10, y = 10;
    WhenShown<TGridSizeForm>([&c](TGridSizeForm& form) {
      form.SpinX()->setValue(c.typed);
      form.SpinY()->setValue(c.typed);
      form.OkButton()->click();
    });
    EXPECT_TRUE(EditGridSize(x, y, nullptr));
    EXPECT_EQ(x, c.kept) << c.typed;
    EXPECT_EQ(y, c.kept) << c.typed;
  }
}

}  // namespace
}  // namespace ks
