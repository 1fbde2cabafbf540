// JSON Resume through the main window's menu: exported and imported back into the same form,
// another tool's file with the one message of what did not fit, refused files with the form
// left as it was, and a JSON Resume given to "Abrir Dados do Currículo…".
#include "FormState.h"

#include "FormBinding.h"
#include "FormSample.h"
#include "Unit1.h"

#include "export/JsonResume.h"

#include "ui/Dialogs.h"
#include "ui/OpenFileDialog.h"
#include "ui/PictureBox.h"
#include "ui/SaveFileDialog.h"
#include "ui/StatusBar.h"
#include "ui/WebAddressEdit.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

const QString kSamples = QStringLiteral(SOVRANEL_SAMPLES_DIR);

// Reads the whole file; a failure stops the entire run with qFatal instead of failing one test, so
// a missing sample leaves no test to report on.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// Truncates or creates the file; a write that stores fewer bytes than given also ends the run with
// qFatal.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Serialises an object to indented JSON bytes, used to build the rows of refused files.
QByteArray json(const QJsonObject& o) { return QJsonDocument(o).toJson(); }

// A PNG's signature and header, then bytes no decoder can read: a picture only by its header.
QByteArray brokenPng()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // 33 bytes are the 8-byte PNG signature plus the whole IHDR chunk (4 length + 4 type + 13 data
    // + 4 CRC). The 200 'x' bytes that follow cannot be decoded, so the data still reads as a PNG
    // by its header.
    return bytes.left(33) + QByteArray(200, 'x');
}

} // namespace

// Each test gets a fresh window and temporary folder from init(). The hooks stand in for the user:
// they record every message and answer every file dialog, so no window blocks.
class JsonResumeWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void anExportImportsBackIntoTheSameForm();
    void anotherToolsFileImportsWithOneMessageOfWhatDidNotFit();
    void replacingAFilledFormAsksFirst();
    void aRefusedFileLeavesTheFormAsItWas_data();
    void aRefusedFileLeavesTheFormAsItWas();
    void openingAJsonResumeAsDataSaysWhichCommandReadsIt();
    void theCommandsStandInTheMenuWithTheirShortcuts_data();
    void theCommandsStandInTheMenuWithTheirShortcuts();

  private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Every message the window asks for, in order; tests count them and read their style and text.
    std::vector<ui::DialogRequest> m_dialogs;
    // Answer given to questions. A request that offers only Ok gets Ok instead.
    ui::DialogButton m_answer = ui::DialogButton::Yes;
    // m_savedTo is what the save hook returns, m_proposed is the path the window offered, and
    // m_openFrom is what the open hook returns.
    QString m_savedTo, m_proposed, m_openFrom;

    // Triggering the action runs the import at once. When it returns, its messages are already in
    // m_dialogs.
    void importFrom(const QString& path)
    {
        m_openFrom = path;
        m_form->ImportarJSON1->trigger();
    }
};

void JsonResumeWindowTest::init()
{
    // A new folder per test keeps files written by one test away from the next.
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs.clear();
    m_answer = ui::DialogButton::Yes;
    ui::setDialogHook([this](const ui::DialogRequest& r) {
        m_dialogs.push_back(r);
        // Plain messages offering only Ok are acknowledged; questions get m_answer, which a test
        // may change between imports.
        return r.buttons == int(ui::DialogButton::Ok) ? ui::DialogButton::Ok : m_answer;
    });
    ui::SaveFileDialog::setHook([this](const ui::SaveFileDialog& d) -> std::optional<QString> {
        m_proposed = d.proposed;
        return m_savedTo;
    });
    ui::OpenFileDialog::setHook(
        [this](const ui::OpenFileDialog&) -> std::optional<QString> { return m_openFrom; });
    // Set only after the fresh folder exists, so each export lands inside it.
    m_savedTo = m_dir->filePath(QStringLiteral("curriculo.json"));
    Environment env; // off line, no capture devices
    env.videoSource = {};
    // The hooks are installed before the form is built, so the window never reaches a real dialog.
    m_form = std::make_unique<TForm1>(env);
    m_form->show();
}

void JsonResumeWindowTest::cleanup()
{
    // The form goes first, while the hooks still record anything it asks on closing. Then the
    // hooks, which hold `this`, are cleared.
    m_form.reset();
    ui::setDialogHook({});
    ui::SaveFileDialog::setHook({});
    ui::OpenFileDialog::setHook({});
}

