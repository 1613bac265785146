#pragma once
// The date dialog (a month calendar) and the date-time dialog (a date picker, a time picker or
// both) over date-time numbers: days since 30 December 1899, the fraction the time of day.
#include <QDate>
#include "designer/OkCancelDialog.h"
#include <QTime>

#include "core/model/Enums.h"

class QCalendarWidget;
class QDateTimeEdit;
class QPushButton;

namespace ks {

// The calendar date and the time of day (to the millisecond) of a date-time number; an invalid
// date and midnight for a number outside years 1 to 9999.
QDate DateOfDateTime(TDateTime value);
QTime TimeOfDateTime(TDateTime value);
// The number of a date and a time of day; false for an invalid date.
bool ComposeDateTime(QDate date, QTime time, TDateTime& value);

// Buttons and the Ok flag the two dialogs share.
class TDateDialogBase : public TOkCancelDialog {
  Q_OBJECT

 protected:
  explicit TDateDialogBase(QWidget* parent) : TOkCancelDialog(parent) {}
};

class TSelectDateForm final : public TDateDialogBase {
  Q_OBJECT

 public:
  TSelectDateForm(QDate date, QWidget* parent = nullptr);
  QCalendarWidget* Calendar() const { return calendar_; }

 private:
  QCalendarWidget* calendar_;
};

class TSelectDateTimeForm final : public TDateDialogBase {
  Q_OBJECT

 public:
  // Mode 0 a date picker, 1 a time picker, 2 both; any other value counts as 2.
  TSelectDateTimeForm(int mode, QDate date, QTime time, QWidget* parent = nullptr);
  // Null in the modes without them.
  QDateTimeEdit* DatePicker() const { return date_; }
  QDateTimeEdit* TimePicker() const { return time_; }

 private:
  QDateTimeEdit* date_ = nullptr;
  QDateTimeEdit* time_ = nullptr;
};

// Caption "Select Date". Returns true only when OK was pressed on another day; the value then
// takes that day and keeps its time of day.
bool SelectDate(TDateTime& value, QWidget* parent);

// Caption "Date Time". Mode 0 changes the date, mode 1 the time of day, mode 2 both. Returns true
// only when OK was pressed and the date or the time differs; the value is then written.
bool SelectDateTime(int mode, TDateTime& value, QWidget* parent);

}  // namespace ks
