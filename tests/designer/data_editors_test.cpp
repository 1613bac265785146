// The data objects' editors and pick lists driven through the inspector as a user drives them,
// over a real SQLite file: SQL parameters, lookup and calculated fields, field formats, DBGrid
// columns and options land in the records only on OK after a change and survive storing the
// form; the connection, table and field pick lists show the database's real names, ask to open a
// closed connection and say what is missing.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdlib>

#include "DialogScript.h"
#include "core/model/FormRecord.h"
#include "core/stream/StreamReader.h"
#include "core/stream/StreamWriter.h"
#include "db/Schema.h"
#include "designer/FakeDesignerShell.h"
#include "designer/Inspector.h"
#include "designer/database/CalcFieldsDialog.h"
#include "designer/database/DesignerData.h"
#include "designer/database/FieldFormatsDialog.h"
#include "designer/database/GridColumnsDialog.h"
#include "designer/database/GridOptionsDialog.h"
#include "designer/database/LookupFieldsDialog.h"
#include "designer/database/ReportColumns.h"
#include "designer/database/SelectFieldsDialog.h"
#include "designer/database/SqlParamsDialog.h"

namespace ks {
namespace {

using test::WhenShown;

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

std::vector<std::u16string> U(std::initializer_list<const char16_t*> names) {
  return {names.begin(), names.end()};
}

QStringList Items(QComboBox* combo) {
  QStringList texts;
  for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  return texts;
}

class DataEditors : public ::testing::Test {
 protected:
  // The members are declared in the order dir, shell, inspector, so the shell already exists when
  // the inspector is built from it, and the temporary directory holding the database outlives
  // both.
  DataEditors() : inspector(shell) {
    // Every message the designer host shows goes to the fake prompts: the question is recorded in
    // shell.prompts.Asked and the answer is taken from shell.prompts.Answers. The recorded strings
    // start with the caption, as in "Information: ...", which is the form the expectations below
    // compare against.
    shell.host.SetMessagePresenter(
        [this](std::u16string_view caption, std::u16string_view text, TMessageStyle style) {
          return shell.prompts.Message(Q(std::u16string(caption)), Q(std::u16string(text)),
                                       style);
        });
    // The SQLite file is created inside the per-test temporary directory, so each test starts from
    // an empty database.
    const QString file = dir.filePath("shop.db");
    EXPECT_TRUE(db::CreateSQLiteDatabase(file));
    TKsDBConnectionProps props;
    props.DBConnectionName = u"Shop";
    props.DBConnectionString = file.toStdU16String();
    // The connection is registered under the name "Shop"; data objects refer to it by that name
    // through their DatabaseName.
    connection = &shell.host.Connections().Add(props);
    // The connection is opened only so the schema and one row in each table can be created.
    EXPECT_TRUE(connection->DoOpen(0, MakeConnectionHost(shell.context)));
    // Items has the columns Code, Price, Tax and CatId, in that order, and Cats has Id and Title.
    // The field pick lists below return exactly these column orders.
    for (const char* sql :
         {"CREATE TABLE Items(Code VARCHAR(10) PRIMARY KEY, Price DOUBLE, Tax DOUBLE, CatId "
          "INTEGER)",
          "CREATE TABLE Cats(Id INTEGER PRIMARY KEY, Title VARCHAR(20))",
          "INSERT INTO Items VALUES('A1', 10.5, 1.5, 1)", "INSERT INTO Cats VALUES(1, 'Tools')"})
      EXPECT_TRUE(db::ExecSql(connection->Database(), sql)) << sql;
    // The designer starts with the connection closed: the pick lists ask to open it.
    connection->DoClose();

    // The query object is named "Items" and the table object "Cats". The data-set rows below name
    // these objects, not the SQL tables, although the names match.
    query = &Add(otDBQuery, u"Items");
    Query().DatabaseName = u"Shop";
    Query().SQLText = u"SELECT * FROM Items";
    table = &Add(otDBTable, u"Cats");
    Table().DatabaseName = u"Shop";
    Table().TableName = u"Cats";
  }

  // Add places a new object of the given kind on the root form at (8, 8) and names it. It returns
  // the object so the test can cast and fill its props.
  TKsObject& Add(TObjectType kind, std::u16string name) {
    TKsObject& o = shell.Add(shell.Root(), kind, 8, 8);
    o.ObjectName = std::move(name);
    return o;
  }
  // The casts in Query and Table are valid only because the fixture created query and table with
  // those kinds.
  TKsDBQueryProps& Query() { return static_cast<TKsDBQueryProps&>(*query->Props); }
  TKsDBTableProps& Table() { return static_cast<TKsDBTableProps&>(*table->Props); }
  // Row looks a row up by name for the object the inspector currently shows. A missing row fails
  // the test but still returns the negative index.
  int Row(std::u16string_view name) {
    const int row = inspector.FindRow(name);
    EXPECT_GE(row, 0);
    return row;
  }
  // Presses the row's "..." on the object with `script` driving the dialog `Form`.
  template <class Form>
  bool Press(TKsObject& object, std::u16string_view row, std::function<void(Form&)> script) {
    // Press shows the object first, then registers the script to run once a Form is shown, then
    // presses the row's "..." button. Registering before pressing matters because the dialog opens
    // inside PressEditor. The result is PressEditor's, which the tests read as "the record was
    // changed".
    inspector.ShowObject(object);
    WhenShown<Form>(std::move(script));
    return inspector.PressEditor(Row(row));
  }
  // LastAsked returns the newest recorded question, or an empty string when nothing has been asked
  // yet.
  QString LastAsked() const {
    return shell.prompts.Asked.empty() ? QString() : shell.prompts.Asked.back();
  }

