#pragma once
// DBRadioGroup and DBCheckBox: a choice stored in one field as text.
//
// The radio group's buttons stand for their entries of Values, or for their captions (Items)
// where the value list has no entry; the field's text checks the first button whose value it
// equals, and clicking a button writes its value.
//
// The check box is checked when the field's text is one of the ';'-separated ValueChecked
// entries, unchecked for one of ValueUnchecked (letter case aside), and grey for null or any
// other text; a Boolean field shows its flag. Clicking writes true or false into a Boolean field,
// else the first entry of the list.
#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>
#include <vector>

#include "core/objects/kinds/DataKinds.h"
#include "objects/FieldDataLink.h"
#include "objects/ObjectControl.h"

class QButtonGroup;

namespace ks {

class TKsDBRadioGroup final : public QWidget, public TKsControl {
 public:
  TKsDBRadioGroup(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override;
  void ApplyProperties() override;
  void BindDataSources(db::DataSet* source, db::DataSet* listSource) override;
  // Its buttons report the clicks, also those of the keys that check them.
  bool SynthesizesClicks() const override { return false; }

  // The value that button `index` stands for.
  QString ButtonValue(int index) const;
  // The checked button, -1 for none.
  int ItemIndex() const;
  QRadioButton* Button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TKsDBRadioGroupProps& Props() const { return PropsAs<TKsDBRadioGroupProps>(); }
  void ShowField();
  void Check(int index);
  void Pick(int index);
  void ArrangeButtons();

  TFieldDataLink link_;
  QButtonGroup* group_;
  std::vector<QRadioButton*> buttons_;
  QStringList values_;
  bool applying_ = false;
  bool writing_ = false;
};

class TKsDBCheckBox final : public QCheckBox, public TKsControl {
 public:
  TKsDBCheckBox(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;
  void BindDataSources(db::DataSet* source, db::DataSet* listSource) override;
  // The box reports its clicks itself, after the field took the new state (keys click it too).
  bool SynthesizesClicks() const override { return false; }

 protected:
  // Grey and unchecked go to checked, checked to unchecked: the grey state is the field's, never
  // the user's.
  void nextCheckState() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  TKsDBCheckBoxProps& Props() const { return PropsAs<TKsDBCheckBoxProps>(); }
  void ShowField();
  void Pick();

  TFieldDataLink link_;
  bool applying_ = false;
  bool writing_ = false;
};

}  // namespace ks
