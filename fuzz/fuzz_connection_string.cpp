// The connection-string parser and the data-link file reader over arbitrary bytes: the items a
// string parses into, written back with every value in braces, parse into the same items; the
// string a data-link file yields, written into a data-link file, is read back unchanged; the
// translator and the other readers of outside text take the same bytes without failing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/text/Utf.h"
#include "db/ConnectionString.h"

namespace {

std::u16string WriteItems(const std::vector<ks::TConnectionStringItem>& items) {
  std::u16string text;
  for (const ks::TConnectionStringItem& item : items) {
    for (char16_t c : item.Key) {
      text += c;
      if (c == u'=') text += u'=';
    }
    text += u"={";
    for (char16_t c : item.Value) {
      text += c;
      if (c == u'}') text += u'}';
    }
    text += u"};";
  }
  return text;
}

std::string Utf16LeDataLink(std::u16string_view line) {
  std::u16string text = u"[oledb]\r\n; a comment\r\n";
  text.append(line).append(u"\r\n");
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string text = ks::FromUtf8(bytes);

  const auto items = ks::ParseConnectionString(text);
  const auto again = ks::ParseConnectionString(WriteItems(items));
  if (again.size() != items.size()) std::abort();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (again[i].Key != items[i].Key || again[i].Value != items[i].Value) std::abort();
  }

  if (const auto line = ks::ParseDataLinkFile(bytes)) {
    if (ks::ParseDataLinkFile(Utf16LeDataLink(*line)) != line) std::abort();
  }

  const ks::TTranslateEnvironment env{"/nonexistent-ks-project", "/nonexistent-ks-odbcinst.ini"};
  const ks::TTranslation t = ks::TranslateConnectionString(text, env);
  if (t.Error == ks::TTranslateError::None && t.Params.Driver.isEmpty() && t.Path.empty()) {
    std::abort();  // a file left for its bytes to choose the driver always has a path
  }
  (void)ks::DetectDatabaseFile(bytes);
  (void)ks::OdbcIniHasDriver(bytes, "MDBTools");
  return 0;
}
