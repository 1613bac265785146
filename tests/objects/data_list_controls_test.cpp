// The data-aware list and choice controls over a real dataset: DBListBox, DBComboBox,
// DBRadioGroup and DBCheckBox show the current record's field and write what the user picks
// into it, so that posting stores it.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <algorithm>
#include <QLineEdit>

#include "core/objects/kinds/DataKinds.h"
#include "objects/DataChoiceControls.h"
#include "objects/DataListControls.h"
#include "tests/objects/DataViewFixture.h"

namespace ks {
namespace {

using test::DataViewForm;

// Every test gets a new form and a shirts table of three records, opened as a dataset positioned
// on its first record.
class DataListControls : public ::testing::Test {
 protected:
  void SetUp() override {
    // Record 1 matches the items, apart from the lower-case 'green'. Record 2 holds values that no
    // list contains: Purple, X and NO. Record 3 is all NULL.
    form.Db.Exec("CREATE TABLE shirts (id INTEGER PRIMARY KEY, color VARCHAR(20), size "
                 "VARCHAR(10), flag VARCHAR(10), active BOOLEAN)");
    form.Db.Exec("INSERT INTO shirts VALUES (1, 'green', 'M', 'yes', 1), "
                 "(2, 'Purple', 'X', 'NO', 0), (3, NULL, NULL, NULL, NULL)");
    // Ordering by id makes Next step through records 1, 2 and 3 in turn.
    shirts = form.Open("SELECT * FROM shirts ORDER BY id");
  }

  // Reads the database directly, so it shows only what was posted and not the dataset's pending
  // edit.
  QVariant Stored(const char* column, int id) const {
    return form.Db.Scalar(
        QStringLiteral("SELECT %1 FROM shirts WHERE id = %2").arg(column).arg(id));
  }

