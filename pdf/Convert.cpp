/*
 * Turns one input file into the bytes of one output format and writes them. readInput tells a
 * saved page file from résumé data, and a JSON Resume from the program's own data file by content.
 * render takes data formats straight from the résumé and editable documents from the export
 * writers. It takes PDF, HTML and saved pages from pages that makePages fills on a fresh classic
 * or modern template. writeOutput and reviewOf sit on top of render and the review.
 */
#include "Convert.h"

#include "Layouts.h"
#include "ModernTemplate.h"
#include "Unit3.h"

#include "core/SafeFile.h"
#include "export/JsonResume.h"
#include "export/Writers.h"
#include "report/Output.h"
#include "report/ReportFile.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace pdf {
namespace {

// toStdString gives UTF-8, so callers read the Portuguese sentence back through what().
[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

// Reached from render only for Docx, Odt and Text; any other format would map to plain text.
exports::Format editableFormat(Format format)
{
    switch (format) {
    case Format::Docx:
        return exports::Format::Docx;
    case Format::Odt:
        return exports::Format::Odt;
    default:
        return exports::Format::Text;
    }
}

// Names used in the refusal message; a format without a name of its own shows its suffix in
// capitals, so Pdf gives "PDF".
QString formatName(Format format)
{
    switch (format) {
    case Format::Docx:
        return QStringLiteral("Word (.docx)");
    case Format::Odt:
        return QStringLiteral("LibreOffice (.odt)");
    case Format::Text:
        return QStringLiteral("texto (.txt)");
    case Format::DataFile:
        return QStringLiteral("dados (.json)");
    case Format::JsonResume:
        return QStringLiteral("JSON Resume");
    default:
        return suffixOf(format).toUpper();
    }
}

} // namespace

bool isReportFile(const QString& path)
{
    // The suffix test ignores case, so "cv.QRP" also counts as saved pages.
    return QFileInfo(path).suffix().compare(QLatin1String("qrp"), Qt::CaseInsensitive) == 0;
}

Input readInput(const QString& path)
{
    Input in;
    in.path = path;
    // A saved file carries only pages, so resume stays empty; render relies on that to refuse
    // editable formats.
    if (isReportFile(path)) {
        in.pages = report::loadReportFile(path);
        return in;
    }
    // A JSON Resume is told from a data file by its content (see exports::isJsonResume).
    const QByteArray bytes = core::readDataFileBytes(path);
    if (!exports::isJsonResume(bytes)) {
        in.resume = core::loadResumeFileContent(bytes, path);
        return in;
    }
    core::LoadedResume loaded;
    try {
        exports::JsonImport imported = exports::readJsonResume(bytes, core::loadingPhoto(loaded));
        loaded.resume = std::move(imported.resume);
        // Fields the form has no place for only raise a warning on standard error; the import
        // still succeeds.
        if (!imported.notFitted.isEmpty())
            std::fprintf(stderr, "%s: não cabem no formulário: %s.\n", qPrintable(QFileInfo(path).fileName()),
                         qPrintable(imported.notFitted.join(QStringLiteral("; "))));
    } catch (const core::DataFileError& e) {
        // Rethrown as a data-file error whose message names the file and keeps the import's
        // reason.
        throw core::DataFileError(QStringLiteral("O currículo JSON Resume \"%1\" não pode ser importado: %2")
                                      .arg(QFileInfo(path).fileName(), QString::fromUtf8(e.what()))
                                      .toStdString());
    }
    in.resume = std::move(loaded);
    return in;
}

report::PreparedPages makePages(const core::LoadedResume& loaded, const FillOptions& fill)
{
    const core::Resume& resume = loaded.resume;
    report::Report* filled = nullptr;
    // Both templates are owned here and freed on return, after prepare has produced the pages, so
    // each call starts from an unused template.
    std::unique_ptr<TCurriculo> classic;
    std::unique_ptr<TModerno> modern;
    if (fill.layout == PageLayout::Moderno) {
        modern = std::make_unique<TModerno>();
        fillModern(*modern, resume, fill, loaded.photo);
        writePageTotal(*modern);
        filled = &modern->report();
    } else {
        classic = std::make_unique<TCurriculo>();
        fillClassic(*classic, resume, fill, loaded.photo);
        writePageTotal(*classic);
        filled = &classic->report();
    }
    filled->title = resumeTitle(resume.person.name);
    return filled->prepare();
}

QByteArray render(const Input& input, Format format, const FillOptions& fill, const QString& name)
{
    // The check comes before any dereference of input.resume, which is empty for saved pages; the
    // data file and JSON Resume count as editable, since they need the data.
    if (!input.resume && isEditable(format))
        fail(QStringLiteral("O arquivo \"%1\" é um currículo salvo (.qrp), que guarda só as páginas: dele "
                            "se faz PDF, HTML ou QRP, não %2.")
                 .arg(QFileInfo(input.path).fileName(), formatName(format)));
    switch (format) {
    case Format::DataFile:
        return core::writeResume(core::storedResume(*input.resume));
    case Format::JsonResume:
        return exports::writeJsonResume(core::storedResume(*input.resume));
    case Format::Docx:
    case Format::Odt:
    case Format::Text: {
        exports::Style style;
        style.lettering = fill.fontName;
        style.colour = fill.colour;
        style.layout =
            fill.layout == PageLayout::Moderno ? exports::Layout::Moderno : exports::Layout::Classico;
        style.personal = fill.personal;
        return exports::exportResume(input.resume->resume, style, editableFormat(format));
    }
    default:
        break;
    }
    // A saved file's pages are used as stored; otherwise the fill options pick the layout.
    const report::PreparedPages pages = input.pages ? *input.pages : makePages(*input.resume, fill);
    if (format == Format::Html)
        return report::toHtml(pages);
    if (format == Format::ReportFile)
        return report::encodeReportFile(pages, name);
    // PDF, the remaining case, is written into an in-memory buffer so that render returns bytes
    // like every other format.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    report::writePdf(pages, buffer);
    return buffer.data();
}

void writeOutput(const Input& input, Format format, const FillOptions& fill, const QString& path)
{
    const QByteArray bytes = render(input, format, fill, QFileInfo(path).fileName());
    // The résumé's data hold document numbers and the photo: for the person alone.
    const bool personal = format == Format::DataFile || format == Format::JsonResume;
    // Only the two data formats are written as private files; every other output is written
    // without that option.
    core::writeFile(path, bytes, {.privateFile = personal});
}

QList<review::Finding> reviewOf(const core::Resume& resume, const FillOptions& fill,
                                const spell::WordCheck* spelling)
{
    review::Options options;
    // The review gets today's date, so findings that depend on dates can change with the day of
    // the run.
    options.today = QDate::currentDate();
    options.spelling = spelling;
    options.colour = fill.colour;
    return review::findings(resume, options);
}

} // namespace pdf
