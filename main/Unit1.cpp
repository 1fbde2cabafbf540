/*
 * Builds the résumé entry window and connects its commands. Most fields come from static tables of
 * FieldRow, each pointing at a member. makeFields walks a table, makes the widget type that the
 * member's type fixes, then names, places and labels it and records it in m_entries with its
 * EntryKind. The constructor runs buildForm, buildMenu, the size lock, wireEvents, the form
 * binding and FormCreate in that order, because the wiring needs every widget and menu action to
 * exist. A one-second timer rewrites the status bar's greeting unless a held notice is still
 * within its span.
 */
#include "Unit1.h"

#include "FieldLimits.h"
#include "FormBinding.h"
#include "ProgramSkin.h"
#include "Unit5.h"
#include "Unit7.h"

#include "net/Remote.h"
#include "net/WebView.h"
#include "spell/SpellChecker.h"
#include "ui/Application.h"
#include "ui/CaptionLabel.h"
#include "ui/DateField.h"
#include "ui/FieldLeaving.h"
#include "ui/Glyphs.h"
#include "ui/ListField.h"
#include "ui/Look.h"
#include "ui/OpenFileDialog.h"
#include "ui/PhoneEdit.h"
#include "ui/PictureBox.h"
#include "ui/SentenceBox.h"
#include "ui/Skin.h"
#include "ui/SpellMarks.h"
#include "ui/StatusBar.h"
#include "ui/TextLimit.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>

#include <type_traits>
#include <variant>

// Set by the constructor and cleared by the destructor only while it still points at that window.
TForm1* Form1 = nullptr;

