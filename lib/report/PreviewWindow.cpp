/*
 * Shows prepared pages in a maximized main window built around a QPrintPreviewWidget, which asks
 * for its pages through paintRequested; the window answers by drawing every page with paintPages
 * onto the printer it owns. That one printer is shared by the preview, the print dialog and the
 * page set-up dialog, so a change made in one is seen by the others. A tool bar built from a table
 * of commands drives paging, zoom, printing, set-up, saving and closing, each slot run through
 * ui::guarded. Saving goes through saveAs with the offered formats and then emits saved, which
 * shows the path in the status bar until a single-shot timer clears it. showAndWait runs a local
 * event loop that the closed signal, sent from closeEvent, ends.
 */
#include "report/PreviewWindow.h"

#include "report/Output.h"

#include "ui/Application.h"
#include "ui/Look.h"
#include "ui/PathLabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace report {
namespace {

// One hook for the whole program, empty until setSaveDialogHook fills it; while it is set, save()
// calls it instead of opening QFileDialog.
PreviewWindow::SaveDialogHook& saveHook()
{
    static PreviewWindow::SaveDialogHook hook;
    return hook;
}

// Each zoom step multiplies or divides the zoom factor by this: from 100 %, one step in gives 125
// % and two give about 156 %.
constexpr double kZoomStep = 1.25;

} // namespace

void PreviewWindow::setSaveDialogHook(SaveDialogHook hook) { saveHook() = std::move(hook); }

