#pragma once
// The designer's clipboard formats and the copied-objects block. Copied objects and copied
// actions travel under two formats named after the product's title and version ("Kestrel Studio
// V1.0.0.0 Objects"), so that copies do not cross designer versions. The objects block is a
// 32-bit byte length followed by that many bytes: a 32-bit object count and the object records
// as the project file stores them, children and actions included.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/model/KsObject.h"

namespace ks {

// title + " V" + version + " " + what: "Kestrel Studio V1.0.0.0 Objects".
QString ClipboardFormatName(std::u16string_view title, std::u16string_view version,
                            std::u16string_view what);
// The MIME type that carries a format: "application/x-" and the name in lower case, blanks
// turned into "-" ("application/x-kestrel-studio-v1.0.0.0-objects").
QString ClipboardMimeType(const QString& formatName);

// Where copied data goes; the system clipboard, or a stand-in in tests.
class IObjectClipboard {
 public:
  virtual ~IObjectClipboard() = default;
  // Replaces the clipboard's content with `bytes` under `mimeType`; false when the clipboard did
  // not take it.
  virtual bool SetData(const QString& mimeType, const QByteArray& bytes) = 0;
  // The bytes held under `mimeType`, or nothing.
  virtual std::optional<QByteArray> Data(const QString& mimeType) const = 0;
};

// The application's clipboard (QClipboard). A copy counts as done when the clipboard then holds
// the format.
class TSystemClipboard final : public IObjectClipboard {
 public:
  bool SetData(const QString& mimeType, const QByteArray& bytes) override;
  std::optional<QByteArray> Data(const QString& mimeType) const override;
};

// The block of `objects`; nothing when a record cannot be written (reported by the writer).
std::optional<QByteArray> EncodeObjectsBlock(const std::vector<const TKsObject*>& objects);

// The objects of a block, read in order. A block that is cut short, claims more than it holds or
// holds a record that does not read ends the reading there: `Complete` is then false and
// `Objects` holds the records read before (each one whole, with its parent link unset).
struct TObjectsBlock {
  std::vector<std::unique_ptr<TKsObject>> Objects;
  bool Complete = false;
};
TObjectsBlock DecodeObjectsBlock(std::span<const std::uint8_t> bytes);

}  // namespace ks
