#include "core/platform/SystemFolders.h"

#include "core/platform/FileIo.h"
#include "core/text/Utf.h"

namespace ks {

const std::array<TSpecialFolderInfo, kSpecialFolderCount> SpecialFolders = {{
    {sfDesktop, u"Desktop", 0x00},
    {sfInternet, u"Internet", 0x01},
    {sfPrograms, u"Programs", 0x02},
    {sfControls, u"Controls", 0x03},
    {sfPrinters, u"Printers", 0x04},
    {sfPersonal, u"Personal", 0x05},
    {sfFavorites, u"Favorites", 0x06},
    {sfStartup, u"Startup", 0x07},
    {sfRecent, u"Recent", 0x08},
    {sfSendTo, u"SendTo", 0x09},
    {sfBitBucket, u"BitBucket", 0x0A},
    {sfStartMenu, u"StartMenu", 0x0B},
    {sfMyDocuments, u"MyDocuments", 0x0C},
    {sfMyMusic, u"MyMusic", 0x0D},
    {sfMyVideo, u"MyVideo", 0x0E},
    {sfDesktopDirectory, u"DesktopDirectory", 0x10},
    {sfDrives, u"Drives", 0x11},
    {sfNetwork, u"Network", 0x12},
    {sfNethood, u"Nethood", 0x13},
    {sfFonts, u"Fonts", 0x14},
    {sfTemplates, u"Templates", 0x15},
    {sfCommonStartMenu, u"CommonStartMenu", 0x16},
    {sfCommonPrograms, u"CommonPrograms", 0x17},
    {sfCommonStartup, u"CommonStartup", 0x18},
    {sfCommonDesktopDirectory, u"CommonDesktopDirectory", 0x19},
    {sfAppData, u"AppData", 0x1A},
    {sfPrinthood, u"Printhood", 0x1B},
    {sfLocalAppData, u"LocalAppData", 0x1C},
    {sfALTStartup, u"ALTStartup", 0x1D},
    {sfCommonALTStartup, u"CommonALTStartup", 0x1E},
    {sfCommonFavorites, u"CommonFavorites", 0x1F},
    {sfInternetCache, u"InternetCache", 0x20},
    {sfCookies, u"Cookies", 0x21},
    {sfHistory, u"History", 0x22},
    {sfCommonAppData, u"CommonAppData", 0x23},
    {sfWindows, u"Windows", 0x24},
    {sfSystem, u"System", 0x25},
    {sfProgramFiles, u"ProgramFiles", 0x26},
    {sfMyPictures, u"MyPictures", 0x27},
    {sfProfile, u"Profile", 0x28},
    {sfSystemX86, u"SystemX86", 0x29},
    {sfProgramFilesX86, u"ProgramFilesX86", 0x2A},
    {sfProgramFilesCommon, u"ProgramFilesCommon", 0x2B},
    {sfProgramFilesCommonX86, u"ProgramFilesCommonX86", 0x2C},
    {sfCommonTemplates, u"CommonTemplates", 0x2D},
    {sfCommonDocuments, u"CommonDocuments", 0x2E},
    {sfCommonAdminTools, u"CommonAdminTools", 0x2F},
    {sfAdminTools, u"AdminTools", 0x30},
    {sfConnections, u"Connections", 0x31},
    {sfCommonMusic, u"CommonMusic", 0x35},
    {sfCommonPictures, u"CommonPictures", 0x36},
    {sfCommonVideo, u"CommonVideo", 0x37},
    {sfResources, u"Resources", 0x38},
    {sfResourcesLocalized, u"ResourcesLocalized", 0x39},
    {sfCommonOEMLinks, u"CommonOEMLinks", 0x3A},
    {sfCDBurnArea, u"CDBurnArea", 0x3B},
    {sfComputersNearMe, u"ComputersNearMe", 0x3D},
}};

std::optional<TSpecialFolder> FindSpecialFolder(std::u16string_view name) {
  for (const TSpecialFolderInfo& info : SpecialFolders) {
    if (SameText(info.FolderName, name)) return info.FolderId;
  }
  return std::nullopt;
}

std::string GetSpecialFolderPath(TSpecialFolder folder, const TEnvironment& env) {
  switch (folder) {
    // The user's own folders, from the user-dirs file.
    case sfDesktop:  // the desktop's file system folder, as on the original platform
    case sfDesktopDirectory:
      return XdgUserDir(env, "DESKTOP");
    case sfPersonal:
    case sfMyDocuments:
      return XdgUserDir(env, "DOCUMENTS");
    case sfMyMusic:
      return XdgUserDir(env, "MUSIC");
    case sfMyVideo:
      return XdgUserDir(env, "VIDEOS");
    case sfMyPictures:
      return XdgUserDir(env, "PICTURES");
    case sfTemplates:
      return XdgUserDir(env, "TEMPLATES");
    // The public folders hold what is shared with every user, as the "Public" folders of the
    // original platform do; there is one such folder here, not one per kind of file.
    case sfCommonDocuments:
    case sfCommonMusic:
    case sfCommonPictures:
    case sfCommonVideo:
      return XdgUserDir(env, "PUBLICSHARE");

    case sfProfile:
      return env.HomeFolder();
    // Roaming application data holds settings; local application data holds data that stays on
    // this machine.
    case sfAppData:
      return XdgConfigHome(env);
    case sfLocalAppData:
      return XdgDataHome(env);
    case sfInternetCache:
      return XdgCacheHome(env);
    case sfCommonAppData:
      return XdgFirstDataDir(env);

    // Menus are desktop entry folders; there is no nesting of a programs menu in a start menu.
    case sfPrograms:
    case sfStartMenu:
      return PathBelow(XdgDataHome(env), "applications");
    case sfCommonPrograms:
    case sfCommonStartMenu:
      return "/usr/share/applications";
    // The non-localized start-up folders are the same places as the start-up folders.
    case sfStartup:
    case sfALTStartup:
      return PathBelow(XdgConfigHome(env), "autostart");
    case sfCommonStartup:
    case sfCommonALTStartup:
      return "/etc/xdg/autostart";

    case sfFonts:  // the system's fonts, like the system fonts folder of the original
      return "/usr/share/fonts";
    case sfResources:  // the theme folder
      return "/usr/share/themes";
    case sfSystem:  // system programs live here; there are no separate 32-bit copies
    case sfSystemX86:
      return "/usr/bin";
    case sfProgramFiles:  // add-on application packages
    case sfProgramFilesX86:
      return "/opt";
    case sfProgramFilesCommon:  // components shared between programs
    case sfProgramFilesCommonX86:
      return "/usr/lib";

    // Places of the shell's namespace that are no folder at all.
    case sfInternet:
    case sfControls:
    case sfPrinters:
    case sfBitBucket:  // the trash has a folder, but files do not go in without its index
    case sfDrives:
    case sfNetwork:
    case sfConnections:
    case sfComputersNearMe:
    // Folders of the original platform's own shell, browser or installation that have no
    // counterpart here: link collections (favorites, recent documents, send-to, network and
    // printer shortcuts, OEM links), the browser's cookies and history, the disc-burning staging
    // area, the administrative tools, the localized resources, the all-users desktop and
    // templates, and the system's installation folder itself.
    case sfFavorites:
    case sfCommonFavorites:
    case sfRecent:
    case sfSendTo:
    case sfNethood:
    case sfPrinthood:
    case sfCommonOEMLinks:
    case sfCookies:
    case sfHistory:
    case sfCDBurnArea:
    case sfAdminTools:
    case sfCommonAdminTools:
    case sfResourcesLocalized:
    case sfCommonDesktopDirectory:
    case sfCommonTemplates:
    case sfWindows:
      return {};
  }
  return {};
}

}  // namespace ks
