#include "ui/WebAddressEdit.h"

#include "ui/FieldLeaving.h"

#include "core/WebAddress.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace ui {

WebAddressEdit::WebAddressEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { m_changed = true; });
}

void WebAddressEdit::setDescription(const QString& label, const QString& example)
{
    m_label = label;
    m_example = example;
}

void WebAddressEdit::setAddress(const QString& text)
{
    setText(text);
    m_changed = false;
}

QString WebAddressEdit::address() const
{
    if (text().trimmed().isEmpty())
        return text();
    return core::webAddress(text()).value_or(text());
}

bool WebAddressEdit::mayLeave() const
{
    return !m_changed || text().trimmed().isEmpty() || core::isWebAddress(text());
}

QString WebAddressEdit::refusalMessage() const
{
    return QStringLiteral("\"%1\" não é um endereço da internet. Escreva em \"%2\" um endereço como %3, "
                          "ou deixe o campo em branco.")
        .arg(text().trimmed(), m_label, m_example);
}

void WebAddressEdit::refuseLeaving()
{
    if (m_refusing)
        return;
    m_refusing = true;
    ui::refuseLeaving(this, refusalMessage(), [this] {
        m_refusing = false;
        emit inputRefused();
    });
}

void WebAddressEdit::focusInEvent(QFocusEvent* event)
{
    // Coming back from another window (the error box, a menu) is no entering: Escape must
    // still give back the text from before the changes.
    const bool returning =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (!m_refusing && !(returning && m_changed))
        m_textOnEnter = text();
    QLineEdit::focusInEvent(event);
}

void WebAddressEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A passing pop-up (a menu, the error box itself) is no leaving.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (!mayLeave()) {
        refuseLeaving();
        return;
    }
    if (m_changed && address() != text())
        setText(address());
    m_changed = false;
}

void WebAddressEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_changed) {
        setText(m_textOnEnter);
        m_changed = false;
        event->accept();
        return;
    }
    // Enter and the keys that turn the page check the address as leaving would.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || isPageKey(event)) &&
        !mayLeave()) {
        refuseLeaving();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace ui
