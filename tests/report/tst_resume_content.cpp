// What the two layouts print of a résumé's profile, in which order "Moderno" lists the jobs,
// what a person keeps off the page and how it closes up, and the words that agree with a
// woman. Filled from a core::Resume alone, as tst_layouts does.
#include "Layouts.h"
#include "ModernTemplate.h"
#include "PageDiff.h"
#include "PageTexts.h"
#include "Unit3.h"

#include "core/Printed.h"
#include "report/Output.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using report::PreparedPages;

namespace {

// The summary is set as the profile's summary and also looked up as a whole printed text in both
// layouts, so it must reach the page unchanged.
const QString kSummary = QStringLiteral("Repositor com cinco anos de supermercado, procuro vaga no estoque.");
// The expected languages line. `everything(true)` fills language slots 0 and 2 and leaves slot 1
// empty, so this line also requires the empty slot to be passed over and only the two filled pairs
// to be joined.
const QString kLanguages = QStringLiteral("Inglês – Avançado · Espanhol – Intermediário");

// A résumé with every item filled, a man's; no profile unless asked.
core::Resume everything(bool profile = false)
{
    // This starts from a default résumé. Only the first job and the first course are filled; the
    // other slots stay as default-constructed.
    core::Resume r;
    core::Person& p = r.person;
    p.name = QStringLiteral("João Pedro Santos");
    p.birthDate = QDate(2003, 7, 21);
    p.sex = QStringLiteral("Masculino");
    p.maritalStatus = QStringLiteral("Casado");
    // The result of `normalise` is dereferenced with no check, so the digits given here must be
    // ones it accepts.
    p.phone1 = *core::Phone::normalise(QStringLiteral("8134291234"));
    p.email = QStringLiteral("joao@exemplo.com.br");
    p.birthplace = QStringLiteral("Recife");
    // The six address parts in order. The tests expect "Rua do Amparo", "Fundos" and "Carmo" to
    // vanish when the full address is cleared, while "Olinda" stays and Moderno prints
    // "Olinda/PE".
    p.address = {QStringLiteral("Rua do Amparo"), QStringLiteral("45"),     QStringLiteral("Fundos"),
                 QStringLiteral("Carmo"),         QStringLiteral("Olinda"), QStringLiteral("PE")};
    core::Job& job = r.jobs[0];
    job.company = QStringLiteral("Mercadinho Boa Vista");
    job.position = QStringLiteral("Repositor");
    job.entry = QDate(2022, 3, 7);
    r.schooling.level = QStringLiteral("2º Grau Completo");
    r.courses[0].name = QStringLiteral("Informática Básica");
    // Four document numbers. The personal-data test expects all of them, and the "R.G." and
    // "C.P.F." titles, in the PDF only while documents are chosen.
    r.documents = {QStringLiteral("12.345.678-9"), QStringLiteral("123.456.789-09"),
                   QStringLiteral("0012345"), QStringLiteral("1234 5678 9012")};
    r.positionSought = QStringLiteral("Auxiliar de estoque");
    r.salarySought = QStringLiteral("A combinar");
    // The photo is stored as PNG bytes made from `frame()`. The closing-up test counts exactly one
    // image item on the page while the photo is chosen.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    frame().save(&buffer, "PNG");
    r.photo = {png, "PNG"};
    // The profile stays empty by default. This lets `theProfilePrintsOnlyWhatIsFilled` copy one
    // part at a time from a full résumé onto an empty one.
    if (profile) {
        r.profile.summary = kSummary;
        r.profile.languages[0] = {QStringLiteral("Inglês"), QStringLiteral("Avançado")};
        r.profile.languages[2] = {QStringLiteral("Espanhol"), QStringLiteral("Intermediário")};
        // The semicolon and commas here are printed as ", " in Clássico and " · " in Moderno, per
        // the expected texts, so both separators are turned into the layout's own.
        r.profile.skills = QStringLiteral("Excel, atendimento ao cliente; CNH B");
        r.profile.linkedin = QStringLiteral("https://linkedin.com/in/joaopedro");
        r.profile.website = QStringLiteral("https://www.joaopedro.com.br/");
    }
    return r;
}

// One template of each layout, owned here. `make` may be called several times on the same
// instance, as two tests do, so a refill must not carry anything over from the previous résumé.
struct Templates {
    std::unique_ptr<TCurriculo> classic = std::make_unique<TCurriculo>();
    std::unique_ptr<TModerno> modern = std::make_unique<TModerno>();

