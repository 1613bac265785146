// Writing RTF: what is written reads back with the same text and formatting, it is plain 7-bit
// RTF with balanced groups, and readers that only show list text see the bullets and numbers.
#include <QImage>
#include <QTextDocumentFragment>
#include <QTextTable>

#include "rtf_test_support.h"

namespace ks {
namespace {

using test::Describe;
using test::Read;
using test::RtfFile;

class RtfWriter : public test::GuiTest {};

// Writes the document with WriteRtf and reads the bytes into a new document; Read fails the test
// when ReadRtf reports failure, but still returns the document.
std::unique_ptr<QTextDocument> RoundTrip(const QTextDocument& document) {
  return Read(WriteRtf(document));
}

// Two documents match when their Describe lines match. The block count is asserted first, so a
// missing or extra paragraph stops the comparison and prints the whole description read back,
// instead of a cascade of shifted mismatches.
void ExpectSameDocument(const QTextDocument& expected, const QTextDocument& actual,
                        const std::string& what) {
  const QStringList want = Describe(expected), got = Describe(actual);
  ASSERT_EQ(got.size(), want.size()) << what << "\n" << got.join('\n').toStdString();
  for (qsizetype i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << what << " block " << i;
}

// Files under tests/data/rtf. Both the round-trip and the plain-RTF tests go through all of them.
const char* const kFiles[] = {"formatting.rtf",       "lists.rtf",        "international.rtf",
                              "tabs_indents.rtf",     "table.rtf",        "picture.rtf",
                              "textbox.rtf",          "classic_richedit.rtf",
                              "classic_codepages.rtf"};

// The reference is the file as read, not the file itself, so only what WriteRtf loses or changes
// shows up as a difference.
TEST_F(RtfWriter, EachDocumentReadsBackTheSame) {
  for (const char* file : kFiles) {
    const auto document = Read(RtfFile(file));
    ExpectSameDocument(*document, *RoundTrip(*document), file);
  }
}

// Plain RTF: the header first, only printable ASCII and line ends, groups that close.
TEST_F(RtfWriter, WritesSevenBitRtfWithBalancedGroups) {
  for (const char* file : kFiles) {
    const QByteArray rtf = WriteRtf(*Read(RtfFile(file)));
    // The first bytes are expected to be the RTF 1 header with the ANSI character set and code
    // page 1252.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252")) << file;
    int depth = 0;
    bool escaped = false;
    for (const char c : rtf) {
      // char may be signed, so bytes of 0x80 and above are negative and fail the lower bound too.
      // Tabs and carriage returns also fail.
      EXPECT_TRUE((c >= 0x20 && c < 0x7f) || c == '\n') << file << ": byte " << int(c);
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '{') {
        ++depth;
      } else if (c == '}') {
        // A close brace at depth 0 ends the test for that file at once, since later counts would
        // mean nothing.
        ASSERT_GT(depth, 0) << file;
        --depth;
      }
    }
    EXPECT_EQ(depth, 0) << file;
    // The outer group's brace is followed by a single line end, and nothing else.
    EXPECT_TRUE(rtf.endsWith("}\n")) << file;
  }
}

// Documents as Qt's own editors make them, from HTML.
TEST_F(RtfWriter, DocumentsFromHtmlReadBackTheSame) {
  // One page each for character formats, paragraph formats and direction, nested and numbered
  // lists, tables (including one at the very start), links with escaped characters and breaks, and
  // proportional line height.
  const char* const pages[] = {
      "<p>Plain <b>bold</b> <i>italic</i> <u>under</u> <s>struck</s> x<sup>2</sup> "
      "H<sub>2</sub>O</p>",
      "<p><span style='color:#123456'>colour</span> <span style='background-color:#abcdef'>"
      "background</span> <span style='font-family:\"DejaVu Serif\"; font-size:17pt'>serif</span> "
      "<font size='5'>big</font> <small>small</small> <span style='font-variant:small-caps'>"
      "caps</span></p>",
      "<h1>Heading</h1><p align='center'>centre</p><p align='right'>right</p>"
      "<p align='justify'>justified</p><p style='margin-left:30px; margin-right:12px; "
      "text-indent:-15px; margin-top:9px; margin-bottom:6px'>margins</p>"
      "<p style='-qt-block-indent:2'>indented</p><p dir='rtl'>rtl</p>"
      "<p dir='rtl' align='left'>rtl left</p><p dir='rtl' align='right'>rtl right</p>",
      "<ul><li>one</li><li>two<ul type='circle'><li>two-a</li><li>two-b<ul type='square'>"
      "<li>deep</li></ul></li></ul></li><li>three</li></ul><p>between</p>"
      "<ol><li>first</li><li>second</li></ol><ol type='A'><li>A</li></ol>"
      "<ol type='i'><li>i</li><li>ii</li></ol><ol type='I'><li>I</li></ol><ol type='a'><li>a</li>"
      "</ol>",
      "<table border='1' width='50%'><tr><td>a</td><td><b>b</b></td><td>c</td></tr>"
      "<tr><td>d<br>e</td><td><p>f</p><p>g</p></td><td></td></tr></table><p>after</p>",
      "<table><tr><td>table first</td></tr></table>",
      "<p><a href='https://example.com/a?b=c&amp;d'>a link</a> and <a href='#here'>another</a>"
      "</p><p>line<br>break, tab\tand&nbsp;space</p>",
      "<p style='line-height:150%'>spaced</p>",
  };
  for (const char* page : pages) {
    QTextDocument document;
    // At 10 points every size HTML scales to is a whole number of half points, as RTF keeps them.
    QFont font = document.defaultFont();
    font.setPointSize(10);
    document.setDefaultFont(font);
    // The HTML is set after the default font, so its relative sizes are worked from 10 points.
    document.setHtml(QString::fromUtf8(page));
    ExpectSameDocument(document, *RoundTrip(document), page);
  }
}

// The text, character for character: escapes, code page 1252, \uN, surrogates, paragraphs.
TEST_F(RtfWriter, TextReadsBackCharacterForCharacter) {
  // Cases include RTF's special characters, characters in and outside code page 1252, a pair and a
  // lone surrogate, control characters, empty paragraphs at both ends and the empty document.
  const char16_t* const texts[] = {
      u"braces {} and back\\slash\\",
      u"tab\tnon-breaking\u00a0space soft\u00adhyphen non\u2011breaking",
      u"line\u2028separator",
      u"€ ‘quotes’ “double” – — • … Ÿ é ß Æ ÿ",
      u"Ελληνικά Русский 日本語 עברית العربية",
      u"emoji \U0001F600 and a lone \xd800 surrogate",
      u"control \x01 and \x7f characters",
      u"\nleading, double\n\nand trailing empty paragraphs\n",
      u"",
  };
  for (const char16_t* text : texts) {
    QTextDocument document;
    document.setPlainText(QString::fromUtf16(text));
    const auto again = RoundTrip(document);
    // toRawText keeps the document's own characters, such as the paragraph separators and U+2028,
    // without converting them to plain text.
    EXPECT_EQ(again->toRawText(), document.toRawText()) << QString::fromUtf16(text).toStdString();
    // The block count is checked separately, so an empty paragraph that is dropped or added is
    // caught even where the raw text could hide it.
    EXPECT_EQ(again->blockCount(), document.blockCount());
  }
}

TEST_F(RtfWriter, DefaultFontOfTheDocument) {
  QTextDocument document;
  document.setDefaultFont(QFont("DejaVu Serif", 14));
  document.setPlainText("text");
  const auto again = RoundTrip(document);
  // CharFormatAt reads the format after the first character of "text". That format has to carry
  // the default font, which was written to the header, as its family and size.
  const QTextCharFormat format = test::CharFormatAt(*again, "text");
  EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{"DejaVu Serif"});
  EXPECT_EQ(format.fontPointSize(), 14);
}

TEST_F(RtfWriter, PicturesReadBackWithTheirPixelsAndSize) {
  QTextDocument document;
  QImage image(5, 3, QImage::Format_RGB32);
  image.fill(qRgb(0, 128, 255));
  // A single differing corner pixel shows that rows and columns are not flipped or swapped.
  image.setPixel(4, 2, qRgb(255, 255, 0));
  document.addResource(QTextDocument::ImageResource, QUrl("made:one"), image);
  QTextCursor cursor(&document);
  cursor.insertText("before ");
  QTextImageFormat format;
  format.setName("made:one");
  format.setWidth(50);
  format.setHeight(30);
  cursor.insertImage(format);
  cursor.insertText(" after");
  // A resource holding bytes that are not an image. Its image format is inserted after " after"
  // with the same size.
  document.addResource(QTextDocument::ImageResource, QUrl("made:bytes"),
                       QVariant(QByteArray("not a picture")));
  format.setName("made:bytes");
  cursor.insertImage(format);

  const auto again = RoundTrip(document);
  // The picture that does not decode is left out; the text around both stays.
  EXPECT_EQ(again->toPlainText(), QString::fromUtf16(u"before \uFFFC after"));
  const QTextImageFormat read = test::FirstImage(*again);
  EXPECT_DOUBLE_EQ(read.width(), 50);
  EXPECT_DOUBLE_EQ(read.height(), 30);
  const QImage pixels = test::ImageOf(*again, read);
  ASSERT_EQ(pixels.size(), QSize(5, 3));
  EXPECT_EQ(pixels.pixel(0, 0), qRgb(0, 128, 255));
  EXPECT_EQ(pixels.pixel(4, 2), qRgb(255, 255, 0));

  const QByteArray rtf = WriteRtf(document);
  // The pixel size is 5x3. The goal size is the format's 50x30 at 15 twips per unit: 50 × 15 = 750
  // and 30 × 15 = 450.
  EXPECT_TRUE(rtf.contains("\\pngblip\\picw5\\pich3\\picwgoal750\\pichgoal450")) << rtf.constData();
}

// Readers that do not number paragraphs themselves show the number text written before each
// item; the plain text reader is one.
TEST_F(RtfWriter, ListItemsCarryTheirNumberAsText) {
  QTextDocument document;
  document.setHtml("<ul><li>apples</li><li>pears</li></ul><ol><li>open</li><li>close</li></ol>"
                   "<ol type='a'><li>yes</li></ol><ul type='circle'><li>round</li></ul>");
  // Each item begins with its bullet or number text and a tab. The decimal list counts 1., 2.,
  // lower-alpha gives a., and the circle list uses ○.
  EXPECT_EQ(RtfToPlainText(WriteRtf(document)),
            QString::fromUtf16(u"•\tapples\n•\tpears\n1.\topen\n2.\tclose\na.\tyes\n○\tround"));
}

TEST_F(RtfWriter, WordsOtherReadersRelyOn) {
  QTextDocument document;
  document.setHtml("<ol><li>one<ol><li>nested</li></ol></li></ol><table><tr><td>c</td></tr>"
                   "</table><p><a href='http://x.y/'>link</a></p>");
  const QByteArray rtf = WriteRtf(document);
  // The nested item gets its own override \ls2 at level 1. The number text group uses font 0 and
  // ends with \tab. The link is a HYPERLINK field whose result group follows.
  for (const char* word : {"{\\fonttbl{\\f0", "{\\colortbl;", "{\\*\\listtable", "\\listid1",
                           "{\\*\\listoverridetable", "\\ls1\\ilvl0", "\\ls2\\ilvl1",
                           "{\\pntext\\f0 1.\\tab}", "\\trowd", "\\cellx", "\\intbl",
                           "\\cell", "\\row",
                           "{\\field{\\*\\fldinst{HYPERLINK \"http://x.y/\"}}{\\fldrslt{"})
    EXPECT_TRUE(rtf.contains(word)) << word << "\n" << rtf.constData();
}

}  // namespace
}  // namespace ks
