/*
 * A black widget holding a direct child named "video", which it keeps filling its area and shows
 * or hides for setLive. A label, made on the first non-empty message, covers the same area.
 * Showing a message hides the video and raises the label above it. resizeEvent keeps both at the
 * full rect.
 */
#include "capture/VideoView.h"

#include <QLabel>

namespace capture {

// The auto-filled black background shows wherever the video is hidden or absent.
VideoView::VideoView(QWidget* parent) : QWidget(parent)
{
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
}

QWidget* VideoView::video() const
{
    // Only a direct child counts, so a deeper widget with this name is never found.
    return findChild<QWidget*>(QStringLiteral("video"), Qt::FindDirectChildrenOnly);
}

void VideoView::setLive(bool live)
{
    if (QWidget* v = video())
        v->setVisible(live);
}

bool VideoView::isLive() const
{
    const QWidget* v = video();
    // isVisibleTo(this) judges the child relative to the view, so the answer holds even while the
    // view itself is hidden.
    return v && v->isVisibleTo(this);
}

void VideoView::setMessage(const QString& text)
{
    if (!m_message) {
        // An empty message with no label yet leaves nothing to do.
        if (text.isEmpty())
            return;
        m_message = new QLabel(this);
        m_message->setObjectName(QStringLiteral("message"));
        m_message->setTextFormat(Qt::PlainText);
        m_message->setWordWrap(true);
        m_message->setAlignment(Qt::AlignCenter);
        m_message->setMargin(12);
        QPalette white = m_message->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        m_message->setPalette(white);
        // The geometry is set here because the label may be made after the last resize.
        m_message->setGeometry(rect());
    }
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
    // The live picture would cover it: a message stands where no picture is.
    if (!text.isEmpty()) {
        setLive(false);
        m_message->raise();
    }
}

QString VideoView::message() const
{
    return m_message && m_message->isVisibleTo(this) ? m_message->text() : QString();
}

void VideoView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (QWidget* v = video())
        v->setGeometry(rect());
    if (m_message)
        m_message->setGeometry(rect());
}

} // namespace capture