    // `make` fills the template for the chosen layout, writes the page total and prepares the
    // pages. Any layout other than Moderno takes the Clássico path.
    PreparedPages make(const core::Resume& resume, const FillOptions& options)
    {
        if (options.layout == PageLayout::Moderno) {
            fillModern(*modern, resume, options);
            // The page total is written after filling and before `prepare()`, the same order on
            // both paths.
            writePageTotal(*modern);
            return modern->report().prepare();
        }
        fillClassic(*classic, resume, options);
        writePageTotal(*classic);
        return classic->report().prepare();
    }
};

// Leaving `personal` unset is what the tests use as "everything chosen". For example, the
// closing-up test measures lifts against pages made with no `personal`.
FillOptions in(PageLayout layout, std::optional<core::PersonalData> personal = std::nullopt)
{
    FillOptions o;
    o.layout = layout;
    o.personal = personal;
    return o;
}

// Each layout paired with the tag that ends its row names, e.g. "sex, moderno".
const std::pair<PageLayout, const char*> kLayouts[] = {{PageLayout::Classico, "classico"},
                                                       {PageLayout::Moderno, "moderno"}};

// The text item that reads `text`, or null.
const report::TextItem* itemReading(const PreparedPages& pages, const QString& text)
{
    // Only a whole-text match counts. The first matching item in the order of `textItems` is
    // returned.
    for (const report::TextItem* t : textItems(pages))
        if (t->text == text)
            return t;
    return nullptr;
}

// The first text that holds `part` and the ones after it; empty when `part` is on no text.
QString holding(const QStringList& all, const QString& part)
{
    // The match is a substring one, so "Site" finds "Site ou portfólio:" and "Idiomas" finds
    // "Idiomas e Habilidades". Only the first text holding `part` is returned.
    for (const QString& t : all)
        if (t.contains(part))
            return t;
    return QString();
}

} // namespace

class ResumeContentTest : public QObject {
    Q_OBJECT
  private slots:
    // The default locale is set to Brazilian Portuguese for the whole run, so locale-dependent
    // formatting matches the expected strings, such as "21/07/2003".
    void initTestCase();

    void modernListsTheNewestJobFirst_data();
    void modernListsTheNewestJobFirst();
    void theProfilePrintsOnlyWhatIsFilled_data();
    void theProfilePrintsOnlyWhatIsFilled();
    void theProfileStandsInItsPlaces_data();
    void theProfileStandsInItsPlaces();
    void personalDataLeftOutIsNotInThePdf_data();
    void personalDataLeftOutIsNotInThePdf();
    void classicClosesUpWhatIsLeftOut_data();
    void classicClosesUpWhatIsLeftOut();
    void theWordsAgreeWithAWoman_data();
    void theWordsAgreeWithAWoman();
};

void ResumeContentTest::initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

void ResumeContentTest::modernListsTheNewestJobFirst_data()
{
    // Each job: its position, its entry date and its exit ("-": no exit printed); an empty
    // entry leaves the form's row empty. "Clássico" keeps the form's order.
    QTest::addColumn<QStringList>("jobs");
    QTest::addColumn<QStringList>("printed");
    QTest::newRow("the form oldest first")
        << QStringList{"A 2010-01-04 2012-01-02", "B 2015-02-02 2019-03-01", "C 2020-05-04 -"}
        << QStringList{"C", "B", "A"};
    // Both jobs start on 2020-03-02. B has no exit, so it must come before A even though it is
    // later in the form.
    QTest::newRow("on the same date, the one going on first")
        << QStringList{"A 2020-03-02 2021-04-01", "B 2020-03-02 -"} << QStringList{"B", "A"};
    // Three ended jobs with the same entry date and different exits (2021, 2022, 2020) still print
    // A, B, C. The exit date therefore must not reorder ties.
    QTest::newRow("on the same date, both ended: the form's order")
        << QStringList{"A 2020-03-02 2021-04-01", "B 2020-03-02 2022-04-01", "C 2020-03-02 2020-09-01"}
        << QStringList{"A", "B", "C"};
    // An empty string splits into one field, so its row is skipped and slots 0 and 2 of `r.jobs`
    // stay empty. Sorting by entry gives B (2019), C (2016), A (2012).
    QTest::newRow("empty rows between are passed over")
        << QStringList{"", "A 2012-01-02 2013-01-02", "", "B 2019-06-03 -", "C 2016-01-04 2018-01-02"}
        << QStringList{"B", "C", "A"};
}

