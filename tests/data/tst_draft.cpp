// The draft: kept a second after a change, put back silently at the next start, set aside
// when it cannot be read, erased by "Novo", held by one running copy only, and kept across a
// killed program (the program block itself, run in a child process of this test).
#include "FormState.h"

#include "Draft.h"
#include "FormBinding.h"
#include "Program.h"
#include "Unit1.h"

#include "ui/Dialogs.h"
#include "ui/PhoneEdit.h"
#include "ui/PictureBox.h"
#include "ui/SaveFileDialog.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// An unreadable or missing file gives an empty array, so "no file" and "empty file" compare the
// same in the checks below.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Shown so the form behaves as a visible window: closing it runs the same path as a user's close,
// and it can hold focus.
std::unique_ptr<TForm1> makeForm()
{
    Environment env; // off line, no capture devices
    env.videoSource = {};
    auto form = std::make_unique<TForm1>(env);
    form->show();
    return form;
}

// lstat does not follow the link, so a link whose target is missing is still reported as a link.
bool isLink(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Because lstat is used, a link to a regular file counts as not plain; only a real file at the
// path itself passes.
bool isPlainFile(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Root writes into any folder. With the capabilities that let it pass over permissions set
// aside for this thread (the one the draft runs on), a read-only folder is one for it too.
class WithoutPermissionOverride {
  public:
    // Only an effective root user is affected; for anyone else, or if reading the capabilities
    // fails, nothing changes and the destructor does nothing.
    WithoutPermissionOverride()
    {
        if (::geteuid() != 0)
            return;
        // The header asks for version 3 with pid 0, that is the calling thread, which fills two
        // data words; both are kept for the restore.
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct data[2] = {m_saved[0], m_saved[1]};
        // These three capabilities are numbered below 32, so they live in the first data word;
        // only the effective set is cleared, so the restore can raise them again.
        data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_dropped = ::syscall(SYS_capset, &m_header, data) == 0;
    }
    // Restores the saved sets only if the drop succeeded, so a failed capset leaves the thread as
    // it was.
    ~WithoutPermissionOverride()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    // A copy would restore the same saved sets a second time from its own destructor.
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

  private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

} // namespace

class DraftTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void aChangeIsKeptWithinASecondReadableByTheUserAlone();
    void theDraftComesBackSilentlyAtTheNextStart();
    void aDraftThatCannotBeReadIsSetAside();
    void anythingButAPlainFileAtTheDraftsNameIsSetAside_data();
    void anythingButAPlainFileAtTheDraftsNameIsSetAside();
    void aDraftInAFolderThatTakesNoFileIsRestoredReadOnly();
    void changesTheDraftCannotKeepAreOfferedASaveAtClose_data();
    void changesTheDraftCannotKeepAreOfferedASaveAtClose();
    void novoErasesFormAndDraft();
    void aSecondCopyNeitherRestoresNorWrites();
    void aDraftOfANewerVersionIsLeftAsItIs();
    void theDraftSurvivesAKilledProgram();

  private:
    // Made fresh in each init, so every test function starts with an empty folder that the old
    // directory's removal does not touch.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::vector<ui::DialogRequest> m_dialogs;
    // The button handed back for any dialog that offers more than Ok; init resets it to Yes.
    ui::DialogButton m_answer = ui::DialogButton::Yes;
    // Not created by init: some tests let the draft create it, others make it by hand to put a
    // file in it first.
    QString folder() const { return m_dir->filePath(QStringLiteral("dados")); }
};

// Replacing the unique_ptr destroys the previous temporary directory along with anything the last
// test left there.
void DraftTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs.clear();
    m_answer = ui::DialogButton::Yes;
    // Every dialog is recorded; one that offers only Ok gets Ok, any other gets m_answer, e.g.
    // Yes|No|Cancel with m_answer set to Cancel returns Cancel.
    ui::setDialogHook([this](const ui::DialogRequest& r) {
        m_dialogs.push_back(r);
        return r.buttons == int(ui::DialogButton::Ok) ? ui::DialogButton::Ok : m_answer;
    });
}

