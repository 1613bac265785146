#pragma once
// The fading picture kinds whose picture is built from their settings: Shape (a figure with a fill,
// a border, a picture and a caption, which can move, zoom or fade in and out), Balloon (a speech
// balloon) and Note (a rounded note with a shadow and an arrow or a decoration). Only the settings
// live here; building the pictures is the render layer's work.
#include <cstdint>
#include <string>

#include "core/objects/kinds/AnimatedKinds.h"

namespace ks {

// Shape figures (the stored Shape value). 23 to 33 are values the designer knows but no figure is
// built for; every value is kept as stored.
enum TShapeFigure : std::int32_t {
  shNone = -1,  // the picture alone
  shRectangle, shRoundRect, shEllipse, shDiamond, shTriangle1, shTriangle2, shTriangle3,
  shTriangle4, shRightTriangle1, shRightTriangle2, shRightTriangle3, shRightTriangle4,
  shPentagon, shHexagon, shRightArrow, shLeftArrow, shUpArrow, shDownArrow, shFourPointStar,
  shFivePointStar, shSixPointStar, shLeftLightningBolt, shRightLightningBolt,
  shPolygon12, shPolygon13, shPolygon14, sh3DFrameLowered, sh3DFrameRaised, sh3DBorderLowered,
  sh3DBorderRaised, sh3DBoxLowered, sh3DBoxRaised, sh3DRoundBoxLowered, sh3DRoundBoxRaised,
  shHorizontalLine, shVerticalLine, shLeftTopRightBottomLine, shRightTopLeftBottomLine
};

// Shape fills (the stored Gradient value): solid, none, the eight gradients of the fill routine,
// and hatch values that are kept as stored.
enum TShapeFill : std::int32_t {
  sgSolid = 0,
  sgGradientTopBottom, sgGradientBottomTop, sgGradientLeftRight, sgGradientRightLeft,
  sgGradientMiddleTopBottom, sgGradientTopBottomMiddle, sgGradientMiddleLeftRight,
  sgGradientLeftRightMiddle,
  sgClear = 1001,
  sgHorizontal, sgVertical, sgFDiagonal, sgBDiagonal, sgCross, sgDiagCross
};

// Shape animation styles. In: move from a side, zoom from the full rectangle, or fade in; out:
// move to a side, zoom out to the full rectangle, or fade out.
enum TShapeAnimStyle : std::int32_t {
  sasNone, sasMoveLeft, sasMoveRight, sasMoveTop, sasMoveBottom, sasZoom, sasFade
};

// The animation settings of a Shape. The margins inset the shape inside the object; a move starts
// (or ends) just outside them, or at them with AnimInFromMargin (AnimOutToMargin).
struct TShapeAnimation {
  bool AnimActive = false;
  std::int32_t AnimInStyle = sasMoveLeft;
  std::int32_t AnimInStep = 1;
  std::int32_t AnimInInterval = 25;
  std::int32_t AnimInDelay = 2000;
  bool AnimInFromMargin = false;
  std::int32_t AnimOutStyle = sasMoveLeft;
  std::int32_t AnimOutStep = 1;
  std::int32_t AnimOutInterval = 25;
  std::int32_t AnimOutDelay = 2000;
  bool AnimOutToMargin = false;
  std::int32_t LeftMargin = 0;
  std::int32_t RightMargin = 0;
  std::int32_t TopMargin = 0;
  std::int32_t BottomMargin = 0;
  std::int32_t AnimRepeatCount = 0;

  bool operator==(const TShapeAnimation&) const = default;
};

template <class Ar>
void VisitShapeAnimation(Ar& ar, TShapeAnimation& a) {
  ar("AnimActive", a.AnimActive);
  ar("AnimInStyle", a.AnimInStyle);
  ar("AnimInStep", a.AnimInStep);
  ar("AnimInInterval", a.AnimInInterval);
  ar("AnimInDelay", a.AnimInDelay);
  ar("AnimInFromMargin", a.AnimInFromMargin);
  ar("AnimOutStyle", a.AnimOutStyle);
  ar("AnimOutStep", a.AnimOutStep);
  ar("AnimOutInterval", a.AnimOutInterval);
  ar("AnimOutDelay", a.AnimOutDelay);
  ar("AnimOutToMargin", a.AnimOutToMargin);
  ar("LeftMargin", a.LeftMargin);
  ar("RightMargin", a.RightMargin);
  ar("TopMargin", a.TopMargin);
  ar("BottomMargin", a.BottomMargin);
  ar("AnimRepeatCount", a.AnimRepeatCount);
}

struct TKsShapeProps : TPropertyRecordOf<TKsShapeProps, otShape>, TFadeProps {
  TKsShapeProps();

