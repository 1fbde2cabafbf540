// The main window as the user meets it: its pages and controls, the greeting, and the
// program's start-up with its splash.
#include "Artwork.h"
#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"

#include "net/WebView.h"
#include "ui/Application.h"
#include "ui/DateField.h"
#include "ui/Dialogs.h"
#include "ui/FolderList.h"
#include "ui/ListField.h"
#include "ui/Look.h"
#include "ui/OpenFileDialog.h"
#include "ui/PhoneEdit.h"
#include "ui/PictureBox.h"
#include "ui/SaveFileDialog.h"
#include "ui/SentenceBox.h"
#include "ui/StatusBar.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <map>
#include <memory>
#include <stdexcept>

// Registers EntryKind with Qt's meta-type system, so the data-driven tests can give it its own
// column in addColumn and read it back with QFETCH.
Q_DECLARE_METATYPE(EntryKind)

namespace {

// The twenty-seven two-letter items expected in the U.F. list. The edt_uf row compares the list's
// items to this one in order, so any change in order or count fails that row.
const QStringList kStates = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                             "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                             "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
// The eleven items expected in each course page's duration list, compared in this order against
// every edt_cuduracao field.
const QStringList kDurations = {"1 Mes", "2 Meses",      "3 Meses", "4 Meses",       "5 Meses", "6 Meses",
                                "1 Ano", "1 Ano e Meio", "2 Anos",  "2 Anos e Meio", "3 Anos"};
// The seven schooling levels expected in edt_escolaridade, in the order the list must show them.
const QStringList kSchooling = {"1º Grau Incompleto", "1º Grau Completo",   "2º Grau Incompleto",
                                "2º Grau Completo",   "3º Grau Incompleto", "3º Grau Completo",
                                "Formação Superior"};

// One entry control as the form describes it.
struct Row {
    // The control's objectName; findChild searches the whole form for it, so it must be unique on
    // the form.
    QString name;
    // Compared with the kind the form's entry registry records for the same widget. It also
    // chooses the extra list checks.
    EntryKind kind;
    // The objectName of the control's direct parent, such as a page or the address group box,
    // rather than of any ancestor.
    QString parent;
    // The exact caption text of the QLabel that sits at labelAt in the same parent.
    QString label;
    // The caption's top-left corner in its parent's coordinates. findLabel needs an exact match,
    // so a label moved by one pixel is not found.
    QPoint labelAt;
    // The control's top-left corner. With width and a height fixed at 21 by the data function, it
    // gives the expected geometry.
    QPoint at;
    int width;
    // The expected tooltip. An empty string means the control must have no tooltip at all.
    QString hint;
    // The expected list items, checked only for List rows. It defaults to empty so the rows of
    // other kinds can leave it out.
    QStringList items = {};
};

// Every entry control of the window, in the order of its pages' tables.
std::vector<Row> formRows()
{
    using K = EntryKind;
    // The personal data page and its address group box, fourteen controls. The vector's order is
    // itself tested against the registry, so rows must stay in the form's registration order.
    std::vector<Row> rows = {
        {"edt_nome",
         K::Text,
         "TabSheet1",
         "Digite o seu nome:",
         {8, 8},
         {8, 24},
         465,
         "Digite o seu nome completo"},
        {"edt_nasc", K::Date, "TabSheet1", "Nascimento", {8, 51}, {8, 64}, 86, "Data do seu nascimento"},
        {"edt_sexo",
         K::List,
         "TabSheet1",
         "Sexo",
         {104, 51},
         {104, 64},
         89,
         "Escolha o seu sexo",
         {"Masculino", "Feminino"}},
        {"edt_ec",
         K::List,
         "TabSheet1",
         "Estado Civil",
         {200, 51},
         {200, 64},
         97,
         "Escolha o seu estado civil",
         {"Solteiro", "Casado", "Divorciado", "Viúvo"}},
        {"edt_tel1",
         K::Phone,
         "TabSheet1",
         "Telefone 1",
         {304, 51},
         {304, 64},
         79,
         "Digite o seu telefone principal"},
        {"edt_tel2", K::Phone, "TabSheet1", "Telefone 2", {392, 51}, {392, 64}, 79, "Digite outro telefone"},
        {"edt_rua",
         K::Text,
         "GroupBox1",
         "Nome da rua",
         {8, 24},
         {8, 40},
         361,
         "Digite o nome da rua que você mora"},
        {"edt_numero",
         K::Text,
         "GroupBox1",
         "Número",
         {376, 24},
         {376, 40},
         81,
         "Digite o numero da sua casa"},
        {"edt_complemento",
         K::Text,
         "GroupBox1",
         "Complemento (não é necessário)",
         {8, 66},
         {8, 80},
         217,
         "casa, sobrado, apartamento e etc."},
        {"edt_bairro", K::Text, "GroupBox1", "Bairro", {235, 66}, {232, 80}, 225, "Digite o seu bairro"},
        {"edt_cidade", K::Text, "GroupBox1", "Cidade", {8, 106}, {8, 120}, 217, "Digite o nome da cidade"},
        {"edt_uf",
         K::List,
         "GroupBox1",
         "U.F.",
         {232, 106},
         {232, 120},
         57,
         "Escolha a sigla do seu estado.",
         kStates},
        {"edt_natural",
         K::Text,
         "TabSheet1",
         "Sua naturalidade",
         {8, 95},
         {8, 109},
         185,
         "Digite a sua naturalidade"},
        {"edt_email", K::Text, "TabSheet1", "Seu e-mail", {200, 95}, {200, 109}, 273, "Digite o seu email "},
    };
    // The five experience pages, TabSheet3 to TabSheet7, each with six controls whose names end in
    // the page number. For example, n = 1 gives edt_exnome1 on TabSheet3.
    for (int n = 1; n <= 5; ++n) {
        const QString page = QStringLiteral("TabSheet%1").arg(n + 2);
        // Appends the page number to a base name, so "edt_exobs" with n = 2 becomes "edt_exobs2".
        const auto N = [n](const char* name) { return QString::fromLatin1(name) + QString::number(n); };
        rows.push_back({N("edt_exnome"),
                        K::Text,
                        page,
                        "Nome da Empresa",
                        {8, 24},
                        {8, 40},
                        457,
                        "Coloque o nome da empresa que você trabalhou."});
        rows.push_back({N("edt_excargo"),
                        K::Text,
                        page,
                        "Cargo que Ocupava / Função que exercia",
                        {8, 72},
                        {8, 88},
                        457,
                        "DIgite a função que você excercia."});
        rows.push_back({N("edt_exobs"),
                        K::Text,
                        page,
                        "Observações (Tipo da contratação, Motivo da demissão e etc.).",
                        {8, 120},
                        {8, 136},
                        457,
                        "Escreva alguma observação que você que você considera importante."});
        // The entry date. It starts enabled, unlike the exit date below.
        rows.push_back({N("edt_exentrada"),
                        K::Date,
                        page,
                        "Admissão (entrada)",
                        {8, 168},
                        {8, 184},
                        97,
                        "Coloque a data que você começou a trabalhar na empresa."});
        // The exit date. startsInTheFormsInitialState expects every edt_exsaida field disabled at
        // first, and the tab walk skips it for that reason.
        rows.push_back({N("edt_exsaida"),
                        K::Date,
                        page,
                        "Demissão (saída)",
                        {128, 168},
                        {128, 184},
                        97,
                        "Data que você saiu da empresa."});
        rows.push_back({N("edt_extelefone"),
                        K::Phone,
                        page,
                        "Telefone da Empresa",
                        {360, 168},
                        {360, 184},
                        105,
                        "Telefone da empresa."});
    }
    // The schooling list comes first in the registry, although the tab walk reaches it last on its
    // page.
    rows.push_back({"edt_escolaridade",
                    K::List,
                    "TabSheet8",
                    "Escolaridade",
                    {16, 16},
                    {16, 34},
                    145,
                    "Escolha o nível de escolaridade que você possui.",
                    kSchooling});
    rows.push_back({"edt_curso",
                    K::Text,
                    "TabSheet8",
                    "Descrição do Curso (Exemplo: Engenharia Civil)",
                    {16, 64},
                    {16, 80},
                    457,
                    "Se for ensino superior, digite a descrição do seu curso, ou deixe em branco."});
    // This row has an empty hint, so the test requires the school name field to carry no tooltip.
    rows.push_back({"edt_escola",
                    K::Text,
                    "TabSheet8",
                    "Nome da Escola / Instituto ou Faculdade",
                    {16, 112},
                    {16, 128},
                    457,
                    ""});
    // The five course pages, TabSheet10 to TabSheet14 (n + 9), four controls each. For example, n
    // = 3 gives edt_cucurso3 on TabSheet12.
    for (int n = 1; n <= 5; ++n) {
        const QString page = QStringLiteral("TabSheet%1").arg(n + 9);
        const auto N = [n](const char* name) { return QString::fromLatin1(name) + QString::number(n); };
        rows.push_back({N("edt_cucurso"),
                        K::Text,
                        page,
                        "Descrição do Curso",
                        {8, 16},
                        {8, 32},
                        441,
                        "Digite a descrição do curso que você fez."});
        rows.push_back({N("edt_cuobs"),
                        K::Text,
                        page,
                        "Observações",
                        {8, 64},
                        {8, 80},
                        441,
                        "escreva aqui se houver alguma observação"});
        rows.push_back({N("edt_cuescola"),
                        K::Text,
                        page,
                        "Nome da Escola / Instituto",
                        {8, 112},
                        {8, 128},
                        441,
                        "Digite o nome da escola ou instituto que você conclui ou esta concluindo o curso."});
        rows.push_back({N("edt_cuduracao"),
                        K::List,
                        page,
                        "Duração do Curso",
                        {8, 160},
                        {8, 176},
                        145,
                        "Quanto tempo dura o curso.",
                        kDurations});
    }
    // The information page's six controls, the last rows before the sentence box in the registry.
    const std::vector<Row> information = {
        {"edt_rg", K::Text, "TabSheet16", "R.G.", {24, 48}, {24, 64}, 193, "Digite o número do seu RG"},
        {"edt_cpf", K::Text, "TabSheet16", "C.P.F.", {256, 48}, {256, 64}, 193, "Número do seu CPF"},
        {"edt_cp",
         K::Text,
         "TabSheet16",
         "Nº da Carteira Profissional",
         {24, 104},
         {24, 120},
         193,
         "Coloque aqui o numero de sua carteria de trabalho."},
        {"edt_te",
         K::Text,
         "TabSheet16",
         "Título Eleitoral",
         {256, 104},
         {256, 120},
         193,
         "Numero do seu titulo eleitoral."},
        {"edt_cargo",
         K::Text,
         "TabSheet16",
         "Cargo Pretendido (ou a combinar)",
         {24, 160},
         {24, 176},
         433,
         "Caso deseje um cargo específico."},
        {"edt_salario",
         K::Text,
         "TabSheet16",
         "Salário Pretendido (ou a combinar)",
         {24, 216},
         {24, 232},
         169,
         "Caso queira estipular o valor mínimo do salário."},
    };
    // Appends the information rows, which gives 14 + 30 + 3 + 20 + 6 = 73 rows in all. The
    // registry holds these plus the sentence box, which is why one test expects formRows().size()
    // + 1.
    rows.insert(rows.end(), information.begin(), information.end());
    return rows;
}

// The control that has the keyboard focus, named as the form names it (inner parts of a
// control, such as a date field's line or a page control's tab bar, stand for the control).
QString focusName()
{
    // Starts from the widget that has the keyboard focus. It is null when nothing has focus, and
    // then the result is empty.
    QWidget* w = QApplication::focusWidget();
    // Climbs past unnamed parts and Qt's own "qt_"-prefixed children. This way a QTabWidget's tab
    // bar reports the tab widget's name, such as PageControl1, and a date field's inner line
    // reports the date field.
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// Looks only at direct children and needs an exact position. It returns the first match, or
// nullptr when no label sits at that point.
QLabel* findLabel(QWidget* parent, QPoint at)
{
    for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->pos() == at)
            return l;
    return nullptr;
}

// An environment without capture devices: the start-up tests need no camera stack.
Environment withoutDevices()
{
    // Starts from a default Environment, so every other hook keeps its default.
    Environment env;
    // Clears the video source, so creating frm_foto opens no capture device.
    env.videoSource = {};
    return env;
}

// Every dialog of the windows, recorded and answered with OK.
struct DialogRecorder {
    // Every dialog request raised while the recorder lives, in the order raised. Tests count these
    // or check the first one.
    QList<ui::DialogRequest> seen;
    // Installs a process-wide hook in place of real message boxes, so no modal box can block a
    // test.
    DialogRecorder()
    {
        // Captures this, so the recorder must outlive the hook. The destructor removes the hook
        // for that reason.
        ui::setDialogHook([this](const ui::DialogRequest& r) {
            seen << r;
            // Answers every box with OK, so code that asks for confirmation goes on as if the user
            // agreed.
            return ui::DialogButton::Ok;
        });
    }
    // Clears the hook, so nothing calls into a deleted recorder afterwards.
    ~DialogRecorder() { ui::setDialogHook({}); }
};

} // namespace

