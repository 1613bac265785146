/*
 * Shared helpers of the data-aware controls. They write user input while catching any exception,
 * compare key values across column types, give large field contents as bytes, and apply the common
 * font, colours and focus policy.
 */
#include "objects/DataControlSupport.h"

#include <QMetaType>
#include <QWidget>
#include <exception>

#include "core/report/Messages.h"
#include "objects/ControlText.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {
namespace {

// Only these integer and floating types count as numbers; strings and all others are compared as
// text.
bool IsNumber(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool WriteUserValue(TFieldDataLink& link, const QVariant& value) {
  try {
    return link.WriteValue(value);
  } catch (const std::exception& e) {
    ShowMessageBox(u"Error", QString::fromUtf8(e.what()).toStdU16String(), TMessageIcon::Error);
  } catch (...) {
    ShowMessageBox(u"Error", u"The value could not be written.", TMessageIcon::Error);
  }
  return false;
}

bool SameKey(const QVariant& a, const QVariant& b) {
  // Two nulls do not match either.
  if (a.isNull() || b.isNull() || !a.isValid() || !b.isValid()) return false;
  if (IsNumber(a) || IsNumber(b)) {
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    // 3 and "3" agree as 3.0; "abc" fails conversion and falls through to text comparison.
    if (okA && okB) return x == y;
  }
  return a.toString() == b.toString();
}

QByteArray FieldBytes(const db::Field& field) {
  const QVariant v = field.Value();
  if (v.isNull()) return {};
  if (v.metaType().id() == QMetaType::QByteArray) return v.toByteArray();
  return v.toString().toUtf8();
}

void ApplyDataControlLook(QWidget& widget, const TDataControlFields& p) {
  widget.setFont(ToQFont(p.Font));
  ApplyControlColors(widget, {{QPalette::Text, FontColor(p.Font)},
                              {QPalette::Base, ToQColor(p.Color)},
                              {QPalette::ButtonText, FontColor(p.Font)}});
  widget.setFocusPolicy(p.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace ks
