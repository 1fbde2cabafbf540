// JSON Resume: the export as the format's schema checks it, what its entries hold, our own
// files coming back whole, another tool's file mapped onto the form with what did not fit
// named, and the files that are refused.
#include "FullResume.h"

#include "export/JsonResume.h"

#include "core/DataFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Lets QTest data columns and QFETCH carry whole Resume values, as the round-trip and schema rows
// below do.
Q_DECLARE_METATYPE(core::Resume)

namespace {

// Both directories come from macros the build defines: the samples one holds full.json and
// foto.jpg, the files one holds the schema and another tool's résumé read below.
const QString kSamples = QStringLiteral(SOVRANEL_SAMPLES_DIR);
const QString kFiles = QStringLiteral(SOVRANEL_TEST_SOURCE_DIR "/files");

// Reads a fixture whole. If the file cannot be opened, qFatal stops the run, so a test is never
// handed empty bytes in place of a fixture.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// Each call reads and parses the sample again, so every row gets its own copy.
core::Resume fullSample() { return core::readResumeFile(kSamples + QStringLiteral("/full.json")); }

// Encodes a 40×50 filled image as PNG in memory. This gives the rows a photo in another format
// than the sample's JPEG, so the export's data URI and the reader's format detection are tried on
// both.
core::Photo pngPhoto()
{
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes, "PNG"};
}

// Every item of the form filled, the profile and the marks too, and the person's own sentence.
core::Resume everyField()
{
    // Starts from fullResume with the sample's JPEG as its photo, then sets the profile and the
    // own closing sentence on top.
    core::Resume r = fullResume({fileBytes(kSamples + QStringLiteral("/foto.jpg")), "JPEG"});
    // The summary holds a line break, so multi-line text has to survive the JSON round trip.
    r.profile.summary =
        QStringLiteral("Gerente com quinze anos de varejo.\nLidera equipes de até 20 pessoas.");
    // All four language slots are filled here, unlike withProfile, which fills only slots 0 and 2.
    r.profile.languages = {{{QStringLiteral("Inglês"), QStringLiteral("Avançado")},
                            {QStringLiteral("Espanhol"), QStringLiteral("Básico")},
                            {QStringLiteral("Libras"), QStringLiteral("Intermediário")},
                            {QStringLiteral("Francês"), QStringLiteral("Básico")}}};
    r.profile.skills = QStringLiteral("Excel; gestão de estoque; atendimento");
    r.profile.linkedin = QStringLiteral("https://www.linkedin.com/in/maria-araujo");
    r.profile.website = QStringLiteral("https://maria.exemplo.com.br");
    r.sentence = core::ClosingSentence::Own;
    // The quotes and backslash have to be escaped on export and unescaped on import for the round
    // trip to compare equal.
    r.ownSentence = QStringLiteral("Disponível para começar já, com \"aspas\" e \\ barra.");
    r.jobs[2].exitConfirmed = false; // a mark that differs from its neighbours
    return r;
}

// The value at a path such as "basics.location.city" or "work[4].endDate", as text.
QString valueAt(const QJsonDocument& doc, const QString& path)
{
    // Walks from the root object. A key missing at any step gives Undefined, and the later steps
    // keep it Undefined, because toObject of Undefined is an empty object.
    QJsonValue v = doc.object();
    // Each dotted part may end in an index. For "work[4].endDate", the part "work[4]" has its
    // bracket at 4, so the key is "work". mid(5) is "4]", chopped(1) leaves "4", and item 4 is
    // taken before "endDate" is looked up.
    for (const QString& part : path.split(u'.')) {
        const qsizetype bracket = part.indexOf(u'[');
        v = v.toObject().value(bracket < 0 ? part : part.left(bracket));
        if (bracket >= 0)
            v = v.toArray().at(part.mid(bracket + 1).chopped(1).toInt());
    }
    // A missing key, or an index past the array's end (at() then gives Undefined), reads as
    // "(nada)". Rows can therefore assert that an entry is absent.
    if (v.isUndefined())
        return QStringLiteral("(nada)");
    // Booleans become text so they can be compared with the same string column as everything else.
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Arrays are reduced to their item count, so "work" reads as "5 itens". The count is not made
    // singular, so one item reads "1 itens".
    if (v.isArray())
        return QStringLiteral("%1 itens").arg(v.toArray().size());
    // toString gives empty text for any value that is not a string (number, null, object). An
    // expected "" does not tell an empty string from those.
    return v.toString();
}

