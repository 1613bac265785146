// Reading RTF: documents written by a word processor and by a rich edit control, then the
// control words one by one: characters, formatting, code pages, lists, tables, pictures.
#include <QImage>
#include <QTextDocumentFragment>
#include <QTextTable>

#include "rtf_test_support.h"

namespace ks {
namespace {

using test::Read;
using test::Rtf;
using test::RtfFile;

// Has no members of its own; the tests run under the GuiTest fixture.
class RtfReader : public test::GuiTest {};

// The whole text of each test document: nothing lost, nothing added, every character decoded.
TEST_F(RtfReader, TextOfEachDocument) {
  // A sample file paired with its whole expected plain text, where paragraphs are newlines and
  // U+FFFC marks a picture.
  struct Case {
    const char* file;
    const char16_t* text;
  };
  const Case cases[] = {
      {"formatting.rtf",
       u"Left aligned serif text.\nCentred sans text.\nRight aligned mono.\n"
       u"Justified text that runs long enough to wrap across more than one line when shown in a "
       u"narrow column of a form.\nPlain bold italic underlined struck bold italic end.\n"
       u"Tiny Large Twenty\nRed Blue Highlighted\nE = mc2 and H2O"},
      {"lists.rtf",
       u"Shopping:\nApples\nBread\nWhite\nBrown\nCheese\nSteps:\nOpen the box\n"
       u"Take out the parts\nBuild it\nOptions:\nFirst choice\nSecond choice\nAfter the lists."},
      {"international.rtf",
       u"Café crème, naïve façade, Ångström, Straße.\nΕλληνικά: Καλημέρα κόσμε\n"
       u"Русский: Привет, мир\n日本語のテキスト、中文文本\nFirst line\nsecond line after a break\n"
       u"Dashes – and — “quoted” ‘single’ • bullet € euro"},
      {"tabs_indents.rtf",
       u"Name\tLeft\tCentre\tRight\nRow\tone\ttwo\tthree\nIndented paragraph with space before "
       u"and after, a first-line indent and a right indent that keep it away from both edges.\n"
       u"Hanging:\ta paragraph whose first line hangs to the left of the rest of its lines."},
      {"table.rtf", u"Before the table.\nName\nPrice\nTea\n2.50\nCoffee\n3.00\nAfter the table."},
      {"picture.rtf", u"A picture \uFFFC inside a line, and a link to a page."},
      {"classic_richedit.rtf",
       u"Hello\nCentred bold title\nPlain bold, italic, underlined, struck, red, green on "
       u"yellow.\nFirst bullet\nSecond bullet\nStep one\nStep two\nCafé €5 — “quoted”\n"
       u"next line\ttabbed\n{braces} and \\backslash"},
      {"classic_codepages.rtf", u"Привет, мир\nΚαλημέρα\n日本のテキスト\nŁódź\n中文\nCafé\nДа"},
      {"textbox.rtf", u"Before the box.\nInside the box.\n After.\nNext paragraph."},
  };
  // Each file is read on its own and compared in full, so one lost or extra character anywhere
  // fails the case.
  for (const Case& c : cases) {
    const auto document = Read(RtfFile(c.file));
    EXPECT_EQ(document->toPlainText(), QString::fromUtf16(c.text)) << c.file;
  }
}

// Each value names one character or block property; ProbeValue turns every property into a string,
// so a single table can hold expectations of every kind.
enum class Probe {
  Bold, Italic, Underline, Strike, Vertical, Caps, Foreground, Background, Size, Family, Href,
  Align, Left, Right, Indent, Before, After, LineHeight, Tabs, Direction, List, Cell,
};

// The property at the `offset`-th character of `text` in the document, as text.
QString ProbeValue(const QTextDocument& document, const QString& text, int offset, Probe probe) {
  const QTextCharFormat c = test::CharFormatAt(document, text, offset);
  const QTextBlock block = test::BlockOf(document, text);
  const QTextBlockFormat b = block.blockFormat();
  auto flag = [](bool on) { return QString(on ? "yes" : "no"); };
  switch (probe) {
    // Any weight above Medium counts as bold, so DemiBold and heavier read yes.
    case Probe::Bold: return flag(c.fontWeight() > QFont::Medium);
    case Probe::Italic: return flag(c.fontItalic());
    // Gives the UnderlineStyle value as a number; in the tables 1 is single, 2 dash, 3 dot, 4
    // dash-dot, 5 dash-dot-dot and 6 wave.
    case Probe::Underline: return QString::number(c.underlineStyle());
    case Probe::Strike: return flag(c.fontStrikeOut());
    case Probe::Vertical:
      return c.verticalAlignment() == QTextCharFormat::AlignSuperScript ? "super"
             : c.verticalAlignment() == QTextCharFormat::AlignSubScript ? "sub"
                                                                         : "normal";
    case Probe::Caps: return QString::number(c.fontCapitalization());
    case Probe::Foreground: return test::ColorName(c.foreground());
    case Probe::Background: return test::ColorName(c.background());
    // Lengths and sizes go through test::Tenths, so the tables write them as strings such as 12,
    // 10.5 or 9.3.
    case Probe::Size: return test::Tenths(c.fontPointSize());
    case Probe::Family: return c.fontFamilies().toStringList().join(',');
    case Probe::Href: return c.anchorHref();
    case Probe::Align: return test::AlignmentName(b);
    case Probe::Left: return test::Tenths(b.leftMargin());
    case Probe::Right: return test::Tenths(b.rightMargin());
    case Probe::Indent: return test::Tenths(b.textIndent());
    case Probe::Before: return test::Tenths(b.topMargin());
    case Probe::After: return test::Tenths(b.bottomMargin());
    case Probe::LineHeight:
      // Gives the LineHeightTypes value, a colon and the height: 1:115 is proportional at 115
      // percent, 2 is a fixed height and 3 a minimum, both in pixels.
      return QString::number(b.lineHeightType()) + ":" + test::Tenths(b.lineHeight());
    case Probe::Tabs: return test::TabsOf(b);
    case Probe::Direction: return b.layoutDirection() == Qt::RightToLeft ? "rtl" : "ltr";
    case Probe::List: return test::ListOf(block);
    case Probe::Cell: return test::CellOf(block);
  }
  // Reached only for a value outside the enumeration.
  return {};
}

// One probe: where to look, which property to read, and the string ProbeValue must return.
struct ProbeCase {
  const char* text;  // found in the document; the probe looks at its character `offset`
  int offset;
  Probe probe;
  const char* expected;
};

// The formatting of the test documents at chosen places.
TEST_F(RtfReader, FormattingOfEachDocument) {
  // Pairs a sample file with one probe on it.
  struct Case {
    const char* file;
    ProbeCase probe;
  };
  // Cell answers row,column, so 2.50 at 1,1 is the second row's price. Tabs lists each stop in
  // pixels with its kind letter. Lengths in twips become pixels at 15 twips each, as \li720 giving
  // 48 in FormattingWords shows.
  const Case cases[] = {
      {"formatting.rtf", {"Left aligned", 0, Probe::Family, "Liberation Serif"}},
      {"formatting.rtf", {"Centred sans", 0, Probe::Family, "Liberation Sans"}},
      {"formatting.rtf", {"Right aligned mono", 0, Probe::Family, "Liberation Mono"}},
      {"formatting.rtf", {"Left aligned", 0, Probe::Align, "left"}},
      {"formatting.rtf", {"Centred sans", 0, Probe::Align, "center"}},
      {"formatting.rtf", {"Right aligned", 0, Probe::Align, "right"}},
      {"formatting.rtf", {"Justified", 0, Probe::Align, "justify"}},
      {"formatting.rtf", {"Left aligned", 0, Probe::After, "9.3"}},
      {"formatting.rtf", {"Left aligned", 0, Probe::LineHeight, "1:115"}},
      {"formatting.rtf", {"Plain", 0, Probe::Bold, "no"}},
      {"formatting.rtf", {"Plain", 0, Probe::Size, "12"}},
      {"formatting.rtf", {"bold", 0, Probe::Bold, "yes"}},
      {"formatting.rtf", {" italic ", 1, Probe::Italic, "yes"}},
      {"formatting.rtf", {" italic ", 1, Probe::Bold, "no"}},
      {"formatting.rtf", {"underlined", 0, Probe::Underline, "1"}},
      {"formatting.rtf", {"underlined", 0, Probe::Strike, "no"}},
      {"formatting.rtf", {"struck", 0, Probe::Strike, "yes"}},
      {"formatting.rtf", {"struck bold italic", 7, Probe::Bold, "yes"}},
      {"formatting.rtf", {"struck bold italic", 12, Probe::Italic, "yes"}},
      {"formatting.rtf", {"Tiny", 0, Probe::Size, "7"}},
      {"formatting.rtf", {"Large", 0, Probe::Size, "18"}},
      {"formatting.rtf", {"Twenty", 0, Probe::Size, "20"}},
      {"formatting.rtf", {"Red", 0, Probe::Foreground, "#ff0000"}},
      {"formatting.rtf", {"Red", 0, Probe::Background, "none"}},
      {"formatting.rtf", {"Blue", 0, Probe::Foreground, "#0000ff"}},
      {"formatting.rtf", {"Highlighted", 0, Probe::Background, "#ffff00"}},
      {"formatting.rtf", {"Highlighted", 0, Probe::Foreground, "none"}},
      {"formatting.rtf", {"mc2", 2, Probe::Vertical, "super"}},
      {"formatting.rtf", {"H2O", 0, Probe::Vertical, "normal"}},
      {"formatting.rtf", {"H2O", 1, Probe::Vertical, "sub"}},
      {"lists.rtf", {"Shopping", 0, Probe::List, "none"}},
      {"lists.rtf", {"Apples", 0, Probe::List, "disc/1"}},
      {"lists.rtf", {"White", 0, Probe::List, "disc/2"}},
      {"lists.rtf", {"Cheese", 0, Probe::List, "disc/1"}},
      {"lists.rtf", {"Open the box", 0, Probe::List, "decimal/1"}},
      {"lists.rtf", {"Build it", 0, Probe::List, "decimal/1"}},
      {"lists.rtf", {"First choice", 0, Probe::List, "lower-alpha/1"}},
      {"lists.rtf", {"After the lists", 0, Probe::List, "none"}},
      {"lists.rtf", {"Apples", 0, Probe::Left, "0"}},  // a list draws its own indent
      {"tabs_indents.rtf", {"Name", 0, Probe::Tabs, "96L,288C,480R"}},
      {"tabs_indents.rtf", {"Indented", 0, Probe::Tabs, ""}},
      {"tabs_indents.rtf", {"Indented", 0, Probe::Left, "48"}},
      {"tabs_indents.rtf", {"Indented", 0, Probe::Right, "24"}},
      {"tabs_indents.rtf", {"Indented", 0, Probe::Indent, "24"}},
      {"tabs_indents.rtf", {"Indented", 0, Probe::Before, "16"}},
      {"tabs_indents.rtf", {"Indented", 0, Probe::After, "8"}},
      {"tabs_indents.rtf", {"Hanging", 0, Probe::Left, "96"}},
      {"tabs_indents.rtf", {"Hanging", 0, Probe::Indent, "-48"}},
      {"table.rtf", {"Before the table", 0, Probe::Cell, ""}},
      {"table.rtf", {"Name", 0, Probe::Cell, "0,0"}},
      {"table.rtf", {"Price", 0, Probe::Cell, "0,1"}},
      {"table.rtf", {"2.50", 0, Probe::Cell, "1,1"}},
      {"table.rtf", {"2.50", 0, Probe::Bold, "yes"}},
      {"table.rtf", {"Tea", 0, Probe::Bold, "no"}},
      {"table.rtf", {"Coffee", 0, Probe::Cell, "2,0"}},
      {"table.rtf", {"After the table", 0, Probe::Cell, ""}},
      {"picture.rtf", {"link to a page", 0, Probe::Href, "https://example.com/kestrel"}},
      {"picture.rtf", {"link to a page", 0, Probe::Underline, "1"}},
      {"picture.rtf", {"link to a page", 0, Probe::Foreground, "#000080"}},
      {"picture.rtf", {"inside a line", 0, Probe::Href, ""}},
      {"picture.rtf", {".", 0, Probe::Href, ""}},
      {"classic_richedit.rtf", {"Hello", 0, Probe::Family, "Tahoma"}},
      {"classic_richedit.rtf", {"Hello", 0, Probe::Size, "8"}},
      {"classic_richedit.rtf", {"Centred bold", 0, Probe::Align, "center"}},
      {"classic_richedit.rtf", {"Centred bold", 0, Probe::Bold, "yes"}},
      {"classic_richedit.rtf", {"Centred bold", 0, Probe::Size, "12"}},
      {"classic_richedit.rtf", {"Plain", 0, Probe::After, "13.3"}},
      {"classic_richedit.rtf", {"Plain", 0, Probe::Align, "left"}},
      {"classic_richedit.rtf", {"bold,", 0, Probe::Bold, "yes"}},
      {"classic_richedit.rtf", {", italic", 0, Probe::Bold, "no"}},
      {"classic_richedit.rtf", {"italic,", 0, Probe::Italic, "yes"}},
      {"classic_richedit.rtf", {"underlined,", 0, Probe::Underline, "1"}},
      {"classic_richedit.rtf", {"struck,", 0, Probe::Strike, "yes"}},
      {"classic_richedit.rtf", {"red,", 0, Probe::Foreground, "#ff0000"}},
      {"classic_richedit.rtf", {"green on yellow", 0, Probe::Foreground, "#008000"}},
      {"classic_richedit.rtf", {"green on yellow", 0, Probe::Background, "#ffff00"}},
      {"classic_richedit.rtf", {"yellow.", 6, Probe::Background, "none"}},
      {"classic_richedit.rtf", {"First bullet", 0, Probe::List, "disc/1"}},
      {"classic_richedit.rtf", {"Second bullet", 0, Probe::List, "disc/1"}},
      {"classic_richedit.rtf", {"Step one", 0, Probe::List, "decimal/1"}},
      {"classic_richedit.rtf", {"Step two", 0, Probe::List, "decimal/1"}},
      {"classic_richedit.rtf", {"Café", 0, Probe::Family, "Arial"}},
      {"classic_richedit.rtf", {"Café", 0, Probe::Size, "10"}},
      {"classic_richedit.rtf", {"braces", 0, Probe::List, "none"}},
      {"classic_codepages.rtf", {"日本", 0, Probe::Family, "MS UI Gothic"}},
      {"classic_codepages.rtf", {"Да", 0, Probe::Size, "12"}},  // after \plain
  };
  // A file is read again only when the case's file changes, so the cases for one file stay
  // together and each file is read once.
  QString file;
  std::unique_ptr<QTextDocument> document;
  for (const Case& c : cases) {
    if (file != c.file) {
      file = c.file;
      document = Read(RtfFile(file));
    }
    const ProbeCase& p = c.probe;
    // int(p.probe) identifies the probe in a failure message by its enumerator value.
    EXPECT_EQ(ProbeValue(*document, QString::fromUtf8(p.text), p.offset, p.probe), p.expected)
        << c.file << ": " << p.text << " probe " << int(p.probe);
  }
}

TEST_F(RtfReader, ListItemsContinueTheirListAndNestedLevelsAreListsOfTheirOwn) {
  const auto document = Read(RtfFile("lists.rtf"));
  // Returns the QTextList pointer, so equal results mean the same list object.
  auto list = [&](const char* text) { return test::BlockOf(*document, text).textList(); };
  auto number = [&](const char* text) {
    const QTextBlock block = test::BlockOf(*document, text);
    // itemNumber counts from zero within the list, while itemText shows the visible number.
    return block.textList()->itemNumber(block);
  };
  EXPECT_EQ(list("Apples"), list("Bread"));
  // Cheese returns to the outer list after the sublist of White and Brown.
  EXPECT_EQ(list("Apples"), list("Cheese"));
  EXPECT_EQ(list("White"), list("Brown"));
  EXPECT_NE(list("White"), list("Apples"));
  EXPECT_NE(list("Open the box"), list("First choice"));
  // Build it is the third item, index 2, even though a nested level came between its items.
  EXPECT_EQ(number("Build it"), 2);
  EXPECT_EQ(number("Second choice"), 1);
  // itemText follows each list's style: decimal gives 3. and the lower-alpha list gives b. for its
  // second item.
  EXPECT_EQ(list("Build it")->itemText(test::BlockOf(*document, "Build it")), "3.");
  EXPECT_EQ(list("Second choice")->itemText(test::BlockOf(*document, "Second choice")), "b.");

  const auto classic = Read(RtfFile("classic_richedit.rtf"));
  const QTextBlock two = test::BlockOf(*classic, "Step two");
  // The rich edit control's numbered paragraphs also form one list, so the second is numbered 2.
  EXPECT_EQ(two.textList()->itemText(two), "2.");
}

TEST_F(RtfReader, TableCellsRowsAndColumnWidths) {
  const auto document = Read(RtfFile("table.rtf"));
  const QList<QTextFrame*> frames = document->rootFrame()->childFrames();
  ASSERT_EQ(frames.size(), 1);
  const auto* table = qobject_cast<QTextTable*>(frames.front());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows(), 3);
  EXPECT_EQ(table->columns(), 2);
  // Selecting from the cell's first position to the end of its block picks up the text of the last
  // row's second cell.
  QTextCursor cell = table->cellAt(2, 1).firstCursorPosition();
  cell.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  EXPECT_EQ(cell.selectedText(), "3.00");
  const QList<QTextLength> widths = table->format().columnWidthConstraints();
  ASSERT_EQ(widths.size(), 2);
  // Each \cellx is a right edge in twips measured from the start of the row, so a column's width
  // is the difference of its edges at 15 twips per pixel: 766 / 15 is about 51.1 and (1397 - 766)
  // / 15 is about 42.1.
  EXPECT_EQ(widths[0], QTextLength(QTextLength::FixedLength, 766 / 15.0));
  EXPECT_EQ(widths[1], QTextLength(QTextLength::FixedLength, (1397 - 766) / 15.0));
}

TEST_F(RtfReader, PicturesAreImagesAtTheirShownSize) {
  const auto document = Read(RtfFile("picture.rtf"));
  const QTextImageFormat image = test::FirstImage(*document);
  // 6 x 4 pixels shown at 90 x 60 twips scaled by 400 %.
  EXPECT_DOUBLE_EQ(image.width(), 24);
  EXPECT_DOUBLE_EQ(image.height(), 16);
  // The decoded pixels keep their own 6 x 4 size whatever the shown size, and one sampled pixel
  // shows the data was decoded and not just measured.
  const QImage pixels = test::ImageOf(*document, image);
  ASSERT_EQ(pixels.size(), QSize(6, 4));
  EXPECT_EQ(pixels.pixel(3, 2), qRgb(255, 0, 0));
}

// Characters, escapes and destinations: the raw text of the document they make (paragraphs end
// with U+2029, line breaks are U+2028).
TEST_F(RtfReader, CharactersAndDestinations) {
  const test::TextCase cases[] = {
      {"caf\\'e9 \\'80\\'9f", u"café €Ÿ"},
      {"\\{\\}\\\\", u"{}\\"},
      {"a\\tab b\tc", u"a\tb\tc"},
      {"a\\line b", u"a\u2028b"},
      {"a\\~b\\-c\\_d", u"a\u00a0b\u00adc\u2011d"},
      {"\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote", u"—–•‘’“”"},
      {"a\\par b\\par", u"a\u2029b"},
      {"a\\par\\par", u"a\u2029"},
      {"a\\\r\nb", u"a\u2029b"},  // a backslash before a line end is \par
      {"a\r\nb c", u"ab c"},       // line ends themselves are nothing
      {"a\\page b", u"a\u2029b"},
      {"a\\par\\sect b", u"a\u2029b"},
      // \uN and the fallback characters after it
      {"\\u915?x", u"Γx"},
      {"\\uc0\\u915 x", u"Γx"},
      {"\\uc2\\u915\\'c3\\'93x", u"Γx"},
      {"\\u915\\'3fx", u"Γx"},
      {"\\u-3913?", u"\uf0b7"},
      {"\\u-10179?\\u-8704?", u"\U0001F600"},
      {"\\u915\\u916\\u917", u"ΓΔΕ"},        // no fallbacks: the next \u is not skipped
      {"\\u915\\par x", u"Γ\u2029x"},        // nor the paragraph's end
      {"{\\u915}x", u"Γx"},                  // the group's end stops the skipping
      {"{\\uc3 \\u915 ab}cd", u"Γcd"},       // \uc belongs to its group
      {"\\u8364\\emdash x", u"€x"},          // a character word as the fallback
      // destinations
      {"{\\*\\unknown hidden}shown", u"shown"},
      {"\\unknownword shown", u"shown"},
      {"{\\unknowndest kept}", u"kept"},
      {"{\\info{\\title T}{\\author A}}x", u"x"},
      {"{\\stylesheet{\\s0 Normal;}}x", u"x"},
      {"{\\header head}{\\footer foot}x", u"x"},
      {"x{\\footnote note}", u"x"},
      {"{\\v hidden}shown", u"shown"},
      {"{\\field{\\*\\fldinst HYPERLINK \"http://a\"}{\\fldrslt link}}", u"link"},
      {"{\\field{\\fldinst PAGE}{\\fldrslt 7}}", u"7"},
      {"{\\pntext 1.\\tab}item", u"item"},
      {"{\\listtext\\pard\\plain \\u8226\\'95\\tab}item", u"item"},
      {"{\\object{\\*\\objclass Paint}{\\objdata 0102}{\\result shown}}", u"shown"},
      {"{\\*\\shppict{\\pict\\pngblip 0011}}{\\nonshppict{\\pict\\wmetafile8 0011}}x", u"x"},
      {"{\\pict\\wmetafile8 0011}x", u"x"},
      {"\\bin3 {}\\x", u"x"},
      {"{\\*\\bkmkstart here}a{\\*\\bkmkend here}", u"a"},
      {"{\\nonesttables fallback}x", u"x"},
      // shapes: a text box's text as paragraphs of its own, the properties and old-style
      // drawing objects not
      {"a{\\shp{\\*\\shpinst{\\sp{\\sn n}{\\sv v}}{\\shptxt in\\par}}}b", u"a\u2029in\u2029b"},
      {"{\\shp{\\*\\shpinst{\\shptxt in\\par}}{\\shprslt{\\*\\do{\\dptxbx in}}}}b", u"in\u2029b"},
      {"{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv v}}}{\\shprslt shown}}", u"shown"},
  };
  // Raw text is compared so that paragraph separators, line separators and the special spaces stay
  // visible. Among destinations, an unknown group marked with \* is dropped, a lone unknown word
  // is ignored, and an unknown group without \* keeps its text; fields show only their result, and
  // a picture the reader does not take adds nothing.
  for (const test::TextCase& c : cases) {
    const auto document = Read(Rtf(c.rtf));
    EXPECT_EQ(document->toRawText(), QString::fromUtf16(c.text)) << c.rtf.constData();
  }
}

// Each formatting word on the text "x" after it.
TEST_F(RtfReader, FormattingWords) {
  // Each text is wrapped by Rtf, and the expectations show its header naming font 0 Tahoma and
  // font 1 Times New Roman, with colours 1 to 3 red, green and blue. Font sizes are in half
  // points: \fs40 is 20 and \fs21 is 10.5, \fs0 falls back to 12, and huge values stop at 1638.
  // \plain resets font, size, weight and colour together.
  const ProbeCase cases[] = {
      {"x", 0, Probe::Family, "Tahoma"},  // \deff0
      {"\\f1 x", 0, Probe::Family, "Times New Roman"},
      {"\\f7 x", 0, Probe::Family, ""},  // not in the font table
      {"\\b x", 0, Probe::Bold, "yes"},
      {"\\b\\b0 x", 0, Probe::Bold, "no"},
      {"\\i x", 0, Probe::Italic, "yes"},
      {"\\i\\i0 x", 0, Probe::Italic, "no"},
      {"\\ul x", 0, Probe::Underline, "1"},
      {"\\ul\\ul0 x", 0, Probe::Underline, "0"},
      {"\\ul\\ulnone x", 0, Probe::Underline, "0"},
      {"\\uldb x", 0, Probe::Underline, "1"},
      {"\\uldash x", 0, Probe::Underline, "2"},
      {"\\uld x", 0, Probe::Underline, "3"},
      {"\\uldashd x", 0, Probe::Underline, "4"},
      {"\\uldashdd x", 0, Probe::Underline, "5"},
      {"\\ulwave x", 0, Probe::Underline, "6"},
      {"\\strike x", 0, Probe::Strike, "yes"},
      {"\\striked1 x", 0, Probe::Strike, "yes"},
      {"\\strike\\strike0 x", 0, Probe::Strike, "no"},
      {"\\super x", 0, Probe::Vertical, "super"},
      {"\\sub x", 0, Probe::Vertical, "sub"},
      {"\\super\\nosupersub x", 0, Probe::Vertical, "normal"},
      {"\\up6 x", 0, Probe::Vertical, "super"},
      {"\\dn6 x", 0, Probe::Vertical, "sub"},
      {"\\up6\\up0 x", 0, Probe::Vertical, "normal"},
      {"\\caps x", 0, Probe::Caps, "1"},   // QFont::AllUppercase
      {"\\scaps x", 0, Probe::Caps, "3"},  // QFont::SmallCaps
      {"\\cf1 x", 0, Probe::Foreground, "#ff0000"},
      {"\\cf1\\cf0 x", 0, Probe::Foreground, "none"},
      {"\\cf99 x", 0, Probe::Foreground, "none"},
      {"\\highlight2 x", 0, Probe::Background, "#00ff00"},
      {"\\cb3 x", 0, Probe::Background, "#0000ff"},
      {"\\chcbpat1 x", 0, Probe::Background, "#ff0000"},
      {"\\fs40 x", 0, Probe::Size, "20"},
      {"\\fs21 x", 0, Probe::Size, "10.5"},
      {"\\fs0 x", 0, Probe::Size, "12"},
      {"\\fs999999 x", 0, Probe::Size, "1638"},
      {"\\f1\\fs40\\b\\i\\cf1\\plain x", 0, Probe::Family, "Tahoma"},
      {"\\f1\\fs40\\b\\i\\cf1\\plain x", 0, Probe::Size, "12"},
      {"\\f1\\fs40\\b\\i\\cf1\\plain x", 0, Probe::Bold, "no"},
      {"{\\b a}x", 0, Probe::Bold, "no"},
      {"\\qc x", 0, Probe::Align, "center"},
      {"\\qr x", 0, Probe::Align, "right"},
      {"\\qj x", 0, Probe::Align, "justify"},
      {"\\qd x", 0, Probe::Align, "justify"},
      {"\\qc\\pard x", 0, Probe::Align, "left"},
      {"x\\qc", 0, Probe::Align, "center"},  // the formatting at the paragraph's end counts
      {"\\li720 x", 0, Probe::Left, "48"},
      {"\\lin720 x", 0, Probe::Left, "48"},
      {"\\li-720 x", 0, Probe::Left, "0"},
      {"\\li999999999 x", 0, Probe::Left, "9600"},
      {"\\ri360 x", 0, Probe::Right, "24"},
      {"\\fi-360\\li720 x", 0, Probe::Indent, "-24"},
      {"\\sb240 x", 0, Probe::Before, "16"},
      {"\\sa120 x", 0, Probe::After, "8"},
      {"\\sl360\\slmult1 x", 0, Probe::LineHeight, "1:150"},
      {"\\sl300 x", 0, Probe::LineHeight, "3:20"},
      {"\\sl-300 x", 0, Probe::LineHeight, "2:20"},
      {"\\tqr\\tx1440\\tx2880 x", 0, Probe::Tabs, "96R,192L"},
      {"\\tqc\\tx720\\tqdec\\tx1440\\tb2000\\tx3000 x", 0, Probe::Tabs, "48C,96D,200L"},
      {"\\tx720\\pard x", 0, Probe::Tabs, ""},
      {"\\rtlpar x", 0, Probe::Direction, "rtl"},
      {"\\rtlpar\\ql x", 0, Probe::Align, "left"},
      {"\\rtlpar\\qr x", 0, Probe::Align, "right"},
      {"\\rtlpar\\ltrpar x", 0, Probe::Direction, "ltr"},
      {"{\\field{\\*\\fldinst HYPERLINK \"https://a.b/c d\" \\\\o \"tip\"}{\\fldrslt x}}", 0,
       Probe::Href, "https://a.b/c d"},
      {"{\\field{\\*\\fldinst {HYPERLINK \\\\l \"top\"}}{\\fldrslt {\\plain x}}}", 0, Probe::Href,
       "#top"},
      {"{\\field{\\*\\fldinst HYPERLINK http://a}{\\fldrslt y}}x", 0, Probe::Href, ""},
      {"{\\field{\\*\\fldinst PAGE}{\\fldrslt x}}", 0, Probe::Href, ""},
  };
  // Indents are twips at 15 per pixel: \li720 is 48, a negative left indent becomes 0 and a huge
  // one stops at 9600. \sl360 with \slmult1 is 360 / 240 lines, 150 percent; \sl300 alone is a
  // 20-pixel minimum, and a negative value is exactly 20. A tab kind applies only to the next \tx,
  // and the bar tab at 2000 leaves no stop. A HYPERLINK target counts only when quoted, \l makes
  // it an anchor and the \o tip is dropped.
  for (const ProbeCase& c : cases) {
    const auto document = Read(Rtf(c.text));
    EXPECT_EQ(ProbeValue(*document, "x", 0, c.probe), c.expected) << c.text;
  }
}

// Bytes decoded in the code page of the font's character set, of \cpg, or of the document.
TEST_F(RtfReader, CodePages) {
  // These are whole documents, since the code page comes from the header. \fcharset1 defers to
  // \ansicpg, \mac and \pc read é from 0x8e and 0x82, a \cpg in a font overrides its \fcharset,
  // and a code page that does not exist falls back to 1252.
  const test::TextCase cases[] = {
      {"{\\rtf1\\ansi\\ansicpg1251 \\'c4\\'e0}", u"Да"},
      {"{\\rtf1\\ansi\\ansicpg1253{\\fonttbl{\\f0\\fcharset1 Arial;}}\\f0 \\'e1}", u"α"},
      {"{\\rtf1\\mac \\'8e}", u"é"},
      {"{\\rtf1\\pc \\'82}", u"é"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 A;}{\\f1\\fcharset0 A;}}\\f0\\'c4{\\f1\\'c4}}",
       u"ДÄ"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0\\cpg1251 A;}}\\f0\\'c4}", u"Д"},
      {"{\\rtf1\\ansi\\ansicpg99999 \\'e9}", u"é"},  // no such code page: 1252
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 G;}}\\f0\\'82\\'a0\\'83e}", u"あテ"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset134 S;}}\\f0 \\'d6\\'d0a}", u"中a"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0 abg\\'b7\\'a5}", u"αβγ•∞"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset2 Wingdings;}}\\f0 \\'a7}", u"§"},
      {"{\\rtf1\\ansi{\\fonttbl\\f0\\fcharset204 A;\\f1\\fcharset161 B;}\\f1\\'e1}", u"α"},
      {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 A;}}\\f0\\'c4}", u"Д"},  // no \fcharset
  };
  // In the Shift-JIS font \'82\'a0 is one two-byte character and \'83 takes the plain letter e as
  // its second byte; in the Symbol font plain letters become Greek. The second-to-last case gives
  // the font table without braces around each font.
  for (const test::TextCase& c : cases) {
    const auto document = Read(c.rtf);
    EXPECT_EQ(document->toRawText(), QString::fromUtf16(c.text)) << c.rtf.constData();
  }
  // A font's name is in its own character set.
  const auto named =
      Read("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 \\'82\\'6c\\'82\\'72 G;}}\\f0 x}");
  // The four escaped bytes decode in the font's own character set, giving two full-width letters
  // before the space.
  EXPECT_EQ(ProbeValue(*named, "x", 0, Probe::Family), QString::fromUtf16(u"ＭＳ G"));
}

