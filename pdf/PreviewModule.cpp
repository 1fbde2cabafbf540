// The converter's preview window, in a module loaded only for --visualizar: the application
// object of the program's windows (style, translations, fonts, title) and the report's
// preview window.
#include "Preview.h"

#include "reportview/PreviewWindow.h"
#include "ui/Application.h"

extern "C" __attribute__((visibility("default"))) int
sovranel_preview_show(const pdf::PreviewRequest* request)
{
    ui::Application app(*request->argc, request->argv);
    ui::Application::setTitle(request->title);
    std::optional<report::PreparedPages> pages = request->pages();
    if (!pages)
        return 1;
    report::PreviewWindow::showAndWait(std::move(*pages), request->savedNotice);
    return 0;
}
