// The résumé's data file without a window: a résumé comes back from its file unchanged, the
// writer gives the very bytes the program has always saved, and a file that cannot be taken is
// refused whole, in the words the program has always used.
#include "core/DataFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using core::ClosingSentence;
using core::DataSource;
using core::Phone;
using core::Resume;

namespace {

// Both folders come from macros the build defines: kSamples holds the shipped samples, and kFiles
// is the test's own files folder.
const QString kSamples = QStringLiteral(SOVRANEL_SAMPLES_DIR);
const QString kFiles = QStringLiteral(SOVRANEL_TEST_SOURCE_DIR "/files");

// Reads a whole file. Failing to open it aborts the entire run through qFatal instead of failing a
// single test.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// A failed open or a short write is fatal as well, so a test never reads back a half-written file.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Takes the parsed phone without checking it. Every text passed here is one the tests expect the
// phone parser to accept.
Phone phone(const QString& value) { return Phone::fromValue(value).value(); }

// Encodes an image as JPEG into memory, without touching the disk.
QByteArray jpegOf(const QImage& image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return out;
}

// Base64 output is plain ASCII, so converting it as Latin-1 is exact.
QString base64Of(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }

// A character beyond the Basic Multilingual Plane: one character, two UTF-16 units.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

// The résumé of files/every-field.json: every item filled, the texts with what JSON escapes,
// phones of every form the field keeps.
Resume everyField()
{
    Resume r;
    // The name holds a double quote, an apostrophe, a backslash, a trailing space and an emoji, so
    // the writer's escaping and its UTF-16 handling are both exercised.
    r.person.name = QStringLiteral("Ana \"Nina\" d'Ávila \\ Souza ") + kEmoji;
    r.person.birthDate = QDate(1900, 1, 1);
    r.person.sex = QStringLiteral("Feminino");
    r.person.maritalStatus = QStringLiteral("Viúvo");
    r.person.phone1 = phone(QStringLiteral("(21)99999-8888"));
    // An unfinished phone, kept with its blanks, as the field holds it.
    r.person.phone2 = phone(QStringLiteral("(11)32  -    "));
    r.person.address = {QStringLiteral("Rua\tdas Flores"), QStringLiteral("s/n"),
                        QStringLiteral("Casa 2\nFundos"),  QStringLiteral("Centro"),
                        QStringLiteral("Natal"),           QStringLiteral("RN")};
    r.person.birthplace = QStringLiteral("Mossoró");
    r.person.email = QStringLiteral("ana@exemplo.com.br");
    // One phone per job, indexed by n − 1, so Resume::kJobs must not exceed the five entries. They
    // mix an empty area code, a finished landline and mobile, and unfinished numbers.
    const char* phones[] = {"(  )3256-4789", "(84)3222-1111", "(84)98888-7777", "(10)9999 -8888",
                            "(84)9 888-7777"};
    for (int n = 1; n <= Resume::kJobs; ++n) {
        core::Job& job = r.jobs[size_t(n - 1)];
        job.company = QStringLiteral("Empresa %1").arg(n);
        job.position = QStringLiteral("Cargo %1").arg(n);
        job.remark = QStringLiteral("Observação %1").arg(n);
        // Job n enters in month n and leaves in month n + 4, with days 10 + n and 20 + n, so every
        // date in the résumé differs from the others.
        job.entry = QDate(2000 + n, n, 10 + n);
        job.exit = QDate(2010 + n, n + 4, 20 + n);
        // Odd jobs show their exit date and even ones do not, so both states are written.
        job.exitShown = n % 2 == 1;
        job.phone = phone(QString::fromLatin1(phones[n - 1]));
    }
    r.schooling = {QStringLiteral("3º Grau Completo"), QStringLiteral("Letras"),
                   QStringLiteral("Universidade Federal do Rio Grande do Norte")};
    // One duration per course, indexed by n − 1, so Resume::kCourses must not exceed these five.
    const char* durations[] = {"1 Mes", "6 Meses", "1 Ano e Meio", "2 Anos e Meio", "3 Anos"};
    for (int n = 1; n <= Resume::kCourses; ++n)
        r.courses[size_t(n - 1)] = {QStringLiteral("Curso %1").arg(n), QStringLiteral("Nota %1").arg(n),
                                    QStringLiteral("Escola %1").arg(n), QString::fromUtf8(durations[n - 1])};
    // The photo is the sample JPEG's raw bytes, tagged with the format "JPEG".
    r.photo = {fileBytes(kSamples + QStringLiteral("/foto.jpg")), "JPEG"};
    r.documents = {QStringLiteral("001.234.567"), QStringLiteral("123.456.789-09"),
                   QStringLiteral("0012345 série 001-RN"), QStringLiteral("1234 5678 9012")};
    // A file of the first version: every date stands as written.
    r.person.birthDateConfirmed = true;
    for (core::Job& job : r.jobs)
        job.entryConfirmed = job.exitConfirmed = true;
    r.positionSought = QStringLiteral("Revisora de textos");
    r.salarySought = QStringLiteral("R$ 3.000,00");
    r.sentence = ClosingSentence::Own;
    r.ownSentence = QStringLiteral("Disponível para início imediato.\nObrigada!");
    return r;
}

// The dates' confirmations of a résumé, birth first, then each job's entry and exit:
// "1 10 00 00 00 00".
QString confirmationsOf(const Resume& r)
{
    // The birth mark comes first, then one two-digit group per job, entry before exit. For
    // example, only job 2's exit confirmed gives "0 00 01 00 00 00".
    QString marks = r.person.birthDateConfirmed ? QStringLiteral("1") : QStringLiteral("0");
    for (const core::Job& job : r.jobs)
        marks += u' ' + QString(job.entryConfirmed ? u'1' : u'0') + QString(job.exitConfirmed ? u'1' : u'0');
    return marks;
}

QString refusal(const QString& why)
{
    // Every refusal in these tests is this sentence around the reason. The reason is given without
    // a final stop, and the sentence supplies the one full stop.
    return QStringLiteral("Os dados do currículo \"ruim.json\" não podem ser abertos: %1.").arg(why);
}

// What the reader says of `path`, or "" when it takes the file.
QString refusalOf(const QString& path, const core::ReadOptions& options = {})
{
    // Only DataFileError is caught, so any other exception escapes and fails the test. The résumé
    // read on success is thrown away.
    try {
        core::readResumeFile(path, options);
    } catch (const core::DataFileError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

// Lets Resume and DataSource be QTest column types.
Q_DECLARE_METATYPE(core::Resume)
Q_DECLARE_METATYPE(core::DataSource)

class TestDataFile : public QObject {
    Q_OBJECT
  private slots:
    void aResumeComesBackFromItsFileUnchanged_data();
    void aResumeComesBackFromItsFileUnchanged();
    void theWriterGivesTheBytesTheProgramSaves_data();
    void theWriterGivesTheBytesTheProgramSaves();
    void aSampleLeavesOutWhatStaysAtItsStart();
    void theDatesConfirmationsByTheFilesVersion_data();
    void theDatesConfirmationsByTheFilesVersion();
    void aFileThatCannotBeTakenIsRefusedWhole_data();
    void aFileThatCannotBeTakenIsRefusedWhole();
    void aPhotoPathReachesOnlyAPlainFileInTheFilesFolder_data();
    void aPhotoPathReachesOnlyAPlainFileInTheFilesFolder();
    void thePhotoCheckDecidesAndItsWordsAreQuoted();
    void phonesAsAFileOrTheDraftGivesThem_data();
    void phonesAsAFileOrTheDraftGivesThem();
    void theLastClosingSentenceTickedIsTheOne_data();
    void theLastClosingSentenceTickedIsTheOne();
    void theDraftIsReadOnlyAsAPlainFile();
};

// Résumés that must survive a write and a read unchanged: the empty form, every field filled,
// texts at their limits, each closing sentence, unfinished phones, and mixed date confirmations.
void TestDataFile::aResumeComesBackFromItsFileUnchanged_data()
{
    QTest::addColumn<Resume>("resume");
    QTest::newRow("the form as the program starts") << Resume();
    QTest::newRow("every item filled") << everyField();
    Resume r;
    // 2000 characters, the name's limit according to the refusal rows below.
    r.person.name = QString(2000, u'a');
    // 1996 emoji plus four characters JSON must escape make 2000 characters in 3996 UTF-16 units.
    r.person.address.city = kEmoji.repeated(1996) + QStringLiteral("\t\n\"\\");
    // The last date of the range that the refusal rows give as accepted.
    r.person.birthDate = QDate(9999, 12, 31);
    // 150 emoji make 150 characters, the sentence's limit, although they take 300 UTF-16 units.
    r.ownSentence = kEmoji.repeated(150);
    QTest::newRow("texts at their limits, in characters") << r;
    for (const ClosingSentence s :
         {ClosingSentence::First, ClosingSentence::Second, ClosingSentence::Third, ClosingSentence::Own}) {
        Resume chosen;
        chosen.sentence = s;
        // The own sentence is kept while another is chosen, as the form keeps it.
        chosen.ownSentence = QStringLiteral("Minha frase");
        QTest::addRow("closing sentence %d", int(s)) << chosen;
    }
    Resume unfinished;
    unfinished.person.phone1 = phone(QStringLiteral("(  )     -    "));
    unfinished.person.phone2 = phone(QStringLiteral("(2 )3   -   1"));
    unfinished.jobs[4].phone = phone(QStringLiteral("(10)9999 -8888"));
    unfinished.jobs[2].exit = QDate(2020, 2, 29); // kept while the exit is not shown
    QTest::newRow("unfinished phones and an exit date not shown") << unfinished;
    Resume someConfirmed;
    someConfirmed.person.birthDateConfirmed = true;
    someConfirmed.jobs[1].exitConfirmed = true;
    someConfirmed.jobs[4].entryConfirmed = true;
    QTest::newRow("some dates confirmed, some not") << someConfirmed;
}

// kFiles is the folder relative photo paths resolve against. Writing again must give the same
// bytes, so the writer depends only on the résumé.
void TestDataFile::aResumeComesBackFromItsFileUnchanged()
{
    QFETCH(Resume, resume);
    const QByteArray bytes = core::writeResume(resume);
    const Resume back = core::readResume(bytes, QDir(kFiles));
    QVERIFY(back == resume);
    QCOMPARE(core::writeResume(back), bytes);
}

// The expected files are what the program itself saved for these inputs (see
// files/regenerate): the résumé a file reads to is written again byte for byte.
void TestDataFile::theWriterGivesTheBytesTheProgramSaves_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("saved");
    QTest::newRow("the full sample") << kSamples + QStringLiteral("/full.json")
                                     << kFiles + QStringLiteral("/full.saved.json");
    QTest::newRow("every item filled")
        << kFiles + QStringLiteral("/every-field.json") << kFiles + QStringLiteral("/every-field.saved.json");
}

// The saved file must be a fixed point: the input writes to it, it reads to the same résumé as the
// input, and it writes to itself again.
void TestDataFile::theWriterGivesTheBytesTheProgramSaves()
{
    QFETCH(QString, input);
    QFETCH(QString, saved);
    const QByteArray expected = fileBytes(saved);
    const Resume fromInput = core::readResumeFile(input);
    QCOMPARE(core::writeResume(fromInput), expected);
    const Resume fromSaved = core::readResumeFile(saved);
    QVERIFY(fromSaved == fromInput);
    QCOMPARE(core::writeResume(fromSaved), expected);
    // Only the every-field row has an in-code résumé to compare against.
    if (input.endsWith(QLatin1String("every-field.json")))
        QVERIFY(fromInput == everyField()); // each key is the item it names
}

void TestDataFile::aSampleLeavesOutWhatStaysAtItsStart()
{
    // No "formato", phones as bare digits, and the items it leaves out as the form starts.
    const Resume r = core::readResumeFile(kSamples + QStringLiteral("/short.json"));
    const Resume start;
    QCOMPARE(r.person.name, QStringLiteral("João Pedro Santos"));
    // Bare digits are read into the field's shape.
    QCOMPARE(r.person.phone1.value(), QStringLiteral("(81)3429-1234"));
    QCOMPARE(r.person.phone2, start.person.phone2);
    QCOMPARE(r.person.sex, QString());
    QCOMPARE(r.jobs[0].exit, start.jobs[0].exit);
    // Its dates stand as given: confirmed.
    core::Job unused = start.jobs[1];
    unused.entryConfirmed = unused.exitConfirmed = true;
    QVERIFY(r.jobs[1] == unused);
    // The sample leaves the closing sentence on the third.
    QCOMPARE(int(r.sentence), int(ClosingSentence::Third));
    QVERIFY(r.photo.isEmpty());
}

// Without "formato", or with version 1, each date counts as confirmed unless a key says false.
// With version 2, only keys set to true confirm. For example, edt_exsaida3_confirmada false turns
// job 3's group into "10".
void TestDataFile::theDatesConfirmationsByTheFilesVersion_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("confirmed");
    QTest::newRow("a file of the first version")
        << QByteArray(R"({"formato": "sovranel-dados/1", "edt_nome": "Ana"})") << "1 11 11 11 11 11";
    QTest::newRow("a sample") << QByteArray(R"({"edt_nome": "Ana"})") << "1 11 11 11 11 11";
    QTest::newRow("a sample that says which it did not confirm")
        << QByteArray(R"({"edt_nasc_confirmada": false, "edt_exsaida3_confirmada": false})")
        << "0 11 11 10 11 11";
    QTest::newRow("a file of the second version, without them")
        << QByteArray(R"({"formato": "sovranel-dados/2", "edt_nome": "Ana"})") << "0 00 00 00 00 00";
    QTest::newRow("a file of the second version")
        << QByteArray(R"({"formato": "sovranel-dados/2", "edt_exentrada1_confirmada": true,)"
                      R"( "edt_exsaida5_confirmada": true, "edt_exsaida5": "2020-01-31"})")
        << "0 10 00 00 00 01";
}

// Rewritten files always start with "formato" at version 2, followed by edt_nome, indented by two
// spaces. A version-2 file without the confirmation keys reads as all unconfirmed, so reading the
// rewrite back with the same marks shows the writer keeps each true confirmation.
void TestDataFile::theDatesConfirmationsByTheFilesVersion()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, confirmed);
    const Resume r = core::readResume(content, QDir(kFiles));
    QCOMPARE(confirmationsOf(r), confirmed);
    // Written as the second version, and read back the same.
    const QByteArray written = core::writeResume(r);
    QVERIFY(written.startsWith("{\n  \"formato\": \"sovranel-dados/2\",\n  \"edt_nome\""));
    QCOMPARE(confirmationsOf(core::readResume(written, QDir(kFiles))), confirmed);
}

