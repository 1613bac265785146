// Reading RTF into a QTextDocument or into plain text.
//
// One loop walks the bytes: groups push and pop a state (character and paragraph formatting,
// destination, Unicode skip count) on a bounded stack, control words change the top state or
// the tables, and text bytes collect until the next control word or brace, when they are decoded
// in the code page of the current font. The decoded text goes where the destination says: into
// the document through a sink, into a font name, a list's level text, a field instruction.
// Two sinks share the loop: one builds the QTextDocument, one the plain text.
#include <QBuffer>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "render/RichText.h"
#include "render/RtfCodePages.h"

namespace ks {
namespace {

using rtf::TwipsToPixels;

// Caps on the tables a document's header declares. Entries past them are dropped, so a header
// cannot make the reader hold more than these counts.
constexpr int kMaxFonts = 4096;
constexpr int kMaxColors = 4096;
constexpr int kMaxListDefinitions = 1024;
constexpr int kMaxListOverrides = 4096;
// Levels per list: \ilvl is clamped to 0..8 and \pnlvl to 1..9.
constexpr int kListLevels = 9;
constexpr int kMaxTabStops = 64;
// StartTable sizes a new table from this count, so it never exceeds the column cap.
constexpr int kMaxCellBoundaries = kRtfMaxTableColumns;
// Decoder caches one converter per code page. Past this many distinct code pages it returns null,
// and the bytes are read as code page 1252.
constexpr int kMaxDecoders = 32;
constexpr int kMaxUnicodeSkip = 64;
// The longest font name, list level text, field instruction and list item text kept.
constexpr int kMaxFontName = 256;
constexpr int kMaxLevelText = 64;
constexpr int kMaxFieldInstruction = 4096;
constexpr int kMaxListText = 64;
// Lengths in twips are held within 100 inches either way, font sizes within 1..1638 points.
constexpr int kMaxTwips = 144000;
constexpr int kMaxHalfPoints = 3276;
// \fs with no parameter, or with zero or less, goes back to 24 half-points, which is 12 points.
constexpr int kDefaultHalfPoints = 24;
// Code page 1252 is decoded from the table in RtfCodePages.h, never through a QStringDecoder.
constexpr int kDefaultCodePage = 1252;
// 720 twips is half an inch: 48 pixels at 15 twips per pixel. ReadRtf sets this before reading,
// and \deftab replaces it.
constexpr int kDefaultTabTwips = 720;
// Windows' code page number for the Symbol font's own encoding.
constexpr int kSymbolCodePage = 42;

// Used for every paragraph length. For example, \li200000 becomes 144000, and \fi-200000 becomes
// -144000.
int ClampTwips(int twips) { return std::clamp(twips, -kMaxTwips, kMaxTwips); }

// Where the text of a group goes.
enum class Dest : std::uint8_t {
  Text,              // the document
  Skip,              // nowhere, with everything inside
  Object,            // nowhere, but \result and \shprslt inside show their content
  // The four header destinations take raw text only for what RawByte gives them, such as the ';'
  // that ends an entry. None of it reaches the sink.
  FontTable,
  ColorTable,
  ListTable,
  LevelText,         // \leveltext in the list table
  ListOverrideTable,
  ListText,          // \pntext, \listtext: the number or bullet its writer put before an item
  Numbering,         // \pn: old-style paragraph numbering
  NumberingBefore,   // \pntxtb
  NumberingAfter,    // \pntxta
  FieldInstruction,  // \fldinst
  Picture,
};

// The character formatting a group carries. DocumentSink::Text compares it whole, href included,
// and starts a new run only when some field differs.
struct CharState {
  int font = -1;  // -1: the default font (\deff)
  int halfPoints = kDefaultHalfPoints;
  int foreground = 0;  // colour table indexes; 0: none
  int background = 0;
  QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
  QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
  QFont::Capitalization caps = QFont::MixedCase;
  bool bold = false;
  bool italic = false;
  bool strike = false;
  bool hidden = false;
  QString href;  // kept by \plain: it belongs to the field, not to the formatting
  bool operator==(const CharState&) const = default;
};

// Old-style numbering (\pn) of a paragraph.
struct Numbering {
  QTextListFormat::Style style = QTextListFormat::ListStyleUndefined;
  int level = 1;
  QString before, after;
};

// Paragraph properties, reset by \pard. Sinks read them at \par, \cell or the document's end, so
// the last value set before the paragraph ends is the one that applies.
struct ParaState {
  Qt::Alignment alignment = Qt::AlignLeft;
  int left = 0, right = 0, firstLine = 0, before = 0, after = 0;  // twips
  // \sl in twips. With lineMultiple it counts 240ths of a line instead. A negative value means an
  // exact height (see BlockFormat).
  int lineSpacing = 0;
  bool lineMultiple = false;
  bool rightToLeft = false;
  bool inTable = false;
  bool pageBreakBefore = false;
  QList<QTextOption::Tab> tabs;
  // Set by \tqr, \tqc or \tqdec for the next \tx only. \tx and \tb both reset it to a left tab.
  QTextOption::TabType nextTabType = QTextOption::LeftTab;
  QChar nextTabDelimiter;
  int listOverride = 0;  // \ls
  int listLevel = 0;     // \ilvl
  Numbering numbering;
};

// The unit pushed onto the reader's stack for each group; closing the group restores the copy
// pushed before it.
struct State {
  CharState chars;
  ParaState para;
  Dest dest = Dest::Text;
  // Only the group that set the destination ends it. Without this flag, a nested group that
  // inherits the font table would commit an entry when it closes.
  bool ownsDest = false;  // the destination was set in this group, not inherited
  int unicodeSkip = 1;    // \uc
};

// codePage starts as 1252 here, but each \f in the font table resets it to the document's code
// page.
struct Font {
  QString family;
  QFont::StyleHint hint = QFont::AnyStyle;
  int codePage = kDefaultCodePage;
  bool symbolCharset = false;  // \fcharset2: the font's own characters, not a code page
};

// nfc keeps \levelnfc as given, and NfcStyle maps it to a list style.
struct ListLevel {
  int nfc = 0;  // \levelnfc
  QString text;  // \leveltext without its length byte
};

// Found by \listid through Reader::listIndexes_. levels holds at most kListLevels entries.
struct ListDefinition {
  int id = 0;
  std::vector<ListLevel> levels;
};

// A paragraph's place in a list, as the sinks need it.
struct ListItem {
  QTextListFormat::Style style = QTextListFormat::ListStyleUndefined;
  int key = 0;    // the \ls number; -1 for old-style numbering
  int level = 0;  // 0-based
  QString prefix, suffix;
  bool IsItem() const { return style != QTextListFormat::ListStyleUndefined; }
};

// What the document sink needs of the tables the reader builds.
struct Tables {
  QHash<int, Font> fonts;
  int defaultFont = 0;
  // Entry 0 is the first entry of the colour table. FindColor never returns it, because index 0
  // means the automatic colour.
  std::vector<std::optional<QColor>> colors;
  std::vector<int> cellBoundaries;  // \cellx of the current row definition
};

// A negative number means the document's default font. A number missing from the table gives null;
// CharFormat then sets no family, and CodePage falls back to the document's code page.
const Font* FindFont(const Tables& tables, int number) {
  auto it = tables.fonts.constFind(number < 0 ? tables.defaultFont : number);
  return it == tables.fonts.constEnd() ? nullptr : &*it;
}

// Returns none for index 0, for indexes past the table, and for entries written without components
// (the automatic colour).
std::optional<QColor> FindColor(const Tables& tables, int index) {
  if (index <= 0 || index >= int(tables.colors.size())) return std::nullopt;
  return tables.colors[std::size_t(index)];
}

// Text that QTextCursor::insertText would take for structure (paragraph and frame marks, object
// places) is replaced: breaks by line breaks, the rest by the replacement character.
QString Sanitized(QString text) {
  for (QChar& c : text) {
    switch (c.unicode()) {
      case u'\n':
      case u'\r':
      case QChar::ParagraphSeparator: c = QChar::LineSeparator; break;
      case 0xfdd0:  // QTextBeginningOfFrame
      case 0xfdd1:  // QTextEndOfFrame
      case QChar::ObjectReplacementCharacter: c = QChar::ReplacementCharacter; break;
      default: break;
    }
  }
  return text;
}

// Bullet styles take no number prefix or suffix in FinishBlock.
bool IsBullet(QTextListFormat::Style style) {
  return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
         style == QTextListFormat::ListSquare;
}

// The list style a bullet character stands for.
QTextListFormat::Style BulletStyle(const QString& bullet) {
  for (QChar c : bullet) {
    switch (c.unicode()) {
      case u'o':
      case 0x25cb:  // white circle
      case 0x25e6:  // white bullet
        return QTextListFormat::ListCircle;
      case 0x25aa:  // small black square
      case 0x25a0:  // black square
      case 0x00a7:  // the square of the Wingdings font, read as code page 1252
      case 0xf0a7:  // the same in the symbol fonts' private use area
        return QTextListFormat::ListSquare;
      case u' ':
      case u'\t':
        continue;
      default:
        return QTextListFormat::ListDisc;
    }
  }
  return QTextListFormat::ListDisc;
}

// The list style of a \levelnfc number format.
QTextListFormat::Style NfcStyle(int nfc, const QString& levelText) {
  switch (nfc) {
    case 1: return QTextListFormat::ListUpperRoman;
    case 2: return QTextListFormat::ListLowerRoman;
    case 3: return QTextListFormat::ListUpperAlpha;
    case 4: return QTextListFormat::ListLowerAlpha;
    case 23: return BulletStyle(levelText);
    case 255: return QTextListFormat::ListStyleUndefined;  // no number
    default: return QTextListFormat::ListDecimal;
  }
}

// A number format's text around the level's own number: "%1." is prefix "" and suffix ".".
// Placeholders are the characters below 9 (the level indexes).
void SplitLevelText(const QString& text, QString& prefix, QString& suffix) {
  qsizetype first = -1, last = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].unicode() < 9) {
      if (first < 0) first = i;
      last = i;
    }
  }
  if (first < 0) return;
  prefix = text.left(first);
  suffix = text.mid(last + 1);
}