// The profile a 2026 résumé has beside the form's other pages.
core::Resume withProfile(core::Resume r)
{
    // Only language slots 0 and 2 are set; slot 1 keeps what the sample had. The entries test
    // expects just two languages, with Libras second.
    r.profile.summary = QStringLiteral("Gerente com quinze anos de varejo, à procura de uma loja maior.");
    r.profile.languages[0] = {QStringLiteral("Inglês"), QStringLiteral("Avançado")};
    r.profile.languages[2] = {QStringLiteral("Libras"), QStringLiteral("Básico")};
    // The entries test expects three skills from this text, the third being "CNH B". So the export
    // splits at the semicolon and at the comma alike.
    r.profile.skills = QStringLiteral("Excel; atendimento ao cliente, CNH B");
    r.profile.linkedin = QStringLiteral("https://linkedin.com/in/mariaaraujo");
    r.profile.website = QStringLiteral("https://mariaaraujo.com.br");
    return r;
}

// Returns the DataFileError message, or "(aceito)" if the reader returned normally. Any other
// exception type is not caught and fails the test.
QString refusal(const QByteArray& bytes)
{
    try {
        exports::readJsonResume(bytes);
    } catch (const core::DataFileError& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(aceito)");
}

// toJson's default indented form; the reader is expected to accept it like any JSON.
QByteArray json(const QJsonObject& o) { return QJsonDocument(o).toJson(); }

} // namespace

// Each test slot has a _data twin whose rows QTest runs it once per row.
class JsonResumeTest : public QObject {
    Q_OBJECT
  private slots:
    void theExportValidatesAgainstTheSchema_data();
    void theExportValidatesAgainstTheSchema();
    void theExportsEntriesHoldTheResume_data();
    void theExportsEntriesHoldTheResume();
    void ourExportComesBackWhole_data();
    void ourExportComesBackWhole();
    void anotherToolsResumeImportsWithWhatDidNotFitNamed();
    void aFileTheReaderRefusesIsRefusedWhole_data();
    void aFileTheReaderRefusesIsRefusedWhole();
    void aJsonResumeIsToldFromADataFile_data();
    void aJsonResumeIsToldFromADataFile();
};

void JsonResumeTest::theExportValidatesAgainstTheSchema_data()
{
    // The rows cover the plain sample, the sample with a profile, every field with a PNG photo,
    // and a default Resume, so an empty form must validate as well.
    QTest::addColumn<core::Resume>("resume");
    QTest::newRow("the full sample") << fullSample();
    QTest::newRow("the full sample and a profile") << withProfile(fullSample());
    // An immediately invoked lambda lets a modified copy be built inside the stream expression.
    QTest::newRow("every field, a PNG photo") << [] {
        core::Resume r = everyField();
        r.photo = pngPhoto();
        return r;
    }();
    QTest::newRow("the untouched form") << core::Resume();
}

void JsonResumeTest::theExportValidatesAgainstTheSchema()
{
    QFETCH(core::Resume, resume);
    // The temporary directory and the file in it are removed when the test returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("resume.json"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(exports::writeJsonResume(resume));
    // Closing flushes the bytes before the external validator opens the path.
    out.close();
    // Debian's validator (python3-jsonschema), with format checking on.
    QProcess validator;
    // Runs the Python script with the bundled schema file and the exported file as arguments. The
    // row passes only if the script exits with code 0.
    validator.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(SOVRANEL_TEST_SOURCE_DIR "/validate_json_resume.py"),
                     kFiles + QStringLiteral("/resume-schema-1.0.0.json"), path});
    // waitForFinished also returns false if the process never started, so a missing interpreter
    // fails here rather than at the exit code.
    QVERIFY(validator.waitForFinished(60000));
    // The validator's stderr is attached to the failure message, so it shows which schema rule
    // broke.
    QVERIFY2(validator.exitCode() == 0, validator.readAllStandardError().constData());
}

