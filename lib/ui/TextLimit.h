#pragma once

#include <QString>
#include <QStringView>

class QLineEdit;

namespace ui {

// Characters as a person counts them: one for each character, also beyond the Basic
// Multilingual Plane (most emoji), where the toolkit's strings count two units.
qsizetype characterCount(QStringView text);

// The first `count` characters of a text, never half of a character.
QString leftCharacters(const QString& text, qsizetype count);

// The control characters a text field never holds: everything but a tab and a line break
// (a file with one is refused, and a field must never hold what its own draft cannot keep).
bool isRefusedControl(char32_t c);

// The text without the control characters a field refuses.
QString withoutRefusedControls(const QString& text);

// Keeps a one-line field within `max` characters (see characterCount), however the text
// arrives: what does not fit is cut from what was just put in, as the toolkit's own
// length limit does, and refused control characters are dropped.
void limitCharacters(QLineEdit* field, int max);

} // namespace ui