  QTemporaryDir dir;
  test::FakeDesignerShell shell;
  TInspector inspector;
  TDBConnection* connection = nullptr;
  TKsObject* query = nullptr;
  TKsObject* table = nullptr;
};

// The Database row lists the registered connection names without opening anything. Only the table
// and field rows need the connection to be open.
TEST_F(DataEditors, PickListsOfferTheDatabasesNamesOnceTheConnectionIsOpen) {
  inspector.ShowObject(*table);
  EXPECT_EQ(inspector.PickList(Row(u"Database")), U({u"Shop"}));
  // Declining to open the closed connection offers nothing and leaves it closed.
  shell.prompts.Answers = {TMessageAnswer::No};
  // With a No answer, the TableName list comes back empty and the connection stays closed.
  EXPECT_TRUE(inspector.PickList(Row(u"TableName")).empty());
  EXPECT_EQ(LastAsked(), "Information: The database connection \"Shop\" is not connected. Open it?");
  EXPECT_FALSE(connection->IsConnected());
  shell.prompts.Answers = {TMessageAnswer::Yes};
  // The table names come back in alphabetical order: Cats comes before Items although Items was
  // created first.
  EXPECT_EQ(inspector.PickList(Row(u"TableName")), U({u"Cats", u"Items"}));
  EXPECT_TRUE(connection->IsConnected());
  // IndexFields lists the columns of the table named in TableName, Cats, now that the connection
  // is open.
  EXPECT_EQ(inspector.PickList(Row(u"IndexFields")), U({u"Id", u"Title"}));

  // A data-aware object's fields come from the data set its DataSet row names; a typed name
  // the list does not offer is taken too.
  TKsObject& edit = Add(otDBEdit, u"Edit1");
  inspector.ShowObject(edit);
  EXPECT_EQ(inspector.SetValueText(Row(u"DataSet"), u"Items"), TInspector::TEditResult::Changed);
  // The fields of the Items query come in column order, not sorted. No question is asked because
  // the connection was opened above.
  EXPECT_EQ(inspector.PickList(Row(u"DataField")), U({u"Code", u"Price", u"Tax", u"CatId"}));
  EXPECT_EQ(inspector.SetValueText(Row(u"DataField"), u"Later"), TInspector::TEditResult::Changed);
  // A name typed into the row is committed before a command runs.
  QLineEdit* typed = inspector.LineEditOf(Row(u"DataField"));
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->text(), "Later");
  // setModified(true) marks the editor text as a user edit. UpdateValueEdit then commits "Typed"
  // into DataField, replacing "Later".
  typed->setText(QStringLiteral("Typed"));
  typed->setModified(true);
  EXPECT_TRUE(inspector.UpdateValueEdit());
  EXPECT_EQ(static_cast<TKsDBEditProps&>(*edit.Props).DataField, u"Typed");