// Long but flat: it sets up the printer, the view and the tool bar's table of commands in turn.
PreviewWindow::PreviewWindow(PreparedPages pages, QWidget* parent, const QString& savedNotice)
    : QMainWindow(parent), m_pages(std::move(pages)),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)), m_savedNotice(savedNotice)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    // The window deletes itself once closed, which is why showAndWait holds it in a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Report Preview : ") + m_pages.title);
    resize(600, 600);

    // Pages are measured in 96-dpi pixels, so a width of 794 px becomes 794 × 25.4 / 96 ≈ 210 mm.
    const QSizeF mm = m_pages.pageSize * (25.4 / 96.0);
    // Fuzzy matching lets a size close to a standard one, in either orientation, be taken as that
    // standard size, so the printer dialogs can show a named paper.
    m_printer->setPageSize(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyOrientationMatch));
    m_printer->setPageOrientation(m_pages.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Full page with zero margins makes the whole sheet the area that paintPage maps the page
    // onto, so nothing is shifted by the printer's margins.
    m_printer->setFullPage(true);
    m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    m_printer->setDocName(m_pages.title);
    m_printer->setCreator(QStringLiteral("Sovranel 3.1"));

    // The preview draws through the window's own printer, so the page size and orientation set
    // above, and any change made in printerSetup, are what it shows.
    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    m_view->setObjectName(QStringLiteral("view"));
    // Whenever the preview changes, updatePageLabel runs again, which keeps the label in step with
    // scrolling and zooming.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &PreviewWindow::paintRequested);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &PreviewWindow::updatePageLabel);
    setCentralWidget(m_view);

    auto* bar = addToolBar(QStringLiteral("Visualização"));
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    // One row per tool-bar button; a row whose fields are all null stands for a separator, and the
    // loop below turns it into one.
    struct Command {
        const char* name;
        const char* icon;
        QStyle::StandardPixmap fallback;
        const char* tip;
        void (PreviewWindow::*slot)();
        QKeySequence key;
    };
    const Command commands[] = {
        {"primeira", "go-first", QStyle::SP_MediaSkipBackward, "Primeira página", &PreviewWindow::firstPage,
         QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {"anterior", "go-previous", QStyle::SP_ArrowLeft, "Página anterior", &PreviewWindow::previousPage,
         QKeySequence(Qt::Key_PageUp)},
        {"proxima", "go-next", QStyle::SP_ArrowRight, "Próxima página", &PreviewWindow::nextPage,
         QKeySequence(Qt::Key_PageDown)},
        {"ultima", "go-last", QStyle::SP_MediaSkipForward, "Última página", &PreviewWindow::lastPage,
         QKeySequence(Qt::CTRL | Qt::Key_End)},
        {nullptr, nullptr, {}, nullptr, nullptr, {}},
        {"aumentar", "zoom-in", QStyle::SP_ArrowUp, "Aumentar o zoom", &PreviewWindow::zoomIn,
         QKeySequence::ZoomIn},
        {"diminuir", "zoom-out", QStyle::SP_ArrowDown, "Diminuir o zoom", &PreviewWindow::zoomOut,
         QKeySequence::ZoomOut},
        {"largura",
         "zoom-fit-width",
         QStyle::SP_TitleBarMaxButton,
         "Ajustar à largura da janela",
         &PreviewWindow::fitWidth,
         {}},
        {"inteira",
         "zoom-fit-best",
         QStyle::SP_TitleBarNormalButton,
         "Página inteira",
         &PreviewWindow::wholePage,
         {}},
        {nullptr, nullptr, {}, nullptr, nullptr, {}},
        {"imprimir", "document-print", QStyle::SP_FileDialogDetailedView, "Imprimir", &PreviewWindow::print,
         QKeySequence::Print},
        {"configurar",
         "document-page-setup",
         QStyle::SP_FileDialogInfoView,
         "Configurar a impressora",
         &PreviewWindow::printerSetup,
         {}},
        {"salvar", "document-save-as", QStyle::SP_DialogSaveButton,
         "Salvar em arquivo (PDF e outros formatos)", &PreviewWindow::save, QKeySequence::Save},
        {nullptr, nullptr, {}, nullptr, nullptr, {}},
        {"fechar", "window-close", QStyle::SP_DialogCloseButton, "Fechar a visualização",
         &PreviewWindow::closeWindow, QKeySequence(Qt::Key_Escape)},
    };
    // Buttons and separators are added in the table's order, so reordering the rows reorders the
    // tool bar.
    for (const Command& c : commands) {
        if (!c.name) {
            bar->addSeparator();
            continue;
        }
        QAction* a = bar->addAction(ui::themeIcon(c.icon, c.fallback), QString::fromUtf8(c.tip));
        a->setObjectName(QString::fromLatin1(c.name));
        a->setToolTip(QString::fromUtf8(c.tip));
        if (!c.key.isEmpty())
            a->setShortcut(c.key);
        // The member-function pointer is copied out because the lambda outlives the table, which
        // is local to the constructor; every slot then runs inside ui::guarded.
        const auto slot = c.slot;
        connect(a, &QAction::triggered, this,
                [this, slot] { ui::guarded([this, slot] { (this->*slot)(); }); });
    }
    bar->addSeparator();
    // The label is parented to the bar, and updatePageLabel fills it.
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("pagina"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(m_pageLabel);

    m_notice = new ui::PathLabel(this);
    m_notice->setObjectName(QStringLiteral("aviso"));
    m_notice->setContentsMargins(6, 0, 6, 0);
    statusBar()->setObjectName(QStringLiteral("status"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(m_notice, 1);
    m_noticeTimer = new QTimer(this);
    m_noticeTimer->setObjectName(QStringLiteral("avisoTimer"));
    m_noticeTimer->setSingleShot(true);
    m_noticeTimer->setInterval(kNoticeMs);
    // When the timer runs out the notice is emptied; a second save restarts the timer, so the new
    // path gets the full kNoticeMs of 5 s.
    connect(m_noticeTimer, &QTimer::timeout, m_notice, [this] { m_notice->setPath({}, {}); });
    // The caller's savedNotice and the saved path, in native separators, are handed to the
    // PathLabel together.
    connect(this, &PreviewWindow::saved, this, [this](const QString& path) {
        m_notice->setPath(m_savedNotice, QDir::toNativeSeparators(path));
        m_noticeTimer->start();
    });

    // Opens on a single page at 100 %, with the window maximized.
    m_view->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_view->setZoomFactor(1.0);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Fills the label before the preview has produced its first page.
    updatePageLabel();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::showAndWait(PreparedPages pages, const QString& savedNotice,
                                std::vector<SaveFormat> formats)
{
    // Opened from a modal dialog (the style dialog's OK), the window belongs to that dialog, or the
    // dialog's modality would keep the person from paging, printing or closing it.
    QPointer<PreviewWindow> window =
        new PreviewWindow(std::move(pages), QApplication::activeModalWidget(), savedNotice);
    // An empty list falls back to the engine's formats; setSaveFormats handles that.
    window->setSaveFormats(std::move(formats));
    QEventLoop loop;
    // closed is sent only once a close has been accepted, so the loop ends exactly when the window
    // goes, and WA_DeleteOnClose then deletes it.
    connect(window, &PreviewWindow::closed, &loop, &QEventLoop::quit);
    window->showMaximized();
    // If the window was already closed and deleted before the loop started, no closed signal would
    // come to end the loop, so the wait is skipped.
    if (window)
        loop.exec();
}

void PreviewWindow::setSaveFormats(std::vector<SaveFormat> formats)
{
    // An empty list means the engine's own formats, so m_formats is the saveFormats() list unless
    // the caller gave one.
    m_formats = formats.empty() ? saveFormats() : std::move(formats);
}

int PreviewWindow::currentPage() const { return m_view->currentPage(); }

// The painter begins on the printer that the preview hands in, and paintPages draws the pages onto
// it, one device page each.
void PreviewWindow::paintRequested(QPrinter* printer)
{
    QPainter painter(printer);
    paintPages(m_pages, *printer, painter);
}

void PreviewWindow::updatePageLabel()
{
    // std::max keeps the label from reading page 0 while the preview has no current page.
    m_pageLabel->setText(
        QStringLiteral("Página %1 de %2").arg(std::max(1, m_view->currentPage())).arg(m_pages.pageCount()));
}

void PreviewWindow::firstPage()
{
    m_view->setCurrentPage(1);
    updatePageLabel();
}

void PreviewWindow::previousPage()
{
    // Clamped at 1, so on the first page this asks for page 1 again.
    m_view->setCurrentPage(std::max(1, m_view->currentPage() - 1));
    updatePageLabel();
}

void PreviewWindow::nextPage()
{
    // Clamped at the preview's page count: on page 3 of 3, next asks for page 3 again.
    m_view->setCurrentPage(std::min(m_view->pageCount(), m_view->currentPage() + 1));
    updatePageLabel();
}

void PreviewWindow::lastPage()
{
    m_view->setCurrentPage(m_view->pageCount());
    updatePageLabel();
}

void PreviewWindow::closeWindow() { close(); }
void PreviewWindow::zoomIn() { m_view->zoomIn(kZoomStep); }
void PreviewWindow::zoomOut() { m_view->zoomOut(kZoomStep); }
void PreviewWindow::fitWidth() { m_view->fitToWidth(); }
void PreviewWindow::wholePage() { m_view->fitInView(); }

void PreviewWindow::print()
{
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    // The dialog only offers a range within the report's pages.
    dialog.setMinMax(1, m_pages.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the chosen range goes to the printer.
    PreparedPages chosen = m_pages;
    // With a range of 2 to 5 in a 4-page report, to is cut to 4, and pages 2 to 4 (indices 1 to 3)
    // are copied into chosen. Any other choice prints the whole report. Title and page size carry
    // over in the copy.
    if (m_printer->printRange() == QPrinter::PageRange && m_printer->fromPage() > 0) {
        const int from = m_printer->fromPage(), to = std::min(m_printer->toPage(), m_pages.pageCount());
        chosen.pages.assign(m_pages.pages.begin() + (from - 1), m_pages.pages.begin() + to);
    }
    printPages(chosen, *m_printer);
}

void PreviewWindow::printerSetup()
{
    // Accepting the dialog changes m_printer, which the preview shares, so updatePreview redraws
    // the pages in the new layout.
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.setWindowTitle(QStringLiteral("Configurar a impressora"));
    if (dialog.exec() == QDialog::Accepted)
        m_view->updatePreview();
}

void PreviewWindow::save()
{
    // Filters are listed in m_formats order; the suffix step below depends on that order.
    QStringList filters;
    for (const SaveFormat& f : m_formats)
        filters << f.description;
    // The first save proposes the Documents folder; later saves start wherever the last file went.
    if (m_lastFolder.isEmpty())
        m_lastFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString name = m_pages.title.trimmed();
    // Characters that Windows forbids in file names become underscores: the title "Notas/Ano: 1"
    // proposes "Notas_Ano_ 1".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("Curriculo");
    // The proposed name takes the first offered format's suffix, for example Notas.pdf when PDF is
    // listed first.
    const QString proposed = QDir(m_lastFolder).filePath(name + QLatin1Char('.') + m_formats.front().suffix);

    QString path;
    QString selected = filters.front();
    // With a hook set, selected stays the first filter, because the hook returns only a path.
    if (saveHook()) {
        path = saveHook()(filters, proposed);
    } else {
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar o currículo"), proposed,
                                            filters.join(QStringLiteral(";;")), &selected);
    }
    if (path.isEmpty())
        return;
    // A name typed without a suffix takes the chosen format's.
    if (QFileInfo(path).suffix().isEmpty()) {
        // The chosen filter is matched back to its row: index 1 means the second format, and a
        // filter that does not match (-1) is taken as the first. Typing "notas" with the second
        // filter chosen therefore gives "notas." plus the second format's suffix.
        const int chosen = std::max<qsizetype>(0, filters.indexOf(selected));
        path += QLatin1Char('.') + m_formats[size_t(chosen)].suffix;
    }
    // The folder is remembered before writing, so it is kept for the next dialog even if saveAs
    // throws.
    m_lastFolder = QFileInfo(path).absolutePath();
    // saveAs picks the writer from the path's suffix, not from the chosen filter, so a typed
    // suffix belonging to another offered format is written in that format.
    saveAs(m_pages, path, m_formats);
    // Reached only when saveAs did not throw, so saved always names a file that was written whole.
    emit saved(QFileInfo(path).absoluteFilePath());
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    // closed is sent only when the close is accepted, and that is what ends showAndWait's loop.
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

} // namespace report
