/*
 * Walks every action of a form or of the project with a recursive visitor. From that walk it
 * derives the places whose actions go to a form and the lines reporting missing forms or objects.
 * VisitList, VisitMenu and VisitObject recurse into nested action lists, submenus and child
 * objects, carrying the name of the object that owns each list. Forms are looked up by name in the
 * project, and objects by name under the form's root.
 */
#include "core/model/ActionReferences.h"

#include <algorithm>

#include "core/model/KsObject.h"
#include "core/model/MenuItem.h"
#include "core/text/Utf.h"

namespace ks {
namespace {

using TVisit = std::function<void(const std::u16string&, const TKsAction&)>;

void VisitList(const TKsActions& list, const std::u16string& place, const TVisit& visit) {
  for (const auto& action : list.Actions) {
    visit(place, *action);
    // Nested branch and loop lists keep the place of the list that holds them.
    VisitList(action->Actions1, place, visit);
    VisitList(action->Actions2, place, visit);
  }
}

void VisitMenu(const TKsMenuItems& items, const std::u16string& place, const TVisit& visit) {
  for (const auto& item : items) {
    TKsActions actions;
    // An item's actions are copied into a local list. When the item returns false its actions are
    // skipped, but its submenu is still walked.
    if (item->Actions(actions)) VisitList(actions, place, visit);
    VisitMenu(item->Items, place, visit);
  }
}

void VisitObject(const TKsObject& object, const TVisit& visit) {
  // Each object labels its own lists with its qualified name, and each child recurses with its own
  // label.
  const std::u16string place = QualifiedObjectName(object);
  for (int e = 0; e < kObjectEventCount; ++e)
    VisitList(object.EventActions(static_cast<TObjectEvent>(e)), place, visit);
  VisitMenu(object.PopupMenu, place, visit);
  for (const auto& child : object.Objects) VisitObject(*child, visit);
}

// The commands whose first parameter names an object of the form they run on.
bool NamesObject(TCommandType command) {
  switch (command) {
    case ctDataSet: case ctDataSetLocate: case ctExecuteSQL: case ctDBGridNextPage:
    case ctDBGridPriorPage: case ctPreviewPreport: case ctPrinterSetup: case ctPrintReport:
    case ctSlideShow: case ctMediaPlayer: case ctSetFocus:
      return true;
    default:
      return false;
  }
}

std::string Quoted(std::u16string_view text) {
  std::string quoted(1, '"');
  quoted.append(ToUtf8(text));
  quoted.push_back('"');
  return quoted;
}

// For example, form Main and place Panel1.Button1 give: form "Main", object "Panel1.Button1". An
// empty place leaves out the object part.
std::string Where(std::u16string_view form, const std::u16string& place) {
  std::string where("form ");
  where.append(Quoted(form));
  if (!place.empty()) where.append(", object ").append(Quoted(place));
  return where;
}

}  // namespace

void ForEachFormAction(const TFormRecord& form, const TVisit& visit) {
  VisitList(form.OnShowActions, {}, visit);
  VisitList(form.OnCloseActions, {}, visit);
  VisitMenu(form.MainMenu, {}, visit);
  // A form without a root has only its own show and close lists and its menu visited.
  if (form.Root)
    for (const auto& child : form.Root->Objects) VisitObject(*child, visit);
}

std::u16string TargetFormName(const TKsAction& action) {
  switch (action.Command) {
    case ctGoToForm: case ctShowForm: case ctShowFormModal: return action.Param1;
    default: return {};
  }
}

std::vector<std::u16string> PlacesGoingToForm(const TFormRecord& form, std::u16string_view target) {
  std::vector<std::u16string> places;
  ForEachFormAction(form, [&](const std::u16string& place, const TKsAction& action) {
    if (TargetFormName(action) != target) return;
    // A linear search keeps the places in the order found and drops repeats.
    if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
  });
  return places;
}

std::vector<std::string> MissingActionTargets(const TFormRecord& form, std::u16string_view formName,
                                              const TKestrelProject& project) {
  std::vector<std::string> lines;
  ForEachFormAction(form, [&](const std::u16string& place, const TKsAction& action) {
    const std::u16string target = TargetFormName(action);
    // A FindForm result below zero is taken as no form of that name.
    if (!target.empty() && project.FindForm(target) < 0)
      lines.push_back(Where(formName, place)
                          .append(": an action goes to the form ")
                          .append(Quoted(target))
                          .append(", which the project does not have"));
    // An object check fails whenever the form has no root. It is skipped when the first parameter
    // is empty.
    if (NamesObject(action.Command) && !action.Param1.empty() &&
        (!form.Root || !GetKsObjectFromName(*form.Root, action.Param1)))
      lines.push_back(Where(formName, place)
                          .append(": an action names the object ")
                          .append(Quoted(action.Param1))
                          .append(", which the form does not have"));
  });
  return lines;
}

std::vector<std::string> MissingProjectActionTargets(const TKestrelProject& project) {
  std::vector<std::string> lines;
  const auto check = [&](const TKsActions& list, const char* which) {
    // Project lists belong to no object, so every place is empty and only form targets are
    // checked.
    VisitList(list, {}, [&](const std::u16string&, const TKsAction& action) {
      const std::u16string target = TargetFormName(action);
      if (!target.empty() && project.FindForm(target) < 0)
        lines.push_back(std::string("the project's ")
                            .append(which)
                            .append(" actions: an action goes to the form ")
                            .append(Quoted(target))
                            .append(", which the project does not have"));
    });
  };
  check(project.OnStartActions, "start");
  check(project.OnExitActions, "exit");
  return lines;
}

}  // namespace ks
