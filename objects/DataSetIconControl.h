#pragma once
// DBQuery and DBTable: datasets without a look of their own. While designing each is a 24 x 24
// icon (a database drum; the query's drum carries "SQL"); a running form never shows them.
#include <QWidget>

#include "objects/ObjectControl.h"

namespace ks {

class TKsDataSetIcon final : public QWidget, public TKsControl {
 public:
  TKsDataSetIcon(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;
  // A running form never shows the icon, whatever the record's Visible says.
  void setVisible(bool visible) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The designer's dataset icons in `rect`: a table's drum, or a query's drum marked "SQL".
void PaintDataSetIcon(QPainter& painter, const QRect& rect, bool query);

}  // namespace ks
