#pragma once
// The edition record: this build's constants and feature switches, fixed at start.
#include <optional>
#include <string>
#include <string_view>

#include "core/model/Enums.h"

namespace ks {

struct TAppDef {
  TAppType AppType = adtKestrel;
  std::string AppTitle;
  std::string ExeFileName;       // the designer's file name; decides the run mode
  std::string OriginalFilename;  // the designer's version-block OriginalFilename
  std::string ProjExt;
  std::string ProjFileDesc;
  std::string PersonalProjFolder;  // below the user's documents folder
  std::string LocalDataFolder;     // below the local application data folder
  std::string AboutTitle;
  std::string SplashTitle;
  bool VariableActions = false;  // the variable commands are offered
  bool CDMenu = false;           // CD-menu edition
  std::string CDMenuProjFileName;
  bool PublishProjectMenuItem = false;
  bool DBAndRep = false;               // database and report objects and commands are offered
  bool FadeAndWrapperObjects = false;  // animated, list/tree, browser, media, Flash, PDF objects
  bool FileTreeView = false;
  bool StartAndExitForms = false;  // splash, exit, full-screen forms and the login are in force
};

// The values of this edition.
TAppDef InitAppDef();

// The editions the designer can run as. The CD-menu edition is the default: folder projects,
// no database or report objects. The full edition offers the database and report objects and
// commands and file-mode projects with the application type question of New Project, so web
// applications can be made. Built applications play every kind whatever the edition.
enum class TEdition { CDMenu, Full };

// "cdmenu" or "full", without regard to case; nullopt for anything else.
std::optional<TEdition> ParseEdition(std::string_view text);
std::string_view EditionName(TEdition edition);
// The switches of `edition` over this build's values.
void ApplyEdition(TAppDef& def, TEdition edition);

}  // namespace ks
