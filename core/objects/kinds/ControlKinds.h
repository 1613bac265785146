#pragma once
// The standard controls: buttons, the variable label, bevel, edits, check and radio buttons, lists,
// memo, spin edit, date-time picker, rich text, scroll bar, track bar, progress bar, month
// calendar, colour box, scrolling text, timer and the animated multi-line text. List and tree
// views, whose items carry their own action lists, are in ControlKindsLists.h.
//
// Bytes that name a value of a platform control are kept as stored, in the platform's order:
//   alignment       0 left, 1 right, 2 centre
//   layout          0 top, 1 centre, 2 bottom
//   border style    0 none, 1 single
//   character case  0 normal, 1 upper, 2 lower
//   scroll bars     0 none, 1 horizontal, 2 vertical, 3 both
// "Lines" are one string with CR LF between the lines, kept exactly as stored.
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/Colors.h"
#include "core/objects/PropertyRecord.h"
#include "core/records/TextEffect.h"
#include "core/stream/Font.h"
#include "core/stream/Picture.h"

namespace ks {

// ---------------------------------------------------------------------------------------------
// StandardButton

struct TKsStandardButtonProps : TPropertyRecordOf<TKsStandardButtonProps, otStandardButton> {
  std::u16string Caption;
  TFont Font;
  bool Cancel = false;
  bool Default = false;
  bool TabStop = true;
  bool WordWrap = false;

  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsStandardButtonProps& p, std::int32_t) {
  ar("Caption", p.Caption);
  ar("Font", p.Font);
  ar("Cancel", p.Cancel);
  ar("Default", p.Default);
  ar("TabStop", p.TabStop);
  ar("WordWrap", p.WordWrap);
}

// ---------------------------------------------------------------------------------------------
// ImageButton

// How the button face is painted. Flat means neither bsNormal nor bsThemes.
enum TButtonStyle : std::uint8_t { bsNormal, bsNormalFlat, bsThemes, bsThemesFlat, bsTransparent };
template <>
struct TEnumTraits<TButtonStyle> {
  static constexpr int kCount = 5;
};

// Where the picture goes; ilCenterStretch stretches it over the face inside the margin.
enum TImageLayout : std::uint8_t { ilLeft, ilTop, ilRight, ilBottom, ilCenter, ilCenterStretch };
template <>
struct TEnumTraits<TImageLayout> {
  static constexpr int kCount = 6;
};

// The colour of the caption while the mouse is over a new image button.
inline constexpr TColor kImageButtonHoverColor = clBlue;

struct TKsImageButtonProps : TPropertyRecordOf<TKsImageButtonProps, otImageButton> {
  TKsImageButtonProps();

  std::u16string Caption = u"New ImageButton";
  TFont Font;
  // The caption's font while the mouse is over the button: the font in the hover colour.
  TFont FontOver;
  TPicture Image;
  // Shown instead of Image while the mouse is over the button, when it has a graphic.
  TPicture ImageOver;
  // The block repeats the object's hint and cursor; the object record's values are applied over
  // them after loading.
  std::u16string Hint;
  TCursor Cursor = 0;
  TButtonStyle ButtonStyle = bsThemes;
  std::int32_t Margin = 10;
  TImageLayout ImageLayout = ilLeft;
  std::int32_t Space = 5;
  // Picture and caption move 2 pixels right and down while pressed.
  bool Slide = true;

  // Caption = the object's name; the designer's normal and hover pictures when given.
  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsImageButtonProps& p, std::int32_t) {
  ar("Caption", p.Caption);
  ar("Font", p.Font);
  ar("FontOver", p.FontOver);
  ar("Image", p.Image);
  ar("ImageOver", p.ImageOver);
  ar("Hint", p.Hint);
  ar("Cursor", p.Cursor);
  ar("ButtonStyle", p.ButtonStyle);
  ar("Margin", p.Margin);
  ar("ImageLayout", p.ImageLayout);
  ar("Space", p.Space);
  ar("Slide", p.Slide);
}

// ---------------------------------------------------------------------------------------------
// SimpleText and MultilineText: labels, with what follows their text in the same order.

struct TLabelLook {
  TFont Font;
  std::uint8_t Alignment = 0;
  std::uint8_t Layout = 0;
  TColor BackColor = clBtnFace;
  bool Transparent = true;
};

template <class Ar>
void visit(Ar& ar, TLabelLook& look) {
  ar("Font", look.Font);
  ar("Alignment", look.Alignment);
  ar("Layout", look.Layout);
  ar("BackColor", look.BackColor);
  ar("Transparent", look.Transparent);
}

// SimpleText: the variable object. Its typed values are what the action language's variables
// hold; they are stored with the caption.

struct TKsSimpleTextProps : TPropertyRecordOf<TKsSimpleTextProps, otSimpleText>, TLabelLook {
  TKsSimpleTextProps();