TEST_F(RtfReader, ListsFromEveryKindOfDescription) {
  // List 7 has a bullet level whose text is the single character U+25CB and a lower-letter level
  // whose three-character text wraps the number in parentheses; list 8 has no numbers. The
  // override table maps \ls1 and \ls2 to those lists.
  const QByteArray listTable =
      "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u9675 ?;}}"
      "{\\listlevel\\levelnfc4{\\leveltext\\'03(\\'01);}}\\listid7}"
      "{\\list{\\listlevel\\levelnfc255{\\leveltext\\'00;}}\\listid8}}"
      "{\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
      "{\\listoverride\\listid8\\listoverridecount0\\ls2}}";
  struct Case {
    QByteArray body;
    const char* expected;
  };
  // A level the list lacks, a list without numbers and a \ls with no table all give no list.
  // Old-style \pn descriptions and bare \pntext text are also read; \pard after a \pn ends the
  // numbering, and \pntext that looks like no number gives no list.
  const Case cases[] = {
      {listTable + "\\pard\\ls1 x", "circle/1"},
      {listTable + "\\pard\\ls1\\ilvl1 x", "lower-alpha/2 (#)"},
      {listTable + "\\pard\\ls1\\ilvl5 x", "none"},  // a level the list does not have
      {listTable + "\\pard\\ls2 x", "none"},         // a list without numbers
      {"\\pard\\ls3 x", "none"},                     // no list table
      {"{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}x", "disc/1"},
      {"{\\*\\pn\\pnlvlblt{\\pntxtb o}}x", "circle/1"},
      {"{\\*\\pn\\pnlvlbody\\pnucrm{\\pntxta )}}x", "upper-roman/1 #)"},
      {"{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxtb (}{\\pntxta )}}x", "lower-alpha/1 (#)"},
      {"{\\*\\pn\\pnlvl3\\pndec}x", "decimal/3 #"},  // no text after the number
      {"{\\*\\pn\\pnlvlblt}\\pard x", "none"},
      {"{\\pntext 1.\\tab}x", "decimal/1"},          // guessed from the number text
      {"{\\pntext 12)\\tab}x", "decimal/1 #)"},
      {"{\\pntext \\bullet\\tab}x", "disc/1"},
      {"{\\pntext see\\tab}x", "none"},
  };
  for (const Case& c : cases) {
    const auto document = Read(Rtf(c.body));
    EXPECT_EQ(ProbeValue(*document, "x", 0, Probe::List), c.expected) << c.body.constData();
  }
}

