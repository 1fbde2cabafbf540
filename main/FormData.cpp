#include "FormData.h"

#include "core/SafeFile.h"

#include <QFileInfo>

#include <stdexcept>

void saveDataFile(const QString& path, const QByteArray& content)
{
    try {
        core::writeFile(path, content, {.privateFile = true});
    } catch (const core::WriteError& e) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível salvar os dados do currículo em \"%1\": %2.")
                .arg(QFileInfo(path).fileName(), e.reason())
                .toStdString());
    }
}