void TestDataFile::aFileThatCannotBeTakenIsRefusedWhole_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    const QByteArray full = fileBytes(kSamples + QStringLiteral("/full.json"));
    auto json = [](const QJsonObject& o) { return QJsonDocument(o).toJson(); };
    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(Qt::blue);
    const QString outside = kSamples + QStringLiteral("/foto.jpg");

    // "@big" is a marker, not content. The test then makes a file of 16 × 1024 × 1024 + 1 bytes,
    // which the message gives as 17 MB.
    QTest::newRow("over 16 MB") << QByteArray("@big") << "o arquivo tem 17 MB, e o limite é 16 MB";
    // The error position depends on the exact bytes of the full sample, so editing that sample
    // changes this row.
    QTest::newRow("truncated") << full.left(full.size() / 2)
                               << "o conteúdo não é um arquivo de dados válido (erro na posição 1688)";
    // Position 1: the very first byte is already not JSON.
    QTest::newRow("a JPEG renamed .json")
        << fileBytes(kSamples + QStringLiteral("/foto.jpg"))
        << "o conteúdo não é um arquivo de dados válido (erro na posição 1)";
    QTest::newRow("not an object") << QByteArray("[1, 2]") << "o conteúdo não é um objeto JSON";
    QTest::newRow("an unknown key") << json({{"edt_apelido", "Zé"}})
                                    << "chave \"edt_apelido\": não é um campo do formulário";
    QTest::newRow("a name over its limit")
        << json({{"edt_nome", QString(2001, u'a')}})
        << "chave \"edt_nome\": o texto tem 2001 caracteres, e o limite deste campo é 2000";
    QTest::newRow("a sentence over its limit")
        << json({{"frase", QString(151, u'a')}})
        << "chave \"frase\": o texto tem 151 caracteres, e o limite deste campo é 150";
    // 151 emoji are refused as 151 characters, not as 302 UTF-16 units.
    QTest::newRow("151 emoji in the sentence")
        << json({{"frase", kEmoji.repeated(151)}})
        << "chave \"frase\": o texto tem 151 caracteres, e o limite deste campo é 150";
    QTest::newRow("a number for a text")
        << json({{"edt_nome", 12}}) << "chave \"edt_nome\": esperava um texto entre aspas";
    QTest::newRow("an option as text")
        << json({{"frase1", "sim"}}) << "chave \"frase1\": esperava true ou false";
    // The message names only edt_sexo, so the unknown city is accepted while the unknown sex is
    // refused.
    QTest::newRow("a list text that is no item") << json({{"edt_cidade", "Outra"}, {"edt_sexo", "Outro"}})
                                                 << "chave \"edt_sexo\": \"Outro\" não é um item da lista";
    QTest::newRow("a day that does not exist")
        << json({{"edt_nasc", "1990-02-30"}})
        << "chave \"edt_nasc\": \"1990-02-30\" não é uma data válida (AAAA-MM-DD)";
    QTest::newRow("a date outside the field's range")
        << json({{"edt_nasc", "1800-01-01"}})
        << "chave \"edt_nasc\": a data 1800-01-01 está fora do intervalo aceito (1900-01-01 a 9999-12-31)";
    // Dates must have exactly the shape AAAA-MM-DD, leading zeros included.
    QTest::newRow("a date without its leading zeros")
        << json({{"edt_nasc", "1990-3-14"}})
        << "chave \"edt_nasc\": \"1990-3-14\" não é uma data válida (AAAA-MM-DD)";
    // A trailing line break makes the date invalid rather than being trimmed away.
    QTest::newRow("a date with a line break after it")
        << json({{"edt_nasc", "1990-03-14\n"}})
        << "chave \"edt_nasc\": \"1990-03-14\n\" não é uma data válida (AAAA-MM-DD)";
    QTest::newRow("a phone with letters")
        << json({{"edt_tel1", "11 abc"}}) << "chave \"edt_tel1\": \"11 abc\" não é um número de telefone";
    QTest::newRow("a phone's digits with a line break after them")
        << json({{"edt_tel1", "1132564789\n"}})
        << "chave \"edt_tel1\": \"1132564789\n\" não é um número de telefone";
    // The digits are in the field's shape, but the area code does not exist, so a data file
    // refuses the number.
    QTest::newRow("a landline whose area code does not exist")
        << json({{"edt_tel1", "(00)3256-4789"}})
        << "chave \"edt_tel1\": \"(00)3256-4789\" não é um número de telefone";
    QTest::newRow("a mobile whose area code does not exist")
        << json({{"edt_extelefone1", "(20)99999-8888"}})
        << "chave \"edt_extelefone1\": \"(20)99999-8888\" não é um número de telefone";
    QTest::newRow("a newer format")
        << json({{"formato", "sovranel-dados/3"}, {"edt_nome", "Zé"}})
        << "chave \"formato\": o arquivo é da versão 3 do formato, mais nova que a deste programa (2); "
           "atualize o Sovranel para abri-lo";
    // The version must be written without a leading zero, even though "02" would parse to 2.
    QTest::newRow("a version with a leading zero")
        << json({{"formato", "sovranel-dados/02"}})
        << "chave \"formato\": \"sovranel-dados/02\" não é um formato de dados do Sovranel";
    QTest::newRow("a confirmation that is no option")
        << json({{"edt_exsaida2_confirmada", "sim"}})
        << "chave \"edt_exsaida2_confirmada\": esperava true ou false";
    QTest::newRow("a format version with a letter")
        << json({{"formato", "sovranel-dados/2a"}})
        << "chave \"formato\": \"sovranel-dados/2a\" não é um formato de dados do Sovranel";
    QTest::newRow("another format") << json({{"formato", "outro/1"}})
                                    << "chave \"formato\": \"outro/1\" não é um formato de dados do Sovranel";
    // Image1 may also be an object that carries the photo as base64.
    QTest::newRow("a photo that is no base64") << json({{"Image1", QJsonObject{{"jpeg", "não é base64!"}}}})
                                               << "chave \"Image1\": a foto não está em base64 válido";
    // The quoted path is cut to its first 60 characters plus an ellipsis when it is longer.
    QTest::newRow("a photo outside the file's folder")
        << json({{"Image1", outside}})
        << QStringLiteral("chave \"Image1\": a foto deve estar na pasta do arquivo: \"%1\"")
               .arg(outside.size() > 60 ? outside.left(60) + QStringLiteral("…") : outside);
    QTest::newRow("a photo path that leads nowhere")
        << json({{"Image1", "nenhuma.jpg"}})
        << "chave \"Image1\": Não foi possível abrir o arquivo \"nenhuma.jpg\"";
    // The explicit length of 22 keeps the raw NUL and the text after it. Without it the array
    // would end at "Jo".
    QTest::newRow("a raw NUL in a text") << QByteArray("{\"edt_nome\": \"Jo\0ana\"}", 22)
                                         << "chave \"edt_nome\": o texto tem caracteres de controle";
    QTest::newRow("an escaped NUL in a text") << QByteArray(R"({"edt_nome": "Jo\u0000ana"})")
                                              << "chave \"edt_nome\": o texto tem caracteres de controle";
    // An escape character in the own sentence is refused, even with that sentence ticked.
    QTest::newRow("an escape character in the sentence")
        << QByteArray(R"({"frase4": true, "frase": "Oi\u001b[31m"})")
        << "chave \"frase\": o texto tem caracteres de controle";
    // C1 control characters such as U+0085 are refused, not only those below U+0020.
    QTest::newRow("a C1 control character in a text")
        << QByteArray(R"({"edt_cidade": "Natal\u0085"})")
        << "chave \"edt_cidade\": o texto tem caracteres de controle";
    QTest::newRow("a repeated key") << QByteArray(
                                           R"({"edt_nome": "Ana", "edt_cidade": "Natal", "edt_nome": "Bia"})")
                                    << "chave \"edt_nome\": a chave aparece mais de uma vez";
    // A newer format followed by a repeated "formato" is refused for the repetition, not read with
    // the last value.
    QTest::newRow("a newer format behind the known one")
        << QByteArray(R"({"formato": "sovranel-dados/3", "edt_nome": "Ana", "formato": "sovranel-dados/2"})")
        << "chave \"formato\": a chave aparece mais de uma vez";
    // Keys are compared after unescaping, so an escaped underscore spells the same key.
    QTest::newRow("a repeated key spelt with an escape")
        << QByteArray(R"({"edt_nome": "Ana", "edt\u005fnome": "Bia"})")
        << "chave \"edt_nome\": a chave aparece mais de uma vez";
    // The second value is a real JPEG in base64, so only the repeated key inside the photo object
    // can cause the refusal.
    QTest::newRow("a repeated key inside the photo")
        << QByteArray(R"({"Image1": {"jpeg": "AAAA", "jpeg": ")" + jpegOf(png).toBase64() + R"("}})")
        << "chave \"jpeg\": a chave aparece mais de uma vez";
}