  std::u16string Caption;
  std::u16string StringValue;
  std::int32_t IntegerValue = 0;
  double FloatValue = 0;
  TDateTime DateTimeValue;  // the moment the object was made
  bool BooleanValue = false;
  TColor ColorValue = clNone;

  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsSimpleTextProps& p, std::int32_t) {
  ar("Caption", p.Caption);
  visit(ar, static_cast<TLabelLook&>(p));
  ar("StringValue", p.StringValue);
  ar("IntegerValue", p.IntegerValue);
  ar("FloatValue", p.FloatValue);
  ar("DateTimeValue", p.DateTimeValue);
  ar("BooleanValue", p.BooleanValue);
  ar("ColorValue", p.ColorValue);
}

// ---------------------------------------------------------------------------------------------
// MultilineText (version 1): a label whose text can type itself in or scroll.

// AnimStyle values.
inline constexpr std::int32_t kMultilineAnimInput = 0;
inline constexpr std::int32_t kMultilineAnimScroll = 1;

struct TKsMultilineTextProps : TPropertyRecordOf<TKsMultilineTextProps, otMultilineText>,
                               TLabelLook {
  // Added by version 1.
  bool AnimActive = false;
  std::int32_t AnimStyle = kMultilineAnimInput;
  std::int32_t AnimStep = 1;
  std::int32_t AnimInterval = 25;    // ms between steps
  std::int32_t AnimDelay = 2000;     // ms before a run starts again
  bool AnimFromBottom = true;
  std::int32_t AnimRepeatCount = 0;  // 0: forever

  std::u16string Text;  // lines

  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsMultilineTextProps& p, std::int32_t version) {
  if (version >= 1) {
    ar("AnimActive", p.AnimActive);
    ar("AnimStyle", p.AnimStyle);
    ar("AnimStep", p.AnimStep);
    ar("AnimInterval", p.AnimInterval);
    ar("AnimDelay", p.AnimDelay);
    ar("AnimFromBottom", p.AnimFromBottom);
    ar("AnimRepeatCount", p.AnimRepeatCount);
  }
  ar("Text", p.Text);
  visit(ar, static_cast<TLabelLook&>(p));
}

// ---------------------------------------------------------------------------------------------
// ScrollText: anti-aliased text that scrolls up while the form runs.

struct TKsScrollTextProps : TPropertyRecordOf<TKsScrollTextProps, otScrollText> {
  TKsScrollTextProps();

  // Kept as stored; scrolling runs exactly while the form runs, whatever this says.
  bool Active = false;
  std::uint8_t Alignment = 2;
  TColor BackColor = clWhite;
  TPicture BackPicture;
  // 0 tile, 1 stretch, 2 centre, 3 normal.
  std::uint8_t BackMode = 0;
  bool Fade = true;
  // Also the least height of the control.
  std::int32_t FadeHeight = 10;
  TFont Font;
  TTextEffect FontEffect;
  std::int32_t HeadSpace = 0;
  std::uint8_t LabelEffect = 0;
  std::u16string Text;  // lines
  std::uint8_t Quality = 0;
  std::int16_t RowPitch = 0;
  std::int32_t TailSpace = 0;
  bool WordWrap = true;
  std::int32_t RepeatCount = 0;  // 0: forever
  std::int32_t RepeatDelay = 2000;
  std::int32_t ScrollDelay = 50;
  std::int32_t ScrollStep = 1;

