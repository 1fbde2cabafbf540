#include "ui/SpellMarks.h"

#include "spell/SpellChecker.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextLayout>

#include <algorithm>

namespace ui {

namespace {

// QLineEdit reports its cursor's rectangle this much to the left of the caret itself.
constexpr int kCursorRectSlack = 5;

// The red wave under a word, two pixels high, its teeth two pixels apart.
void drawWave(QPainter& painter, qreal left, qreal right, qreal top)
{
    QPainterPath path(QPointF(left, top + 2));
    bool up = true;
    for (qreal x = left + 2; x < right + 2; x += 2, up = !up)
        path.lineTo(std::min(x, right), up ? top : top + 2);
    painter.drawPath(path);
}

// A key that types a character or erases one, or an input method's text.
bool isTyping(const QEvent* event)
{
    if (event->type() == QEvent::InputMethod)
        return true;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
        return true;
    const QString text = key->text();
    return !text.isEmpty() && text[0].isPrint() && !(key->modifiers() & Qt::ControlModifier);
}

QTextCharFormat waveFormat()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

} // namespace

struct SpellMarks::Field {
    QPointer<QWidget> widget;
    QLineEdit* line = nullptr;
    QPlainTextEdit* box = nullptr;
    QString text; // as last judged
    int cursor = 0;
    bool typing = false; // the word at the cursor is still being typed
    bool keyed = false;  // a key or an input method is changing the text now
    QList<spell::WordRange> marks;
    // The one-line field's text laid out as the field lays it out, to find its words on screen.
    QTextLayout layout;
    QString laidText;
    QFont laidFont;
    bool laidOut = false;

    QString currentText() const { return line ? line->text() : box->toPlainText(); }
    int currentCursor() const { return line ? line->cursorPosition() : box->textCursor().position(); }
};

SpellMarks::SpellMarks(spell::SpellChecker& checker, QObject* parent) : QObject(parent), m_checker(checker)
{
    connect(&m_checker, &spell::SpellChecker::ready, this, &SpellMarks::refreshAll);
}

SpellMarks::~SpellMarks() = default;

void SpellMarks::watch(QWidget* field)
{
    if (!field || isWatched(field))
        return;
    auto f = std::make_unique<Field>();
    f->widget = field;
    f->line = qobject_cast<QLineEdit*>(field);
    f->box = qobject_cast<QPlainTextEdit*>(field);
    if (!f->line && !f->box)
        return;
    Field* raw = f.get();
    m_fields.push_back(std::move(f));
    field->installEventFilter(this);
    if (raw->line) {
        connect(raw->line, &QLineEdit::textChanged, this, [this, raw] { refresh(*raw); });
        connect(raw->line, &QLineEdit::cursorPositionChanged, this, [this, raw] { refresh(*raw); });
    } else {
        // A click in the box's text reaches its viewport first.
        raw->box->viewport()->installEventFilter(this);
        connect(raw->box, &QPlainTextEdit::textChanged, this, [this, raw] { refresh(*raw); });
        connect(raw->box, &QPlainTextEdit::cursorPositionChanged, this, [this, raw] { refresh(*raw); });
    }
    connect(field, &QObject::destroyed, this, [this, raw] {
        std::erase_if(m_fields, [raw](const std::unique_ptr<Field>& f) { return f.get() == raw; });
    });
    refresh(*raw, true);
}

bool SpellMarks::isWatched(const QWidget* field) const { return fieldOf(field) != nullptr; }

SpellMarks::Field* SpellMarks::fieldOf(const QObject* object) const
{
    for (const auto& f : m_fields) {
        if (f->widget == object || (f->box && f->box->viewport() == object))
            return f.get();
    }
    return nullptr;
}

void SpellMarks::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    refreshAll();
}

QList<spell::WordRange> SpellMarks::marks(const QWidget* field) const
{
    Field* f = fieldOf(field);
    if (!f)
        return {};
    const_cast<SpellMarks*>(this)->refresh(*f);
    return f->marks;
}

void SpellMarks::refreshAll()
{
    for (const auto& f : m_fields)
        refresh(*f, true);
}

