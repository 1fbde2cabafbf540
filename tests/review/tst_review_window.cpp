// The review in the running program: what the window lists for a résumé, where each line leads,
// its buttons before each command that generates, and "Verificar Currículo".
#include "FormBinding.h"
#include "FormSample.h"
#include "Program.h"
#include "Unit1.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"

#include "reportview/PreviewWindow.h"
#include "ui/ColourBox.h"
#include "ui/DateField.h"
#include "ui/Dialogs.h"
#include "ui/FolderList.h"
#include "ui/PhoneEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QString kFull = QStringLiteral(SOVRANEL_SAMPLES_DIR "/full.json");

using Change = std::function<void()>;

// The control that holds `w` (a date field's focus is in the line inside it).
QString nameOf(QWidget* w)
{
    while (w && w->parentWidget() && w->objectName().isEmpty())
        w = w->parentWidget();
    return w ? w->objectName() : QStringLiteral("(nothing)");
}

QString focusedName() { return nameOf(QApplication::focusWidget()); }

// Calls `act` once `found` gives a window, from the event loop, while a command waits in it;
// the watch ends with `scope`.
void whenShown(QObject* scope, const std::function<QWidget*()>& found,
               const std::function<void(QWidget*)>& act)
{
    auto* timer = new QTimer(scope);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        if (QWidget* w = found(); w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

Trevisao* reviewWindow() { return qobject_cast<Trevisao*>(QApplication::activeModalWidget()); }

report::PreviewWindow* previewWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<report::PreviewWindow*>(w); p && p->isVisible())
            return p;
    return nullptr;
}

// The lines a review window shows, as the list has them.
QStringList linesOf(const Trevisao& w)
{
    QStringList lines;
    for (int i = 0; i < w.lista->count(); ++i)
        lines << w.lista->item(i)->text();
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(Change)

class ReviewWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theWindowListsTheFindings_data();
    void theWindowListsTheFindings();
    void aLineLeadsToItsField_data();
    void aLineLeadsToItsField();
    void eachCommandThatGeneratesAsksFirst_data();
    void eachCommandThatGeneratesAsksFirst();
    void theColourLineLeadsToTheStyleDialog_data();
    void theColourLineLeadsToTheStyleDialog();
    void theMenuItemIsTheLastOfCurriculo();

  private:
    QList<ui::DialogRequest> m_asked;
    std::unique_ptr<QObject> m_scope; // what watches for windows during one test
    ui::DialogButton m_answer = ui::DialogButton::No;
};

void ReviewWindowTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ui::setDialogHook([this](const ui::DialogRequest& r) {
        m_asked << r;
        return r.buttons == int(ui::DialogButton::Ok) ? ui::DialogButton::Ok : m_answer;
    });
}

void ReviewWindowTest::init()
{
    m_asked.clear();
    m_answer = ui::DialogButton::No;
    m_scope = std::make_unique<QObject>();
    Environment env;
    env.videoSource = {};
    env.now = [] { return QDateTime(QDate(2026, 12, 13), QTime(10, 0)); };
    createWindows(env);
    Form1->show();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    fillFormFromFile(*Form1, kFull);
    impressao->cor->selectName(QStringLiteral("Preto"));
}

void ReviewWindowTest::cleanup()
{
    Trevisao::setHook({});
    m_scope.reset();
    destroyWindows();
}