void ResumeContentTest::modernListsTheNewestJobFirst()
{
    QFETCH(QStringList, jobs);
    QFETCH(QStringList, printed);
    core::Resume r;
    r.person.name = QStringLiteral("Ana");
    QStringList formOrder;
    // Index `i` maps each data entry to the same slot in `r.jobs`, keeping the gaps the form would
    // have. The last row needs five slots.
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        const QStringList f = jobs[i].split(u' ');
        if (f.size() < 3)
            continue;
        core::Job& job = r.jobs[size_t(i)];
        job.position = QStringLiteral("Posto ") + f[0];
        job.company = QStringLiteral("Empresa ") + f[0];
        job.entry = QDate::fromString(f[1], Qt::ISODate);
        // "-" means no exit is shown. `exit` is then left at its default and only `exitShown`
        // carries the fact.
        job.exitShown = f[2] != QLatin1String("-");
        if (job.exitShown)
            job.exit = QDate::fromString(f[2], Qt::ISODate);
        // Clássico is expected to keep this order: the filled rows as they stand in the form, with
        // empty rows dropped.
        formOrder << job.position;
    }
    QStringList expected;
    for (const QString& p : printed)
        expected << QStringLiteral("Posto ") + p;
    Templates t;
    // This collects, in page text order, only the texts that begin with "Posto ", which are the
    // job positions set above.
    auto order = [](const PreparedPages& pages) {
        QStringList positions;
        for (const QString& text : texts(pages))
            if (text.startsWith(QLatin1String("Posto ")))
                positions << text;
        return positions;
    };
    QCOMPARE(order(t.make(r, in(PageLayout::Moderno))), expected);
    QCOMPARE(order(t.make(r, in(PageLayout::Classico))), formOrder);
}

void ResumeContentTest::theProfilePrintsOnlyWhatIsFilled_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("filled"); // the one part of the profile filled
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("absent");
    // Every heading and label Clássico could print for the profile. All of them must be absent
    // when nothing is filled.
    const QStringList classicAll{"Perfil", "Idiomas", "Habilidades", "LinkedIn", "Site ou portfólio"};
    QTest::newRow("nothing, classico") << int(PageLayout::Classico) << "" << QStringList() << classicAll;
    QTest::newRow("the summary, classico")
        << int(PageLayout::Classico) << "summary" << QStringList{"Perfil", kSummary}
        << QStringList{"Idiomas", "Habilidades", "LinkedIn", "Site"};
    // The label "Habilidades:" is checked with its colon. "Habilidades" alone would match the
    // shared heading "Idiomas e Habilidades", which is expected here.
    QTest::newRow("a language, classico") << int(PageLayout::Classico) << "languages"
                                          << QStringList{"Idiomas e Habilidades", "Idiomas:", kLanguages}
                                          << QStringList{"Perfil", "Habilidades:"};
    // Likewise, "Idiomas:" with its colon is what must be absent. The heading that holds "Idiomas"
    // still prints for the skills.
    QTest::newRow("the skills, classico")
        << int(PageLayout::Classico) << "skills"
        << QStringList{"Idiomas e Habilidades", "Habilidades:", "Excel, atendimento ao cliente, CNH B"}
        << QStringList{"Perfil", "Idiomas:"};
    // "https" must be on no text, which checks that the scheme is stripped from the printed link.
    QTest::newRow("a link, classico") << int(PageLayout::Classico) << "linkedin"
                                      << QStringList{"Perfil", "LinkedIn:", "linkedin.com/in/joaopedro"}
                                      << QStringList{"https", "Site", "Idiomas"};
    // The lowercase "linkedin" is absent only if neither the contact line nor any label carries a
    // link.
    QTest::newRow("nothing, moderno")
        << int(PageLayout::Moderno) << "" << QStringList()
        << QStringList{"Idiomas", "Habilidades", "Perfil", "Resumo", "linkedin"};
    QTest::newRow("the summary, moderno") << int(PageLayout::Moderno) << "summary" << QStringList{kSummary}
                                          << QStringList{"Idiomas", "Habilidades", "Perfil", "Resumo"};
    QTest::newRow("a language, moderno") << int(PageLayout::Moderno) << "languages"
                                         << QStringList{"Idiomas", kLanguages} << QStringList{"Habilidades"};
    QTest::newRow("the skills, moderno")
        << int(PageLayout::Moderno) << "skills"
        << QStringList{"Habilidades", "Excel · atendimento ao cliente · CNH B"} << QStringList{"Idiomas"};
    QTest::newRow("a link, moderno") << int(PageLayout::Moderno) << "website"
                                     << QStringList{"www.joaopedro.com.br"}
                                     << QStringList{"https", "Idiomas"};
}