  DataViewForm form;
  // Members are destroyed in reverse order, so the dataset goes before the form that holds its
  // bound controls.
  std::unique_ptr<db::DataSet> shirts;
};

TEST_F(DataListControls, ListBoxSelectsTheFieldsItemAndWritesThePickedOne) {
  TKsObject& o = form.Add(otDBListBox, u"Colors", {10, 10, 120, 80});
  auto& p = DataViewForm::PropsOf<TKsDBListBoxProps>(o);
  p.Items = u"Red\r\nGreen\r\nBlue";
  p.DataField = u"COLOR";  // found without regard to case
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(o, shirts.get());
  auto& list = DataViewForm::ViewOf<TKsDBListBox>(o);

  // The field holds 'green' and the item is Green, so the match ignores case.
  EXPECT_EQ(list.currentRow(), 1) << "'green' selects Green";
  shirts->Next();
  EXPECT_EQ(list.currentRow(), -1) << "a value that is no item selects none";
  EXPECT_TRUE(list.selectedItems().isEmpty());

  // Picking a row puts the dataset into Edit and writes the item's text into record 2's field.
  list.setCurrentRow(2);  // the user picks Blue
  EXPECT_EQ(shirts->State(), db::DataSetState::Edit);
  EXPECT_EQ(shirts->FieldByName("color")->AsString(), "Blue");
  EXPECT_EQ(list.currentRow(), 2);
  shirts->Post();
  EXPECT_EQ(Stored("color", 2).toString(), "Blue");
  EXPECT_EQ(list.currentRow(), 2);
}

TEST_F(DataListControls, ReadOnlyOrUnwritableListsKeepShowingTheField) {
  TKsObject& o = form.Add(otDBListBox, u"Colors");
  auto& p = DataViewForm::PropsOf<TKsDBListBoxProps>(o);
  p.Items = u"Red\r\nGreen";
  p.DataField = u"color";
  p.ReadOnly = true;
  TKsObject& unbound = form.Add(otDBListBox, u"Loose");
  DataViewForm::PropsOf<TKsDBListBoxProps>(unbound).Items = u"Red\r\nGreen";
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(o, shirts.get());
  auto& list = DataViewForm::ViewOf<TKsDBListBox>(o);
  // When read-only, the attempted pick of row 0 is undone: the list returns to the field's Green
  // and the dataset stays in Browse.
  list.setCurrentRow(0);
  EXPECT_EQ(list.currentRow(), 1);
  EXPECT_EQ(shirts->State(), db::DataSetState::Browse);

  // No dataset: nothing to write into, so nothing is picked.
  auto& loose = DataViewForm::ViewOf<TKsDBListBox>(unbound);
  loose.setCurrentRow(1);
  EXPECT_EQ(loose.currentRow(), -1);
}

TEST_F(DataListControls, ComboBoxStylesShowAndWriteTheField) {
  TKsObject& listed = form.Add(otDBComboBox, u"Listed");
  auto& lp = DataViewForm::PropsOf<TKsDBComboBoxProps>(listed);
  lp.Items = u"Red\r\nGreen\r\nBlue";
  lp.DataField = u"color";
  TKsObject& typed = form.Add(otDBComboBox, u"Typed");
  auto& tp = DataViewForm::PropsOf<TKsDBComboBoxProps>(typed);
  tp.Items = lp.Items;
  tp.DataField = u"color";
  // Only kComboDropDown makes the box editable, as the asserts below confirm.
  tp.Style = kComboDropDown;
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(listed, shirts.get());
  DataViewForm::Bind(typed, shirts.get());
  auto& listBox = DataViewForm::ViewOf<TKsDBComboBox>(listed);
  auto& typeBox = DataViewForm::ViewOf<TKsDBComboBox>(typed);
  ASSERT_FALSE(listBox.isEditable());
  ASSERT_TRUE(typeBox.isEditable());

  EXPECT_EQ(listBox.currentIndex(), 1);
  shirts->Next();  // 'Purple' is no item: the list shows none, the typed style shows the text
  EXPECT_EQ(listBox.currentIndex(), -1);
  EXPECT_EQ(typeBox.currentText(), "Purple");

  listBox.setCurrentIndex(0);  // the user chooses Red
  // Setting the index is followed by the activated signal as the user's choice. The field then
  // holds Red, and a Click event is logged for Listed.
  emit listBox.activated(0);
  EXPECT_EQ(shirts->FieldByName("color")->AsString(), "Red");
  EXPECT_EQ(typeBox.currentText(), "Red") << "the other control follows the field";
  EXPECT_EQ(form.Events.Lines.back(), "Click:Listed");

  QLineEdit* edit = typeBox.lineEdit();
  edit->selectAll();
  // The typed text replaces the selected Purple. The field is written while typing, and Teal,
  // being no item, leaves the listed box on none.
  test::TypeText(edit, "Teal");
  EXPECT_EQ(edit->text(), "Teal");
  EXPECT_EQ(edit->cursorPosition(), 4) << "writing the field does not reset the typing";
  EXPECT_EQ(listBox.currentIndex(), -1);
  shirts->Post();
  EXPECT_EQ(Stored("color", 2).toString(), "Teal");
}

TEST_F(DataListControls, RadioGroupStandsForItsValuesOrElseItsCaptions) {
  TKsObject& o = form.Add(otDBRadioGroup, u"Sizes", {10, 10, 150, 110});
  auto& p = DataViewForm::PropsOf<TKsDBRadioGroupProps>(o);
  p.Caption = u"Size";
  p.Items = u"Small\r\nMedium\r\nLarge";
  p.Values = u"S\r\nM";  // Large has no value of its own: it stands for its caption
  p.DataField = u"size";
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(o, shirts.get());
  auto& group = DataViewForm::ViewOf<TKsDBRadioGroup>(o);
  // Three items give three buttons even though only two values are given.
  ASSERT_EQ(group.ButtonCount(), 3);
  EXPECT_EQ(group.ButtonValue(2), "Large");

  // Record 1 stores M, which is the value of Medium at index 1.
  EXPECT_EQ(group.ItemIndex(), 1) << "M";
  shirts->Next();
  EXPECT_EQ(group.ItemIndex(), -1) << "X is no button's value";
  // Clicking Large writes its caption, because Large has no entry in Values.
  group.Button(2)->click();
  EXPECT_EQ(group.ItemIndex(), 2);
  EXPECT_EQ(shirts->FieldByName("size")->AsString(), "Large");
  shirts->Post();
  EXPECT_EQ(Stored("size", 2).toString(), "Large");
  EXPECT_EQ(form.Events.Lines.back(), "Click:Sizes");
  form.Events.Lines.clear();
  QRadioButton* small = group.Button(0);
  const QPoint inside = small->rect().center();
  // A real press and release on Small must write S and log exactly one Click.
  test::SendMouse(small, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
  test::SendMouse(small, QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(shirts->FieldByName("size")->AsString(), "S");
  EXPECT_EQ(std::count(form.Events.Lines.begin(), form.Events.Lines.end(), "Click:Sizes"), 1)
      << "one click, reported once";

  // The buttons share the room below the caption, top to bottom.
  EXPECT_LT(group.Button(0)->geometry().bottom(), group.Button(1)->geometry().top() + 1);
  EXPECT_LE(group.Button(2)->geometry().bottom(), group.height());

  // The read-only flag takes effect through ApplyProperties. The field now holds S, so the
  // attempted click on Medium leaves index 0 checked.
  p.ReadOnly = true;
  group.ApplyProperties();
  group.Button(1)->click();
  EXPECT_EQ(group.ItemIndex(), 0) << "read-only: the field's value stays checked";
}

TEST_F(DataListControls, CheckBoxReadsItsValueListsAndWritesTheFirstEntry) {
  TKsObject& o = form.Add(otDBCheckBox, u"Flag");
  auto& p = DataViewForm::PropsOf<TKsDBCheckBoxProps>(o);
  // Each property is a semicolon list. A stored value matching any entry selects that state;
  // writing always uses the first entry.
  p.ValueChecked = u"true;yes";
  p.ValueUnchecked = u"false;no";
  p.DataField = u"flag";
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(o, shirts.get());
  auto& box = DataViewForm::ViewOf<TKsDBCheckBox>(o);

  // NO and True show that matching ignores case. An unknown word, NULL and the empty string all
  // show as grey.
  struct Case {
    const char* stored;  // null: NULL
    Qt::CheckState shown;
  } const cases[] = {
      {"yes", Qt::Checked}, {"NO", Qt::Unchecked}, {"True", Qt::Checked},
      {"maybe", Qt::PartiallyChecked}, {nullptr, Qt::PartiallyChecked}, {"", Qt::PartiallyChecked},
  };
  for (const Case& c : cases) {
    // Each case is written and posted on record 1, since the dataset never moves from it.
    shirts->Edit();
    shirts->FieldByName("flag")->SetValue(c.stored ? QVariant(QString::fromUtf8(c.stored))
                                                   : QVariant());
    shirts->Post();
    EXPECT_EQ(box.checkState(), c.shown) << (c.stored ? c.stored : "NULL");
  }

  // Grey goes to checked, checked to unchecked; each writes the first entry of its list.
  box.click();
  EXPECT_EQ(box.checkState(), Qt::Checked);
  EXPECT_EQ(shirts->FieldByName("flag")->AsString(), "true");
  box.click();
  EXPECT_EQ(box.checkState(), Qt::Unchecked);
  shirts->Post();
  // The box is bound to record 1, so the unchecked value was posted there.
  EXPECT_EQ(Stored("flag", 1).toString(), "false");
}

TEST_F(DataListControls, CheckBoxOnABooleanFieldWritesFlags) {
  TKsObject& o = form.Add(otDBCheckBox, u"Active");
  DataViewForm::PropsOf<TKsDBCheckBoxProps>(o).DataField = u"active";
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(o, shirts.get());
  auto& box = DataViewForm::ViewOf<TKsDBCheckBox>(o);
  // With no value lists on a boolean field, 1 shows as checked, 0 as unchecked and NULL as grey.
  EXPECT_EQ(box.checkState(), Qt::Checked);
  shirts->Next();
  EXPECT_EQ(box.checkState(), Qt::Unchecked);
  shirts->Next();
  EXPECT_EQ(box.checkState(), Qt::PartiallyChecked) << "null is grey";
  // One click takes the NULL field from grey to checked, and posting stores a real true rather
  // than NULL.
  box.click();
  shirts->Post();
  EXPECT_TRUE(Stored("active", 3).toBool());
  EXPECT_FALSE(Stored("active", 3).isNull());
}

// Every control of this family, bound and then left without its dataset: nothing reads the freed
// dataset, and the controls go on working unbound.
TEST_F(DataListControls, ADatasetFreedUnderItsControlsLeavesThemUnbound) {
  const TObjectType kinds[] = {otDBListBox, otDBComboBox, otDBRadioGroup, otDBCheckBox};
  std::vector<TKsObject*> objects;
  for (TObjectType kind : kinds) {
    // The names C0 to C3 come from the count of objects added so far.
    TKsObject& o = form.Add(kind, u"C" + std::u16string(1, char16_t(u'0' + objects.size())));
    auto& fields = dynamic_cast<TDataControlFields&>(*o.Props);
    fields.DataField = u"color";
    objects.push_back(&o);
  }
  // The single item green equals record 1's value exactly, so the list starts on row 0.
  DataViewForm::PropsOf<TKsDBListBoxProps>(*objects[0]).Items = u"green";
  DataViewForm::PropsOf<TKsDBComboBoxProps>(*objects[1]).Items = u"green";
  DataViewForm::PropsOf<TKsDBRadioGroupProps>(*objects[2]).Items = u"green";
  ASSERT_TRUE(form.Build());
  for (TKsObject* o : objects) DataViewForm::Bind(*o, shirts.get());
  EXPECT_EQ(DataViewForm::ViewOf<TKsDBListBox>(*objects[0]).currentRow(), 0);

  // This destroys the dataset while all four controls are still bound to it.
  shirts.reset();
  for (TKsObject* o : objects) ControlOf(*o)->ApplyProperties();
  DataViewForm::ViewOf<TKsDBListBox>(*objects[0]).setCurrentRow(0);
  DataViewForm::ViewOf<TKsDBRadioGroup>(*objects[2]).Button(0)->click();
  DataViewForm::ViewOf<TKsDBCheckBox>(*objects[3]).click();
  // Unbound controls reject the picks made above: the list and the group show none, and the box
  // stays unchecked.
  EXPECT_EQ(DataViewForm::ViewOf<TKsDBListBox>(*objects[0]).currentRow(), -1);
  EXPECT_EQ(DataViewForm::ViewOf<TKsDBRadioGroup>(*objects[2]).ItemIndex(), -1);
  EXPECT_EQ(DataViewForm::ViewOf<TKsDBCheckBox>(*objects[3]).checkState(), Qt::Unchecked);
}

}  // namespace
}  // namespace ks
