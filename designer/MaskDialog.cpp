/*
 * Shows the current mask in an edit with a list of sample masks beside it; clicking a sample
 * replaces the edit's text with that sample's mask. `EditMask` runs the dialog modally and writes
 * the text back only on OK with a changed mask.
 */
#include "designer/MaskDialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace ks {

// Each list row is the sample of the same index, because the constructor adds the samples in array
// order.
const TMaskSample kMaskSamples[8] = {
    {"Phone:  (415)555-1212", "!\\(999\\)000-0000;1;_"},
    {"Extension: 15450", "!99999;1;_"},
    {"Social Security: 555-55-5555", "000\\-00\\-0000;1;_"},
    {"Short Zip Code: 90504", "00000;1;_"},
    {"Long Zip Code: 90504-0000", "00000\\-9999;1;_"},
    {"Date: 06-27-99", "!99/99/00;1;_"},
    {"Long Time: 09:05:15PM", "!90:00:00>LL;1;_"},
    {"Short Time: 13:45", "!90:00;1;_"},
};

TMaskForm::TMaskForm(const QString& mask, QWidget* parent) : TOkCancelDialog(parent) {
  setWindowTitle(QStringLiteral("Mask"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  mask_ = new QLineEdit(mask, this);
  form->addRow(QStringLiteral("Mask:"), mask_);
  samples_ = new QListWidget(this);
  for (const TMaskSample& sample : kMaskSamples) samples_->addItem(QString::fromLatin1(sample.Shown));
  form->addRow(QStringLiteral("Samples:"), samples_);
  layout->addLayout(form);
  connect(samples_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int row = samples_->row(item);
    // The bounds check skips a row of -1, which `row` returns for an item not in the list.
    if (row >= 0 && row < static_cast<int>(std::size(kMaskSamples)))
      mask_->setText(QString::fromLatin1(kMaskSamples[row].Mask));
  });
  AddButtons();
  resize(360, 300);
}

bool EditMask(QString& mask, QWidget* parent) {
  TMaskForm form(mask, parent);
  form.exec();
  // Retyping the same mask counts as no change.
  if (!form.Ok() || form.MaskEdit()->text() == mask) return false;
  mask = form.MaskEdit()->text();
  return true;
}

}  // namespace ks