void ResumeContentTest::theProfilePrintsOnlyWhatIsFilled()
{
    QFETCH(int, layout);
    QFETCH(QString, filled);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, absent);
    // A full profile is built once as the source, and a résumé without a profile receives only the
    // one part named by `filled`. An empty `filled` leaves the profile empty.
    const core::Resume all = everything(true);
    core::Resume r = everything();
    if (filled == QLatin1String("summary"))
        r.profile.summary = all.profile.summary;
    else if (filled == QLatin1String("languages"))
        r.profile.languages = all.profile.languages;
    else if (filled == QLatin1String("skills"))
        r.profile.skills = all.profile.skills;
    else if (filled == QLatin1String("linkedin"))
        r.profile.linkedin = all.profile.linkedin;
    else if (filled == QLatin1String("website"))
        r.profile.website = all.profile.website;
    const QStringList all_ = texts(Templates().make(r, in(PageLayout(layout))));
    // Each expected text must be held by some page text. Each absent one must be held by none, and
    // the failure message shows the text that held it.
    for (const QString& p : printed)
        QVERIFY2(!holding(all_, p).isEmpty(), qPrintable(p));
    for (const QString& a : absent)
        QVERIFY2(holding(all_, a).isEmpty(), qPrintable(a + QStringLiteral(" in ") + holding(all_, a)));
}

void ResumeContentTest::theProfileStandsInItsPlaces_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QStringList>("order"); // texts, or parts of texts, in reading order
    // The texts in this list are parts of texts, matched in reading order, starting from the
    // "Cidade:" label of the personal band.
    QTest::newRow("classico") << int(PageLayout::Classico)
                              << QStringList{"Cidade:",
                                             "Perfil",
                                             kSummary,
                                             "LinkedIn:",
                                             "linkedin.com/in/joaopedro",
                                             "Site ou portfólio:",
                                             "www.joaopedro.com.br",
                                             "Experiências Profissionais",
                                             "Cursos ",
                                             "Idiomas e Habilidades",
                                             "Idiomas:",
                                             kLanguages,
                                             "Habilidades:",
                                             "Excel, atendimento ao cliente, CNH B",
                                             "Informações Adicionais"};
    // In Moderno the email, city/state and both links share one contact line. The test trims that
    // line to start at the email before comparing.
    QTest::newRow("moderno") << int(PageLayout::Moderno)
                             << QStringList{
                                    "João Pedro Santos",
                                    "joao@exemplo.com.br  ·  Olinda/PE  ·  linkedin.com/in/joaopedro  ·  "
                                    "www.joaopedro.com.br",
                                    kSummary,
                                    "Experiência Profissional",
                                    "Cursos",
                                    "Idiomas",
                                    kLanguages,
                                    "Habilidades",
                                    "Excel · atendimento ao cliente · CNH B",
                                    "Informações Adicionais"};
}

void ResumeContentTest::theProfileStandsInItsPlaces()
{
    QFETCH(int, layout);
    QFETCH(QStringList, order);
    QStringList all = texts(Templates().make(everything(true), in(PageLayout(layout))));
    // The contact line is one text; compare its end, past the phone.
    for (QString& t : all)
        if (t.contains(QLatin1String("joao@")))
            t = t.mid(t.indexOf(QLatin1String("joao@")));
    // An empty result from `missingInOrder` is the only pass. Any text it reports is a missing or
    // out-of-order item of `order`.
    QCOMPARE(missingInOrder(all, order), QString());
}

