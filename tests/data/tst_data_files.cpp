// Data files of the entry form: saved and reopened through the menu, every refusal of the
// reader with the form left as it was, and the fields' length limits.
#include "FormState.h"
#include "PictureFixtures.h"

#include "FormBinding.h"
#include "FormSample.h"
#include "Photo.h"
#include "Unit1.h"

#include "core/DataFile.h"

#include "ui/Dialogs.h"
#include "ui/OpenFileDialog.h"
#include "ui/PictureBox.h"
#include "ui/SaveFileDialog.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include <sys/stat.h>

namespace {

// The folder of sample data files and pictures, given to the test by the build as a macro;
// `full.json`, `short.json` and `foto.jpg` are read from it.
const QString kSamples = QStringLiteral(SOVRANEL_SAMPLES_DIR);

// Reads a whole file the test itself depends on; a file that cannot be opened stops the whole run
// with qFatal instead of failing one case, since every later check would be meaningless.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// The test's own plain writer, used to lay down fixtures; a short write counts as a failure, so a
// fixture is never left half written.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The largest difference of one colour channel between two pictures of the same size.
int largestDifference(const QImage& a, const QImage& b)
{
    // Both pictures are brought to RGB32 so that pixel() gives comparable red, green and blue
    // whatever format each was loaded in; alpha plays no part. The loops walk the first picture's
    // size, so callers compare sizes first, as the reopen test does.
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            // For each pixel the worst of the three channel gaps is kept; for example (200,10,10)
            // against (195,12,10) gives 5.
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// Encodes through an in-memory buffer with Qt's JPEG writer at its default quality, so the bytes
// never touch the disk.
QByteArray jpegOf(const QImage& image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return out;
}

// A real JPEG whose header claims 30000 × 30000 pixels.
QByteArray hugeClaimingJpeg()
{
    // A tiny picture keeps the file small; only its header's stated size is changed afterwards, so
    // the data stays a readable JPEG.
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray bytes = jpegOf(small);
    // Looks for the first start-of-frame marker of the JPEG standard, baseline or progressive. The
    // bound `i + 8 < size` keeps the last byte written, at `i + 8`, inside the array.
    for (int i = 0; i + 8 < bytes.size(); ++i)
        if (uchar(bytes[i]) == 0xFF && (uchar(bytes[i + 1]) == 0xC0 || uchar(bytes[i + 1]) == 0xC2)) {
            // Height sits five bytes after the marker and width seven, each as two big-endian
            // bytes: 30000 >> 8 is 117 and 30000 & 0xFF is 48, and 117 × 256 + 48 gives back
            // 30000.
            for (int at : {i + 5, i + 7}) {
                bytes[at] = char(30000 >> 8);
                bytes[at + 1] = char(30000 & 0xFF);
            }
            break;
        }
    return bytes;
}

// The photo's bytes as the data file carries them inside its "jpeg" key.
QString base64Of(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }

// A character beyond the Basic Multilingual Plane: one character, two UTF-16 units.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

// Repeats a whole unit, so `repeated(kEmoji, 2000)` is 2000 characters but 4000 UTF-16 units,
// which is what the length-limit rows rely on.
QString repeated(const QString& unit, int times) { return unit.repeated(times); }

// A sample's keys with some of them given other values or added: one file, as a person's
// edits on top of the sample would save it.
QJsonObject withKeys(const QString& sample, const QByteArray& keys)
{
    // The sample is read without checking the open; the tests only pass sample paths from
    // `kSamples`.
    QFile file(sample);
    file.open(QIODevice::ReadOnly);
    QJsonObject merged = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject more = QJsonDocument::fromJson(keys).object();
    // Keys from `keys` replace the sample's value of the same name or are added; `"{}"` leaves the
    // sample exactly as it is.
    for (auto it = more.begin(); it != more.end(); ++it)
        merged.insert(it.key(), it.value());
    return merged;
}

} // namespace

// Each test starts from a fresh form and a fresh temporary folder made in init(). The dialog hooks
// record every message box and hand back answers and paths from the members below, so the menu
// commands run without any window of their own.
class DataFilesTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void aSavedDataFileReopensIntoTheSameForm_data();
    void aSavedDataFileReopensIntoTheSameForm();
    void theSaveDialogProposesTheNameWithoutPathSeparators_data();
    void theSaveDialogProposesTheNameWithoutPathSeparators();
    void aFileThatCannotBeTakenLeavesTheFormAsItWas_data();
    void aFileThatCannotBeTakenLeavesTheFormAsItWas();
    void aPhotoPathReachesOnlyAPlainFileInTheFilesFolder_data();
    void aPhotoPathReachesOnlyAPlainFileInTheFilesFolder();
    void replacingAFilledFormAsksFirst();
    void novoBringsEveryControlBackToItsStartValue();
    void theCommandsAnswerTheirShortcuts_data();
    void theCommandsAnswerTheirShortcuts();
    void typingAndPastingStopAtTheFieldsLimit_data();
    void typingAndPastingStopAtTheFieldsLimit();
    void aFieldHoldsNoControlCharacterItsFileWouldRefuse();
    void theResumesFileHasTheFormsKeys();
    void theDatesThePersonGaveAreConfirmed();
    void everyPartOfTheResumeReachesItsControlAndComesBack_data();
    void everyPartOfTheResumeReachesItsControlAndComesBack();
    void theResumesWriterSavesWhatTheFormSaves_data();
    void theResumesWriterSavesWhatTheFormSaves();

