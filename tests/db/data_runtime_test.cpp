// The data runtime through the interpreter: a form's datasets opened over a real SQLite file,
// SQL parameters filled from other objects, the dataset commands and events, fields read and
// written by actions, and the messages of each error level.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/interpreter/Interpreter.h"
#include "core/interpreter/Properties.h"
#include "core/objects/NewObject.h"
#include "core/objects/kinds/ControlKinds.h"
#include "core/objects/kinds/DataKinds.h"
#include "db/DataRuntime.h"
#include "support/FakeRunHost.h"

namespace ks {
namespace {

using test::FakeHost;
using test::FakeWindow;

// Services whose object commands and live values are the data runtime's.
class DataServices : public test::FakeServices, public ILiveValues {
 public:
  // Set by the fixture to the runtime under test; the three overrides below forward to it and
  // would dereference null before that.
  IObjectServices* data = nullptr;
  // Only object commands and live values go to the data runtime; every other service stays the
  // fake's.
  bool ObjectCommand(TCommandType command, TKsObject& object, std::int32_t operation) override {
    return data->ObjectCommand(command, object, operation);
  }
  std::optional<TKsValue> ReadLiveValue(TKsObject& object, std::u16string_view property,
                                        TValueKind wanted) override {
    return data->ReadLiveValue(object, property, wanted);
  }
  bool WriteLiveValue(TKsObject& object, std::u16string_view property,
                      const TKsValue& value) override {
    return data->WriteLiveValue(object, property, value);
  }
};

class DataHost : public FakeHost {
 public:
  // The interpreter reaches services through this override, so its object commands land in the
  // data runtime.
  IRunServices& Services() override { return dataServices; }
  DataServices dataServices;
};

// QCoreApplication keeps references to argc and argv for its whole life, so they live at namespace
// scope rather than in a stack frame.
int argc = 1;
char name[] = "data_runtime_test";
char* argv[] = {name, nullptr};

class DataRuntimeTest : public ::testing::Test {
 protected:
  DataRuntimeTest() {
    // Only one QCoreApplication may exist per process, so one is made only when none exists yet.
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    file = dir.filePath("shop.db");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "setup");
      db.setDatabaseName(file);
      EXPECT_TRUE(db.open());
      QSqlQuery q(db);
      // Row 2's name is a prefix of row 1's, which the parameter and locate tests use to tell
      // exact from partial matches; the items row has divisor 0 for the calculated fields.
      for (const char* sql :
           {"CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(40), city VARCHAR(40), "
            "weight INTEGER)",
            "INSERT INTO people VALUES (1, 'Smith', 'Paris', 12)",
            "INSERT INTO people VALUES (2, 'Smi', 'Rome', 70)",
            "INSERT INTO people VALUES (3, 'Jones', 'Paris', 80)",
            "CREATE TABLE items (id INTEGER PRIMARY KEY, price FLOAT, qty INTEGER, "
            "discount FLOAT, divisor INTEGER)",
            "INSERT INTO items VALUES (1, 2.5, 4, 1, 0)"}) {
        EXPECT_TRUE(q.exec(sql)) << sql;
      }
    }
    // The setup handle was destroyed at the end of the block above, so the connection can be
    // removed while nothing uses it.
    QSqlDatabase::removeDatabase("setup");
    TKsDBConnectionProps c;
    c.DBConnectionName = u"Shop";
    c.DBConnectionType = dctString;
    // A bare Data Source with no provider is treated as a file whose bytes pick the driver.
    c.DBConnectionString = u"Data Source=" + file.toStdU16String();
    connections.Add(c);
    // Level 1 messages reach the fake host only while this is true; one test switches it off for a
    // moment.
    connectionHost.ShowMessages = true;
    host.mainWindow = &window;
    host.dataServices.data = &runtime;
    // The project file lives in the temporary folder, giving relative paths a project folder to
    // resolve against.
    context.ProjectFileName = dir.filePath("app.kesprj").toStdString();
  }

