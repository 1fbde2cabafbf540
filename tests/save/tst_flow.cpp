// The résumé styled, saved and reopened as a person does it: the style dialog's OK, the save
// dialog's "Salvar", "Abrir (QRP)", the preview's save, and the whole-process tool.
#include "DiskRoom.h"
#include "FormBinding.h"
#include "FormData.h"
#include "FormSample.h"
#include "Program.h"
#include "Unit1.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"

#include "export/Writers.h"
#include "report/Output.h"
#include "report/ReportFile.h"
#include "reportview/PreviewWindow.h"
#include "ui/Application.h"
#include "ui/ColourBox.h"
#include "ui/Dialogs.h"
#include "ui/FolderList.h"
#include "ui/OpenFileDialog.h"
#include "ui/PathLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

using report::PreparedPages;

namespace {

const QString kFull = QStringLiteral(SOVRANEL_SAMPLES_DIR "/full.json");

// Presses the left button with no modifiers at a fixed point 8 pixels in from the widget's
// top-left corner, not at its centre.
void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, 8)); }

// Returns an empty array when the file cannot be opened, so a missing file compares as empty
// content and the comparison fails instead of throwing.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts only visible top-level preview windows, so a preview that was closed but not yet deleted
// drops out of the list at once.
QList<report::PreviewWindow*> previews()
{
    QList<report::PreviewWindow*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<report::PreviewWindow*>(w); p && p->isVisible())
            out << p;
    return out;
}

void closeAllPreviews()
{
    for (report::PreviewWindow* p : previews())
        p->close();
    // Runs the deletions posted by the closes, so no closed preview is left among the top-level
    // widgets when the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes a preview the way a person does, with a click on its close button that goes through
// the window system, so that a preview blocked by a modal dialog would stay open.
void clickClose(report::PreviewWindow* preview)
{
    // Finds the toolbar and the close action by object name, so the preview must have children
    // named "toolbar" and "fechar" for the pointers below to be usable.
    auto* bar = preview->findChild<QToolBar*>(QStringLiteral("toolbar"));
    QAction* close = preview->findChild<QAction*>(QStringLiteral("fechar"));
    QWidget* button = bar->widgetForAction(close);
    const QPoint at = button->mapTo(preview, button->rect().center());
    // The button's centre is mapped into the preview's coordinates because the click goes to the
    // preview's native window, not to the button widget.
    QTest::mouseClick(preview->windowHandle(), Qt::LeftButton, {}, at);
}

// Starts `start`, which opens a preview and waits for it to close; `look` sees the preview, then
// the preview is closed with a click (or, if that click is blocked, by force, so that the test
// fails instead of hanging).
void whileTheOnePreviewIsOpen(const std::function<void()>& start,
                              const std::function<void(report::PreviewWindow*)>& look, bool* closedByClick)
{
    // Snapshot of the previews already open, so that only a window appearing after `start` begins
    // counts as the one to look at.
    const auto before = previews();
    // The timer lives on this stack frame and the lambda captures by reference, so polling only
    // works while `start` itself runs an event loop and has not returned.
    QTimer poll;
    poll.setInterval(10);
    // Every 10 ms the open previews are scanned; the first new one stops the polling, so `look`
    // runs at most once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (report::PreviewWindow* p : previews())
            if (!before.contains(p)) {
                poll.stop();
                look(p);
                // The click may already have deleted the window.
                QPointer<report::PreviewWindow> guard(p);
                clickClose(p);
                *closedByClick = !guard || !guard->isVisible();
                if (!*closedByClick)
                    guard->close();
                return;
            }
    });
    poll.start();
    // The poll is started before `start`, so its ticks are handled inside the event loop that
    // `start` runs.
    start();
}

// The footer's texts of each page: those level with the product label or below it.
QList<QStringList> footers(const PreparedPages& pages)
{
    // For each page, `top` becomes the top of the last "Sovranel 3.1" text; if a page has none,
    // `top` stays at 1e9 and that page's list is empty.
    QList<QStringList> out;
    for (const report::PreparedPage& page : pages.pages) {
        double top = 1e9;
        for (const report::Item& item : page.items)
            if (auto* t = std::get_if<report::TextItem>(&item); t && t->text == QLatin1String("Sovranel 3.1"))
                top = t->rect.top();
        QStringList texts;
        // The 0.5 tolerance takes in texts set a little above the label: with the label at 800.0,
        // a text at 799.6 counts and one at 799.4 does not.
        for (const report::Item& item : page.items)
            if (auto* t = std::get_if<report::TextItem>(&item); t && t->rect.top() >= top - 0.5)
                texts << t->text;
        out << texts;
    }
    return out;
}