void JsonResumeTest::theExportsEntriesHoldTheResume_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // Each pair is a path for valueAt and the text expected there, all read from the export of
    // withProfile(fullSample()). The path is a plain char pointer so it can also serve as the row
    // name.
    const QList<std::pair<const char*, QString>> rows = {
        {"basics.name", QStringLiteral("Maria da Conceição Araújo")},
        {"basics.label", QStringLiteral("Gerente administrativa ou de loja")},
        {"basics.email", QStringLiteral("maria.araujo@exemplo.com.br")},
        {"basics.phone", QStringLiteral("(11)3256-4789")},
        {"basics.summary", QStringLiteral("Gerente com quinze anos de varejo, à procura de uma loja maior.")},
        {"basics.url", QStringLiteral("https://mariaaraujo.com.br")},
        {"basics.profiles[0].network", QStringLiteral("LinkedIn")},
        {"basics.profiles[0].url", QStringLiteral("https://linkedin.com/in/mariaaraujo")},
        {"languages", QStringLiteral("2 itens")},
        {"languages[1].language", QStringLiteral("Libras")},
        {"languages[1].fluency", QStringLiteral("Básico")},
        {"skills", QStringLiteral("3 itens")},
        {"skills[2].name", QStringLiteral("CNH B")},
        {"basics.location.address",
         QStringLiteral("Avenida Brigadeiro Faria Lima, 1.234, Apartamento 52, bloco B - Pinheiros")},
        {"basics.location.city", QStringLiteral("São Paulo")},
        {"basics.location.region", QStringLiteral("SP")},
        {"basics.location.countryCode", QStringLiteral("BR")},
        {"work", QStringLiteral("5 itens")},
        {"work[0].name", QStringLiteral("Padaria Pão de Açúcar Ltda.")},
        {"work[0].position", QStringLiteral("Gerente de loja")},
        {"work[0].startDate", QStringLiteral("2019-02-01")},
        {"work[0].endDate", QStringLiteral("2024-06-30")},
        {"work[0].summary",
         QStringLiteral("Coordenação de equipe com doze funcionários, caixa e fornecedores.")},
        {"work[4].startDate", QStringLiteral("2008-06-02")},
        {"work[4].endDate", QStringLiteral("(nada)")}, // its exit is not shown
        {"education", QStringLiteral("1 itens")},
        {"education[0].institution", QStringLiteral("Universidade Católica de Santos")},
        {"education[0].area", QStringLiteral("Administração de Empresas")},
        {"education[0].studyType", QStringLiteral("Formação Superior")},
        {"certificates", QStringLiteral("5 itens")},
        {"certificates[2].name", QStringLiteral("Inglês Intermediário")},
        {"certificates[2].issuer", QStringLiteral("Escola de Idiomas Fluência")},
        {"meta.sovranel.formato", QString::fromLatin1(core::kDataFileFormat)},
        {"meta.sovranel.edt_tel2", QStringLiteral("(11)98765-4321")},
        {"meta.sovranel.edt_nasc", QStringLiteral("1990-03-14")},
        {"meta.sovranel.edt_numero", QStringLiteral("1.234")},
        {"meta.sovranel.edt_bairro", QStringLiteral("Pinheiros")},
        {"meta.sovranel.edt_exsaida5", QStringLiteral("2009-05-24")},
        {"meta.sovranel.informar_saida5", QStringLiteral("false")},
        {"meta.sovranel.edt_extelefone1", QStringLiteral("(11)3845-2210")},
        {"meta.sovranel.edt_cuduracao1", QStringLiteral("6 Meses")},
        {"meta.sovranel.edt_cuobs1", QStringLiteral("Certificado com carga horária de 120 horas.")},
        {"meta.sovranel.edt_cpf", QStringLiteral("123.456.789-09")},
        {"meta.sovranel.edt_salario", QStringLiteral("R$ 4.500,00 (ou a combinar)")},
        {"meta.sovranel.frase1", QStringLiteral("true")},
        {"meta.sovranel.Image1", QStringLiteral("(nada)")}, // basics.image holds it
        // The closing sentence and the dates' marks, which the standard entries have no place for.
        {"meta.sovranel.frase", QStringLiteral("")},
        {"meta.sovranel.edt_exentrada1_confirmada", QStringLiteral("true")},
    };
    // The path doubles as the row's name, so a failure names the entry it was checking.
    for (const auto& [path, expected] : rows)
        QTest::newRow(path) << QString::fromLatin1(path) << expected;
}