void ReviewWindowTest::theWindowListsTheFindings_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("the full sample") << Change([] {}) << QStringList();
    QTest::newRow("the form as it starts")
        << Change([] { Form1->formData().reset(); })
        << QStringList{
               "Dados Principais › Nome: Falta o seu nome.",
               "Dados Principais › Nascimento: A data de nascimento não foi preenchida: ainda está em "
               "01/01/1985.",
               "Dados Principais › Telefone 1: Não há telefone nem e-mail: a empresa não terá como "
               "chamar você."};
    QTest::newRow("an e-mail that is no address, and a pale colour")
        << Change([] {
               Form1->edt_email->setText(QStringLiteral("fulano@gmail,com"));
               impressao->cor->selectName(QStringLiteral("Amarelo"));
           })
        << QStringList{"Dados Principais › Seu e-mail: “fulano@gmail,com” não é um endereço de e-mail.",
                       "Estilo › Cor da fonte: A cor escolhida fica difícil de ler no papel branco."};
    QTest::newRow("a new job whose dates were never given")
        << Change([] {
               ExperiencePage& job = Form1->experiencias[4];
               job.edt_exentrada->setDate(QDate(2024, 5, 6));
               job.edt_exentrada->setConfirmed(false);
               job.edt_exsaida->setConfirmed(false);
               job.edt_exnome->setText(QStringLiteral("Padaria Pão Quente"));
               job.informar_saida->setChecked(true);
               job.edt_exsaida->setDate(QDate(2031, 1, 1));
           })
        << QStringList{
               "Experiências Profissionais › 5ª Experiência › Admissão (entrada): A data de admissão "
               "não foi preenchida: ainda está em 06/05/2024.",
               "Experiências Profissionais › 5ª Experiência › Demissão (saída): A data de saída não foi "
               "preenchida: ainda está em 01/01/2031.",
               "Experiências Profissionais › 5ª Experiência › Demissão (saída): A data de saída "
               "(01/01/2031) ainda não chegou."};
}

// "Verificar Currículo" shows what the review finds in the form, or says there is nothing.
void ReviewWindowTest::theWindowListsTheFindings()
{
    QFETCH(Change, change);
    QFETCH(QStringList, lines);
    change();
    QStringList shown, accessible;
    QString title, goOn;
    Trevisao::setHook([&](Trevisao& w) {
        shown = linesOf(w);
        for (int i = 0; i < w.lista->count(); ++i)
            accessible << w.lista->item(i)->data(Qt::AccessibleTextRole).toString();
        title = w.windowTitle();
        goOn = w.BitBtn1->text();
        w.BitBtn1->click();
    });
    Form1->VerificarCurriculo1->trigger();
    QCOMPARE(shown, lines);
    QCOMPARE(accessible, lines); // each line's whole sentence
    if (lines.isEmpty()) {
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked.first().text, QStringLiteral("Nenhum problema encontrado."));
    } else {
        QVERIFY(m_asked.isEmpty());
        QCOMPARE(title, QStringLiteral("Revise o seu currículo"));
        QCOMPARE(goOn, QStringLiteral("Fechar"));
    }
}

void ReviewWindowTest::aLineLeadsToItsField_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("how"); // "enter" or "double-click"
    QTest::addColumn<QString>("field");
    QTest::addColumn<QList<int>>("pages"); // the main page, and the inner one where there is one
    QTest::newRow("the name") << Change([] { Form1->edt_nome->clear(); }) << 0 << "enter"
                              << "edt_nome" << QList<int>{0};
    QTest::newRow("no phone and no e-mail, at the first phone") << Change([] {
        Form1->edt_tel1->setPhone({});
        Form1->edt_tel2->setPhone({});
        Form1->edt_email->clear();
    }) << 0 << "double-click"
                                                                << "edt_tel1" << QList<int>{0};
    QTest::newRow("the third job's exit") << Change([] {
        Form1->edt_nome->clear();
        Form1->experiencias[2].edt_exsaida->setConfirmed(false);
    }) << 1 << "enter"
                                          << "edt_exsaida3" << QList<int>{2, 2};
    QTest::newRow("the second course's name") << Change([] {
        Form1->cursos[1].edt_cucurso->clear();
        Form1->cursos[1].edt_cuescola->setText(QStringLiteral("SENAI"));
    }) << 0 << "double-click"
                                              << "edt_cucurso2" << QList<int>{4, 1};
    QTest::newRow("the colour, in the style dialog")
        << Change([] { impressao->cor->selectName(QStringLiteral("Amarelo")); }) << 0 << "enter"
        << "cor" << QList<int>{};
}