namespace {

// Pixel heights shared by every table field and every check box of the form.
constexpr int kFieldHeight = 21;
constexpr int kCheckHeight = 17;

// Where a table row's field is kept: the member's type says which kind of field it is made as,
// so a row pointing at a member of another kind does not compile.
template <class Owner>
using FieldTarget = std::variant<QLineEdit * Owner::*, ui::PhoneEdit * Owner::*, ui::DateField * Owner::*,
                                 ui::ListField * Owner::*>;

// One entry field of a page: its label above it and the field itself.
template <class Owner> struct FieldRow {
    const char* name; // "%1" stands for the page number on the repeated pages
    FieldTarget<Owner> target;
    const char* label;
    // labelAt and fieldAt are positions in the parent widget's coordinates. width is the field's
    // width; its height is always kFieldHeight.
    QPoint labelAt;
    QPoint fieldAt;
    int width;
    const char* hint;
    // Used only when the target is a list field; the other kinds ignore it.
    QStringList items = {};
};

const QStringList& states()
{
    // The items of the edt_uf list, in the order the list offers them. The list is built on first
    // call and shared afterwards.
    static const QStringList s = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                  "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                  "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return s;
}

// "Dados Principais", before and after the address group.
const std::vector<FieldRow<TForm1>>& personalRows()
{
    // Each table is built once, on first call. Row order is creation order, and that sets the
    // fields' default tab order within their parent.
    static const std::vector<FieldRow<TForm1>> rows = {
        {"edt_nome",
         &TForm1::edt_nome,
         "Digite o seu nome:",
         {8, 8},
         {8, 24},
         465,
         "Digite o seu nome completo"},
        {"edt_nasc", &TForm1::edt_nasc, "Nascimento", {8, 51}, {8, 64}, 86, "Data do seu nascimento"},
        {"edt_sexo",
         &TForm1::edt_sexo,
         "Sexo",
         {104, 51},
         {104, 64},
         89,
         "Escolha o seu sexo",
         {"Masculino", "Feminino"}},
        {"edt_ec",
         &TForm1::edt_ec,
         "Estado Civil",
         {200, 51},
         {200, 64},
         97,
         "Escolha o seu estado civil",
         {"Solteiro", "Casado", "Divorciado", "Viúvo"}},
        {"edt_tel1",
         &TForm1::edt_tel1,
         "Telefone 1",
         {304, 51},
         {304, 64},
         79,
         "Digite o seu telefone principal"},
        {"edt_tel2", &TForm1::edt_tel2, "Telefone 2", {392, 51}, {392, 64}, 79, "Digite outro telefone"},
    };
    return rows;
}

// Kept apart from personalRows so these two fields are made after the address group and come after
// it in tab order.
const std::vector<FieldRow<TForm1>>& personalRowsAfterAddress()
{
    static const std::vector<FieldRow<TForm1>> rows = {
        {"edt_natural",
         &TForm1::edt_natural,
         "Sua naturalidade",
         {8, 95},
         {8, 109},
         185,
         "Digite a sua naturalidade"},
        {"edt_email", &TForm1::edt_email, "Seu e-mail", {200, 95}, {200, 109}, 273, "Digite o seu email "},
    };
    return rows;
}

const std::vector<FieldRow<TForm1>>& addressRows()
{
    static const std::vector<FieldRow<TForm1>> rows = {
        {"edt_rua",
         &TForm1::edt_rua,
         "Nome da rua",
         {8, 24},
         {8, 40},
         361,
         "Digite o nome da rua que você mora"},
        {"edt_numero",
         &TForm1::edt_numero,
         "Número",
         {376, 24},
         {376, 40},
         81,
         "Digite o numero da sua casa"},
        {"edt_complemento",
         &TForm1::edt_complemento,
         "Complemento (não é necessário)",
         {8, 66},
         {8, 80},
         217,
         "casa, sobrado, apartamento e etc."},
        {"edt_bairro", &TForm1::edt_bairro, "Bairro", {235, 66}, {232, 80}, 225, "Digite o seu bairro"},
        {"edt_cidade", &TForm1::edt_cidade, "Cidade", {8, 106}, {8, 120}, 217, "Digite o nome da cidade"},
        {"edt_uf",
         &TForm1::edt_uf,
         "U.F.",
         {232, 106},
         {232, 120},
         57,
         "Escolha a sigla do seu estado.",
         states()},
    };
    return rows;
}

const std::vector<FieldRow<ExperiencePage>>& experienceRows()
{
    // Each name carries %1, which makeFields fills with the page number, so the fields on each of
    // the five pages get their own object names.
    static const std::vector<FieldRow<ExperiencePage>> rows = {
        {"edt_exnome%1",
         &ExperiencePage::edt_exnome,
         "Nome da Empresa",
         {8, 24},
         {8, 40},
         457,
         "Coloque o nome da empresa que você trabalhou."},
        {"edt_excargo%1",
         &ExperiencePage::edt_excargo,
         "Cargo que Ocupava / Função que exercia",
         {8, 72},
         {8, 88},
         457,
         "DIgite a função que você excercia."},
        {"edt_exobs%1",
         &ExperiencePage::edt_exobs,
         "Observações (Tipo da contratação, Motivo da demissão e etc.).",
         {8, 120},
         {8, 136},
         457,
         "Escreva alguma observação que você que você considera importante."},
        {"edt_exentrada%1",
         &ExperiencePage::edt_exentrada,
         "Admissão (entrada)",
         {8, 168},
         {8, 184},
         97,
         "Coloque a data que você começou a trabalhar na empresa."},
        {"edt_exsaida%1",
         &ExperiencePage::edt_exsaida,
         "Demissão (saída)",
         {128, 168},
         {128, 184},
         97,
         "Data que você saiu da empresa."},
        {"edt_extelefone%1",
         &ExperiencePage::edt_extelefone,
         "Telefone da Empresa",
         {360, 168},
         {360, 184},
         105,
         "Telefone da empresa."},
    };
    return rows;
}

const std::vector<FieldRow<TForm1>>& schoolingRows()
{
    // edt_escola has an empty hint, so both its tooltip and its accessible description stay empty.
    static const std::vector<FieldRow<TForm1>> rows = {
        {"edt_escolaridade",
         &TForm1::edt_escolaridade,
         "Escolaridade",
         {16, 16},
         {16, 34},
         145,
         "Escolha o nível de escolaridade que você possui.",
         {"1º Grau Incompleto", "1º Grau Completo", "2º Grau Incompleto", "2º Grau Completo",
          "3º Grau Incompleto", "3º Grau Completo", "Formação Superior"}},
        {"edt_curso",
         &TForm1::edt_curso,
         "Descrição do Curso (Exemplo: Engenharia Civil)",
         {16, 64},
         {16, 80},
         457,
         "Se for ensino superior, digite a descrição do seu curso, ou deixe em branco."},
        {"edt_escola",
         &TForm1::edt_escola,
         "Nome da Escola / Instituto ou Faculdade",
         {16, 112},
         {16, 128},
         457,
         ""},
    };
    return rows;
}

const std::vector<FieldRow<CoursePage>>& courseRows()
{
    static const std::vector<FieldRow<CoursePage>> rows = {
        {"edt_cucurso%1",
         &CoursePage::edt_cucurso,
         "Descrição do Curso",
         {8, 16},
         {8, 32},
         441,
         "Digite a descrição do curso que você fez."},
        {"edt_cuobs%1",
         &CoursePage::edt_cuobs,
         "Observações",
         {8, 64},
         {8, 80},
         441,
         "escreva aqui se houver alguma observação"},
        {"edt_cuescola%1",
         &CoursePage::edt_cuescola,
         "Nome da Escola / Instituto",
         {8, 112},
         {8, 128},
         441,
         "Digite o nome da escola ou instituto que você conclui ou esta concluindo o curso."},
        {"edt_cuduracao%1",
         &CoursePage::edt_cuduracao,
         "Duração do Curso",
         {8, 160},
         {8, 176},
         145,
         "Quanto tempo dura o curso.",
         {"1 Mes", "2 Meses", "3 Meses", "4 Meses", "5 Meses", "6 Meses", "1 Ano", "1 Ano e Meio", "2 Anos",
          "2 Anos e Meio", "3 Anos"}},
    };
    return rows;
}

const std::vector<FieldRow<TForm1>>& informationRows()
{
    static const std::vector<FieldRow<TForm1>> rows = {
        {"edt_rg", &TForm1::edt_rg, "R.G.", {24, 48}, {24, 64}, 193, "Digite o número do seu RG"},
        {"edt_cpf", &TForm1::edt_cpf, "C.P.F.", {256, 48}, {256, 64}, 193, "Número do seu CPF"},
        {"edt_cp",
         &TForm1::edt_cp,
         "Nº da Carteira Profissional",
         {24, 104},
         {24, 120},
         193,
         "Coloque aqui o numero de sua carteria de trabalho."},
        {"edt_te",
         &TForm1::edt_te,
         "Título Eleitoral",
         {256, 104},
         {256, 120},
         193,
         "Numero do seu titulo eleitoral."},
        {"edt_cargo",
         &TForm1::edt_cargo,
         "Cargo Pretendido (ou a combinar)",
         {24, 160},
         {24, 176},
         433,
         "Caso deseje um cargo específico."},
        {"edt_salario",
         &TForm1::edt_salario,
         "Salário Pretendido (ou a combinar)",
         {24, 216},
         {24, 232},
         169,
         "Caso queira estipular o valor mínimo do salário."},
    };
    return rows;
}

// The closing-sentence options.
struct SentenceRow {
    const char* name;
    QString caption;
    int y;
    int width;
    // When true, the option gets its own font in place of the window's.
    bool arial;
    // Member pointer into TForm1; the loop in buildSentencePage stores the new check box through
    // it.
    QCheckBox* TForm1::*box;
};

// Reads the literal as UTF-8 and wraps it in double quotes to make the option's caption.
QString quoted(const char* sentence) { return QStringLiteral("\"%1\"").arg(QString::fromUtf8(sentence)); }

QLabel* makeLabel(QWidget* parent, const QString& text, QPoint at)
{
    // Only the position is set; the label's size is left to the label itself.
    auto* label = new ui::CaptionLabel(text, parent);
    label->move(at);
    return label;
}

// A new, empty field of the widget type `Field`, with the kind the form knows it by.
template <class Field> std::pair<Field*, EntryKind> newField(QWidget* parent, const QStringList& items)
{
    // The branch is chosen at compile time by the member's type. Only plain text lines get the
    // character limit, taken from EntryKind::Text; phone and date fields take no limit here.
    if constexpr (std::is_same_v<Field, QLineEdit>) {
        auto* line = new QLineEdit(parent);
        ui::limitCharacters(line, fieldMaxLength(EntryKind::Text));
        return {line, EntryKind::Text};
    } else if constexpr (std::is_same_v<Field, ui::PhoneEdit>) {
        return {new ui::PhoneEdit(parent), EntryKind::Phone};
    } else if constexpr (std::is_same_v<Field, ui::DateField>) {
        return {new ui::DateField(parent), EntryKind::Date};
    } else {
        // Any Field type other than the four alternatives of FieldTarget fails to compile here.
        static_assert(std::is_same_v<Field, ui::ListField>);
        auto* list = new ui::ListField(parent);
        list->setItems(items);
        return {list, EntryKind::List};
    }
}

// Makes the fields of a table inside `parent` into their members of `owner`, registers them and
// sets their labels and hints. `page` numbers the names of the repeated pages (0: none).
template <class Owner>
void makeFields(QWidget* parent, const std::vector<FieldRow<Owner>>& rows, Owner& owner, int page,
                std::vector<EntryControl>& entries)
{
    for (const FieldRow<Owner>& row : rows) {
        // The visitor gets the member pointer itself. Dereferencing it on owner yields a reference
        // to a pointer, from which Field is stripped to the widget type.
        std::visit(
            [&](auto target) {
                using Field = std::remove_pointer_t<std::remove_reference_t<decltype(owner.*target)>>;
                const auto [w, kind] = newField<Field>(parent, row.items);
                // With page 0 the name is used as written. With page 3, "edt_exnome%1" becomes
                // "edt_exnome3".
                w->setObjectName(page > 0 ? QString::fromLatin1(row.name).arg(page)
                                          : QString::fromLatin1(row.name));
                w->setGeometry(row.fieldAt.x(), row.fieldAt.y(), row.width, kFieldHeight);
                w->setToolTip(QString::fromUtf8(row.hint));
                // The label names its field for screen readers; the hint describes it.
                makeLabel(parent, QString::fromUtf8(row.label), row.labelAt)->setBuddy(w);
                w->setAccessibleDescription(w->toolTip());
                // Registered in table order, before it is stored in its member, so m_entries
                // follows the order in which the pages are built.
                entries.push_back({w, kind});
                owner.*target = w;
            },
            row.target);
    }
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                        const QIcon& glyph, int glyphSize, const char* hint)
{
    // A thin wrapper that only converts the hint from UTF-8 before passing everything on.
    return ui::makeButton(parent, name, caption, place, glyph, glyphSize, QString::fromUtf8(hint));
}

QWidget* makePage(QTabWidget* pages, const char* name, const QString& caption)
{
    // Made without a parent; addTab reparents the page to the tab widget, which then owns it.
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    pages->addTab(page, caption);
    return page;
}

} // namespace

