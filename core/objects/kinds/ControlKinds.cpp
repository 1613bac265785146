/*
 * Constructors and hooks for the standard control records, and a factory that maps each control
 * object type to a new default record, or to null for any other type. Several constructors stamp
 * the current moment through NowDateTime. Each SetNewObjectContent copies the designer's content,
 * mostly the new object's name, into the field that kind shows. The spin edit keeps its Text in
 * step with Value through SetValue and ValueText.
 */
#include "core/objects/kinds/ControlKinds.h"

#include <cmath>

#include "core/model/Clock.h"
#include "core/objects/kinds/ControlKindsLists.h"
#include "core/objects/kinds/KindGroups.h"

namespace ks {

void TKsStandardButtonProps::SetNewObjectContent(const TNewObjectContent& content) {
  Caption = content.Name;
}

// Font is declared before FontOver, so it is already built when copied here. Only the caption
// colour then differs between the two fonts.
TKsImageButtonProps::TKsImageButtonProps() : FontOver(Font) {
  FontOver.Color = kImageButtonHoverColor;
}

void TKsImageButtonProps::SetNewObjectContent(const TNewObjectContent& content) {
  Caption = content.Name;
  // Each picture is copied only when the designer supplies it; otherwise Image and ImageOver stay
  // empty.
  if (content.ButtonNormal) Image = *content.ButtonNormal;
  if (content.ButtonHover) ImageOver = *content.ButtonHover;
}

// The variable's date-time value starts as the moment the record is built.
TKsSimpleTextProps::TKsSimpleTextProps() : DateTimeValue(NowDateTime()) {}

void TKsSimpleTextProps::SetNewObjectContent(const TNewObjectContent& content) {
  Caption = content.Name;
}

void TKsMultilineTextProps::SetNewObjectContent(const TNewObjectContent& content) {
  Text = content.Name;
}

// The effect of a new scrolling text: a gradient that starts at the font's colour, with shadow
// and texture switched on.
TKsScrollTextProps::TKsScrollTextProps() {
  // Copies the font's colour at construction; a later change to Font does not carry over to the
  // effect.
  FontEffect.GradientStartColor = Font.Color;
  FontEffect.ShadowEnabled = true;
  FontEffect.TextureEnabled = true;
}

void TKsScrollTextProps::SetNewObjectContent(const TNewObjectContent& content) {
  Text = content.Name;
}

void TKsEditProps::SetNewObjectContent(const TNewObjectContent& content) { Text = content.Name; }

void TKsMaskEditProps::SetNewObjectContent(const TNewObjectContent& content) {
  Text = content.Name;
}

void TKsSpinEditProps::SetValue(std::int32_t value) {
  // Equal bounds, such as the default 0 and 0, mean no limit. For example, with Min 1 and Max 10,
  // a value of 15 becomes 10 and Text becomes "10". With both bounds at 0, -12 stays -12.
  if (MaxValue != MinValue) {
    if (value < MinValue)
      value = MinValue;
    else if (value > MaxValue)
      value = MaxValue;
  }
  Value = value;
  Text = ValueText(value);
}

std::u16string TKsSpinEditProps::ValueText(std::int32_t value) {
  // std::to_string yields only ASCII digits and a minus sign, so widening each char to char16_t
  // gives the same text.
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

void TKsCheckBoxProps::SetNewObjectContent(const TNewObjectContent& content) {
  Caption = content.Name;
}

void TKsRadioButtonProps::SetNewObjectContent(const TNewObjectContent& content) {
  Caption = content.Name;
}

void TKsMemoProps::SetNewObjectContent(const TNewObjectContent& content) { Lines = content.Name; }

TKsDateTimePickerProps::TKsDateTimePickerProps() : DateTime(NowDateTime()) {}

void TKsDateTimePickerProps::TakeNowIfSet() {
  // Without SetNow the stored or constructed moment is kept.
  if (SetNow) DateTime = NowDateTime();
}

void TKsDateTimePickerProps::SetNewObjectContent(const TNewObjectContent& content) {
  // A placed picker takes the designer's moment, not the moment its record was constructed.
  DateTime = content.Now;
}

// std::floor drops the fractional part of the current moment, keeping only its whole-day part.
TKsMonthCalendarProps::TKsMonthCalendarProps() : Date(std::floor(NowDateTime())) {}

std::unique_ptr<TPropertyRecord> NewControlKindProps(TObjectType kind) {
  switch (kind) {
    case otStandardButton: return std::make_unique<TKsStandardButtonProps>();
    case otImageButton: return std::make_unique<TKsImageButtonProps>();
    case otSimpleText: return std::make_unique<TKsSimpleTextProps>();
    case otBevel: return std::make_unique<TKsBevelProps>();
    case otEdit: return std::make_unique<TKsEditProps>();
    case otCheckBox: return std::make_unique<TKsCheckBoxProps>();
    case otRadioButton: return std::make_unique<TKsRadioButtonProps>();
    case otListBox: return std::make_unique<TKsListBoxProps>();
    case otComboBox: return std::make_unique<TKsComboBoxProps>();
    case otMemo: return std::make_unique<TKsMemoProps>();
    case otMaskEdit: return std::make_unique<TKsMaskEditProps>();
    case otSpinEdit: return std::make_unique<TKsSpinEditProps>();
    case otDateTimePicker: return std::make_unique<TKsDateTimePickerProps>();
    case otRichText: return std::make_unique<TKsRichTextProps>();
    case otScrollBar: return std::make_unique<TKsScrollBarProps>();
    case otTrackBar: return std::make_unique<TKsTrackBarProps>();
    case otProgressBar: return std::make_unique<TKsProgressBarProps>();
    case otMonthCalendar: return std::make_unique<TKsMonthCalendarProps>();
    case otColorBox: return std::make_unique<TKsColorBoxProps>();
    case otScrollText: return std::make_unique<TKsScrollTextProps>();
    case otListView: return std::make_unique<TKsListViewProps>();
    case otTreeView: return std::make_unique<TKsTreeViewProps>();
    case otTimer: return std::make_unique<TKsTimerProps>();
    case otMultilineText: return std::make_unique<TKsMultilineTextProps>();
    // Containers and any other kinds return null here.
    default: return nullptr;
  }
}

}  // namespace ks
