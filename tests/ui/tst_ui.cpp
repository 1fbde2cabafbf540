// The platform layer's entry controls and dialogs, driven as a user drives them.
#include "ui/Application.h"
#include "ui/BalloonHint.h"
#include "ui/ColourBox.h"
#include "ui/DateField.h"
#include "ui/Dialogs.h"
#include "ui/Glyphs.h"
#include "ui/Look.h"
#include "ui/OpenFileDialog.h"
#include "ui/PhoneEdit.h"
#include "ui/SentenceBox.h"
#include "ui/Skin.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using ui::PhoneEdit;

namespace {

// Types into the focused widget: '>' is the right arrow, '<' backspace, anything else itself.
void type(QWidget* w, const QString& keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('>'))
            QTest::keyClick(w, Qt::Key_Right);
        else if (c == QLatin1Char('<'))
            QTest::keyClick(w, Qt::Key_Backspace);
        else
            QTest::keyClicks(w, QString(c));
    }
}

// A window with a phone field and a plain field after it, and every dialog recorded.
struct PhoneWindow {
    // The window owns both fields: the layout built on it in the constructor reparents them into
    // it, so they are deleted with it and need no delete of their own.
    QWidget window;
    PhoneEdit* phone = new PhoneEdit;
    QLineEdit* next = new QLineEdit;
    // Every dialog the hook catches, in the order asked for. leave() and the tests count these
    // entries to tell a refusal from a free exit, and read their style, caption and text.
    QList<ui::DialogRequest> dialogs;

    // Builds the row, routes every dialog into the record, then shows the window and makes it
    // active. Focus only lands on widgets of the active window, so without the last two steps
    // enter() would wait in vain.
    PhoneWindow()
    {
        auto* row = new QHBoxLayout(&window);
        row->addWidget(phone);
        row->addWidget(next);
        // Answering Ok at once keeps a refusal box from blocking the test in a modal loop. The
        // lambda captures this, so the destructor clears the hook before the window goes; a later
        // dialog would otherwise write into freed memory.
        ui::setDialogHook([this](const ui::DialogRequest& r) {
            dialogs << r;
            return ui::DialogButton::Ok;
        });
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Clearing the hook here also gives any later test the real dialogs back, instead of a record
    // nobody reads.
    ~PhoneWindow() { ui::setDialogHook({}); }

    // Focus comes in with a mouse reason. home(false) then moves the cursor to the first position
    // without selecting, so the typed keys start at the area code whatever the focus-in did with
    // the cursor. Returns false when focus has not arrived within qWaitFor's default timeout.
    bool enter()
    {
        phone->setFocus(Qt::MouseFocusReason);
        phone->home(false);
        return QTest::qWaitFor([this] { return phone->hasFocus(); });
    }
    // Presses Tab and lets the field's check run; true when it took the focus back.
    bool leave()
    {
        // The count is taken before Tab, so only a box raised by this very attempt makes the
        // result true.
        const qsizetype before = dialogs.size();
        QTest::keyClick(phone, Qt::Key_Tab);
        // A short wait lets the refusal and the focus change that come after the key be processed
        // before focus is read.
        QTest::qWait(20);
        // Both must hold. A box with the focus gone, or the focus kept with no box, does not count
        // as a refusal, so a field that merely ignores Tab shows up as false.
        return dialogs.size() > before && phone->hasFocus();
    }
};

// A window with a labelled date field and a plain field after it, and every dialog recorded.
struct DateWindow {
    // The label carries the field's name; the refusal texts expected further down quote it as
    // "Nascimento".
    QWidget window;
    QLabel* label = new QLabel(QStringLiteral("Nascimento"));
    ui::DateField* date = new ui::DateField;
    QLineEdit* next = new QLineEdit;
    QList<ui::DialogRequest> dialogs;

    // The label is made the date field's buddy. The field starts on a known date, 01/01/1985, so
    // Escape has something to give back and Up has a day to step from.
    DateWindow()
    {
        auto* row = new QHBoxLayout(&window);
        row->addWidget(label);
        row->addWidget(date);
        row->addWidget(next);
        label->setBuddy(date);
        // This starting date is what Escape must restore in the refusal tests, and it is what Up
        // steps to 02/01/1985 in the data rows.
        date->setDate(QDate(1985, 1, 1));
        ui::setDialogHook([this](const ui::DialogRequest& r) {
            dialogs << r;
            return ui::DialogButton::Ok;
        });
        window.show();
        QApplication::setActiveWindow(&window);
    }
    ~DateWindow() { ui::setDialogHook({}); }

    // Where a click puts the cursor before the shown text's character `character`.
    QPoint at(int character) const
    {
        // Scans pixel columns from the left at mid height and returns the first x whose cursor
        // position reaches `character`. In "01/01/1985", the default 8 lands between the year's
        // "9" and "8". If no column reaches it, the last column stands in, which puts the cursor
        // at the end of the text.
        QLineEdit* line = date->findChild<QLineEdit*>();
        for (int x = 0; x < line->width(); ++x)
            if (line->cursorPositionAt(QPoint(x, line->height() / 2)) >= character)
                return {x, line->height() / 2};
        return {line->width() - 1, line->height() / 2};
    }
    // Brings the focus in as `how` says: "tab" from the field before, "click" at a character
    // of the text, "select" a click in the year then every character selected.
    bool enter(const QString& how, int character = 8)
    {
        // Each way first puts focus on the field after the date, so the date field always gets a
        // real focus-in with the reason being tested, as when a person comes from elsewhere.
        QLineEdit* line = date->findChild<QLineEdit*>();
        // From the field after it, as a person comes from another field.
        next->setFocus(Qt::OtherFocusReason);
        // Without this wait, the date could still hold focus from an earlier step, and no new
        // focus-in would happen.
        if (!QTest::qWaitFor([this] { return next->hasFocus(); }))
            return false;
        // "tab" only sets focus with TabFocusReason. Every other value of `how` clicks: "select"
        // always at character 8 and then Ctrl+A, and anything else at `character`.
        if (how == QLatin1String("tab")) {
            date->setFocus(Qt::TabFocusReason);
        } else {
            QTest::mouseClick(line, Qt::LeftButton, {}, at(how == QLatin1String("select") ? 8 : character));
            if (how == QLatin1String("select"))
                QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        }
        // True once the date field holds focus, so the caller can fail before typing into the
        // wrong widget.
        return QTest::qWaitFor([this] { return date->hasFocus(); });
    }
    // Types: '<' Backspace, '~' Delete, '^' Home, '!' Left, '>' Right, '+' Up, anything else
    // itself.
    void type(const QString& keys)
    {
        // Each character maps to a key or to 0. Key 0 means ordinary text, sent through keyClicks
        // so the character reaches the field as typed text and not as a key code.
        for (const QChar c : keys) {
            const int key = c == QLatin1Char('<')   ? Qt::Key_Backspace
                            : c == QLatin1Char('~') ? Qt::Key_Delete
                            : c == QLatin1Char('^') ? Qt::Key_Home
                            : c == QLatin1Char('!') ? Qt::Key_Left
                            : c == QLatin1Char('>') ? Qt::Key_Right
                            : c == QLatin1Char('+') ? Qt::Key_Up
                                                    : 0;
            // The special characters stand for keys that have no text of their own; for example,
            // "25/12/1989<8" types the date, takes the 9 off with Backspace and types 8.
            if (key)
                QTest::keyClick(date, Qt::Key(key));
            else
                QTest::keyClicks(date, QString(c));
        }
    }
    // Presses Tab and lets the field's check run; true when it took the focus back.
    bool leave()
    {
        // Same snapshot-then-Tab check as the phone window: true only when this Tab raised a new
        // box and the date field kept focus.
        const qsizetype before = dialogs.size();
        QTest::keyClick(date, Qt::Key_Tab);
        // Twenty milliseconds let the field's check and any focus change run before focus is read.
        QTest::qWait(20);
        return dialogs.size() > before && date->hasFocus();
    }
};

} // namespace

// Runs under ui::Application, built in main, so the application-wide style and failure handling
// the tests rely on are in place.
class TestUi : public QObject {
    Q_OBJECT
  private slots:
    // Sets up state shared by every test below.
    void initTestCase()
    {
        // The date tests compare the field's text with QLocale().toString(date, ShortFormat), and
        // the refusal texts write dates as 31/02/1990. Both depend on this locale being the
        // default.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Refusal and failure boxes carry this as their caption; the phone refusal and the
        // escaped-failure tests check for it.
        ui::Application::setTitle(QStringLiteral("Sovranel 3.1"));
    }

