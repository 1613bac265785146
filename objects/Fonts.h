#pragma once
// Fonts that measure like the ones forms were laid out with. Forms name "Tahoma" and "Arial";
// Linux has neither, so the program loads the Tahoma of the Wine font package and maps "Arial"
// (and "Tahoma", when that package is missing) to Liberation Sans, which has Arial's metrics.

namespace ks {

// Makes the substitutions for the whole process. Call once after the QApplication exists and
// before any control is made; later calls do nothing.
void InstallFontAliases();

}  // namespace ks
