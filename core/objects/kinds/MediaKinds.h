#pragma once
// The property records of the picture and media kinds: Image, SlideShow, MediaPlayer,
// FlashPlayer, PDFReader and WebBrowser. File and folder names are kept as stored; a name that
// starts with a backslash is relative to the project folder and is resolved only when used.
#include <cstdint>
#include <string>

#include "core/model/Enums.h"
#include "core/objects/PropertyRecord.h"
#include "core/objects/kinds/PlatformBytes.h"
#include "core/objects/kinds/MediaImageEx.h"
#include "core/records/FadeParam.h"

namespace ks {

// A picture. Version 1 added Proportional at the head of the block; a version-0 block leaves it
// at its default.
struct TKsImageProps : TPropertyRecordOf<TKsImageProps, otImage>, TImageEx {};

template <class Ar>
void visit(Ar& ar, TKsImageProps& p, std::int32_t version) {
  if (version >= 1) ar("Proportional", p.Proportional);
  ar("Picture", p.Picture);
  VisitImagePlacement(ar, p);
  ar("Transparent", p.Transparent);
}

// A fading picture that shows the pictures of a folder in turn.
struct TKsSlideShowProps : TPropertyRecordOf<TKsSlideShowProps, otSlideShow> {
  std::u16string Folder;
  std::int32_t Interval = 2000;  // milliseconds per picture
  bool Play = true;              // start when the form opens
  bool Loop = true;              // after the last picture comes the first again
  TFadeParam FadeParam;
  // Run time only: the picture shown from the folder's list, -1 for none. Never stored.
  std::int32_t ActiveIndex = -1;
};

template <class Ar>
void visit(Ar& ar, TKsSlideShowProps& p, std::int32_t /*version*/) {
  ar("Folder", p.Folder);
  ar("Interval", p.Interval);
  ar("Play", p.Play);
  ar("Loop", p.Loop);
  ar("FadeParam", p.FadeParam);
}

// Audio and video with a bar of buttons.
struct TKsMediaPlayerProps : TPropertyRecordOf<TKsMediaPlayerProps, otMediaPlayer> {
  bool Active = true;      // play when the form opens
  bool ControlBar = true;  // the bar of buttons and the position track is shown
  bool Border = true;      // a single window border
  bool IsRepeat = true;    // play again after the end, unless stopped by the user
  std::u16string MediaFile;
};

template <class Ar>
void visit(Ar& ar, TKsMediaPlayerProps& p, std::int32_t /*version*/) {
  ar("Active", p.Active);
  ar("ControlBar", p.ControlBar);
  ar("Border", p.Border);
  ar("IsRepeat", p.IsRepeat);
  ar("MediaFile", p.MediaFile);
}

// Window border styles of the boxes that host a player: kBorderNone, kBorderSingle.

struct TKsFlashPlayerProps : TPropertyRecordOf<TKsFlashPlayerProps, otFlashPlayer> {
  TColor Color = clWhite;
  std::uint8_t BorderStyle = kBorderSingle;  // kept as stored
  bool Loop = true;
  bool ContextMenu = true;
  std::u16string MovieFile;
};

template <class Ar>
void visit(Ar& ar, TKsFlashPlayerProps& p, std::int32_t /*version*/) {
  ar("Color", p.Color);
  ar("BorderStyle", p.BorderStyle);
  ar("Loop", p.Loop);
  ar("ContextMenu", p.ContextMenu);
  ar("MovieFile", p.MovieFile);
}

struct TKsPDFReaderProps : TPropertyRecordOf<TKsPDFReaderProps, otPDFReader> {
  TColor Color = clWhite;
  std::uint8_t BorderStyle = kBorderSingle;  // kept as stored
  std::u16string FileName;
};

template <class Ar>
void visit(Ar& ar, TKsPDFReaderProps& p, std::int32_t /*version*/) {
  ar("Color", p.Color);
  ar("BorderStyle", p.BorderStyle);
  ar("FileName", p.FileName);
}

// What a web browser's address names.
inline constexpr std::int32_t kBrowseWebsite = 0;
inline constexpr std::int32_t kBrowseFile = 1;
inline constexpr std::int32_t kBrowseFolder = 2;

struct TKsWebBrowserProps : TPropertyRecordOf<TKsWebBrowserProps, otWebBrowser> {
  std::int32_t BrowserType = kBrowseWebsite;  // kept as stored
  std::u16string Address;                     // a web address, a file name or a folder
};

template <class Ar>
void visit(Ar& ar, TKsWebBrowserProps& p, std::int32_t /*version*/) {
  ar("BrowserType", p.BrowserType);
  ar("Address", p.Address);
}

}  // namespace ks