  void SetNewObjectContent(const TNewObjectContent& content) override;
};

// The word-wrap flag takes four bytes of which only the low one counts. It is written as 0 or 1
// with three zero bytes, so that saving twice gives the same bytes; a reader looks at the low byte
// alone, whatever the other three hold.
template <class Ar>
void VisitWordWrapWord(Ar& ar, bool& wordWrap) {
  std::uint32_t word = wordWrap ? 1u : 0u;
  ar("WordWrap", word);
  if constexpr (Ar::kIsReading) wordWrap = (word & 0xFFu) != 0;
}

template <class Ar>
void visit(Ar& ar, TKsScrollTextProps& p, std::int32_t) {
  ar("Active", p.Active);
  ar("Alignment", p.Alignment);
  ar("BackColor", p.BackColor);
  ar("BackPicture", p.BackPicture);
  ar("BackMode", p.BackMode);
  ar("Fade", p.Fade);
  ar("FadeHeight", p.FadeHeight);
  ar("Font", p.Font);
  ar("FontEffect", p.FontEffect);
  ar("HeadSpace", p.HeadSpace);
  ar("LabelEffect", p.LabelEffect);
  ar("Text", p.Text);
  ar("Quality", p.Quality);
  ar("RowPitch", p.RowPitch);
  ar("TailSpace", p.TailSpace);
  VisitWordWrapWord(ar, p.WordWrap);
  ar("RepeatCount", p.RepeatCount);
  ar("RepeatDelay", p.RepeatDelay);
  ar("ScrollDelay", p.ScrollDelay);
  ar("ScrollStep", p.ScrollStep);
}

// ---------------------------------------------------------------------------------------------
// Bevel

struct TKsBevelProps : TPropertyRecordOf<TKsBevelProps, otBevel> {
  // 0 lowered, 1 raised.
  std::uint8_t Style = 0;
  // 0 box, 1 frame, 2 top line, 3 bottom line, 4 left line, 5 right line, 6 spacer.
  std::uint8_t Shape = 0;
  TColor HighlightColor = clBtnHighlight;
  TColor ShadowColor = clBtnShadow;
};

template <class Ar>
void visit(Ar& ar, TKsBevelProps& p, std::int32_t) {
  ar("Style", p.Style);
  ar("Shape", p.Shape);
  ar("HighlightColor", p.HighlightColor);
  ar("ShadowColor", p.ShadowColor);
}

// ---------------------------------------------------------------------------------------------
// Edit, MaskEdit, SpinEdit: the edit settings they share, in their stored order.

struct TEditSettings {
  TFont Font;
  bool AutoSize = true;  // the designer's "AutoHeight"
  std::uint8_t CharCase = 0;
  // 0: the text shows; otherwise the character shown for each one typed.
  std::int16_t PasswordChar = 0;
  std::int32_t MaxLength = 0;  // 0: no limit
  TColor BackColor = clWindow;
  std::uint8_t BorderStyle = 1;
  bool TabStop = true;
};

template <class Ar>
void visit(Ar& ar, TEditSettings& s) {
  ar("Font", s.Font);
  ar("AutoSize", s.AutoSize);
  ar("CharCase", s.CharCase);
  ar("PasswordChar", s.PasswordChar);
  ar("MaxLength", s.MaxLength);
  ar("BackColor", s.BackColor);
  ar("BorderStyle", s.BorderStyle);
  ar("TabStop", s.TabStop);
}

struct TKsEditProps : TPropertyRecordOf<TKsEditProps, otEdit>, TEditSettings {
  std::u16string Text;
  // Retries of input checking: stored and loaded, not used by any behaviour yet.
  std::int32_t AllowRetry = 0;
  std::u16string ErrorMessage = u"Invalid text, please retry.";
  std::u16string ErrorCaption = u"Invalid";
  std::u16string CanNotRetryMessage = u"Invalid text, can not retry.";
  std::u16string CanNotRetryCaption = u"Invalid";
  std::u16string AccurateText;
  // Not stored: the retries used so far.
  std::int32_t RetryCount = 0;

  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsEditProps& p, std::int32_t) {
  ar("Text", p.Text);
  visit(ar, static_cast<TEditSettings&>(p));
  ar("AllowRetry", p.AllowRetry);
  ar("ErrorMessage", p.ErrorMessage);
  ar("ErrorCaption", p.ErrorCaption);
  ar("CanNotRetryMessage", p.CanNotRetryMessage);
  ar("CanNotRetryCaption", p.CanNotRetryCaption);
  ar("AccurateText", p.AccurateText);
}

struct TKsMaskEditProps : TPropertyRecordOf<TKsMaskEditProps, otMaskEdit>, TEditSettings {
  std::u16string EditMask;
  std::u16string Text;

  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsMaskEditProps& p, std::int32_t) {
  ar("EditMask", p.EditMask);
  ar("Text", p.Text);
  visit(ar, static_cast<TEditSettings&>(p));
}

// The spin edit stores its text and then its value; the value is the later one and so wins: after
// loading, the text is the value's decimal text.
struct TKsSpinEditProps : TPropertyRecordOf<TKsSpinEditProps, otSpinEdit>, TEditSettings {
  std::u16string Text = u"0";
  std::int32_t Value = 0;
  std::int32_t MaxValue = 0;
  std::int32_t MinValue = 0;