// The list item that the text a writer put before a paragraph (\pntext, \listtext) shows,
// for paragraphs whose list is described nowhere else.
ListItem GuessListItem(const QString& listText) {
  const QString text = listText.trimmed();
  ListItem item;
  // Guessed items share key -1 with old-style numbering, so they join and end the same lists.
  item.key = -1;
  if (text.isEmpty()) return item;
  const QChar last = text.back();
  bool digits = text.size() > 1 && (last == u'.' || last == u')');
  for (qsizetype i = 0; digits && i + 1 < text.size(); ++i) digits = text[i].isDigit();
  if (digits) {
    item.style = QTextListFormat::ListDecimal;
    item.suffix = last;
  } else if (text.size() == 1) {
    item.style = BulletStyle(text);
  }
  return item;
}

// ---------------------------------------------------------------------------------------------
// Sinks: where the text of the document goes.

class Sink {
 public:
  virtual ~Sink() = default;
  virtual void Text(const QString& text, const State& state) = 0;
  // The number or bullet text its writer put before a list item.
  virtual void ListText(const QString& text, const State& state) = 0;
  virtual void Picture(const QImage& image, QSizeF size, const State& state) = 0;
  // item is the paragraph's list membership as ListItemOf works it out at the moment the paragraph
  // ends.
  virtual void EndParagraph(const State& state, const ListItem& item) = 0;
  // A page or section break: ends the paragraph only when it holds something.
  virtual void SoftBreak(const State& state, const ListItem& item) = 0;
  virtual void EndCell(const State& state, const ListItem& item) = 0;
  virtual void EndRow(const State& state) = 0;
  // Called once: when the document's outermost group closes, or at the end of truncated input.
  virtual void Finish(const State& state, const ListItem& item) = 0;
};

// Builds the QTextDocument. Paragraph breaks are made when the next paragraph's content
// arrives, so the final \par of a document makes no empty paragraph at its end.
class DocumentSink final : public Sink {
 public:
  // The cursor starts at the beginning of the document, which ReadRtf has just cleared.
  DocumentSink(QTextDocument& document, const Tables& tables)
      : document_(document), tables_(tables), cursor_(&document) {}

  // Text collects in run_ for as long as the formatting stays the same, so a stretch of equally
  // formatted text becomes one insertText call.
  void Text(const QString& text, const State& state) override {
    BeginContent(state.para.inTable);
    if (!(runState_ == state.chars)) {
      FlushRun();
      runState_ = state.chars;
    }
    run_ += text;
    hasContent_ = true;
  }

  // Ignored: the document's lists draw their own numbers, and the writer's number text would show
  // them twice.
  void ListText(const QString&, const State&) override {}

  // Each image is added as a resource under a new name, "rtf-picture:1" for the first and so on,
  // and inserted at the size it is shown at.
  void Picture(const QImage& image, QSizeF size, const State& state) override {
    BeginContent(state.para.inTable);
    FlushRun();
    const QString name = QStringLiteral("rtf-picture:%1").arg(++pictures_);
    document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    // The picture takes the surrounding text's formatting, including a link.
    format.merge(CharFormat(state.chars));
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    cursor_.insertImage(format);
    hasContent_ = true;
  }

  // The current block gets its formats now. The new block is made only when the next paragraph's
  // content arrives (BreakIfPending).
  void EndParagraph(const State& state, const ListItem& item) override {
    BeginContent(state.para.inTable);
    FinishBlock(state, item);
    pendingBreak_ = true;
  }

  void SoftBreak(const State& state, const ListItem& item) override {
    if (hasContent_) EndParagraph(state, item);
  }

  // When BeginContent could not start a table because the cell cap was reached, table_ stays null
  // and the cell's end becomes a tab.
  void EndCell(const State& state, const ListItem& item) override {
    if (!tableFull_) {
      BeginContent(true);
      if (table_) {
        FinishBlock(state, item);
        NextCell();
        return;
      }
    }
    // Past the table limit a cell's end is a tab in a paragraph.
    Text(QStringLiteral("\t"), state);
  }

  // Marks the row done so that the next table content starts a new row through NewRow. A row end
  // outside any table does nothing.
  void EndRow(const State& state) override {
    if (tableFull_) {
      EndParagraph(state, {});
      return;
    }
    if (!table_) return;
    FlushRun();
    rowDone_ = true;
    // The last cell's FinishBlock already formatted its block, and no block break is wanted inside
    // the table.
    pendingBreak_ = false;
  }

  // A last paragraph that ended with \par or \row is already formatted. Only a paragraph left open
  // at the end gets its format here. TrimRows then drops rows made ahead.
  void Finish(const State& state, const ListItem& item) override {
    FlushRun();
    if (!pendingBreak_ && !rowDone_) FinishBlock(state, item);
    TrimRows();
  }

 private:
  // Makes the place for the content of the current paragraph: a new paragraph after a break, a
  // table when a table paragraph starts, a new row after a row's end, the paragraph after a table
  // when a paragraph outside it starts.
  void BeginContent(bool inTable) {
    // A table paragraph starts a table, starts a new row after a row's end, or continues the
    // current cell. When the cell cap stops StartTable or NewRow, table_ is null and the paragraph
    // is placed as an ordinary one.
    if (inTable && !tableFull_) {
      if (!table_) {
        StartTable();
        if (table_) return;
      } else if (rowDone_) {
        NewRow();
        if (table_) return;
      } else {
        EnterCell();
        return;
      }
    }
    // The first paragraph outside a table goes into the block that follows the table, with no
    // extra break.
    if (table_) {
      EndTable();
      return;
    }
    BreakIfPending();
  }

  void BreakIfPending() {
    if (!pendingBreak_) return;
    FlushRun();
    // A fresh format: the new block must not join the list of the one before.
    cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
    pendingBreak_ = false;
  }

  // Columns come from the current row definition's \cellx count, clamped to
  // 1..kRtfMaxTableColumns. Example: \cellx1440\cellx4320 gives two columns of 96 and 192 pixels
  // (1440/15 and 2880/15).
  void StartTable() {
    FlushRun();
    const int columns =
        std::clamp(int(tables_.cellBoundaries.size()), 1, kRtfMaxTableColumns);
    // Once set, tableFull_ stays set for the rest of the document, so every later table is read as
    // paragraphs with tabs.
    if (cells_ + columns > kRtfMaxTableCells) {
      tableFull_ = true;
      return;
    }
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    // This only fails when the row defines no boundaries: the count is already capped at the
    // column limit, so one column is made with no width constraint.
    if (int(tables_.cellBoundaries.size()) == columns) {
      QList<QTextLength> widths;
      int left = 0;
      for (int right : tables_.cellBoundaries) {
        widths.append(QTextLength(QTextLength::FixedLength,
                                  TwipsToPixels(std::max(right - left, 0))));
        // Boundaries out of order give a zero-width column rather than a negative one.
        left = std::max(left, right);
      }
      format.setColumnWidthConstraints(widths);
    }
    // At a pending break the table follows the paragraph before: Qt ends that paragraph itself.
    table_ = cursor_.insertTable(1, columns, format);
    // cells_ counts every cell reached in all tables against kRtfMaxTableCells. Spare rows made
    // ahead are counted only when a row reaches them.
    cells_ += columns;
    row_ = 0;
    column_ = 0;
    pendingBreak_ = false;
    rowDone_ = false;
    hasContent_ = false;
  }

  // Moves to the next row, growing the table when that row does not exist yet. The cell cap is
  // checked before the row is used.
  void NewRow() {
    const int columns = table_->columns();
    if (cells_ + columns > kRtfMaxTableCells) {
      tableFull_ = true;
      EndTable();
      return;
    }
    ++row_;
    if (row_ >= table_->rows()) {
      // Rows come in batches as large as the table so far: every change to a table's rows costs
      // Qt a pass over all its cells.
      const int spare = std::clamp((kRtfMaxTableCells - cells_) / columns, 1, table_->rows());
      table_->appendRows(spare);
    }
    cells_ += columns;
    column_ = 0;
    cursor_ = table_->cellAt(row_, 0).firstCursorPosition();
    rowDone_ = false;
    pendingBreak_ = false;
    hasContent_ = false;
  }

  // Past the last column the cursor stays where it was. EnterCell decides what the next cell's
  // content does.
  void NextCell() {
    pendingBreak_ = false;
    hasContent_ = false;
    ++column_;
    if (column_ < table_->columns()) cursor_ = table_->cellAt(row_, column_).firstCursorPosition();
  }

  // Content for the current cell: past the last column the table grows by one, and when it may
  // not grow, the row's further cells go on as paragraphs of its last cell.
  void EnterCell() {
    // Inside the table's columns, the content either continues the cell or, after a \par, starts a
    // new paragraph in it.
    if (column_ < table_->columns()) {
      BreakIfPending();
      return;
    }
    // A new column adds a cell to every row, including spare rows, so cells_ grows by the row
    // count. Example: 8 rows make a new column cost 8 cells.
    if (table_->columns() < kRtfMaxTableColumns && cells_ + table_->rows() <= kRtfMaxTableCells) {
      table_->appendColumns(1);
      cells_ += table_->rows();
      cursor_ = table_->cellAt(row_, column_).firstCursorPosition();
      pendingBreak_ = false;
      return;
    }
    // The table may not grow, so the row's further cells become new paragraphs in its last cell.
    column_ = table_->columns() - 1;
    pendingBreak_ = true;
    BreakIfPending();
  }

  // The rows made ahead and never reached.
  void TrimRows() {
    if (table_ && row_ + 1 < table_->rows())
      table_->removeRows(row_ + 1, table_->rows() - row_ - 1);
  }

  // Moves the cursor to the block after the table, where the next non-table content goes, and
  // clears all the table's row and cell state.
  void EndTable() {
    FlushRun();
    TrimRows();
    cursor_ = table_->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    table_ = nullptr;
    pendingBreak_ = false;
    rowDone_ = false;
    hasContent_ = false;
  }

  // Sanitized keeps characters in the text from being taken for paragraph or frame marks by
  // insertText.
  void FlushRun() {
    if (run_.isEmpty()) return;
    cursor_.insertText(Sanitized(run_), CharFormat(runState_));
    run_.clear();
  }

