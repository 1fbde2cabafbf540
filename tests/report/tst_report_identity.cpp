// The résumé's pages for a table of inputs, compared with the pages kept under identity/: every
// item, place, font, colour and picture byte as the program made them when they were kept. A
// change to how the résumé is filled must leave them alone; a change that alters them on purpose
// rewrites the cases it changes (identity/regenerate) in the same commit.
//
// With SOVRANEL_IDENTITY_WRITE=1 the test writes the kept files instead of comparing.
#include "PageDiff.h"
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