  // Sets the value, kept within MinValue..MaxValue when they differ, and its text.
  void SetValue(std::int32_t value);
  // The text that shows a value ("-12").
  static std::u16string ValueText(std::int32_t value);
};

template <class Ar>
void visit(Ar& ar, TKsSpinEditProps& p, std::int32_t) {
  ar("Text", p.Text);
  visit(ar, static_cast<TEditSettings&>(p));
  ar("Value", p.Value);
  if constexpr (Ar::kIsReading) p.Text = TKsSpinEditProps::ValueText(p.Value);
  ar("MaxValue", p.MaxValue);
  ar("MinValue", p.MinValue);
}

// ---------------------------------------------------------------------------------------------
// CheckBox and RadioButton

// CheckBox states.
inline constexpr std::uint8_t kUnchecked = 0;
inline constexpr std::uint8_t kChecked = 1;
inline constexpr std::uint8_t kGrayed = 2;

// The check box stores its checked flag and then its state. The record holds the state alone; the
// flag is written as "state is checked", and on reading each sets the state in stored order, so
// the later state wins.
struct TKsCheckBoxProps : TPropertyRecordOf<TKsCheckBoxProps, otCheckBox> {
  std::u16string Caption;
  TFont Font;
  std::uint8_t Alignment = 1;  // the box on the left, the caption right of it
  std::uint8_t State = kUnchecked;
  bool WordWrap = false;
  TColor BackColor = clBtnFace;
  bool TabStop = true;
  bool AllowGrayed = false;
  std::u16string CheckedValue = u"true";
  std::u16string UncheckedValue = u"false";
  std::u16string GrayedValue = u"null";
  std::u16string ErrorMessage = u"Please select the check box.";
  std::u16string ErrorCaption = u"Invalid";
  bool NeedCheck = true;

