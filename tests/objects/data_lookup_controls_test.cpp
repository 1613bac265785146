// The lookup controls: the data field holds a key, the list shows the list dataset's text for
// each key; choosing writes the key, the null-value shortcut clears it, and reading the list
// leaves the list dataset's cursor and events alone.
#include <gtest/gtest.h>

#include "core/objects/kinds/DataKinds.h"
#include "objects/DataLookupControls.h"
#include "tests/objects/DataViewFixture.h"

namespace ks {
namespace {

using test::DataViewForm;

// Each test starts from a people table whose city_id holds keys into cities, and binds lookup
// controls to both datasets.
class DataLookupControls : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three cities whose id is the key and whose name is shown; code is the first list field,
    // which ListFieldIndex 1 passes over.
    form.Db.Exec("CREATE TABLE cities (id INTEGER PRIMARY KEY, code VARCHAR(3), name VARCHAR(20))");
    form.Db.Exec("INSERT INTO cities VALUES (1, 'OSL', 'Oslo'), (2, 'PAR', 'Paris'), "
                 "(3, 'ROM', 'Rome')");
    form.Db.Exec("CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(20), city_id INTEGER, "
                 "city_code VARCHAR(5))");
    // Ann points at Paris, Bob at nothing and Cy at a key the list lacks (9); Ann's text column
    // city_code holds "3", which a later test matches against the integer key of Rome.
    form.Db.Exec("INSERT INTO people VALUES (1, 'Ann', 2, '3'), (2, 'Bob', NULL, NULL), "
                 "(3, 'Cy', 9, NULL)");
    people = form.Open("SELECT * FROM people ORDER BY id");
    // Ordering by name descending gives the list rows Rome, Paris, Oslo, so row 0 is Rome (id 3)
    // and row 2 is Oslo (id 1).
    cities = form.Open("SELECT * FROM cities ORDER BY name DESC");
  }

  // Props is the kind's property struct, so one helper serves both the combo box and the list box;
  // every lookup here uses id as key and shows the second of the two list fields.
  template <class Props>
  TKsObject& AddLookup(TObjectType kind, std::u16string name,
                       std::u16string dataField = u"city_id") {
    TKsObject& o = form.Add(kind, std::move(name), {10, 10, 140, 90});
    auto& p = DataViewForm::PropsOf<Props>(o);
    p.DataField = std::move(dataField);
    p.KeyField = u"id";
    p.ListField = u"code;name";
    p.ListFieldIndex = 1;
    return o;
  }

  // Reads the saved column straight from the database, so a check passes only once Post has
  // written the record.
  QVariant StoredCity(int person) const {
    return form.Db.Scalar(QStringLiteral("SELECT city_id FROM people WHERE id = %1").arg(person));
  }

  DataViewForm form;
  std::unique_ptr<db::DataSet> people, cities;
};

// The cursor starts on Ann (Paris), then Bob (null key) and then Cy (key 9); the choice is made on
// Cy's record, so the stored row is id 3.
TEST_F(DataLookupControls, ComboBoxShowsTheTextOfTheKeyAndWritesTheChosenKey) {
  TKsObject& o = AddLookup<TKsDBLookupComboBoxProps>(otDBLookupComboBox, u"City");
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(o, people.get(), cities.get());
  auto& box = DataViewForm::ViewOf<TKsDBLookupComboBox>(o);

  ASSERT_EQ(box.count(), 3);
  EXPECT_EQ(box.itemText(0), "Rome") << "the list dataset's order, its second list field";
  EXPECT_EQ(box.currentText(), "Paris");
  people->Next();
  EXPECT_EQ(box.currentIndex(), -1) << "null key";
  people->Next();
  EXPECT_EQ(box.currentIndex(), -1) << "a key the list does not have";

  // Setting the index alone does not write; the activated signal is what puts the dataset into
  // Edit, stores Oslo's key 1 and fires the Click event.
  box.setCurrentIndex(2);  // the user chooses Oslo
  emit box.activated(2);
  EXPECT_EQ(people->State(), db::DataSetState::Edit);
  EXPECT_EQ(people->FieldByName("city_id")->AsInteger(), 1);
  people->Post();
  EXPECT_EQ(StoredCity(3).toInt(), 1);
  EXPECT_EQ(box.currentText(), "Oslo");
  EXPECT_EQ(form.Events.Lines.back(), "Click:City");
}

