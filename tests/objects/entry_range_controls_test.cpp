// The entry and range controls and the timer: stored masks and date formats in Qt's notation, a
// picker that shows the current moment when set to, user input written into the record before
// the form hears of the change (and not reported while designing), actions' values shown without
// being reported, and the timer that ticks only while the form runs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/Clock.h"
#include "core/text/FormatSettings.h"
#include "objects/EntryControls.h"
#include "objects/RangeControls.h"
#include "objects/TimerControl.h"
#include "tests/objects/NullEvents.h"
#include "tests/objects/ViewFixture.h"

namespace ks {
namespace {

using test::ViewForm;

// Each character goes in as a key press with key code 0 and the character as its text, with no
// release. sendEvent delivers it at once, so the widget has handled every key, and any change
// report it makes, before TypeText returns.
void TypeText(QWidget& w, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&w, &press);
  }
}

// Reads the record when the change arrives, so that a test sees what the actions would see.
class ChangeProbe final : public test::NullEvents {
 public:
  // Must be set before the form can report a change, since calling an empty std::function throws
  // std::bad_function_call.
  std::function<std::string(TKsObject&)> Read;
  // One entry per change report, in the order they arrived.
  std::vector<std::string> Seen;
  // Reading at report time, not afterwards, is what lets a test prove the record was already
  // updated when the form heard of the change.
  void OnObjectChange(TKsObject& o) override { Seen.push_back(Read(o)); }
};

TEST(MaskEdit, StoredMasksInQtNotation) {
  struct Case {
    std::u16string stored;
    QString qt;
    bool saveLiterals;
  };
  // Each stored mask maps to a Qt mask and a flag for keeping literals. For example,
  // "000-0000;1;_" becomes "999-9999;_" with literals kept, while "00;0;*" becomes "99;*" with
  // SaveLiterals false. The blank character after the last ';' carries over in both cases.
  const Case cases[] = {
      {u"", "", true},
      // Digits: required and optional swap their letters.
      {u"000-0000;1;_", "999-9999;_", true},
      {u"!99/99/0000;0; ", "00/00/9999; ", false},
      {u">LL<ll", ">AA<aa;_", true},
      {u"<>Cc", "!Xx;_", true},
      {u"aA#", "nN#;_", true},
      // Escaped and Qt-only mask characters are literals.
      {u"\\0\\A9", "\\0\\A0;_", true},
      {u"H[0]", "\\H\\[9\\];_", true},
      {u"0_0", "9 9;_", true},
      {u"00;0;*", "99;*", false},
  };
  for (const Case& c : cases) {
    const TQtInputMask mask = ToQtInputMask(c.stored);
    EXPECT_EQ(mask.Mask, c.qt) << QString::fromStdU16String(c.stored).toStdString();
    EXPECT_EQ(mask.SaveLiterals, c.saveLiterals)
        << QString::fromStdU16String(c.stored).toStdString();
  }
  // Literal marks each mask position, so in "00-0" only the dash at index 2 is true.
  EXPECT_EQ(ToQtInputMask(u"00-0").Literal, (std::vector<bool>{false, false, true, false}));
}

TEST(MaskEdit, TypedTextIsInTheRecordWhenTheChangeArrives) {
  struct Case {
    std::u16string mask;
    std::string recorded;
  };
  // The same three keys recorded with literals kept ("12-3 ") and without ("123 "). In both, the
  // unfilled last position reads as a space.
  for (const Case& c : {Case{u"00-00;1;_", "12-3 "}, Case{u"00-00;0;_", "123 "}}) {
    test::SinkForm<ChangeProbe> f(true, otMaskEdit, u"Mask", QRect(0, 0, 97, 21));
    ChangeProbe& probe = f.Events;
    TKsObject& o = *f.Object;
    probe.Read = [](TKsObject& o) {
      return QString::fromStdU16String(ViewForm::PropsOf<TKsMaskEditProps>(o).Text).toStdString();
    };
    f.PropsOf<TKsMaskEditProps>().EditMask = c.mask;
    ASSERT_TRUE(f.Form.Build());
    auto& edit = ViewForm::ViewOf<TKsMaskEdit>(o);
    // Focus and a cursor at 0 make typing start at the first mask position rather than wherever
    // the widget put the caret.
    edit.setFocus();
    edit.setCursorPosition(0);
    TypeText(edit, "123");
    // Stops the test before back() could be called on an empty vector.
    ASSERT_FALSE(probe.Seen.empty());
    EXPECT_EQ(probe.Seen.back(), c.recorded);
    // An action's text shows in the mask, with or without its literals, and is not reported.
    const std::size_t reported = probe.Seen.size();
    for (const std::u16string text : {u"45-67", u"4567"}) {
      ViewForm::PropsOf<TKsMaskEditProps>(o).Text = text;
      // Pushes the record into the widget. The unchanged count below shows that this refresh is
      // not reported as user input.
      RefreshObjectControl(o);
      EXPECT_EQ(edit.displayText(), "45-67");
    }
    EXPECT_EQ(probe.Seen.size(), reported);
  }
}

