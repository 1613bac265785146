/*
 * Shows the record's items in a list box and a drop-down, and writes the user's choice back to the
 * record's ItemIndex. ApplyProperties copies the font, colors, frame, focus and items from the
 * record to the widget, then selects the record's index. applying_ is set meanwhile, and the
 * signal handlers, which write to the record, ignore changes made while it is set. A pick by the
 * user writes the index first, then reports the click to the form's events when there are any.
 */
#include "objects/ListControls.h"

#include "objects/ControlText.h"
#include "objects/ObjectEvents.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {
namespace {

// The most items a drop-down shows at once when the record asks for more (or for none).
constexpr int kMaxDropDownCount = 100;

// The record's index when it names an item, else -1.
int ItemIndexIn(std::int32_t index, int count) { return index >= 0 && index < count ? index : -1; }

}  // namespace

// ---- ListBox ------------------------------------------------------------------------------------

TKsListBox::TKsListBox(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QListWidget(parent), TKsControl(object, context) {
  // The signal fires for mouse and keyboard changes alike; the row is -1 when no row is current.
  QObject::connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!applying_) Props().ItemIndex = row;
  });
}

void TKsListBox::keyPressEvent(QKeyEvent* event) {
  const int before = currentRow();
  QListWidget::keyPressEvent(event);
  // Comparing the row before and after the base handling means only a key that actually moved the
  // selection reports a click; an arrow at the end of the list reports none.
  if (currentRow() != before)
    if (IObjectEvents* events = Context().Events) events->OnObjectClick(KsObject());
}

void TKsListBox::ApplyProperties() {
  TApplying guard(applying_);
  const TKsListBoxProps& p = Props();
  setFont(ToQFont(p.Font));
  ApplyControlColors(*this, {{QPalette::Text, FontColor(p.Font)},
                             {QPalette::Base, ToQColor(p.BackColor)}});
  setSelectionMode(p.MultiSelect ? QAbstractItemView::ExtendedSelection
                                 : QAbstractItemView::SingleSelection);
  setFrameShape(p.BorderStyle != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
  setFocusPolicy(p.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  const QStringList items = LinesToList(p.Items);
  ShowItemTexts(*this, items, [this](int i) { return item(i)->text(); });
  // An index outside the items gives -1, which leaves no row current.
  const int index = ItemIndexIn(p.ItemIndex, count());
  // The row is set only when it differs, so reapplying the record leaves the user's selection as
  // it is.
  if (index != currentRow()) {
    if (index < 0) clearSelection();
    setCurrentRow(index);
  }
}

// ---- ComboBox -----------------------------------------------------------------------------------

TKsComboBox::TKsComboBox(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QComboBox(parent), TKsControl(object, context) {
  setEditable(false);
  // activated fires on a choice made by the user, not on setCurrentIndex, so it stands for the
  // click; applying_ still guards it.
  QObject::connect(this, &QComboBox::activated, this, [this](int index) {
    if (applying_) return;
    Props().ItemIndex = index;
    if (IObjectEvents* events = Context().Events) events->OnObjectClick(KsObject());
  });
}

void TKsComboBox::ApplyProperties() {
  TApplying guard(applying_);
  const TKsComboBoxProps& p = Props();
  setFont(ToQFont(p.Font));
  ApplyControlColors(*this, {{QPalette::Text, FontColor(p.Font)},
                             {QPalette::Base, ToQColor(p.BackColor)},
                             {QPalette::ButtonText, FontColor(p.Font)}});
  // A DropDownCount of 0 or less shows up to 100 rows, and a larger one is capped at 100: 250
  // gives 100, and 8 gives 8.
  setMaxVisibleItems(p.DropDownCount > 0 ? std::min(p.DropDownCount, kMaxDropDownCount)
                                         : kMaxDropDownCount);
  setFocusPolicy(p.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  const QStringList items = LinesToList(p.Items);
  ShowItemTexts(*this, items, [this](int i) { return itemText(i); });
  // An index of -1 leaves the box with no item shown.
  setCurrentIndex(ItemIndexIn(p.ItemIndex, count()));
}

}  // namespace ks