// A null-value key with a modifier must match both the key and the modifier before it clears the
// field.
TEST_F(DataLookupControls, ListBoxWritesKeysAndTheNullValueKeyClearsThem) {
  TKsObject& o = AddLookup<TKsDBLookupListBoxProps>(otDBLookupListBox, u"Cities");
  // Ctrl+Del: the platform's virtual key in the low byte, Ctrl as 0x4000.
  DataViewForm::PropsOf<TKsDBLookupListBoxProps>(o).NullValueKey = 0x4000 | 0x2E;
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(o, people.get(), cities.get());
  auto& list = DataViewForm::ViewOf<TKsDBLookupListBox>(o);

  EXPECT_EQ(list.currentItem()->text(), "Paris");
  // Row 0 is Rome, so choosing it writes id 3 at once.
  list.setCurrentRow(0);  // Rome
  EXPECT_EQ(people->FieldByName("city_id")->AsInteger(), 3);

  test::PressKey(&list, Qt::Key_Delete);  // without Ctrl: no shortcut
  EXPECT_EQ(people->FieldByName("city_id")->AsInteger(), 3);
  test::PressKey(&list, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(people->FieldByName("city_id")->IsNull());
  EXPECT_EQ(list.currentRow(), -1);
  people->Post();
  EXPECT_TRUE(StoredCity(1).isNull());
}

// Read-only refuses both a new row and the null-value key, so the dataset stays in Browse with the
// text "3" untouched.
TEST_F(DataLookupControls, ReadOnlyKeepsTheKeyAndKeysMatchAcrossColumnTypes) {
  // A text column holding "3" finds the integer key 3.
  TKsObject& o = AddLookup<TKsDBLookupListBoxProps>(otDBLookupListBox, u"Code", u"city_code");
  DataViewForm::PropsOf<TKsDBLookupListBoxProps>(o).ReadOnly = true;
  DataViewForm::PropsOf<TKsDBLookupListBoxProps>(o).NullValueKey = 0x2E;
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(o, people.get(), cities.get());
  auto& list = DataViewForm::ViewOf<TKsDBLookupListBox>(o);
  EXPECT_EQ(list.currentRow(), 0);
  list.setCurrentRow(1);
  EXPECT_EQ(list.currentRow(), 0);
  test::PressKey(&list, Qt::Key_Delete);
  EXPECT_EQ(people->State(), db::DataSetState::Browse);
  EXPECT_EQ(people->FieldByName("city_code")->AsString(), "3");
}

// The box is 140 wide and its list 300, so the list reaches 300 - 140 = 160 past the right edge
// when left aligned, 0 when right aligned, and (300 - 140) / 2 = 80 when centred.
TEST_F(DataLookupControls, TheDropDownTakesItsWidthAndAlignment) {
  struct Case {
    std::uint8_t align;
    int rightOverhang;  // how far the list reaches past the box's right edge
  } const cases[] = {{kAlignLeft, 160}, {kAlignRight, 0}, {kAlignCenter, 80}};
  for (const Case& c : cases) {
    test::ViewForm local(true);
    TKsObject& o = local.Add(otDBLookupComboBox, u"City", {10, 10, 140, 24});
    auto& p = DataViewForm::PropsOf<TKsDBLookupComboBoxProps>(o);
    p.DropDownWidth = 300;
    p.DropDownAlign = c.align;
    ASSERT_TRUE(local.Build());
    // The window is shown so that the popup gets real screen geometry to measure.
    local.Window->show();
    auto& box = DataViewForm::ViewOf<TKsDBLookupComboBox>(o);
    box.addItem("Somewhere");  // a list to drop down (unbound, it has no rows of its own)
    box.showPopup();
    const QWidget* popup = box.view()->window();
    ASSERT_NE(popup, local.Window.get());
    EXPECT_EQ(popup->width(), 300);
    const int boxRight = box.mapToGlobal(QPoint(box.width(), 0)).x();
    // QRect::right() is left + width - 1, hence the + 1.
    EXPECT_EQ(popup->geometry().right() + 1 - boxRight, c.rightOverhang) << int(c.align);
    box.hidePopup();
  }
}

// The cursor is moved before AfterScroll is set, so that move is not counted; binding two controls
// must keep both the position and the count.
TEST_F(DataLookupControls, ReadingTheListLeavesTheListDatasetWhereItWas) {
  cities->Next();
  int scrolls = 0;
  cities->AfterScroll = [&scrolls](db::DataSet&) { ++scrolls; };
  TKsObject& a = AddLookup<TKsDBLookupComboBoxProps>(otDBLookupComboBox, u"A");
  TKsObject& b = AddLookup<TKsDBLookupListBoxProps>(otDBLookupListBox, u"B");
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(a, people.get(), cities.get());
  DataViewForm::Bind(b, people.get(), cities.get());
  EXPECT_EQ(cities->RecNo(), 1);
  EXPECT_EQ(scrolls, 0) << "the list dataset's AfterScroll actions do not run";

  // A new list record shows once posted; the list is not read while it is being edited.
  cities->Append();
  cities->FieldByName("id")->SetValue(4);
  cities->FieldByName("name")->SetValue("Athens");
  // While the appended record is still being edited the lists keep their three rows.
  EXPECT_EQ(DataViewForm::ViewOf<TKsDBLookupComboBox>(a).count(), 3);
  cities->Post();
  auto& box = DataViewForm::ViewOf<TKsDBLookupComboBox>(a);
  EXPECT_EQ(box.count(), 4);
  EXPECT_EQ(box.itemText(3), "Athens") << "posted at the end";
  EXPECT_EQ(DataViewForm::ViewOf<TKsDBLookupListBox>(b).count(), 4);
  EXPECT_EQ(cities->FieldByName("name")->AsString(), "Athens") << "the cursor stays on it";
  EXPECT_EQ(scrolls, 0);

  // Closing the list dataset empties the list.
  cities->Close();
  EXPECT_EQ(box.count(), 0);
}

// After each dataset is freed the controls must still accept ApplyProperties and a user choice
// without a list or a data field to work on.
TEST_F(DataLookupControls, DatasetsFreedUnderTheControlsLeaveThemEmpty) {
  TKsObject& a = AddLookup<TKsDBLookupComboBoxProps>(otDBLookupComboBox, u"A");
  TKsObject& b = AddLookup<TKsDBLookupListBoxProps>(otDBLookupListBox, u"B");
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(a, people.get(), cities.get());
  DataViewForm::Bind(b, people.get(), cities.get());
  cities.reset();
  auto& box = DataViewForm::ViewOf<TKsDBLookupComboBox>(a);
  EXPECT_EQ(box.count(), 0);
  people.reset();
  ControlOf(a)->ApplyProperties();
  ControlOf(b)->ApplyProperties();
  DataViewForm::ViewOf<TKsDBLookupListBox>(b).setCurrentRow(0);
  EXPECT_EQ(box.currentIndex(), -1);
}

}  // namespace
}  // namespace ks