  // Only properties that differ from the defaults are set; the size is always set. Example:
  // halfPoints 24 gives 12.0 points. An unknown font sets no family or style hint.
  QTextCharFormat CharFormat(const CharState& chars) const {
    QTextCharFormat format;
    if (const Font* font = FindFont(tables_, chars.font)) {
      if (!font->family.isEmpty()) format.setFontFamilies(QStringList{font->family});
      if (font->hint != QFont::AnyStyle) format.setFontStyleHint(font->hint);
    }
    format.setFontPointSize(chars.halfPoints / 2.0);
    if (chars.bold) format.setFontWeight(QFont::Bold);
    if (chars.italic) format.setFontItalic(true);
    if (chars.underline != QTextCharFormat::NoUnderline) format.setUnderlineStyle(chars.underline);
    if (chars.strike) format.setFontStrikeOut(true);
    if (chars.vertical != QTextCharFormat::AlignNormal) format.setVerticalAlignment(chars.vertical);
    if (chars.caps != QFont::MixedCase) format.setFontCapitalization(chars.caps);
    if (auto color = FindColor(tables_, chars.foreground)) format.setForeground(*color);
    if (auto color = FindColor(tables_, chars.background)) format.setBackground(*color);
    if (!chars.href.isEmpty()) {
      format.setAnchor(true);
      format.setAnchorHref(chars.href);
    }
    return format;
  }

  // Negative left, right, before and after values become zero. The first-line indent may stay
  // negative, which gives a hanging indent.
  static QTextBlockFormat BlockFormat(const ParaState& para, bool listItem) {
    QTextBlockFormat format;
    // RTF's left and right are the page's, in right-to-left paragraphs too.
    format.setAlignment(para.rightToLeft && (para.alignment & (Qt::AlignLeft | Qt::AlignRight))
                            ? para.alignment | Qt::AlignAbsolute
                            : para.alignment);
    // A list draws its own indent and hanging number; the paragraph's are those of the list.
    if (!listItem) {
      format.setLeftMargin(TwipsToPixels(std::max(para.left, 0)));
      format.setTextIndent(TwipsToPixels(para.firstLine));
    }
    format.setRightMargin(TwipsToPixels(std::max(para.right, 0)));
    format.setTopMargin(TwipsToPixels(std::max(para.before, 0)));
    format.setBottomMargin(TwipsToPixels(std::max(para.after, 0)));
    if (para.lineSpacing != 0) {
      if (para.lineMultiple) {
        // Examples: \sl360\slmult1 gives 360 * 100 / 240 = 150 percent. \sl240 gives a minimum
        // height of 16 pixels, and \sl-240 an exact height of 16 pixels.
        format.setLineHeight(std::max(para.lineSpacing, 1) * 100.0 / 240.0,
                             QTextBlockFormat::ProportionalHeight);
      } else if (para.lineSpacing > 0) {
        format.setLineHeight(TwipsToPixels(para.lineSpacing), QTextBlockFormat::MinimumHeight);
      } else {
        format.setLineHeight(TwipsToPixels(-para.lineSpacing), QTextBlockFormat::FixedHeight);
      }
    }
    if (para.rightToLeft) format.setLayoutDirection(Qt::RightToLeft);
    if (para.pageBreakBefore) format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (!para.tabs.isEmpty()) format.setTabPositions(para.tabs);
    return format;
  }

  // Formats the current block, then places it in a list. Lists are kept per (key, level) so that
  // items of one list across other paragraphs join the same QTextList.
  void FinishBlock(const State& state, const ListItem& item) {
    FlushRun();
    cursor_.setBlockFormat(BlockFormat(state.para, item.IsItem()));
    cursor_.setBlockCharFormat(CharFormat(state.chars));
    hasContent_ = false;
    if (!item.IsItem()) {
      // Old-style numbering starts again after a paragraph outside the list.
      EraseLists(-1, INT_MIN);
      return;
    }
    // A deeper level starts again after an item of a higher one.
    EraseLists(item.key, item.level + 1);
    QTextListFormat format;
    format.setStyle(item.style);
    format.setIndent(item.level + 1);
    if (!IsBullet(item.style)) {
      if (!item.prefix.isEmpty()) format.setNumberPrefix(item.prefix);
      // "." is QTextListFormat's default suffix, so only other suffixes need setting.
      if (item.suffix != QStringLiteral(".")) format.setNumberSuffix(item.suffix);
    }
    const std::pair key(item.key, item.level);
    auto it = lists_.find(key);
    // A different format at the same key and level, such as a change of number style, starts a new
    // list that replaces the map entry.
    if (it != lists_.end() && it->second->format() == format) {
      it->second->add(cursor_.block());
    } else {
      lists_[key] = cursor_.createList(format);
    }
  }

  // Forgets the lists of `key` from `level` on.
  void EraseLists(int key, int level) {
    // The map is ordered by (key, level), so this range holds exactly the entries of `key` at
    // `level` and above.
    lists_.erase(lists_.lower_bound({key, level}), lists_.lower_bound({key, INT_MAX}));
  }

  QTextDocument& document_;
  const Tables& tables_;
  QTextCursor cursor_;
  // Text not yet inserted, all in the format runState_.
  QString run_;
  CharState runState_;
  // The current paragraph has ended, but its next block is not made yet.
  bool pendingBreak_ = false;
  // Whether the current paragraph holds text or a picture. SoftBreak uses it to avoid making empty
  // paragraphs.
  bool hasContent_ = false;
  std::map<std::pair<int, int>, QTextList*> lists_;
  QTextTable* table_ = nullptr;
  // The position in table_ of the cell being filled.
  int row_ = 0, column_ = 0;
  bool rowDone_ = false;
  int cells_ = 0;
  bool tableFull_ = false;
  int pictures_ = 0;
};

// Collects the text. Separators wait for the content after them, so that trailing breaks and
// the empty cells at the end of a row add nothing.
class PlainTextSink final : public Sink {
 public:
  // Separators still pending are never added, so trailing paragraph ends and row ends leave
  // nothing at the end.
  QString Result() const { return text_; }

  // Pending separators are written only now that content follows them. Line separators from \line
  // become '\n'.
  void Text(const QString& text, const State&) override {
    text_ += pending_;
    pending_.clear();
    for (QChar c : text) text_ += c == QChar::LineSeparator ? QChar(u'\n') : c;
    hasContent_ = true;
  }
  void ListText(const QString& text, const State& state) override { Text(text, state); }
  void Picture(const QImage&, QSizeF, const State&) override {}
  // Ends pile up in pending_, so empty paragraphs between pieces of content still give blank
  // lines.
  void EndParagraph(const State&, const ListItem&) override {
    pending_ += u'\n';
    hasContent_ = false;
  }
  void SoftBreak(const State& state, const ListItem& item) override {
    if (hasContent_) EndParagraph(state, item);
  }
  void EndCell(const State&, const ListItem&) override {
    pending_ += u'\t';
    hasContent_ = false;
  }
  // Replaces whatever is pending, so the tabs of a row's trailing empty cells are dropped.
  // Example: "a\cell b\cell\row c" gives "a\tb\nc".
  void EndRow(const State&) override {
    pending_ = QStringLiteral("\n");
    hasContent_ = false;
  }
  void Finish(const State&, const ListItem&) override {}

 private:
  QString text_;
  QString pending_;
  bool hasContent_ = false;
};

// ---------------------------------------------------------------------------------------------
// Control words.

enum class Word : std::uint8_t {
  // destinations
  fonttbl, colortbl, stylesheet, info, listtable, listoverridetable, listtext, pntext, pn,
  pntxtb, pntxta, leveltext, levelnumbers, listname, field, fldinst, fldrslt, pict, object,
  result, shp, shpinst, shptxt, sp, shprslt, shppict, nonshppict, header, headerl, headerr,
  headerf, footer, footerl, footerr, footerf, footnote, annotation, xe, tc, txe, rxe,
  nonesttables, revtbl, filetbl, pnseclvl, do_, bkmkstart, bkmkend, generator, ftnsep, ftnsepc,
  ftncn, aftnsep, aftnsepc, aftncn, template_, comment, fldtype,
  // document
  rtf, ansi, mac, pc, pca, ansicpg, deff, deftab, uc, u,
  // font and colour tables
  f, fnil, froman, fswiss, fmodern, fscript, fdecor, ftech, fbidi, fcharset, cpg, red, green,
  blue,
  // list table
  list_, listlevel, levelnfc, levelnfcn, listid, listoverride, ls, ilvl,
  // old-style numbering
  pnlvl, pnlvlblt, pnlvlbody, pnlvlcont, pndec, pnucltr, pnlcltr, pnucrm, pnlcrm, pnord,
  pncard, pnordt,
  // character formatting
  plain, fs, b, i, ul, uld, uldash, uldashd, uldashdd, uldb, ulth, ulw, ulwave, ulhwave,
  ululdbwave, ulthd, ulthdash, ulldash, ulnone, strike, striked, super, sub, nosupersub, up,
  dn, cf, cb, highlight, chcbpat, caps, scaps, v,
  // paragraph formatting
  pard, ql, qr, qc, qj, qd, li, ri, lin, rin, fi, sb, sa, sl, slmult, rtlpar, ltrpar, intbl,
  pagebb, tx, tqr, tqc, tqdec, tb,
  // tables
  trowd, cellx, cell, row, nestcell, nestrow,
  // breaks and special characters
  par, line, tab, page, sect, emdash, endash, bullet, lquote, rquote, ldblquote, rdblquote,
  emspace, enspace, qmspace, zwj, zwnj, ltrmark, rtlmark,
  // pictures
  pngblip, jpegblip, picw, pich, picwgoal, pichgoal, picscalex, picscaley, bin,
};

// One entry of kWords, pairing a control word's spelling with its Word value.
struct WordEntry {
  std::string_view name;
  Word word;
};

