#pragma once
// The special folders that actions ask for by name ("GetSpecialFolder"), and where each one is
// on this system. The values, their order and names are part of stored projects.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/Environment.h"

namespace ks {

enum TSpecialFolder : std::uint8_t {
  sfDesktop, sfInternet, sfPrograms, sfControls, sfPrinters, sfPersonal, sfFavorites, sfStartup,
  sfRecent, sfSendTo, sfBitBucket, sfStartMenu, sfMyDocuments, sfMyMusic, sfMyVideo,
  sfDesktopDirectory, sfDrives, sfNetwork, sfNethood, sfFonts, sfTemplates, sfCommonStartMenu,
  sfCommonPrograms, sfCommonStartup, sfCommonDesktopDirectory, sfAppData, sfPrinthood,
  sfLocalAppData, sfALTStartup, sfCommonALTStartup, sfCommonFavorites, sfInternetCache,
  sfCookies, sfHistory, sfCommonAppData, sfWindows, sfSystem, sfProgramFiles, sfMyPictures,
  sfProfile, sfSystemX86, sfProgramFilesX86, sfProgramFilesCommon, sfProgramFilesCommonX86,
  sfCommonTemplates, sfCommonDocuments, sfCommonAdminTools, sfAdminTools, sfConnections,
  sfCommonMusic, sfCommonPictures, sfCommonVideo, sfResources, sfResourcesLocalized,
  sfCommonOEMLinks, sfCDBurnArea, sfComputersNearMe
};
inline constexpr int kSpecialFolderCount = 57;

struct TSpecialFolderInfo {
  TSpecialFolder FolderId;
  std::u16string_view FolderName;  // the value's name without "sf"
  std::uint8_t Csidl;              // the Windows shell folder number of the same name
};

extern const std::array<TSpecialFolderInfo, kSpecialFolderCount> SpecialFolders;

// The folder whose FolderName equals name without regard to case.
std::optional<TSpecialFolder> FindSpecialFolder(std::u16string_view name);

// The folder's place on this system, without a trailing separator; empty for folders that are no
// place in the file system here (the Internet, the printers, the recycle bin, ...) and when the
// place depends on a home folder that the environment does not have.
std::string GetSpecialFolderPath(TSpecialFolder folder, const TEnvironment& env);

}  // namespace ks
