// The résumé report as the main window makes it: the filling of the template from the entry
// fields, the page total, the title, the two generation commands and the outputs.
#include "Layouts.h"
#include "PageTexts.h"
#include "Program.h"
#include "SampleFill.h"
#include "Unit1.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit8.h"
#include "core/Printed.h"

#include "report/Output.h"
#include "reportview/PreviewWindow.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using Counts = QHash<QString, int>;
using report::PreparedPages;
using report::TextItem;

namespace {

// What the generation command does before its preview.
PreparedPages generate()
{
    // prepareResume runs before prepare() so the pages are laid out from the form's current fields
    // and options. The result is returned by value, so a test can keep one generation while it
    // changes the form and generates again.
    Form1->prepareResume(FillOptions()); // Arial, black, with the page counter
    return Curriculo->report().prepare();
}

// The texts on the line of the `nth` "Telefone:" title, left to right.
QString phoneLine(const PreparedPages& pages, int nth)
{
    // The title is searched among the text items of every page, so `nth` counts across all pages.
    std::vector<const TextItem*> items = textItems(pages);
    const TextItem* title = nullptr;
    // The post-decrement tests before it subtracts. With nth = 1, the first "Telefone:" turns it
    // into 0 and is skipped, and the second one matches.
    for (const TextItem* t : items)
        if (t->text == QLatin1String("Telefone:") && nth-- == 0) {
            title = t;
            break;
        }
    // There are fewer than nth + 1 titles. phoneLines_data expects this marker for the company
    // line when no experience prints.
    if (!title)
        return QStringLiteral("<no line>");
    // A text joins the line when its top is within 0.5 of the title's top and its left edge is
    // within 400 of the title's left edge. Texts further along the same row stay out. The title
    // meets both tests itself, so the line holds at least the title.
    std::vector<const TextItem*> line;
    for (const TextItem* t : items)
        if (std::abs(t->rect.top() - title->rect.top()) < 0.5 &&
            std::abs(t->rect.left() - title->rect.left()) < 400)
            line.push_back(t);
    // The texts are sorted by left edge, so the joined string reads in the order a reader sees it.
    std::sort(line.begin(), line.end(),
              [](const TextItem* a, const TextItem* b) { return a->rect.left() < b->rect.left(); });
    QStringList out;
    for (size_t i = 0; i < line.size(); ++i) {
        // A longer number pushes what follows it instead of running into it.
        if (i > 0 && line[i]->rect.left() < line[i - 1]->rect.right() - 0.01)
            return QStringLiteral("<\"%1\" overlaps \"%2\">").arg(line[i - 1]->text, line[i]->text);
        // A text is taken only after the overlap check has passed against the text before it.
        out << line[i]->text;
    }
    // The texts are joined with single blanks. A title, a phone, "/" and a second phone give
    // "Telefone: (11)3256-4789 / (21)99999-8888".
    return out.join(QLatin1Char(' '));
}

// The first fault of the pages' geometry, or empty: every item inside its page's frame, and no
// text over another text or over a picture.
QString geometryFault(const PreparedPages& pages)
{
    // `e` is the shared tolerance. The frame grows by it for the inside test, and each box shrinks
    // by it for the overlap test. An edge that touches, or rounding within 0.01, is not a fault.
    constexpr double e = 0.01;
    // Boxes are gathered and compared one page at a time, so items on different pages are never
    // tested against each other.
    for (int p = 0; p < pages.pageCount(); ++p) {
        // A page with no FrameItem keeps the empty rectangle. Its inside area is then only 0.02 by
        // 0.02 around the origin, so any text on that page is reported outside. If a page has
        // several frames, the last one counts.
        QRectF frame;
        std::vector<std::pair<QRectF, QString>> boxes; // texts and pictures
        for (const report::Item& item : pages.pages[size_t(p)].items)
            if (auto* f = std::get_if<report::FrameItem>(&item))
                frame = f->rect;
        // The frame grows by 0.01 on every side. A text whose edge lies exactly on the frame's
        // edge is still inside.
        const QRectF inside = frame.adjusted(-e, -e, e, e);
        // This is a second pass over the items. The frame is known in full before any item is
        // tested, wherever the FrameItem sits in the list.
        for (const report::Item& item : pages.pages[size_t(p)].items) {
            // Page numbers in the messages are 1-based, so the first page reads "page 1: ".
            const QString where = QStringLiteral("page %1: ").arg(p + 1);
            if (auto* t = std::get_if<TextItem>(&item)) {
                if (!inside.contains(t->rect))
                    return where + QStringLiteral("\"%1\" outside the frame").arg(t->text);
                // Only texts and pictures go into `boxes`. These are the things that must not
                // cover one another.
                boxes.emplace_back(t->rect, t->text);
            } else if (auto* i = std::get_if<report::ImageItem>(&item)) {
                if (!inside.contains(i->rect))
                    return where + QStringLiteral("a picture outside the frame");
                boxes.emplace_back(i->rect, QStringLiteral("[picture]"));
            } else if (auto* l = std::get_if<report::LineItem>(&item)) {
                // A line is checked only by its two end points and never goes into `boxes`. A text
                // may sit on a line without it counting as a fault.
                if (!inside.contains(l->line.p1()) || !inside.contains(l->line.p2()))
                    return where + QStringLiteral("a line outside the frame");
            }
        }
        // Each pair is compared once, because b starts after a. Both boxes shrink by 0.01 first. A
        // box ending at y = 100 and the next starting at y = 100 become 99.99 and 100.01, so they
        // do not intersect.
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b)
                if (boxes[a].first.adjusted(e, e, -e, -e).intersects(boxes[b].first.adjusted(e, e, -e, -e)))
                    return QStringLiteral("page %1: \"%2\" over \"%3\"")
                        .arg(p + 1)
                        .arg(boxes[a].second, boxes[b].second);
    }
    // An empty string means no fault. Callers test isEmpty() and print the message otherwise.
    return QString();
}

// The largest empty stretch between two things on a page, the room above the footer aside.
double largestGap(const PreparedPages& pages, int* page)
{
    // `largest` starts at 0 and `*page` is written only when a wider stretch is found. A caller
    // must set its own starting page, as longRemarksMakeBandsNoTallerThanTheirTexts does with 0.
    double largest = 0;
    for (int p = 0; p < pages.pageCount(); ++p) {
        // Each span is the vertical extent (top, bottom) of one item on the page.
        std::vector<std::pair<double, double>> spans;
        for (const report::Item& item : pages.pages[size_t(p)].items)
            std::visit(
                [&](const auto& i) {
                    using T = std::decay_t<decltype(i)>;
                    // `if constexpr` picks the branch per variant type at compile time. A line
                    // adds a zero-height span at y1. The frame is skipped, since it would cover
                    // every gap. Every other item type must have a `rect`.
                    if constexpr (std::is_same_v<T, report::LineItem>)
                        spans.emplace_back(i.line.y1(), i.line.y1());
                    else if constexpr (!std::is_same_v<T, report::FrameItem>)
                        spans.emplace_back(i.rect.top(), i.rect.bottom());
                },
                item);
        // Pairs sort by top, then by bottom, so the walk below meets the items from the top of the
        // page down.
        std::sort(spans.begin(), spans.end());
        // The footer boundary is the top of the last-sorted span minus 0.01. The walk stops at the
        // first span whose top is at or below it. If the last span starts at 1068.7, the boundary
        // is 1068.69, and the gap above the footer is never counted.
        const double footer = spans.empty() ? 0 : spans.back().first - 0.01;
        // `reach` starts at the first span's bottom. The first comparison is that span against
        // itself and gives a gap of zero or less.
        double reach = spans.empty() ? 0 : spans.front().second;
        for (const auto& [top, bottom] : spans) {
            if (top >= footer)
                break;
            // `reach` is the lowest bottom seen so far, so overlapping items give a negative gap
            // and do not count. For spans (10,30), (20,50), (80,90): 20 − 30 is negative, `reach`
            // becomes 50, then 80 − 50 = 30 is the gap.
            if (top - reach > largest) {
                largest = top - reach;
                *page = p + 1;
            }
            // Taking the maximum means a tall item keeps covering the shorter items that start
            // inside it.
            reach = std::max(reach, bottom);
        }
    }
    // The result is the widest stretch over all pages. `*page` names the 1-based page where it was
    // found.
    return largest;
}