void TestDataFile::aFileThatCannotBeTakenIsRefusedWhole()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The file is named ruim.json because the refusal() sentence names it.
    const QString path = dir.filePath(QStringLiteral("ruim.json"));
    if (content == "@big") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // resize gives a file of the needed size without writing all of its bytes.
        QVERIFY(f.resize(16LL * 1024 * 1024 + 1));
    } else {
        writeFile(path, content);
    }
    QCOMPARE(refusalOf(path), refusal(message));
}

// Rows for what the file foto.jpg next to the data file is. Links that leave the folder, pipes,
// folders and files over 100 MB are refused, and a link that stays inside is followed.
void TestDataFile::aPhotoPathReachesOnlyAPlainFileInTheFilesFolder_data()
{
    QTest::addColumn<QString>("photo"); // what "foto.jpg" beside the file is
    QTest::addColumn<QString>("message");
    const QString notPlain =
        QStringLiteral("chave \"Image1\": \"foto.jpg\" não é um arquivo comum (é uma pasta, "
                       "um dispositivo ou um canal), e não pode ser usado como foto");
    QTest::newRow("a link to a picture outside the folder")
        << QStringLiteral("link:") + kSamples + QStringLiteral("/foto.jpg")
        << "chave \"Image1\": a foto deve estar na pasta do arquivo: \"foto.jpg\"";
    QTest::newRow("a link to /dev/zero")
        << "link:/dev/zero"
        << "chave \"Image1\": a foto deve estar na pasta do arquivo: \"foto.jpg\"";
    QTest::newRow("a link out through a folder link")
        << "folder-link"
        << "chave \"Image1\": a foto deve estar na pasta do arquivo: \"sub/foto.jpg\"";
    // Opening a pipe for reading waits for a writer: the check must come first.
    QTest::newRow("a pipe") << "fifo" << notPlain;
    QTest::newRow("a folder") << "folder" << notPlain;
    QTest::newRow("a file over 100 MB")
        << "big"
        << "chave \"Image1\": O arquivo \"foto.jpg\" é grande demais para ser usado como foto (100 MB). "
           "Escolha um arquivo de no máximo 100 MB";
    QTest::newRow("a link to a picture inside the folder") << "inner-link" << QString();
}

