// The data grid and the navigator over a real dataset: the rows are the dataset's records and
// its cursor and the selection follow each other, edits reach the database when the row is left,
// the keys insert, delete and cancel, the navigator's buttons follow the dataset's state, and a
// dataset closed or destroyed under them leaves them empty rather than broken.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <functional>
#include <memory>
#include <string>

#include "DataFormFixture.h"
#include "objects/DataGridControl.h"
#include "objects/DataNavigatorControl.h"
#include "objects/DataTextControls.h"
#include "render/Color.h"

namespace ks {
namespace {

using test::DataForm;
using test::ViewForm;

void Press(QWidget& w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(&w, &event);
}

struct GridForm : DataForm {
  explicit GridForm(bool running = true) : DataForm(running) {}
  TKsDBGrid& Grid() { return ViewForm::ViewOf<TKsDBGrid>(*form.Root->Objects.front()); }
  TKsDBGridProps& Props() { return ViewForm::PropsOf<TKsDBGridProps>(*form.Root->Objects.front()); }
  QString Cell(int row, int column) {
    return Grid().Model().index(row, column).data(Qt::DisplayRole).toString();
  }
  bool Write(int row, int column, const QString& text) {
    return Grid().Model().setData(Grid().Model().index(row, column), text, Qt::EditRole);
  }
  void Select(int row, int column = 1) { Grid().setCurrentIndex(Grid().Model().index(row, column)); }
};

GridForm& WithGrid(GridForm& f) {
  f.form.Add(otDBGrid, u"Grid1", QRect(0, 0, 400, 200));
  return f;
}

TEST(DataGrid, DefaultColumnsAreTheFieldsAndReadingCellsLeavesTheCursor) {
  GridForm f;
  WithGrid(f).BuildAndBind();
  f.people->FieldByName("age")->SetDisplayFormat("0.0");
  TDataGridModel& model = f.Grid().Model();
  ASSERT_EQ(model.columnCount(), 4);
  ASSERT_EQ(model.rowCount(), 3);
  QStringList titles;
  for (int c = 0; c < 4; ++c) titles << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  EXPECT_EQ(titles, (QStringList{"id", "name", "age", "born"}));
  f.people->Last();
  // Every row read, with the display format; the cursor stays on the last record.
  EXPECT_EQ((QStringList{f.Cell(0, 1), f.Cell(1, 1), f.Cell(2, 1), f.Cell(1, 2), f.Cell(1, 3)}),
            (QStringList{"Ann", "Bob", "Cy", "40.0", ""}));
  EXPECT_EQ(model.index(1, 2).data(Qt::EditRole).toString(), "40");  // plain text to edit
  EXPECT_EQ(f.people->RecNo(), 2);
  // Numbers on the right; a 20-character name is wider than an integer's title.
  EXPECT_TRUE(model.index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
  EXPECT_GT(f.Grid().horizontalHeader()->sectionSize(1), f.Grid().horizontalHeader()->sectionSize(0));
}

TEST(DataGrid, StoredColumnsDecideTitlesWidthsLooksAndWhatIsEditable) {
  GridForm f;
  WithGrid(f);
  TDBGridColumn name;
  name.FieldName = u"NAME";  // fields are found without regard to case
  name.TitleCaption = u"Who";
  name.Width = 150;
  name.Alignment = kAlignCenter;
  name.Color = 0x00FFFF;
  name.PickList = u"Ann\r\nZed";
  TDBGridColumn age;
  age.FieldName = u"age";
  age.ReadOnly = true;
  age.TitleColor = 0x0000FF;
  TDBGridColumn missing;
  missing.FieldName = u"nothing";
  f.Props().Columns = {name, age, missing};
  f.Props().FixedColor = 0x00FF00;
  f.BuildAndBind();
  TKsDBGrid& grid = f.Grid();
  TDataGridModel& model = grid.Model();
  ASSERT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Who");
  EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "age");  // no caption
  EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), 150);
  EXPECT_EQ(model.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), ToQColor(0x00FFFF));
  EXPECT_TRUE(model.index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), ToQColor(0x0000FF));
  // A title left at the default colour takes the grid's fixed colour.
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), ToQColor(0x00FF00));
  EXPECT_EQ(f.Cell(2, 0), "Cy");
  EXPECT_EQ(f.Cell(2, 2), "");  // a field the dataset lacks shows nothing
  EXPECT_TRUE(grid.CanEditColumn(0));
  EXPECT_FALSE(grid.CanEditColumn(1));
  EXPECT_FALSE(grid.CanEditColumn(2));
  EXPECT_FALSE(f.Write(0, 1, "99"));
  EXPECT_EQ(f.people->State(), db::DataSetState::Browse);
  // The pick list is the editor's drop-down.
  QStyleOptionViewItem option;
  std::unique_ptr<QWidget> editor(grid.itemDelegate()->createEditor(grid.viewport(), option, model.index(0, 0)));
  auto* box = qobject_cast<QComboBox*>(editor.get());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->count(), 2);
  EXPECT_EQ(box->itemText(1), "Zed");
}