// Sorted by name for the binary search in FindWord.
constexpr WordEntry kWords[] = {
    {"aftncn", Word::aftncn}, {"aftnsep", Word::aftnsep}, {"aftnsepc", Word::aftnsepc},
    {"annotation", Word::annotation}, {"ansi", Word::ansi}, {"ansicpg", Word::ansicpg},
    {"b", Word::b}, {"bin", Word::bin}, {"bkmkend", Word::bkmkend},
    {"bkmkstart", Word::bkmkstart}, {"blue", Word::blue}, {"bullet", Word::bullet},
    {"caps", Word::caps}, {"cb", Word::cb}, {"cell", Word::cell}, {"cellx", Word::cellx},
    {"cf", Word::cf}, {"chcbpat", Word::chcbpat}, {"colortbl", Word::colortbl},
    {"comment", Word::comment}, {"cpg", Word::cpg}, {"deff", Word::deff},
    {"deftab", Word::deftab}, {"dn", Word::dn}, {"do", Word::do_}, {"emdash", Word::emdash},
    {"emspace", Word::emspace}, {"endash", Word::endash}, {"enspace", Word::enspace},
    {"f", Word::f}, {"fbidi", Word::fbidi}, {"fcharset", Word::fcharset},
    {"fdecor", Word::fdecor}, {"fi", Word::fi}, {"field", Word::field},
    {"filetbl", Word::filetbl}, {"fldinst", Word::fldinst}, {"fldrslt", Word::fldrslt},
    {"fldtype", Word::fldtype}, {"fmodern", Word::fmodern}, {"fnil", Word::fnil},
    {"fonttbl", Word::fonttbl}, {"footer", Word::footer}, {"footerf", Word::footerf},
    {"footerl", Word::footerl}, {"footerr", Word::footerr}, {"footnote", Word::footnote},
    {"froman", Word::froman}, {"fs", Word::fs}, {"fscript", Word::fscript},
    {"fswiss", Word::fswiss}, {"ftech", Word::ftech}, {"ftncn", Word::ftncn},
    {"ftnsep", Word::ftnsep}, {"ftnsepc", Word::ftnsepc}, {"generator", Word::generator},
    {"green", Word::green}, {"header", Word::header}, {"headerf", Word::headerf},
    {"headerl", Word::headerl}, {"headerr", Word::headerr}, {"highlight", Word::highlight},
    {"i", Word::i}, {"ilvl", Word::ilvl}, {"info", Word::info}, {"intbl", Word::intbl},
    {"jpegblip", Word::jpegblip}, {"ldblquote", Word::ldblquote},
    {"levelnfc", Word::levelnfc}, {"levelnfcn", Word::levelnfcn},
    {"levelnumbers", Word::levelnumbers}, {"leveltext", Word::leveltext}, {"li", Word::li},
    {"lin", Word::lin}, {"line", Word::line}, {"list", Word::list_}, {"listid", Word::listid},
    {"listlevel", Word::listlevel}, {"listname", Word::listname},
    {"listoverride", Word::listoverride}, {"listoverridetable", Word::listoverridetable},
    {"listtable", Word::listtable}, {"listtext", Word::listtext}, {"lquote", Word::lquote},
    {"ls", Word::ls}, {"ltrmark", Word::ltrmark}, {"ltrpar", Word::ltrpar}, {"mac", Word::mac},
    {"nestcell", Word::nestcell}, {"nestrow", Word::nestrow},
    {"nonesttables", Word::nonesttables}, {"nonshppict", Word::nonshppict},
    {"nosupersub", Word::nosupersub}, {"object", Word::object}, {"page", Word::page},
    {"pagebb", Word::pagebb}, {"par", Word::par}, {"pard", Word::pard}, {"pc", Word::pc},
    {"pca", Word::pca}, {"pich", Word::pich}, {"pichgoal", Word::pichgoal},
    {"picscalex", Word::picscalex}, {"picscaley", Word::picscaley}, {"pict", Word::pict},
    {"picw", Word::picw}, {"picwgoal", Word::picwgoal}, {"plain", Word::plain},
    {"pn", Word::pn}, {"pncard", Word::pncard}, {"pndec", Word::pndec},
    {"pngblip", Word::pngblip}, {"pnlcltr", Word::pnlcltr}, {"pnlcrm", Word::pnlcrm},
    {"pnlvl", Word::pnlvl}, {"pnlvlblt", Word::pnlvlblt}, {"pnlvlbody", Word::pnlvlbody},
    {"pnlvlcont", Word::pnlvlcont}, {"pnord", Word::pnord}, {"pnordt", Word::pnordt},
    {"pnseclvl", Word::pnseclvl}, {"pntext", Word::pntext}, {"pntxta", Word::pntxta},
    {"pntxtb", Word::pntxtb}, {"pnucltr", Word::pnucltr}, {"pnucrm", Word::pnucrm},
    {"qc", Word::qc}, {"qd", Word::qd}, {"qj", Word::qj}, {"ql", Word::ql},
    {"qmspace", Word::qmspace}, {"qr", Word::qr}, {"rdblquote", Word::rdblquote},
    {"red", Word::red}, {"result", Word::result}, {"revtbl", Word::revtbl}, {"ri", Word::ri},
    {"rin", Word::rin}, {"row", Word::row}, {"rquote", Word::rquote}, {"rtf", Word::rtf},
    {"rtlmark", Word::rtlmark}, {"rtlpar", Word::rtlpar}, {"rxe", Word::rxe},
    {"sa", Word::sa}, {"sb", Word::sb}, {"scaps", Word::scaps}, {"sect", Word::sect},
    {"shp", Word::shp}, {"shpinst", Word::shpinst}, {"shppict", Word::shppict},
    {"shprslt", Word::shprslt}, {"shptxt", Word::shptxt},
    {"sl", Word::sl}, {"slmult", Word::slmult}, {"sp", Word::sp}, {"strike", Word::strike},
    {"striked", Word::striked}, {"stylesheet", Word::stylesheet}, {"sub", Word::sub},
    {"super", Word::super}, {"tab", Word::tab}, {"tb", Word::tb}, {"tc", Word::tc},
    {"template", Word::template_}, {"tqc", Word::tqc}, {"tqdec", Word::tqdec},
    {"tqr", Word::tqr}, {"trowd", Word::trowd}, {"tx", Word::tx}, {"txe", Word::txe},
    {"u", Word::u}, {"uc", Word::uc}, {"ul", Word::ul}, {"uld", Word::uld},
    {"uldash", Word::uldash}, {"uldashd", Word::uldashd}, {"uldashdd", Word::uldashdd},
    {"uldb", Word::uldb}, {"ulhwave", Word::ulhwave}, {"ulldash", Word::ulldash},
    {"ulnone", Word::ulnone}, {"ulth", Word::ulth}, {"ulthd", Word::ulthd},
    {"ulthdash", Word::ulthdash}, {"ululdbwave", Word::ululdbwave}, {"ulw", Word::ulw},
    {"ulwave", Word::ulwave}, {"up", Word::up}, {"v", Word::v}, {"xe", Word::xe},
    {"zwj", Word::zwj}, {"zwnj", Word::zwnj},
};

// Checked at compile time: an entry out of order, or listed twice, fails the build, because the
// binary search in FindWord needs strict order.
constexpr bool WordsSorted() {
  for (std::size_t i = 1; i < std::size(kWords); ++i)
    if (!(kWords[i - 1].name < kWords[i].name)) return false;
  return true;
}
static_assert(WordsSorted(), "kWords must be sorted by name");

// A binary search over kWords. A name not in the table gives nullopt, and ControlWord then treats
// the word as unknown.
std::optional<Word> FindWord(std::string_view name) {
  const auto it =
      std::lower_bound(std::begin(kWords), std::end(kWords), name,
                       [](const WordEntry& e, std::string_view n) { return e.name < n; });
  if (it == std::end(kWords) || it->name != name) return std::nullopt;
  return it->word;
}

// Characters that control words and symbols stand for.
std::optional<char16_t> SpecialCharacter(Word word) {
  switch (word) {
    case Word::tab: return u'\t';
    case Word::line: return QChar::LineSeparator;
    case Word::emdash: return 0x2014;
    case Word::endash: return 0x2013;
    case Word::bullet: return 0x2022;
    case Word::lquote: return 0x2018;
    case Word::rquote: return 0x2019;
    case Word::ldblquote: return 0x201c;
    case Word::rdblquote: return 0x201d;
    case Word::emspace: return 0x2003;
    case Word::enspace: return 0x2002;
    case Word::qmspace: return 0x2005;
    case Word::zwj: return 0x200d;
    case Word::zwnj: return 0x200c;
    case Word::ltrmark: return 0x200e;
    case Word::rtlmark: return 0x200f;
    default: return std::nullopt;
  }
}

// The Windows code page of an \fcharset value; 0 for the document's own.
int CharsetCodePage(int charset) {
  switch (charset) {
    case 0: return 1252;
    case 2: return 1252;  // symbol fonts: their bytes as they are, unless the font is Symbol
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
  }
}

// The Symbol font's characters where they differ from their byte: the Greek letters and the
// signs its documents use most.
char16_t SymbolToUnicode(unsigned char byte) {
  static constexpr char16_t kLetters[26] = {
      0x391, 0x392, 0x3a7, 0x394, 0x395, 0x3a6, 0x393, 0x397, 0x399, 0x3d1, 0x39a, 0x39b, 0x39c,
      0x39d, 0x39f, 0x3a0, 0x398, 0x3a1, 0x3a3, 0x3a4, 0x3a5, 0x3c2, 0x3a9, 0x39e, 0x3a8, 0x396};
  static constexpr char16_t kSmall[26] = {
      0x3b1, 0x3b2, 0x3c7, 0x3b4, 0x3b5, 0x3c6, 0x3b3, 0x3b7, 0x3b9, 0x3d5, 0x3ba, 0x3bb, 0x3bc,
      0x3bd, 0x3bf, 0x3c0, 0x3b8, 0x3c1, 0x3c3, 0x3c4, 0x3c5, 0x3d6, 0x3c9, 0x3be, 0x3c8, 0x3b6};
  static constexpr std::pair<unsigned char, char16_t> kSigns[] = {
      {0x22, 0x2200}, {0x24, 0x2203}, {0x27, 0x220b}, {0x2a, 0x2217}, {0x2d, 0x2212},
      {0x40, 0x2245}, {0x5c, 0x2234}, {0x5e, 0x22a5}, {0x7e, 0x223c}, {0xa3, 0x2264},
      {0xa5, 0x221e}, {0xa7, 0x2663}, {0xa8, 0x2666}, {0xa9, 0x2665}, {0xaa, 0x2660},
      {0xac, 0x2190}, {0xad, 0x2191}, {0xae, 0x2192}, {0xaf, 0x2193}, {0xb0, 0x00b0},
      {0xb1, 0x00b1}, {0xb3, 0x2265}, {0xb4, 0x00d7}, {0xb6, 0x2202}, {0xb7, 0x2022},
      {0xb8, 0x00f7}, {0xb9, 0x2260}, {0xba, 0x2261}, {0xbb, 0x2248}, {0xbc, 0x2026},
      {0xd1, 0x2207}, {0xd2, 0x00ae}, {0xd3, 0x00a9}, {0xd4, 0x2122}, {0xd5, 0x220f},
      {0xd6, 0x221a}, {0xe0, 0x25ca}, {0xe5, 0x2211}, {0xf2, 0x222b}};
  if (byte >= 'A' && byte <= 'Z') return kLetters[byte - 'A'];
  if (byte >= 'a' && byte <= 'z') return kSmall[byte - 'a'];
  for (const auto& [from, to] : kSigns)
    if (from == byte) return to;
  return rtf::Cp1252ToUnicode(byte);
}

