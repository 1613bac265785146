#pragma once
// A running form of data-aware controls over a people table in an in-memory SQLite database,
// and the prompts of the data controls answered by the test.
#include <QString>
#include <memory>
#include <vector>

#include "ViewFixture.h"
#include "db/DataSet.h"
#include "tests/db/DbFixture.h"
#include "objects/DataPrompts.h"

namespace ks::test {

// The table people(id, name, age, born) with Ann (30), Bob (40) and Cy (50); ages stay below
// 200 or the database refuses the row.
struct DataForm {
  explicit DataForm(bool running = true) : form(running, 640, 400) {
    db.Exec("CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(20), "
            "age INTEGER CHECK (age < 200), born DATE)");
    db.Exec("INSERT INTO people VALUES (1, 'Ann', 30, '1990-01-02'), (2, 'Bob', 40, NULL), "
            "(3, 'Cy', 50, '1970-05-06')");
    people->SetTableName("people");
    people->Open();
    DataPrompts().Confirm = [this](QWidget*, const QString& question) {
      Asked.push_back(question);
      return Answer;
    };
    DataPrompts().ShowError = [this](QWidget*, const QString& message) {
      Errors.push_back(message);
    };
  }
  ~DataForm() {
    form.Root.reset();  // the controls before their dataset
    DataPrompts() = {};
  }

  // Builds the form and binds every control to the people dataset.
  void BuildAndBind() {
    ASSERT_TRUE(form.Build());
    for (const auto& child : form.Root->Objects)
      if (TKsControl* control = ControlOf(*child)) control->BindDataSources(people.get(), nullptr);
  }
  QVariant Scalar(const char* sql) const { return db.Scalar(QString::fromUtf8(sql)); }

  ViewForm form;
  db::test::SqliteDb db;
  std::unique_ptr<db::DataSet> people = std::make_unique<db::DataSet>(db.Name());
  std::vector<QString> Asked, Errors;
  bool Answer = true;
};

}  // namespace ks::test
