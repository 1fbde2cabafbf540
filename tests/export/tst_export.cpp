// The résumé's editable formats: the plain text as pasted into a job site's form, and the Word
// and OpenDocument files as LibreOffice, python-docx and odfpy read them.
#include "FullResume.h"

#include "export/Writers.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

using exports::Format;
using exports::Layout;
using exports::Style;

// Both types are used as QTest data columns, and addColumn and QFETCH work only with types
// declared as metatypes.
Q_DECLARE_METATYPE(core::Resume)
Q_DECLARE_METATYPE(exports::Layout)

namespace {

// Reads the sample JPEG from the samples directory. If the file cannot be opened, it returns a
// value-initialized Photo and does not fail here; initTestCase checks that the résumé's photo is
// not empty.
core::Photo samplePhoto()
{
    QFile f(QStringLiteral(SOVRANEL_SAMPLES_DIR "/foto.jpg"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return {f.readAll(), "JPEG"};
}

// Exports the plain text of a layout with the lettering and colour held fixed, so that only the
// résumé and the layout differ between the rows that use it.
QString textOf(const core::Resume& r, Layout layout)
{
    return QString::fromUtf8(
        exports::exportResume(r, Style{QStringLiteral("Arial"), Qt::black, layout}, Format::Text));
}

// Builds the full résumé without a photo and applies one edit, so that each data row states only
// what it changes.
core::Resume changed(const std::function<void(core::Resume&)>& change)
{
    core::Resume r = fullResume();
    change(r);
    return r;
}

// Runs a program to its end; its standard output, or a failure with what it said.
QByteArray run(const QString& program, const QStringList& arguments, int timeout = 60000)
{
    // A timeout, a crash or a non-zero exit code each log the program's standard error and return
    // an empty array. Callers then compare or search an empty string, so the failure shows up as a
    // mismatch with the warning above it.
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(timeout) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(u' ') << "failed:" << p.readAllStandardError();
        return QByteArray();
    }
    return p.readAllStandardOutput();
}

// Where each of `values` first stands in `text`, one after the other; the first one missing
// or out of order is named.
QString firstOutOfOrder(const QString& text, const QStringList& values)
{
    // Each search starts just past the end of the previous match, so values may not overlap. For
    // example, {"ab", "b"} passes in "abb" ("ab" at 0, "b" at 2) but fails in "ab", where "b" is
    // sought from 2 and is named.
    qsizetype from = 0;
    for (const QString& v : values) {
        const qsizetype at = text.indexOf(v, from);
        if (at < 0)
            return v;
        from = at + v.size();
    }
    // An empty result means every value was found in order; callers compare it with QString(), so
    // a failure prints the value that broke the order.
    return QString();
}

QString collapsed(QString text)
{
    // The expression is compiled once. Every run of whitespace, including newlines and the padding
    // that pdftotext -layout adds, becomes one space, so a value that wraps or is spread across
    // columns still matches.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.replace(blanks, QStringLiteral(" "));
}

// The résumé's values in the order each layout prints them.
QStringList classicValues()
{
    // The literals are the full résumé's identity block as the classic form prints it. Jobs,
    // schooling, courses and documents below come from fullResume(), so the list follows its data.
    QStringList v = {"Maria da Conceição Araújo",
                     "14/03/1990",
                     "Feminino",
                     "São João del-Rei",
                     "Casada",
                     "(11)3256-4789",
                     "(11)98765-4321",
                     "maria.araujo@exemplo.com.br",
                     "Avenida Brigadeiro Faria Lima",
                     "1.234",
                     "Apartamento 52, bloco B",
                     "Pinheiros",
                     "São Paulo",
                     "SP"};
    // The résumé is taken without a photo, because only its text values are read.
    const core::Resume r = fullResume();
    for (const core::Job& j : r.jobs) {
        v << j.company << j.position << j.entry.toString(QStringLiteral("dd/MM/yyyy"));
        // The exit date is expected only for a job whose exitShown is set.
        if (j.exitShown)
            v << j.exit.toString(QStringLiteral("dd/MM/yyyy"));
        v << j.phone.printed() << j.remark;
    }
    v << r.schooling.level << r.schooling.course << r.schooling.school;
    for (const core::Course& c : r.courses)
        v << c.name << c.remark << c.school << c.duration;
    v << r.documents.workCard << r.documents.voterCard << r.documents.rg << r.documents.cpf
      << r.positionSought << r.salarySought
      << "Coloco-me à disposição para uma entrevista ou possível contratação.";
    return v;
}

QStringList modernValues()
{
    const core::Resume r = fullResume();
    // The modern header holds the name, the position sought, the contacts, the city with its
    // state, then the birth date, marital status and birthplace. Unlike the classic list, it has
    // no sex and no street address.
    QStringList v = {r.person.name,  r.positionSought, "(11)3256-4789", "(11)98765-4321",  r.person.email,
                     "São Paulo/SP", "14/03/1990",     "Casada",        "São João del-Rei"};
    for (const core::Job& j : r.jobs) {
        // A job that ended shows "MM/yyyy – MM/yyyy"; one still going on shows "desde" and its
        // entry month, e.g. an entry in August 2015 gives "desde 08/2015".
        v << j.position
          << (j.exitShown ? j.entry.toString(QStringLiteral("MM/yyyy")) + " – " +
                                j.exit.toString(QStringLiteral("MM/yyyy"))
                          : "desde " + j.entry.toString(QStringLiteral("MM/yyyy")))
          << j.company << j.phone.printed() << j.remark;
    }
    // Level and course stand on one line, joined by an en dash.
    v << r.schooling.level + " – " + r.schooling.course << r.schooling.school;
    for (const core::Course& c : r.courses)
        v << c.name << c.school << c.duration << c.remark;
    // The salary precedes the documents here; the position sought is already in the header.
    v << r.salarySought << r.documents.workCard << r.documents.voterCard << r.documents.rg << r.documents.cpf
      << "Coloco-me à disposição para uma entrevista ou possível contratação.";
    return v;
}

} // namespace

// initTestCase writes six documents into the temporary directory and converts them to PDF once.
// libreOfficePrintsEveryValue reads those PDFs, and the Word and OpenDocument tests read the saved
// files with Python, so all of them depend on initTestCase having run first. The text tests export
// afresh and use neither.
class TestExport : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_converted; // what LibreOffice said when it failed; empty once the PDFs are there

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Fails on empty bytes as well as on a short write, so an export that produced nothing fails
    // the QVERIFY instead of leaving an empty file behind.
    static bool save(const QString& name, const QByteArray& bytes)
    {
        QFile f(name);
        return !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

  private slots:
    // The documents of the full résumé with its photo, in both layouts and a script lettering,
    // converted by LibreOffice in one run (its start is the slow part) with a profile of its own.
    void initTestCase()
    {
        // A failed check in initTestCase ends it, and QTest then runs none of the test functions.
        QVERIFY(m_dir.isValid());
        // To look at the documents and their PDFs afterwards.
        if (qEnvironmentVariableIsSet("SOVRANEL_KEEP_EXPORTS")) {
            m_dir.setAutoRemove(false);
            qInfo().noquote() << "documents in" << m_dir.path();
        }
        // The photo must be present, because each PDF is later expected to hold exactly one image.
        const core::Resume r = fullResume(samplePhoto());
        QVERIFY(!r.photo.isEmpty());
        const Style classic{QStringLiteral("Arial"), QColor(0x1f, 0x4e, 0x79), Layout::Classico};
        const Style modern{QStringLiteral("Arial"), QColor(0x8b, 0x1a, 0x1a), Layout::Moderno};
        // The corsiva files' PDFs are later expected to embed TeXGyreChorus rather than
        // LiberationSans.
        const Style script{QStringLiteral("Monotype Corsiva"), Qt::darkGreen, Layout::Classico};
        QStringList files;
        // Each tuple gives the file name, style and format; the name is a const char*, so it is
        // converted with fromLatin1 and can serve directly as the QVERIFY2 message.
        for (const auto& [name, style, format] : {std::tuple{"classico-word.docx", classic, Format::Docx},
                                                  std::tuple{"classico-odf.odt", classic, Format::Odt},
                                                  std::tuple{"moderno-word.docx", modern, Format::Docx},
                                                  std::tuple{"moderno-odf.odt", modern, Format::Odt},
                                                  std::tuple{"corsiva-word.docx", script, Format::Docx},
                                                  std::tuple{"corsiva-odf.odt", script, Format::Odt}}) {
            files << path(QString::fromLatin1(name));
            QVERIFY2(save(files.last(), exports::exportResume(r, style, format)), name);
        }
        // A single soffice run converts all six files. --outdir puts each PDF beside its document,
        // with the same base name and a .pdf suffix, which libreOfficePrintsEveryValue rebuilds.
        QProcess soffice;
        // Merged channels let readAll gather both output streams into the failure message.
        soffice.setProcessChannelMode(QProcess::MergedChannels);
        // UserInstallation must be a URL, hence fromLocalFile; the profile lives inside the
        // temporary directory.
        soffice.start(QStringLiteral("soffice"),
                      QStringList{QStringLiteral("-env:UserInstallation=") +
                                      QUrl::fromLocalFile(path("profile")).toString(),
                                  QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                  QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                  QStringLiteral("--outdir"), m_dir.path()} +
                          files);
        // The wait is up to 600000 ms, ten minutes. A failure is only recorded, not asserted, so
        // the other tests still run and only the PDF rows fail, carrying this message.
        if (!soffice.waitForFinished(600000) || soffice.exitCode() != 0)
            m_converted = QStringLiteral("LibreOffice failed: ") + QString::fromUtf8(soffice.readAll());
    }

    // The text for pasting, whole: the layout's content and order, headings in capitals, one
    // blank line between blocks, a job's period on one line.
    void textReadsAsPasted_data()
    {
        // Each row pairs a layout with the name of its expected file in the source tree's expected
        // directory.
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("expected");
        QTest::newRow("moderno") << Layout::Moderno << QStringLiteral("moderno.txt");
        QTest::newRow("clássico, without the form's title")
            << Layout::Classico << QStringLiteral("classico.txt");
    }
    void textReadsAsPasted()
    {
        QFETCH(Layout, layout);
        QFETCH(QString, expected);
        QFile f(QStringLiteral(SOVRANEL_TEST_SOURCE_DIR "/expected/") + expected);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Unlike textOf, the photo is included and the style has an empty lettering and a red
        // colour; the file fixes the whole text for these.
        const QByteArray text =
            exports::exportResume(fullResume(samplePhoto()), Style{QString(), Qt::red, layout}, Format::Text);
        // Lines must end in a bare newline. This is checked apart from the comparison, which would
        // show a stray carriage return less plainly.
        QVERIFY(!text.contains('\r'));
        QCOMPARE(QString::fromUtf8(text), QString::fromUtf8(f.readAll()));
    }

    // What each layout prints, and when: the same rules in the text as in the documents.
    void textShowsWhatTheLayoutPrints_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<core::Resume>("resume");
        // inOrder must appear one after the other; no entry of absent may appear anywhere.
        QTest::addColumn<QStringList>("inOrder");
        QTest::addColumn<QStringList>("absent");

        // The first phone is emptied. The classic form then prints only the second phone, with no
        // " / (" separator, and the modern contact line starts with it and leaves no empty
        // brackets.
        const core::Resume firstPhoneEmpty =
            changed([](core::Resume& r) { r.person.phone1 = core::Phone(); });
        QTest::newRow("clássico: a phone without digits, and no slash")
            << Layout::Classico << firstPhoneEmpty << QStringList{"Telefone: (11)98765-4321\n"}
            << QStringList{" / ("};
        QTest::newRow("moderno: a phone without digits")
            << Layout::Moderno << firstPhoneEmpty << QStringList{"\n(11)98765-4321  ·  maria"}
            << QStringList{"(  )"};

        // parse's result is dereferenced, so the row needs these eight digits to parse. The first
        // job loses its phone, so the modern company line ends right after the company, with no
        // "Tel.".
        const core::Resume noAreaCode = changed([](core::Resume& r) {
            r.person.phone1 = *core::Phone::parse(QStringLiteral("32564789"));
            r.jobs[0].phone = core::Phone();
        });
        QTest::newRow("moderno: no area code, no brackets")
            << Layout::Moderno << noAreaCode
            << QStringList{"\n3256-4789  ·  ", "Padaria Pão de Açúcar Ltda.\n"}
            << QStringList{"(  )", "Tel. \n"};
        // The classic form prints the empty area-code brackets as typed, and the first job's phone
        // no longer appears.
        QTest::newRow("clássico: the phone as typed")
            << Layout::Classico << noAreaCode << QStringList{"Telefone: (  )3256-4789 / (11)98765-4321"}
            << QStringList{"Telefone: (11)3845-2210"};

        // The first job is emptied whole, the third keeps everything but its company, the second
        // course loses its name and the second job becomes ongoing, so its period reads "desde
        // 08/2015". absent names what the emptied entries held.
        const core::Resume gaps = changed([](core::Resume& r) {
            r.jobs[0] = core::Job();
            r.jobs[2].company.clear(); // the rest of it is kept, but without a company it is not printed
            r.courses[1].name.clear();
            r.jobs[1].exitShown = false;
        });
        // The same data and expectations go into both layouts, and the row names tell them apart.
        for (const Layout layout : {Layout::Moderno, Layout::Classico})
            QTest::newRow(layout == Layout::Moderno ? "moderno: empty jobs and courses left out"
                                                    : "clássico: empty jobs and courses left out")
                << layout << gaps
                << QStringList{"Supervisora de caixa", "desde 08/2015", "Escritório Contábil", "Livraria",
                               "Gestão de Pessoas",    "Inglês"}
                << QStringList{"Padaria", "Confecções", "Auxiliar administrativa", "Excel", "01/2019"};

        // Every optional section is cleared. Only the voter card and CPF remain among the
        // documents, and both are expected absent. The own sentence replaces the default closing,
        // so "Coloco-me" must not appear.
        const core::Resume bare = changed([](core::Resume& r) {
            r.jobs = {};
            r.courses = {};
            r.schooling.level.clear(); // the school alone opens no section
            r.documents = {};
            r.documents.voterCard = QStringLiteral("1234 5678 9012"); // only with the work book
            r.documents.cpf = QStringLiteral("123.456.789-09");       // only with the identity card
            r.positionSought.clear();
            r.salarySought.clear();
            r.sentence = core::ClosingSentence::Own;
            r.ownSentence = QStringLiteral("Disponível para viagens.");
        });
        for (const Layout layout : {Layout::Moderno, Layout::Classico})
            QTest::newRow(layout == Layout::Moderno ? "moderno: empty sections left out"
                                                    : "clássico: empty sections left out")
                << layout << bare
                << QStringList{"Maria da Conceição Araújo", "\n\nDisponível para viagens.\n"}
                << QStringList{"EXPERI",       "ESCOLARIDADE", "FORMAÇÃO", "CURSOS",   "INFORMAÇÕES",
                               "Universidade", "1234 5678",    "123.456",  "Coloco-me"};
    }
    void textShowsWhatTheLayoutPrints()
    {
        QFETCH(Layout, layout);
        QFETCH(core::Resume, resume);
        QFETCH(QStringList, inOrder);
        QFETCH(QStringList, absent);
        // Uses the fixed Arial and black style of textOf.
        const QString text = textOf(resume, layout);
        QCOMPARE(firstOutOfOrder(text, inOrder), QString());
        for (const QString& a : absent)
            QVERIFY2(!text.contains(a), qPrintable(a + QStringLiteral(" in:\n") + text));
    }

