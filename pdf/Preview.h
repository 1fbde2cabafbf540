#pragma once
// The converter's preview: the preview window lives in a module of its own, loaded only when
// a preview is asked for, so that a converter that writes files never loads the widgets.

#include "report/PreparedPages.h"

#include <QString>

#include <functional>
#include <optional>

namespace pdf {

// What the module needs from the converter. The module makes the application object (the one
// of the program's windows, with its style, translations and fonts), gives it `title`, then
// asks for the pages and shows them until the window is closed.
struct PreviewRequest {
    int* argc = nullptr;
    char** argv = nullptr;
    QString title;       // the application's title: "Sovranel 3.1"
    QString savedNotice; // what the status bar says after a save, "%1" for the path
    // Made once the application object exists; nothing when they could not be made (the
    // reason is printed already).
    std::function<std::optional<report::PreparedPages>()> pages;
};

// The module's entry, "sovranel_preview_show": the exit status of the preview.
using PreviewEntry = int (*)(const PreviewRequest*);

// Loads the module from the converter's folder (or the installed programs' folder) and runs
// the preview. Returns nothing when there is no module, with the reason in `error`.
std::optional<int> runPreview(const PreviewRequest& request, QString* error);

} // namespace pdf
