// Object commands and live values reach the object's own control: a kind takes the commands it
// knows and refuses the others, and an object without a control is served by nobody.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <vector>

#include "objects/ObjectControl.h"
#include "player/ObjectServices.h"
#include "support/QtApp.h"

namespace ks {
namespace {

// A control that takes the media player's command and holds a [FileName] of its own.
class TCommandedControl final : public QWidget, public TKsControl {
 public:
  TCommandedControl(TKsObject& object, const TViewContext& context) : TKsControl(object, context) {}
  QWidget* Widget() override { return this; }
  void ApplyProperties() override {}
  bool RunCommand(TCommandType command, std::int32_t operation) override {
    if (command != ctMediaPlayer) return false;
    operations.push_back(operation);
    return true;
  }
  std::optional<TKsValue> ReadLiveValue(std::u16string_view property) override {
    if (property != u"[FileName]") return std::nullopt;
    return TKsValue::OfString(file);
  }
  bool WriteLiveValue(std::u16string_view property, const TKsValue& value) override {
    if (property != u"[FileName]" || value.Kind != vkString) return false;
    file = value.String;
    return true;
  }
  std::vector<std::int32_t> operations;
  std::u16string file = u"intro.mp4";
};

TEST(ControlServices, CommandsAndValuesGoToTheObjectsOwnControl) {
  test::EnsureQtApp();
  TViewContext context;
  TKsObject object;
  object.ObjectType = otMediaPlayer;
  auto* control = new TCommandedControl(object, context);
  object.ObjectControl = std::make_unique<TControlHandle>(control);
  TControlServices services;

  EXPECT_TRUE(services.ObjectCommand(ctMediaPlayer, object, 2));
  EXPECT_FALSE(services.ObjectCommand(ctSlideShow, object, 0));  // not this kind's command
  EXPECT_EQ(control->operations, std::vector<std::int32_t>{2});
  EXPECT_EQ(services.ReadLiveValue(object, u"[FileName]", vkString)->String, u"intro.mp4");
  EXPECT_TRUE(services.WriteLiveValue(object, u"[FileName]", TKsValue::OfString(u"b.mp4")));
  EXPECT_EQ(control->file, u"b.mp4");
  EXPECT_FALSE(services.WriteLiveValue(object, u"[FileName]", TKsValue::OfInteger(1)));
  EXPECT_FALSE(services.ReadLiveValue(object, u"[Count]", vkInteger));

  // Without its control nobody serves the object, a slide show neither.
  object.ObjectControl.reset();
  EXPECT_FALSE(services.ObjectCommand(ctMediaPlayer, object, 0));
  EXPECT_FALSE(services.ReadLiveValue(object, u"[FileName]", vkString));
  EXPECT_FALSE(services.WriteLiveValue(object, u"[FileName]", TKsValue::OfString(u"c.mp4")));
  TKsObject show;
  show.ObjectType = otSlideShow;
  EXPECT_FALSE(services.ObjectCommand(ctSlideShow, show, 0));
  EXPECT_FALSE(services.ReadLiveValue(show, u"[FileName]", vkString));
}

}  // namespace
}  // namespace ks