void SpellMarks::refresh(Field& f, bool force)
{
    if (!f.widget)
        return;
    const QString text = f.currentText();
    const int cursor = f.currentCursor();
    bool judge = force;
    if (text != f.text) {
        // A key that types or erases leaves its word open; a paste, an undo or a change made
        // from outside the field gives whole words.
        f.typing = f.keyed && f.widget->hasFocus();
        f.text = text;
        judge = true;
    } else if (cursor != f.cursor && f.typing) {
        f.typing = false; // the cursor moved on: the word is finished
        judge = true;
    }
    f.cursor = cursor;
    if (!judge)
        return;
    QList<spell::WordRange> marks;
    if (m_on && m_checker.isReady())
        marks = spell::misspelled(text, m_checker, f.typing ? cursor : spell::kNotTyping);
    if (marks == f.marks)
        return;
    f.marks = std::move(marks);
    show(f);
}

void SpellMarks::show(Field& f)
{
    if (f.line) {
        f.line->update();
        return;
    }
    QList<QTextEdit::ExtraSelection> waves;
    for (const spell::WordRange& w : std::as_const(f.marks)) {
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(f.box->document());
        s.cursor.setPosition(w.start);
        s.cursor.setPosition(w.start + w.length, QTextCursor::KeepAnchor);
        s.format = waveFormat();
        waves.append(s);
    }
    f.box->setExtraSelections(waves);
}

void SpellMarks::paintLine(Field& f, QLineEdit* line)
{
    if (f.marks.isEmpty() || f.text != line->text())
        return;
    // Only the part of the text the field shows is laid out again (a long remark would cost a
    // keystroke milliseconds): from the first to the last character in view, the caret and
    // every marked word reaching into the view, widened to blanks so that the piece is shaped
    // as the whole line is.
    const QRect caret = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int cursor = line->cursorPosition();
    const int middle = caret.center().y();
    int from = std::min(line->cursorPositionAt(QPoint(0, middle)), cursor);
    int to = std::max(line->cursorPositionAt(QPoint(line->width(), middle)), cursor);
    for (const spell::WordRange& w : std::as_const(f.marks)) {
        if (w.start <= to && w.start + w.length >= from) {
            from = std::min(from, w.start);
            to = std::max(to, w.start + w.length);
        }
    }
    while (from > 0 && !f.text[from - 1].isSpace())
        --from;
    while (to < f.text.size() && !f.text[to].isSpace())
        ++to;
    const QString piece = f.text.mid(from, to - from);
    if (!f.laidOut || f.laidText != piece || f.laidFont != line->font()) {
        f.layout.clearLayout();
        f.layout.setText(piece);
        f.layout.setFont(line->font());
        QTextOption option;
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        option.setTextDirection(line->layoutDirection());
        f.layout.setTextOption(option);
        f.layout.beginLayout();
        f.layout.createLine();
        f.layout.endLayout();
        f.laidText = piece;
        f.laidFont = line->font();
        f.laidOut = true;
    }
    const QTextLine text = f.layout.lineAt(0);
    // Where the field shows its text: its caret's place on screen against the caret's place in
    // the text, which takes the field's margins and its scrolling into account.
    const qreal shift = caret.x() + kCursorRectSlack - qRound(text.cursorToX(cursor - from));
    const qreal top = caret.y() + text.ascent() + 1;
    QPainter painter(line);
    painter.setClipRect(line->rect().adjusted(2, 1, -2, -1));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::red, 1));
    for (const spell::WordRange& w : std::as_const(f.marks)) {
        if (w.start < from || w.start + w.length > to)
            continue;
        const qreal left = shift + text.cursorToX(w.start - from);
        const qreal right = shift + text.cursorToX(w.start + w.length - from);
        if (right >= 0 && left <= line->width())
            drawWave(painter, left, right, top);
    }
}