void ResumeContentTest::personalDataLeftOutIsNotInThePdf_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("off");       // the one choice cleared; the others all on
    QTest::addColumn<QStringList>("words"); // in the PDF with it on, not with it off
    // Besides the four numbers, the "R.G." and "C.P.F." titles must go as well, so no empty
    // labelled pair is left in the PDF.
    const QStringList documents{"12.345.678-9",   "123.456.789-09", "0012345",
                                "1234 5678 9012", "R.G.",           "C.P.F."};
    for (const auto& [layout, tag] : kLayouts) {
        QTest::addRow("birth date, %s", tag)
            << int(layout) << "birthDate" << QStringList{"Nascimento", "21/07/2003"};
        QTest::addRow("sex, %s", tag) << int(layout) << "sex" << QStringList{"Sexo", "Masculino"};
        // Only the status word is checked, since the expected words carry no title for marital
        // status.
        QTest::addRow("marital status, %s", tag) << int(layout) << "maritalStatus" << QStringList{"Casado"};
        QTest::addRow("full address, %s", tag)
            << int(layout) << "fullAddress" << QStringList{"Rua do Amparo", "Fundos", "Carmo"};
        QTest::addRow("documents, %s", tag) << int(layout) << "documents" << documents;
    }
}

void ResumeContentTest::personalDataLeftOutIsNotInThePdf()
{
    // The check reads the PDF through the external `pdftotext` tool, so rows are skipped rather
    // than failed where it is missing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QFETCH(int, layout);
    QFETCH(QString, off);
    QFETCH(QStringList, words);
    QTemporaryDir dir;
    // Each call writes the same "out.pdf" inside the temporary directory, replacing the previous
    // one. `pdftotext` with "-" prints the text to standard output.
    auto pdfText = [&](const core::PersonalData& personal) {
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        report::writePdf(Templates().make(everything(), in(PageLayout(layout), personal)), path);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        // The wait is capped at 20 seconds, and whatever standard output holds by then is taken as
        // the text.
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // A default `PersonalData` is the "everything chosen" case, and the first PDF is made from it.
    core::PersonalData personal;
    const QString on = pdfText(personal);
    // Member pointers map each row's `off` name to its bool, so exactly one field is cleared. A
    // name not in this table clears nothing.
    const std::pair<const char*, bool core::PersonalData::*> fields[] = {
        {"birthDate", &core::PersonalData::birthDate},
        {"sex", &core::PersonalData::sex},
        {"maritalStatus", &core::PersonalData::maritalStatus},
        {"fullAddress", &core::PersonalData::fullAddress},
        {"documents", &core::PersonalData::documents},
    };
    for (const auto& [name, field] : fields)
        if (off == QLatin1String(name))
            personal.*field = false;
    const QString without = pdfText(personal);
    // Each word must be in the full PDF and absent from the reduced one. The first check separates
    // a word that never printed from one that was actually left out.
    for (const QString& w : words) {
        QVERIFY2(on.contains(w), qPrintable(w + QStringLiteral(" is missing with everything chosen")));
        QVERIFY2(!without.contains(w), qPrintable(w));
    }
    // The city and the U.F. stay without the full address.
    QVERIFY(without.contains(QLatin1String("Olinda")));
}

void ResumeContentTest::classicClosesUpWhatIsLeftOut_data()
{
    // What is left out; how far the first section's heading moves up; a title that takes the
    // place another has with everything chosen.
    QTest::addColumn<QStringList>("off");
    // Lifts are in page units. One dropped line of the personal band moves the heading up by 32,
    // two lines by 64, and birth date, sex and address together by 96 = 32 + 64.
    QTest::addColumn<double>("lift");
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("to");
    // With the birth date gone, "Sexo:" must start where "Nascimento:" starts on the full page.
    // The line stays, so the lift is 0.
    QTest::newRow("the birth date: the sex goes to the line's start")
        << QStringList{"birthDate"} << 0.0 << "Sexo:"
        << "Nascimento:";
    QTest::newRow("the birth date and the sex: their line goes")
        << QStringList{"birthDate", "sex"} << 32.0 << ""
        << "";
    QTest::newRow("the street address: two lines go, the city goes to the line's start")
        << QStringList{"fullAddress"} << 64.0 << "Cidade:"
        << "Bairro:";
    // Dropping only the photo removes the image but keeps every line, so nothing below moves.
    QTest::newRow("the photo alone: nothing moves") << QStringList{"photo"} << 0.0 << ""
                                                    << "";
    QTest::newRow("all of it: the band ends below its last line")
        << QStringList{"birthDate", "sex", "fullAddress", "photo"} << 96.0 << ""
        << "";
}

void ResumeContentTest::classicClosesUpWhatIsLeftOut()
{
    QFETCH(QStringList, off);
    QFETCH(double, lift);
    QFETCH(QString, moved);
    QFETCH(QString, to);
    core::PersonalData personal;
    // Each choice is cleared only if listed. Marital status and documents keep their default and
    // stay on.
    personal.birthDate = !off.contains(QLatin1String("birthDate"));
    personal.sex = !off.contains(QLatin1String("sex"));
    personal.fullAddress = !off.contains(QLatin1String("fullAddress"));
    personal.photo = !off.contains(QLatin1String("photo"));
    Templates t;
    // Both pages come from the same template objects, full first, then reduced.
    const PreparedPages all = t.make(everything(), in(PageLayout::Classico));
    const PreparedPages some = t.make(everything(), in(PageLayout::Classico, personal));
    const QString heading = QStringLiteral("Experiências Profissionais");
    // Top on the full page minus top on the reduced page, so a positive value means the heading
    // moved up. For example, clearing the full address gives 64.
    QCOMPARE(itemReading(all, heading)->rect.top() - itemReading(some, heading)->rect.top(), lift);
    // When a title takes another's place, only its left edge is compared against the position the
    // other title has with everything chosen.
    if (!moved.isEmpty())
        QCOMPARE(itemReading(some, moved)->rect.left(), itemReading(all, to)->rect.left());
    // Zero image items are expected with the photo cleared, and exactly one with it chosen.
    QCOMPARE(countOf<report::ImageItem>(some), personal.photo ? 1 : 0);
    // Nothing of the left-out pairs is drawn, their titles neither.
    if (!personal.fullAddress)
        QVERIFY(!itemReading(some, QStringLiteral("Rua:")) && !itemReading(some, QStringLiteral("Bairro:")));
}

void ResumeContentTest::theWordsAgreeWithAWoman_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("status"); // as the form's list gives it
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("sentence"); // the second sentence's end as it prints
    // The closing quotation mark is part of both endings, so the whole end of the second sentence
    // is matched.
    const QString her = QStringLiteral("uma profissional qualificada.\"");
    const QString his = QStringLiteral("um profissional qualificado.\"");
    for (const auto& [layout, tag] : kLayouts) {
        const int l = int(layout);
        // The status is given in the masculine form the form's list uses. For a woman it must
        // print in the feminine, e.g. "Casado" becomes "Casada".
        QTest::addRow("single woman, %s", tag) << l << "Feminino"
                                               << "Solteiro"
                                               << "Solteira" << her;
        QTest::addRow("married woman, %s", tag) << l << "Feminino"
                                                << "Casado"
                                                << "Casada" << her;
        QTest::addRow("divorced woman, %s", tag) << l << "Feminino"
                                                 << "Divorciado"
                                                 << "Divorciada" << her;
        QTest::addRow("widow, %s", tag) << l << "Feminino"
                                        << "Viúvo"
                                        << "Viúva" << her;
        QTest::addRow("married man, %s", tag) << l << "Masculino"
                                              << "Casado"
                                              << "Casado" << his;
        // With no sex given, the masculine forms are kept for both the status and the sentence.
        QTest::addRow("no sex given, %s", tag) << l << ""
                                               << "Casado"
                                               << "Casado" << his;
    }
}

