#pragma once

#include "core/Text.h"

#include <QString>
#include <QStringView>

class QLineEdit;

namespace ui {

// Characters as a person counts them (see core::characterCount).
using core::characterCount;

// The first `count` characters of a text, never half of a character.
QString leftCharacters(const QString& text, qsizetype count);

// The control characters a text field never holds (see core::isRefusedControl).
using core::isRefusedControl;

// The text without the control characters a field refuses.
QString withoutRefusedControls(const QString& text);

// Keeps a one-line field within `max` characters (see characterCount), however the text
// arrives: what does not fit is cut from what was just put in, as the toolkit's own
// length limit does, and refused control characters are dropped.
void limitCharacters(QLineEdit* field, int max);

} // namespace ui