void JsonResumeWindowTest::anExportImportsBackIntoTheSameForm()
{
    fillFormFromFile(*m_form, kSamples + QStringLiteral("/full.json"));
    m_form->frase4->setChecked(true);
    m_form->edt_tel2->setFocus(); // a command runs only once the field may be left
    const QMap<QString, QString> before = formState(*m_form);
    const QImage photo = m_form->Image1->image();
    // The stored resume is compared as well, since it may carry more than the visible fields show.
    const core::Resume resume = m_form->formData().storedResume();

    // The save hook records the proposed path and answers with curriculo.json in the temporary
    // folder.
    m_form->ExportarJSON1->trigger();
    QCOMPARE(QFileInfo(m_proposed).fileName(),
             QStringLiteral("Maria da Conceição Araújo - JSON Resume.json"));
    // The exported file must be readable and writable by its owner only.
    QCOMPARE(ownerOnly(m_savedTo), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(exports::isJsonResume(fileBytes(m_savedTo)));
    QVERIFY2(m_form->StatusBar1->panelText(0).contains(QStringLiteral("curriculo.json")),
             qPrintable(m_form->StatusBar1->panelText(0)));

    // Emptying the form first is what lets the import run without the replace question.
    m_form->formData().reset();
    importFrom(m_savedTo);
    QCOMPARE(m_dialogs.size(), size_t(0)); // an empty form is replaced without a question, nothing left out
    QCOMPARE(formState(*m_form), before);
    QCOMPARE(m_form->Image1->image(), photo);
    QVERIFY(m_form->formData().storedResume() == resume);
}

void JsonResumeWindowTest::anotherToolsFileImportsWithOneMessageOfWhatDidNotFit()
{
    // A file from another tool brings fields the form has no place for. They are named in one
    // Plain message, and everything else still fills the form.
    importFrom(QStringLiteral(SOVRANEL_EXPORT_FILES_DIR "/foreign-resume.json"));
    QCOMPARE(m_dialogs.size(), size_t(1));
    QCOMPARE(m_dialogs[0].style, ui::DialogRequest::Style::Plain);
    const QString text = m_dialogs[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("Não cabem no formulário: do endereço: postalCode")),
             qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("de \"DevOps\": keywords, level.")), qPrintable(text));
    QCOMPARE(m_form->edt_nome->text(), QStringLiteral("João Pedro Almeida"));
    QCOMPARE(m_form->experiencias[0].edt_exnome->text(), QStringLiteral("Nubank"));
    // Index 4 is the fifth experience page, so the foreign file's jobs reach the last page.
    QCOMPARE(m_form->experiencias[4].edt_exnome->text(), QStringLiteral("Banco do Brasil"));
    QCOMPARE(m_form->edt_uf->text(), QStringLiteral("SP"));
    // The profile's page takes the summary, the languages, the skills and the links.
    QVERIFY(m_form->edt_resumo->toPlainText().startsWith(QStringLiteral("Engenheiro de software")));
    QCOMPARE(m_form->edt_habilidades->text(), QStringLiteral("Back-end, DevOps"));
    QCOMPARE(m_form->edt_linkedin->text(), QStringLiteral("https://www.linkedin.com/in/joaopalmeida"));
}

// A form with even one filled field asks before replacing. No keeps the form. Yes replaces
// everything, so the city is emptied even though the file names no city.
void JsonResumeWindowTest::replacingAFilledFormAsksFirst()
{
    const QString path = m_dir->filePath(QStringLiteral("outro.json"));
    writeFile(path, R"({"basics": {"name": "Outra Pessoa"}})");
    m_form->edt_cidade->setText(QStringLiteral("Recife"));
    m_answer = ui::DialogButton::No;
    importFrom(path);
    QCOMPARE(m_dialogs.size(), size_t(1));
    QCOMPARE(m_dialogs[0].text, QStringLiteral("Deseja substituir os dados do formulário?"));
    // The question defaults to No, so pressing Enter keeps the user's data.
    QCOMPARE(m_dialogs[0].defaultButton, ui::DialogButton::No);
    QCOMPARE(m_form->edt_cidade->text(), QStringLiteral("Recife"));
    m_answer = ui::DialogButton::Yes;
    importFrom(path);
    QCOMPARE(m_form->edt_nome->text(), QStringLiteral("Outra Pessoa"));
    QCOMPARE(m_form->edt_cidade->text(), QString()); // replaced, not merged
}

void JsonResumeWindowTest::aRefusedFileLeavesTheFormAsItWas_data()
{
    // Each row gives the file's bytes and the reason expected right after the fixed prefix of the
    // error message.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("not JSON") << QByteArray("basics: Ana") << QStringLiteral("o conteúdo não é JSON válido");
    // Our own data file is valid JSON but not a JSON Resume.
    QTest::newRow("our data file") << fileBytes(kSamples + QStringLiteral("/full.json"))
                                   << QStringLiteral("o conteúdo não é um currículo JSON Resume");
    QTest::newRow("an impossible date")
        << json({{"work", QJsonArray{QJsonObject{{"name", "Loja"}, {"startDate", "2019-13-45"}}}}})
        << QStringLiteral("chave \"work[0].startDate\": \"2019-13-45\" não é uma data válida");
    // This is 50 × 1024 × 1024 bytes plus a short wrapper. The expected message gives it as 51 MB
    // against a 16 MB limit.
    QTest::newRow("a 50 MB string") << "{\"basics\": {\"name\": \"" + QByteArray(50 * 1024 * 1024, 'a') +
                                           "\"}}"
                                    << QStringLiteral("o arquivo tem 51 MB, e o limite é 16 MB");
    // Its header says PNG: only decoding it, as the form does, finds it is no picture.
    QTest::newRow("a photo data URI that is no picture")
        << json({{"basics", QJsonObject{{"name", "Ana"},
                                        {"image", QString::fromLatin1("data:image/png;base64," +
                                                                      brokenPng().toBase64())}}}})
        << QStringLiteral("chave \"basics.image\": A imagem \"foto\" está danificada");
}