    // The profile, the order of the jobs, the personal data the person keeps off the résumé and
    // the words that agree with a woman: as the printed layouts have them.
    void textFollowsTheProfileTheChoicesAndThePerson_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<core::Resume>("resume");
        QTest::addColumn<QStringList>("off"); // personal data left out; "none": all of it printed
        QTest::addColumn<QStringList>("inOrder");
        QTest::addColumn<QStringList>("absent");

        const core::Resume profiled = changed([](core::Resume& r) {
            r.profile.summary =
                QStringLiteral("Gerente de loja com quinze anos de varejo.\nProcuro gerência.");
            r.profile.languages[1] = {QStringLiteral("Inglês"), QStringLiteral("Avançado")};
            r.profile.languages[3] = {QStringLiteral("Espanhol"), QStringLiteral("Intermediário")};
            r.profile.skills = QStringLiteral("Excel; atendimento ao cliente, CNH B");
            r.profile.linkedin = QStringLiteral("https://linkedin.com/in/maria");
        });
        QTest::newRow("clássico: the profile under the identity, languages before the information")
            << Layout::Classico << profiled << QStringList()
            << QStringList{"U.F.: SP",
                           "\n\nPERFIL\nGerente de loja com quinze anos de varejo.\nProcuro gerência.\n",
                           "LinkedIn: linkedin.com/in/maria\n",
                           "EXPERIÊNCIAS PROFISSIONAIS",
                           "CURSOS",
                           "IDIOMAS E HABILIDADES\nIdiomas: Inglês – Avançado · Espanhol – Intermediário\n"
                           "Habilidades: Excel, atendimento ao cliente, CNH B\n",
                           "INFORMAÇÕES ADICIONAIS"}
            << QStringList{"https://", "Site"};
        QTest::newRow("moderno: the links in the contact line, the summary, languages after the courses")
            << Layout::Moderno << profiled << QStringList()
            << QStringList{"São Paulo/SP  ·  linkedin.com/in/maria\n",
                           "Naturalidade: São João del-Rei\n\nGerente de loja com quinze anos de varejo.\n",
                           "EXPERIÊNCIA PROFISSIONAL",
                           "CURSOS",
                           "IDIOMAS\nInglês – Avançado · Espanhol – Intermediário\n",
                           "HABILIDADES\nExcel · atendimento ao cliente · CNH B\n",
                           "INFORMAÇÕES ADICIONAIS"}
            << QStringList{"https://", "PERFIL", "RESUMO"};