bool SpellMarks::eventFilter(QObject* watched, QEvent* event)
{
    Field* f = nullptr;
    switch (event->type()) {
    case QEvent::Paint:
        if (auto* line = qobject_cast<QLineEdit*>(watched);
            line && (f = fieldOf(line)) && !f->marks.isEmpty()) {
            // The field paints itself first; the waves go over its text and its colours.
            static_cast<QObject*>(line)->event(event);
            paintLine(*f, line);
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::InputMethod:
        if ((f = fieldOf(watched)) && (f->keyed = isTyping(event))) {
            // The field handles the key right after this; the flag goes once it has.
            QMetaObject::invokeMethod(
                this,
                [this, w = QPointer<QObject>(watched)] {
                    if (Field* typed = w ? fieldOf(w) : nullptr)
                        typed->keyed = false;
                },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::FocusOut:
        // A menu or a message box over the field does not finish the word; leaving it does.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && (f = fieldOf(watched)) &&
            f->typing) {
            f->typing = false;
            refresh(*f, true);
        }
        break;
    case QEvent::ContextMenu: {
        if (!(f = fieldOf(watched)) || !f->widget)
            break;
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        const bool byKeyboard = menuEvent->reason() == QContextMenuEvent::Keyboard;
        int position = f->currentCursor();
        if (!byKeyboard && f->line) {
            position = f->line->cursorPositionAt(menuEvent->pos());
        } else if (!byKeyboard) {
            QPoint at = menuEvent->pos();
            if (watched == f->box)
                at = f->box->viewport()->mapFrom(f->box, at);
            position = f->box->cursorForPosition(at).position();
        }
        refresh(*f);
        const bool marked = std::any_of(f->marks.cbegin(), f->marks.cend(), [position](spell::WordRange w) {
            return w.start <= position && position <= w.start + w.length;
        });
        if (!marked)
            break; // the field's own menu, as ever
        std::unique_ptr<QMenu> menu(contextMenu(f->widget, position));
        menu->exec(menuEvent->globalPos());
        return true;
    }
    default:
        break;
    }
    return false;
}

QMenu* SpellMarks::contextMenu(QWidget* field, int position)
{
    Field* f = fieldOf(field);
    if (!f || !f->widget)
        return nullptr;
    QMenu* menu = f->line ? f->line->createStandardContextMenu() : f->box->createStandardContextMenu();
    refresh(*f);
    const auto mark = std::find_if(f->marks.cbegin(), f->marks.cend(), [position](spell::WordRange w) {
        return w.start <= position && position <= w.start + w.length;
    });
    if (mark == f->marks.cend())
        return menu;
    const spell::WordRange word = *mark;
    const QString text = f->text.mid(word.start, word.length);
    QAction* usual = menu->actions().value(0);
    QList<QAction*> ours;
    const QStringList offered = m_checker.suggestions(text);
    for (const QString& suggestion : offered) {
        auto* a = new QAction(suggestion, menu);
        QFont bold = a->font();
        bold.setBold(true);
        a->setFont(bold);
        connect(a, &QAction::triggered, this, [this, w = f->widget, word, suggestion] {
            if (Field* g = w ? fieldOf(w) : nullptr)
                replace(*g, word, suggestion);
        });
        ours.append(a);
    }
    if (offered.isEmpty()) {
        auto* none = new QAction(QStringLiteral("(Nenhuma sugestão)"), menu);
        none->setEnabled(false);
        ours.append(none);
    }
    auto* ignore = new QAction(QStringLiteral("Ignorar"), menu);
    ignore->setObjectName(QStringLiteral("spellIgnore"));
    connect(ignore, &QAction::triggered, this, [this, text] {
        m_checker.ignore(text);
        refreshAll();
    });
    auto* add = new QAction(QStringLiteral("Adicionar ao dicionário"), menu);
    add->setObjectName(QStringLiteral("spellAdd"));
    connect(add, &QAction::triggered, this, [this, text] {
        QString error;
        if (!m_checker.addToPersonalList(text, &error) && !error.isEmpty())
            showErrorBox(error);
        refreshAll();
    });
    ours << ignore << add;
    menu->insertActions(usual, ours);
    if (usual)
        menu->insertSeparator(usual);
    return menu;
}

void SpellMarks::replace(Field& f, spell::WordRange word, const QString& with)
{
    if (!f.widget || f.currentText().mid(word.start, word.length) != f.text.mid(word.start, word.length))
        return;
    // Through the field's own editing, so that Ctrl+Z brings the word back.
    if (f.line) {
        f.line->setSelection(word.start, word.length);
        f.line->insert(with);
    } else {
        QTextCursor c(f.box->document());
        c.beginEditBlock();
        c.setPosition(word.start);
        c.setPosition(word.start + word.length, QTextCursor::KeepAnchor);
        c.insertText(with);
        c.endEditBlock();
        f.box->setTextCursor(c);
    }
    f.typing = false;
    refresh(f, true);
}

} // namespace ui