TEST_F(RtfReader, NumberingOfNestedLevelsStartsAgainAfterAHigherItem) {
  // Level 0 numbers in decimal followed by a period and level 1 in lower letters. \ilvl changes
  // the level without \pard, so the paragraphs stay in list 1 until the \pard before after.
  const QByteArray body =
      "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}"
      "{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01.;}}\\listid1}}"
      "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
      "\\pard\\ls1 one\\par\\ilvl1 one-a\\par one-b\\par\\ilvl0 two\\par\\ilvl1 two-a\\par"
      "\\pard after\\par\\ls1 three\\par";
  const auto document = Read(Rtf(body));
  auto text = [&](const char* item) {
    const QTextBlock block = test::BlockOf(*document, item);
    return block.textList() ? block.textList()->itemText(block) : QString("-");
  };
  // one-b is the second lower-letter item after one.
  EXPECT_EQ(text("one-b"), "b.");
  EXPECT_EQ(text("two"), "2.");
  // A new top-level item restarts its nested level, so two-a is a. again rather than c.
  EXPECT_EQ(text("two-a"), "a.");
  EXPECT_EQ(text("after"), "-");
  EXPECT_EQ(text("three"), "3.");  // a list goes on past paragraphs outside it
}

// The texts of a table's cells row by row, separated by '|'; a cell's paragraphs by '/'.
QString CellTexts(const QTextTable& table) {
  QStringList cells;
  for (int row = 0; row < table.rows(); ++row) {
    for (int column = 0; column < table.columns(); ++column) {
      const QTextTableCell cell = table.cellAt(row, column);
      QStringList paragraphs;
      // A cell's blocks run from its first to its last cursor position; the walk stops at the last
      // one because block.next() goes on into the next cell.
      const QTextBlock last = cell.lastCursorPosition().block();
      for (QTextBlock block = cell.firstCursorPosition().block(); block.isValid();
           block = block.next()) {
        paragraphs << block.text();
        if (block == last) break;
      }
      // An empty cell adds an empty string, so empty cells show as neighbouring bars.
      cells << paragraphs.join('/');
    }
  }
  return cells.join('|');
}

