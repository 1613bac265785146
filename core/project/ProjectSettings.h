#pragma once
// The project's settings as the body stores them (after its version word): the security,
// splash, exit and full-screen fields that version 1 added, then the application fields. Written
// once, for the binary body and for text forms of a project alike.
#include "core/model/Project.h"
#include "core/model/StoredEnums.h"

namespace ks {

// The reserved fields of the body, kept as read.
struct TBodyReserved {
  TKestrelProject::TStoredExtras& Stored;
};

template <class Ar>
void visit(Ar& ar, TBodyReserved& r) {
  static constexpr const char* kEightNames[8] = {"Eight0", "Eight1", "Eight2", "Eight3",
                                                 "Eight4", "Eight5", "Eight6", "Eight7"};
  ar("Byte", r.Stored.BodyReservedByte);
  for (int i = 0; i < 8; ++i) ar(kEightNames[i], r.Stored.BodyReserved8[i]);
  ar("Text", r.Stored.BodyReservedString);
}

// `version` is the body's version: the fields before ApplicationType exist only in version 1.
template <class Ar>
void VisitProjectSettings(Ar& ar, TKestrelProject& p, std::int32_t version) {
  if (version >= 1) {
    ar("SecurityType", p.SecurityType);
    ar("SecurityUserAuthList", p.SecurityUserAuthList);
    ar("SecurityUserAuthLabel", p.SecurityUserAuthLabel);
    ar("SecurityPasswordLabel", p.SecurityPasswordLabel);
    ar("SecurityErrorMessage", p.SecurityErrorMessage);
    ar("SecurityTitle", p.SecurityTitle);
    ar("SecurityOKButtonCaption", p.SecurityOKButtonCaption);
    ar("SecurityCancelButtonCaption", p.SecurityCancelButtonCaption);
    ar("SplashScreenName", p.SplashScreenName);
    ar("SplashScreenTime", p.SplashScreenTime);
    ar("ExitFormName", p.ExitFormName);
    ar("ExitFormTime", p.ExitFormTime);
    ar("FullScreenName", p.FullScreenName);
    TBodyReserved reserved{p.Stored};
    ar("Reserved", reserved);
  } else if constexpr (Ar::kIsReading) {
    SetStartAndSecurityDefaults(p);
  }
  ar("ApplicationType", p.ApplicationType);
  ar("WebSessionTimeout", p.WebSessionTimeout);
  ar("WebPort", p.WebPort);
  ar("TerminateMessage", p.TerminateMessage);
  ar("AppTitle", p.AppTitle);
  ar("AppFileDescription", p.AppFileDescription);
  ar("AppCompanyName", p.AppCompanyName);
  ar("AppLegalCopyright", p.AppLegalCopyright);
  ar("AppFileName", p.AppFileName);
  ar("AppOutputDir", p.AppOutputDir);
  ar("AppFileVersionMajor", p.AppFileVersionMajor);
  ar("AppFileVersionMinor", p.AppFileVersionMinor);
  ar("AppFileVersionRelease", p.AppFileVersionRelease);
  ar("AppFileVersionBuild", p.AppFileVersionBuild);
}

}  // namespace ks