  private:
    // Destroyed in cleanup() before the hooks are cleared.
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Every message box the form asked for, in order, as the hook received it.
    std::vector<ui::DialogRequest> m_dialogs;
    // The answer given to questions; boxes whose only button is Ok are answered Ok regardless.
    ui::DialogButton m_answer = ui::DialogButton::Yes;
    // `m_savedTo` is the path the save hook returns, `m_proposed` the name the save dialog
    // offered, `m_openFrom` the path the open hook returns.
    QString m_savedTo, m_proposed, m_openFrom;

    // Goes through the menu action, so the path comes from the save hook and `m_proposed` is
    // recorded on the way.
    void save() { m_form->SalvarDados1->trigger(); }
    // Opens the data file "ruim.json" at `path` and checks that the error box names the file and the
    // reason, in one sentence, and that the form stayed as it was.
    void expectRefused(const QString& path, const QString& message);
    void open(const QString& path)
    {
        // Set before triggering, because the open hook reads it while the action runs.
        m_openFrom = path;
        m_form->AbrirDados1->trigger();
    }
};

void DataFilesTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs.clear();
    // Reset for every test, as a test that answered No must not leave that answer to the next.
    m_answer = ui::DialogButton::Yes;
    // Boxes offering only Ok get Ok, anything else gets `m_answer`; each request is kept in
    // `m_dialogs` for the checks.
    ui::setDialogHook([this](const ui::DialogRequest& r) {
        m_dialogs.push_back(r);
        return r.buttons == int(ui::DialogButton::Ok) ? ui::DialogButton::Ok : m_answer;
    });
    ui::SaveFileDialog::setHook([this](const ui::SaveFileDialog& d) -> std::optional<QString> {
        m_proposed = d.proposed;
        return m_savedTo;
    });
    ui::OpenFileDialog::setHook(
        [this](const ui::OpenFileDialog&) -> std::optional<QString> { return m_openFrom; });
    // Inside the fresh temporary folder, so each save writes a new file and nothing is shared
    // between tests.
    m_savedTo = m_dir->filePath(QStringLiteral("dados.json"));
    Environment env; // off line, no capture devices
    env.videoSource = {};
    m_form = std::make_unique<TForm1>(env);
    // Shown, as the shortcut test waits for the window to become active and focuses its fields.
    m_form->show();
}

void DataFilesTest::cleanup()
{
    // The form goes first while the hooks still point at this test; clearing the hooks afterwards
    // leaves no lambda capturing `this` for a later test.
    m_form.reset();
    ui::setDialogHook({});
    ui::SaveFileDialog::setHook({});
    ui::OpenFileDialog::setHook({});
}

void DataFilesTest::aSavedDataFileReopensIntoTheSameForm_data()
{
    // JSON whose keys are laid over `full.json`, as `withKeys` merges them.
    QTest::addColumn<QByteArray>("onTop");
    QTest::newRow("the full sample") << QByteArray("{}");
    // Accents, line breaks and exactly the sentence's 150 characters.
    const QString sentence =
        QStringLiteral("Atenção: disponível já.\nSegunda linha, çãõ!\n").leftJustified(150, u'é');
    // Ticking "frase4" lets the own sentence hold text; the second phone is a mobile with no area
    // code.
    QTest::newRow("the own sentence, 150 characters with line breaks")
        << QJsonDocument(QJsonObject{{"frase4", true}, {"frase", sentence}, {"edt_tel2", "(  )9876-5432"}})
               .toJson();
    // Limits count characters as a person does, emoji too; tabs and line breaks stay.
    QTest::newRow("2000 emoji in the name, 150 in the sentence")
        << QJsonDocument(QJsonObject{{"edt_nome", repeated(kEmoji, 2000)},
                                     {"edt_cidade", "São\tPaulo"},
                                     {"frase4", true},
                                     {"frase", repeated(kEmoji, 150)}})
               .toJson();
}

