// RTF made to hurt the reader: deep nesting, numbers past any range, truncation, tables and
// tables of fonts beyond their limits, pictures that claim too much, random bytes. Each reads
// without crashing, in bounded memory, and keeps its text.
#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTextTable>
#include <QtEndian>

#include "rtf_test_support.h"

namespace ks {
namespace {

using test::Read;
using test::Rtf;

class RtfHostile : public test::GuiTest {};

// Concatenates `times` copies of `part`, reserving the whole size first so the 200000-part inputs
// are built in one allocation.
QByteArray Repeated(const QByteArray& part, int times) {
  QByteArray bytes;
  bytes.reserve(part.size() * times);
  for (int i = 0; i < times; ++i) bytes += part;
  return bytes;
}

// Reads the bytes into a document and as plain text, writes the document and reads that again.
QString ReadEveryWay(const QByteArray& rtf) {
  QTextDocument document;
  EXPECT_TRUE(ReadRtf(rtf, document));
  // The plain-text result is discarded; this call only has to get through the same input.
  RtfToPlainText(rtf);
  QTextDocument again;
  // Writing the document and reading it back must reproduce its raw text, paragraph separators
  // included.
  EXPECT_TRUE(ReadRtf(WriteRtf(document), again));
  EXPECT_EQ(again.toRawText(), document.toRawText());
  return document.toPlainText();
}

TEST_F(RtfHostile, NestingPastTheLimitKeepsTextAndFormatting) {
  // Deep enough that a stack frame or unbounded state for each open group would show; the text and
  // the bold must survive anyway.
  const int depth = 200000;
  const auto document =
      Read(Rtf(Repeated("{\\b ", depth) + "deep" + Repeated("}", depth) + " after"));
  EXPECT_EQ(document->toPlainText(), "deep after");
  EXPECT_EQ(test::CharFormatAt(*document, "deep").fontWeight(), QFont::Bold);
  // Offset 1 is the f of after, away from the boundary; it would still be bold if any of the
  // 200000 groups had been left open.
  EXPECT_NE(test::CharFormatAt(*document, "after", 1).fontWeight(), QFont::Bold);
  EXPECT_EQ(RtfToPlainText(Rtf(Repeated("{", depth) + "x")), "x");  // never closed
}

TEST_F(RtfHostile, NumbersPastEveryRange) {
  const test::TextCase cases[] = {
      {"\\fs99999999999999999999999 x", u"x"},
      {"\\fs-99999999999999999999999 x", u"x"},
      {"\\u99999999999 ?x", u"\uFFFDx"},
      {"\\u-99999999999 ?x", u"\uFFFDx"},
      {"\\u1114112 ?x", u"\uFFFDx"},
      {"\\u70000 ?x", u"\U00011170x"},
      {"\\uc99999999 \\u915 abcdefgh", u"Γ"},
      {"\\uc-5 \\u915 a", u"Γa"},
      {"\\li-2147483648\\ri2147483647\\fi-99999999999\\sb99999999999\\sl-2147483648 x", u"x"},
      {"\\f-2147483648 x\\f2147483647 y", u"xy"},
      {"\\cf2147483647\\highlight-5 x", u"x"},
      {"\\tx-99999999999\\tx99999999999 x", u"x"},
      {"\\ls2147483647\\ilvl-3 x", u"x"},
      {"\\deftab-1\\deftab99999999999 x", u"x"},
      {"\\ansicpg-1 \\'e9\\ansicpg2147483647 \\'e9", u"éé"},
      {"\\bin99999999999 abc", u""},
      {"\\bin-5 abc", u"abc"},
      {"{\\pict\\pngblip\\picw2147483647\\pich2147483647\\picwgoal-99\\picscalex-9 89504e}x",
       u"x"},
  };
  for (const test::TextCase& c : cases)
    EXPECT_EQ(ReadEveryWay(Rtf(c.rtf)), QString::fromUtf16(c.text)) << c.rtf.constData();
}

TEST_F(RtfHostile, MalformedSyntax) {
  // These bodies carry their own header. Surplus closing braces end the document and drop b; a hex
  // escape with one digit still yields byte 0x04; an escape with non-hex digits is dropped and the
  // digits stay as text.
  const test::TextCase cases[] = {
      {"{\\rtf1 a}}}}b", u"a"},
      {"{\\rtf1 a\\", u"a"},
      {"{\\rtf1 a\\'", u"a"},
      {"{\\rtf1 a\\'4", u"a\x04"},
      {"{\\rtf1 a\\'zz b}", u"azz b"},
      {"{\\rtf1 a\\*", u"a"},
      {"{\\rtf1 a\\u", u"a"},
      {"{\\rtf1 a\\u-", u"a-"},  // a minus sign without digits is text
      {"{\\rtf1 a\\uc1\\u915", u"aΓ"},
      {"{\\rtf1 \\" + Repeated("a", 100000) + " x}", u"x"},
      {"{\\rtf1 \\b" + Repeated("9", 100000) + " x}", u"x"},
      {"{\\rtf1 {\\fonttbl{\\f0 never closed", u""},
      {"{\\rtf1 {\\colortbl\\red300\\green-4\\blue;;;}\\cf1 x}", u"x"},
      {"{\\rtf1 {\\*\\listtable{\\list{\\listlevel{\\leveltext}}}}\\ls1 x}", u"x"},
      {"{\\rtf1 {\\*\\listtable{\\listlevel\\levelnfc4}{\\leveltext\\'05}}x}", u"x"},
      {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"" + Repeated("u", 100000) + "}x}", u"x"},
      {"{\\rtf1 {\\pntext " + Repeated("1", 100000) + "}x}", u"x"},
      {"{\\rtf1 \\cell\\cell\\row\\row\\pard\\nestcell\\nestrow\\trowd\\cellx5 x}",
       u"\n\n\n\t\nx"},
      {QByteArray("{\\rtf1 \0\x01\x02 x\x7f}", 14), u" x\x7f"},  // control bytes are nothing
  };
  // left(80) keeps the 100000-byte words out of failure messages. The NUL case gives its size, 14,
  // so the NUL byte is part of the input rather than the end of the literal.
  for (const test::TextCase& c : cases)
    EXPECT_EQ(ReadEveryWay(c.rtf), QString::fromUtf16(c.text)) << c.rtf.left(80).constData();
}

TEST_F(RtfHostile, EveryTruncationOfEveryDocument) {
  for (const char* file : {"formatting.rtf", "lists.rtf", "international.rtf", "tabs_indents.rtf",
                           "table.rtf", "picture.rtf", "textbox.rtf", "classic_richedit.rtf",
                           "classic_codepages.rtf"}) {
    const QByteArray rtf = test::RtfFile(file);
    // Every byte near the start and the end, where the header and the closing are; every
    // seventh byte between.
    for (qsizetype length = 5; length < rtf.size();
         length += length < 200 || length > rtf.size() - 200 ? 1 : 7) {
      QTextDocument document;
      ASSERT_TRUE(ReadRtf(rtf.left(length), document)) << file << " " << length;
      RtfToPlainText(rtf.left(length));
    }
  }
}

// A table grows to kRtfMaxTableColumns; the cells of a row past them go on in its last cell.
TEST_F(RtfHostile, ColumnsPastTheLimitKeepTheirText) {
  const int cells = 1000;
  const auto document = Read(Rtf("\\trowd" + Repeated("\\cellx99", cells) + "\\intbl " +
                                  Repeated("c\\cell ", cells) + "\\row"));
  const QList<QTextFrame*> frames = document->rootFrame()->childFrames();
  ASSERT_EQ(frames.size(), 1);
  const auto* table = qobject_cast<QTextTable*>(frames.front());
  ASSERT_NE(table, nullptr);
  // The column count stops at the cap, yet all 1000 c characters must stay in the text.
  EXPECT_EQ(table->columns(), kRtfMaxTableColumns);
  EXPECT_EQ(table->rows(), 1);
  EXPECT_EQ(document->toPlainText().count('c'), cells);
}

// Past kRtfMaxTableCells in one document, rows are paragraphs with tabs between the cells.
TEST_F(RtfHostile, CellsPastTheLimitArePlainParagraphs) {
  const int columns = 16, rows = kRtfMaxTableCells / columns + 100;
  QByteArray row = "\\trowd";
  for (int column = 1; column <= columns; ++column)
    row += "\\cellx" + QByteArray::number(column * 100);
  // Only the first of the 16 cells holds text, so a row that becomes a paragraph reads r followed
  // by tabs.
  row += "\\pard\\intbl r" + Repeated("\\cell ", columns) + "\\row\n";
  const QByteArray rtf = Rtf(Repeated(row, rows) + "\\pard end");
  const auto document = Read(rtf);
  int cellsMade = 0;
  for (QTextFrame* frame : document->rootFrame()->childFrames()) {
    const auto* table = qobject_cast<QTextTable*>(frame);
    ASSERT_NE(table, nullptr);
    cellsMade += table->rows() * table->columns();
  }
  // Tables stop at the cap and fall short of it by at most one 16-cell row.
  EXPECT_LE(cellsMade, kRtfMaxTableCells);
  EXPECT_GE(cellsMade, kRtfMaxTableCells - columns);
  const QString text = document->toPlainText();
  EXPECT_EQ(text.count('r'), rows);
  // In plain text table cells are separate blocks, so a run of tabs can only come from rows past
  // the cap.
  EXPECT_TRUE(text.contains("r\t\t\t")) << "the rows past the limit";
  EXPECT_TRUE(text.endsWith("end"));
  EXPECT_EQ(RtfToPlainText(rtf).count('r'), rows);
}

TEST_F(RtfHostile, TablesOfTheHeaderPastTheirLimits) {
  QByteArray fonts = "{\\fonttbl";
  for (int i = 0; i < 10000; ++i)
    fonts += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
  fonts += "}";
  // The first entry of the colour table is empty, so \cf9 names the ninth 1,2,3 entry.
  QByteArray colors = "{\\colortbl;" + Repeated("\\red1\\green2\\blue3;", 10000) + "}";
  const auto document = Read("{\\rtf1" + fonts + colors + "\\f3 a\\f9999 b\\cf9 c\\cf9999 d" +
                             Repeated("\\tx100", 1000) + "}");
  EXPECT_EQ(document->toPlainText(), "abcd");
  // A font beyond the kept part of the table sets no family at all rather than a wrong one.
  EXPECT_EQ(test::CharFormatAt(*document, "a").fontFamilies().toStringList(), QStringList{"F3"});
  EXPECT_FALSE(test::CharFormatAt(*document, "b").hasProperty(QTextFormat::FontFamilies));
  EXPECT_EQ(test::CharFormatAt(*document, "c").foreground().color(), QColor(1, 2, 3));
  EXPECT_EQ(test::CharFormatAt(*document, "d").foreground().style(), Qt::NoBrush);
  EXPECT_LE(document->firstBlock().blockFormat().tabPositions().size(), 64);
}

// A JPEG whose header claims 60000 x 60000 pixels.
QByteArray HugeJpeg() {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "JPEG"));
  const qsizetype frame = bytes.indexOf("\xff\xc0");
  EXPECT_GT(frame, 0);
  // In a start-of-frame segment a two-byte length and a one-byte precision follow the marker, so
  // the big-endian height sits five bytes in and the width seven; the image data still decodes to
  // 8 x 8.
  qToBigEndian<quint16>(60000, bytes.data() + frame + 5);
  qToBigEndian<quint16>(60000, bytes.data() + frame + 7);
  return bytes;
}

