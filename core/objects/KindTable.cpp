/*
 * A constant table with one row per object kind. Each row gives the kind's names, size rule, child
 * rule, data rule, numeric values, event flags, stacking group and event list names. Helper
 * functions and aliases keep each row to one line. Static assertions check at compile time that
 * row i describes kind i. That check is what lets KindTable, FindKindInfo and KindInfo index the
 * array directly by kind.
 */
#include "core/objects/KindTable.h"

#include <stdexcept>
#include <string>

namespace ks {
namespace {

// Size rules.
constexpr TKindSize Sz(std::int32_t w, std::int32_t h) { return {TSizeRule::Both, w, h}; }
// Fixes only the width; the height slot stays 0. It is used by single-line kinds, for example 97
// for Edit, CheckBox and MaskEdit and 5 for Splitter.
constexpr TKindSize Wide(std::int32_t w) { return {TSizeRule::WidthOnly, w, 0}; }
// Used by the Timer, DBQuery and DBTable rows. It sets all six size values to 24, whereas Sz and
// Wide fill only width and height and kBalloon fills four.
constexpr TKindSize kIcon{TSizeRule::FixedIcon, 24, 24, 24, 24, 24, 24};
// The Page, Band and Report rules carry no numbers, so all their sizes stay zero. The TabSheet
// row, the two band rows and the Report row use them.
constexpr TKindSize kPage{TSizeRule::Page};
constexpr TKindSize kBand{TSizeRule::Band};
constexpr TKindSize kReport{TSizeRule::Report};
// A balloon needs room for its tail and rounded corners.
constexpr TKindSize kBalloon{TSizeRule::Both, 193, 65, 40, 40};

// Short aliases that keep the rows narrow. Rows that need another child rule (TabSheets, Bands,
// ReportControls) spell it out in full.
constexpr TChildRule cNo = TChildRule::None;
constexpr TChildRule cYes = TChildRule::Objects;
constexpr TDataAware dNo = TDataAware::No;
// FillsFromDataSet is used only by ListBox and ComboBox, and DataSource only by DBQuery and
// DBTable. Yes marks the DB controls, Report, RepSubDetailBand and the data-bound report controls.
constexpr TDataAware dFill = TDataAware::FillsFromDataSet;
constexpr TDataAware dSource = TDataAware::DataSource;
constexpr TDataAware dYes = TDataAware::Yes;
// OnTop holds Timer, DBQuery, DBTable and Report. NonWindowed holds Splitter, ImageButton, the
// label and image kinds, Bevel, DBText, ScrollText, the fade kinds and MultilineText. Every other
// row is Windowed.
constexpr TStackGroup gFlat = TStackGroup::NonWindowed;
constexpr TStackGroup gWin = TStackGroup::Windowed;
constexpr TStackGroup gTop = TStackGroup::OnTop;

// The common event set is click, enter and mouse, with change or fade added on top. Flags combine
// with |, so a row can build its own set, as the TabNotebook row does with kevMouseDownMove.
constexpr TKindEvents kCEM = kevClick | kevEnter | kevMouse;
constexpr TKindEvents kCEMC = kCEM | kevChange;
constexpr TKindEvents kCEMF = kCEM | kevFade;

// Event list names. The four mouse lists are named only for kinds whose designer page has the
// actions group; the sixth list is named where it carries a kind's own event.
constexpr TEventListNames Lists(std::u16string_view sixth = {}) {
  // Six slots, one per event list. The first four always get the click, double-click and mouse
  // enter/leave names, the fifth is always empty, and `sixth` goes last. For example,
  // Lists(u"OnChange") names five slots, and Lists() names four.
  return {{u"OnClick", u"OnDoubleClick", u"OnMouseEnter", u"OnMouseLeave", {}, sixth}};
}
// Names only the sixth slot, for kinds whose one list carries their own event: Timer with OnTimer,
// and ScrollBar, TrackBar and ColorBox with OnChange.
constexpr TEventListNames Only(std::u16string_view sixth = {}) {
  return {{{}, {}, {}, {}, {}, sixth}};
}
constexpr TEventListNames kMouseLists = Lists();
constexpr TEventListNames kChangeLists = Lists(u"OnChange");
// No names at all. Most DB and report kinds use it, even those whose event flags include Enter or
// Mouse.
constexpr TEventListNames kNoLists = Only();
// Data sets leave the first slot empty and name the other five after their own events.
constexpr TEventListNames kDataSetLists{
    {{}, u"AfterDelete", u"AfterPost", u"OnCalcFields", u"AfterInsert", u"AfterScroll"}};

// Rows must stay in TObjectType order, because index i must hold kind i. The fields are, in order:
// kind, class name, a text naming the control it is built on, short name, size rule, child rule,
// data rule, a 0 or 1 value, two numbers, event flags, stacking group and event list names. Some
// short names differ from the kind name: otRepExpr is "RepSUM", otLabel is "FadeLabel" and
// otMultilineText is "Text". Containers that take any object use cYes, TabNotebook takes tab
// sheets, Report takes bands and both band kinds take report controls.
constexpr std::array<TKindInfo, kObjectTypeCount> kKinds{{
  {otPanel, u"TKsPanel", u"TScrollBox with a TPanelBack", u"Panel", Sz(193, 193), cYes, dNo, 0, 4089, 4090, kCEM, gWin, kMouseLists},
  {otTabNotebook, u"TKsTabNotebook", u"TScrollBox holding a TPageControl", u"TabNotebook", Sz(289, 193), TChildRule::TabSheets, dNo, 1, 4085, 4086, kevClick | kevEnter | kevMouseDownMove | kevChange, gWin, kChangeLists},
  {otTabSheet, u"TKsTabSheet", u"TTabSheet", u"TabSheet", kPage, cYes, dNo, 0, 4083, 4084, kCEM, gWin, kMouseLists},
  {otGroupBox, u"TKsGroupBox", u"TGroupBox", u"GroupBox", Sz(193, 193), cYes, dNo, 0, 4081, 4082, kCEM, gWin, kMouseLists},
  {otScrollBox, u"TKsScrollBox", u"TScrollBox", u"ScrollBox", Sz(289, 193), cYes, dNo, 0, 4067, 4068, kCEM, gWin, kMouseLists},
  {otSplitter, u"TKsSplitter", u"TSplitter", u"Splitter", Wide(5), cNo, dNo, 0, 4079, 4080, kCEM, gFlat, kMouseLists},
  {otStandardButton, u"TKsStandardButton", u"TButton", u"Button", Sz(97, 25), cNo, dNo, 0, 4077, 4078, kCEM, gWin, kMouseLists},
  {otImageButton, u"TKsImageButton", u"TSpeedButton", u"ImageButton", Sz(129, 33), cNo, dNo, 0, 4001, 4002, kCEM, gFlat, kMouseLists},
  {otSimpleText, u"TKsSimpleText", u"TLabel", u"Label", Sz(97, 17), cNo, dNo, 0, 4073, 4074, kCEM, gFlat, Lists(u"CustomActions")},
  {otImage, u"TKsImage", u"TImageEx", u"Image", Sz(193, 193), cNo, dNo, 1, 4075, 4076, kCEM, gFlat, kMouseLists},
  {otBevel, u"TKsBevel", u"TGraphicControl", u"Bevel", Sz(193, 193), cNo, dNo, 0, 4065, 4066, kCEM, gFlat, kMouseLists},
  {otEdit, u"TKsEdit", u"TEdit", u"Edit", Wide(97), cNo, dNo, 0, 4129, 4130, kCEMC, gWin, kChangeLists},
  {otCheckBox, u"TKsCheckBox", u"TCheckBox", u"CheckBox", Wide(97), cNo, dNo, 0, 4127, 4128, kCEM, gWin, kMouseLists},
  {otRadioButton, u"TKsRadioButton", u"TRadioButton", u"RadioButton", Wide(97), cNo, dNo, 0, 4125, 4126, kCEM, gWin, kMouseLists},
  {otListBox, u"TKsListBox", u"TListBox", u"ListBox", Sz(193, 193), cNo, dFill, 0, 4121, 4122, kCEM, gWin, kMouseLists},
  {otComboBox, u"TKsComboBox", u"TComboBox", u"ComboBox", Sz(193, 193), cNo, dFill, 0, 4123, 4124, kCEM, gWin, kMouseLists},
  {otMemo, u"TKsMemo", u"TMemo", u"Memo", Sz(193, 193), cNo, dNo, 0, 4071, 4072, kCEMC, gWin, kChangeLists},
  {otMaskEdit, u"TKsMaskEdit", u"TMaskEdit", u"MaskEdit", Wide(97), cNo, dNo, 0, 4115, 4116, kCEMC, gWin, kChangeLists},
  {otSpinEdit, u"TKsSpinEdit", u"TSpinEdit", u"SpinEdit", Wide(97), cNo, dNo, 0, 4117, 4118, kCEMC, gWin, kChangeLists},
  {otDateTimePicker, u"TKsDateTimePicker", u"TDateTimePicker", u"DateTimePicker", Sz(193, 193), cNo, dNo, 0, 4119, 4120, kCEMC, gWin, kChangeLists},
  {otRichText, u"TKsRichText", u"TRichEdit", u"RichText", Sz(193, 193), cNo, dNo, 0, 4069, 4070, kCEM, gWin, kMouseLists},
  {otTimer, u"TKsTimer", u"TPanel holding a TTimer", u"Timer", kIcon, cNo, dNo, 0, 0, 0, kevTimer, gTop, Only(u"OnTimer")},
  {otDBQuery, u"TKsDBQuery", u"TPanel holding an ADO query", u"DBQuery", kIcon, cNo, dSource, 0, 4063, 4064, kevDataSet, gTop, kDataSetLists},
  {otDBTable, u"TKsDBTable", u"TPanel holding an ADO table", u"DBTable", kIcon, cNo, dSource, 0, 4061, 4062, kevDataSet, gTop, kDataSetLists},
  {otDBNavigator, u"TKsDBNavigator", u"TDBNavigator", u"DBNavigator", Sz(289, 25), cNo, dYes, 0, 4059, 4060, kevNone, gWin, kNoLists},
  {otDBGrid, u"TKsDBGrid", u"TDBGrid", u"DBGrid", Sz(289, 193), cNo, dYes, 0, 4056, 4058, kevEnter, gWin, kNoLists},
  {otDBText, u"TKsDBText", u"TDBText", u"DBText", Sz(97, 17), cNo, dYes, 0, 4053, 4054, kCEM, gFlat, kMouseLists},
  {otDBEdit, u"TKsDBEdit", u"TDBEdit", u"DBEdit", Wide(97), cNo, dYes, 0, 4051, 4052, kCEMC, gWin, kChangeLists},
  {otDBMemo, u"TKsDBMemo", u"TDBMemo", u"DBMemo", Sz(193, 193), cNo, dYes, 0, 4049, 4050, kCEMC, gWin, kChangeLists},
  {otDBListBox, u"TKsDBListBox", u"TDBListBox", u"DBListBox", Sz(193, 193), cNo, dYes, 0, 4045, 4046, kCEM, gWin, kMouseLists},
  {otDBComboBox, u"TKsDBComboBox", u"TDBComboBox", u"DBComboBox", Sz(193, 193), cNo, dYes, 0, 4043, 4044, kCEM, gWin, kMouseLists},
  {otDBRadioGroup, u"TKsDBRadioGroup", u"TDBRadioGroup", u"DBRadioGroup", Sz(193, 193), cNo, dYes, 0, 4041, 4042, kCEM, gWin, kMouseLists},
  {otDBCheckBox, u"TKsDBCheckBox", u"TDBCheckBox", u"DBCheckBox", Sz(97, 17), cNo, dYes, 0, 4047, 4048, kCEM, gWin, kMouseLists},
  {otDBLookupListBox, u"TKsDBLookupListBox", u"TDBLookupListBox", u"DBLookupListBox", Sz(193, 193), cNo, dYes, 0, 4039, 4040, kCEM, gWin, kMouseLists},
  {otDBLookupComboBox, u"TKsDBLookupComboBox", u"TDBLookupComboBox", u"DBLookupComboBox", Sz(193, 193), cNo, dYes, 0, 4037, 4038, kCEM, gWin, kMouseLists},
  {otDBRichText, u"TKsDBRichText", u"TDBRichEdit", u"DBRichText", Sz(193, 193), cNo, dYes, 0, 4035, 4036, kevEnter | kevMouse, gWin, kNoLists},
  {otDBImage, u"TKsDBImage", u"TDBImage", u"DBImage", Sz(193, 193), cNo, dYes, 0, 4033, 4034, kevEnter | kevMouse, gWin, kNoLists},
  {otDBChart, u"TKsDBChart", u"TDBChart", u"DBChart", Sz(361, 201), cNo, dYes, 0, 4031, 4032, kCEM, gWin, kNoLists},
  {otReport, u"TKsReport", u"TQuickRep", u"Report", kReport, TChildRule::Bands, dYes, 1, 4029, 4030, kevReport, gTop, kNoLists},
  {otRepBand, u"TKsRepBand", u"TQRBand", u"RepBand", kBand, TChildRule::ReportControls, dNo, 0, 4027, 4028, kevNone, gWin, kNoLists},
  {otRepSubDetailBand, u"TKsRepSubDetailBand", u"TQRSubDetail", u"RepSubDetail", kBand, TChildRule::ReportControls, dYes, 0, 4025, 4026, kevNone, gWin, kNoLists},
  {otRepLabel, u"TKsRepLabel", u"TQRLabel", u"RepLabel", Sz(97, 17), cNo, dNo, 0, 4023, 4024, kevNone, gWin, kNoLists},
  {otRepDBText, u"TKsRepDBText", u"TQRDBText", u"RepDBText", Sz(97, 17), cNo, dYes, 0, 4021, 4022, kevNone, gWin, kNoLists},
  {otRepDBRichText, u"TKsRepDBRichText", u"TQRDBRichText", u"RepDBRichText", Sz(97, 17), cNo, dYes, 0, 4009, 4010, kevNone, gWin, kNoLists},
  {otRepDBImage, u"TKsRepDBImage", u"TQRDBImage", u"RepDBImage", Sz(97, 17), cNo, dYes, 0, 4005, 4006, kevNone, gWin, kNoLists},
  {otRepExpr, u"TKsRepExpr", u"TQRExpr", u"RepSUM", Sz(97, 17), cNo, dYes, 0, 4013, 4014, kevNone, gWin, kNoLists},
  {otRepSysData, u"TKsRepSysData", u"TQRSysData", u"RepSysData", Sz(97, 17), cNo, dNo, 0, 4019, 4020, kevNone, gWin, kNoLists},
  {otRepMemo, u"TKsRepMemo", u"TQRMemo", u"RepMemo", Sz(97, 17), cNo, dNo, 0, 4011, 4012, kevNone, gWin, kNoLists},
  {otRepRichText, u"TKsRepRichText", u"TQRRichText", u"RepRichText", Sz(97, 17), cNo, dNo, 0, 4007, 4008, kevNone, gWin, kNoLists},
  {otRepImage, u"TKsRepImage", u"TImageEx", u"RepImage", Sz(97, 17), cNo, dNo, 0, 4003, 4004, kevNone, gWin, kNoLists},
  {otRepShape, u"TKsRepShape", u"TQRShape", u"RepShape", Sz(97, 17), cNo, dNo, 0, 4017, 4018, kevNone, gWin, kNoLists},
  {otRepContainer, u"TKsRepContainer", u"TImageEx", u"RepContainer", Sz(97, 17), cNo, dNo, 0, 4003, 4004, kevNone, gWin, kNoLists},
  {otScrollBar, u"TKsScrollBar", u"TScrollBox holding a TScrollBar", u"ScrollBar", Sz(193, 17), cNo, dNo, 0, 0, 0, kevChange, gWin, Only(u"OnChange")},
  {otTrackBar, u"TKsTrackBar", u"TTrackBar", u"TrackBar", Sz(193, 33), cNo, dNo, 0, 0, 0, kevChange, gWin, Only(u"OnChange")},
  {otProgressBar, u"TKsProgressBar", u"TProgressBar", u"ProgressBar", Sz(193, 17), cNo, dNo, 0, 0, 0, kevNone, gWin, kNoLists},
  {otMonthCalendar, u"TKsMonthCalendar", u"TMonthCalendar", u"MonthCalendar", Sz(193, 193), cNo, dNo, 0, 0, 0, kevClick | kevEnter, gWin, kMouseLists},
  {otColorBox, u"TKsColorBox", u"TColorBox", u"ColorBox", Sz(193, 25), cNo, dNo, 0, 0, 0, kevChange, gWin, Only(u"OnChange")},
  {otScrollText, u"TKsScrollText", u"TAAScrollText", u"ScrollText", Sz(193, 193), cNo, dNo, 0, 5421, 5422, kCEM, gFlat, kMouseLists},
  {otFadeButton, u"TKsFadeButton", u"TFadePngImage", u"FadeButton", Sz(193, 49), cNo, dNo, 0, 5481, 5482, kCEMF, gFlat, kMouseLists},
  {otLabel, u"TKsLabel", u"TFadeLabel", u"FadeLabel", Sz(97, 17), cNo, dNo, 1, 5415, 5416, kCEMF, gFlat, kMouseLists},
  {otText, u"TKsText", u"TFadeText", u"FadeText", Sz(193, 193), cNo, dNo, 1, 5413, 5414, kCEMF, gFlat, kMouseLists},
  {otShape, u"TKsShape", u"TFadePngImage", u"Shape", Sz(193, 193), cNo, dNo, 1, 5411, 5412, kCEMF, gFlat, kMouseLists},
  {otBalloon, u"TKsBalloon", u"TFadePngImage", u"Balloon", kBalloon, cNo, dNo, 0, 5409, 5410, kCEMF, gFlat, kMouseLists},
  {otNote, u"TKsNote", u"TFadePngImage", u"Note", Sz(193, 193), cNo, dNo, 0, 5407, 5408, kCEMF, gFlat, kMouseLists},
  {otSlideShow, u"TKsSlideShow", u"TFadePngImage", u"SlideShow", Sz(193, 193), cNo, dNo, 0, 0, 0, kCEMF | kevChange, gFlat, kChangeLists},
  {otListView, u"TKsListView", u"TListView", u"ListView", Sz(193, 193), cNo, dNo, 0, 5447, 5448, kCEMC, gWin, kChangeLists},
  {otTreeView, u"TKsTreeView", u"TTreeView", u"TreeView", Sz(193, 193), cNo, dNo, 0, 5451, 5452, kCEMC, gWin, kChangeLists},
  {otWebBrowser, u"TKsWebBrowser", u"TWebBrowser (ActiveX)", u"WebBrowser", Sz(289, 193), cNo, dNo, 0, 0, 0, kevNone, gWin, kNoLists},
  {otMediaPlayer, u"TKsMediaPlayer", u"TScrollBox holding a TMediaPlayer", u"MediaPlayer", Sz(289, 193), cNo, dNo, 0, 0, 0, kCEM, gWin, kNoLists},
  {otFlashPlayer, u"TKsFlashPlayer", u"TScrollBox holding a Flash control", u"FlashPlayer", Sz(289, 193), cNo, dNo, 0, 0, 0, kCEM, gWin, kNoLists},
  {otPDFReader, u"TKsPDFReader", u"TScrollBox holding a PDF control", u"PDFReader", Sz(289, 193), cNo, dNo, 0, 0, 0, kCEM, gWin, kNoLists},
  {otMultilineText, u"TKsMultilineText", u"TLabel", u"Text", Sz(193, 193), cNo, dNo, 1, 4073, 4074, kCEM, gFlat, kMouseLists},
}};

// Evaluated only by the static_assert below. It returns false as soon as a row's kind differs from
// its index, so a row inserted or moved out of order stops the build.
constexpr bool RowsInKindOrder() {
  for (int i = 0; i < kObjectTypeCount; ++i)
    if (kKinds[static_cast<std::size_t>(i)].Kind != i) return false;
  return true;
}
// Also requires otMultilineText to be the last kind counted by kObjectTypeCount. If a kind is
// added after it, the build fails here until a row is added and this check is updated.
static_assert(kKinds.size() == kObjectTypeCount && otMultilineText + 1 == kObjectTypeCount,
              "one row per object kind");
static_assert(RowsInKindOrder(), "row i of the kind table describes kind i");

}  // namespace

// The whole table in kind order, for callers that walk every kind.
const std::array<TKindInfo, kObjectTypeCount>& KindTable() { return kKinds; }

// Returns nullptr for any int that IsValidObjectType rejects. The array is indexed only after that
// check.
const TKindInfo* FindKindInfo(int kind) {
  return IsValidObjectType(kind) ? &kKinds[static_cast<std::size_t>(kind)] : nullptr;
}

// The typed counterpart of FindKindInfo: a value outside the table throws instead of giving a null
// pointer.
const TKindInfo& KindInfo(TObjectType kind) {
  if (const TKindInfo* row = FindKindInfo(kind)) return *row;
  // Example message: "object kind 200 is outside the kind table".
  throw std::out_of_range("object kind " + std::to_string(static_cast<int>(kind)) +
                          " is outside the kind table");
}

}  // namespace ks