// Builds the expected footers in item order, e.g. for 2 pages {"Sovranel
// 3.1","página","1","de","2"} then {"Sovranel 3.1","página","2","de","2"}.
QList<QStringList> countedFooters(int pages)
{
    QList<QStringList> out;
    for (int p = 1; p <= pages; ++p)
        out << QStringList{"Sovranel 3.1", "página", QString::number(p), "de", QString::number(pages)};
    return out;
}

// Same rule as `footers` for a single text, but measured against the first label found on the
// page; a page without the label has no footer text.
bool isFooterText(const report::PreparedPage& page, const report::TextItem& t)
{
    for (const report::Item& item : page.items)
        if (auto* s = std::get_if<report::TextItem>(&item); s && s->text == QLatin1String("Sovranel 3.1"))
            return t.rect.top() >= s->rect.top() - 0.5;
    return false;
}

// Reference generation for a given style: the options are applied to the form's résumé first, and
// only then is the report prepared, so the pages reflect those options.
PreparedPages styledGeneration(const QString& font, const QColor& colour, bool counter)
{
    FillOptions options;
    options.fontName = font;
    options.colour = colour;
    options.pageCounter = counter;
    Form1->prepareResume(options);
    return Curriculo->report().prepare();
}

} // namespace

// QtTest runs the private slots in declaration order on one set of windows, so a choice a test
// makes (colour, model, layout, counter) carries over and each test sets it back before it ends.
class SaveFlowTest : public QObject {
    Q_OBJECT

    QStringList m_messages;
    // Every file the tests write goes under this directory, which is removed together with the
    // test object.
    QTemporaryDir m_dir;

    // "Salvar" in the save dialog, with `folder` open; returns the file it names.
    QString save(const QString& folder)
    {
        // The folder is set before "Salvar" is clicked; the name is read afterwards, so even a
        // failed write returns the path it tried.
        frm_salvar->show();
        frm_salvar->lista->setFolder(folder);
        click(frm_salvar->BitBtn1);
        return frm_salvar->reportFileName();
    }

    // The style dialog's OK, with a look at the preview it opens.
    void styledOk(const std::function<void(report::PreviewWindow*)>& look)
    {
        bool closedByClick = false;
        // Queued with zero delay so the OK click runs only once `exec()` has entered the dialog's
        // modal loop; `closedByClick` stays valid because `exec()` blocks in this frame.
        QTimer::singleShot(0, this, [&] {
            whileTheOnePreviewIsOpen([] { click(impressao->BitBtn1); }, look, &closedByClick);
        });
        impressao->exec();
        QVERIFY2(closedByClick, "the preview did not answer a click while the style dialog was open");
    }

  private slots:
    void initTestCase()
    {
        // The review before a generation goes on as "Gerar assim mesmo" does: what is generated
        // is what these tests look at (the review has tests of its own).
        Trevisao::setHook([](Trevisao& w) { w.BitBtn1->click(); });
        // Every message box is answered Ok and its text recorded, so a test can check that nothing
        // was said by finding `m_messages` empty.
        ui::setDialogHook([this](const ui::DialogRequest& r) {
            m_messages << r.text;
            return ui::DialogButton::Ok;
        });
        // The hooks are set before the windows exist, so any review or message raised while
        // creating or filling them is already handled.
        createWindows(Environment());
        // The full sample fills the form once for the whole run; names and documents compared
        // below come from it.
        fillFormFromFile(*Form1, kFull);
    }
    void cleanupTestCase()
    {
        // Previews are closed before the windows they were generated from are destroyed.
        closeAllPreviews();
        destroyWindows();
    }
    void init() { m_messages.clear(); }
    // Leaves no preview open, so `previews()` starts empty in the next test.
    void cleanup() { closeAllPreviews(); }

    // Before any generation the footer counts pages, and the total is the number saved; the
    // progress bar walks its marks and hides again.
    void aSaveBeforeAnyGenerationCountsTheTruePages()
    {
        // The lambda holds `positions` by reference, so the connection is dropped right after the
        // save; a later save would otherwise write into a dead local.
        QList<int> positions;
        connect(frm_salvar->progresso, &QProgressBar::valueChanged, this, [&](int v) { positions << v; });
        const QString file = save(m_dir.path());
        disconnect(frm_salvar->progresso, nullptr, this, nullptr);
        QVERIFY(!frm_salvar->isVisible());
        QVERIFY(!frm_salvar->progresso->isVisible());
        QCOMPARE(file, m_dir.path() + QStringLiteral("/Maria da Conceição Araújo.QRP"));
        // Each mark of the bar in order; the final 0 is the reset after the file is written.
        QCOMPARE(positions, (QList<int>{20, 40, 50, 55, 60, 65, 70, 75, 80, 82, 85, 87, 90, 91, 92, 95, 0}));
        const PreparedPages pages = report::loadReportFile(file);
        // At least two pages, so the page numbers in the footers actually differ from page to
        // page.
        QVERIFY(pages.pageCount() >= 2);
        QCOMPARE(footers(pages), countedFooters(pages.pageCount()));
        QCOMPARE(pages.title, QStringLiteral("Curriculo de Maria da Conceição Araújo"));
        QVERIFY(m_messages.isEmpty());
    }