  bool Checked() const { return State == kChecked; }
  void SetChecked(bool checked) { State = checked ? kChecked : kUnchecked; }
  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsCheckBoxProps& p, std::int32_t) {
  ar("Caption", p.Caption);
  ar("Font", p.Font);
  ar("Alignment", p.Alignment);
  bool checked = p.Checked();
  ar("Checked", checked);
  if constexpr (Ar::kIsReading) p.SetChecked(checked);
  ar("WordWrap", p.WordWrap);
  ar("BackColor", p.BackColor);
  ar("TabStop", p.TabStop);
  ar("AllowGrayed", p.AllowGrayed);
  ar("State", p.State);
  ar("CheckedValue", p.CheckedValue);
  ar("UncheckedValue", p.UncheckedValue);
  ar("GrayedValue", p.GrayedValue);
  ar("ErrorMessage", p.ErrorMessage);
  ar("ErrorCaption", p.ErrorCaption);
  ar("NeedCheck", p.NeedCheck);
}

struct TKsRadioButtonProps : TPropertyRecordOf<TKsRadioButtonProps, otRadioButton> {
  std::u16string Caption;
  TFont Font;
  std::uint8_t Alignment = 1;
  bool Checked = false;
  bool WordWrap = false;
  TColor BackColor = clBtnFace;
  bool TabStop = false;
  std::u16string CheckedValue = u"true";
  std::u16string UncheckedValue = u"false";
  std::u16string ErrorMessage = u"Please select the radio button.";
  std::u16string ErrorCaption = u"Invalid";
  bool NeedCheck = true;

  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsRadioButtonProps& p, std::int32_t) {
  ar("Caption", p.Caption);
  ar("Font", p.Font);
  ar("Alignment", p.Alignment);
  ar("Checked", p.Checked);
  ar("WordWrap", p.WordWrap);
  ar("BackColor", p.BackColor);
  ar("TabStop", p.TabStop);
  ar("CheckedValue", p.CheckedValue);
  ar("UncheckedValue", p.UncheckedValue);
  ar("ErrorMessage", p.ErrorMessage);
  ar("ErrorCaption", p.ErrorCaption);
  ar("NeedCheck", p.NeedCheck);
}

// ---------------------------------------------------------------------------------------------
// ListBox and ComboBox: items with a parallel list of values, filled from a dataset when one is
// named.

struct TListSource {
  std::u16string Items;   // lines
  std::u16string Values;  // lines, parallel to Items
  std::u16string DataSetName;
  std::u16string ItemField;
  std::u16string ValueField;
};

template <class Ar>
void visit(Ar& ar, TListSource& s) {
  ar("Items", s.Items);
  ar("Values", s.Values);
  ar("DataSetName", s.DataSetName);
  ar("ItemField", s.ItemField);
  ar("ValueField", s.ValueField);
}

struct TKsListBoxProps : TPropertyRecordOf<TKsListBoxProps, otListBox>, TListSource {
  TFont Font;
  bool MultiSelect = false;
  std::int32_t ItemIndex = -1;  // -1: none selected
  TColor BackColor = clWindow;
  std::uint8_t BorderStyle = 1;
  bool TabStop = true;
};

template <class Ar>
void visit(Ar& ar, TKsListBoxProps& p, std::int32_t) {
  visit(ar, static_cast<TListSource&>(p));
  ar("Font", p.Font);
  ar("MultiSelect", p.MultiSelect);
  ar("ItemIndex", p.ItemIndex);
  ar("BackColor", p.BackColor);
  ar("BorderStyle", p.BorderStyle);
  ar("TabStop", p.TabStop);
}

struct TKsComboBoxProps : TPropertyRecordOf<TKsComboBoxProps, otComboBox>, TListSource {
  TFont Font;
  std::int32_t DropDownCount = 8;
  std::int32_t ItemIndex = -1;
  TColor BackColor = clWindow;
  bool TabStop = true;
};

template <class Ar>
void visit(Ar& ar, TKsComboBoxProps& p, std::int32_t) {
  visit(ar, static_cast<TListSource&>(p));
  ar("Font", p.Font);
  ar("DropDownCount", p.DropDownCount);
  ar("ItemIndex", p.ItemIndex);
  ar("BackColor", p.BackColor);
  ar("TabStop", p.TabStop);
}

// ---------------------------------------------------------------------------------------------
// Memo and RichText

struct TKsMemoProps : TPropertyRecordOf<TKsMemoProps, otMemo> {
  bool ReadOnly = false;
  std::u16string Lines;
  TFont Font;
  std::uint8_t Alignment = 0;
  bool WordWrap = true;
  std::uint8_t ScrollBars = 2;
  TColor BackColor = clWindow;
  std::uint8_t BorderStyle = 1;
  bool TabStop = true;

  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsMemoProps& p, std::int32_t) {
  ar("ReadOnly", p.ReadOnly);
  ar("Lines", p.Lines);
  ar("Font", p.Font);
  ar("Alignment", p.Alignment);
  ar("WordWrap", p.WordWrap);
  ar("ScrollBars", p.ScrollBars);
  ar("BackColor", p.BackColor);
  ar("BorderStyle", p.BorderStyle);
  ar("TabStop", p.TabStop);
}

struct TKsRichTextProps : TPropertyRecordOf<TKsRichTextProps, otRichText> {
  // The document as the rich edit saved it, kept byte for byte; empty for a new object.
  std::vector<std::uint8_t> RichText;
  TFont Font;
  std::uint8_t Alignment = 0;
  bool WordWrap = true;
  bool PlainText = false;
  std::uint8_t ScrollBars = 2;
  TColor BackColor = clWindow;
  std::uint8_t BorderStyle = 1;
  bool TabStop = false;
};

template <class Ar>
void visit(Ar& ar, TKsRichTextProps& p, std::int32_t) {
  ar("RichText", p.RichText);
  ar("Font", p.Font);
  ar("Alignment", p.Alignment);
  ar("WordWrap", p.WordWrap);
  ar("PlainText", p.PlainText);
  ar("ScrollBars", p.ScrollBars);
  ar("BackColor", p.BackColor);
  ar("BorderStyle", p.BorderStyle);
  ar("TabStop", p.TabStop);
}

// ---------------------------------------------------------------------------------------------
// DateTimePicker and MonthCalendar

struct TKsDateTimePickerProps : TPropertyRecordOf<TKsDateTimePickerProps, otDateTimePicker> {
  TKsDateTimePickerProps();

