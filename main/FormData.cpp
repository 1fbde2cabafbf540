#include "FormData.h"

#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

void saveDataFile(const QString& path, const QByteArray& content)
{
    const QString name = QFileInfo(path).fileName();
    QSaveFile file(path);
    // Unbuffered, so a disk that takes only part of the content is seen as the failure it is.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(content) != content.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível salvar os dados do currículo em \"%1\" (%2).")
                .arg(name, file.errorString())
                .toStdString());
}
