/*
 * Holds the command table as a constexpr array whose row i describes command i. This order is
 * checked at build time and lets FindCommandInfo index directly; CommandFromName searches by the
 * name the editor shows.
 */
#include "core/interpreter/CommandTable.h"

namespace ks {

namespace {

// WindowLess is true for commands that need no window, so kNoWin is the true value.
constexpr bool kWin = false, kNoWin = true;  // WindowLess column
constexpr bool kWeb = true, kDesk = false;   // Web column

// Rows must stay in TCommandType order. A command added to the enum needs its row at the same
// position. A missing row is value-initialized with Command 0, which RowsInOrder rejects at any
// index above 0. Editor names may differ from the enumerators, as ctMessage shows "ShowMessage"
// and ctLoadChildObjects shows "LoadObjects".
constexpr std::array<TCommandInfo, kCommandTypeCount> kCommands{{
    {ctDatabase, u"Database", kNoWin, kDesk},
    {ctDataSet, u"DataSet", kWin, kWeb},
    {ctDataSetLocate, u"DataSetLocate", kWin, kWeb},
    {ctExecuteSQL, u"ExecuteSQL", kWin, kWeb},
    {ctDBGridNextPage, u"DBGridNextPage", kWin, kWeb},
    {ctDBGridPriorPage, u"DBGridPriorPage", kWin, kWeb},
    {ctPreviewPreport, u"PreviewReport", kWin, kDesk},
    {ctPrintReport, u"PrintReport (or ExportReport)", kWin, kDesk},
    {ctPrinterSetup, u"PrinterSetup", kWin, kDesk},
    {ctCloseForm, u"CloseForm", kWin, kWeb},
    {ctExit, u"Exit", kNoWin, kWeb},
    {ctShowForm, u"ShowForm", kNoWin, kWeb},
    {ctShowFormModal, u"ShowFormModal", kNoWin, kWeb},
    {ctMessage, u"ShowMessage", kWin, kWeb},
    {ctShellExecute, u"ShellExecute", kWin, kDesk},
    {ctSetPropertyValue, u"SetPropertyValue", kWin, kWeb},
    {ctIfThenElse, u"IfThenElse", kWin, kWeb},
    {ctLoop, u"Loop", kWin, kWeb},
    {ctLoadFromFile, u"LoadFromFile", kWin, kDesk},
    {ctSaveToFile, u"SaveToFile", kWin, kDesk},
    {ctDialog, u"Dialog", kWin, kDesk},
    {ctDoCustomActions, u"DoCustomActions", kWin, kWeb},
    {ctSetFocus, u"SetFocus", kWin, kWeb},
    {ctOpenRunFile, u"OpenRunFile", kNoWin, kDesk},
    {ctVisitWebsite, u"VisitWebsite", kNoWin, kWeb},
    {ctSendEmail, u"SendEmail", kNoWin, kDesk},
    {ctPrintDocument, u"PrintDocument", kNoWin, kDesk},
    {ctBrowse, u"Browse", kNoWin, kDesk},
    {ctPlaySound, u"PlaySound", kNoWin, kDesk},
    {ctStopSound, u"StopSound", kNoWin, kDesk},
    {ctPlayBackMusic, u"PlayBackMusic", kNoWin, kDesk},
    {ctStopBackMusic, u"StopBackMusic", kNoWin, kDesk},
    {ctSlideShow, u"SlideShow", kWin, kDesk},
    {ctMediaPlayer, u"MediaPlayer", kWin, kDesk},
    {ctLoadChildObjects, u"LoadObjects", kWin, kDesk},
    {ctGoToForm, u"GotoForm", kWin, kDesk},
    {ctFileAndDir, u"FileAndDir", kWin, kDesk},
    {ctString, u"String", kWin, kWeb},
    {ctColor, u"Color", kWin, kWeb},
    {ctDateTime, u"DateTime", kWin, kWeb},
    {ctRegistry, u"Registry", kWin, kDesk},
    {ctShell, u"Shell", kWin, kDesk},
    {ctApplication, u"Application", kWin, kDesk},
    {ctArithmetic, u"Arithmetic", kWin, kWeb},
}};

// This is constexpr so that the static_assert can run the loop while compiling.
constexpr bool RowsInOrder() {
  for (int i = 0; i < kCommandTypeCount; ++i)
    if (kCommands[i].Command != i) return false;
  return true;
}
static_assert(RowsInOrder(), "row i describes command i");

}  // namespace

const std::array<TCommandInfo, kCommandTypeCount>& CommandTable() { return kCommands; }

const TCommandInfo* FindCommandInfo(int command) {
  // The array is indexed only when IsValidOrdinal accepts `command` against kCommandTypeCount;
  // otherwise the result is null.
  return IsValidOrdinal(command, kCommandTypeCount) ? &kCommands[command] : nullptr;
}

int CommandFromName(std::u16string_view name) {
  // This is a linear, case-sensitive search of UTF-16 names, so a name must match its row exactly,
  // for example "PrintReport (or ExportReport)" in full.
  for (const TCommandInfo& info : kCommands)
    if (info.Name == name) return info.Command;
  // The return type is int rather than TCommandType so that -1 can mean no such name.
  return -1;
}

}  // namespace ks
