#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/objects/PropertyRecord.h"
#include "core/objects/kinds/KindGroups.h"
#include "core/objects/kinds/MediaKinds.h"
#include "stream_test_support.h"

namespace ks {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::ExpectOneStreamError;

// Stored bytes written out by hand, field by field.
struct Layout {
  Bytes b;
  Layout& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(std::uint32_t(v) >> (8 * i)));
    return *this;
  }
  Layout& U8(std::uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Layout& Str(std::u16string_view s) {
    I32(static_cast<std::int32_t>(s.size()));
    for (char16_t c : s) U8(static_cast<std::uint8_t>(c)).U8(static_cast<std::uint8_t>(c >> 8));
    return *this;
  }
  Layout& Raw(const Bytes& bytes) {
    b.insert(b.end(), bytes.begin(), bytes.end());
    return *this;
  }
};

Bytes Write(const TPropertyRecord& record) {
  TStreamWriter w;
  EXPECT_TRUE(WritePropertyBlock(w, record));
  return w.Bytes();
}

template <class T>
std::unique_ptr<TPropertyRecord> Make(std::function<void(T&)> fill) {
  auto record = std::make_unique<T>();
  fill(*record);
  return record;
}

const TPicture kPng{u"TPngImage", {0x89, 'P', 'N', 'G', 0, 0xFF}};
const Bytes kPngBytes = Layout().Str(u"TPngImage").I32(6).Raw({0x89, 'P', 'N', 'G', 0, 0xFF}).b;
// The fade parameters with every field changed, and their 30 stored bytes.
const TFadeParam kFade{20, true, 50, 30, false, 7, 9};
const Bytes kFadeBytes = Layout().I32(0).I32(20).U8(1).I32(50).U8(0).I32(7).I32(9).I32(30).I32(9).b;
const Bytes kDefaultFadeBytes =
    Layout().I32(0).I32(100).U8(0).I32(100).U8(1).I32(10).I32(10).I32(50).I32(10).b;

struct LayoutCase {
  const char* what;
  std::function<std::unique_ptr<TPropertyRecord>()> make;
  Bytes expected;
};

