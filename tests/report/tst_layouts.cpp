// The two layouts filled from a core::Resume alone: no entry window, no widget, a GUI
// application without widgets. The pages say what the entry window's pages say for the same
// résumé.
#include "Layouts.h"
#include "ModernTemplate.h"
#include "PageDiff.h"
#include "PageTexts.h"
#include "Unit3.h"
#include "core/Printed.h"

#include "report/ReportFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QTest>

#include <memory>

using report::PreparedPages;

namespace {

// Each name here, followed by ".qrp", is a file the identity cases keep, such as short-classico or
// short-bmp-photo-moderno, so these tests and the identity tests compare against the same pages.
const QString kKept = QStringLiteral(SOVRANEL_TEST_SOURCE_DIR "/identity");

// bench/samples/short.json as a résumé.
core::Resume shortSample()
{
    // Built field by field in code, so a field that differs from short.json shows up as a
    // difference against the kept short pages, in either layout, with or without a photo.
    core::Resume r;
    core::Person& p = r.person;
    p.name = QStringLiteral("João Pedro Santos");
    p.birthDate = QDate(2003, 7, 21);
    p.maritalStatus = QStringLiteral("Solteiro");
    // The result of normalise is dereferenced without a check, so this must be a number normalise
    // accepts; the other tests' phones depend on the same rule.
    p.phone1 = *core::Phone::normalise(QStringLiteral("8134291234"));
    p.email = QStringLiteral("joao.pedro.santos@exemplo.com.br");
    p.birthplace = QStringLiteral("Recife");
    p.address.city = QStringLiteral("Olinda");
    p.address.state = QStringLiteral("PE");
    p.address.street = QStringLiteral("Rua do Amparo");
    p.address.number = QStringLiteral("45");
    p.address.neighbourhood = QStringLiteral("Carmo");
    // Only the first job and the first course are filled; every other slot keeps its default
    // value.
    core::Job& job = r.jobs[0];
    job.company = QStringLiteral("Mercadinho Boa Vista");
    job.position = QStringLiteral("Repositor e operador de caixa");
    job.entry = QDate(2022, 3, 7);
    job.remark = QStringLiteral("Reposição de mercadorias, controle de validade e atendimento no caixa nos "
                                "fins de semana.");
    r.schooling.level = QStringLiteral("2º Grau Completo");
    r.schooling.school = QStringLiteral("Escola Estadual Joaquim Nabuco");
    r.courses[0].name = QStringLiteral("Informática Básica");
    r.courses[0].school = QStringLiteral("Senac Pernambuco");
    r.courses[0].duration = QStringLiteral("3 Meses");
    r.positionSought = QStringLiteral("Auxiliar de estoque");
    // theSentenceIsTheChosenOne sets its own value over this for each of its rows.
    r.sentence = core::ClosingSentence::Third;
    return r;
}

// The same format string is also stored as the photo's kind, so the bytes and the kind they claim
// always match.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Both templates, made fresh; each filling goes into the one its layout names, and comes out as
// the commands make it: filled, counted, titled and prepared.
struct Templates {
    // Each Templates object starts with its own new pair, so a filling shows what earlier fillings
    // of the same object left behind, and a new object shows none of it.
    std::unique_ptr<TCurriculo> classic = std::make_unique<TCurriculo>();
    std::unique_ptr<TModerno> modern = std::make_unique<TModerno>();

    PreparedPages make(const core::Resume& resume, const FillOptions& options)
    {
        report::Report* r = nullptr;
        if (options.layout == PageLayout::Moderno) {
            fillModern(*modern, resume, options);
            writePageTotal(*modern);
            r = &modern->report();
        } else {
            fillClassic(*classic, resume, options);
            writePageTotal(*classic);
            r = &classic->report();
        }
        // Set again on every call, so the second résumé's title replaces the first one's.
        r->title = resumeTitle(resume.person.name);
        // Through the report file, as the kept pages were, so that both are read alike.
        return report::decodeReportFile(report::encodeReportFile(r->prepare()), QString());
    }
};

// Every option but the layout keeps the FillOptions defaults, as generation() does in the identity
// cases, so the pages match those kept for the plain generation command.
FillOptions in(PageLayout layout)
{
    FillOptions o;
    o.layout = layout;
    return o;
}

} // namespace

