/*
 * Provides one shared modal rich text editor: a toolbar of font, colour, style, alignment, bullet
 * and clipboard controls over a text edit, with buttons to accept, load, save and clear. Each
 * toolbar change merges one property into the editor's current format. ShowSelection copies the
 * format at the cursor back into the controls with showing_ set, so their signals do not write it
 * back. EditRichText fills the form with the RTF, runs it, and returns new RTF only when Ok()
 * holds and the document was modified.
 */
#include "designer/RichEditorDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "designer/InspectorRows.h"
#include "designer/Prompts.h"
#include "render/Color.h"
#include "render/RichText.h"

namespace ks {
namespace {

constexpr int kEditMargin = 6;
const QString kRichFilter = QStringLiteral("Rich Text Files (*.rtf);;Text Files (*.txt)");

// The standard and extended colours, in the order the colour box lists them.
constexpr TColor kFontColors[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000,
                                  0x800080, 0x808000, 0x808080, 0xC0C0C0, 0x0000FF,
                                  0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00,
                                  0xFFFFFF, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0};

// A text edit that keeps kEditMargin pixels of space between its frame and the text on both sides.
class TMarginTextEdit final : public QTextEdit {
 public:
  explicit TMarginTextEdit(QWidget* parent) : QTextEdit(parent) {
    setViewportMargins(kEditMargin, 0, kEditMargin, 0);
  }
};

// Draws a 16×12 swatch with a one-pixel outline in the painter's default pen; the temporary
// QPainter ends at the end of the statement, before the icon is made from the pixmap.
QIcon ColorIcon(const QColor& color) {
  QPixmap pixmap(16, 12);
  pixmap.fill(color);
  QPainter(&pixmap).drawRect(0, 0, 15, 11);
  return QIcon(pixmap);
}

QToolButton* ToolButton(const QString& text, bool checkable, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setCheckable(checkable);
  return button;
}

}  // namespace

TRichEditorForm::TRichEditorForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Rich Editor"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* tools = new QHBoxLayout;
  fontName_ = new QFontComboBox(this);
  fontSize_ = new QSpinBox(this);
  // Point sizes run from 1 to 1638, starting at 8 until ShowSelection reads the size of the text.
  fontSize_->setRange(1, 1638);
  fontSize_->setValue(8);
  fontColor_ = new QComboBox(this);
  // Each colour item carries its QColor as data, which the activation handler applies and
  // ShowSelection searches for.
  for (TColor color : kFontColors)
    fontColor_->addItem(ColorIcon(ToQColor(color)),
                        QString::fromStdU16String(ColorDisplayName(color)), ToQColor(color));
  // "Custom" stays the last item; ShowSelection reuses it for any colour not in the list,
  // replacing its data and icon.
  fontColor_->addItem(QStringLiteral("Custom"), QColor(Qt::black));
  bold_ = ToolButton(QStringLiteral("B"), true, this);
  italic_ = ToolButton(QStringLiteral("I"), true, this);
  underline_ = ToolButton(QStringLiteral("U"), true, this);
  align_[0] = ToolButton(QStringLiteral("Align Left"), true, this);
  align_[1] = ToolButton(QStringLiteral("Center"), true, this);
  align_[2] = ToolButton(QStringLiteral("Align Right"), true, this);
  bullets_ = ToolButton(QStringLiteral("Bullets"), true, this);
  auto* clearTool = ToolButton(QStringLiteral("Clear"), false, this);
  cut_ = ToolButton(QStringLiteral("Cut"), false, this);
  copy_ = ToolButton(QStringLiteral("Copy"), false, this);
  paste_ = ToolButton(QStringLiteral("Paste"), false, this);
  undo_ = ToolButton(QStringLiteral("Undo"), false, this);
  tools->addWidget(fontName_);
  tools->addWidget(fontSize_);
  tools->addWidget(fontColor_);
  for (QToolButton* b : {bold_, italic_, underline_, align_[0], align_[1], align_[2], bullets_,
                         clearTool, cut_, copy_, paste_, undo_})
    tools->addWidget(b);
  tools->addStretch();
  layout->addLayout(tools);

  editor_ = new TMarginTextEdit(this);
  layout->addWidget(editor_, 1);

  auto* bottom = new QHBoxLayout;
  auto* note = new QLabel(
      QStringLiteral("Note:               To change font properties, select part of the text first, "
                     "then change the font properties of the selected item "),
      this);
  note->setWordWrap(true);
  bottom->addWidget(note, 1);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  load_ = new QPushButton(QStringLiteral("&Load..."), this);
  save_ = new QPushButton(QStringLiteral("&Save As..."), this);
  clear_ = new QPushButton(QStringLiteral("Clear"), this);
  for (QPushButton* b : {ok_, cancel_, load_, save_, clear_}) bottom->addWidget(b);
  layout->addLayout(bottom);
  resize(760, 480);