TEST_F(RtfReader, TablesWithoutFullRowDefinitions) {
  // Each body with the rows, columns and cell texts the table must end up with.
  struct Case {
    QByteArray body;
    int rows, columns;
    const char* cells;
  };
  // Without \trowd the cell count sets the columns; with three \cellx boundaries but one cell per
  // row, the other two cells stay empty; \par inside a cell makes a second paragraph. Text in a
  // table after the last \row opens another row, and a second \row with no cells between adds
  // none.
  const Case cases[] = {
      {"\\intbl a\\cell b\\cell c\\cell\\row", 1, 3, "a|b|c"},
      {"\\trowd\\cellx100\\cellx200\\cellx300\\intbl a\\cell\\row\\intbl b\\cell\\row", 2, 3,
       "a|||b||"},
      {"\\intbl a\\par b\\cell\\row", 1, 1, "a/b"},
      // \cell without \intbl: the table starts at the first cell's end
      {"\\cell b\\cell\\row c\\cell d\\cell\\row", 2, 2, "|b|c|d"},
      {"\\intbl a\\cell\\row\\intbl b", 2, 1, "a|b"},
      {"\\intbl a\\cell\\row\\row\\intbl b\\cell", 2, 1, "a|b"},
      {"x\\par\\trowd\\cellx100\\intbl a\\cell\\row\\pard y", 1, 1, "a"},
  };
  for (const Case& c : cases) {
    const auto document = Read(Rtf(c.body));
    const QList<QTextFrame*> frames = document->rootFrame()->childFrames();
    // Exactly one table frame, so no case may split into separate tables.
    ASSERT_EQ(frames.size(), 1) << c.body.constData();
    const auto* table = qobject_cast<QTextTable*>(frames.front());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), c.rows) << c.body.constData();
    EXPECT_EQ(table->columns(), c.columns) << c.body.constData();
    EXPECT_EQ(CellTexts(*table), c.cells) << c.body.constData();
  }
  // std::end(cases)[-1] is the last case, whose x and y must stay outside the table, before and
  // after it.
  const auto around = Read(Rtf(std::end(cases)[-1].body));
  EXPECT_EQ(around->firstBlock().text(), "x");
  EXPECT_EQ(around->lastBlock().text(), "y");
}