// Fills the form, takes a snapshot of every control, saves, empties the form, reopens the file and
// compares. The photo is compared separately, and a second save must give the very same bytes.
void DataFilesTest::aSavedDataFileReopensIntoTheSameForm()
{
    QFETCH(QByteArray, onTop);
    fillForm(*m_form, withKeys(kSamples + QStringLiteral("/full.json"), onTop), QDir(kSamples));
    const QMap<QString, QString> before = formState(*m_form);
    save();
    QVERIFY(QFile::exists(m_savedTo));
    // With the user bits stripped, only the owner's read and write may remain: the data file is
    // kept from the group and everyone else.
    QCOMPARE(ownerOnly(m_savedTo), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    m_form->formData().reset();
    QVERIFY(formState(*m_form) != before);
    open(m_savedTo);
    QCOMPARE(m_dialogs.size(), size_t(0)); // an empty form is replaced without a question
    QCOMPARE(formState(*m_form), before);
    const QImage original(kSamples + QStringLiteral("/foto.jpg"));
    const QImage& reopened = m_form->Image1->image();
    QCOMPARE(reopened.size(), original.size());
    // The photo may be re-encoded as JPEG on the way, so a small gap per channel (up to 8 of 255)
    // is allowed, but the size must match exactly.
    QVERIFY2(largestDifference(reopened, original) <= 8, "the photo changed beyond JPEG tolerance");
    // Saving again writes the very same file: nothing drifts from one save to the next.
    const QByteArray first = fileBytes(m_savedTo);
    save();
    QCOMPARE(fileBytes(m_savedTo), first);
}

void DataFilesTest::theSaveDialogProposesTheNameWithoutPathSeparators_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("proposed");
    // Path separators of both kinds are dropped and ".json" added; for example "../Ana/Maria\\"
    // keeps its dots and becomes "..AnaMaria.json". When only blanks are left, or no name was
    // given, the name falls back to "curriculo.json".
    QTest::newRow("a name") << QStringLiteral("Maria Araújo") << QStringLiteral("Maria Araújo.json");
    QTest::newRow("separators") << QStringLiteral("../Ana/Maria\\") << QStringLiteral("..AnaMaria.json");
    QTest::newRow("only separators") << QStringLiteral(" / ") << QStringLiteral("curriculo.json");
    QTest::newRow("no name") << QString() << QStringLiteral("curriculo.json");
}

void DataFilesTest::theSaveDialogProposesTheNameWithoutPathSeparators()
{
    QFETCH(QString, name);
    QFETCH(QString, proposed);
    m_form->edt_nome->setText(name);
    m_savedTo.clear(); // the user cancels
    save();
    // Only the file name part is compared, as the proposal may carry a folder in front.
    QCOMPARE(QFileInfo(m_proposed).fileName(), proposed);
}

