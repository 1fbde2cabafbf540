// What the two layouts share: the photo's picture, the page total and
// the title.
#include "Layouts.h"

#include "ModernTemplate.h"
#include "Unit3.h"

#include <QBuffer>
#include <QImageReader>

QImage photoPicture(const core::Photo& photo)
{
    if (photo.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(photo.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, photo.format.toLower());
    // The kind is known; guessing another from the content would decode what the form did not.
    reader.setAutoDetectImageFormat(photo.format.isEmpty());
    return reader.read();
}

void setPhoto(report::Image& to, const core::Photo& photo, const QImage& decoded)
{
    const QImage picture = photo.isEmpty() ? QImage() : !decoded.isNull() ? decoded : photoPicture(photo);
    if (picture.isNull())
        to.clear();
    else
        to.setPicture(picture, photo.bytes, photo.format);
}

void writePageTotal(TCurriculo& form)
{
    report::Report& r = form.report();
    r.prepare();
    form.txt4->caption = QString::number(r.pageCount());
}

void writePageTotal(TModerno& form)
{
    report::Report& r = form.report();
    r.prepare();
    form.contador->caption = QString::number(r.pageCount());
}

QString resumeTitle(const QString& name) { return QStringLiteral("Curriculo de ") + name; }

report::Product resumeProduct()
{
    report::Product p;
    p.name = QStringLiteral("Sovranel");
    p.version = QStringLiteral("3.1");
    p.document = QStringLiteral("currículo");
    p.fileKind = QStringLiteral("Curriculo");
    return p;
}
