#include "core/objects/ObjectNaming.h"

#include <vector>

#include "core/objects/KindTable.h"

namespace ks {
namespace {

// The number n when `name` is exactly `base` followed by the decimal n (no sign, no leading
// zero), provided n <= limit; 0 otherwise.
std::size_t NumberAfterBase(std::u16string_view name, std::u16string_view base, std::size_t limit) {
  if (name.size() <= base.size() || !name.starts_with(base)) return 0;
  const std::u16string_view digits = name.substr(base.size());
  if (digits.front() == u'0') return 0;
  std::size_t n = 0;
  for (const char16_t c : digits) {
    if (c < u'0' || c > u'9') return 0;
    n = n * 10 + static_cast<std::size_t>(c - u'0');
    if (n > limit) return 0;
  }
  return n;
}

void AppendDecimal(std::u16string& text, std::size_t n) {
  char16_t buffer[24];
  std::size_t length = 0;
  do {
    buffer[length++] = static_cast<char16_t>(u'0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (length != 0) text.push_back(buffer[--length]);
}

}  // namespace

std::u16string_view ObjectTypeBaseName(TObjectType kind) {
  const TKindInfo* row = FindKindInfo(kind);
  return row ? row->BaseName : u"Unknow";
}

std::u16string MakeObjectName(const TKsObject* parent, TObjectType kind) {
  if (!parent) return u"UnKnowObject";
  const std::u16string_view base = ObjectTypeBaseName(kind);
  // With k children, one of the numbers 1 .. k+1 is free: mark the ones in use in one pass.
  const std::size_t limit = parent->Objects.size() + 1;
  std::vector<bool> taken(limit + 1, false);
  for (const auto& child : parent->Objects)
    taken[NumberAfterBase(child->ObjectName, base, limit)] = true;
  std::size_t n = 1;
  while (taken[n]) ++n;
  std::u16string name(base);
  AppendDecimal(name, n);
  return name;
}

bool EnsureUniqueObjectName(const TKsObject* parent, TKsObject& object) {
  if (!parent) return false;
  for (const auto& child : parent->Objects) {
    if (child.get() != &object && child->ObjectName == object.ObjectName) {
      object.ObjectName = MakeObjectName(parent, object.ObjectType);
      return true;
    }
  }
  return false;
}

}  // namespace ks
