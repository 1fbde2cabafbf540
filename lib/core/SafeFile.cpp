#include "core/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

enum class Stage { Opening, Writing };

QString reasonOf(int error, Stage stage)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("o disco está cheio");
    case EACCES:
    case EPERM:
        return QStringLiteral("não há permissão para gravar nesta pasta");
    case EROFS:
        return QStringLiteral("o disco só permite leitura");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("a pasta não existe mais");
    case EISDIR:
        return QStringLiteral("já existe uma pasta com este nome");
    case ENAMETOOLONG:
        return QStringLiteral("o nome do arquivo é longo demais");
    default:
        if (stage == Stage::Writing)
            return QStringLiteral("a gravação falhou (o disco pode estar cheio ou ter sido removido)");
        return QStringLiteral("erro do sistema: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

// Where the content goes: the file a link at the path leads to, when links are followed (a
// dangling one too, as a file to be made there).
QString targetOf(const QString& path, bool followLinks)
{
    const QFileInfo info(path);
    if (!followLinks || !info.isSymLink())
        return info.absoluteFilePath();
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// Closes the descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

WriteError::WriteError(const QString& path, const QString& reason, int code)
    : std::runtime_error(QStringLiteral("Não foi possível salvar o arquivo \"%1\": %2.")
                             .arg(QDir::toNativeSeparators(path), reason)
                             .toStdString()),
      m_path(path), m_reason(reason), m_code(code)
{
}

// Long but flat: each step of the write in turn, every failure ending in the same clean-up.
void writeFile(const QString& path, const QByteArray& content, const WriteOptions& options)
{
    auto fail = [&](int error, Stage stage) { throw WriteError(path, reasonOf(error, stage), error); };
    const QString target = targetOf(path, options.followLinks);
    const QFileInfo targetInfo(target);
    const QByteArray name = QFile::encodeName(targetInfo.fileName());

    Descriptor dir;
    dir.fd =
        ::open(QFile::encodeName(targetInfo.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd < 0)
        fail(errno, Stage::Opening);

    struct stat old {};
    const bool replacing = ::fstatat(dir.fd, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        fail(EISDIR, Stage::Opening);

    // Made anew beside the target (never through a link), so the rename stays in one file
    // system and the target's name is only ever taken by a whole file. The name is kept short
    // enough for the suffix.
    const mode_t mode = options.privateFile ? 0600 : 0666;
    QByteArray temporary;
    Descriptor file;
    for (int attempt = 0; file.fd < 0 && attempt < 16; ++attempt) {
        temporary = name.left(200) + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        file.fd = ::openat(dir.fd, temporary.constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (file.fd < 0 && errno != EEXIST)
            break;
    }
    if (file.fd < 0)
        fail(errno, Stage::Opening);

    int error = 0;
    Stage stage = Stage::Writing;
    if (options.privateFile) {
        if (::fchmod(file.fd, 0600) != 0)
            error = errno;
    } else if (replacing && S_ISREG(old.st_mode)) {
        ::fchmod(file.fd, old.st_mode & 07777); // as the file it replaces; a refusal is no failure
    }
    for (qsizetype done = 0; !error && done < content.size();) {
        const ssize_t n = ::write(file.fd, content.constData() + done, size_t(content.size() - done));
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n == 0)
            error = ENOSPC; // a regular file that takes nothing more has no room left
        else if (n > 0)
            done += n;
    }
    // Only bytes that reached the disk make the file whole.
    if (!error && ::fsync(file.fd) != 0)
        error = errno;
    if (::close(std::exchange(file.fd, -1)) != 0 && !error)
        error = errno;
    if (!error && ::renameat(dir.fd, temporary.constData(), dir.fd, name.constData()) != 0) {
        error = errno;
        stage = Stage::Opening;
    }
    if (error) {
        ::unlinkat(dir.fd, temporary.constData(), 0);
        fail(error, stage);
    }
    ::fsync(dir.fd); // the rename itself survives a crash
}

} // namespace core
