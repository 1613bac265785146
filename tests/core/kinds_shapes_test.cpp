/*
 * Tests for the property records of the shape, balloon and note kinds, with expected blocks built
 * by a TStreamWriter and the shared font and fade writers. Samples with their fields changed must
 * round-trip byte for byte, and default records must write the hand-built layouts. A version-0
 * shape must load with the default animation and save as version 1, and unknown versions and cuts
 * must fail with a single report. A last test checks which kinds take the new object's name as
 * their caption.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "core/objects/kinds/ShapeKinds.h"
#include "kinds_test_support.h"

namespace ks {
namespace {

using namespace test;

// Non-default font, fade and animation values shared by the changed samples of all three kinds.
const TFont kOtherFont{u"Georgia", 0x00FF80, 16, 0x80, {fsItalic}};
const TFadeParam kOtherFade{70, true, 100, 10, false, 20, 25};
const TShapeAnimation kOtherAnimation{true, sasZoom, 3, 40, 1000, true, sasFade, 4, 45, 3000,
                                      true, 10, 11, 12, 13, 2};

// Sets every field except the figure and fill, which callers pass in so that unbuilt values can be
// tried as well.
std::unique_ptr<TKsShapeProps> OtherShape(std::int32_t figure, std::int32_t fill) {
  auto p = std::make_unique<TKsShapeProps>();
  p->Animation = kOtherAnimation;
  p->Color = 0x0000FF;
  p->Gradient = fill;
  p->GradientColor = clBtnFace;
  p->Round = 12;
  p->Shape = figure;
  p->BorderWidth = 0;
  p->BorderColor = 0x654321;
  p->Caption = u"Sale!";
  p->Font = kOtherFont;
  p->Alignment = 0;
  p->Layout = 2;
  p->Margin = 4;
  p->FadeParam = kOtherFade;
  p->Picture = TPicture{u"TPngImage", {0x89, 'P', 'N', 'G', 13, 10}};
  return p;
}

std::unique_ptr<TPropertyRecord> OtherBalloon() {
  auto p = std::make_unique<TKsBalloonProps>();
  p->Font = kOtherFont;
  p->Caption = u"Hi\r\nthere";
  p->Alignment = 1;
  p->Layout = 0;
  p->Margin = 3;
  p->Arrow = baLeftUp;
  p->BorderColor = 0x202020;
  p->Color = clInfoBk;
  p->FadeParam = kOtherFade;
  return p;
}

std::unique_ptr<TPropertyRecord> OtherNote() {
  auto p = std::make_unique<TKsNoteProps>();
  p->Font = kOtherFont;
  p->Caption = u"Remember";
  p->Alignment = 2;
  p->Margin = 9;
  p->Graphic = ngArrowRightBottomCorner;
  p->Round = 8;
  p->BackColor = 0x00A0FF;
  p->Flat = true;
  p->Shadow = false;
  p->FadeParam = kOtherFade;
  return p;
}

TEST(ShapeKinds, BlocksRoundTripByteForByte) {
  std::vector<std::unique_ptr<TPropertyRecord>> samples;
  // The first three samples are the factory's default records.
  for (TObjectType kind : {otShape, otBalloon, otNote}) samples.push_back(NewPropertyRecord(kind));
  samples.push_back(OtherBalloon());
  samples.push_back(OtherNote());
  // Figures and fills are kept as given, also those no figure or fill is built for.
  const struct {
    std::int32_t figure;
    std::int32_t fill;
  } shapes[] = {{shNone, sgSolid},           {shRoundRect, sgClear},
                {sh3DBorderRaised, sgFDiagonal}, {shRightTopLeftBottomLine, sgGradientLeftRightMiddle},
                {99, 12345}};
  // The pair {99, 12345} matches no figure or fill and must survive unchanged too.
  for (const auto& s : shapes) samples.push_back(OtherShape(s.figure, s.fill));
  for (const auto& sample : samples) {
    SCOPED_TRACE(int(sample->Kind()));
    // Every sample's written block must read back and rewrite unchanged.
    ASSERT_TRUE(RereadBlock(sample->Kind(), WriteBlock(*sample)));
  }
  // Read back by type so that the fields can be compared; the figure and fill come back as the
  // stored numbers 29 and 1004.
  auto shape = ReadBlock<TKsShapeProps>(WriteBlock(*OtherShape(sh3DBorderRaised, sgFDiagonal)));
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->Animation, kOtherAnimation);
  EXPECT_EQ(shape->Shape, 29);
  EXPECT_EQ(shape->Gradient, 1004);
  EXPECT_EQ(shape->Alpha, 70);  // rests at its normal alpha after loading
}

// Three flags and thirteen 32-bit words, 55 bytes, written out by hand so that the expected blocks
// do not rest on TShapeAnimation's defaults.
void WriteShapeAnimationDefaults(TStreamWriter& w) {
  w.WriteBoolean(false);  // AnimActive
  for (std::int32_t v : {1, 1, 25, 2000}) w.WriteInt32(v);
  w.WriteBoolean(false);  // AnimInFromMargin
  for (std::int32_t v : {1, 1, 25, 2000}) w.WriteInt32(v);
  w.WriteBoolean(false);  // AnimOutToMargin
  for (std::int32_t v : {0, 0, 0, 0, 0}) w.WriteInt32(v);  // margins, repeat count
}

const TFont kBoldFont{u"Tahoma", clWindowText, 8, 1, {fsBold}};
const TFadeParam kDefaultFade{100, false, 100, 50, true, 10, 10};

TEST(ShapeKinds, DefaultBlocksFollowTheLayouts) {
  // Shape order: version 1, animation, colour, gradient, gradient colour, round, figure, border
  // width and colour, caption, font, two alignment bytes, margin, fade, then an empty picture
  // string.
  TStreamWriter shape;
  shape.WriteInt32(1);
  WriteShapeAnimationDefaults(shape);
  shape.WriteInt32(0x00FFFF);  // yellow
  shape.WriteInt32(2);         // gradient bottom to top
  shape.WriteInt32(0xFFFFFF);
  shape.WriteInt32(30);  // round
  shape.WriteInt32(0);   // rectangle
  shape.WriteInt32(2);   // border width
  shape.WriteInt32(0x02C5FD);
  shape.WriteString(u"");
  ASSERT_TRUE(WriteStreamFont(shape, kBoldFont));
  shape.WriteByte(2);  // centre
  shape.WriteByte(1);  // centre
  shape.WriteInt32(10);
  ASSERT_TRUE(WriteFadeParam(shape, kDefaultFade));
  shape.WriteString(u"");  // no picture
  EXPECT_EQ(WriteBlock(TKsShapeProps{}), shape.Bytes());

  TStreamWriter balloon;
  balloon.WriteInt32(0);
  ASSERT_TRUE(WriteStreamFont(balloon, kBoldFont));
  balloon.WriteString(u"New Balloon");
  balloon.WriteByte(2);
  balloon.WriteByte(1);
  balloon.WriteInt32(12);  // margin
  balloon.WriteInt32(7);   // arrow bottom right
  balloon.WriteInt32(clBlack);
  balloon.WriteInt32(0x02C5FD);
  ASSERT_TRUE(WriteFadeParam(balloon, kDefaultFade));
  EXPECT_EQ(WriteBlock(TKsBalloonProps{}), balloon.Bytes());

  TStreamWriter note;
  note.WriteInt32(0);
  // The note's default font is white, where the shape and balloon use clWindowText.
  ASSERT_TRUE(WriteStreamFont(note, TFont{u"Tahoma", clWhite, 8, 1, {fsBold}}));
  note.WriteString(u"");
  note.WriteByte(0);    // left
  note.WriteInt32(20);  // margin
  note.WriteInt32(13);  // bind
  note.WriteInt32(3);   // round
  note.WriteInt32(0xFF3E00);
  note.WriteBoolean(false);  // flat
  note.WriteBoolean(true);   // shadow
  ASSERT_TRUE(WriteFadeParam(note, kDefaultFade));
  EXPECT_EQ(WriteBlock(TKsNoteProps{}), note.Bytes());
}

// The version word and the animation block at the head of a version-1 Shape block.
constexpr std::size_t kAnimationEnd = 4 + 3 + 13 * 4;

TEST(ShapeKinds, VersionZeroShapeKeepsTheAnimationDefaults) {
  // The expected rewrite below shows that v0 is a version word followed by the bytes that came
  // after kAnimationEnd.
  const Bytes v0 =
      VersionZeroOf(WriteBlock(*OtherShape(shEllipse, sgGradientTopBottom)), kAnimationEnd);
  RecordingSink sink;
  auto shape = ReadBlock<TKsShapeProps>(v0);
  ASSERT_TRUE(shape);
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(shape->Animation, TShapeAnimation{});
  TStreamWriter expected;
  expected.WriteInt32(1);
  WriteShapeAnimationDefaults(expected);
  // Everything after v0's version word follows the default animation unchanged.
  expected.Write(std::span(v0).subspan(4));
  EXPECT_EQ(WriteBlock(*shape), expected.Bytes());
}

TEST(ShapeKinds, UnknownVersionsFailAsDataVersionErrors) {
  const struct {
    TObjectType kind;
    std::int32_t version;
  } cases[] = {{otShape, 2}, {otBalloon, 1}, {otNote, 1}};
  for (const auto& c : cases) ExpectVersionRejected(c.kind, c.version);
}

TEST(ShapeKinds, TruncatedBlocksFailWithOneReport) {
  const struct {
    TObjectType kind;
    std::size_t keep;
    int code;
  } cases[] = {{otShape, kAnimationEnd + 6, 5412}, {otBalloon, 4 + 26 + 2, 5410},
               {otNote, 4 + 26 + 4 + 1 + 3, 5408}};
  // For the shape, kAnimationEnd + 6 ends two bytes into the gradient word that follows the
  // four-byte colour.
  for (const auto& c : cases) ExpectCutFails(c.kind, c.keep, c.code);
  std::vector<std::unique_ptr<TPropertyRecord>> samples;
  samples.push_back(OtherShape(shNone, sgSolid));
  samples.push_back(OtherBalloon());
  samples.push_back(OtherNote());
  // Each cut of these changed blocks must fail with exactly one report.
  for (const auto& sample : samples) {
    ExpectEveryCutFailsOnce(sample->Kind(), WriteBlock(*sample));
  }
}

TEST(ShapeKinds, NewObjectsShowTheirNameExceptShapes) {
  // The designated initializer sets only Name.
  const TNewObjectContent named{.Name = u"Balloon1"};
  TKsBalloonProps balloon;
  balloon.SetNewObjectContent(named);
  EXPECT_EQ(balloon.Caption, u"Balloon1");
  TKsNoteProps note;
  note.SetNewObjectContent(named);
  EXPECT_EQ(note.Caption, u"Balloon1");
  TKsShapeProps shape;
  shape.SetNewObjectContent(named);
  // A shape's caption stays empty.
  EXPECT_EQ(shape.Caption, u"");
}

}  // namespace
}  // namespace ks