    // Each value is the field's fixed-width text: "(", two area digits, ")", four digits, "-",
    // four digits, 13 characters in all, with a blank for every empty position. '>' moves past a
    // position without filling it, so ">>>32345678" leaves both area positions blank. Letters,
    // signs and blanks are dropped as typed.
    void phoneValueAsTyped_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("value");
        QTest::newRow("an untouched field reads blanks and literals") << ""
                                                                      << "(  )    -    ";
        QTest::newRow("a whole number reads with its area code") << "1132345678"
                                                                 << "(11)3234-5678";
        QTest::newRow("eight digits alone leave two blanks for the area code") << ">>>32345678"
                                                                               << "(  )3234-5678";
        QTest::newRow("a one-digit area code reads with a leading blank") << "1>32345678"
                                                                          << "( 1)3234-5678";
        QTest::newRow("a digit in the second area position reads the same") << ">>132345678"
                                                                            << "( 1)3234-5678";
        QTest::newRow("letters and signs are not taken") << "a1b1x3234 y5678"
                                                         << "(11)3234-5678";
        QTest::newRow("a digit typed and deleted reads blank again") << "1<"
                                                                     << "(  )    -    ";
        QTest::newRow("a short number keeps its blanks at the end") << "11323456"
                                                                    << "(11)3234-56  ";
        QTest::newRow("digits deleted from the end read as blanks around the dash") << "1132345678<<<<<"
                                                                                    << "(11)323 -    ";
    }
    // Types the keys into a focused field, then checks both the text and its width.
    void phoneValueAsTyped()
    {
        QFETCH(QString, keys);
        QFETCH(QString, value);
        PhoneWindow w;
        QVERIFY(w.enter());
        type(w.phone, keys);
        QCOMPARE(w.phone->value(), value);
        // The width stays PhoneEdit::kLength whatever was typed, so blanks take up the empty
        // positions instead of the text shrinking.
        QCOMPARE(w.phone->value().size(), PhoneEdit::kLength);

        // The same value written by the program reads back unchanged and is no user change.
        PhoneEdit copy;
        // A second field set by the program must read back the same 13 characters. Its change flag
        // must stay off, since only typing counts as a change.
        copy.setValue(value);
        QCOMPARE(copy.value(), value);
        QVERIFY(!copy.isChanged());
    }

    // Each of the three ways of coming in is paired with five ways of writing the same day, giving
    // 15 rows that must all land on 25/12/1988. The rows after them cover the two-digit year rule
    // and editing keys. '<' is Backspace, '~' Delete, '^' Home, '>' Right and '+' Up, as
    // DateWindow::type maps them.
    void dateTakesWhatIsTypedAsPeopleWriteIt_data()
    {
        QTest::addColumn<QString>("how"); // how the focus came in
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("date");
        const QDate christmas(1988, 12, 25);
        for (const char* how : {"tab", "click", "select"})
            for (const char* keys : {"25/12/1988", "25121988", "25-12-1988", "25.12.1988", "25/12/88"})
                QTest::addRow("%s, then %s", how, keys) << how << keys << christmas;
        // The century of a two-digit year depends on the current year. With n the last two digits
        // of this year, "n" must give 2000+n and "n+1" must give 1900+n+1; the rows are built from
        // n so they hold in any year.
        const int thisYear = QDate::currentDate().year();
        const int lastTwo = thisYear % 100;
        QTest::newRow("a two-digit year up to this year's is of the 2000s")
            << "tab" << QStringLiteral("01/02/%1").arg(lastTwo, 2, 10, QLatin1Char('0'))
            << QDate(2000 + lastTwo, 2, 1);
        QTest::newRow("a two-digit year after this year's is of the 1900s")
            << "tab" << QStringLiteral("01/02/%1").arg(lastTwo + 1, 2, 10, QLatin1Char('0'))
            << QDate(1900 + lastTwo + 1, 2, 1);
        QTest::newRow("one-digit day and month") << "tab"
                                                 << "5/3/1990" << QDate(1990, 3, 5);
        // The click position rides in the `how` column as "click" followed by a character index.
        // "click0" clicks before the day's first digit, and "click10" after the year's last.
        QTest::newRow("a click at the start of the day") << "click0"
                                                         << "25/12/1988" << christmas;
        QTest::newRow("a click at the end of the year") << "click10"
                                                        << "25/12/1988" << christmas;
        // "25/12/1989<8" takes the 9 off with Backspace and types 8, so only the year's last digit
        // changes.
        QTest::newRow("Backspace takes the year's last digit") << "tab"
                                                               << "25/12/1989<8" << christmas;
        QTest::newRow("Backspace at a part's start takes the digit before it") << "tab"
                                                                               << "26<5/12/1988" << christmas;
        QTest::newRow("Backspace in the month") << "tab"
                                                << "25/13<2/1988" << christmas;
        // "^~2" goes Home, deletes the 3 of the day and types 2, so "35" becomes "25".
        QTest::newRow("Delete takes the digit after the cursor") << "tab"
                                                                 << "35/12/1988^~2" << christmas;
        QTest::newRow("moving back into the day and typing over it") << "tab"
                                                                     << "24/12/1988^>~5" << christmas;
        // The slash after a full year must neither move the focus nor change the date; the test
        // function checks that focus stays.
        QTest::newRow("a separator after a full year stays in the field") << "tab"
                                                                          << "25/12/1988/" << christmas;
        // With nothing typed, Up steps the day of the starting date, 01/01/1985, to the 2nd. After
        // a typed date Up steps the year, unless Home moved back into the day.
        QTest::newRow("Up steps the day as before") << "tab"
                                                    << "+" << QDate(1985, 1, 2);
        QTest::newRow("Up after a typed date steps its year") << "tab"
                                                              << "25/12/1987+" << christmas;
        QTest::newRow("Up after a typed date and Home steps its day") << "tab"
                                                                      << "24/12/1988^+" << christmas;
    }
    // Drives one row: enter, type, then try to leave.
    void dateTakesWhatIsTypedAsPeopleWriteIt()
    {
        QFETCH(QString, how);
        QFETCH(QString, keys);
        QFETCH(QDate, date);
        DateWindow w;
        // For a `how` such as "click10", the digits after "click" become the click position (10).
        // Plain "click", "tab" and "select" fall back to character 8, inside the year.
        const int character =
            how.startsWith(QLatin1String("click")) && how.size() > 5 ? how.mid(5).toInt() : 8;
        // Only the word goes to enter(): "click10" is cut to "click", while "tab" and "select"
        // pass whole.
        QVERIFY(w.enter(how.left(how.startsWith(QLatin1String("click")) ? 5 : how.size()), character));
        w.type(keys);
        QVERIFY(w.date->hasFocus()); // no separator ever left the field
        // Leaving must not be refused and must raise no box. The shown text must be the locale's
        // short form of the date, so "25121988" and "25.12.1988" both end up written with slashes.
        QVERIFY(!w.leave());
        QVERIFY(w.dialogs.isEmpty());
        QCOMPARE(w.date->date(), date);
        QCOMPARE(w.date->text(), QLocale().toString(date, QLocale::ShortFormat));
        // The next field staying empty shows that no typed character, separators included, spilled
        // over into it.
        QVERIFY(w.next->text().isEmpty());
    }

    // A click in the year after coming in by Tab: the four digits typed then replace only the
    // year, while day and month stay 01/01 from the starting date.
    void dateTypedPartAfterASecondClickReplacesThatPart()
    {
        DateWindow w;
        QVERIFY(w.enter(QStringLiteral("tab")));
        QTest::mouseClick(w.date->findChild<QLineEdit*>(), Qt::LeftButton, {}, w.at(8));
        w.type(QStringLiteral("1990"));
        QVERIFY(!w.leave());
        QCOMPARE(w.date->date(), QDate(1990, 1, 1));
    }

    // Each row types something that is not a whole, real date and gives the exact refusal box
    // text. Every text ends with the same note on Escape.
    void dateRefusesToLeaveWhatIsNoDate_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("refusal");
        const QString esc = QStringLiteral(" A tecla Esc desfaz as alterações.");
        const QString incomplete =
            QStringLiteral(
                "A data em \"Nascimento\" está incompleta: digite o dia, o mês e o ano, como 25/12/1988.") +
            esc;
        QTest::newRow("day and month") << "25/12" << incomplete;
        QTest::newRow("day and month without separators") << "2512" << incomplete;
        QTest::newRow("a three-digit year") << "25/12/198" << incomplete;
        // Home, two Backspaces and two Deletes: the Deletes take the day's two digits away, so the
        // date is no longer whole.
        QTest::newRow("a part erased") << "25/12/1988^<<~~" << incomplete;
        QTest::newRow("31 February")
            << "31/02/1990"
            << QStringLiteral("A data 31/02/1990 em \"Nascimento\" não existe: confira o dia e o mês.") + esc;
        // 1900 is divisible by 100 but not by 400, so it has no 29 February. "29021900" without
        // separators is read as day, month and year.
        QTest::newRow("29 February of 1900, no leap year")
            << "29021900"
            << QStringLiteral("A data 29/02/1900 em \"Nascimento\" não existe: confira o dia e o mês.") + esc;
        QTest::newRow("month 13")
            << "01/13/1990"
            << QStringLiteral("A data 01/13/1990 em \"Nascimento\" não existe: confira o dia e o mês.") + esc;
        // Years outside 1900 to 9999 get their own text instead of the one for dates that do not
        // exist.
        QTest::newRow("a year before 1900")
            << "01/01/1899"
            << QStringLiteral("O ano em \"Nascimento\" precisa estar entre 1900 e 9999.") + esc;
    }
    // Checks the refusal itself, then what Return and Escape do afterwards.
    void dateRefusesToLeaveWhatIsNoDate()
    {
        QFETCH(QString, keys);
        QFETCH(QString, refusal);
        DateWindow w;
        QVERIFY(w.enter(QStringLiteral("tab")));
        w.type(keys);
        // The first Tab is refused with exactly one box, in the error style and with the row's
        // text.
        QVERIFY(w.leave());
        QCOMPARE(w.dialogs.size(), 1);
        QCOMPARE(w.dialogs.first().style, ui::DialogRequest::Style::Error);
        QCOMPARE(w.dialogs.first().text, refusal);
        // Enter is refused too, and the typing stays as it was.
        const QString shown = w.date->text();
        // Return is refused as well. QTRY_COMPARE waits, since the second box may come only after
        // the key has been processed; the text must still be what was typed.
        QTest::keyClick(w.date, Qt::Key_Return);
        QTRY_COMPARE(w.dialogs.size(), 2);
        QVERIFY(w.date->hasFocus());
        QCOMPARE(w.date->text(), shown);
        // Escape gives back the date from before the typing, and the field may be left.
        QTest::keyClick(w.date, Qt::Key_Escape);
        QCOMPARE(w.date->date(), QDate(1985, 1, 1));
        QCOMPARE(w.date->text(), QStringLiteral("01/01/1985"));
        // Now leaving needs no box, so the count stays at 2, and focus moves on to the next field.
        QVERIFY(!w.leave());
        QCOMPARE(w.dialogs.size(), 2);
        QTRY_VERIFY(w.next->hasFocus());
    }

    // The field holds the typed date as soon as it is whole, before leaving. Up then changes it
    // again. Escape must still go back past both to the date from when the focus came in.
    void dateEscapeGivesBackTheDateOnEntering()
    {
        DateWindow w;
        QVERIFY(w.enter(QStringLiteral("tab")));
        w.type(QStringLiteral("25/12/1988"));
        QCOMPARE(w.date->date(), QDate(1988, 12, 25)); // held as soon as it is whole
        QTest::keyClick(w.date, Qt::Key_Up);
        QTest::keyClick(w.date, Qt::Key_Escape);
        QCOMPARE(w.date->date(), QDate(1985, 1, 1));
        QCOMPARE(w.date->text(), QStringLiteral("01/01/1985"));
    }

    // A date counts as confirmed only after the person typed a whole date or stepped one. Typing
    // the very same date again confirms it too, while passing through, half a date, or a date
    // taken back by Escape does not.
    void dateIsConfirmedOnlyByThePerson_data()
    {
        QTest::addColumn<QString>("keys"); // typed after coming in by Tab; '#' is Escape
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("passing through") << "" << false;
        QTest::newRow("the very same date typed again") << "01/01/1985" << true;
        QTest::newRow("another date") << "25/12/1988" << true;
        QTest::newRow("stepped") << "+" << true;
        QTest::newRow("half a date") << "25/1" << false;
        QTest::newRow("typed, then taken back by Escape") << "25/12/1988#" << false;
    }
    // Runs one row and checks both the confirmed mark and the signal that announces it.
    void dateIsConfirmedOnlyByThePerson()
    {
        QFETCH(QString, keys);
        QFETCH(bool, confirmed);
        DateWindow w;
        // The date is set by the program right before the check, so any confirmation must come
        // from the keys typed next.
        w.date->setDate(QDate(1985, 1, 1));
        QVERIFY(!w.date->isConfirmed()); // a date the program sets is none of the person's
        QSignalSpy told(w.date, &ui::DateField::confirmedChanged);
        QVERIFY(w.enter(QStringLiteral("tab")));
        // With no '#', indexOf gives -1, and QString::left(-1) returns the whole string, so every
        // key is typed and Escape is never pressed.
        const qsizetype escape = keys.indexOf(u'#');
        w.type(keys.left(escape));
        if (escape >= 0)
            QTest::keyClick(w.date, Qt::Key_Escape);
        QCOMPARE(w.date->isConfirmed(), confirmed);
        // The last value signalled must match the mark. When nothing was signalled the expression
        // is false, which only a row expecting "not confirmed" accepts.
        QCOMPARE(!told.isEmpty() && told.last().at(0).toBool(), confirmed);
        // Set from elsewhere, the mark stays what the program says.
        w.date->setConfirmed(true);
        w.date->setDate(QDate(2000, 2, 29));
        QVERIFY(w.date->isConfirmed());
    }

    // The shown text marks each empty position with an underscore, while value() reports blanks;
    // both are 13 characters wide.
    void phoneShowsUnderscoresInEmptyPositions()
    {
        PhoneEdit phone;
        QCOMPARE(phone.displayText(), QStringLiteral("(__)____-____"));
        QCOMPARE(phone.value(), PhoneEdit::emptyValue());
    }

    // Whether leaving after these keys is refused. An untouched field leaves, and so does a whole
    // number with or without area code. A field changed and left incomplete, even back to all
    // blanks as with "1<", is refused.
    void phoneRefusesToLeaveChangedAndIncomplete_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("refused");
        QTest::newRow("an untouched field leaves freely") << "" << false;
        QTest::newRow("a whole number leaves freely") << "1132345678" << false;
        QTest::newRow("eight digits without area code leave freely") << ">>>32345678" << false;
        QTest::newRow("a digit typed and deleted is refused") << "1<" << true;
        QTest::newRow("a number one digit short is refused") << "113234567" << true;
        QTest::newRow("an area code alone is refused") << "11" << true;
    }
    // On a refusal, checks every part of the single box, then tries again.
    void phoneRefusesToLeaveChangedAndIncomplete()
    {
        QFETCH(QString, keys);
        QFETCH(bool, refused);
        PhoneWindow w;
        QVERIFY(w.enter());
        type(w.phone, keys);
        // The free rows must raise no box and let the focus reach the next field. QTRY_VERIFY
        // waits for that move.
        QCOMPARE(w.leave(), refused);
        if (!refused) {
            QVERIFY(w.dialogs.isEmpty());
            QTRY_VERIFY(w.next->hasFocus());
            return;
        }
        QCOMPARE(w.dialogs.size(), 1);
        const ui::DialogRequest& box = w.dialogs.first();
        QCOMPARE(box.style, ui::DialogRequest::Style::Error);
        // The caption is the title set in initTestCase, and the text is a fixed sentence whatever
        // was typed.
        QCOMPARE(box.caption, QStringLiteral("Sovranel 3.1"));
        QCOMPARE(box.text, QStringLiteral("Invalid input value.  Use escape key to abandon changes."));
        // Only the Ok button is offered, and the box carries an icon.
        QCOMPARE(box.buttons, int(ui::DialogButton::Ok));
        QVERIFY(box.icon);
        // Refused again on every try, until it is complete or abandoned.
        QVERIFY(w.leave());
        QCOMPARE(w.dialogs.size(), 2);
    }

    // Two visits to the field. The first types `firstVisit` and must leave freely. The second
    // types `secondVisit`, then Escape must give back `value`, the text held when that second
    // visit began. `refusedFirst` says whether a refused Tab comes before Escape, checking that
    // Escape still works after a refusal box.
    void phoneEscapeGivesBackTheTextOnEntering_data()
    {
        QTest::addColumn<QString>("firstVisit");
        QTest::addColumn<QString>("secondVisit");
        QTest::addColumn<bool>("refusedFirst");
        QTest::addColumn<QString>("value");
        QTest::newRow("a digit typed into an untouched field, refused, then abandoned")
            << ""
            << "1" << true << "(  )    -    ";
        QTest::newRow("a number with a digit deleted, refused, then abandoned")
            << "1132345678"
            << "<" << true << "(11)3234-5678";
        QTest::newRow("a number without area code with a digit deleted, then abandoned")
            << ">>>32345678"
            << "<" << true << "(  )3234-5678";
        QTest::newRow("a whole number typed over another, abandoned before leaving")
            << "1132345678"
            << "2199998888" << false << "(11)3234-5678";
        QTest::newRow("a landline grown into a mobile, abandoned before leaving")
            << "1132345678"
            << "9" << false << "(11)3234-5678";
        QTest::newRow("a mobile typed over a landline, abandoned before leaving")
            << "1132345678"
            << "21999998888" << false << "(11)3234-5678";
        QTest::newRow("a mobile cut short, refused, then abandoned") << "21999998888"
                                                                     << "<<" << true << "(21)99999-8888";
    }
    // Runs one row and checks that Escape undoes the second visit.
    void phoneEscapeGivesBackTheTextOnEntering()
    {
        QFETCH(QString, firstVisit);
        QFETCH(QString, secondVisit);
        QFETCH(bool, refusedFirst);
        QFETCH(QString, value);
        PhoneWindow w;
        QVERIFY(w.enter());
        type(w.phone, firstVisit);
        QVERIFY(!w.leave());
        QVERIFY(w.enter());
        // A second visit of ten or more characters is a whole new number, so everything is
        // selected first and typed over. Shorter ones, such as "<" or "9", work at the end of what
        // the first visit left.
        if (secondVisit.size() >= 10)
            w.phone->selectAll();
        else
            w.phone->end(false);
        type(w.phone, secondVisit);
        // Only rows whose second visit leaves an incomplete number try to leave first; they must
        // be refused.
        if (refusedFirst)
            QVERIFY(w.leave());
        QTest::keyClick(w.phone, Qt::Key_Escape);
        QCOMPARE(w.phone->value(), value);
        // After Escape, the field counts as unchanged and reads as on entering. So leaving raises
        // no new box, and focus reaches the next field.
        QVERIFY(!w.phone->isChanged());
        const qsizetype boxes = w.dialogs.size();
        QVERIFY(!w.leave());
        QCOMPARE(w.dialogs.size(), boxes);
        QTRY_VERIFY(w.next->hasFocus());
    }

    // How the field lays out digits. Ten digits with an area code make a landline "(11)3256-4789",
    // and eleven make a mobile with a five-digit first group. Without an area code, eight or nine
    // digits past it do the same. Pastes are reduced to their digits, with a +55 or a leading
    // long-distance 0 taken off. `refusal` is the expected box text, empty when leaving is free.
    void phoneTakesLandlinesAndMobiles_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("paste");   // with Ctrl+V after the keys
        QTest::addColumn<QString>("value");   // once the focus tried to leave
        QTest::addColumn<QString>("refusal"); // the error box, empty when it may leave
        // The incomplete-number text is the field's message with a full stop, since error boxes
        // end their text in one.
        const QString incomplete = PhoneEdit::invalidInputMessage() + QLatin1Char('.');
        const auto unknown = [](const char* area) { return PhoneEdit::unknownAreaCodeMessage(area); };

        QTest::newRow("ten digits with the area code are a landline") << "1132564789"
                                                                      << ""
                                                                      << "(11)3256-4789"
                                                                      << "";
        QTest::newRow("eleven digits with the area code turn into a mobile") << "21999998888"
                                                                             << ""
                                                                             << "(21)99999-8888"
                                                                             << "";
        QTest::newRow("eight digits past the area code are a landline") << ">>>32564789"
                                                                        << ""
                                                                        << "(  )3256-4789"
                                                                        << "";
        QTest::newRow("nine digits past the area code are a mobile") << ">>>999998888"
                                                                     << ""
                                                                     << "(  )99999-8888"
                                                                     << "";
        QTest::newRow("seven digits past the area code are incomplete") << ">>>3256478"
                                                                        << ""
                                                                        << "(  )3256-478 " << incomplete;
        // Twelve digits: after the eleven of a mobile there is no room, so the last 7 is dropped.
        QTest::newRow("a tenth digit after the area code finds no room") << "219999988887"
                                                                         << ""
                                                                         << "(21)99999-8888"
                                                                         << "";
        QTest::newRow("an old eight-digit number starting with 9 stays a landline") << "1198765432"
                                                                                    << ""
                                                                                    << "(11)9876-5432"
                                                                                    << "";
        // Deleting the last digit of "(21)99999-8888" leaves ten digits, which are laid out again
        // as the landline "(21)9999-9888".
        QTest::newRow("a mobile's last digit deleted is a landline again") << "21999998888<"
                                                                           << ""
                                                                           << "(21)9999-9888"
                                                                           << "";
        // Nine Backspaces take off every digit after the area code, leaving "(21)" followed by
        // blanks, which is incomplete.
        QTest::newRow("a mobile's digits all deleted are incomplete") << "21999998888<<<<<<<<<"
                                                                      << ""
                                                                      << "(21)    -    " << incomplete;
        QTest::newRow("an area code that does not exist is refused") << "2032564789"
                                                                     << ""
                                                                     << "(20)3256-4789" << unknown("20");
        QTest::newRow("area code 00 is refused") << "0032564789"
                                                 << ""
                                                 << "(00)3256-4789" << unknown("00");
        // "1>" fills only the first area position, giving area code "1", which is refused as
        // unknown on leaving.
        QTest::newRow("a one-digit area code is refused") << "1>32564789"
                                                          << ""
                                                          << "( 1)3256-4789" << unknown("1");
        QTest::newRow("a pasted mobile with a blank after the area code") << ""
                                                                          << "(21) 99999-8888"
                                                                          << "(21)99999-8888"
                                                                          << "";
        QTest::newRow("a pasted mobile in groups") << ""
                                                   << "21 99999 8888"
                                                   << "(21)99999-8888"
                                                   << "";
        QTest::newRow("a pasted mobile with the country code") << ""
                                                               << "+55 21 99999-8888"
                                                               << "(21)99999-8888"
                                                               << "";
        QTest::newRow("a pasted landline with the long-distance prefix") << ""
                                                                         << "(011) 3256-4789"
                                                                         << "(11)3256-4789"
                                                                         << "";
        // A pasted number without area code keeps the "11" typed before it, instead of clearing
        // it.
        QTest::newRow("a pasted number without area code keeps the one typed") << "11"
                                                                               << "3256-4789"
                                                                               << "(11)3256-4789"
                                                                               << "";
        QTest::newRow("a pasted mobile replaces a typed landline") << "1132564789"
                                                                   << "(21)99999-8888"
                                                                   << "(21)99999-8888"
                                                                   << "";
        QTest::newRow("a paste with words in it gives its digits as typed") << ""
                                                                            << "tel. 11 3256-4789"
                                                                            << "(11)3256-4789"
                                                                            << "";
        QTest::newRow("a pasted number with an unknown area code is refused on leaving")
            << ""
            << "(20) 3256-4789"
            << "(20)3256-4789" << unknown("20");
    }
    // Types, optionally pastes, then tries to leave and checks value, kind and box.
    void phoneTakesLandlinesAndMobiles()
    {
        QFETCH(QString, keys);
        QFETCH(QString, paste);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        PhoneWindow w;
        QVERIFY(w.enter());
        type(w.phone, keys);
        if (!paste.isEmpty()) {
            // The paste goes through the real clipboard and Ctrl+V, so the field's handling of a
            // keyboard paste is what is tested.
            QGuiApplication::clipboard()->setText(paste);
            QTest::keyClick(w.phone, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(w.leave(), !refusal.isEmpty());
        QCOMPARE(w.phone->value(), value);
        // A value is a mobile exactly when it has the mobile width, PhoneEdit::kMobileLength:
        // "(21)99999-8888" is 14 characters, against 13 for a landline.
        QCOMPARE(w.phone->isMobile(), value.size() == PhoneEdit::kMobileLength);
        if (refusal.isEmpty()) {
            QVERIFY(w.dialogs.isEmpty());
            QTRY_VERIFY(w.next->hasFocus());
        } else {
            QCOMPARE(w.dialogs.size(), 1);
            QCOMPARE(w.dialogs.first().style, ui::DialogRequest::Style::Error);
            QCOMPARE(w.dialogs.first().text, refusal);
        }
        // What the field holds reads back the same when the program sets it.
        PhoneEdit copy;
        // Whatever the field ended with, refused or not, a program-set copy must read it back
        // unchanged.
        copy.setValue(value);
        QCOMPARE(copy.value(), value);
    }

    // With the cursor at 5 in "(21)99999-8888", Delete removes the second 9 and leaves a blank in
    // the mobile's first group. Leaving closes the gap: the ten digits left become the landline
    // "(21)9999-8888".
    void phoneGapInAMobileClosesOnLeaving()
    {
        PhoneWindow w;
        QVERIFY(w.enter());
        type(w.phone, QStringLiteral("21999998888"));
        w.phone->setCursorPosition(5);
        QTest::keyClick(w.phone, Qt::Key_Delete);
        QCOMPARE(w.phone->value(), QStringLiteral("(21)9 999-8888"));
        QVERIFY(!w.leave());
        QCOMPARE(w.phone->value(), QStringLiteral("(21)9999-8888"));
        QVERIFY(!w.phone->isMobile());
    }

    // The context menu runs its own event loop until closed, so the check is scheduled beforehand.
    // The zero timer fires inside that loop, finds the open popup, triggers the entry whose text
    // ends in "\tCtrl+V", and closes the menu so the send below returns.
    void phonePastesThroughItsMenuAsThroughTheKeyboard()
    {
        PhoneWindow w;
        QVERIFY(w.enter());
        QGuiApplication::clipboard()->setText(QStringLiteral("+55 21 99999-8888"));
        bool pasted = false;
        QTimer::singleShot(0, [&] {
            // Every action's name and text goes to the debug output, which helps when no entry
            // matches.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu)
                for (auto* a : menu->actions())
                    qDebug() << a->objectName() << a->text();
            // With no popup open, the list is empty, `pasted` stays false and the test fails on
            // the check below.
            for (QAction* a : menu ? menu->actions() : QList<QAction*>())
                if (a->text().endsWith(QLatin1String("\tCtrl+V"))) {
                    a->trigger();
                    pasted = true;
                }
            if (menu)
                menu->close();
        });
        // A mouse-reason context menu event at (5, 5) inside the field, with its global position
        // worked out from the same point.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), w.phone->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(w.phone, &event);
        QVERIFY(pasted);
        QCOMPARE(w.phone->value(), QStringLiteral("(21)99999-8888"));
        // A paste from the menu counts as the person's change, like one from the keyboard.
        QVERIFY(w.phone->isChanged());
    }

    // normalise() takes text written anywhere and gives the field's value, or nothing when it is
    // no phone number. Blank text and the untouched field both give the all-blanks value, not
    // nothing.
    void phoneNormalisesWrittenNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value"); // empty: not a phone number
        const QString none;
        QTest::newRow("a mobile's digits") << "21999998888"
                                           << "(21)99999-8888";
        QTest::newRow("a landline's digits") << "1132564789"
                                             << "(11)3256-4789";
        QTest::newRow("a mobile as shown") << "(21)99999-8888"
                                           << "(21)99999-8888";
        QTest::newRow("a landline as shown without area code") << "(  )3256-4789"
                                                               << "(  )3256-4789";
        QTest::newRow("eight digits alone") << "32564789"
                                            << "(  )3256-4789";
        QTest::newRow("the country code without a plus") << "55 11 3256 4789"
                                                         << "(11)3256-4789";
        QTest::newRow("nothing") << ""
                                 << "(  )    -    ";
        QTest::newRow("the untouched field") << "(  )    -    "
                                             << "(  )    -    ";
        QTest::newRow("letters") << "11 abc" << none;
        QTest::newRow("too few digits") << "113256" << none;
        QTest::newRow("too many digits") << "219999988887" << none;
        QTest::newRow("an incomplete number as shown") << "(11)3256-47  " << none;
        QTest::newRow("an area code that does not exist") << "(20)3256-4789" << none;
        QTest::newRow("a one-digit area code") << "( 1)3256-4789" << none;
        QTest::newRow("another country") << "+351 21 999 8888" << none;
    }
    // value_or(QString()) turns "nothing" into an empty string, so one comparison covers both the
    // valid rows and the rejected ones, whose expected column is empty.
    void phoneNormalisesWrittenNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        const std::optional<QString> got = PhoneEdit::normalise(text);
        QCOMPARE(got.value_or(QString()), value);
    }

    // The forms' Windows faces are asked for by the installed faces that stand for them, and
    // look as they did when asked for by name.
    void formFontsAskForInstalledFaces()
    {
        // A Windows face name maps to installed faces, compared in lower case. A face that is
        // installed, or that is unknown, comes back alone and unchanged.
        QCOMPARE(ui::installedFaces(QStringLiteral("MS Sans Serif")).join(u',').toLower(),
                 QStringLiteral("liberation sans,dejavu sans"));
        QCOMPARE(ui::installedFaces(QStringLiteral("Liberation Sans")),
                 QStringList{QStringLiteral("Liberation Sans")});
        QCOMPARE(ui::installedFaces(QStringLiteral("No Such Face")),
                 QStringList{QStringLiteral("No Such Face")});
        // For each family, the font the program asks for and the plain font of that name must
        // resolve to the same family. At 11 pixels both must measure a tab title alike, so layouts
        // do not shift.
        for (const QString& family : {QStringLiteral("MS Sans Serif"), QStringLiteral("Arial")}) {
            QFont named(family);
            named.setPixelSize(11);
            QFont asked = ui::formFont(family);
            asked.setPixelSize(11);
            QCOMPARE(QFontInfo(asked).family(), QFontInfo(named).family());
            QCOMPARE(QFontMetrics(asked).horizontalAdvance(QStringLiteral("Dados Principais")),
                     QFontMetrics(named).horizontalAdvance(QStringLiteral("Dados Principais")));
        }
    }

    // A skinned field shows its state in its own colour, whatever kind of field it is, and a
    // button the mouse and the press; the skin's measures reach the toolkit's own drawing (a
    // tab's name has the whole tab), and a window skinned after its controls were made
    // measures them as one skinned first.
    void skinDrawsStatesAndMeasuresTabs()
    {
        // Only the colours this test reads are set on the skin.
        ui::Skin skin;
        skin.field = Qt::white;
        skin.fieldBorder = Qt::darkGray;
        skin.fieldDisabled = QColor(0xeef1f4);
        skin.focus = Qt::yellow;
        // The same two tabs are built for the window skinned first and for the one skinned late,
        // so their tab rectangles can be compared.
        auto makeTabs = [](QWidget* window) {
            auto* tabs = new QTabWidget(window);
            tabs->addTab(new QWidget, QStringLiteral("Dados Principais"));
            tabs->addTab(new QWidget, QStringLiteral("Experiências Profissionais"));
            tabs->setGeometry(4, 4, 400, 200);
            return tabs;
        };
        QWidget window;
        // This window gets its skin before any of its controls exist; the `late` window below gets
        // it after.
        ui::applySkin(&window, skin);
        QTabWidget* tabs = makeTabs(&window);
        auto* line = new QLineEdit(&window);
        auto* date = new QDateEdit(&window);
        auto* list = new QComboBox(&window);
        auto* text = new QPlainTextEdit(&window);
        // The four fields are stacked 25 pixels apart from y = 210, just under the tabs, which end
        // at 204. After the loop y is 310, the window's height.
        int y = 210;
        for (QWidget* field : std::initializer_list<QWidget*>{line, date, list, text}) {
            field->setGeometry(8, y, 120, 21);
            y += 25;
        }
        window.resize(420, y);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Inside the border, before any text.
        auto shown = [](QWidget* field) {
            return field->grab().toImage().pixelColor(2, field->height() / 2);
        };
        // Each kind of field must show the plain field colour, then the focus colour when
        // highlighted, then the disabled colour. The class name goes into the failure message.
        for (QWidget* field : std::initializer_list<QWidget*>{line, date, list, text}) {
            const QByteArray kind = field->metaObject()->className();
            QCOMPARE(shown(field), QColor(Qt::white));
            ui::setHighlighted(field, true);
            QVERIFY2(shown(field) == QColor(Qt::yellow), kind);
            // The highlight is switched off before disabling, so the last check sees the disabled
            // colour alone.
            ui::setHighlighted(field, false);
            field->setEnabled(false);
            QVERIFY2(shown(field) == skin.fieldDisabled, kind);
        }

        // A button shows the mouse over it and its press.
        skin.buttonTop = skin.buttonBottom = QColor(0xeeeeee);
        skin.buttonBorder = Qt::darkGray;
        skin.buttonPressed = QColor(0xc9d4e0);
        skin.accent = QColor(0x2f6db5);
        QWidget buttons;
        ui::applySkin(&buttons, skin);
        auto* button = new QPushButton(QStringLiteral("OK"), &buttons);
        button->setGeometry(0, 0, 80, 24);
        // Draws the button through its style with a chosen state into a white image. The hover and
        // the press can then be checked without moving a real mouse.
        auto drawn = [&](QStyle::State state) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.state = QStyle::State_Enabled | state;
            QImage image(button->size(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            button->style()->drawControl(QStyle::CE_PushButton, &option, &painter, button);
            return image;
        };
        // Pixel (6, 12) lies in the button's face and (40, 0) on its top border. Hovering turns
        // the border to the accent; pressing turns the face to the pressed colour.
        QCOMPARE(drawn({}).pixelColor(6, 12), QColor(0xeeeeee));
        QCOMPARE(drawn({}).pixelColor(40, 0), QColor(Qt::darkGray));
        QCOMPARE(drawn(QStyle::State_MouseOver).pixelColor(40, 0), skin.accent);
        QCOMPARE(drawn(QStyle::State_Sunken).pixelColor(6, 12), skin.buttonPressed);

        // For each tab, the room the style gives its text must be at least the text's width, so no
        // title is cut short.
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            QStyleOptionTab option;
            option.initFrom(bar);
            option.rect = bar->tabRect(i);
            option.text = bar->tabText(i);
            const QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
            QVERIFY2(room.width() >= bar->fontMetrics().horizontalAdvance(bar->tabText(i)),
                     qPrintable(bar->tabText(i)));
        }

        // This window is shown before it is skinned. Its tab rectangles must come to equal those
        // of the window skinned first; QTRY_COMPARE waits for the layout to settle.
        QWidget late;
        QTabWidget* lateTabs = makeTabs(&late);
        late.show();
        QVERIFY(QTest::qWaitForWindowExposed(&late));
        ui::applySkin(&late, skin);
        for (int i = 0; i < bar->count(); ++i)
            QTRY_COMPARE(lateTabs->tabBar()->tabRect(i), bar->tabRect(i));
    }

    // The two field widths the forms use.
    void phoneShowsAMobileWholeInItsNarrowField_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("a personal phone, 79 px") << 79;
        QTest::newRow("a company phone, 105 px") << 105;
    }
    void phoneShowsAMobileWholeInItsNarrowField()
    {
        QFETCH(int, width);
        // The program's window font, and a skin put on once the fields are there.
        QWidget window;
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(11);
        window.setFont(font);
        auto* phone = new PhoneEdit(&window);
        phone->setGeometry(8, 8, width, 21);
        ui::Skin skin;
        skin.field = Qt::white;
        skin.fieldBorder = Qt::darkGray;
        ui::applySkin(&window, skin);
        window.show();
        QApplication::setActiveWindow(&window);
        phone->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return phone->hasFocus(); }));
        // Each number replaces the whole text through selectAll, first a landline and then a
        // mobile.
        for (const QString& number : {QStringLiteral("1132564789"), QStringLiteral("21999998888")}) {
            phone->selectAll();
            QTest::keyClicks(phone, number);
            // Scrolled text would put the end and the start less than the text's width apart.
            // The field works out its scrolling as it paints.
            phone->end(false);
            // grab() paints the field, which is when it works out its scroll. Only after that does
            // the cursor rectangle report the scrolled position.
            phone->grab();
            const int end = phone->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            phone->home(false);
            phone->grab();
            const int start = phone->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            const qreal advance = QFontMetricsF(phone->font()).horizontalAdvance(phone->displayText());
            // If the text had scrolled, the cursor positions at end and start would lie closer
            // together than the text's own width. One pixel of slack allows for rounding.
            QVERIFY2(end - start >= advance - 1, qPrintable(phone->displayText()));
            // The letter spacing the field's font ends with must not fall below 90.
            QVERIFY(phone->font().letterSpacing() >= 90);
        }
    }

    // Typing 160 characters keeps 150, so typing stops at the box's limit.
    void sentenceBoxStopsTypingAtItsLimit()
    {
        ui::SentenceBox box;
        box.show();
        QApplication::setActiveWindow(&box);
        box.setFocus();
        QTest::keyClicks(&box, QString(160, QLatin1Char('a')));
        QCOMPARE(box.text().size(), 150);
        // Typing over a selection replaces it, even in a full box.
        QTextCursor c = box.textCursor();
        // Selects the first three characters. In the full box, "x" replaces the selection and
        // leaves 148; "y" and "z" bring it back to 150, and "!" finds no room, so the box ends as
        // "xyz" followed by 147 a's.
        c.setPosition(0);
        c.setPosition(3, QTextCursor::KeepAnchor);
        box.setTextCursor(c);
        QTest::keyClicks(&box, QStringLiteral("xyz!"));
        QCOMPARE(box.text(), QStringLiteral("xyz") + QString(147, QLatin1Char('a')));
    }

    // Pasting into the 150-character box keeps only as much of the paste as fits. The room is 150
    // minus the text outside the selection. For example, 140 characters leave room for 10, so 20
    // pasted b's go in as 10, at the cursor and before any text after it.
    void sentenceBoxCutsPastedText_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        const QString a70(70, QLatin1Char('a')), c70(70, QLatin1Char('c'));
        QTest::newRow("a paste that fits goes in whole") << "abc" << 3 << 0 << "def"
                                                         << "abcdef";
        QTest::newRow("a paste at the end is cut to the room left")
            << a70 + c70 << 140 << 0 << QString(20, QLatin1Char('b'))
            << a70 + c70 + QString(10, QLatin1Char('b'));
        QTest::newRow("a paste in the middle keeps the text after it")
            << a70 + c70 << 70 << 0 << QString(20, QLatin1Char('b'))
            << a70 + QString(10, QLatin1Char('b')) + c70;
        // All 150 characters are in the box, but 10 are selected, so 10 b's replace them.
        QTest::newRow("a paste over a selection counts the selection as room")
            << QString(150, QLatin1Char('a')) << 0 << 10 << QString(20, QLatin1Char('b'))
            << QString(10, QLatin1Char('b')) + QString(140, QLatin1Char('a'));
        QTest::newRow("a paste into a full box changes nothing")
            << QString(150, QLatin1Char('a')) << 75 << 0 << "b" << QString(150, QLatin1Char('a'));
    }
    // Places the cursor and selection, puts the text on the clipboard, then pastes it.
    void sentenceBoxCutsPastedText()
    {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(int, selected);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        ui::SentenceBox box;
        box.setPlainText(before);
        QTextCursor c = box.textCursor();
        c.setPosition(cursor);
        // The anchor stays at `cursor` and the position moves `selected` further; with 0 nothing
        // is selected.
        c.setPosition(cursor + selected, QTextCursor::KeepAnchor);
        box.setTextCursor(c);
        QApplication::clipboard()->setText(pasted);
        box.paste();
        QCOMPARE(box.text(), after);
    }

    // Tab in the sentence box moves focus to the next field instead of being typed into the text,
    // which stays empty.
    void sentenceBoxLetsTabMoveOn()
    {
        QWidget window;
        auto* box = new ui::SentenceBox;
        auto* next = new QLineEdit;
        auto* row = new QHBoxLayout(&window);
        row->addWidget(box);
        row->addWidget(next);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_VERIFY(next->hasFocus());
        QCOMPARE(box->text(), QString());
    }

    // ui::errorText adds a full stop unless the text already ends in one. "Falhou!" becomes
    // "Falhou!.", while "Aguarde..." is left as it is.
    void errorTextEndsInAFullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a text without a full stop gets one") << "Arquivo corrompido"
                                                             << "Arquivo corrompido.";
        QTest::newRow("a text with a full stop keeps it alone") << "Arquivo corrompido."
                                                                << "Arquivo corrompido.";
        QTest::newRow("an exclamation still gets a full stop") << "Falhou!"
                                                               << "Falhou!.";
        QTest::newRow("an ellipsis is a full stop already") << "Aguarde..."
                                                            << "Aguarde...";
    }
    void errorTextEndsInAFullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ui::errorText(message), shown);
    }

    // Whatever a server or a file puts into a box is shown as the characters it is: no link to
    // click, no local picture, no style.
    void everyBoxShowsMarkupAsPlainText_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        const QString link = QStringLiteral("<a href='http://x/baixe-aqui.exe'>CLIQUE AQUI</a>");
        const QString picture = QStringLiteral("<img src=file:///etc/hostname>");
        const QString heading = QStringLiteral("<h1 style='color:red'>Erro</h1>");
        QTest::newRow("the standard error box, a heading") << 0 << heading;
        QTest::newRow("the plain message box, a link") << 1 << link;
        QTest::newRow("the typed dialog, a local picture") << 2 << picture;
        QTest::newRow("the Yes/No question, a link") << 3 << link;
    }
    void everyBoxShowsMarkupAsPlainText()
    {
        QFETCH(int, box);
        QFETCH(QString, text);
        // Starts as rich text, so if no message box is found the format check below fails.
        Qt::TextFormat format = Qt::RichText;
        QString shown;
        // Each box is modal and waits in its own loop. This zero timer fires inside that loop,
        // reads the active message box's text format and text, and closes it with done(0) so the
        // call returns. A QVERIFY in here returns only from the lambda.
        QTimer::singleShot(0, [&] {
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(b);
            format = b->textFormat();
            shown = b->text();
            b->done(0);
        });
        switch (box) {
        case 0:
            ui::showErrorBox(text);
            // The error box shows the text through errorText, so the expected text gains its full
            // stop; the heading ends in '>' and gets one.
            text = ui::errorText(text);
            break;
        case 1:
            ui::showMessage(text);
            break;
        case 2:
            ui::messageDlg(text, ui::DialogKind::Information, int(ui::DialogButton::Ok));
            break;
        case 3:
            ui::askYesNo(QStringLiteral("Sovranel 3.1"), text, ui::DialogButton::No);
            break;
        }
        // The markup must come through as plain text and unchanged, apart from the error box's
        // full stop.
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, text);
    }

    // ui::shortened keeps up to 300 characters as they are. Anything longer is cut to 300 and ends
    // with one ellipsis character, so 301 characters become 301 shown: 300 x's and "…".
    void outsideTextIsCutToKeepTheBoxOnScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("300 characters stay whole") << QString(300, u'x') << QString(300, u'x');
        QTest::newRow("301 are cut with an ellipsis")
            << QString(301, u'x') << QString(300, u'x') + QChar(0x2026);
        QTest::newRow("a short text is kept") << QStringLiteral("3.1.0.7") << QStringLiteral("3.1.0.7");
    }
    void outsideTextIsCutToKeepTheBoxOnScreen()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(ui::shortened(text), shown);
    }

    // An exception thrown from an event handler becomes an error box, and event delivery carries
    // on.
    void failureEscapingAHandlerEndsInTheErrorBox()
    {
        // An object whose every event handler throws, as a faulty handler would.
        struct Faulty : QObject {
            int calls = 0;
            bool event(QEvent*) override
            {
                ++calls;
                throw std::runtime_error("Não foi possível abrir o arquivo");
            }
        } faulty;
        QList<ui::DialogRequest> dialogs;
        // The hook records boxes into a local list and answers Ok, so no modal box blocks the
        // test.
        ui::setDialogHook([&](const ui::DialogRequest& r) {
            dialogs << r;
            return ui::DialogButton::Ok;
        });
        QEvent e1(QEvent::User), e2(QEvent::User);
        QCoreApplication::sendEvent(&faulty, &e1);
        // The second event must still be delivered after the first handler threw, which `calls`
        // being 2 confirms.
        QCoreApplication::sendEvent(&faulty, &e2); // and the program goes on
        // The hook captures `dialogs` by reference. It is cleared before any check that could
        // return early, so it never outlives the list.
        ui::setDialogHook({});
        QCOMPARE(faulty.calls, 2);
        QCOMPARE(dialogs.size(), 2);
        QCOMPARE(dialogs[0].style, ui::DialogRequest::Style::Error);
        QCOMPARE(dialogs[0].caption, QStringLiteral("Sovranel 3.1"));
        // The box shows the exception's message with a full stop added, under the title from
        // initTestCase.
        QCOMPARE(dialogs[0].text, QStringLiteral("Não foi possível abrir o arquivo."));
    }

    // A control with no hint of its own shows its parent's hint. `inner` has none and shows the
    // window's, trailing blank included; `own` shows its own. The balloon is one shared instance.
    void balloonShowsTheHintOfTheControlOrItsParent()
    {
        QWidget window;
        window.setToolTip(QStringLiteral("Digite o seu email "));
        auto* inner = new QWidget(&window);
        auto* own = new QWidget(&window);
        own->setToolTip(QStringLiteral("Telefone da empresa."));
        window.resize(200, 100);
        inner->setGeometry(0, 0, 50, 50);
        own->setGeometry(100, 0, 50, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // One case per control: the control the hint event is sent to, and the text the balloon
        // must then show.
        const struct {
            QWidget* under;
            QString hint;
        } cases[] = {{own, QStringLiteral("Telefone da empresa.")},
                     {inner, QStringLiteral("Digite o seu email ")}};
        for (const auto& c : cases) {
            // A tooltip event at (5, 5) inside the control, with its global position, as the
            // toolkit would send it when hovering.
            QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), c.under->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(c.under, &help);
            QVERIFY(ui::BalloonHint::instance()->isVisible());
            QCOMPARE(ui::BalloonHint::instance()->text(), c.hint);
        }
        // Any key pressed in the window hides the balloon.
        QTest::keyClick(&window, Qt::Key_A);
        QVERIFY(!ui::BalloonHint::instance()->isVisible());
    }

    void enterPressesTheFocusedButtonAndNoButtonIsMadeTheDefault()
    {
        // A dialog that names no default: Enter in its list belongs to the list, and Enter on
        // a focused button presses that button, not the first one.
        QDialog dialog;
        auto* first = new QPushButton(QStringLiteral("Salvar"), &dialog);
        auto* second = new QPushButton(QStringLiteral("Cancelar"), &dialog);
        auto* list = new QListWidget(&dialog);
        list->addItems({QStringLiteral("a"), QStringLiteral("b")});
        first->setGeometry(0, 0, 80, 25);
        second->setGeometry(90, 0, 80, 25);
        list->setGeometry(0, 30, 170, 60);
        QSignalSpy firstClicks(first, &QPushButton::clicked);
        QSignalSpy secondClicks(second, &QPushButton::clicked);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Neither button may be the default, though one of them would normally be made so for a
        // dialog.
        QVERIFY(!first->isDefault() && !second->isDefault());

        list->setFocus(Qt::TabFocusReason);
        // Return in the list must click no button and must not close the dialog.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(firstClicks.count() + secondClicks.count(), 0);
        QVERIFY(dialog.isVisible());

        second->setFocus(Qt::TabFocusReason);
        // Return and then Space on the focused second button give two clicks, and the first button
        // gets none.
        QTest::keyClick(second, Qt::Key_Return);
        QTest::keyClick(second, Qt::Key_Space);
        QCOMPARE(secondClicks.count(), 2);
        QCOMPARE(firstClicks.count(), 0);

        // Held down, Enter presses once: its repeats press nothing more.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(second, &repeat);
        QCOMPARE(secondClicks.count(), 2);
    }

    // Only files matching the filter, and folders, are listed. Matching ignores case, so ".QRP"
    // counts, although its name is nothing but the extension. Hidden entries come in only when
    // asked for; the expected lists never include ".config" or either text file.
    void openDialogListsFilesNamedOnlyByTheirExtension()
    {
        QTemporaryDir dir;
        for (const char* name : {".QRP", "Maria.qrp", "notas.txt", ".oculto.txt"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral(".config")));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Curriculos")));

        ui::OpenFileDialog open;
        // The filter is given as a description and a pattern separated by '|'.
        open.filter = QStringLiteral("Curriculo (*.qrp)|*.qrp");
        // Builds a fresh dialog on the folder for the given hidden setting and returns the sorted
        // names it lists. The sorting makes the result independent of the model's own order.
        const auto listed = [&](bool hiddenToo) {
            open.listHiddenFiles = hiddenToo;
            const std::unique_ptr<QFileDialog> dialog = open.makeDialog(nullptr);
            dialog->setDirectory(dir.path());
            auto* files = dialog->findChild<QFileSystemModel*>();
            // Without the dialog's own file model, such as with a native dialog, a marker string
            // goes back so the comparison fails with a readable message.
            if (!files)
                return QStringList{QStringLiteral("(no list of our own)")};
            // The rows are read through the proxy when the dialog has one, since the filtering
            // shows only there.
            QAbstractItemModel* shown =
                dialog->proxyModel() ? static_cast<QAbstractItemModel*>(dialog->proxyModel()) : files;
            // The folder's row, found afresh each time: the folder is read in the background
            // and the rows move meanwhile.
            const auto root = [&] {
                const QModelIndex folder = files->index(dir.path());
                return dialog->proxyModel() ? dialog->proxyModel()->mapFromSource(folder) : folder;
            };
            // Waits up to five seconds for at least two rows; the extra 200 ms lets any rows read
            // late arrive before counting.
            if (!QTest::qWaitFor([&] { return shown->rowCount(root()) >= 2; }, 5000))
                return QStringList{QStringLiteral("(not read)")};
            QTest::qWait(200);
            QStringList names;
            for (int row = 0; row < shown->rowCount(root()); ++row)
                names << shown->index(row, 0, root()).data().toString();
            names.sort();
            return names;
        };
        QCOMPARE(listed(true), (QStringList{".QRP", "Curriculos", "Maria.qrp"}));
        QCOMPARE(listed(false), (QStringList{"Curriculos", "Maria.qrp"}));
    }

    // The colour box, 89 pixels wide in the 11-pixel form font, leaves the colour swatch under 16
    // pixels. Every one of the first 20 colours is shown with its full name in a font no smaller
    // than kLeastNamePixels, and the name stays inside the box.
    void colourNamesReadWholeInTheNarrowBox()
    {
        ui::ColourBox box;
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(11);
        box.setFont(font);
        box.setGeometry(0, 0, 89, 21);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(box.swatchRect().width() < 16);
        // The standard and the extended colours, the ones people pick, show whole.
        for (int i = 0; i < 20; ++i) {
            box.setCurrentIndex(i);
            QCOMPARE(box.shownName(), box.currentText());
            QVERIFY(box.nameFont(box.currentText()).pixelSize() >= ui::ColourBox::kLeastNamePixels);
            QVERIFY(box.nameRect().right() < box.width());
        }
        QVERIFY(box.selectName(QStringLiteral("Vermelho")));
        // A name that fits at the box's own size keeps the 11-pixel font instead of being shrunk.
        QCOMPARE(box.nameFont(box.currentText()).pixelSize(), 11); // no smaller than needed
        // A name too long even for the least font is cut with "…", and shows whole as a hint.
        QVERIFY(box.selectName(QStringLiteral("Sombra 3D escura")));
        // A name too long even for the smallest font ends in "…" on screen, and the hint gives it
        // whole.
        QVERIFY(box.shownName().endsWith(QChar(0x2026)));
        QCOMPARE(box.toolTip(), QStringLiteral("Sombra 3D escura"));
        // In the open list every name has its own room, and the highlight is the desktop's.
        box.showPopup();
        QVERIFY(box.view()->isVisible());
        // The open list's style sheet names the palette's highlight colour, so the highlight
        // matches the desktop's.
        QVERIFY(box.view()->styleSheet().contains(QApplication::palette().color(QPalette::Highlight).name()));
        box.hidePopup();
    }

    // Icons are looked up when first painted: what they paint must be what an immediate look-up
    // gives, whether the theme has the icon or the style's standard one stands in.
    void deferredIconsPaintWhatALookUpGives_data()
    {
        QTest::addColumn<QByteArray>("themeName");
        QTest::addColumn<int>("fallback");
        QTest::newRow("a name no theme has: the standard icon")
            << QByteArray("sovranel-no-such-icon") << int(QStyle::SP_DialogCancelButton);
        QTest::newRow("a common theme name") << QByteArray("folder-open") << int(QStyle::SP_DirOpenIcon);
        QTest::newRow("the style's own icon") << QByteArray() << int(QStyle::SP_TrashIcon);
    }
    // Builds the reference icon straight from the theme or the base style, and the deferred icon
    // through the program's calls. Both must then give identical pictures and paint.
    void deferredIconsPaintWhatALookUpGives()
    {
        QFETCH(QByteArray, themeName);
        QFETCH(int, fallback);
        const auto which = QStyle::StandardPixmap(fallback);
        const QString name = QString::fromLatin1(themeName);
        // The application's style hands out deferred icons itself; the style under it does not.
        const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
        QVERIFY(proxy);
        // The reference is the theme's icon when the name is set and the theme has it, and the
        // base style's standard icon otherwise, as for the name no theme has.
        const QIcon expected = !name.isEmpty() && QIcon::hasThemeIcon(name)
                                   ? QIcon::fromTheme(name)
                                   : proxy->baseStyle()->standardIcon(which);
        const QIcon deferred = name.isEmpty() ? QApplication::style()->standardIcon(which)
                                              : ui::themeIcon(themeName.constData(), which);
        QVERIFY(!deferred.isNull());
        // actualSize is asked before any painting and must already answer 16 by 16.
        QCOMPARE(deferred.actualSize(QSize(16, 16)), QSize(16, 16)); // asked before any painting
        // At 16 and 24 pixels, both the pixmaps and the painted images must match pixel for pixel.
        for (const int size : {16, 24}) {
            QVERIFY2(deferred.pixmap(size).toImage() == expected.pixmap(size).toImage(),
                     "pixmap pixels differ");
            QImage painted(size, size, QImage::Format_ARGB32_Premultiplied), direct = painted;
            painted.fill(Qt::transparent);
            direct.fill(Qt::transparent);
            {
                QPainter p(&painted);
                deferred.paint(&p, QRect(0, 0, size, size));
            }
            {
                QPainter p(&direct);
                expected.paint(&p, QRect(0, 0, size, size));
            }
            QVERIFY2(painted == direct, "painted pixels differ");
        }
        // A second button naming the same icon shares the first one's pictures.
        const QIcon again = name.isEmpty() ? QApplication::style()->standardIcon(which)
                                           : ui::themeIcon(themeName.constData(), which);
        QCOMPARE(again.pixmap(16).cacheKey(), deferred.pixmap(16).cacheKey());
    }

    // The buttons' own glyphs are drawn when first painted, once for every button showing them.
    void glyphsAreDrawnWhenFirstPaintedAndShared_data()
    {
        QTest::addColumn<QIcon>("icon");
        QTest::addColumn<QIcon>("again");  // another button's
        QTest::addColumn<QPoint>("inked"); // a point of the 24-pixel picture the glyph covers
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::newRow("OK") << ui::okGlyph() << ui::okGlyph() << QPoint(10, 18) << QList<QSize>{{24, 24}};
        QTest::newRow("Cancel") << ui::cancelGlyph() << ui::cancelGlyph() << QPoint(12, 12)
                                << QList<QSize>{{24, 24}};
        QTest::newRow("floppy") << ui::floppyGlyph() << ui::floppyGlyph() << QPoint(12, 20)
                                << QList<QSize>{{16, 16}, {32, 32}};
    }
    // Each glyph reports a 16-pixel size without being drawn first, offers exactly its listed
    // sizes, and inks its given point at 24 pixels with an alpha above 200.
    void glyphsAreDrawnWhenFirstPaintedAndShared()
    {
        QFETCH(QIcon, icon);
        QFETCH(QIcon, again);
        QFETCH(QPoint, inked);
        QFETCH(QList<QSize>, sizes);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.actualSize(QSize(16, 16)), QSize(16, 16));
        QCOMPARE(icon.availableSizes(), sizes);
        const QImage picture = icon.pixmap(24).toImage();
        QVERIFY(picture.pixelColor(inked).alpha() > 200);
        // The top-left corner is fully transparent, and the second call's 24-pixel picture has the
        // same cache key as the first's, so the drawing is shared.
        QCOMPARE(picture.pixelColor(0, 0).alpha(), 0); // the corner stays clear
        QCOMPARE(again.pixmap(24).cacheKey(), icon.pixmap(24).cacheKey());
    }
};

// The program's own application object is built before the tests run, instead of a plain one. The
// tests rely on what it puts in place, such as the proxy style and the error box for failures
// escaping a handler.
int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    TestUi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ui.moc"
