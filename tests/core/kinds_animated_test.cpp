/*
 * Tests the stored blocks of the label, text and fade button kinds. Default records and samples
 * with every field changed are written and read back byte for byte, and the default blocks are
 * compared with blocks built field by field. Version-0 label and text blocks must load with the
 * default animation and be written again as version 1. Unknown versions and cut-short blocks must
 * fail with a single report, and the text block's reserved byte must be ignored. Loaded alpha is
 * held to 0..100, and new objects take the designer's name and icon.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "core/objects/kinds/AnimatedKinds.h"
#include "kinds_test_support.h"

namespace ks {
namespace {

using namespace test;

// A font that differs from the plain default font in every field, so a round trip that dropped any
// font field would change the bytes.
TFont OtherFont() { return TFont{u"Arial", 0x0000FF, 14, 0xA1, {fsItalic, fsUnderline}}; }

// Every text effect field is set away from the NewTextEffect defaults, including a texture
// picture, so the nested effect record is fully exercised.
TTextEffect OtherEffect() {
  return TTextEffect{80, -30, 4, true, 12, true, 15, true, true, 0x00FF00, 0x123456,
                     gsCenterToTB, 60, 3, 0x010203, false, -4, 5, false, tmCenter,
                     TPicture{u"TPngImage", {0x89, 'P', 'N', 'G'}}};
}

// An active animation with both style fields and all eleven numbers changed from the values
// WriteTextAnimationDefaults writes.
TTextAnimation OtherAnimation() {
  return TTextAnimation{true, tasBlur, 40, 2, 30, 1500, tasAlpha, 10, 3, 35, 2500, 4};
}

// One fade setting shared by all three samples; every field differs from both default fade
// settings used further down.
const TFadeParam kOtherFade{60, true, 90, 40, false, 5, 7};

std::unique_ptr<TPropertyRecord> OtherLabel() {
  auto p = std::make_unique<TKsLabelProps>();
  p->Animation = OtherAnimation();
  p->Alignment = 2;
  p->AutoSize = true;
  p->Layout = 2;
  p->Transparent = false;
  p->Border = 6;
  p->Caption = u"Hello \xD800 there";  // a lone surrogate is kept
  p->Font = OtherFont();
  p->FontEffect = OtherEffect();
  p->FadeParam = kOtherFade;
  return p;
}

// The text contains CR LF pairs, and 70000 does not fit 16 bits, so the stored value must still
// come back exactly as it was read.
std::unique_ptr<TPropertyRecord> OtherText() {
  auto p = std::make_unique<TKsTextProps>();
  p->Animation = OtherAnimation();
  p->Text = u"One\r\nTwo\r\n";
  p->Alignment = 1;
  p->AutoSize = true;
  p->Transparent = false;
  p->BackColor = 0x336699;
  p->Font = OtherFont();
  p->RowPitch = 70000;  // applied as 16 bits, stored as read
  p->Border = 3;
  p->FontEffect = OtherEffect();
  p->FadeParam = kOtherFade;
  return p;
}

// Picture, margin, layout and colours are all changed; the fade button has no animation or text
// effect to set.
std::unique_ptr<TPropertyRecord> OtherFadeButton() {
  auto p = std::make_unique<TKsFadeButtonProps>();
  p->Caption = u"Go";
  p->Font = OtherFont();
  p->Picture = TPicture{u"TBitmap", {'B', 'M', 1, 2, 3}};
  p->Margin = 8;
  p->ImageLayout = 5;
  p->Space = 2;
  p->BackColor = clBtnFace;  // system colours are kept as such
  p->BorderColor = 0x00FF00;
  p->FadeParam = kOtherFade;
  return p;
}

// Each block must reread to the same bytes, both for default records and for the varied samples.
TEST(AnimatedKinds, BlocksRoundTripByteForByte) {
  std::vector<std::unique_ptr<TPropertyRecord>> samples;
  // NewPropertyRecord gives a default record of each kind, so the defaults are checked next to the
  // varied samples.
  for (TObjectType kind : {otLabel, otText, otFadeButton}) samples.push_back(NewPropertyRecord(kind));
  samples.push_back(OtherLabel());
  samples.push_back(OtherText());
  samples.push_back(OtherFadeButton());
  for (const auto& sample : samples) {
    // Tags any failure with the kind number, so the failing sample can be identified.
    SCOPED_TRACE(int(sample->Kind()));
    ASSERT_TRUE(RereadBlock(sample->Kind(), WriteBlock(*sample)));
  }
  // The varied samples really differ from the defaults in the fields read back.
  const Bytes bytes = WriteBlock(*OtherLabel());
  // A byte-for-byte round trip alone would also pass if a field were written and read as a
  // default, so the varied values are compared directly.
  auto label = ReadBlock<TKsLabelProps>(bytes);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->Animation, OtherAnimation());
  EXPECT_EQ(label->Caption, u"Hello \xD800 there");
  EXPECT_EQ(label->FontEffect, OtherEffect());
  EXPECT_EQ(label->FadeParam, kOtherFade);
}

// The default blocks, written field by field from the layouts.
void WriteTextAnimationDefaults(TStreamWriter& w) {
  // AnimActive is followed by eleven 32-bit numbers: 1 + 11 * 4 = 45 bytes after the version word,
  // the size kAnimationEnd counts.
  w.WriteBoolean(false);  // AnimActive
  for (std::int32_t v : {1, 1, 1, 25, 2000, 1, 1, 1, 25, 2000, 0}) w.WriteInt32(v);
}

// The text effect that a new label or text stores: a default TTextEffect with both gradient
// colours and two enabled flags set.
TTextEffect NewTextEffect() {
  TTextEffect e;
  e.GradientStartColor = clWindowText;  // the font's colour
  e.GradientEndColor = clWhite;
  e.ShadowEnabled = true;
  e.TextureEnabled = true;
  return e;
}

// The font of a new label or text, with no style; the fade button's default font adds bold.
const TFont kPlainFont{u"Tahoma", clWindowText, 8, 1, {}};

// Label and text blocks start with version 1 and the animation block, while the fade button block
// starts with version 0 and has no animation.
TEST(AnimatedKinds, DefaultBlocksFollowTheLayouts) {
  TStreamWriter label;
  label.WriteInt32(1);
  WriteTextAnimationDefaults(label);
  label.WriteByte(0);         // alignment left
  label.WriteBoolean(false);  // auto size
  label.WriteByte(1);         // layout centre
  label.WriteBoolean(true);   // transparent
  label.WriteInt32(0);        // border
  label.WriteString(u"New Label");
  // The nested writers report success, so a failure to write the font, effect or fade record stops
  // the test here.
  ASSERT_TRUE(WriteStreamFont(label, kPlainFont));
  ASSERT_TRUE(WriteTextEffect(label, NewTextEffect()));
  ASSERT_TRUE(WriteFadeParam(label, TFadeParam{100, false, 100, 50, true, 10, 10}));
  // The bytes of a default-constructed record must equal the hand-built ones, so reordering or
  // resizing any field breaks this check.
  EXPECT_EQ(WriteBlock(TKsLabelProps{}), label.Bytes());

  TStreamWriter text;
  text.WriteInt32(1);
  WriteTextAnimationDefaults(text);
  // Unlike the label, whose caption comes after the border, the text's string comes directly after
  // the animation.
  text.WriteString(u"New Text");
  text.WriteByte(0);         // alignment
  text.WriteBoolean(false);  // auto size
  text.WriteByte(0);         // reserved
  text.WriteBoolean(true);   // transparent
  text.WriteInt32(clBtnFace);
  ASSERT_TRUE(WriteStreamFont(text, kPlainFont));
  // Row pitch and border are written as full 32-bit words.
  text.WriteInt32(0);  // row pitch
  text.WriteInt32(0);  // border
  ASSERT_TRUE(WriteTextEffect(text, NewTextEffect()));
  ASSERT_TRUE(WriteFadeParam(text, TFadeParam{100, false, 100, 50, true, 10, 10}));
  EXPECT_EQ(WriteBlock(TKsTextProps{}), text.Bytes());

  TStreamWriter button;
  button.WriteInt32(0);
  button.WriteString(u"");
  ASSERT_TRUE(WriteStreamFont(button, TFont{u"Tahoma", clWindowText, 8, 1, {fsBold}}));
  button.WriteString(u"");  // no picture
  button.WriteInt32(5);     // margin
  button.WriteByte(0);      // image at the left
  button.WriteInt32(5);     // space
  // The two colours that follow the space, each stored as a 32-bit word.
  button.WriteInt32(0xFFC080);
  button.WriteInt32(0xFFEEDD);
  // The fade button's default fade setting differs from the one the label and text use.
  ASSERT_TRUE(WriteFadeParam(button, TFadeParam{20, true, 50, 30, true, 10, 10}));
  EXPECT_EQ(WriteBlock(TKsFadeButtonProps{}), button.Bytes());
}

// Bytes of the version word and the animation block at the head of a version-1 text block.
constexpr std::size_t kAnimationEnd = 4 + 1 + 11 * 4;

// kAnimationEnd is 4 + 1 + 44 = 49. The expected block shows that v0 is a 4-byte version word
// followed by the fields that came after the animation. Reading v0 and writing it again must
// reinsert the default animation.
TEST(AnimatedKinds, VersionZeroTextBlocksKeepTheAnimationDefaults) {
  for (auto make : {OtherLabel, OtherText}) {
    const Bytes v0 = VersionZeroOf(WriteBlock(*make()), kAnimationEnd);
    // The sink collects anything reported while it exists; it must stay empty, because version 0
    // is a valid version for these kinds.
    RecordingSink sink;
    std::unique_ptr<TPropertyRecord> back = ReadBlock(make()->Kind(), v0);
    ASSERT_TRUE(back);
    EXPECT_TRUE(sink.messages.empty());
    // Written again as version 1: the default animation, then the same fields.
    TStreamWriter expected;
    expected.WriteInt32(1);
    WriteTextAnimationDefaults(expected);
    expected.Write(std::span(v0).subspan(4));
    EXPECT_EQ(WriteBlock(*back), expected.Bytes());
  }
}

// Label and text accept versions 0 and 1, so 2 and -1 are rejected; the fade button accepts only
// 0, so 1 is rejected.
TEST(AnimatedKinds, UnknownVersionsFailAsDataVersionErrors) {
  const struct {
    TObjectType kind;
    std::int32_t version;
  } cases[] = {{otLabel, 2}, {otText, 2}, {otLabel, -1}, {otFadeButton, 1}};
  for (const auto& c : cases) ExpectVersionRejected(c.kind, c.version);
}

TEST(AnimatedKinds, TruncatedBlocksFailWithOneReport) {
  // Cut inside the kind's own fields: the kind's load code.
  const struct {
    TObjectType kind;
    std::size_t keep;
    int code;
  } cases[] = {{otLabel, kAnimationEnd + 2, 5416}, {otText, kAnimationEnd + 3, 5414},
               {otFadeButton, 6, 5482}};
  for (const auto& c : cases) ExpectCutFails(c.kind, c.keep, c.code);
  // Any cut fails, with exactly one message (the nested record's own code when cut inside it).
  for (auto make : {OtherLabel, OtherText, OtherFadeButton})
    ExpectEveryCutFailsOnce(make()->Kind(), WriteBlock(*make()));
}

// "One\r\nTwo\r\n" is 10 UTF-16 units, so the reserved byte is at 49 + 4 + 20 + 1 + 1 = 75.
TEST(AnimatedKinds, TextReservedByteIsIgnoredAndWrittenAsZero) {
  Bytes bytes = WriteBlock(*OtherText());
  const std::size_t reserved = kAnimationEnd + 4 + 2 * 10 + 1 + 1;  // after text, alignment, auto size
  ASSERT_EQ(bytes[reserved], 0);
  Bytes odd = bytes;
  // A non-zero value there must still read, the back colour after it must land in the right place,
  // and writing again must put 0 back.
  odd[reserved] = 7;
  auto text = ReadBlock<TKsTextProps>(odd);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->BackColor, 0x336699);
  EXPECT_EQ(WriteBlock(*text), bytes);
}

// On loading, Alpha is NormalAlpha held within 0..100: 60 stays 60, 150 becomes 100 and -5 becomes
// 0.
TEST(AnimatedKinds, LoadedObjectsRestAtTheirNormalAlpha) {
  const struct {
    std::int32_t normal;
    std::int32_t alpha;
  } cases[] = {{60, 60}, {150, 100}, {-5, 0}};
  for (const auto& c : cases) {
    TKsFadeButtonProps button;
    button.FadeParam.NormalAlpha = c.normal;
    auto back = ReadBlock<TKsFadeButtonProps>(WriteBlock(button));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Alpha, c.alpha);
    EXPECT_EQ(back->FadeParam.NormalAlpha, c.normal);  // the setting itself is kept as stored
  }
  // A new fade button rests at 20, brighter under the mouse and while pressed.
  TKsFadeButtonProps button;
  EXPECT_EQ(button.Alpha, 20);
  // A new label starts fully at 100, unlike the fade button's resting 20.
  EXPECT_EQ(TKsLabelProps{}.Alpha, 100);
  // SetAlpha applies the same 0..100 limits as loading.
  button.SetAlpha(150);
  EXPECT_EQ(button.Alpha, 100);
  button.SetAlpha(-5);
  EXPECT_EQ(button.Alpha, 0);
}

// The caption or text takes the designer's name. The fade button also takes the application icon
// only when one is given; without it the picture stays empty.
TEST(AnimatedKinds, NewObjectsShowTheirName) {
  const TPicture icon{u"TIcon", {0, 0, 1, 0}};
  TKsLabelProps label;
  label.SetNewObjectContent({.Name = u"FadeLabel1"});
  EXPECT_EQ(label.Caption, u"FadeLabel1");
  TKsTextProps text;
  text.SetNewObjectContent({.Name = u"FadeText1"});
  EXPECT_EQ(text.Text, u"FadeText1");
  TKsFadeButtonProps button;
  button.SetNewObjectContent({.Name = u"FadeButton1", .AppIcon = &icon});
  EXPECT_EQ(button.Caption, u"FadeButton1");
  EXPECT_EQ(button.Picture, icon);
  TKsFadeButtonProps without;
  without.SetNewObjectContent({.Name = u"FadeButton2"});
  EXPECT_TRUE(without.Picture.Empty());
}

}  // namespace
}  // namespace ks
