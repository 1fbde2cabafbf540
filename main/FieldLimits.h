#pragma once

#include <QString>

enum class EntryKind;

// How many characters an entry field takes. Typing and pasting stop there, and a data file
// with a longer value is refused before the value reaches a widget. No résumé line needs
// more than two thousand characters; the closing sentence, the profile's summary and skills
// and a typed language have their own, shorter limits. Phones, dates and lists have no limit
// of their own here: their mask, calendar or items bound them already (0).
int fieldMaxLength(EntryKind kind);

// The same for the control of that name, whose limit may be its own.
int fieldMaxLength(const QString& name, EntryKind kind);
