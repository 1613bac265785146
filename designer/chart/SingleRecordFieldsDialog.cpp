/*
 * Shows the data set's field names split into an available list and a selected list, with buttons
 * that move entries between them. The constructor parses the stored ";"-joined text to seed the
 * selected list and puts every other field name in the available one. Move shifts entries, Fields
 * rejoins the selected ones, and GetChartSingleRecordFields runs the dialog and writes the text
 * back only when it differs.
 */
#include "designer/chart/SingleRecordFieldsDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "designer/chart/ChartControls.h"

namespace ks {

TChartSingleRecordFieldsForm::TChartSingleRecordFieldsForm(
    const std::vector<std::u16string>& fieldNames, std::u16string_view fields, QWidget* parent)
    : TOkCancelDialog(parent) {
  setWindowTitle(QStringLiteral("Single Record Fields"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  available_ = new QListWidget(this);
  selected_ = new QListWidget(this);
  for (QListWidget* list : {available_, selected_})
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* buttons = new QVBoxLayout;
  add_ = new QPushButton(QStringLiteral(">"), this);
  addAll_ = new QPushButton(QStringLiteral(">>"), this);
  remove_ = new QPushButton(QStringLiteral("<"), this);
  removeAll_ = new QPushButton(QStringLiteral("<<"), this);
  buttons->addStretch();
  for (QPushButton* b : {add_, addAll_, remove_, removeAll_}) {
    // Off so that Enter does not press a move button that has focus.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  grid->addWidget(new QLabel(QStringLiteral("Available:"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Selected:"), this), 0, 2);
  grid->addWidget(available_, 1, 0);
  grid->addLayout(buttons, 1, 1);
  grid->addWidget(selected_, 1, 2);
  layout->addLayout(grid);
  AddButtons();

  // Stored names the data set no longer has are dropped.
  std::vector<std::u16string> chosen;
  std::size_t start = 0;
  // Using <= lets the piece after the last ";" be read. When that piece ends the text, start
  // becomes size + 1 and the loop stops. For "A;;B" with fields {A, C}, the pieces are "A", "" and
  // "B", and only A is chosen.
  while (start <= fields.size()) {
    std::size_t end = fields.find(u';', start);
    if (end == std::u16string_view::npos) end = fields.size();
    const std::u16string name(fields.substr(start, end - start));
    if (!name.empty() && std::find(fieldNames.begin(), fieldNames.end(), name) != fieldNames.end())
      chosen.push_back(name);
    start = end + 1;
  }
  for (const std::u16string& name : chosen) selected_->addItem(ChartText(name));
  for (const std::u16string& name : fieldNames)
    if (std::find(chosen.begin(), chosen.end(), name) == chosen.end())
      available_->addItem(ChartText(name));

  connect(add_, &QPushButton::clicked, this, [this] { Move(*available_, *selected_, false); });
  connect(addAll_, &QPushButton::clicked, this, [this] { Move(*available_, *selected_, true); });
  connect(remove_, &QPushButton::clicked, this, [this] { Move(*selected_, *available_, false); });
  connect(removeAll_, &QPushButton::clicked, this,
          [this] { Move(*selected_, *available_, true); });
}

void TChartSingleRecordFieldsForm::Move(QListWidget& from, QListWidget& to, bool all) {
  // The row advances only when nothing was taken, since takeItem moves the following rows up by
  // one.
  for (int row = 0; row < from.count();) {
    if (all || from.item(row)->isSelected()) {
      QListWidgetItem* item = from.takeItem(row);
      // Cleared so moved entries do not arrive selected in the other list.
      item->setSelected(false);
      to.addItem(item);
    } else {
      ++row;
    }
  }
}

std::u16string TChartSingleRecordFieldsForm::Fields() const {
  std::u16string joined;
  for (int row = 0; row < selected_->count(); ++row) {
    if (row > 0) joined += u';';
    joined += ChartText(selected_->item(row)->text());
  }
  return joined;
}

bool GetChartSingleRecordFields(const std::vector<std::u16string>& fieldNames,
                                std::u16string& fields, QWidget* parent) {
  TChartSingleRecordFieldsForm form(fieldNames, fields, parent);
  form.exec();
  if (!form.Ok()) return false;
  const std::u16string chosen = form.Fields();
  // Comparing with the stored text also catches dropped names. Stored "A;X" with X gone reopens as
  // "A", so OK alone returns true and writes "A".
  if (chosen == fields) return false;
  fields = chosen;
  return true;
}

}  // namespace ks
