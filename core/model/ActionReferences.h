#pragma once
// What actions name: the forms that GotoForm, ShowForm and ShowFormModal actions go to and the
// objects that object commands (data sets, SQL, grids, reports, slide shows, media players,
// SetFocus) act on. The designer asks before deleting a form that actions go to; the
// command-line validation warns about names that are not there.
#include <functional>
#include <string>
#include <vector>

#include "core/model/Actions.h"
#include "core/model/FormRecord.h"
#include "core/model/Project.h"

namespace ks {

// Calls `visit` for every action of the form (its show and close lists, its menu, each object's
// event lists and popup menu, nested lists included), with where the action list lives: the
// object's dotted path, or empty for the form's own lists and menu.
void ForEachFormAction(const TFormRecord& form,
                       const std::function<void(const std::u16string& place, const TKsAction&)>& visit);

// The form that `action` goes to (GotoForm, ShowForm, ShowFormModal); empty for other commands.
std::u16string TargetFormName(const TKsAction& action);

// The places of `form` (as ForEachFormAction names them, the form's own lists as "") whose
// actions go to the form named `target`, each once, in the order found.
std::vector<std::u16string> PlacesGoingToForm(const TFormRecord& form, std::u16string_view target);

// One line per action of `form` (named `formName` in the lines) that names a form the project
// does not have or an object the form does not have.
std::vector<std::string> MissingActionTargets(const TFormRecord& form, std::u16string_view formName,
                                              const TKestrelProject& project);
// The same for the project's start and exit actions (forms only).
std::vector<std::string> MissingProjectActionTargets(const TKestrelProject& project);

}  // namespace ks
