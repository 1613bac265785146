// Parameter filling on arbitrary SQL text and values: a value never changes the statement's
// shape. Filled with the fuzzed value and with a plain "1", the SQL splits into the same number
// of statements and binds the same number of values, and the scanner ends in the same state.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "db/SqlParams.h"

namespace {

ks::db::SqlText Fill(const QString& sql, const QString& value) {
  const QStringList names{QStringLiteral(":P"), QStringLiteral(":PP")};
  return ks::db::FillSqlParams(sql, names, [&](int, QString&) {
    return std::optional<ks::db::SqlParamValue>(ks::db::SqlParamValue{value, QStringLiteral("o")});
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t split = data[0] % size;
  const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                        static_cast<qsizetype>(split == 0 ? 0 : split - 1));
  const QString value = QString::fromUtf8(reinterpret_cast<const char*>(data + split),
                                          static_cast<qsizetype>(size - split));
  const ks::db::SqlText fuzzed = Fill(sql, value);
  const ks::db::SqlText plain = Fill(sql, QStringLiteral("1"));
  if (!plain.ok) std::abort();  // "1" is always accepted
  if (!fuzzed.ok) {
    if (!fuzzed.sql.isEmpty() || fuzzed.error.isEmpty()) std::abort();
    return 0;
  }
  if (fuzzed.binds.size() != plain.binds.size()) std::abort();
  if (ks::db::SplitSqlStatements(fuzzed.sql).size() != ks::db::SplitSqlStatements(plain.sql).size())
    std::abort();
  // Both end outside or inside the same quote or comment: a closing mark after the text shows it.
  const QString probe = QStringLiteral("\n*/'\";x");
  if (ks::db::SplitSqlStatements(fuzzed.sql + probe).size() !=
      ks::db::SplitSqlStatements(plain.sql + probe).size())
    std::abort();
  return 0;
}
