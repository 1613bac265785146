/*
 * Gives each test its own in-memory SQLite database, registered under a fresh UUID connection name
 * so instances never share data; the database lives while the object does.
 */
#pragma once
// An SQLite database in memory under a connection name of its own, with SQL run straight on it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

namespace ks::db::test {

class SqliteDb {
 public:
  SqliteDb() : name_(QUuid::createUuid().toString()) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(QStringLiteral(":memory:"));
    EXPECT_TRUE(db.open());
  }
  ~SqliteDb() {
    { QSqlDatabase::database(name_, false).close(); }
    QSqlDatabase::removeDatabase(name_);
  }
  const QString& Name() const { return name_; }
  QSqlDatabase Db() const { return QSqlDatabase::database(name_, false); }
  void Exec(const QString& sql) const {
    QSqlQuery q(Db());
    ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
  }
  QVariant Scalar(const QString& sql) const {
    QSqlQuery q(Db());
    // An invalid QVariant means the query failed or returned no row.
    if (!q.exec(sql) || !q.next()) return QVariant();
    return q.value(0);
  }

 private:
  QString name_;
};

}  // namespace ks::db::test