void JsonResumeTest::theExportsEntriesHoldTheResume()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // Static, so the sample is read and exported once for all rows. Each row still parses the
    // bytes again into its own document.
    static const core::Resume sample = withProfile(fullSample());
    static const QByteArray exported = exports::writeJsonResume(sample);
    const QJsonDocument doc = QJsonDocument::fromJson(exported);
    QCOMPARE(valueAt(doc, path), expected);
    // The photo is the sample's own bytes, whole.
    QCOMPARE(valueAt(doc, QStringLiteral("basics.image")),
             QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(sample.photo.bytes.toBase64()));
}

void JsonResumeTest::ourExportComesBackWhole_data()
{
    // The rows add a PNG photo with the second closing sentence, so a format change and a
    // non-default sentence both have to come back.
    QTest::addColumn<core::Resume>("resume");
    QTest::newRow("the full sample's data file") << fullSample();
    QTest::newRow("every field filled") << everyField();
    QTest::newRow("every field and a profile") << withProfile(everyField());
    QTest::newRow("every field, a PNG photo, the second sentence") << [] {
        core::Resume r = everyField();
        r.photo = pngPhoto();
        r.sentence = core::ClosingSentence::Second;
        return r;
    }();
    QTest::newRow("the untouched form") << core::Resume();
}

void JsonResumeTest::ourExportComesBackWhole()
{
    QFETCH(core::Resume, resume);
    // Exports and reads back in one step. The reader must find a place for everything our own
    // export writes, so notFitted has to be empty.
    const exports::JsonImport in = exports::readJsonResume(exports::writeJsonResume(resume));
    QCOMPARE(in.notFitted, QStringList());
    // Compared as data files write them, for a readable failure; then whole (marks, profile).
    QCOMPARE(QString::fromUtf8(core::writeResume(in.resume)), QString::fromUtf8(core::writeResume(resume)));
    // The photo format gets its own comparison, so a JPEG/PNG mix-up is named directly in the
    // failure.
    QCOMPARE(in.resume.photo.format, resume.photo.format);
    QVERIFY(in.resume == resume);
}

