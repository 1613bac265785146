/*
 * Holds the fixed table of palette kinds with their hints and glyphs, decides from the edition
 * switches and the web flag which kinds get a button, and draws each kind's icon. Visibility and
 * icon colour both rest on two kind lists and on range tests over the numeric order of TObjectType
 * values, so reordering that enum moves kinds between groups. KindIcon reads its glyph from the
 * same table that PaletteEntries exposes, so a kind missing from the table is drawn with a
 * question mark, except TabSheet.
 */
#include "designer/Palette.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <array>

namespace ks {
namespace {

// Palette order is the order of this array, and PaletteEntries returns it directly, so a kind
// added here gets both a button and a glyph for KindIcon.
constexpr TPaletteEntry kEntries[] = {
    {otPanel, "Add Panel (Container)", "Pn"},
    {otTabNotebook, "Add TabNotebook (Container)", "Tb"},
    {otGroupBox, "Add GroupBox (Container)", "Gb"},
    {otScrollBox, "Add ScrollBox (Container)", "Sb"},
    {otSplitter, "Add Splitter", "||"},
    {otStandardButton, "Add Button", "Bt"},
    {otImageButton, "Add ImageButton", "IB"},
    {otSimpleText, "Add Label (Variables and Custom Actions)", "Lb"},
    {otMultilineText, "Add Text", "Tx"},
    {otImage, "Add Image", "Im"},
    {otBevel, "Add Bevel", "Bv"},
    {otScrollText, "Add ScrollText", "ST"},
    {otFadeButton, "Add FadeButton", "FB"},
    {otLabel, "Add FadeLabel", "FL"},
    {otText, "Add FadeText", "FT"},
    {otShape, "Add Shape", "Sh"},
    {otBalloon, "Add Balloon", "Bn"},
    {otNote, "Add Note", "No"},
    {otSlideShow, "Add SlideShow", "SS"},
    {otEdit, "Add Edit", "Ed"},
    {otCheckBox, "Add CheckBox", "Ck"},
    {otRadioButton, "Add RadioButton", "Rb"},
    {otMaskEdit, "Add MaskEdit", "ME"},
    {otSpinEdit, "Add SpinEdit", "Sp"},
    {otDateTimePicker, "Add DateTimePicker", "Dt"},
    {otListBox, "Add ListBox", "LB"},
    {otComboBox, "Add ComboBox", "CB"},
    {otMemo, "Add Memo", "Me"},
    {otRichText, "Add RichText", "RT"},
    {otScrollBar, "Add ScrollBar", "Sc"},
    {otTrackBar, "Add TrackBar", "Tk"},
    {otProgressBar, "Add ProgressBar", "Pg"},
    {otMonthCalendar, "Add MonthCalendar", "Ca"},
    {otColorBox, "Add ColorBox", "Co"},
    {otListView, "Add ListView", "LV"},
    {otTreeView, "Add TreeView", "TV"},
    {otWebBrowser, "Add WebBrowser", "Wb"},
    {otMediaPlayer, "Add MediaPlayer", "MP"},
    {otFlashPlayer, "Add FlashPlayer", "Fl"},
    {otPDFReader, "Add PDFReader", "Pd"},
    {otTimer, "Add Timer", "Ti"},
    {otDBQuery, "Add DBQuery (Database DataSet)", "Qy"},
    {otDBTable, "Add DBTable (Database DataSet)", "Tl"},
    {otDBNavigator, "Add DBNavigator (Database Navigator)", "Nv"},
    {otDBGrid, "Add DBGrid (Database Data)", "Gd"},
    {otDBText, "Add DBText (Database Data)", "DT"},
    {otDBEdit, "Add DBEdit (Database Data)", "DE"},
    {otDBMemo, "Add DBMemo (Database Data)", "DM"},
    {otDBListBox, "Add DBListBox (Database Data)", "DL"},
    {otDBComboBox, "Add DBComboBox (Database Data)", "DC"},
    {otDBRadioGroup, "Add DBRadioGroup (Database Data)", "DR"},
    {otDBCheckBox, "Add DBCheckBox (Database Data)", "DK"},
    {otDBLookupListBox, "Add DBLookupListBox (Database Data)", "LL"},
    {otDBLookupComboBox, "Add DBLookupComboBox (Database Data)", "LC"},
    {otDBRichText, "Add DBRichText (Database Data)", "DX"},
    {otDBImage, "Add DBImage (Database Data)", "DI"},
    {otDBChart, "Add DBChart (Database Data)", "Ch"},
    {otReport, "Add Report (Report Container)", "Rp"},
    {otRepBand, "Add RepBand (Report Container)", "RB"},
    {otRepSubDetailBand, "Add RepSubDetailBand (Report Container)", "RD"},
    {otRepLabel, "Add RepLabel (Report)", "RL"},
    {otRepDBText, "Add RepDBText (Report and Database Data)", "RT"},
    {otRepDBRichText, "Add RepDBRichText (Report and Database Data)", "RR"},
    {otRepDBImage, "Add RepDBImage (Report and Database Data)", "RI"},
    {otRepExpr, "Add RepSUM (Report)", "RS"},
    {otRepSysData, "Add RepSysData (Report)", "Ry"},
    {otRepMemo, "Add RepMemo (Report)", "RM"},
    {otRepRichText, "Add RepRichText (Report)", "Rx"},
    {otRepImage, "Add RepImage (Report)", "Rg"},
    {otRepShape, "Add RepShape (Report)", "Rh"},
    {otRepContainer, "Add RepContainer (Report)", "RC"},
};

// Kinds hidden whenever webProject is set; this test runs before either edition switch is looked
// at.
constexpr TObjectType kHiddenOnWeb[] = {
    otPanel, otTabNotebook, otGroupBox, otScrollBox, otSplitter, otImageButton, otMultilineText,
    otFadeButton, otLabel, otText, otShape, otBalloon, otNote, otSlideShow, otRadioButton,
    otMaskEdit, otSpinEdit, otDateTimePicker, otRichText, otScrollBar, otTrackBar, otProgressBar,
    otMonthCalendar, otColorBox, otListView, otTreeView, otWebBrowser, otMediaPlayer,
    otFlashPlayer, otPDFReader, otTimer, otDBRichText, otReport, otRepBand, otRepSubDetailBand,
    otRepLabel, otRepDBText, otRepDBRichText, otRepDBImage, otRepExpr, otRepSysData, otRepMemo,
    otRepRichText, otRepImage, otRepShape, otRepContainer};

// Used twice: PaletteKindVisible gates these kinds on FadeAndWrapperObjects, and GroupOf puts them
// in the Animated colour group.
constexpr TObjectType kFadeAndWrapper[] = {
    otFadeButton, otLabel, otText, otShape, otBalloon, otNote, otSlideShow, otListView,
    otTreeView, otWebBrowser, otMediaPlayer, otFlashPlayer, otPDFReader};

// Linear scan of the whole array; N comes from the array type, so callers pass the array itself
// and not a pointer.
template <std::size_t N>
bool In(const TObjectType (&kinds)[N], TObjectType kind) {
  return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

// Inclusive range over enum values, so it covers the database kinds, the report kinds and any kind
// whose value lies between otDBQuery and otRepContainer.
bool IsDataOrReportKind(TObjectType kind) { return kind >= otDBQuery && kind <= otRepContainer; }

enum class TGroup { Container, Control, Animated, Data, Report };

// The order of the tests sets precedence: every report kind also passes IsDataOrReportKind, so the
// Report test must come before the Data test. The Animated list is consulted only for kinds
// outside both ranges, and Container takes every value up to and including otScrollBox.
TGroup GroupOf(TObjectType kind) {
  if (kind <= otScrollBox) return TGroup::Container;
  if (kind >= otReport && kind <= otRepContainer) return TGroup::Report;
  if (IsDataOrReportKind(kind)) return TGroup::Data;
  if (In(kFadeAndWrapper, kind)) return TGroup::Animated;
  return TGroup::Control;
}

// Control breaks out of the switch to share the final return, which also catches any value that is
// not an enumerator.
QColor TileColor(TGroup group) {
  switch (group) {
    case TGroup::Container: return QColor(0x3B, 0x6E, 0xA8);
    case TGroup::Animated: return QColor(0xC0, 0x5A, 0x2B);
    case TGroup::Data: return QColor(0x3A, 0x8A, 0x4B);
    case TGroup::Report: return QColor(0x7A, 0x4B, 0x9A);
    case TGroup::Control: break;
  }
  return QColor(0x55, 0x5F, 0x6B);
}

}  // namespace

std::span<const TPaletteEntry> PaletteEntries() { return kEntries; }

// The checks run in order and the first failing one hides the kind. For example, otTimer in a web
// project is hidden whatever the switches say, while otDBGrid is not on the web list but still
// needs DBAndRep. ScrollText and TabSheet are always hidden.
bool PaletteKindVisible(TObjectType kind, const TAppDef& appDef, bool webProject) {
  if (kind == otScrollText || kind == otTabSheet) return false;
  if (webProject && In(kHiddenOnWeb, kind)) return false;
  if (In(kFadeAndWrapper, kind) && !appDef.FadeAndWrapperObjects) return false;
  if (IsDataOrReportKind(kind) && !appDef.DBAndRep) return false;
  return true;
}

QIcon KindIcon(TObjectType kind, int size) {
  const char* glyph = "?";
  // Every match is visited and the last one wins; TabSheet has no table entry and gets its own
  // glyph just below.
  for (const TPaletteEntry& e : kEntries)
    if (e.Kind == kind) glyph = e.Glyph;
  if (kind == otTabSheet) glyph = "Ts";
  QPixmap pixmap(size, size);
  // The transparent fill keeps the pixels outside the rounded corners see-through.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(TileColor(GroupOf(kind)));
  // At the default size of 24 the tile is a 22-pixel square inset by 1 with a corner radius of 4,
  // and the font is max(6, 24*9/20) = 10 pixels. A size of 12 gives 5, which is raised to 6.
  painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(std::max(6, size * 9 / 20));
  painter.setFont(font);
  painter.setPen(Qt::white);
  // Glyphs are read as Latin-1, and the text is centred on the whole pixmap rather than on the
  // inset tile.
  painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromLatin1(glyph));
  return QIcon(pixmap);
}

}  // namespace ks