// Both hooks are cleared because they capture this or, in one test, locals by reference that are
// gone once the test function returns.
void DraftTest::cleanup()
{
    ui::setDialogHook({});
    ui::SaveFileDialog::setHook({});
}

void DraftTest::aChangeIsKeptWithinASecondReadableByTheUserAlone()
{
    auto form = makeForm();
    Draft draft(*form, folder());
    QVERIFY(draft.start());
    QVERIFY(!QFile::exists(draft.path())); // nothing typed, nothing written
    QTest::keyClicks(form->edt_nome, QStringLiteral("Joana"));
    // Right after typing nothing is on disk yet: the write waits for a delay, which the next line
    // allows up to two seconds for.
    QVERIFY(!QFile::exists(draft.path()));
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(draft.path()).contains("\"edt_nome\": \"Joana\""), 2000);
    // The draft must be 0600 and its folder 0700 as reported by ownerOnly.
    QCOMPARE(ownerOnly(draft.path()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(ownerOnly(folder()), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A change just before the window closes is written as it closes.
    form->experiencias[0].edt_excargo->setText(QStringLiteral("Cozinheira"));
    form->close();
    QVERIFY(fileBytes(draft.path()).contains("\"edt_excargo1\": \"Cozinheira\""));
}

void DraftTest::theDraftComesBackSilentlyAtTheNextStart()
{
    // Snapshot taken inside the block, before the form and draft are destroyed, so the restored
    // form can be compared against it.
    QMap<QString, QString> typed;
    {
        auto form = makeForm();
        Draft draft(*form, folder());
        QVERIFY(draft.start());
        form->edt_nome->setText(QStringLiteral("João Araújo"));
        // Typed whole, and the window closed before the field was left to refuse the area code:
        // the draft keeps it as the field held it.
        form->edt_tel1->setValue(QStringLiteral("(00)3256-4789"));
        form->edt_sexo->setCurrentIndex(0);
        form->experiencias[1].informar_saida->setChecked(true);
        form->experiencias[1].edt_exsaida->setDate(QDate(2020, 2, 29));
        form->experiencias[1].edt_exsaida->setConfirmed(true);
        form->frase4->setChecked(true);
        form->frase->setPlainText(QStringLiteral("Linha um\nlinha dois"));
        QImage photo(60, 80, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        form->Image1->setBitmap(photo);
        typed = formState(*form);
    } // the draft writes what is pending as it goes
    auto form = makeForm();
    // Page and focus are set before the draft starts, so the checks below show that a restore
    // moves neither.
    form->PageControl1->setCurrentIndex(3);
    form->edt_cidade->setFocus();
    QWidget* focusedBefore = form->focusWidget();
    Draft draft(*form, folder());
    // Read before start, so that a later write, even of the same data, can be told apart only by
    // changed bytes.
    const QByteArray written = fileBytes(draft.path());
    QVERIFY(draft.start());
    QCOMPARE(formState(*form), typed);
    QCOMPARE(form->Image1->image().size(), QSize(60, 80));
    QCOMPARE(form->PageControl1->currentIndex(), 3);
    QCOMPARE(form->focusWidget(), focusedBefore);
    QCOMPARE(form->StatusBar1->panelText(0), QStringLiteral("Rascunho recuperado."));
    // Called directly rather than waiting for the timer; the status panel must still show the
    // restore notice afterwards.
    form->Timer1Timer(); // the greeting waits while the notice shows
    QCOMPARE(form->StatusBar1->panelText(0), QStringLiteral("Rascunho recuperado."));
    QVERIFY(m_dialogs.empty());
    // A restore is no change: nothing is written after it.
    QTest::qWait(Draft::kDelayMs + 300);
    QCOMPARE(fileBytes(draft.path()), written);
}

void DraftTest::aDraftThatCannotBeReadIsSetAside()
{
    QDir().mkpath(folder());
    QFile bad(QDir(folder()).filePath(QStringLiteral("rascunho.json")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // Cut off in the middle of a string, so the content is not valid JSON.
    bad.write(R"({"edt_nome": "Metade", "edt_sexo": "Out)");
    bad.close();
    auto form = makeForm();
    const QMap<QString, QString> empty = formState(*form);
    Draft draft(*form, folder());
    QVERIFY(draft.start());
    QCOMPARE(formState(*form), empty);
    QVERIFY(!QFile::exists(draft.path()));
    // The bad content is moved aside byte for byte, and the draft's own name is left free.
    QCOMPARE(fileBytes(draft.setAsidePath()), QByteArray(R"({"edt_nome": "Metade", "edt_sexo": "Out)"));
    QCOMPARE(m_dialogs.size(), size_t(1));
    QCOMPARE(m_dialogs[0].style, ui::DialogRequest::Style::Error);
    QVERIFY2(m_dialogs[0].text.contains(QStringLiteral("rascunho.json.invalido")),
             qPrintable(m_dialogs[0].text));
    QVERIFY2(m_dialogs[0].text.contains(QStringLiteral("não é um arquivo de dados válido")),
             qPrintable(m_dialogs[0].text));
}

void DraftTest::anythingButAPlainFileAtTheDraftsNameIsSetAside_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to another data file") << QStringLiteral("link");
    QTest::newRow("a link to a file not yet there") << QStringLiteral("dangling link");
    // Opening a pipe for reading waits for a writer: the check must come first.
    QTest::newRow("a pipe") << QStringLiteral("fifo");
}

// For the link kinds the target lies outside the program's folder, to check that the draft never
// writes through the link to another file.
void DraftTest::anythingButAPlainFileAtTheDraftsNameIsSetAside()
{
    QFETCH(QString, kind);
    QDir().mkpath(folder());
    const QString draftPath = QDir(folder()).filePath(QStringLiteral("rascunho.json"));
    // Another file of the user's, outside the program's folder.
    const QString other = m_dir->filePath(QStringLiteral("outro.json"));
    const QByteArray otherContent = R"({"edt_nome": "Outra Pessoa"})";
    // Only the "link" row creates the target; it gets group and other read so its mode differs
    // from the draft's 0600 and any change would show.
    if (kind == QLatin1String("link")) {
        QFile f(other);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(otherContent);
        f.close();
        QVERIFY(QFile::setPermissions(other, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(draftPath).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(other, draftPath));
    // Recorded after the link is made; for a missing target this is just the empty set.
    const QFileDevice::Permissions otherMode = QFile::permissions(other);

    auto form = makeForm();
    const QMap<QString, QString> empty = formState(*form);
    Draft draft(*form, folder());
    QVERIFY(draft.start());
    QCOMPARE(formState(*form), empty);
    QCOMPARE(m_dialogs.size(), size_t(1));
    QVERIFY2(m_dialogs[0].text.contains(QStringLiteral("rascunho.json.invalido")),
             qPrintable(m_dialogs[0].text));
    // Both checks are needed: QFile::exists follows links and reports false for a dangling one,
    // which isLink still sees.
    QVERIFY(!isLink(draftPath) && !QFile::exists(draftPath));
    // The set-aside name holds the link itself, not a copy of its target; a pipe leaves no link
    // there.
    QCOMPARE(isLink(draft.setAsidePath()), kind != QLatin1String("fifo"));

    // A link put at the name while the program runs is replaced, never written through.
    if (kind != QLatin1String("fifo"))
        QVERIFY(QFile::link(other, draftPath));
    form->edt_nome->setText(QStringLiteral("Joana"));
    // Forces the pending change out now instead of waiting for the delay.
    draft.flush();
    QVERIFY(isPlainFile(draftPath));
    QVERIFY(fileBytes(draftPath).contains("Joana"));
    if (kind == QLatin1String("link")) {
        QCOMPARE(fileBytes(other), otherContent);
        QCOMPARE(QFile::permissions(other), otherMode);
    } else {
        // For a dangling link the missing target must not have been created by the write.
        QVERIFY(!QFile::exists(other));
    }
}

// The first block only writes the draft, which is written when the draft is destroyed at the
// block's end.
void DraftTest::aDraftInAFolderThatTakesNoFileIsRestoredReadOnly()
{
    {
        auto form = makeForm();
        Draft draft(*form, folder());
        QVERIFY(draft.start());
        form->edt_nome->setText(QStringLiteral("Joana"));
    }
    const QString draftPath = QDir(folder()).filePath(QStringLiteral("rascunho.json"));
    const QByteArray written = fileBytes(draftPath);
    QVERIFY(written.contains("Joana"));
    // Owner read and search but no write: the file can still be read, but no new file can be
    // created in the folder.
    QVERIFY(QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        // Without this a root run would still write into the read-only folder and the read-only
        // case would not happen.
        WithoutPermissionOverride asAUser;
        auto form = makeForm();
        Draft draft(*form, folder());
        QVERIFY(draft.start());
        QCOMPARE(form->edt_nome->text(), QStringLiteral("Joana"));
        QVERIFY(draft.isReadOnly());
        QCOMPARE(form->StatusBar1->panelText(0),
                 QStringLiteral("Rascunho recuperado; não é possível guardá-lo aqui."));
        QVERIFY(m_dialogs.empty());

        form->edt_cidade->setText(QStringLiteral("Natal"));
        // Cancel keeps the window open; the dialog text names the folder in native separators.
        m_answer = ui::DialogButton::Cancel;
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        QCOMPARE(m_dialogs.size(), size_t(1));
        QCOMPARE(
            m_dialogs[0].text,
            QStringLiteral("Não foi possível guardar o rascunho (a pasta \"%1\" não permite gravar). Deseja "
                           "salvar os dados do currículo em outro lugar antes de sair?")
                .arg(QDir::toNativeSeparators(folder())));
        // No lets the window close without saving elsewhere.
        m_answer = ui::DialogButton::No;
        QVERIFY(form->close());
    }
    // Write permission comes back so the temporary directory can remove its contents; the draft
    // must be byte-for-byte as the first block left it.
    QVERIFY(QFile::setPermissions(folder(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(fileBytes(draftPath), written);
}

void DraftTest::changesTheDraftCannotKeepAreOfferedASaveAtClose_data()
{
    QTest::addColumn<int>("answer");
    // True means the save dialog returns a path, false that it was cancelled.
    QTest::addColumn<bool>("savedElsewhere"); // what the save dialog does after a "Sim"
    QTest::addColumn<bool>("closes");
    QTest::newRow("Sim, and a file chosen") << int(ui::DialogButton::Yes) << true << true;
    QTest::newRow("Sim, and the save dialog cancelled") << int(ui::DialogButton::Yes) << false << false;
    QTest::newRow("Não") << int(ui::DialogButton::No) << false << true;
    QTest::newRow("Cancelar") << int(ui::DialogButton::Cancel) << false << false;
}

void DraftTest::changesTheDraftCannotKeepAreOfferedASaveAtClose()
{
    QFETCH(int, answer);
    QFETCH(bool, savedElsewhere);
    QFETCH(bool, closes);
    const QString elsewhere = m_dir->filePath(QStringLiteral("Joana.json"));
    bool asked = false;
    // Sets asked and returns the chosen path, or nullopt as a cancelled dialog; the captured
    // locals are cleared from the hook in cleanup.
    ui::SaveFileDialog::setHook([&](const ui::SaveFileDialog&) -> std::optional<QString> {
        asked = true;
        return savedElsewhere ? std::optional<QString>(elsewhere) : std::nullopt;
    });
    auto form = makeForm();
    Draft draft(*form, folder());
    QVERIFY(draft.start());
    // A disk that has filled up since the start: the lock was taken, no draft can be written.
    // (A real full disk needs a file system of its own, which a test cannot mount.)
    draft.setWriter(
        [](const QString&, const QByteArray&) { throw std::runtime_error("o disco está cheio"); });
    form->edt_nome->setText(QStringLiteral("Joana"));
    m_answer = ui::DialogButton(answer);
    // Closing follows the row: Yes with a saved file or No closes; Cancel, or Yes whose save is
    // cancelled, keeps the window open.
    QCOMPARE(form->close(), closes);
    QCOMPARE(m_dialogs.size(), size_t(1));
    QCOMPARE(m_dialogs[0].text,
             QStringLiteral("Não foi possível guardar o rascunho (o disco está cheio). Deseja "
                            "salvar os dados do currículo em outro lugar antes de sair?"));
    QCOMPARE(m_dialogs[0].buttons,
             int(ui::DialogButton::Yes) | int(ui::DialogButton::No) | int(ui::DialogButton::Cancel));
    QVERIFY(m_dialogs[0].portugueseButtons);
    // The save dialog is offered only after Yes.
    QCOMPARE(asked, answer == int(ui::DialogButton::Yes));
    QCOMPARE(fileBytes(elsewhere).contains("\"edt_nome\": \"Joana\""), savedElsewhere);
    // With every write throwing, no draft file was ever made.
    QVERIFY(!QFile::exists(draft.path()));
}

void DraftTest::novoErasesFormAndDraft()
{
    auto form = makeForm();
    Draft draft(*form, folder());
    QVERIFY(draft.start());
    form->edt_nome->setText(QStringLiteral("Joana"));
    draft.flush();
    QVERIFY(QFile::exists(draft.path()));
    // Not yet written when Novo runs; the wait below checks that this pending change does not
    // bring the draft back.
    form->edt_cidade->setText(QStringLiteral("Natal")); // pending when the form is erased
    form->NovoCurrculo1->trigger();
    QCOMPARE(form->edt_nome->text(), QString());
    QVERIFY(!QFile::exists(draft.path()));
    QTest::qWait(Draft::kDelayMs + 300);
    QVERIFY(!QFile::exists(draft.path()));
}

void DraftTest::aSecondCopyNeitherRestoresNorWrites()
{
    auto first = makeForm();
    // The first copy starts first and so holds the draft; the second's start must then fail.
    Draft kept(*first, folder());
    QVERIFY(kept.start());
    first->edt_nome->setText(QStringLiteral("Primeira"));
    kept.flush();
    const QByteArray written = fileBytes(kept.path());

    auto second = makeForm();
    Draft other(*second, folder());
    QVERIFY(!other.start());
    QCOMPARE(second->edt_nome->text(), QString());
    QVERIFY2(second->StatusBar1->panelText(0).contains(QStringLiteral("não guarda rascunho")),
             qPrintable(second->StatusBar1->panelText(0)));
    second->edt_nome->setText(QStringLiteral("Segunda"));
    // Both the delay and a forced flush are tried, so no path lets the second copy write over the
    // first copy's draft.
    QTest::qWait(Draft::kDelayMs + 300);
    other.flush();
    QCOMPARE(fileBytes(kept.path()), written);
}

void DraftTest::aDraftOfANewerVersionIsLeftAsItIs()
{
    QDir().mkpath(folder());
    // A format marker the program must treat as newer than it reads; only the expected status text
    // ties the value to that meaning.
    const QByteArray newer = R"({"formato": "sovranel-dados/9", "edt_nome": "Do futuro"})";
    QFile file(QDir(folder()).filePath(QStringLiteral("rascunho.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(newer);
    file.close();

    auto form = makeForm();
    Draft draft(*form, folder());
    // Start fails without a dialog, and the field stays empty, showing nothing was restored.
    QVERIFY(!draft.start());
    QVERIFY(m_dialogs.empty());
    QCOMPARE(form->edt_nome->text(), QString());
    QCOMPARE(form->StatusBar1->panelText(0),
             QStringLiteral("O rascunho é de uma versão mais nova do Sovranel: ele fica como está, e "
                            "esta janela não guarda rascunho."));
    QCOMPARE(form->StatusBar1->panelText(1), QStringLiteral("Sem rascunho"));
    form->edt_nome->setText(QStringLiteral("Hoje"));
    QTest::qWait(Draft::kDelayMs + 300);
    // Neither the typing nor the close may write, and the file is not set aside either.
    form->close();
    QCOMPARE(fileBytes(draft.path()), newer);
    QVERIFY(!QFile::exists(draft.setAsidePath()));
}

// The child's side: the program block as Sovranel runs it, with a name and a job typed once
// the window is up ("type"), or the form's name and job written to stdout ("report").
static QByteArray childRole;

// The pre-routine runs when runProgram constructs its application object: it sets the name that
// picks the Sovranel data folder and starts a 50 ms poll that waits for Form1 to exist and be
// visible.
static int child(const QByteArray& role)
{
    childRole = role;
    qAddPreRoutine([] {
        QCoreApplication::setApplicationName(QStringLiteral("Sovranel"));
        auto* poll = new QTimer(qApp);
        poll->setInterval(50);
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            if (!Form1 || !Form1->isVisible())
                return;
            // Stopped first so the typing or the report happens once.
            poll->stop();
            if (childRole == "type") {
                QTest::keyClicks(Form1->edt_nome, QStringLiteral("Joana Araujo"));
                QTest::keyClicks(Form1->experiencias[0].edt_excargo, QStringLiteral("Cozinheira"));
                // Flushed because stdout is a pipe to the parent and would otherwise stay
                // buffered; the typing child is then killed, which would lose it.
                std::printf("typed\n");
                std::fflush(stdout);
            } else {
                std::printf("%s|%s\n", qPrintable(Form1->edt_nome->text()),
                            qPrintable(Form1->experiencias[0].edt_excargo->text()));
                std::fflush(stdout);
                // The reporting child closes its window so runProgram returns and the process ends
                // for waitForFinished.
                Form1->close();
            }
        });
        poll->start();
    });
    // Static, so the argv entry is writable and lives as long as runProgram may use it; the array
    // ends with a null pointer as argv does.
    static char name[] = "Sovranel";
    char* argv[] = {name, nullptr};
    int argc = 1;
    return runProgram(argc, argv);
}

void DraftTest::theDraftSurvivesAKilledProgram()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the data folder into the temporary directory, so the child's draft lands at
    // draftPath; the offscreen platform needs no display.
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir->path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString draftPath = m_dir->filePath(QStringLiteral("Sovranel/rascunho.json"));
    auto run = [&](const char* role) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        // Runs this same test executable, which main turns into a child when it sees --child and a
        // role.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--child"), QString::fromLatin1(role)});
        return p;
    };

    auto typing = run("type");
    QByteArray said;
    // Each read returns only new output, so it is added to what came before until "typed" appears.
    QTRY_VERIFY_WITH_TIMEOUT((said += typing->readAllStandardOutput()).contains("typed"), 20000);
    // Waits for the child's delayed write before the kill, since the kill gives the program no
    // chance to write at close.
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(draftPath).contains("Cozinheira"), 3000);
    // QProcess::kill sends SIGKILL, so the child runs no close handling; only what was already on
    // disk is left.
    typing->kill();
    QVERIFY(typing->waitForFinished(5000));

    auto reporting = run("report");
    // The reporting child restores the draft at start and prints the two fields once its window is
    // up.
    QVERIFY(reporting->waitForFinished(20000));
    QCOMPARE(QString::fromUtf8(reporting->readAllStandardOutput()).trimmed(),
             QStringLiteral("Joana Araujo|Cozinheira"));
}

int main(int argc, char** argv)
{
    // A child runs runProgram, which builds its own application object, so none is made here for
    // it.
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return child(argv[2]);
    QApplication app(argc, argv);
    DraftTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_draft.moc"
