#pragma once
// The data-aware controls that show one field of the current record: DBText (a label), DBEdit
// (one line) and DBMemo (lines). What the user types goes straight into the field through the
// field data link, putting the dataset into edit state; the record is posted by the dataset
// (a navigator, a grid, leaving the record). While designing they are not bound and show the
// object's name.
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>
#include <optional>
#include <string_view>

#include "core/objects/kinds/DataKinds.h"
#include "objects/FieldDataLink.h"
#include "objects/ObjectControl.h"

namespace ks {

// DBText: the field's display text, drawn as a label; the dotted design frame while designing.
class TKsDBText final : public QWidget, public TKsControl {
 public:
  TKsDBText(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;
  void BindDataSources(db::DataSet* source, db::DataSet* listSource) override;

  // What the label shows now.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // An auto-sized label takes back its text's size when its bounds were set from the record.
  void resizeEvent(QResizeEvent* event) override;

 private:
  const TKsDBTextProps& Props() const { return PropsAs<const TKsDBTextProps>(); }
  void FieldChanged();
  void FitText();

  TFieldDataLink link_;
};

// DBEdit: the field's display text, and its plain text while the edit has the focus.
class TKsDBEdit final : public QLineEdit, public TKsControl {
 public:
  TKsDBEdit(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;
  void BindDataSources(db::DataSet* source, db::DataSet* listSource) override;
  // "[Text]": what the edit shows; writing it writes the field when the edit can.
  std::optional<TKsValue> ReadLiveValue(std::u16string_view property) override;
  bool WriteLiveValue(std::u16string_view property, const TKsValue& value) override;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  const TKsDBEditProps& Props() const { return PropsAs<const TKsDBEditProps>(); }
  void ShowField();
  void TakeUserText(const QString& typed);

  TFieldDataLink link_;
  bool applying_ = false;
};

// DBMemo: the field's text as lines.
class TKsDBMemo final : public QTextEdit, public TKsControl {
 public:
  TKsDBMemo(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override { return {this, viewport()}; }
  void ApplyProperties() override;
  void BindDataSources(db::DataSet* source, db::DataSet* listSource) override;
  // "[Text]" (the lines joined by CR LF), "[Add Line]" (appends a line; reads as empty text)
  // and "[LineCount]".
  std::optional<TKsValue> ReadLiveValue(std::u16string_view property) override;
  bool WriteLiveValue(std::u16string_view property, const TKsValue& value) override;

 private:
  const TKsDBMemoProps& Props() const { return PropsAs<const TKsDBMemoProps>(); }
  void ShowField();
  void TakeUserText();
  // Writes `text` (CR LF between lines) into the field, or only shows it when there is no
  // field to write.
  void SetText(const QString& text);

  TFieldDataLink link_;
  bool applying_ = false;
};

}  // namespace ks
