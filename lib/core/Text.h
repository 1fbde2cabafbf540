#pragma once

#include <QString>
#include <QStringView>

namespace core {

// Characters as a person counts them: one for each character, also beyond the Basic
// Multilingual Plane (most emoji), where the toolkit's strings count two units. The limits of
// the résumé's texts are counted so, by the fields and by the data files alike.
qsizetype characterCount(QStringView text);

// The control characters a résumé's text never holds: everything but a tab and a line break
// (a data file with one is refused, and a field must never hold what its file cannot keep).
bool isRefusedControl(char32_t c);

// A message of another layer, which is a whole sentence, as part of one of ours, which adds
// its own full stop.
QString withoutFullStop(QString message);

} // namespace core