  // New objects are appended to the form's root.
  TKsObject& Add(TObjectType kind, std::u16string objectName) {
    TKsObject& o = AddNewObject(*root, kind);
    o.ObjectName = std::move(objectName);
    return o;
  }
  // Active is set so that preparing the form opens the dataset; callers clear it for a query that
  // should stay closed.
  TKsDBQueryProps& Query(std::u16string objectName, std::u16string sql) {
    auto& p = static_cast<TKsDBQueryProps&>(*Add(otDBQuery, std::move(objectName)).Props);
    p.DatabaseName = u"Shop";
    p.SQLText = std::move(sql);
    p.Active = true;
    return p;
  }
  // Dereferenced without checks: the object must exist and already have a dataset.
  db::DataSet& DataSet(std::u16string_view objectName) {
    return *runtime.DataSetOf(*GetKsObjectFromName(*root, objectName));
  }
  // Level 1: a failure shows a message and returns false rather than throwing.
  bool Connect() { return connections[0].DoOpen(1, connectionHost); }
  int Count(const QString& sql) {
    QSqlDatabase db = connections[0].Database();
    QSqlQuery q(db);
    // -1 when the query fails or returns no row, which no count can be.
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
  }
  std::vector<std::u16string> MessageTexts() const {
    std::vector<std::u16string> texts;
    for (const auto& m : host.messages) texts.push_back(m.text);
    return texts;
  }
  void Run(const TKsActions& list) { interpreter.RunEvent(&window, list); }

  // Members are built in declaration order, interpreter after context and host, window after root,
  // runtime after the connections and their host, and torn down in reverse, so the runtime goes
  // before the connections it reads.
  std::unique_ptr<QCoreApplication> app;
  QTemporaryDir dir;
  QString file;
  TKsContext context;
  DataHost host;
  TInterpreter interpreter{context, host};
  std::unique_ptr<TKsObject> root = NewKsObject();
  FakeWindow window{*root};
  TConnectionList connections;
  TConnectionHost connectionHost;
  TDataRuntime runtime{interpreter, connections, connectionHost};
};

