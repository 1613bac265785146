#pragma once
// The dialogs that the inspector's rows open, behind one interface so that tests can answer them.
// Each returns true when the user confirmed a change; the value passed in is then the new one.
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/model/Actions.h"
#include "core/model/Enums.h"
#include "core/model/MenuItem.h"
#include "core/objects/kinds/ControlKindsLists.h"
#include "core/objects/kinds/ReportKinds.h"
#include "core/stream/Picture.h"

class QWidget;

namespace ks {

class IDesignerShell;
class IObjectClipboard;
struct TActionsContext;
struct TInspectTarget;
struct TKsObject;

class IInspectorDialogs {
 public:
  virtual ~IInspectorDialogs() = default;
  // Long texts and lists of lines; lines are separated by "\n" here.
  virtual bool EditText(const QString& title, QString& text) = 0;
  virtual bool EditRichText(std::vector<std::uint8_t>& rtf) = 0;
  virtual bool EditImage(TPicture& picture, bool iconOnly) = 0;
  virtual bool SelectDate(TDateTime& value) = 0;
  // Mode 0 a date, 1 a time, 2 both.
  virtual bool SelectDateTime(int mode, TDateTime& value) = 0;
  // `projectList`: the project's start or exit list.
  virtual bool EditActions(TKsActions& actions, bool projectList, const QString& caption) = 0;
  virtual bool EditMenu(TKsMenuItems& menu) = 0;
  virtual bool EditStatusBar(std::vector<TKsStatusPanel>& panels) = 0;
  virtual bool EditListColumns(std::vector<TListViewColumn>& columns) = 0;
  // The items of a ListView or TreeView object.
  virtual bool EditViewItems(TKsObject& object) = 0;
  virtual bool EditPen(TColor& color, int& style, int& width, const QString& caption) = 0;
  virtual bool EditBrush(int& style, TColor& color, const QString& caption) = 0;
  virtual bool EditFrame(TReportFrame& frame) = 0;
  virtual bool EditMask(QString& mask) = 0;
  // The data objects' editors: each edits the object's records and writes them back only when
  // the user confirmed a change.
  virtual bool EditSQLParams(TKsObject& query) = 0;
  virtual bool EditTableFields(TKsObject& dataset) = 0;
  virtual bool EditTableCalFields(TKsObject& dataset) = 0;
  virtual bool EditFieldFormats(TKsObject& dataset) = 0;
  // Edits the grid's columns in place, calling `changed` after each change; true when any.
  virtual bool EditDBGridColumns(TKsObject& grid, std::function<void()> changed) = 0;
  virtual bool EditDBGridOptions(std::int16_t& options) = 0;
  // The project's connections; true when anything changed.
  virtual bool EditDBConnections() = 0;
  // Columns of a report or a sub-detail band from picked fields; the new objects (without
  // controls yet) are appended to `added`.
  virtual bool AddReportColumns(TKsObject& owner, std::vector<TKsObject*>& added) = 0;
  // The chart dialog of the DBChart row `row` ("Series", "Title", ...) on the target's chart.
  virtual bool EditChartRow(const std::u16string& /*row*/, TInspectTarget& /*target*/) {
    return false;
  }
};

// The designer's real dialogs over `parent`. `root` gives the edited form's root object, whose
// object names the actions dialog offers.
class TInspectorDialogs final : public IInspectorDialogs {
 public:
  TInspectorDialogs(IDesignerShell& shell, QWidget* parent,
                    std::function<const TKsObject*()> root);
  bool EditText(const QString& title, QString& text) override;
  bool EditRichText(std::vector<std::uint8_t>& rtf) override;
  bool EditImage(TPicture& picture, bool iconOnly) override;
  bool SelectDate(TDateTime& value) override;
  bool SelectDateTime(int mode, TDateTime& value) override;
  bool EditActions(TKsActions& actions, bool projectList, const QString& caption) override;
  bool EditMenu(TKsMenuItems& menu) override;
  bool EditStatusBar(std::vector<TKsStatusPanel>& panels) override;
  bool EditListColumns(std::vector<TListViewColumn>& columns) override;
  bool EditViewItems(TKsObject& object) override;
  bool EditPen(TColor& color, int& style, int& width, const QString& caption) override;
  bool EditBrush(int& style, TColor& color, const QString& caption) override;
  bool EditFrame(TReportFrame& frame) override;
  bool EditMask(QString& mask) override;
  bool EditSQLParams(TKsObject& query) override;
  bool EditTableFields(TKsObject& dataset) override;
  bool EditTableCalFields(TKsObject& dataset) override;
  bool EditFieldFormats(TKsObject& dataset) override;
  bool EditDBGridColumns(TKsObject& grid, std::function<void()> changed) override;
  bool EditDBGridOptions(std::int16_t& options) override;
  bool EditDBConnections() override;
  bool AddReportColumns(TKsObject& owner, std::vector<TKsObject*>& added) override;
  bool EditChartRow(const std::u16string& row, TInspectTarget& target) override;

 private:
  // The names and services the actions dialog offers, also for the lists that other dialogs
  // (menu items, list items) open.
  TActionsContext ActionsContext(IObjectClipboard& clipboard, bool projectList = false);

  IDesignerShell& shell_;
  QWidget* parent_;
  std::function<const TKsObject*()> root_;
};

}  // namespace ks