// Enter or a double-click on a line closes the window and puts the focus in its field, on its
// page; the colour's line opens the style dialog at the colour.
void ReviewWindowTest::aLineLeadsToItsField()
{
    QFETCH(Change, change);
    QFETCH(int, line);
    QFETCH(QString, how);
    QFETCH(QString, field);
    QFETCH(QList<int>, pages);
    change();
    Form1->PageControl1->setCurrentIndex(6);
    bool firstLineFocused = false;
    whenShown(m_scope.get(), reviewWindow, [&](QWidget* window) {
        auto* w = static_cast<Trevisao*>(window);
        firstLineFocused =
            QTest::qWaitFor([w] { return w->lista->hasFocus(); }) && w->lista->currentRow() == 0;
        if (how == QLatin1String("enter")) {
            for (int i = 0; i < line; ++i)
                QTest::keyClick(w->lista, Qt::Key_Down);
            QTest::keyClick(w->lista, Qt::Key_Return);
        } else {
            // A double-click is a click and a second press close after it.
            const QPoint at = w->lista->visualItemRect(w->lista->item(line)).center();
            QTest::mouseClick(w->lista->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(w->lista->viewport(), Qt::LeftButton, {}, at);
        }
        if (w->choice() != Trevisao::Choice::GoTo)
            w->BitBtn2->click(); // the test fails below instead of waiting here
    });
    QString inStyleDialog;
    if (pages.isEmpty())
        whenShown(
            m_scope.get(),
            [] { return QApplication::activeModalWidget() == impressao ? impressao : nullptr; },
            [&](QWidget*) {
                (void)QTest::qWaitFor(
                    [&] { return (inStyleDialog = nameOf(impressao->focusWidget())) == "cor"; }, 2000);
                impressao->reject();
            });
    Form1->VerificarCurriculo1->trigger();
    QVERIFY(firstLineFocused);
    if (pages.isEmpty()) {
        QTRY_COMPARE(inStyleDialog, field);
        return;
    }
    QTRY_COMPARE(focusedName(), field);
    QCOMPARE(Form1->PageControl1->currentIndex(), pages[0]);
    if (pages.size() > 1)
        QCOMPARE((pages[0] == 2 ? Form1->PageControl2 : Form1->PageControl3)->currentIndex(), pages[1]);
}

void ReviewWindowTest::eachCommandThatGeneratesAsksFirst_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("choice"); // how the window is left; "" when nothing is found
    QTest::addColumn<bool>("generated");
    for (const char* command : {"button", "menu", "style dialog", "save dialog"}) {
        QTest::addRow("%s, nothing found", command) << command << "" << true;
        QTest::addRow("%s, Gerar assim mesmo", command) << command << "go on" << true;
        QTest::addRow("%s, Revisar", command) << command << "revise" << false;
        QTest::addRow("%s, Escape", command) << command << "escape" << false;
        QTest::addRow("%s, a line", command) << command << "line" << false;
    }
}

// Before "Gerar Curriculo!" (button and menu), the style dialog's OK and the save dialog's
// "Salvar": nothing found goes on as always; "Gerar assim mesmo" goes on; "Revisar", Escape
// and a line stop, closing the dialog that asked as its Cancel would.
void ReviewWindowTest::eachCommandThatGeneratesAsksFirst()
{
    QFETCH(QString, command);
    QFETCH(QString, choice);
    QFETCH(bool, generated);
    if (!choice.isEmpty())
        Form1->edt_email->setText(QStringLiteral("fulano@gmail,com"));
    QTemporaryDir dir;
    frm_salvar->lista->setFolder(dir.path());
    const QString file = Tfrm_salvar::reportFileName(dir.path(), Form1->edt_nome->text());

    QStringList shown;
    if (!choice.isEmpty())
        whenShown(m_scope.get(), reviewWindow, [&](QWidget* window) {
            auto* w = static_cast<Trevisao*>(window);
            shown = linesOf(*w);
            if (choice == QLatin1String("go on"))
                QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
            else if (choice == QLatin1String("revise"))
                QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
            else if (choice == QLatin1String("escape"))
                QTest::keyClick(w->lista, Qt::Key_Escape);
            else
                QTest::keyClick(w->lista, Qt::Key_Enter);
        });
    bool previewed = false;
    whenShown(m_scope.get(), previewWindow, [&](QWidget* w) {
        previewed = true;
        w->close();
    });
    QDialog* behind = nullptr;
    if (command == QLatin1String("button")) {
        Form1->BitBtn3->click();
    } else if (command == QLatin1String("menu")) {
        Form1->GerarCurrculo1->trigger();
    } else if (command == QLatin1String("style dialog")) {
        behind = impressao;
        m_answer = ui::DialogButton::Yes;
        QTimer::singleShot(0, impressao->BitBtn1, &QPushButton::click);
        Form1->GerarCurrculo1->trigger();
    } else {
        behind = frm_salvar;
        QTimer::singleShot(0, frm_salvar->BitBtn1, &QPushButton::click);
        Form1->N2->trigger();
    }
    QCOMPARE(shown.isEmpty(), choice.isEmpty());
    if (behind) {
        QVERIFY(!behind->isVisible());
        QCOMPARE(behind->result(), int(generated ? QDialog::Accepted : QDialog::Rejected));
    }
    if (command == QLatin1String("save dialog"))
        QCOMPARE(QFile::exists(file), generated);
    else
        QCOMPARE(previewed, generated);
    if (choice == QLatin1String("line"))
        QTRY_COMPARE(focusedName(), QStringLiteral("edt_email"));
}

