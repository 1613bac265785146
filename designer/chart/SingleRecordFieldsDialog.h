#pragma once
// The single-record fields dialog ("Single Record Fields"): the fields of the current record that
// a series plots, picked from the data set's fields and kept as one text joined with ";".
#include <string>
#include <vector>

#include "designer/OkCancelDialog.h"

class QListWidget;
class QPushButton;

namespace ks {

class TChartSingleRecordFieldsForm final : public TOkCancelDialog {
  Q_OBJECT

 public:
  TChartSingleRecordFieldsForm(const std::vector<std::u16string>& fieldNames,
                               std::u16string_view fields, QWidget* parent = nullptr);

  QListWidget* Available() const { return available_; }
  QListWidget* Selected() const { return selected_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* AddAllButton() const { return addAll_; }
  QPushButton* RemoveButton() const { return remove_; }
  QPushButton* RemoveAllButton() const { return removeAll_; }

  // The selected names joined with ";".
  std::u16string Fields() const;

 private:
  // Moves the selected entries (or all) of `from` to the end of `to`.
  static void Move(QListWidget& from, QListWidget& to, bool all);

  QListWidget* available_;
  QListWidget* selected_;
  QPushButton* add_;
  QPushButton* addAll_;
  QPushButton* remove_;
  QPushButton* removeAll_;
};

// `fields` starts as the stored list: its names that the data set still has are selected, in
// their order. True on OK when the new list differs, which `fields` then holds.
bool GetChartSingleRecordFields(const std::vector<std::u16string>& fieldNames,
                                std::u16string& fields, QWidget* parent = nullptr);

}  // namespace ks