// Every text of the pages run together without blanks, as a reader takes in the lines.
QString runningText(const PreparedPages& pages)
{
    // The texts are joined with nothing between them, and only U+0020 blanks are removed. A value
    // split over several items, such as "São" and "José", still matches its spaceless form
    // "SãoJosé".
    return texts(pages).join(QString()).remove(QLatin1Char(' '));
}

// Returns the first visible top-level widget of type W, or nullptr. A hidden window of that type
// is passed over. qobject_cast needs W to be a QObject type.
template <class W> W* topLevel()
{
    // topLevelWidgets() is read on each call, so a window opened just before the call is found.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible())
            return found;
    return nullptr;
}

// Runs pdftotext with "-" as the output, so the extracted text arrives on standard output.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // Waits at most 20000 ms. Whatever output has been read by then is returned, so a failed or
    // slow run yields less text, possibly none, and the calling checks fail on it.
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// A QTest fixture: each private slot is one test, and each `_data` slot feeds rows to the test of
// the same name. init() and cleanup() build and destroy the windows around every test. The hooks
// from initTestCase last for the whole run, and the two members record and answer the dialogs.
class ReportGenerationTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void filling_data();
    void filling();
    void theFooterCountsThePagesOnEveryPage();
    void thePageTotalFollowsEachGeneration();
    void aSecondGenerationShowsNothingOfTheFirst();
    void aNewResumePrintsAsOnAFreshStart_data();
    void aNewResumePrintsAsOnAFreshStart();
    void sectionHeadingsAndPageBreaks_data();
    void sectionHeadingsAndPageBreaks();
    void aLongRemarkWrapsAndPushesTheRestDown();
    void theStyleReachesEveryTextButTheFooterFont();
    void theSaveVariantColoursOnlyTheSectionLinesAndKeepsTheCounter();
    void theFillingMarksEveryStageInOrder();
    void theFormOffersTheSentencesTheLayoutsPrint();
    void answeringNoShowsTheProgressAndWaitsForAMaximizedPreview();
    void answeringYesOpensTheStyleDialogAndNothingElse();
    void thePdfAndHtmlHoldTheWholeResume();
    void longValuesStayWholeInsideTheFrame_data();
    void longValuesStayWholeInsideTheFrame();
    void longRemarksMakeBandsNoTallerThanTheirTexts_data();
    void longRemarksMakeBandsNoTallerThanTheirTexts();
    void theCounterKeepsItsTextsApartAtAnyPageCount();
    void anEmojiInTheNamePrintsAndTheRestOfTheLineStays();
    void aSampleThatTheFormCannotTakeNamesTheKey_data();
    void aSampleThatTheFormCannotTakeNamesTheKey();
    void phoneLines_data();
    void phoneLines();
    void aResumeWithoutPhonesHasNoEmptyTemplateInItsPdf();

  private:
    // Every dialog request the hook received during the current test, in order. init() clears it.
    QList<ui::DialogRequest> m_asked;
    // The button the hook returns for every dialog. init() resets it to No, and a test sets Yes
    // before triggering a command whose question it wants accepted.
    ui::DialogButton m_answer = ui::DialogButton::No;
};

// Runs once before the first test, so both hooks and the locale stay in force for every test.
void ReportGenerationTest::initTestCase()
{
    // The review before a generation goes on as "Gerar assim mesmo" does: what is generated is
    // what these tests look at (the review has tests of its own).
    Trevisao::setHook([](Trevisao& w) { w.BitBtn1->click(); });
    // Formatting done through a default-constructed QLocale now follows Brazilian Portuguese.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Capturing `this` lets each test count the questions through m_asked and pick the reply
    // through m_answer without touching the hook again.
    ui::setDialogHook([this](const ui::DialogRequest& r) {
        m_asked << r;
        return m_answer;
    });
}

void ReportGenerationTest::init()
{
    // The question log and the answer are reset before each test, so counts such as m_asked.size()
    // == 1 see only the current test.
    m_asked.clear();
    m_answer = ui::DialogButton::No;
    // A fresh set of windows is built for each test with no capture devices listed. No test sees
    // fields or report state left by an earlier one.
    Environment env;
    env.videoSource = {}; // no capture devices
    createWindows(env);
}

// destroyWindows pairs with createWindows in init(), so each test starts from newly built windows.
void ReportGenerationTest::cleanup() { destroyWindows(); }

