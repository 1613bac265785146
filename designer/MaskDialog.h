#pragma once
// The edit mask dialog ("Mask") of MaskEdit objects: the mask typed or taken from a sample.
#include <QString>

#include "designer/OkCancelDialog.h"

class QLineEdit;
class QListWidget;

namespace ks {

class TMaskForm final : public TOkCancelDialog {
  Q_OBJECT

 public:
  TMaskForm(const QString& mask, QWidget* parent = nullptr);
  QLineEdit* MaskEdit() const { return mask_; }
  QListWidget* Samples() const { return samples_; }

 private:
  QLineEdit* mask_;
  QListWidget* samples_;
};

// The samples in the order the list shows them: what each shows and its mask.
struct TMaskSample {
  const char* Shown;
  const char* Mask;
};
extern const TMaskSample kMaskSamples[8];

// True on OK when the mask differs from `mask`, which is then the new one.
bool EditMask(QString& mask, QWidget* parent = nullptr);

}  // namespace ks
