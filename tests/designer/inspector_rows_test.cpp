// The property inspector: the rows each selection shows, their value texts, validation with
// clamping and the not-a-valid-value message, write-back that survives storing and reading the
// form, the pending edit that blocks a command, and the rows a web project disables.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <optional>

#include "core/model/FormRecord.h"
#include "core/objects/NewObject.h"
#include "core/objects/kinds/ControlKinds.h"
#include "core/objects/kinds/ShapeKinds.h"
#include "core/stream/StreamReader.h"
#include "core/stream/StreamWriter.h"
#include "core/text/DateFormat.h"
#include "core/text/NumberFormat.h"
#include "designer/FakeDesignerShell.h"
#include "designer/FakeInspectorDialogs.h"
#include "designer/Inspector.h"

namespace ks {
namespace {

using test::FakeDesignerShell;

// Splits a semicolon-separated list into names, dropping empty pieces, so a trailing or doubled
// separator adds no name. For example, "Name;;Caption;" gives {"Name", "Caption"}, and an empty
// text gives an empty vector, which is what an empty disabled list compares against.
std::vector<std::u16string> Split(std::u16string_view text) {
  std::vector<std::u16string> pieces;
  std::u16string piece;
  for (char16_t c : text) {
    if (c == u';') {
      // An empty piece is skipped here, so a list like the ones built by joining a kind's own
      // rows, ending in ';', with u";" and a tail still splits into exactly the row names.
      if (!piece.empty()) pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  // The last name has no separator after it, so it is pushed here once the loop ends; without this
  // a list not ending in ';' would lose its last row.
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

// Row names are collected from the top row down, so comparing against a Split list checks the
// order of the rows as well as which rows are present.
std::vector<std::u16string> Names(const TInspector& inspector) {
  std::vector<std::u16string> names;
  for (int row = 0; row < inspector.RowCount(); ++row) names.push_back(inspector.RowName(row));
  return names;
}

// Converts through QString so UTF-16 row names and values print as readable text in gtest failure
// messages.
std::string Utf8(const std::u16string& s) { return QString::fromStdU16String(s).toStdString(); }

// The font effect rows and the fade rows that some kinds append to their own.
#define FONT_EFFECT_ROWS                                                                      \
  u"TextAngle;Spray (%);Blur (%);Noise (%);HorzMirror;VertMirror;Outline;GradientStyle;"     \
  u"GradientColor;TextureImage;TextureStyle;Shadow;ShadowColor;ShadowAlpha (%);"             \
  u"ShadowBlur (%);ShadowXOff;ShadowYOff;"
// The fade rows end without a semicolon, so a kind ending its own list with them still needs the
// u";" that the kind-rows test inserts before the tail; kinds ending with the font effect rows get
// a doubled separator there instead, which Split ignores.
#define FADE_ROWS \
  u"Alpha (%);Fade;FadeInStep (%);FadeOutStep (%);MouseAlphaEnabled;MouseOverAlpha;MouseDownAlpha"

// Each kind's own rows, in order, as the inspector's reference lists them.
const std::map<TObjectType, std::u16string_view> kKindRows{
    {otPanel, u"Name;Caption;Font;FontColor;Alignment;Layout;BackColor;GradientStyle;"
              u"GradientColor;BackImage;BackImageStyle;Border;BorderStyle;BorderColor;ShadowColor"},
    {otTabNotebook, u"Name;AddTabSheet;ActiveTabSheet;Font;FontColor;IconWidth;IconHeight;"
                    u"TabPosition;TabWidth;TabHeight;TabStop;BackColor"},
    {otTabSheet, u"Name;Caption;Icon"},
    {otGroupBox, u"Name;Caption;Font;FontColor;BackColor"},
    {otScrollBox, u"Name;Font;FontColor;BackColor;Border"},
    {otSplitter, u"Name;ResizeStyle;Beveled;BackColor"},
    {otStandardButton, u"Name;Caption;Font;FontColor;Default;Cancel;TabStop;WordWrap"},
    {otImageButton, u"Name;Caption;Font;FontColor;Image;MouseOverFont;MouseOverFontColor;"
                    u"MouseOverImage;ButtonStyle;Margin;Spacing;ImageLayout;DownSlide"},
    {otSimpleText, u"Name;Caption;Font;FontColor;Alignment;Layout;BackColor;Transparent;"
                   u"WindowTitleBar;VariableString;VariableInteger;VariableFloat;"
                   u"VariableDateTime;VariableBoolean;VariableColor"},
    {otBevel, u"Name;Shape;Style"},
    {otEdit, u"Name;Text;Font;FontColor;AutoHeight;CharCase;Password;MaxLength;TabStop;"
             u"BackColor;Border"},
    {otCheckBox, u"Name;Caption;Font;FontColor;Alignment;Checked;WordWrap;TabStop;BackColor;"
                 u"ValueChecked;ValueUnchecked"},
    {otRadioButton, u"Name;Caption;Font;FontColor;Alignment;Checked;WordWrap;TabStop;BackColor;"
                    u"ValueChecked;ValueUnchecked"},
    {otListBox, u"Name;Items;Values;Font;FontColor;SelectedIndex;TabStop;BackColor;Border"},
    {otComboBox, u"Name;Items;Values;Font;FontColor;SelectedIndex;DropDownCount;TabStop;"
                 u"BackColor"},
    {otMemo, u"Name;Text;Font;FontColor;Alignment;WordWrap;ReadOnly;TabStop;ScrollBars;"
             u"BackColor;Border"},
    {otMaskEdit, u"Name;Text;EditMask;Font;FontColor;AutoHeight;MaxLength;TabStop;BackColor;"
                 u"Border"},
    {otSpinEdit, u"Name;Value;Font;FontColor;AutoHeight;MaxLength;TabStop;BackColor;Border"},
    {otDateTimePicker, u"Name;Kind;DateMode;DateFormat;Format;Font;FontColor;TabStop;BackColor;"
                       u"SetValueNow;DateTime;ValueFormat"},
    {otRichText, u"Name;RichText;WordWrap;ScrollBars;BackColor;Border"},
    {otTimer, u"Name;Enabled;Interval"},
    {otScrollBar, u"Name;Kind;Max;Min;LargeChange;SmallChange;Position;TabStop"},
    {otTrackBar, u"Name;Kind;Max;Min;Position;PageSize;LineSize;Frequency;ThumbLength;"
                 u"TickMarks;TabStop"},
    {otProgressBar, u"Name;Kind;Max;Min;Position;TabStop"},
    {otMonthCalendar, u"Name;Date;TabStop"},
    {otColorBox, u"Name;Font;FontColor;ItemHeight;DropDownCount;TabStop"},
    {otFadeButton, u"Name;Caption;Font;FontColor;Image;ImageLayout;Spacing;Margin;BackColor;"
                   u"BorderColor"},
    {otImage, u"Name;Image;ImageStyle;Transparent;WindowTitleBar"},
    {otLabel, u"Name;Caption;Font;FontColor;Alignment;Layout;Margin;WindowTitleBar;Animated;"
              u"AnimInStyle;AnimInFromValue;AnimInStep;AnimInInterval;AnimInDelay;AnimOutStyle;"
              u"AnimOutToValue;AnimOutStep;AnimOutInterval;AnimOutDelay;AnimRepeatCount;"
              FONT_EFFECT_ROWS FADE_ROWS},
    {otText, u"Name;Text;Font;FontColor;Alignment;RowPitch;Margin;Animated;AnimInStyle;"
             u"AnimInFromValue;AnimInStep;AnimInInterval;AnimInDelay;AnimOutStyle;"
             u"AnimOutToValue;AnimOutStep;AnimOutInterval;AnimOutDelay;AnimRepeatCount;"
             FONT_EFFECT_ROWS FADE_ROWS},
    {otScrollText, u"Name;Text;Font;FontColor;Alignment;WordWrap;RowPitch;RepeatCount;"
                   u"RepeatDelay (ms);ScrollStep;ScrollDelay (ms);HeadSpace;TailSpace;"
                   u"FadeHeight;BackColor;BackImage;BackImageStyle;" FONT_EFFECT_ROWS},
    {otShape, u"Name;Text;Font;FontColor;Alignment;Layout;TextMargin;Shape;PenColor;PenWidth;"
              u"BrushColor;BrushStyle;GradientColor;Round;Image;WindowTitleBar;Animated;"
              u"AnimInStyle;AnimInStep;AnimInInterval;AnimInDelay;AnimInFromMargin;"
              u"AnimOutStyle;AnimOutStep;AnimOutInterval;AnimOutDelay;AnimOutToMargin;"
              u"LeftMargin;RightMargin;TopMargin;BottomMargin;AnimRepeatCount;" FADE_ROWS},
    {otBalloon, u"Name;Text;Font;FontColor;Alignment;Layout;Margin;Arrow;BackColor;BorderColor"},
    {otNote, u"Name;Text;Font;FontColor;Alignment;Margin;Graphic;Flat;Shadow;Round;BackColor"},
    {otSlideShow, u"Name;Folder;Interval (ms)"},
    {otListView, u"Name;Items;Font;FontColor;IconWidth;IconHeight;IconTransparentColor;"
                 u"HotTrack;ViewStyle;ReportColumns;ReportGridLines;ReportRowSelect;TabStop;"
                 u"BackColor;Border"},
    {otTreeView, u"Name;Items;Font;FontColor;IconWidth;IconHeight;IconTransparentColor;"
                 u"ShowRoot;ShowButtons;ShowLines;HotTrack;ExpandLevels;AssociatedListView;"
                 u"TabStop;BackColor;Border"},
    {otWebBrowser, u"Name;BrowserType;WebsiteURL"},
    {otMediaPlayer, u"Name;FileName;Play;Loop;ControlBar;Border"},
    {otFlashPlayer, u"Name;FileName;Loop;ContextMenu;Border"},
    {otPDFReader, u"Name;FileName;Border"},
    {otMultilineText, u"Name;Text;Font;FontColor;Alignment;BackColor;Transparent;Animated;"
                      u"AnimStyle;AnimInterval(ms);AnimStep;AnimDelay(ms);AnimFromBottom;"
                      u"AnimRepeatCount"},
    {otDBQuery, u"Name;Database;SQL;SQLParameters;LookupFields;CalculatedFields;Active;LockType;"
                u"FieldFormats"},
    {otDBTable, u"Name;Database;TableName;LookupFields;CalculatedFields;Active;Filter;"
                u"MasterDataSet;MasterFields;IndexFields;LockType;FieldFormats"},
    {otDBNavigator, u"Name;DataSet;FirstButton;PriorButton;NextButton;LastButton;InsertButton;"
                    u"DeleteButton;EditButton;PostButton;CancelButton;RefreshButton;ButtonHints;"
                    u"ConfirmDelete;TabStop"},
    {otDBGrid, u"Name;DataSet;Columns;TitleFont;TitleFontColor;Font;FontColor;Options;ReadOnly;"
               u"TabStop;FixedColor;BackColor;Border;RowLimit;RowCurrentColor;RowAlternateColor;"
               u"RollOverColor;RowClick;FromStart;UseFrame;GridLines"},
    {otDBText, u"Name;DataSet;DataField;Font;FontColor;Alignment;WordWrap;BackColor;Transparent"},
    {otDBEdit, u"Name;DataSet;DataField;Font;FontColor;AutoHeight;CharCase;ReadOnly;TabStop;"
               u"BackColor;Border"},
    {otDBMemo, u"Name;DataSet;DataField;Font;FontColor;Alignment;ReadOnly;TabStop;BackColor;"
               u"Border"},
    {otDBListBox, u"Name;DataSet;DataField;Items;Font;FontColor;ReadOnly;TabStop;BackColor;"
                  u"Border"},
    {otDBComboBox, u"Name;DataSet;DataField;Items;Style;Font;FontColor;DropDownCount;ReadOnly;"
                   u"TabStop;BackColor"},
    {otDBRadioGroup, u"Name;DataSet;DataField;Caption;Items;Values;Font;FontColor;ReadOnly;"
                     u"TabStop;BackColor"},
    {otDBCheckBox, u"Name;DataSet;DataField;Caption;Font;FontColor;Alignment;ReadOnly;WordWrap;"
                   u"TabStop;BackColor;ValueChecked;ValueUnchecked"},
    {otDBLookupListBox, u"Name;DataSet;DataField;ListDataSet;KeyField;ListField;ListFieldIndex;"
                        u"Font;FontColor;ReadOnly;TabStop;BackColor;Border"},
    {otDBLookupComboBox, u"Name;DataSet;DataField;ListDataSet;KeyField;ListField;"
                         u"ListFieldIndex;Font;FontColor;DropDownRows;DropDownWidth;ReadOnly;"
                         u"TabStop;BackColor"},
    {otDBRichText, u"Name;DataSet;DataField;ReadOnly;WordWrap;ScrollBars;TabStop;BackColor;"
                   u"Border"},
    {otDBImage, u"Name;DataSet;DataField;ImageStyle;AutoDisplay;Font;FontColor;ReadOnly;TabStop;"
                u"BackColor;Border"},
    {otDBChart, u"Name;Series;Title;Foot;WallVisible;LeftWall;BackWall;BottomWall;AxisVisible;"
                u"LeftAxis;BottomAxis;RightAxis;TopAxis;Legend;3DOptions;BackColor;Gradient;"
                u"GradientStartColor;GradientEndColor;Border"},
    {otReport, u"Name;DetailDataSet;AddDetailColumns;PaperSize;LeftMargin (mm);"
               u"RightMargin (mm);TopMargin (mm);BottomMargin (mm);Frame;Orientation"},
    {otRepBand, u"Name;BandType;BackColor;Frame"},
    {otRepSubDetailBand, u"Name;DataSet;AddColumns;Master;BackColor;Frame"},
    {otRepLabel, u"Name;Caption;Font;FontColor;Alignment;AlignToBand;BackColor;Frame;"
                 u"Transparent"},
    {otRepDBText, u"Name;DataSet;DataField;Font;FontColor;Alignment;AlignToBand;BackColor;Frame;"
                  u"Transparent"},
    {otRepDBRichText, u"Name;DataSet;DataField;BackColor;Frame"},
    {otRepDBImage, u"Name;DataSet;DataField;ImageStyle;Frame"},
    {otRepExpr, u"Name;DataSet;DataField;Font;FontColor;Alignment;AlignToBand;BackColor;Frame;"
                u"Transparent"},
    {otRepSysData, u"Name;DataType;Font;FontColor;Alignment;AlignToBand;BackColor;Frame;"
                   u"Transparent"},
    {otRepMemo, u"Name;Text;Font;FontColor;Alignment;WordWrap;BackColor;Frame;Transparent"},
    {otRepRichText, u"Name;RichText;BackColor;Frame"},
    {otRepImage, u"Name;Image;ImageStyle"},
    {otRepShape, u"Name;Shape;Pen;Brush"},
    {otRepContainer, u"Name;ContainObject"},
};

// Each shared group ends in ';' so Tail can join groups by plain concatenation; the order in which
// Tail joins them is the order the rows must appear in.
constexpr std::u16string_view kAlign = u"Align;Enabled;Visible;Locked;";
constexpr std::u16string_view kCursor = u"Cursor;Hint;PopupMenu;";
constexpr std::u16string_view kLocation = u"Left;Top;Width;Height;";
constexpr std::u16string_view kActions = u"OnClick;OnDoubleClick;OnMouseEnter;OnMouseLeave;";

// The groups and custom action rows that follow a kind's own rows.
std::u16string Tail(TObjectType kind) {
  // Built in two steps: the first switch picks which shared groups follow the kind's own rows, and
  // the second appends the kind's custom action rows. For example, otTimer gets
  // "Left;Top;Width;Height;" then "OnTimer;", and otScrollBar gets the align, cursor and location
  // groups with no click actions, then "OnChange;".
  std::u16string tail;
  // A kind not named in any case gets all four groups; otTabSheet is the only kind with cursor and
  // actions but no align or location rows.
  switch (kind) {
    case otTabSheet: tail = std::u16string(kCursor) + std::u16string(kActions); break;
    case otTimer: case otDBQuery: case otDBTable: case otRepBand: case otRepSubDetailBand:
    case otRepLabel: case otRepDBText: case otRepDBRichText: case otRepDBImage: case otRepExpr:
    case otRepSysData: case otRepMemo: case otRepRichText: case otRepImage: case otRepShape:
    case otRepContainer:
      tail = std::u16string(kLocation);
      break;
    case otDBNavigator: case otDBGrid: case otDBRichText: case otDBImage: case otDBChart:
    case otScrollBar: case otTrackBar: case otProgressBar: case otColorBox:
      tail = std::u16string(kAlign) + std::u16string(kCursor) + std::u16string(kLocation);
      break;
    case otReport: case otWebBrowser: case otMediaPlayer: case otFlashPlayer: case otPDFReader:
      tail = std::u16string(kAlign) + std::u16string(kLocation);
      break;
    default:
      tail = std::u16string(kAlign) + std::u16string(kCursor) + std::u16string(kLocation) +
             std::u16string(kActions);
  }
  // This switch is independent of the first, so a kind may appear in both: otScrollBar, otTrackBar
  // and otColorBox drop the click actions above yet still gain OnChange here.
  switch (kind) {
    case otTabNotebook: case otEdit: case otMemo: case otMaskEdit: case otSpinEdit:
    case otDateTimePicker: case otScrollBar: case otTrackBar: case otColorBox:
    case otSlideShow: case otListView: case otTreeView: case otDBEdit: case otDBMemo:
      tail += u"OnChange;";
      break;
    case otTimer: tail += u"OnTimer;"; break;
    case otDBQuery: case otDBTable:
      tail += u"AfterScroll;AfterInsert;AfterPost;AfterDelete;OnCalcFields;";
      break;
    case otSimpleText: tail += u"CustomActions;"; break;
    default: break;
  }
  // The result ends in ';' whenever any group was added, which Split tolerates.
  return tail;
}

// The fixture owns a fake shell, fake dialogs, a fresh form record and the inspector under test.
// Members are initialised in declaration order, so shell and dialogs exist before inspector is
// constructed from shell; moving inspector above them would hand it an unconstructed shell.
class InspectorTest : public ::testing::Test {
 protected:
  // The record is named Form1 to match the project form pushed below, so form-name checks and
  // round trips refer to the same name.
  InspectorTest() : record(NewFormRecord(u"Form1", false)), inspector(shell) {
    // No dialog opens in tests. Long texts get a line more.
    inspector.SetDialogs(dialogs);
    // A confirmed long-text dialog always returns a longer text, so pressing any text-editor row
    // is a real change; ChangeRow relies on this to report a change for Editor rows.
    dialogs.Text = [](const QString&, QString& text) {
      text += QStringLiteral("\nline");
      return true;
    };
    // Action lists get one action more.
    dialogs.Actions = [this](TKsActions& actions, bool projectList, const QString& caption) {
      // The caption is recorded with " project" when the project's list is being edited, so the
      // action test can tell an object's list from the project's.
      actionCaptions.push_back(caption + (projectList ? QStringLiteral(" project") : QString()));
      // One new action is added on each confirmed edit, so an action row always changes from
      // "[None]" and the target list grows by exactly one.
      actions.Actions.push_back(std::make_unique<TKsAction>());
      return true;
    };
    // The project needs one form whose name matches the record; Form() reads it through front(),
    // so this must run before any test calls Form().
    shell.context.Project.Forms.push_back(std::make_unique<TFormData>());
    shell.context.Project.Forms.back()->FormName = u"Form1";
  }
  // Precondition: the project's form list is not empty, which the constructor guarantees.
  TFormData& Form() { return *shell.context.Project.Forms.front(); }
  // Each call adds a new object directly under the record's root, so every test case gets a fresh
  // object with default values.
  TKsObject& Add(TObjectType kind) { return AddNewObject(*record->Root, kind); }
  // Looks a row up by its displayed name; a missing row is reported as a failure but -1 is still
  // returned, so the caller goes on with that index.
  int Row(std::u16string_view name) {
    const int row = inspector.FindRow(name);
    EXPECT_GE(row, 0) << Utf8(std::u16string(name));
    return row;
  }

  // The shell records what the inspector asks for: prompts asked, files, colours and fonts queued
  // for pick dialogs, changed parents, the focused object and the form-changed flag.
  FakeDesignerShell shell;
  // Replaced wholesale in some tests; the inspector keeps using this same object because
  // SetDialogs was given this member.
  test::FakeInspectorDialogs dialogs;
  std::unique_ptr<TFormRecord> record;
  TInspector inspector;
  // Filled only by the Actions fake, one entry per confirmed action dialog.
  std::vector<QString> actionCaptions;
};

// The first loop checks that every object type has an entry in kKindRows, so every test that
// iterates the map covers every kind.
TEST_F(InspectorTest, EachKindShowsItsRowsThenItsGroupsThenItsCustomActions) {
  for (int kind = 0; kind < kObjectTypeCount; ++kind)
    EXPECT_TRUE(kKindRows.contains(static_cast<TObjectType>(kind))) << "kind " << kind;
  for (const auto& [kind, own] : kKindRows) {
    // Each kind gets its own new object, shown alone so the rows come from that kind only.
    TKsObject& object = Add(kind);
    inspector.ShowObject(object, &Form(), record.get());
    // Own rows, then the groups and custom actions from Tail, in this exact order; the joining ';'
    // lets Split separate the last own row from the first tail row.
    EXPECT_EQ(Names(inspector), Split(std::u16string(own) + u";" + Tail(kind)))
        << "kind " << int(kind);
    // Every row that reads a field finds it in the record.
    const TInspectTarget target{&shell.context, &Form(), record.get(), &object};
    for (int row = 0; row < inspector.RowCount(); ++row) {
      // Rows without a getter, such as commands, read no field and are skipped.
      if (!inspector.Def(row).Get) continue;
      // A monostate value means the getter found no field for this row in the record, so the row
      // could show nothing stored.
      EXPECT_FALSE(std::holds_alternative<std::monostate>(inspector.Def(row).Get(target).Value))
          << "kind " << int(kind) << " " << Utf8(inspector.RowName(row));
    }
  }
}

TEST_F(InspectorTest, ProjectRowsFollowTheApplicationTypeAndTheEdition) {
  // The rows every project shows first.
  const std::u16string head =
      u"ApplicationTitle;ApplicationIcon;Description;CompanyName;LegalCopyright;VersionMajor;"
      u"VersionMinor;VersionRelease;VersionBuild;OutputFileName;";
  // Desktop project with start and exit forms on and databases off: the expected list below has
  // splash and exit rows, security rows and no Database row.
  shell.context.AppDef.StartAndExitForms = true;
  shell.context.AppDef.DBAndRep = false;
  inspector.ShowProject();
  EXPECT_EQ(Names(inspector),
            Split(head + u"SplashScreen;SplashScreenTime(ms);FullScreenBackground;ExitForm;"
                  u"ExitFormTime(ms);SecurityType;User/AuthCodeList;User/AuthCodeLabel;"
                  u"PasswordLabel;SecurityErrorMessage;SecurityTitle;OKButtonCaption;"
                  u"CancelButtonCaption;OnStart;OnExit"));
  // Switching to a web project and turning databases on gives a different row set after the head:
  // Database, web port, session timeout and terminate message instead of the desktop rows.
  shell.context.Project.ApplicationType = atWebStandAlone;
  shell.context.AppDef.DBAndRep = true;
  inspector.ShowProject();
  EXPECT_EQ(Names(inspector),
            Split(head + u"Database;WebPort;SessionTimeout(m);TerminateMessage;OnStart;OnExit"));
  // A web project still lists OnStart and OnExit but disables them, while its own WebPort row
  // stays enabled.
  EXPECT_FALSE(inspector.RowEnabled(Row(u"OnStart")));
  EXPECT_FALSE(inspector.RowEnabled(Row(u"OnExit")));
  EXPECT_TRUE(inspector.RowEnabled(Row(u"WebPort")));
}

TEST_F(InspectorTest, FormRowsAndWhatAWebProjectLeavesEnabled) {
  // The form's rows come from the project form and the record together; FormName and Caption lead.
  inspector.ShowForm(&Form(), *record);
  const auto desktop =
      Split(u"FormName;Caption;FormIcon;BorderIcons;BorderStyle;WindowState;PositionBy;"
            u"PositionMargin;Position;StayOnTop;Transparent;TransparentColor;Font;FontColor;"
            u"BackColor;GradientStyle;GradientColor;BackImage;BackImageStyle;Alpha (%);Fade;"
            u"FadeInStep (%);FadeOutStep (%);MenuBarItems;StatusBarPanels;StatusBarFont;"
            u"StatusBarFontColor;StatusBarHeight;Cursor;Hint;PopupMenu;Left;Top;Width;Height;"
            u"OnShow;OnClose");
  EXPECT_EQ(Names(inspector), desktop);
  // In a desktop project no form row is disabled.
  for (int row = 0; row < inspector.RowCount(); ++row) EXPECT_TRUE(inspector.RowEnabled(row));

  shell.context.Project.ApplicationType = atWebStandAlone;
  // Re-showing after the type change rebuilds the rows, so the enabled states follow the new
  // application type.
  inspector.ShowForm(&Form(), *record);
  std::vector<std::u16string> enabled;
  for (int row = 0; row < inspector.RowCount(); ++row)
    if (inspector.RowEnabled(row)) enabled.push_back(inspector.RowName(row));
  // A web project leaves only eight of the form's rows enabled.
  EXPECT_EQ(enabled, Split(u"FormName;Caption;BackColor;Left;Top;Width;Height;OnShow"));
  // Index 2 is BackColor here, whereas the desktop list puts it fifteenth, so a web project
  // reorders the rows rather than only disabling some.
  EXPECT_EQ(inspector.RowName(2), u"BackColor");  // the web project's colour row comes early
}

// Clamping to the row's limits, and text that is no number.
TEST_F(InspectorTest, NumbersAreClampedToTheRowLimitsAndTextThatIsNoNumberIsRefused) {
  // The project must be a web one for the WebPort and SessionTimeout(m) rows in the cases to
  // exist.
  shell.context.Project.ApplicationType = atWebStandAlone;
  struct Case {
    std::u16string_view row, typed, shown;
  } cases[] = {
      {u"VersionBuild", u"70000", u"65535"}, {u"VersionMajor", u"-3", u"0"},
      {u"WebPort", u"8080", u"8080"},        {u"WebPort", u"80", u"1024"},
      {u"SessionTimeout(m)", u"0", u"1"},    {u"VersionMinor", u"1 2", u"0"},
  };
  // Cases run on a re-shown project, so each finds its row afresh. Worked numbers: VersionBuild
  // caps at 65535, VersionMajor and the minor version floor at 0, WebPort floors at 1024 while
  // 8080 passes, and SessionTimeout(m) floors at 1.
  for (const Case& c : cases) {
    inspector.ShowProject();
    const int row = Row(c.row);
    // A value outside the limits is accepted and clamped; only text that is no number is refused.
    const auto result = inspector.SetValueText(row, std::u16string(c.typed));
    EXPECT_EQ(inspector.ValueText(row), c.shown) << Utf8(std::u16string(c.row));
    // Only the "1 2" case reports Invalid; every clamped case is accepted.
    EXPECT_EQ(result == TInspector::TEditResult::Invalid, c.typed == u"1 2");
  }
  // The clamped numbers, not the typed ones, reach the project fields, and the edit marks the
  // project as modified.
  EXPECT_EQ(shell.context.Project.AppFileVersionBuild, 65535);
  EXPECT_EQ(shell.context.Project.WebPort, 1024u);
  EXPECT_TRUE(shell.context.ProjectModified);
  // The refusal quotes the typed text exactly as entered, inside the Information message.
  EXPECT_EQ(shell.prompts.Asked.back(), QStringLiteral("Information: \"1 2\" is not a valid value."));
}

// Each case shows a fresh object or the form and types one value; the expected text is what the
// row's limits leave. For example, RowPitch caps at 32767, HeadSpace at 150, TabWidth at 9999, and
// SelectedIndex floors at -1, while PositionMargin accepts -7 unchanged.
TEST_F(InspectorTest, ObjectAndFormNumbersAreClampedToTheirRowLimits) {
  struct Case {
    TObjectType kind;  // otPanel stands for the form's own rows here
    std::u16string_view row, typed, shown;
  } cases[] = {
      {otScrollText, u"RowPitch", u"70000", u"32767"}, {otScrollText, u"HeadSpace", u"200", u"150"},
      {otTabNotebook, u"TabWidth", u"10000", u"9999"}, {otTabNotebook, u"IconWidth", u"0", u"1"},
      {otTimer, u"Interval", u"0", u"1"},              {otListBox, u"SelectedIndex", u"-5", u"-1"},
      {otLabel, u"AnimInStep", u"0", u"1"},            {otEdit, u"MaxLength", u"-1", u"0"},
      {otPanel, u"Alpha (%)", u"150", u"100"},         {otPanel, u"FadeInStep (%)", u"0", u"1"},
      {otPanel, u"StatusBarHeight", u"0", u"1"},       {otPanel, u"PositionMargin", u"-7", u"-7"},
      // A size below the kind's least one takes the least one.
      {otBalloon, u"Width", u"10", u"40"},             {otBalloon, u"Height", u"0", u"40"},
      {otBalloon, u"Width", u"41", u"41"},             {otEdit, u"Width", u"0", u"1"},
  };
  for (const Case& c : cases) {
    // The form's rows are shown for the otPanel cases, so those rows are the form's own rather
    // than a panel object's.
    if (c.kind == otPanel)
      inspector.ShowForm(&Form(), *record);
    else
      inspector.ShowObject(Add(c.kind), &Form(), record.get());
    const int row = Row(c.row);
    inspector.SetValueText(row, std::u16string(c.typed));
    EXPECT_EQ(inspector.ValueText(row), c.shown) << Utf8(std::u16string(c.row));
  }
}

TEST_F(InspectorTest, InvalidValuesShowTheirMessageAndKeepTheStoredValue) {
  // A known width is set first so the end of the test can show that no refused width ever reached
  // the object.
  TKsObject& edit = Add(otEdit);
  edit.Width = 120;
  // A simple text object supplies the VariableFloat row, whose refusal uses a float message rather
  // than the valid-value one.
  TKsObject& variable = Add(otSimpleText);
  struct Case {
    TKsObject* object;
    std::u16string_view row, typed, message;
  } cases[] = {
      {&edit, u"Width", u"12a", u"Information: \"12a\" is not a valid value."},
      {&edit, u"Width", u"4294967296", u"Information: \"4294967296\" is not a valid value."},
      {&edit, u"Width", u"2147483648", u"Information: \"2147483648\" is not a valid value."},
      {&edit, u"Name", u"", u"Information: \"\" is not a valid name."},
      {&edit, u"Name", u"A.B", u"Information: \"A.B\" is not a valid name."},
      {&variable, u"VariableFloat", u"1,2x", u"Information: \"1,2x\" is not a float value."},
  };
  for (const Case& c : cases) {
    inspector.ShowObject(*c.object, &Form(), record.get());
    const int row = Row(c.row);
    // The cell text is taken before the edit to show that a refused value leaves the cell as it
    // was.
    const std::u16string before = inspector.ValueText(row);
    // The flag is cleared before each case so a refusal can be shown to leave the form unmarked.
    shell.formChanged = false;
    EXPECT_EQ(inspector.SetValueText(row, std::u16string(c.typed)),
              TInspector::TEditResult::Invalid);
    EXPECT_EQ(inspector.ValueText(row), before);
    EXPECT_FALSE(shell.formChanged);
    // A refusal must have asked something; asserting first keeps back() off an empty list.
    ASSERT_FALSE(shell.prompts.Asked.empty());
    EXPECT_EQ(shell.prompts.Asked.back(), QString::fromStdU16String(std::u16string(c.message)));
  }
  // After all three refused widths the object still holds 120.
  EXPECT_EQ(edit.Width, 120);
  inspector.ShowForm(&Form(), *record);
  // Form names are refused on a dot just like object names, and the project form keeps its name.
  EXPECT_EQ(inspector.SetValueText(Row(u"FormName"), u"Main.Form"),
            TInspector::TEditResult::Invalid);
  EXPECT_EQ(shell.prompts.Asked.back(), QStringLiteral("Information: \"Main.Form\" is not a valid name."));
  EXPECT_EQ(Form().FormName, u"Form1");
  // A valid form name changes the project's form entry, so it marks the project modified rather
  // than only the form.
  EXPECT_EQ(inspector.SetValueText(Row(u"FormName"), u"Main"), TInspector::TEditResult::Changed);
  EXPECT_EQ(Form().FormName, u"Main");
  EXPECT_TRUE(shell.context.ProjectModified);
  // The form's Left row writes the record's X position.
  EXPECT_EQ(inspector.SetValueText(Row(u"Left"), u"40"), TInspector::TEditResult::Changed);
  EXPECT_EQ(record->FormPositionX, 40);
  inspector.ShowProject();
  // An output file name with a path separator is refused with its own message rather than the
  // valid-value one.
  EXPECT_EQ(inspector.SetValueText(Row(u"OutputFileName"), u"a/b.exe"),
            TInspector::TEditResult::Invalid);
  EXPECT_EQ(shell.prompts.Asked.back(), QStringLiteral("File Name: Invalid file name!"));
  // Surrounding spaces are trimmed before the name is stored, so "  Game.exe " is stored as
  // "Game.exe".
  EXPECT_EQ(inspector.SetValueText(Row(u"OutputFileName"), u"  Game.exe "),
            TInspector::TEditResult::Changed);
  EXPECT_EQ(shell.context.Project.AppFileName, u"Game.exe");
}

// A name already used by a sibling is accepted here: the second edit takes the first edit's name
// and the change is Changed, not Invalid.
TEST_F(InspectorTest, SiblingsMayShareANameThroughTheNameRow) {
  TKsObject& first = Add(otEdit);
  TKsObject& second = Add(otEdit);
  std::vector<QString> changed;
  // Collects each RowChanged signal so the test can show that one rename emits exactly one signal
  // naming the row.
  QObject::connect(&inspector, &TInspector::RowChanged,
                   [&changed](const QString& name) { changed.push_back(name); });
  inspector.ShowObject(second, &Form(), record.get());
  EXPECT_EQ(inspector.SetValueText(Row(u"Name"), first.ObjectName),
            TInspector::TEditResult::Changed);
  EXPECT_EQ(second.ObjectName, first.ObjectName);
  ASSERT_EQ(shell.changedParents.size(), 1u);
  // The shell is told once about the parent whose children changed, here the record's root, so the
  // tree can show the new name.
  EXPECT_EQ(shell.changedParents[0], record->Root.get());  // the tree follows the new name
  EXPECT_EQ(changed, std::vector<QString>{QStringLiteral("Name")});
}

TEST_F(InspectorTest, LongTextRowsOpenTheTextEditorAndKeepTheStoredLineBreaks) {
  TKsObject& list = Add(otListBox);
  inspector.ShowObject(list, &Form(), record.get());
  const int items = Row(u"Items");
  // An empty long-text row shows "[None]" rather than its text.
  EXPECT_EQ(inspector.ValueText(items), u"[None]");
  QString title;
  // This fake replaces the fixture's: it records the dialog caption and returns a two-line text.
  dialogs.Text = [&title](const QString& caption, QString& text) {
    title = caption;
    text = QStringLiteral("One\nTwo");
    return true;
  };
  EXPECT_TRUE(inspector.PressEditor(items));
  EXPECT_EQ(title, QStringLiteral("Items"));
  // The dialog's "\n" line break is stored as "\r\n".
  EXPECT_EQ(static_cast<TKsListBoxProps&>(*list.Props).Items, u"One\r\nTwo");
  // Once it holds text, the cell shows the row's bracketed tag instead of the text itself.
  EXPECT_EQ(inspector.ValueText(items), u"[Items]");
  EXPECT_TRUE(shell.formChanged);

  QString offered;
  // A cancelling fake that keeps the text it was offered.
  dialogs.Text = [&offered](const QString&, QString& text) {
    offered = text;
    return false;
  };
  shell.formChanged = false;
  EXPECT_FALSE(inspector.PressEditor(items));
  // The dialog is offered "\n" line breaks again, converted back from the stored "\r\n".
  EXPECT_EQ(offered, QStringLiteral("One\nTwo"));
  // A cancelled dialog returns false and leaves the form unmarked.
  EXPECT_FALSE(shell.formChanged);
}

TEST_F(InspectorTest, DataSetRowsOfferTheDataSetsOfTheForm) {
  TKsObject& panel = Add(otPanel);
  // The query is nested inside the panel, so its entry in the pick list is the dotted path through
  // its parent.
  TKsObject& query = AddNewObject(panel, otDBQuery);
  TKsObject& table = Add(otDBTable);
  TKsObject& edit = Add(otDBEdit);
  inspector.ShowObject(edit, &Form(), record.get());
  const int row = Row(u"DataSet");
  const std::u16string queryPath = panel.ObjectName + u"." + query.ObjectName;
  // The list starts with an empty entry for no data set, then the form's data sets in tree order:
  // the nested query before the table added after it.
  EXPECT_EQ(inspector.PickList(row),
            (std::vector<std::u16string>{u"", queryPath, table.ObjectName}));
  EXPECT_EQ(inspector.SetValueText(row, queryPath), TInspector::TEditResult::Changed);
  // A name not in the pick list is ignored as Unchanged rather than refused, and the earlier
  // choice stays.
  EXPECT_EQ(inspector.SetValueText(row, u"Elsewhere"), TInspector::TEditResult::Unchanged);
  EXPECT_EQ(inspector.ValueText(row), queryPath);
}

TEST_F(InspectorTest, UpdateValueEditCommitsThePendingCellOrBlocksTheCommand) {
  TKsObject& edit = Add(otEdit);
  edit.Width = 120;
  inspector.ShowObject(edit, &Form(), record.get());
  // The line edit is the cell's in-place editor; a missing one would leave nothing to type into.
  QLineEdit* width = inspector.LineEditOf(Row(u"Width"));
  ASSERT_NE(width, nullptr);
  // Setting the modified flag is what marks the cell as pending, as typing would.
  const auto type = [&](const char* text) {  // as typed: the cell is modified
    width->setText(QString::fromLatin1(text));
    width->setModified(true);
  };
  type("12a");
  // Invalid pending text blocks the command: false is returned, the cell is reset to the stored
  // 120 and the object is untouched.
  EXPECT_FALSE(inspector.UpdateValueEdit());
  EXPECT_EQ(width->text(), QStringLiteral("120"));
  EXPECT_EQ(edit.Width, 120);

  type("90");
  shell.formChanged = false;
  // Valid pending text is committed: the width is written and the form marked changed before true
  // is returned.
  EXPECT_TRUE(inspector.UpdateValueEdit());
  EXPECT_EQ(edit.Width, 90);
  EXPECT_TRUE(shell.formChanged);
  // With nothing pending the call simply allows the command.
  EXPECT_TRUE(inspector.UpdateValueEdit());  // nothing pending

  // A cell not typed into never writes back what it shows, though the record moved on.
  edit.Width = 75;
  shell.formChanged = false;
  // The cell still shows 90 but is unmodified, so nothing is written back over the 75 set
  // directly.
  EXPECT_TRUE(inspector.UpdateValueEdit());
  EXPECT_EQ(edit.Width, 75);
  EXPECT_FALSE(shell.formChanged);
}

TEST_F(InspectorTest, AWebProjectDisablesTheKindsRows) {
  shell.context.Project.ApplicationType = atWebStandAlone;
  struct Case {
    TObjectType kind;
    std::u16string_view disabled;
  } cases[] = {
      {otStandardButton, u"Default;Cancel;TabStop;WordWrap;PopupMenu;OnDoubleClick;"
                         u"OnMouseEnter;OnMouseLeave"},
      {otSimpleText, u"Layout;PopupMenu;OnClick;OnDoubleClick;OnMouseEnter;OnMouseLeave"},
      {otBevel, u"Shape;Style;PopupMenu;OnClick;OnDoubleClick;OnMouseEnter;OnMouseLeave"},
      {otEdit, u"AutoHeight;CharCase;TabStop;Border;PopupMenu;OnDoubleClick;OnMouseEnter;"
               u"OnMouseLeave"},
      {otMemo, u"Alignment;WordWrap;ReadOnly;TabStop;PopupMenu;OnClick;OnDoubleClick;"
               u"OnMouseEnter;OnMouseLeave"},
      {otImage, u"Transparent;PopupMenu;OnDoubleClick;OnMouseEnter;OnMouseLeave"},
      {otDBGrid, u"TitleFont;TitleFontColor;Options;ReadOnly;TabStop;Border;PopupMenu"},
      {otDBLookupComboBox, u"ListFieldIndex;DropDownRows;DropDownWidth;ReadOnly;TabStop;"
                           u"PopupMenu;OnClick;OnDoubleClick;OnMouseEnter;OnMouseLeave"},
      {otPanel, u""},
  };
  for (const Case& c : cases) {
    TKsObject& object = Add(c.kind);
    inspector.ShowObject(object, &Form(), record.get());
    // Disabled row names are collected in display order, so the expected lists are in row order
    // too.
    std::vector<std::u16string> disabled;
    for (int row = 0; row < inspector.RowCount(); ++row)
      if (!inspector.RowEnabled(row)) disabled.push_back(inspector.RowName(row));
    EXPECT_EQ(disabled, Split(c.disabled)) << "kind " << int(c.kind);
  }
  TKsObject& button = Add(otStandardButton);
  // The button already holds a double-click action, so the row has content, yet being disabled it
  // still opens nothing.
  button.OnDblClickActions.Actions.push_back(std::make_unique<TKsAction>());
  inspector.ShowObject(button, &Form(), record.get());
  const int dbl = Row(u"OnDoubleClick");
  // Pressing a disabled row's button returns false and never reaches the Actions fake.
  EXPECT_EQ(inspector.PressEditor(dbl), false);
  EXPECT_TRUE(actionCaptions.empty());  // a disabled row opens nothing
  EXPECT_TRUE(inspector.RowEnabled(Row(u"OnClick")));
  // Typing a valid value into a disabled row reports Unchanged rather than Invalid.
  EXPECT_EQ(inspector.SetValueText(Row(u"TabStop"), u"False"), TInspector::TEditResult::Unchanged);

  // The grid draws the disabled row as "Disabled"; the enabled one keeps its value and button.
  auto* disabled = qobject_cast<QLabel*>(inspector.cellWidget(dbl, 1));
  ASSERT_NE(disabled, nullptr);
  EXPECT_EQ(disabled->text(), QStringLiteral("Disabled"));
  QWidget* click = inspector.cellWidget(Row(u"OnClick"), 1);
  ASSERT_NE(click, nullptr);
  // An enabled action row's cell holds a label named "value" with the row's text and a tool button
  // that opens its editor.
  EXPECT_EQ(click->findChild<QLabel*>(QStringLiteral("value"))->text(), QStringLiteral("[None]"));
  EXPECT_NE(click->findChild<QToolButton*>(), nullptr);
  // A screenshot is saved only when KS_SCREENSHOT_DIR is set; otherwise this block does nothing.
  const QByteArray out = qgetenv("KS_SCREENSHOT_DIR");
  if (!out.isEmpty()) {
    inspector.resize(320, 700);
    inspector.show();
    QApplication::processEvents();
    inspector.grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/inspector_web_button.png"));
    inspector.hide();
  }
}

// A value for the row that differs from what it shows, typed or given to its dialog.
bool ChangeRow(TInspector& inspector, FakeDesignerShell& shell, int row) {
  // Returns whether the inspector reported a change, choosing a new value by row kind so that it
  // differs from what the cell shows.
  const TRowDef& def = inspector.Def(row);
  const std::u16string now = inspector.ValueText(row);
  switch (def.Kind) {
    case TRowKind::Text:
      // Names are left alone so each object can be found by name after the form is read back, and
      // the form keeps its name.
      if (def.Name == u"Name" || def.Name == u"FormName") return false;  // names stay findable
      // Appending "x" always makes a different text.
      return inspector.SetValueText(row, now + u"x") == TInspector::TEditResult::Changed;
    case TRowKind::Integer: {
      // Picks Min + 3 when the minimum is positive, else 7, capped at Max, and steps by one if
      // that is already shown. For example, with Min 1 and Max 9999 the value is 4, or 5 if the
      // cell already reads 4.
      std::int64_t value = def.Min > 0 ? def.Min + 3 : 7;
      if (value > def.Max) value = def.Max;
      if (IntToStr(value) == now) ++value;
      return inspector.SetValueText(row, IntToStr(value)) == TInspector::TEditResult::Changed;
    }
    case TRowKind::Float:
      // A float row is set to 2.5; a row already holding 2.5 reports no change and is not counted.
      return inspector.SetValueText(row, u"2.5") == TInspector::TEditResult::Changed;
    case TRowKind::Flag:
    case TRowKind::Choice:
    case TRowKind::Cursor:
    case TRowKind::Pick:
      // Takes the first non-empty entry in the row's pick list that differs from the cell; a row
      // with no other choice returns false.
      for (const std::u16string& choice : inspector.PickList(row))
        if (choice != now && !choice.empty())
          return inspector.SetValueText(row, choice) == TInspector::TEditResult::Changed;
      return false;
    case TRowKind::Color:
      // Queues one of two colour values for the shell's colour prompt, chosen by whether the cell
      // reads "Teal", so the picked colour differs from the one shown.
      shell.prompts.Colors.push_back(now == u"Teal" ? 0x000080 : 0x808000);
      return inspector.PressEditor(row);
    case TRowKind::Editor:
    case TRowKind::Actions:
      // Editor and action rows rely on the fixture's dialogs, which always lengthen a text or add
      // an action.
      return inspector.PressEditor(row);
    case TRowKind::File:
    case TRowKind::Folder:
      // Queues a path built from the current text with "/b" appended, so the picked file or folder
      // differs from the one shown.
      shell.prompts.FileNames.push_back(QString::fromStdU16String(now) + QStringLiteral("/b"));
      return inspector.PressEditor(row);
    case TRowKind::Font: {
      TFont font;
      // Queues a font whose name differs from the one shown, swapping between the two names.
      font.Name = now == u"Courier New" ? u"Arial" : u"Courier New";
      shell.prompts.Fonts.push_back(font);
      return inspector.PressEditor(row);
    }
    default:
      // Other kinds, such as commands, are not changed and do not count.
      return false;
  }
}

// Each row's text and the value it reads from its record, by row name.
using TSnapshot = std::map<std::u16string, std::pair<std::u16string, TNamedValue>>;
TSnapshot Snapshot(const TInspector& inspector, const TInspectTarget& target) {
  TSnapshot rows;
  for (int row = 0; row < inspector.RowCount(); ++row) {
    const TRowDef& def = inspector.Def(row);
    // Rows without a getter store a default value, so they compare on their cell text alone.
    rows[def.Name] = {inspector.ValueText(row), def.Get ? def.Get(target) : TNamedValue{}};
  }
  return rows;
}

void ExpectSameRows(const TSnapshot& expected, const TSnapshot& actual, const std::u16string& of) {
  // Equal sizes are asserted first so that a missing or extra row fails clearly before the per-row
  // checks.
  ASSERT_EQ(expected.size(), actual.size()) << Utf8(of);
  for (const auto& [name, row] : expected) {
    const auto& [text, value] = actual.at(name);
    EXPECT_EQ(Utf8(text), Utf8(row.first)) << Utf8(of) << " " << Utf8(name);
    // The value read from the record is compared as well as the text, so a field that reads back
    // differently fails even when its text matches.
    EXPECT_TRUE(value == row.second) << Utf8(of) << " " << Utf8(name);
  }
}

TEST_F(InspectorTest, EveryEditableRowOfEachKindSurvivesStoringAndReadingTheForm) {
  std::vector<TSnapshot> expected;
  std::vector<std::u16string> names;
  for (const auto& [kind, own] : kKindRows) {
    TKsObject& object = Add(kind);
    // Each object gets a name unique to its kind so it can be found by name in the form read back.
    object.ObjectName = u"Object" + IntToStr(int(kind));
    // A notebook gets one sheet first so its ActiveTabSheet row has a choice to change to.
    if (kind == otTabNotebook) AddNewObject(object, otTabSheet);
    inspector.ShowObject(object, &Form(), record.get());
    int changed = 0;
    for (int row = 0; row < inspector.RowCount(); ++row) {
      if (ChangeRow(inspector, shell, row)) ++changed;
    }
    // Each kind must have at least two rows that accepted a change, so the round trip covers more
    // than one field.
    EXPECT_GT(changed, 1) << "kind " << int(kind);
    // The snapshot is taken from the inspector just after the edits, before anything is stored.
    expected.push_back(Snapshot(inspector, {&shell.context, &Form(), record.get(), &object}));
    names.push_back(object.ObjectName);
  }

  TStreamWriter writer;
  // The whole record, with every kind's edited object, is written in one stream and read back into
  // a new record.
  ASSERT_TRUE(WriteFormRecord(writer, *record));
  TStreamReader reader(writer.Bytes());
  std::unique_ptr<TFormRecord> loaded = ReadFormRecord(reader);
  ASSERT_TRUE(loaded);
  for (std::size_t i = 0; i < names.size(); ++i) {
    TKsObject* object = GetKsObjectFromName(*loaded->Root, names[i]);
    ASSERT_NE(object, nullptr) << Utf8(names[i]);
    // The loaded object is shown with the loaded record, so the rows now read only what was read
    // back.
    inspector.ShowObject(*object, &Form(), loaded.get());
    ExpectSameRows(expected[i], Snapshot(inspector, {&shell.context, &Form(), loaded.get(), object}),
                   names[i]);
  }
}

TEST_F(InspectorTest, FormRowsSurviveStoringAndReadingTheForm) {
  inspector.ShowForm(&Form(), *record);
  // Every form row is changed where ChangeRow can change it; rows it cannot change keep their
  // defaults.
  for (int row = 0; row < inspector.RowCount(); ++row) ChangeRow(inspector, shell, row);
  const TSnapshot expected = Snapshot(inspector, {&shell.context, &Form(), record.get(), nullptr});
  // After ChangeRow, BorderIcons reads "None" and Position reads "Designed", so the snapshot holds
  // those texts.
  EXPECT_EQ(expected.at(u"BorderIcons").first, u"None");
  EXPECT_EQ(expected.at(u"Position").first, u"Designed");

  TStreamWriter writer;
  ASSERT_TRUE(WriteFormRecord(writer, *record));
  TStreamReader reader(writer.Bytes());
  std::unique_ptr<TFormRecord> loaded = ReadFormRecord(reader);
  ASSERT_TRUE(loaded);
  // The same project form is shown with the loaded record, so the form-level fields come from what
  // was read back.
  inspector.ShowForm(&Form(), *loaded);
  ExpectSameRows(expected, Snapshot(inspector, {&shell.context, &Form(), loaded.get(), nullptr}),
                 u"Form1");
}

// Pick lists whose order differs from the stored values write the stored value of the name.
TEST_F(InspectorTest, PickListNamesMapToTheirStoredValues) {
  TKsObject& panel = Add(otPanel);
  TKsObject& bevel = Add(otBevel);
  TKsObject& splitter = Add(otSplitter);
  struct Case {
    TKsObject* object;
    std::u16string_view row, choice;
  } cases[] = {
      {&panel, u"Layout", u"Bottom"},        {&panel, u"GradientStyle", u"TopBottomMiddle"},
      {&panel, u"Border", u"Standard"},      {&panel, u"Border", u"LeftLine"},
      {&bevel, u"Shape", u"LeftLine"},       {&bevel, u"Shape", u"BottomLine"},
      {&splitter, u"ResizeStyle", u"Pattern"}, {&panel, u"Align", u"Bottom"},
      {&panel, u"Cursor", u"HandPoint"},
  };
  for (const Case& c : cases) {
    inspector.ShowObject(*c.object, &Form(), record.get());
    // Each name must be accepted and shown back exactly as picked, even where the stored value's
    // order differs from the list's.
    EXPECT_EQ(inspector.SetValueText(Row(c.row), std::u16string(c.choice)),
              TInspector::TEditResult::Changed);
    EXPECT_EQ(inspector.ValueText(Row(c.row)), c.choice);
  }
  // Align and Cursor are object fields: Bottom is stored as alBottom, and HandPoint as the stored
  // cursor number the test expects.
  EXPECT_EQ(panel.Align, alBottom);
  EXPECT_EQ(panel.Cursor, -21);
}

// The shape kinds' lists name the stored values: a new note shows its binding strip as "Bind",
// and each name writes the value the picture builders know it by.
TEST_F(InspectorTest, ShapeKindChoicesNameTheirStoredValues) {
  TKsObject& note = Add(otNote);
  TKsObject& shape = Add(otShape);
  inspector.ShowObject(note, &Form(), record.get());
  // A new note's graphic shows as "Bind" without any edit.
  EXPECT_EQ(inspector.ValueText(Row(u"Graphic")), u"Bind");
  // These read the stored field at each call, after the edit, so each case checks the value
  // written by its own choice.
  const auto graphic = [&] { return static_cast<TKsNoteProps&>(*note.Props).Graphic; };
  const auto figure = [&] { return static_cast<TKsShapeProps&>(*shape.Props).Shape; };
  struct Case {
    TKsObject* object;
    std::u16string_view row, choice;
    std::function<std::int32_t()> stored;
    std::int32_t expected;
  } cases[] = {
      {&note, u"Graphic", u"None", graphic, ngNone},
      {&note, u"Graphic", u"Pad", graphic, ngPad},
      {&note, u"Graphic", u"ArrowLeftBottomCorner", graphic, ngArrowLeftBottomCorner},
      {&note, u"Graphic", u"ArrowBottomLeft", graphic, ngArrowBottomLeft},
      {&shape, u"Shape", u"None", figure, shNone},
      {&shape, u"Shape", u"Diamond", figure, shDiamond},
      {&shape, u"Shape", u"Pentagon", figure, shPentagon},
      {&shape, u"Shape", u"RightTopLeftBottomLine", figure, shRightTopLeftBottomLine},
  };
  for (const Case& c : cases) {
    inspector.ShowObject(*c.object, &Form(), record.get());
    EXPECT_EQ(inspector.SetValueText(Row(c.row), std::u16string(c.choice)),
              TInspector::TEditResult::Changed);
    // The stored number must equal the named constant, and the cell must show the name again.
    EXPECT_EQ(c.stored(), c.expected) << Utf8(std::u16string(c.choice));
    EXPECT_EQ(inspector.ValueText(Row(c.row)), c.choice);
  }
}

// Each dialog row opens its dialog on the stored value; a cancelled dialog changes nothing, a
// confirmed one writes its value back, the cell shows it and the form is marked changed.
TEST_F(InspectorTest, DialogRowsOpenTheirEditorsAndWriteBackOnlyWhenConfirmed) {
  using test::FakeInspectorDialogs;
  // The image dialogs hand back this picture; its class name determines the cell text, which the
  // cases expect as "[PngImage]" for class TPngImage.
  TPicture png;
  png.ClassName = u"TPngImage";
  png.Data = {1, 2, 3};
  struct Case {
    std::optional<TObjectType> kind;  // none: the form's rows
    const char16_t* row;
    QString asked;
    std::function<void(FakeInspectorDialogs&)> confirm;
    std::u16string shown;  // the cell after the confirmed dialog
    std::function<bool(TKsObject*)> stored;
  };
  // Returns the object's props pointer, used only to check that props exist.
  const auto props = [](TKsObject* o) { return o->Props.get(); };
  const Case cases[] = {
      {otImageButton, u"Image", QStringLiteral("EditImage"),
       [&](FakeInspectorDialogs& d) { d.Image = [&](TPicture& p) { p = png; return true; }; },
       u"[PngImage]", [&](TKsObject* o) { return props(o) != nullptr; }},
      {otImageButton, u"PopupMenu", QStringLiteral("EditMenu"),
       [](FakeInspectorDialogs& d) {
         d.Menu = [](TKsMenuItems& m) { m.push_back(std::make_unique<TKsMenuItem>()); return true; };
       },
       u"[Items]", [](TKsObject* o) { return o->PopupMenu.size() == 1; }},
      {std::nullopt, u"FormIcon", QStringLiteral("EditImage icon"),
       [&](FakeInspectorDialogs& d) { d.Image = [&](TPicture& p) { p = png; return true; }; },
       u"[PngImage]", [&](TKsObject*) { return record->Icon == png; }},
      {std::nullopt, u"MenuBarItems", QStringLiteral("EditMenu"),
       [](FakeInspectorDialogs& d) {
         d.Menu = [](TKsMenuItems& m) { m.push_back(std::make_unique<TKsMenuItem>()); return true; };
       },
       u"[Items]", [&](TKsObject*) { return record->MainMenu.size() == 1; }},
      {std::nullopt, u"StatusBarPanels", QStringLiteral("EditStatusBar"),
       [](FakeInspectorDialogs& d) { d.Panels = [](auto& p) { p.emplace_back(); return true; }; },
       u"[Panels]", [&](TKsObject*) { return record->StatusPanels.size() == 1; }},
      {otListView, u"ReportColumns", QStringLiteral("EditListColumns"),
       [](FakeInspectorDialogs& d) { d.Columns = [](auto& c) { c.emplace_back(); return true; }; },
       u"[Columns]",
       [](TKsObject* o) { return static_cast<TKsListViewProps&>(*o->Props).Columns.size() == 1; }},
      {otTreeView, u"Items", QStringLiteral("EditViewItems"),
       [](FakeInspectorDialogs& d) {
         d.Items = [](TKsObject& o) {
           static_cast<TKsTreeViewProps&>(*o.Props).Nodes.emplace_back();
           return true;
         };
       },
       u"[Items]", [](TKsObject*) { return true; }},
      {otRichText, u"RichText", QStringLiteral("EditRichText"),
       [](FakeInspectorDialogs& d) { d.RichText = [](auto& r) { r = {'{', '}'}; return true; }; },
       u"[RichText]",
       [](TKsObject* o) {
         return static_cast<TKsRichTextProps&>(*o->Props).RichText ==
                std::vector<std::uint8_t>{'{', '}'};
       }},
      {otMonthCalendar, u"Date", QStringLiteral("SelectDate"),
       [](FakeInspectorDialogs& d) { d.Date = [](int, TDateTime& v) { v = 45000; return true; }; },
       DateTimeToStr(45000),
       [](TKsObject* o) { return static_cast<TKsMonthCalendarProps&>(*o->Props).Date == 45000; }},
      {otSimpleText, u"VariableDateTime", QStringLiteral("SelectDateTime 2"),
       [](FakeInspectorDialogs& d) { d.Date = [](int, TDateTime& v) { v = 45000.5; return true; }; },
       DateTimeToStr(45000.5), [](TKsObject*) { return true; }},
      {otRepShape, u"Pen", QStringLiteral("EditPen Pen"),
       [](FakeInspectorDialogs& d) {
         d.Pen = [](TColor& c, int& s, int& w) { c = clRed; s = 2; w = 5; return true; };
       },
       u"[Pen]",
       [](TKsObject* o) {
         const auto& p = static_cast<TKsRepShapeProps&>(*o->Props);
         return p.PenColor == clRed && p.PenStyle == 2 && p.PenWidth == 5;
       }},
      {otRepShape, u"Brush", QStringLiteral("EditBrush Brush"),
       [](FakeInspectorDialogs& d) { d.Brush = [](int& s, TColor& c) { s = 7; c = clLime; return true; }; },
       u"[Brush]",
       [](TKsObject* o) {
         const auto& p = static_cast<TKsRepShapeProps&>(*o->Props);
         return p.BrushStyle == 7 && p.BrushColor == clLime;
       }},
      {otMaskEdit, u"EditMask", QStringLiteral("EditMask"),
       [](FakeInspectorDialogs& d) { d.Mask = [](QString& m) { m = QStringLiteral("!99999;1;_"); return true; }; },
       u"[Mask]",
       [](TKsObject* o) { return static_cast<TKsMaskEditProps&>(*o->Props).EditMask == u"!99999;1;_"; }},
      {otRepLabel, u"Frame", QStringLiteral("EditFrame"),
       [](FakeInspectorDialogs& d) { d.Frame = [](TReportFrame& f) { f.DrawTop = true; return true; }; },
       u"[Frame]",
       [](TKsObject* o) { return dynamic_cast<TReportLook&>(*o->Props).Frame.DrawTop; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.row));
    // A case without a kind edits the form's rows, and its check ignores the null object.
    TKsObject* object = c.kind ? &Add(*c.kind) : nullptr;
    if (object) {
      inspector.ShowObject(*object, &Form(), record.get());
    } else {
      inspector.ShowForm(&Form(), *record);
    }
    const int row = Row(c.row);
    const std::u16string before = inspector.ValueText(row);
    // Fresh fakes for each case: every dialog cancels and only records the name it was asked for.
    dialogs = test::FakeInspectorDialogs{};
    shell.formChanged = false;
    EXPECT_FALSE(inspector.PressEditor(row));  // cancelled
    // Exactly one dialog is asked per press, and its name may carry a suffix for the row, as in
    // "EditImage icon" or "EditPen Pen".
    EXPECT_EQ(dialogs.Asked, std::vector<QString>{c.asked});
    EXPECT_EQ(inspector.ValueText(row), before);
    EXPECT_FALSE(shell.formChanged);
    // The confirming fake is installed on the same dialogs object the inspector uses, so the
    // second press opens it.
    c.confirm(dialogs);
    EXPECT_TRUE(inspector.PressEditor(row));
    EXPECT_EQ(inspector.ValueText(row), c.shown);
    // The check reads the field the dialog should have written; the tree-view and date-time
    // variable cases check only the cell.
    EXPECT_TRUE(c.stored(object));
    EXPECT_TRUE(shell.formChanged);
  }
}

TEST_F(InspectorTest, DateTimeRowsFollowThePickersKind) {
  TKsObject& picker = Add(otDateTimePicker);
  std::vector<int> modes;
  // The fake records the mode it is given and cancels, so nothing is written while the mode is
  // checked.
  dialogs.Date = [&modes](int mode, TDateTime&) {
    modes.push_back(mode);
    return false;
  };
  inspector.ShowObject(picker, &Form(), record.get());
  inspector.PressEditor(Row(u"DateTime"));
  // Changing Kind to Time also changes the mode the next DateTime press passes, from 0 to 1.
  EXPECT_EQ(inspector.SetValueText(Row(u"Kind"), u"Time"), TInspector::TEditResult::Changed);
  inspector.PressEditor(Row(u"DateTime"));
  EXPECT_EQ(modes, (std::vector<int>{0, 1}));
}

// The chart's rows go through the dialogs interface like every other editor: a dialog that
// changes nothing leaves the form unchanged and asks nothing.
TEST_F(InspectorTest, ChartRowsOpenTheirDialogsThroughTheDialogsInterface) {
  TKsObject& chart = Add(otDBChart);
  inspector.ShowObject(chart, &Form(), record.get());
  shell.formChanged = false;
  // The chart's Series row uses the fixture's default dialog, which cancels, so the press returns
  // false.
  EXPECT_FALSE(inspector.PressEditor(Row(u"Series")));
  EXPECT_FALSE(shell.formChanged);
  // No prompt is asked through the shell; the dialog goes only through the dialogs interface.
  EXPECT_TRUE(shell.prompts.Asked.empty());
}

TEST_F(InspectorTest, TheApplicationIconIsReadFromAnIconFile) {
  QTemporaryDir dir;
  const QString icon = dir.filePath(QStringLiteral("app.ico"));
  QFile file(icon);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The length is passed because the literal contains zero bytes, which would otherwise end it
  // after none; the eight bytes are expected back unchanged.
  file.write(QByteArray("\0\0\1\0icon", 8));
  file.close();
  inspector.ShowProject();
  const int row = Row(u"ApplicationIcon");
  // With no icon loaded, the project shows "[Default]".
  EXPECT_EQ(inspector.ValueText(row), u"[Default]");

  shell.prompts.FileNames.push_back(dir.filePath(QStringLiteral("missing.ico")));
  // A file that does not exist is refused with the load error and the icon stays default.
  EXPECT_FALSE(inspector.PressEditor(row));
  EXPECT_EQ(shell.prompts.Asked.back(), QStringLiteral("Error: Failed to load Icon file."));
  EXPECT_EQ(inspector.ValueText(row), u"[Default]");

  shell.prompts.FileNames.push_back(icon);
  EXPECT_TRUE(inspector.PressEditor(row));
  EXPECT_EQ(inspector.ValueText(row), u"[Icon]");
  // The file's bytes are stored as read, and the project is marked modified.
  EXPECT_EQ(shell.context.Project.AppIconFileStream,
            (std::vector<std::uint8_t>{0, 0, 1, 0, 'i', 'c', 'o', 'n'}));
  EXPECT_TRUE(shell.context.ProjectModified);

  // A file that cannot be read whole (here a folder) leaves the icon as it was.
  shell.prompts.FileNames.push_back(dir.path());
  // A folder cannot be read as a file, so it fails with the same error and the loaded bytes stay.
  EXPECT_FALSE(inspector.PressEditor(row));
  EXPECT_EQ(shell.prompts.Asked.back(), QStringLiteral("Error: Failed to load Icon file."));
  EXPECT_EQ(shell.context.Project.AppIconFileStream,
            (std::vector<std::uint8_t>{0, 0, 1, 0, 'i', 'c', 'o', 'n'}));
}

TEST_F(InspectorTest, PickedFilesAndFoldersInsideTheProjectAreStoredRelativeToIt) {
  // The project sits in /discs/menu, so only picks inside that folder are stored relative to it.
  shell.context.ProjectFileName = "/discs/menu/autorun.kesprj";
  struct Case {
    TObjectType kind;
    std::u16string row;
    QString picked;
    std::u16string stored;
  };
  // Inside the project folder the path is stored with a leading backslash and backslash
  // separators, and the folder itself becomes "\". Outside it the picked path is kept as given:
  // /discs/menu2 shares the text prefix but is not inside, so containment is by folder, not by
  // string prefix.
  const Case cases[] = {
      {otMediaPlayer, u"FileName", QStringLiteral("/discs/menu/media/intro.mp4"),
       u"\\media\\intro.mp4"},
      {otPDFReader, u"FileName", QStringLiteral("/discs/menu/Readme.pdf"), u"\\Readme.pdf"},
      {otFlashPlayer, u"FileName", QStringLiteral("/discs/other/a.swf"), u"/discs/other/a.swf"},
      {otSlideShow, u"Folder", QStringLiteral("/discs/menu/pictures"), u"\\pictures"},
      {otSlideShow, u"Folder", QStringLiteral("/discs/menu"), u"\\"},
      {otSlideShow, u"Folder", QStringLiteral("/discs/menu2/pictures"), u"/discs/menu2/pictures"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picked.toStdString());
    TKsObject& object = Add(c.kind);
    inspector.ShowObject(object, &Form(), record.get());
    shell.prompts.FileNames.push_back(c.picked);
    EXPECT_TRUE(inspector.PressEditor(Row(c.row)));
    // The cell shows the stored form, so it reflects the relative path.
    EXPECT_EQ(Utf8(inspector.ValueText(Row(c.row))), Utf8(c.stored));
  }
}

TEST_F(InspectorTest, ActionRowsOpenTheActionEditorWithTheRowsCaption) {
  TKsObject& timer = Add(otTimer);
  inspector.ShowObject(timer, &Form(), record.get());
  EXPECT_EQ(inspector.ValueText(Row(u"OnTimer")), u"[None]");
  // The timer's OnTimer row writes the object's OnMouseUpActions list, which grows by the one
  // action the fake adds.
  EXPECT_TRUE(inspector.PressEditor(Row(u"OnTimer")));
  EXPECT_EQ(timer.OnMouseUpActions.Actions.size(), 1u);
  EXPECT_EQ(inspector.ValueText(Row(u"OnTimer")), u"[Actions]");
  EXPECT_TRUE(shell.formChanged);

  inspector.ShowProject();
  // The project's OnExit row edits the project's own list, so the fake sees the project flag set.
  EXPECT_TRUE(inspector.PressEditor(Row(u"OnExit")));
  EXPECT_EQ(shell.context.Project.OnExitActions.Actions.size(), 1u);
  // The caption puts the row name in parentheses; " project" marks only the second call.
  EXPECT_EQ(actionCaptions, (std::vector<QString>{QStringLiteral("Actions (OnTimer)"),
                                                  QStringLiteral("Actions (OnExit) project")}));
}

TEST_F(InspectorTest, AddTabSheetAddsASheetThatTheActiveSheetRowOffers) {
  TKsObject& notebook = Add(otTabNotebook);
  inspector.ShowObject(notebook, &Form(), record.get());
  // Each press adds one sheet; the second press shows the command can be repeated.
  EXPECT_TRUE(inspector.PressEditor(Row(u"AddTabSheet")));
  EXPECT_TRUE(inspector.PressEditor(Row(u"AddTabSheet")));
  ASSERT_EQ(notebook.Objects.size(), 2u);
  // The newest sheet is focused in the designer after it is added.
  EXPECT_EQ(shell.focused, notebook.Objects.back().get());
  // Sheets are named in order as added, and the active sheet row offers them in that order.
  EXPECT_EQ(inspector.PickList(Row(u"ActiveTabSheet")),
            (std::vector<std::u16string>{u"TabSheet1", u"TabSheet2"}));
  EXPECT_EQ(inspector.SetValueText(Row(u"ActiveTabSheet"), u"TabSheet2"),
            TInspector::TEditResult::Changed);
  EXPECT_EQ(inspector.ValueText(Row(u"ActiveTabSheet")), u"TabSheet2");
}

// Objects with live controls: a change refreshes the control without trouble.
TEST_F(InspectorTest, ChangesReachObjectsWithLiveControls) {
  for (const auto& [kind, own] : kKindRows) {
    if (kind == otTabSheet) continue;
    // Objects added through the shell have live controls, unlike the record-only objects of the
    // other tests.
    TKsObject& object = shell.Add(shell.Root(), kind, 10, 10);
    // The single-argument overload is used, the form and record being those of the shell.
    inspector.ShowObject(object);
    for (int row = 0; row < inspector.RowCount(); ++row) {
      // An aligned control takes its bounds from its parent: that is tested with the surface.
      if (inspector.Def(row).Kind == TRowKind::Command || inspector.RowName(row) == u"Align" ||
          (object.Align != alNone && (inspector.Def(row).Flags & kRowLocation)))
        continue;
      const std::u16string before = inspector.ValueText(row);
      // Only a change the inspector accepted is checked; Editor rows are left out because their
      // cell shows a tag such as "[Items]", which need not change when the content does.
      if (ChangeRow(inspector, shell, row) && inspector.Def(row).Kind != TRowKind::Editor) {
        EXPECT_NE(inspector.ValueText(row), before)
            << "kind " << int(kind) << " " << Utf8(inspector.RowName(row));
      }
    }
  }
}

}  // namespace
}  // namespace ks