TEST_F(DataRuntimeTest, ParametersComeFromObjectsAndNeverChangeTheStatement) {
  ASSERT_TRUE(Connect());
  auto& edit = static_cast<TKsEditProps&>(*Add(otEdit, u"CityEdit").Props);
  // ':CITY' sits inside quotes in the SQL; its value is filled in as text inside that literal, so
  // a quote in the value can't end it.
  TKsDBQueryProps& q = Query(u"People", u"SELECT * FROM people WHERE city = ':CITY' OR "
                                        u"name = ':CITY' ORDER BY id");
  q.Params.push_back({u":CITY", u"CityEdit", {}});
  // Never evaluated: the name is not in the SQL, so its missing object says nothing.
  q.Params.push_back({u":UNUSED", u"NoSuchObject", {}});
  struct Case {
    std::u16string value;
    int rows;
  };
  // "Paris" matches ids 1 and 3 by city; "Smi" matches only id 2 by name, since "=" is no prefix
  // match; the injection text matches nothing.
  for (const Case& c : {Case{u"Paris", 2}, Case{u"", 0}, Case{u"Smi", 1},
                        Case{u"x'; DROP TABLE people; --", 0}}) {
    SCOPED_TRACE(QString::fromStdU16String(c.value).toStdString());
    edit.Text = c.value;
    // Each pass prepares the form again, so the query reopens with the new parameter value.
    runtime.DoDBObjects(window);
    EXPECT_TRUE(DataSet(u"People").IsActive());
    EXPECT_EQ(DataSet(u"People").RecordCount(), c.rows);
  }
  // The DROP inside the value never ran as SQL.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM people"), 3);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(DataRuntimeTest, EachErrorLevelSaysWhatWentWrong) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::u16string caption, message;
  };
  // Each case builds one query "Q" in a different broken state with the level 1 caption and text;
  // cases that need the database open the connection, since each round closes it first.
  const std::vector<Case> cases = {
      {"no database", [&] { Query(u"Q", u"SELECT 1").DatabaseName.clear(); },
       u"Information", u"Database property is missing."},
      {"unknown connection", [&] { Query(u"Q", u"SELECT 1").DatabaseName = u"Nope"; },
       u"Information", u"Database connection can not be found \"Nope\"."},
      {"bad SQL", [&] { Connect(), Query(u"Q", u"SELECT * FROM nowhere"); }, u"Information",
       u"Failed to open DBQuery \"Q\". SQL: SELECT * FROM nowhere"},
      {"missing object",
       [&] { Connect(), Query(u"Q", u"SELECT :A").Params.push_back({u":A", u"Gone", {}}); },
       u"SQLParameter Error", u"SQLParameter\":A\": Object can not be found. \"Gone\""},
      {"closed dataset",
       [&] {
         Connect();
         Query(u"Q", u"SELECT :A").Params.push_back({u":A", u"Other", u"id"});
         // Other's Active is false, so its dataset stays closed and the parameter reading its id
         // field fails.
         Query(u"Other", u"SELECT id FROM people").Active = false;
       },
       u"SQLParameter Error", u"SQLParameter \":A\": The DataSet is not active. \"Other\""},
      {"wrong kind",
       [&] {
         Connect();
         // A label is not a kind a parameter can read.
         Add(otLabel, u"Caption");
         Query(u"Q", u"SELECT :A").Params.push_back({u":A", u"Caption", {}});
       },
       u"SQLParameter Error",
       u"SQLParameter \":A\": The object can not work as a SQLParameter. \"Caption\""},
      {"text outside quotes",
       [&] {
         Connect();
         // :A is outside quotes here, so a text value that would become SQL is refused; only the
         // caption is compared.
         static_cast<TKsEditProps&>(*Add(otEdit, u"E").Props).Text = u"1 OR 1=1";
         Query(u"Q", u"SELECT * FROM people WHERE id = :A").Params.push_back({u":A", u"E", {}});
       },
       u"SQLParameter Error", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing objects and messages and closing the connection keeps each case from seeing the
    // previous one's state.
    root->Objects.clear();
    host.messages.clear();
    connections[0].DoClose();
    c.arrange();
    TKsObject& q = *GetKsObjectFromName(*root, u"Q");
    // Level 1: DoActive returns false and shows exactly one message.
    EXPECT_FALSE(runtime.DoActive(window, q, true, 1));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, c.caption);
    if (!c.message.empty()) {
      EXPECT_EQ(host.messages[0].text, c.message);
    }
    // Level 0 and a web application's sessions show nothing.
    host.messages.clear();
    EXPECT_FALSE(runtime.DoActive(window, q, true, 0));
    connectionHost.ShowMessages = false;
    // A second runtime made while ShowMessages is false stands for a web application's session.
    TDataRuntime web(interpreter, connections, connectionHost);
    EXPECT_FALSE(web.DoActive(window, q, true, 1));
    connectionHost.ShowMessages = true;
    EXPECT_TRUE(host.messages.empty());
    // Releases this form's datasets before the next case frees the objects they belong to.
    runtime.FormClosing(window);
  }
}

