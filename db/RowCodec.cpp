/*
 * Packs a row of variants into one byte block and reads single cells back from it. PackRow writes
 * count+1 quint32 offsets, then each cell as a Tag byte followed by its payload in the machine's
 * own byte order. The extra offset marks where the last cell ends, so any cell's size is the next
 * offset minus its own. UnpackCell and CellIsNull read that table directly, so they need a column
 * index below the count the row was packed with.
 */
#include "db/RowCodec.h"

#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QTime>
#include <cstring>
#include <vector>

namespace ks::db {

namespace {

// UnpackCell switches on these same values to decide how to read the payload that follows each
// tag.
enum Tag : unsigned char {
  kNull,
  kInt64,
  kDouble,
  kBool,
  kDate,
  kTime,
  kLocalDateTime,
  kLatin1,
  kUtf16,
  kBytes,
  kOther,  // any other value, through its data stream form
};

template <typename T>
void Put(std::vector<std::byte>& out, const T& value) {
  const auto* p = reinterpret_cast<const std::byte*>(&value);
  out.insert(out.end(), p, p + sizeof(T));
}

// Reads the stored value in place without conversion; it is called only after the metaType id is
// checked, so the cast matches.
template <typename T>
const T& As(const QVariant& v) {
  return *static_cast<const T*>(v.constData());
}

void PutBytes(std::vector<std::byte>& out, const void* data, std::size_t size) {
  const std::size_t at = out.size();
  out.resize(at + size);
  if (size) std::memcpy(out.data() + at, data, size);
}

// memcpy because payloads sit at any byte offset, where reading a qint64 or double through a cast
// could be unaligned.
template <typename T>
T Get(const std::byte* p) {
  T value;
  std::memcpy(&value, p, sizeof(T));
  return value;
}

// Every UTF-16 unit at most 0xFF lets the text take one byte per character, so "café" packs as 4
// bytes, not 8; surrogate units exceed 0xFF and force UTF-16.
bool FitsLatin1(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() > 0xFF) return false;
  return true;
}

void PackCell(std::vector<std::byte>& out, const QVariant& v) {
  if (v.isNull()) {
    out.push_back(std::byte{kNull});
    return;
  }
  switch (v.metaType().id()) {
    case QMetaType::LongLong:
      out.push_back(std::byte{kInt64});
      Put(out, As<qlonglong>(v));
      return;
    case QMetaType::Double:
      out.push_back(std::byte{kDouble});
      Put(out, As<double>(v));
      return;
    case QMetaType::Bool:
      out.push_back(std::byte{kBool});
      out.push_back(std::byte{static_cast<unsigned char>(As<bool>(v))});
      return;
    case QMetaType::QDate:
      out.push_back(std::byte{kDate});
      // toJulianDay yields a qint64, so the date takes 8 bytes and UnpackCell reads it back as
      // qint64.
      Put(out, As<QDate>(v).toJulianDay());
      return;
    case QMetaType::QTime:
      out.push_back(std::byte{kTime});
      Put(out, static_cast<qint32>(As<QTime>(v).msecsSinceStartOfDay()));
      return;
    case QMetaType::QDateTime: {
      const QDateTime& dt = As<QDateTime>(v);
      // Only local-time values take the compact form; other time specs fall through to the data
      // stream so the spec is kept.
      if (dt.timeSpec() != Qt::LocalTime) break;
      out.push_back(std::byte{kLocalDateTime});
      Put(out, dt.date().toJulianDay());
      Put(out, static_cast<qint32>(dt.time().msecsSinceStartOfDay()));
      return;
    }
    case QMetaType::QString: {
      const QString& text = As<QString>(v);
      if (FitsLatin1(text)) {
        out.push_back(std::byte{kLatin1});
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(text.size()));
        std::byte* p = out.data() + at;
        for (const QChar c : text) *p++ = static_cast<std::byte>(c.unicode());
      } else {
        out.push_back(std::byte{kUtf16});
        PutBytes(out, text.constData(), static_cast<std::size_t>(text.size()) * 2);
      }
      return;
    }
    case QMetaType::QByteArray: {
      const QByteArray& bytes = As<QByteArray>(v);
      out.push_back(std::byte{kBytes});
      PutBytes(out, bytes.constData(), static_cast<std::size_t>(bytes.size()));
      return;
    }
    default: break;
  }
  // Fallback for every type not handled above, including non-local date-times.
  QByteArray stream;
  {
    QDataStream s(&stream, QIODevice::WriteOnly);
    s << v;
  }
  out.push_back(std::byte{kOther});
  const auto* p = reinterpret_cast<const std::byte*>(stream.constData());
  out.insert(out.end(), p, p + stream.size());
}

}  // namespace