    // Red chosen and the dialog cancelled: the save still uses red, on the five section lines,
    // the frame and the texts, and nowhere else.
    void aColourChosenThenCancelledColoursTheSaveOnlyWhereItShould()
    {
        impressao->show();
        QVERIFY(impressao->cor->selectName(QStringLiteral("Vermelho")));
        // BitBtn2 closes the dialog without a generation; the red choice nonetheless stays
        // selected for the save.
        click(impressao->BitBtn2);
        QVERIFY(previews().isEmpty());

        const PreparedPages saved = report::loadReportFile(save(m_dir.path()));
        // Same report with everything in red, compared item by item at the same index, so both
        // must lay out the same items in the same order.
        const PreparedPages allRed = styledGeneration(QStringLiteral("Arial"), Qt::red, true);
        QCOMPARE(saved.pageCount(), allRed.pageCount());
        int solid = 0, dashed = 0, footer = 0;
        for (int p = 0; p < saved.pageCount(); ++p) {
            const auto& got = saved.pages[size_t(p)].items;
            const auto& red = allRed.pages[size_t(p)].items;
            QCOMPARE(got.size(), red.size());
            for (size_t i = 0; i < got.size(); ++i) {
                const QString where = QStringLiteral("page %1, item %2").arg(p + 1).arg(i);
                // Non-solid lines must stay black; solid lines fall through to the last branch and
                // must equal the all-red reference.
                if (auto* l = std::get_if<report::LineItem>(&got[i]); l && l->style != Qt::SolidLine) {
                    QVERIFY2(l->colour == QColor(Qt::black), qPrintable(where));
                    ++dashed;
                } else if (auto* t = std::get_if<report::TextItem>(&got[i]);
                           t && isFooterText(saved.pages[size_t(p)], *t)) {
                    QVERIFY2(t->colour == QColor(Qt::black), qPrintable(where));
                    ++footer;
                } else {
                    QVERIFY2(got[i] == red[i], qPrintable(where));
                    solid += std::holds_alternative<report::LineItem>(got[i]);
                }
            }
        }
        // At least five solid lines in red, one dashed line in black, and five black footer texts
        // (one counted footer has five texts).
        QVERIFY(solid >= 5 && dashed >= 1 && footer >= 5);
        // Puts the colour back for later tests; the result is not checked here.
        impressao->cor->selectName(QStringLiteral("Preto"));
    }

    // OK reads "Aguarde..." and stays disabled until the next showing; without the counter the
    // footer prints only the product label, and a later save keeps it so.
    void theStyledGenerationWithoutTheCounter()
    {
        impressao->paginas->setChecked(false);
        QString caption;
        bool enabled = true;
        QList<QStringList> shown;
        // Read while the preview is still open, that is while the generation that OK started has
        // not yet returned.
        styledOk([&](report::PreviewWindow* p) {
            caption = impressao->BitBtn1->text();
            enabled = impressao->BitBtn1->isEnabled();
            shown = footers(p->pages());
        });
        QCOMPARE(caption, QStringLiteral("Aguarde..."));
        QVERIFY(!enabled);
        QCOMPARE(impressao->result(), int(QDialog::Accepted));
        QVERIFY(shown.size() >= 2);
        for (const QStringList& f : shown)
            QCOMPARE(f, QStringList{"Sovranel 3.1"});
        // The caption remains after `exec()` returns; only the next showing below restores "OK"
        // and enables the button.
        QCOMPARE(impressao->BitBtn1->text(), QStringLiteral("Aguarde..."));
        impressao->show();
        QCOMPARE(impressao->BitBtn1->text(), QStringLiteral("OK"));
        QVERIFY(impressao->BitBtn1->isEnabled());
        impressao->hide();

        // A save after the dialog has closed still follows the unchecked counter.
        const PreparedPages saved = report::loadReportFile(save(m_dir.path()));
        for (const QStringList& f : footers(saved))
            QCOMPARE(f, QStringList{"Sovranel 3.1"});
        // Restores the counter that later tests' footers depend on.
        impressao->paginas->setChecked(true);
    }