  // Each font control merges its part of the format into the selection or the typing position.
  const auto apply = [this](const std::function<void(QTextCharFormat&)>& set) {
    // This is skipped while ShowSelection sets the controls; otherwise their signals, such as
    // toggled after setChecked, would write the shown format back into the document.
    if (showing_) return;
    // A fresh format with only one property set means the merge changes that property and leaves
    // the rest of the selection's formatting alone.
    QTextCharFormat format;
    set(format);
    MergeFormat(format);
  };
  connect(fontName_, &QFontComboBox::currentFontChanged, this, [apply](const QFont& font) {
    apply([&font](QTextCharFormat& f) { f.setFontFamilies({font.family()}); });
  });
  connect(fontSize_, &QSpinBox::valueChanged, this, [apply](int size) {
    apply([size](QTextCharFormat& f) { f.setFontPointSize(size); });
  });
  // activated fires only on a user choice, so setCurrentIndex in ShowSelection applies no colour.
  connect(fontColor_, &QComboBox::activated, this, [this, apply](int index) {
    const QColor color = fontColor_->itemData(index).value<QColor>();
    apply([&color](QTextCharFormat& f) { f.setForeground(color); });
  });
  connect(bold_, &QToolButton::toggled, this, [apply](bool on) {
    apply([on](QTextCharFormat& f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
  });
  connect(italic_, &QToolButton::toggled, this, [apply](bool on) {
    apply([on](QTextCharFormat& f) { f.setFontItalic(on); });
  });
  connect(underline_, &QToolButton::toggled, this, [apply](bool on) {
    apply([on](QTextCharFormat& f) { f.setFontUnderline(on); });
  });
  const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  // Button i sets alignments[i]: 0 is left, 1 is centre and 2 is right, the same indices
  // AlignButton takes.
  for (int i = 0; i < 3; ++i) {
    const Qt::Alignment alignment = alignments[i];
    connect(align_[i], &QToolButton::clicked, this, [this, alignment] {
      if (!showing_) SetAlignment(alignment);
    });
  }
  connect(bullets_, &QToolButton::clicked, this, [this] {
    if (!showing_) ToggleBullets();
  });
  connect(clearTool, &QToolButton::clicked, this, &TRichEditorForm::Clear);
  connect(cut_, &QToolButton::clicked, editor_, &QTextEdit::cut);
  connect(copy_, &QToolButton::clicked, editor_, &QTextEdit::copy);
  connect(paste_, &QToolButton::clicked, editor_, &QTextEdit::paste);
  connect(undo_, &QToolButton::clicked, editor_, &QTextEdit::undo);
  // Cut and copy follow whether text is selected, and undo follows whether there is something to
  // undo.
  connect(editor_, &QTextEdit::copyAvailable, cut_, &QToolButton::setEnabled);
  connect(editor_, &QTextEdit::copyAvailable, copy_, &QToolButton::setEnabled);
  connect(editor_, &QTextEdit::undoAvailable, undo_, &QToolButton::setEnabled);
  connect(editor_, &QTextEdit::currentCharFormatChanged, this, &TRichEditorForm::ShowSelection);
  connect(editor_, &QTextEdit::cursorPositionChanged, this, &TRichEditorForm::ShowSelection);
  connect(ok_, &QPushButton::clicked, this, [this] {
    // ok_pressed_ tells OK apart from Cancel or closing the window; Fill clears it for each use.
    ok_pressed_ = true;
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(load_, &QPushButton::clicked, this, &TRichEditorForm::Load);
  connect(save_, &QPushButton::clicked, this, &TRichEditorForm::SaveAs);
  connect(clear_, &QPushButton::clicked, this, &TRichEditorForm::Clear);
}

void TRichEditorForm::Fill(const QByteArray& rtf, IPrompts& prompts) {
  prompts_ = &prompts;
  ok_pressed_ = false;
  QTextDocument* document = editor_->document();
  // Undo is off while the old text is cleared and the RTF read, so loading cannot be undone; the
  // modified flag is cleared afterwards so that only the user's edits count.
  document->setUndoRedoEnabled(false);
  editor_->clear();
  QFont typing(QStringLiteral("MS Sans Serif"));
  // This uses the application font's point size, or 8 when it has none (pointSizeF is -1 for a
  // pixel-sized font).
  typing.setPointSizeF(QApplication::font().pointSizeF() > 0 ? QApplication::font().pointSizeF()
                                                             : 8);
  document->setDefaultFont(typing);
  editor_->setCurrentFont(typing);
  if (!rtf.isEmpty()) ReadRtf(rtf, *document);
  document->setUndoRedoEnabled(true);
  document->setModified(false);
  // The clipboard and undo buttons start disabled; the editor's availability signals enable them
  // later.
  cut_->setEnabled(false);
  copy_->setEnabled(false);
  undo_->setEnabled(false);
  editor_->moveCursor(QTextCursor::Start);
  ShowSelection();
}

QByteArray TRichEditorForm::Rtf() const { return WriteRtf(*editor_->document()); }

bool TRichEditorForm::Modified() const { return editor_->document()->isModified(); }

QToolButton* TRichEditorForm::AlignButton(int alignment) const {
  return alignment >= 0 && alignment < 3 ? align_[alignment] : nullptr;
}

void TRichEditorForm::ShowSelection() {
  showing_ = true;
  const QTextCharFormat format = editor_->currentCharFormat();
  const QFont font = format.font();
  fontName_->setCurrentFont(font);
  // A font sized in pixels reports a point size of -1, so the spin box keeps its last value.
  if (font.pointSize() > 0) fontSize_->setValue(font.pointSize());
  bold_->setChecked(font.bold());
  italic_->setChecked(font.italic());
  underline_->setChecked(font.underline());
  const QColor color = format.foreground().color();
  int index = fontColor_->findData(color);
  // A colour not among the items goes into the last, "Custom" item, together with its own swatch.
  if (index < 0) {
    index = fontColor_->count() - 1;
    fontColor_->setItemData(index, color);
    fontColor_->setItemIcon(index, ColorIcon(color));
  }
  fontColor_->setCurrentIndex(index);
  // Left is checked whenever neither centre nor right is set, which covers justified and default
  // alignment.
  const Qt::Alignment alignment = editor_->alignment() & Qt::AlignHorizontal_Mask;
  align_[0]->setChecked(!(alignment & (Qt::AlignHCenter | Qt::AlignRight)));
  align_[1]->setChecked(alignment & Qt::AlignHCenter);
  align_[2]->setChecked(alignment & Qt::AlignRight);
  bullets_->setChecked(editor_->textCursor().currentList() != nullptr);
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  // Paste is enabled only when the clipboard holds data that the editor accepts.
  paste_->setEnabled(clip && editor_->canPaste());
  showing_ = false;
}

void TRichEditorForm::MergeFormat(const QTextCharFormat& format) {
  // The format applies to the selection, or to the typing position when nothing is selected; focus
  // returns to the editor so typing continues there.
  editor_->mergeCurrentCharFormat(format);
  editor_->setFocus();
}

void TRichEditorForm::SetAlignment(Qt::Alignment alignment) {
  // AlignAbsolute keeps left and right as written, even in right-to-left text.
  editor_->setAlignment(alignment | Qt::AlignAbsolute);
  ShowSelection();
}

void TRichEditorForm::ToggleBullets() {
  QTextCursor cursor = editor_->textCursor();
  // Inside a list, the current paragraph is taken out and its indent set to 0 so it returns to the
  // margin; otherwise a disc-bulleted list is made at the cursor.
  if (QTextList* list = cursor.currentList()) {
    list->remove(cursor.block());
    QTextBlockFormat block = cursor.blockFormat();
    block.setIndent(0);
    cursor.setBlockFormat(block);
  } else {
    cursor.createList(QTextListFormat::ListDisc);
  }
  ShowSelection();
}

void TRichEditorForm::Load() {
  QString name;
  // Nothing happens before Fill has given the form its prompts, or when the user cancels; the
  // picker starts with no name.
  if (!prompts_ || !prompts_->OpenFileName(QStringLiteral("Load"), kRichFilter, name)) return;
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    prompts_->Message(QStringLiteral("Error"), QStringLiteral("Can not open file: ") + name,
                      msError);
    return;
  }
  const QByteArray bytes = file.readAll();
  editor_->clear();
  // Contents recognised as RTF are read as RTF; any other file is taken as UTF-8 plain text.
  if (IsRtf(bytes))
    ReadRtf(bytes, *editor_->document());
  else
    editor_->setPlainText(QString::fromUtf8(bytes));
  // The document is marked modified even when the loaded text matches, so OK then returns new RTF.
  editor_->document()->setModified(true);
}

void TRichEditorForm::SaveAs() {
  QString name;
  if (!prompts_ || !prompts_->SaveFileName(QStringLiteral("Save As"), kRichFilter, name)) return;
  // Only a .txt suffix, with letter case ignored, saves plain UTF-8 text; any other name, with or
  // without a suffix, saves RTF.
  const bool plain = QFileInfo(name).suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0;
  QFile file(name);
  const QByteArray bytes = plain ? editor_->toPlainText().toUtf8() : Rtf();
  // A failure to open or a write error shows a message, and nothing is reported to the caller.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) < 0)
    prompts_->Message(QStringLiteral("Error"), QStringLiteral("Can not write file: ") + name,
                      msError);
}

void TRichEditorForm::Clear() {
  editor_->clear();
  // Clearing counts as a change even on an empty editor, so OK after Clear writes the emptied text
  // back.
  editor_->document()->setModified(true);
}

TRichEditorForm& RichEditorForm() {
  // The form is created on first use without a parent and never deleted; every EditRichText call
  // reuses it, which is why Fill resets it.
  static TRichEditorForm* form = new TRichEditorForm;
  return *form;
}

bool EditRichText(QByteArray& rtf, IPrompts& prompts) {
  TRichEditorForm& form = RichEditorForm();
  form.Fill(rtf, prompts);
  form.exec();
  // Cancel, closing the window, or OK without a change leaves rtf untouched and answers false.
  if (!form.Ok() || !form.Modified()) return false;
  rtf = form.Rtf();
  return true;
}

}  // namespace ks
