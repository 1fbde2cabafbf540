// The résumé's pages for a table of inputs, compared with the pages kept under identity/: every
// item, place, font, colour and picture byte as the program made them when they were kept. A
// change to how the résumé is filled must leave them alone; a change that alters them on purpose
// rewrites the cases it changes (identity/regenerate) in the same commit.
//
// With SOVRANEL_IDENTITY_WRITE=1 the test writes the kept files instead of comparing.
#include "IdentityCases.h"
#include "PageDiff.h"
#include "Program.h"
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

using report::PreparedPages;

namespace {

const QString kKept = QStringLiteral(SOVRANEL_TEST_SOURCE_DIR "/identity");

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
