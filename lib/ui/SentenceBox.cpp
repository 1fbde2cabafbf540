/*
 * A wrapping plain-text box that holds at most m_maxLength characters as characterCount counts
 * them. Typed keys and pastes are refused, or cut to the room left, before they reach the text.
 * Every text change also runs enforceLimit, which trims the text back. room() counts the selection
 * as free, because typing or pasting replaces it.
 */
#include "ui/SentenceBox.h"

#include "ui/TextLimit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace ui {

SentenceBox::SentenceBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes on to the next control, as in every other field of a form.
    setTabChangesFocus(true);
    // Whatever slips past the insert paths (an input method, a program) is cut back too.
    connect(this, &QPlainTextEdit::textChanged, this, &SentenceBox::enforceLimit);
}

void SentenceBox::setMaxLength(int n)
{
    m_maxLength = n;
    enforceLimit();
}

// With a limit of 10, characterCount giving 8 for the text and 3 for the selection, room is 10 -
// (8 - 3) = 5.
int SentenceBox::room() const
{
    const QTextCursor c = textCursor();
    const int selected = c.selectionEnd() - c.selectionStart();
    const QString text = toPlainText();
    return int(m_maxLength -
               (characterCount(text) - characterCount(QStringView(text).mid(c.selectionStart(), selected))));
}

void SentenceBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    // Zero or negative room leaves the text as it is; otherwise the pasted text is cut to that
    // many characters.
    const int n = room();
    if (n <= 0)
        return;
    insertPlainText(leftCharacters(withoutRefusedControls(source->text()), n));
}

void SentenceBox::keyPressEvent(QKeyEvent* event)
{
    const QString t = event->text();
    const bool inserts =
        !t.isEmpty() && (t[0].isPrint() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
    // Ctrl combinations pass through, so shortcuts still work; a Ctrl+V paste is checked in
    // insertFromMimeData.
    if (inserts && !(event->modifiers() & Qt::ControlModifier) && room() <= 0) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void SentenceBox::enforceLimit()
{
    const QString text = toPlainText();
    const QString kept = leftCharacters(withoutRefusedControls(text), m_maxLength);
    // Removing text fires textChanged again, and m_enforcing stops that nested call from trimming
    // a second time.
    if (m_enforcing || kept == text)
        return;
    m_enforcing = true;
    // When only the tail is extra, just the tail is removed, so the text before it and the cursor
    // stay in place.
    if (text.startsWith(kept)) {
        QTextCursor c(document());
        c.setPosition(int(kept.size()));
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    } else {
        setPlainText(kept);
        moveCursor(QTextCursor::End);
    }
    m_enforcing = false;
}

} // namespace ui
