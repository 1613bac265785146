/*
 * Round-trip tests for the property records of the media kinds: image, slide show, media player,
 * Flash player, PDF reader and web browser. Each expected block is spelled out with Layout, a
 * chain of field writers whose bytes member holds the stored form, and the shared helpers compare
 * it with what the records write and read. Further tests check that the common factory makes each
 * of these kinds while the group's own factory declines two others, that a version-0 image loads
 * and saves as version 1, and that unknown versions and cut blocks fail with the expected code.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/objects/PropertyRecord.h"
#include "core/objects/kinds/KindGroups.h"
#include "core/objects/kinds/MediaKinds.h"
#include "kinds_test_support.h"

namespace ks {
namespace {

using namespace test;

// Stored bytes written out by hand, field by field.
using Layout = TLayout;

// A picture is its graphic class name plus raw data; the data holds a zero byte and 0xFF, which
// must pass through unchanged.
const TPicture kPng{u"TPngImage", {0x89, 'P', 'N', 'G', 0, 0xFF}};
// The stored picture is the class name, then the data length as a 32-bit word (6), then the data
// bytes themselves.
const Bytes kPngBytes = Layout().Str(u"TPngImage").I32(6).Raw({0x89, 'P', 'N', 'G', 0, 0xFF}).bytes;
// The fade parameters with every field changed, and their 30 stored bytes.
const TFadeParam kFade{20, true, 50, 30, false, 7, 9};
// Seven 32-bit words and two bytes make the 30, the leading 0 being the version; the stored order
// differs from the struct order, as 30 comes after 7 and 9, and 9 is written a second time at the
// end.
const Bytes kFadeBytes =
    Layout().I32(0).I32(20).U8(1).I32(50).U8(0).I32(7).I32(9).I32(30).I32(9).bytes;
// The same layout for a default fade record: 50 again follows the two 10s, and the last 10
// repeats.
const Bytes kDefaultFadeBytes =
    Layout().I32(0).I32(100).U8(0).I32(100).U8(1).I32(10).I32(10).I32(50).I32(10).bytes;

// Each kind's new record and a record with every field changed write the layout computed by hand,
// and reading that layout into a fresh record writes it again unchanged.
TEST(MediaKinds, RecordsWriteAndReadTheirLayout) {
  // Image blocks are version 1 and store Proportional, Picture, AutoSize, Center, Stretch and
  // Transparent in that order. An empty picture takes the four bytes of I32(0) where the filled
  // case has kPngBytes.
  const LayoutCase cases[] = {
      {"Image defaults", [] { return std::make_unique<TKsImageProps>(); },
       Layout().I32(1).U8(0).I32(0).U8(0).U8(0).U8(0).U8(0).bytes},
      {"Image",
       [] {
         return Make<TKsImageProps>([](TKsImageProps& p) {
           p.Proportional = true;
           p.Picture = kPng;
           p.AutoSize = true;
           p.Stretch = true;
         });
       },
       Layout().I32(1).U8(1).Raw(kPngBytes).U8(1).U8(0).U8(1).U8(0).bytes},
      {"Image, centred and transparent",
       [] {
         return Make<TKsImageProps>([](TKsImageProps& p) {
           p.Center = true;
           p.Transparent = true;
         });
       },
       Layout().I32(1).U8(0).I32(0).U8(0).U8(1).U8(0).U8(1).bytes},
      {"SlideShow defaults", [] { return std::make_unique<TKsSlideShowProps>(); },
       Layout().I32(0).Str(u"").I32(2000).U8(1).U8(1).Raw(kDefaultFadeBytes).bytes},
      {"SlideShow",
       [] {
         // A slide show stores version 0, Folder, Interval, Play and Loop, then the 30 fade bytes;
         // by default Interval is 2000 and both flags are true.
         return Make<TKsSlideShowProps>([](TKsSlideShowProps& p) {
           p.Folder = u"\\Pictures";
           p.Interval = 500;
           p.Play = false;
           p.FadeParam = kFade;
         });
       },
       Layout().I32(0).Str(u"\\Pictures").I32(500).U8(0).U8(1).Raw(kFadeBytes).bytes},
      {"SlideShow without loop",
       [] { return Make<TKsSlideShowProps>([](TKsSlideShowProps& p) { p.Loop = false; }); },
       Layout().I32(0).Str(u"").I32(2000).U8(1).U8(0).Raw(kDefaultFadeBytes).bytes},
      {"MediaPlayer defaults", [] { return std::make_unique<TKsMediaPlayerProps>(); },
       Layout().I32(0).U8(1).U8(1).U8(1).U8(1).Str(u"").bytes},
      {"MediaPlayer",
       [] {
         // The flag bytes run Active, ControlBar, Border, IsRepeat, as the two changed cases show
         // by clearing alternate pairs.
         return Make<TKsMediaPlayerProps>([](TKsMediaPlayerProps& p) {
           p.Active = false;
           p.Border = false;
           p.MediaFile = u"\\media\\clip.avi";
         });
       },
       Layout().I32(0).U8(0).U8(1).U8(0).U8(1).Str(u"\\media\\clip.avi").bytes},
      {"MediaPlayer without bar, once",
       [] {
         return Make<TKsMediaPlayerProps>([](TKsMediaPlayerProps& p) {
           p.ControlBar = false;
           p.IsRepeat = false;
         });
       },
       Layout().I32(0).U8(1).U8(0).U8(1).U8(0).Str(u"").bytes},
      {"FlashPlayer defaults", [] { return std::make_unique<TKsFlashPlayerProps>(); },
       Layout().I32(0).I32(0xFFFFFF).U8(1).U8(1).U8(1).Str(u"").bytes},
      {"FlashPlayer",
       [] {
         return Make<TKsFlashPlayerProps>([](TKsFlashPlayerProps& p) {
           // The colour's top byte is set, so the stored word is the same 32 bits read as a
           // negative int32.
           p.Color = static_cast<TColor>(0xFF00000F);
           p.BorderStyle = 0;
           p.Loop = false;
           p.MovieFile = u"intro.swf";
         });
       },
       Layout()
           .I32(0)
           .I32(static_cast<std::int32_t>(0xFF00000F))
           .U8(0)
           .U8(0)
           .U8(1)
           .Str(u"intro.swf")
           .bytes},
      {"FlashPlayer without menu",
       [] {
         return Make<TKsFlashPlayerProps>([](TKsFlashPlayerProps& p) { p.ContextMenu = false; });
       },
       Layout().I32(0).I32(0xFFFFFF).U8(1).U8(1).U8(0).Str(u"").bytes},
      {"PDFReader defaults", [] { return std::make_unique<TKsPDFReaderProps>(); },
       Layout().I32(0).I32(0xFFFFFF).U8(1).Str(u"").bytes},
      {"PDFReader",
       [] {
         return Make<TKsPDFReaderProps>([](TKsPDFReaderProps& p) {
           p.Color = 0x123456;
           p.BorderStyle = 7;  // kept even where the platform knows no such style
           p.FileName = u"\\doc\\manual.pdf";
         });
       },
       Layout().I32(0).I32(0x123456).U8(7).Str(u"\\doc\\manual.pdf").bytes},
      {"WebBrowser defaults", [] { return std::make_unique<TKsWebBrowserProps>(); },
       Layout().I32(0).I32(0).Str(u"").bytes},
      {"WebBrowser",
       [] {
         return Make<TKsWebBrowserProps>([](TKsWebBrowserProps& p) {
           // kBrowseFolder is stored as the word 2.
           p.BrowserType = kBrowseFolder;
           p.Address = u"\\html";
         });
       },
       Layout().I32(0).I32(2).Str(u"\\html").bytes},
  };
  ExpectLayouts(cases);
}

TEST(MediaKinds, GroupMakesOnlyItsOwnKinds) {
  for (TObjectType kind :
       {otImage, otSlideShow, otMediaPlayer, otFlashPlayer, otPDFReader, otWebBrowser}) {
    // The common factory must give each media kind a record that reports that same kind.
    const auto record = NewPropertyRecord(kind);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Kind(), kind);
  }
  EXPECT_EQ(NewMediaKindProps(otRepImage), nullptr);
  EXPECT_EQ(NewMediaKindProps(otShape), nullptr);
}

TEST(MediaKinds, VersionZeroImageLeavesProportionalAtItsDefault) {
  // A version-0 image has no Proportional byte after the version word; AutoSize here is 0 and
  // Center, Stretch and Transparent are all 1.
  const Bytes v0 = Layout().I32(0).Raw(kPngBytes).U8(0).U8(1).U8(1).U8(1).bytes;
  // The sink's messages are checked at the end: reading the old version must report nothing.
  RecordingSink sink;
  const auto back = ReadBlock(otImage, v0);
  ASSERT_TRUE(back);
  const auto& image = static_cast<const TKsImageProps&>(*back);
  EXPECT_FALSE(image.Proportional);
  EXPECT_EQ(image.Picture, kPng);
  EXPECT_FALSE(image.AutoSize);
  EXPECT_TRUE(image.Center);
  EXPECT_TRUE(image.Stretch);
  EXPECT_TRUE(image.Transparent);
  // Saved again, it is a version 1 block.
  EXPECT_EQ(WriteBlock(image), Layout().I32(1).U8(0).Raw(kPngBytes).U8(0).U8(1).U8(1).U8(1).bytes);
  EXPECT_TRUE(sink.messages.empty());
}

TEST(MediaKinds, UnknownVersionFailsAndMakesNoObject) {
  const struct {
    TObjectType kind;
    std::int32_t version;
  } cases[] = {{otImage, 2},       {otImage, -1},    {otSlideShow, 1}, {otMediaPlayer, 1},
               {otFlashPlayer, 1}, {otPDFReader, 1}, {otWebBrowser, 1}};
  // Image reads versions 0 and 1, so 2 and -1 are unknown; every other media kind reads only
  // version 0, so 1 is already unknown.
  for (const auto& c : cases) ExpectVersionRejected(c.kind, c.version);
}

TEST(MediaKinds, TruncatedBlockFailsWithTheCodeOfWhatWasBeingRead) {
  // The keep counts index the default block. For the image, bytes 0–3 hold the version, 4
  // Proportional, 5–8 the picture's leading word, then one byte each for AutoSize, Center, Stretch
  // and Transparent. Keeping 12 of its 13 bytes cuts Transparent, and keeping 7 cuts the picture.
  // The media player's four flags and the PDF reader's colour both end at byte 8, and the web
  // browser's address length starts at byte 8, so 11 is three bytes into it.
  const struct {
    TObjectType kind;
    std::size_t keep;  // bytes of the default block left
    int code;
  } cases[] = {
      {otImage, 12, 4076},      // in Transparent
      {otImage, 7, 5206},       // in the picture's class name
      {otSlideShow, 10, 0},     // in Interval: the kind passes code 0
      {otSlideShow, 43, 5202},  // in the fade parameters
      {otMediaPlayer, 9, 0},    // in MediaFile's length
      {otFlashPlayer, 3, 0},    // in the version word
      {otPDFReader, 8, 0},      // before the border style
      {otWebBrowser, 11, 0},    // in the address's length
  };
  for (const auto& c : cases) ExpectCutFails(c.kind, c.keep, c.code);
}

}  // namespace
}  // namespace ks