TEST_F(DataRuntimeTest, LevelTwoRaisesTheDatabaseError) {
  ASSERT_TRUE(Connect());
  Query(u"Q", u"SELECT * FROM nowhere");
  // At level 2 the SQL error propagates as TActionError and nothing is shown.
  EXPECT_THROW(runtime.DoActive(window, *GetKsObjectFromName(*root, u"Q"), true, 2),
               TActionError);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(DataRuntimeTest, CalculatedLookupAndFormattedFields) {
  ASSERT_TRUE(Connect());
  TKsDBQueryProps& items = Query(u"Items", u"SELECT * FROM items");
  TTableCalField total;
  total.FieldName = u"Total";
  total.FieldType = 6;  // Float
  // A term multiplies its first field by its second and divides by its third, empty parts left
  // out: Total is 2.5 * 4 - 1 = 9.
  total.PlusFields = {{u"price", u"qty", {}}};
  total.MinusFields = {{{}, u"discount", {}}};
  TTableCalField halved;
  halved.FieldName = u"Halved";
  halved.FieldType = 6;
  halved.PlusFields = {{{}, u"price", u"divisor"}};  // divisor 0: the term is 0
  items.CalFields = {total, halved};
  TKsDBQueryProps& people = Query(u"People", u"SELECT * FROM people ORDER BY id");
  // Format keys are upper case while the fields are lower case; the match ignores case.
  people.FieldFormats = {{u"WEIGHT", u"~ kg"}, {u"CITY", u"~ kg"}};
  // A lookup field: each row's id is looked up as items.id and that item's price returned, so id 1
  // gives 2.5 and id 2, with no such item, gives null.
  TTableField city;
  city.FieldName = u"Other";
  city.FieldType = 1;  // String
  city.FieldSize = 40;
  city.KeyFields = u"id";
  city.LookupDataSet = u"Items";
  city.LookupKeyFields = u"id";
  city.LookupResultField = u"price";
  people.Fields = {city};
  // One preparation opens both queries and fills their calculated and lookup fields.
  runtime.DoDBObjects(window);
  db::DataSet& i = DataSet(u"Items");
  ASSERT_TRUE(i.IsActive());
  EXPECT_DOUBLE_EQ(i.FieldByName("Total")->AsFloat(), 9.0);
  EXPECT_DOUBLE_EQ(i.FieldByName("Halved")->AsFloat(), 0.0);
  db::DataSet& p = DataSet(u"People");
  ASSERT_TRUE(p.IsActive());
  // "~" stands for the text of a text field, matched without regard to case.
  EXPECT_EQ(p.FieldByName("city")->DisplayText(), "Paris kg");
  // The Float price 2.5 is read through the lookup as the string "2.5".
  EXPECT_EQ(p.FieldByName("Other")->AsString(), "2.5");
  p.Next();
  EXPECT_TRUE(p.FieldByName("Other")->IsNull());
}

TEST_F(DataRuntimeTest, ActionsDriveTheDatasetAndItsEventsRunLists) {
  ASSERT_TRUE(Connect());
  Query(u"People", u"SELECT * FROM people ORDER BY id");
  TKsObject& people = *GetKsObjectFromName(*root, u"People");
  // Each event list plays its own sound, so the sounds heard afterwards tell which dataset events
  // ran.
  auto sound = [](TKsActions& list, std::u16string file) {
    list.Add(ctPlaySound).Param1 = std::move(file);
  };
  sound(people.EventActions(oeEnter), u"posted");    // AfterPost
  sound(people.EventActions(oeMouseDown), u"new");   // AfterInsert
  sound(people.EventActions(oeDblClick), u"gone");   // AfterDelete
  sound(people.EventActions(oeMouseUp), u"moved");   // AfterScroll
  runtime.DoDBObjects(window);

  TKsActions list;
  // A ctDataSet action runs one dataset operation, selected by OptionInt, on the named object.
  auto op = [&](std::int32_t operation) {
    TKsAction& a = list.Add(ctDataSet);
    a.Param1 = u"People";
    a.OptionInt = operation;
  };
  // Writes a constant into a field of the current record: Param3 names the field, Param4 holds the
  // value.
  auto set = [&](std::u16string field, std::u16string constant) {
    TKsAction& a = list.Add(ctSetPropertyValue);
    a.Param1 = u"People";
    a.Param3 = std::move(field);
    a.Param2 = u"[Constant]";
    a.Param4 = std::move(constant);
  };
  op(7);  // append
  set(u"name", u"Brown");
  set(u"city", u"Oslo");
  op(10);  // post
  // Append, two field writes and post run as one event list.
  Run(list);
  ASSERT_TRUE(host.errors.empty()) << QString::fromStdU16String(host.errors[0]).toStdString();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM people WHERE name = 'Brown' AND city = 'Oslo'"), 1);

  // Locate with and without a partial key, then delete what was found.
  TKsActions locate;
  // OptionBool turns on a partial match against the start of the field's text.
  auto find = [&](std::u16string text, bool partial) {
    TKsAction& a = locate.Add(ctDataSetLocate);
    a.Param1 = u"People";
    a.Param3 = u"name";
    a.Param2 = u"[Constant String]";
    a.Param4 = std::move(text);
    a.OptionBool = partial;
  };
  // An exact locate for the prefix text passes over id 1 and lands on id 2.
  find(u"Smi", false);
  Run(locate);
  EXPECT_EQ(DataSet(u"People").FieldByName("id")->AsInteger(), 2);
  locate.Actions.clear();
  // Back to the first record before the partial search, so its starting point is fixed.
  DataSet(u"People").First();
  find(u"Jon", true);
  Run(locate);
  EXPECT_EQ(DataSet(u"People").FieldByName("id")->AsInteger(), 3);
  list.Actions.clear();
  // Delete removes the current record, the one the partial locate reached: id 3.
  op(9);
  Run(list);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM people WHERE id = 3"), 0);

  std::vector<std::u16string> heard;
  // The fake services collect every sound played.
  for (const auto& s : host.dataServices.sounds) heard.push_back(s.file);
  auto has = [&](std::u16string_view f) {
    return std::find(heard.begin(), heard.end(), f) != heard.end();
  };
  EXPECT_TRUE(has(u"new"));
  EXPECT_TRUE(has(u"posted"));
  EXPECT_TRUE(has(u"moved"));
  EXPECT_TRUE(has(u"gone"));

  // The state rows and a field read by an action.
  EXPECT_EQ(GetKsObjectValue(interpreter, &window, u"People", u"[RecordCount]")->Integer, 3);
  EXPECT_TRUE(GetKsObjectValue(interpreter, &window, u"People", u"[IsActive]")->Boolean);
  DataSet(u"People").First();
  // A field name, matched without regard to case, gives a value that refers to the field, read
  // back through Field().
  const std::optional<TKsValue> name = GetKsObjectValue(interpreter, &window, u"People", u"NAME");
  ASSERT_TRUE(name && name->Field());
  EXPECT_EQ(name->Field()->Text(), u"Smith");
  // Writing a field outside edit state is the database layer's error, shown once.
  list.Actions.clear();
  set(u"name", u"Nobody");
  // After the delete the dataset is browsing, not editing, so the write fails in the database
  // layer and adds one entry to host.errors.
  Run(list);
  EXPECT_EQ(host.errors.size(), 1u);
}

TEST_F(DataRuntimeTest, ExecuteSqlRunsEveryStatementAndAClosedConnectionClosesItsDatasets) {
  ASSERT_TRUE(Connect());
  // Inactive, so preparing the form doesn't open it as a dataset; ExecuteSQL runs both statements
  // of its text.
  Query(u"Script", u"UPDATE people SET city = 'Lima' WHERE id = 1; DELETE FROM people WHERE id = 2")
      .Active = false;
  Query(u"People", u"SELECT * FROM people");
  runtime.DoDBObjects(window);
  TKsActions list;
  list.Add(ctExecuteSQL).Param1 = u"Script";
  Run(list);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM people WHERE city = 'Lima'"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM people WHERE id = 2"), 0);

  ASSERT_TRUE(DataSet(u"People").IsActive());
  // Closing the connection deactivates the datasets reading through it.
  connections[0].DoClose();
  EXPECT_FALSE(DataSet(u"People").IsActive());
  ASSERT_TRUE(Connect());
  // After reconnecting, preparing the form opens the query again.
  runtime.DoDBObjects(window);
  ASSERT_TRUE(DataSet(u"People").IsActive());
  // A connection that goes away leaves no dataset reading through it.
  connections.Remove(&connections[0]);
  EXPECT_FALSE(DataSet(u"People").IsActive());
  runtime.DoDBObjects(window);
  EXPECT_FALSE(DataSet(u"People").IsActive());
}

