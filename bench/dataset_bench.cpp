// The dataset engine against the floor of plain Qt SQL on a 100,000-row SQLite table (integers,
// texts, dates, a blob): opening and walking every value, 10,000 inserts in one transaction,
// a partial-key locate, and the memory the buffered rows take against the raw values' size.
// Rounds are interleaved and timed in the thread's processor time; the medians are printed.
#include <malloc.h>

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdio>
#include <vector>

#include "ProcessorTime.h"
#include "db/DataSet.h"

namespace {

using ks::bench::Median;
using ks::bench::ThreadCpuUs;
using ks::db::DataSet;

constexpr int kRows = 100'000;
constexpr int kInserts = 10'000;
constexpr int kRounds = 5;
const QString kConnection = QStringLiteral("bench");

// Names read "Customer i Ltd", or "plc" when i is a multiple of 97: NameOf(98) is "Customer 98
// Ltd" and NameOf(97) is "Customer 97 plc". Only id 99999 has a name that starts with "Customer
// 99999", which the locate below looks for.
QString NameOf(int i) { return QStringLiteral("Customer %1 %2").arg(i).arg(i % 97 ? "Ltd" : "plc"); }

// All 100,000 inserts run in one transaction, so the table is committed once. Dates cycle every
// 20,000 days, and each blob is 48 to 79 copies of the byte i.
void Fill(QSqlDatabase db) {
  QSqlQuery q(db);
  q.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(40), qty INTEGER, price REAL, "
         "born DATE, data BLOB)");
  db.transaction();
  q.prepare("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?)");
  for (int i = 1; i <= kRows; ++i) {
    q.bindValue(0, i);
    q.bindValue(1, NameOf(i));
    q.bindValue(2, i % 1000);
    q.bindValue(3, i * 0.25);
    q.bindValue(4, QDate(1950, 1, 1).addDays(i % 20000).toString(Qt::ISODate));
    q.bindValue(5, QByteArray(48 + i % 32, static_cast<char>(i)));
    q.exec();
  }
  db.commit();
}

// The floor: every value of every row read through a forward-only query.
double RawWalk(QSqlDatabase db) {
  const double start = ThreadCpuUs();
  QSqlQuery q(db);
  // A forward-only query does not keep the rows it has passed, so this floor holds no buffer,
  // while the engine keeps every row.
  q.setForwardOnly(true);
  q.exec("SELECT * FROM t");
  std::size_t touched = 0;
  // Every cell of the table is filled, so a complete walk counts 600,000 non-null values. Any
  // other count is reported.
  while (q.next())
    for (int c = 0; c < 6; ++c) touched += q.value(c).isNull() ? 0 : 1;
  const double elapsed = ThreadCpuUs() - start;
  if (touched != static_cast<std::size_t>(kRows) * 6) std::fprintf(stderr, "floor read nulls\n");
  return elapsed;
}

// The raw values' size in bytes: 8 per number and date, the UTF-8 bytes of texts, the bytes of
// blobs.
std::size_t RawBytes(QSqlDatabase db) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.exec("SELECT * FROM t");
  std::size_t bytes = 0;
  while (q.next()) {
    // The four fixed-size columns are id, qty, price and born. For row 1 the total is 32 + 14
    // ("Customer 1 Ltd") + 49 blob bytes = 95.
    bytes += 4 * 8;
    bytes += static_cast<std::size_t>(q.value(1).toString().toUtf8().size());
    bytes += static_cast<std::size_t>(q.value(5).toByteArray().size());
  }
  return bytes;
}

// EngineWalk sets this value and main reads it straight after each call.
double g_openUs = 0;  // the opening part of the last engine walk

double EngineWalk(std::size_t* heldBytes) {
  // Heap in use before and after the walk. The second reading comes while ds is still alive, so
  // the difference is the memory held by the buffered rows.
  const std::size_t before = mallinfo2().uordblks;
  const double start = ThreadCpuUs();
  DataSet ds(kConnection);
  ds.SetTableName("t");
  ds.Open();
  // The opening time covers only Open(), which reads and buffers every row; the total returned
  // also includes the walk.
  g_openUs = ThreadCpuUs() - start;
  const int n = ds.FieldCount();
  std::size_t touched = 0;
  for (ds.First(); !ds.Eof(); ds.Next())
    for (int c = 0; c < n; ++c) touched += ds.FieldAt(c)->Value().isNull() ? 0 : 1;
  const double elapsed = ThreadCpuUs() - start;
  if (heldBytes) *heldBytes = mallinfo2().uordblks - before;
  if (touched != static_cast<std::size_t>(kRows) * 6) std::fprintf(stderr, "walk read nulls\n");
  return elapsed;
}

