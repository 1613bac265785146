// The date and date-time dialogs over date-time numbers: the value comes back only when OK was
// pressed and the date or time differs, and a mode only changes the part it shows.
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "DialogScript.h"
#include "core/text/DateFormat.h"
#include "designer/DateDialogs.h"

namespace ks {
namespace {

using test::WhenShown;

// Each case is checked both ways: the number splits into the expected date and time, and composing
// that date and time gives the same number back. The integer part counts whole days from the date
// paired with 0.0, and the fraction is the part of a day, so 1.5 is one day later at 12:00.
TEST(DialogDate, NumbersAndCalendarDatesConvertBothWays) {
  struct Case {
    TDateTime value;
    QDate date;
    QTime time;
  };
  // -1.25 shows the split below zero. The date is day -1, and the 0.25 fraction is the time
  // counted forward from that day's midnight, 06:00. Composing subtracts it again: -1 - 0.25 =
  // -1.25.
  const Case cases[] = {
      {0.0, QDate(1899, 12, 30), QTime(0, 0)},
      {1.5, QDate(1899, 12, 31), QTime(12, 0)},
      {-1.25, QDate(1899, 12, 29), QTime(6, 0)},  // the time counts forward before the epoch
      {45291.75, QDate(2023, 12, 31), QTime(18, 0)},
      {-693593.0, QDate(1, 1, 1), QTime(0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateOfDateTime(c.value), c.date) << c.value;
    EXPECT_EQ(TimeOfDateTime(c.value), c.time) << c.value;
    // back starts at an unrelated value, so a ComposeDateTime that wrote nothing would fail the
    // comparison.
    TDateTime back = 12345;
    ASSERT_TRUE(ComposeDateTime(c.date, c.time, back)) << c.value;
    EXPECT_DOUBLE_EQ(back, c.value);
  }
  // A number past the calendar's range gives an invalid date. An invalid date makes
  // ComposeDateTime return false and leaves its output as it was.
  EXPECT_FALSE(DateOfDateTime(3e6).isValid());
  TDateTime untouched = 7;
  EXPECT_FALSE(ComposeDateTime(QDate(), QTime(1, 0), untouched));
  EXPECT_EQ(untouched, 7);
}

TEST(DialogDate, SelectDateTrueOnlyOnOkWithAnotherDayAndKeepsTheTime) {
  const TDateTime start = 45291.75;  // 31 Dec 2023 18:00
  struct Case {
    QDate pick;
    bool ok;
    bool expected;
    TDateTime result;
  };
  // Picking another day moves by whole days and keeps the time fraction: two days later turns
  // 45291.75 into 45293.75. Picking the shown day returns false, and so does Cancel, and both
  // leave value at start.
  const Case cases[] = {
      {QDate(2023, 12, 31), true, false, start},
      {QDate(2024, 1, 2), true, true, 45293.75},
      {QDate(2024, 1, 2), false, false, start},
  };
  for (const Case& c : cases) {
    TDateTime value = start;
    WhenShown<TSelectDateForm>([&c](TSelectDateForm& form) {
      EXPECT_EQ(form.windowTitle(), QStringLiteral("Select Date"));
      EXPECT_EQ(form.Calendar()->selectedDate(), QDate(2023, 12, 31));
      form.Calendar()->setSelectedDate(c.pick);
      (c.ok ? form.OkButton() : form.CancelButton())->click();
    });
    EXPECT_EQ(SelectDate(value, nullptr), c.expected) << c.pick.toString().toStdString();
    EXPECT_DOUBLE_EQ(value, c.result);
  }
}

// Finds the text of the form-layout label beside a picker. It goes from the picker's parent widget
// to the first item of that widget's layout, which must be a QFormLayout. An empty string means
// one of the casts or lookups found nothing.
QString LabelFor(QWidget* field) {
  auto* layout = field ? qobject_cast<QFormLayout*>(field->parentWidget()->layout()->itemAt(0)->layout())
                       : nullptr;
  auto* label = layout ? qobject_cast<QLabel*>(layout->labelForField(field)) : nullptr;
  return label ? label->text() : QString();
}

TEST(DialogDate, SelectDateTimeChangesOnlyThePartsItsModeShows) {
  const TDateTime start = 45291.75;  // 31 Dec 2023 18:00
  struct Case {
    int mode;
    std::optional<QDate> date;
    std::optional<QTime> time;
    bool ok;
    bool expected;
    TDateTime result;
  };
  // Mode 0 shows only the date picker, mode 1 only the time picker, and mode 2 both. A new date
  // keeps the time fraction: the first day of the new year gives 45292.75. A new time keeps the
  // day: 06:00 gives 45291.25. Setting the time to the value it already shows counts as no change.
  const Case cases[] = {
      {0, std::nullopt, std::nullopt, true, false, start},
      {0, QDate(2024, 1, 1), std::nullopt, true, true, 45292.75},
      {1, std::nullopt, QTime(18, 0), true, false, start},
      {1, std::nullopt, QTime(6, 0), true, true, 45291.25},
      {2, QDate(2023, 12, 30), QTime(12, 0), true, true, 45290.5},
      {2, std::nullopt, QTime(0, 0), true, true, 45291.0},
      {2, QDate(2024, 1, 1), QTime(6, 0), false, false, start},
  };
  for (const Case& c : cases) {
    TDateTime value = start;
    WhenShown<TSelectDateTimeForm>([&c](TSelectDateTimeForm& form) {
      EXPECT_EQ(form.windowTitle(), QStringLiteral("Date Time"));
      EXPECT_EQ(form.DatePicker() != nullptr, c.mode != 1);
      EXPECT_EQ(form.TimePicker() != nullptr, c.mode != 0);
      if (form.DatePicker()) {
        EXPECT_EQ(LabelFor(form.DatePicker()), QStringLiteral("Date:"));
        EXPECT_EQ(form.DatePicker()->date(), QDate(2023, 12, 31));
      }
      if (form.TimePicker()) {
        EXPECT_EQ(LabelFor(form.TimePicker()), QStringLiteral("Time:"));
        EXPECT_EQ(form.TimePicker()->time(), QTime(18, 0));
      }
      if (c.date) form.DatePicker()->setDate(*c.date);
      if (c.time) form.TimePicker()->setTime(*c.time);
      (c.ok ? form.OkButton() : form.CancelButton())->click();
    });
    EXPECT_EQ(SelectDateTime(c.mode, value, nullptr), c.expected) << "mode " << c.mode;
    EXPECT_DOUBLE_EQ(value, c.result) << "mode " << c.mode;
  }
}

// Milliseconds the pickers do not show survive an OK without an edit.
TEST(DialogDate, OkWithoutAnEditKeepsAValueWithMilliseconds) {
  // 18 hours and 1.5 seconds after midnight. Composing the shown time back would drop the half
  // second, so an untouched OK must return false. It must also keep the value bit for bit, which
  // is why EXPECT_EQ is used and not EXPECT_DOUBLE_EQ.
  const TDateTime start = 45291.0 + (3600.0 * 18 + 1.5) / 86400.0;  // 18:00:01.500
  for (int mode : {0, 1, 2}) {
    TDateTime value = start;
    WhenShown<TSelectDateTimeForm>([](TSelectDateTimeForm& form) { form.OkButton()->click(); });
    EXPECT_FALSE(SelectDateTime(mode, value, nullptr)) << mode;
    EXPECT_EQ(value, start);
  }
}

}  // namespace
}  // namespace ks