  TColor BackColor = clWindow;
  std::uint8_t DateFormat = 0;  // 0 short, 1 long
  std::uint8_t DateMode = 0;    // 0 drop-down calendar, 1 up-down
  TFont Font;
  std::u16string Format;        // the shown format; empty: the system's
  std::uint8_t PickerKind = 0;  // 0 date, 1 time
  // After loading, the picker takes the current moment (TakeNowIfSet).
  bool SetNow = false;
  TDateTime DateTime;  // the moment the object was made
  std::u16string ValueFormat;

  // What loading does for a picker with SetNow: its value becomes the current moment. The record
  // keeps the stored value until the player applies this, so that converting a block keeps it.
  void TakeNowIfSet();
  // The moment the designer placed it.
  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsDateTimePickerProps& p, std::int32_t) {
  ar("BackColor", p.BackColor);
  ar("DateFormat", p.DateFormat);
  ar("DateMode", p.DateMode);
  ar("Font", p.Font);
  ar("Format", p.Format);
  ar("Kind", p.PickerKind);
  ar("SetNow", p.SetNow);
  ar("DateTime", p.DateTime);
  ar("ValueFormat", p.ValueFormat);
}

struct TKsMonthCalendarProps : TPropertyRecordOf<TKsMonthCalendarProps, otMonthCalendar> {
  TKsMonthCalendarProps();