// Each row gives a sample for fill(): "@full" or a JSON object of field keys. It also gives the
// texts that must appear in order, texts that must not appear, exact counts for repeated texts,
// the page count and the number of line items.
void ReportGenerationTest::filling_data()
{
    QTest::addColumn<QByteArray>("sample");
    QTest::addColumn<QStringList>("present"); // in this order
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lines"); // -1: not checked

    // The four section headings. The empty-form row lists them as absent.
    const QStringList headings = {QStringLiteral("Experiências Profissionais"),
                                  QStringLiteral("Escolaridade"), QStringLiteral("Cursos "),
                                  QStringLiteral("Informações Adicionais")};
    // The full sample spans two pages with 13 line items. The counts show repeated labels:
    // "Demissão:" four times, and "Nome da Empresa:" and "Descrição do Curso: " five times each.
    // The trailing blank is part of the printed text.
    QTest::newRow("every entry field lands in its report label")
        << QByteArray("@full")
        << QStringList{"Sovranel Vitae",
                       "Nome:",
                       "Maria da Conceição Araújo",
                       "Nascimento:",
                       "14/03/1990",
                       "Sexo:",
                       "Feminino",
                       "Naturalidade:",
                       "São João del-Rei",
                       "Estado Civil:",
                       "Casada",
                       "Telefone:",
                       "(11)3256-4789",
                       "/",
                       "(11)98765-4321",
                       "Email:",
                       "maria.araujo@exemplo.com.br",
                       "Rua:",
                       "Avenida Brigadeiro Faria Lima",
                       "Número:",
                       "1.234",
                       "Complemento:",
                       "Apartamento 52, bloco B",
                       "Bairro:",
                       "Pinheiros",
                       "Cidade:",
                       "São Paulo",
                       "U.F.:",
                       "SP",
                       "Experiências Profissionais",
                       "Nome da Empresa:",
                       "Padaria Pão de Açúcar Ltda.",
                       "Cargo que ocupava:",
                       "Gerente de loja",
                       "Admissão:",
                       "01/02/2019",
                       "Demissão:",
                       "30/06/2024",
                       "Telefone:",
                       "(11)3845-2210",
                       "Observações:",
                       "Coordenação de equipe com doze funcionários, caixa e fornecedores.",
                       "Livraria Cultura e Ciência",
                       "02/06/2008",
                       "(11)3098-1122",
                       "Escolaridade",
                       "Escolaridade:",
                       "Formação Superior",
                       "Descrição:",
                       "Administração de Empresas",
                       "Escola / Instituto:",
                       "Universidade Católica de Santos",
                       "Cursos ",
                       "Descrição do Curso: ",
                       "Gestão de Pessoas e Liderança",
                       "Observações:",
                       "Certificado com carga horária de 120 horas.",
                       "Escola / Instituto:",
                       "Fundação Getúlio Vargas",
                       "Duração do Curso:",
                       "6 Meses",
                       "Primeiros Socorros",
                       "Cruz Vermelha Brasileira",
                       "2 Meses",
                       "Informações Adicionais",
                       "Carteira Profissional:",
                       "0012345 série 001-SP",
                       "Titulo Eleitoral:",
                       "1234 5678 9012",
                       "R.G.:",
                       "12.345.678-9",
                       "C.P.F.:",
                       "123.456.789-09",
                       "Cargo Pretendido:",
                       "Gerente administrativa ou de loja",
                       "Salário Pretendido:",
                       "R$ 4.500,00 (ou a combinar)",
                       "\"Coloco-me à disposição para uma entrevista ou possível contratação.\""}
        << QStringList{"nome", "empresa1", "."}
        << Counts{{"Demissão:", 4}, {"Nome da Empresa:", 5}, {"Descrição do Curso: ", 5}} << 2 << 13;
    // With no entries, the date shown is the initial one. Neither "/", the untouched phone mask,
    // nor "." prints, and a single line item remains.
    QTest::newRow("an empty form prints the title band, the closing line without text and 1 of 1")
        << QByteArray("{}")
        << QStringList{"Sovranel Vitae", "Nome:",  "Nascimento:", "01/01/1985", "Telefone:", "U.F.:",
                       "Sovranel 3.1",   "página", "1",           "de",         "1"}
        << headings + QStringList{"/", "(  )    -    ", "."} << Counts{} << 1 << 1;
    // Without "informar_saida" the exit title and its date both stay out. The date given as
    // "2020-01-02" would print as "02/01/2020".
    QTest::newRow("an unticked exit option hides the exit title and date")
        << QByteArray(R"({"edt_exnome1": "A1", "edt_exsaida1": "2020-01-02"})")
        << QStringList{"A1", "Admissão:"} << QStringList{"Demissão:", "02/01/2020"} << Counts{} << 1 << -1;
    QTest::newRow("a ticked exit option prints its title and date")
        << QByteArray(R"({"edt_exnome1": "A1", "informar_saida": true, "edt_exsaida1": "2020-01-02"})")
        << QStringList{"Admissão:", "Demissão:", "02/01/2020"} << QStringList{} << Counts{} << 1 << -1;
    // The third experience's option key is "informar_saida3", while the first one's is
    // "informar_saida". The expected date is the date control's initial value.
    QTest::newRow("a ticked exit option with an untouched date prints the initial date")
        << QByteArray(R"({"edt_exnome3": "C", "informar_saida3": true})")
        << QStringList{"Experiências Profissionais", "Demissão:", "24/05/2009"} << QStringList{} << Counts{}
        << 1 << -1;
    // Course 5 gets the description title when the course before it is empty. Two line items are
    // expected.
    QTest::newRow("course 5 prints on its own description when course 4 is empty")
        << QByteArray(R"({"edt_cucurso5": "Curso Cinco"})")
        << QStringList{"Cursos ", "Descrição do Curso: ", "Curso Cinco"} << QStringList{} << Counts{} << 1
        << 2;
    // Course 5's remark and duration stay out when its own description is empty. Only course 4's
    // title prints, so the count is 1.
    QTest::newRow("course 5 without its description stays out when course 4 prints")
        << QByteArray(
               R"({"edt_cucurso4": "Curso Quatro", "edt_cuobs5": "Nota do quinto", "edt_cuduracao5": "1 Ano"})")
        << QStringList{"Cursos ", "Curso Quatro"} << QStringList{"Nota do quinto", "1 Ano"}
        << Counts{{"Descrição do Curso: ", 1}} << 1 << 2;
    // These rows check which additional-information fields bring the section with them. Voter card
    // or taxpayer number alone prints nothing and leaves one line item.
    QTest::newRow("the voter card alone prints nothing")
        << QByteArray(R"({"edt_te": "99887766"})") << QStringList{}
        << QStringList{"Informações Adicionais", "Titulo Eleitoral:", "99887766"} << Counts{} << 1 << 1;
    QTest::newRow("the taxpayer number alone prints nothing")
        << QByteArray(R"({"edt_cpf": "111.222.333-44"})") << QStringList{}
        << QStringList{"Informações Adicionais", "C.P.F.:", "111.222.333-44"} << Counts{} << 1 << 1;
    // The salary alone opens the section, but the fields printed only with others stay out.
    QTest::newRow("the salary alone prints the heading, its line and the salary")
        << QByteArray(R"({"edt_salario": "R$ 2.000,00"})")
        << QStringList{"Informações Adicionais", "Salário Pretendido:", "R$ 2.000,00"}
        << QStringList{"Carteira Profissional:", "R.G.:", "Cargo Pretendido:"} << Counts{} << 1 << 2;
    QTest::newRow("the work book brings the voter card with it")
        << QByteArray(R"({"edt_cp": "123", "edt_te": "456"})")
        << QStringList{"Informações Adicionais", "Carteira Profissional:", "123", "Titulo Eleitoral:", "456"}
        << QStringList{"R.G.:"} << Counts{} << 1 << 2;
    // The schooling level decides the band: course and school without it print nothing.
    QTest::newRow("the schooling band follows its level alone")
        << QByteArray(R"({"edt_curso": "Direito", "edt_escola": "USP"})") << QStringList{}
        << QStringList{"Escolaridade", "Direito", "USP"} << Counts{} << 1 << 1;
    // An own sentence with no text still adds no line beyond the single one, and no "." appears.
    QTest::newRow("an own sentence left empty prints its line and no text")
        << QByteArray(R"({"frase4": true})") << QStringList{"Sovranel Vitae"} << QStringList{"."} << Counts{}
        << 1 << 1;
    // The "\n" in the typed sentence yields two separate text items.
    QTest::newRow("an own sentence prints as typed, its line breaks included")
        << QByteArray(R"({"frase4": true, "frase": "Primeira linha\nSegunda linha"})")
        << QStringList{"Primeira linha", "Segunda linha"} << QStringList{"."} << Counts{} << 1 << 1;
}

void ReportGenerationTest::filling()
{
    QFETCH(QByteArray, sample);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QFETCH(Counts, counts);
    QFETCH(int, pages);
    QFETCH(int, lines);

    // fill() sets the form from the sample before generate() prepares and lays out the report.
    fill(sample);
    const PreparedPages p = generate();
    const QStringList all = texts(p);
    // missingInOrder gives the first expected text not found in sequence, or an empty string. The
    // message shows the whole joined text list for diagnosis.
    const QString missing = missingInOrder(all, present);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing or out of order: \"%1\" in %2")
                                               .arg(missing, all.join(QStringLiteral(" | ")))));
    for (const QString& a : absent)
        QVERIFY2(!all.contains(a), qPrintable(QStringLiteral("unexpected \"%1\"").arg(a)));
    // QList::count gives exact occurrences. A text printed once more or once less than listed
    // fails.
    for (auto it = counts.begin(); it != counts.end(); ++it)
        QCOMPARE(all.count(it.key()), it.value());
    QCOMPARE(p.pageCount(), pages);
    // The report's txt4 caption must hold the same number as the laid-out page count.
    QCOMPARE(Curriculo->txt4->caption, QString::number(pages));
    // A row with -1 skips the line count.
    if (lines >= 0)
        QCOMPARE(countOf<report::LineItem>(p), lines);
    // Nothing runs past the band's right edge or into the footer.
    for (const TextItem* t : textItems(p)) {
        // The right limit is 793.7 − 37.8 + 0.01 = 755.91. A text ending beyond it fails with its
        // own text as the message.
        QVERIFY2(t->rect.right() <= 793.7 - 37.8 + 0.01, qPrintable(t->text));
        // The footer texts are exempt. Any other text must end by 1122.5 − 37.8 − 16 = 1068.7
        // (plus 0.01) or start at or below it. A text crossing 1068.7 fails.
        QVERIFY2(t->text == QLatin1String("Sovranel 3.1") || t->text == QLatin1String("página") ||
                     t->text == QLatin1String("de") || t->rect.bottom() <= 1122.5 - 37.8 - 16 + 0.01 ||
                     t->rect.top() >= 1122.5 - 37.8 - 16,
                 qPrintable(t->text));
    }
}

