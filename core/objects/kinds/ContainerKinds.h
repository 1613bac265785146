#pragma once
// The containers: Panel (also the root of every form) with its background painter, TabNotebook and
// its TabSheets, GroupBox and ScrollBox; and the Splitter that divides a container.
#include <cstdint>
#include <string>

#include "core/model/Colors.h"
#include "core/objects/PropertyRecord.h"
#include "core/stream/Font.h"
#include "core/stream/Picture.h"

namespace ks {

// How the background picture is placed. psAutoSize draws nothing.
enum TPictureStyle : std::uint8_t { psNormal, psCenter, psStretch, psTile, psAutoSize };
template <>
struct TEnumTraits<TPictureStyle> {
  static constexpr int kCount = 5;
};

// The background fill: the panel's colour alone, or a gradient from it to GradientColor.
enum TPanelGradientStyle : std::uint8_t {
  gsNone, gsTopBottom, gsBottomTop, gsLeftRight, gsRightLeft, gsMiddleTopBottom,
  gsMiddleLeftRight, gsTopBottomMiddle, gsLeftRightMiddle
};
template <>
struct TEnumTraits<TPanelGradientStyle> {
  static constexpr int kCount = 9;
};

enum TPanelBackBorder : std::uint8_t {
  pbbNone, pbbBox, pbbFrame, pbbLeftLine, pbbTopLine, pbbRightLine, pbbBottomLine
};
template <>
struct TEnumTraits<TPanelBackBorder> {
  static constexpr int kCount = 7;
};

enum TPanelBackBorderStyle : std::uint8_t { pbbsFlat, pbbsLowered, pbbsRaised };
template <>
struct TEnumTraits<TPanelBackBorderStyle> {
  static constexpr int kCount = 3;
};

// The panel's face: fill, picture, caption and border. A record of its own inside the Panel's
// block, with its own version word and codes.
struct TPanelBack {
  static constexpr TStreamCodes kStreamCodes{4087, 4088};

  TPicture Picture;
  std::u16string Caption = u"Panel";
  // 0 left, 1 right, 2 centre.
  std::uint8_t Alignment = 2;
  // 0 top, 1 centre, 2 bottom.
  std::uint8_t Layout = 1;
  TPictureStyle BackImageStyle = psStretch;
  TPanelGradientStyle GradientStyle = gsNone;
  TColor GradientColor = clBlack;
  TPanelBackBorder Border = pbbBox;
  TPanelBackBorderStyle BorderStyle = pbbsRaised;
  // The light border colour (the designer's "BorderColor") and the dark one.
  TColor HighlightColor = clBtnHighlight;
  TColor ShadowColor = clBtnShadow;

  bool operator==(const TPanelBack&) const = default;
};

template <class Ar>
void visit(Ar& ar, TPanelBack& b) {
  ar.Version(0);
  ar("Picture", b.Picture);
  ar("Caption", b.Caption);
  ar("Alignment", b.Alignment);
  ar("Layout", b.Layout);
  ar("BackImageStyle", b.BackImageStyle);
  ar("GradientStyle", b.GradientStyle);
  ar("GradientColor", b.GradientColor);
  ar("Border", b.Border);
  ar("BorderStyle", b.BorderStyle);
  ar("HighlightColor", b.HighlightColor);
  ar("ShadowColor", b.ShadowColor);
}

struct TKsPanelProps : TPropertyRecordOf<TKsPanelProps, otPanel> {
  TPanelBack Back;
  TColor Color = clBtnFace;
  // The window border: 0 none, 1 single line.
  std::uint8_t BorderStyle = 0;
  TFont Font;

