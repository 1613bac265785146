// Writes the files the command-line tests work on into the folder given as the only argument:
//   every.kesprj     a project with a first form and a form holding one object of every kind
//   broken.kesprj    a project whose form "Broken" has an unknown object kind in the object at
//                    Outer/Inner/Target
//   children.ksobj   a child-objects file with the every-kind form's root objects
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/project/ChildObjectsFile.h"
#include "core/project/ProjectFile.h"
#include "support/EveryKindForm.h"

namespace {

using namespace ks;

bool AddForm(TKsContext& ctx, std::u16string name, TFormRecord& record) {
  auto form = std::make_unique<TFormData>();
  form->FormName = std::move(name);
  if (!StoreFormRecord(*form, record)) return false;
  ctx.Project.Forms.push_back(std::move(form));
  return true;
}

// Overwrites the object kind byte of the object record named `name` in the form's block: it
// follows the name (count and units) and the empty hint.
bool BreakKindOf(TFormData& form, std::u16string_view name) {
  std::vector<std::uint8_t> pattern;
  const auto count = static_cast<std::uint32_t>(name.size());
  for (int i = 0; i < 4; ++i) pattern.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
  for (char16_t c : name) {
    pattern.push_back(static_cast<std::uint8_t>(c));
    pattern.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  auto& block = *form.FormInfoData;
  const auto at = std::search(block.begin(), block.end(), pattern.begin(), pattern.end());
  if (at == block.end()) return false;
  const auto kind = static_cast<std::size_t>(at - block.begin()) + pattern.size() + 4;
  if (kind >= block.size()) return false;
  block[kind] = 0xEE;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_cli_fixtures FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];

  TKsContext every;
  ClearProject(every, true, false);
  every.Project.AppTitle = u"Every kind";
  every.Project.OnStartActions.Add(ctMessage).Param1 = u"hello";
  auto everyForm = test::MakeEveryKindForm();
  if (!AddForm(every, u"Every", *everyForm) || !SaveProject(every, folder + "/every.kesprj"))
    return 1;
  if (!SaveChildObjects(*everyForm->Root, folder + "/children.ksobj")) return 1;

  TKsContext broken;
  ClearProject(broken, true, false);
  auto record = NewFormRecord(u"Broken", false);
  TKsObject& outer = AddNewObject(*record->Root, otPanel);
  outer.ObjectName = u"Outer";
  AddNewObject(*record->Root, otStandardButton);
  TKsObject& inner = AddNewObject(outer, otPanel);
  inner.ObjectName = u"Inner";
  AddNewObject(inner, otLabel);
  AddNewObject(inner, otStandardButton).ObjectName = u"Target";
  if (!AddForm(broken, u"Broken", *record) ||
      !BreakKindOf(*broken.Project.Forms.back(), u"Target") ||
      !SaveProject(broken, folder + "/broken.kesprj"))
    return 1;
  return 0;
}