void ReportGenerationTest::theFooterCountsThePagesOnEveryPage()
{
    // The full sample is known to need two pages, so the footer can be checked on both.
    fill("@full");
    const PreparedPages p = generate();
    QCOMPARE(p.pageCount(), 2);
    for (int page = 0; page < 2; ++page) {
        // The last five texts of each page must be the footer label and "página n de 2", with n
        // following the page.
        const QStringList t = texts(p, page);
        QCOMPARE(t.mid(t.size() - 5),
                 (QStringList{"Sovranel 3.1", "página", QString::number(page + 1), "de", "2"}));
    }
    // The report title is built from the name in the form.
    QCOMPARE(p.title, QStringLiteral("Curriculo de Maria da Conceição Araújo"));
}

void ReportGenerationTest::thePageTotalFollowsEachGeneration()
{
    // `shorten` clears companies 2 to 5, courses 2 to 5 and four extra fields, bringing the full
    // sample to one page. `lengthen` refills enough to go back to two.
    const QByteArray shorten = R"({"edt_exnome2": "", "edt_exnome3": "", "edt_exnome4": "", "edt_exnome5": "",
                                   "edt_cucurso2": "", "edt_cucurso3": "", "edt_cucurso4": "", "edt_cucurso5": "",
                                   "edt_cp": "", "edt_rg": "", "edt_cargo": "", "edt_salario": ""})";
    const QByteArray lengthen = R"({"edt_exnome2": "Dois", "edt_exnome3": "Três", "edt_exnome4": "Quatro",
                                    "edt_exnome5": "Cinco", "edt_cucurso2": "Dois", "edt_cucurso3": "Três"})";
    fill("@full");
    const struct {
        QByteArray change;
        int total;
    } steps[] = {{{}, 2}, {shorten, 1}, {lengthen, 2}, {{}, 2}};
    for (const auto& step : steps) {
        // An empty change means the form is left as it is and only regenerated.
        if (!step.change.isEmpty())
            fill(step.change);
        const PreparedPages p = generate();
        QCOMPARE(p.pageCount(), step.total);
        // The last text of the first and of the last page is the total. A total left from the
        // previous generation fails on either end.
        QCOMPARE(texts(p, 0).last(), QString::number(step.total));
        QCOMPARE(texts(p, p.pageCount() - 1).last(), QString::number(step.total));
    }
}

void ReportGenerationTest::aSecondGenerationShowsNothingOfTheFirst()
{
    // The first generation sets name, a company, a course, a work book number, schooling and the
    // second offered sentence.
    fill(R"({"edt_nome": "Primeiro", "edt_exnome1": "Empresa A", "edt_cucurso1": "Curso A", "edt_cp": "111",
             "edt_escolaridade": "2º Grau Completo", "frase2": true})");
    generate();
    // The second fill empties or changes each of those. The texts that must vanish below follow
    // from what this fill clears.
    fill(R"({"edt_nome": "Segundo", "edt_exnome1": "", "edt_exnome2": "Empresa B", "edt_cucurso1": "",
             "edt_cp": "", "edt_rg": "222", "frase2": false})");
    const QStringList all = texts(generate());
    // "Cursos " must vanish because course 1 was emptied. The sentence must vanish because frase2
    // is now false. "." must not print either.
    for (const char* gone :
         {"Primeiro", "Empresa A", "Curso A", "Cursos ", "111", "Carteira Profissional:", ".",
          "\"Busco novas experiências e conhecimentos para ser um profissional qualificado.\""})
        QVERIFY2(!all.contains(QString::fromUtf8(gone)), gone);
    for (const char* shown :
         {"Segundo", "Experiências Profissionais", "Empresa B", "222", "2º Grau Completo"})
        QVERIFY2(all.contains(QString::fromUtf8(shown)), shown);
    // The title follows the second name, read from Curriculo's report without a new prepare().
    QCOMPARE(Curriculo->report().title, QStringLiteral("Curriculo de Segundo"));
}

void ReportGenerationTest::aNewResumePrintsAsOnAFreshStart_data()
{
    QTest::addColumn<int>("layout");
    // The rows pass the layout as int, because the column type is int. It is turned back into
    // PageLayout in the test.
    QTest::newRow("Clássico") << int(PageLayout::Classico);
    QTest::newRow("Moderno") << int(PageLayout::Moderno);
}

void ReportGenerationTest::aNewResumePrintsAsOnAFreshStart()
{
    QFETCH(int, layout);
    FillOptions options;
    options.layout = PageLayout(layout);
    // generateIn prepares with the row's layout and lays out Form1's filled report. The fresh,
    // filled and renewed states all use the same options.
    auto generateIn = [&] {
        Form1->prepareResume(options);
        return Form1->filledReport().prepare();
    };
    // The reference pages come from the form as createWindows left it, before any fill.
    const PreparedPages fresh = generateIn();
    // Every field and option, an own closing sentence among them.
    fill("@full");
    fill(R"({"informar_saida5": true, "frase4": true, "frase": "Uma frase que é só minha."})");
    // The own sentence must print first. Otherwise a match later could come from a sentence that
    // never took effect.
    QVERIFY(texts(generateIn()).contains(QStringLiteral("Uma frase que é só minha.")));
    // Any question asked by the new-resume command is answered Yes through the dialog hook.
    m_answer = ui::DialogButton::Yes;
    Form1->NovoCurrculo1->trigger();
    const PreparedPages renewed = generateIn();
    // Texts are compared before the whole pages, so a difference in wording fails with a readable
    // diff. The operator== check then also covers geometry and style.
    QCOMPARE(texts(renewed), texts(fresh));
    QVERIFY(renewed == fresh);
}

void ReportGenerationTest::sectionHeadingsAndPageBreaks_data()
{
    QTest::addColumn<QByteArray>("sample");
    // The first text of `together` must appear exactly once, on one page, followed in order by the
    // rest of the list.
    QTest::addColumn<QStringList>("together"); // in this order on one page, the first once
    QTest::addColumn<int>("pages");

    // With experience 1 empty, the heading must sit just before the first experience that prints.
    QTest::newRow("the first experience empty: the heading comes with the first that prints")
        << QByteArray(R"({"edt_exnome3": "Oficina Três", "edt_exnome5": "Oficina Cinco"})")
        << QStringList{"Experiências Profissionais", "Nome da Empresa:", "Oficina Três", "Oficina Cinco"}
        << 1;
    QTest::newRow("the first course empty: the heading comes with the first that prints")
        << QByteArray(R"({"edt_cucurso2": "Curso Dois", "edt_cucurso4": "Curso Quatro"})")
        << QStringList{"Cursos ", "Descrição do Curso: ", "Curso Dois", "Curso Quatro"} << 1;
    // The heading band alone would fit at the foot of page 1, its first line would not.
    QTest::newRow("a heading at the foot of a page goes on with its first line")
        << QByteArray(R"({"edt_exnome1": "Empresa Um", "edt_escolaridade": "2º Grau Completo",
                          "edt_cucurso1": "Curso Um", "edt_cucurso2": "Curso Dois", "edt_cucurso3": "Curso Três",
                          "edt_cp": "0012345"})")
        << QStringList{"Informações Adicionais", "Carteira Profissional:", "0012345"} << 2;
    // The sentence fits at the foot of page 1; the blank of its band below it does not.
    QTest::newRow("the closing band's blank space leaves its sentence on the page")
        << QByteArray(R"({"edt_exnome1": "Um", "edt_exnome2": "Dois", "edt_exnome3": "Três",
                          "edt_exnome4": "Quatro", "edt_salario": "R$ 3.000,00", "frase1": true})")
        << QStringList{"Salário Pretendido:",
                       "\"Coloco-me à disposição para uma entrevista ou possível contratação.\""}
        << 1;
}

