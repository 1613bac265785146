#pragma once
// The enumerations of the project records. Each is stored as one byte holding the ordinal, so the
// order of the values is part of the file format and must never change.
#include <cstdint>

namespace ks {

// Colour value: red in the low byte; values with the top byte 0xFF are system colours.
using TColor = std::int32_t;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBlack = 0;

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

// Mouse cursor of an object (a signed 16-bit value, as stored).
using TCursor = std::int16_t;

enum TApplicationType : std::uint8_t { atNormal, atWebStandAlone };
inline constexpr int kApplicationTypeCount = 2;

enum TFormPositionType : std::uint8_t { fptScreen, fptWorkArea, fptDesktop };
inline constexpr int kFormPositionTypeCount = 3;

enum TFormPosition : std::uint8_t {
  fpDesigned, fpCenter, fpLeftCenter, fpTopCenter, fpRightCenter, fpBottomCenter, fpLeft, fpTop,
  fpRight, fpBottom, fpLeftTopCorner, fpTopRightCorner, fpRightBottomCorner, fpBottomLeftCorner
};
inline constexpr int kFormPositionCount = 14;

enum TSecurityType : std::uint8_t { stNone, stUser, stAuthentication };
inline constexpr int kSecurityTypeCount = 3;

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
inline constexpr int kAlignCount = 7;

// The edition that an executable was built as.
enum TAppType : std::uint8_t { adtFalcon, adtHeron, adtKestrel };

// The 72 object kinds.
enum TObjectType : std::uint8_t {
  otPanel, otTabNotebook, otTabSheet, otGroupBox, otScrollBox, otSplitter, otStandardButton,
  otImageButton, otSimpleText, otImage, otBevel, otEdit, otCheckBox, otRadioButton, otListBox,
  otComboBox, otMemo, otMaskEdit, otSpinEdit, otDateTimePicker, otRichText, otTimer, otDBQuery,
  otDBTable, otDBNavigator, otDBGrid, otDBText, otDBEdit, otDBMemo, otDBListBox, otDBComboBox,
  otDBRadioGroup, otDBCheckBox, otDBLookupListBox, otDBLookupComboBox, otDBRichText, otDBImage,
  otDBChart, otReport, otRepBand, otRepSubDetailBand, otRepLabel, otRepDBText, otRepDBRichText,
  otRepDBImage, otRepExpr, otRepSysData, otRepMemo, otRepRichText, otRepImage, otRepShape,
  otRepContainer, otScrollBar, otTrackBar, otProgressBar, otMonthCalendar, otColorBox,
  otScrollText, otFadeButton, otLabel, otText, otShape, otBalloon, otNote, otSlideShow,
  otListView, otTreeView, otWebBrowser, otMediaPlayer, otFlashPlayer, otPDFReader,
  otMultilineText
};
inline constexpr int kObjectTypeCount = 72;

// The 44 action commands.
enum TCommandType : std::uint8_t {
  ctDatabase, ctDataSet, ctDataSetLocate, ctExecuteSQL, ctDBGridNextPage, ctDBGridPriorPage,
  ctPreviewPreport, ctPrintReport, ctPrinterSetup, ctCloseForm, ctExit, ctShowForm,
  ctShowFormModal, ctMessage, ctShellExecute, ctSetPropertyValue, ctIfThenElse, ctLoop,
  ctLoadFromFile, ctSaveToFile, ctDialog, ctDoCustomActions, ctSetFocus, ctOpenRunFile,
  ctVisitWebsite, ctSendEmail, ctPrintDocument, ctBrowse, ctPlaySound, ctStopSound,
  ctPlayBackMusic, ctStopBackMusic, ctSlideShow, ctMediaPlayer, ctLoadChildObjects, ctGoToForm,
  ctFileAndDir, ctString, ctColor, ctDateTime, ctRegistry, ctShell, ctApplication, ctArithmetic
};
inline constexpr int kCommandTypeCount = 44;

// True when a stored byte names a value of an enumeration with `count` values.
constexpr bool IsValidOrdinal(int ordinal, int count) { return ordinal >= 0 && ordinal < count; }

}  // namespace ks