void DataFilesTest::aFileThatCannotBeTakenLeavesTheFormAsItWas_data()
{
    // Each row's content becomes "ruim.json"; the message is a part that the error box must
    // contain, not its whole text.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    const QByteArray full = fileBytes(kSamples + QStringLiteral("/full.json"));
    auto json = [](const QJsonObject& o) { return QJsonDocument(o).toJson(); };
    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(Qt::blue);
    QByteArray pngBytes;
    QBuffer buffer(&pngBytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");

    // "@big" is a marker, not content: the test body makes a file of 16 × 1024 × 1024 + 1 =
    // 16777217 bytes instead.
    QTest::newRow("over 16 MB") << QByteArray("@big") << QStringLiteral("o limite é 16 MB");
    // Half the sample's bytes: the JSON stops in the middle and cannot be parsed.
    QTest::newRow("truncated") << full.left(full.size() / 2)
                               << QStringLiteral("não é um arquivo de dados válido");
    QTest::newRow("a JPEG renamed .json") << fileBytes(kSamples + QStringLiteral("/foto.jpg"))
                                          << QStringLiteral("não é um arquivo de dados válido");
    QTest::newRow("not an object") << QByteArray("[1, 2]") << QStringLiteral("não é um objeto JSON");
    QTest::newRow("an unknown key") << json({{"edt_apelido", "Zé"}})
                                    << QStringLiteral("chave \"edt_apelido\": não é um campo do formulário");
    QTest::newRow("a name over its limit")
        << json({{"edt_nome", QString(2001, u'a')}})
        << QStringLiteral("chave \"edt_nome\": o texto tem 2001 caracteres, e o limite deste campo é 2000");
    QTest::newRow("a sentence over its limit")
        << json({{"frase", QString(151, u'a')}})
        << QStringLiteral("chave \"frase\": o texto tem 151 caracteres, e o limite deste campo é 150");
    QTest::newRow("a number for a text")
        << json({{"edt_nome", 12}}) << QStringLiteral("chave \"edt_nome\": esperava um texto");
    QTest::newRow("an option as text")
        << json({{"frase1", "sim"}}) << QStringLiteral("chave \"frase1\": esperava true ou false");
    // "Outra" in the city is taken, so the error must name the sex list's key, which is checked
    // after it.
    QTest::newRow("a list text that is no item")
        << json({{"edt_cidade", "Outra"}, {"edt_sexo", "Outro"}})
        << QStringLiteral("chave \"edt_sexo\": \"Outro\" não é um item da lista");
    QTest::newRow("a day that does not exist")
        << json({{"edt_nasc", "1990-02-30"}})
        << QStringLiteral("chave \"edt_nasc\": \"1990-02-30\" não é uma data");
    // The message is cut before the range, so the row holds only that the date is called out of
    // range.
    QTest::newRow("a date outside the field's range")
        << json({{"edt_nasc", "1800-01-01"}})
        << QStringLiteral("chave \"edt_nasc\": a data 1800-01-01 está fora");
    QTest::newRow("a phone with letters")
        << json({{"edt_tel1", "11 abc"}}) << QStringLiteral("chave \"edt_tel1\": \"11 abc\" não é um número");
    // A trailing line break makes the phone's and the date's values unreadable instead of being
    // trimmed away.
    QTest::newRow("a phone's digits with a line break after them")
        << json({{"edt_tel1", "1132564789\n"}})
        << QStringLiteral("chave \"edt_tel1\": \"1132564789\n\" não é");
    QTest::newRow("a date with a line break after it")
        << json({{"edt_nasc", "1990-03-14\n"}})
        << QStringLiteral("chave \"edt_nasc\": \"1990-03-14\n\" não é");
    // The reader refuses a version above the one it knows and names it.
    QTest::newRow("a newer format") << json({{"formato", "sovranel-dados/3"}, {"edt_nome", "Zé"}})
                                    << QStringLiteral(
                                           "chave \"formato\": o arquivo é da versão 3 do formato");
    QTest::newRow("a format version with a letter")
        << json({{"formato", "sovranel-dados/2a"}})
        << QStringLiteral("chave \"formato\": \"sovranel-dados/2a\" não é um formato");
    QTest::newRow("a date without its leading zeros")
        << json({{"edt_nasc", "1990-3-14"}})
        << QStringLiteral("chave \"edt_nasc\": \"1990-3-14\" não é uma data");
    QTest::newRow("another format") << json({{"formato", "outro/1"}})
                                    << QStringLiteral("chave \"formato\": \"outro/1\" não é um formato");
    QTest::newRow("a photo that is not JPEG")
        << json({{"Image1", QJsonObject{{"jpeg", base64Of(pngBytes)}}}})
        << QStringLiteral("chave \"Image1\": O arquivo \"foto\" não é uma imagem");
    QTest::newRow("a photo over the picture bounds")
        << json({{"Image1", QJsonObject{{"jpeg", base64Of(hugeClaimingJpeg())}}}})
        << QStringLiteral("chave \"Image1\": A imagem \"foto\" é grande demais");
    QTest::newRow("a photo that repeats empty scans")
        << json({{"Image1", QJsonObject{{"jpeg", base64Of(fixture::jpegWithEmptyScans(2000))}}}})
        << QStringLiteral("chave \"Image1\": A imagem \"foto\" está danificada");
    QTest::newRow("a photo that is no base64")
        << json({{"Image1", QJsonObject{{"jpeg", "não é base64!"}}}})
        << QStringLiteral("chave \"Image1\": a foto não está em base64");
    QTest::newRow("a photo outside the file's folder")
        << json({{"Image1", kSamples + QStringLiteral("/foto.jpg")}})
        << QStringLiteral("chave \"Image1\": a foto deve estar na pasta do arquivo");
    // The length 22 is given so that the raw NUL byte stays in the array; without it the literal
    // would end at "Jo".
    QTest::newRow("a raw NUL in a text")
        << QByteArray("{\"edt_nome\": \"Jo\0ana\"}", 22)
        << QStringLiteral("chave \"edt_nome\": o texto tem caracteres de controle");
    QTest::newRow("an escaped NUL in a text")
        << QByteArray(R"({"edt_nome": "Jo\u0000ana"})")
        << QStringLiteral("chave \"edt_nome\": o texto tem caracteres de controle");
    QTest::newRow("an escape character in the sentence")
        << QByteArray(R"({"frase4": true, "frase": "Oi\u001b[31m"})")
        << QStringLiteral("chave \"frase\": o texto tem caracteres de controle");
    // U+0085 lies in the C1 control range, so it is refused just like the C0 characters above.
    QTest::newRow("a C1 control character in a text")
        << QByteArray(R"({"edt_cidade": "Natal\u0085"})")
        << QStringLiteral("chave \"edt_cidade\": o texto tem caracteres");
    QTest::newRow("a repeated key") << QByteArray(
                                           R"({"edt_nome": "Ana", "edt_cidade": "Natal", "edt_nome": "Bia"})")
                                    << QStringLiteral("chave \"edt_nome\": a chave aparece mais de uma vez");
    // The duplicate is reported before any value is taken, so a later known format cannot hide an
    // earlier newer one.
    QTest::newRow("a newer format behind the known one")
        << QByteArray(R"({"formato": "sovranel-dados/3", "edt_nome": "Ana", "formato": "sovranel-dados/2"})")
        << QStringLiteral("chave \"formato\": a chave aparece mais de uma vez");
    QTest::newRow("a repeated key spelt with an escape")
        << QByteArray(R"({"edt_nome": "Ana", "edt\u005fnome": "Bia"})")
        << QStringLiteral("chave \"edt_nome\": a chave aparece mais de uma vez");
    // A duplicate inside the nested photo object is reported under the inner key's own name.
    QTest::newRow("a repeated key inside the photo")
        << QByteArray(R"({"Image1": {"jpeg": "AAAA", "jpeg": ")" + jpegOf(png).toBase64() + R"("}})")
        << QStringLiteral("chave \"jpeg\": a chave aparece mais de uma vez");
    QTest::newRow("a landline whose area code does not exist")
        << json({{"edt_tel1", "(00)3256-4789"}})
        << QStringLiteral("chave \"edt_tel1\": \"(00)3256-4789\" não é um número de telefone");
    QTest::newRow("a mobile whose area code does not exist")
        << json({{"edt_extelefone1", "(20)99999-8888"}})
        << QStringLiteral("chave \"edt_extelefone1\": \"(20)99999-8888\" não é um número de telefone");
    QTest::newRow("151 emoji in the sentence")
        << json({{"frase", repeated(kEmoji, 151)}})
        << QStringLiteral("chave \"frase\": o texto tem 151 caracteres, e o limite deste campo é 150");
    // A relative photo path is looked up from the data file's folder, where no "nenhuma.jpg"
    // exists.
    QTest::newRow("a photo path that leads nowhere")
        << json({{"Image1", "nenhuma.jpg"}})
        << QStringLiteral("chave \"Image1\": Não foi possível abrir o arquivo \"nenhuma.jpg\"");
}

void DataFilesTest::aFileThatCannotBeTakenLeavesTheFormAsItWas()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = m_dir->filePath(QStringLiteral("ruim.json"));
    if (content == "@big") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // resize() gives the file its size without building 16 MB in memory; one byte over the
        // limit is enough.
        QVERIFY(f.resize(16LL * 1024 * 1024 + 1));
    } else {
        writeFile(path, content);
    }
    expectRefused(path, message);
}

