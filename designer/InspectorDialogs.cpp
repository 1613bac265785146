/*
 * Implements the dialog interface by handing each request to the designer's own dialog function,
 * adding the shell's prompts and the parent widget where that function takes them. Some helpers
 * are made afresh on each call and dropped when it returns. A system clipboard is built for the
 * action, menu and view-item editors, and a TDesignerData over the shell for the database editors.
 * The root callback is called only while an actions context is being built, so it sees whichever
 * form is edited at that moment.
 */
#include "designer/InspectorDialogs.h"

#include <QByteArray>

#include "designer/ActionEditor.h"
#include "designer/DateDialogs.h"
#include "designer/DesignerShell.h"
#include "designer/ImageEditorDialog.h"
#include "designer/MaskDialog.h"
#include "designer/MenuEditorDialog.h"
#include "designer/PanelsEditorDialog.h"
#include "designer/ObjectClipboard.h"
#include "designer/PenBrushDialogs.h"
#include "designer/Prompts.h"
#include "designer/ReportFrameDialog.h"
#include "designer/RichEditorDialog.h"
#include "designer/TextEditorDialog.h"
#include "designer/chart/ChartInspectorRows.h"
#include "designer/ViewItemsDialog.h"
#include "designer/database/CalcFieldsDialog.h"
#include "designer/database/DesignerData.h"
#include "designer/database/FieldFormatsDialog.h"
#include "designer/database/GridColumnsDialog.h"
#include "designer/database/GridOptionsDialog.h"
#include "designer/database/LookupFieldsDialog.h"
#include "designer/database/ReportColumns.h"
#include "designer/database/SqlParamsDialog.h"

