// Writing a QTextDocument as RTF.
//
// A first pass over the blocks collects the fonts, colours and lists the document uses; the
// header lists them and the body refers to them by number. Each paragraph states its formatting
// in full after \pard and each run in a group after \plain, so nothing depends on what came
// before.
// Tables are written row by row; tables inside cells are written as paragraphs of the cell.
#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "render/RichText.h"
#include "render/RtfCodePages.h"

namespace ks {
namespace {

using rtf::PixelsToTwips;

// The page width a table of relative or unconstrained columns is spread over: 6.5 inches.
constexpr int kTableTwips = 9360;
constexpr int kListLevels = 9;
constexpr int kListIndentTwips = 360;

QByteArray Number(qint64 n) { return QByteArray::number(n); }

// A run's font family and size as it is shown: the document resolves every format of its runs
// against its default font, HTML's relative sizes included.
QString FamilyOf(const QTextCharFormat& format) {
  const QStringList families = format.font().families();
  return families.isEmpty() ? format.font().family() : families.front();
}

double PointSizeOf(const QTextCharFormat& format) {
  const QFont font = format.font();
  if (font.pointSizeF() > 0) return font.pointSizeF();
  if (font.pixelSize() > 0) return font.pixelSize() * 0.75;
  return 12;
}

QByteArray FontKind(QFont::StyleHint hint) {
  switch (hint) {
    case QFont::Serif: return "\\froman";
    case QFont::SansSerif: return "\\fswiss";
    case QFont::TypeWriter:
    case QFont::Monospace: return "\\fmodern";
    case QFont::Cursive: return "\\fscript";
    case QFont::Decorative:
    case QFont::Fantasy: return "\\fdecor";
    default: return "\\fnil";
  }
}

bool HasColor(const QBrush& brush) { return brush.style() != Qt::NoBrush; }

// The bullet a list style shows.
char16_t BulletOf(QTextListFormat::Style style) {
  switch (style) {
    case QTextListFormat::ListCircle: return 0x25cb;
    case QTextListFormat::ListSquare: return 0x25aa;
    default: return 0x2022;
  }
}

// Whether a paragraph of that alignment and direction lines up at the right edge: Qt's left and
// right (and no alignment, which is left) mean the start and the end unless absolute, RTF's the
// page's edges.
bool AlignsRight(Qt::Alignment alignment, bool rightToLeft) {
  const bool absolute = alignment & Qt::AlignAbsolute;
  if (alignment & Qt::AlignRight) return absolute || !rightToLeft;
  return rightToLeft && !absolute;
}

bool IsBulletStyle(QTextListFormat::Style style) {
  return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
         style == QTextListFormat::ListSquare || style == QTextListFormat::ListStyleUndefined;
}

// \levelnfc of a list style.
int NfcOf(QTextListFormat::Style style) {
  switch (style) {
    case QTextListFormat::ListDecimal: return 0;
    case QTextListFormat::ListUpperRoman: return 1;
    case QTextListFormat::ListLowerRoman: return 2;
    case QTextListFormat::ListUpperAlpha: return 3;
    case QTextListFormat::ListLowerAlpha: return 4;
    default: return 23;
  }
}

// The text around a numbered list's number; Qt puts a full stop after it unless told otherwise.
QString PrefixOf(const QTextListFormat& format) { return format.numberPrefix(); }
QString SuffixOf(const QTextListFormat& format) {
  return format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix()
                                                           : QStringLiteral(".");
}

class Writer {
 public:
  explicit Writer(const QTextDocument& document)
      : document_(document), defaultFont_(document.defaultFont()) {}

  QByteArray Run() {
    Collect();
    out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\\deftab";
    out_ += Number(std::max(PixelsToTwips(document_.defaultTextOption().tabStopDistance()), 1));
    out_ += '\n';
    WriteFontTable();
    WriteColorTable();
    WriteListTables();
    out_ += "\\viewkind4\n";
    WriteRootFrame();
    out_ += "}\n";
    return out_;
  }

 private:
  // -- the tables in the header

