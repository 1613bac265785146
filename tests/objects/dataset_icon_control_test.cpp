// DBQuery and DBTable: a 24 x 24 icon while designing, never shown by a running form. With
// KS_SCREENSHOT_DIR set, the query's icon is saved there, enlarged, to be looked at.
#include <gtest/gtest.h>

#include <QImage>

#include "objects/DataSetIconControl.h"
#include "tests/objects/ViewFixture.h"

namespace ks {
namespace {

using test::ViewForm;

TEST(DataSetIconControl, IconsWhileDesigningNothingWhenRunning) {
  for (const bool running : {false, true}) {
    ViewForm form(running);
    TKsObject& query = form.Add(otDBQuery, u"Query1", {10, 10, 60, 60});
    TKsObject& table = form.Add(otDBTable, u"Table1", {40, 10, 24, 24});
    ASSERT_TRUE(form.Build());
    form.Window->show();
    QWidget* q = ControlOf(query)->Widget();
    QWidget* t = ControlOf(table)->Widget();
    EXPECT_EQ(q->size(), QSize(24, 24)) << "fixed, whatever the record says";
    EXPECT_EQ(q->isVisible(), !running);
    EXPECT_EQ(t->isVisible(), !running);
    q->setVisible(true);  // as an action's "[Visible]" would
    EXPECT_EQ(q->isVisible(), !running);
    if (running) continue;

    // The two icons differ (the query's label), and both draw a blue drum.
    const QImage queryIcon = q->grab().toImage(), tableIcon = t->grab().toImage();
    if (!qEnvironmentVariableIsEmpty("KS_SCREENSHOT_DIR"))
      queryIcon.scaled(96, 96).save(qEnvironmentVariable("KS_SCREENSHOT_DIR") + "/query-icon.png");
    EXPECT_NE(queryIcon, tableIcon);
    const QColor middle = tableIcon.pixelColor(12, 14);
    EXPECT_GT(middle.blue(), middle.red() + 40) << middle.name().toStdString();
  }
}

}  // namespace
}  // namespace ks