  // A lookup combo's key and list fields come from its list data set.
  TKsObject& lookup = Add(otDBLookupComboBox, u"Lookup1");
  inspector.ShowObject(lookup);
  // The lookup combo's ListDataSet is set to Cats. Its ListField list then shows Cats' columns
  // instead of those of a DataSet row.
  inspector.SetValueText(Row(u"ListDataSet"), u"Cats");
  EXPECT_EQ(inspector.PickList(Row(u"ListField")), U({u"Id", u"Title"}));
  // A detail table's master fields come from its master.
  inspector.ShowObject(*table);
  // Pointing the Cats table at the Items query as its master makes MasterFields list the query's
  // columns.
  inspector.SetValueText(Row(u"MasterDataSet"), u"Items");
  EXPECT_EQ(inspector.PickList(Row(u"MasterFields")), U({u"Code", u"Price", u"Tax", u"CatId"}));
}

TEST_F(DataEditors, PickListsSayWhatIsMissing) {
  TKsObject& text = Add(otDBText, u"Text1");
  TKsObject& bare = Add(otDBQuery, u"Bare");
  TKsObject& lost = Add(otDBQuery, u"Lost");
  static_cast<TKsDBQueryProps&>(*lost.Props).DatabaseName = u"Gone";
  // Each case pairs a DataSet value with the exact text that must be asked. The cases run in turn:
  // empty DataSet, then a query with no Database, then one with an unknown connection, then a
  // closed connection.
  struct Case {
    const char16_t* row;
    const char16_t* dataSet;  // written into the DataSet (or ListDataSet) row first
    const char* said;
  };
  const Case cases[] = {
      {u"DataField", u"", "Information: The DataSet propery is missing."},
      {u"DataField", u"Bare", "Information: The Database property of DataSet is missing."},
      {u"DataField", u"Lost",
       "Information: The database connection \"Gone\" (Database property of the DataSet) can "
       "not be found."},
      {u"DataField", u"Items",
       "Information: The database connection \"Shop\" (Database property of the DataSet) is not "
       "connected. Open it?"},
  };
  // Each case shows the DBText again and clears Answers, so the fake prompt declines. The fixture
  // left "Shop" closed, so the Items case reaches the open-connection question and still offers
  // nothing.
  for (const Case& c : cases) {
    inspector.ShowObject(text);
    static_cast<TKsDBTextProps&>(*text.Props).DataSetName = c.dataSet;
    shell.prompts.Answers.clear();  // the question is declined
    EXPECT_TRUE(inspector.PickList(Row(c.row)).empty()) << c.said;
    EXPECT_EQ(LastAsked(), c.said);
  }
  // A name that no data set of the form has, and the lookup kinds' own role names.
  TKsObject& list = Add(otDBLookupListBox, u"List1");
  // The ListDataSet name names no data set on the form. The message quotes the lookup kind's role
  // name, ListDataSet.
  static_cast<TKsDBLookupListBoxProps&>(*list.Props).ListDataSetName = u"Nope";
  inspector.ShowObject(list);
  inspector.PickList(Row(u"KeyField"));
  EXPECT_EQ(LastAsked(), "Information: The ListDataSet \"Nope\" can not be found.");
  inspector.ShowObject(*table);
  // In this test the Cats table has no MasterDataSet set, so MasterFields reports it as missing
  // instead of listing fields.
  inspector.PickList(Row(u"MasterFields"));
  EXPECT_EQ(LastAsked(), "Information: The MasterDataSet propery is missing.");
  inspector.ShowObject(bare);
  // The connection names are offered even for a query whose own Database is empty.
  EXPECT_TRUE(inspector.PickList(Row(u"Database")) == U({u"Shop"}));
  TKsObject& tableBare = Add(otDBTable, u"T2");
  inspector.ShowObject(tableBare);
  inspector.PickList(Row(u"TableName"));
  // T2 has no DatabaseName, so TableName stops before any connection question.
  EXPECT_EQ(LastAsked(), "Information: The Database property is missing.");
}

TEST_F(DataEditors, SqlParametersAreEditedOnCopiesAndWrittenOnOk) {
  // City is an edit, so it is offered as a parameter source. Caption1, a label, is left out of the
  // object combo.
  Add(otEdit, u"City");
  Add(otLabel, u"Caption1");  // gives no parameter value
  // formChanged is cleared after the adds, so only what the dialog does is seen.
  shell.formChanged = false;
  // Cancel changes nothing.
  EXPECT_FALSE(Press<TSQLParamsForm>(*query, u"SQLParameters", [](TSQLParamsForm& form) {
    form.AddButton()->click();
    form.CancelButton()->click();
  }));
  EXPECT_TRUE(Query().Params.empty());
  EXPECT_EQ(inspector.ValueText(Row(u"SQLParameters")), u"[None]");
  EXPECT_FALSE(shell.formChanged);

  EXPECT_TRUE(Press<TSQLParamsForm>(*query, u"SQLParameters", [this](TSQLParamsForm& form) {
    EXPECT_EQ(form.windowTitle(), "SQL Parameters");
    // The object combo starts with an empty entry, then lists the form's objects in creation
    // order. The label is missing from it.
    EXPECT_EQ(Items(form.ObjectCombo()), QStringList({"", "Items", "Cats", "City"}));
    for (int i = 0; i < 3; ++i) form.AddButton()->click();
    // Each Add names its row [ParamN] and makes it current, so after three Adds the edit shows
    // [Param3].
    EXPECT_EQ(form.NameEdit()->text(), "[Param3]");
    form.NameEdit()->setText(":CITY");
    form.ObjectCombo()->setCurrentText("City");
    // A non-data-set source disables the field combo, because only data sets have fields.
    EXPECT_FALSE(form.FieldCombo()->isEnabled());  // not a data set
    // Row 1 is [Param2]. From here on, its object and field are edited instead of :CITY's.
    form.List()->setCurrentItem(form.List()->topLevelItem(1));
    form.ObjectCombo()->setCurrentText("Cats");
    EXPECT_TRUE(form.FieldCombo()->isEnabled());
    shell.prompts.Answers = {TMessageAnswer::Yes};  // open the connection
    // Filling the field names of Cats asks to open the closed connection, and the queued Yes opens
    // it.
    form.FieldCombo()->FillNames();
    EXPECT_EQ(Items(form.FieldCombo()), QStringList({"Id", "Title"}));
    form.FieldCombo()->setCurrentText("Title");
    // Choosing another object clears the field.
    form.ObjectCombo()->setCurrentText("Items");
    EXPECT_EQ(form.FieldCombo()->currentText(), "");
    form.FieldCombo()->setCurrentText("Code");
    // Row 0 is [Param1]. The first Delete takes the No and keeps it; the second takes the Yes and
    // removes it.
    form.List()->setCurrentItem(form.List()->topLevelItem(0));
    shell.prompts.Answers = {TMessageAnswer::No, TMessageAnswer::Yes};
    form.DeleteButton()->click();  // declined
    form.DeleteButton()->click();
    form.OkButton()->click();
  }));
  EXPECT_EQ(shell.prompts.Asked.back(), "Delete parameter: Delete parameter \"[Param1]\", continue?");
  // What remains keeps its list order: [Param2] with Items.Code, then :CITY with the City edit and
  // an empty field.
  EXPECT_EQ(Query().Params, (std::vector<TSQLParam>{{u"[Param2]", u"Items", u"Code"},
                                                    {u":CITY", u"City", u""}}));
  EXPECT_EQ(inspector.ValueText(Row(u"SQLParameters")), u"[Parameters]");
  EXPECT_TRUE(shell.formChanged);
}

TEST_F(DataEditors, LookupFieldsTakeTheFirstCodeOfATypeNameAndTheLookupDataSetsFields) {
  EXPECT_TRUE(Press<TDBTableFieldsForm>(*query, u"LookupFields", [this](TDBTableFieldsForm& form) {
    EXPECT_EQ(form.windowTitle(), "Lookup Fields");
    form.AddButton()->click();
    // The defaults of a new lookup field are the name LookupField1, the type WideString and a size
    // of 20.
    EXPECT_EQ(form.FieldNameEdit()->text(), "LookupField1");
    EXPECT_EQ(form.DataTypeCombo()->currentText(), "WideString");
    EXPECT_EQ(form.FieldSizeSpin()->value(), 20);
    form.FieldNameEdit()->setText("CatTitle");
    // String is picked by its text. The stored field holds type code 1, as the expected record
    // below checks.
    form.DataTypeCombo()->setCurrentIndex(form.DataTypeCombo()->findText("String"));
    // The lookup lists need the lookup data set first.
    form.LookupKeyFieldsCombo()->FillNames();
    EXPECT_EQ(LastAsked(), "Information: Lookup DataSet property is missing.");
    form.LookupDataSetCombo()->FillNames();
    // Only data sets are offered as lookup data sets, in creation order.
    EXPECT_EQ(Items(form.LookupDataSetCombo()), QStringList({"Items", "Cats"}));
    // "Cat" is typed by hand and matches no object, so the field list reports it as not found.
    form.LookupDataSetCombo()->setCurrentText("Cat");
    form.LookupResultFieldCombo()->FillNames();
    EXPECT_EQ(LastAsked(), "Information: DataSet \"Cat\" can not be found.");
    form.LookupDataSetCombo()->setCurrentText("Cats");
    shell.prompts.Answers = {TMessageAnswer::Yes};
    form.LookupResultFieldCombo()->FillNames();
    EXPECT_EQ(Items(form.LookupResultFieldCombo()), QStringList({"Id", "Title"}));
    // KeyFields lists the fields of the edited query itself. The connection is already open from
    // the Yes above.
    form.KeyFieldsCombo()->FillNames();
    EXPECT_EQ(Items(form.KeyFieldsCombo()), QStringList({"Code", "Price", "Tax", "CatId"}));
    form.KeyFieldsCombo()->setCurrentText("CatId");
    form.LookupKeyFieldsCombo()->setCurrentText("Id");
    form.LookupResultFieldCombo()->setCurrentText("Title");
    form.OkButton()->click();
  }));
  // The expected record holds the values in the order: name, type code, size, key field, lookup
  // data set, lookup key field, result field.
  TTableField expected{u"CatTitle", 1, 20, u"CatId", u"Cats", u"Id", u"Title"};
  EXPECT_EQ(Query().Fields, std::vector<TTableField>{expected});
  EXPECT_EQ(inspector.ValueText(Row(u"LookupFields")), u"[Fields]");

  // Clearing asks first; OK without a change writes nothing.
  EXPECT_FALSE(Press<TDBTableFieldsForm>(*query, u"LookupFields", [](TDBTableFieldsForm& form) {
    form.ClearButton()->click();  // declined
    form.OkButton()->click();
  }));
  EXPECT_EQ(LastAsked(), "Confirm: Are you sure you want to delete all the fields?");
  EXPECT_EQ(Query().Fields.size(), 1u);
}

TEST_F(DataEditors, CalculatedFieldsShowTheirFormula) {
  struct Case {
    std::vector<TCalFieldParam> plus, minus;
    const char* formula;
  };
  // A term's three values are shown as "first * field / third", so price reads "1 * Price / 1".
  const TCalFieldParam price{u"1", u"Price", u"1"}, tax{u"1", u"Tax", u"1"};
  // With both sides, each side is wrapped in another pair of parentheses and joined by " - ". Plus
  // terms alone are joined by " + ", minus terms alone get a leading "- ", and with no terms a
  // hint replaces the formula.
  const Case cases[] = {
      {{price}, {tax}, "((1 * Price / 1)) - ((1 * Tax / 1))"},
      {{price, tax}, {}, "(1 * Price / 1) + (1 * Tax / 1)"},
      {{}, {tax}, "- ((1 * Tax / 1))"},
      {{}, {},
       "(You can also add actions to calculate and set these field's values in the OnCalcFields "
       "event of the dataset object.)"},
  };
  for (const Case& c : cases) {
    TTableCalField field;
    field.PlusFields = c.plus;
    field.MinusFields = c.minus;
    EXPECT_EQ(CalFieldFormula(field), c.formula);
  }

  EXPECT_TRUE(Press<TDBTableCalFieldsForm>(*table, u"CalculatedFields",
                                           [this](TDBTableCalFieldsForm& form) {
    EXPECT_EQ(form.windowTitle(), "Calculated Fields");
    // The type combo offers nine types in this fixed order. Its index order differs from the
    // stored type codes, as the Float check below shows.
    EXPECT_EQ(Items(form.DataTypeCombo()),
              QStringList({"String", "WideString", "Integer", "Currency", "Float", "DateTime",
                           "Date", "Time", "Boolean"}));
    form.AddButton()->click();
    EXPECT_EQ(form.FieldNameEdit()->text(), "CalculatedField1");
    // A new calculated field starts as Currency, and its term panel is enabled.
    EXPECT_EQ(form.DataTypeCombo()->currentText(), "Currency");
    EXPECT_TRUE(form.TermPanel()->isEnabled());
    form.PlusTerms()->AddButton->click();
    // A new term shows "1 * 1 / 1" until a field is chosen.
    EXPECT_EQ(form.PlusTerms()->List->item(0)->text(), "1 * 1 / 1");
    shell.prompts.Answers = {TMessageAnswer::Yes};
    // The term's field list comes from the edited table Cats. A name outside it, Price, is still
    // accepted when typed.
    form.PlusTerms()->FieldName->FillNames();
    EXPECT_EQ(Items(form.PlusTerms()->FieldName), QStringList({"Id", "Title"}));
    form.PlusTerms()->FieldName->setCurrentText("Price");
    form.MinusTerms()->AddButton->click();
    form.MinusTerms()->FieldName->setCurrentText("Tax");
    // Setting the minus term's divisor to 100 changes only that term: "/ 1" becomes "/ 100" in the
    // result.
    form.MinusTerms()->Divide->setCurrentText("100");
    EXPECT_EQ(form.ResultLabel()->text(), "((1 * Price / 1)) - ((1 * Tax / 100))");
    // The tooltip repeats the whole formula, so a label too narrow for it can still be read.
    EXPECT_EQ(form.ResultLabel()->toolTip(), form.ResultLabel()->text());
    // A Boolean takes no terms.
    form.DataTypeCombo()->setCurrentText("Boolean");
    EXPECT_FALSE(form.TermPanel()->isEnabled());
    form.DataTypeCombo()->setCurrentText("Float");
    form.OkButton()->click();
  }));
  ASSERT_EQ(Table().CalFields.size(), 1u);
  const TTableCalField& field = Table().CalFields[0];
  EXPECT_EQ(field.FieldName, u"CalculatedField1");
  // Float is stored as type code 6.
  EXPECT_EQ(field.FieldType, 6);
  EXPECT_EQ(field.PlusFields, (std::vector<TCalFieldParam>{{u"1", u"Price", u"1"}}));
  EXPECT_EQ(field.MinusFields, (std::vector<TCalFieldParam>{{u"1", u"Tax", u"100"}}));
}

TEST_F(DataEditors, FieldFormatsOfferFieldNamesOnlyWhileTheDataSetIsOpen) {
  EXPECT_TRUE(Press<TFieldFormatsForm>(*query, u"FieldFormats", [this](TFieldFormatsForm& form) {
    form.AddButton()->click();
    // A new format row starts with these default field name and format texts.
    EXPECT_EQ(form.FieldNameCombo()->currentText(), "FielName");
    EXPECT_EQ(form.FormatEdit()->text(), "#,##0.##");
    // While the query is inactive, FillNames offers nothing and asks nothing, not even about the
    // closed connection.
    form.FieldNameCombo()->FillNames();  // closed: nothing offered, nothing asked
    EXPECT_EQ(form.FieldNameCombo()->count(), 0);
    EXPECT_TRUE(shell.prompts.Asked.empty());
    // Setting Active by hand is not enough: the connection is still closed, so FillNames asks and
    // the queued Yes opens it.
    Query().Active = true;
    shell.prompts.Answers = {TMessageAnswer::Yes};
    form.FieldNameCombo()->FillNames();
    EXPECT_EQ(Items(form.FieldNameCombo()), QStringList({"Code", "Price", "Tax", "CatId"}));
    form.FieldNameCombo()->setCurrentText("Price");
    form.FormatEdit()->setText("0.00");
    // Column 1 of the list follows the format edit at once.
    EXPECT_EQ(form.List()->topLevelItem(0)->text(1), "0.00");
    form.OkButton()->click();
  }));
  EXPECT_EQ(Query().FieldFormats, (std::vector<TFieldFormat>{{u"Price", u"0.00"}}));
  EXPECT_EQ(inspector.ValueText(Row(u"FieldFormats")), u"[Formats]");
}

TEST_F(DataEditors, GridColumnsComeFromTheOpenedDataSetOrAreAddedManually) {
  TKsObject& grid = Add(otDBGrid, u"Grid1");
  auto& props = static_cast<TKsDBGridProps&>(*grid.Props);
  inspector.ShowObject(grid);
  // "[Default]" means the grid has no columns of its own.
  EXPECT_EQ(inspector.ValueText(Row(u"Columns")), u"[Default]");

  // No data set: a column added by hand.
  EXPECT_TRUE(Press<TDBGridColumnsForm>(grid, u"Columns", [this](TDBGridColumnsForm& form) {
    shell.prompts.Answers = {TMessageAnswer::Yes};
    // With no DataSet, Add asks whether to add a column by hand. The Yes adds one named [Column0].
    form.AddButton()->click();
    EXPECT_EQ(LastAsked(), "Information: The DataSet property is missing. Add column manually?");
    EXPECT_EQ(form.List()->item(0)->text(), "[Column0]");
    form.CloseButton()->click();
  }));
  // One hand-made column turns the summary into "[Customized]".
  EXPECT_EQ(inspector.ValueText(Row(u"Columns")), u"[Customized]");

  // A closed data set is opened after asking, then the picked fields become columns.
  props.DataSetName = u"Items";
  EXPECT_TRUE(Press<TDBGridColumnsForm>(grid, u"Columns", [this](TDBGridColumnsForm& form) {
    // Two Yes answers are queued: one opens the inactive Items query and one opens its closed
    // connection. The questions list still holds the earlier manual-column question, since Asked
    // is never cleared in this test.
    shell.prompts.Answers = {TMessageAnswer::Yes, TMessageAnswer::Yes};
    WhenShown<TSelectFieldsForm>([](TSelectFieldsForm& picker) {
      EXPECT_EQ(picker.List()->count(), 4);
      // OK with nothing selected keeps the picker open, so the selection can still be made.
      picker.OkButton()->click();  // nothing selected: stays open
      EXPECT_TRUE(picker.isVisible());
      // Items are selected as 3 (CatId) and then 1 (Price), but they become columns in list order.
      // The list is then [Column0], Price, CatId, with the last added column current at row 2.
      picker.List()->item(3)->setSelected(true);
      picker.List()->item(1)->setSelected(true);
      picker.OkButton()->click();
    });
    form.AddButton()->click();
    EXPECT_EQ(shell.prompts.Asked,
              (std::vector<QString>{
                  "Information: The DataSet property is missing. Add column manually?",
                  "Information: The DataSet \"Items\" is not active. Open it?",
                  "Information: The database connection \"Shop\" (Database property of the "
                  "DataSet) is not connected. Open it?"}));
    ASSERT_EQ(form.List()->count(), 3);
    EXPECT_EQ(form.List()->item(1)->text(), "Price");
    EXPECT_EQ(form.List()->currentRow(), 2);
    // The title and width go to the current column, CatId. Up then moves it to row 1, giving
    // [Column0], CatId, Price.
    form.TitleCaptionEdit()->setText("Category");
    form.WidthSpin()->setValue(120);
    form.UpButton()->click();
    EXPECT_EQ(form.List()->currentRow(), 1);
    // Deleting row 0 drops [Column0], leaving CatId and Price, which is what the grid receives.
    form.List()->setCurrentRow(0);
    form.DeleteButton()->click();
    // The field combo lists all four Items fields, because the query is open now.
    form.FieldNameCombo()->FillNames();
    EXPECT_EQ(form.FieldNameCombo()->count(), 4);
    form.CloseButton()->click();
  }));
  // The query stays open after the dialog closes.
  EXPECT_TRUE(Query().Active);
  ASSERT_EQ(props.Columns.size(), 2u);
  EXPECT_EQ(props.Columns[0].FieldName, u"CatId");
  EXPECT_EQ(props.Columns[0].TitleCaption, u"Category");
  EXPECT_EQ(props.Columns[0].Width, 120);
  EXPECT_EQ(props.Columns[1].FieldName, u"Price");

  // Looking changes nothing; clearing after the question goes back to the default columns.
  EXPECT_FALSE(Press<TDBGridColumnsForm>(grid, u"Columns", [](TDBGridColumnsForm& form) {
    form.List()->setCurrentRow(1);
    form.CloseButton()->click();
  }));
  // The queued Yes confirms Clear, and the grid returns to "[Default]".
  shell.prompts.Answers = {TMessageAnswer::Yes};
  EXPECT_TRUE(Press<TDBGridColumnsForm>(grid, u"Columns",
                                        [](TDBGridColumnsForm& form) { form.ClearButton()->click(); }));
  EXPECT_EQ(LastAsked(), "Confirm: Are you sure you want to delete all the columns?");
  EXPECT_EQ(inspector.ValueText(Row(u"Columns")), u"[Default]");

  // Names of other objects and of a dataset still closed.
  const std::pair<const char16_t*, const char*> refusals[] = {
      {u"Nothing", "Information: The DataSet \"Nothing\" can not be found. Add column manually?"},
      {u"Grid1", "Information: The Object \"Grid1\" is not a DataSet object. Add column manually?"},
  };
  // With Answers empty, each manual-column question is declined, so no column is added and the
  // press returns false.
  for (const auto& [name, said] : refusals) {
    props.DataSetName = name;
    EXPECT_FALSE(Press<TDBGridColumnsForm>(grid, u"Columns",
                                           [](TDBGridColumnsForm& form) { form.AddButton()->click(); }));
    EXPECT_EQ(LastAsked(), said);
  }
}

TEST_F(DataEditors, AWebGridsColumnsHaveAClickLinkFieldAndNoColour) {
  // Making the project a web stand-alone application changes which column settings the dialog
  // offers.
  shell.context.Project.ApplicationType = atWebStandAlone;
  TKsObject& grid = Add(otDBGrid, u"Grid1");
  auto& props = static_cast<TKsDBGridProps&>(*grid.Props);
  props.DataSetName = u"Items";
  // The query is marked active by hand, but its connection is closed, so one Yes is still needed.
  Query().Active = true;
  shell.prompts.Answers = {TMessageAnswer::Yes};  // open the connection
  EXPECT_TRUE(Press<TDBGridColumnsForm>(grid, u"Columns", [](TDBGridColumnsForm& form) {
    // The web dialog has no pick-list button. The chosen click-link field is stored in the
    // column's PickList, as checked below.
    EXPECT_EQ(form.PickListButton(), nullptr);
    WhenShown<TSelectFieldsForm>([](TSelectFieldsForm& picker) {
      picker.List()->item(0)->setSelected(true);
      picker.OkButton()->click();
    });
    form.AddButton()->click();
    form.ClickLinkCombo()->FillNames();
    EXPECT_EQ(form.ClickLinkCombo()->count(), 4);
    form.ClickLinkCombo()->setCurrentText("Price");
    form.CloseButton()->click();
  }));
  ASSERT_EQ(props.Columns.size(), 1u);
  EXPECT_EQ(props.Columns[0].FieldName, u"Code");
  // A web grid's column gets clNone as its colour.
  EXPECT_EQ(props.Columns[0].Color, clNone);
  EXPECT_EQ(props.Columns[0].PickList, u"Price");
}

TEST_F(DataEditors, GridOptionsWriteTheirThirteenBitsAndKeepTheOthers) {
  TKsObject& grid = Add(otDBGrid, u"Grid1");
  auto& props = static_cast<TKsDBGridProps&>(*grid.Props);
  // before holds the options a new grid starts with. The expected value below is built from it.
  const std::int16_t before = props.Options;
  // reject() discards the unchecked Editing box, so Options keep their old value.
  EXPECT_FALSE(Press<TDBGridOptionsForm>(grid, u"Options", [](TDBGridOptionsForm& form) {
    form.Check(dgEditing)->setChecked(false);
    form.reject();
  }));
  EXPECT_EQ(props.Options, before);
  EXPECT_TRUE(Press<TDBGridOptionsForm>(grid, u"Options", [](TDBGridOptionsForm& form) {
    EXPECT_EQ(form.Check(dgEditing)->text(), "Editing");
    EXPECT_EQ(form.Check(dgMultiSelect)->text(), "Multi Select");
    form.Check(dgEditing)->setChecked(false);
    form.Check(dgMultiSelect)->setChecked(true);
    form.accept();
  }));
  // Only the two boxes changed are applied: Editing's bit is cleared and MultiSelect's bit is set.
  // Every other bit comes from before.
  const auto expected = static_cast<std::int16_t>(
      (before & ~GridOptionBits({dgEditing})) | GridOptionBits({dgMultiSelect}));
  EXPECT_EQ(props.Options, expected);
  // The title bits beyond the thirteen stay set.
  EXPECT_TRUE(props.Options & GridOptionBits({dgTitleClick, dgTitleHotTrack}));
  // OK without a change is no change.
  EXPECT_FALSE(Press<TDBGridOptionsForm>(grid, u"Options",
                                         [](TDBGridOptionsForm& form) { form.accept(); }));
}

TEST_F(DataEditors, ReportColumnsComeFromPickedFieldsOfTheDetailDataSet) {
  TKsObject& report = Add(otReport, u"Report1");
  auto& detailName = static_cast<TKsReportProps&>(*report.Props).DataSetName;
  // band adds a 150 by 30 band of the given type to the report. The band's width is what the
  // column width below is divided from.
  auto band = [&](std::uint8_t type) -> TKsObject& {
    TKsObject& b = shell.Add(report, otRepBand, 0, 0, 150, 30);
    static_cast<TKsRepBandProps&>(*b.Props).BandType = type;
    return b;
  };
  // press shows the report and presses its AddDetailColumns editor each time it is called.
  auto press = [&] {
    inspector.ShowObject(report);
    return inspector.PressEditor(Row(u"AddDetailColumns"));
  };
  // What is missing is said, and nothing is added.
  detailName = u"Nothing";
  EXPECT_FALSE(press());
  EXPECT_EQ(LastAsked(), "Information: The DataSet \"Nothing\" can not be found.");
  detailName = u"Items";
  EXPECT_FALSE(press());
  EXPECT_EQ(LastAsked(), "Information: The ColumnHeader band and Detail band are missing.");
  TKsObject& detail = band(kBandDetail);
  // Only the ColumnHeader band is missing now. With no answer queued, the Continue question is
  // declined and nothing is added.
  EXPECT_FALSE(press());  // declined
  EXPECT_EQ(LastAsked(), "Information: The ColumnHeader band is missing. Continue?");
  TKsObject& header = band(kBandColumnHeader);

  // Opening the data set is a change of the form even when no field is picked then.
  shell.prompts.Answers = {TMessageAnswer::Yes, TMessageAnswer::Yes};
  WhenShown<TSelectFieldsForm>([](TSelectFieldsForm& picker) { picker.reject(); });
  // Even with the picker rejected, the press returns true, because opening the data set counts as
  // a change of the form.
  EXPECT_TRUE(press());
  EXPECT_TRUE(Query().Active);
  EXPECT_TRUE(header.Objects.empty());
  WhenShown<TSelectFieldsForm>([](TSelectFieldsForm& picker) {
    picker.List()->item(0)->setSelected(true);
    picker.List()->item(1)->setSelected(true);
    picker.OkButton()->click();
  });
  // The data set is open now, so this press asks nothing and adds one label and one data text per
  // picked field.
  EXPECT_TRUE(press());
  ASSERT_EQ(header.Objects.size(), 2u);
  ASSERT_EQ(detail.Objects.size(), 2u);
  // The band width is split between the picked fields: 150 / 2 = 75.
  const int width = ReportColumnWidth(150, 2);
  EXPECT_EQ(width, 75);
  for (int i = 0; i < 2; ++i) {
    const TKsObject& label = *header.Objects[std::size_t(i)];
    const TKsObject& text = *detail.Objects[std::size_t(i)];
    const std::u16string field = i == 0 ? u"Code" : u"Price";
    const auto& caption = static_cast<const TKsRepLabelProps&>(*label.Props);
    const auto& data = static_cast<const TKsRepDBTextProps&>(*text.Props);
    EXPECT_EQ(caption.Caption, field);
    EXPECT_TRUE(caption.Frame.DrawBottom);
    EXPECT_EQ(data.DataSetName, u"Items");
    EXPECT_EQ(data.DataField, field);
    // Each column starts 2 pixels in, at 2 + i * 75, giving 2 and 77. Each data text is 2 pixels
    // narrower than its column: 73.
    EXPECT_EQ(label.Left, 2 + i * width);
    EXPECT_EQ(text.Left, 2 + i * width);
    EXPECT_EQ(text.Width, width - 2);
  }
  // The tree shows the new objects of both bands.
  EXPECT_NE(std::find(shell.changedParents.begin(), shell.changedParents.end(), &header),
            shell.changedParents.end());
  EXPECT_NE(std::find(shell.changedParents.begin(), shell.changedParents.end(), &detail),
            shell.changedParents.end());
  // 1000 / 3 would be 333, but a column is capped at 100.
  EXPECT_EQ(ReportColumnWidth(1000, 3), 100);  // at most 100 pixels a column

  // A sub-detail band takes data texts of its own data set into itself.
  TKsObject& sub = shell.Add(report, otRepSubDetailBand, 0, 0, 300, 30);
  static_cast<TKsRepSubDetailBandProps&>(*sub.Props).DataSetName = u"Cats";
  // Cats is marked active, and the connection is already open, so the press asks nothing before
  // the picker.
  Table().Active = true;
  WhenShown<TSelectFieldsForm>([](TSelectFieldsForm& picker) {
    picker.List()->item(1)->setSelected(true);
    picker.OkButton()->click();
  });
  inspector.ShowObject(sub);
  EXPECT_TRUE(inspector.PressEditor(Row(u"AddColumns")));
  ASSERT_EQ(sub.Objects.size(), 1u);
  const auto& title = static_cast<const TKsRepDBTextProps&>(*sub.Objects[0]->Props);
  EXPECT_EQ(title.DataSetName, u"Cats");
  EXPECT_EQ(title.DataField, u"Title");
  EXPECT_EQ(sub.Objects[0]->Width, 98);
}

TEST_F(DataEditors, EditedDefinitionsSurviveStoringAndReadingTheForm) {
  // The parameter list is set directly. Only the stored copy is compared below.
  Query().Params = {{u":C", u"Cats", u"Id"}};
  // Each dialog is accepted with only the defaults that Add gives, which is already a change to
  // write.
  EXPECT_TRUE(Press<TDBTableFieldsForm>(*table, u"LookupFields", [](TDBTableFieldsForm& form) {
    form.AddButton()->click();
    form.OkButton()->click();
  }));
  EXPECT_TRUE(Press<TFieldFormatsForm>(*table, u"FieldFormats", [](TFieldFormatsForm& form) {
    form.AddButton()->click();
    form.OkButton()->click();
  }));
  TKsObject& grid = Add(otDBGrid, u"Grid1");
  // The grid has no DataSet, so the Yes lets Add create a hand-made column for the title.
  shell.prompts.Answers = {TMessageAnswer::Yes};
  EXPECT_TRUE(Press<TDBGridColumnsForm>(grid, u"Columns", [](TDBGridColumnsForm& form) {
    form.AddButton()->click();
    form.TitleCaptionEdit()->setText("Hand");
    form.CloseButton()->click();
  }));

  // The whole form record is written to bytes and read back into a separate record, so each
  // comparison checks a value that went through the stream.
  TStreamWriter writer;
  ASSERT_TRUE(WriteFormRecord(writer, shell.form->Record()));
  TStreamReader reader(writer.Bytes());
  std::unique_ptr<TFormRecord> loaded = ReadFormRecord(reader);
  ASSERT_TRUE(loaded);
  // props finds an object by name in the loaded tree and returns its props, for casting to the
  // kind expected.
  auto props = [&](const char16_t* name) { return GetKsObjectFromName(*loaded->Root, name)->Props.get(); };
  EXPECT_EQ(static_cast<TKsDBQueryProps*>(props(u"Items"))->Params, Query().Params);
  const auto* cats = static_cast<TKsDBTableProps*>(props(u"Cats"));
  EXPECT_EQ(cats->Fields, Table().Fields);
  // The stored format is the default pair a new format row starts with.
  EXPECT_EQ(cats->FieldFormats, (std::vector<TFieldFormat>{{u"FielName", u"#,##0.##"}}));
  const auto* loadedGrid = static_cast<TKsDBGridProps*>(props(u"Grid1"));
  ASSERT_EQ(loadedGrid->Columns.size(), 1u);
  EXPECT_EQ(loadedGrid->Columns[0].TitleCaption, u"Hand");
}

TEST_F(DataEditors, TheProjectsDatabaseRowOpensTheConnectionsDialog) {
  // DBAndRep is switched on before the project is shown, since the project's Database row is
  // looked up right after.
  shell.context.AppDef.DBAndRep = true;
  inspector.ShowProject();
  const int row = Row(u"Database");
  EXPECT_EQ(inspector.ValueText(row), u"[Connections]");
  // The fake shell reports no change of connections at first, so the press returns false and the
  // project stays unmodified.
  EXPECT_FALSE(inspector.PressEditor(row));
  EXPECT_FALSE(shell.context.ProjectModified);
  shell.connectionsChange = true;
  EXPECT_TRUE(inspector.PressEditor(row));
  // Each of the two presses opened the connections editor once.
  EXPECT_EQ(shell.connectionEdits, 2);
  EXPECT_TRUE(shell.context.ProjectModified);
}

// The screenshots are written only when KS_SCREENSHOT_DIR names a folder; otherwise the test is
// skipped. Each PNG is saved under that folder.
TEST_F(DataEditors, Screenshots) {
  const QString folder = QString::fromLocal8Bit(std::getenv("KS_SCREENSHOT_DIR"));
  if (folder.isEmpty()) GTEST_SKIP() << "KS_SCREENSHOT_DIR is not set";
  QDir().mkpath(folder);
  // The connection is opened directly, so building the forms asks no questions.
  ASSERT_TRUE(connection->DoOpen(0, MakeConnectionHost(shell.context)));
  Add(otEdit, u"City");
  Query().Params = {{u":CITY", u"City", u""}, {u":CAT", u"Cats", u"Id"}};
  // The dialogs are built directly here, outside the inspector, from the same designer data and
  // prompts.
  TDesignerData data(shell);
  {
    // Each form lives only inside its block, so it is destroyed before the next one is built.
    TSQLParamsForm form(Query().Params, shell.Root(), data, shell.prompts);
    form.show();
    EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/data-sql-parameters.png")));
  }
  TTableCalField margin{u"Margin", 7, 20, {{u"1", u"Price", u"1"}}, {{u"1", u"Tax", u"100"}}};
  Table().CalFields = {margin};
  {
    TDBTableCalFieldsForm form(*table, data, shell.prompts);
    form.show();
    EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/data-calculated-fields.png")));
  }
  {
    // The inspector of a data-aware object: its field row is typed or picked.
    TKsObject& edit = Add(otDBEdit, u"Edit1");
    static_cast<TKsDBEditProps&>(*edit.Props).DataSetName = u"Items";
    inspector.ShowObject(edit);
    inspector.resize(320, 300);
    inspector.show();
    // Making the DataField value cell current gives it an editor widget, which is expected to be a
    // combo.
    inspector.setCurrentCell(Row(u"DataField"), 1);
    auto* combo = qobject_cast<QComboBox*>(inspector.cellWidget(Row(u"DataField"), 1));
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    // With the connection open and DataSet set to Items, the combo holds Items' four fields.
    EXPECT_EQ(combo->count(), 4);
    EXPECT_TRUE(inspector.grab().save(folder + QStringLiteral("/data-inspector-fields.png")));
    combo->hidePopup();
    inspector.hide();
  }
  TKsObject& grid = Add(otDBGrid, u"Grid1");
  auto& columns = static_cast<TKsDBGridProps&>(*grid.Props).Columns;
  // The grid gets three columns. Only the first two are filled, so the third keeps its defaults in
  // the screenshot.
  columns.resize(3);
  columns[0].FieldName = u"Code";
  columns[0].TitleCaption = u"Code";
  columns[1].FieldName = u"Price";
  {
    TDBGridColumnsForm form(grid, TGridColumnsServices{data, shell.prompts, false, {}, {}});
    form.show();
    EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/data-grid-columns.png")));
  }
}

}  // namespace
}  // namespace ks
