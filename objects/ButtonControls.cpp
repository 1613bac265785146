/*
 * Two button kinds. The standard button reports clicks to the context's events. While running it
 * gets window-wide Enter, keypad Enter and Escape shortcuts, made on demand, for default and
 * cancel buttons. With WordWrap it paints its face and then a wrapped caption itself. The image
 * button paints everything itself: a Windows-style face, then a picture and caption placed by
 * PlaceImageButton. It switches to the hover picture and font while the mouse is inside and not
 * pressed, and keeps its pressed state from left-button events.
 */
#include "objects/ButtonControls.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextEdit>
#include <qdrawutil.h>

#include <algorithm>

#include "objects/DesignFrame.h"
#include "objects/ObjectEvents.h"
#include "objects/ControlText.h"
#include "render/Color.h"
#include "render/Font.h"
#include "render/PictureImage.h"

namespace ks {
namespace {

QString ToQString(const std::u16string& s) { return QString::fromStdU16String(s); }

void ReportClick(TKsControl& control) {
  // Without an events object in the context the click is not reported.
  if (IObjectEvents* events = control.Context().Events) events->OnObjectClick(control.KsObject());
}

// A picture as the button draws it: bitmaps with their bottom-left colour see-through, the other
// formats with their own alpha.
QImage ButtonPicture(const TPicture& picture) {
  QImage image = PictureToImage(picture);
  return PictureIsBitmap(picture) ? WithTransparentColor(image) : image;
}

}  // namespace

// ---- StandardButton -----------------------------------------------------------------------------

TKsStandardButton::TKsStandardButton(TKsObject& object, const TViewContext& context,
                                     QWidget* parent)
    : QPushButton(parent), TKsControl(object, context) {
  // Not auto-default, so taking focus does not make the button the default; only the Default
  // property does.
  setAutoDefault(false);
  QObject::connect(this, &QPushButton::clicked, this, [this] { ReportClick(*this); });
}

void TKsStandardButton::EnableShortcut(QShortcut*& shortcut, int key, bool enabled) {
  // Most buttons are neither default nor cancel: their shortcuts are made when first needed.
  if (!shortcut) {
    // A shortcut never made needs no disabling.
    if (!enabled) return;
    shortcut = new QShortcut(QKeySequence(key), this);
    shortcut->setContext(Qt::WindowShortcut);
    // The shortcut itself is captured so the handler can tell which of the three fired.
    QShortcut* s = shortcut;
    QObject::connect(s, &QShortcut::activated, this, [this, s] {
      // Enter in a multi-line text that can be edited starts a new line there instead.
      QWidget* focus = QApplication::focusWidget();
      auto* text = qobject_cast<QTextEdit*>(focus);
      // Escape still clicks even inside a text; only the two Enter shortcuts are handed to an
      // editable multi-line text.
      if (s != escape_ && text && !text->isReadOnly()) {
        // The matching key is re-sent: Return for the enter_ shortcut, keypad Enter for the other.
        const int key = s == enter_ ? Qt::Key_Return : Qt::Key_Enter;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(text, &press);
        return;
      }
      // A hidden or disabled button ignores its shortcut, though the shortcut itself stays
      // enabled.
      if (isEnabled() && isVisible()) click();
    });
  }
  shortcut->setEnabled(enabled);
}

void TKsStandardButton::ApplyProperties() {
  const TKsStandardButtonProps& p = Props();
  setText(ToQString(p.Caption));
  setFont(ToQFont(p.Font));
  ApplyControlColors(*this, {{QPalette::ButtonText, FontColor(p.Font)}});
  setDefault(p.Default);
  // Without TabStop the button still takes focus on a click, but Tab skips it.
  setFocusPolicy(p.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  // Shortcuts exist only while running; while designing all three are turned off.
  const bool running = Context().Running;
  EnableShortcut(enter_, Qt::Key_Return, running && p.Default);
  EnableShortcut(keypadEnter_, Qt::Key_Enter, running && p.Default);
  EnableShortcut(escape_, Qt::Key_Escape, running && p.Cancel);
  update();
}

void TKsStandardButton::paintEvent(QPaintEvent* event) {
  if (!Props().WordWrap) {
    QPushButton::paintEvent(event);
    return;
  }
  // The face without its caption, then the caption broken into lines within the contents.
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  // With its text cleared, the style draws the face alone.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText));
  // TextShowMnemonic keeps the caption's ampersand marks underlined, as the unwrapped caption
  // shows them.
  painter.drawText(contents, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
}

// ---- ImageButton --------------------------------------------------------------------------------

TImageButtonPlacement PlaceImageButton(QSize face, QSize picture, QSize caption,
                                       TImageLayout layout, int margin, int space) {
  // Stored margins and spacings of any size: far beyond any face, but no sum overflows.
  constexpr int kLimit = 1 << 20;
  // Clamping to ±2^20 keeps sums such as margin + pw + space far from int overflow for any stored
  // value.
  margin = std::clamp(margin, -kLimit, kLimit);
  space = std::clamp(space, -kLimit, kLimit);
  const int w = face.width(), h = face.height();
  const int pw = picture.width(), ph = picture.height();
  const int tw = caption.width(), th = caption.height();
  const bool hasPicture = !picture.isEmpty();
  TImageButtonPlacement out;
  switch (layout) {
    case ilLeft: {
      int x = margin + space;
      if (hasPicture) {
        // Example: face 100x30, picture 16x16, caption 40x12, margin 4, space 2. The picture lands
        // at (4,7), and the caption at x = min(4+16+2, 100-4-40) = 22, y = 9.
        out.Picture = QRect(margin, (h - ph) / 2, pw, ph);
        x = margin + pw + space;
      }
      // When the picture leaves no room, the caption is pulled left so its right edge stays inside
      // the margin.
      out.Caption = QPoint(std::min(x, w - margin - tw), (h - th) / 2);
      break;
    }
    case ilTop: {
      int y = margin + space;
      if (hasPicture) {
        out.Picture = QRect((w - pw) / 2, margin, pw, ph);
        y = margin + ph + space;
      }
      out.Caption = QPoint((w - tw) / 2, std::min(y, h - margin - th));
      break;
    }
    case ilRight: {
      int x = w - margin - space - tw;
      if (hasPicture) {
        out.Picture = QRect(w - margin - pw, (h - ph) / 2, pw, ph);
        // With the same numbers the picture lands at x 80 and the caption at x = 100-4-16-2-40 =
        // 38.
        x = w - margin - pw - space - tw;
      }
      // When crowded, the caption is pushed right to the margin, so its left edge wins over its
      // right.
      out.Caption = QPoint(std::max(x, margin), (h - th) / 2);
      break;
    }
    case ilBottom: {
      int y = h - margin - space - th;
      if (hasPicture) {
        out.Picture = QRect((w - pw) / 2, h - margin - ph, pw, ph);
        y = h - margin - ph - space - th;
      }
      out.Caption = QPoint((w - tw) / 2, std::max(y, margin));
      break;
    }
    case ilCenter:
    case ilCenterStretch:
      if (hasPicture) {
        out.Picture = layout == ilCenter
                          ? QRect((w - pw) / 2, (h - ph) / 2, pw, ph)
                          : QRect(QPoint(margin, margin), QPoint(w - margin - 1, h - margin - 1));
      }
      // In the centre layouts Space moves the caption down from the middle, rather than spacing it
      // from the picture.
      out.Caption = QPoint((w - tw) / 2, (h - th) / 2 + space);
      break;
  }
  return out;
}

TKsImageButton::TKsImageButton(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent), TKsControl(object, context) {}

void TKsImageButton::ApplyProperties() {
  const TKsImageButtonProps& p = Props();
  // The pictures are converted once here, not on every paint.
  image_ = ButtonPicture(p.Image);
  imageOver_ = ButtonPicture(p.ImageOver);
  update();
}

void TKsImageButton::enterEvent(QEnterEvent* event) {
  mouseInside_ = true;
  update();
  QWidget::enterEvent(event);
}

void TKsImageButton::leaveEvent(QEvent* event) {
  mouseInside_ = false;
  update();
  QWidget::leaveEvent(event);
}

void TKsImageButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    down_ = true;
    update();
  }
  QWidget::mousePressEvent(event);
}

void TKsImageButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && down_) {
    down_ = false;
    update();
  }
  QWidget::mouseReleaseEvent(event);
}