// Lays out dir/pasta holding ruim.json and foto.jpg. For "folder-link", pasta/sub is a link to
// dir/fora, and the data file names sub/foto.jpg, which resolves outside pasta.
void TestDataFile::aPhotoPathReachesOnlyAPlainFileInTheFilesFolder()
{
    QFETCH(QString, photo);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The data file and its photo in a folder of their own, below the test's folder.
    const QString folder = dir.filePath(QStringLiteral("pasta"));
    QVERIFY(QDir().mkpath(folder));
    const QString at = folder + QStringLiteral("/foto.jpg");
    if (photo.startsWith(QLatin1String("link:"))) {
        // mid(5) drops the "link:" prefix, leaving the link's target.
        QVERIFY(QFile::link(photo.mid(5), at));
    } else if (photo == QLatin1String("folder-link")) {
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("fora"))));
        QVERIFY(QFile::copy(kSamples + QStringLiteral("/foto.jpg"),
                            dir.filePath(QStringLiteral("fora/foto.jpg"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("fora")), folder + QStringLiteral("/sub")));
    } else if (photo == QLatin1String("fifo")) {
        // mkfifo returns 0 when it succeeds; the pipe is readable and writable only by its owner.
        QCOMPARE(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);
    } else if (photo == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(at));
    } else if (photo == QLatin1String("big")) {
        QFile f(at);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One byte over 100 MB, counting a MB as 1024 × 1024 bytes.
        QVERIFY(f.resize(100LL * 1024 * 1024 + 1));
    } else {
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/fotos")));
        QVERIFY(
            QFile::copy(kSamples + QStringLiteral("/foto.jpg"), folder + QStringLiteral("/fotos/eu.jpg")));
        // A relative link, resolved from pasta, so it stays inside the folder.
        QVERIFY(QFile::link(QStringLiteral("fotos/eu.jpg"), at));
    }
    const QString path = folder + QStringLiteral("/ruim.json");
    writeFile(path, QJsonDocument(QJsonObject{{"Image1", photo == QLatin1String("folder-link")
                                                             ? QStringLiteral("sub/foto.jpg")
                                                             : QStringLiteral("foto.jpg")}})
                        .toJson());
    if (message.isEmpty()) {
        const Resume r = core::readResumeFile(path);
        // A followed link yields the picture's own bytes and its JPEG format.
        QCOMPARE(r.photo.bytes, fileBytes(kSamples + QStringLiteral("/foto.jpg")));
        QCOMPARE(r.photo.format, QByteArray("JPEG"));
        return;
    }
    QCOMPARE(refusalOf(path), refusal(message));
}

