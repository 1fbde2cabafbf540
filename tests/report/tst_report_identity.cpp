// The résumé's pages for a table of inputs, compared with the pages kept under identity/: every
// item, place, font, colour and picture byte as the program made them when they were kept. A
// change to how the résumé is filled must leave them alone; a change that alters them on purpose
// rewrites the cases it changes (identity/regenerate) in the same commit.
//
// With SOVRANEL_IDENTITY_WRITE=1 the test writes the kept files instead of comparing.
#include "Program.h"
#include "ReportFilling.h"
#include "SampleFill.h"
#include "Unit1.h"

#include "report/ReportFile.h"
#include "report/Template.h"
#include "ui/Dialogs.h"
#include "ui/PictureBox.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QTest>

#include <vector>

using report::PreparedPages;

namespace {

const QString kKept = QStringLiteral(SOVRANEL_TEST_SOURCE_DIR "/identity");

// One command that makes the résumé: what the form gets first, then the options it fills with.
struct Generation {
    // "@NAME": the sample NAME.json; "@novo": "Novo Currículo"; "@webcam": a frame as the photo;
    // "@bmp": a BMP file's picture as the photo; else JSON on top of what the form holds.
    QByteArray fill;
    FillOptions options;
};

struct Case {
    QString name;
    std::vector<Generation> generations; // the last one's pages are compared
};

// The generation command's options.
FillOptions generation(PageLayout layout)
{
    FillOptions o;
    o.layout = layout;
    return o;
}

// The style dialog's.
FillOptions styled(const char* font, const QColor& colour, bool counter, PageLayout layout)
{
    FillOptions o = generation(layout);
    o.fontName = QString::fromUtf8(font);
    o.colour = colour;
    o.pageCounter = counter;
    return o;
}

// The save dialog's: fewer colour targets, and the page counter as the last generation left it.
FillOptions saved(const char* font, const QColor& colour, PageLayout layout)
{
    FillOptions o = styled(font, colour, true, layout);
    o.colourTargets = FillOptions::ColourTargets::SectionLines;
    o.setPageCounter = false;
    return o;
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    const std::pair<PageLayout, const char*> layouts[] = {{PageLayout::Classico, "classico"},
                                                          {PageLayout::Moderno, "moderno"}};
    for (const auto& [layout, tag] : layouts) {
        auto name = [&](const char* what) { return QStringLiteral("%1-%2").arg(QLatin1String(what), tag); };
        for (const char* sample : {"empty", "short", "full"})
            all.push_back({name(sample), {{"@" + QByteArray(sample), generation(layout)}}});
        all.push_back(
            {name("full-arial-no-counter"), {{"@full", styled("Arial", Qt::black, false, layout)}}});
        all.push_back({name("full-corsiva-red"),
                       {{"@full", styled("Monotype Corsiva", QColor(0x8b, 0, 0), true, layout)}}});
        all.push_back({name("full-brush-navy"),
                       {{"@full", styled("Brush Script MT", QColor(0, 0, 0x80), true, layout)}}});
        all.push_back({name("full-saved-after-no-counter"),
                       {{"@full", styled("Arial", Qt::black, false, layout)},
                        {{}, saved("Monotype Corsiva", Qt::blue, layout)}}});
        all.push_back({name("full-again-without-sentence"),
                       {{"@full", generation(layout)}, {R"({"frase1": false})", generation(layout)}}});
        all.push_back(
            {name("short-webcam-photo"), {{"@short", generation(layout)}, {"@webcam", generation(layout)}}});
        all.push_back(
            {name("short-bmp-photo"), {{"@short", generation(layout)}, {"@bmp", generation(layout)}}});
        all.push_back(
            {name("full-then-new-short"),
             {{"@full", generation(layout)}, {"@novo", generation(layout)}, {"@short", generation(layout)}}});
    }
    return all;
}

// A number as short as it can be written and still read back exactly, so that two numbers
// that differ never look alike.
QString num(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

// A picture of its own, the same at every run, in the proportions of a webcam frame.
QImage frame()
{
    QImage image(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 159, y * 2, (x + y) % 256));
    return image;
}

QString describe(const report::Item& item)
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
QString firstDifference(const PreparedPages& kept, const PreparedPages& now)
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

} // namespace

class ReportIdentityTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void thePagesAreThoseKept_data();
    void thePagesAreThoseKept();
};

void ReportIdentityTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ui::setDialogHook([](const ui::DialogRequest&) { return ui::DialogButton::Yes; });
}

void ReportIdentityTest::init()
{
    Environment env;
    env.videoSource = {}; // no capture devices
    createWindows(env);
}

void ReportIdentityTest::cleanup() { destroyWindows(); }

void ReportIdentityTest::thePagesAreThoseKept_data()
{
    QTest::addColumn<int>("index");
    const std::vector<Case> all = cases();
    for (size_t i = 0; i < all.size(); ++i)
        QTest::newRow(qPrintable(all[i].name)) << int(i);
}

void ReportIdentityTest::thePagesAreThoseKept()
{
    QFETCH(int, index);
    const Case c = cases()[size_t(index)];
    for (const Generation& g : c.generations) {
        if (g.fill == "@novo") {
            Form1->NovoCurrculo1->trigger();
        } else if (g.fill == "@webcam") {
            Form1->Image1->setBitmap(frame());
        } else if (g.fill == "@bmp") {
            QByteArray bmp;
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            frame().save(&buffer, "BMP");
            Form1->Image1->setFilePicture(QImage::fromData(bmp, "BMP"), bmp, "BMP");
        } else if (g.fill.startsWith('@'))
            fillFormFromFile(
                *Form1,
                QStringLiteral(SOVRANEL_SAMPLES_DIR "/%1.json").arg(QString::fromLatin1(g.fill.mid(1))));
        else if (!g.fill.isEmpty())
            fill(g.fill);
        if (QTest::currentTestFailed())
            return;
        Form1->prepareResume(g.options);
    }
    const QByteArray file = report::encodeReportFile(Form1->filledReport().prepare());
    const QString path = kKept + QLatin1Char('/') + c.name + QStringLiteral(".qrp");
    if (qEnvironmentVariable("SOVRANEL_IDENTITY_WRITE") == QLatin1String("1")) {
        QFile out(path);
        QVERIFY2(out.open(QIODevice::WriteOnly) && out.write(file) == file.size(), qPrintable(path));
        return;
    }
    QVERIFY2(QFile::exists(path), qPrintable(QStringLiteral("no kept pages: %1").arg(path)));
    const PreparedPages kept = report::loadReportFile(path);
    const PreparedPages now = report::decodeReportFile(file, path);
    const QString difference = firstDifference(kept, now);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(kept == now);
}

QTEST_MAIN(ReportIdentityTest)
#include "tst_report_identity.moc"