TEST(DataGrid, SelectionAndCursorFollowEachOther) {
  GridForm f;
  WithGrid(f).BuildAndBind();
  f.Select(2);
  EXPECT_EQ(f.people->RecNo(), 2);
  f.people->First();
  EXPECT_EQ(f.Grid().currentIndex().row(), 0);
  f.people->Locate("name", "Bob");
  EXPECT_EQ(f.Grid().currentIndex().row(), 1);
  EXPECT_EQ(f.Grid().currentIndex().column(), 1);  // the column stays
}

TEST(DataGrid, AnEditedCellIsPostedWhenTheRowIsLeft) {
  GridForm f;
  WithGrid(f).BuildAndBind();
  f.Select(1);
  ASSERT_TRUE(f.Write(1, 1, "Bea"));
  EXPECT_EQ(f.people->State(), db::DataSetState::Edit);
  EXPECT_EQ(f.Cell(1, 1), "Bea");
  EXPECT_EQ(f.Scalar("SELECT name FROM people WHERE id = 2").toString(), "Bob");
  f.Select(0);
  EXPECT_EQ(f.people->State(), db::DataSetState::Browse);
  EXPECT_EQ(f.Scalar("SELECT name FROM people WHERE id = 2").toString(), "Bea");
  // Writing a cell of another row moves there first; an unchanged text does not edit.
  ASSERT_TRUE(f.Write(2, 2, "51"));
  EXPECT_EQ(f.people->RecNo(), 2);
  f.people->Post();
  EXPECT_EQ(f.Scalar("SELECT age FROM people WHERE id = 3").toInt(), 51);
  EXPECT_TRUE(f.Write(0, 1, "Ann"));
  EXPECT_EQ(f.people->State(), db::DataSetState::Browse);
}

TEST(DataGrid, RefusedValuesAndPostsKeepTheRecordAndTellTheUser) {
  GridForm f;
  WithGrid(f).BuildAndBind();
  EXPECT_FALSE(f.Write(0, 2, "many"));
  EXPECT_EQ(f.people->State(), db::DataSetState::Browse);
  ASSERT_EQ(f.Errors.size(), 1u);
  EXPECT_TRUE(f.Errors[0].contains("many"));
  // The database refuses an age of 500: the grid stays on the record, still editing it.
  f.Select(1, 2);
  ASSERT_TRUE(f.Write(1, 2, "500"));
  f.Select(2, 2);
  EXPECT_EQ(f.Errors.size(), 2u);
  EXPECT_EQ(f.people->State(), db::DataSetState::Edit);
  EXPECT_EQ(f.people->RecNo(), 1);
  EXPECT_EQ(f.Grid().currentIndex().row(), 1);
  Press(f.Grid(), Qt::Key_Escape);  // cancels: the stored value shows again
  EXPECT_EQ(f.people->State(), db::DataSetState::Browse);
  EXPECT_EQ(f.Cell(1, 2), "40");
}