void DataFilesTest::expectRefused(const QString& path, const QString& message)
{
    // The form is filled first, so that a refused file has something to leave untouched.
    fillFormFromFile(*m_form, kSamples + QStringLiteral("/full.json"));
    const QMap<QString, QString> before = formState(*m_form);
    const QImage photo = m_form->Image1->image();
    m_dialogs.clear();
    open(path);
    // Only the error box is asked for: the file is judged before any question about replacing the
    // filled form.
    QCOMPARE(m_dialogs.size(), size_t(1));
    const QString text = m_dialogs[0].text;
    QCOMPARE(m_dialogs[0].style, ui::DialogRequest::Style::Error);
    QVERIFY2(text.startsWith(QStringLiteral("Os dados do currículo \"ruim.json\" não podem ser abertos")),
             qPrintable(text));
    QVERIFY2(text.contains(message), qPrintable(text));
    // The reason is set in one sentence with a single final stop, even when the reason, like the
    // picture messages here, reads as a sentence of its own.
    QVERIFY2(text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1String("..")), qPrintable(text));
    QCOMPARE(formState(*m_form), before);
    QCOMPARE(m_form->Image1->image(), photo);
}

void DataFilesTest::aPhotoPathReachesOnlyAPlainFileInTheFilesFolder_data()
{
    // "link:" followed by a target makes a link there; "folder-link", "fifo", "folder" and "big"
    // are built as named below; any other value makes a link to a copy inside the folder. An empty
    // message means the file must open.
    QTest::addColumn<QString>("photo"); // what "foto.jpg" beside the file is
    QTest::addColumn<QString>("message");
    QTest::newRow("a link to a picture outside the folder")
        << QStringLiteral("link:") + kSamples + QStringLiteral("/foto.jpg")
        << QStringLiteral("chave \"Image1\": a foto deve estar na pasta do arquivo: \"foto.jpg\"");
    QTest::newRow("a link to /dev/zero")
        << QStringLiteral("link:/dev/zero") << QStringLiteral("chave \"Image1\": a foto deve estar na pasta");
    QTest::newRow("a link out through a folder link")
        << QStringLiteral("folder-link") << QStringLiteral("chave \"Image1\": a foto deve estar na pasta");
    // Opening a pipe for reading waits for a writer: the check must come first.
    QTest::newRow("a pipe") << QStringLiteral("fifo")
                            << QStringLiteral("chave \"Image1\": \"foto.jpg\" não é um arquivo comum");
    QTest::newRow("a folder") << QStringLiteral("folder")
                              << QStringLiteral("chave \"Image1\": \"foto.jpg\" não é um arquivo comum");
    QTest::newRow("a file over 100 MB")
        << QStringLiteral("big")
        << QStringLiteral("chave \"Image1\": O arquivo \"foto.jpg\" é grande demais");
    QTest::newRow("a link to a picture inside the folder") << QStringLiteral("inner-link") << QString();
}

void DataFilesTest::aPhotoPathReachesOnlyAPlainFileInTheFilesFolder()
{
    QFETCH(QString, photo);
    QFETCH(QString, message);
    // The data file and its photo in a folder of their own, below the test's folder.
    const QString folder = m_dir->filePath(QStringLiteral("pasta"));
    QVERIFY(QDir().mkpath(folder));
    const QString at = folder + QStringLiteral("/foto.jpg");
    const QByteArray where = QFile::encodeName(at);
    if (photo.startsWith(QLatin1String("link:"))) {
        QVERIFY(QFile::link(photo.mid(5), at));
    } else if (photo == QLatin1String("folder-link")) {
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("fora"))));
        QVERIFY(QFile::copy(kSamples + QStringLiteral("/foto.jpg"),
                            m_dir->filePath(QStringLiteral("fora/foto.jpg"))));
        // "sub" sits inside the data file's folder but leads outside, so "sub/foto.jpg" looks
        // local by its text and is not once the link is followed.
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("fora")), folder + QStringLiteral("/sub")));
    } else if (photo == QLatin1String("fifo")) {
        // A named pipe; the row relies on the reader checking the kind of file before opening it.
        QCOMPARE(::mkfifo(where.constData(), 0600), 0);
    } else if (photo == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(at));
    } else if (photo == QLatin1String("big")) {
        QFile f(at);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One byte over 100 MB, made without writing its contents.
        QVERIFY(f.resize(100LL * 1024 * 1024 + 1));
    } else {
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/fotos")));
        QVERIFY(
            QFile::copy(kSamples + QStringLiteral("/foto.jpg"), folder + QStringLiteral("/fotos/eu.jpg")));
        // A relative link target, resolved from the link's own folder, stays inside the data
        // file's folder.
        QVERIFY(QFile::link(QStringLiteral("fotos/eu.jpg"), at));
    }
    const QString path = folder + QStringLiteral("/ruim.json");
    writeFile(path, QJsonDocument(QJsonObject{{"Image1", photo == QLatin1String("folder-link")
                                                             ? QStringLiteral("sub/foto.jpg")
                                                             : QStringLiteral("foto.jpg")}})
                        .toJson());
    // The accepted case: the form is still empty from init(), so no question comes and no box at
    // all is expected.
    if (message.isEmpty()) {
        m_dialogs.clear();
        open(path);
        QCOMPARE(m_dialogs.size(), size_t(0));
        QCOMPARE(m_form->Image1->image().size(), QImage(kSamples + QStringLiteral("/foto.jpg")).size());
        return;
    }
    expectRefused(path, message);
}

