/*
 * Builds this build's edition record and switches it between the CD-menu and full editions.
 * InitAppDef supplies the fixed values, ParseEdition and EditionName convert between the editions
 * and their words, and ApplyEdition rewrites only the CDMenu and DBAndRep switches, taking the
 * CD-menu values from a fresh InitAppDef.
 */
#include "core/model/AppDef.h"

#include "core/text/Utf.h"

namespace ks {

TAppDef InitAppDef() {
  TAppDef d;
  d.AppType = adtKestrel;
  d.AppTitle = "Kestrel Studio";
  d.ExeFileName = "KestrelStudio.exe";
  d.OriginalFilename = "KestrelStudio.exe";
  d.ProjExt = ".kesprj";
  d.ProjFileDesc = "Kestrel Studio Projects";
  d.PersonalProjFolder = "\\Kestrel Studio Projects";
  d.LocalDataFolder = "\\Corvell\\Kestrel Studio";
  d.AboutTitle = d.AppTitle;
  d.SplashTitle = d.AppTitle;
  d.VariableActions = true;
  d.CDMenu = true;
  d.CDMenuProjFileName = "autorun";
  d.PublishProjectMenuItem = true;
  d.DBAndRep = false;
  d.FadeAndWrapperObjects = true;
  d.FileTreeView = true;
  d.StartAndExitForms = true;
  return d;
}

std::optional<TEdition> ParseEdition(std::string_view text) {
  if (SameText(text, "cdmenu")) return TEdition::CDMenu;
  if (SameText(text, "full")) return TEdition::Full;
  return std::nullopt;
}

std::string_view EditionName(TEdition edition) {
  // Any value other than Full is named "cdmenu".
  return edition == TEdition::Full ? "full" : "cdmenu";
}

void ApplyEdition(TAppDef& def, TEdition edition) {
  const TAppDef base = InitAppDef();
  const bool full = edition == TEdition::Full;
  // The full edition forces these two switches; every other field of def stays as the caller left
  // it.
  def.CDMenu = full ? false : base.CDMenu;
  def.DBAndRep = full ? true : base.DBAndRep;
}

}  // namespace ks
