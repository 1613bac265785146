#pragma once
// DBListBox and DBComboBox: a fixed list of texts bound to one field. The current record's value
// selects the item with the same text (letter case aside); choosing an item writes its text into
// the field at once. A read-only control, or one whose field cannot be written, keeps showing the
// field. The combo box's drop-down and simple styles also take typed text.
#include <QComboBox>
#include <QListWidget>

#include "core/objects/kinds/DataKinds.h"
#include "objects/FieldDataLink.h"
#include "objects/ObjectControl.h"

namespace ks {

class TKsDBListBox final : public QListWidget, public TKsControl {
 public:
  TKsDBListBox(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override { return {this, viewport()}; }
  void ApplyProperties() override;
  void BindDataSources(db::DataSet* source, db::DataSet* listSource) override;

 private:
  TKsDBListBoxProps& Props() const { return PropsAs<TKsDBListBoxProps>(); }
  void ShowField();
  void Pick(int row);

  TFieldDataLink link_;
  bool applying_ = false;
  bool writing_ = false;
};

class TKsDBComboBox final : public QComboBox, public TKsControl {
 public:
  TKsDBComboBox(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;
  void BindDataSources(db::DataSet* source, db::DataSet* listSource) override;
  // Choosing from the list is the combo box's click.
  bool SynthesizesClicks() const override { return false; }

 private:
  TKsDBComboBoxProps& Props() const { return PropsAs<TKsDBComboBoxProps>(); }
  void ShowField();
  void Write(const QString& text);

  TFieldDataLink link_;
  bool applying_ = false;
  bool writing_ = false;
};

}  // namespace ks
