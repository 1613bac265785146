#pragma once
// ListBox and ComboBox: items with a parallel list of values (the record's Values; the value of
// the selected item is what the action language reads). Picking an item writes the item index
// into the record before the form hears of the click.
#include <QComboBox>
#include <QListWidget>

#include "core/objects/kinds/ControlKinds.h"
#include "objects/ObjectControl.h"

namespace ks {

class TKsListBox final : public QListWidget, public TKsControl {
 public:
  TKsListBox(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override { return {this, viewport()}; }
  void ApplyProperties() override;

 protected:
  // A key that moves the selection clicks the list, as picking an item with the mouse does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TKsListBoxProps& Props() const { return PropsAs<TKsListBoxProps>(); }

  bool applying_ = false;
};

// A drop-down list: only the items can be chosen. Choosing one is the combo box's click.
class TKsComboBox final : public QComboBox, public TKsControl {
 public:
  TKsComboBox(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;
  bool SynthesizesClicks() const override { return false; }

 private:
  TKsComboBoxProps& Props() const { return PropsAs<TKsComboBoxProps>(); }

  bool applying_ = false;
};

}  // namespace ks