  void Collect() {
    fontIndexes_.insert(defaultFont_.family(), 0);
    fonts_.append(defaultFont_.family());
    hints_.append(defaultFont_.styleHint());
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
      CollectFormat(block.charFormat());
      for (auto it = block.begin(); !it.atEnd(); ++it) CollectFormat(it.fragment().charFormat());
      if (QTextList* list = block.textList(); list && !listNumbers_.contains(list)) {
        lists_.push_back(list);
        listNumbers_.insert(list, int(lists_.size()));
      }
    }
  }

  void CollectFormat(const QTextCharFormat& format) {
    const QString family = FamilyOf(format);
    if (!fontIndexes_.contains(family)) {
      fontIndexes_.insert(family, int(fonts_.size()));
      fonts_.append(family);
      hints_.append(format.hasProperty(QTextFormat::FontStyleHint) ? format.fontStyleHint()
                                                                   : QFont::AnyStyle);
    }
    if (HasColor(format.foreground())) ColorIndex(format.foreground().color());
    if (HasColor(format.background())) ColorIndex(format.background().color());
  }

  // The colour's number in the colour table, added when new; 0 is the automatic colour.
  int ColorIndex(const QColor& color) {
    const QRgb rgb = color.rgb() & 0xffffff;
    if (const auto it = colorIndexes_.constFind(rgb); it != colorIndexes_.constEnd()) return *it;
    colors_.append(rgb);
    colorIndexes_.insert(rgb, int(colors_.size()));
    return int(colors_.size());
  }

  void WriteFontTable() {
    out_ += "{\\fonttbl";
    for (qsizetype i = 0; i < fonts_.size(); ++i) {
      out_ += "{\\f" + Number(i) + FontKind(hints_[i]) + "\\fcharset0 ";
      QString name = fonts_[i];
      name.remove(u';');
      WriteText(name);
      out_ += ";}";
    }
    out_ += "}\n";
  }

  void WriteColorTable() {
    out_ += "{\\colortbl;";
    for (QRgb rgb : colors_) {
      out_ += "\\red" + Number(qRed(rgb)) + "\\green" + Number(qGreen(rgb)) + "\\blue" +
              Number(qBlue(rgb)) + ';';
    }
    out_ += "}\n";
  }

  // One list definition for each list of the document, all its levels in the list's style, and
  // one override pointing at it: paragraphs name their list by \lsN and their level by \ilvlN.
  void WriteListTables() {
    if (lists_.empty()) return;
    out_ += "{\\*\\listtable\n";
    for (std::size_t n = 0; n < lists_.size(); ++n) {
      const QTextListFormat format = lists_[n]->format();
      const int nfc = NfcOf(format.style());
      out_ += "{\\list\\listtemplateid" + Number(qint64(n) + 1);
      for (int level = 0; level < kListLevels; ++level) {
        out_ += "{\\listlevel\\levelnfc" + Number(nfc) + "\\levelnfcn" + Number(nfc) +
                "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1";
        if (nfc == 23) {
          out_ += "{\\leveltext\\'01";
          WriteText(QString(QChar(BulletOf(format.style()))));
          out_ += ";}{\\levelnumbers;}";
        } else {
          const QString prefix = PrefixOf(format), suffix = SuffixOf(format);
          out_ += "{\\leveltext";
          WriteByte(uchar(std::min<qsizetype>(prefix.size() + suffix.size() + 1, 255)));
          WriteText(prefix);
          WriteByte(uchar(level));
          WriteText(suffix);
          out_ += ";}{\\levelnumbers";
          WriteByte(uchar(std::min<qsizetype>(prefix.size() + 1, 255)));
          out_ += ";}";
        }
        out_ += "\\fi-" + Number(kListIndentTwips) + "\\li" +
                Number(2 * kListIndentTwips * (level + 1)) + "}";
      }
      out_ += "\\listid" + Number(qint64(n) + 1) + "}\n";
    }
    out_ += "}\n{\\*\\listoverridetable";
    for (std::size_t n = 1; n <= lists_.size(); ++n) {
      out_ += "{\\listoverride\\listid" + Number(qint64(n)) + "\\listoverridecount0\\ls" +
              Number(qint64(n)) + "}";
    }
    out_ += "}\n";
  }