// The converter name of a Windows code page.
QByteArray CodePageName(int codePage) {
  switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 932: return "windows-31j";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1361: return "johab";
    case 10000: return "macintosh";
    case 65001: return "UTF-8";
    default: return "windows-" + QByteArray::number(codePage);
  }
}

// Where the document's group begins: after an optional byte order mark and white space. -1 for
// bytes that are not RTF.
qsizetype RtfStart(const QByteArray& bytes) {
  qsizetype i = bytes.startsWith("\xef\xbb\xbf") ? 3 : 0;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' ||
                              bytes[i] == '\n'))
    ++i;
  return QByteArrayView(bytes).sliced(i).startsWith("{\\rtf") ? i : -1;
}

// ---------------------------------------------------------------------------------------------
// The reader.

class Reader {
 public:
  // For bytes that are not RTF, RtfStart is -1 and reading starts at 0. Both callers check IsRtf
  // before constructing a reader.
  Reader(const QByteArray& bytes, Sink& sink, Tables& tables, QTextDocument* document)
      : in_(bytes), sink_(sink), tables_(tables), document_(document),
        pos_(std::max<qsizetype>(RtfStart(bytes), 0)) {
    stack_.reserve(16);
  }

  // Carriage returns and line feeds in the stream are not text. Other bytes below 0x20, apart from
  // tab, are dropped.
  void Run() {
    const qsizetype size = in_.size();
    while (pos_ < size && !done_) {
      const char c = in_[pos_++];
      switch (c) {
        case '{': OpenGroup(); break;
        case '}': CloseGroup(); break;
        case '\\': ControlWord(); break;
        case '\r':
        case '\n': break;
        case '\t': RawByte(c); break;
        default:
          if (static_cast<unsigned char>(c) >= 0x20) RawByte(c);
          break;
      }
    }
    // Input that ends before the document's closing brace still gets its last paragraph finished.
    if (!done_) {
      FlushBytes();
      sink_.Finish(state_, ListItemOf(state_.para));
    }
  }

 private:
  // -- groups

  void OpenGroup() {
    FlushBytes();
    unicodeSkipLeft_ = 0;
    starred_ = false;
    // Beyond the depth cap, braces are only counted and nothing is pushed, so the content is read
    // with the enclosing group's state. CloseGroup uncounts them first.
    if (stack_.size() >= std::size_t(kRtfMaxGroupDepth)) {
      ++overflow_;
      return;
    }
    stack_.push_back(state_);
    // The new group inherits the destination but not the duty to end it when it closes.
    state_.ownsDest = false;
  }

  void CloseGroup() {
    FlushBytes();
    unicodeSkipLeft_ = 0;
    starred_ = false;
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    if (stack_.empty()) {  // a stray brace before the document's own
      return;
    }
    if (stack_.size() == 1) {
      // The document's group ends: its last paragraph has the formatting in effect here.
      sink_.Finish(state_, ListItemOf(state_.para));
      done_ = true;
      return;
    }
    // EndDestination gets the closed group's state as its argument, while state_ already holds the
    // restored parent. That is where results such as the link or the numbering are stored.
    const State closed = std::move(state_);
    state_ = std::move(stack_.back());
    stack_.pop_back();
    if (closed.ownsDest) EndDestination(closed);
  }

  // What a destination leaves behind when its group closes.
  void EndDestination(const State& closed) {
    switch (closed.dest) {
      // Commits a last font entry that no ';' ended.
      case Dest::FontTable: CommitFont(); break;
      case Dest::Numbering:
        // Numbering read in a \pn group applies only to a paragraph of the document text or its
        // number text.
        if (state_.dest == Dest::Text || state_.dest == Dest::ListText)
          state_.para.numbering = numbering_;
        break;
      case Dest::LevelText:
        if (ListLevel* level = CurrentLevel(); level && !levelText_.isEmpty()) {
          // The first character is the length of the text after it.
          level->text = levelText_.mid(1, levelText_[0].unicode());
        }
        break;
      // Set on the parent, the field group, so the \fldrslt group that follows as its sibling
      // inherits the link.
      case Dest::FieldInstruction: state_.chars.href = HyperlinkTarget(fieldInstruction_); break;
      case Dest::Picture: EndPicture(closed); break;
      default: break;
    }
  }

  void SetDest(Dest dest) {
    state_.dest = dest;
    state_.ownsDest = true;
  }

  // -- text

  void RawByte(char c) {
    if (unicodeSkipLeft_ > 0) {
      --unicodeSkipLeft_;
      return;
    }
    starred_ = false;
    switch (state_.dest) {
      case Dest::Skip:
      case Dest::Object:
      case Dest::ListTable:
      case Dest::ListOverrideTable:
      case Dest::Numbering:
        return;
      case Dest::Picture: PictureDigit(c); return;
      case Dest::ColorTable:
        if (c == ';') CommitColor();
        return;
      case Dest::FontTable:
        // The bytes before ';' are decoded first, in the code page of the entry being read, so the
        // name is complete when CommitFont takes it.
        if (c == ';') {
          FlushBytes();
          CommitFont();
          return;
        }
        break;
      default: break;
    }
    // Bytes before the tab are flushed first, so the text keeps its order.
    if (c == '\t') {
      FlushBytes();
      Emit(QStringLiteral("\t"));
      return;
    }
    bytes_.append(c);
  }

  // A byte given as \'hh or as an escaped \, { or }: text, whatever its value.
  void EscapedByte(char c) {
    if (unicodeSkipLeft_ > 0) {
      --unicodeSkipLeft_;
      return;
    }
    switch (state_.dest) {
      case Dest::Text:
      case Dest::FontTable:
      case Dest::LevelText:
      case Dest::ListText:
      case Dest::NumberingBefore:
      case Dest::NumberingAfter:
      case Dest::FieldInstruction:
        bytes_.append(c);
        break;
      default: break;
    }
  }

  // The code page the current bytes are in.
  int CodePage() const {
    if (state_.dest == Dest::FontTable) return fontEntry_.codePage;
    if (const Font* font = FindFont(tables_, state_.chars.font)) return font->codePage;
    return ansiCodePage_;
  }