PackedRow PackRow(const QVariant* values, int count) {
  // Scratch buffers reused across calls on the same thread; each result is then copied into a
  // block of exactly the needed size.
  thread_local std::vector<std::byte> cells;
  thread_local std::vector<quint32> offsets;
  cells.clear();
  // For two cells, a null then an int64: the header is 12 bytes and the offsets are 12, 13 and 22.
  offsets.assign(static_cast<std::size_t>(count) + 1, 0);
  const std::size_t header = offsets.size() * sizeof(quint32);
  for (int c = 0; c < count; ++c) {
    offsets[static_cast<std::size_t>(c)] = static_cast<quint32>(header + cells.size());
    PackCell(cells, values[c]);
  }
  offsets.back() = static_cast<quint32>(header + cells.size());
  PackedRow row(new std::byte[header + cells.size()]);
  std::memcpy(row.get(), offsets.data(), header);
  if (!cells.empty()) std::memcpy(row.get() + header, cells.data(), cells.size());
  return row;
}

bool CellIsNull(const std::byte* row, int column) {
  const quint32 begin = Get<quint32>(row + column * sizeof(quint32));
  // A null cell is its tag alone, so only the first byte needs checking.
  return static_cast<unsigned char>(row[begin]) == kNull;
}

QVariant UnpackCell(const std::byte* row, int column) {
  const quint32 begin = Get<quint32>(row + column * sizeof(quint32));
  const quint32 end = Get<quint32>(row + (column + 1) * sizeof(quint32));
  const std::byte* p = row + begin + 1;
  // Payload length without the tag byte, used by the text, byte and stream cases.
  const qsizetype size = static_cast<qsizetype>(end - begin - 1);
  switch (static_cast<unsigned char>(row[begin])) {
    case kInt64: return Get<qint64>(p);
    case kDouble: return Get<double>(p);
    case kBool: return static_cast<unsigned char>(*p) != 0;
    case kDate: return QDate::fromJulianDay(Get<qint64>(p));
    case kTime: return QTime::fromMSecsSinceStartOfDay(Get<qint32>(p));
    case kLocalDateTime:
      return QDateTime(QDate::fromJulianDay(Get<qint64>(p)),
                       QTime::fromMSecsSinceStartOfDay(Get<qint32>(p + sizeof(qint64))));
    case kLatin1: return QString::fromLatin1(reinterpret_cast<const char*>(p), size);
    case kUtf16: {
      // The payload holds two bytes per UTF-16 unit.
      QString text(size / 2, Qt::Uninitialized);
      std::memcpy(text.data(), p, static_cast<std::size_t>(size));
      return text;
    }
    case kBytes: return QByteArray(reinterpret_cast<const char*>(p), size);
    case kOther: {
      QVariant v;
      // fromRawData wraps the payload without copying; the row outlives the stream, which ends
      // within this case.
      QDataStream s(QByteArray::fromRawData(reinterpret_cast<const char*>(p), size));
      s >> v;
      return v;
    }
    // An unknown tag reads as a null variant.
    default: return QVariant();
  }
}

}  // namespace ks::db
