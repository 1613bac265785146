#pragma once
// The form block: one form's window settings, icon, show and close actions, main menu, status
// bar and the object tree under its root panel. The project file holds one per form; the
// designer holds a changed form's block in memory until the project is saved.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ActionsStream.h"
#include "core/model/KsObjectStream.h"
#include "core/model/MenuItem.h"
#include "core/model/Project.h"
#include "core/stream/Font.h"
#include "core/stream/Picture.h"

namespace ks {

enum TBorderIcon : std::uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
template <> struct TEnumTraits<TBorderIcon> { static constexpr int kCount = 4; };
using TBorderIcons = TSmallSet<TBorderIcon>;

enum TFormBorderStyle : std::uint8_t {
  bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin
};
template <> struct TEnumTraits<TFormBorderStyle> { static constexpr int kCount = 6; };

enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
template <> struct TEnumTraits<TWindowState> { static constexpr int kCount = 3; };

enum TFormStyle : std::uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
template <> struct TEnumTraits<TFormStyle> { static constexpr int kCount = 4; };

// The client area of a new form window, which its root panel fills.
inline constexpr std::int32_t kNewFormClientWidth = 680;
inline constexpr std::int32_t kNewFormClientHeight = 429;

struct TFormRecord {
  static constexpr TStreamCodes kStreamCodes{5525, 5524};
  // A form block is read on its own: inside a whole-project document it nests as it does there.
  static constexpr bool kTopRecord = true;

  std::u16string Caption;
  TBorderIcons BorderIcons{biSystemMenu, biMinimize, biMaximize};
  TFormBorderStyle BorderStyle = bsSizeable;
  TFormPositionType FormPositionType = fptScreen;
  std::int32_t FormPositionMargin = 0;
  TFormPosition FormPosition = fpCenter;
  TWindowState FormWindowState = wsNormal;
  TFormStyle FormStyle = fsNormal;
  bool TransparentColor = false;
  TColor TransparentColorValue = clBlack;
  std::int32_t FormAlpha = 100;  // percent
  bool FormFade = true;
  std::int32_t FormFadeInStep = 10;
  std::int32_t FormFadeOutStep = 10;
  TPicture Icon;
  TKsActions OnShowActions;
  TKsActions OnCloseActions;
  TKsMenuItems MainMenu;
  std::int32_t StatusBarHeight = 19;
  TFont StatusBarFont;
  std::vector<TKsStatusPanel> StatusPanels;
  std::int32_t FormPositionX = 0;
  std::int32_t FormPositionY = 0;
  std::int32_t Width = 689;  // window width and height, frame included
  std::int32_t Height = 480;
  // The root panel: no name, aligned to the client area, holding every object of the form.
  std::unique_ptr<TKsObject> Root;

  // Offsets from the start of the block, noted when it is written or read: the root's child
  // count and the show actions.
  std::int32_t FormObjectsPosition = 0;
  std::int32_t FormActionsPosition = 0;

  TFormRecord();
};

// A new, empty form with the given caption, as the designer starts it: the root panel has the
// client area's size, the button-face colour (white in a web project), no border and no caption.
std::unique_ptr<TFormRecord> NewFormRecord(std::u16string_view caption, bool webProject);

template <class Ar>
void visit(Ar& ar, TFormRecord& f) {
  const std::int64_t start = detail::ArchivePosition(ar);
  ar.Version(0);
  ar("Caption", f.Caption);
  ar("BorderIcons", f.BorderIcons);
  ar("BorderStyle", f.BorderStyle);
  ar("FormPositionType", f.FormPositionType);
  ar("FormPositionMargin", f.FormPositionMargin);
  ar("FormPosition", f.FormPosition);
  ar("FormWindowState", f.FormWindowState);
  ar("FormStyle", f.FormStyle);
  ar("TransparentColor", f.TransparentColor);
  ar("TransparentColorValue", f.TransparentColorValue);
  ar("FormAlpha", f.FormAlpha);
  ar("FormFade", f.FormFade);
  ar("FormFadeInStep", f.FormFadeInStep);
  ar("FormFadeOutStep", f.FormFadeOutStep);
  ar("Icon", f.Icon);
  if (start >= 0) f.FormActionsPosition = static_cast<std::int32_t>(detail::ArchivePosition(ar) - start);
  ar("OnShowActions", f.OnShowActions);
  ar("OnCloseActions", f.OnCloseActions);
  ar("MainMenu", f.MainMenu);
  ar("StatusBarHeight", f.StatusBarHeight);
  ar("StatusBarFont", f.StatusBarFont);
  ar("StatusPanels", f.StatusPanels);
  ar("FormPositionX", f.FormPositionX);
  ar("FormPositionY", f.FormPositionY);
  ar("Width", f.Width);
  ar("Height", f.Height);
  if constexpr (Ar::kIsReading) f.Root = std::make_unique<TKsObject>();
  if (!f.Root) throw TStreamError(EINVAL);
  TRootObjectRef root{*f.Root};
  ar("Root", root);
  if (start >= 0) f.FormObjectsPosition = static_cast<std::int32_t>(root.ObjectsPosition - start);
}

// Stores an edited form into the project's form: writes its block into the form's in-memory block
// and refreshes the light tree, the caption, the root colour and the two offsets that the web
// runtime reads. False on failure (reported); the form is then unchanged.
bool StoreFormRecord(TFormData& form, TFormRecord& record);

// Writes the block; the record's two offsets are set from what was written.
bool WriteFormRecord(TStreamWriter& writer, TFormRecord& form);
// Reads a block into a new record; null on failure (reported with 5524 or the failing record's
// own code).
std::unique_ptr<TFormRecord> ReadFormRecord(TStreamReader& reader);

}  // namespace ks