TEST_F(DataRuntimeTest, PreparingAFormFillsListsAndBindsDataAwareObjects) {
  ASSERT_TRUE(Connect());
  Query(u"People", u"SELECT * FROM people ORDER BY id");
  // The list box gets no binding; its items and values are copied in as text.
  auto& list = static_cast<TKsListBoxProps&>(*Add(otListBox, u"Names").Props);
  list.DataSetName = u"People";
  list.ItemField = u"name";
  list.ValueField = u"id";
  auto& grid = static_cast<TKsDBGridProps&>(*Add(otDBGrid, u"Grid").Props);
  grid.DataSetName = u"People";
  auto& lookup = static_cast<TKsDBLookupComboBoxProps&>(*Add(otDBLookupComboBox, u"Pick").Props);
  // Pick's own dataset name finds nothing while its list dataset does, so the binder gets null for
  // the first and People for the second.
  lookup.DataSetName = u"Nowhere";
  lookup.ListDataSetName = u"People";
  std::vector<std::tuple<std::u16string, db::DataSet*, db::DataSet*>> bound;
  runtime.SetBinder([&](TKsObject& o, db::DataSet* source, db::DataSet* listSource) {
    bound.emplace_back(o.ObjectName, source, listSource);
  });
  runtime.DoDBObjects(window);
  // Rows are joined with CR LF in id order, names as items and ids as values.
  EXPECT_EQ(list.Items, u"Smith\r\nSmi\r\nJones");
  EXPECT_EQ(list.Values, u"1\r\n2\r\n3");
  db::DataSet* people = &DataSet(u"People");
  EXPECT_EQ(people->RecNo(), 0);  // filling the list left the cursor where it was
  // Only the grid and the lookup combo box reach the binder; the list box does not.
  const decltype(bound) expected = {{u"Grid", people, nullptr}, {u"Pick", nullptr, people}};
  EXPECT_EQ(bound, expected);
}

