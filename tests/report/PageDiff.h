#pragma once
// Prepared pages compared item by item, with the first difference in words, and a picture that
// the tests use as a photo.
#include "report/PreparedPages.h"

#include <QImage>
#include <QLocale>
#include <QString>

#include <algorithm>

// A picture of its own, the same at every run, in the proportions of a webcam frame.
inline QImage frame()
{
    QImage image(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 159, y * 2, (x + y) % 256));
    return image;
}

// A number as short as it can be written and still read back exactly, so that two numbers
// that differ never look alike.
inline QString num(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

// An item in words.
inline QString describe(const report::Item& item)
{
    auto rect = [](const QRectF& r) {
        return QStringLiteral("(%1, %2, %3 x %4)")
            .arg(num(r.x()), num(r.y()), num(r.width()), num(r.height()));
    };
    auto colour = [](const QColor& c) {
        return c.isValid() ? c.name(QColor::HexArgb) : QStringLiteral("none");
    };
    if (auto* t = std::get_if<report::TextItem>(&item))
        return QStringLiteral("text \"%1\" at %2, %3 %4pt%5%6%7, %8, flags %9")
            .arg(t->text, rect(t->rect), t->font.family, num(t->font.pointSize))
            .arg(t->font.bold ? QStringLiteral(" bold") : QString(),
                 t->font.italic ? QStringLiteral(" italic") : QString(),
                 t->font.underline ? QStringLiteral(" underlined") : QString(), colour(t->colour))
            .arg(t->flags);
    if (auto* l = std::get_if<report::LineItem>(&item))
        return QStringLiteral("line (%1, %2)-(%3, %4), %5, width %6, style %7")
            .arg(num(l->line.x1()), num(l->line.y1()), num(l->line.x2()), num(l->line.y2()),
                 colour(l->colour), num(l->width))
            .arg(int(l->style));
    if (auto* f = std::get_if<report::FrameItem>(&item))
        return QStringLiteral("frame %1, %2, width %3").arg(rect(f->rect), colour(f->colour), num(f->width));
    const auto& i = std::get<report::ImageItem>(item);
    return QStringLiteral("picture %1 at %2").arg(i.picture).arg(rect(i.rect));
}

// The first difference between the kept pages and those made now, in words; empty when none.
inline QString firstDifference(const report::PreparedPages& kept, const report::PreparedPages& now)
{
    if (kept.pageSize != now.pageSize)
        return QStringLiteral("page size: kept %1 x %2, now %3 x %4")
            .arg(num(kept.pageSize.width()), num(kept.pageSize.height()), num(now.pageSize.width()),
                 num(now.pageSize.height()));
    if (kept.title != now.title)
        return QStringLiteral("title: kept \"%1\", now \"%2\"").arg(kept.title, now.title);
    if (kept.pictures.size() != now.pictures.size())
        return QStringLiteral("pictures: kept %1, now %2").arg(kept.pictures.size()).arg(now.pictures.size());
    for (size_t i = 0; i < kept.pictures.size(); ++i)
        if (!(kept.pictures[i] == now.pictures[i]))
            return QStringLiteral("picture %1: kept %2 bytes of %3, now %4 bytes of %5")
                .arg(i)
                .arg(kept.pictures[i].encoded.size())
                .arg(QString::fromLatin1(kept.pictures[i].format))
                .arg(now.pictures[i].encoded.size())
                .arg(QString::fromLatin1(now.pictures[i].format));
    for (size_t p = 0; p < std::min(kept.pages.size(), now.pages.size()); ++p) {
        const auto& a = kept.pages[p].items;
        const auto& b = now.pages[p].items;
        for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            const QString was = i < a.size() ? describe(a[i]) : QStringLiteral("nothing");
            const QString is = i < b.size() ? describe(b[i]) : QStringLiteral("nothing");
            if (i >= a.size() || i >= b.size() || !(a[i] == b[i]))
                return QStringLiteral("page %1, item %2:\n  kept: %3\n  now:  %4")
                    .arg(p + 1)
                    .arg(i)
                    .arg(was, is);
        }
    }
    if (kept.pages.size() != now.pages.size())
        return QStringLiteral("pages: kept %1, now %2").arg(kept.pages.size()).arg(now.pages.size());
    return QString();
}