// QTest runs initTestCase first, then each slot in the order declared; each test makes its own
// Templates, so no test sees another's fillings.
class LayoutsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();

    void aResumeGivesTheKeptPages_data();
    void aResumeGivesTheKeptPages();
    void aFillingShowsNothingOfTheOneBefore_data();
    void aFillingShowsNothingOfTheOneBefore();
    void everyStageIsMarkedInOrder_data();
    void everyStageIsMarkedInOrder();
    void theSentenceIsTheChosenOne_data();
    void theSentenceIsTheChosenOne();
};

void LayoutsTest::initTestCase()
{
    // Set before any filling, so dates and numbers print in the Brazilian form the kept pages were
    // made in.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Nothing here may need a widget: a QWidget made without a QApplication aborts.
    QVERIFY(!QCoreApplication::instance()->inherits("QApplication"));
}

// Six rows in all: three for each layout. An empty photo column means the résumé has no photo.
void LayoutsTest::aResumeGivesTheKeptPages_data()
{
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QByteArray>("photo"); // the photo's kind, or none
    for (const auto& [layout, tag] :
         {std::pair(PageLayout::Classico, "classico"), std::pair(PageLayout::Moderno, "moderno")}) {
        const QString t = QString::fromLatin1(tag);
        QTest::addRow("short, %s", tag) << "short-" + t << int(layout) << QByteArray();
        QTest::addRow("short with a BMP photo, %s", tag)
            << "short-bmp-photo-" + t << int(layout) << QByteArray("BMP");
        QTest::addRow("short with a webcam frame, %s", tag)
            << "short-webcam-photo-" + t << int(layout) << QByteArray("PNG");
    }
}

void LayoutsTest::aResumeGivesTheKeptPages()
{
    QFETCH(QString, kept);
    QFETCH(int, layout);
    QFETCH(QByteArray, photo);
    core::Resume resume = shortSample();
    if (!photo.isEmpty())
        resume.photo = {encoded(frame(), photo.constData()), photo};
    Templates templates;
    const PreparedPages now = templates.make(resume, in(PageLayout(layout)));
    const PreparedPages expected =
        report::loadReportFile(kKept + QLatin1Char('/') + kept + QStringLiteral(".qrp"));
    // firstDifference runs first to give a readable message; the equality check after it still
    // catches anything in the pages that firstDifference does not look at.
    const QString difference = firstDifference(expected, now);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(now == expected);
}

void LayoutsTest::aFillingShowsNothingOfTheOneBefore_data()
{
    QTest::addColumn<int>("layout");
    QTest::newRow("classico") << int(PageLayout::Classico);
    QTest::newRow("moderno") << int(PageLayout::Moderno);
}

void LayoutsTest::aFillingShowsNothingOfTheOneBefore()
{
    QFETCH(int, layout);
    const FillOptions options = in(PageLayout(layout));
    // Every item filled, every job and course, an exit date shown, the own sentence, a photo.
    core::Resume full = shortSample();
    full.person.sex = QStringLiteral("Masculino");
    full.person.phone2 = *core::Phone::normalise(QStringLiteral("(81)99876-5432"));
    full.person.address.complement = QStringLiteral("Casa 2");
    // Job 0 is copied into every slot, itself included, and each copy gets its index on the
    // company name: the first becomes "Mercadinho Boa Vista0", the second "Mercadinho Boa Vista1".
    for (size_t i = 0; i < full.jobs.size(); ++i) {
        full.jobs[i] = full.jobs[0];
        full.jobs[i].company += QString::number(i);
        full.jobs[i].exitShown = true;
        full.jobs[i].phone = *core::Phone::normalise(QStringLiteral("8132101234"));
    }
    for (size_t i = 0; i < full.courses.size(); ++i) {
        full.courses[i] = full.courses[0];
        full.courses[i].remark = QStringLiteral("Com certificado");
    }
    full.schooling.course = QStringLiteral("Técnico em Logística");
    full.documents = {QStringLiteral("1.234.567"), QStringLiteral("123.456.789-09"),
                      QStringLiteral("0012345"), QStringLiteral("1234 5678 9012")};
    full.salarySought = QStringLiteral("A combinar");
    full.sentence = core::ClosingSentence::Own;
    full.ownSentence = QStringLiteral("Uma frase só minha.");
    full.photo = {encoded(frame(), "PNG"), "PNG"};
    // Then a résumé with little in it: a name, one course, no photo, no sentence.
    core::Resume little;
    little.person.name = QStringLiteral("Ana");
    // The third course slot is filled and the first two are left empty, so nothing the full résumé
    // put in the first slots may remain.
    little.courses[2].name = QStringLiteral("Costura");

    Templates used;
    const PreparedPages first = used.make(full, options);
    // This proves the first filling printed its own sentence, so the second filling really has
    // something it must not show.
    QVERIFY(texts(first).contains(QStringLiteral("Uma frase só minha.")));
    const PreparedPages second = used.make(little, options);
    // A temporary Templates object gives pages from templates that have never been filled; the
    // second filling of used must equal them item for item.
    const PreparedPages fresh = Templates().make(little, options);
    const QString difference = firstDifference(fresh, second);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(second == fresh);
}