        // The jobs are reversed, then the second gets the first's entry date and is marked as
        // ended. Moderno must still print the newest first and put the ongoing job before the
        // ended one; clássico keeps the order as given.
        const core::Resume oldestFirst = changed([](core::Resume& r) {
            std::reverse(r.jobs.begin(), r.jobs.end());
            r.jobs[1].entry = r.jobs[0].entry; // the same day as the first job, which goes on
            r.jobs[1].exitShown = true;
        });
        QTest::newRow("moderno: the newest job first, the one going on before one that ended")
            << Layout::Moderno << oldestFirst << QStringList()
            << QStringList{"Gerente de loja", "Supervisora", "Auxiliar", "Vendedora", "Estagiária"}
            << QStringList();
        QTest::newRow("clássico: the jobs in the form's order")
            << Layout::Classico << oldestFirst << QStringList()
            << QStringList{"Vendedora", "Estagiária", "Auxiliar", "Supervisora", "Gerente de loja"}
            << QStringList();

        // The second closing sentence must agree with a woman, as must the marital status.
        const core::Resume secondSentence =
            changed([](core::Resume& r) { r.sentence = core::ClosingSentence::Second; });
        for (const Layout layout : {Layout::Moderno, Layout::Classico})
            QTest::newRow(layout == Layout::Moderno ? "moderno: a woman's words"
                                                    : "clássico: a woman's words")
                << layout << secondSentence << QStringList()
                << QStringList{"Casada", "para ser uma profissional qualificada."}
                << QStringList{"Casado", "um profissional qualificado"};

