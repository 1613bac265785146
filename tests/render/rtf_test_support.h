#pragma once
// Helpers of the RTF tests: the test documents, reading into a document, and a description of a
// document's text and formatting that two documents can be compared by.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <cmath>
#include <memory>
#include <ostream>

#include "GuiApp.h"
#include "render/RichText.h"

// QStrings in test messages as their text.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace ks::test {

// The tests' data folder: KS_TEST_DATA as CTest sets it, else, for a test program run by hand,
// the repository's tests/data above the working folder or above the program.
inline QString TestData() {
  if (qEnvironmentVariableIsSet("KS_TEST_DATA")) return qEnvironmentVariable("KS_TEST_DATA");
  for (const QString& start :
       {QDir::currentPath(), QFileInfo("/proc/self/exe").canonicalPath()}) {
    QDir dir(start);
    do {
      if (dir.exists("tests/data/rtf")) return dir.filePath("tests/data");
    } while (dir.cdUp());
  }
  return {};
}

// A document of tests/data/rtf.
inline QByteArray RtfFile(const QString& name) {
  const QString path = TestData() + "/rtf/" + name;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

inline std::unique_ptr<QTextDocument> Read(const QByteArray& rtf) {
  auto document = std::make_unique<QTextDocument>();
  EXPECT_TRUE(ReadRtf(rtf, *document)) << rtf.left(200).toStdString();
  return document;
}

// A document whose body is `body`, in the header a Tahoma font 0 and a colour table with red,
// green and blue as 1, 2 and 3.
inline QByteArray Rtf(const QByteArray& body) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Tahoma;}{\\f1\\froman Times New Roman;}}"
         "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red0\\green0\\blue255;}" +
         body + "}";
}

// An RTF input, or the body of one made by Rtf(), and the text expected of it.
struct TextCase {
  QByteArray rtf;
  const char16_t* text;
};

// The first picture of the document and its pixels.
inline QTextImageFormat FirstImage(const QTextDocument& document) {
  const QTextCursor found = document.find(QString(QChar::ObjectReplacementCharacter));
  EXPECT_FALSE(found.isNull()) << "no picture";
  return found.charFormat().toImageFormat();
}

inline QImage ImageOf(const QTextDocument& document, const QTextImageFormat& format) {
  return document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
}

// The position of the `offset`-th character of the first occurrence of `text`.
inline int PositionOf(const QTextDocument& document, const QString& text, int offset = 0) {
  const QTextCursor found = document.find(text, 0, QTextDocument::FindCaseSensitively);
  EXPECT_FALSE(found.isNull()) << "no " << text.toStdString();
  return found.isNull() ? 0 : found.selectionStart() + offset;
}

// The character format of that character.
inline QTextCharFormat CharFormatAt(const QTextDocument& document, const QString& text,
                                    int offset = 0) {
  QTextCursor cursor(const_cast<QTextDocument*>(&document));
  cursor.setPosition(PositionOf(document, text, offset) + 1);
  return cursor.charFormat();
}

inline QTextBlock BlockOf(const QTextDocument& document, const QString& text) {
  return document.findBlock(PositionOf(document, text));
}

inline QString ColorName(const QBrush& brush) {
  return brush.style() == Qt::NoBrush ? QStringLiteral("none") : brush.color().name();
}

inline QString ListName(QTextListFormat::Style style) {
  switch (style) {
    case QTextListFormat::ListDisc: return "disc";
    case QTextListFormat::ListCircle: return "circle";
    case QTextListFormat::ListSquare: return "square";
    case QTextListFormat::ListDecimal: return "decimal";
    case QTextListFormat::ListLowerAlpha: return "lower-alpha";
    case QTextListFormat::ListUpperAlpha: return "upper-alpha";
    case QTextListFormat::ListLowerRoman: return "lower-roman";
    case QTextListFormat::ListUpperRoman: return "upper-roman";
    default: return "none";
  }
}

