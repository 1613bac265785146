/*
 * Converts between date-time numbers and Qt dates and times, and builds and runs the two date
 * dialogs. SelectDate and SelectDateTime decode the current value and preset a dialog with it,
 * using today when the date is invalid. They run the dialog modally and compose a new value from
 * the pickers only when OK was pressed and something differs. The caller's value is written only
 * after composing succeeds.
 */
#include "designer/DateDialogs.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/DateFormat.h"

namespace ks {

QDate DateOfDateTime(TDateTime value) {
  TDateTimeParts parts;
  // A number that does not decode gives a null QDate, which callers test with isValid.
  if (!TryDecodeDateTime(value, parts)) return {};
  return QDate(parts.Year, parts.Month, parts.Day);
}

QTime TimeOfDateTime(TDateTime value) {
  TDateTimeParts parts;
  // Midnight rather than an invalid time, so the time picker always gets a usable preset.
  if (!TryDecodeDateTime(value, parts)) return QTime(0, 0);
  return QTime(parts.Hour, parts.Minute, parts.Second, parts.Millisecond);
}

bool ComposeDateTime(QDate date, QTime time, TDateTime& value) {
  if (!date.isValid()) return false;
  // An invalid time counts as midnight, so only the date or the encoding can make composing fail.
  if (!time.isValid()) time = QTime(0, 0);
  TDateTimeParts parts;
  parts.Year = date.year();
  parts.Month = date.month();
  parts.Day = date.day();
  parts.Hour = time.hour();
  parts.Minute = time.minute();
  parts.Second = time.second();
  parts.Millisecond = time.msec();
  return TryEncodeDateTime(parts, value);
}

TSelectDateForm::TSelectDateForm(QDate date, QWidget* parent) : TDateDialogBase(parent) {
  setWindowTitle(QStringLiteral("Select Date"));
  auto* layout = new QVBoxLayout(this);
  calendar_ = new QCalendarWidget(this);
  calendar_->setGridVisible(true);
  // The calendar's range matches years 1 to 9999, the range the conversions accept.
  calendar_->setMinimumDate(QDate(1, 1, 1));
  calendar_->setMaximumDate(QDate(9999, 12, 31));
  if (date.isValid()) calendar_->setSelectedDate(date);
  layout->addWidget(calendar_);
  AddButtons();
}

TSelectDateTimeForm::TSelectDateTimeForm(int mode, QDate date, QTime time, QWidget* parent)
    : TDateDialogBase(parent) {
  setWindowTitle(QStringLiteral("Date Time"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  // Mode 1 gets no date picker and mode 0 no time picker; any other mode gets both.
  if (mode != 1) {
    date_ = new QDateEdit(this);
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    if (date.isValid()) date_->setDate(date);
    form->addRow(QStringLiteral("Date:"), date_);
  }
  if (mode != 0) {
    time_ = new QTimeEdit(this);
    time_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    time_->setTime(time.isValid() ? time : QTime(0, 0));
    form->addRow(QStringLiteral("Time:"), time_);
  }
  AddButtons();
}

bool SelectDate(TDateTime& value, QWidget* parent) {
  const QDate old = DateOfDateTime(value);
  // Today is shown when the value has no valid date; `old` stays invalid then, so any chosen day
  // counts as different.
  TSelectDateForm form(old.isValid() ? old : QDate::currentDate(), parent);
  form.exec();
  const QDate chosen = form.Calendar()->selectedDate();
  // The new value is composed into a copy, so a failure leaves the caller's value unchanged.
  TDateTime result = value;
  if (!form.Ok() || chosen == old || !ComposeDateTime(chosen, TimeOfDateTime(value), result))
    return false;
  value = result;
  return true;
}

bool SelectDateTime(int mode, TDateTime& value, QWidget* parent) {
  const QDate oldDate = DateOfDateTime(value);
  const QTime oldTime = TimeOfDateTime(value);
  TSelectDateTimeForm form(mode, oldDate.isValid() ? oldDate : QDate::currentDate(), oldTime,
                           parent);
  form.exec();
  if (!form.Ok()) return false;
  // A missing picker keeps the old part: mode 0 keeps the time of day, and mode 1 keeps the date.
  // In mode 1 an invalid old date makes composing fail, so the call returns false.
  const QDate date = form.DatePicker() ? form.DatePicker()->date() : oldDate;
  const QTime time = form.TimePicker() ? form.TimePicker()->time() : oldTime;
  TDateTime result = value;
  if ((date == oldDate && time == oldTime) || !ComposeDateTime(date, time, result)) return false;
  value = result;
  return true;
}

}  // namespace ks
