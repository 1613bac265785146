/*
 * Builds the pen and brush dialogs on a shared base that counts a change only after the controls
 * are filled. It also provides the two entry functions, which run a dialog and write the values
 * back. Styles are stored as list positions, so the name lists define the stored numbers. A stored
 * style with no entry leaves the list unselected, and that style is then kept unchanged.
 */
#include "designer/PenBrushDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "designer/ColorBox.h"
#include "designer/Prompts.h"

namespace ks {

// Positions 0 to 6 are the stored pen style numbers, since the selected index is written back as
// the style.
const QStringList& PenStyleNames() {
  static const QStringList names{QStringLiteral("Solid"),      QStringLiteral("Dash"),
                                 QStringLiteral("Dot"),        QStringLiteral("DashDot"),
                                 QStringLiteral("DashDotDot"), QStringLiteral("Clear"),
                                 QStringLiteral("InsideFrame")};
  return names;
}

const QStringList& BrushStyleNames() {
  static const QStringList names{QStringLiteral("Solid"),     QStringLiteral("Clear"),
                                 QStringLiteral("Horizontal"), QStringLiteral("Vertical"),
                                 QStringLiteral("FDiagonal"), QStringLiteral("BDiagonal"),
                                 QStringLiteral("Cross"),     QStringLiteral("DiagCross")};
  return names;
}

namespace {

// A style list preset with `style`; a stored style outside the list shows no entry.
QComboBox* StyleList(const QStringList& names, int style, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->addItems(names);
  // Any style outside 0 to size-1, negatives included, selects -1, so no name is shown.
  box->setCurrentIndex(style >= 0 && style < names.size() ? style : -1);
  return box;
}

}  // namespace

TStyleDialogBase::TStyleDialogBase(const QString& caption, QWidget* parent)
    : TOkCancelDialog(parent) {
  setWindowTitle(caption);
}

TColorBox* TStyleDialogBase::NewColorBox(IPrompts& prompts) {
  auto* box = new TColorBox(false, this);
  // The lambda keeps a reference to prompts, so prompts must outlive the colour box. The Edit
  // functions keep the form local to the call, which meets this.
  box->PickCustom = [&prompts](TColor& color) { return prompts.PickColor(color); };
  // Colour changes count through MarkChanged, so any ColorChosen emitted while the constructor
  // presets the colour is muted by showing_.
  connect(box, &TColorBox::ColorChosen, this, [this] { MarkChanged(); });
  return box;
}

TChartPenForm::TChartPenForm(TColor color, int style, int width, const QString& caption,
                             IPrompts& prompts, QWidget* parent)
    : TStyleDialogBase(caption, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  color_ = NewColorBox(prompts);
  color_->SetColor(color);
  style_ = StyleList(PenStyleNames(), style, this);
  width_ = new QSpinBox(this);
  // A stored width outside 1 to 9999 is clamped by the spin box. The clamped value is written back
  // only if the dialog returns true because of some change.
  width_->setRange(1, 9999);
  width_->setValue(width);
  form->addRow(QStringLiteral("Color:"), color_);
  form->addRow(QStringLiteral("Style:"), style_);
  form->addRow(QStringLiteral("Width:"), width_);
  layout->addLayout(form);
  connect(style_, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(); });
  connect(width_, &QSpinBox::valueChanged, this, [this] { MarkChanged(); });
  // This must come last, because AddButtons clears showing_ and the signals from the presets above
  // must still be muted.
  AddButtons();
}

TChartBrushForm::TChartBrushForm(int style, TColor color, const QString& caption,
                                 IPrompts& prompts, QWidget* parent)
    : TStyleDialogBase(caption, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  style_ = StyleList(BrushStyleNames(), style, this);
  color_ = NewColorBox(prompts);
  color_->SetColor(color);
  form->addRow(QStringLiteral("Pattern Style:"), style_);
  form->addRow(QStringLiteral("Pattern Color:"), color_);
  layout->addLayout(form);
  connect(style_, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(); });
  AddButtons();
}

bool EditChartPen(TColor& color, int& style, int& width, const QString& caption,
                  IPrompts& prompts, QWidget* parent) {
  TChartPenForm form(color, style, width, caption, prompts, parent);
  form.exec();
  if (!form.Ok() || !form.Changed()) return false;
  color = form.ColorBox()->Color();
  // A style list left without a selection keeps the caller's style instead of writing -1.
  if (form.StyleBox()->currentIndex() >= 0) style = form.StyleBox()->currentIndex();
  width = form.WidthEdit()->value();
  return true;
}

bool EditChartBrush(int& style, TColor& color, const QString& caption, IPrompts& prompts,
                    QWidget* parent) {
  TChartBrushForm form(style, color, caption, prompts, parent);
  form.exec();
  if (!form.Ok() || !form.Changed()) return false;
  if (form.StyleBox()->currentIndex() >= 0) style = form.StyleBox()->currentIndex();
  color = form.ColorBox()->Color();
  return true;
}

}  // namespace ks