  // -- the body

  void WriteRootFrame() {
    QTextFrame* root = document_.rootFrame();
    bool first = true;
    for (auto it = root->begin(); !it.atEnd(); ++it) {
      if (QTextFrame* frame = it.currentFrame()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
          WriteTable(*table);
        } else {
          WriteBlocks(frame->firstCursorPosition().block(), frame->lastCursorPosition().block(),
                      false);
        }
      } else {
        const QTextBlock block = it.currentBlock();
        // Qt keeps an empty paragraph before a table that starts its document; it shows nothing.
        auto next = it;
        ++next;
        const bool holdsTable =
            first && block.length() <= 1 && !next.atEnd() && next.currentFrame() &&
            qobject_cast<QTextTable*>(next.currentFrame());
        if (!holdsTable) {
          WriteBlock(block, false);
          out_ += "\\par\n";
        }
      }
      first = false;
    }
  }

  // The blocks from `first` to `last` as paragraphs, tables among them included.
  void WriteBlocks(QTextBlock first, const QTextBlock& last, bool inTable) {
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
      WriteBlock(block, inTable);
      out_ += "\\par\n";
      if (block == last) break;
    }
  }

  void WriteTable(const QTextTable& table) {
    const int rows = table.rows(), columns = table.columns();
    const QByteArray definition = RowDefinition(table);
    for (int row = 0; row < rows; ++row) {
      out_ += definition;
      for (int column = 0; column < columns; ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (cell.row() != row || cell.column() != column) {
          out_ += "\\pard\\intbl\\cell\n";  // covered by a spanning cell
          continue;
        }
        const QTextBlock last = cell.lastCursorPosition().block();
        for (QTextBlock block = cell.firstCursorPosition().block(); block.isValid();
             block = block.next()) {
          WriteBlock(block, true);
          if (block == last) break;
          out_ += "\\par\n";
        }
        out_ += "\\cell\n";
      }
      out_ += "\\row\n";
    }
    out_ += "\\pard\n";
  }

  // \trowd with the right edge of every cell: fixed widths as they are, relative ones and
  // unconstrained ones shared out of the page width.
  QByteArray RowDefinition(const QTextTable& table) {
    const int columns = table.columns();
    const QList<QTextLength> widths = table.format().columnWidthConstraints();
    QByteArray row = "\\trowd\\trgaph108";
    int edge = 0;
    for (int column = 0; column < columns; ++column) {
      int twips = kTableTwips / std::max(columns, 1);
      if (column < widths.size()) {
        const QTextLength& width = widths[column];
        if (width.type() == QTextLength::FixedLength)
          twips = PixelsToTwips(width.rawValue());
        else if (width.type() == QTextLength::PercentageLength)
          twips = int(std::lround(kTableTwips * width.rawValue() / 100.0));
      }
      edge += std::max(twips, 1);
      row += "\\cellx" + Number(edge);
    }
    return row + '\n';
  }

  void WriteBlock(const QTextBlock& block, bool inTable) {
    const QTextBlockFormat format = block.blockFormat();
    out_ += "\\pard";
    if (inTable) out_ += "\\intbl";
    WriteParagraphFormat(block, format);
    QString href;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat charFormat = fragment.charFormat();
      const QString target = charFormat.isAnchor() ? charFormat.anchorHref() : QString();
      if (target != href) {
        if (!href.isEmpty()) CloseField();
        if (!target.isEmpty()) OpenField(target);
        href = target;
      }
      if (charFormat.isImageFormat()) {
        for (qsizetype i = 0; i < fragment.length(); ++i) WritePicture(charFormat.toImageFormat());
        continue;
      }
      // Each run in a group of its own: readers that do not reset everything at \plain (super-
      // and subscript in some) cannot carry its formatting into the next.
      out_ += '{' + CharFormat(charFormat, true) + ' ';
      WriteText(fragment.text());
      out_ += '}';
    }
    if (!href.isEmpty()) CloseField();
    // The paragraph mark carries the size and font of an empty paragraph.
    if (block.length() <= 1) out_ += CharFormat(block.charFormat(), false) + ' ';
  }

  void WriteParagraphFormat(const QTextBlock& block, const QTextBlockFormat& format) {
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    const bool rightToLeft = format.layoutDirection() == Qt::RightToLeft;
    if (alignment & Qt::AlignJustify) out_ += "\\qj";
    else if (alignment & Qt::AlignHCenter) out_ += "\\qc";
    else if (AlignsRight(alignment, rightToLeft)) out_ += "\\qr";
    if (rightToLeft) out_ += "\\rtlpar";

    QTextList* list = block.textList();
    if (list) {
      const int indent = std::clamp(list->format().indent(), 1, kListLevels);
      out_ += "\\ls" + Number(listNumbers_.value(list)) + "\\ilvl" + Number(indent - 1) +
              "\\fi-" + Number(kListIndentTwips) + "\\li" +
              Number(2 * kListIndentTwips * indent);
    } else {
      const double left = format.leftMargin() + format.indent() * document_.indentWidth();
      WriteTwips("\\li", left);
      WriteTwips("\\fi", format.textIndent());
    }
    WriteTwips("\\ri", format.rightMargin());
    WriteTwips("\\sb", format.topMargin());
    WriteTwips("\\sa", format.bottomMargin());
    switch (format.lineHeightType()) {
      case QTextBlockFormat::ProportionalHeight:
        out_ += "\\sl" + Number(std::lround(format.lineHeight() * 240.0 / 100.0)) + "\\slmult1";
        break;
      case QTextBlockFormat::FixedHeight:
        out_ += "\\sl-" + Number(std::abs(PixelsToTwips(format.lineHeight()))) + "\\slmult0";
        break;
      case QTextBlockFormat::MinimumHeight:
        out_ += "\\sl" + Number(std::abs(PixelsToTwips(format.lineHeight()))) + "\\slmult0";
        break;
      default: break;
    }
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) out_ += "\\pagebb";
    for (const QTextOption::Tab& tab : format.tabPositions()) {
      switch (tab.type) {
        case QTextOption::RightTab: out_ += "\\tqr"; break;
        case QTextOption::CenterTab: out_ += "\\tqc"; break;
        case QTextOption::DelimiterTab: out_ += "\\tqdec"; break;
        default: break;
      }
      out_ += "\\tx" + Number(std::max(PixelsToTwips(tab.position), 0));
    }
    if (list) WriteListText(block, *list);
  }

  // The number or bullet as text, for readers that know no list table. Old-style numbering
  // (\pn) is not written beside the list table: readers that know both let it override the
  // list's own numbers.
  void WriteListText(const QTextBlock& block, const QTextList& list) {
    const QTextListFormat format = list.format();
    out_ += "{\\pntext\\f0 ";
    WriteText(IsBulletStyle(format.style()) ? QString(QChar(BulletOf(format.style())))
                                            : list.itemText(block));
    out_ += "\\tab}";
  }

  void WriteTwips(const char* word, double pixels) {
    const int twips = PixelsToTwips(pixels);
    if (twips != 0) out_ += word + Number(twips);
  }

  // \plain and the words of a character format; super- and subscript only when `vertical`.
  QByteArray CharFormat(const QTextCharFormat& format, bool vertical) {
    QByteArray f = "\\plain";
    const int font = fontIndexes_.value(FamilyOf(format));
    if (font > 0) f += "\\f" + Number(font);
    const qint64 halfPoints = std::lround(PointSizeOf(format) * 2);
    if (halfPoints != 24) f += "\\fs" + Number(std::max<qint64>(halfPoints, 1));
    if (format.fontWeight() > QFont::Medium) f += "\\b";
    if (format.fontItalic()) f += "\\i";
    switch (format.underlineStyle()) {
      case QTextCharFormat::NoUnderline: break;
      case QTextCharFormat::DashUnderline: f += "\\uldash"; break;
      case QTextCharFormat::DotLine: f += "\\uld"; break;
      case QTextCharFormat::DashDotLine: f += "\\uldashd"; break;
      case QTextCharFormat::DashDotDotLine: f += "\\uldashdd"; break;
      case QTextCharFormat::WaveUnderline:
      case QTextCharFormat::SpellCheckUnderline: f += "\\ulwave"; break;
      default: f += "\\ul"; break;
    }
    if (format.fontStrikeOut()) f += "\\strike";
    if (vertical && format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
      f += "\\super";
    if (vertical && format.verticalAlignment() == QTextCharFormat::AlignSubScript) f += "\\sub";
    if (format.fontCapitalization() == QFont::AllUppercase) f += "\\caps";
    if (format.fontCapitalization() == QFont::SmallCaps) f += "\\scaps";
    if (HasColor(format.foreground()))
      f += "\\cf" + Number(ColorIndex(format.foreground().color()));
    if (HasColor(format.background()))
      f += "\\highlight" + Number(ColorIndex(format.background().color()));
    return f;
  }

  void OpenField(const QString& target) {
    out_ += "{\\field{\\*\\fldinst{HYPERLINK \"";
    QString text = target;
    text.replace(u'"', QStringLiteral("%22"));
    WriteText(text);
    out_ += "\"}}{\\fldrslt";
  }

  void CloseField() { out_ += "}}"; }

  void WritePicture(const QTextImageFormat& format) {
    const QVariant resource =
        document_.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image;
    if (resource.userType() == QMetaType::QImage) image = resource.value<QImage>();
    else if (resource.userType() == QMetaType::QByteArray)
      image.loadFromData(resource.toByteArray());
    if (image.isNull()) return;
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return;
    const double width = format.width() > 0 ? format.width() : image.width();
    const double height = format.height() > 0 ? format.height() : image.height();
    out_ += "{\\pict\\pngblip\\picw" + Number(image.width()) + "\\pich" + Number(image.height()) +
            "\\picwgoal" + Number(PixelsToTwips(width)) + "\\pichgoal" +
            Number(PixelsToTwips(height)) + '\n';
    const QByteArray hex = png.toHex();
    for (qsizetype at = 0; at < hex.size(); at += 128) out_ += hex.mid(at, 128) + '\n';
    out_ += '}';
  }

  // Text with RTF's special characters escaped, control characters as \'hh, and the rest beyond
  // ASCII as \uN followed, for readers without Unicode, by its code page 1252 byte or '?'.
  void WriteText(QStringView text) {
    for (QChar qc : text) {
      const char16_t c = qc.unicode();
      switch (c) {
        case u'\\': out_ += "\\\\"; continue;
        case u'{': out_ += "\\{"; continue;
        case u'}': out_ += "\\}"; continue;
        case u'\t': out_ += "\\tab "; continue;
        case u'\n':
        case u'\r':
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator: out_ += "\\line "; continue;
        case QChar::Nbsp: out_ += "\\~"; continue;
        case QChar::SoftHyphen: out_ += "\\-"; continue;
        case 0x2011: out_ += "\\_"; continue;
        default: break;
      }
      if (c >= 0x20 && c < 0x7f) {
        out_ += char(c);
      } else if (c < 0x20 || c == 0x7f) {
        WriteByte(uchar(c));
      } else {
        out_ += "\\u" + Number(c > 32767 ? int(c) - 65536 : int(c));
        if (const auto byte = rtf::UnicodeToCp1252(c)) WriteByte(*byte);
        else out_ += '?';
      }
    }
  }

  void WriteByte(unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += "\\'";
    out_ += kHex[byte >> 4];
    out_ += kHex[byte & 15];
  }

  const QTextDocument& document_;
  const QFont defaultFont_;
  QByteArray out_;
  QStringList fonts_;
  QHash<QString, int> fontIndexes_;
  QList<QFont::StyleHint> hints_;
  QList<QRgb> colors_;
  QHash<QRgb, int> colorIndexes_;
  std::vector<const QTextList*> lists_;
  QHash<const QTextList*, int> listNumbers_;
};

}  // namespace

QByteArray WriteRtf(const QTextDocument& document) { return Writer(document).Run(); }

}  // namespace ks