void ReviewWindowTest::theColourLineLeadsToTheStyleDialog_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("the style dialog's OK: the dialog stays") << "style dialog";
    QTest::newRow("the save dialog's Salvar: the style dialog opens") << "save dialog";
}

// Chosen before a generation, the colour's line leaves the person in the style dialog at the
// colour, and nothing is generated.
void ReviewWindowTest::theColourLineLeadsToTheStyleDialog()
{
    QFETCH(QString, command);
    impressao->cor->selectName(QStringLiteral("Amarelo"));
    QTemporaryDir dir;
    frm_salvar->lista->setFolder(dir.path());
    bool reviewed = false;
    whenShown(m_scope.get(), reviewWindow, [&](QWidget* window) {
        QTest::keyClick(static_cast<Trevisao*>(window)->lista, Qt::Key_Return);
        reviewed = true;
    });
    QString focus;
    bool saveDialogShown = true;
    whenShown(
        m_scope.get(),
        [&] { return reviewed && QApplication::activeModalWidget() == impressao ? impressao : nullptr; },
        [&](QWidget*) {
            // The dialog's own focus, which its window has whenever it is the active one.
            // Given once the review window is gone.
            (void)QTest::qWaitFor([&] { return (focus = nameOf(impressao->focusWidget())) == "cor"; }, 2000);
            saveDialogShown = frm_salvar->isVisible();
            impressao->reject();
        });
    bool previewed = false;
    whenShown(m_scope.get(), previewWindow, [&](QWidget* w) {
        previewed = true;
        w->close();
    });
    if (command == QLatin1String("style dialog")) {
        m_answer = ui::DialogButton::Yes;
        QTimer::singleShot(0, impressao->BitBtn1, &QPushButton::click);
        Form1->GerarCurrculo1->trigger();
    } else {
        QTimer::singleShot(0, frm_salvar->BitBtn1, &QPushButton::click);
        Form1->N2->trigger();
    }
    QVERIFY(reviewed);
    // The style dialog was there after the review; opened anew, it has the colour's box in
    // focus. (Staying open, it gets it from the event loop, which the platform of the tests
    // does not hand back to a window whose modal child closed.)
    QTRY_VERIFY(!focus.isEmpty());
    if (command == QLatin1String("save dialog"))
        QCOMPARE(focus, QStringLiteral("cor"));
    QVERIFY(!saveDialogShown);
    QVERIFY(!previewed);
    QVERIFY(QDir(dir.path()).isEmpty());
}

void ReviewWindowTest::theMenuItemIsTheLastOfCurriculo()
{
    QAction* item = Form1->VerificarCurriculo1;
    QCOMPARE(item->text(), QStringLiteral("Verificar Currículo"));
    QCOMPARE(item->objectName(), QStringLiteral("VerificarCurriculo1"));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F7));
    const QList<QAction*> items = Form1->Curriculo1->actions();
    QCOMPARE(items.last(), item);
    // F7 from a field of the form.
    Form1->edt_nome->clear();
    Form1->edt_cidade->setFocus();
    bool shown = false;
    Trevisao::setHook([&](Trevisao& w) {
        shown = true;
        w.BitBtn2->click();
    });
    QTest::keyClick(Form1->edt_cidade, Qt::Key_F7);
    QVERIFY(shown);
}

QTEST_MAIN(ReviewWindowTest)
#include "tst_review_window.moc"
