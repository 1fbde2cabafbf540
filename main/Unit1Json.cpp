// The main window's commands for JSON Resume, the format other résumé tools read and write:
// exporting the form as one and importing one into it.
#include "Unit1.h"

#include "FormBinding.h"
#include "Photo.h"

#include "export/JsonResume.h"

#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/OpenFileDialog.h"
#include "ui/SaveFileDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QString kJsonResumeFilter = QStringLiteral("JSON Resume (*.json)|*.json");

QString withoutFullStop(QString message)
{
    while (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    return message;
}

// A file to import, read whole: only a plain file (a device or a pipe could feed the reader
// for ever), opened without waiting, its size checked against the data files' bound before a
// byte is read. Throws std::runtime_error with a Portuguese reason.
QByteArray readBoundedFile(const QString& path)
{
    auto fail = [](const QString& why) { throw std::runtime_error(why.toStdString()); };
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("o arquivo não pôde ser lido (%1)")
                 .arg(QString::fromLocal8Bit(std::strerror(errno))));
    QFile file;
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        fail(QStringLiteral("não é um arquivo comum (é uma pasta, um dispositivo ou um canal)"));
    if (st.st_size > core::kMaxDataFileBytes)
        fail(QStringLiteral("o arquivo tem %1 MB, e o limite é %2 MB")
                 .arg((st.st_size + 1024 * 1024 - 1) / (1024 * 1024))
                 .arg(core::kMaxDataFileBytes / (1024 * 1024)));
    return file.read(core::kMaxDataFileBytes + 1);
}

// The file name the save dialog proposes: the person's name without path separators.
QString proposedName(QString name)
{
    name.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    name = name.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("curriculo");
    return name + QStringLiteral(" - JSON Resume.json");
}

} // namespace

bool isJsonResumeFile(const QString& path)
{
    try {
        return exports::isJsonResume(readBoundedFile(path));
    } catch (const std::exception&) {
        return false;
    }
}

void TForm1::ExportarJSON1Click()
{
    if (m_dataFolder.isEmpty())
        m_dataFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(m_dataFolder).exists())
        m_dataFolder = QDir::homePath();
    ui::SaveFileDialog dialog;
    dialog.title = QStringLiteral("Exportar JSON Resume");
    dialog.filter = kJsonResumeFilter;
    dialog.proposed = QDir(m_dataFolder).filePath(proposedName(edt_nome->text()));
    const std::optional<QString> path = dialog.execute(this);
    if (!path)
        return;
    // Written as the data file is, for the owner alone: it holds the same personal data.
    saveDataFile(*path, exports::writeJsonResume(m_formData->storedResume()));
    m_dataFolder = QFileInfo(*path).absolutePath();
    showSavedNotice(QFileInfo(*path).absoluteFilePath());
}

// As "Abrir Dados do Currículo…": the whole file is read and checked before the question, and
// the form is replaced only by a file that could be taken whole.
void TForm1::ImportarJSON1Click()
{
    ui::OpenFileDialog dialog;
    dialog.title = QStringLiteral("Importar JSON Resume");
    dialog.filter = kJsonResumeFilter;
    const std::optional<QString> path = dialog.execute(this);
    if (!path)
        return;
    FormResume data;
    QStringList notFitted;
    try {
        // The photo decoded once, as the form shows it and data files keep it.
        exports::JsonImport in = exports::readJsonResume(readBoundedFile(*path), core::loadingPhoto(data));
        data.resume = std::move(in.resume);
        notFitted = std::move(in.notFitted);
    } catch (const std::exception& e) {
        throw core::DataFileError(
            QStringLiteral("O currículo JSON Resume \"%1\" não pode ser importado: %2.")
                .arg(QFileInfo(*path).fileName(), withoutFullStop(QString::fromUtf8(e.what())))
                .toStdString());
    }
    if (m_formData->holdsData() &&
        ui::askYesNo(ui::Application::title(), QStringLiteral("Deseja substituir os dados do formulário?"),
                     ui::DialogButton::No) != ui::DialogButton::Yes)
        return;
    m_formData->replace(data);
    m_dataFolder = QFileInfo(*path).absolutePath();
    // Never dropped silently: what the form has no place for is named once, after the import.
    if (!notFitted.isEmpty())
        ui::showMessage(
            QStringLiteral("Não cabem no formulário: %1.").arg(notFitted.join(QStringLiteral("; "))));
}
