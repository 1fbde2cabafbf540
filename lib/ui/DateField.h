#pragma once

#include <QDateEdit>

#include <array>
#include <optional>

namespace ui {

// A date-only field shown in the system's short date format, changed with an up-down
// spinner; no calendar, no check box, so it always holds a date.
//
// Dates are typed as people write them: day, month and year, with or without "/", "-" or "."
// between them (25/12/1988, 25121988, 25-12-1988, 25.12.1988, 25/12/88). Typing after the focus
// came in (by Tab, Enter or a click anywhere in the field), or over a selection of more than
// one part, replaces the whole date from the day on; typing after a click or the arrow keys
// moved inside the field replaces the part under the cursor. A full part moves on to the next
// one, and a separator moves on without leaving the field. While a date is being typed the
// field shows the digits typed, with underscores for the missing ones, and holds the typed date
// as soon as it is whole and exists (else the date it had when the typing began).
//
// When the focus leaves, an incomplete date, a day that does not exist or a year out of range
// is refused as a phone field refuses: a beep, the standard error box naming the field, and the
// focus taken back. Escape gives back the date it had when the focus entered.
//
// The field also tells whether its date was given by the person: typed whole (even the very
// date it held) or stepped. A date set by the program leaves that as it was; the program sets
// it for a date that came from elsewhere.
class DateField : public QDateEdit {
    Q_OBJECT
  public:
    explicit DateField(QWidget* parent = nullptr);
    // The date as the system's short date format writes it.
    QString shortText() const;

    bool isConfirmed() const { return m_confirmed; }
    void setConfirmed(bool confirmed);

    // Whether a date is being typed (and the field shows the typing rather than its date).
    bool isTyping() const;
    // Whether the focus may leave: nothing is being typed, or what is typed is a date.
    bool mayLeave() const;
    // Refuses as leaving a wrong date does (beep, error box, focus kept here), for callers
    // that check before they move the focus.
    void refuseLeaving();

    // The year that two typed digits stand for: up to this year's last two digits in the 2000s,
    // above them in the 1900s.
    static int fullYear(int twoDigits, int thisYear);

    // Steps the part under the cursor; a whole typed date is taken first, an incomplete one
    // cannot be stepped.
    void stepBy(int steps) override;

  signals:
    // The check refused to let the focus go (after the error box).
    void inputRefused();
    void confirmedChanged(bool confirmed);

  protected:
    // Tab leaves the field, as in every other field of a form; the arrow keys and typing
    // move between day, month and year.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;

  private:
    enum class Part { Day, Month, Year };
    struct Typing {
        std::array<QString, 3> digits; // what each part holds, in the order the field shows them
        std::array<bool, 3> typed{};   // typed into: else the next digit replaces the part
        int part = 0;                  // the part under the cursor
        int offset = 0;                // the cursor's place among the part's digits
        bool advanced = false;         // moved on by a full part: a separator now only confirms it
        QDate before;                  // the date when the typing began
    };

    // The date that what is typed makes; nothing, with the reason in `problem`, when it is none.
    std::optional<QDate> typedDate(QString* problem = nullptr) const;
    QString leaveProblem() const;
    QString fieldName() const;
    void refuse();

    // Begins typing where the cursor or the selection is; true when that erased parts.
    bool startTyping();
    // Whether a typing is under way; drops one that a date set from outside replaced.
    bool typingGoesOn();
    // Takes a click or a selection made while typing into account; true when it erased parts.
    bool followCursor();
    void clearAll();
    void typeChar(QChar c);
    void typeDigit(QChar digit);
    void erase(bool backwards);
    void moveCursor(int key);
    void pasteText(const QString& text);
    // Holds the typed date when it is whole, else the date from before, and shows the typing.
    void showTyping();
    // Ends the typing and shows `date`.
    void endTyping(const QDate& date);
    int width(int index) const;
    int partStart(int index) const;
    // The part of a shown text that a position is in, and where a part starts.
    static int partAt(const QString& text, int position);
    static int partStartIn(const QString& text, int part);

    std::array<Part, 3> m_order{Part::Day, Part::Month, Part::Year};
    QChar m_separator = QLatin1Char('/');
    std::optional<Typing> m_typing;
    QString m_shown; // the text the typing shows; anything else means someone set a date
    int m_shownCursor = 0;
    QDate m_dateOnEnter;
    bool m_confirmedOnEnter = false;
    bool m_confirmed = false;
    bool m_fresh = false;        // the next digit starts the whole date afresh
    bool m_clickEntered = false; // the focus came with the click that the line is about to see
    bool m_refusing = false;
};

} // namespace ui
