/*
 * Handles the date box's keys itself. Digits, separators, Backspace, Delete, paste and, while
 * typing, the cursor keys edit a Typing record of three digit strings instead of going to the
 * toolkit's line. Each such key first calls typingGoesOn (or startTyping to begin), then edits the
 * record, and showTyping writes the record into the line with blanks, stores that text in m_shown
 * and moves the held date. Any line text other than m_shown means a date was set from outside,
 * which ends the typing. Typing ends through endTyping: on a whole date at focus loss, on Enter or
 * a step, or on Escape. A date that cannot be taken is refused through refuse and
 * ui::refuseLeaving.
 */
#include "ui/DateField.h"

#include "ui/Dialogs.h"
#include "ui/FieldLeaving.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

#include <algorithm>

namespace ui {
namespace {

// Stands in the shown text for a missing digit. partAt and partStartIn treat it like a digit, so
// it is never counted as a separator.
constexpr QChar kBlank = QLatin1Char('_');

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// What people put between day, month and year.
bool isSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.'); }

// Shift is allowed, so a digit or separator typed with Shift still counts as plain.
bool isPlain(const QKeyEvent* event)
{
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

DateField::DateField(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(false);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The display format decides the order of the parts and the separator, both read just below.
    setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    // The parts in the order the format shows them; what it puts between them.
    int found = 0;
    for (int i = 0; i < sectionCount() && found < 3; ++i) {
        switch (sectionAt(i)) {
        case DaySection:
            m_order[size_t(found++)] = Part::Day;
            break;
        case MonthSection:
            m_order[size_t(found++)] = Part::Month;
            break;
        case YearSection:
            m_order[size_t(found++)] = Part::Year;
            break;
        default:
            break;
        }
    }
    if (found != 3)
        m_order = {Part::Day, Part::Month, Part::Year};
    // Takes the first character that is neither a letter nor a space: "dd/MM/yyyy" gives '/'. A
    // format without one keeps the default '/'.
    for (const QChar c : displayFormat())
        if (!c.isLetter() && !c.isSpace()) {
            m_separator = c;
            break;
        }
    // Lets eventFilter see mouse presses on the line, which decide whether the next digit restarts
    // the whole date.
    lineEdit()->installEventFilter(this);
}

void DateField::setConfirmed(bool confirmed)
{
    // Emits only on a real change.
    if (m_confirmed == confirmed)
        return;
    m_confirmed = confirmed;
    emit confirmedChanged(confirmed);
}

QString DateField::shortText() const { return QLocale().toString(date(), QLocale::ShortFormat); }

// Two digits up to this year's last two digits go to the 2000s, and higher ones to the 1900s. With
// thisYear ending in 30, 30 gives 2030 and 31 gives 1931.
int DateField::fullYear(int twoDigits, int thisYear)
{
    return twoDigits <= thisYear % 100 ? 2000 + twoDigits : 1900 + twoDigits;
}

// Compares against m_shown, so a date set from outside counts as ending the typing at once, even
// before typingGoesOn drops the record.
bool DateField::isTyping() const { return m_typing && lineEdit()->text() == m_shown; }

bool DateField::mayLeave() const { return !isTyping() || typedDate(); }

std::optional<QDate> DateField::typedDate(QString* problem) const
{
    auto fail = [problem](const QString& why) -> std::optional<QDate> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    // With nothing typed, the held date is always a date.
    if (!m_typing)
        return date();
    const QString where = fieldName().isEmpty() ? QString() : QStringLiteral(" em \"%1\"").arg(fieldName());
    const QString escape = QStringLiteral(" A tecla Esc desfaz as alterações.");
    int day = 0, month = 0, year = 0;
    bool whole = true;
    // Day and month need at least one digit. The year needs exactly 2 or 4, so "198" is
    // incomplete; "88" goes through fullYear.
    for (size_t i = 0; i < 3; ++i) {
        const QString& d = m_typing->digits[i];
        switch (m_order[i]) {
        case Part::Day:
            whole = whole && !d.isEmpty();
            day = d.toInt();
            break;
        case Part::Month:
            whole = whole && !d.isEmpty();
            month = d.toInt();
            break;
        case Part::Year:
            whole = whole && (d.size() == 2 || d.size() == 4);
            year = d.size() == 2 ? fullYear(d.toInt(), QDate::currentDate().year()) : d.toInt();
            break;
        }
    }
    if (!whole)
        return fail(
            QStringLiteral("A data%1 está incompleta: digite o dia, o mês e o ano, como 25/12/1988.%2")
                .arg(where, escape));
    // QDate rejects days that do not exist, such as 31 in month 2; the message quotes the digits
    // as typed, joined by the format's separator.
    const QDate typed(year, month, day);
    if (!typed.isValid())
        return fail(QStringLiteral("A data %1%2 não existe: confira o dia e o mês.%3")
                        .arg(QStringList(m_typing->digits.begin(), m_typing->digits.end()).join(m_separator),
                             where, escape));
    if (typed < minimumDate() || typed > maximumDate())
        return fail(QStringLiteral("O ano%1 precisa estar entre %2 e %3.%4")
                        .arg(where)
                        .arg(minimumDate().year())
                        .arg(maximumDate().year())
                        .arg(escape));
    return typed;
}

QString DateField::leaveProblem() const
{
    QString problem;
    if (isTyping())
        typedDate(&problem);
    return problem;
}

// Uses the text of the label whose buddy is this field, without its '&' mnemonic or trailing
// colon, so "&Data:" gives "Data". With no such label it falls back to the accessible name.
QString DateField::fieldName() const
{
    if (!parentWidget())
        return QString();
    for (const QLabel* label : parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == this) {
            QString name = label->text().remove(QLatin1Char('&')).trimmed();
            if (name.endsWith(QLatin1Char(':')))
                name.chop(1);
            return name;
        }
    return accessibleName();
}

void DateField::refuseLeaving()
{
    // m_refusing stays set until the callback given to ui::refuseLeaving clears it, so a second
    // error box does not stack on a first.
    if (!m_refusing)
        refuse();
}

void DateField::refuse()
{
    m_refusing = true;
    QString message = leaveProblem();
    if (message.isEmpty())
        message = QStringLiteral("A data não pode ficar assim. A tecla Esc desfaz as alterações.");
    ui::refuseLeaving(this, message, [this] {
        m_refusing = false;
        emit inputRefused();
    });
}

// Widths in digits, used both for the blanks shown and for the positions in the shown text.
int DateField::width(int index) const { return m_order[size_t(index)] == Part::Year ? 4 : 2; }

// Offsets in the text that showTyping builds, where each part has a fixed width plus a
// one-character separator. In day, month, year order, part 2 starts at 2 + 1 + 2 + 1 = 6.
int DateField::partStart(int index) const
{
    int start = 0;
    for (int i = 0; i < index; ++i)
        start += width(i) + 1;
    return start;
}

// In "25/12/1988", position 4 has one separator before it, so it is in part 1. The clamp keeps
// texts with more separators within the three parts.
int DateField::partAt(const QString& text, int position)
{
    // The parts are the runs of digits (or blanks) between the separators.
    int part = 0;
    for (int i = 0; i < position && i < text.size(); ++i)
        part += !isAsciiDigit(text[i]) && text[i] != kBlank;
    return std::clamp(part, 0, 2);
}

// Finds the character after the part-th separator, so it also works on the locale's own text,
// whose parts need not have fixed widths. It returns the text's length when there are fewer
// separators.
int DateField::partStartIn(const QString& text, int part)
{
    for (int i = 0, seen = 0; i < text.size(); ++i) {
        if (seen == part)
            return i;
        seen += !isAsciiDigit(text[i]) && text[i] != kBlank;
    }
    return int(text.size());
}

// The digits start from the held date, zero-padded, so day 5 reads "05". No part is marked as
// typed yet, so the first digit in a part replaces it.
bool DateField::startTyping()
{
    Typing t;
    t.before = date();
    for (size_t i = 0; i < 3; ++i) {
        const int value = m_order[i] == Part::Day     ? date().day()
                          : m_order[i] == Part::Month ? date().month()
                                                      : date().year();
        t.digits[i] = QStringLiteral("%1").arg(value, width(int(i)), 10, QLatin1Char('0'));
    }
    QLineEdit* line = lineEdit();
    const QString text = line->text();
    const bool selected = line->hasSelectedText();
    const int first = partAt(text, selected ? line->selectionStart() : line->cursorPosition());
    const int last = selected ? partAt(text, line->selectionEnd() - 1) : first;
    bool erased = true;
    t.part = first;
    // Right after the focus comes in, or over a selection spanning parts, the whole date is
    // cleared and typing starts at the first part.
    if (m_fresh || first != last) {
        t.digits = {};
        t.typed = {true, true, true};
        t.part = 0;
    } else if (selected) {
        t.digits[size_t(first)].clear();
        t.typed[size_t(first)] = true;
    } else {
        // The cursor's place inside the part, counted in digits.
        t.offset = std::clamp(line->cursorPosition() - partStartIn(text, first), 0, width(first));
        erased = false;
    }
    m_typing = t;
    m_fresh = false;
    // The toolkit's date box must not read the typing as a date of its own, nor put its date
    // back over it, while a date is being typed.
    line->blockSignals(true);
    return erased;
}

bool DateField::typingGoesOn()
{
    if (m_typing && lineEdit()->text() != m_shown) {
        // Someone set a date over the typing: the typing is over.
        m_typing.reset();
        m_shown.clear();
        lineEdit()->blockSignals(false);
    }
    return m_typing.has_value();
}

// Positions are read in m_shown, the text the line shows while typing. An unmoved cursor keeps
// part and offset as they were, since those may differ from what the shown cursor position alone
// gives.
bool DateField::followCursor()
{
    QLineEdit* line = lineEdit();
    Typing& t = *m_typing;
    if (line->hasSelectedText()) {
        const int first = partAt(m_shown, line->selectionStart());
        const int last = partAt(m_shown, line->selectionEnd() - 1);
        if (first != last) {
            clearAll();
        } else {
            t.digits[size_t(first)].clear();
            t.typed[size_t(first)] = true;
            t.part = first;
            t.offset = 0;
        }
        t.advanced = false;
        return true;
    }
    if (line->cursorPosition() == m_shownCursor)
        return false;
    const int position = line->cursorPosition();
    t.part = partAt(m_shown, position);
    // The offset is clamped to the digits the part holds, so a click among the blanks lands just
    // after the last digit.
    t.offset = std::clamp(position - partStart(t.part), 0, int(t.digits[size_t(t.part)].size()));
    t.advanced = false;
    return false;
}

void DateField::clearAll()
{
    Typing& t = *m_typing;
    t.digits = {};
    t.typed = {true, true, true};
    t.part = 0;
    t.offset = 0;
}

// When the part is full and the cursor is at its end, the digit goes into the next part; at the
// end of the year it only beeps. Typing "2" then "5" in the day makes "25" with offset 2, which
// moves on to the month and sets advanced.
void DateField::typeDigit(QChar digit)
{
    Typing& t = *m_typing;
    QString& d = t.digits[size_t(t.part)];
    const int max = width(t.part);
    if (!t.typed[size_t(t.part)]) {
        d.clear();
        t.offset = 0;
        t.typed[size_t(t.part)] = true;
    }
    if (d.size() < max) {
        d.insert(t.offset++, digit);
    } else if (t.offset < max) {
        d[t.offset++] = digit;
    } else if (t.part < 2) {
        ++t.part;
        t.offset = 0;
        typeDigit(digit);
        return;
    } else {
        QApplication::beep();
        return;
    }
    t.advanced = false;
    if (d.size() == max && t.offset == max && t.part < 2) {
        ++t.part;
        t.offset = 0;
        t.advanced = true;
    }
}

// A separator right after an automatic move only clears advanced, so "25/12" does not skip the
// month. Otherwise it leaves a short part as it is, which lets "5/1/88" work.
void DateField::typeChar(QChar c)
{
    if (typingGoesOn())
        followCursor();
    else
        startTyping();
    Typing& t = *m_typing;
    if (isAsciiDigit(c)) {
        typeDigit(c);
    } else if (t.advanced) {
        t.advanced = false; // "25/": the day filled and moved on already
    } else if (t.part < 2) {
        ++t.part;
        t.offset = 0;
    }
    showTyping();
}

void DateField::erase(bool backwards)
{
    // A selection (or the whole date, after the focus came in) is what is erased.
    const bool erased = typingGoesOn() ? followCursor() : startTyping();
    Typing& t = *m_typing;
    if (!erased) {
        QString& d = t.digits[size_t(t.part)];
        if (backwards) {
            if (t.offset == 0 && t.part > 0) {
                // At a part's start, Backspace takes the last digit of the part before.
                --t.part;
                t.offset = int(t.digits[size_t(t.part)].size());
            }
            QString& before = t.digits[size_t(t.part)];
            if (t.offset > 0) {
                before.remove(--t.offset, 1);
                t.typed[size_t(t.part)] = true;
            }
        } else if (t.offset < d.size()) {
            d.remove(t.offset, 1);
            t.typed[size_t(t.part)] = true;
        }
    }
    t.advanced = false;
    showTyping();
}

// Left and Right cross into the neighbouring part at a part's edge; Home and End go to the date's
// very start and end.
void DateField::moveCursor(int key)
{
    followCursor();
    Typing& t = *m_typing;
    const int length = int(t.digits[size_t(t.part)].size());
    switch (key) {
    case Qt::Key_Left:
        if (t.offset > 0) {
            --t.offset;
        } else if (t.part > 0) {
            --t.part;
            t.offset = int(t.digits[size_t(t.part)].size());
        }
        break;
    case Qt::Key_Right:
        if (t.offset < length) {
            ++t.offset;
        } else if (t.part < 2) {
            ++t.part;
            t.offset = 0;
        }
        break;
    case Qt::Key_Home:
        t.part = 0;
        t.offset = 0;
        break;
    case Qt::Key_End:
        t.part = 2;
        t.offset = int(t.digits[2].size());
        break;
    default:
        break;
    }
    t.advanced = false;
    showTyping();
}

void DateField::pasteText(const QString& text)
{
    if (isReadOnly())
        return;
    int digits = 0;
    for (const QChar c : text)
        digits += isAsciiDigit(c);
    // A whole date replaces the field's; a part goes where the cursor is.
    if (digits >= 6 && !typingGoesOn())
        m_fresh = true;
    for (const QChar c : text.trimmed())
        if (isAsciiDigit(c) || isSeparator(c))
            typeChar(c);
}

// Calls setDate first because it overwrites the line's text, then rebuilds the text, so the typing
// stays visible. For example, with the day "25" typed and the cursor moved to the month, the line
// reads "25/__/____" with the cursor at 3.
void DateField::showTyping()
{
    Typing& t = *m_typing;
    const std::optional<QDate> typed = typedDate();
    const QDate held = typed ? *typed : t.before;
    if (held != date())
        setDate(held); // puts the date's text over the typing, shown again below
    // Only a whole, existing date marks the field as given by the person, even when it equals the
    // date already held.
    if (typed)
        setConfirmed(true);
    QString text;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            text += m_separator;
        text += t.digits[size_t(i)].leftJustified(width(i), kBlank);
    }
    m_shown = text;
    m_shownCursor = partStart(t.part) + std::min(t.offset, width(t.part));
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(m_shownCursor);
}

// The part is read before the record is reset. Signals are unblocked before setDate, so the
// toolkit follows the date again.
void DateField::endTyping(const QDate& date)
{
    const int part = m_typing ? m_typing->part : 0;
    m_typing.reset();
    m_shown.clear();
    lineEdit()->blockSignals(false);
    setDate(date);
    const QString text = textFromDateTime(dateTime());
    // The line's text is rewritten only when it differs from the format's text for the date.
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
    // The arrows step the part the typing ended in.
    lineEdit()->setCursorPosition(partStartIn(text, part));
}

QValidator::State DateField::validate(QString& input, int& pos) const
{
    // While a date is being typed, the line takes no edits but ours.
    if (isTyping())
        return QValidator::Invalid;
    return QDateEdit::validate(input, pos);
}

// A whole typed date is taken before stepping; an incomplete one beeps and nothing is stepped.
// Stepping marks the date as confirmed.
void DateField::stepBy(int steps)
{
    if (typingGoesOn()) {
        const std::optional<QDate> typed = typedDate();
        if (!typed) {
            QApplication::beep();
            return;
        }
        endTyping(*typed);
    }
    // After a step, the next digit edits a part rather than restarting the whole date.
    m_fresh = false;
    QDateEdit::stepBy(steps);
    setConfirmed(true);
}

void DateField::focusInEvent(QFocusEvent* event)
{
    // Coming back from another window (the error box, a menu) is no entering: Escape must
    // still give back the date from before the changes.
    const bool returning =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    const bool typing = typingGoesOn();
    // Only a real entry records the date and confirmation that Escape restores. The record is
    // skipped while a refusal is under way, since the focus coming back then is no new entry.
    if (!m_refusing && !returning && !typing) {
        m_dateOnEnter = date();
        m_confirmedOnEnter = m_confirmed;
        m_fresh = true;
        m_clickEntered = event->reason() == Qt::MouseFocusReason;
    }
    QDateEdit::focusInEvent(event);
    // Puts the typed text and its cursor back after the base class has handled the focus.
    if (typing)
        showTyping();
}

void DateField::focusOutEvent(QFocusEvent* event)
{
    const bool passing =
        event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
    if (!typingGoesOn()) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    // Moving to a popup or another window keeps the typing. Any other leave ends it when it is a
    // whole date, and is refused otherwise.
    if (!passing) {
        if (const std::optional<QDate> typed = typedDate()) {
            endTyping(*typed);
            QDateEdit::focusOutEvent(event);
            return;
        }
    }
    // The typing stays as it is: only the line's cursor stops.
    QFocusEvent lineEvent(event->type(), event->reason());
    QCoreApplication::sendEvent(lineEdit(), &lineEvent);
    // Calls QWidget's handler in place of QDateEdit's, and the line gets its own focus-out so its
    // cursor stops.
    QWidget::focusOutEvent(event);
    if (!passing)
        refuseLeaving();
}

bool DateField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
        // The click that brought the focus in leaves the next digit starting the date afresh;
        // a click after it chooses a part.
        if (!m_clickEntered)
            m_fresh = false;
        m_clickEntered = false;
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    // Drops a typing that an outside date replaced, before the checks below read isTyping.
    typingGoesOn();
    const int key = event->key();
    // Escape is consumed only when there is something to undo; otherwise it goes on to the base
    // class like any other key.
    if (key == Qt::Key_Escape &&
        (isTyping() || date() != m_dateOnEnter || m_confirmed != m_confirmedOnEnter)) {
        endTyping(m_dateOnEnter);
        setConfirmed(m_confirmedOnEnter);
        m_fresh = true;
        event->accept();
        return;
    }
    if (isPageKey(event) && !mayLeave()) {
        refuseLeaving(); // the page would hide the field with the focus
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter checks the date as leaving would, and keeps the focus when it refuses.
        if (isTyping()) {
            const std::optional<QDate> typed = typedDate();
            if (!typed) {
                refuseLeaving();
                event->accept();
                return;
            }
            endTyping(*typed);
        }
        QDateEdit::keyPressEvent(event);
        return;
    }
    // A read-only field types nothing, but Escape, page keys and Enter above still apply.
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString text = event->text();
    if (isPlain(event) && text.size() == 1 && (isAsciiDigit(text[0]) || isSeparator(text[0]))) {
        typeChar(text[0]);
        event->accept();
        return;
    }
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && isPlain(event)) {
        erase(key == Qt::Key_Backspace);
        event->accept();
        return;
    }
    if (isTyping() && isPlain(event) &&
        (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End)) {
        moveCursor(key);
        event->accept();
        return;
    }
    // Modifier keys and Tab keep m_fresh set; any other key passed to the base class means the
    // next digit edits a part instead of restarting the date.
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        break;
    default:
        m_fresh = false;
        break;
    }
    QDateEdit::keyPressEvent(event);
}

} // namespace ui
