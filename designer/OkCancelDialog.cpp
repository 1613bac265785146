/*
 * Gives the small modal dialogs their OK/Cancel row. OK sets the flag that Ok() reads before
 * accepting, while Cancel only rejects.
 */
#include "designer/OkCancelDialog.h"

#include <QBoxLayout>
#include <QPushButton>

namespace ks {

TOkCancelDialog::TOkCancelDialog(QWidget* parent) : QDialog(parent) { setModal(true); }

void TOkCancelDialog::AddButtons() {
  auto* row = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  ok_->setDefault(true);
  row->addStretch();
  row->addWidget(ok_);
  row->addWidget(cancel_);
  // This assumes the subclass has already set a box layout on the dialog, so AddButtons must come
  // after that layout is built.
  static_cast<QBoxLayout*>(layout())->addLayout(row);
  connect(ok_, &QPushButton::clicked, this, [this] {
    ok_pressed_ = true;
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace ks
