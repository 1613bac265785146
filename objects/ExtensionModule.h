#pragma once
// Extension modules: shared libraries beside the program (libks_<name>.so) that hold the kinds
// needing a large part of Qt (the web engine). The program does not link them, so a project
// without such objects starts as fast as one without them; the first control that needs one
// loads it. A module exports one C function, "KsModuleEntry", that returns its factory.
#include <QString>

namespace ks {

// The folder modules are loaded from: KS_MODULE_DIR when set (tests, benchmarks), else the
// program's own folder.
QString ExtensionModuleFolder();

// The entry of module `name` ("web" for libks_web.so), loaded once per process; null when the
// library is missing or has no entry, with the reason in `error` when given.
void* LoadExtensionModule(const QString& name, QString* error = nullptr);

}  // namespace ks