// The caller decodes the photo: it is told what the file gave, its photo is the résumé's,
// and its refusal is quoted as part of the file's, with one full stop at the end.
void TestDataFile::thePhotoCheckDecidesAndItsWordsAreQuoted()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(kSamples + QStringLiteral("/foto.jpg"), dir.filePath(QStringLiteral("eu.JPG"))));
    const QString path = dir.filePath(QStringLiteral("ruim.json"));
    std::vector<core::PhotoInput> seen;
    core::ReadOptions options;
    // The check records each PhotoInput it is given. It throws for the bytes "quebrada" and
    // otherwise returns a fixed Photo, which must become the résumé's photo unchanged.
    options.checkPhoto = [&](const core::PhotoInput& in) {
        seen.push_back(in);
        if (in.bytes == "quebrada")
            throw std::runtime_error("A imagem \"foto\" está danificada e não pôde ser aberta.");
        return core::Photo{"decodificada", "PNG"};
    };

    writeFile(path, QJsonDocument(QJsonObject{{"Image1", "eu.JPG"}}).toJson());
    QCOMPARE(core::readResumeFile(path, options).photo, (core::Photo{"decodificada", "PNG"}));
    // For a path, the check gets the file's bytes and its name as written, no format, and the
    // suffix with its case kept.
    QCOMPARE(seen.back().bytes, fileBytes(kSamples + QStringLiteral("/foto.jpg")));
    QCOMPARE(seen.back().name, QStringLiteral("eu.JPG"));
    QCOMPARE(seen.back().format, QByteArray());
    QCOMPARE(seen.back().suffix, QStringLiteral("JPG"));

    writeFile(path,
              QJsonDocument(QJsonObject{{"Image1", QJsonObject{{"jpeg", base64Of("quebrada")}}}}).toJson());
    // The check's message loses its own full stop; the file's sentence adds the single final one.
    QCOMPARE(refusalOf(path, options),
             refusal("chave \"Image1\": A imagem \"foto\" está danificada e não pôde ser aberta"));
    // For base64, the name is "foto" and the format is the object's key, "jpeg".
    QCOMPARE(seen.back().name, QStringLiteral("foto"));
    QCOMPARE(seen.back().format, QByteArray("jpeg"));

    // An explicit null is no photo, and asks nothing.
    seen.clear();
    writeFile(path, R"({"Image1": null})");
    QVERIFY(core::readResumeFile(path, options).photo.isEmpty());
    QVERIFY(seen.empty());
}

