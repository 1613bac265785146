// The control class of each object kind. Kinds without a row are shown by TKsUnbuiltControl.
#include "objects/ViewTable.h"

#include <array>

#include "objects/ObjectControl.h"
#include "objects/BevelControl.h"
#include "objects/ButtonControls.h"
#include "objects/DBChartControl.h"
#include "objects/DataGridControl.h"
#include "objects/DataNavigatorControl.h"
#include "objects/DataTextControls.h"
#include "objects/EntryControls.h"
#include "objects/FadeButtonControl.h"
#include "objects/FadeTextControls.h"
#include "objects/FlashPlayerControl.h"
#include "objects/GroupBoxControl.h"
#include "objects/ImageControl.h"
#include "objects/InputControls.h"
#include "objects/ItemViewControls.h"
#include "objects/LabelControls.h"
#include "objects/ListControls.h"
#include "objects/MediaPlayerControl.h"
#include "objects/PanelControl.h"
#include "objects/PdfReaderControl.h"
#include "objects/RangeControls.h"
#include "objects/RichTextControl.h"
#include "objects/ScrollBoxControl.h"
#include "objects/ScrollTextControl.h"
#include "objects/ShapeControls.h"
#include "objects/SlideShowControl.h"
#include "objects/SplitterControl.h"
#include "objects/TabNotebookControl.h"
#include "objects/TimerControl.h"
#include "objects/WebBrowserControl.h"
#include "objects/DataChoiceControls.h"
#include "objects/DataListControls.h"
#include "objects/DataLookupControls.h"
#include "objects/DataRichImageControls.h"
#include "objects/DataSetIconControl.h"

namespace ks {
namespace {

// Row order does not matter, because MakeIndex places each maker at its kind's ordinal. A kind may
// share a class with another, as the two dataset kinds share TKsDataSetIcon. If a kind were listed
// twice, the later row would win, since MakeIndex assigns rows in turn. Each maker is
// MakeControl<T>, which constructs T with the object, context and parent widget it is handed.
constexpr TViewRow kRows[] = {
    {otPanel, &MakeControl<TKsPanel>},
    {otTabNotebook, &MakeControl<TKsTabNotebook>},
    {otTabSheet, &MakeControl<TKsTabSheet>},
    {otGroupBox, &MakeControl<TKsGroupBox>},
    {otScrollBox, &MakeControl<TKsScrollBox>},
    {otSplitter, &MakeControl<TKsSplitter>},
    {otFadeButton, &MakeControl<TKsFadeButton>},
    {otLabel, &MakeControl<TKsLabel>},
    {otText, &MakeControl<TKsText>},
    {otStandardButton, &MakeControl<TKsStandardButton>},
    {otImageButton, &MakeControl<TKsImageButton>},
    {otSimpleText, &MakeControl<TKsSimpleText>},
    {otMultilineText, &MakeControl<TKsMultilineText>},
    {otScrollText, &MakeControl<TKsScrollText>},
    {otBevel, &MakeControl<TKsBevel>},
    {otImage, &MakeControl<TKsImage>},
    {otWebBrowser, &MakeControl<TKsWebBrowser>},
    {otEdit, &MakeControl<TKsEdit>},
    {otCheckBox, &MakeControl<TKsCheckBox>},
    {otRadioButton, &MakeControl<TKsRadioButton>},
    {otListBox, &MakeControl<TKsListBox>},
    {otComboBox, &MakeControl<TKsComboBox>},
    {otMemo, &MakeControl<TKsMemo>},
    {otRichText, &MakeControl<TKsRichText>},
    {otMaskEdit, &MakeControl<TKsMaskEdit>},
    {otSpinEdit, &MakeControl<TKsSpinEdit>},
    {otDateTimePicker, &MakeControl<TKsDateTimePicker>},
    {otTimer, &MakeControl<TKsTimer>},
    {otScrollBar, &MakeControl<TKsScrollBar>},
    {otTrackBar, &MakeControl<TKsTrackBar>},
    {otProgressBar, &MakeControl<TKsProgressBar>},
    {otMonthCalendar, &MakeControl<TKsMonthCalendar>},
    {otColorBox, &MakeControl<TKsColorBox>},
    {otListView, &MakeControl<TKsListView>},
    {otTreeView, &MakeControl<TKsTreeView>},
    {otShape, &MakeControl<TKsShape>},
    {otBalloon, &MakeControl<TKsBalloon>},
    {otNote, &MakeControl<TKsNote>},
    {otSlideShow, &MakeControl<TKsSlideShow>},
    {otMediaPlayer, &MakeControl<TKsMediaPlayer>},
    {otFlashPlayer, &MakeControl<TKsFlashPlayer>},
    {otPDFReader, &MakeControl<TKsPDFReader>},
    {otDBNavigator, &MakeControl<TKsDBNavigator>},
    {otDBGrid, &MakeControl<TKsDBGrid>},
    {otDBText, &MakeControl<TKsDBText>},
    {otDBEdit, &MakeControl<TKsDBEdit>},
    {otDBMemo, &MakeControl<TKsDBMemo>},
    {otDBListBox, &MakeControl<TKsDBListBox>},
    {otDBComboBox, &MakeControl<TKsDBComboBox>},
    {otDBRadioGroup, &MakeControl<TKsDBRadioGroup>},
    {otDBCheckBox, &MakeControl<TKsDBCheckBox>},
    {otDBLookupListBox, &MakeControl<TKsDBLookupListBox>},
    {otDBLookupComboBox, &MakeControl<TKsDBLookupComboBox>},
    {otDBRichText, &MakeControl<TKsDBRichText>},
    {otDBImage, &MakeControl<TKsDBImage>},
    {otDBQuery, &MakeControl<TKsDataSetIcon>},
    {otDBTable, &MakeControl<TKsDataSetIcon>},
    {otDBChart, &MakeControl<TKsDBChart>},
};

// Turns the row list into an array indexed by kind ordinal, at compile time. Starting from a
// value-initialised array means every kind without a row keeps a null maker. Each row's Kind must
// be below kObjectTypeCount, because it is used directly as the array index.
constexpr std::array<TControlMaker, kObjectTypeCount> MakeIndex() {
  std::array<TControlMaker, kObjectTypeCount> index{};
  for (const TViewRow& row : kRows) index[row.Kind] = row.Make;
  return index;
}

// Built once as a constant, so a lookup is one array read rather than a search through kRows.
constexpr auto kIndex = MakeIndex();

}  // namespace

TControlMaker FindControlMaker(TObjectType kind) {
  // A kind outside the range that IsValidOrdinal accepts gives null instead of indexing past the
  // array. A valid kind with no row also gives null, from the empty slot. For example, otTimer
  // yields MakeControl<TKsTimer>.
  return IsValidOrdinal(kind, kObjectTypeCount) ? kIndex[kind] : nullptr;
}

}  // namespace ks
