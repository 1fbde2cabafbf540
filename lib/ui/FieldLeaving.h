#pragma once

#include <QString>

#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {

// Fields that check what was typed when the focus leaves them (the phone, date and web address
// fields)
// refuse to be left with a beep, the standard error box and the focus taken back. A refusal is
// under way from the leaving until the focus is back in the field. Meanwhile the clicks in the
// field's window do nothing, so the click that took the focus away never presses a button,
// ticks an option or turns a page.

// Whether `field` may be left. When it is such a field and may not, it refuses as leaving it
// does, and the answer is false; any other widget may always be left.
bool checkLeaving(QWidget* field);

// Whether one of `window`'s commands may run: no field's refusal is under way, and its focused
// field may be left (a menu or a shortcut leaves the focus where it is, so the field is checked
// as if the command left it, and refuses when it may not be left).
bool mayRunCommand(QWidget* window);

// Whether a key turns the page of a tab widget around the field (Ctrl+Tab, Ctrl+Shift+Tab,
// Ctrl+Page Up, Ctrl+Page Down): a field that may not be left refuses it, as it refuses Tab.
bool isPageKey(const QKeyEvent* event);

// For the fields: refuses the leaving of `field` with `message`. The refusal is under way at
// once; from a zero timer (inside the focus-out itself the toolkit's focus bookkeeping would be
// garbled) it beeps, shows the standard error box, takes the focus back, ends and calls `done`.
void refuseLeaving(QWidget* field, const QString& message, std::function<void()> done);
bool refusalUnderWay();

} // namespace ui