  TDateTime Date;  // the day the object was made
  bool TabStop = true;
};

template <class Ar>
void visit(Ar& ar, TKsMonthCalendarProps& p, std::int32_t) {
  ar("Date", p.Date);
  ar("TabStop", p.TabStop);
}

// ---------------------------------------------------------------------------------------------
// ScrollBar, TrackBar, ProgressBar

struct TKsScrollBarProps : TPropertyRecordOf<TKsScrollBarProps, otScrollBar> {
  std::uint8_t BarKind = 0;  // 0 horizontal, 1 vertical
  std::int32_t LargeChange = 10;
  std::int32_t Max = 100;
  std::int32_t Min = 0;
  std::int32_t PageSize = 0;
  std::int32_t Position = 0;
  std::int32_t SmallChange = 1;
  bool TabStop = true;
};

template <class Ar>
void visit(Ar& ar, TKsScrollBarProps& p, std::int32_t) {
  ar("Kind", p.BarKind);
  ar("LargeChange", p.LargeChange);
  ar("Max", p.Max);
  ar("Min", p.Min);
  ar("PageSize", p.PageSize);
  ar("Position", p.Position);
  ar("SmallChange", p.SmallChange);
  ar("TabStop", p.TabStop);
}

struct TKsTrackBarProps : TPropertyRecordOf<TKsTrackBarProps, otTrackBar> {
  std::int32_t BorderWidth = 0;
  std::int32_t Frequency = 1;
  std::int32_t LineSize = 1;
  std::int32_t Max = 10;
  std::int32_t Min = 0;
  std::uint8_t Orientation = 0;  // 0 horizontal, 1 vertical
  std::int32_t PageSize = 2;
  std::int32_t Position = 0;
  std::int32_t SelEnd = 0;
  std::int32_t SelStart = 0;
  bool SliderVisible = true;
  bool TabStop = true;
  std::int32_t ThumbLength = 20;
  std::uint8_t TickMarks = 0;  // 0 bottom or right, 1 top or left, 2 both
  std::uint8_t TickStyle = 1;  // 0 none, 1 automatic, 2 manual
};

template <class Ar>
void visit(Ar& ar, TKsTrackBarProps& p, std::int32_t) {
  ar("BorderWidth", p.BorderWidth);
  ar("Frequency", p.Frequency);
  ar("LineSize", p.LineSize);
  ar("Max", p.Max);
  ar("Min", p.Min);
  ar("Orientation", p.Orientation);
  ar("PageSize", p.PageSize);
  ar("Position", p.Position);
  ar("SelEnd", p.SelEnd);
  ar("SelStart", p.SelStart);
  ar("SliderVisible", p.SliderVisible);
  ar("TabStop", p.TabStop);
  ar("ThumbLength", p.ThumbLength);
  ar("TickMarks", p.TickMarks);
  ar("TickStyle", p.TickStyle);
}

struct TKsProgressBarProps : TPropertyRecordOf<TKsProgressBarProps, otProgressBar> {
  std::int32_t BorderWidth = 0;
  std::int32_t Max = 100;
  std::int32_t Min = 0;
  std::uint8_t Orientation = 0;  // 0 horizontal, 1 vertical
  std::int32_t Position = 10;
  bool Smooth = false;
  std::int32_t Step = 10;
  bool TabStop = false;
};

template <class Ar>
void visit(Ar& ar, TKsProgressBarProps& p, std::int32_t) {
  ar("BorderWidth", p.BorderWidth);
  ar("Max", p.Max);
  ar("Min", p.Min);
  ar("Orientation", p.Orientation);
  ar("Position", p.Position);
  ar("Smooth", p.Smooth);
  ar("Step", p.Step);
  ar("TabStop", p.TabStop);
}

// ---------------------------------------------------------------------------------------------
// ColorBox

// What the colour box lists, one bit each in its stored style byte.
enum TColorBoxStyle : std::uint8_t {
  cbStandardColors, cbExtendedColors, cbSystemColors, cbIncludeNone, cbIncludeDefault,
  cbCustomColor, cbPrettyNames, cbCustomColors
};
template <>
struct TEnumTraits<TColorBoxStyle> {
  static constexpr int kCount = 8;
};
using TColorBoxStyles = TSmallSet<TColorBoxStyle>;

struct TKsColorBoxProps : TPropertyRecordOf<TKsColorBoxProps, otColorBox> {
  TColor BackColor = clWindow;
  std::int32_t DropDownCount = 8;
  TFont Font;
  std::int32_t ItemHeight = 16;
  TColor Selected = clBlack;
  // The platform's three colour groups, and the custom colour entry and readable names that every
  // new colour box adds.
  TColorBoxStyles Style{cbStandardColors, cbExtendedColors, cbSystemColors, cbCustomColor,
                        cbPrettyNames};
  bool TabStop = true;
};

template <class Ar>
void visit(Ar& ar, TKsColorBoxProps& p, std::int32_t) {
  ar("BackColor", p.BackColor);
  ar("DropDownCount", p.DropDownCount);
  ar("Font", p.Font);
  ar("ItemHeight", p.ItemHeight);
  ar("Selected", p.Selected);
  ar("Style", p.Style);
  ar("TabStop", p.TabStop);
}

// ---------------------------------------------------------------------------------------------
// Timer

struct TKsTimerProps : TPropertyRecordOf<TKsTimerProps, otTimer> {
  std::int32_t Interval = 1000;  // ms
  bool Enabled = true;
};

template <class Ar>
void visit(Ar& ar, TKsTimerProps& p, std::int32_t) {
  ar("Interval", p.Interval);
  ar("Enabled", p.Enabled);
}

}  // namespace ks
