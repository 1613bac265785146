// What actions name: the places whose actions go to a form (nested lists, menus and popup menus
// included) and the forms and objects named that are not there.
#include <gtest/gtest.h>

#include "core/model/ActionReferences.h"
#include "core/model/MenuItem.h"

namespace ks {
namespace {

TKsObject& AddObject(TKsObject& parent, TObjectType kind, std::u16string name) {
  auto object = std::make_unique<TKsObject>();
  object->ObjectType = kind;
  object->ObjectName = std::move(name);
  return parent.AddChild(std::move(object));
}

TKsAction& Add(TKsActions& list, TCommandType command, std::u16string param1) {
  TKsAction& action = list.Add(command);
  action.Param1 = std::move(param1);
  return action;
}

TEST(ActionReferences, FindsEveryPlaceGoingToAFormAndEveryMissingTarget) {
  TKestrelProject project;
  for (const char16_t* name : {u"Menu", u"Gallery"}) {
    project.Forms.push_back(std::make_unique<TFormData>());
    project.Forms.back()->FormName = name;
  }
  std::unique_ptr<TFormRecord> form = NewFormRecord(u"Menu", false);
  Add(form->OnShowActions, ctShowForm, u"Gallery");
  TKsObject& panel = AddObject(*form->Root, otPanel, u"Panel1");
  TKsObject& go = AddObject(panel, otStandardButton, u"Go");
  // Nested in a branch, twice in one place: the place is listed once.
  TKsAction& branch = Add(go.OnClickActions, ctIfThenElse, u"");
  Add(branch.Actions2, ctGoToForm, u"Gallery");
  Add(go.OnMouseUpActions, ctShowFormModal, u"Gallery");
  Add(go.OnEnterActions, ctSetFocus, u"Panel1.Go");  // there
  Add(go.OnLeaveActions, ctSetFocus, u"Go");         // not a path from the root
  Add(go.OnDblClickActions, ctGoToForm, u"Credits");
  // A popup menu item's packed actions.
  TKsActions itemActions;
  Add(itemActions, ctGoToForm, u"Gallery");
  auto item = std::make_unique<TKsMenuItem>();
  ASSERT_TRUE(item->SetHint(u"", itemActions));
  AddObject(*form->Root, otLabel, u"Note").PopupMenu.push_back(std::move(item));

  EXPECT_EQ(PlacesGoingToForm(*form, u"Gallery"),
            (std::vector<std::u16string>{u"", u"Panel1.Go", u"Note"}));
  EXPECT_TRUE(PlacesGoingToForm(*form, u"gallery").empty());  // names compare exactly
  EXPECT_EQ(MissingActionTargets(*form, u"Menu", project),
            (std::vector<std::string>{
                "form \"Menu\", object \"Panel1.Go\": an action goes to the form \"Credits\", "
                "which the project does not have",
                "form \"Menu\", object \"Panel1.Go\": an action names the object \"Go\", which "
                "the form does not have"}));

  Add(project.OnExitActions, ctShowFormModal, u"Gone");
  Add(project.OnStartActions, ctShowForm, u"Menu");
  EXPECT_EQ(MissingProjectActionTargets(project),
            (std::vector<std::string>{"the project's exit actions: an action goes to the form "
                                      "\"Gone\", which the project does not have"}));
}

}  // namespace
}  // namespace ks
