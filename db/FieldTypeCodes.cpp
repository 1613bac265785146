/*
 * A fixed table, indexed by field type code, gives each code its name and the engine field type a
 * field of that code is made as, or none. The three functions read this one table, and each checks
 * the code against its 52 rows first. Name lookup scans the rows in code order and ignores case.
 */
#include "db/FieldTypeCodes.h"

#include <array>
#include <string_view>

namespace ks::db {
namespace {

// One table row: the code's name, and the field type it maps to, or nullopt when no field can be
// made of it.
struct CodeRow {
  std::string_view name;
  std::optional<FieldType> type;
};

// Shorthand for the rows with no field type, so the table reads one code per line.
constexpr std::optional<FieldType> kNone = std::nullopt;

// In code order.
constexpr std::array<CodeRow, kFieldTypeCodeCount> kCodes{{
    {"Unknown", kNone},
    {"String", FieldType::String},
    {"SmallInt", FieldType::Integer},
    {"Integer", FieldType::Integer},
    {"Word", FieldType::Integer},
    {"Boolean", FieldType::Boolean},
    {"Float", FieldType::Float},
    {"Currency", FieldType::Currency},
    {"BCD", FieldType::Currency},
    {"Date", FieldType::Date},
    {"Time", FieldType::Time},
    {"DateTime", FieldType::DateTime},
    {"Bytes", FieldType::Blob},
    {"VarBytes", FieldType::Blob},
    {"AutoInc", FieldType::Integer},
    {"Blob", FieldType::Blob},
    {"Memo", FieldType::Memo},
    {"Graphic", FieldType::Blob},
    {"FmtMemo", FieldType::Memo},
    {"ParadoxOle", FieldType::Blob},
    {"DBaseOle", FieldType::Blob},
    {"TypedBinary", FieldType::Blob},
    {"Cursor", kNone},
    {"FixedChar", FieldType::String},
    {"WideString", FieldType::String},
    {"LargeInt", FieldType::LargeInt},
    {"ADT", kNone},
    {"Array", kNone},
    {"Reference", kNone},
    {"DataSet", kNone},
    {"OraBlob", FieldType::Blob},
    {"OraClob", FieldType::Memo},
    {"Variant", FieldType::String},
    {"Interface", kNone},
    {"IDispatch", kNone},
    {"Guid", FieldType::String},
    {"TimeStamp", FieldType::DateTime},
    {"FMTBcd", FieldType::Currency},
    {"FixedWideChar", FieldType::String},
    {"WideMemo", FieldType::Memo},
    {"OraTimeStamp", FieldType::DateTime},
    {"OraInterval", FieldType::String},
    {"LongWord", FieldType::LargeInt},
    {"ShortInt", FieldType::Integer},
    {"Byte", FieldType::Integer},
    {"Extended", FieldType::Float},
    {"Connection", kNone},
    {"Params", kNone},
    {"Stream", FieldType::Blob},
    {"TimeStampOffset", FieldType::DateTime},
    {"Object", kNone},
    {"Single", FieldType::Float},
}};

}  // namespace

// Out-of-range codes give an empty string, e.g. 52 or -1. The names are plain ASCII, so converting
// them from Latin-1 gives them back exactly: 3 gives "Integer".
QString FieldTypeCodeName(int code) {
  if (code < 0 || code >= kFieldTypeCodeCount) return {};
  const std::string_view n = kCodes[static_cast<std::size_t>(code)].name;
  return QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size()));
}

// A linear scan over all 52 names, building a QString for each, compared without regard to case:
// "integer" gives 3 and an unknown name gives -1.
int FieldTypeCodeOf(const QString& name) {
  for (int i = 0; i < kFieldTypeCodeCount; ++i) {
    if (FieldTypeCodeName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

// Codes out of range and codes with no type both give nullopt, so the result alone does not tell
// them apart: 22 (Cursor) gives nothing, while 42 (LongWord) gives LargeInt.
std::optional<FieldType> FieldTypeOfCode(int code) {
  if (code < 0 || code >= kFieldTypeCodeCount) return std::nullopt;
  return kCodes[static_cast<std::size_t>(code)].type;
}

}  // namespace ks::db