TForm1::TForm1(const Environment& env, QWidget* parent) : QMainWindow(parent), m_env(env)
{
    // Set before anything is built, so code that runs during construction, FormCreate included,
    // already finds the window through Form1.
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    buildForm();
    buildMenu();
    // Not resizable: the window keeps the size of its menu and client area (the least and the
    // largest size agree, which tells the window manager), so it cannot be maximised either.
    // The layout takes that size when the window is first shown or centred; a program that
    // only prints (the command-line tool) never polishes the window's controls.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    wireEvents();
    // The binding is made only after every field and connection exists.
    m_formData = new FormBinding(*this);
    // FormCreate runs guarded, so a failure in it does not abort construction.
    ui::guarded([this] { FormCreate(); });
}

TForm1::~TForm1()
{
    // The file dialogs are descriptions, not widgets: no parent frees them.
    delete OpenPictureDialog1;
    delete OpenDialog1;
    // Cleared only when this is the registered window, so destroying some other instance leaves
    // the global alone.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::buildForm()
{
    setWindowTitle(QStringLiteral("Sovranel 3.1 - Crie o seu currículo com facilidade!"));
    // There is no maximise hint among the flags, which matches the fixed size set in the
    // constructor.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QFont windowFont = ui::formFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    setFont(windowFont);
    // The skin first, so that every control is measured and drawn in it from the start.
    ui::applySkin(this, programSkin());

    // The positions are fixed and used by the buttons and menus below: 0 open, 1 preview, 2 save,
    // 3 new, 4 internet.
    imagens = {ui::themeIcon("folder-open", QStyle::SP_DirOpenIcon),
               ui::themeIcon("document-print-preview", QStyle::SP_FileDialogContentsView),
               ui::floppyGlyph(), // the desktop's "save" picture may be anything, a download arrow even
               ui::themeIcon("document-new", QStyle::SP_FileIcon),
               ui::themeIcon("applications-internet", QStyle::SP_DriveNetIcon)};

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // The fixed client size, together with the layout's fixed-size constraint, fixes the size of
    // the whole window.
    client->setFixedSize(506, 443);
    setCentralWidget(client);

    PageControl1 = new QTabWidget(client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(4, 4, 498, 325);
    PageControl1->tabBar()->setCursor(Qt::PointingHandCursor);
    PageControl1->setUsesScrollButtons(false);

    // The call order is the tab order of the pages; FormShow returns to the first page.
    buildPersonalPage();
    buildExperiencePages();
    buildSchoolingPage();
    buildCoursePages();
    buildPhotoPage();
    buildInformationPage();
    buildSentencePage();
    buildButtons(client);
    buildFooter(client);

    // The timer is only made here. Its timeout is connected in wireEvents, and it starts at the
    // end of this method.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    OpenPictureDialog1 = new ui::OpenFileDialog;
    OpenPictureDialog1->title = QStringLiteral("Escolha uma Foto para o seu Curriculo!");
    OpenPictureDialog1->filter = QStringLiteral(
        "All (*.jpg;*.jpeg;*.png;*.bmp;*.webp)|*.jpg;*.jpeg;*.png;*.bmp;*.webp|JPEG Image File (*.jpg)|*.jpg|"
        "JPEG Image File (*.jpeg)|*.jpeg|PNG Image File (*.png)|*.png|Bitmaps (*.bmp)|*.bmp|"
        "WebP Image File (*.webp)|*.webp");
    OpenDialog1 = new ui::OpenFileDialog;
    OpenDialog1->filter = QStringLiteral("Curriculo (*.qrp)|*.qrp");
    OpenDialog1->listHiddenFiles = true; // a résumé saved with an empty name is ".QRP"

    PageControl1->setCurrentIndex(0);

    // The sentences fitted in the skin's spacing, and the balloon hints' own timing as the
    // window loads them.
    for (QCheckBox* sentence : {frase1, frase2, frase3})
        ui::fitCaption(sentence);
    // FormCreate, which runs later in the constructor, sets the hint pause again, to 1, so that
    // later value is the one in force.
    ui::Application::setHintPause(500);
    ui::Application::setHintHidePause(3000);
    Timer1->start();
}

// "Dados Principais": the person, the address group, birthplace and e-mail.
void TForm1::buildPersonalPage()
{
    TabSheet1 = makePage(PageControl1, "TabSheet1", QStringLiteral("Dados Principais"));
    makeFields(TabSheet1, personalRows(), *this, 0, m_entries);
    // The birth date starts at a fixed date instead of whatever the field would hold by default.
    edt_nasc->setDate(QDate(1985, 1, 1));

    GroupBox1 = new QGroupBox(QStringLiteral("Informe o seu endereço"), TabSheet1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(5, 136, 465, 153);
    makeFields(GroupBox1, addressRows(), *this, 0, m_entries);

    makeFields(TabSheet1, personalRowsAfterAddress(), *this, 0, m_entries);
}

// "Experiências Profissionais": five pages of the same fields.
void TForm1::buildExperiencePages()
{
    TabSheet2 = makePage(PageControl1, "TabSheet2", QStringLiteral("Experiências Profissionais"));
    PageControl2 = new QTabWidget(TabSheet2);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->setGeometry(5, 16, 481, 249);
    // n runs from 1 to 5, and experiencias[n - 1] holds page n. Tab names continue from TabSheet3,
    // so page 1 is TabSheet3 and page 5 is TabSheet7.
    for (int n = 1; n <= 5; ++n) {
        ExperiencePage& e = experiencias[size_t(n - 1)];
        e.TabSheet = makePage(PageControl2, QStringLiteral("TabSheet%1").arg(n + 2).toLatin1().constData(),
                              QStringLiteral("%1ª Experiência").arg(n));
        makeFields(e.TabSheet, experienceRows(), e, n, m_entries);
        e.edt_exentrada->setDate(QDate(2009, 5, 24));
        e.edt_exsaida->setDate(QDate(2009, 5, 24));
        // The exit date starts disabled; informar_saidaClick(n), connected to this page's check
        // box, reacts to the tick.
        e.edt_exsaida->setEnabled(false);
        e.edt_extelefone->setUpperCase(true);
        e.informar_saida = new QCheckBox(QStringLiteral("Informar saída"), e.TabSheet);
        // Page 1's check box has no number suffix, unlike its fields, which are named edt_exnome1
        // and so on.
        e.informar_saida->setObjectName(n == 1 ? QStringLiteral("informar_saida")
                                               : QStringLiteral("informar_saida%1").arg(n));
        // Page 1's check box is wider than those of the other four pages.
        e.informar_saida->setGeometry(237, 185, n == 1 ? 113 : 97, kCheckHeight);
        e.informar_saida->setToolTip(QStringLiteral("Informa e habilita a data de saída"));
    }
}

// "Escolaridade".
void TForm1::buildSchoolingPage()
{
    TabSheet8 = makePage(PageControl1, "TabSheet8", QStringLiteral("Escolaridade"));
    makeFields(TabSheet8, schoolingRows(), *this, 0, m_entries);
    // The list stands at the top but comes last in the tab order.
    setTabOrder(edt_curso, edt_escola);
    // Together with the call above, this moves the list after edt_escola in the tab order.
    setTabOrder(edt_escola, edt_escolaridade);
}

// "Cursos": five pages of the same fields.
void TForm1::buildCoursePages()
{
    TabSheet9 = makePage(PageControl1, "TabSheet9", QStringLiteral("Cursos"));
    PageControl3 = new QTabWidget(TabSheet9);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    PageControl3->setGeometry(11, 16, 465, 273);
    // Course pages are named TabSheet10 to TabSheet14, continuing the numbering after TabSheet9.
    for (int n = 1; n <= 5; ++n) {
        CoursePage& c = cursos[size_t(n - 1)];
        c.TabSheet = makePage(PageControl3, QStringLiteral("TabSheet%1").arg(n + 9).toLatin1().constData(),
                              QStringLiteral("%1º Curso").arg(n));
        makeFields(c.TabSheet, courseRows(), c, n, m_entries);
    }
}

// "Foto": the picture and its three buttons.
void TForm1::buildPhotoPage()
{
    TabSheet15 = makePage(PageControl1, "TabSheet15", QStringLiteral("Foto"));
    QLabel* photoNote = makeLabel(
        TabSheet15, QStringLiteral("Tire uma foto ou procure uma que já existe! (Não é Obrigatório)"),
        {101, 8});
    Image1 = new ui::PictureBox(TabSheet15);
    photoNote->setBuddy(Image1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(133, 24, 225, 209);
    Bevel1 = new QFrame(TabSheet15);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The bevel covers exactly the picture's rectangle. Being made later it lies on top, so it
    // passes mouse events through to the picture underneath.
    Bevel1->setGeometry(133, 24, 225, 209);
    Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents);
    BitBtn1 = makeButton(TabSheet15, "BitBtn1", QStringLiteral("Usar a WebCam"), {48, 248, 132, 33},
                         ui::themeIcon("camera-web", QStyle::SP_ComputerIcon), 24,
                         "Clique aqui para tirar uma foto usando a Web Cam.");
    BitBtn2 = makeButton(TabSheet15, "BitBtn2", QStringLiteral("Procurar uma Foto"), {189, 248, 132, 33},
                         ui::themeIcon("folder-pictures", QStyle::SP_DirOpenIcon), 24,
                         "Clique aqui para procurar uma foto que esta no computador ou pen drive.");
    BitBtn5 =
        makeButton(TabSheet15, "BitBtn5", QStringLiteral("Excluir Foto"), {328, 248, 132, 33},
                   ui::themeIcon("user-trash", QStyle::SP_TrashIcon), 24, "Clique aqui para remover a foto.");
}

// "Informações": documents and the job wanted.
void TForm1::buildInformationPage()
{
    TabSheet16 = makePage(PageControl1, "TabSheet16", QStringLiteral("Informações"));
    QLabel* note = makeLabel(
        TabSheet16, QStringLiteral("Para algumas empresas, essas informações são necessárias."), {88, 24});
    // The note's own font is copied and only underlining is added.
    QFont u = note->font();
    u.setUnderline(true);
    note->setFont(u);
    makeFields(TabSheet16, informationRows(), *this, 0, m_entries);
}

// "Frase": the closing sentence, chosen or typed.
void TForm1::buildSentencePage()
{
    TabSheet17 = makePage(PageControl1, "TabSheet17", QStringLiteral("Frase"));
    QLabel* note =
        makeLabel(TabSheet17,
                  QStringLiteral(
                      "Escolha ou digite uma frase para complementar o seu curriculo. (Não é obrigatório). "),
                  {47, 36});
    QFont u = note->font();
    u.setUnderline(true);
    note->setFont(u);
    // The options stand 32 pixels apart, from y 89 to 185. The fourth keeps the window's font and
    // introduces the box below it.
    const SentenceRow sentences[] = {
        {"frase1", quoted("Coloco-me à disposição para uma entrevista ou possível contratação."), 89, 457,
         true, &TForm1::frase1},
        {"frase2", quoted("Busco novas experiências e conhecimentos para ser um profissional qualificado."),
         121, 449, true, &TForm1::frase2},
        {"frase3",
         quoted("Buscarei contribuir com o meu conhecimento e experiência para o crescimento da empresa."),
         153, 468, true, &TForm1::frase3},
        {"frase4", QStringLiteral("Usar a frase que eu escrever abaixo:"), 185, 273, false, &TForm1::frase4},
    };
    for (const SentenceRow& s : sentences) {
        auto* box = new QCheckBox(s.caption, TabSheet17);
        box->setObjectName(QString::fromLatin1(s.name));
        box->setGeometry(16, s.y, s.width, kCheckHeight);
        box->setCursor(Qt::PointingHandCursor);
        if (s.arial) {
            QFont arial = ui::formFont(QStringLiteral("Arial"));
            arial.setPointSize(8);
            box->setFont(arial);
        }
        // Stores the box through its member pointer, so frase1 to frase4 are all set once the loop
        // ends.
        this->*s.box = box;
    }
    frase = new ui::SentenceBox(TabSheet17);
    frase->setObjectName(QStringLiteral("frase"));
    frase->setGeometry(35, 204, 441, 53);
    // Unlike the table fields, the sentence box takes the limit for EntryKind::Sentence.
    frase->setMaxLength(fieldMaxLength(EntryKind::Sentence));
    // The box starts disabled; frase4Click, connected to the fourth option's toggle, reacts to
    // that option.
    frase->setEnabled(false);
    // The option above the box is what a sighted user reads as its label.
    frase->setAccessibleName(frase4->text());
    m_entries.push_back({frase, EntryKind::Sentence});
    // Puts the box between the third and fourth options in the tab order, though it sits below the
    // fourth on screen.
    setTabOrder(frase3, frase);
    setTabOrder(frase, frase4);
}

// The buttons below the pages, made in their tab order.
void TForm1::buildButtons(QWidget* client)
{
    // The buttons are made from right to left on screen, so tabbing goes from generating to
    // opening.
    BitBtn3 = makeButton(client, "BitBtn3", QStringLiteral("Gerar Curriculo!"), {381, 333, 121, 22},
                         imagens[1], 16, "Gera o seu currículo para ser impresso.");
    BitBtn4 = makeButton(client, "BitBtn4", QStringLiteral("Limpar Campos"), {257, 333, 120, 22}, imagens[3],
                         16, "Limpa todos os campos preenchidos.");
    BitBtn6 = makeButton(client, "BitBtn6", QStringLiteral("Salvar (QRP)"), {132, 333, 121, 22}, imagens[2],
                         16, "Salva o Curriculo pronto para ser impresso.");
    BitBtn7 = makeButton(client, "BitBtn7", QStringLiteral("Abrir (QRP)"), {5, 333, 124, 22}, imagens[0], 16,
                         "Abre um Currículo já gerado pelo Sovranel 3.0");
}

// The banner, the status bar and the progress bar under the buttons.
void TForm1::buildFooter(QWidget* client)
{
    // Banner area: the browser is larger than its panel, which crops its frame and scroll bars.
    painel_browser = new QFrame(client);
    painel_browser->setObjectName(QStringLiteral("painel_browser"));
    painel_browser->setFrameShape(QFrame::NoFrame);
    painel_browser->setGeometry(6, 359, 493, 61);
    // The banner browser stays hidden until the on-line step loads a page into it.
    propagandas = new net::WebView(&net::remote::fetcher(), painel_browser);
    propagandas->setObjectName(QStringLiteral("propagandas"));
    propagandas->setGeometry(-13, -18, 527, 100);
    // Only the frame and the scroll bars are cropped: the page lies within the part of the
    // view that the panel shows.
    propagandas->setContentMargins({13, 18, 527 - 13 - 493, 100 - 18 - 61});
    propagandas->document()->setDocumentMargin(2); // four lines of text fit the 61 pixels
    propagandas->setToolTip(QStringLiteral("Região reservada para navegação com acesso à internet."));
    propagandas->setVisible(false);

    StatusBar1 = new ui::StatusBar({300, 40}, client);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // The status bar takes the client's bottom 23 pixels, from y 420 to 443. The progress bar at y
    // 422, height 19, lies over its right part from x 302.
    StatusBar1->setGeometry(0, 443 - 23, 506, 23);

    Progresso = new QProgressBar(client);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setGeometry(302, 422, 200, 19);
    // Hidden at first and ranged 0 to 100, so callers set a percentage.
    Progresso->setRange(0, 100);
    Progresso->setValue(0);
    Progresso->setTextVisible(false);
    Progresso->setVisible(false);
}

void TForm1::buildMenu()
{
    // Takes the window's own menu bar, which menuBar creates on first use.
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The menu bar in the desktop's menu font, as menus are, not in the form's.
    MainMenu1->setFont(QApplication::font(MainMenu1));
    Curriculo1 = MainMenu1->addMenu(QStringLiteral("Curriculo"));
    Curriculo1->setObjectName(QStringLiteral("Curriculo1"));
    auto item = [](QMenu* menu, const char* name, const QString& caption, const QIcon& icon) {
        QAction* a = menu->addAction(icon, caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    GerarCurrculo1 = item(Curriculo1, "GerarCurrculo1", QStringLiteral("Gerar Currículo!"), imagens[1]);
    LimparCampos1 = item(Curriculo1, "LimparCampos1", QStringLiteral("Limpar Campos"), imagens[3]);
    N1 = Curriculo1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    N2 = item(Curriculo1, "N2", QStringLiteral("Salvar Currículo (QRP)"), imagens[2]);
    N3 = Curriculo1->addSeparator();
    N3->setObjectName(QStringLiteral("N3"));
    AbrirCurrculo1 = item(Curriculo1, "AbrirCurrculo1", QStringLiteral("Abrir Currículo (QRP)"), imagens[0]);
    N4 = Curriculo1->addSeparator();
    N4->setObjectName(QStringLiteral("N4"));
    NovoCurrculo1 = item(Curriculo1, "NovoCurrculo1", QStringLiteral("Novo Currículo"), imagens[3]);
    NovoCurrculo1->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    SalvarDados1 = item(Curriculo1, "SalvarDados1", QStringLiteral("Salvar Dados do Currículo…"), imagens[2]);
    SalvarDados1->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    AbrirDados1 = item(Curriculo1, "AbrirDados1", QStringLiteral("Abrir Dados do Currículo…"), imagens[0]);
    AbrirDados1->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    N5 = Curriculo1->addSeparator();
    N5->setObjectName(QStringLiteral("N5"));
    ExportarJSON1 = item(Curriculo1, "ExportarJSON1", QStringLiteral("Exportar JSON Resume…"), imagens[2]);
    ExportarJSON1->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    ImportarJSON1 = item(Curriculo1, "ImportarJSON1", QStringLiteral("Importar JSON Resume…"), imagens[0]);
    ImportarJSON1->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    N6 = Curriculo1->addSeparator();
    N6->setObjectName(QStringLiteral("N6"));
    VerificarOrtografia1 =
        item(Curriculo1, "VerificarOrtografia1", QStringLiteral("Verificar Ortografia"), {});
    VerificarOrtografia1->setCheckable(true);
    // Spell checking starts switched on.
    VerificarOrtografia1->setChecked(true);
    Atualizar1 = MainMenu1->addMenu(QStringLiteral("Atualizar"));
    Atualizar1->setObjectName(QStringLiteral("Atualizar1"));
    ProcurarAtualizaes1 =
        item(Atualizar1, "ProcurarAtualizaes1", QStringLiteral("Procurar Atualizações"), imagens[4]);
    // "Sobre" is a command of the menu bar itself.
    Sobre1 = MainMenu1->addAction(QStringLiteral("Sobre"));
    Sobre1->setObjectName(QStringLiteral("Sobre1"));
}

void TForm1::wireEvents()
{
    // Every handler runs guarded: a failure it throws ends in the standard error box.
    auto on = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
        // Wraps the handler so that anything it throws is caught by the guard.
        connect(sender, signal, this, ui::guard(this, handler));
    };
    // A command runs only when the field being typed in may be left (the menus and the
    // shortcuts leave the focus in it), so that a refused phone or date never goes into a
    // résumé, a report file or a dialog; the field keeps the focus and says why.
    auto command = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
        connect(sender, signal, this, ui::guard([this, handler] {
                    if (ui::mayRunCommand(this))
                        (this->*handler)();
                }));
    };
    // The timer connects through on, so it fires even while a field refuses to be left.
    on(Timer1, &QTimer::timeout, &TForm1::Timer1Timer);
    command(BitBtn3, &QPushButton::clicked, &TForm1::BitBtn3Click);
    command(GerarCurrculo1, &QAction::triggered, &TForm1::GerarCurrculo1Click);
    command(BitBtn4, &QPushButton::clicked, &TForm1::BitBtn4Click);
    command(LimparCampos1, &QAction::triggered, &TForm1::LimparCampos1Click);
    command(BitBtn6, &QPushButton::clicked, &TForm1::BitBtn6Click);
    command(N2, &QAction::triggered, &TForm1::N2Click);
    command(BitBtn7, &QPushButton::clicked, &TForm1::BitBtn7Click);
    command(AbrirCurrculo1, &QAction::triggered, &TForm1::AbrirCurrculo1Click);
    command(NovoCurrculo1, &QAction::triggered, &TForm1::NovoCurrculo1Click);
    // Saving the data keeps what was typed, refused or not, as the draft does.
    on(SalvarDados1, &QAction::triggered, &TForm1::SalvarDados1Click);
    command(AbrirDados1, &QAction::triggered, &TForm1::AbrirDados1Click);
    command(ExportarJSON1, &QAction::triggered, &TForm1::ExportarJSON1Click);
    command(ImportarJSON1, &QAction::triggered, &TForm1::ImportarJSON1Click);
    command(ProcurarAtualizaes1, &QAction::triggered, &TForm1::ProcurarAtualizaes1Click);
    command(Sobre1, &QAction::triggered, &TForm1::Sobre1Click);
    command(BitBtn1, &QPushButton::clicked, &TForm1::BitBtn1Click);
    command(BitBtn2, &QPushButton::clicked, &TForm1::BitBtn2Click);
    command(BitBtn5, &QPushButton::clicked, &TForm1::BitBtn5Click);
    // The options' handlers run on every change of the tick, the program's own included.
    on(frase1, &QCheckBox::toggled, &TForm1::frase1Click);
    on(frase2, &QCheckBox::toggled, &TForm1::frase2Click);
    on(frase3, &QCheckBox::toggled, &TForm1::frase3Click);
    on(frase4, &QCheckBox::toggled, &TForm1::frase4Click);
    // n is captured by value, so each closure passes its own page number, 1 to 5.
    for (int n = 1; n <= 5; ++n)
        connect(experiencias[size_t(n - 1)].informar_saida, &QCheckBox::toggled, this,
                ui::guard([this, n] { informar_saidaClick(n); }));
    wireNavigation();
    wireActions();
    wireSpelling();
}

void TForm1::FormCreate()
{
    ui::Application::setHintColor(QColor(0, 255, 255)); // clAqua
    // These replace the pauses that buildForm set earlier.
    ui::Application::setHintPause(1);
    ui::Application::setHintShortPause(1);
    // Runs during construction, before the window is shown.
    VerificarVersaoOnline();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The window system's own show events (a restore after minimising) are no new showing:
    // the user finds the page where they left it.
    if (!event->spontaneous())
        ui::guarded([this] { FormShow(); });
    // The dictionary takes a while: it loads once the window is on its way to the screen,
    // and nothing is underlined until then.
    if (!m_spellingStarted)
        QTimer::singleShot(0, this, ui::guard(this, &TForm1::startSpelling));
}

void TForm1::FormShow() { PageControl1->setCurrentWidget(TabSheet1); }

void TForm1::Timer1Timer()
{
    // The time comes from the environment given to the constructor.
    const QDateTime now = m_env.now();
    // A clock set back while a notice shows does not keep the notice up for as long.
    if (m_noticeUntil.isValid() && now >= m_noticeFrom && now < m_noticeUntil)
        return;
    const QTime t = now.time();
    QString greeting;
    // At exactly 12:00 the afternoon greeting applies, and from 18:00 the evening one.
    if (t < QTime(12, 0))
        greeting = QStringLiteral("  Bom dia! Hoje é ");
    else if (t < QTime(18, 0))
        greeting = QStringLiteral("  Boa tarde! Hoje é ");
    else
        greeting = QStringLiteral("  Boa noite! Hoje é ");
    // Day and month names follow the default locale.
    const QString date = QLocale().toString(now.date(), QStringLiteral("dddd', 'dd' de 'MMMM' de  'yyyy"));
    StatusBar1->setPanelText(0, greeting + date);
}

void TForm1::showStatusNotice(const QString& text, int ms)
{
    StatusBar1->setPanelText(0, text);
    // Holds the notice so the next timer ticks leave it on screen for ms milliseconds.
    holdNotice(ms);
}

// Carries a %1 placeholder for the path.
QString savedNotice() { return QStringLiteral("Salvo em %1"); }

void TForm1::showSavedNotice(const QString& path)
{
    // The path is shown with the platform's separators.
    StatusBar1->setPanelPath(0, savedNotice(), QDir::toNativeSeparators(path));
    holdNotice(5000);
}

void TForm1::holdNotice(int ms)
{
    // The start is recorded too, so Timer1Timer can tell a clock set back from the notice's own
    // span.
    m_noticeFrom = m_env.now();
    m_noticeUntil = m_noticeFrom.addMSecs(ms);
}

void TForm1::Sobre1Click() { sobre->exec(); }

void TForm1::BitBtn6Click()
{
    // The notice shows only when the save dialog is accepted.
    if (frm_salvar->exec() == QDialog::Accepted)
        showSavedNotice(frm_salvar->savedFile());
}

// The menu item runs exactly the button's handler.
void TForm1::N2Click() { BitBtn6Click(); }
