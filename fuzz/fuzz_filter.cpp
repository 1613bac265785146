// The filter text of tables on arbitrary bytes: parsing either succeeds or raises FilterError,
// and a parsed filter evaluates on rows of every value kind without failing; the LIKE matcher
// agrees with itself on the text against itself.
#include <QDate>
#include <QString>
#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "db/Filter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                         static_cast<qsizetype>(size));
  const QVariant values[] = {QVariant(), QVariant(qint64(7)), QVariant(2.5), QVariant("abc"),
                             QVariant(QDate(2001, 2, 3)), QVariant(true), QVariant(QByteArray("b"))};
  try {
    const ks::db::FilterExpression filter = ks::db::FilterExpression::Parse(text);
    const qsizetype names = filter.FieldNames().size();
    for (std::size_t shift = 0; shift < std::size(values); ++shift) {
      filter.Matches([&](int i) {
        if (i < 0 || i >= names) std::abort();
        return values[(static_cast<std::size_t>(i) + shift) % std::size(values)];
      });
    }
  } catch (const ks::db::FilterError&) {
  }
  // A text without wildcards matches itself; a star matches anything.
  QString plain = text;
  plain.remove(u'*').remove(u'%');
  if (!ks::db::LikeMatches(plain, plain) || !ks::db::LikeMatches(text, QStringLiteral("*")))
    std::abort();
  return 0;
}
