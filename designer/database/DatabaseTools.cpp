/*
 * Holds the helpers the database dialogs share: the error box, the rule for free names, the
 * connection test, and the routing of database-layer messages to the prompts.
 */
#include "designer/database/DatabaseTools.h"

namespace ks {

namespace {

TMessageStyle StyleOf(TMessageIcon icon) {
  switch (icon) {
    case TMessageIcon::Error: return msError;
    case TMessageIcon::Warning: return msWarning;
    case TMessageIcon::Information:
    // Questions use the information style, and an icon of None the plain style.
    case TMessageIcon::Question: return msInformation;
    case TMessageIcon::None: break;
  }
  return msPlain;
}

}  // namespace

void ShowDatabaseError(IPrompts& prompts, const QString& text) {
  prompts.Message(QStringLiteral("Error"), text, msError);
}

QString FirstFreeName(const QString& base, const QStringList& used, Qt::CaseSensitivity cs) {
  // The loop always ends, since at most used.size() + 1 numbers are tried; with used {conn1,
  // conn2} and base "conn" it returns conn3.
  for (int n = 1;; ++n) {
    const QString name = base + QString::number(n);
    if (!used.contains(name, cs)) return name;
  }
}

void TestConnection(const TKsDBConnectionProps& props, const TDatabaseTools& tools) {
  TDBConnection probe(props);
  probe.Props().DBConnected = false;
  // A probe that opened is closed at once; on failure its LastError text is shown.
  if (probe.DoOpen(0, tools.Host)) {
    probe.DoClose();
    tools.Prompts.Message(QStringLiteral("Test Connection"),
                          QStringLiteral("Test connection succeeded."), msInformation);
    return;
  }
  tools.Prompts.Message(QStringLiteral("Test Connection"),
                        QStringLiteral("Test connection failed: ") + probe.LastError(), msError);
}

void TPromptsMessageScope::ShowMessage(std::u16string_view title, std::u16string_view text,
                                       TMessageIcon icon) {
  prompts_.Message(QText(title), QText(text), StyleOf(icon));
}

}  // namespace ks