  TShapeAnimation Animation;
  // The fill colour ("[BrushColor]") and the gradient's second colour.
  TColor Color = clYellow;
  std::int32_t Gradient = sgGradientBottomTop;
  TColor GradientColor = clWhite;
  // The corner ellipse of a rounded rectangle.
  std::int32_t Round = 30;
  std::int32_t Shape = shRectangle;
  // The border ("[PenWidth]", "[PenColor]"); width 0 draws no border.
  std::int32_t BorderWidth = 2;
  TColor BorderColor = 0x02C5FD;
  std::u16string Caption;
  TFont Font;
  // Caption alignment (0 left, 1 right, 2 centre) and layout (0 top, 1 centre, 2 bottom).
  std::uint8_t Alignment = 2;
  std::uint8_t Layout = 1;
  // The caption's distance from the shape's edges.
  std::int32_t Margin = 10;
  TPicture Picture;
};

template <class Ar>
void visit(Ar& ar, TKsShapeProps& p, std::int32_t version) {
  if (version >= 1) VisitShapeAnimation(ar, p.Animation);
  ar("Color", p.Color);
  ar("Gradient", p.Gradient);
  ar("GradientColor", p.GradientColor);
  ar("Round", p.Round);
  ar("Shape", p.Shape);
  ar("BorderWidth", p.BorderWidth);
  ar("BorderColor", p.BorderColor);
  ar("Caption", p.Caption);
  ar("Font", p.Font);
  ar("Alignment", p.Alignment);
  ar("Layout", p.Layout);
  ar("Margin", p.Margin);
  VisitFadeBlock(ar, p);
  ar("Picture", p.Picture);
}

// Where a balloon's arrow points from (the stored Arrow value).
enum TBalloonArrow : std::int32_t {
  baNone, baLeftDown, baLeftUp, baTopLeft, baTopRight, baRightUp, baRightDown, baBottomRight,
  baBottomLeft
};

struct TKsBalloonProps : TPropertyRecordOf<TKsBalloonProps, otBalloon>, TFadeProps {
  TKsBalloonProps();

  TFont Font;
  std::u16string Caption = u"New Balloon";
  // Caption alignment (0 left, 1 right, 2 centre) and layout (0 top, 1 centre, 2 bottom).
  std::uint8_t Alignment = 2;
  std::uint8_t Layout = 1;
  std::int32_t Margin = 12;
  std::int32_t Arrow = baBottomRight;
  TColor BorderColor = clBlack;
  // The body's fill ("[BackColor]").
  TColor Color = 0x02C5FD;

  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsBalloonProps& p, std::int32_t) {
  ar("Font", p.Font);
  ar("Caption", p.Caption);
  ar("Alignment", p.Alignment);
  ar("Layout", p.Layout);
  ar("Margin", p.Margin);
  ar("Arrow", p.Arrow);
  ar("BorderColor", p.BorderColor);
  ar("Color", p.Color);
  VisitFadeBlock(ar, p);
}

// A note's callout arrow or decoration (the stored Graphic value).
enum TNoteGraphic : std::int32_t {
  ngArrowLeftBottomCorner, ngArrowLeftBottom, ngArrowLeftTop, ngArrowLeftTopCorner,
  ngArrowTopLeft, ngArrowTopRight, ngArrowTopRightCorner, ngArrowRightTop, ngArrowRightBottom,
  ngArrowRightBottomCorner, ngArrowBottomRight, ngArrowBottomLeft, ngNone, ngBind, ngPad
};

struct TKsNoteProps : TPropertyRecordOf<TKsNoteProps, otNote>, TFadeProps {
  TKsNoteProps();

  TFont Font;
  std::u16string Caption;
  // 0 left, 1 right, 2 centre; the caption always starts at the top.
  std::uint8_t Alignment = 0;
  std::int32_t Margin = 20;
  std::int32_t Graphic = ngBind;
  std::int32_t Round = 3;
  TColor BackColor = 0xFF3E00;
  // Flat: no bevel. Shadow: a translucent shadow 4 pixels right and down.
  bool Flat = false;
  bool Shadow = true;

  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsNoteProps& p, std::int32_t) {
  ar("Font", p.Font);
  ar("Caption", p.Caption);
  ar("Alignment", p.Alignment);
  ar("Margin", p.Margin);
  ar("Graphic", p.Graphic);
  ar("Round", p.Round);
  ar("BackColor", p.BackColor);
  ar("Flat", p.Flat);
  ar("Shadow", p.Shadow);
  VisitFadeBlock(ar, p);
}

}  // namespace ks