// A data file keeps a finished résumé: a whole number in the field's shape has an area
// code that exists or none. The draft keeps the field as it was left, and an unfinished
// number is kept as typed from either.
void TestDataFile::phonesAsAFileOrTheDraftGivesThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DataSource>("source");
    QTest::addColumn<QString>("value"); // empty: refused
    // A data file turns bare digits of a known area code into the field's shape.
    QTest::newRow("bare digits") << "1132564789" << DataSource::File << "(11)3256-4789";
    QTest::newRow("an unknown area code, in a file") << "(00)3256-4789" << DataSource::File << "";
    QTest::newRow("an unknown area code, in the draft")
        << "(00)3256-4789" << DataSource::Draft << "(00)3256-4789";
    QTest::newRow("a mobile of an unknown area code, in the draft")
        << "(20)99999-8888" << DataSource::Draft << "(20)99999-8888";
    QTest::newRow("an unfinished number") << "(11)32  -    " << DataSource::File << "(11)32  -    ";
    // Eight digits in a mobile's nine positions: unfinished, though eight make a number.
    QTest::newRow("a mobile with a gap and an unknown area code")
        << "(10)9999 -8888" << DataSource::File << "(10)9999 -8888";
    // Bare digits with an unknown area code are refused even from the draft; only text already in
    // the field's shape is kept as typed.
    QTest::newRow("written digits of an unknown area code, in the draft")
        << "0032564789" << DataSource::Draft << "";
}

