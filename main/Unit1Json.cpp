// The main window's commands for JSON Resume, the format other résumé tools read and write:
// exporting the form as one and importing one into it.
#include "Unit1.h"

#include "FormBinding.h"
#include "Photo.h"

#include "core/Text.h"
#include "export/JsonResume.h"

#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/OpenFileDialog.h"
#include "ui/SaveFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

namespace {

const QString kJsonResumeFilter = QStringLiteral("JSON Resume (*.json)|*.json");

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
        return exports::isJsonResume(core::readPlainFile(path));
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
        exports::JsonImport in =
            exports::readJsonResume(core::readPlainFile(*path), core::loadingPhoto(data));
        data.resume = std::move(in.resume);
        notFitted = std::move(in.notFitted);
    } catch (const std::exception& e) {
        throw core::DataFileError(
            QStringLiteral("O currículo JSON Resume \"%1\" não pode ser importado: %2.")
                .arg(QFileInfo(*path).fileName(), core::withoutFullStop(QString::fromUtf8(e.what())))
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