void ReportGenerationTest::sectionHeadingsAndPageBreaks()
{
    QFETCH(QByteArray, sample);
    QFETCH(QStringList, together);
    QFETCH(int, pages);

    fill(sample);
    const PreparedPages p = generate();
    QCOMPARE(p.pageCount(), pages);
    // The first text must occur exactly once across all pages. A heading repeated on a second page
    // fails here.
    QCOMPARE(texts(p).count(together.first()), 1);
    int found = 0;
    for (int page = 0; page < p.pageCount(); ++page) {
        const QStringList t = texts(p, page);
        // Only the page holding the first text is checked for order, and `found` counts such
        // pages.
        if (t.contains(together.first())) {
            const QString missing = missingInOrder(t, together);
            QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("\"%1\" not with \"%2\" on page %3: %4")
                                                       .arg(missing, together.first())
                                                       .arg(page + 1)
                                                       .arg(t.join(QStringLiteral(" | ")))));
            ++found;
        }
        // No heading is the last text of a page above its footer.
        const QStringList body = t.mid(0, t.size() - 5);
        // A heading as the last body text would be a heading left alone at the foot of a page,
        // away from its first line.
        for (const char* heading :
             {"Experiências Profissionais", "Escolaridade", "Cursos ", "Informações Adicionais"})
            QVERIFY2(body.isEmpty() || body.last() != QString::fromUtf8(heading), heading);
    }
    // Exactly one page may hold the group.
    QCOMPARE(found, 1);
}

void ReportGenerationTest::aLongRemarkWrapsAndPushesTheRestDown()
{
    // Two companies, so "Seguinte" sits below the first company's remark and shows how far that
    // remark pushes it.
    fill(R"({"edt_exnome1": "Empresa", "edt_exnome2": "Seguinte"})");
    const PreparedPages before = generate();
    QString remark;
    // The sentence is repeated until at least 600 characters, then cut to exactly 600. The cut may
    // split a word.
    while (remark.size() < 600)
        remark += QStringLiteral("Responsável pelo atendimento, caixa e organização do estoque. ");
    remark = remark.left(600);
    // The remark goes straight into the first experience's remark field, after the first
    // generation.
    Form1->experiencias[0].edt_exobs->setText(remark);
    const PreparedPages after = generate();

    QStringList lines;
    // Wrapped pieces are found as substrings of the remark. Texts of 3 characters or fewer are
    // left out, so short labels that happen to occur in it do not count.
    for (const TextItem* t : textItems(after))
        if (remark.contains(t->text) && t->text.size() > 3)
            lines << t->text;
    QVERIFY2(lines.size() >= 5, qPrintable(lines.join('|')));
    // With blanks removed, the joined pieces must equal the remark. No character may be lost or
    // doubled by the wrapping.
    QCOMPARE(lines.join(QString()).remove(' '), QString(remark).remove(' '));
    // topOf returns the top of the first text equal to `text`, or -1.0 if none.
    auto topOf = [](const PreparedPages& p, const QString& text) {
        for (const TextItem* t : textItems(p))
            if (t->text == text)
                return t->rect.top();
        return -1.0;
    };
    // `grown` is how far "Seguinte" moved down. At least 14 per extra wrapped line is required: 5
    // lines require at least 56.
    const double grown = topOf(after, QStringLiteral("Seguinte")) - topOf(before, QStringLiteral("Seguinte"));
    QVERIFY2(grown >= (lines.size() - 1) * 14,
             qPrintable(QStringLiteral("%1 for %2 lines").arg(grown).arg(lines.size())));
    QCOMPARE(after.pageCount(), 1);
}

void ReportGenerationTest::theStyleReachesEveryTextButTheFooterFont()
{
    fill("@full");
    // Called directly with the counter switched off, followed by TotalDePaginas, before the
    // layout.
    Form1->PreencherCurriculo(QStringLiteral("Brush Script MT"), Qt::red, false);
    Form1->TotalDePaginas();
    const PreparedPages p = Curriculo->report().prepare();
    QCOMPARE(p.pageCount(), 2);
    for (const TextItem* t : textItems(p)) {
        // Only the footer label keeps its own family. Every text, the footer label included, must
        // be red.
        const bool footer = t->text == QLatin1String("Sovranel 3.1");
        QCOMPARE(t->font.family, footer ? QStringLiteral("Arial") : QStringLiteral("Brush Script MT"));
        QCOMPARE(t->colour, QColor(Qt::red));
    }
    // Lines and frames take the chosen colour as well. With the counter off, no "página" prints,
    // and each page ends with the footer label.
    for (int page = 0; page < 2; ++page) {
        QVERIFY(!texts(p, page).contains(QStringLiteral("página")));
        QCOMPARE(texts(p, page).last(), QStringLiteral("Sovranel 3.1"));
        for (const report::Item& item : p.pages[size_t(page)].items) {
            if (auto* l = std::get_if<report::LineItem>(&item))
                QCOMPARE(l->colour, QColor(Qt::red));
            if (auto* f = std::get_if<report::FrameItem>(&item))
                QCOMPARE(f->colour, QColor(Qt::red));
        }
    }
    // The labels keep their own font traits under the new family: bold name, italic underlined
    // second title and a 16 pt title.
    QVERIFY(Curriculo->nome->font().bold);
    QVERIFY(Curriculo->titulo2->font().italic && Curriculo->titulo2->font().underline);
    QCOMPARE(Curriculo->titulo->font().pointSize, 16.0);
}

void ReportGenerationTest::theSaveVariantColoursOnlyTheSectionLinesAndKeepsTheCounter()
{
    fill("@full");
    // The first call turns the counter off. The save-variant call must leave it that way.
    Form1->PreencherCurriculo(QStringLiteral("Arial"), Qt::black, false); // the counter switched off
    FillOptions save;
    save.fontName = QStringLiteral("Monotype Corsiva");
    save.colour = Qt::blue;
    // Only section lines are to be coloured. The checks below also find the frame and cargop in
    // blue, while sovranel stays black.
    save.colourTargets = FillOptions::ColourTargets::SectionLines;
    save.setPageCounter = false;
    save.pageCounter = true; // not applied: the save leaves the counter as it was
    Form1->PreencherCurriculo(save);
    for (int n = 1; n <= 13; ++n)
        QCOMPARE(Curriculo->linhas[size_t(n - 1)]->pen, n <= 5 ? QColor(Qt::blue) : QColor(Qt::black));
    QCOMPARE(Curriculo->sovranel->colour(), QColor(Qt::black));
    QCOMPARE(Curriculo->report().frameColour, QColor(Qt::blue));
    QCOMPARE(Curriculo->cargop->colour(), QColor(Qt::blue));
    QCOMPARE(Curriculo->cargop->font().family, QStringLiteral("Monotype Corsiva"));
    // Both counter labels stay disabled after the save call, because setPageCounter is false.
    QVERIFY(!Curriculo->txt1->enabled && !Curriculo->txt4->enabled);
}

void ReportGenerationTest::theFillingMarksEveryStageInOrder()
{
    QList<int> stages;
    FillOptions options;
    // The callback logs each stage the fill reports, in the order it reports them.
    options.progress = [&](FillStage s) { stages << int(s); };
    Form1->PreencherCurriculo(options);
    QList<int> expected;
    // The expected list is every enum value from Font to Sentence, consecutive. The fill must
    // report each stage once, none skipped or repeated, in enum order.
    for (int s = int(FillStage::Font); s <= int(FillStage::Sentence); ++s)
        expected << s;
    QCOMPARE(stages, expected);
}

