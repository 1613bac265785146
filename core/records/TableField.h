#pragma once
// Field definitions of the database query and table objects: lookup fields and calculated fields.
#include <cstdint>
#include <string>
#include <vector>

#include "core/stream/Archive.h"

namespace ks {

// A lookup field.
struct TTableField {
  static constexpr TStreamCodes kStreamCodes = kTableFieldCodes;

  std::u16string FieldName;
  // Ordinal of the data-access field type, kept as stored.
  std::uint8_t FieldType = 0;
  std::int32_t FieldSize = 0;
  std::u16string KeyFields;
  std::u16string LookupDataSet;
  std::u16string LookupKeyFields;
  std::u16string LookupResultField;

  bool operator==(const TTableField&) const = default;
};

template <class Ar>
void visit(Ar& ar, TTableField& f) {
  ar.Version(0);
  ar("FieldName", f.FieldName);
  ar("FieldType", f.FieldType);
  ar("FieldSize", f.FieldSize);
  ar("KeyFields", f.KeyFields);
  ar("LookupDataSet", f.LookupDataSet);
  ar("LookupKeyFields", f.LookupKeyFields);
  ar("LookupResultField", f.LookupResultField);
}

// One term of a calculated field: Multiply * FieldName / Divide, each a field name, a number as
// text, or empty. No version word.
struct TCalFieldParam {
  // Three strings, each at least its count.
  static constexpr std::size_t kMinStoredBytes = 12;

  std::u16string Multiply;
  std::u16string FieldName;
  std::u16string Divide;

  bool operator==(const TCalFieldParam&) const = default;
};

template <class Ar>
void visit(Ar& ar, TCalFieldParam& p) {
  ar("Multiply", p.Multiply);
  ar("FieldName", p.FieldName);
  ar("Divide", p.Divide);
}

// A calculated field: the sum of PlusFields minus the sum of MinusFields.
struct TTableCalField {
  static constexpr TStreamCodes kStreamCodes = kTableCalFieldCodes;

  std::u16string FieldName;
  std::uint8_t FieldType = 0;
  std::int32_t FieldSize = 0;
  std::vector<TCalFieldParam> PlusFields;
  std::vector<TCalFieldParam> MinusFields;

  bool operator==(const TTableCalField&) const = default;
};

template <class Ar>
void visit(Ar& ar, TTableCalField& f) {
  ar.Version(0);
  ar("FieldName", f.FieldName);
  ar("FieldType", f.FieldType);
  ar("FieldSize", f.FieldSize);
  ar("PlusFields", f.PlusFields);
  ar("MinusFields", f.MinusFields);
}

bool WriteTableField(TStreamWriter& writer, const TTableField& field);
bool ReadTableField(TStreamReader& reader, TTableField& field);
bool WriteTableCalField(TStreamWriter& writer, const TTableCalField& field);
bool ReadTableCalField(TStreamReader& reader, TTableCalField& field);

}  // namespace ks
