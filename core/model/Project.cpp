/*
 * Form lookup by name and the defaults of a new project. Lookups scan Forms in order. The defaults
 * come from a default-constructed TKestrelProject, so the field initializers in the header are the
 * only source of those values.
 */
#include "core/model/Project.h"

namespace ks {

// Linear scan comparing code unit by code unit, so the match is case-sensitive. With duplicate
// names the earlier form wins.
int TKestrelProject::FindForm(std::u16string_view name) const {
  for (std::size_t i = 0; i < Forms.size(); ++i)
    if (Forms[i]->FormName == name) return static_cast<int>(i);
  return -1;
}

TFormData* TKestrelProject::FormByName(std::u16string_view name) const {
  const int i = FindForm(name);
  // The pointer stays owned by Forms and is valid only while that entry exists.
  return i < 0 ? nullptr : Forms[static_cast<std::size_t>(i)].get();
}

std::u16string DefaultAppTitle(bool webApplication, bool cdMenuEdition) {
  // The web flag wins over the CD menu edition flag.
  if (webApplication) return u"Web Application";
  return cdMenuEdition ? u"Kestrel CD Menu" : u"Application";
}

void SetStartAndSecurityDefaults(TKestrelProject& project) {
  // Only the fields listed below are reset; the application settings, forms, actions and
  // connections are left as they are.
  const TKestrelProject defaults;
  project.SecurityType = defaults.SecurityType;
  project.SecurityUserAuthList = defaults.SecurityUserAuthList;
  project.SecurityUserAuthLabel = defaults.SecurityUserAuthLabel;
  project.SecurityPasswordLabel = defaults.SecurityPasswordLabel;
  project.SecurityErrorMessage = defaults.SecurityErrorMessage;
  project.SecurityTitle = defaults.SecurityTitle;
  project.SecurityOKButtonCaption = defaults.SecurityOKButtonCaption;
  project.SecurityCancelButtonCaption = defaults.SecurityCancelButtonCaption;
  project.SplashScreenName = defaults.SplashScreenName;
  project.SplashScreenTime = defaults.SplashScreenTime;
  project.ExitFormName = defaults.ExitFormName;
  project.ExitFormTime = defaults.ExitFormTime;
  project.FullScreenName = defaults.FullScreenName;
}

}  // namespace ks