// Each kind's new record and a record with every field changed write the layout computed by hand,
// and reading that layout into a fresh record writes it again unchanged.
TEST(MediaKinds, RecordsWriteAndReadTheirLayout) {
  const LayoutCase cases[] = {
      {"Image defaults", [] { return std::make_unique<TKsImageProps>(); },
       Layout().I32(1).U8(0).I32(0).U8(0).U8(0).U8(0).U8(0).b},
      {"Image",
       [] {
         return Make<TKsImageProps>([](TKsImageProps& p) {
           p.Proportional = true;
           p.Picture = kPng;
           p.AutoSize = true;
           p.Stretch = true;
         });
       },
       Layout().I32(1).U8(1).Raw(kPngBytes).U8(1).U8(0).U8(1).U8(0).b},
      {"Image, centred and transparent",
       [] {
         return Make<TKsImageProps>([](TKsImageProps& p) {
           p.Center = true;
           p.Transparent = true;
         });
       },
       Layout().I32(1).U8(0).I32(0).U8(0).U8(1).U8(0).U8(1).b},
      {"SlideShow defaults", [] { return std::make_unique<TKsSlideShowProps>(); },
       Layout().I32(0).Str(u"").I32(2000).U8(1).U8(1).Raw(kDefaultFadeBytes).b},
      {"SlideShow",
       [] {
         return Make<TKsSlideShowProps>([](TKsSlideShowProps& p) {
           p.Folder = u"\\Pictures";
           p.Interval = 500;
           p.Play = false;
           p.FadeParam = kFade;
         });
       },
       Layout().I32(0).Str(u"\\Pictures").I32(500).U8(0).U8(1).Raw(kFadeBytes).b},
      {"SlideShow without loop",
       [] { return Make<TKsSlideShowProps>([](TKsSlideShowProps& p) { p.Loop = false; }); },
       Layout().I32(0).Str(u"").I32(2000).U8(1).U8(0).Raw(kDefaultFadeBytes).b},
      {"MediaPlayer defaults", [] { return std::make_unique<TKsMediaPlayerProps>(); },
       Layout().I32(0).U8(1).U8(1).U8(1).U8(1).Str(u"").b},
      {"MediaPlayer",
       [] {
         return Make<TKsMediaPlayerProps>([](TKsMediaPlayerProps& p) {
           p.Active = false;
           p.Border = false;
           p.MediaFile = u"\\media\\clip.avi";
         });
       },
       Layout().I32(0).U8(0).U8(1).U8(0).U8(1).Str(u"\\media\\clip.avi").b},
      {"MediaPlayer without bar, once",
       [] {
         return Make<TKsMediaPlayerProps>([](TKsMediaPlayerProps& p) {
           p.ControlBar = false;
           p.IsRepeat = false;
         });
       },
       Layout().I32(0).U8(1).U8(0).U8(1).U8(0).Str(u"").b},
      {"FlashPlayer defaults", [] { return std::make_unique<TKsFlashPlayerProps>(); },
       Layout().I32(0).I32(0xFFFFFF).U8(1).U8(1).U8(1).Str(u"").b},
      {"FlashPlayer",
       [] {
         return Make<TKsFlashPlayerProps>([](TKsFlashPlayerProps& p) {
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
           .b},
      {"FlashPlayer without menu",
       [] {
         return Make<TKsFlashPlayerProps>([](TKsFlashPlayerProps& p) { p.ContextMenu = false; });
       },
       Layout().I32(0).I32(0xFFFFFF).U8(1).U8(1).U8(0).Str(u"").b},
      {"PDFReader defaults", [] { return std::make_unique<TKsPDFReaderProps>(); },
       Layout().I32(0).I32(0xFFFFFF).U8(1).Str(u"").b},
      {"PDFReader",
       [] {
         return Make<TKsPDFReaderProps>([](TKsPDFReaderProps& p) {
           p.Color = 0x123456;
           p.BorderStyle = 7;  // kept even where the platform knows no such style
           p.FileName = u"\\doc\\manual.pdf";
         });
       },
       Layout().I32(0).I32(0x123456).U8(7).Str(u"\\doc\\manual.pdf").b},
      {"WebBrowser defaults", [] { return std::make_unique<TKsWebBrowserProps>(); },
       Layout().I32(0).I32(0).Str(u"").b},
      {"WebBrowser",
       [] {
         return Make<TKsWebBrowserProps>([](TKsWebBrowserProps& p) {
           p.BrowserType = kBrowseFolder;
           p.Address = u"\\html";
         });
       },
       Layout().I32(0).I32(2).Str(u"\\html").b},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::RecordingSink sink;
    const auto record = c.make();
    EXPECT_EQ(Write(*record), c.expected);

    TStreamReader r(c.expected);
    auto back = ReadNewPropertyBlock(r, record->Kind());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Kind(), record->Kind());
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_EQ(Write(*back), c.expected);
    EXPECT_TRUE(sink.messages.empty());
  }
}

TEST(MediaKinds, GroupMakesOnlyItsOwnKinds) {
  for (TObjectType kind :
       {otImage, otSlideShow, otMediaPlayer, otFlashPlayer, otPDFReader, otWebBrowser}) {
    const auto record = NewPropertyRecord(kind);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Kind(), kind);
  }
  EXPECT_EQ(NewMediaKindProps(otRepImage), nullptr);
  EXPECT_EQ(NewMediaKindProps(otShape), nullptr);
}

TEST(MediaKinds, VersionZeroImageLeavesProportionalAtItsDefault) {
  const Bytes v0 = Layout().I32(0).Raw(kPngBytes).U8(0).U8(1).U8(1).U8(1).b;
  test::RecordingSink sink;
  TStreamReader r(v0);
  const auto back = ReadNewPropertyBlock(r, otImage);
  ASSERT_TRUE(back);
  const auto& image = static_cast<const TKsImageProps&>(*back);
  EXPECT_FALSE(image.Proportional);
  EXPECT_EQ(image.Picture, kPng);
  EXPECT_FALSE(image.AutoSize);
  EXPECT_TRUE(image.Center);
  EXPECT_TRUE(image.Stretch);
  EXPECT_TRUE(image.Transparent);
  EXPECT_EQ(r.Remaining(), 0u);
  // Saved again, it is a version 1 block.
  EXPECT_EQ(Write(image), Layout().I32(1).U8(0).Raw(kPngBytes).U8(0).U8(1).U8(1).U8(1).b);
  EXPECT_TRUE(sink.messages.empty());
}

TEST(MediaKinds, UnknownVersionFailsAndMakesNoObject) {
  const struct {
    TObjectType kind;
    std::int32_t version;
  } cases[] = {{otImage, 2},       {otImage, -1},    {otSlideShow, 1}, {otMediaPlayer, 1},
               {otFlashPlayer, 1}, {otPDFReader, 1}, {otWebBrowser, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " version " << c.version);
    Bytes block = Write(*NewPropertyRecord(c.kind));
    block[0] = static_cast<std::uint8_t>(c.version);
    block[1] = block[2] = block[3] = c.version < 0 ? 0xFF : 0;
    test::RecordingSink sink;
    TStreamReader r(block);
    EXPECT_EQ(ReadNewPropertyBlock(r, c.kind), nullptr);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].title, u"Data Error");
    EXPECT_EQ(sink.messages[0].text, u"Invalid data, maybe software version problem.");
  }
}

TEST(MediaKinds, TruncatedBlockFailsWithTheCodeOfWhatWasBeingRead) {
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
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " keeping " << c.keep);
    Bytes block = Write(*NewPropertyRecord(c.kind));
    ASSERT_LT(c.keep, block.size());
    block.resize(c.keep);
    test::RecordingSink sink;
    TStreamReader r(block);
    EXPECT_EQ(ReadNewPropertyBlock(r, c.kind), nullptr);
    ExpectOneStreamError(sink, ENODATA, c.code);
  }
}

}  // namespace
}  // namespace ks
