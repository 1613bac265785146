/*
 * Tests the binary stream layer: scalars, UTF-16 strings, fonts and pictures are written with
 * TStreamWriter, checked byte for byte, then read back through TStreamReader from the same buffer
 * or file descriptor. Failed reads and writes are checked through a RecordingSink, whose captured
 * message must end in the "(Error Code: errno/code)." bracket for the matching code table. A
 * global operator new records the largest request on the current thread while a flag is set. The
 * string tests use it to show that impossible counts are rejected before any buffer is sized from
 * them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/stream/Font.h"
#include "core/stream/Picture.h"
#include "core/stream/StreamError.h"
#include "core/stream/StreamString.h"
#include "stream_test_support.h"

// The largest single allocation made on this thread while tracking is on: proves that readers
// check counts before they allocate. The replacements pair malloc with free on purpose.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
// Thread-local, so allocations made by other threads during a tracked read are never counted.
thread_local bool t_trackAllocations = false;
thread_local std::size_t t_largestAllocation = 0;
}  // namespace

void* operator new(std::size_t size) {
  // Records only while a test has switched tracking on, and keeps just the maximum size requested.
  if (t_trackAllocations && size > t_largestAllocation) t_largestAllocation = size;
  // A zero-byte new must still return a distinct non-null pointer, so one byte is requested when
  // size is 0.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Both the plain and the sized delete go to free, because every block comes from the malloc in
// operator new above.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace ks {
namespace {

using Bytes = std::vector<std::uint8_t>;

using test::EndsWith;
using test::ExpectOneStreamError;

// Checks that every scalar is written low byte first and has a fixed width: 4 + 4 + 2 + 1 + 8
// gives the 19 bytes.
TEST(StreamPrimitives, ScalarsAreLittleEndian) {
  TStreamWriter w;
  w.WriteInt32(-2);
  w.WriteUInt32(0x01020304);
  w.WriteInt16(-3);
  w.WriteBoolean(true);
  w.WriteDouble(1.0);
  // -2 is FE FF FF FF, 0x01020304 is reversed to 04 03 02 01, -3 as int16 is FD FF, true is a
  // single 01, and 1.0 ends in F0 3F after six zero bytes.
  EXPECT_EQ(w.Bytes(), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xFD, 0xFF, 0x01,
                              0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));

  TStreamReader r(w.Bytes());
  EXPECT_EQ(r.ReadInt32(), -2);
  EXPECT_EQ(r.ReadUInt32(), 0x01020304u);
  EXPECT_EQ(r.ReadInt16(), -3);
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_EQ(r.ReadDouble(), 1.0);
  // Nothing is left over, so each read consumed exactly the width its writer produced.
  EXPECT_EQ(r.Remaining(), 0u);
}

// Only 0 reads as false; 1, 2 and 0xFF all read as true.
TEST(StreamPrimitives, AnyNonZeroByteReadsAsTrue) {
  const Bytes bytes{0, 1, 2, 0xFF};
  TStreamReader r(bytes);
  EXPECT_FALSE(r.ReadBoolean());
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_TRUE(r.ReadBoolean());
}

// A string is a little-endian 32-bit count of UTF-16 code units, then each unit in two bytes.
// "abc" is 3 followed by 61 00 62 00 63 00, the euro sign is one unit stored as AC 20, and CR LF
// is kept unchanged.
TEST(StreamPrimitives, StringLayouts) {
  const struct {
    std::u16string text;
    Bytes bytes;
  } cases[] = {
      {u"", {0, 0, 0, 0}},
      {u"abc", {3, 0, 0, 0, 0x61, 0, 0x62, 0, 0x63, 0}},
      {u"a\r\n", {3, 0, 0, 0, 0x61, 0, 0x0D, 0, 0x0A, 0}},
      {u"\u20AC", {1, 0, 0, 0, 0xAC, 0x20}},
  };
  for (const auto& c : cases) {
    TStreamWriter w;
    ASSERT_TRUE(WriteStreamString(w, c.text));
    EXPECT_EQ(w.Bytes(), c.bytes) << ToUtf8(c.text);
    TStreamReader r(w.Bytes());
    // Starts as "old" to show that a read replaces the target instead of appending to it.
    std::u16string back = u"old";
    ASSERT_TRUE(ReadStreamString(r, back));
    EXPECT_EQ(back, c.text);
  }
}

// Unpaired surrogates are stored and read as raw code units, so text that is not valid UTF-16
// still comes back equal.
TEST(StreamPrimitives, LoneSurrogatesSurviveARoundTrip) {
  const std::u16string text{u'x', char16_t(0xD800), u'y', char16_t(0xDFFF)};
  TStreamWriter w;
  ASSERT_TRUE(WriteStreamString(w, text));
  TStreamReader r(w.Bytes());
  std::u16string back;
  ASSERT_TRUE(ReadStreamString(r, back));
  EXPECT_EQ(back, text);
}

// 0x7FFFFFFF units cannot fit in 6 bytes (ENODATA), 0xFFFFFFFF is the count -1 (EBADMSG), 3 units
// need 6 bytes but only 5 remain, and a 2-byte buffer cannot hold the count itself.
TEST(StreamPrimitives, ImpossibleCountsFailBeforeAllocating) {
  const struct {
    const char* what;
    Bytes bytes;
    int errnum;
  } cases[] = {
      {"count far beyond the buffer", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4, 5, 6}, ENODATA},
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6}, EBADMSG},
      {"one unit more than remains", {3, 0, 0, 0, 0x61, 0, 0x62, 0, 0x63}, ENODATA},
      {"count itself cut short", {3, 0}, ENODATA},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::RecordingSink sink;
    TStreamReader r(c.bytes);
    std::u16string text = u"old";
    // Tracking covers only the read call, so the test's own vectors and strings are not counted.
    t_largestAllocation = 0;
    t_trackAllocations = true;
    const bool ok = ReadStreamString(r, text);
    t_trackAllocations = false;
    EXPECT_FALSE(ok);
    // A failed read leaves the target empty, not holding "old".
    EXPECT_TRUE(text.empty());
    // Sizing a buffer from the count 0x7FFFFFFF would request billions of bytes, so any request
    // under 1 KiB shows the count was checked against the remaining bytes first.
    EXPECT_LT(t_largestAllocation, 1024u);
    ExpectOneStreamError(sink, c.errnum, kStringCodes.Read);
  }
}

// Each report becomes one message: the system error text, then errno and the given code in the
// bracket. A file error puts the quoted path in front.
TEST(StreamPrimitives, ErrorReportTexts) {
  test::RecordingSink sink;
  ReportStreamError(5209, 5);
  ReportFileError(4001, u"C:\\a b.kesprj", ENOENT);
  ReportStreamError(5210, 0);  // not an error number: reported as an I/O error, never "Success"
  ReportDataVersionError();
  ShowErrorMessage(u"plain");
  ASSERT_EQ(sink.messages.size(), 5u);
  EXPECT_EQ(sink.messages[0].text, u"Input/output error (Error Code: 5/5209).");
  EXPECT_EQ(sink.messages[1].text,
            u"\"C:\\a b.kesprj\", No such file or directory (Error Code: 2/4001).");
  EXPECT_EQ(sink.messages[2].text, u"Input/output error (Error Code: 5/5210).");
  EXPECT_EQ(sink.messages[3].title, u"Data Error");
  EXPECT_EQ(sink.messages[3].text, u"Invalid data, maybe software version problem.");
  EXPECT_EQ(sink.messages[3].icon, TMessageIcon::Information);
  EXPECT_EQ(sink.messages[4].title, u"Error");
  EXPECT_EQ(sink.messages[4].icon, TMessageIcon::Error);
}

// Layout: name count 2, then 'A' and 'b' as UTF-16, color 0x0000FF as int32 FF 00 00 00, size 12
// as int32, charset as one byte, and the style set as one byte. Here 0x09 has one bit for each of
// the two styles.
TEST(StreamFont, LayoutAndStyleBits) {
  TFont font;
  font.Name = u"Ab";
  font.Color = 0x0000FF;
  font.Size = 12;
  font.Charset = 0xEE;
  font.Style = {fsBold, fsStrikeOut};
  TStreamWriter w;
  ASSERT_TRUE(WriteStreamFont(w, font));
  EXPECT_EQ(w.Bytes(), (Bytes{2, 0, 0, 0, 'A', 0, 'b', 0, 0xFF, 0, 0, 0, 12, 0, 0, 0, 0xEE, 0x09}));

  TStreamReader r(w.Bytes());
  TFont back;
  ASSERT_TRUE(ReadStreamFont(r, back));
  EXPECT_EQ(back, font);
  EXPECT_TRUE(back.Style.Contains(fsStrikeOut));
  EXPECT_FALSE(back.Style.Contains(fsItalic));
}

TEST(StreamFont, StyleBitsBeyondTheFourStylesFail) {
  test::RecordingSink sink;
  // Empty name, color 0, size 8, charset 1, then style 0x10. That bit lies above the four style
  // bits, so the read fails with EBADMSG.
  const Bytes bytes{0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 1, 0x10};
  TStreamReader r(bytes);
  TFont font;
  EXPECT_FALSE(ReadStreamFont(r, font));
  ExpectOneStreamError(sink, EBADMSG, kFontCodes.Read);
}

// A picture with no class name is written as just the empty-string count.
TEST(StreamPicture, EmptyPictureIsFourZeroBytes) {
  TStreamWriter w;
  ASSERT_TRUE(WriteStreamPicture(w, TPicture{}));
  EXPECT_EQ(w.Bytes(), (Bytes{0, 0, 0, 0}));

  // Pre-filled so the read must clear both the class name and the data.
  TPicture picture{u"TBitmap", {1, 2}};
  TStreamReader r(w.Bytes());
  ASSERT_TRUE(ReadStreamPicture(r, picture));
  EXPECT_TRUE(picture.ClassName.empty());
  EXPECT_TRUE(picture.Data.empty());
}

TEST(StreamPicture, ClassNameKeptAsStoredAndMatchedWithoutCase) {
  const TPicture picture{u"tpngIMAGE", {0x89, 'P', 'N', 'G'}};
  TStreamWriter w;
  ASSERT_TRUE(WriteStreamPicture(w, picture));
  // Count 4 bytes, 9 characters times 2 = 18, data length 4, then the 4 data bytes.
  EXPECT_EQ(w.Bytes().size(), 4u + 18u + 4u + 4u);
  TStreamReader r(w.Bytes());
  TPicture back;
  ASSERT_TRUE(ReadStreamPicture(r, back));
  // The class name comes back in its stored mixed case, but it still resolves to the PNG class.
  EXPECT_EQ(back, picture);
  EXPECT_EQ(back.GraphicClass(), gcPngImage);
  EXPECT_EQ(GraphicTypeName(back), u"PngImage");
}

TEST(StreamPicture, UnknownClassFailsWithThePictureCode) {
  test::RecordingSink sink;
  // Written by hand, because WriteStreamPicture refuses an unknown class.
  TStreamWriter w;
  w.WriteString(u"TSvgImage");
  w.WriteInt32(0);
  TStreamReader r(w.Bytes());
  TPicture picture;
  EXPECT_FALSE(ReadStreamPicture(r, picture));
  ExpectOneStreamError(sink, EBADMSG, kPictureCodes.Read);

  // Such a picture cannot be written either.
  TStreamWriter out;
  // A write failure uses EINVAL with the write code, giving a second message in the same sink.
  EXPECT_FALSE(WriteStreamPicture(out, TPicture{u"TSvgImage", {1}}));
  ASSERT_EQ(sink.messages.size(), 2u);
  EXPECT_TRUE(EndsWith(sink.messages[1].text, test::ErrorBracket(EINVAL, kPictureCodes.Write)));
}

// Class names match without case ("tgifimage"). The type name is the class name without its
// leading T, and gcNone maps to "None" with no extension.
TEST(StreamPicture, TypeNamesAndFileExtensions) {
  const struct {
    std::u16string className;
    TGraphicClass graphicClass;
    std::u16string typeName;
    std::u16string extension;
  } cases[] = {
      {u"", gcNone, u"None", u""},
      {u"TJPEGImage", gcJPEGImage, u"JPEGImage", u".jpg"},
      {u"TBitmap", gcBitmap, u"Bitmap", u".bmp"},
      {u"TIcon", gcIcon, u"Icon", u".ico"},
      {u"TMetafile", gcMetafile, u"Metafile", u".emf"},
      {u"TPngImage", gcPngImage, u"PngImage", u".png"},
      {u"tgifimage", gcGIFImage, u"GIFImage", u".gif"},
      {u"TWICImage", gcWICImage, u"WICImage", u".tif"},
  };
  for (const auto& c : cases) {
    const TPicture picture{c.className, {1}};
    EXPECT_EQ(GraphicClassFromName(c.className), c.graphicClass);
    EXPECT_EQ(GraphicTypeName(picture), c.typeName);
    EXPECT_EQ(GraphicFileExtension(picture), c.extension);
  }
  // An empty data buffer counts as no graphic, even when the class is known.
  EXPECT_EQ(GraphicTypeName(TPicture{u"TBitmap", {}}), u"None");  // an empty graphic

  const TPicture png{u"TPngImage", {1}};
  // An extension is added only when the last path part has none. The dot in "my.pics" belongs to a
  // folder and is ignored, and a picture with no class leaves the path unchanged.
  EXPECT_EQ(WithGraphicFileExtension(u"C:\\pics\\logo", png), u"C:\\pics\\logo.png");
  EXPECT_EQ(WithGraphicFileExtension(u"C:\\pics\\logo.jpg", png), u"C:\\pics\\logo.jpg");
  EXPECT_EQ(WithGraphicFileExtension(u"C:\\my.pics\\logo", png), u"C:\\my.pics\\logo.png");
  EXPECT_EQ(WithGraphicFileExtension(u"logo", TPicture{}), u"logo");
}

// A temporary file, removed with the fixture.
class StreamFile : public ::testing::Test {
 protected:
  // tmpfile gives an unnamed file that is removed on fclose. Its descriptor is what the stream
  // classes take.
  void SetUp() override {
    file_ = std::tmpfile();
    ASSERT_NE(file_, nullptr);
    fd_ = fileno(file_);
  }
  void TearDown() override {
    if (file_) std::fclose(file_);
  }
  Bytes Contents() const {
    // Seeking to the end gives the file size. pread then reads from offset 0 without depending on
    // the current offset.
    Bytes bytes(static_cast<std::size_t>(::lseek(fd_, 0, SEEK_END)));
    EXPECT_EQ(::pread(fd_, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    return bytes;
  }

  std::FILE* file_ = nullptr;
  int fd_ = -1;
};

TEST_F(StreamFile, WriterSeeksBackToRewriteAHeader) {
  {
    // 4-byte placeholder, then "ab" as a 4-byte count plus 4 bytes, so end is 12. The header is
    // rewritten to 12, and one byte is appended at 12, making 13.
    TStreamWriter w(fd_, 0);
    w.WriteInt32(0);  // header placeholder
    w.WriteString(u"ab");
    const auto end = w.Position();
    w.Seek(0);
    w.WriteInt32(static_cast<std::int32_t>(end));
    w.Seek(end);
    w.WriteByte(7);
    EXPECT_EQ(w.Size(), 13u);
    // Flushed inside the block so the buffered bytes are in the file before Contents reads it.
    w.Flush();
  }
  EXPECT_EQ(Contents(), (Bytes{12, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 'b', 0, 7}));
}

TEST_F(StreamFile, ReaderReadsAtAbsolutePositions) {
  Bytes bytes(200000);
  // i * 7 truncated to a byte gives each position a value that can be checked.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_EQ(::pwrite(fd_, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));

  TStreamReader r(fd_, bytes.size());
  // Positions out of order, across the 65535 boundary and at the last byte. Remaining counts from
  // the byte after each one read.
  for (std::uint64_t at : {150000u, 3u, 65535u, 199999u}) {
    r.Seek(at);
    EXPECT_EQ(r.ReadByte(), bytes[at]) << at;
    EXPECT_EQ(r.Remaining(), bytes.size() - at - 1);
  }
  r.Seek(10);
  Bytes big = r.ReadBytes(100000);  // larger than the read window
  EXPECT_TRUE(std::equal(big.begin(), big.end(), bytes.begin() + 10));
  // Seeking one byte past the stated size throws.
  EXPECT_THROW(r.Seek(bytes.size() + 1), TStreamError);
}

TEST_F(StreamFile, FileShorterThanItsStatedSizeFailsWithNoData) {
  const Bytes bytes{1, 2, 3, 4};
  ASSERT_EQ(::pwrite(fd_, bytes.data(), bytes.size(), 0), 4);
  // The reader is told 100 bytes, but the file has 4. The first ReadInt32 succeeds, and the second
  // finds no data and throws with ENODATA.
  TStreamReader r(fd_, 100);
  try {
    r.ReadInt32();
    r.ReadInt32();
    FAIL() << "read past the end of the file";
  } catch (const TStreamError& e) {
    EXPECT_EQ(e.Errno(), ENODATA);
  }
}

TEST(StreamWriterMemory, SeekPastTheEndFailsAndOverwritesKeepTheSize) {
  TStreamWriter w;
  w.WriteInt32(1);
  w.WriteInt32(2);
  // Overwriting inside the written range changes byte 2 to 9 and leaves the size at 8. Seeking to
  // 9, past that size, throws.
  w.Seek(2);
  w.WriteByte(9);
  EXPECT_EQ(w.Size(), 8u);
  EXPECT_EQ(w.Bytes(), (Bytes{1, 0, 9, 0, 2, 0, 0, 0}));
  EXPECT_THROW(w.Seek(9), TStreamError);
}

}  // namespace
}  // namespace ks