  // The background's caption becomes the object's name.
  void SetNewObjectContent(const TNewObjectContent& content) override;
  // A form's root panel on an empty form: white for a web application, else the button face; no
  // window border; a background with no caption and no border; the window's (default) font.
  void SetFormRootDefaults(bool webProject) override;
  TColor FormColor() const override { return Color; }
};

template <class Ar>
void visit(Ar& ar, TKsPanelProps& p, std::int32_t) {
  ar("Background", p.Back);
  ar("Color", p.Color);
  ar("BorderStyle", p.BorderStyle);
  ar("Font", p.Font);
}

struct TKsTabNotebookProps : TPropertyRecordOf<TKsTabNotebookProps, otTabNotebook> {
  // 0 top, 1 bottom, 2 left, 3 right.
  std::uint8_t TabPosition = 0;
  // 0 sizes the tabs to their captions. Applied as 16-bit values, kept as stored.
  std::int32_t TabWidth = 0;
  std::int32_t TabHeight = 0;
  TFont Font;
  TColor Color = clBtnFace;
  // The size of the tab icons.
  std::int32_t IconWidth = 16;
  std::int32_t IconHeight = 16;
  // The page shown after the sheets are loaded.
  std::int32_t DefaultActivePageIndex = 0;
  bool TabStop = true;

  // The page shown now ("[ActiveIndex]"); not stored: it starts at DefaultActivePageIndex, and
  // the view keeps it within the sheets it holds.
  std::int32_t ActivePageIndex = 0;
};

template <class Ar>
void visit(Ar& ar, TKsTabNotebookProps& p, std::int32_t version) {
  if (version >= 1) {
    ar("TabPosition", p.TabPosition);
    ar("TabWidth", p.TabWidth);
    ar("TabHeight", p.TabHeight);
  }
  ar("Font", p.Font);
  ar("Color", p.Color);
  ar("IconWidth", p.IconWidth);
  ar("IconHeight", p.IconHeight);
  ar("DefaultActivePageIndex", p.DefaultActivePageIndex);
  ar("TabStop", p.TabStop);
  if constexpr (Ar::kIsReading) p.ActivePageIndex = p.DefaultActivePageIndex;
}

struct TKsTabSheetProps : TPropertyRecordOf<TKsTabSheetProps, otTabSheet> {
  std::u16string Caption;
  // Shown on the sheet's tab, stretched to the notebook's icon size.
  TPicture Icon;

  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsTabSheetProps& p, std::int32_t) {
  ar("Caption", p.Caption);
  ar("Icon", p.Icon);
}

struct TKsGroupBoxProps : TPropertyRecordOf<TKsGroupBoxProps, otGroupBox> {
  std::u16string Caption;
  TFont Font;
  TColor Color = clBtnFace;

  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsGroupBoxProps& p, std::int32_t) {
  ar("Caption", p.Caption);
  ar("Font", p.Font);
  ar("Color", p.Color);
}

struct TKsScrollBoxProps : TPropertyRecordOf<TKsScrollBoxProps, otScrollBox> {
  TColor Color = clBtnFace;
  // The window border: 0 none, 1 single line.
  std::uint8_t BorderStyle = 1;
  TFont Font;
};

template <class Ar>
void visit(Ar& ar, TKsScrollBoxProps& p, std::int32_t) {
  ar("Color", p.Color);
  ar("BorderStyle", p.BorderStyle);
  ar("Font", p.Font);
}

struct TKsSplitterProps : TPropertyRecordOf<TKsSplitterProps, otSplitter> {
  bool AutoSnap = true;
  bool Beveled = false;
  TColor Color = clBtnFace;
  std::int32_t MinSize = 1;
  // 0 none, 1 line, 2 update, 3 pattern.
  std::uint8_t ResizeStyle = 2;
};

template <class Ar>
void visit(Ar& ar, TKsSplitterProps& p, std::int32_t) {
  ar("AutoSnap", p.AutoSnap);
  ar("Beveled", p.Beveled);
  ar("Color", p.Color);
  ar("MinSize", p.MinSize);
  ar("ResizeStyle", p.ResizeStyle);
}

}  // namespace ks