        // These are all six PersonalData flag names, so every flag is turned off and only the city
        // and state remain. "Casad" catches either ending, and both spellings of Título are
        // checked.
        const QStringList all{"birthDate", "sex", "maritalStatus", "fullAddress", "documents", "photo"};
        for (const Layout layout : {Layout::Moderno, Layout::Classico})
            QTest::newRow(layout == Layout::Moderno ? "moderno: no personal data"
                                                    : "clássico: no personal data")
                << layout << fullResume(samplePhoto()) << all << QStringList{"São Paulo", "SP"}
                << QStringList{"Nascimento", "14/03/1990", "Sexo",  "Feminino",     "Casad",
                               "Avenida",    "Pinheiros",  "R.G.",  "12.345.678-9", "C.P.F.",
                               "Carteira",   "Titulo",     "Título"};
        // "none" matches no field name, yet the list is not empty, so every flag is set true. The
        // full address then gets a line of its own, and the city no longer follows the email.
        QTest::newRow("moderno: the sex and the street address let in")
            << Layout::Moderno << fullResume() << QStringList{"none"}
            << QStringList{"\nAvenida Brigadeiro Faria Lima, 1.234, Apartamento 52, bloco B – Pinheiros – "
                           "São Paulo/SP\n",
                           "Sexo: Feminino"}
            << QStringList{"maria.araujo@exemplo.com.br  ·  São Paulo/SP"};
    }
    void textFollowsTheProfileTheChoicesAndThePerson()
    {
        QFETCH(Layout, layout);
        QFETCH(core::Resume, resume);
        QFETCH(QStringList, off);
        QFETCH(QStringList, inOrder);
        QFETCH(QStringList, absent);
        // An empty off list leaves the Style's own personal setting untouched.
        Style style{QStringLiteral("Arial"), Qt::black, layout};
        if (!off.isEmpty()) {
            core::PersonalData personal;
            // Member pointers let one loop set each flag by name. For example, off {"photo"} turns
            // photo false and the other five true.
            const std::pair<const char*, bool core::PersonalData::*> fields[] = {
                {"birthDate", &core::PersonalData::birthDate},
                {"sex", &core::PersonalData::sex},
                {"maritalStatus", &core::PersonalData::maritalStatus},
                {"fullAddress", &core::PersonalData::fullAddress},
                {"documents", &core::PersonalData::documents},
                {"photo", &core::PersonalData::photo},
            };
            for (const auto& [name, field] : fields)
                personal.*field = !off.contains(QLatin1String(name));
            style.personal = personal;
        }
        const QString text = QString::fromUtf8(exports::exportResume(resume, style, Format::Text));
        QCOMPARE(firstOutOfOrder(text, inOrder), QString());
        for (const QString& a : absent)
            QVERIFY2(!text.contains(a), qPrintable(a + QStringLiteral(" in:\n") + text));
        // A photo left out leaves the documents without it.
        if (off.contains(QLatin1String("photo")))
            for (const exports::Block& b : exports::describe(resume, style).blocks)
                QVERIFY(!b.columns && b.paragraph.picture.isEmpty());
    }

    // LibreOffice opens the documents and prints every value of the résumé in its reading
    // order, on pages that all hold text, with the photo in its own proportions.
    void libreOfficePrintsEveryValue_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Layout>("layout");
        // face is a font name that pdffonts must list for the PDF.
        QTest::addColumn<QString>("face");
        QTest::newRow("clássico, Word") << "classico-word.docx" << Layout::Classico << "LiberationSans";
        QTest::newRow("clássico, OpenDocument") << "classico-odf.odt" << Layout::Classico << "LiberationSans";
        QTest::newRow("moderno, Word") << "moderno-word.docx" << Layout::Moderno << "LiberationSans";
        QTest::newRow("moderno, OpenDocument") << "moderno-odf.odt" << Layout::Moderno << "LiberationSans";
        QTest::newRow("a script lettering, Word")
            << "corsiva-word.docx" << Layout::Classico << "TeXGyreChorus";
        QTest::newRow("a script lettering, OpenDocument")
            << "corsiva-odf.odt" << Layout::Classico << "TeXGyreChorus";
    }
    void libreOfficePrintsEveryValue()
    {
        QFETCH(QString, name);
        QFETCH(Layout, layout);
        QFETCH(QString, face);
        // If conversion failed in initTestCase, every row fails here with LibreOffice's own
        // output.
        QVERIFY2(m_converted.isEmpty(), qPrintable(m_converted));
        // "classico-word.docx" gives "classico-word.pdf", the name --outdir produced.
        const QString pdf = path(QFileInfo(name).completeBaseName() + QStringLiteral(".pdf"));
        QVERIFY2(QFile::exists(pdf), qPrintable(pdf));

        // "-" sends pdftotext's output to standard output; collapsing the whitespace lets values
        // match across wrapped lines and columns.
        const QString text = collapsed(QString::fromUtf8(
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})));
        QCOMPARE(firstOutOfOrder(text, layout == Layout::Moderno ? modernValues() : classicValues()),
                 QString());

        const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
        // For example, "Pages:     2" gives 2. If the line is missing, toInt of an empty capture
        // gives 0, and the check below fails.
        const int pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        QVERIFY(pages >= 1);
        // Each page is extracted alone with -f and -l; a page with only whitespace fails.
        for (int page = 1; page <= pages; ++page) {
            const QByteArray onPage = run(QStringLiteral("pdftotext"),
                                          {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                           QString::number(page), pdf, QStringLiteral("-")});
            QVERIFY2(!onPage.trimmed().isEmpty(), qPrintable(QStringLiteral("page %1 is empty").arg(page)));
        }

        // One picture, drawn as wide as its shape asks: the same resolution both ways.
        const QStringList images =
            QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}))
                .split(u'\n', Qt::SkipEmptyParts)
                .mid(2);
        QCOMPARE(images.size(), 1);
        const QStringList columns = images.first().simplified().split(u' ');
        // In pdfimages -list, columns 12 and 13 are x-ppi and y-ppi; more than 13 columns
        // guarantees both exist.
        QVERIFY2(columns.size() > 13, qPrintable(images.first()));
        // Up to 2 ppi of difference is allowed. For example, 150 and 151 pass, while 150 and 160
        // mean the photo was stretched one way.
        QVERIFY2(qAbs(columns[12].toInt() - columns[13].toInt()) <= 2, qPrintable(images.first()));

        // The face our PDF embeds for the lettering.
        QVERIFY2(QString::fromUtf8(run(QStringLiteral("pdffonts"), {pdf})).contains(face), qPrintable(face));
    }

    // Word's readers find the sections as heading-styled paragraphs and the document's title,
    // author and language.
    void wordReadersSeeTheStructure_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The first line is the title, author and language joined by "|", as the script prints
        // them with sep='|'; one line per heading paragraph follows.
        const QString properties =
            QStringLiteral("Currículo de Maria da Conceição Araújo|Maria da Conceição Araújo|pt-BR\n");
        QTest::newRow("clássico") << "classico-word.docx"
                                  << properties +
                                         "Heading 1: Experiências Profissionais\nHeading 1: Escolaridade\n"
                                         "Heading 1: Cursos\nHeading 1: Informações Adicionais\n";
        QTest::newRow("moderno") << "moderno-word.docx"
                                 << properties + "Heading 1: Experiência Profissional\nHeading 1: Formação\n"
                                                 "Heading 1: Cursos\nHeading 1: Informações Adicionais\n";
    }
    void wordReadersSeeTheStructure()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // python-docx walks the body paragraphs in document order and prints only those whose
        // style name starts with Heading.
        const QString script = QStringLiteral("import sys, docx\n"
                                              "d = docx.Document(sys.argv[1])\n"
                                              "p = d.core_properties\n"
                                              "print(p.title, p.author, p.language, sep='|')\n"
                                              "for para in d.paragraphs:\n"
                                              "    if para.style.name.startswith('Heading'):\n"
                                              "        print(para.style.name + ': ' + para.text)\n");
        // Debian's Python, where python3-docx is installed, whatever python3 comes first.
        QCOMPARE(QString::fromUtf8(
                     run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path(name)})),
                 expected);
    }

    // Control characters pasted into a field (a tab, a vertical tab, a bell) cannot stand in
    // XML: the documents stay readable, and the text keeps its lines.
    void controlCharactersLeaveTheDocumentsReadable()
    {
        // The name gets a bell, the remark a vertical tab and a tab, and the own sentence U+FFFF,
        // none of which XML 1.0 allows.
        core::Resume r = fullResume();
        r.person.name = QStringLiteral("Maria\u0007 da Concei\u00e7\u00e3o");
        r.jobs[0].remark = QStringLiteral("Equipe\u000bde doze\tpessoas");
        r.ownSentence = QStringLiteral("Fim\uffff.");
        r.sentence = core::ClosingSentence::Own;
        const QString docx = path(QStringLiteral("controle.docx"));
        const QString odt = path(QStringLiteral("controle.odt"));
        for (const Layout layout : {Layout::Classico, Layout::Moderno}) {
            const Style style{QStringLiteral("Arial"), Qt::black, layout};
            // Both layouts write to the same two paths, each overwriting the files of the one
            // before.
            QVERIFY(save(docx, exports::exportResume(r, style, Format::Docx)));
            QVERIFY(save(odt, exports::exportResume(r, style, Format::Odt)));
            // The script prints the Word file's author and whether odfpy extracts any text at all
            // from the OpenDocument file.
            const QString script =
                QStringLiteral("import sys, docx\n"
                               "from odf.opendocument import load\n"
                               "from odf import teletype\n"
                               "d = docx.Document(sys.argv[1])\n"
                               "print(d.core_properties.author)\n"
                               "print(len(teletype.extractText(load(sys.argv[2]).text)) > 0)\n");
            QCOMPARE(QString::fromUtf8(
                         run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, docx, odt})),
                     QStringLiteral("Maria da Concei\u00e7\u00e3o\nTrue\n"));
            const QString text = textOf(r, layout);
            // In the text the vertical tab and the tab each become one space.
            QVERIFY2(text.contains(QStringLiteral("Equipe de doze pessoas\n")), qPrintable(text));
            // U+FFFF is dropped, and the own sentence still follows a blank line.
            QVERIFY2(text.contains(QStringLiteral("\n\nFim.\n")), qPrintable(text));
        }
    }

    // odfpy opens the OpenDocument files and finds the headings with their outline level.
    void openDocumentReadersSeeTheHeadings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // Each heading must carry outline level 1, in the order each layout prints its sections.
        QTest::newRow("clássico")
            << "classico-odf.odt"
            << "1 Experiências Profissionais\n1 Escolaridade\n1 Cursos\n1 Informações Adicionais\n";
        QTest::newRow("moderno")
            << "moderno-odf.odt"
            << "1 Experiência Profissional\n1 Formação\n1 Cursos\n1 Informações Adicionais\n";
    }
    void openDocumentReadersSeeTheHeadings()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // odfpy lists every text:h element with its outlinelevel attribute and its text.
        const QString script =
            QStringLiteral("import sys\n"
                           "from odf.opendocument import load\n"
                           "from odf import text, teletype\n"
                           "d = load(sys.argv[1])\n"
                           "for h in d.getElementsByType(text.H):\n"
                           "    print(h.getAttribute('outlinelevel'), teletype.extractText(h))\n");
        QCOMPARE(QString::fromUtf8(
                     run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path(name)})),
                 expected);
    }
};

// QTEST_MAIN creates the application and runs the slots in order; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
