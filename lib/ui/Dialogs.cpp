/*
 * Turns each public call into a DialogRequest and passes it to run(). run() answers through the
 * test hook when one is set, or else shows a modal QMessageBox over the active window. The callers
 * differ only in the request fields they fill. run() maps the clicked button back to a
 * DialogButton, so every caller gets the same answer type.
 */
#include "ui/Dialogs.h"

#include "ui/Application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {
namespace {

// A function-local static, so it exists before first use; an empty std::function tests false,
// which run() reads as no hook.
DialogHook& hook()
{
    static DialogHook h;
    return h;
}

QString kindTitle(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Warning:
        return QStringLiteral("Warning");
    case DialogKind::Error:
        return QStringLiteral("Error");
    case DialogKind::Information:
        return QStringLiteral("Information");
    case DialogKind::Confirmation:
        return QStringLiteral("Confirm");
    }
    return {};
}

QMessageBox::Icon kindIcon(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Warning:
        return QMessageBox::Warning;
    case DialogKind::Error:
        return QMessageBox::Critical;
    case DialogKind::Information:
        return QMessageBox::Information;
    case DialogKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

DialogButton run(const DialogRequest& request)
{
    if (hook())
        return hook()(request);

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.caption);
    // Texts here often come from a server, a file or the person: never read as markup, so a
    // page cannot put a link, a picture or a style into a box of ours.
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    // The Error style always takes the stop icon; other styles show the kind's icon only when icon
    // is set, so showMessage gets none.
    if (request.style == DialogRequest::Style::Error)
        box.setIcon(QMessageBox::Critical);
    else if (request.icon)
        box.setIcon(kindIcon(request.kind));
    else
        box.setIcon(QMessageBox::NoIcon);

    struct Choice {
        DialogButton button;
        const char* caption;
        const char* portuguese;
        QMessageBox::ButtonRole role;
    };
    // Each row ties a DialogButton bit to its English and Portuguese caption and a toolkit role;
    // only rows whose bit is in request.buttons are added, e.g. askYesNoCancel's 2|4|8 adds all
    // but OK.
    static const Choice choices[] = {
        {DialogButton::Yes, "&Yes", "&Sim", QMessageBox::YesRole},
        {DialogButton::No, "&No", "&Não", QMessageBox::NoRole},
        {DialogButton::Ok, "OK", "OK", QMessageBox::AcceptRole},
        {DialogButton::Cancel, "Cancel", "Cancelar", QMessageBox::RejectRole},
    };
    QHash<QAbstractButton*, DialogButton> pressed;
    for (const Choice& c : choices) {
        if (!(request.buttons & int(c.button)))
            continue;
        QPushButton* b =
            box.addButton(QString::fromUtf8(request.portugueseButtons ? c.portuguese : c.caption), c.role);
        pressed.insert(b, c.button);
        // A default outside the requested set matches no added button, so the box then has none.
        if (c.button == request.defaultButton)
            box.setDefaultButton(b);
        // Escape is bound to a button only when Cancel is offered.
        if (c.button == DialogButton::Cancel)
            box.setEscapeButton(b);
    }
    box.exec();
    // A click on an added button returns its value; anything else, such as a null clickedButton,
    // answers Cancel when Cancel was offered, else None, so askYesNo's set 2|4 yields None.
    return pressed.value(box.clickedButton(), (request.buttons & int(DialogButton::Cancel))
                                                  ? DialogButton::Cancel
                                                  : DialogButton::None);
}

} // namespace

void setDialogHook(DialogHook h) { hook() = std::move(h); }

QString shortened(const QString& text, int maxChars)
{
    if (text.size() <= maxChars)
        return text;
    return text.left(maxChars) + QChar(0x2026);
}

QString errorText(const QString& message)
{
    if (message.endsWith(QLatin1Char('.')))
        return message;
    return message + QLatin1Char('.');
}

void showErrorBox(const QString& message)
{
    DialogRequest r;
    r.style = DialogRequest::Style::Error;
    r.caption = Application::title();
    r.text = errorText(message);
    r.kind = DialogKind::Error;
    r.icon = true;
    run(r);
}

void showMessage(const QString& text)
{
    DialogRequest r;
    r.caption = Application::title();
    r.text = text;
    run(r);
}

DialogButton messageDlg(const QString& text, DialogKind kind, DialogButtons buttons,
                        DialogButton defaultButton)
{
    DialogRequest r;
    r.style = DialogRequest::Style::Typed;
    r.caption = kindTitle(kind);
    r.text = text;
    r.kind = kind;
    r.buttons = buttons;
    r.icon = true;
    if (defaultButton == DialogButton::None)
        defaultButton = (buttons & int(DialogButton::Yes)) ? DialogButton::Yes : DialogButton::Ok;
    r.defaultButton = defaultButton;
    return run(r);
}

DialogButton askYesNo(const QString& caption, const QString& text, DialogButton defaultButton)
{
    DialogRequest r;
    r.style = DialogRequest::Style::Typed;
    r.caption = caption;
    r.text = text;
    r.kind = DialogKind::Confirmation;
    r.buttons = int(DialogButton::Yes) | int(DialogButton::No);
    r.defaultButton = defaultButton;
    r.icon = false;
    return run(r);
}

DialogButton askYesNoCancel(const QString& text, DialogButton defaultButton)
{
    DialogRequest r;
    r.style = DialogRequest::Style::Typed;
    r.caption = Application::title();
    r.text = text;
    r.kind = DialogKind::Confirmation;
    r.buttons = int(DialogButton::Yes) | int(DialogButton::No) | int(DialogButton::Cancel);
    r.defaultButton = defaultButton;
    r.icon = true;
    r.portugueseButtons = true;
    return run(r);
}

} // namespace ui