TEST_F(RtfHostile, PicturesThatClaimTooMuchOrEndEarly) {
  // The JPEG as hex, as raw bytes after a \bin that gives their count, as a run of 17 hex digits,
  // and with a \bin count far past the bytes present.
  const QByteArray jpeg = HugeJpeg().toHex();
  const QByteArray bodies[] = {
      "a{\\pict\\jpegblip " + jpeg + "}b",
      "a{\\pict\\jpegblip\\bin" + QByteArray::number(jpeg.size() / 2) + " " +
          QByteArray::fromHex(jpeg) + "}b",
      "a{\\pict\\pngblip 89504e470d0a1a0a0}b",  // an odd number of digits
      "a{\\pict\\pngblip\\bin999999 89504e47}b",
  };
  for (const QByteArray& body : bodies) {
    const auto document = Read(Rtf(body));
    const QString text = document->toPlainText();
    EXPECT_TRUE(text.startsWith('a')) << body.left(60).constData();
    EXPECT_FALSE(text.contains(QChar::ObjectReplacementCharacter)) << body.left(60).constData();
  }
}

// Pictures at the largest size each, one more than a document may hold in all.
TEST_F(RtfHostile, PicturesPastTheDocumentsLimit) {
  // 4096 x 4096 is 16777216 pixels; the ASSERT ties that number to the per-picture cap.
  QImage image(4096, 4096, QImage::Format_RGB32);
  ASSERT_EQ(qint64{image.width()} * image.height(), kRtfMaxPicturePixels);
  image.fill(Qt::darkGreen);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "PNG"));
  const int count = int(kRtfMaxDocumentPicturePixels / kRtfMaxPicturePixels) + 1;
  const auto document =
      Read(Rtf(Repeated("p{\\pict\\pngblip " + png.toHex() + "}", count) + "end"));
  const QString text = document->toPlainText();
  // Exactly one picture is dropped once the document budget is spent; every p and the closing text
  // stay.
  EXPECT_EQ(text.count(QChar::ObjectReplacementCharacter), count - 1);
  EXPECT_EQ(text.count('p'), count);
  EXPECT_TRUE(text.endsWith("end"));
}

TEST_F(RtfHostile, RandomBytesAfterTheHeader) {
  // A fixed seed makes the 300 inputs the same on every run, so a failure can be repeated.
  QRandomGenerator random(20240612);
  for (int round = 0; round < 300; ++round) {
    QByteArray rtf = "{\\rtf1\\ansi ";
    const int length = int(random.bounded(2000));
    // Mostly the bytes RTF is made of, so that the reader gets past its first control word.
    static const char kAlphabet[] = "{}\\\\\\'*abcdefgiklnoprstuvx0123456789- ;\t\r\n\x80\xff";
    for (int i = 0; i < length; ++i) {
      // One byte in eight can be any value, NUL and non-ASCII bytes included.
      rtf += random.bounded(8) == 0 ? char(random.bounded(256))
                                    : kAlphabet[random.bounded(int(sizeof kAlphabet) - 1)];
    }
    ReadEveryWay(rtf);
  }
}

}  // namespace
}  // namespace ks