// Uses the same two rows, one for each layout.
void LayoutsTest::everyStageIsMarkedInOrder_data() { aFillingShowsNothingOfTheOneBefore_data(); }

void LayoutsTest::everyStageIsMarkedInOrder()
{
    QFETCH(int, layout);
    QList<int> stages;
    FillOptions options = in(PageLayout(layout));
    // Each stage is recorded as an int when it is reported. The expected list holds every value
    // from Font to Sentence once, rising, so a skipped, repeated or reordered stage fails, and the
    // enum must have no gaps.
    options.progress = [&](FillStage s) { stages << int(s); };
    Templates().make(shortSample(), options);
    QList<int> expected;
    for (int s = int(FillStage::Font); s <= int(FillStage::Sentence); ++s)
        expected << s;
    QCOMPARE(stages, expected);
}

void LayoutsTest::theSentenceIsTheChosenOne_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("sentence");
    QTest::addColumn<QString>("printed"); // empty: no sentence printed
    const QString own = QStringLiteral("Trabalho bem em equipe.");
    for (const auto& [layout, tag] :
         {std::pair(PageLayout::Classico, "classico"), std::pair(PageLayout::Moderno, "moderno")}) {
        QTest::addRow("none, %s", tag) << int(layout) << int(core::ClosingSentence::None) << QString();
        // The rows take the sentences offered for an empty résumé, while the test compares them
        // with those offered for the short sample, so both must give the same text at each index.
        QTest::addRow("the first, %s", tag)
            << int(layout) << int(core::ClosingSentence::First) << core::offeredSentences(core::Resume())[0];
        QTest::addRow("the second, %s", tag)
            << int(layout) << int(core::ClosingSentence::Second) << core::offeredSentences(core::Resume())[1];
        QTest::addRow("the third, %s", tag)
            << int(layout) << int(core::ClosingSentence::Third) << core::offeredSentences(core::Resume())[2];
        QTest::addRow("the own, %s", tag) << int(layout) << int(core::ClosingSentence::Own) << own;
    }
}

void LayoutsTest::theSentenceIsTheChosenOne()
{
    QFETCH(int, layout);
    QFETCH(int, sentence);
    QFETCH(QString, printed);
    core::Resume resume = shortSample();
    resume.sentence = core::ClosingSentence(sentence);
    // The own text is kept whichever sentence is chosen, and prints only when it is.
    resume.ownSentence = QStringLiteral("Trabalho bem em equipe.");
    // texts gives every printed text of the prepared pages. A candidate may appear only if it is
    // the chosen one: with None, none of the four may appear.
    const QStringList all = texts(Templates().make(resume, in(PageLayout(layout))));
    QStringList sentences;
    for (const QString& s : core::offeredSentences(resume))
        sentences << s;
    sentences << resume.ownSentence;
    for (const QString& s : sentences)
        QCOMPARE(all.contains(s), s == printed);
}

int main(int argc, char** argv)
{
    // A QGuiApplication rather than a QApplication, so the check in initTestCase holds and any
    // widget made by mistake aborts the run.
    QGuiApplication app(argc, argv);
    LayoutsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_layouts.moc"