void ReportGenerationTest::theFormOffersTheSentencesTheLayoutsPrint()
{
    // The sentences offered for an empty Resume must match the three sentence check boxes, in the
    // same order.
    const auto offered = core::offeredSentences(core::Resume());
    QCOMPARE((QStringList{Form1->frase1->text(), Form1->frase2->text(), Form1->frase3->text()}),
             (QStringList{offered.begin(), offered.end()}));
}

void ReportGenerationTest::answeringNoShowsTheProgressAndWaitsForAMaximizedPreview()
{
    fill(R"({"edt_nome": "Ana Lúcia"})");
    QList<int> positions;
    // Every position the progress bar takes during the command is logged.
    connect(Form1->Progresso, &QProgressBar::valueChanged, this, [&](int v) { positions << v; });
    bool seen = false;
    // The zero-delay timer runs only once an event loop spins. `seen` must be true after click()
    // returns, so the checks run while the command waits on the open preview.
    QTimer::singleShot(0, this, [&] {
        auto* w = topLevel<report::PreviewWindow>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Report Preview : Curriculo de Ana Lúcia"));
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        QCOMPARE(w->view()->zoomFactor(), 1.0);
        QVERIFY(!Form1->Progresso->isHidden()); // shown while the preview is open
        QCOMPARE(Form1->Progresso->value(), 100);
        seen = true;
        // Closing the preview ends the command's wait, so click() can return.
        w->close();
    });
    Form1->BitBtn3->click();
    // If the timer never found an open preview, `seen` stays false and the test fails here.
    QVERIFY(seen);
    // Once the preview closes, the progress bar is hidden again.
    QVERIFY(Form1->Progresso->isHidden());
    // Fourteen positions are expected in order: steps of 5 up to 55, then 70, 90 and 100.
    QCOMPARE(positions, (QList<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 70, 90, 100}));
    // The command asks exactly one question, answered No by the hook. The checks below pin its
    // caption, text, buttons, default button and the absence of an icon.
    QCOMPARE(m_asked.size(), 1);
    const ui::DialogRequest& q = m_asked.first();
    QCOMPARE(q.caption, QStringLiteral("Configurações Avançadas"));
    QCOMPARE(q.text, QStringLiteral("Gostaria de configurar cores e estilo do seu Currículo?"));
    QCOMPARE(q.buttons, int(ui::DialogButton::Yes) | int(ui::DialogButton::No));
    QCOMPARE(q.defaultButton, ui::DialogButton::Yes);
    QVERIFY(!q.icon);
}

void ReportGenerationTest::answeringYesOpensTheStyleDialogAndNothingElse()
{
    m_answer = ui::DialogButton::Yes;
    // Each flag starts opposite to what is expected. If the timer never runs, all three checks
    // fail.
    bool modal = false, preview = true, progress = true;
    QTimer::singleShot(0, this, [&] {
        // With the answer Yes, the active modal widget must be impressao while the timer runs.
        modal = QApplication::activeModalWidget() == impressao;
        preview = topLevel<report::PreviewWindow>() != nullptr;
        progress = !Form1->Progresso->isHidden();
        // Rejecting the dialog ends its modal loop, so trigger() returns.
        impressao->reject();
    });
    Form1->GerarCurrculo1->trigger();
    QVERIFY(modal);
    QVERIFY(!preview);
    QVERIFY(!progress);
    QVERIFY(Form1->Progresso->isHidden());
    // Only the one question was asked. Answering Yes leads to no further dialog.
    QCOMPARE(m_asked.size(), 1);
}

void ReportGenerationTest::thePdfAndHtmlHoldTheWholeResume()
{
    fill("@full");
    const PreparedPages p = generate();
    // QTemporaryDir removes the directory and the written files when the test ends.
    QTemporaryDir dir;
    const QString html = dir.filePath(QStringLiteral("r.html"));
    report::saveAs(p, html);
    QFile file(html);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    // Each text is searched in its HTML-escaped form, so characters such as "&" or quotes match as
    // the page writes them.
    for (const QString& t : texts(p))
        QVERIFY2(page.contains(t.toHtmlEscaped()), qPrintable(t));
    // The page must hold exactly one JPEG embedded as a data URI.
    QCOMPARE(page.count(QStringLiteral("src=\"data:image/jpeg;base64,")), 1);

    // The skip comes after the HTML checks, so those still run where the tool is missing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    for (const char* font : {"Arial", "Monotype Corsiva", "Brush Script MT"}) {
        // Each font is filled with the counter on, and the pages are laid out again before each
        // save. The same r.pdf is overwritten on each pass.
        Form1->PreencherCurriculo(QString::fromLatin1(font), Qt::black, true);
        Form1->TotalDePaginas();
        const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
        report::saveAs(Curriculo->report().prepare(), pdf);
        const QString text = pdfText(pdf);
        for (const char* wanted : {"Maria da Conceição Araújo", "Experiências Profissionais", "certificação",
                                   "Coloco-me à disposição", "página 1 de 2", "página 2 de 2"})
            QVERIFY2(text.contains(QString::fromUtf8(wanted)),
                     qPrintable(QStringLiteral("%1: %2\n%3").arg(font, wanted, text)));
    }
}

namespace {

// A value of exactly `length` characters, told apart from the others by its first word.
QString probeValue(const QString& tag, int length)
{
    // `words` is built once and shared by every call. Values cycle through its entries.
    static const QStringList words = QStringLiteral("Doutor Antônio Carlos de Oliveira Figueiredo Jardim das "
                                                    "Flores Vila Nova Conceição São José dos Campos Ribeirão")
                                         .split(' ');
    QString v = tag;
    // Words are added after the tag until the length is reached. For tag "nome" and length 10:
    // "nome" becomes "nome Doutor" (11), and left(10) gives "nome Douto".
    for (int i = 0; v.size() < length; ++i)
        v += QLatin1Char(' ') + words[i % words.size()];
    // A cut that ends on a blank is trimmed, so the value can be one character shorter than
    // `length`.
    return v.left(length).trimmed();
}

// Fills the text fields of every line holding two pairs or more, and the name beside the photo,
// with values of `length` characters; returns them in print order.
QStringList fillProbe(int length)
{
    const char* const fields[] = {"edt_nome",   "edt_natural", "edt_rua", "edt_numero", "edt_bairro",
                                  "edt_cidade", "edt_cp",      "edt_te",  "edt_rg",     "edt_cpf"};
    // Nine-digit mobiles are longer than the template foresaw.
    QJsonObject sample{
        {"Image1", "foto.jpg"},         {"edt_ec", "Divorciado"},      {"edt_uf", "SP"},
        {"edt_exnome1", "Empresa Um"},  {"informar_saida", true},      {"edt_sexo", "Feminino"},
        {"edt_tel1", "(11)98765-4321"}, {"edt_tel2", "(21)99876-5432"}};
    // One probe value per field, in the order of `fields`, which the caller relies on as print
    // order.
    QStringList values;
    for (const char* f : fields) {
        // f + 4 skips the 4-character "edt_" prefix, so "edt_nome" gives the tag "nome" and each
        // value starts with a distinct word.
        values << probeValue(QString::fromLatin1(f + 4), length);
        sample.insert(QString::fromLatin1(f), values.last());
    }
    // The object is turned back into JSON text because fill() takes a byte array.
    fill(QJsonDocument(sample).toJson());
    return values;
}

} // namespace

void ReportGenerationTest::longValuesStayWholeInsideTheFrame_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("length");
    // Three fonts times four lengths give 12 rows, each named by length and font.
    for (const char* font : {"Arial", "Monotype Corsiva", "Brush Script MT"})
        for (int length : {30, 60, 90, 200})
            QTest::newRow(qPrintable(QStringLiteral("%1 characters in %2").arg(length).arg(font)))
                << QString::fromLatin1(font) << length;
}

