/*
 * Resizes the label to fit its caption once, on its first Polish event, after QLabel has handled
 * that event.
 */
#include "CaptionLabel.h"

#include <QEvent>

namespace ui {

CaptionLabel::CaptionLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

bool CaptionLabel::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish)
        adjustSize();
    return handled;
}

} // namespace ui
