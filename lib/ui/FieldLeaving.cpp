/*
 * Decides whether the phone, date and web address fields may be left, and runs their refusals. A
 * refusal adds the field to one application-wide event filter, which drops mouse clicks in that
 * field's window. The clicks stay dropped until a zero-delay timer has beeped, shown the error
 * box, taken the focus back and ended the refusal. The filter is installed with the first entry
 * and removed when the list empties.
 */
#include "ui/FieldLeaving.h"

#include "ui/DateField.h"
#include "ui/Dialogs.h"
#include "ui/PhoneEdit.h"
#include "ui/WebAddressEdit.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace ui {
namespace {

// Swallows the mouse buttons in the windows of the fields that are refusing.
class ClickSwallower : public QObject {
  public:
    // Guarded pointers: a field destroyed mid-refusal turns null, matches no window and does not
    // count in refusalUnderWay.
    std::vector<QPointer<QWidget>> refusing;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            break;
        default:
            return false;
        }
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w)
            return false;
        // Matched by window, so the error box, a window of its own, still takes its clicks.
        for (const QPointer<QWidget>& field : refusing)
            if (field && field->window() == w->window())
                return true;
        return false;
    }
};

ClickSwallower* swallower()
{
    static QPointer<ClickSwallower> instance;
    // Parented to qApp and made anew if destroyed; without an application it stays null and
    // refusals swallow nothing.
    if (!instance && qApp) {
        instance = new ClickSwallower;
        instance->setParent(qApp);
    }
    return instance;
}

} // namespace

bool checkLeaving(QWidget* field)
{
    if (auto* phone = qobject_cast<PhoneEdit*>(field); phone && !phone->mayLeave()) {
        phone->refuseLeaving();
        return false;
    }
    if (auto* date = qobject_cast<DateField*>(field); date && !date->mayLeave()) {
        date->refuseLeaving();
        return false;
    }
    if (auto* link = qobject_cast<WebAddressEdit*>(field); link && !link->mayLeave()) {
        link->refuseLeaving();
        return false;
    }
    return true;
}

bool mayRunCommand(QWidget* window)
{
    // Any refusal under way blocks commands, even in other windows.
    if (refusalUnderWay())
        return false;
    // The focus may sit in a part of the field (a date's line) rather than in the field itself.
    for (QWidget* w = window ? window->focusWidget() : nullptr; w && w != window; w = w->parentWidget())
        if (!checkLeaving(w))
            return false;
    return true;
}

bool isPageKey(const QKeyEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

namespace {

void beginRefusal(QWidget* field)
{
    ClickSwallower* s = swallower();
    if (!s)
        return;
    if (s->refusing.empty())
        qApp->installEventFilter(s);
    s->refusing.emplace_back(field);
}

void endRefusal(QWidget* field)
{
    ClickSwallower* s = swallower();
    if (!s)
        return;
    // Drops every entry for this field, duplicates included, and any destroyed field.
    std::erase_if(s->refusing, [field](const QPointer<QWidget>& f) { return !f || f == field; });
    if (s->refusing.empty())
        qApp->removeEventFilter(s);
}

} // namespace

void refuseLeaving(QWidget* field, const QString& message, std::function<void()> done)
{
    beginRefusal(field);
    // The field is the timer's context: if it is destroyed first, the lambda never runs.
    QTimer::singleShot(0, field, [field, message, done = std::move(done)] {
        QApplication::beep();
        showErrorBox(message);
        if (field->isVisible() && field->isEnabled())
            field->setFocus(Qt::OtherFocusReason);
        // Ended before done(), so done sees no refusal of this field under way.
        endRefusal(field);
        done();
    });
}

bool refusalUnderWay()
{
    ClickSwallower* s = swallower();
    if (!s)
        return false;
    return std::any_of(s->refusing.begin(), s->refusing.end(),
                       [](const QPointer<QWidget>& f) { return !f.isNull(); });
}

} // namespace ui
