/*
 * Shows a modal dialog with one check box for each of the low thirteen bits of a 16-bit grid
 * option set. The constructor sets each box from its bit. Options() starts from the stored value,
 * so bits 13 to 15 pass through untouched, and then sets or clears each of the thirteen.
 * EditDBGridOptions runs the dialog and writes the result back only on OK.
 */
#include "designer/database/GridOptionsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

namespace {

// Index n labels bit n, so changing the order changes which bit each box controls.
constexpr std::array<const char*, kGridOptionCount> kOptionNames{
    "Editing",      "Always Show Editor", "Titles",       "Indicator",
    "Column Resize", "Column Lines",      "Row Lines",    "Tabs",
    "Row Select",   "Always Show Selection", "Confirm Delete", "Cancel On Exit",
    "Multi Select"};

}  // namespace

TDBGridOptionsForm::TDBGridOptionsForm(std::int16_t options, QWidget* parent)
    : QDialog(parent), options_(options) {
  setWindowTitle(QStringLiteral("DBGrid Options"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (int bit = 0; bit < kGridOptionCount; ++bit) {
    auto* check = new QCheckBox(QString::fromLatin1(kOptionNames[std::size_t(bit)]), this);
    check->setChecked((static_cast<unsigned>(options) >> bit) & 1u);
    // Seven rows per column. Bit 8 lands in row 1 of column 1, so the thirteen boxes fill two
    // columns of 7 and 6.
    grid->addWidget(check, bit % 7, bit / 7);
    checks_[std::size_t(bit)] = check;
  }
  layout->addLayout(grid);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::int16_t TDBGridOptionsForm::Options() const {
  // The cast through uint16_t keeps the raw bit pattern of a negative value: -1 becomes 0xFFFF, so
  // its upper three bits come back unchanged.
  unsigned bits = static_cast<std::uint16_t>(options_);
  for (int bit = 0; bit < kGridOptionCount; ++bit) {
    if (checks_[std::size_t(bit)]->isChecked())
      bits |= 1u << bit;
    else
      bits &= ~(1u << bit);
  }
  return static_cast<std::int16_t>(bits);
}

bool EditDBGridOptions(std::int16_t& options, QWidget* parent) {
  TDBGridOptionsForm form(options, parent);
  if (form.exec() != QDialog::Accepted) return false;
  options = form.Options();
  return true;
}

}  // namespace ks