void DataFilesTest::replacingAFilledFormAsksFirst()
{
    // The file names a person but has no city, which shows below whether the open replaces or
    // merges.
    writeFile(m_dir->filePath(QStringLiteral("outro.json")), R"({"edt_nome": "Outra Pessoa"})");
    m_form->edt_cidade->setText(QStringLiteral("Recife"));
    m_answer = ui::DialogButton::No;
    open(m_dir->filePath(QStringLiteral("outro.json")));
    QCOMPARE(m_dialogs.size(), size_t(1));
    QCOMPARE(m_dialogs[0].text, QStringLiteral("Deseja substituir os dados do formulário?"));
    // No is the default, so pressing Enter keeps the filled form.
    QCOMPARE(m_dialogs[0].defaultButton, ui::DialogButton::No);
    QCOMPARE(m_form->edt_cidade->text(), QStringLiteral("Recife"));
    m_answer = ui::DialogButton::Yes;
    open(m_dir->filePath(QStringLiteral("outro.json")));
    QCOMPARE(m_form->edt_nome->text(), QStringLiteral("Outra Pessoa"));
    // The city the file leaves out is emptied, not kept from before.
    QCOMPARE(m_form->edt_cidade->text(), QString()); // replaced, not merged
}

void DataFilesTest::novoBringsEveryControlBackToItsStartValue()
{
    // The snapshot of a fresh form is what "Novo Currículo" must bring back.
    const QMap<QString, QString> start = formState(*m_form);
    fillForm(*m_form,
             withKeys(kSamples + QStringLiteral("/full.json"), R"({"frase4": true, "frase": "Minha frase"})"),
             QDir(kSamples));
    m_answer = ui::DialogButton::No;
    m_form->NovoCurrculo1->trigger();
    QCOMPARE(m_dialogs.back().text, QStringLiteral("Deseja apagar todos os dados do formulário?"));
    QCOMPARE(m_dialogs.back().defaultButton, ui::DialogButton::No);
    // Answering No leaves the sample's name, and the rest, in place.
    QCOMPARE(m_form->edt_nome->text(), QStringLiteral("Maria da Conceição Araújo"));
    m_answer = ui::DialogButton::Yes;
    m_form->NovoCurrculo1->trigger();
    QCOMPARE(formState(*m_form), start);
    QVERIFY(m_form->Image1->isEmpty());
    // holdsData() false means the form counts as empty again, so a later open would ask no
    // question.
    QVERIFY(!m_form->formData().holdsData());
}

void DataFilesTest::theCommandsAnswerTheirShortcuts_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("asked");
    QTest::newRow("Novo Currículo") << QStringLiteral("Ctrl+N") << QStringLiteral("question");
    QTest::newRow("Salvar Dados") << QStringLiteral("Ctrl+S") << QStringLiteral("save dialog");
    QTest::newRow("Abrir Dados") << QStringLiteral("Ctrl+O") << QStringLiteral("open dialog");
}

void DataFilesTest::theCommandsAnswerTheirShortcuts()
{
    QFETCH(QString, keys);
    QFETCH(QString, asked);
    QString seen;
    // Both hooks return nothing, so neither dialog goes on to save or open anything; they only
    // record which was reached.
    ui::SaveFileDialog::setHook([&](const ui::SaveFileDialog&) -> std::optional<QString> {
        seen = QStringLiteral("save dialog");
        return std::nullopt;
    });
    ui::OpenFileDialog::setHook([&](const ui::OpenFileDialog&) -> std::optional<QString> {
        seen = QStringLiteral("open dialog");
        return std::nullopt;
    });
    // Answering No to the question Ctrl+N raises leaves the form unchanged.
    m_answer = ui::DialogButton::No;
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // Focus sits in a text field, so the shortcuts must reach the form's commands from inside a
    // control that takes typing.
    m_form->edt_nome->setFocus();
    QTest::keySequence(m_form.get(), QKeySequence(keys));
    if (!m_dialogs.empty())
        seen = QStringLiteral("question");
    QCOMPARE(seen, asked);
}

