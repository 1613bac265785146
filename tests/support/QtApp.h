#pragma once
// One QApplication for a test program, on Qt's offscreen platform, made on first use. Tests of
// widgets call EnsureQtApp() before they make one.
#include <QApplication>
#include <QByteArray>
#include <QtGlobal>

namespace ks::test {

inline QApplication& EnsureQtApp() {
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef KS_TEST_MODULE_DIR
    // The extension modules (media, PDF, web) as the build writes them.
    if (qEnvironmentVariableIsEmpty("KS_MODULE_DIR")) qputenv("KS_MODULE_DIR", KS_TEST_MODULE_DIR);
#endif
    static int argc = 1;
    static char name[] = "ks-tests";
    static char* argv[] = {name, nullptr};
    // As in the program: the web module's engine shares the application's graphics contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return new QApplication(argc, argv);
  }();
  return *app;
}

}  // namespace ks::test
