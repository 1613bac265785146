/*
 * Resets the context's project to a new one. Settings return to their defaults, connections are
 * closed through the hook, and forms, start and exit actions, connections and stored data are
 * emptied. When asked, one form "Form1" is then added, stored by the window hook or else built
 * from a new form record, and the project is marked changed.
 */
#include "core/model/Context.h"

#include "core/model/FormRecord.h"

namespace ks {

void ClearProject(TKsContext& context, bool createFirstForm, bool webApplication) {
  TKestrelProject& p = context.Project;
  p.AppTitle = DefaultAppTitle(webApplication, context.AppDef.CDMenu);
  p.AppFileDescription.clear();
  p.AppCompanyName.clear();
  p.AppLegalCopyright.clear();
  p.AppFileName.clear();
  p.AppOutputDir.clear();
  p.AppFileVersionMajor = 1;
  p.AppFileVersionMinor = 0;
  p.AppFileVersionRelease = 0;
  p.AppFileVersionBuild = 0;
  p.ApplicationType = webApplication ? atWebStandAlone : atNormal;
  p.WebSessionTimeout = 10;
  p.WebPort = 8888;
  p.TerminateMessage = u"Good bye.";
  SetStartAndSecurityDefaults(p);

  // The hook runs before DBConnections is cleared below.
  if (context.Hooks.CloseConnections) context.Hooks.CloseConnections();
  p.AppIconFileStream.clear();
  while (!p.Forms.empty()) p.Forms.pop_back();
  ClearActionList(p.OnStartActions);
  ClearActionList(p.OnExitActions);
  p.DBConnections.clear();
  p.Stored = {};

  if (createFirstForm) {
    auto form = std::make_unique<TFormData>();
    form->FormName = u"Form1";
    form->ObjectInfo->ObjectName = u"Unknown";
    if (context.Hooks.StoreFirstForm) {
      context.Hooks.StoreFirstForm(*form);
    } else {
      // Without a window, the new form's block is made from its record.
      auto record = NewFormRecord(u"Form1", webApplication);
      StoreFormRecord(*form, *record);
      // StoreFormRecord replaces ObjectInfo with a tree built from the record, so the root's name
      // set above is lost and has to be set again here.
      form->ObjectInfo->ObjectName = u"Unknown";
    }
    p.Forms.push_back(std::move(form));
    context.ProjectModified = true;
  }
}

}  // namespace ks