// Runs each private slot below as a test. A slot with a _data partner runs once per data row, with
// init and cleanup around every run.
class TestMainWindow : public QObject {
    Q_OBJECT
    DialogRecorder* m_dialogs = nullptr;
    // The shared main window, made on first use by form() and destroyed in cleanup, so every test
    // or data row starts from a freshly built window.
    std::unique_ptr<TForm1> m_form;

    // Builds the window lazily. Tests that need their own Environment or the global windows
    // construct those themselves instead.
    TForm1& form()
    {
        if (!m_form) {
            // Uses TForm1's default construction. Tests that need a fixed clock build a TForm1
            // from their own Environment instead.
            m_form = std::make_unique<TForm1>();
            // As in the running program once its event loop has turned: every control polished,
            // every caption sized, the window laid out.
            QCoreApplication::sendPostedEvents();
            // Sizes the window to its layout before any geometry is compared.
            m_form->adjustSize();
        }
        return *m_form;
    }

  private slots:
    // Runs once before all tests.
    void initTestCase()
    {
        // The Brazilian Portuguese default locale. The greeting's weekday and month names and the
        // dd/MM/yyyy date texts depend on it.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // The application title. Window titles are expected to start with it, and the start-up
        // error box must use it as its caption.
        ui::Application::setTitle(QStringLiteral("Sovranel 3.1"));
    }
    // A new recorder for every test run, so counts in seen cover only the current test or data
    // row.
    void init() { m_dialogs = new DialogRecorder; }
    // The form goes first, while the recorder's hook is still installed. Only then is the hook
    // removed with the recorder.
    void cleanup()
    {
        m_form.reset();
        delete m_dialogs;
        m_dialogs = nullptr;
    }

