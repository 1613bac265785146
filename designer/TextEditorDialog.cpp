/*
 * Edits a text in a modal memo dialog and hands it back with CR LF line breaks. The memo holds LF
 * breaks only: text from the caller and from loaded files is converted on the way in, and Text()
 * converts back. changed_ is set by any edit after construction, by loading and by Clear. EditText
 * writes the text back only when OK was pressed after such a change.
 */
#include "designer/TextEditorDialog.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/Prompts.h"

namespace ks {
namespace {

const QString kTextFilter = QStringLiteral("Text file (*.txt)");

QString ToMemoText(QString text) {
  // CR LF must be replaced before lone CRs, or each CR LF would become two breaks; "a\r\nb\rc"
  // becomes "a\nb\nc".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

TTextEditorForm::TTextEditorForm(const QString& text, IPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
  setWindowTitle(QStringLiteral("Text Editor"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  memo_ = new QPlainTextEdit(this);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(memo_);
  auto* row = new QHBoxLayout;
  load_ = new QPushButton(QStringLiteral("&Load..."), this);
  save_ = new QPushButton(QStringLiteral("&Save As..."), this);
  clear_ = new QPushButton(QStringLiteral("Clear"), this);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  for (QPushButton* button : {load_, save_, clear_}) row->addWidget(button);
  row->addStretch();
  for (QPushButton* button : {ok_, cancel_}) row->addWidget(button);
  layout->addLayout(row);
  resize(480, 360);

  connect(memo_, &QPlainTextEdit::textChanged, this, [this] {
    // showing_ keeps the initial setPlainText from counting as a change.
    if (!showing_) changed_ = true;
  });
  connect(load_, &QPushButton::clicked, this, &TTextEditorForm::Load);
  connect(save_, &QPushButton::clicked, this, &TTextEditorForm::SaveAs);
  connect(clear_, &QPushButton::clicked, this, [this] {
    memo_->clear();
    // This is set explicitly, since clearing an already empty memo may not emit textChanged.
    changed_ = true;
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    ok_pressed_ = true;
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  showing_ = true;
  memo_->setPlainText(ToMemoText(text));
  showing_ = false;
}

QString TTextEditorForm::Text() const {
  // The memo's LF breaks become CR LF; e.g. "a\nb" gives "a\r\nb".
  return memo_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TTextEditorForm::Load() {
  QString name;
  // Cancelling the file prompt leaves the memo as it is.
  if (!prompts_.OpenFileName(QStringLiteral("Load"), kTextFilter, name)) return;
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    prompts_.Message(QStringLiteral("Error"), QStringLiteral("Can not open file: ") + name,
                     msError);
    return;
  }
  // The file is read as UTF-8, and its breaks are converted like the initial text.
  memo_->setPlainText(ToMemoText(QString::fromUtf8(file.readAll())));
  changed_ = true;
}

void TTextEditorForm::SaveAs() {
  QString name;
  if (!prompts_.SaveFileName(QStringLiteral("Save As"), kTextFilter, name)) return;
  QFile file(name);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(Text().toUtf8()) < 0) {
    prompts_.Message(QStringLiteral("Error"), QStringLiteral("Can not write file: ") + name,
                     msError);
  }
}

bool EditText(QString& text, IPrompts& prompts, QWidget* parent) {
  TTextEditorForm form(text, prompts, parent);
  form.exec();
  // Cancel, Escape, or OK without a change leave `text` as it was.
  if (!form.Ok() || !form.Changed()) return false;
  text = form.Text();
  return true;
}

}  // namespace ks