TEST_F(RtfReader, ReplacesTheDocumentOnlyWhenTheBytesAreRtf) {
  QTextDocument document;
  document.setPlainText("before");
  // Empty bytes, plain text, a cut-off header, a header without its backslash and text before the
  // header are all refused, and a refused read leaves the document as it was.
  for (const QByteArray& bytes : {QByteArray(), QByteArray("hello"), QByteArray("{\\rt"),
                                 QByteArray("{rtf1 x}"), QByteArray("x{\\rtf1 y}")}) {
    EXPECT_FALSE(IsRtf(bytes)) << bytes.constData();
    EXPECT_FALSE(ReadRtf(bytes, document)) << bytes.constData();
    EXPECT_EQ(document.toPlainText(), "before");
  }
  // Whitespace and line ends before the header, a UTF-8 byte order mark, and \rtf without a
  // version number are accepted and replace the text.
  for (const QByteArray& bytes : {QByteArray(" \r\n{\\rtf1 x}"),
                                 QByteArray("\xef\xbb\xbf{\\rtf1 x}"), QByteArray("{\\rtf x}")}) {
    EXPECT_TRUE(ReadRtf(bytes, document)) << bytes.constData();
    EXPECT_EQ(document.toPlainText(), "x");
  }
  // Reading is not an edit to undo, and leaves undoing as it was.
  EXPECT_TRUE(document.isUndoRedoEnabled());
  EXPECT_FALSE(document.isUndoAvailable());
}

