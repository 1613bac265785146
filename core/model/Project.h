#pragma once
// The project: application settings, the start and exit action lists and the ordered forms.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Actions.h"
#include "core/model/Enums.h"
#include "core/model/ObjectInfo.h"
#include "core/objects/kinds/DBConnection.h"

namespace ks {

// One form of the project. A form that is not open is its stored block (in the file at
// `Position`, or in `FormInfoData` when it changed since the last save) plus its light tree.
struct TFormData {
  std::u16string FormName = u"Unknown";
  std::int32_t Position = 0;     // absolute offset of the block in the file last read or written
  std::int32_t OldPosition = 0;  // `Position` kept while an executable is built
  std::u16string WebFormCaption;
  TColor WebFormColor = 0;
  std::int32_t WebFormObjectsPosition = 0;  // offset in the block of the root's child count
  std::int32_t WebFormActionsPosition = 0;  // offset in the block of the show and close actions
  std::int32_t Length = 0;                  // length of the block in bytes
  std::unique_ptr<TObjectInfo> ObjectInfo = std::make_unique<TObjectInfo>();
  // The block of a form changed since the last save; absent when it is read from the file.
  std::optional<std::vector<std::uint8_t>> FormInfoData;
};

struct TKestrelProject {
  std::u16string AppTitle;
  std::u16string AppFileDescription;
  std::u16string AppCompanyName;
  std::u16string AppLegalCopyright;
  std::u16string AppFileName;
  std::u16string AppOutputDir;
  std::int32_t AppFileVersionMajor = 1;
  std::int32_t AppFileVersionMinor = 0;
  std::int32_t AppFileVersionRelease = 0;
  std::int32_t AppFileVersionBuild = 0;
  std::vector<std::uint8_t> AppIconFileStream;  // bytes of an icon file; empty for none
  TKsActions OnStartActions;
  TKsActions OnExitActions;
  std::vector<std::unique_ptr<TFormData>> Forms;  // the first form is shown at start
  TApplicationType ApplicationType = atNormal;
  std::int32_t WebSessionTimeout = 10;  // minutes
  std::uint32_t WebPort = 8888;
  std::u16string TerminateMessage = u"Good bye.";
  TSecurityType SecurityType = stNone;
  std::u16string SecurityUserAuthList = u"UserName,Marigold";
  std::u16string SecurityUserAuthLabel = u"User/AuthCode: ";
  std::u16string SecurityPasswordLabel = u"Password: ";
  std::u16string SecurityErrorMessage = u"Invalid user name, password or authentication code.";
  std::u16string SecurityTitle =
      u"Please input your user name, password or authentication code.";
  std::u16string SecurityOKButtonCaption = u"OK";
  std::u16string SecurityCancelButtonCaption = u"Cancel";
  std::u16string SplashScreenName;
  std::int32_t SplashScreenTime = 3000;  // ms
  std::u16string ExitFormName;
  std::int32_t ExitFormTime = 3000;  // ms
  std::u16string FullScreenName;
  // The project's database connections, in order (their stored settings; live connections belong
  // to the layers above).
  std::vector<TKsDBConnectionProps> DBConnections;

  // What a file holds besides the settings, kept so that a file is written back as it was read:
  // the body version (new projects write 1) and the reserved fields that readers skip.
  struct TStoredExtras {
    std::int32_t BodyVersion = 1;
    std::u16string HeaderReserved[3];
    std::uint8_t BodyReservedByte = 0;
    std::uint8_t BodyReserved8[8] = {};
    std::u16string BodyReservedString;
  } Stored;

  // Index of the first form whose name equals `name` exactly, or -1.
  int FindForm(std::u16string_view name) const;
  TFormData* FormByName(std::u16string_view name) const;
};

// The default application title of a new project.
std::u16string DefaultAppTitle(bool webApplication, bool cdMenuEdition);

// The security, splash, exit and full-screen settings of a project that does not store them.
void SetStartAndSecurityDefaults(TKestrelProject& project);

}  // namespace ks