void JsonResumeWindowTest::aRefusedFileLeavesTheFormAsItWas()
{
    // One test is run per data row. The form is filled from the sample before the import, so a
    // refusal can be checked against a filled form.
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    // The fixed name ruim.json is what the expected prefix quotes.
    const QString path = m_dir->filePath(QStringLiteral("ruim.json"));
    writeFile(path, content);
    fillFormFromFile(*m_form, kSamples + QStringLiteral("/full.json"));
    const QMap<QString, QString> before = formState(*m_form);
    const QImage photo = m_form->Image1->image();
    importFrom(path);
    QCOMPARE(m_dialogs.size(), size_t(1));
    // A refusal is an Error message, unlike the Plain message of a partial import.
    QCOMPARE(m_dialogs[0].style, ui::DialogRequest::Style::Error);
    const QString text = m_dialogs[0].text;
    QVERIFY2(text.startsWith(
                 QStringLiteral("O currículo JSON Resume \"ruim.json\" não pode ser importado: ") + message),
             qPrintable(text));
    // Exactly one closing period, so a reason that already ends with a period is not given a
    // second.
    QVERIFY2(text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1String("..")), qPrintable(text));
    // Both fields and photo must be unchanged: a refused file changes nothing, even when only its
    // picture fails to decode.
    QCOMPARE(formState(*m_form), before);
    QCOMPARE(m_form->Image1->image(), photo);
}

void JsonResumeWindowTest::openingAJsonResumeAsDataSaysWhichCommandReadsIt()
{
    const QString path = m_dir->filePath(QStringLiteral("resume.json"));
    // Copied into the temporary folder so the message quotes the short name resume.json.
    writeFile(path, fileBytes(QStringLiteral(SOVRANEL_EXPORT_FILES_DIR "/foreign-resume.json")));
    m_form->edt_nome->setText(QStringLiteral("Ana"));
    m_openFrom = path;
    // The data-file command, not the import, is triggered here. It must refuse the file, name the
    // command that reads it, and leave the name field as typed.
    m_form->AbrirDados1->trigger();
    QCOMPARE(m_dialogs.size(), size_t(1));
    QCOMPARE(m_dialogs[0].style, ui::DialogRequest::Style::Error);
    QCOMPARE(m_dialogs[0].text,
             QStringLiteral("O arquivo \"resume.json\" é um currículo JSON Resume, e não um arquivo "
                            "de dados do Sovranel. Use \"Importar JSON Resume…\" no menu Curriculo."));
    QCOMPARE(m_form->edt_nome->text(), QStringLiteral("Ana"));
}

void JsonResumeWindowTest::theCommandsStandInTheMenuWithTheirShortcuts_data()
{
    // Each row pairs a shortcut with the title of the file dialog it must open.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("asked");
    QTest::newRow("Exportar JSON Resume")
        << QStringLiteral("Ctrl+E") << QStringLiteral("Exportar JSON Resume");
    QTest::newRow("Importar JSON Resume")
        << QStringLiteral("Ctrl+I") << QStringLiteral("Importar JSON Resume");
}

void JsonResumeWindowTest::theCommandsStandInTheMenuWithTheirShortcuts()
{
    QFETCH(QString, keys);
    QFETCH(QString, asked);
    QStringList names;
    for (const QAction* a : m_form->Curriculo1->actions())
        names << a->objectName();
    // The five entries from AbrirDados1 onwards must stand in this order. If the name is absent,
    // the comparison fails as well.
    const qsizetype at = names.indexOf(QStringLiteral("AbrirDados1"));
    QCOMPARE(names.mid(at, 5), (QStringList{"AbrirDados1", "N5", "ExportarJSON1", "ImportarJSON1", "N6"}));

    QString seen;
    // These hooks replace the ones from init(): they record the dialog's title and cancel with
    // nullopt, so nothing is written or read. cleanup() clears them.
    ui::SaveFileDialog::setHook([&](const ui::SaveFileDialog& d) -> std::optional<QString> {
        seen = d.title;
        return std::nullopt;
    });
    ui::OpenFileDialog::setHook([&](const ui::OpenFileDialog& d) -> std::optional<QString> {
        seen = d.title;
        return std::nullopt;
    });
    // Shortcuts reach only the active window, so the test waits until it really is active before
    // typing.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->edt_nome->setFocus();
    QTest::keySequence(m_form.get(), QKeySequence(keys));
    QCOMPARE(seen, asked);
}

QTEST_MAIN(JsonResumeWindowTest)
#include "tst_json_resume.moc"