TEST(DataGrid, InsertEscapeAndDownOnTheLastRow) {
  GridForm f;
  WithGrid(f).BuildAndBind();
  f.Select(1);
  Press(f.Grid(), Qt::Key_Insert);
  EXPECT_EQ(f.people->State(), db::DataSetState::Insert);
  EXPECT_EQ(f.Grid().Model().rowCount(), 4);
  EXPECT_EQ(f.Grid().currentIndex().row(), 1);  // the new record before the current one
  EXPECT_EQ(f.Cell(2, 1), "Bob");
  Press(f.Grid(), Qt::Key_Escape);
  EXPECT_EQ(f.Grid().Model().rowCount(), 3);
  EXPECT_EQ(f.Cell(1, 1), "Bob");
  // Ctrl+Delete on a new record drops it, without a question and without deleting another.
  Press(f.Grid(), Qt::Key_Insert);
  Press(f.Grid(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(f.Asked.empty());
  EXPECT_EQ(f.Grid().Model().rowCount(), 3);
  EXPECT_EQ(f.Scalar("SELECT COUNT(*) FROM people").toInt(), 3);

  // Leaving an empty new record drops it; the row clicked is still the record meant.
  Press(f.Grid(), Qt::Key_Insert);
  f.Select(3);
  EXPECT_EQ(f.people->State(), db::DataSetState::Browse);
  EXPECT_EQ(f.people->FieldByName("name")->AsString(), "Cy");

  // Down on the last row appends; what was typed is posted on leaving it.
  Press(f.Grid(), Qt::Key_Down);
  ASSERT_EQ(f.people->State(), db::DataSetState::Insert);
  EXPECT_EQ(f.Grid().currentIndex().row(), 3);
  Press(f.Grid(), Qt::Key_Down);  // not a second empty one
  EXPECT_EQ(f.Grid().Model().rowCount(), 4);
  ASSERT_TRUE(f.Write(3, 0, "4"));
  // Down in a cell's editor writes what it holds, posts the record and appends the next.
  const QModelIndex name = f.Grid().Model().index(3, 1);
  f.Grid().edit(name);
  auto* editor = qobject_cast<QLineEdit*>(f.Grid().indexWidget(name));
  ASSERT_TRUE(editor);
  editor->setText("Dee");
  Press(*editor, Qt::Key_Down);
  EXPECT_EQ(f.Scalar("SELECT name FROM people WHERE id = 4").toString(), "Dee");
  EXPECT_EQ(f.Cell(3, 1), "Dee");
  EXPECT_EQ(f.Grid().currentIndex().row(), 4);
  f.Select(0);
  EXPECT_EQ(f.Grid().Model().rowCount(), 4);
}

TEST(DataGrid, LeavingTheGridCancelsAnEmptyNewRecordWhenTheOptionsSaySo) {
  for (const bool cancelOnExit : {true, false}) {
    GridForm f;
    WithGrid(f);
    f.form.Add(otDBEdit, u"Edit1", QRect(0, 250, 100, 21));
    if (!cancelOnExit)
      f.Props().Options = static_cast<std::int16_t>(f.Props().Options & ~GridOptionBits({dgCancelOnExit}));
    f.BuildAndBind();
    f.form.Window->show();
    QApplication::setActiveWindow(f.form.Window.get());
    f.Grid().setFocus();
    ASSERT_TRUE(f.Grid().hasFocus());
    Press(f.Grid(), Qt::Key_Insert);
    f.Grid().edit(f.Grid().currentIndex());  // the cell's editor takes the focus: still in the grid
    ASSERT_EQ(f.people->State(), db::DataSetState::Insert);
    WidgetOf(*f.form.Root->Objects.back())->setFocus();
    EXPECT_EQ(f.people->State(), cancelOnExit ? db::DataSetState::Browse : db::DataSetState::Insert);
    EXPECT_EQ(f.Grid().Model().rowCount(), cancelOnExit ? 3 : 4);
  }
}

TEST(DataGrid, CtrlDeleteAsksFirstAndDeletesTheCurrentOrSelectedRecords) {
  GridForm f;
  WithGrid(f).BuildAndBind();
  f.Select(0);
  f.Answer = false;
  Press(f.Grid(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(f.Asked, (std::vector<QString>{"Delete record?"}));
  EXPECT_EQ(f.Scalar("SELECT COUNT(*) FROM people").toInt(), 3);
  f.Answer = true;
  Press(f.Grid(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(f.Scalar("SELECT COUNT(*) FROM people").toInt(), 2);
  EXPECT_EQ(f.Grid().Model().rowCount(), 2);
  EXPECT_EQ(f.Cell(f.Grid().currentIndex().row(), 1), "Bob");

  // Several selected rows of a multi-select grid go together, after one question.
  f.db.Exec("INSERT INTO people VALUES (5, 'Eve', 20, NULL)");
  f.people->Refresh();
  f.Props().Options = static_cast<std::int16_t>(f.Props().Options | GridOptionBits({dgMultiSelect}));
  f.Grid().ApplyProperties();
  f.Grid().selectionModel()->select(f.Grid().Model().index(0, 1), QItemSelectionModel::Select);
  f.Grid().selectionModel()->select(f.Grid().Model().index(2, 1), QItemSelectionModel::Select);
  Press(f.Grid(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(f.Asked.back(), "Delete all selected records?");
  EXPECT_EQ(f.Scalar("SELECT group_concat(name) FROM people").toString(), "Cy");

  // Without the option there is no question.
  f.Asked.clear();
  f.Props().Options = static_cast<std::int16_t>(f.Props().Options & ~GridOptionBits({dgConfirmDelete}));
  f.Grid().ApplyProperties();
  Press(f.Grid(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(f.Asked.empty());
  EXPECT_EQ(f.Grid().Model().rowCount(), 0);
}

TEST(DataGrid, ReadOnlyAndOptionsLimitWhatTheUserMayDo) {
  GridForm f;
  WithGrid(f);
  f.Props().ReadOnly = true;
  f.BuildAndBind();
  TKsDBGrid& grid = f.Grid();
  EXPECT_FALSE(grid.Model().flags(grid.Model().index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
  Press(grid, Qt::Key_Insert);
  Press(grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(f.people->State(), db::DataSetState::Browse);
  EXPECT_EQ(f.Scalar("SELECT COUNT(*) FROM people").toInt(), 3);

  f.Props().ReadOnly = false;
  f.Props().Options = GridOptionBits({dgEditing, dgRowSelect, dgMultiSelect, dgTabs});
  grid.ApplyProperties();
  EXPECT_FALSE(grid.CanEditColumn(1));  // selecting rows, not cells
  EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(grid.selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_FALSE(grid.horizontalHeader()->isVisibleTo(&grid));
  EXPECT_FALSE(grid.verticalHeader()->isVisibleTo(&grid));
  EXPECT_TRUE(grid.tabKeyNavigation());
}

TEST(DataGrid, AClosedOrDestroyedDatasetLeavesAnEmptyGrid) {
  GridForm f;
  WithGrid(f).BuildAndBind();
  f.Select(1);
  ASSERT_TRUE(f.Write(1, 1, "Bea"));
  f.people->Close();
  EXPECT_EQ(f.Grid().Model().rowCount(), 0);
  EXPECT_EQ(f.Grid().Model().columnCount(), 0);
  f.people->Open();
  EXPECT_EQ(f.Grid().Model().rowCount(), 3);
  f.people.reset();
  EXPECT_EQ(f.Grid().Model().DataSet(), nullptr);
  EXPECT_EQ(f.Grid().Model().rowCount(), 0);
  Press(f.Grid(), Qt::Key_Insert);
  EXPECT_FALSE(f.Grid().grab().isNull());
}

TEST(DataGrid, WhileDesigningTheStoredTitlesShowAndNothingIsBound) {
  GridForm f(false);
  WithGrid(f);
  TDBGridColumn name;
  name.FieldName = u"name";
  name.TitleCaption = u"Who";
  f.Props().Columns = {name};
  f.BuildAndBind();
  EXPECT_EQ(f.Grid().Model().DataSet(), nullptr);
  EXPECT_EQ(f.Grid().Model().columnCount(), 1);
  EXPECT_EQ(f.Grid().Model().rowCount(), 0);
  EXPECT_EQ(f.Grid().Model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Who");
}

TEST(DataGrid, ALargeDatasetIsShownWithoutCopyingItsRows) {
  GridForm f;
  f.db.Exec("CREATE TABLE big (n INTEGER, t VARCHAR(10))");
  f.db.Exec("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 100000) "
            "INSERT INTO big SELECT n, 'row ' || n FROM c");
  f.people->SetTableName("big");
  f.people->Open();
  WithGrid(f).BuildAndBind();
  TKsDBGrid& grid = f.Grid();
  ASSERT_EQ(grid.Model().rowCount(), 100000);
  f.people->Last();
  EXPECT_EQ(grid.currentIndex().row(), 99999);
  EXPECT_EQ(f.Cell(99999, 1), "row 100000");
  EXPECT_FALSE(grid.grab().isNull());
}

// Dark pixels of `picture` inside `rect`.
int DarkPixels(const QImage& picture, const QRect& rect) {
  int dark = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      dark += qGray(picture.pixel(x, y)) < 64;
  return dark;
}

TEST(DataGrid, TheIndicatorMarksTheCurrentRecordAndItsState) {
  DataForm f;
  f.form.Add(otDBGrid, u"Grid1", QRect(8, 8, 420, 140));
  f.form.Add(otDBNavigator, u"Nav1", QRect(8, 156, 250, 25));
  TKsObject& edit = f.form.Add(otDBEdit, u"Edit1", QRect(8, 192, 150, 21));
  TKsObject& text = f.form.Add(otDBText, u"Text1", QRect(170, 194, 150, 17));
  TKsObject& memo = f.form.Add(otDBMemo, u"Memo1", QRect(8, 222, 250, 60));
  ViewForm::PropsOf<TKsDBEditProps>(edit).DataField = u"name";
  ViewForm::PropsOf<TKsDBTextProps>(text).DataField = u"born";
  ViewForm::PropsOf<TKsDBMemoProps>(memo).DataField = u"name";
  f.BuildAndBind();
  f.form.Window->show();
  auto& grid = ViewForm::ViewOf<TKsDBGrid>(*f.form.Root->Objects.front());
  QHeaderView& indicator = *grid.verticalHeader();
  const auto rowRect = [&](int row) {
    return QRect(0, indicator.sectionViewportPosition(row), indicator.width() - 1,
                 indicator.sectionSize(row) - 1);
  };
  const auto marks = [&](int row) { return DarkPixels(indicator.grab().toImage(), rowRect(row)); };
  EXPECT_GT(marks(0), 3);
  EXPECT_EQ(marks(1), 0);
  f.people->Last();
  f.people->Edit();
  f.people->FieldByName("age")->SetValue(51);
  EXPECT_EQ(marks(0), 0);
  EXPECT_GT(marks(2), 3);
  const QImage form = f.form.Window->grab().toImage();
  if (const QByteArray folder = qgetenv("KS_SCREENSHOT_DIR"); !folder.isEmpty())
    form.save(QString::fromLocal8Bit(folder) + "/player-data-controls.png");
}

// ---- the navigator ------------------------------------------------------------------------------

struct NavigatorForm : DataForm {
  NavigatorForm() { form.Add(otDBNavigator, u"Nav1", QRect(0, 0, 250, 25)); }
  TKsDBNavigator& Nav() { return ViewForm::ViewOf<TKsDBNavigator>(*form.Root->Objects.front()); }
  TKsDBNavigatorProps& Props() {
    return ViewForm::PropsOf<TKsDBNavigatorProps>(*form.Root->Objects.front());
  }
  // The enabled buttons, one letter each in the order of the buttons: F P N L I D E S C R.
  std::string Enabled() {
    std::string letters;
    for (int i = 0; i < kNavigateButtonCount; ++i)
      letters += Nav().Button(static_cast<TNavigateButton>(i)).isEnabled() ? "FPNLIDESCR"[i] : '-';
    return letters;
  }
};

TEST(DataNavigator, ButtonsFollowTheDatasetState) {
  NavigatorForm f;
  f.BuildAndBind();
  struct Step {
    const char* what;
    std::function<void(db::DataSet&)> op;
    const char* enabled;
  };
  const Step steps[] = {
      {"opened on the first", [](db::DataSet&) {}, "--NLIDE--R"},
      {"next", [](db::DataSet& d) { d.Next(); }, "FPNLIDE--R"},
      {"last", [](db::DataSet& d) { d.Last(); }, "FP--IDE--R"},
      {"edit", [](db::DataSet& d) { d.Edit(); }, "FP--ID-SC-"},
      {"cancel", [](db::DataSet& d) { d.Cancel(); }, "FP--IDE--R"},
      {"insert", [](db::DataSet& d) { d.Insert(); }, "FP--ID-SC-"},
      {"first", [](db::DataSet& d) { d.First(); }, "--NLIDE--R"},
      {"filtered to none", [](db::DataSet& d) {
         d.SetFilter("age > 100");
         d.SetFiltered(true);
       }, "----I-E--R"},
      {"closed", [](db::DataSet& d) { d.Close(); }, "----------"},
  };
  for (const Step& s : steps) {
    s.op(*f.people);
    EXPECT_EQ(f.Enabled(), s.enabled) << s.what;
  }
  f.people->SetFiltered(false);
  f.people->Open();
  EXPECT_EQ(f.Enabled(), "--NLIDE--R");
  f.people.reset();
  EXPECT_EQ(f.Enabled(), "----------");
}

TEST(DataNavigator, ButtonsRunTheirOperations) {
  NavigatorForm f;
  f.BuildAndBind();
  TKsDBNavigator& nav = f.Nav();
  nav.Button(nbNext).click();
  EXPECT_EQ(f.people->FieldByName("name")->AsString(), "Bob");
  nav.Press(nbLast);
  EXPECT_EQ(f.people->RecNo(), 2);
  // Edit, change, cancel: the stored value is back and the database unchanged.
  nav.Press(nbEdit);
  f.people->FieldByName("name")->SetValue("Cyd");
  nav.Press(nbCancel);
  EXPECT_EQ(f.people->FieldByName("name")->AsString(), "Cy");
  // Insert and post reach the database.
  nav.Press(nbInsert);
  f.people->FieldByName("id")->SetValue(9);
  f.people->FieldByName("name")->SetValue("Ida");
  nav.Press(nbPost);
  EXPECT_EQ(f.Scalar("SELECT name FROM people WHERE id = 9").toString(), "Ida");
  // Delete asks first; no deletes nothing.
  f.Answer = false;
  nav.Press(nbDelete);
  EXPECT_EQ(f.Asked, (std::vector<QString>{"Delete record?"}));
  EXPECT_EQ(f.Scalar("SELECT COUNT(*) FROM people").toInt(), 4);
  f.Answer = true;
  nav.Press(nbDelete);
  EXPECT_EQ(f.Scalar("SELECT COUNT(*) FROM people WHERE id = 9").toInt(), 0);
  // A refused post is told, and the record stays in edit.
  nav.Press(nbFirst);
  nav.Press(nbEdit);
  f.people->FieldByName("age")->SetValue(500);
  nav.Press(nbPost);
  EXPECT_EQ(f.Errors.size(), 1u);
  EXPECT_EQ(f.people->State(), db::DataSetState::Edit);
  // A disabled button does nothing.
  nav.Press(nbEdit);
  EXPECT_EQ(f.people->State(), db::DataSetState::Edit);
}

TEST(DataNavigator, VisibleButtonsShareTheWidthAndCarryTheirHints) {
  NavigatorForm f;
  f.Props().VisibleButtons = static_cast<std::int16_t>((1 << nbPrior) | (1 << nbNext) | (1 << nbPost));
  f.Props().Hints = u"Go first\r\nGo back";
  f.Props().ConfirmDelete = false;
  f.BuildAndBind();
  f.form.Window->show();  // the buttons are laid out when the navigator gets its size
  TKsDBNavigator& nav = f.Nav();
  EXPECT_FALSE(nav.Button(nbFirst).isVisibleTo(&nav));
  EXPECT_TRUE(nav.Button(nbPost).isVisibleTo(&nav));
  // 250 pixels over three buttons: 84, 83, 83.
  EXPECT_EQ(nav.Button(nbPrior).geometry(), QRect(0, 0, 84, 25));
  EXPECT_EQ(nav.Button(nbNext).geometry(), QRect(84, 0, 83, 25));
  EXPECT_EQ(nav.Button(nbPost).geometry(), QRect(167, 0, 83, 25));
  EXPECT_EQ(nav.Button(nbPrior).toolTip(), "Go back");
  EXPECT_EQ(nav.Button(nbPost).toolTip(), "Post edit");  // no line for it: the usual hint
  nav.Press(nbDelete);  // without ConfirmDelete there is no question
  EXPECT_TRUE(f.Asked.empty());
  EXPECT_EQ(f.Scalar("SELECT COUNT(*) FROM people").toInt(), 2);
}

}  // namespace
}  // namespace ks
