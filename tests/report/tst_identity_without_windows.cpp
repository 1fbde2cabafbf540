// The kept pages of identity/ made again by a program that has a GUI application and no widget:
// each case's résumé is a core::Resume read from the samples and changed as the entry window's
// commands change it, filled into fresh templates by the layouts alone. The pages must be those
// the entry window makes, item for item.
#include "IdentityCases.h"
#include "Layouts.h"
#include "ModernTemplate.h"
#include "PageDiff.h"
#include "Unit3.h"

#include "core/DataFile.h"
#include "report/ReportFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

using report::PreparedPages;

namespace {

const QString kKept = QStringLiteral(SOVRANEL_TEST_SOURCE_DIR "/identity");
const QDir kSamples(QStringLiteral(SOVRANEL_SAMPLES_DIR));

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The résumé after a generation's input, as the entry window would hold it.
core::Resume changed(const core::Resume& now, const QByteArray& fill)
{
    if (fill == "@novo")
        return core::Resume();
    core::Resume r = now;
    if (fill == "@webcam") {
        r.photo = {encoded(frame(), "PNG"), "PNG"};
    } else if (fill == "@bmp") {
        r.photo = {encoded(frame(), "BMP"), "BMP"};
    } else if (fill.startsWith('@')) {
        r = core::readResumeFile(
            kSamples.filePath(QString::fromLatin1(fill.mid(1)) + QStringLiteral(".json")));
    } else if (!fill.isEmpty()) {
        // The keys over the résumé as a data file; the photo stays unless they name one.
        QJsonObject merged = QJsonDocument::fromJson(core::writeResume(now)).object();
        merged.remove(QStringLiteral("Image1"));
        const QJsonObject keys = QJsonDocument::fromJson(fill).object();
        for (auto it = keys.begin(); it != keys.end(); ++it)
            merged.insert(it.key(), it.value());
        r = core::readResume(QJsonDocument(merged).toJson(QJsonDocument::Compact), kSamples);
        if (!keys.contains(QStringLiteral("Image1")))
            r.photo = now.photo;
    }
    return r;
}

} // namespace

class IdentityWithoutWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void thePagesAreThoseKept_data();
    void thePagesAreThoseKept();
};

void IdentityWithoutWindowsTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QVERIFY(!QCoreApplication::instance()->inherits("QApplication"));
}

void IdentityWithoutWindowsTest::thePagesAreThoseKept_data()
{
    QTest::addColumn<int>("index");
    const std::vector<Case> all = cases();
    for (size_t i = 0; i < all.size(); ++i)
        QTest::newRow(qPrintable(all[i].name)) << int(i);
}

void IdentityWithoutWindowsTest::thePagesAreThoseKept()
{
    QFETCH(int, index);
    const Case c = cases()[size_t(index)];
    // One pair of templates for the case, as the entry window has one for its run.
    auto classic = std::make_unique<TCurriculo>();
    auto modern = std::make_unique<TModerno>();
    core::Resume resume;
    report::Report* filled = nullptr;
    for (const Generation& g : c.generations) {
        resume = changed(resume, g.fill);
        if (g.options.layout == PageLayout::Moderno) {
            fillModern(*modern, resume, g.options);
            writePageTotal(*modern);
            filled = &modern->report();
        } else {
            fillClassic(*classic, resume, g.options);
            writePageTotal(*classic);
            filled = &classic->report();
        }
        filled->title = resumeTitle(resume.person.name);
    }
    QVERIFY(filled);
    const QString path = kKept + QLatin1Char('/') + c.name + QStringLiteral(".qrp");
    QVERIFY2(QFile::exists(path), qPrintable(QStringLiteral("no kept pages: %1").arg(path)));
    const PreparedPages kept = report::loadReportFile(path);
    const PreparedPages now = report::decodeReportFile(report::encodeReportFile(filled->prepare()), path);
    const QString difference = firstDifference(kept, now);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(kept == now);
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    IdentityWithoutWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_identity_without_windows.moc"