void JsonResumeTest::anotherToolsResumeImportsWithWhatDidNotFitNamed()
{
    // The file comes from another tool; every part it holds that has no place on the form must be
    // named in notFitted.
    const exports::JsonImport in =
        exports::readJsonResume(fileBytes(kFiles + QStringLiteral("/foreign-resume.json")));
    // Compared as a whole list, so both the wording and the order of these messages are fixed. The
    // list names the postal code, a photo by URL, a non-LinkedIn profile, jobs beyond the fifth,
    // an unmapped schooling level, a second education entry and the skills' details.
    const QStringList expected = {
        QStringLiteral("do endereço: postalCode"),
        QStringLiteral("a foto em \"https://exemplo.com.br/fotos/joao.jpg\" (o Sovranel só importa uma foto "
                       "contida no arquivo)"),
        QStringLiteral("os perfis (profiles): \"GitHub\""),
        QStringLiteral("de \"Nubank\": highlights, url"),
        QStringLiteral("as experiências além das 5 mais recentes: \"Locaweb – Suporte Técnico\", "
                       "\"Magazine Luiza – Vendedor\", \"Padaria Estrela – Atendente\""),
        QStringLiteral("a escolaridade \"Bacharelado\""),
        QStringLiteral("de \"Universidade de São Paulo\": endDate, startDate"),
        QStringLiteral("a formação \"Técnico – Informática – ETEC Jorge Street\""),
        QStringLiteral("de \"AWS Certified Developer\": date"),
        QStringLiteral("de \"Back-end\": keywords, level"),
        QStringLiteral("de \"DevOps\": keywords, level"),
    };
    QCOMPARE(in.notFitted, expected);

    // A default Resume, so anything the import should leave untouched has to stay empty for the
    // comparison to pass.
    core::Resume want;
    want.person.name = QStringLiteral("João Pedro Almeida");
    want.positionSought = QStringLiteral("Engenheiro de Software");
    want.person.email = QStringLiteral("joao.almeida@exemplo.com.br");
    want.person.phone1 = phoneOf("(11)98765-4321");
    want.person.address.street = QStringLiteral("Rua Augusta, 1500, apto 32");
    want.person.address.city = QStringLiteral("São Paulo");
    want.person.address.state = QStringLiteral("SP");
    // The profile: the summary, the languages at their levels, the skills' names, the links.
    want.profile.summary = QStringLiteral(
        "Engenheiro de software com dez anos de experiência em sistemas bancários e de comércio "
        "eletrônico, do atendimento ao cliente ao desenvolvimento de serviços em nuvem para milhões de "
        "usuários.");
    want.profile.languages[0] = {QStringLiteral("Inglês"), QStringLiteral("Avançado")};
    want.profile.languages[1] = {QStringLiteral("Espanhol"), QStringLiteral("Básico")};
    // Only the skills' names survive, joined by a comma and a space; their keywords and levels are
    // listed in notFitted.
    want.profile.skills = QStringLiteral("Back-end, DevOps");
    want.profile.linkedin = QStringLiteral("https://www.linkedin.com/in/joaopalmeida");
    want.profile.website = QStringLiteral("https://joaopedro.dev.br");
    // The five newest, newest first; "YYYY-MM" and "YYYY" on their first day.
    struct Row {
        // Narrow literals hold UTF-8 text, hence fromUtf8 when they are copied into the job.
        const char *company, *position, *remark;
        QDate entry, exit;
    };
    const Row jobs[] = {
        {"Nubank",
         "Engenheiro de Software Sênior",
         "Serviços de cartão de crédito em Clojure.",
         {2021, 3, 1},
         {}},
        {"iFood",
         "Engenheiro de Software Pleno",
         "Plataforma de pedidos; Kotlin e Kafka.",
         {2019, 1, 1},
         {2021, 2, 1}},
        {"Totvs",
         "Desenvolvedor Java",
         "Manutenção do ERP Protheus e integrações com bancos.",
         {2017, 6, 12},
         {2018, 12, 20}},
        {"Stefanini", "Analista de Sistemas Júnior", "", {2016, 1, 1}, {2017, 1, 1}},
        {"Banco do Brasil", "Estagiário de TI", "", {2015, 2, 1}, {2015, 12, 1}},
    };
    // Every job gets its entry date marked as confirmed. Only a job with a valid exit gets the
    // exit, plus both exit marks. Nubank has none, so its exit fields keep their defaults.
    for (size_t i = 0; i < std::size(jobs); ++i) {
        core::Job& job = want.jobs[i];
        job.company = QString::fromUtf8(jobs[i].company);
        job.position = QString::fromUtf8(jobs[i].position);
        job.remark = QString::fromUtf8(jobs[i].remark);
        job.entry = jobs[i].entry;
        job.entryConfirmed = true;
        if (jobs[i].exit.isValid()) {
            job.exit = jobs[i].exit;
            job.exitShown = job.exitConfirmed = true;
        }
    }
    // Only the school and course are carried over; the level "Bacharelado" has no match and
    // appears in notFitted instead.
    want.schooling.school = QStringLiteral("Universidade de São Paulo");
    want.schooling.course = QStringLiteral("Ciência da Computação");
    want.courses[0].name = QStringLiteral("AWS Certified Developer");
    want.courses[0].school = QStringLiteral("Amazon Web Services");
    want.courses[1].name = QStringLiteral("Scrum Foundation");
    want.courses[1].school = QStringLiteral("CertiProf");
    // The data-file text is compared first so a mismatch shows as a readable diff before the
    // whole-value check.
    QCOMPARE(QString::fromUtf8(core::writeResume(in.resume)), QString::fromUtf8(core::writeResume(want)));
    QVERIFY(in.resume == want); // the marks too: a date the file gave counts as confirmed
}