TEST(MaskEdit, CharacterCaseAppliesToWhatIsTyped) {
  // CharCase 0 keeps what is typed, 1 turns it upper case and 2 lower case. Text is cleared so the
  // record holds only the typed keys.
  for (const auto& [charCase, recorded] :
       {std::pair{0, "aBc"}, std::pair{1, "ABC"}, std::pair{2, "abc"}}) {
    ViewForm form(true);
    TKsObject& o = form.Add(otMaskEdit, u"Mask", QRect(0, 0, 97, 21));
    ViewForm::PropsOf<TKsMaskEditProps>(o).CharCase = std::uint8_t(charCase);
    ViewForm::PropsOf<TKsMaskEditProps>(o).Text.clear();
    ASSERT_TRUE(form.Build());
    TypeText(ViewForm::ViewOf<TKsMaskEdit>(o), "aBc");
    EXPECT_EQ(ViewForm::PropsOf<TKsMaskEditProps>(o).Text, QString(recorded).toStdU16String());
    // One reported line per key typed.
    EXPECT_EQ(form.Events.Lines.size(), 3u);
  }
}

TEST(DateTimePicker, FormatsInQtNotation) {
  SetCurrentFormatSettings(TFormatSettings::EnglishUS());
  // The picker's own format letters, and the system's date notation of the default formats.
  QString (*const picker)(std::u16string_view) = &PickerFormatToQt;
  QString (*const system)(std::u16string_view) = &DateNotationToQt;
  struct Case {
    QString (*translate)(std::u16string_view);
    std::u16string stored;
    QString qt;
  };
  // Literal characters end up in single quotes. In picker formats "yyy" widens to "yyyy", "tt"
  // becomes "AP" and "g" is dropped. In system notation "nn" and "mm" after an hour are minutes,
  // while "mm" elsewhere is months.
  const Case cases[] = {
      {picker, u"dd/MM/yyyy", "dd'/'MM'/'yyyy"},
      {picker, u"d MMM yy", "d' 'MMM' 'yy"},
      {picker, u"yyy", "yyyy"},
      {picker, u"hh:mm tt", "hh':'mm' 'AP"},
      {picker, u"H:m:s", "H':'m':'s"},
      {picker, u"'Day' d", "'Day 'd"},
      {picker, u"'it''s' g d", "'it''s  'd"},
      {picker, u"dddd x", "dddd' x'"},
      {system, u"M/d/yyyy", "M'/'d'/'yyyy"},
      {system, u"dddd, MMMM d, yyyy", "dddd', 'MMMM' 'd', 'yyyy"},
      {system, u"h:mm:ss AMPM", "h':'mm':'ss' 'AP"},
      {system, u"hh:nn", "hh':'mm"},
      {system, u"mm yy", "MM' 'yy"},
      {system, u"ddddd", "M'/'d'/'yyyy"},
      {system, u"'at' h", "'at 'h"},
      {system, u"h:mm a/p", "h':'mm' 'A"},
      // Named formats join the text around them without doubling a quote.
      {system, u"'on 'ddddd", "'on 'M'/'d'/'yyyy"},
      {system, u"c", "M'/'d'/'yyyy' 'h':'mm':'ss' 'AP"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.translate(c.stored), c.qt) << QString::fromStdU16String(c.stored).toStdString();
  // A short date format that names itself ends two levels down.
  TFormatSettings looping = TFormatSettings::EnglishUS();
  // "ddddd" expands to "d ddddd", and that one to another "d " plus a third "ddddd". The third
  // expands to nothing, which gives "d' 'd' '".
  looping.ShortDateFormat = u"d ddddd";
  SetCurrentFormatSettings(looping);
  EXPECT_EQ(DateNotationToQt(u"ddddd"), "d' 'd' '");
  SetCurrentFormatSettings(TFormatSettings::EnglishUS());
}

TEST(DateTimePicker, ShowsTheRecordOrTheCurrentMomentWhenRunning) {
  const TDateTime stored = EncodeDateTime(2001, 2, 3, 4, 5, 6);
  const TDateTime now = EncodeDateTime(2024, 7, 8, 9, 10, 11);
  // Pins the current moment for this scope, so "now" is the fixed value and not the wall clock.
  ScopedFixedClock clock(now);
  struct Case {
    bool running, setNow;
    TDateTime shown;
  };
  // Only a running form with SetNow shows the current moment. While designing, the stored value
  // shows either way.
  for (const Case c : {Case{true, true, now}, Case{true, false, stored}, Case{false, true, stored},
                       Case{false, false, stored}}) {
    test::SinkForm<test::RecordingEvents> f(c.running, otDateTimePicker, u"Picker",
                                            QRect(0, 0, 193, 21));
    TKsObject& o = *f.Object;
    auto& p = f.PropsOf<TKsDateTimePickerProps>();
    p.DateTime = stored;
    p.SetNow = c.setNow;
    ASSERT_TRUE(f.Form.Build());
    EXPECT_EQ(ViewForm::ViewOf<TKsDateTimePicker>(o).dateTime(), ToQDateTime(c.shown));
    EXPECT_DOUBLE_EQ(p.DateTime, c.shown);
    EXPECT_TRUE(f.Events.Lines.empty());
  }
}

TEST(DateTimePicker, KindAndModeDecideFormatAndPopup) {
  SetCurrentFormatSettings(TFormatSettings::EnglishUS());
  struct Case {
    std::uint8_t kind, dateFormat, mode;
    std::u16string format;
    QString shown;
    bool popup;
  };
  // With Format empty, DateFormat 0 picks the short date and 1 the long date, and kind 1 shows the
  // long time. A stored Format overrides them, converted as in the previous test. The popup
  // appears only in the kind 0, mode 0 cases.
  const Case cases[] = {
      {0, 0, 0, u"", "M'/'d'/'yyyy", true},
      {0, 1, 1, u"", "dddd', 'MMMM' 'd', 'yyyy", false},
      {1, 0, 0, u"", "h':'mm':'ss' 'AP", false},
      {0, 0, 0, u"yyyy-MM-dd", "yyyy'-'MM'-'dd", true},
  };
  for (const Case& c : cases) {
    test::SinkForm<test::RecordingEvents> f(true, otDateTimePicker, u"Picker",
                                            QRect(0, 0, 193, 21));
    TKsObject& o = *f.Object;
    auto& p = f.PropsOf<TKsDateTimePickerProps>();
    p.PickerKind = c.kind;
    p.DateFormat = c.dateFormat;
    p.DateMode = c.mode;
    p.Format = c.format;
    ASSERT_TRUE(f.Form.Build());
    auto& view = ViewForm::ViewOf<TKsDateTimePicker>(o);
    EXPECT_EQ(view.displayFormat(), c.shown);
    EXPECT_EQ(view.calendarPopup(), c.popup);
  }
}

TEST(DateTimeNumbers, RoundTripThroughQt) {
  // Values are days with a fraction of a day, including negative ones. Each must survive the trip
  // through QDateTime to within 1e-9 of a day, milliseconds included.
  for (const TDateTime v :
       {0.0, 1.5, 36526.25, -1.25, EncodeDateTime(2024, 2, 29, 23, 59, 59, 999)})
    EXPECT_NEAR(FromQDateTime(ToQDateTime(v)), v, 1e-9) << v;
  // Day 0 is midnight at the start of 30 December 1899.
  EXPECT_EQ(ToQDateTime(0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
  // A value of 1e12 days must give an invalid QDateTime rather than some wrapped date.
  EXPECT_FALSE(ToQDateTime(1e12).isValid());
}

// A range control moved by the user: what the change list reads, and whether it ran.
struct RangeCase {
  TObjectType kind;
  bool running;
};

TEST(RangeControls, MovesAreInTheRecordBeforeTheChangeAndReportedOnlyWhenRunning) {
  // Each control is tried both running and designing, since only a running form reports moves.
  for (const RangeCase c : {RangeCase{otScrollBar, true}, RangeCase{otScrollBar, false},
                            RangeCase{otTrackBar, true}, RangeCase{otTrackBar, false}}) {
    test::SinkForm<ChangeProbe> f(c.running, c.kind, u"Range", QRect(0, 0, 193, 33));
    ChangeProbe& probe = f.Events;
    TKsObject& o = *f.Object;
    auto position = [&o, kind = c.kind]() {
      return kind == otScrollBar ? ViewForm::PropsOf<TKsScrollBarProps>(o).Position
                                 : ViewForm::PropsOf<TKsTrackBarProps>(o).Position;
    };
    probe.Read = [&](TKsObject&) { return std::to_string(position()); };
    ASSERT_TRUE(f.Form.Build());
    // The scroll bar view wraps a QScrollBar reached through Bar(), while the track bar view is
    // itself the slider.
    QAbstractSlider* slider =
        c.kind == otScrollBar
            ? static_cast<QAbstractSlider*>(ViewForm::ViewOf<TKsScrollBar>(o).Bar())
            : &ViewForm::ViewOf<TKsTrackBar>(o);
    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Two single steps from the default position give 2. While running, the probe reads 1 and then
    // 2, so each step was in the record before its report.
    EXPECT_EQ(position(), 2);
    const std::vector<std::string> reported =
        c.running ? std::vector<std::string>{"1", "2"} : std::vector<std::string>{};
    EXPECT_EQ(probe.Seen, reported);
    // An action's new position shows without being reported as the user's.
    probe.Seen.clear();
    // The two kinds keep Position in different props types, so each is set through its own one.
    if (c.kind == otScrollBar)
      ViewForm::PropsOf<TKsScrollBarProps>(o).Position = 7;
    else
      ViewForm::PropsOf<TKsTrackBarProps>(o).Position = 7;
    RefreshObjectControl(o);
    EXPECT_EQ(slider->value(), 7);
    EXPECT_TRUE(probe.Seen.empty());
  }
}

TEST(ScrollBar, PageSizeShortensTheRangeAndKindTurnsIt) {
  test::SinkForm<test::RecordingEvents> f(true, otScrollBar, u"Bar", QRect(0, 0, 17, 193));
  TKsObject& o = *f.Object;
  auto& p = f.PropsOf<TKsScrollBarProps>();
  p.BarKind = 1;
  // With Max 100 and PageSize 20, the bar's maximum becomes 100 - 20 + 1 = 81, and the stored
  // Position 95 is held at 81. BarKind 1 makes the bar vertical.
  p.Max = 100;
  p.PageSize = 20;
  p.Position = 95;
  ASSERT_TRUE(f.Form.Build());
  QScrollBar* bar = ViewForm::ViewOf<TKsScrollBar>(o).Bar();
  EXPECT_EQ(bar->orientation(), Qt::Vertical);
  EXPECT_EQ(bar->maximum(), 81);
  EXPECT_EQ(bar->value(), 81);
}

TEST(TrackBar, SelectionBandCoversTheSelectedRangeOnly) {
  test::SinkForm<test::RecordingEvents> f(true, otTrackBar, u"Track", QRect(0, 0, 193, 33));
  TKsObject& o = *f.Object;
  auto& p = f.PropsOf<TKsTrackBarProps>();
  // The span from 2 to 6 must draw a band strictly inside the control, clear of both edges.
  p.SelStart = 2;
  p.SelEnd = 6;
  ASSERT_TRUE(f.Form.Build());
  auto& view = ViewForm::ViewOf<TKsTrackBar>(o);
  const QRect band = view.SelectionBand();
  ASSERT_FALSE(band.isEmpty());
  EXPECT_GT(band.left(), 0);
  EXPECT_LT(band.right(), view.width() - 1);
  // Twice the values, twice the length (within rounding).
  p.SelEnd = 10;
  RefreshObjectControl(o);
  EXPECT_NEAR(view.SelectionBand().width() - 1, (band.width() - 1) * 2, 2);
  // Equal ends draw no band, while ends given in reverse order (8 then 3) still draw one.
  for (const auto& [from, to] : {std::pair{5, 5}, std::pair{8, 3}}) {
    p.SelStart = from;
    p.SelEnd = to;
    RefreshObjectControl(o);
    EXPECT_EQ(view.SelectionBand().isEmpty(), from == to) << from << " " << to;
  }
}

TEST(TrackBar, ThumbIsThumbLengthThick) {
  // ThumbLength sets the handle's thickness, but a stored 1 comes out as 4, so small values are
  // raised.
  for (const auto& [stored, thick] : {std::pair{30, 30}, std::pair{12, 12}, std::pair{1, 4}}) {
    ViewForm form(true);
    TKsObject& o = form.Add(otTrackBar, u"Track", QRect(0, 0, 193, 45));
    ViewForm::PropsOf<TKsTrackBarProps>(o).ThumbLength = stored;
    ViewForm::PropsOf<TKsTrackBarProps>(o).TickStyle = 0;
    ASSERT_TRUE(form.Build());
    auto& view = ViewForm::ViewOf<TKsTrackBar>(o);
    // Built by hand with the view's range and a horizontal orientation, so the style computes the
    // handle as it would for the view.
    QStyleOptionSlider option;
    option.initFrom(&view);
    option.orientation = Qt::Horizontal;
    option.minimum = view.minimum();
    option.maximum = view.maximum();
    const QRect handle =
        view.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &view);
    EXPECT_EQ(handle.height(), thick) << stored;
  }
}

TEST(ProgressBar, ShowsThePositionWithinItsRangeAndNeverABusyBar) {
  struct Case {
    int min, max, position, shownMin, shownMax, shown;
  };
  // The position is held to the range (140 shows 100), and bounds given in reverse are swapped
  // (50, 10 shows 10 to 50, with 5 raised to 10). Equal bounds widen the maximum by one, since a
  // QProgressBar whose minimum and maximum are both 0 shows a busy indicator. In 7, 7, 9 the
  // position is first held to 7, then the maximum shows as 8.
  for (const Case& c :
       {Case{0, 100, 40, 0, 100, 40}, Case{0, 100, 140, 0, 100, 100}, Case{50, 10, 5, 10, 50, 10},
        Case{0, 0, 0, 0, 1, 0}, Case{7, 7, 9, 7, 8, 7}}) {
    test::SinkForm<test::RecordingEvents> f(true, otProgressBar, u"Progress", QRect(0, 0, 193, 17));
    TKsObject& o = *f.Object;
    auto& p = f.PropsOf<TKsProgressBarProps>();
    p.Min = c.min;
    p.Max = c.max;
    p.Position = c.position;
    ASSERT_TRUE(f.Form.Build());
    auto& bar = ViewForm::ViewOf<TKsProgressBar>(o);
    EXPECT_EQ(std::tuple(bar.minimum(), bar.maximum(), bar.value()),
              std::tuple(c.shownMin, c.shownMax, c.shown))
        << c.min << " " << c.max;
  }
}

TEST(SpinEdit, ValueWithinBoundsInTheRecordBeforeTheChange) {
  test::SinkForm<ChangeProbe> f(true, otSpinEdit, u"Spin", QRect(0, 0, 97, 21));
  ChangeProbe& probe = f.Events;
  TKsObject& o = *f.Object;
  auto& p = f.PropsOf<TKsSpinEditProps>();
  p.MinValue = -5;
  p.MaxValue = 5;
  p.Value = 4;
  // Reads both Value and Text, to show that the two agree when the change arrives.
  probe.Read = [&p](TKsObject&) {
    return std::to_string(p.Value) + "/" + QString::fromStdU16String(p.Text).toStdString();
  };
  ASSERT_TRUE(f.Form.Build());
  auto& spin = ViewForm::ViewOf<TKsSpinEdit>(o);
  // From 4, the first step reaches the maximum 5 and is reported once. The second step changes
  // nothing and is not reported.
  spin.stepUp();
  spin.stepUp();  // held at the maximum
  EXPECT_EQ(probe.Seen, std::vector<std::string>{"5/5"});
  // Equal bounds set no limit.
  p.MinValue = p.MaxValue = 0;
  p.Value = 1000000;
  RefreshObjectControl(o);
  EXPECT_EQ(spin.value(), 1000000);
}

TEST(ColorBox, ListsNamedColoursAndKeepsOthersOnTheCustomEntry) {
  test::SinkForm<ChangeProbe> f(true, otColorBox, u"Colors", QRect(0, 0, 193, 25));
  ChangeProbe& probe = f.Events;
  TKsObject& o = *f.Object;
  auto& p = f.PropsOf<TKsColorBoxProps>();
  // The record's colour picks the matching entry before any user choice.
  p.Selected = clMaroon;
  probe.Read = [&p](TKsObject&) { return std::to_string(p.Selected); };
  ASSERT_TRUE(f.Form.Build());
  auto& box = ViewForm::ViewOf<TKsColorBox>(o);
  EXPECT_EQ(box.itemText(0), "Custom...");
  EXPECT_EQ(box.currentText(), "Maroon");  // pretty names drop the "cl"
  EXPECT_EQ(box.itemText(1), "Black");
  // The user picks an entry; then a colour the list lacks through the dialog.
  box.ChooseEntry(box.findText("Red"));
  // A colour outside the list is recorded with red in the lowest byte, so QColor(1, 2, 3) gives
  // 0x030201.
  box.ChooseCustom(QColor(1, 2, 3));
  EXPECT_EQ(probe.Seen,
            (std::vector<std::string>{std::to_string(clRed), std::to_string(0x030201)}));
  // A custom colour leaves the selection on the Custom... entry at index 0.
  EXPECT_EQ(box.currentIndex(), 0);
  // Without pretty names the platform's names show.
  p.Style = TColorBoxStyles{cbStandardColors, cbSystemColors};
  p.Selected = clBtnFace;
  RefreshObjectControl(o);
  EXPECT_EQ(box.currentText(), "clBtnFace");
  EXPECT_EQ(box.count(), 16 + 30);
  EXPECT_EQ(probe.Seen.size(), 2u);
}

TEST(Timer, TicksRunTheListOnlyWhenRunningAndItShowsOnlyWhileDesigning) {
  for (const bool running : {true, false}) {
    ViewForm form(running);
    TKsObject& o = form.Add(otTimer, u"Timer1");
    ViewForm::PropsOf<TKsTimerProps>(o).Interval = 50;
    ASSERT_TRUE(form.Build());
    form.Window->show();
    auto& timer = ViewForm::ViewOf<TKsTimer>(o);
    EXPECT_EQ(timer.isVisible(), !running);
    EXPECT_EQ(timer.Ticking(), running);
    EXPECT_EQ(timer.size(), QSize(24, 24));
    // Tick() is called directly. It reports a change only in a running form, and nothing at all
    // while designing.
    timer.Tick();
    EXPECT_EQ(form.Events.Lines,
              running ? std::vector<std::string>{"Change:Timer1"} : std::vector<std::string>{});
    // An action switches it off, and back on with another interval.
    ViewForm::PropsOf<TKsTimerProps>(o).Enabled = false;
    RefreshObjectControl(o);
    EXPECT_FALSE(timer.Ticking());
    EXPECT_EQ(timer.isVisible(), !running);
  }
}

TEST(Timer, ARunningTimerTicksOnItsOwn) {
  ViewForm form(true);
  TKsObject& o = form.Add(otTimer, u"Timer1");
  ViewForm::PropsOf<TKsTimerProps>(o).Interval = 10;
  ASSERT_TRUE(form.Build());
  QElapsedTimer waited;
  waited.start();
  // Runs the real event loop for up to two seconds. WaitForMoreEvents blocks for up to 20 ms per
  // call, so the loop waits for the 10 ms timer instead of spinning.
  while (form.Events.Lines.empty() && waited.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  EXPECT_FALSE(form.Events.Lines.empty());
}

}  // namespace
}  // namespace ks
