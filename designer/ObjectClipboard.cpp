/*
 * Names the clipboard formats and their MIME types, moves bytes through QClipboard, and writes and
 * reads the copied-objects block. EncodeObjectsBlock writes a placeholder length and the count,
 * then the records, then seeks back to fill in the length. DecodeObjectsBlock checks that length,
 * confines reading to it, then reads the count and the records one at a time. Each stream step
 * runs inside GuardStream, and a false result from it ends the work.
 */
#include "designer/ObjectClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cerrno>

#include "core/model/KsObjectStream.h"
#include "core/stream/StreamError.h"
#include "core/stream/StreamReader.h"
#include "core/stream/StreamWriter.h"

namespace ks {

namespace {

QString Text(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

QString ClipboardFormatName(std::u16string_view title, std::u16string_view version,
                            std::u16string_view what) {
  return Text(title) + QStringLiteral(" V") + Text(version) + QLatin1Char(' ') + Text(what);
}

QString ClipboardMimeType(const QString& formatName) {
  // Only blanks are replaced; every other character of the lower-cased name is kept.
  QString name = formatName.toLower();
  name.replace(QLatin1Char(' '), QLatin1Char('-'));
  return QStringLiteral("application/x-") + name;
}

bool TSystemClipboard::SetData(const QString& mimeType, const QByteArray& bytes) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  auto* data = new QMimeData;
  data->setData(mimeType, bytes);
  // QClipboard takes ownership of the QMimeData. Reading the data back is what decides success.
  clipboard->setMimeData(data);
  const QMimeData* held = clipboard->mimeData();
  return held && held->hasFormat(mimeType);
}

std::optional<QByteArray> TSystemClipboard::Data(const QString& mimeType) const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* held = clipboard ? clipboard->mimeData() : nullptr;
  if (!held || !held->hasFormat(mimeType)) return std::nullopt;
  return held->data(mimeType);
}

std::optional<QByteArray> EncodeObjectsBlock(const std::vector<const TKsObject*>& objects) {
  TStreamWriter writer;
  const bool header = GuardStream(TKsObject::kStreamCodes.Write, [&] {
    writer.WriteInt32(0);  // the length, written once the block is complete
    writer.WriteCount(objects.size());
  });
  if (!header) return std::nullopt;
  for (const TKsObject* object : objects)
    if (!object || !WriteObjectRecord(writer, *object)) return std::nullopt;
  // The length counts everything after its own 4-byte field. For example, a 4-byte count plus
  // records of 30 and 50 bytes gives a size of 88 and a length of 84.
  const std::uint64_t length = writer.Size() - 4;
  const bool sized = GuardStream(TKsObject::kStreamCodes.Write, [&] {
    // The field is a signed 32-bit integer, so a longer block fails instead of being truncated.
    if (length > static_cast<std::uint64_t>(INT32_MAX)) throw TStreamError(EOVERFLOW);
    writer.Seek(0);
    writer.WriteInt32(static_cast<std::int32_t>(length));
  });
  if (!sized) return std::nullopt;
  const std::vector<std::uint8_t>& bytes = writer.Bytes();
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

TObjectsBlock DecodeObjectsBlock(std::span<const std::uint8_t> bytes) {
  TObjectsBlock block;
  std::int32_t length = -1;
  std::size_t count = 0;
  TStreamReader outer(bytes);
  if (!GuardStream(TKsObject::kStreamCodes.Read, [&] {
        // A negative length, or one larger than what follows the field, yields an empty block with
        // Complete false.
        length = outer.ReadInt32();
        if (length < 0 || static_cast<std::uint64_t>(length) > outer.Remaining())
          throw TStreamError(ENODATA);
      }))
    return block;
  // Only the bytes the length claims are read, however many follow.
  TStreamReader reader(bytes.subspan(4, static_cast<std::size_t>(length)));
  if (!GuardStream(TKsObject::kStreamCodes.Read,
                   [&] { count = reader.ReadCount(TKsObject::kMinStoredBytes); }))
    return block;
  // Each record is read into a fresh object. On failure that object is dropped and the objects
  // read so far are returned.
  for (std::size_t i = 0; i < count; ++i) {
    auto object = std::make_unique<TKsObject>();
    if (!ReadObjectRecord(reader, *object)) return block;
    block.Objects.push_back(std::move(object));
  }
  // Complete is set only after all counted records are read; leftover bytes within the length are
  // not checked.
  block.Complete = true;
  return block;
}

}  // namespace ks