void JsonResumeTest::aFileTheReaderRefusesIsRefusedWhole_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // Our own export of the sample, used as the base that withOwn alters one key at a time.
    const QByteArray ours = exports::writeJsonResume(fullSample());
    // QJsonObject is a value type, so each level has to be re-inserted into its parent for the
    // change to reach the file that is written back.
    auto withOwn = [&](const char* key, const QJsonValue& value) {
        QJsonObject file = QJsonDocument::fromJson(ours).object();
        QJsonObject meta = file.value(QLatin1String("meta")).toObject();
        QJsonObject own = meta.value(QLatin1String("sovranel")).toObject();
        own.insert(QLatin1String(key), value);
        meta.insert(QLatin1String("sovranel"), own);
        file.insert(QLatin1String("meta"), meta);
        return json(file);
    };
    // Month 13 and day 45 make an impossible date. The job is placed second after one dated just
    // "2018", so the message must name work[1], which shows a year-only date is accepted.
    const QJsonObject aJob{{"name", "Loja"}, {"startDate", "2019-13-45"}};

    // Only the text before the position is pinned, since the position depends on where the parse
    // stops.
    QTest::newRow("not JSON") << QByteArray("{\"basics\": {\"name\": \"Ana\"")
                              << QStringLiteral("o conteúdo não é JSON válido (erro na posição");
    // An array at the top level is refused, even if it holds a résumé-like object.
    QTest::newRow("a list") << QByteArray("[{\"basics\": {}}]")
                            << QStringLiteral("o conteúdo não é um objeto JSON");
    // Valid JSON without any JSON Resume key is refused.
    QTest::newRow("JSON of another kind") << QByteArray(R"({"nome": "Ana", "idade": 30})")
                                          << QStringLiteral("o conteúdo não é um currículo JSON Resume");
    // Our own data-file format is refused by this reader too, with the same message.
    QTest::newRow("our data file") << fileBytes(kSamples + QStringLiteral("/full.json"))
                                   << QStringLiteral("o conteúdo não é um currículo JSON Resume");
    QTest::newRow("an impossible date")
        << json({{"work", QJsonArray{QJsonObject{{"name", "Outra"}, {"startDate", "2018"}}, aJob}}})
        << QStringLiteral("chave \"work[1].startDate\": \"2019-13-45\" não é uma data válida (AAAA-MM-DD)");
    // A little over 50 × 1024 × 1024 bytes, which the message has to report as 51 MB against the
    // 16 MB limit.
    QTest::newRow("a 50 MB string") << "{\"basics\": {\"name\": \"" + QByteArray(50 * 1024 * 1024, 'a') +
                                           "\"}}"
                                    << QStringLiteral("o arquivo tem 51 MB, e o limite é 16 MB");
    // 2001 characters, one over this field's limit of 2000.
    QTest::newRow("a name over its field's limit")
        << json({{"basics", QJsonObject{{"name", QString(2001, u'a')}}}})
        << QStringLiteral(
               "chave \"basics.name\": o texto tem 2001 caracteres, e o limite deste campo é 2000");
    // The escape character (0x1b) begins a terminal colour sequence inside the text.
    QTest::newRow("a control character")
        << json({{"work", QJsonArray{QJsonObject{{"position", "Caixa\x1b[31m"}}}}})
        << QStringLiteral("chave \"work[0].position\": o texto tem caracteres de "
                          "controle");
    // A number where a string is expected is refused, not converted to text.
    QTest::newRow("a number for a name")
        << json({{"basics", QJsonObject{{"name", 42}}}})
        << QStringLiteral("chave \"basics.name\": esperava um texto entre aspas");
    // Valid base64 whose decoded bytes are not an image of any accepted format.
    QTest::newRow("a photo data URI that is no picture")
        << json({{"basics",
                  QJsonObject{{"image", QString::fromLatin1("data:image/jpeg;base64," +
                                                            QByteArray("não sou uma foto").toBase64())}}}})
        << QStringLiteral("chave \"basics.image\": o conteúdo não é uma imagem JPEG, PNG, BMP, GIF ou WebP");
    // The "@@@" cannot be decoded as base64.
    QTest::newRow("a photo data URI that is no base64")
        << json({{"basics", QJsonObject{{"image", "data:image/png;base64,@@@"}}}})
        << QStringLiteral("chave \"basics.image\": a foto não está em base64 válido");
    // Keys under meta.sovranel must be fields of the form; an unknown one refuses the whole file.
    QTest::newRow("an unknown key in our own object")
        << withOwn("edt_apelido", "Mari")
        << QStringLiteral("chave \"meta.sovranel.edt_apelido\": não é um campo do formulário");
    // A data format version newer than the reader knows is refused, with the version named.
    QTest::newRow("a newer data format")
        << withOwn("formato", "sovranel-dados/99")
        << QStringLiteral("chave \"meta.sovranel.formato\": o arquivo é da versão 99");
    // Under meta.sovranel a photo may not be given as a path; it has to be embedded in the file.
    QTest::newRow("a photo path in our own object")
        << withOwn("Image1", "../../etc/passwd")
        << QStringLiteral("chave \"meta.sovranel.Image1\": a foto deve estar contida no arquivo");
    // Only the key part of this message is pinned.
    QTest::newRow("a mark that is no option")
        << withOwn("edt_exentrada1_confirmada", "sim")
        << QStringLiteral("chave \"meta.sovranel.edt_exentrada1_confirmada\": ");
}