void TKsImageButton::changeEvent(QEvent* event) {
  // A disabled widget gets no mouse release, so a press still held when it is disabled is cleared
  // here.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) down_ = false;
  QWidget::changeEvent(event);
}

void TKsImageButton::PaintFace(QPainter& painter, QRect& content) const {
  const TButtonStyle style = Props().ButtonStyle;
  // Every style other than bsNormal and bsThemes counts as flat, bsTransparent included, so a
  // transparent button also gets the design frame.
  const bool flat = style != bsNormal && style != bsThemes;
  QPalette palette = this->palette();
  // The qDraw helpers take their colours from these palette roles, which are set from the system
  // colour constants rather than the widget's palette.
  palette.setColor(QPalette::Button, ToQColor(clBtnFace));
  palette.setColor(QPalette::Light, ToQColor(clBtnHighlight));
  palette.setColor(QPalette::Midlight, ToQColor(clBtnFace));
  palette.setColor(QPalette::Mid, ToQColor(clBtnShadow));
  palette.setColor(QPalette::Dark, ToQColor(clBtnShadow));
  palette.setColor(QPalette::Shadow, ToQColor(cl3DDkShadow));
  if (style == bsTransparent) {
    // no face
  } else if (!flat) {
    const QBrush face = palette.button();
    qDrawWinButton(&painter, content, palette, down_, &face);
    // The Windows face's border is two pixels on each side; the content shrinks by that.
    content.adjust(2, 2, -2, -2);
  } else {
    // A flat face shows its one-pixel border only when pressed, hovered or designing, sunken while
    // pressed.
    if (down_ || mouseInside_ || !Context().Running)
      qDrawShadeRect(&painter, content, palette, down_, 1);
    content.adjust(1, 1, -1, -1);
  }
  if (flat && !Context().Running) DrawDesignFrame(painter, rect());
}