void ResumeContentTest::theWordsAgreeWithAWoman()
{
    QFETCH(int, layout);
    QFETCH(QString, sex);
    QFETCH(QString, status);
    QFETCH(QString, printed);
    QFETCH(QString, sentence);
    core::Resume r = everything();
    r.person.sex = sex;
    r.person.maritalStatus = status;
    // The second closing sentence is chosen because its end is what `sentence` holds.
    r.sentence = core::ClosingSentence::Second;
    // A copy is taken before printing so the résumé can be compared afterwards.
    const core::Resume before = r;
    const QStringList all = texts(Templates().make(r, in(PageLayout(layout))));
    QVERIFY2(!holding(all, printed).isEmpty(), qPrintable(printed));
    // When the printed word differs, the form's masculine word must be on no text. For a married
    // man both are "Casado", so the check is skipped.
    if (printed != status)
        QVERIFY2(holding(all, status).isEmpty(), qPrintable(status));
    QVERIFY2(!holding(all, sentence).isEmpty(), qPrintable(sentence));
    // Printing changes nothing of the résumé: the data keep the list's own item.
    QVERIFY(r == before);
}

int main(int argc, char** argv)
{
    // A GUI application without widgets, as the layouts need no more.
    QGuiApplication app(argc, argv);
    // The test object is run with the command-line arguments, so individual slots and rows can
    // still be selected from the command line.
    ResumeContentTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_resume_content.moc"