// A list item as "style/indent", with the number's text around it when it has any.
inline QString ListOf(const QTextBlock& block) {
  const QTextList* list = block.textList();
  if (!list) return "none";
  const QTextListFormat format = list->format();
  QString text = ListName(format.style()) + "/" + QString::number(format.indent());
  if (format.hasProperty(QTextFormat::ListNumberPrefix) ||
      format.hasProperty(QTextFormat::ListNumberSuffix))
    text += " " + format.numberPrefix() + "#" + format.numberSuffix();
  return text;
}

// The edge a paragraph lines up at as it is shown: Qt's left and right are the start and the end
// of a right-to-left paragraph unless absolute.
inline QString AlignmentName(const QTextBlockFormat& format) {
  const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
  if (alignment & Qt::AlignJustify) return "justify";
  if (alignment & Qt::AlignHCenter) return "center";
  const bool mirrored =
      format.layoutDirection() == Qt::RightToLeft && !(alignment & Qt::AlignAbsolute);
  return bool(alignment & Qt::AlignRight) != mirrored ? "right" : "left";
}

inline QString TabsOf(const QTextBlockFormat& format) {
  QStringList tabs;
  for (const QTextOption::Tab& tab : format.tabPositions()) {
    const char* types = "LRCD";
    tabs << QString::number(tab.position) + types[tab.type];
  }
  return tabs.join(',');
}

// The table cell a block is in, as "row,column", or "" outside tables.
inline QString CellOf(const QTextBlock& block) {
  QTextCursor cursor(block);
  const QTextTable* table = cursor.currentTable();
  if (!table) return {};
  const QTextTableCell cell = table->cellAt(cursor);
  return QString::number(cell.row()) + "," + QString::number(cell.column());
}

// Numbers rounded to tenths, so that twips and pixels compare after a round trip.
inline QString Tenths(double value) { return QString::number(std::round(value * 10) / 10); }

// A run's format; its font as shown, which the document resolves against its default font.
inline QString DescribeCharFormat(const QTextCharFormat& format) {
  if (format.isImageFormat()) {
    const QTextImageFormat image = format.toImageFormat();
    return QString("image %1x%2").arg(Tenths(image.width()), Tenths(image.height()));
  }
  QString text = format.font().family() + " " + Tenths(format.font().pointSizeF());
  if (format.fontWeight() > QFont::Medium) text += " bold";
  if (format.fontItalic()) text += " italic";
  if (format.underlineStyle() != QTextCharFormat::NoUnderline)
    text += " underline" + QString::number(format.underlineStyle());
  if (format.fontStrikeOut()) text += " strike";
  if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) text += " super";
  if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) text += " sub";
  if (format.fontCapitalization() != QFont::MixedCase)
    text += " caps" + QString::number(format.fontCapitalization());
  text += " fg " + ColorName(format.foreground()) + " bg " + ColorName(format.background());
  if (format.isAnchor()) text += " href " + format.anchorHref();
  return text;
}

// One line a paragraph: where it is, its formatting (the left margin with Qt's indent steps),
// then each run of text with its formatting.
inline QStringList Describe(const QTextDocument& document) {
  QStringList lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextBlockFormat format = block.blockFormat();
    QString line = QString("[%1] %2 list %3 margins %4 %5 %6 %7 %8 line %9:%10 tabs %11%12 |")
                       .arg(CellOf(block), AlignmentName(format),
                            ListOf(block) + (block.textList()
                                                 ? " " + block.textList()->itemText(block)
                                                 : QString()),
                            Tenths(format.leftMargin() + format.indent() * document.indentWidth()),
                            Tenths(format.rightMargin()),
                            Tenths(format.textIndent()), Tenths(format.topMargin()),
                            Tenths(format.bottomMargin()))
                       .arg(format.lineHeightType())
                       .arg(Tenths(format.lineHeight()), TabsOf(format),
                            format.layoutDirection() == Qt::RightToLeft ? " rtl" : "");
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      line += " \"" + fragment.text() + "\" " +
              DescribeCharFormat(fragment.charFormat()) + ";";
    }
    lines << line;
  }
  return lines;
}

}  // namespace ks::test