void JsonResumeTest::aFileTheReaderRefusesIsRefusedWhole()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString got = refusal(content);
    // A prefix match, so rows can leave out the variable tail of a message. The actual message is
    // printed when it does not match.
    QVERIFY2(got.startsWith(message), qPrintable(got));
}

void JsonResumeTest::aJsonResumeIsToldFromADataFile_data()
{
    // isJsonResume has to accept our export, another tool's file and a bare basics object, and
    // reject our data files, an empty object and text that is not JSON.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("isJsonResume");
    QTest::newRow("our export") << exports::writeJsonResume(fullSample()) << true;
    QTest::newRow("another tool's") << fileBytes(kFiles + QStringLiteral("/foreign-resume.json")) << true;
    // An empty basics object is enough to count as JSON Resume.
    QTest::newRow("only basics") << QByteArray(R"({"basics": {}})") << true;
    QTest::newRow("a sample") << fileBytes(kSamples + QStringLiteral("/full.json")) << false;
    QTest::newRow("a saved data file") << core::writeResume(fullSample()) << false;
    QTest::newRow("the empty sample") << QByteArray("{}") << false;
    QTest::newRow("not JSON") << QByteArray("basics") << false;
}

void JsonResumeTest::aJsonResumeIsToldFromADataFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, isJsonResume);
    QCOMPARE(exports::isJsonResume(content), isJsonResume);
}

// Creates a QCoreApplication without a GUI, which is enough for the image encoding and the
// QProcess used above.
QTEST_GUILESS_MAIN(JsonResumeTest)
#include "tst_json_resume.moc"