  // A whole batch of bytes is decoded at once, so a multi-byte character written as two \'hh
  // escapes in a row decodes as one. ControlSymbol appends those bytes without flushing between
  // them.
  void FlushBytes() {
    if (bytes_.isEmpty()) return;
    const int codePage = CodePage();
    QString text;
    QStringDecoder* decoder = nullptr;
    // Code page 1252 and the Symbol font are decoded by table. Every other code page goes through
    // a converter when Qt has one.
    if (codePage != kDefaultCodePage && codePage != kSymbolCodePage) decoder = Decoder(codePage);
    if (decoder) {
      decoder->resetState();
      text = decoder->decode(bytes_);
    } else {
      // Code page 1252, the Symbol font, and code pages without a converter.
      text.resize(bytes_.size());
      for (qsizetype i = 0; i < bytes_.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes_[i]);
        text[i] = QChar(codePage == kSymbolCodePage ? SymbolToUnicode(byte)
                                                    : rtf::Cp1252ToUnicode(byte));
      }
    }
    bytes_.clear();
    Emit(text);
  }

  // A converter for the code page, or null for code pages Qt does not know (read as 1252).
  QStringDecoder* Decoder(int codePage) {
    for (auto& [page, decoder] : decoders_)
      if (page == codePage) return decoder ? decoder.get() : nullptr;
    if (decoders_.size() >= std::size_t(kMaxDecoders)) return nullptr;
    auto decoder = std::make_unique<QStringDecoder>(CodePageName(codePage).constData(),
                                                    QStringConverter::Flag::Stateless);
    if (!decoder->isValid()) decoder.reset();
    decoders_.emplace_back(codePage, std::move(decoder));
    return decoders_.back().second.get();
  }

  // Hidden text (\v) is dropped only from the document text; it still fills the header
  // destinations.
  void Emit(const QString& text) {
    if (text.isEmpty()) return;
    switch (state_.dest) {
      case Dest::Text:
        if (!state_.chars.hidden) sink_.Text(text, state_);
        break;
      case Dest::ListText:
        // Kept for GuessListItem and also given to the sink, so plain text shows the writer's
        // numbers.
        Append(listText_, text, kMaxListText);
        sink_.ListText(text, state_);
        break;
      case Dest::FontTable: Append(fontName_, text, kMaxFontName); break;
      case Dest::LevelText: Append(levelText_, text, kMaxLevelText); break;
      case Dest::NumberingBefore: Append(numbering_.before, text, kMaxListText); break;
      case Dest::NumberingAfter: Append(numbering_.after, text, kMaxListText); break;
      case Dest::FieldInstruction: Append(fieldInstruction_, text, kMaxFieldInstruction); break;
      default: break;
    }
  }

  // Example: with limit 256, a name of 250 characters takes only 6 of a further 10.
  static void Append(QString& to, const QString& text, qsizetype limit) {
    if (to.size() < limit) to += text.left(limit - to.size());
  }

  void EmitCharacter(char16_t c) {
    if (unicodeSkipLeft_ > 0) {  // a character the writer gave as the \uN fallback
      --unicodeSkipLeft_;
      return;
    }
    Emit(QString(QChar(c)));
  }

  void Unicode(int value) {
    // Values above 32767 are written as negative numbers.
    if (value < 0) value += 65536;
    QString text;
    if (value >= 0 && value <= 0xffff) {
      text = QChar(char16_t(value));
    } else if (value > 0xffff && value <= 0x10ffff) {
      const char32_t codePoint = char32_t(value);
      text = QString::fromUcs4(&codePoint, 1);
    } else {
      text = QChar(QChar::ReplacementCharacter);
    }
    Emit(text);
    unicodeSkipLeft_ = state_.unicodeSkip;
  }

  // -- control words

  void ControlWord() {
    const qsizetype size = in_.size();
    if (pos_ >= size) return;
    const char first = in_[pos_];
    // Any character that is not a letter makes a control symbol of one character, such as \' or
    // \*.
    if (!IsLetter(first)) {
      ++pos_;
      ControlSymbol(first);
      return;
    }
    // The name: at most 32 letters are meaningful, the rest are read and ignored.
    char name[33];
    int length = 0;
    while (pos_ < size && IsLetter(in_[pos_])) {
      if (length < 32) name[length++] = in_[pos_];
      ++pos_;
    }
    bool hasParameter = false;
    bool negative = false;
    std::int64_t value = 0;
    // '-' is a sign only when a digit follows it.
    if (pos_ + 1 < size && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    while (pos_ < size && IsDigit(in_[pos_])) {
      hasParameter = true;
      // The digits are all consumed, but the value stops growing once it reaches INT_MAX. Example:
      // \fs99999999999 gives INT_MAX, and Apply clamps it to 3276.
      if (value < INT_MAX) value = value * 10 + (in_[pos_] - '0');
      ++pos_;
    }
    // A single space ends the control word and is not text; a second space is text.
    if (pos_ < size && in_[pos_] == ' ') ++pos_;
    value = std::min<std::int64_t>(value, INT_MAX);
    const int parameter = int(negative ? -value : value);

    const std::optional<Word> word = FindWord(std::string_view(name, std::size_t(length)));
    // \* applies only to the control word right after it.
    const bool starred = std::exchange(starred_, false);
    // \bin is honoured even in skipped destinations, so its raw bytes, which may contain braces,
    // are never parsed.
    if (word == Word::bin) {  // binary data, whatever the destination
      Binary(hasParameter ? parameter : 0);
      return;
    }
    // In a skipped destination only braces and \bin matter.
    if (state_.dest == Dest::Skip) return;
    FlushBytes();
    if (word && SpecialCharacter(*word) && *word != Word::tab && *word != Word::line) {
      EmitCharacter(*SpecialCharacter(*word));
      return;
    }
    unicodeSkipLeft_ = 0;
    if (!word) {
      // An ignorable destination this reader does not know is skipped whole.
      if (starred) SetDest(Dest::Skip);
      return;
    }
    Apply(*word, hasParameter, parameter);
  }

  void ControlSymbol(char c) {
    if (c == '\'') {
      // \'hh: a byte in hexadecimal.
      int value = 0, digits = 0;
      // One hex digit is taken as well as two. \' followed by no hex digit adds nothing.
      while (digits < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0) {
        value = value * 16 + HexValue(in_[pos_++]);
        ++digits;
      }
      // The digits are consumed even when skipping, so they are not read as text.
      if (state_.dest == Dest::Skip) return;
      if (digits > 0) EscapedByte(char(value));
      return;
    }
    if (c == '*') {
      // Marks the next control word as ignorable. ControlWord and RawByte clear it.
      starred_ = true;
      return;
    }
    starred_ = false;
    if (state_.dest == Dest::Skip) return;
    switch (c) {
      case '\\':
      case '{':
      case '}': EscapedByte(c); return;
      default: break;
    }
    FlushBytes();
    switch (c) {
      case '~': EmitCharacter(QChar::Nbsp); return;
      case '-': EmitCharacter(QChar::SoftHyphen); return;
      case '_': EmitCharacter(0x2011); return;  // non-breaking hyphen
      // A backslash before a line end is a paragraph end, as \par is.
      case '\r':
      case '\n':
        unicodeSkipLeft_ = 0;
        Paragraph();
        return;
      case '\t':
        unicodeSkipLeft_ = 0;
        Emit(QStringLiteral("\t"));
        return;
      // Any other symbol is ignored and only ends a pending fallback.
      default: unicodeSkipLeft_ = 0; return;
    }
  }

  // The count is clamped to the bytes left, and a negative one to zero. The bytes are added to a
  // picture only inside \pict; elsewhere they are stepped over. Passing the byte cap invalidates
  // the picture.
  void Binary(int count) {
    const qsizetype n = std::min<qsizetype>(std::max(count, 0), in_.size() - pos_);
    if (state_.dest == Dest::Picture && picture_.valid) {
      if (picture_.bytes.size() + n > kRtfMaxPictureBytes) {
        picture_.valid = false;
      } else {
        picture_.bytes.append(in_.constData() + pos_, n);
      }
    }
    pos_ += n;
  }

  // Outside the document text a \par does nothing. Clearing listText_ makes the next paragraph's
  // guess depend only on its own number text.
  void Paragraph() {
    if (state_.dest != Dest::Text) return;
    sink_.EndParagraph(state_, ListItemOf(state_.para));
    listText_.clear();
  }

  void Apply(Word word, bool hasParameter, int parameter) {
    // A toggle is on without a parameter or with a non-zero one.
    const bool on = !hasParameter || parameter != 0;
    CharState& chars = state_.chars;
    ParaState& para = state_.para;
    switch (word) {
      // -- destinations
      case Word::fonttbl: SetDest(Dest::FontTable); break;
      case Word::colortbl:
        SetDest(Dest::ColorTable);
        // A second colour table replaces the first.
        tables_.colors.clear();
        colorStarted_ = false;
        break;
      case Word::listtable: SetDest(Dest::ListTable); break;
      case Word::listoverridetable: SetDest(Dest::ListOverrideTable); break;
      case Word::listtext:
      case Word::pntext:
        // Number text is kept only in the body text; inside any other destination it is skipped.
        if (state_.dest == Dest::Text) SetDest(Dest::ListText);
        else SetDest(Dest::Skip);
        break;
      case Word::pn:
        if (state_.dest == Dest::Text || state_.dest == Dest::ListText) {
          SetDest(Dest::Numbering);
          numbering_ = Numbering();
        } else {
          SetDest(Dest::Skip);  // a section's or list level's numbering
        }
        break;
      case Word::pntxtb:
        SetDest(state_.dest == Dest::Numbering ? Dest::NumberingBefore : Dest::Skip);
        break;
      case Word::pntxta:
        SetDest(state_.dest == Dest::Numbering ? Dest::NumberingAfter : Dest::Skip);
        break;
      case Word::leveltext:
        if (state_.dest == Dest::ListTable) {
          SetDest(Dest::LevelText);
          levelText_.clear();
        } else {
          SetDest(Dest::Skip);
        }
        break;
      case Word::fldinst:
        SetDest(Dest::FieldInstruction);
        fieldInstruction_.clear();
        break;
      case Word::field:
        // A new field: its result takes the instruction's link, never an earlier field's.
        if (state_.dest == Dest::Text) state_.chars.href.clear();
        break;
      case Word::fldrslt:
      case Word::result:
      case Word::shprslt:
        // A result or shape result is shown only where its parent would show text, or inside an
        // object. Elsewhere it keeps its parent's destination.
        if (state_.dest == Dest::Object || state_.dest == Dest::Text) SetDest(Dest::Text);
        break;
      case Word::shppict: break;  // its picture is read
      case Word::object:
      // An object's or shape's content is hidden except for its results and its text box (shptxt).
      case Word::shp: SetDest(Dest::Object); break;
      case Word::shpinst:  // a shape's own description: its text box is read, not its properties
        if (state_.dest != Dest::Object) SetDest(Dest::Skip);
        break;
      case Word::sp: SetDest(Dest::Skip); break;
      case Word::shptxt:
        // The text of a text box, in the flow as paragraphs of their own.
        if (state_.dest == Dest::Object) {
          SetDest(Dest::Text);
          // Starts a new paragraph before the text box when the current one holds something, so
          // the box's text does not join the text before it.
          sink_.SoftBreak(state_, ListItemOf(para));
          listText_.clear();
        }
        break;
      case Word::pict: StartPicture(); break;
      case Word::stylesheet: case Word::info: case Word::levelnumbers: case Word::listname:
      case Word::nonshppict: case Word::header: case Word::headerl: case Word::headerr:
      case Word::headerf: case Word::footer: case Word::footerl: case Word::footerr:
      case Word::footerf: case Word::footnote: case Word::annotation: case Word::xe:
      case Word::tc: case Word::txe: case Word::rxe: case Word::nonesttables: case Word::revtbl:
      case Word::filetbl: case Word::pnseclvl: case Word::do_: case Word::bkmkstart:
      case Word::bkmkend: case Word::generator: case Word::ftnsep: case Word::ftnsepc:
      case Word::ftncn: case Word::aftnsep: case Word::aftnsepc: case Word::aftncn:
      case Word::template_: case Word::comment: case Word::fldtype:
        SetDest(Dest::Skip);
        break;

      // -- document
      case Word::rtf: break;
      // \ansi, \mac, \pc and \pca set the document's code page, which fonts without \fcharset or
      // \cpg inherit.
      case Word::ansi: ansiCodePage_ = kDefaultCodePage; break;
      case Word::mac: ansiCodePage_ = 10000; break;
      case Word::pc: ansiCodePage_ = 437; break;
      case Word::pca: ansiCodePage_ = 850; break;
      case Word::ansicpg:
        // \ansicpg0 and negative values are ignored.
        if (parameter > 0) ansiCodePage_ = parameter;
        break;
      case Word::deff: tables_.defaultFont = parameter; break;
      case Word::deftab:
        // Needs a document, so plain text ignores it. Example: \deftab720 gives a tab distance of
        // 48 pixels.
        if (document_ && parameter > 0) {
          QTextOption option = document_->defaultTextOption();
          option.setTabStopDistance(TwipsToPixels(std::min(parameter, kMaxTwips)));
          document_->setDefaultTextOption(option);
        }
        break;
      case Word::uc: state_.unicodeSkip = std::clamp(parameter, 0, kMaxUnicodeSkip); break;
      case Word::u:
        if (hasParameter) Unicode(parameter);
        break;

      // -- font table, or the font of the text
      case Word::f:
        // In the font table \f starts a new entry, first committing the previous one when no ';'
        // ended it. Elsewhere it chooses the text's font.
        if (state_.dest == Dest::FontTable) {
          CommitFont();
          fontEntry_ = Font();
          fontEntry_.codePage = ansiCodePage_;  // until \fcharset or \cpg says otherwise
          fontNumber_ = parameter;
          fontOpen_ = true;
        } else {
          chars.font = parameter;
        }
        break;
      // Family hints change the entry being read; the next \f in the font table starts it afresh.
      case Word::fnil: fontEntry_.hint = QFont::AnyStyle; break;
      case Word::froman: fontEntry_.hint = QFont::Serif; break;
      case Word::fswiss: fontEntry_.hint = QFont::SansSerif; break;
      case Word::fmodern: fontEntry_.hint = QFont::Monospace; break;
      case Word::fscript: fontEntry_.hint = QFont::Cursive; break;
      case Word::fdecor: fontEntry_.hint = QFont::Decorative; break;
      case Word::ftech:
      case Word::fbidi: fontEntry_.hint = QFont::AnyStyle; break;
      case Word::fcharset:
        if (state_.dest == Dest::FontTable) {
          const int codePage = CharsetCodePage(parameter);
          // A charset CharsetCodePage does not know falls back to the document's code page.
          fontEntry_.codePage = codePage ? codePage : ansiCodePage_;
          fontEntry_.symbolCharset = parameter == 2;
        }
        break;
      case Word::cpg:
        if (state_.dest == Dest::FontTable && parameter > 0) fontEntry_.codePage = parameter;
        break;
      // Any component marks the entry as a colour. An entry with none stays the automatic colour
      // when its ';' comes.
      case Word::red: color_.setRed(std::clamp(parameter, 0, 255)); colorStarted_ = true; break;
      case Word::green: color_.setGreen(std::clamp(parameter, 0, 255)); colorStarted_ = true; break;
      case Word::blue: color_.setBlue(std::clamp(parameter, 0, 255)); colorStarted_ = true; break;

      // -- list table
      case Word::list_:
        // Only inside the list table, and only up to kMaxListDefinitions lists; lists past that
        // are not kept.
        if (state_.dest == Dest::ListTable && lists_.size() < std::size_t(kMaxListDefinitions))
          lists_.emplace_back();
        break;
      // A level is added to the last list, at most kListLevels per list.
      case Word::listlevel:
        if (state_.dest == Dest::ListTable && !lists_.empty() &&
            lists_.back().levels.size() < std::size_t(kListLevels))
          lists_.back().levels.emplace_back();
        break;
      case Word::levelnfc:
      case Word::levelnfcn:
        if (ListLevel* level = CurrentLevel()) level->nfc = parameter;
        break;
      case Word::listid:
        if (state_.dest == Dest::ListTable && !lists_.empty()) {
          lists_.back().id = parameter;
          // A repeated \listid maps to the latest list that gave it.
          listIndexes_.insert(parameter, lists_.size() - 1);
        }
        else if (state_.dest == Dest::ListOverrideTable) overrideListId_ = parameter;
        break;
      // Each override starts with no list until its \listid.
      case Word::listoverride: overrideListId_ = 0; break;
      case Word::ls:
        if (state_.dest == Dest::ListOverrideTable) {
          // In the override table \ls maps an override number to a list id. In the body it puts
          // the paragraph in that list.
          if (overrides_.size() < kMaxListOverrides) overrides_.insert(parameter, overrideListId_);
        } else {
          para.listOverride = parameter;
        }
        break;
      case Word::ilvl: para.listLevel = std::clamp(parameter, 0, kListLevels - 1); break;

      // -- old-style numbering
      case Word::pnlvlblt:
        // Bullet numbering at level 1. ListItemOf takes the bullet's shape from the \pntxtb text.
        numbering_.style = QTextListFormat::ListDisc;
        numbering_.level = 1;
        break;
      case Word::pnlvlbody:
        numbering_.style = QTextListFormat::ListDecimal;
        numbering_.level = 1;
        break;
      case Word::pnlvl:
        numbering_.style = QTextListFormat::ListDecimal;
        numbering_.level = std::clamp(parameter, 1, kListLevels);
        break;
      // A continuation paragraph: it has numbering but shows no number, so it is no list item.
      case Word::pnlvlcont: numbering_.style = QTextListFormat::ListStyleUndefined; break;
      case Word::pndec:
      case Word::pnord:
      case Word::pncard:
      // All of these give decimal numbers, whether cardinal or ordinal.
      case Word::pnordt: SetNumberStyle(QTextListFormat::ListDecimal); break;
      case Word::pnucltr: SetNumberStyle(QTextListFormat::ListUpperAlpha); break;
      case Word::pnlcltr: SetNumberStyle(QTextListFormat::ListLowerAlpha); break;
      case Word::pnucrm: SetNumberStyle(QTextListFormat::ListUpperRoman); break;
      case Word::pnlcrm: SetNumberStyle(QTextListFormat::ListLowerRoman); break;

      // -- character formatting
      case Word::plain: {
        // \plain resets character formatting, but the text stays part of the field's link.
        QString href = std::move(chars.href);
        chars = CharState();
        chars.href = std::move(href);
        break;
      }
      case Word::fs:
        // Example: \fs0 and \fs with no number give 24; \fs5000 gives 3276.
        chars.halfPoints = hasParameter && parameter > 0 ? std::min(parameter, kMaxHalfPoints)
                                                         : kDefaultHalfPoints;
        break;
      case Word::b: chars.bold = on; break;
      case Word::i: chars.italic = on; break;
      case Word::v: chars.hidden = on; break;
      case Word::ul:
      case Word::ulw:
      // Word, double and thick underlines are all drawn as a single line.
      case Word::uldb:
      case Word::ulth:
        chars.underline = on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
        break;
      case Word::uld:
      case Word::ulthd: SetUnderline(on, QTextCharFormat::DotLine); break;
      case Word::uldash:
      case Word::ulldash:
      case Word::ulthdash: SetUnderline(on, QTextCharFormat::DashUnderline); break;
      case Word::uldashd: SetUnderline(on, QTextCharFormat::DashDotLine); break;
      case Word::uldashdd: SetUnderline(on, QTextCharFormat::DashDotDotLine); break;
      case Word::ulwave:
      case Word::ulhwave:
      case Word::ululdbwave: SetUnderline(on, QTextCharFormat::WaveUnderline); break;
      case Word::ulnone: chars.underline = QTextCharFormat::NoUnderline; break;
      case Word::strike:
      case Word::striked: chars.strike = on; break;
      case Word::super: chars.vertical = QTextCharFormat::AlignSuperScript; break;
      case Word::sub: chars.vertical = QTextCharFormat::AlignSubScript; break;
      case Word::nosupersub: chars.vertical = QTextCharFormat::AlignNormal; break;
      case Word::up:
        chars.vertical = hasParameter && parameter == 0 ? QTextCharFormat::AlignNormal
                                                        : QTextCharFormat::AlignSuperScript;
        break;
      case Word::dn:
        chars.vertical = hasParameter && parameter == 0 ? QTextCharFormat::AlignNormal
                                                        : QTextCharFormat::AlignSubScript;
        break;
      // Clamped to the colour limit. An index past the real table finds no colour in FindColor.
      case Word::cf: chars.foreground = std::clamp(parameter, 0, kMaxColors); break;
      case Word::cb:
      case Word::highlight:
      case Word::chcbpat: chars.background = std::clamp(parameter, 0, kMaxColors); break;
      case Word::caps: chars.caps = on ? QFont::AllUppercase : QFont::MixedCase; break;
      case Word::scaps: chars.caps = on ? QFont::SmallCaps : QFont::MixedCase; break;

      // -- paragraph formatting
      case Word::pard: para = ParaState(); break;
      case Word::ql: para.alignment = Qt::AlignLeft; break;
      case Word::qr: para.alignment = Qt::AlignRight; break;
      case Word::qc: para.alignment = Qt::AlignHCenter; break;
      // Distributed alignment is drawn as justified.
      case Word::qj:
      case Word::qd: para.alignment = Qt::AlignJustify; break;
      case Word::li:
      case Word::lin: para.left = ClampTwips(parameter); break;
      case Word::ri:
      case Word::rin: para.right = ClampTwips(parameter); break;
      case Word::fi: para.firstLine = ClampTwips(parameter); break;
      case Word::sb: para.before = ClampTwips(parameter); break;
      case Word::sa: para.after = ClampTwips(parameter); break;
      case Word::sl: para.lineSpacing = ClampTwips(parameter); break;
      case Word::slmult: para.lineMultiple = on; break;
      case Word::rtlpar: para.rightToLeft = true; break;
      case Word::ltrpar: para.rightToLeft = false; break;
      case Word::intbl: para.inTable = on; break;
      case Word::pagebb: para.pageBreakBefore = on; break;
      case Word::tqr: para.nextTabType = QTextOption::RightTab; break;
      case Word::tqc: para.nextTabType = QTextOption::CenterTab; break;
      case Word::tqdec:
        para.nextTabType = QTextOption::DelimiterTab;
        para.nextTabDelimiter = u'.';
        break;
      // Adds a stop with the pending type, then falls through to reset that type. \tb (a bar tab)
      // only resets it and adds no stop.
      case Word::tx:
        if (para.tabs.size() < kMaxTabStops) {
          para.tabs.append(QTextOption::Tab(TwipsToPixels(std::clamp(parameter, 0, kMaxTwips)),
                                            para.nextTabType, para.nextTabDelimiter));
        }
        [[fallthrough]];
      case Word::tb:
        para.nextTabType = QTextOption::LeftTab;
        para.nextTabDelimiter = QChar();
        break;

      // -- tables
      case Word::trowd: tables_.cellBoundaries.clear(); break;
      case Word::cellx:
        if (tables_.cellBoundaries.size() < std::size_t(kMaxCellBoundaries))
          tables_.cellBoundaries.push_back(std::clamp(parameter, 0, kMaxTwips));
        break;
      case Word::cell:
        // A cell's end puts its paragraph in a table even when the writer left out \intbl.
        para.inTable = true;
        if (state_.dest == Dest::Text) {
          sink_.EndCell(state_, ListItemOf(para));
          listText_.clear();
        }
        break;
      case Word::row:
        // Ignored outside the document text, such as inside a skipped or hidden destination's
        // content.
        if (state_.dest == Dest::Text) sink_.EndRow(state_);
        break;
      // Nested tables are read into the cell of the table around them.
      case Word::nestcell: Emit(QStringLiteral("\t")); break;
      case Word::nestrow: Paragraph(); break;

      // -- breaks
      case Word::par: Paragraph(); break;
      case Word::tab: Emit(QStringLiteral("\t")); break;
      case Word::line: Emit(QString(QChar(QChar::LineSeparator))); break;
      // A soft break, so a page break right after \par makes no empty paragraph.
      case Word::page:
      case Word::sect:
        if (state_.dest == Dest::Text) {
          sink_.SoftBreak(state_, ListItemOf(para));
          listText_.clear();
        }
        break;

      // -- pictures
      case Word::pngblip: picture_.format = "png"; break;
      case Word::jpegblip: picture_.format = "jpeg"; break;
      case Word::picw: picture_.width = parameter; break;
      case Word::pich: picture_.height = parameter; break;
      case Word::picwgoal: picture_.goalWidth = parameter; break;
      case Word::pichgoal: picture_.goalHeight = parameter; break;
      case Word::picscalex: picture_.scaleX = parameter; break;
      case Word::picscaley: picture_.scaleY = parameter; break;

      default: break;
    }
  }

  // Sets the underline to `style`, or clears it when `on` is false.
  void SetUnderline(bool on, QTextCharFormat::UnderlineStyle style) {
    state_.chars.underline = on ? style : QTextCharFormat::NoUnderline;
  }

  // A bullet level keeps its disc even when a number style word follows it.
  void SetNumberStyle(QTextListFormat::Style style) {
    if (numbering_.style != QTextListFormat::ListDisc) numbering_.style = style;
  }

  // -- tables the header holds

  void CommitFont() {
    if (!fontOpen_) return;
    fontOpen_ = false;
    if (tables_.fonts.size() >= kMaxFonts && !tables_.fonts.contains(fontNumber_)) return;
    fontEntry_.family = fontName_.trimmed();
    fontName_.clear();
    // Only the Symbol font with charset 2 uses the Symbol mapping. Other fonts of that charset
    // keep their bytes as code page 1252.
    if (fontEntry_.symbolCharset && fontEntry_.family.compare(u"Symbol", Qt::CaseInsensitive) == 0)
      fontEntry_.codePage = kSymbolCodePage;
    tables_.fonts.insert(fontNumber_, fontEntry_);
  }

  // Example: {\colortbl;\red255\green0\blue0;} gives two entries, the automatic colour and red, so
  // \cf1 is red.
  void CommitColor() {
    if (tables_.colors.size() >= std::size_t(kMaxColors)) return;
    if (colorStarted_) tables_.colors.emplace_back(color_);
    else tables_.colors.emplace_back(std::nullopt);  // the automatic colour
    // Each entry starts from black with no component set.
    color_ = QColor(0, 0, 0);
    colorStarted_ = false;
  }

  // The last level of the last list; \levelnfc and \leveltext go there.
  ListLevel* CurrentLevel() {
    if (lists_.empty() || lists_.back().levels.empty()) return nullptr;
    return &lists_.back().levels.back();
  }

  // The list a paragraph belongs to: its list override, else its old-style numbering, else what
  // the number text before it shows.
  ListItem ListItemOf(const ParaState& para) const {
    ListItem item;
    // \ls0 or no \ls at all means the list table plays no part.
    if (para.listOverride > 0) {
      item.key = para.listOverride;
      item.level = para.listLevel;
      const auto over = overrides_.constFind(para.listOverride);
      const auto index =
          over == overrides_.constEnd() ? listIndexes_.constEnd() : listIndexes_.constFind(*over);
      // An override whose list is defined decides alone. A level the list does not define gives no
      // item, without looking at the old-style numbering.
      if (index != listIndexes_.constEnd()) {
        const ListDefinition& list = lists_[*index];
        if (std::size_t(para.listLevel) < list.levels.size()) {
          const ListLevel& level = list.levels[std::size_t(para.listLevel)];
          item.style = NfcStyle(level.nfc, level.text);
          // Bullets (23) get no prefix or suffix. Numbers start with suffix "." and take the level
          // text's. Example: "\x00)" gives prefix "" and suffix ")".
          if (item.style != QTextListFormat::ListStyleUndefined && level.nfc != 23) {
            item.suffix = QStringLiteral(".");
            SplitLevelText(level.text, item.prefix, item.suffix);
          }
        }
        return item;
      }
    }
    if (para.numbering.style != QTextListFormat::ListStyleUndefined) {
      item.key = -1;
      item.style = para.numbering.style;
      // \pnlvl counts from 1; list levels count from 0.
      item.level = para.numbering.level - 1;
      if (item.style == QTextListFormat::ListDisc) {
        item.style = BulletStyle(para.numbering.before);
      } else {
        item.prefix = para.numbering.before;
        item.suffix = para.numbering.after;
      }
      return item;
    }
    // The last resort: what the writer's number text before the paragraph shows.
    return GuessListItem(listText_);
  }

  // -- fields

  // The target of a HYPERLINK field: its quoted argument, or a bookmark after \l as "#name".
  static QString HyperlinkTarget(const QString& instruction) {
    const QString text = instruction.trimmed();
    if (!text.startsWith(QStringLiteral("HYPERLINK"), Qt::CaseInsensitive)) return {};
    QString rest = text.mid(9).trimmed();
    QString prefix;
    if (rest.startsWith(QStringLiteral("\\l"))) {
      prefix = QStringLiteral("#");
      rest = rest.mid(2).trimmed();
    }
    QString target;
    if (rest.startsWith(u'"')) {
      const qsizetype end = rest.indexOf(u'"', 1);
      // A quote that is never closed takes the rest of the instruction.
      target = rest.mid(1, end < 0 ? -1 : end - 1);
    } else {
      target = rest.section(u' ', 0, 0);
    }
    return target.isEmpty() ? QString() : prefix + target;
  }

  // -- pictures

  struct PictureData {
    bool valid = true;
    QByteArray format;
    QByteArray bytes;
    int nibble = -1;
    int width = 0, height = 0, goalWidth = 0, goalHeight = 0, scaleX = 100, scaleY = 100;
  };

  // Pictures are read only in the body text and only when building a document; plain text skips
  // them.
  void StartPicture() {
    if (state_.dest != Dest::Text || !document_) {
      SetDest(Dest::Skip);
      return;
    }
    SetDest(Dest::Picture);
    picture_ = PictureData();
  }

  // Bytes that are not hex digits, such as spaces and line ends, are passed over. Going past the
  // byte cap invalidates the picture and frees its bytes.
  void PictureDigit(char c) {
    const int value = HexValue(c);
    if (value < 0 || !picture_.valid) return;
    if (picture_.nibble < 0) {
      picture_.nibble = value;
      return;
    }
    if (picture_.bytes.size() >= kRtfMaxPictureBytes) {
      picture_.valid = false;
      picture_.bytes.clear();
      return;
    }
    picture_.bytes.append(char(picture_.nibble * 16 + value));
    picture_.nibble = -1;
  }

  // Decodes the finished picture and passes it to the sink. Pictures that are invalid, in an
  // unknown format, too large, or that fail to decode are left out.
  void EndPicture(const State& closed) {
    PictureData picture = std::move(picture_);
    picture_ = PictureData();
    if (!picture.valid || picture.format.isEmpty()) return;
    // Bytes that do not begin as their format does are not handed to its decoder.
    const bool png = picture.format == "png" && picture.bytes.startsWith("\x89PNG\r\n\x1a\n");
    const bool jpeg = picture.format == "jpeg" && picture.bytes.startsWith("\xff\xd8");
    if (!png && !jpeg) return;
    QBuffer buffer(&picture.bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return;
    QImageReader reader(&buffer, picture.format);
    // The size comes from the image header, before any pixels are decoded.
    const QSize size = reader.size();
    const qint64 pixels = qint64{size.width()} * size.height();
    // Both the picture's own cap and the document's running total are checked.
    if (!size.isValid() || pixels > kRtfMaxPicturePixels ||
        picturePixels_ + pixels > kRtfMaxDocumentPicturePixels)
      return;
    const QImage image = reader.read();
    if (image.isNull()) return;
    picturePixels_ += qint64{image.width()} * image.height();
    // The size it is shown at: the goal size in twips, scaled, else the image's own pixels.
    auto shown = [](int goal, int scale, int pixels) {
      const double base = goal > 0 ? TwipsToPixels(std::min(goal, kMaxTwips)) : double(pixels);
      return base * std::clamp(scale > 0 ? scale : 100, 1, 1000) / 100.0;
    };
    const QSizeF shownSize(shown(picture.goalWidth, picture.scaleX, image.width()),
                           shown(picture.goalHeight, picture.scaleY, image.height()));
    // The picture takes the character formatting of its \pict group and the paragraph state of the
    // group around it.
    State at = state_;
    at.chars = closed.chars;
    sink_.Picture(image, shownSize, at);
  }

  // -- bytes

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // A reference: the input bytes must outlive the reader.
  const QByteArray& in_;
  Sink& sink_;
  Tables& tables_;
  QTextDocument* document_;
  qsizetype pos_;
  bool done_ = false;

  State state_;
  std::vector<State> stack_;
  // Groups opened beyond the depth cap and not yet closed.
  int overflow_ = 0;
  bool starred_ = false;
  int unicodeSkipLeft_ = 0;

  // Text bytes not yet decoded; FlushBytes decodes them in the current code page.
  QByteArray bytes_;
  int ansiCodePage_ = kDefaultCodePage;
  std::vector<std::pair<int, std::unique_ptr<QStringDecoder>>> decoders_;

  // The font table entry being read: its number, whether one is open, and the name collected so
  // far.
  Font fontEntry_;
  int fontNumber_ = 0;
  bool fontOpen_ = false;
  QString fontName_;
  QColor color_ = QColor(0, 0, 0);
  bool colorStarted_ = false;

  std::vector<ListDefinition> lists_;
  QHash<int, std::size_t> listIndexes_;  // \listid to lists_
  // \ls number to \listid, from the override table.
  QHash<int, int> overrides_;
  int overrideListId_ = 0;
  QString levelText_;
  // The \pn group being read; EndDestination copies it into the paragraph.
  Numbering numbering_;

  QString fieldInstruction_;
  PictureData picture_;
  qint64 picturePixels_ = 0;  // of the pictures read so far
  QString listText_;  // the number or bullet text of the paragraph being read
};

}  // namespace

