#pragma once
// A running form of data-aware controls over an SQLite database in memory: datasets opened on
// it, raw SQL to see what was stored, and typing into widgets as a user does.
#include <QApplication>
#include <QKeyEvent>
#include <memory>

#include "db/DataSet.h"
#include "tests/db/DbFixture.h"
#include "objects/ObjectControl.h"
#include "tests/objects/ViewFixture.h"

namespace ks::test {

struct DataViewForm : ViewForm {
  explicit DataViewForm(int width = 560, int height = 420, bool running = true)
      : ViewForm(running, width, height) {}

  // An open dataset on the database's `sql`.
  std::unique_ptr<db::DataSet> Open(const QString& sql) {
    auto dataset = std::make_unique<db::DataSet>(Db.Name());
    dataset->SetSql(sql);
    dataset->Open();
    return dataset;
  }
  // Builds the controls and hands each of `objects` its datasets, as the player does.
  static void Bind(const TKsObject& object, db::DataSet* source, db::DataSet* list = nullptr) {
    ControlOf(object)->BindDataSources(source, list);
  }

  db::test::SqliteDb Db;
};

// Sends the key as pressed and released on `w`.
inline void PressKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(w, &release);
}

// Types `text` into `w` a character at a time.
inline void TypeText(QWidget* w, const QString& text) {
  for (const QChar c : text) PressKey(w, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

}  // namespace ks::test
