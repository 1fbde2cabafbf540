#include "Preview.h"

#include <QFileInfo>
#include <QLibrary>

namespace pdf {

std::optional<int> runPreview(const PreviewRequest& request, QString* error)
{
    // Beside the converter in the build tree; installed, in the programs' own folder.
    const QString here = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    QLibrary module;
    for (const QString& folder : {here, here + QStringLiteral("/" SOVRANEL_PREVIEW_MODULE_DIR)}) {
        module.setFileName(folder + QStringLiteral("/sovranel_preview"));
        if (module.load())
            break;
    }
    const auto entry = reinterpret_cast<PreviewEntry>(module.resolve("sovranel_preview_show"));
    if (!entry) {
        if (error)
            *error = QStringLiteral("o módulo de visualização (sovranel_preview) não foi encontrado junto do "
                                    "programa: %1")
                         .arg(module.errorString());
        return std::nullopt;
    }
    // The module stays loaded: the toolkit it brought in is still in use until the end.
    return entry(&request);
}

} // namespace pdf
