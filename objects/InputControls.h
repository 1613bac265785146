#pragma once
// Edit, CheckBox, RadioButton and Memo. What the user types, checks or picks is written into the
// record first; only then does the form hear of it, so its actions read what the user sees. When
// an action wrote the record, ApplyProperties shows it without reporting it as the user's change.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

#include "core/objects/kinds/ControlKinds.h"
#include "objects/ObjectControl.h"

namespace ks {

// Edit: one line of text. Its retry and error texts are kept in the record for the action
// language; the edit itself shows none of them.
class TKsEdit final : public QLineEdit, public TKsControl {
 public:
  TKsEdit(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;

 private:
  TKsEditProps& Props() const { return PropsAs<TKsEditProps>(); }
  void TakeUserText(const QString& text);

  bool applying_ = false;
};

// CheckBox: unchecked, checked and, when AllowGrayed, grayed; a click moves on in that order.
// With word wrap the caption breaks between words beside the box.
class TKsCheckBox final : public QCheckBox, public TKsControl {
 public:
  TKsCheckBox(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;
  // The box reports its clicks itself, after the record took the new state (keys click it too).
  bool SynthesizesClicks() const override { return false; }

  // The text the present state stands for: CheckedValue, UncheckedValue or GrayedValue.
  const std::u16string& ValueText() const;

 protected:
  void nextCheckState() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  TKsCheckBoxProps& Props() const { return PropsAs<TKsCheckBoxProps>(); }

  bool applying_ = false;
};

// RadioButton: checking one unchecks the radio buttons beside it in the same parent, and each of
// their records follows.
class TKsRadioButton final : public QRadioButton, public TKsControl {
 public:
  TKsRadioButton(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;
  bool SynthesizesClicks() const override { return false; }

  const std::u16string& ValueText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TKsRadioButtonProps& Props() const { return PropsAs<TKsRadioButtonProps>(); }

  bool applying_ = false;
};

// Memo: lines of plain text with alignment, word wrap, scroll bars and a border.
class TKsMemo final : public QTextEdit, public TKsControl {
 public:
  TKsMemo(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override { return {this, viewport()}; }
  void ApplyProperties() override;

 private:
  TKsMemoProps& Props() const { return PropsAs<TKsMemoProps>(); }

  bool applying_ = false;
};

}  // namespace ks
