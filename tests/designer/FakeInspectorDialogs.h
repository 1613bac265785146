/*
 * Implements IInspectorDialogs for inspector tests. Each override appends a label to Asked, then
 * forwards its arguments to a public std::function a test may replace to edit the values and
 * return true. The defaults return false and leave the arguments untouched. The data objects'
 * editors share one hook, DataEditor, told apart by dialog name through Data; EditDBConnections
 * has no hook.
 */
#pragma once
// Answers the inspector's dialogs in tests: each dialog is a std::function that a test may
// replace; by default every dialog records that it was asked and changes nothing.
#include <functional>
#include <vector>

#include "designer/InspectorDialogs.h"

namespace ks::test {

class FakeInspectorDialogs final : public IInspectorDialogs {
 public:
  // Labels include the title, caption or mode when the dialog has one, so SelectDateTime with mode
  // 2 records "SelectDateTime 2".
  std::vector<QString> Asked;  // the dialogs asked for, in order ("EditImage icon", "EditMenu")

  std::function<bool(const QString&, QString&)> Text = [](const QString&, QString&) { return false; };
  std::function<bool(TKsActions&, bool, const QString&)> Actions =
      [](TKsActions&, bool, const QString&) { return false; };
  std::function<bool(std::vector<std::uint8_t>&)> RichText = [](auto&) { return false; };
  std::function<bool(TPicture&)> Image = [](TPicture&) { return false; };
  std::function<bool(int, TDateTime&)> Date = [](int, TDateTime&) { return false; };
  std::function<bool(TKsMenuItems&)> Menu = [](TKsMenuItems&) { return false; };
  std::function<bool(std::vector<TKsStatusPanel>&)> Panels = [](auto&) { return false; };
  std::function<bool(std::vector<TListViewColumn>&)> Columns = [](auto&) { return false; };
  std::function<bool(TKsObject&)> Items = [](TKsObject&) { return false; };
  std::function<bool(TColor&, int&, int&)> Pen = [](TColor&, int&, int&) { return false; };
  std::function<bool(int&, TColor&)> Brush = [](int&, TColor&) { return false; };
  std::function<bool(TReportFrame&)> Frame = [](TReportFrame&) { return false; };
  std::function<bool(QString&)> Mask = [](QString&) { return false; };

  bool EditText(const QString& title, QString& text) override {
    Asked.push_back(QStringLiteral("EditText ") + title);
    return Text(title, text);
  }
  bool EditRichText(std::vector<std::uint8_t>& rtf) override {
    Asked.push_back(QStringLiteral("EditRichText"));
    return RichText(rtf);
  }
  bool EditImage(TPicture& picture, bool iconOnly) override {
    Asked.push_back(iconOnly ? QStringLiteral("EditImage icon") : QStringLiteral("EditImage"));
    return Image(picture);
  }
  bool SelectDate(TDateTime& value) override {
    Asked.push_back(QStringLiteral("SelectDate"));
    // SelectDate shares the Date hook and passes mode -1, so the hook can tell it from
    // SelectDateTime.
    return Date(-1, value);
  }
  bool SelectDateTime(int mode, TDateTime& value) override {
    Asked.push_back(QStringLiteral("SelectDateTime ") + QString::number(mode));
    return Date(mode, value);
  }
  bool EditActions(TKsActions& actions, bool projectList, const QString& caption) override {
    Asked.push_back(QStringLiteral("EditActions ") + caption);
    return Actions(actions, projectList, caption);
  }
  bool EditMenu(TKsMenuItems& menu) override {
    Asked.push_back(QStringLiteral("EditMenu"));
    return Menu(menu);
  }
  bool EditStatusBar(std::vector<TKsStatusPanel>& panels) override {
    Asked.push_back(QStringLiteral("EditStatusBar"));
    return Panels(panels);
  }
  bool EditListColumns(std::vector<TListViewColumn>& columns) override {
    Asked.push_back(QStringLiteral("EditListColumns"));
    return Columns(columns);
  }
  bool EditViewItems(TKsObject& object) override {
    Asked.push_back(QStringLiteral("EditViewItems"));
    return Items(object);
  }
  bool EditPen(TColor& color, int& style, int& width, const QString& caption) override {
    Asked.push_back(QStringLiteral("EditPen ") + caption);
    // The caption goes into Asked but not to the Pen hook, which sees only the values it may edit.
    return Pen(color, style, width);
  }
  bool EditBrush(int& style, TColor& color, const QString& caption) override {
    Asked.push_back(QStringLiteral("EditBrush ") + caption);
    return Brush(style, color);
  }
  bool EditFrame(TReportFrame& frame) override {
    Asked.push_back(QStringLiteral("EditFrame"));
    return Frame(frame);
  }
  bool EditMask(QString& mask) override {
    Asked.push_back(QStringLiteral("EditMask"));
    return Mask(mask);
  }
  // The data objects' editors answer through DataEditor: the dialog's name and the object.
  std::function<bool(const QString&, TKsObject&)> DataEditor = [](const QString&, TKsObject&) {
    return false;
  };
  std::function<bool(std::int16_t&)> GridOptions = [](std::int16_t&) { return false; };
  // Records the dialog's name, then lets DataEditor answer for it with the object being edited.
  bool Data(const char* name, TKsObject& object) {
    Asked.push_back(QString::fromLatin1(name));
    return DataEditor(QString::fromLatin1(name), object);
  }
  bool EditSQLParams(TKsObject& query) override { return Data("EditSQLParams", query); }
  bool EditTableFields(TKsObject& dataset) override { return Data("EditTableFields", dataset); }
  bool EditTableCalFields(TKsObject& dataset) override {
    return Data("EditTableCalFields", dataset);
  }
  bool EditFieldFormats(TKsObject& dataset) override { return Data("EditFieldFormats", dataset); }
  bool EditDBGridColumns(TKsObject& grid, std::function<void()> changed) override {
    // The changed callback runs only when the editor reports an edit.
    const bool edited = Data("EditDBGridColumns", grid);
    if (edited) changed();
    return edited;
  }
  bool EditDBGridOptions(std::int16_t& options) override {
    Asked.push_back(QStringLiteral("EditDBGridOptions"));
    return GridOptions(options);
  }
  // The list of added objects is not passed on, so the hook cannot fill it.
  bool AddReportColumns(TKsObject& owner, std::vector<TKsObject*>&) override {
    return Data("AddReportColumns", owner);
  }
  // Only records the request; it always answers false.
  bool EditDBConnections() override {
    Asked.push_back(QStringLiteral("EditDBConnections"));
    return false;
  }
};

}  // namespace ks::test
