/*
 * Keeps the process's current format settings as shared immutable objects and builds the
 * conversion error. SetCurrentFormatSettings swaps the shared pointer under a mutex and bumps a
 * generation counter. CurrentFormatSettings gives each thread a cached copy of that pointer and
 * refreshes it only when the generation has moved.
 */
#include "core/text/FormatSettings.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "core/text/Utf.h"

namespace ks {

namespace {

// Fills only the names and AM/PM texts; the callers add the date and time formats. Separators keep
// the struct's defaults.
TFormatSettings EnglishNames() {
  TFormatSettings s;
  s.ShortMonthNames = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                       u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
  s.LongMonthNames = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                      u"July",    u"August",   u"September", u"October", u"November", u"December"};
  s.ShortDayNames = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
  s.LongDayNames = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                    u"Thursday", u"Friday", u"Saturday"};
  s.TimeAMString = u"AM";
  s.TimePMString = u"PM";
  return s;
}

// The current settings are shared immutable objects. Each thread keeps the last one it read
// and looks again only when the generation number says another was set since.
std::mutex g_mutex;
std::shared_ptr<const TFormatSettings> g_current;  // guarded by g_mutex; null: English (US)
// Starts at 1 while each thread's t_generation starts at 0, so every thread's first call takes the
// lock and fills its cache.
std::atomic<unsigned> g_generation{1};

thread_local std::shared_ptr<const TFormatSettings> t_settings;
thread_local unsigned t_generation = 0;

}  // namespace

TFormatSettings TFormatSettings::EnglishUS() {
  TFormatSettings s = EnglishNames();
  s.ShortDateFormat = u"M/d/yyyy";
  s.LongDateFormat = u"dddd, MMMM d, yyyy";
  s.ShortTimeFormat = u"h:mm AMPM";
  s.LongTimeFormat = u"h:mm:ss AMPM";
  return s;
}

TFormatSettings TFormatSettings::Invariant() {
  TFormatSettings s = EnglishNames();
  s.ShortDateFormat = u"MM/dd/yyyy";
  s.LongDateFormat = u"dddd, dd MMMM yyyy";
  s.ShortTimeFormat = u"HH:mm";
  s.LongTimeFormat = u"HH:mm:ss";
  return s;
}

std::shared_ptr<const TFormatSettings> CurrentFormatSettings() {
  const unsigned generation = g_generation.load(std::memory_order_acquire);
  if (t_generation != generation) {
    std::lock_guard lock(g_mutex);
    if (!g_current) g_current = std::make_shared<const TFormatSettings>(TFormatSettings::EnglishUS());
    t_settings = g_current;
    // The generation is re-read under the lock, where a set cannot interleave, so the stored
    // number always matches the pointer just copied.
    t_generation = g_generation.load(std::memory_order_relaxed);
  }
  return t_settings;
}

void SetCurrentFormatSettings(TFormatSettings settings) {
  // The object is built before locking, so the lock covers only the swap. The generation rises
  // after g_current changes, so a reader that sees the new number finds the new pointer.
  auto next = std::make_shared<const TFormatSettings>(std::move(settings));
  std::lock_guard lock(g_mutex);
  g_current = std::move(next);
  g_generation.fetch_add(1, std::memory_order_release);
}

TConvertError::TConvertError(std::u16string message)
    : std::runtime_error(ToUtf8(message)), message_(std::move(message)) {}

void ThrowInvalidText(std::u16string_view text, std::u16string_view tail) {
  std::u16string message;
  // The 2 is for the two quotes.
  message.reserve(text.size() + tail.size() + 2);
  message += u'\'';
  message += text;
  message += u'\'';
  message += tail;
  throw TConvertError(std::move(message));
}

}  // namespace ks