void ReportGenerationTest::longValuesStayWholeInsideTheFrame()
{
    QFETCH(QString, font);
    QFETCH(int, length);
    // The probe values are filled first, then the report is filled with the row's font and counter
    // on and laid out.
    const QStringList values = fillProbe(length);
    Form1->PreencherCurriculo(font, Qt::black, true);
    Form1->TotalDePaginas();
    const PreparedPages p = Curriculo->report().prepare();

    const QString fault = geometryFault(p);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QString running = runningText(p);
    qsizetype from = 0;
    // `from` moves to just past each match. The next value must start after the previous one, so a
    // value found whole but out of order fails.
    for (const QString& v : values) {
        const qsizetype at = running.indexOf(QString(v).remove(' '), from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("\"%1\" is not whole, or out of order").arg(v)));
        from = at + 1;
    }
    const QStringList all = texts(p);
    // Each title must still be a text of its own. A title merged with or overrun by a long value
    // fails.
    for (const char* title : {"Nome:", "Naturalidade:", "Estado Civil:", "Telefone:", "Rua:", "Número:",
                              "Bairro:", "Cidade:", "U.F.:", "Admissão:", "Demissão:",
                              "Carteira Profissional:", "Titulo Eleitoral:", "R.G.:", "C.P.F.:"})
        QVERIFY2(all.contains(QString::fromUtf8(title)),
                 qPrintable(QStringLiteral("%1 is broken").arg(title)));

    // The phone line reads as one row: first phone, "/", second phone.
    const TextItem *first = nullptr, *slash = nullptr, *second = nullptr;
    // The phone pieces are taken from page 0 by matching the captions the report set.
    for (const TextItem* t : textItems(p, 0)) {
        if (t->text == Curriculo->telefone1->caption)
            first = t;
        else if (t->text == QLatin1String("/"))
            slash = t;
        else if (t->text == Curriculo->telefone2->caption)
            second = t;
    }
    QVERIFY(first && slash && second);
    // Exact top equality: the slash and second phone are on the same row as the first.
    QCOMPARE(slash->rect.top(), first->rect.top());
    QCOMPARE(second->rect.top(), first->rect.top());
    // Strict ordering of right and left edges: the three pieces may not touch or overlap.
    QVERIFY(first->rect.right() < slash->rect.left() && slash->rect.right() < second->rect.left());
}

void ReportGenerationTest::longRemarksMakeBandsNoTallerThanTheirTexts_data()
{
    QTest::addColumn<QString>("font");
    for (const char* font : {"Arial", "Monotype Corsiva", "Brush Script MT"})
        QTest::newRow(font) << QString::fromLatin1(font);
}

void ReportGenerationTest::longRemarksMakeBandsNoTallerThanTheirTexts()
{
    QFETCH(QString, font);
    fill("@full");
    // The full sample is filled first, then the probe values at 200 characters. Their texts are
    // kept for the search below.
    QStringList remarks = fillProbe(200);
    // Ten remarks of 2000 characters, one for each of the five experiences and five courses, each
    // told apart by its tag.
    for (int n = 0; n < 5; ++n) {
        remarks << probeValue(QStringLiteral("experiencia%1").arg(n + 1), 2000);
        Form1->experiencias[size_t(n)].edt_exobs->setText(remarks.last());
        remarks << probeValue(QStringLiteral("curso%1").arg(n + 1), 2000);
        Form1->cursos[size_t(n)].edt_cuobs->setText(remarks.last());
    }
    Form1->PreencherCurriculo(font, Qt::black, true);
    Form1->TotalDePaginas();
    const PreparedPages p = Curriculo->report().prepare();

    const QString fault = geometryFault(p);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QString running = runningText(p);
    // Only the presence of each spaceless remark is checked. The message shows just its first 16
    // characters.
    for (const QString& r : remarks)
        QVERIFY2(running.contains(QString(r).remove(' ')), qPrintable(r.left(16)));
    // A band as tall as its texts leaves no stretch wider than the template's own spacing;
    // the page count then follows from the texts.
    int page = 0;
    const double gap = largestGap(p, &page);
    // Every vertical stretch except the one above the footer must be under 48 units. The message
    // names the page where the widest was found.
    QVERIFY2(gap < 48, qPrintable(QStringLiteral("%1 px empty on page %2").arg(gap).arg(page)));
    // After TotalDePaginas, the total caption matches the laid-out count.
    QCOMPARE(Curriculo->txt4->caption, QString::number(p.pageCount()));
}

void ReportGenerationTest::theCounterKeepsItsTextsApartAtAnyPageCount()
{
    // The counter is on, so every page ends with the four counter texts checked below.
    Form1->PreencherCurriculo(QStringLiteral("Arial"), Qt::black, true);
    QStringList lines;
    for (int i = 1; i <= 900; ++i)
        lines << QStringLiteral("linha %1").arg(i);
    // The sentence caption is set directly on the report, bypassing the form. Its 900
    // "\n"-separated lines force many pages.
    Curriculo->frase->caption = lines.join('\n');
    Form1->TotalDePaginas();
    const PreparedPages p = Curriculo->report().prepare();
    // At least 12 pages are required, so the counter reaches two-digit page numbers.
    QVERIFY2(p.pageCount() >= 12, qPrintable(QString::number(p.pageCount())));
    const QString fault = geometryFault(p);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QString total = QString::number(p.pageCount());
    for (int page = 0; page < p.pageCount(); ++page) {
        const auto items = textItems(p, page);
        QVERIFY(items.size() > 5); // never a footer alone
        // The QVERIFY above returns from the test on failure, so at least six items exist here and
        // end() − 4 stays inside the list.
        const std::vector<const TextItem*> counter(items.end() - 4, items.end());
        // The four texts are "página", the page number, the word between the numbers (checked only
        // for spacing) and the total.
        QCOMPARE(counter[0]->text, QStringLiteral("página"));
        QCOMPARE(counter[1]->text, QString::number(page + 1));
        QCOMPARE(counter[3]->text, total);
        // Each counter text must start at least 2 units after the previous one ends. A wider
        // number must push the following texts.
        for (int i = 1; i < 4; ++i)
            QVERIFY2(counter[size_t(i)]->rect.left() >= counter[size_t(i - 1)]->rect.right() + 2,
                     qPrintable(QStringLiteral("page %1: %2").arg(page + 1).arg(counter[size_t(i)]->text)));
    }
    // All 900 lines must appear in order across the pages.
    QCOMPARE(missingInOrder(texts(p), lines), QString());

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    report::saveAs(p, pdf);
    const QString text = pdfText(pdf);
    // The extracted text must read "página 10 de" followed by the total, checked from the last 400
    // characters shown on failure.
    QVERIFY2(text.contains(QStringLiteral("página 10 de ") + total), qPrintable(text.right(400)));
}

void ReportGenerationTest::anEmojiInTheNamePrintsAndTheRestOfTheLineStays()
{
    // 😀 and ✔ are in the fallback faces; U+1FAE0 (a melting face) is in none of them.
    const QString name = QStringLiteral("Ana 😀 Souza ✔ fim \U0001FAE0 ok");
    // The name goes through the same fill path as every other sample.
    QJsonObject sample{{"edt_nome", name}};
    fill(QJsonDocument(sample).toJson());
    const PreparedPages p = generate();
    // The character in no face is expected as U+FFFD, while every other character, the emoji
    // included, prints unchanged.
    const QString printed = QStringLiteral("Ana 😀 Souza ✔ fim \uFFFD ok");
    QVERIFY2(texts(p).contains(printed), qPrintable(texts(p).join('|')));
    // The replacement may not push any text out of the frame or over another.
    QVERIFY(geometryFault(p).isEmpty());

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    report::saveAs(p, pdf);
    const QString text = pdfText(pdf);
    // The same string must come back from the PDF, replacement character included.
    QVERIFY2(text.contains(printed), qPrintable(text.left(200)));
    // Everything beyond the name extracts as before.
    QVERIFY(text.contains(QStringLiteral("Nascimento:")));
}

