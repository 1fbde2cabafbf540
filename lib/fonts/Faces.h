#pragma once

#include <QStringList>

namespace fonts {

// The Windows faces our forms and reports name, mapped once to installed faces that look
// alike: "MS Sans Serif" and "Arial" to Liberation Sans, "Monotype Corsiva" to TeX Gyre
// Chorus, "Brush Script MT" to Kaushan Script. Safe to call more than once.
void installSubstitutes();

// The installed faces that stand for a family the forms and reports name: the family itself
// when the system has it, else its installed substitutes, in their order (the family itself
// when none is installed). The substitutes are installed before the first answer, so the
// answer never depends on who asked first. Asked for a family the system lacks, the toolkit
// works out a fallback list for every font before it tries the substitutes. Thread-safe.
QStringList installedFaces(const QString& family);

} // namespace fonts
