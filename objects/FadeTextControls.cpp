/*
 * Effect text that keeps its own working copies of the record's font and effect, which the fade
 * alpha and the text animation change while the record stays as stored. A changed text goes to the
 * fade machine through ChangeContent and is shown only when TakeContent receives it. An on-demand
 * timer drives AnimTick while the view runs. With AutoSize, the bounds are written back into the
 * record and the widget.
 */
#include "objects/FadeTextControls.h"

#include <QPainter>

#include "objects/DesignFrame.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {

TFadeTextBase::TFadeTextBase(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent), TFadingControl(object, context), animTimer_([this] { AnimTick(); }) {}

void TFadeTextBase::ApplyProperties() {
  const TFadeTextRecord r = TextRecord();
  if (!loaded_) {
    loaded_ = true;
    text_ = *r.Text;
    LoadFade();
    LoadAnimation(r);
  } else {
    SyncFade();
    // The animation restarts only when the record's font, effect or animation differs from what it
    // was loaded from, so changes to the working copies never restart it.
    if (*r.Font != loadedFont_ || *r.Effect != loadedEffect_ || *r.Animation != loadedAnimation_)
      LoadAnimation(r);
    // The record's text against what is shown, or waits to be shown.
    if (*r.Text != FadeMachine().Pending().Caption.value_or(text_)) {
      TContentChange change;
      change.Caption = *r.Text;
      ChangeContent(std::move(change));
    }
  }
  FitToText();
  update();
}

void TFadeTextBase::LoadAnimation(const TFadeTextRecord& r) {
  loadedFont_ = *r.Font;
  loadedEffect_ = *r.Effect;
  loadedAnimation_ = *r.Animation;
  font_ = *r.Font;
  effect_ = *r.Effect;
  // The fade's present alpha overrides the record's alpha in the working effect.
  effect_.Alpha = FadeMachine().FadeAlpha();
  qfont_ = ToQFont(font_);
  const TTextAnimSource loaded = TextAnimSourceOf(*r.Font, *r.Effect, FadeProps().FadeParam);
  // Load gives a first value only in some cases; when it does, that value is applied at once.
  if (const auto start = animator_.Load(*r.Animation, loaded, Context().Running))
    ApplyAnimValue(*start);
  UpdateAnimTimer();
}

void TFadeTextBase::ApplyAnimValue(const TTextAnimValue& value) {
  ApplyTextAnimValue(value, font_, effect_);
  // Only a font-size step needs the QFont rebuilt from the working font.
  if (value.Style == tasFontSize) qfont_ = ToQFont(font_);
  update();
}

void TFadeTextBase::UpdateAnimTimer() {
  // As with the platform's timers, an interval of 0 or less stops the animation where it is.
  const bool runs = Context().Running && animator_.Settings().AnimActive &&
                    !animator_.Finished() && animator_.Interval() > 0;
  if (runs)
    animTimer_.Start(animator_.Interval());
  else
    animTimer_.Stop();
}

void TFadeTextBase::AnimTick() {
  const TTextAnimTick tick = animator_.Tick();
  // The restore comes first so that the new step's value is not overwritten by it.
  if (tick.Restore) ApplyAnimValue(*tick.Restore);
  if (tick.Value) ApplyAnimValue(*tick.Value);
  // Rechecked after every step, so the timer stops once the animation has finished.
  UpdateAnimTimer();
}

void TFadeTextBase::ShowFadeAlpha(int alpha) {
  effect_.Alpha = alpha;
  update();
}

void TFadeTextBase::TakeContent(const TContentChange& content) {
  // Changes without a caption, such as a picture change, leave the text alone.
  if (!content.Caption) return;
  text_ = *content.Caption;
  FitToText();
  update();
}

void TFadeTextBase::FitToText() {
  const TFadeTextRecord r = TextRecord();
  if (!r.AutoSize) return;
  TKsObject& o = KsObject();
  const QRect bounds(o.Left, o.Top, o.Width, o.Height);
  // Measured with the record's font at the object's present width, not the animated working font.
  const QSize measured =
      MeasureEffectText(QString::fromStdU16String(text_), ToQFont(*r.Font), r.Options, o.Width);
  const QRect next = AutoSizedBounds(bounds, measured);
  // Unchanged bounds return early, so the record and the geometry are not rewritten.
  if (next == bounds) return;
  o.Left = next.x();
  o.Top = next.y();
  o.Width = next.width();
  o.Height = next.height();
  TKsControl* parent = o.Parent ? ControlOf(*o.Parent) : nullptr;
  // The widget sits at the record's bounds shifted by the parent control's child origin, or
  // unshifted when there is no parent control.
  setGeometry(next.translated(parent ? parent->ChildOrigin() : QPoint()));
}

void TFadeTextBase::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const TFadeTextRecord r = TextRecord();
  if (!r.Transparent) {
    // The record's colour wins, then the parent widget's window colour, then the widget's own.
    const QColor back = r.BackColor ? ToQColor(*r.BackColor)
                        : parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                         : palette().color(QPalette::Window);
    painter.fillRect(rect(), back);
  }
  DrawEffectText(painter, rect(), QString::fromStdU16String(text_), qfont_, FontColor(font_),
                 effect_, r.Options);
  if (!Context().Running) DrawDesignFrame(painter, rect());
}

namespace {

// What Label and Text records have alike.
template <class Props>
TFadeTextRecord CommonTextRecord(const Props& p, const std::u16string& text) {
  TFadeTextRecord r;
  r.Text = &text;
  r.Font = &p.Font;
  r.Effect = &p.FontEffect;
  r.Animation = &p.Animation;
  r.Options.Alignment = p.Alignment;
  r.Options.Border = p.Border;
  r.Transparent = p.Transparent;
  r.AutoSize = p.AutoSize;
  return r;
}

}  // namespace

TFadeTextRecord TKsLabel::TextRecord() const {
  const auto& p = PropsAs<const TKsLabelProps>();
  TFadeTextRecord r = CommonTextRecord(p, p.Caption);
  r.Options.Layout = p.Layout;
  return r;
}

QRect TKsLabel::AutoSizedBounds(const QRect& bounds, const QSize& measured) const {
  const bool right = PropsAs<const TKsLabelProps>().Alignment == 1;
  // With right alignment (1), bounds x 100 width 80 and a measured width of 50 give left 130, so
  // the right edge stays at 180.
  const int left = right ? bounds.x() + bounds.width() - measured.width() : bounds.x();
  return {left, bounds.y(), measured.width(), measured.height()};
}

TFadeTextRecord TKsText::TextRecord() const {
  const auto& p = PropsAs<const TKsTextProps>();
  TFadeTextRecord r = CommonTextRecord(p, p.Text);
  r.Options.WordWrap = true;
  r.Options.RowPitch = p.RowPitch;
  r.BackColor = p.BackColor;
  return r;
}

QRect TKsText::AutoSizedBounds(const QRect& bounds, const QSize& measured) const {
  // Only the height changes, so wrapped lines keep the width they were measured at.
  return {bounds.x(), bounds.y(), bounds.width(), measured.height()};
}

}  // namespace ks
