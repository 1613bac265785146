// RTF read from arbitrary bytes into a document and as plain text. Bytes that are not RTF leave
// the document alone and are their own plain text; a document that was read, written back as
// RTF, reads again to the same text.
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "render/RichText.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const QByteArray rtf(reinterpret_cast<const char*>(bytes), qsizetype(size));
  const QString plain = ks::RtfToPlainText(rtf);
  QTextDocument document;
  if (!ks::ReadRtf(rtf, document)) {
    Check(!ks::IsRtf(rtf) && plain == QString::fromUtf8(rtf));
    return 0;
  }
  QTextDocument again;
  Check(ks::ReadRtf(ks::WriteRtf(document), again));
  Check(again.toRawText() == document.toRawText());
  return 0;
}
