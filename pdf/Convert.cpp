#include "Convert.h"

#include "SafeFile.h"

#include "Layouts.h"
#include "ModernTemplate.h"
#include "Unit3.h"

#include "export/Writers.h"
#include "report/Output.h"
#include "report/ReportFile.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>

#include <memory>
#include <stdexcept>

namespace pdf {
namespace {

[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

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
    return QFileInfo(path).suffix().compare(QLatin1String("qrp"), Qt::CaseInsensitive) == 0;
}

Input readInput(const QString& path)
{
    Input in;
    in.path = path;
    if (isReportFile(path))
        in.pages = report::loadReportFile(path);
    else
        in.resume = core::loadResumeFile(path);
    return in;
}

report::PreparedPages makePages(const core::LoadedResume& loaded, const FillOptions& fill)
{
    const core::Resume& resume = loaded.resume;
    report::Report* filled = nullptr;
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
    if (!input.resume && isEditable(format))
        fail(QStringLiteral("O arquivo \"%1\" é um currículo salvo (.qrp), que guarda só as páginas: dele "
                            "se faz PDF, HTML ou QRP, não %2.")
                 .arg(QFileInfo(input.path).fileName(), formatName(format)));
    switch (format) {
    case Format::DataFile:
        return core::writeResume(core::storedResume(*input.resume));
    case Format::JsonResume:
        // Written by the JSON Resume export once it joins the export library.
        fail(QStringLiteral("O formato JSON Resume ainda não está disponível nesta versão."));
    case Format::Docx:
    case Format::Odt:
    case Format::Text: {
        exports::Style style;
        style.lettering = fill.fontName;
        style.colour = fill.colour;
        style.layout =
            fill.layout == PageLayout::Moderno ? exports::Layout::Moderno : exports::Layout::Classico;
        return exports::exportResume(input.resume->resume, style, editableFormat(format));
    }
    default:
        break;
    }
    const report::PreparedPages pages = input.pages ? *input.pages : makePages(*input.resume, fill);
    if (format == Format::Html)
        return report::toHtml(pages);
    if (format == Format::ReportFile)
        return report::encodeReportFile(pages, name);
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
    writeWhole(path, bytes,
               personal ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : QFileDevice::Permissions());
}

QList<review::Finding> reviewOf(const core::Resume& resume, const FillOptions& fill,
                                const spell::WordCheck* spelling)
{
    review::Options options;
    options.today = QDate::currentDate();
    options.spelling = spelling;
    options.colour = fill.colour;
    return review::findings(resume, options);
}

} // namespace pdf
