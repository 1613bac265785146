#pragma once
// The data-access layer's field type codes as projects store them in lookup and calculated field
// definitions (1 String, 3 Integer, 5 Boolean ... 51 Single), their names, and the engine's field
// type each one is made as.
#include <QString>
#include <optional>

#include "db/Field.h"

namespace ks::db {

inline constexpr int kFieldTypeCodeCount = 52;

// The name of a code ("String" for 1), empty outside 0..51.
QString FieldTypeCodeName(int code);
// The first code with that name (without regard to case), -1 when none has it.
int FieldTypeCodeOf(const QString& name);
// The engine's type for a code; nothing for the codes no field can be made of (unknown, cursors,
// objects, references, interfaces, ...).
std::optional<FieldType> FieldTypeOfCode(int code);

}  // namespace ks::db