double RawInserts(QSqlDatabase db) {
  const double start = ThreadCpuUs();
  db.transaction();
  QSqlQuery q(db);
  // The id is left out so that SQLite assigns new keys past the 100,000 existing ones.
  q.prepare("INSERT INTO t (name, qty, price, born, data) VALUES (?, ?, ?, ?, ?)");
  for (int i = 0; i < kInserts; ++i) {
    q.bindValue(0, NameOf(i));
    q.bindValue(1, i);
    q.bindValue(2, i * 0.5);
    q.bindValue(3, QDate(2000, 1, 1).addDays(i % 5000).toString(Qt::ISODate));
    q.bindValue(4, QByteArray(64, 'x'));
    q.exec();
  }
  const double elapsed = ThreadCpuUs() - start;
  // The rollback happens after the timing ends, so it is not counted, and the table is back to
  // 100,000 rows for the next round.
  db.rollback();
  return elapsed;
}

double EngineInserts(QSqlDatabase db, DataSet& ds) {
  const double start = ThreadCpuUs();
  db.transaction();
  // Fields are looked up once, outside the loop, so each timed insert only sets values.
  ks::db::Field* name = ds.FieldByName("name");
  ks::db::Field* qty = ds.FieldByName("qty");
  ks::db::Field* price = ds.FieldByName("price");
  ks::db::Field* born = ds.FieldByName("born");
  ks::db::Field* data = ds.FieldByName("data");
  for (int i = 0; i < kInserts; ++i) {
    ds.Append();
    name->SetValue(NameOf(i));
    qty->SetValue(i);
    price->SetValue(i * 0.5);
    // The engine is given a QDate here, where the floor binds the ISO text itself.
    born->SetValue(QDate(2000, 1, 1).addDays(i % 5000));
    data->SetValue(QByteArray(64, 'x'));
    ds.Post();
  }
  const double elapsed = ThreadCpuUs() - start;
  db.rollback();
  return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConnection);
    db.setDatabaseName(dir.filePath("bench.sqlite"));
    if (!db.open()) return 1;
    Fill(db);
    std::vector<double> raw, engine, opening, rawIns, engineIns, locate;
    const std::size_t rawBytes = RawBytes(db);
    std::size_t held = 0;
    // The four measures alternate within each round, so load from other programs falls on all of
    // them alike. Held memory is taken only in round 0.
    for (int round = 0; round < kRounds; ++round) {
      raw.push_back(RawWalk(db));
      engine.push_back(EngineWalk(round == 0 ? &held : nullptr));
      opening.push_back(g_openUs);
      rawIns.push_back(RawInserts(db));
      {
        DataSet ds(kConnection);
        // "id < 0" opens the dataset with no rows, so nothing is buffered before the inserts
        // start.
        ds.SetSql("SELECT * FROM t WHERE id < 0");
        ds.Open();
        engineIns.push_back(EngineInserts(db, ds));
      }
    }
    {
      DataSet ds(kConnection);
      ds.SetTableName("t");
      ds.Open();
      for (int round = 0; round < kRounds; ++round) {
        // Each locate starts from the first row, so every round scans the same distance.
        ds.First();
        const double start = ThreadCpuUs();
        const bool found = ds.Locate("name", QStringLiteral("Customer 99999"), {true, false});
        locate.push_back(ThreadCpuUs() - start);
        if (!found) std::fprintf(stderr, "locate found nothing\n");
      }
    }
    const double w = Median(raw), e = Median(engine), ri = Median(rawIns), ei = Median(engineIns);
    std::printf("rows %d, inserts %d, rounds %d (medians, thread CPU time)\n", kRows, kInserts,
                kRounds);
    std::printf("open and walk: floor %.1f ms, engine %.1f ms, ratio %.2f (goal 1.5)\n", w / 1e3,
                e / 1e3, e / w);
    std::printf("  of which opening (reading and buffering every row) %.1f ms\n",
                Median(opening) / 1e3);
    std::printf("inserts: floor %.1f ms, engine %.1f ms, ratio %.2f (goal 2)\n", ri / 1e3,
                ei / 1e3, ei / ri);
    std::printf("partial-key locate (last of %d rows): %.2f ms\n", kRows, Median(locate) / 1e3);
    std::printf("memory: raw values %.1f MB, rows held %.1f MB, ratio %.2f (goal 2)\n",
                static_cast<double>(rawBytes) / 1e6, static_cast<double>(held) / 1e6,
                static_cast<double>(held) / static_cast<double>(rawBytes));
  }
  // The braces close the QSqlDatabase handle before this call; Qt warns if the connection is
  // removed while a handle to it is still open.
  QSqlDatabase::removeDatabase(kConnection);
  return 0;
}
