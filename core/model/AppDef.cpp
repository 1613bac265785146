#include "core/model/AppDef.h"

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

}  // namespace ks
