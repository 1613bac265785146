#pragma once
// DBNavigator: a row of buttons that move through and edit the records of its dataset: first,
// prior, next, last, insert, delete, edit, post, cancel and refresh, each shown when its bit of
// VisibleButtons is set. A button is enabled only when its operation makes sense for the
// dataset's state: nothing while the dataset is closed or missing, first and prior not at the
// beginning, next and last not at the end, post and cancel only while editing or inserting.
#include <QPushButton>
#include <QWidget>
#include <array>

#include "core/objects/kinds/DataKinds.h"
#include "objects/FieldDataLink.h"
#include "objects/ObjectControl.h"

namespace ks {

inline constexpr int kNavigateButtonCount = 10;

// One button, its glyph drawn as a few shapes in the text colour (grey when disabled).
class TNavigatorButton final : public QPushButton {
 public:
  TNavigatorButton(TNavigateButton kind, QWidget* parent);
  TNavigateButton Kind() const { return kind_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TNavigateButton kind_;
};

class TKsDBNavigator final : public QWidget, public TKsControl {
 public:
  TKsDBNavigator(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override;
  void ApplyProperties() override;
  void BindDataSources(db::DataSet* source, db::DataSet* listSource) override;

  TNavigatorButton& Button(TNavigateButton kind) const { return *buttons_[kind]; }
  // Runs the button's operation as a click does (asking first before a delete when
  // ConfirmDelete is set); errors of the database are shown, not passed on.
  void Press(TNavigateButton kind);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  const TKsDBNavigatorProps& Props() const { return PropsAs<const TKsDBNavigatorProps>(); }
  void LayOutButtons();
  void UpdateButtons();

  std::array<TNavigatorButton*, kNavigateButtonCount> buttons_{};
  TFieldDataLink link_;
};

}  // namespace ks