namespace ks {

TInspectorDialogs::TInspectorDialogs(IDesignerShell& shell, QWidget* parent,
                                     std::function<const TKsObject*()> root)
    : shell_(shell), parent_(parent), root_(std::move(root)) {}

// The text dialog keeps its own caption whatever row it edits.
bool TInspectorDialogs::EditText(const QString& /*title*/, QString& text) {
  // The dialog works on a copy, so the caller's text is left as it was when the dialog is
  // cancelled.
  QString edited = text;
  if (!ks::EditText(edited, shell_.Prompts(), parent_)) return false;
  // Windows line breaks coming back from the dialog are folded to "\n", the separator the
  // interface promises. For example "a\r\nb" is returned as "a\nb".
  text = edited.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return true;
}

bool TInspectorDialogs::EditRichText(std::vector<std::uint8_t>& rtf) {
  // The bytes are copied into a QByteArray for the dialog, and `rtf` is replaced only after the
  // dialog reports a confirmed change.
  QByteArray bytes(reinterpret_cast<const char*>(rtf.data()), static_cast<qsizetype>(rtf.size()));
  if (!ks::EditRichText(bytes, shell_.Prompts())) return false;
  rtf.assign(bytes.begin(), bytes.end());
  return true;
}

bool TInspectorDialogs::EditImage(TPicture& picture, bool iconOnly) {
  return ks::EditImage(picture, iconOnly, shell_.Prompts(), parent_);
}

bool TInspectorDialogs::SelectDate(TDateTime& value) { return ks::SelectDate(value, parent_); }

bool TInspectorDialogs::SelectDateTime(int mode, TDateTime& value) {
  return ks::SelectDateTime(mode, value, parent_);
}

TActionsContext TInspectorDialogs::ActionsContext(IObjectClipboard& clipboard,
                                                  bool projectList) {
  // `root_` is asked each time a context is built, so the offered object names follow the form
  // being edited now rather than the one shown when the dialogs were created.
  return MakeActionsContext(shell_.Context(), root_(), projectList, shell_.Prompts(), clipboard);
}

bool TInspectorDialogs::EditActions(TKsActions& actions, bool projectList,
                                    const QString& caption) {
  // The clipboard lives only for this one dialog call; the menu and view-item editors below make
  // their own in the same way.
  TSystemClipboard clipboard;
  return ks::EditActions(actions, ActionsContext(clipboard, projectList), caption, parent_);
}

bool TInspectorDialogs::EditMenu(TKsMenuItems& menu) {
  TSystemClipboard clipboard;
  return DoMenuEdit(menu, ActionsContext(clipboard), parent_);
}

bool TInspectorDialogs::EditStatusBar(std::vector<TKsStatusPanel>& panels) {
  return ks::EditStatusBar(panels, parent_);
}

bool TInspectorDialogs::EditListColumns(std::vector<TListViewColumn>& columns) {
  return EditListViewColumn(columns, parent_);
}

bool TInspectorDialogs::EditViewItems(TKsObject& object) {
  TSystemClipboard clipboard;
  return DoEditViewItems(object, ActionsContext(clipboard), {}, parent_);
}

bool TInspectorDialogs::EditPen(TColor& color, int& style, int& width, const QString& caption) {
  return EditChartPen(color, style, width, caption, shell_.Prompts(), parent_);
}

bool TInspectorDialogs::EditBrush(int& style, TColor& color, const QString& caption) {
  return EditChartBrush(style, color, caption, shell_.Prompts(), parent_);
}

bool TInspectorDialogs::EditFrame(TReportFrame& frame) {
  return EditReportFrame(frame, shell_.Prompts(), parent_);
}

bool TInspectorDialogs::EditMask(QString& mask) { return ks::EditMask(mask, parent_); }

bool TInspectorDialogs::EditSQLParams(TKsObject& query) {
  // A TDesignerData over the shell is made for each call, so every data editor sees the shell's
  // current project and connections.
  TDesignerData data(shell_);
  return ks::EditSQLParams(query, data, shell_.Prompts(), parent_);
}

bool TInspectorDialogs::EditTableFields(TKsObject& dataset) {
  TDesignerData data(shell_);
  return ks::EditTableFields(dataset, data, shell_.Prompts(), parent_);
}

bool TInspectorDialogs::EditTableCalFields(TKsObject& dataset) {
  TDesignerData data(shell_);
  return ks::EditTableCalFields(dataset, data, shell_.Prompts(), parent_);
}

bool TInspectorDialogs::EditFieldFormats(TKsObject& dataset) {
  TDesignerData data(shell_);
  return ks::EditFieldFormats(dataset, data, shell_.Prompts(), parent_);
}

bool TInspectorDialogs::EditDBGridColumns(TKsObject& grid, std::function<void()> changed) {
  TDesignerData data(shell_);
  // The grid column services carry a flag that is true only for a web stand-alone project. Their
  // text editing goes back through this object's EditText with an empty title, which that method
  // ignores. The caller's `changed` callback is moved in.
  TGridColumnsServices services{data, shell_.Prompts(),
                                shell_.Context().Project.ApplicationType == atWebStandAlone,
                                [this](QString& text) { return EditText({}, text); },
                                std::move(changed)};
  return ks::EditDBGridColumns(grid, std::move(services), parent_);
}

bool TInspectorDialogs::EditDBGridOptions(std::int16_t& options) {
  return ks::EditDBGridOptions(options, parent_);
}

// The connections editor belongs to the shell; this only passes on its answer.
bool TInspectorDialogs::EditDBConnections() { return shell_.EditDatabaseConnections(); }

bool TInspectorDialogs::AddReportColumns(TKsObject& owner, std::vector<TKsObject*>& added) {
  TDesignerData data(shell_);
  return ks::AddReportColumns(owner, data, shell_.Prompts(), parent_, added);
}

// The chart row's name and the whole target are passed through, so the chart dialog picks its own
// part of the chart.
bool TInspectorDialogs::EditChartRow(const std::u16string& row, TInspectTarget& target) {
  return ks::EditChartRow(row, target, shell_.Prompts(), parent_);
}

}  // namespace ks
