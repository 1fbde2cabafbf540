#pragma once

#include "report/Output.h"
#include "report/PreparedPages.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QTimer;

namespace ui {
class PathLabel;
} // namespace ui

namespace report {

// The preview of prepared pages: paging, zoom, printing, printer set-up and saving. Caption
// "Report Preview : " and the title; it opens maximized at 100 %. After a save its status bar
// names the file for a few seconds, in the caller's words: `savedNotice` with "%1" for the path.
// It saves in the engine's formats unless the caller gives the formats to offer, in their
// order, its own among them (their writers may ignore the pages and write what they were made
// from).
class PreviewWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit PreviewWindow(PreparedPages pages, QWidget* parent = nullptr,
                           const QString& savedNotice = QStringLiteral("%1"));
    ~PreviewWindow() override;

    const PreparedPages& pages() const { return m_pages; }
    QPrintPreviewWidget* view() const { return m_view; }
    int currentPage() const; // from 1

    // Shows the pages in a new window and waits, with the event loop running, until the user
    // closes it. The window is not modal: the rest of the program stays usable meanwhile.
    static void showAndWait(PreparedPages pages, const QString& savedNotice = QStringLiteral("%1"),
                            std::vector<SaveFormat> formats = saveFormats());

    // The formats the save dialog offers, the first proposed; none given keeps the engine's.
    void setSaveFormats(std::vector<SaveFormat> formats);
    const std::vector<SaveFormat>& offeredFormats() const { return m_formats; }

    // How long the status bar names a saved file.
    static constexpr int kNoticeMs = 5000;

    // Tests replace the save dialog: given the filters and the proposed one, it returns the
    // chosen path (empty for cancel).
    using SaveDialogHook = std::function<QString(const QStringList& filters, const QString& proposed)>;
    static void setSaveDialogHook(SaveDialogHook hook);

  public slots:
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void wholePage();
    void print();
    void printerSetup();
    void save();
    void closeWindow();

  signals:
    void closed();
    // A file was written, whole, at `path`.
    void saved(const QString& path);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void paintRequested(QPrinter* printer);
    void updatePageLabel();

    PreparedPages m_pages;
    std::vector<SaveFormat> m_formats = saveFormats();
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QString m_lastFolder;
    QString m_savedNotice;
    ui::PathLabel* m_notice = nullptr;
    QTimer* m_noticeTimer = nullptr; // clears the notice
};

} // namespace report
