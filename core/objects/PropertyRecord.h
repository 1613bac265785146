#pragma once
// The property record of an object kind: the kind's own stored properties and the live values
// that actions read and write, as one plain struct per kind. Each kind writes its layout once, as
//
//   template <class Ar>
//   void visit(Ar& ar, TKsBevelProps& p, std::int32_t version) { ar("Shape", p.Shape); ... }
//
// visiting the fields that follow the block's version word in stored order; fields that a newer
// version added are visited only when `version` has them. The framework below reads and writes
// the version word, applies the kind's version rule and error codes (from the kind table) and
// runs the visit with the binary archives, so no kind repeats any of that.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/model/Enums.h"
#include "core/stream/Archive.h"
#include "core/stream/NamedArchive.h"

namespace ks {

struct TPicture;

// What a new object placed in the designer starts with besides the kind's defaults.
struct TNewObjectContent {
  std::u16string_view Name;               // captions and texts start as the object's name
  TDateTime Now = 0;                      // date pickers start at this moment
  const TPicture* AppIcon = nullptr;      // a fade button's picture
  const TPicture* ButtonNormal = nullptr; // an image button's pictures
  const TPicture* ButtonHover = nullptr;
};

class TPropertyRecord {
 public:
  static constexpr TColor kButtonFace = static_cast<TColor>(0xFF00000F);

  virtual ~TPropertyRecord() = default;
  virtual TObjectType Kind() const = 0;
  virtual std::unique_ptr<TPropertyRecord> Clone() const = 0;
  // Visits the fields after the version word.
  virtual void Visit(TBinaryReadArchive& ar, std::int32_t version) = 0;
  virtual void Visit(TBinaryWriteArchive& ar, std::int32_t version) = 0;
  virtual void Visit(TNamedReadArchive& ar, std::int32_t version) = 0;
  virtual void Visit(TNamedWriteArchive& ar, std::int32_t version) = 0;
  // The content a new object gets when the designer places it (its caption becomes its name,
  // and so on). Most kinds have none.
  virtual void SetNewObjectContent(const TNewObjectContent&) {}
  // A form's root panel starts differently from a placed panel (no border, no caption, the
  // window's colour). Only the panel kind has anything to do.
  virtual void SetFormRootDefaults(bool /*webProject*/) {}
  // The colour of a form whose root this is (the panel's colour); button face for other kinds.
  virtual TColor FormColor() const { return kButtonFace; }
};

// Base of every kind's record: `Derived` has a free function visit(Ar&, Derived&, version).
template <class Derived, TObjectType K>
class TPropertyRecordOf : public TPropertyRecord {
 public:
  static constexpr TObjectType kKind = K;
  TObjectType Kind() const final { return K; }
  std::unique_ptr<TPropertyRecord> Clone() const final {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  void Visit(TBinaryReadArchive& ar, std::int32_t version) final {
    visit(ar, static_cast<Derived&>(*this), version);
  }
  void Visit(TBinaryWriteArchive& ar, std::int32_t version) final {
    visit(ar, static_cast<Derived&>(*this), version);
  }
  void Visit(TNamedReadArchive& ar, std::int32_t version) final {
    visit(ar, static_cast<Derived&>(*this), version);
  }
  void Visit(TNamedWriteArchive& ar, std::int32_t version) final {
    visit(ar, static_cast<Derived&>(*this), version);
  }
};

// The version word that the kind writes (the newest it reads).
std::int32_t PropertyBlockVersion(TObjectType kind);

// The record of a new object of `kind` with the kind's defaults; null for a value outside the
// kind table.
std::unique_ptr<TPropertyRecord> NewPropertyRecord(TObjectType kind);

// Writes the property block: the kind's current version word, then its fields. A failure is
// reported once with the kind's save code and gives false.
bool WritePropertyBlock(TStreamWriter& writer, const TPropertyRecord& record);
// Reads a property block into `record`: a version the kind does not know fails with the data
// version error and nothing after it is read; any other failure is reported once with the kind's
// load code. On failure the record may be partly filled: read into a fresh record.
bool ReadPropertyBlock(TStreamReader& reader, TPropertyRecord& record);
// Reads a property block of `kind` into a new record; null on failure (reported) and for an
// unknown kind (reported as an unknown object type).
std::unique_ptr<TPropertyRecord> ReadNewPropertyBlock(TStreamReader& reader, TObjectType kind);

// The codes that a kind's property block reports with.
TStreamCodes PropertyBlockCodes(TObjectType kind);

// The property block as a nested record of another layout (the object record):
//   ar.Record("Properties", record, PropertyBlockCodes(record.Kind()));
template <class Ar>
void visit(Ar& ar, TPropertyRecord& record) {
  const std::int32_t version = ar.Version(PropertyBlockVersion(record.Kind()));
  record.Visit(ar, version);
}

}  // namespace ks
