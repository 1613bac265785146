/*
 * Loads an extension library from the module folder at most once per name and keeps either the
 * pointer its entry function returned or the load error. The media and PDF helpers cast that
 * pointer to their factory types.
 */
#include "objects/ExtensionModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>

#include "objects/MediaModule.h"
#include "objects/PdfModule.h"

namespace ks {

QString ExtensionModuleFolder() {
  const QString folder = qEnvironmentVariable("KS_MODULE_DIR");
  return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void* LoadExtensionModule(const QString& name, QString* error) {
  struct TLoaded {
    void* Entry = nullptr;
    QString Error;
  };
  static QHash<QString, TLoaded> loaded;  // user-interface thread only
  auto it = loaded.find(name);
  if (it == loaded.end()) {
    TLoaded result;
    // Never unloaded: widgets and objects of the module live until the program ends.
    QLibrary library(QDir(ExtensionModuleFolder()).filePath("libks_" + name + ".so"));
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
      result.Error = library.errorString();
    } else if (auto entry = library.resolve("KsModuleEntry")) {
      // The entry function runs only on this first load, and every later call returns the pointer
      // it gave.
      result.Entry = reinterpret_cast<void* (*)()>(entry)();
    } else {
      result.Error = library.errorString();
    }
    // Failures are cached too, so a missing library or entry is not retried; every later call for
    // the name returns the same null and error.
    it = loaded.insert(name, result);
  }
  if (error) *error = it->Error;
  return it->Entry;
}

IMediaFactory* MediaModule(QString* error) {
  return static_cast<IMediaFactory*>(LoadExtensionModule(QStringLiteral("media"), error));
}

IPdfFactory* PdfModule(QString* error) {
  return static_cast<IPdfFactory*>(LoadExtensionModule(QStringLiteral("pdf"), error));
}

}  // namespace ks