TEST_F(RtfReader, DefaultTabWidth) {
  // Without \deftab, tabs fall every 48 pixels, which is 720 twips; \deftab1440 doubles that to
  // 96.
  EXPECT_DOUBLE_EQ(Read("{\\rtf1 x}")->defaultTextOption().tabStopDistance(), 48);
  EXPECT_DOUBLE_EQ(Read("{\\rtf1\\deftab1440 x}")->defaultTextOption().tabStopDistance(), 96);
}

TEST(RtfToPlainText, ParagraphsCellsAndListText) {
  // Unlike a document's plain text, this keeps list numbers and bullets before a tab, joins a
  // row's cells with tabs and keeps the no-break space as U+00A0. An empty paragraph between two
  // others stays, while trailing empty paragraphs and trailing empty cells leave nothing. Bytes
  // that are not RTF, including no bytes at all, come back unchanged.
  const test::TextCase cases[] = {
      {test::RtfFile("table.rtf"),
       u"Before the table.\nName\tPrice\nTea\t2.50\nCoffee\t3.00\nAfter the table."},
      {test::RtfFile("classic_richedit.rtf"),
       u"Hello\nCentred bold title\nPlain bold, italic, underlined, struck, red, green on "
       u"yellow.\n•\tFirst bullet\n•\tSecond bullet\n1.\tStep one\n2.\tStep two\n"
       u"Café €5 —\u00a0“quoted”\nnext line\ttabbed\n{braces} and \\backslash"},
      {test::RtfFile("classic_codepages.rtf"),
       u"Привет, мир\nΚαλημέρα\n日本のテキスト\nŁódź\n中文\nCafé\nДа"},
      {Rtf("a\\par\\par b\\par\\par"), u"a\n\nb"},
      {Rtf("\\intbl a\\cell\\cell c\\cell\\cell\\row d"), u"a\t\tc\nd"},
      {Rtf("{\\v hidden}{\\*\\x y}shown"), u"shown"},
      {"plain text, not RTF", u"plain text, not RTF"},
      {"", u""},
  };
  // left(60) shortens the long sample files in a failure message.
  for (const test::TextCase& c : cases)
    EXPECT_EQ(RtfToPlainText(c.rtf), QString::fromUtf16(c.text)) << c.rtf.left(60).constData();
}

}  // namespace
}  // namespace ks
