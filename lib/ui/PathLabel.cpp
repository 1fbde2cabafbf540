#include "ui/PathLabel.h"

#include <QEvent>

namespace ui {

QString elidePath(const QString& pattern, const QString& path, const QFontMetrics& metrics, int width)
{
    const qsizetype at = pattern.indexOf(QLatin1String("%1"));
    if (at < 0)
        return pattern;
    const QString lead = pattern.left(at);
    const QString trail = pattern.mid(at + 2);
    const int room = width - metrics.horizontalAdvance(lead + trail);
    return lead + metrics.elidedText(path, Qt::ElideMiddle, std::max(0, room)) + trail;
}

PathLabel::PathLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // The label takes the width it is given and fits the sentence to it, never the other way.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void PathLabel::setPath(const QString& pattern, const QString& path)
{
    m_pattern = pattern;
    m_path = m_pattern.isEmpty() ? QString() : path;
    setToolTip(wholeText());
    setAccessibleName(wholeText());
    elide();
}

QString PathLabel::wholeText() const
{
    return m_pattern.isEmpty() ? QString() : QString(m_pattern).replace(QLatin1String("%1"), m_path);
}

void PathLabel::elide()
{
    if (m_pattern.isEmpty()) {
        clear();
        return;
    }
    // Measuring shapes the text in the label's face: a window that is made and never shown
    // (the command-line tool's) need not pay for it. Polishing measures it.
    if (!testAttribute(Qt::WA_WState_Polished)) {
        setText(wholeText());
        return;
    }
    // The room QLabel leaves its text: inside the frame and the margins, and past the indent a
    // framed label takes when it is given none.
    int room = contentsRect().width() - 2 * margin();
    if (indent() >= 0)
        room -= indent();
    else if (frameWidth() > 0)
        room -= fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    setText(elidePath(m_pattern, m_path, fontMetrics(), room));
}

bool PathLabel::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish && !m_pattern.isEmpty())
        elide();
    return handled;
}

void PathLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (!m_pattern.isEmpty())
        elide();
}

void PathLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && !m_pattern.isEmpty())
        elide();
}

} // namespace ui
