#pragma once
// What the data-aware list, choice, lookup, rich-text and image controls share: writing the
// user's input into a field without letting a database error escape into the event loop,
// comparing key values of different column types, a field's content as bytes, and the look that
// comes from the common data-control fields.
#include <QByteArray>
#include <QString>
#include <QVariant>

#include "core/objects/kinds/DataKinds.h"
#include "objects/FieldDataLink.h"

class QWidget;

namespace ks {

// Writes `value` through the link (putting the dataset into edit state first). A database error
// (a failed edit, a value the field refuses) is shown to the user and gives false, as does a
// link that cannot write; the control then shows the field again.
bool WriteUserValue(TFieldDataLink& link, const QVariant& value);

// Whether a field value and a key value are the same: numbers by value (an integer column and a
// text column holding "3" agree), other values by text. Null is no key and matches nothing.
bool SameKey(const QVariant& a, const QVariant& b);

// The stored content of a large field: bytes as they are, text as UTF-8; empty for null.
QByteArray FieldBytes(const db::Field& field);

// The data field's name as the link takes it.
inline QString FieldNameOf(const TDataControlFields& p) {
  return QString::fromStdU16String(p.DataField);
}

// Font, text and base colours and the tab stop of a control from the common fields.
void ApplyDataControlLook(QWidget& widget, const TDataControlFields& p);

}  // namespace ks