// The file carries only edt_tel2. A DataFileError means the phone was refused, and QVERIFY2 shows
// its message when a kept value was expected instead.
void TestDataFile::phonesAsAFileOrTheDraftGivesThem()
{
    QFETCH(QString, text);
    QFETCH(DataSource, source);
    QFETCH(QString, value);
    const QByteArray file = QJsonDocument(QJsonObject{{"edt_tel2", text}}).toJson();
    core::ReadOptions options;
    options.source = source;
    try {
        const Resume r = core::readResume(file, QDir(kFiles), options);
        QCOMPARE(r.person.phone2.value(), value);
    } catch (const core::DataFileError& e) {
        QVERIFY2(value.isEmpty(), e.what());
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("chave \"edt_tel2\": \"%1\" não é um número de telefone").arg(text));
    }
}

// Of the closing sentences a file ticks, the last in the form's order is the résumé's, as
// ticking them in turn leaves the form.
void TestDataFile::theLastClosingSentenceTickedIsTheOne_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("sentence");
    QTest::newRow("none") << QByteArray(R"({"frase1": false})") << int(ClosingSentence::None);
    // The file lists frase3 before frase2, yet the third wins, so the choice follows the form's
    // order, not the file's.
    QTest::newRow("the second and the third")
        << QByteArray(R"({"frase3": true, "frase2": true})") << int(ClosingSentence::Third);
    QTest::newRow("the first and the own")
        << QByteArray(R"({"frase4": true, "frase1": true})") << int(ClosingSentence::Own);
}