TEST_F(DataRuntimeTest, TheDesignerAsksToOpenAClosedConnection) {
  // In the designer a closed connection leads to a question before the dataset opens.
  context.Run.IsDesigner = true;
  Query(u"People", u"SELECT * FROM people");
  TKsObject& people = *GetKsObjectFromName(*root, u"People");
  const std::u16string question =
      u"The database connection \"Shop\" is not connected. Open it?";
  // The fake host answers the next question with No; the dataset and the connection both stay
  // closed.
  host.answers = {TMessageAnswer::No};
  EXPECT_FALSE(runtime.DoActive(window, people, true, 1));
  ASSERT_EQ(MessageTexts(), std::vector<std::u16string>{question});
  EXPECT_FALSE(connections[0].IsConnected());
  host.messages.clear();
  host.answers = {TMessageAnswer::Yes};
  // Yes opens the connection and then the dataset, which reads all three rows.
  EXPECT_TRUE(runtime.DoActive(window, people, true, 1));
  EXPECT_EQ(MessageTexts(), std::vector<std::u16string>{question});
  EXPECT_TRUE(connections[0].IsConnected());
  EXPECT_EQ(DataSet(u"People").RecordCount(), 3);
  // A player never asks: the dataset just stays closed.
  context.Run.IsDesigner = false;
  // In a player the same closed connection gives false with no question.
  connections[0].DoClose();
  host.messages.clear();
  EXPECT_FALSE(runtime.DoActive(window, people, true, 1));
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(DataRuntimeTest, AFieldSavesToAndLoadsFromAFile) {
  ASSERT_TRUE(Connect());
  Query(u"People", u"SELECT * FROM people ORDER BY id");
  runtime.DoDBObjects(window);
  const std::u16string file = dir.filePath("name.txt").toStdU16String();
  auto loadSave = [&](TCommandType command) {
    TKsActions list;
    TKsAction& a = list.Add(command);
    a.Param1 = u"People";
    a.Param3 = u"name";
    a.Param2 = u"[Constant String]";
    a.Param4 = file;
    return list;
  };
  // Saves the name of the current record, the first by id, as the file's bytes.
  Run(loadSave(ctSaveToFile));
  QFile saved(dir.filePath("name.txt"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "Smith");
  saved.close();
  ASSERT_TRUE(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
  saved.write("Sm\xc3\xafth");  // UTF-8
  saved.close();
  // The load writes the file's text, read as UTF-8, into the field and the post stores it; no
  // error means both went through.
  TKsActions list = loadSave(ctLoadFromFile);
  TKsAction& post = list.Add(ctDataSet);
  post.Param1 = u"People";
  post.OptionInt = 10;
  Run(list);
  ASSERT_TRUE(host.errors.empty());
  // The count matches only if the two UTF-8 bytes were read as one character.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM people WHERE name = 'Sm\u00efth'")), 1);
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

TEST_F(DataRuntimeTest, PreparingAFormHandsChartsTheWindowsDataSetsByName) {
  ASSERT_TRUE(Connect());
  Query(u"People", u"SELECT * FROM people ORDER BY id");
  Add(otDBText, u"Label");
  Add(otDBChart, u"Chart");
  std::vector<std::u16string> charts;
  std::vector<db::DataSet*> found;
  // Called for each chart object with a finder that looks up the window's datasets by object name.
  runtime.SetChartBinder([&](TKsObject& o, const TDataRuntime::TDataSetFinder& find) {
    charts.push_back(o.ObjectName);
    // A dataset object by name; any other object, or none, finds nothing.
    for (std::u16string_view name : {u"People", u"Label", u"Nowhere"}) found.push_back(find(name));
  });
  runtime.DoDBObjects(window);
  // The data-aware text label is not a chart and never reaches the chart binder.
  EXPECT_EQ(charts, std::vector<std::u16string>{u"Chart"});
  const std::vector<db::DataSet*> expected = {&DataSet(u"People"), nullptr, nullptr};
  EXPECT_EQ(found, expected);
  // Handing out the finder leaves the dataset opened as usual.
  EXPECT_TRUE(DataSet(u"People").IsActive());
}

TEST_F(DataRuntimeTest, ObjectsFreedUnderTheirDatasetsAreNeverReadAgain) {
  ASSERT_TRUE(Connect());
  // A query inside a panel gets its dataset when an action first uses it; then the panel's
  // children are replaced (child objects loaded over them), freeing the query.
  TKsObject& panel = Add(otPanel, u"Box");
  TKsObject& inner = AddNewObject(panel, otDBQuery);
  inner.ObjectName = u"Inner";
  auto& props = static_cast<TKsDBQueryProps&>(*inner.Props);
  props.DatabaseName = u"Shop";
  props.SQLText = u"SELECT * FROM people";
  // Activating on use creates the query's dataset even though the query is not a direct child of
  // the form.
  ASSERT_TRUE(runtime.DoActive(window, inner, true, 1));
  auto& memo = static_cast<TKsDBMemoProps&>(*Add(otDBMemo, u"Notes").Props);
  // The memo names the inner query as its data set.
  memo.DataSetName = u"Inner";
  // Clearing the panel's children frees the query while the runtime still holds its dataset.
  panel.Objects.clear();
  // Nothing reads the freed query (AddressSanitizer watches): preparing the form again, a
  // control asking for its data set by name, and closing the form.
  runtime.DoDBObjects(window);
  TKsActions list;
  TKsAction& save = list.Add(ctSaveToFile);
  save.Param1 = u"Notes";
  save.Param3 = u"[Text]";
  save.Param2 = u"[Constant String]";
  // The memo's data set can no longer be found, so the save writes nothing and the file never
  // appears.
  save.Param4 = dir.filePath("notes.txt").toStdU16String();
  Run(list);
  runtime.FormClosing(window);
  EXPECT_FALSE(QFile::exists(dir.filePath("notes.txt")));
}

}  // namespace
}  // namespace ks