    // One data row per formRows entry, named after the control so a failure names the field.
    void entryControlsAsTheFormDescribesThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<EntryKind>("kind");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QPoint>("labelAt");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QStringList>("items");
        // The place is the row's corner and width with a height of 21. For example, edt_nome gives
        // QRect(8, 24, 465, 21).
        for (const Row& r : formRows())
            QTest::newRow(qPrintable(r.name)) << r.name << r.kind << r.parent << r.label << r.labelAt
                                              << QRect(r.at, QSize(r.width, 21)) << r.hint << r.items;
    }
    void entryControlsAsTheFormDescribesThem()
    {
        QFETCH(QString, name);
        QFETCH(EntryKind, kind);
        QFETCH(QString, parent);
        QFETCH(QString, label);
        QFETCH(QPoint, labelAt);
        QFETCH(QRect, place);
        QFETCH(QString, hint);
        QFETCH(QStringList, items);

        // Searches the whole form recursively by objectName. A missing control fails with its name
        // printed.
        auto* w = form().findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        // Checks the direct parent only, so a control moved into another page or group box fails
        // even if it is still findable.
        QCOMPARE(w->parentWidget()->objectName(), parent);
        // Exact geometry, including the fixed height of 21 pixels.
        QCOMPARE(w->geometry(), place);
        QCOMPARE(w->toolTip(), hint);

        // The form's registry of entry controls. The control must appear there under the kind the
        // row expects.
        const auto& entries = form().entryControls();
        // Matches by widget pointer, not by name, so the registry must hold the very widget found
        // above.
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [w](const EntryControl& e) { return e.widget == w; });
        QVERIFY(entry != entries.end());
        QCOMPARE(entry->kind, kind);

        // The caption is looked up beside the control, at the same parent and the exact recorded
        // position.
        QLabel* caption = findLabel(w->parentWidget(), labelAt);
        QVERIFY2(caption, "no label at the place");
        QCOMPARE(caption->text(), label);
        // QRect::right() is x + width - 1, so this requires the caption's last pixel column to lie
        // inside the page.
        QVERIFY2(caption->geometry().right() < w->parentWidget()->width(), "label runs past its page");

        // List controls must be ui::ListField, hold exactly the expected items in order, and
        // reject typed text.
        if (kind == EntryKind::List) {
            auto* list = qobject_cast<ui::ListField*>(w);
            QVERIFY(list);
            QStringList shown;
            for (int i = 0; i < list->count(); ++i)
                shown << list->itemText(i);
            QCOMPARE(shown, items);
            QVERIFY(!list->isEditable());
        }
    }

    // The registry must list the controls in exactly the order of formRows, with the sentence box
    // appended last.
    void entryRegistryFollowsTheFormsOrder()
    {
        QStringList expected;
        for (const Row& r : formRows())
            expected << r.name;
        // The sentence box is not in formRows, because its checks differ. It must still close the
        // registry.
        expected << QStringLiteral("frase");
        QStringList registered;
        for (const EntryControl& e : form().entryControls())
            registered << e.widget->objectName();
        QCOMPARE(registered, expected);
        // The final entry must also be registered as a Sentence kind.
        QCOMPARE(form().entryControls().back().kind, EntryKind::Sentence);
    }

    // Buttons and check boxes, checked by caption, place, tooltip, cursor and whether the caption
    // fits.
    void otherControlsAsTheFormDescribesThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("hint");
        // The first experience page's exit option has no number suffix, while pages 2 to 5 add
        // theirs. It is also wider: 113 pixels against 97.
        for (int n = 1; n <= 5; ++n) {
            const QString name =
                n == 1 ? QStringLiteral("informar_saida") : QStringLiteral("informar_saida%1").arg(n);
            // The same caption and tooltip on each page, at the same place relative to its page.
            QTest::newRow(qPrintable(name))
                << name << "Informar saída" << QRect(237, 185, n == 1 ? 113 : 97, 17)
                << "Informa e habilita a data de saída";
        }
        // The three ready-made sentences and the "own sentence" option carry no tooltip, so an
        // empty hint is expected.
        QTest::newRow("frase1") << "frase1"
                                << "\"Coloco-me à disposição para uma entrevista ou possível contratação.\""
                                << QRect(16, 89, 457, 17) << "";
        QTest::newRow("frase2")
            << "frase2"
            << "\"Busco novas experiências e conhecimentos para ser um profissional qualificado.\""
            << QRect(16, 121, 449, 17) << "";
        QTest::newRow("frase3")
            << "frase3"
            << "\"Buscarei contribuir com o meu conhecimento e experiência para o crescimento da empresa.\""
            << QRect(16, 153, 468, 17) << "";
        QTest::newRow("frase4") << "frase4"
                                << "Usar a frase que eu escrever abaixo:" << QRect(16, 185, 273, 17) << "";
        QTest::newRow("BitBtn1") << "BitBtn1"
                                 << "Usar a WebCam" << QRect(48, 248, 132, 33)
                                 << "Clique aqui para tirar uma foto usando a Web Cam.";
        QTest::newRow("BitBtn2") << "BitBtn2"
                                 << "Procurar uma Foto" << QRect(189, 248, 132, 33)
                                 << "Clique aqui para procurar uma foto que esta no computador ou pen drive.";
        QTest::newRow("BitBtn5") << "BitBtn5"
                                 << "Excluir Foto" << QRect(328, 248, 132, 33)
                                 << "Clique aqui para remover a foto.";
        // The open and save buttons, with the clear and generate buttons after them, along the
        // window's bottom row at a height of 22.
        QTest::newRow("BitBtn7") << "BitBtn7"
                                 << "Abrir (QRP)" << QRect(5, 333, 124, 22)
                                 << "Abre um Currículo já gerado pelo Sovranel 3.0";
        QTest::newRow("BitBtn6") << "BitBtn6"
                                 << "Salvar (QRP)" << QRect(132, 333, 121, 22)
                                 << "Salva o Curriculo pronto para ser impresso.";
        QTest::newRow("BitBtn4") << "BitBtn4"
                                 << "Limpar Campos" << QRect(257, 333, 120, 22)
                                 << "Limpa todos os campos preenchidos.";
        QTest::newRow("BitBtn3") << "BitBtn3"
                                 << "Gerar Curriculo!" << QRect(381, 333, 121, 22)
                                 << "Gera o seu currículo para ser impresso.";
    }
    // Looks each control up as a QAbstractButton, which covers both the push buttons and the check
    // boxes.
    void otherControlsAsTheFormDescribesThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, place);
        QFETCH(QString, hint);
        auto* b = form().findChild<QAbstractButton*>(name);
        QVERIFY2(b, qPrintable(name));
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->geometry(), place);
        QCOMPARE(b->toolTip(), hint);
        // Polishing first applies any cursor the style sets, so the check below reads the cursor
        // the user will see.
        b->ensurePolished();
        // Only the "informar_saida" check boxes keep the plain arrow; every other listed control
        // shows the pointing hand.
        QCOMPARE(b->cursor().shape(),
                 name.startsWith(QLatin1String("informar")) ? Qt::ArrowCursor : Qt::PointingHandCursor);
        // A size hint wider than the button means the style would cut its caption.
        QVERIFY2(b->sizeHint().width() <= b->width(),
                 qPrintable(QStringLiteral("caption cut: needs %1 px").arg(b->sizeHint().width())));
    }

    // The window's title, size and font, the three page controls with their tabs, the
    // fixed-position widgets and the notes on some pages.
    void windowAndPagesAsTheFormDescribesThem()
    {
        TForm1& f = form();
        QCOMPARE(f.windowTitle(), QStringLiteral("Sovranel 3.1 - Crie o seu currículo com facilidade!"));
        // The central widget's size, the client area without any menu bar.
        QCOMPARE(f.centralWidget()->size(), QSize(506, 443));
        // QFontInfo reports the font actually resolved, so this fails when Liberation Sans is not
        // installed.
        QCOMPARE(QFontInfo(f.edt_nome->font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(f.edt_nome->font()).pixelSize(), 11);

        // Each page control with its expected geometry, page objectNames and tab captions, in tab
        // order.
        const struct {
            QTabWidget* pages;
            QRect place;
            QStringList names;
            QStringList captions;
        } controls[] = {
            {f.PageControl1,
             {4, 4, 498, 325},
             {"TabSheet1", "TabSheet2", "TabSheet8", "TabSheet9", "TabSheet15", "TabSheet16", "TabSheet17"},
             {"Dados Principais", "Experiências Profissionais", "Escolaridade", "Cursos", "Foto",
              "Informações", "Frase"}},
            {f.PageControl2,
             {5, 16, 481, 249},
             {"TabSheet3", "TabSheet4", "TabSheet5", "TabSheet6", "TabSheet7"},
             {"1ª Experiência", "2ª Experiência", "3ª Experiência", "4ª Experiência", "5ª Experiência"}},
            {f.PageControl3,
             {11, 16, 465, 273},
             {"TabSheet10", "TabSheet11", "TabSheet12", "TabSheet13", "TabSheet14"},
             {"1º Curso", "2º Curso", "3º Curso", "4º Curso", "5º Curso"}},
        };
        // Shown and exposed before the tab checks, so the tab bars have real sizes.
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        for (const auto& c : controls) {
            // Each page control must have its exact geometry, page count and names, and must start
            // on its first page.
            QCOMPARE(c.pages->geometry(), c.place);
            QCOMPARE(c.pages->count(), c.names.size());
            QCOMPARE(c.pages->currentIndex(), 0);
            QTabBar* bar = c.pages->tabBar();
            // Every tab at its full size and inside the page control: no caption cut.
            QVERIFY2(bar->sizeHint().width() <= c.pages->width(),
                     qPrintable(QStringLiteral("tabs need %1 px").arg(bar->sizeHint().width())));
            for (int i = 0; i < c.pages->count(); ++i) {
                QCOMPARE(c.pages->widget(i)->objectName(), c.names[i]);
                QCOMPARE(c.pages->tabText(i), c.captions[i]);
                // Maps each tab's top-right corner into the page control's coordinates and
                // requires it to lie inside, so no tab is scrolled off or clipped.
                QVERIFY2(bar->mapTo(c.pages, bar->tabRect(i).topRight()).x() < c.pages->width(),
                         qPrintable(c.captions[i]));
            }
        }
        // The main page control's tabs show the pointing hand.
        QCOMPARE(f.PageControl1->tabBar()->cursor().shape(), Qt::PointingHandCursor);

        QCOMPARE(f.GroupBox1->title(), QStringLiteral("Informe o seu endereço"));
        QCOMPARE(f.GroupBox1->geometry(), QRect(5, 136, 465, 153));
        QCOMPARE(f.Image1->geometry(), QRect(133, 24, 225, 209));
        QCOMPARE(f.Bevel1->geometry(), QRect(133, 24, 225, 209));
        QCOMPARE(f.frase->geometry(), QRect(35, 204, 441, 53));
        QCOMPARE(f.frase->maxLength(), 150);
        QCOMPARE(f.painel_browser->geometry(), QRect(6, 359, 493, 61));
        // Negative x and y place the banner view partly beyond its parent's top-left corner, so
        // the parent clips that part.
        QCOMPARE(f.propagandas->geometry(), QRect(-13, -18, 527, 100));
        QCOMPARE(f.propagandas->toolTip(),
                 QStringLiteral("Região reservada para navegação com acesso à internet."));
        // The progress bar lies over the right end of the status bar, which spans y 420 to 443.
        QCOMPARE(f.Progresso->geometry(), QRect(302, 422, 200, 19));
        QCOMPARE(f.StatusBar1->geometry(), QRect(0, 420, 506, 23));
        // The status bar has two panels: panel 0 holds the greeting or save notice, and panel 1 is
        // expected empty by the greeting tests.
        QCOMPARE(f.StatusBar1->panelCount(), 2);
        // The three ready-made sentences use 8-point Liberation Sans.
        for (QCheckBox* sentence : {f.frase1, f.frase2, f.frase3}) {
            QCOMPARE(QFontInfo(sentence->font()).family(), QStringLiteral("Liberation Sans"));
            QCOMPARE(sentence->font().pointSize(), 8);
        }

        // Notes on the photo, information and sentence pages: each with its exact text, including
        // the trailing space, and whether it is underlined.
        const struct {
            QString page;
            QPoint at;
            QString text;
            bool underlined;
        } notes[] = {
            {"TabSheet15",
             {101, 8},
             "Tire uma foto ou procure uma que já existe! (Não é Obrigatório)",
             false},
            {"TabSheet16", {88, 24}, "Para algumas empresas, essas informações são necessárias.", true},
            {"TabSheet17",
             {47, 36},
             "Escolha ou digite uma frase para complementar o seu curriculo. (Não é obrigatório). ",
             true},
        };
        // Finds each note by its page's objectName and exact position, then checks its text,
        // underline and that it ends inside the page.
        for (const auto& n : notes) {
            QLabel* l = findLabel(f.findChild<QWidget*>(n.page), n.at);
            QVERIFY2(l, qPrintable(n.page));
            QCOMPARE(l->text(), n.text);
            QCOMPARE(l->font().underline(), n.underlined);
            QVERIFY2(l->geometry().right() < l->parentWidget()->width(), qPrintable(n.text));
        }
    }

    // For every entry control, checks that the widest text it may have to show fits in the room
    // its style leaves for text, both plainly and around the focus highlight.
    void everyValueShowsWholeInItsField()
    {
        TForm1& f = form();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The room a field gives its text, and the widest text it must show whole.
        const auto check = [](const EntryControl& e, const QString& look) {
            const QString name = e.widget->objectName() + look;
            // A date field draws its text through an inner QLineEdit, so that line's font and room
            // are measured instead of the field itself.
            QWidget* shows = e.kind == EntryKind::Date ? e.widget->findChild<QLineEdit*>() : e.widget;
            const QFontMetrics fm(shows->font());
            QCOMPARE(QFontInfo(shows->font()).family(), QStringLiteral("Liberation Sans"));
            QStringList texts;
            QRect room;
            // Computes the room the way QLineEdit lays out its text: the style's contents
            // rectangle, less the text margins and the line edit's own two pixels on each side.
            if (e.kind == EntryKind::Date || e.kind == EntryKind::Phone) {
                auto* line = static_cast<QLineEdit*>(shows);
                QStyleOptionFrame option;
                option.initFrom(line);
                // The frame width goes into the option only when the line draws a frame, since the
                // contents rectangle shrinks by it.
                option.lineWidth =
                    line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
                room = line->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, line)
                           .marginsRemoved(line->textMargins())
                           .adjusted(2, 0, -2, 0); // the line's own margin
                // A phone field is measured on its current masked text. A date field is measured
                // on a sample date whose digits are wide, rather than on its current value.
                texts << (e.kind == EntryKind::Phone ? line->displayText() : QStringLiteral("28/12/2008"));
            } else if (e.kind == EntryKind::List) {
                auto* list = static_cast<ui::ListField*>(e.widget);
                QStyleOptionComboBox option;
                option.initFrom(list);
                option.editable = false;
                room = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, list);
                for (int i = 0; i < list->count(); ++i)
                    texts << list->itemText(i);
            }
            // Text and Sentence fields collect no texts, so nothing is measured for them beyond
            // the font family.
            for (const QString& text : texts)
                QVERIFY2(fm.horizontalAdvance(text) <= room.width(),
                         qPrintable(QStringLiteral("%1 (%5 %6 px): \"%2\" needs %3 px, has %4")
                                        .arg(name, text)
                                        .arg(fm.horizontalAdvance(text))
                                        .arg(room.width())
                                        .arg(QFontInfo(shows->font()).family())
                                        .arg(QFontInfo(shows->font()).pixelSize())));
        };
        // The plain state first, before any field has been highlighted.
        for (const EntryControl& e : f.entryControls())
            check(e, QString());
        // The focus highlight re-polishes a field; its parts must take their places again.
        for (const EntryControl& e : f.entryControls()) {
            ui::setHighlighted(e.widget, true);
            check(e, QStringLiteral(" highlighted"));
            ui::setHighlighted(e.widget, false);
            check(e, QStringLiteral(" after the highlight"));
        }
    }

    // The Curriculo menu's fifteen actions in order, with their names, captions, separators and
    // icons, followed by the menu bar's three entries.
    void menuAsTheFormDescribesIt()
    {
        TForm1& f = form();
        const struct {
            QAction* item;
            QString name;
            QString caption;
            bool hasImage;
        } items[] = {
            {f.GerarCurrculo1, "GerarCurrculo1", "Gerar Currículo!", true},
            {f.LimparCampos1, "LimparCampos1", "Limpar Campos", true},
            {f.N1, "N1", "", false},
            {f.N2, "N2", "Salvar Currículo (QRP)", true},
            {f.N3, "N3", "", false},
            {f.AbrirCurrculo1, "AbrirCurrculo1", "Abrir Currículo (QRP)", true},
            {f.N4, "N4", "", false},
            {f.NovoCurrculo1, "NovoCurrculo1", "Novo Currículo", true},
            {f.SalvarDados1, "SalvarDados1", "Salvar Dados do Currículo…", true},
            {f.AbrirDados1, "AbrirDados1", "Abrir Dados do Currículo…", true},
            {f.N5, "N5", "", false},
            {f.ExportarJSON1, "ExportarJSON1", "Exportar JSON Resume…", true},
            {f.ImportarJSON1, "ImportarJSON1", "Importar JSON Resume…", true},
            {f.N6, "N6", "", false},
            {f.VerificarOrtografia1, "VerificarOrtografia1", "Verificar Ortografia", false},
        };
        QCOMPARE(f.Curriculo1->title(), QStringLiteral("Curriculo"));
        // Requires exactly as many actions as the table lists, so an added or removed item fails
        // before the per-item loop.
        QCOMPARE(f.Curriculo1->actions().size(), int(std::size(items)));
        for (size_t i = 0; i < std::size(items); ++i) {
            QAction* a = f.Curriculo1->actions()[int(i)];
            // Compares pointers, so the menu must hold the form's own member actions, not copies
            // with the same text.
            QCOMPARE(a, items[i].item);
            QCOMPARE(a->objectName(), items[i].name);
            QCOMPARE(a->text(), items[i].caption);
            // An empty caption in the table marks a separator. A separator with text, or a plain
            // item without text, fails.
            QCOMPARE(a->isSeparator(), items[i].caption.isEmpty());
            // Every item has an icon except the separators and the spell-check item.
            QCOMPARE(!a->icon().isNull(), items[i].hasImage);
        }
        QCOMPARE(f.Atualizar1->title(), QStringLiteral("Atualizar"));
        QCOMPARE(f.ProcurarAtualizaes1->text(), QStringLiteral("Procurar Atualizações"));
        QVERIFY(!f.ProcurarAtualizaes1->icon().isNull());
        QStringList bar;
        for (QAction* a : f.MainMenu1->actions())
            bar << a->text();
        // The menu bar shows Curriculo, Atualizar and Sobre, in that order, and the last action
        // must be the form's Sobre1.
        QCOMPARE(bar, QStringList({"Curriculo", "Atualizar", "Sobre"}));
        QCOMPARE(f.MainMenu1->actions().last(), f.Sobre1);
    }

    // Each entry control's value right after construction, by kind, followed by the check boxes,
    // the photo, the progress bar and the timer.
    void startsInTheFormsInitialState()
    {
        TForm1& f = form();
        for (const EntryControl& e : f.entryControls()) {
            const QString name = e.widget->objectName();
            switch (e.kind) {
            case EntryKind::Text:
                // Text fields start empty.
                QCOMPARE(static_cast<QLineEdit*>(e.widget)->text(), QString());
                break;
            case EntryKind::Phone:
                // An empty phone field still reports its mask: the brackets, spaces and dash with
                // no digits.
                QCOMPARE(static_cast<ui::PhoneEdit*>(e.widget)->value(), "(  )    -    ");
                break;
            case EntryKind::List: {
                auto* list = static_cast<ui::ListField*>(e.widget);
                // Lists start with no selection, index -1, and show no text.
                QCOMPARE(list->currentIndex(), -1);
                QCOMPARE(list->text(), QString());
                break;
            }
            case EntryKind::Date: {
                auto* date = static_cast<ui::DateField*>(e.widget);
                // The birth date starts at a default of its own, and every other date field at a
                // second shared default.
                QCOMPARE(date->date(), name == "edt_nasc" ? QDate(1985, 1, 1) : QDate(2009, 5, 24));
                // Exit dates start disabled, until their "informar_saida" option is ticked. Every
                // other date field is enabled.
                QCOMPARE(date->isEnabled(), !name.startsWith(QLatin1String("edt_exsaida")));
                // No date field opens a calendar popup.
                QVERIFY(!date->calendarPopup());
                break;
            }
            case EntryKind::Sentence:
                QCOMPARE(static_cast<ui::SentenceBox*>(e.widget)->text(), QString());
                // The sentence box starts empty and disabled, since its option frase4 starts
                // unticked.
                QVERIFY(!e.widget->isEnabled());
                break;
            }
        }
        // The text form of a date follows the Brazilian locale: day, month and four-digit year
        // separated by slashes.
        QCOMPARE(f.edt_nasc->text(), QStringLiteral("01/01/1985"));
        QCOMPARE(f.experiencias[0].edt_exsaida->text(), QStringLiteral("24/05/2009"));
        // No check box of the whole form starts ticked.
        for (QCheckBox* option : f.findChildren<QCheckBox*>())
            QVERIFY2(!option->isChecked(), qPrintable(option->objectName()));
        for (const ExperiencePage& e : f.experiencias)
            QVERIFY(e.edt_extelefone->upperCase());
        // The photo box starts without a picture.
        QVERIFY(f.Image1->isEmpty());
        QVERIFY(f.Progresso->isHidden());
        QCOMPARE(f.Progresso->minimum(), 0);
        QCOMPARE(f.Progresso->maximum(), 100);
        // The one-second timer that drives the greeting already runs after construction.
        QVERIFY(f.Timer1->isActive());
        QCOMPARE(f.Timer1->interval(), 1000);
    }

    // Each row names a page of PageControl1, an inner page (-1 when there is none) and the
    // expected order of focus under Tab, starting with the first control.
    void tabWalksEachPageInTheFormsOrder_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("innerPage");
        QTest::addColumn<QStringList>("walk");
        // The first row walks the whole page, then the four bottom buttons and the page control's
        // tab bar, and wraps back to the name field.
        QTest::newRow("personal data walks the address before the birthplace and mail")
            << 0 << -1
            << QStringList{"edt_nome",   "edt_nasc", "edt_sexo",    "edt_ec",          "edt_tel1",
                           "edt_tel2",   "edt_rua",  "edt_numero",  "edt_complemento", "edt_bairro",
                           "edt_cidade", "edt_uf",   "edt_natural", "edt_email",       "BitBtn3",
                           "BitBtn4",    "BitBtn6",  "BitBtn7",     "PageControl1",    "edt_nome"};
        // The exit date does not appear, because a disabled widget takes no Tab focus.
        QTest::newRow("an experience page walks its rows, skipping the disabled exit date")
            << 1 << 0 << QStringList{"edt_exnome1",     "edt_excargo1",   "edt_exobs1", "edt_exentrada1",
                                     "edt_extelefone1", "informar_saida", "BitBtn3"};
        QTest::newRow("the last experience page walks its own rows")
            << 1 << 4 << QStringList{"edt_exnome5",     "edt_excargo5",    "edt_exobs5", "edt_exentrada5",
                                     "edt_extelefone5", "informar_saida5", "BitBtn3"};
        // The list sits at the top of its page but is reached after both text fields.
        QTest::newRow("schooling walks the list at the top last")
            << 2 << -1 << QStringList{"edt_curso", "edt_escola", "edt_escolaridade", "BitBtn3"};
        QTest::newRow("a course page walks its rows")
            << 3 << 2
            << QStringList{"edt_cucurso3", "edt_cuobs3", "edt_cuescola3", "edt_cuduracao3", "BitBtn3"};
        QTest::newRow("the photo page walks its buttons")
            << 4 << -1 << QStringList{"BitBtn1", "BitBtn2", "BitBtn5", "BitBtn3"};
        QTest::newRow("the information page walks its rows")
            << 5 << -1
            << QStringList{"edt_rg", "edt_cpf", "edt_cp", "edt_te", "edt_cargo", "edt_salario", "BitBtn3"};
        // With frase4 ticked, the enabled sentence box comes between frase3 and frase4 in the
        // walk.
        QTest::newRow("the sentence page walks the box before its own option")
            << 6 << -1 << QStringList{"frase1", "frase2", "frase3", "frase", "frase4", "BitBtn3"};
    }
    // Presses Tab from the focused widget once per expected step and records where the focus
    // lands.
    void tabWalksEachPageInTheFormsOrder()
    {
        QFETCH(int, page);
        QFETCH(int, innerPage);
        QFETCH(QStringList, walk);
        TForm1& f = form();
        // Ticks frase4 so the sentence box is enabled and takes part in the walk on the sentence
        // page.
        f.frase4->setChecked(true); // the box takes part in the walk while its option is ticked
        f.show();
        // Focus changes and key events only take effect in the active window, so the window is
        // activated and the test waits for it.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.PageControl1->setCurrentIndex(page);
        // The inner page control is PageControl2 for the experiences page (index 1) and
        // PageControl3 for the courses page (index 3).
        if (innerPage >= 0)
            (page == 1 ? f.PageControl2 : f.PageControl3)->setCurrentIndex(innerPage);
        auto* first = f.findChild<QWidget*>(walk.first());
        // The tab focus reason is the one a real Tab press gives.
        first->setFocus(Qt::TabFocusReason);
        // Focus arrives through events, so QTRY_COMPARE retries until the first control holds it.
        QTRY_COMPARE(focusName(), walk.first());
        QStringList walked{focusName()};
        for (int i = 1; i < walk.size(); ++i) {
            // Each Tab goes to whichever widget holds the focus at that moment, as a user's key
            // would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << focusName();
        }
        QCOMPARE(walked, walk);
        // No step of the walk may raise a dialog.
        QVERIFY(m_dialogs->seen.isEmpty());
    }

    // Times around the greeting's boundaries. Before 12:00 is morning, from 12:00 up to 17:59:59
    // afternoon, and from 18:00 evening. The text keeps two leading spaces, a two-digit day and
    // two spaces before the year.
    void greetingFollowsTheTimeOfDay_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("greeting");
        // One fixed Friday, so each row differs only in its time.
        const QDate day(2010, 3, 5);
        QTest::newRow("one second before noon is still morning")
            << QDateTime(day, QTime(11, 59, 59)) << "  Bom dia! Hoje é sexta-feira, 05 de março de  2010";
        QTest::newRow("noon is afternoon")
            << QDateTime(day, QTime(12, 0, 0)) << "  Boa tarde! Hoje é sexta-feira, 05 de março de  2010";
        QTest::newRow("one second before six is still afternoon")
            << QDateTime(day, QTime(17, 59, 59)) << "  Boa tarde! Hoje é sexta-feira, 05 de março de  2010";
        QTest::newRow("six o'clock is evening")
            << QDateTime(day, QTime(18, 0, 0)) << "  Boa noite! Hoje é sexta-feira, 05 de março de  2010";
        // One second past midnight counts as morning, and the weekday and date move to the next
        // day.
        QTest::newRow("just after midnight is the new day's morning")
            << QDateTime(day.addDays(1), QTime(0, 0, 1)) << "  Bom dia! Hoje é sábado, 06 de março de  2010";
        // Day 31 already has two digits, so the same two-digit format is shown without padding.
        QTest::newRow("a two-digit day has no leading zero to add")
            << QDateTime(QDate(2009, 12, 31), QTime(23, 59, 59))
            << "  Boa noite! Hoje é quinta-feira, 31 de dezembro de  2009";
    }
    // Builds a window on a fixed clock and runs the timer's slot once by hand, so the test needs
    // no waiting.
    void greetingFollowsTheTimeOfDay()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, greeting);
        Environment env;
        // Captures the row's time by value. Every reading of the clock then returns the same
        // instant.
        env.now = [now] { return now; };
        TForm1 f(env);
        // A notice placed in panel 0 first, to show that the timer overwrites it with the
        // greeting.
        f.StatusBar1->setPanelText(0, QStringLiteral("Nova versão disponível"));
        f.Timer1Timer();
        QCOMPARE(f.StatusBar1->panelText(0), greeting);
        // The greeting goes only to panel 0; panel 1 stays empty.
        QCOMPARE(f.StatusBar1->panelText(1), QString());
    }

    // Leaves the real Timer1 to fire by itself. Its interval of 1000 ms fits within the 1500 ms
    // that QTRY_COMPARE_WITH_TIMEOUT waits.
    void greetingReplacesANoticeWithinASecond()
    {
        Environment env;
        env.now = [] { return QDateTime(QDate(2010, 3, 5), QTime(9, 0)); };
        TForm1 f(env);
        f.StatusBar1->setPanelText(0, QStringLiteral("Nova versão disponível"));
        QTRY_COMPARE_WITH_TIMEOUT(f.StatusBar1->panelText(0),
                                  QStringLiteral("  Bom dia! Hoje é sexta-feira, 05 de março de  2010"),
                                  1500);
    }

    // After a save the status bar says where the file went, the path shortened in the middle to
    // fit the panel and whole in its tooltip, for five seconds by the window's clock; then the
    // greeting comes back. A save that is cancelled or fails says nothing.
    void aSaveSaysWhereTheFileWent_data()
    {
        // "qrp" saves through the save dialog and "data" through the data file hook. A suffix of
        // "cancelled" or "gone" turns a row into a save that writes nothing.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file"); // under the temporary folder; empty: nothing written
        const QString folder = QStringLiteral("Documentos do João/Currículos enviados em 2026/");
        // The QRP file is named after the name field with a .QRP ending.
        QTest::newRow("Salvar (QRP)") << "qrp" << folder + "Maria da Conceição Araújo.QRP";
        QTest::newRow("Salvar Dados do Currículo") << "data" << folder + "dados da Maria.json";
        QTest::newRow("Salvar (QRP) cancelled") << "qrp cancelled" << QString();
        // The target lies in a folder that does not exist, so the write fails and one error box is
        // expected.
        QTest::newRow("Salvar Dados into a folder that is gone") << "data gone" << QString();
    }
    // Runs one save against the global windows on a controllable clock, then checks the notice and
    // its tooltip, and the greeting's return after five seconds.
    void aSaveSaysWhereTheFileWent()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QTemporaryDir dir;
        // A long path with accented letters under a temporary folder. The notice must shorten it,
        // and the tooltip must keep it whole.
        const QString folder = dir.path() + QStringLiteral("/Documentos do João/Currículos enviados em 2026");
        QVERIFY(QDir().mkpath(folder));
        // The clock is captured by reference below, so later assignments to now move the window's
        // time forward.
        QDateTime now(QDate(2010, 3, 5), QTime(9, 0));
        Environment env = withoutDevices();
        env.now = [&now] { return now; };
        createWindows(env);
        // Destroys the global windows when the function returns, including the early return that a
        // failed QVERIFY or QCOMPARE makes.
        struct WindowsGo {
            ~WindowsGo() { destroyWindows(); }
        } windowsGo; // also when a check fails
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        Form1->edt_nome->setText(QStringLiteral("Maria da Conceição Araújo"));
        // Puts the greeting in panel 0 first. The branch where nothing is saved expects it
        // unchanged.
        Form1->Timer1Timer();
        const QString greeting = QStringLiteral("  Bom dia! Hoje é sexta-feira, 05 de março de  2010");
        QCOMPARE(Form1->StatusBar1->panelText(0), greeting);

        if (command.startsWith(QLatin1String("qrp"))) {
            // Opens the temporary folder in the save dialog, so the QRP file is written there.
            frm_salvar->lista->setFolder(folder);
            QPushButton* answer =
                command.endsWith(QLatin1String("cancelled")) ? frm_salvar->BitBtn2 : frm_salvar->BitBtn1;
            // A zero-delay timer can fire only once events are processed. Clicking BitBtn6 opens
            // the save dialog, whose event loop lets it press the chosen button; BitBtn1 saves and
            // BitBtn2 cancels.
            QTimer::singleShot(0, answer, &QPushButton::click);
            Form1->BitBtn6->click();
        } else {
            const QString target = command.endsWith(QLatin1String("gone"))
                                       ? dir.path() + QStringLiteral("/sumiu/dados da Maria.json")
                                       : folder + QStringLiteral("/dados da Maria.json");
            // The hook answers the data save dialog with the target path and shows nothing. It is
            // cleared right after, so later tests see the real dialog.
            ui::SaveFileDialog::setHook(
                [&](const ui::SaveFileDialog&) { return std::optional<QString>(target); });
            Form1->SalvarDados1->trigger();
            ui::SaveFileDialog::setHook({});
        }
        // Whichever button was pressed, the save dialog must be closed again.
        QVERIFY(!frm_salvar->isVisible());
        auto* panel = Form1->StatusBar1->findChild<QLabel*>(QStringLiteral("panel0"));
        // Nothing was written. The greeting stays, with no tooltip, and the only dialog is the
        // error box of the failed write.
        if (file.isEmpty()) {
            QCOMPARE(Form1->StatusBar1->panelText(0), greeting);
            QCOMPARE(panel->toolTip(), QString());
            QCOMPARE(m_dialogs->seen.size(), command.endsWith(QLatin1String("gone")) ? 1 : 0);
            return;
        }
        // The full path of the file, which must exist on disk.
        const QString path = dir.path() + QLatin1Char('/') + file;
        QVERIFY(QFile::exists(path));
        const QString whole = QStringLiteral("Salvo em ") + path;
        const QString shown = Form1->StatusBar1->panelText(0);
        // The tooltip and the accessible name both carry the whole, unshortened text.
        QCOMPARE(Form1->StatusBar1->panelToolTip(0), whole);
        QCOMPARE(panel->accessibleName(), whole);
        // The shown text keeps its "Salvo em /" start and the path's last six characters, and has
        // an ellipsis (U+2026) in the middle where it was shortened.
        QVERIFY2(shown.startsWith(QStringLiteral("Salvo em /")) && shown.contains(QChar(0x2026)) &&
                     shown.endsWith(path.right(6)),
                 qPrintable(shown));
        // The shortened text must fit within the panel's contents rectangle at the panel's own
        // font.
        QVERIFY(panel->fontMetrics().horizontalAdvance(shown) <= panel->contentsRect().width());

        // 4999 ms after the save the notice is still shown.
        now = now.addMSecs(4999);
        Form1->Timer1Timer();
        QCOMPARE(Form1->StatusBar1->panelText(0), shown);
        // At exactly 5000 ms the next timer tick brings the greeting back and clears the tooltip.
        now = now.addMSecs(1);
        Form1->Timer1Timer();
        QCOMPARE(Form1->StatusBar1->panelText(0), greeting);
        QCOMPARE(Form1->StatusBar1->panelToolTip(0), QString());
        QVERIFY(m_dialogs->seen.isEmpty());
    }

    // Creating the window sets the application-wide hint colour and pauses. These are read back
    // from the application, not the form.
    void creationSetsTheHintTimingAndColour()
    {
        TForm1& f = form();
        // Cyan hints, a 1 ms pause before showing, a 1 ms pause between hints and 3000 ms before
        // hiding.
        QCOMPARE(ui::Application::hintColor(), QColor(0, 255, 255));
        QCOMPARE(ui::Application::hintPause(), 1);
        QCOMPARE(ui::Application::hintShortPause(), 1);
        QCOMPARE(ui::Application::hintHidePause(), 3000);
        // What the toolkit's hint machinery reads through the skinned controls.
        QCOMPARE(f.edt_nome->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, f.edt_nome), 1);
    }

    // An exception from the on-line check must become one error box, while start-up still builds
    // every window and leaves no splash.
    void failureInTheOnlineStepEndsInTheErrorBoxAndAWholeWindow()
    {
        Environment env = withoutDevices();
        env.updateServer = QUrl(QStringLiteral("http://127.0.0.1:9")); // never reached
        // The connectivity check throws instead of answering, to drive start-up into its failure
        // path.
        env.connected = []() -> bool { throw std::runtime_error("Não foi possível verificar a versão"); };
        createWindows(env);
        // Exactly one box, the error box. No other dialog may appear during this start-up.
        QCOMPARE(m_dialogs->seen.size(), 1);
        const ui::DialogRequest& box = m_dialogs->seen.first();
        QCOMPARE(box.style, ui::DialogRequest::Style::Error);
        QCOMPARE(box.caption, QStringLiteral("Sovranel 3.1"));
        // The box text is the exception's message with a full stop appended.
        QCOMPARE(box.text, QStringLiteral("Não foi possível verificar a versão."));
        QVERIFY(Form1);
        // The main window is complete despite the failure: every entry control is registered, with
        // the sentence box as one more.
        QCOMPARE(Form1->entryControls().size(), formRows().size() + 1);
        QVERIFY(Form1->findChild<QWidget*>("edt_email"));
        QVERIFY(Form1->Timer1->isActive());
        QCOMPARE(ui::Application::hintPause(), 1);
        QVERIFY(sobre && impressao && frm_salvar && frm_foto && Curriculo);
        // The splash is gone even though a step failed.
        QVERIFY(!splash);
        destroyWindows();
    }

    // The splash and the about box show the pictures the build drew, which are the ones the
    // artwork draws (the build draws them offscreen, as the tests run).
    void picturesAreTheOnesTheBuildDrew()
    {
        // The splash and about pictures are compiled into the resources.
        QVERIFY(QFile::exists(QStringLiteral(":/artwork/splash.bmp")));
        QVERIFY(QFile::exists(QStringLiteral(":/artwork/about.bmp")));
        // The pictures loaded from the resources must equal the ones the artwork code draws now.
        QCOMPARE(artwork::splash(), artwork::drawSplash());
        QCOMPARE(artwork::aboutBox(), artwork::drawAboutBox());
    }

    // Records every start-up step together with the splash's progress value at that moment, then
    // compares the whole sequence.
    void startUpCreatesTheWindowsInOrderBehindTheSplash()
    {
        QStringList steps;
        // The progress bar's value while a splash exists, or "-" when there is none.
        auto position = [] {
            return splash ? QString::number(splash->Progresso->value()) : QStringLiteral("-");
        };
        Environment env = withoutDevices();
        env.updateServer = QUrl(QStringLiteral("http://127.0.0.1:9")); // never reached: off line
        // Records when the on-line check runs. Answering false keeps start-up off line.
        env.connected = [&] {
            steps << QStringLiteral("on-line step @") + position();
            return false;
        };
        // The callback that createWindows reports each step through, given as its second argument.
        createWindows(env, [&](const QString& step) {
            steps << step + QStringLiteral(" @") + position();
            // Checks the splash right after it is shown: its fixed size, its frameless window, its
            // place at the screen's centre and its child geometries.
            if (step == QLatin1String("show splash")) {
                QCOMPARE(splash->size(), QSize(250, 198));
                QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
                QCOMPARE(splash->geometry().center(), splash->screen()->geometry().center());
                QCOMPARE(splash->Progresso->geometry(), QRect(8, 152, 233, 17));
                QCOMPARE(splash->Image1->geometry(), QRect(0, 0, 252, 201));
                QVERIFY(splash->isVisible());
            }
        });
        // The progress moves 25, 50, 75, 99, each move between repaints. The on-line check runs
        // after the main window is made and before the about box. The splash is destroyed at 99.
        const QStringList expected = {
            "show splash @0",        "repaint @0",       "progress 25 @25",  "repaint @25",
            "create Form1 @25",      "on-line step @25", "create sobre @25", "create impressao @25",
            "create frm_salvar @25", "repaint @25",      "progress 50 @50",  "repaint @50",
            "create frm_foto @50",   "repaint @50",      "progress 75 @75",  "repaint @75",
            "create Curriculo @75",  "repaint @75",      "progress 99 @99",  "destroy splash @99",
        };
        QCOMPARE(steps, expected);
        QVERIFY(!splash);
        // Start-up makes the main window but does not show it.
        QVERIFY(Form1 && !Form1->isVisible());
        const struct {
            QWidget* window;
            QString caption;
        } windows[] = {{Form1, "Sovranel 3.1 - Crie o seu currículo com facilidade!"},
                       {sobre, "Sovranel 3.1"},
                       {impressao, "Configure o estilo do seu Curriculo!"},
                       {frm_salvar, "Onde salvar o seu Curriculo?"},
                       {frm_foto, "Capturar Foto"}};
        // Each window's title. The about box uses just the application title.
        for (const auto& w : windows)
            QCOMPARE(w.window->windowTitle(), w.caption);
        QVERIFY(Curriculo);
        QVERIFY(m_dialogs->seen.isEmpty());
        destroyWindows();
        // destroyWindows resets every global window pointer to null.
        QVERIFY(!Form1 && !sobre && !impressao && !frm_salvar && !frm_foto && !Curriculo);
    }

    // Three steps made to throw, one per kind of window: the main window, the webcam window and
    // the report form.
    void startUpDestroysTheSplashWhenAStepFails_data()
    {
        QTest::addColumn<QString>("failingStep");
        QTest::newRow("the main window fails") << "create Form1";
        QTest::newRow("the webcam window fails") << "create frm_foto";
        QTest::newRow("the report form fails") << "create Curriculo";
    }
    // Whichever step throws, the exception leaves createWindows, and the splash is destroyed on
    // the way out.
    void startUpDestroysTheSplashWhenAStepFails()
    {
        QFETCH(QString, failingStep);
        QStringList steps;
        bool thrown = false;
        try {
            createWindows(withoutDevices(), [&](const QString& step) {
                steps << step;
                // Throws once the step named by the row is reached. The steps already run stay
                // recorded.
                if (step == failingStep)
                    throw std::runtime_error("falhou");
            });
        } catch (const std::runtime_error&) {
            thrown = true;
        }
        QVERIFY(thrown);
        // The last step reported is the splash's destruction, after the failing step.
        QCOMPARE(steps.last(), QStringLiteral("destroy splash"));
        QVERIFY(!splash);
        // Destroys whatever windows were made before the failure, so the next row starts clean.
        destroyWindows();
    }

    // createWindow must leave its pointer null when the window's constructor throws, even though
    // the constructor had already stored itself there.
    void aWindowThatFailsWhileBeingMadeLeavesNoDanglingInstance()
    {
        // Declared first so the static pointer can name the type before the class body uses that
        // pointer.
        struct Failing;
        // A function-local static, because a local class cannot have static data members.
        static Failing* instance = nullptr;
        struct Failing : QWidget {
            Failing()
            {
                // Stores itself before throwing, the way a window that registers itself early
                // would.
                instance = this;
                throw std::runtime_error("sem dispositivos");
            }
        };
        // The static keeps its value between runs, so it is reset first.
        instance = nullptr;
        // The exception must pass out of createWindow unchanged as std::runtime_error.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, createWindow<Failing>(instance));
        QCOMPARE(instance, nullptr);
    }

    // Showing the window brings PageControl1 back to its first page and leaves the inner
    // experience page where it was.
    void showingTheWindowBringsTheFirstPageToTheFront()
    {
        TForm1& f = form();
        f.PageControl1->setCurrentIndex(5);
        f.PageControl2->setCurrentIndex(3);
        f.show();
        QCOMPARE(f.PageControl1->currentWidget(), f.TabSheet1);
        QCOMPARE(f.PageControl2->currentIndex(), 3);
    }

    // For each window, whether it has the minimise button, the close button with the system menu,
    // and a fixed size.
    void windowsShowTheirOwnBorderIconsAndKeepTheirSize_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("minimise");
        QTest::addColumn<bool>("close"); // with the system menu
        QTest::addColumn<bool>("fixed");
        QTest::newRow("main window: minimise and close") << "Form1" << true << true << true;
        QTest::newRow("about box: close only") << "sobre" << false << true << true;
        QTest::newRow("style dialog: none") << "impressao" << false << false << true;
        QTest::newRow("webcam window: none") << "frm_foto" << false << false << true;
        // The save dialog is the only listed window whose size may change.
        QTest::newRow("save dialog: none, sizeable") << "frm_salvar" << false << false << false;
    }
    // Reads the flags and size limits that the native window carries after showing, since those
    // reach the window manager.
    void windowsShowTheirOwnBorderIconsAndKeepTheirSize()
    {
        QFETCH(QString, window);
        QFETCH(bool, minimise);
        QFETCH(bool, close);
        QFETCH(bool, fixed);
        // Builds all the global windows without capture devices and picks the one named by the
        // row.
        createWindows(withoutDevices());
        QWidget* const windows[] = {Form1, sobre, impressao, frm_foto, frm_salvar};
        QWidget* w = *std::find_if(std::begin(windows), std::end(windows),
                                   [&](QWidget* x) { return x->objectName() == window; });
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const Qt::WindowFlags flags = w->windowHandle()->flags();
        // No listed window may offer maximise or context help. All of them have a title bar.
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
        QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), minimise);
        QCOMPARE(bool(flags & Qt::WindowCloseButtonHint), close);
        // The close button and the system menu are expected together, both set or both clear.
        QCOMPARE(bool(flags & Qt::WindowSystemMenuHint), close);
        QVERIFY(flags & Qt::WindowTitleHint);
        // What the window system reads as "not resizable": the least and the largest size agree.
        const QSize least = w->windowHandle()->minimumSize();
        const QSize largest = w->windowHandle()->maximumSize();
        // A window counts as fixed when its least and largest sizes agree. A fixed window must
        // also be at exactly that size.
        QCOMPARE(least == largest, fixed);
        if (fixed)
            QCOMPARE(w->size(), least);
        w->hide();
        destroyWindows();
    }

    // Seven buttons times three keys: twenty-one rows.
    void enterAndSpacePressTheFocusedButtonOfTheMainWindow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        const struct {
            QString name;
            Qt::Key key;
        } keys[] = {{"Enter", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
        for (const QString button :
             {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6", "BitBtn7"})
            for (const auto& k : keys)
                QTest::newRow(qPrintable(button + QStringLiteral(", ") + k.name)) << button << int(k.key);
    }
    // Each of Return, keypad Enter and Space on a focused main-window button must give exactly one
    // click, with the focus kept.
    void enterAndSpacePressTheFocusedButtonOfTheMainWindow()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        TForm1& f = form();
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto* b = f.findChild<QPushButton*>(button);
        QVERIFY(b);
        // The press itself, not what the button then does (some open modal windows).
        b->disconnect(SIGNAL(clicked(bool)));
        QSignalSpy clicks(b, &QPushButton::clicked);
        // Walks up from the button. Where a page's grandparent is a QTabWidget (the parent is the
        // tab widget's internal stack), it selects that page, so the button is visible and can
        // take focus.
        for (QWidget* page = b->parentWidget(); page && page != &f; page = page->parentWidget())
            if (auto* pages = qobject_cast<QTabWidget*>(
                    page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr))
                pages->setCurrentWidget(page);
        b->setFocus(Qt::TabFocusReason);
        QVERIFY(b->hasFocus());
        // One key press. A second click, or none, fails the count.
        QTest::keyClick(b, Qt::Key(key));
        QCOMPARE(clicks.count(), 1);
        QVERIFY(b->hasFocus());
        QVERIFY(m_dialogs->seen.isEmpty());
    }

    // Return on the open button must reach the open dialog once. The hook answers in its place and
    // cancels.
    void enterOnAbrirAsksForTheFileToOpen()
    {
        // The whole way, through the open dialog's hook: Enter is a click.
        TForm1& f = form();
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        int asked = 0;
        ui::OpenFileDialog::setHook([&](const ui::OpenFileDialog& dialog) -> std::optional<QString> {
            ++asked;
            // QVERIFY returns void on failure, so it sits in a lambda called at once, since the
            // hook itself must return an optional. The check requires the dialog to list hidden
            // files.
            [&] { QVERIFY(dialog.listHiddenFiles); }();
            // No file chosen, as when the user cancels.
            return std::nullopt;
        });
        f.BitBtn7->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.BitBtn7, Qt::Key_Return);
        // The hook is removed before the count is checked, so a failing comparison leaves no hook
        // behind.
        ui::OpenFileDialog::setHook({});
        QCOMPARE(asked, 1);
    }

    // In the save dialog, Return on a folder opens it and presses neither button. Return on a
    // focused button presses that button.
    void enterOnAFolderOfTheSaveDialogOpensItAndPressesNoButton()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Curriculos")));
        Tfrm_salvar dialog;
        dialog.lista->setFolder(dir.path());
        QSignalSpy saved(dialog.BitBtn1, &QPushButton::clicked);
        QSignalSpy cancelled(dialog.BitBtn2, &QPushButton::clicked);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Neither button is the default button, so Return in the folder list triggers neither of
        // them.
        QVERIFY(!dialog.BitBtn1->isDefault() && !dialog.BitBtn2->isDefault());

        const QList<QListWidgetItem*> found =
            dialog.lista->findItems(QStringLiteral("Curriculos"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        dialog.lista->setFocus(Qt::TabFocusReason);
        dialog.lista->setCurrentItem(found.first());
        // Return on the selected subfolder must open it: the list's folder becomes that subfolder.
        QTest::keyClick(dialog.lista, Qt::Key_Return);
        QCOMPARE(QDir(dialog.lista->folder()).dirName(), QStringLiteral("Curriculos"));
        QCOMPARE(saved.count(), 0);
        QCOMPARE(cancelled.count(), 0);
        QVERIFY(dialog.isVisible());

        // Enter on a focused button presses that one.
        dialog.BitBtn2->setFocus(Qt::TabFocusReason);
        // Return on the focused cancel button clicks it and hides the dialog, without saving.
        QTest::keyClick(dialog.BitBtn2, Qt::Key_Return);
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(saved.count(), 0);
        QVERIFY(!dialog.isVisible());
    }

    // A one-line and a four-line page, set as HTML.
    void theBannerPageLiesInsideThePanel_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("one line") << "BANNER OK";
        QTest::newRow("four lines") << "Linha um do anúncio<br>Linha dois<br>Linha três<br>Linha quatro";
    }
    // The banner's visible text area must lie inside its panel, hold the page's width and full
    // height, and stay unscrolled.
    void theBannerPageLiesInsideThePanel()
    {
        QFETCH(QString, page);
        TForm1& f = form();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        net::WebView* view = f.propagandas;
        view->setVisible(true);
        view->setHtml(page);
        // Loading a page does not move or resize the view.
        QCOMPARE(view->geometry(), QRect(-13, -18, 527, 100));
        // The panel's own rectangle, with its origin at 0,0, so the content box is compared in the
        // same coordinates.
        const QRect panel(QPoint(0, 0), f.painel_browser->size());
        // The content box: the view's viewport less the page's own margin, in the panel's terms.
        const qreal margin = view->document()->documentMargin();
        // The viewport's top-left corner mapped into the panel's coordinates, since the view
        // itself starts above and left of the panel.
        const QRect viewport(view->viewport()->mapTo(f.painel_browser, QPoint(0, 0)),
                             view->viewport()->size());
        // Shrinks the viewport by the document's margin on all four sides.
        const QRect content = viewport.adjusted(int(margin), int(margin), -int(margin), -int(margin));
        QVERIFY2(panel.contains(content), qPrintable(QStringLiteral("content %1,%2 %3x%4 outside the panel")
                                                         .arg(content.x())
                                                         .arg(content.y())
                                                         .arg(content.width())
                                                         .arg(content.height())));
        // The page is laid out in that width, and its lines all fit in the height that shows.
        QVERIFY(view->document()->idealWidth() <= content.width());
        // The document's laid-out height must fit the viewport height. Otherwise lines would be
        // hidden or need scrolling.
        QVERIFY2(view->document()->size().height() <= viewport.height(),
                 qPrintable(QString::number(view->document()->size().height())));
        // The view must not have scrolled.
        QCOMPARE(view->verticalScrollBar()->value(), 0);
    }
};

// Creates the program's own application object before any test, so the form and the
// application-wide settings exist while the tests run.
int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    TestMainWindow test;
    // qExec runs the private slots in the order they are declared and returns the number of failed
    // tests.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
