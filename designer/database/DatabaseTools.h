#pragma once
// What the database dialogs share: the prompts they ask through, the host their connections open
// in, the program's default error box for failures of the database layer, and the rule that
// names new connections and tables.
#include <QString>
#include <QStringList>

#include "core/report/Messages.h"
#include "db/Connection.h"
#include "designer/Prompts.h"

namespace ks {

// A stored (UTF-16) string for a widget.
inline QString QText(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

struct TDatabaseTools {
  IPrompts& Prompts;
  // Where relative connection files are looked for, and whether messages are shown.
  TConnectionHost Host;
  // Where the file pickers start when the current value names no folder.
  QString ProjectsFolder;
};

// The default error box: a failure the database layer raised, shown as it is.
void ShowDatabaseError(IPrompts& prompts, const QString& text);

// `base` followed by the smallest number from 1 that makes a name not in `used`.
QString FirstFreeName(const QString& base, const QStringList& used,
                      Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Opens a connection made from `props` (never one of the project's) and tells the user whether
// that worked: "Test connection succeeded." or the reason it did not.
void TestConnection(const TKsDBConnectionProps& props, const TDatabaseTools& tools);

// While it lives, the messages of the database layer (ShowMessageBox) on this thread are asked
// through the prompts, as every other question of the designer is.
class TPromptsMessageScope final : public IMessageSink {
 public:
  explicit TPromptsMessageScope(IPrompts& prompts) : prompts_(prompts), scope_(*this) {}
  void ShowMessage(std::u16string_view title, std::u16string_view text,
                   TMessageIcon icon) override;

 private:
  IPrompts& prompts_;
  ScopedMessageSink scope_;
};

}  // namespace ks
