// The edit mask dialog: a click on a sample puts its mask into the edit; the mask comes back only
// on OK when it differs from the one passed in.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "DialogScript.h"
#include "designer/MaskDialog.h"

namespace ks {
namespace {

using test::WhenShown;

TEST(DialogMask, SamplesFillTheEditAndOnlyAChangedMaskComesBack) {
  struct Case {
    int sample;      // -1: none clicked
    QString typed;   // typed after the sample, when not empty
    bool ok;
    bool expected;
    QString result;
  };
  const QString start = QStringLiteral("00000;1;_");
  const Case cases[] = {
      {-1, {}, true, false, start},
      {3, {}, true, false, start},  // "Short Zip Code" is the mask passed in
      {0, {}, true, true, QStringLiteral("!\\(999\\)000-0000;1;_")},
      {6, {}, true, true, QStringLiteral("!90:00:00>LL;1;_")},
      {-1, QStringLiteral("999"), true, true, QStringLiteral("999")},
      {0, {}, false, false, start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample);
    QString mask = start;
    WhenShown<TMaskForm>([&c](TMaskForm& form) {
      EXPECT_EQ(form.windowTitle(), QStringLiteral("Mask"));
      ASSERT_EQ(form.Samples()->count(), 8);
      EXPECT_EQ(form.Samples()->item(0)->text(), QStringLiteral("Phone:  (415)555-1212"));
      if (c.sample >= 0) {
        QListWidgetItem* item = form.Samples()->item(c.sample);
        emit form.Samples()->itemClicked(item);
      }
      if (!c.typed.isEmpty()) form.MaskEdit()->setText(c.typed);
      (c.ok ? form.OkButton() : form.CancelButton())->click();
    });
    EXPECT_EQ(EditMask(mask), c.expected);
    EXPECT_EQ(mask, c.result);
  }
}

}  // namespace
}  // namespace ks