// Checks only how the bytes begin. The rest is not validated, so a truncated document still
// counts.
bool IsRtf(const QByteArray& bytes) { return RtfStart(bytes) >= 0; }

// Undo is off while the document is built, and restored afterwards. The whole read is one edit
// block. The default tab distance is reset to 720 twips before reading, so a \deftab in the
// document can replace it.
bool ReadRtf(const QByteArray& rtf, QTextDocument& document) {
  if (!IsRtf(rtf)) return false;
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  document.clear();
  QTextOption option = document.defaultTextOption();
  option.setTabStopDistance(TwipsToPixels(kDefaultTabTwips));
  document.setDefaultTextOption(option);
  {
    QTextCursor edit(&document);
    edit.beginEditBlock();
    Tables tables;
    DocumentSink sink(document, tables);
    Reader reader(rtf, sink, tables, &document);
    reader.Run();
    edit.endEditBlock();
  }
  document.setUndoRedoEnabled(undo);
  return true;
}

// Runs the same reader with a PlainTextSink and no document, so \deftab and pictures are ignored.
QString RtfToPlainText(const QByteArray& rtf) {
  if (!IsRtf(rtf)) return QString::fromUtf8(rtf);
  Tables tables;
  PlainTextSink sink;
  Reader reader(rtf, sink, tables, nullptr);
  reader.Run();
  return sink.Result();
}

}  // namespace ks
