#pragma once
// The field picker ("Select Fields"): several of an open data set's field names, in list order.
#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace ks {

class TSelectFieldsForm final : public QDialog {
  Q_OBJECT

 public:
  explicit TSelectFieldsForm(const QStringList& fieldNames, QWidget* parent = nullptr);
  // The selected names in list order.
  QStringList Selected() const;
  // Closes with OK when at least one line is selected (what OK and a double click do).
  void TryAccept();

  QListWidget* List() const { return list_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  QListWidget* list_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// Lets the user pick among `fieldNames` (the fields of an open data set); false when cancelled.
bool SelectFields(const QStringList& fieldNames, QStringList& chosen, QWidget* parent = nullptr);

}  // namespace ks
