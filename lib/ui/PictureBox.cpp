/*
 * Holds one picture: its kind and, for a picture read from a file, its encoded bytes and format.
 * Each setter replaces all four members, schedules a repaint and emits changed(). paintEvent
 * scales the image to fit the widget in its own proportions and centres it.
 */
#include "ui/PictureBox.h"

#include <QPainter>

namespace ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setBitmap(const QImage& image)
{
    m_image = image;
    m_encoded.clear();
    m_format.clear();
    m_kind = PictureKind::Bitmap;
    update();
    emit changed();
}

void PictureBox::setFilePicture(const QImage& image, const QByteArray& encoded, const QByteArray& format)
{
    m_image = image;
    m_encoded = encoded;
    m_format = format;
    m_kind = PictureKind::File;
    update();
    emit changed();
}

void PictureBox::clear()
{
    m_image = QImage();
    m_encoded.clear();
    m_format.clear();
    m_kind = PictureKind::Empty;
    update();
    emit changed();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 200x100 image in a 100x100 box scales to 100x50 and is drawn from y 25, leaving 25 px
    // above and below.
    const QSizeF shown = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    p.drawImage(QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown),
                m_image);
}

} // namespace ui