    // Model 3 in red, previewed, saved, reopened: the very pages that were previewed.
    void aSavedResumeReopensAsItWasPreviewed()
    {
        click(impressao->Image3);
        QVERIFY(impressao->cor->selectName(QStringLiteral("Vermelho")));
        PreparedPages previewed;
        // Keeps a copy of the preview's pages for comparison with the reopened file.
        styledOk([&](report::PreviewWindow* p) { previewed = p->pages(); });
        QVERIFY(previewed.pageCount() >= 2);

        const QString file = save(m_dir.path());
        // Snapshot of the current report, to prove that reopening a file leaves the report as it
        // was.
        const PreparedPages before = Curriculo->report().prepare();
        // With a changed name, a reopen that regenerated from the form would show another title;
        // the title check below rules that out.
        Form1->edt_nome->setText(QStringLiteral("Outra Pessoa"));
        // Answers only a dialog whose filters include "*.QRP"; any other open dialog is treated as
        // cancelled.
        ui::OpenFileDialog::setHook([&](const ui::OpenFileDialog& d) -> std::optional<QString> {
            if (!d.nameFilters().join(QLatin1Char(' ')).contains(QLatin1String("*.QRP")))
                return std::nullopt;
            return file;
        });
        Form1->BitBtn7->click();
        // The hook is cleared so no later test gets this answer.
        ui::OpenFileDialog::setHook({});
        const auto open = previews();
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first()->pages(), previewed);
        QCOMPARE(open.first()->windowTitle(),
                 QStringLiteral("Report Preview : Curriculo de Maria da Conceição Araújo"));
        // Opening the file did not change what the form generates.
        QCOMPARE(Curriculo->report().prepare(), before);
        QVERIFY(m_messages.isEmpty());