void TKsImageButton::paintEvent(QPaintEvent*) {
  const TKsImageButtonProps& p = Props();
  QPainter painter(this);
  QRect content = rect();
  PaintFace(painter, content);

  // While pressed, the normal picture and font show even with the mouse inside.
  const bool hover = !down_ && mouseInside_;
  const QImage& picture = hover && !imageOver_.isNull() ? imageOver_ : image_;
  // A disabled button keeps its normal font while hovered and takes the grey text colour.
  const QFont font = ToQFont(hover && isEnabled() ? p.FontOver : p.Font);
  const QColor color = !isEnabled()                ? ToQColor(clGrayText)
                       : hover                     ? FontColor(p.FontOver)
                                                   : FontColor(p.Font);
  const QString caption = ToQString(p.Caption);
  // An empty caption gives an empty size, so placement sees 0x0.
  const QSize captionSize =
      caption.isEmpty() ? QSize() : QFontMetrics(font).size(Qt::TextShowMnemonic, caption);
  const TImageButtonPlacement place = PlaceImageButton(
      content.size(), picture.size(), captionSize, p.ImageLayout, p.Margin, p.Space);

  // Slide moves the picture and caption 2 pixels right and down while pressed; the face stays put.
  const QPoint shift = down_ && p.Slide ? QPoint(2, 2) : QPoint();
  // Placement is relative to the content rectangle, so painting moves to its corner first.
  painter.translate(content.topLeft() + shift);
  // A stretched picture with margins wider than the face has no room left.
  if (!picture.isNull() && place.Picture.isValid()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, p.ImageLayout == ilCenterStretch);
    painter.drawImage(place.Picture, picture);
  }
  if (!caption.isEmpty()) {
    // The caption is clipped to the content inside the margin. The margin is clamped to the
    // content width, so a huge margin gives an inverted, empty clip that hides the caption, and a
    // negative one widens the clip past the content.
    const int m = std::clamp(p.Margin, -content.width(), content.width());
    const QRect clip(QPoint(m, m), QPoint(content.width() - m - 1, content.height() - m - 1));
    painter.setClipRect(clip);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRect(place.Caption, captionSize), Qt::TextShowMnemonic, caption);
  }
}

}  // namespace ks
