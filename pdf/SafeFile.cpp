/*
 * Writes a file through QSaveFile so that it appears at its path whole or not at all, and turns
 * each failure into one exception whose sentence names the file and a reason.
 */
#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace pdf {

void writeWhole(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    // Each failure path discards the temporary file before throwing, so a failed write leaves an
    // existing file at the path as it was.
    auto fail = [&](const QString& why) {
        file.cancelWriting();
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                                     .arg(QDir::toNativeSeparators(path), why)
                                     .toStdString());
    };
    // Tries the likelier causes in order (a missing folder, an unwritable folder, a folder already
    // at the path) and falls back to Qt's own message only when none of them holds.
    auto reason = [&] {
        const QFileInfo folder(QFileInfo(path).absolutePath());
        if (!folder.isDir())
            return QStringLiteral("a pasta não existe");
        if (!folder.isWritable())
            return QStringLiteral("não há permissão para gravar nesta pasta");
        if (QFileInfo(path).isDir())
            return QStringLiteral("já existe uma pasta com este nome");
        return file.errorString();
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(reason());
    if (permissions && !file.setPermissions(permissions))
        fail(file.errorString());
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError)
        fail(QStringLiteral("a gravação falhou (o disco pode estar cheio)"));
    if (!file.commit())
        fail(reason());
}

} // namespace pdf