void ReportGenerationTest::aSampleThatTheFormCannotTakeNamesTheKey_data()
{
    QTest::addColumn<QByteArray>("sample");
    QTest::addColumn<QString>("message");
    // Each row pairs a bad sample with the start of the message that must name its key.
    QTest::newRow("an unknown control")
        << QByteArray(R"({"edt_apelido": "Zé"})")
        << QStringLiteral("chave \"edt_apelido\": não é um campo do formulário");
    QTest::newRow("a list value that is not an item")
        << QByteArray(R"({"edt_sexo": "Outro"})")
        << QStringLiteral("chave \"edt_sexo\": \"Outro\" não é um item da lista");
    QTest::newRow("a date that is not a date")
        << QByteArray(R"({"edt_nasc": "31/12/1990"})")
        << QStringLiteral("chave \"edt_nasc\": \"31/12/1990\" não é uma data");
    QTest::newRow("a phone with letters")
        << QByteArray(R"({"edt_tel1": "11 abc"})")
        << QStringLiteral("chave \"edt_tel1\": \"11 abc\" não é um número de telefone");
    // An option given as text is refused. Only JSON true or false are taken.
    QTest::newRow("an option given as text")
        << QByteArray(R"({"frase1": "sim"})") << QStringLiteral("chave \"frase1\": esperava true ou false");
    QTest::newRow("a photo that is not there")
        << QByteArray(R"({"Image1": "nao-existe.jpg"})")
        << QStringLiteral("chave \"Image1\": Não foi possível abrir o arquivo \"nao-existe.jpg\"");
}

void ReportGenerationTest::aSampleThatTheFormCannotTakeNamesTheKey()
{
    QFETCH(QByteArray, sample);
    QFETCH(QString, message);
    try {
        // fillForm is called directly so its exception reaches the test. The samples directory is
        // where photo paths are looked up.
        fillForm(*Form1, QJsonDocument::fromJson(sample).object(),
                 QDir(QStringLiteral(SOVRANEL_SAMPLES_DIR)));
        // QFAIL returns from the test, so a sample that is taken never reaches the catch.
        QFAIL("the sample was taken");
    } catch (const std::runtime_error& e) {
        // The message must start with the expected text and may carry more detail after it.
        QVERIFY2(QString::fromUtf8(e.what()).startsWith(message), e.what());
    }
}

void ReportGenerationTest::phoneLines_data()
{
    QTest::addColumn<QByteArray>("sample");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("company"); // of the first experience
    // With no numbers, both phone lines hold only their title.
    QTest::newRow("no phone prints the titles alone") << QByteArray(R"({"edt_exnome1": "A"})") << "Telefone:"
                                                      << "Telefone:";
    // Digits only in edt_tel1 are printed with the landline mask.
    QTest::newRow("a landline in edt_tel1")
        << QByteArray(R"({"edt_tel1": "1132564789"})") << "Telefone: (11)3256-4789"
        << "<no line>";
    QTest::newRow("a mobile in edt_tel1")
        << QByteArray(R"({"edt_tel1": "21999998888"})") << "Telefone: (21)99999-8888"
        << "<no line>";
    // A number only in edt_tel2 moves to the first place, with no "/" before it.
    QTest::newRow("a landline in edt_tel2 alone takes the first place")
        << QByteArray(R"({"edt_tel2": "(11)3256-4789"})") << "Telefone: (11)3256-4789"
        << "<no line>";
    QTest::newRow("a mobile in edt_tel2 alone takes the first place")
        << QByteArray(R"({"edt_tel2": "(21)99999-8888"})") << "Telefone: (21)99999-8888"
        << "<no line>";
    QTest::newRow("a landline and a mobile")
        << QByteArray(R"({"edt_tel1": "1132564789", "edt_tel2": "21999998888"})")
        << "Telefone: (11)3256-4789 / (21)99999-8888"
        << "<no line>";
    QTest::newRow("a mobile and a landline")
        << QByteArray(R"({"edt_tel1": "21999998888", "edt_tel2": "1132564789"})")
        << "Telefone: (21)99999-8888 / (11)3256-4789"
        << "<no line>";
    // A company phone fills only the experience's line. The identity line keeps its title alone.
    QTest::newRow("a landline in a company phone")
        << QByteArray(R"({"edt_exnome1": "A", "edt_extelefone1": "1132564789"})") << "Telefone:"
        << "Telefone: (11)3256-4789";
    QTest::newRow("a mobile in a company phone")
        << QByteArray(R"({"edt_exnome1": "A", "edt_extelefone1": "(21)99999-8888"})") << "Telefone:"
        << "Telefone: (21)99999-8888";
    // The untouched mask and an empty string both count as no number on every phone line.
    QTest::newRow("the untouched text given for every phone prints none")
        << QByteArray(
               R"({"edt_exnome1": "A", "edt_tel1": "(  )    -    ", "edt_tel2": "", "edt_extelefone1": "(  )    -    "})")
        << "Telefone:"
        << "Telefone:";
}

void ReportGenerationTest::phoneLines()
{
    QFETCH(QByteArray, sample);
    QFETCH(QString, identity);
    QFETCH(QString, company);
    fill(sample);
    const PreparedPages p = generate();
    // phoneLine(p, 0) is the identity line and phoneLine(p, 1) the first experience's line.
    // Without an experience, the second gives "<no line>".
    QCOMPARE(phoneLine(p, 0), identity);
    QCOMPARE(phoneLine(p, 1), company);
    // A single number is the first one, with no "/" after it.
    if (identity.count(QLatin1Char('(')) == 1) {
        // "Telefone: " is 10 characters long, so mid(10) leaves the number, such as
        // "(11)3256-4789".
        QCOMPARE(Curriculo->telefone1->caption, identity.mid(10));
        QVERIFY(Curriculo->barra->caption.isEmpty());
        QVERIFY(Curriculo->telefone2->caption.isEmpty());
    }
}

void ReportGenerationTest::aResumeWithoutPhonesHasNoEmptyTemplateInItsPdf()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    // The full sample is read from its file as JSON, so keys can be removed before the form is
    // filled.
    QJsonDocument doc = QJsonDocument::fromJson([] {
        QFile f(kFull);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    QJsonObject sample = doc.object();
    // keys() returns a separate list, so removing keys from `sample` inside the loop does not
    // disturb the iteration.
    for (const QString& key : sample.keys())
        if (key.startsWith(QLatin1String("edt_tel")) || key.startsWith(QLatin1String("edt_extelefone")))
            sample.remove(key);
    // fillForm takes the reduced object directly, with the same samples directory used for photos.
    fillForm(*Form1, sample, QDir(QStringLiteral(SOVRANEL_SAMPLES_DIR)));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    report::saveAs(generate(), pdf);
    const QString text = pdfText(pdf);
    // A company name from the full sample must be present, so an empty extraction cannot pass the
    // checks below.
    QVERIFY2(text.contains(QStringLiteral("Padaria Pão de Açúcar")), qPrintable(text));
    // The pattern finds parentheses holding only whitespace, or a "-" standing alone between
    // blanks or line ends. Both are pieces of an unfilled phone mask.
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\(\\s*\\)|(^|\\s)-(\\s|$)"))),
             qPrintable(text));
    // The phone titles stand alone on their lines.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Every extracted line holding "Telefone:" must read exactly that once trimmed. No number or
    // mask piece may follow it.
    for (const QString& line : lines)
        if (line.contains(QLatin1String("Telefone:")))
            QCOMPARE(line.trimmed(), QStringLiteral("Telefone:"));
}

// QTEST_MAIN provides main() and runs every private slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ReportGenerationTest)
#include "tst_report_generation.moc"