void DataFilesTest::typingAndPastingStopAtTheFieldsLimit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("character");
    QTest::newRow("the name") << QStringLiteral("edt_nome") << 2000 << QStringLiteral("x");
    QTest::newRow("a course's school") << QStringLiteral("edt_cuescola3") << 2000 << QStringLiteral("x");
    QTest::newRow("the own sentence") << QStringLiteral("frase") << 150 << QStringLiteral("x");
    // Characters as a person counts them: an emoji is one, though it takes two UTF-16 units.
    QTest::newRow("the name in emoji") << QStringLiteral("edt_nome") << 2000 << kEmoji;
    QTest::newRow("the own sentence in emoji") << QStringLiteral("frase") << 150 << kEmoji;
}

void DataFilesTest::typingAndPastingStopAtTheFieldsLimit()
{
    QFETCH(QString, name);
    QFETCH(int, limit);
    QFETCH(QString, character);
    m_form->frase4->setChecked(true); // the sentence box takes text while its option is ticked
    QWidget* field = m_form->findChild<QWidget*>(name);
    QVERIFY(field);
    // The clipboard holds one character less than the limit plus "yz": only "y" fits, and the
    // typed "abc" after it adds nothing. For the sentence that is 149 characters plus "y", 150 in
    // all; with emoji it is 299 UTF-16 units but still 150 characters.
    QGuiApplication::clipboard()->setText(repeated(character, limit - 1) + QStringLiteral("yz"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("abc"));
    // The sentence is a multi-line box, the others line edits, so the text is read according to
    // kind.
    const QString text = name == QLatin1String("frase") ? m_form->frase->toPlainText()
                                                        : static_cast<QLineEdit*>(field)->text();
    QCOMPARE(text, repeated(character, limit - 1) + QStringLiteral("y"));
}

void DataFilesTest::aFieldHoldsNoControlCharacterItsFileWouldRefuse()
{
    // Pasted from anywhere: what the file would refuse is left out, tabs and the sentence's
    // line breaks stay, and the saved file opens again.
    m_form->frase4->setChecked(true);
    // The pasted text carries a C0 control (0x01), an escape sequence's ESC and the C1 U+0085,
    // next to a tab.
    const QString pasted = QStringLiteral("Ana\x01 Maria\tSilva\x1b[0m\u0085");
    for (QWidget* field : {static_cast<QWidget*>(m_form->edt_nome), static_cast<QWidget*>(m_form->frase)}) {
        QGuiApplication::clipboard()->setText(pasted + QStringLiteral("\nfim"));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
    // Both fields end up with the same text: the three control characters are gone, the tab and
    // the line break before "fim" remain, and the "[0m" after the escape stays as plain
    // characters.
    QCOMPARE(m_form->edt_nome->text(), QStringLiteral("Ana Maria\tSilva[0m\nfim"));
    QCOMPARE(m_form->frase->toPlainText(), QStringLiteral("Ana Maria\tSilva[0m\nfim"));
    const QMap<QString, QString> before = formState(*m_form);
    save();
    m_form->formData().reset();
    // Reopening without any box shows the reader accepts what the fields let through.
    open(m_savedTo);
    QCOMPARE(m_dialogs.size(), size_t(0));
    QCOMPARE(formState(*m_form), before);
}

// The résumé's own reader and writer (lib/core) know the very keys, kinds, limits, items and
// date ranges of the form's controls.
void DataFilesTest::theResumesFileHasTheFormsKeys()
{
    // Each field becomes one line: key, kind number, length limit, list items joined by "|", and
    // first and last date in ISO form. The lists are compared in order, so the order of the fields
    // must agree too.
    QStringList form, resume;
    for (const core::DataField& f : m_form->formData().fields())
        form << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(f.key)
                    .arg(int(f.kind))
                    .arg(f.maxLength)
                    .arg(f.items.join(u'|'), f.minDate.toString(Qt::ISODate),
                         f.maxDate.toString(Qt::ISODate));
    for (const core::DataField& f : core::dataFileFields())
        resume << QStringLiteral("%1 %2 %3 %4 %5 %6")
                      .arg(f.key)
                      .arg(int(f.kind))
                      .arg(f.maxLength)
                      .arg(f.items.join(u'|'), f.minDate.toString(Qt::ISODate),
                           f.maxDate.toString(Qt::ISODate));
    QCOMPARE(resume, form);
}

// A date counts as given once typed in its field, even unchanged, or stepped; one from a sample
// too. Each is a change the draft keeps.
void DataFilesTest::theDatesThePersonGaveAreConfirmed()
{
    // The spy shows the typed date is reported as a change, which is what makes the draft keep it.
    FormBinding& binding = m_form->formData();
    QSignalSpy changes(&binding, &FormBinding::changed);
    m_form->edt_nasc->setFocus(Qt::TabFocusReason);
    // Typing the field's very start date, 01/01/1985, still confirms it.
    QTest::keyClicks(m_form->edt_nasc, QStringLiteral("01/01/1985"));
    QCOMPARE(m_form->edt_nasc->date(), QDate(1985, 1, 1));
    QVERIFY(binding.resume().person.birthDateConfirmed);
    QVERIFY(!changes.isEmpty());
    // Enabled first, as a disabled control takes neither focus nor keys.
    m_form->experiencias[1].edt_exsaida->setEnabled(true);
    m_form->experiencias[1].edt_exsaida->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_form->experiencias[1].edt_exsaida, Qt::Key_Up);
    core::Resume r = binding.resume();
    QVERIFY(r.jobs[1].exitConfirmed);
    // Stepping one job's exit date confirms that date alone, not its entry nor another job's exit.
    QVERIFY(!r.jobs[1].entryConfirmed && !r.jobs[0].exitConfirmed);

    // Every date the sample file gives counts as confirmed.
    fillFormFromFile(*m_form, kSamples + QStringLiteral("/short.json"));
    r = binding.resume();
    QVERIFY(r.person.birthDateConfirmed);
    for (const core::Job& job : r.jobs)
        QVERIFY(job.entryConfirmed && job.exitConfirmed);
    binding.reset();
    // After reset() the résumé equals a default one, confirmations included.
    QCOMPARE(binding.resume(), core::Resume());
}

void DataFilesTest::everyPartOfTheResumeReachesItsControlAndComesBack_data()
{
    QTest::addColumn<int>("sentence");
    QTest::newRow("no closing sentence") << int(core::ClosingSentence::None);
    QTest::newRow("the first") << int(core::ClosingSentence::First);
    QTest::newRow("the second") << int(core::ClosingSentence::Second);
    QTest::newRow("the third") << int(core::ClosingSentence::Third);
    QTest::newRow("the own") << int(core::ClosingSentence::Own);
}

// Every item filled with a value of its own (a crossed or forgotten pair of control and part
// shows), put into a form that held another résumé, the closing sentence chosen anew.
void DataFilesTest::everyPartOfTheResumeReachesItsControlAndComesBack()
{
    QFETCH(int, sentence);
    // The full sample first, so every control holds a value that differs from the file's; a pair
    // of control and part that is crossed or never set shows up as a mismatch.
    fillFormFromFile(*m_form, kSamples + QStringLiteral("/full.json"));
    m_form->frase4->setChecked(true);
    // Read through the form's own reader, which also gives the photo and its stored bytes.
    FormResume read = readFormResumeFile(QStringLiteral(SOVRANEL_CORE_FILES_DIR "/every-field.json"));
    // The sentence is chosen here, overriding the file, so each row tries one choice against a
    // form where "frase4" was ticked.
    read.resume.sentence = core::ClosingSentence(sentence);
    // The dates' confirmations too, some given and some not.
    read.resume.person.birthDateConfirmed = false;
    read.resume.jobs[2].exitConfirmed = false;
    FormBinding& binding = m_form->formData();
    binding.apply(read);
    QCOMPARE(binding.resume(), read.resume);
    QCOMPARE(m_form->Image1->image().size(), read.photo.size());
    // The own sentence's box is usable only while the own sentence is the choice.
    QCOMPARE(m_form->frase->isEnabled(), sentence == int(core::ClosingSentence::Own));
    // The form keeps the photo's bytes exactly as read, not a re-encoding of them.
    QCOMPARE(binding.storedResume().photo.bytes, read.storedPhoto);
    // And back to the start: nothing of it stays.
    binding.reset();
    QCOMPARE(binding.resume(), core::Resume());
    QVERIFY(!binding.holdsData());
}

void DataFilesTest::theResumesWriterSavesWhatTheFormSaves_data()
{
    QTest::addColumn<QString>("sample");
    QTest::newRow("the full sample") << QStringLiteral("full.json");
    QTest::newRow("the short sample") << QStringLiteral("short.json");
    // Not a file name: the body builds a 1300 × 700 half-transparent PNG and a small data file
    // naming it.
    QTest::newRow("a PNG photo and the own sentence") << QStringLiteral("png");
}

void DataFilesTest::theResumesWriterSavesWhatTheFormSaves()
{
    QFETCH(QString, sample);
    QString path = kSamples + u'/' + sample;
    if (sample == QLatin1String("png")) {
        QImage picture(1300, 700, QImage::Format_ARGB32);
        picture.fill(QColor(20, 120, 200, 128));
        QVERIFY(picture.save(m_dir->filePath(QStringLiteral("eu.png"))));
        path = m_dir->filePath(QStringLiteral("amostra.json"));
        // "eu.png" is relative, found beside "amostra.json" in the temporary folder.
        writeFile(path, R"({"Image1": "eu.png", "frase2": true, "frase4": true, "frase": "Minha frase"})");
    }
    fillFormFromFile(*m_form, path);
    // What the form would save, written by the core writer.
    const QByteArray saved = core::writeResume(m_form->formData().storedResume());

    // The same file read by the core reader, with `checkedPhoto` handling its photo.
    core::Resume resume = core::readResumeFile(path, {core::DataSource::File, checkedPhoto});
    // The caller gives the photo as data files keep it.
    if (!resume.photo.isEmpty())
        resume.photo = {storedPhoto(QImage::fromData(resume.photo.bytes, resume.photo.format.constData()),
                                    resume.photo.bytes, resume.photo.format),
                        "JPEG"};
    QCOMPARE(core::writeResume(resume), saved);
}

// The full application main, since the form, the clipboard and the key events need widgets and a
// window.
QTEST_MAIN(DataFilesTest)
#include "tst_data_files.moc"