        // Restores the name, the first model and black for the following tests.
        Form1->edt_nome->setText(QStringLiteral("Maria da Conceição Araújo"));
        click(impressao->Image1);
        impressao->cor->selectName(QStringLiteral("Preto"));
    }

    void reopening_data()
    {
        // Each row's content is written to the same file; an empty content makes the hook cancel
        // instead of naming the file.
        QTest::addColumn<QByteArray>("content"); // empty: the file dialog is cancelled
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelling the file dialog opens nothing") << QByteArray() << QString();
        QTest::newRow("a picture renamed .qrp gives the reader's message")
            << QByteArray("\xFF\xD8\xFF\xE0 JFIF")
            << QStringLiteral("O arquivo \"%1\" não é um currículo salvo pelo Sovranel.");
        QTest::newRow("a cut file gives the reader's message")
            << QByteArray("SOVRQRP\x1a\x01\x00", 10)
            << QStringLiteral("O arquivo \"%1\" está danificado ou incompleto e não pode ser aberto.");
    }
    void reopening()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(QStringLiteral("Ruim.QRP"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // The hook captures `content` and `path` by reference, which is valid because the click
        // below is handled before this function returns.
        ui::OpenFileDialog::setHook([&](const ui::OpenFileDialog&) -> std::optional<QString> {
            if (content.isEmpty())
                return std::nullopt;
            return path;
        });
        Form1->BitBtn7->click();
        ui::OpenFileDialog::setHook({});
        QVERIFY(previews().isEmpty());
        // The expected message has its %1 filled with the full path of the written file.
        QCOMPARE(m_messages, message.isEmpty() ? QStringList() : QStringList{message.arg(path)});
    }

    // A preview open from one file keeps its pages when another file is opened.
    void anEarlierPreviewKeepsItsPages()
    {
        PreparedPages one = Curriculo->report().prepare();
        // The second file has another title and one page fewer, so the two previews' pages are
        // certain to differ.
        PreparedPages two = one;
        two.title = QStringLiteral("Curriculo de Outra Pessoa");
        two.pages.pop_back();
        // One lower-case and one upper-case suffix, so both spellings of the extension are opened.
        const QString first = m_dir.filePath(QStringLiteral("um.qrp"));
        const QString second = m_dir.filePath(QStringLiteral("dois.QRP"));
        report::saveReportFile(one, first);
        report::saveReportFile(two, second);
        // The hook is set anew for each file, and each open goes through the menu action rather
        // than the button.
        for (const QString& file : {first, second}) {
            ui::OpenFileDialog::setHook(
                [&](const ui::OpenFileDialog&) -> std::optional<QString> { return file; });
            Form1->AbrirCurrculo1->trigger();
        }
        ui::OpenFileDialog::setHook({});
        const auto open = previews();
        QCOMPARE(open.size(), 2);
        // The order of top-level widgets is not fixed, so which window holds which file is decided
        // by comparing pages.
        const bool firstIsFirst = open[0]->pages() == one;
        QCOMPARE(open[firstIsFirst ? 0 : 1]->pages(), one);
        QCOMPARE(open[firstIsFirst ? 1 : 0]->pages(), two);
        // The earlier preview still shows its first page after the second file was opened.
        QCOMPARE(open[firstIsFirst ? 0 : 1]->currentPage(), 1);
    }

    // A write that fails shows why, and leaves the dialog ready for another try.
    void aFailedWriteLeavesTheDialogUsable()
    {
        const QString folder = m_dir.filePath(QStringLiteral("ocupada"));
        // A folder with the very name of the file to be written, so the write into `folder` must
        // fail.
        QDir().mkpath(folder + QStringLiteral("/Maria da Conceição Araújo.QRP"));
        save(folder);
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral("Não foi possível salvar o arquivo \"%1/Maria da Conceição "
                                            "Araújo.QRP\": já existe uma pasta com este nome.")
                                 .arg(folder)});
        QVERIFY(frm_salvar->isVisible());
        QVERIFY(!frm_salvar->progresso->isVisible());
        QVERIFY(frm_salvar->BitBtn1->isVisible() && frm_salvar->BitBtn1->isEnabled());
        QVERIFY(frm_salvar->BitBtn2->isVisible());
        // A second try into a writable folder, from the same dialog, now succeeds and hides it.
        const QString file = save(m_dir.path());
        QVERIFY(!frm_salvar->isVisible());
        QCOMPARE(report::loadReportFile(file).title,
                 QStringLiteral("Curriculo de Maria da Conceição Araújo"));
    }

    // A reopened résumé has no résumé behind it: its preview offers the pages' formats alone,
    // the report file last, and what it writes reopens alike.
    void thePreviewSavesAReportFile()
    {
        QStringList offered;
        for (const report::SaveFormat& f : report::saveFormats())
            offered << f.description;
        // Without a résumé behind the pages only these three formats are offered, and the report
        // file comes last.
        QCOMPARE(offered, (QStringList{"Adobe PDF (*.pdf)", "Página HTML (*.html)", "Curriculo (*.qrp)"}));
        const QString path = m_dir.filePath(QStringLiteral("da-visualizacao.qrp"));
        // The hook ignores the offered filters and always answers this path.
        report::PreviewWindow::setSaveDialogHook([&](const QStringList&, const QString&) { return path; });
        // A preview built straight from prepared pages, with no generation behind it.
        report::PreviewWindow preview(Curriculo->report().prepare());
        preview.save();
        report::PreviewWindow::setSaveDialogHook({});
        QCOMPARE(report::loadReportFile(path), preview.pages());
    }

    // A generation's preview offers the editable documents among the pages' formats, written
    // from the résumé and style of that generation: a change typed since then is not in them.
    void aGenerationSavesTheEditableFormats()
    {
        const QString folder = m_dir.filePath(QStringLiteral("editaveis"));
        QVERIFY(QDir().mkpath(folder));
        impressao->Modelo2->setChecked(true);
        impressao->Layout2->setChecked(true);
        QVERIFY(impressao->cor->selectName(QStringLiteral("Vermelho")));
        // The résumé as it stands before the generation: the saved files must match this, not the
        // name typed in afterwards.
        const core::Resume generated = Form1->formData().resume();
        QStringList offered;
        styledOk([&](report::PreviewWindow* p) {
            // The name changes while the preview is open, after the generation, so the saves below
            // must not follow it.
            Form1->edt_nome->setText(QStringLiteral("Outra Pessoa"));
            for (const char* name : {"curriculo.docx", "curriculo.odt", "curriculo.txt"}) {
                // The hook is reset for each file; `offered` keeps the filters of the last save,
                // which are the same for all three.
                report::PreviewWindow::setSaveDialogHook([&](const QStringList& filters, const QString&) {
                    offered = filters;
                    return QDir(folder).filePath(QString::fromLatin1(name));
                });
                p->save();
            }
            report::PreviewWindow::setSaveDialogHook({});
        });
        // Restores the name, model, layout and colour changed above.
        Form1->edt_nome->setText(generated.person.name);
        impressao->Modelo1->setChecked(true);
        impressao->Layout1->setChecked(true);
        impressao->cor->selectName(QStringLiteral("Preto"));

        QCOMPARE(offered, (QStringList{"Adobe PDF (*.pdf)", "Word (*.docx)", "LibreOffice (*.odt)",
                                       "Página HTML (*.html)", "Texto (*.txt)", "Curriculo (*.qrp)"}));
        // The style this test expects from the second model and layout in red.
        const exports::Style style{QStringLiteral("Monotype Corsiva"), Qt::red, exports::Layout::Moderno};
        // The plain text must match byte for byte what the exporter writes for the same résumé and
        // style.
        QCOMPARE(fileBytes(QDir(folder).filePath(QStringLiteral("curriculo.txt"))),
                 exports::exportResume(generated, style, exports::Format::Text));
        // The containers carry the time they were made; the rest is the same.
        for (const auto& [name, format] : {std::pair{"curriculo.docx", exports::Format::Docx},
                                           std::pair{"curriculo.odt", exports::Format::Odt}}) {
            // The zip-based documents carry their creation time, so only their leading signature
            // and their size are compared.
            const QByteArray written = fileBytes(QDir(folder).filePath(QString::fromLatin1(name)));
            QVERIFY2(written.startsWith("PK\x03\x04"), name);
            QCOMPARE(written.size(), exports::exportResume(generated, style, format).size());
        }
        QVERIFY(m_messages.isEmpty());
    }

    // Whatever the format, a disk that takes only part of the file leaves the file that was
    // there before as it was, says so naming the file, and keeps no piece of the new one.
    void everyFormatKeepsTheOldFileWhenTheDiskIsFull()
    {
        const QString folder = m_dir.filePath(QStringLiteral("disco-cheio"));
        QVERIFY(QDir().mkpath(folder));
        std::vector<std::pair<QString, std::function<void(const QString&)>>> writers;
        styledOk([&](report::PreviewWindow* p) {
            for (const report::SaveFormat& f : p->offeredFormats())
                writers.emplace_back(f.suffix, [pages = p->pages(), write = f.write](const QString& path) {
                    write(pages, path);
                });
        });
        // The form's data file is written with its own writer, outside the preview.
        writers.emplace_back(QStringLiteral("json"), [](const QString& path) {
            saveDataFile(path, core::writeResume(Form1->formData().storedResume()));
        });
        // Six formats offered by a generation's preview plus the data file.
        QCOMPARE(writers.size(), size_t(7));
        for (const auto& [suffix, write] : writers) {
            const QString path = QDir(folder).filePath(QStringLiteral("Maria.") + suffix);
            QFile old(path);
            // An old file of six bytes that the failed write must leave untouched.
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("antigo") == 6);
            old.close();
            QString message;
            {
                // The room is scoped to the write alone, so the checks below, which read and
                // remove files, run without it.
                DiskRoom room(1024);
                try {
                    // The write is expected to throw; if it returns normally, `message` stays
                    // empty and the check below fails.
                    write(path);
                } catch (const std::exception& e) {
                    message = QString::fromUtf8(e.what());
                }
            }
            QVERIFY2(message.contains(QFileInfo(path).fileName()) &&
                         message.contains(QStringLiteral("o disco pode estar cheio")),
                     qPrintable(suffix + QStringLiteral(": ") + message));
            QCOMPARE(fileBytes(path), QByteArray("antigo"));
            // Hidden files are listed too, so a leftover temporary piece of the new file would be
            // caught.
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QFileInfo(path).fileName()});
            // Removing the file keeps the folder at one file for the next format's listing check.
            QVERIFY(QFile::remove(path));
        }
    }

    // After a save the preview names the file in a status bar of its own for five seconds (by
    // its timer, run here at once), whether it shows a generation or a reopened résumé; a save
    // that is cancelled or fails names nothing.
    void thePreviewSaysWhereItSaved_data()
    {
        QTest::addColumn<bool>("reopened");
        // An empty name makes the hook return an empty path, which the save takes as cancelled.
        QTest::addColumn<QString>("name"); // what the save dialog answers; empty: cancelled
        QTest::addColumn<bool>("written");
        QTest::newRow("a PDF from the generation") << false << "da visualização.pdf" << true;
        QTest::newRow("HTML from a reopened résumé") << true << "reaberto.html" << true;
        QTest::newRow("a report file from a reopened résumé") << true << "reaberto.qrp" << true;
        QTest::newRow("a cancelled save names nothing") << false << "" << false;
        // A reopened résumé's preview does not offer .docx, so this save fails with one message.
        QTest::newRow("a save that fails names nothing") << true << "formato.docx" << false;
    }
    void thePreviewSaysWhereItSaved()
    {
        QFETCH(bool, reopened);
        QFETCH(QString, name);
        QFETCH(bool, written);
        const QString path = name.isEmpty() ? QString() : m_dir.filePath(name);
        QString whole, shown, tip, accessible, afterTimer;
        bool ownBar = false, timing = false;
        const auto saveAndLook = [&](report::PreviewWindow* p) {
            report::PreviewWindow::setSaveDialogHook(
                [&](const QStringList&, const QString&) { return path; });
            // The save goes through the preview's "salvar" action, as a person's click would.
            p->findChild<QAction*>(QStringLiteral("salvar"))->trigger();
            report::PreviewWindow::setSaveDialogHook({});
            auto* notice = p->findChild<ui::PathLabel*>(QStringLiteral("aviso"));
            // The notice must be visible inside the preview's own status bar, and this must hold
            // in every row, including those that write nothing.
            ownBar = notice && notice->isVisible() && p->statusBar()->isAncestorOf(notice);
            if (!notice)
                return;
            whole = notice->wholeText();
            shown = notice->text();
            tip = notice->toolTip();
            accessible = notice->accessibleName();
            // The shown text must fit the label's width; it may differ from the whole text, which
            // keeps the full path.
            ownBar =
                ownBar && notice->fontMetrics().horizontalAdvance(shown) <= notice->contentsRect().width();
            auto* timer = p->findChild<QTimer*>(QStringLiteral("avisoTimer"));
            timing = timer && timer->isActive() && timer->isSingleShot() && timer->interval() == 5000;
            // The five-second timer is stopped and its timeout raised at once, so the test need
            // not wait; the notice's text and tooltip must then be empty.
            if (timing) {
                timer->stop();
                QMetaObject::invokeMethod(timer, "timeout");
                afterTimer = notice->text() + notice->toolTip();
            }
        };
        if (reopened) {
            const QString file = m_dir.filePath(QStringLiteral("para reabrir.QRP"));
            // The reopened case reads a file written from the current report.
            report::saveReportFile(Curriculo->report().prepare(), file);
            ui::OpenFileDialog::setHook(
                [&](const ui::OpenFileDialog&) -> std::optional<QString> { return file; });
            Form1->BitBtn7->click();
            ui::OpenFileDialog::setHook({});
            QCOMPARE(previews().size(), 1);
            saveAndLook(previews().first());
        } else {
            styledOk(saveAndLook);
        }

        QVERIFY(ownBar);
        QCOMPARE(QFile::exists(path), written);
        if (!written) {
            // Nothing written: the notice stays empty and no timer runs; a cancel says nothing, a
            // failed write gives one message.
            QCOMPARE(whole + shown + tip, QString());
            QVERIFY(!timing);
            QCOMPARE(m_messages.size(), name.isEmpty() ? 0 : 1);
            return;
        }
        // The whole text, the tooltip and the accessible name all give the full path.
        QCOMPARE(whole, QStringLiteral("Salvo em ") + path);
        QCOMPARE(tip, whole);
        QCOMPARE(accessible, whole);
        QVERIFY2(shown.startsWith(QStringLiteral("Salvo em ")), qPrintable(shown));
        QVERIFY(timing);
        QCOMPARE(afterTimer, QString());
        QVERIFY(m_messages.isEmpty());
    }

    // The whole-process tool reads a saved résumé in place of a sample, and refuses a bad one.
    void resumeToPdfTakesASavedResume_data()
    {
        QTest::addColumn<QString>("input"); // "saved", "sample" or "bad"
        QTest::addColumn<QString>("out");
        QTest::newRow("a sample to a report file") << "sample"
                                                   << "amostra.qrp";
        QTest::newRow("a saved résumé to PDF") << "saved"
                                               << "saida.pdf";
        QTest::newRow("a saved résumé to another report file") << "saved"
                                                               << "copia.QRP";
        QTest::newRow("a bad file ends in the reader's message") << "bad"
                                                                 << "nunca.pdf";
    }
    void resumeToPdfTakesASavedResume()
    {
        QFETCH(QString, input);
        QFETCH(QString, out);
        // The pages of the current form, written as the saved input and compared with the tool's
        // report output.
        const PreparedPages pages = Curriculo->report().prepare();
        QString in = m_dir.filePath(QStringLiteral("entrada.qrp"));
        // The sample row gives the tool the JSON sample instead of a report file.
        if (input == QLatin1String("sample")) {
            in = kFull;
        } else if (input == QLatin1String("bad")) {
            // `f` is closed when this block ends, so the bad file is complete on disk before the
            // tool reads it.
            QFile f(in);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4 not a résumé");
        } else {
            report::saveReportFile(pages, in);
        }
        const QString outPath = m_dir.filePath(out);
        QProcess tool;
        // The tool receives the input and the output path as its two arguments.
        tool.start(QStringLiteral(SOVRANEL_PDF_TOOL), {in, outPath});
        QVERIFY(tool.waitForFinished(60000));
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        if (input == QLatin1String("bad")) {
            // A bad input ends with exit code 1, the reader's message on standard error and no
            // output file.
            QCOMPARE(tool.exitCode(), 1);
            QVERIFY2(err.contains(
                         QStringLiteral("O arquivo \"%1\" não é um currículo salvo pelo Sovranel.").arg(in)),
                     qPrintable(err));
            QVERIFY(!QFile::exists(outPath));
            return;
        }
        QVERIFY2(tool.exitCode() == 0, qPrintable(err));
        if (out.endsWith(QLatin1String(".pdf"))) {
            QFile pdf(outPath);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            // Only the PDF header is checked for PDF output.
            QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        } else if (input == QLatin1String("sample")) {
            // From the sample only a page count can be checked, since its pages are not the ones
            // prepared above.
            QVERIFY(report::loadReportFile(outPath).pageCount() >= 2);
        } else {
            // A saved résumé written to another report file comes out with exactly the same pages.
            QCOMPARE(report::loadReportFile(outPath), pages);
        }
    }

    // Birth date and documents cleared in the style dialog: left out of the styled generation in
    // either layout, of the one that follows a "Não" to the style question, and of the save.
    void thePersonalDataChosenHoldForEveryGeneration()
    {
        const QStringList leftOut{"14/03/1990", "12.345.678-9", "123.456.789-09", "0012345 série 001-SP"};
        // Lists each left-out value found inside any text item, so an empty result means none was
        // printed.
        auto lacking = [&](const PreparedPages& pages) {
            QStringList found;
            for (const report::PreparedPage& page : pages.pages)
                for (const report::Item& item : page.items)
                    if (auto* t = std::get_if<report::TextItem>(&item))
                        for (const QString& w : leftOut)
                            if (t->text.contains(w))
                                found << w;
            return found;
        };
        QVERIFY(!impressao->personalData());
        impressao->show();
        // Each click toggles its choice, which turns `personalData()` from false to true.
        click(impressao->DadoNascimento);
        click(impressao->DadoDocumentos);
        impressao->hide();
        QVERIFY(impressao->personalData());

        // Starts non-empty so that a preview that never opened, leaving `look` unrun, fails the
        // check.
        QStringList seen{QStringLiteral("nothing yet")};
        const QString text = m_dir.filePath(QStringLiteral("escolhas.txt"));
        for (QRadioButton* layout : {impressao->Layout2, impressao->Layout1}) {
            layout->setChecked(true);
            // The old text file is removed, so the check reads only what this layout's save wrote.
            QFile::remove(text);
            styledOk([&](report::PreviewWindow* p) {
                seen = lacking(p->pages());
                // The editable text of the same generation follows the same choices.
                report::PreviewWindow::setSaveDialogHook(
                    [&](const QStringList&, const QString&) { return text; });
                p->save();
                report::PreviewWindow::setSaveDialogHook({});
            });
            QVERIFY2(seen.isEmpty(), qPrintable(layout->text() + QStringLiteral(": ") + seen.join(u' ')));
            const QString saved = QString::fromUtf8(fileBytes(text));
            QVERIFY2(saved.contains(QStringLiteral("Maria da Conceição Araújo")), qPrintable(text));
            for (const QString& w : leftOut)
                QVERIFY2(!saved.contains(w), qPrintable(layout->text() + QStringLiteral(", text: ") + w));
        }

        // "Não" to the style question, so the generation below goes ahead without the style
        // dialog.
        ui::setDialogHook([](const ui::DialogRequest&) { return ui::DialogButton::No; });
        bool closedByClick = false;
        seen = QStringList{QStringLiteral("nothing yet")};
        whileTheOnePreviewIsOpen([] { Form1->GerarCurrculo1Click(); },
                                 [&](report::PreviewWindow* p) { seen = lacking(p->pages()); },
                                 &closedByClick);
        // The recording hook is set back for the rest of the test and those after it.
        ui::setDialogHook([this](const ui::DialogRequest& r) {
            m_messages << r.text;
            return ui::DialogButton::Ok;
        });
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u' ')));

        // A save after these generations leaves the same values out.
        QCOMPARE(lacking(report::loadReportFile(save(m_dir.path()))), QStringList());
        // The form keeps every item: only what prints follows the choice.
        QCOMPARE(Form1->formData().resume().documents.rg, QStringLiteral("12.345.678-9"));
    }
};

int main(int argc, char** argv)
{
    // The application object must exist before any widget; its title is the same text the footer
    // helpers look for.
    ui::Application app(argc, argv);
    ui::Application::setTitle(QStringLiteral("Sovranel 3.1"));
    SaveFlowTest test;
    // Runs every private slot of the test object, in declaration order, with the command-line
    // options.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_flow.moc"