void TestDataFile::theLastClosingSentenceTickedIsTheOne()
{
    QFETCH(QByteArray, content);
    QFETCH(int, sentence);
    QCOMPARE(int(core::readResume(content, QDir(kFiles)).sentence), sentence);
}

// Reading as a data file follows a symbolic link, while reading as the draft refuses one. A pipe
// is refused without being opened.
void TestDataFile::theDraftIsReadOnlyAsAPlainFile()
{
    QTemporaryDir dir;
    QVERIFY(
        QFile::copy(kSamples + QStringLiteral("/short.json"), dir.filePath(QStringLiteral("dados.json"))));
    QVERIFY(
        QFile::link(dir.filePath(QStringLiteral("dados.json")), dir.filePath(QStringLiteral("ruim.json"))));
    core::ReadOptions draft;
    draft.source = DataSource::Draft;
    QCOMPARE(refusalOf(dir.filePath(QStringLiteral("ruim.json"))), QString()); // a data file may be a link
    QCOMPARE(refusalOf(dir.filePath(QStringLiteral("ruim.json")), draft),
             refusal("o arquivo é um link simbólico, e não um arquivo comum"));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("canal.json"))).constData(), 0600), 0);
    // The full sentence is written out because the refusal() helper names ruim.json, while this
    // file is canal.json.
    QCOMPARE(
        refusalOf(dir.filePath(QStringLiteral("canal.json"))),
        QStringLiteral("Os dados do currículo \"canal.json\" não podem ser abertos: não é um arquivo comum "
                       "(é uma pasta, um dispositivo ou um canal)."));
}

// Runs under a core application without any windows, since no widget is needed here.
QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_data_file.moc"
