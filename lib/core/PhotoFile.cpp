#include "core/PhotoFile.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>

namespace core {

QByteArray commonPictureFormat(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return "png";
    if (bytes.startsWith("BM"))
        return "bmp";
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return "gif";
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return "webp";
    return {};
}

QString photoFileTooLargeMessage(const QString& name, qint64 size)
{
    return QStringLiteral("O arquivo \"%1\" é grande demais para ser usado como foto (%2 MB). "
                          "Escolha um arquivo de no máximo %3 MB.")
        .arg(name)
        .arg(size / (1024 * 1024))
        .arg(kMaxPhotoFileBytes / (1024 * 1024));
}

PhotoFile readPhotoFile(const QString& path)
{
    auto fail = [](const QString& message) { throw std::runtime_error(message.toStdString()); };
    PhotoFile photo;
    photo.name = QFileInfo(path).fileName();
    photo.suffix = QFileInfo(path).suffix();
    // Opened without waiting (opening a pipe waits for a writer) and read only as a plain file
    // of a size within the bound, checked before a byte is read: a device or a pipe could
    // feed the reader for ever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(photo.name));
    QFile file;
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        fail(QStringLiteral("\"%1\" não é um arquivo comum (é uma pasta, um dispositivo ou um canal), e não "
                            "pode ser usado como foto.")
                 .arg(photo.name));
    if (st.st_size > kMaxPhotoFileBytes)
        fail(photoFileTooLargeMessage(photo.name, st.st_size));
    photo.bytes = file.read(st.st_size);
    return photo;
}

} // namespace core
