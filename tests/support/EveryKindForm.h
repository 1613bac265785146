#pragma once
// A form that holds one object of every kind: containers with children, a tab notebook with its
// sheets, a report with bands and report controls, action lists, a popup menu, a main menu and
// status panels. Used to check that every layout reads what it wrote.
#include <memory>

#include "core/model/Clock.h"
#include "core/model/FormRecord.h"
#include "core/objects/KindTable.h"
#include "core/objects/NewObject.h"

namespace ks::test {

inline bool IsReportControl(TObjectType kind) { return kind >= otRepLabel && kind <= otRepContainer; }

inline std::unique_ptr<TFormRecord> MakeEveryKindForm() {
  auto form = NewFormRecord(u"Every kind", /*webProject=*/false);
  form->Icon = {u"TIcon", {0, 0, 1, 0, 1, 0}};
  form->OnShowActions.Add(ctMessage).Param1 = u"shown";
  form->OnCloseActions.Add(ctExit);
  auto item = std::make_unique<TKsMenuItem>();
  item->Caption = u"&File";
  TKsActions menuActions;
  menuActions.Add(ctCloseForm);
  item->SetHint(u"Closes", menuActions);
  item->Items.push_back(std::make_unique<TKsMenuItem>(*item));
  form->MainMenu.push_back(std::move(item));
  form->StatusPanels = {{taLeftJustify, u"Ready", 100}, {taCenter, u"", 50}};

  TKsObject& root = *form->Root;
  const TNewObjectContent content{{}, EncodeDateTime(2026, 12, 12, 10, 30)};
  TKsObject& panel = AddNewObject(root, otPanel, content);
  TKsObject& notebook = AddNewObject(root, otTabNotebook, content);
  TKsObject& sheet1 = AddNewObject(notebook, otTabSheet, content);
  AddNewObject(notebook, otTabSheet, content);
  TKsObject& report = AddNewObject(root, otReport, content);
  TKsObject& band = AddNewObject(report, otRepBand, content);
  TKsObject& detail = AddNewObject(report, otRepSubDetailBand, content);
  for (const TKindInfo& info : KindTable()) {
    const TObjectType kind = info.Kind;
    if (kind == otTabSheet || kind == otRepBand || kind == otRepSubDetailBand) continue;
    if (IsReportControl(kind)) {
      AddNewObject(kind % 2 ? band : detail, kind, content);
    } else if (kind != otPanel && kind != otTabNotebook && kind != otReport) {
      // Ordinary objects go into the containers in turn.
      TKsObject& parent = kind % 3 == 0 ? panel : kind % 3 == 1 ? sheet1 : root;
      TKsObject& o = AddNewObject(parent, kind, content);
      o.Left = kind;
      o.Hint = u"hint";
      o.OnClickActions.Add(ctShowForm).Param1 = u"Form2";
    }
  }
  // Objects with the same name under different parents, and a popup menu.
  TKsObject& button = AddNewObject(panel, otStandardButton, content);
  button.PopupMenu.push_back(std::make_unique<TKsMenuItem>());
  button.PopupMenu[0]->Caption = u"Copy";
  button.OnMouseUpActions.Add(ctIfThenElse).Actions1.Add(ctLoop).Actions2.Add(ctMessage);
  return form;
}

}  // namespace ks::test
