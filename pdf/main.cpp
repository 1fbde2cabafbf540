// sovranel-pdf: makes résumés without a window. One input to one output, many inputs into a
// folder on several processes, a review of each, or one résumé in the preview window.
#include "Batch.h"
#include "Convert.h"
#include "Options.h"
#include "Preview.h"

#include "Layouts.h"

#include "report/ReportFile.h"
#include "spell/SpellChecker.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QStandardPaths>

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <thread>

namespace {

// Replaced in main by the name the program was called with, so every message begins with the
// command as it was typed.
QString command = QStringLiteral("sovranel-pdf");

// Converts to UTF-8 and flushes at once, so progress on stderr and lines on stdout come out in the
// order they were printed.
void print(FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

// Collapses an exception's message into one line with single spaces, so each failed input gives
// exactly one error line for a script to read.
QString oneLine(const char* what) { return QString::fromUtf8(what).simplified(); }

// The application object of a process that makes résumés: no widgets. Dates are written as
// the program's windows write them: the session's Portuguese, else Brazil's.
std::unique_ptr<QGuiApplication> startGui(int& argc, char** argv)
{
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    report::setProduct(resumeProduct());
    // A Portuguese session keeps its own locale, for example Portugal's; any other language falls
    // back to Brazilian Portuguese.
    const QLocale system = QLocale::system();
    QLocale::setDefault(
        system.language() == QLocale::Portuguese ? system : QLocale(QLocale::Portuguese, QLocale::Brazil));
    return app;
}

// The dictionary the review spells with; SOVRANEL_DICIONARIO names another.
QString dictionary()
{
    const QString named = qEnvironmentVariable("SOVRANEL_DICIONARIO");
    // An unset or empty SOVRANEL_DICIONARIO falls back to the system dictionary.
    return named.isEmpty() ? spell::SpellChecker::systemDictionary() : named;
}

// The dictionary is a base path: spelling needs both base.aff and base.dic beside it, and a
// missing one counts as not installed.
bool dictionaryInstalled()
{
    const QString base = dictionary();
    return QFileInfo::exists(base + QStringLiteral(".aff")) &&
           QFileInfo::exists(base + QStringLiteral(".dic"));
}

// The words the person added to the dictionary in the program's window.
QString personalWordList()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Sovranel/palavras.txt");
}

// One input to one output: files[0] is read and files[1] written. Any exception, whether from
// reading, an unknown format or writing, becomes one message and status 1.
int runOne(int& argc, char** argv, const pdf::Options& options)
{
    const auto app = startGui(argc, argv);
    try {
        const pdf::Input input = pdf::readInput(options.files[0]);
        const QString& out = options.files[1];
        // An explicit --formato wins; otherwise the output's extension decides, so "cv.docx" gives
        // Docx, and an unknown extension is refused before anything is written.
        const std::optional<pdf::Format> format = options.format ? options.format : pdf::formatOfPath(out);
        if (!format)
            throw std::runtime_error(QStringLiteral("O formato do arquivo \"%1\" não é conhecido")
                                         .arg(QFileInfo(out).fileName())
                                         .toStdString());
        pdf::writeOutput(input, *format, options.fill, out);
    } catch (const std::exception& e) {
        print(stderr, QStringLiteral("%1: %2\n").arg(command, QString::fromUtf8(e.what())));
        return 1;
    }
    return 0;
}

// The input is not read here: the reading is handed to the module as a callback, which the module
// calls once its application object exists.
int runPreview(int& argc, char** argv, const pdf::Options& options)
{
    pdf::PreviewRequest request;
    request.argc = &argc;
    request.argv = argv;
    request.title = QStringLiteral("Sovranel 3.1");
    request.savedNotice = QStringLiteral("Salvo em %1");
    // Captures options by reference, which holds because the module calls this inside
    // pdf::runPreview, before this function returns.
    request.pages = [&]() -> std::optional<report::PreparedPages> {
        try {
            const pdf::Input input = pdf::readInput(options.files[0]);
            // A report file already holds its pages and they are shown as they are; any other
            // input is laid out from its résumé with the fill options.
            return input.pages ? *input.pages : pdf::makePages(*input.resume, options.fill);
        } catch (const std::exception& e) {
            print(stderr, QStringLiteral("%1: %2\n").arg(command, QString::fromUtf8(e.what())));
            return std::nullopt;
        }
    };
    QString error;
    // A status from the module is the program's status; no status means the module could not be
    // loaded, which gives 1.
    if (const std::optional<int> status = pdf::runPreview(request, &error))
        return *status;
    print(stderr, QStringLiteral("%1: %2\n").arg(command, error));
    return 1;
}

// One input of a run and where it goes; `refusal` when it is known before it is read that it
// cannot be made.
struct Item {
    QString input;
    QString output; // empty when only reviewed
    // A non-empty refusal makes the item fail without its input being read.
    QString refusal;
};

// Each output is named in the folder from the input's name before its last dot plus the format's
// extension: "a/cv.v2.json" into folder "out" as Pdf gives "out/cv.v2.pdf". Without a folder every
// output stays empty and the input is only reviewed.
std::vector<Item> planItems(const pdf::Options& options, pdf::Format format)
{
    std::vector<Item> items;
    QHash<QString, QList<int>> byOutput;
    for (const QString& input : options.files) {
        Item item{input, {}, {}};
        // The self-write check needs the input to exist, because canonicalFilePath gives an empty
        // string for a missing path and two missing paths would otherwise compare equal.
        if (!options.outputFolder.isEmpty()) {
            item.output =
                QDir(options.outputFolder)
                    .filePath(QFileInfo(input).completeBaseName() + QLatin1Char('.') + pdf::suffixOf(format));
            // Records each item's index under its output path as written, so inputs in different
            // folders with the same base name fall under one entry.
            byOutput[item.output].append(int(items.size()));
            // A data file written into its own folder would take the place of the input.
            if (QFileInfo(item.output).canonicalFilePath() == QFileInfo(input).canonicalFilePath() &&
                QFileInfo::exists(input))
                item.refusal = QStringLiteral("o arquivo de saída seria o próprio arquivo de entrada");
        }
        items.push_back(item);
    }
    // Two inputs of the same name would write one output: neither is made, so that no résumé
    // silently takes the place of another.
    for (const QList<int>& same : std::as_const(byOutput)) {
        // A group of one is a unique output. In a larger group, e.g. "a/cv.json" and "b/cv.qrp"
        // both giving "out/cv.pdf", every input is refused, and this refusal, naming all of them,
        // replaces any earlier one.
        if (same.size() < 2)
            continue;
        QStringList inputs;
        for (int i : same)
            inputs << items[size_t(i)].input;
        for (int i : same)
            items[size_t(i)].refusal =
                QStringLiteral("mais de uma entrada daria o arquivo \"%1\" (%2); nenhuma delas foi gravada")
                    .arg(QFileInfo(items[size_t(i)].output).fileName(), inputs.join(QStringLiteral(", ")));
    }
    return items;
}

int runMany(int& argc, char** argv, const pdf::Options& options)
{
    // With no --formato a batch writes PDF; outputs here are named from the format, never from an
    // extension.
    const pdf::Format format = options.format.value_or(pdf::Format::Pdf);
    if (!options.outputFolder.isEmpty()) {
        const QFileInfo folder(options.outputFolder);
        QString why;
        // A missing folder is made with any missing parents; an existing path must be a writable
        // folder. Any problem stops the run with status 1 before an input is read.
        if (!folder.exists() && !QDir().mkpath(options.outputFolder))
            why = QStringLiteral("a pasta não pôde ser criada");
        else if (!QFileInfo(options.outputFolder).isDir())
            why = QStringLiteral("não é uma pasta");
        else if (!QFileInfo(options.outputFolder).isWritable())
            why = QStringLiteral("não há permissão para gravar nela");
        if (!why.isEmpty()) {
            print(stderr, QStringLiteral("%1: %2: %3\n").arg(command, options.outputFolder, why));
            return 1;
        }
    }
    // A review without an installed dictionary still runs, with the warning below, but checks no
    // spelling.
    const bool spelling = options.review && dictionaryInstalled();
    if (options.review && !spelling)
        print(stderr, QStringLiteral("%1: o dicionário de português (%2) não está instalado: a revisão não "
                                     "verifica a ortografia\n")
                          .arg(command, dictionary()));
    const std::vector<Item> items = planItems(options, format);

    // Progress on a terminal only, on a line of its own that an error line takes over; a
    // script reads the error lines alone.
    const bool terminal = ::isatty(STDERR_FILENO);
    // "\r\033[K" takes the cursor to the start of the line and erases it, so an error line
    // replaces the progress counter instead of following it.
    const QString clearProgress = terminal ? QStringLiteral("\r\033[K") : QString();
    const auto errorLine = [&](const QString& input, const QString& why) {
        return (clearProgress + QStringLiteral("%1: %2\n").arg(input, why)).toUtf8();
    };
    // Made in each process that takes inputs, before its first one.
    const auto makeWorker = [&]() -> pdf::Worker {
        // The application and the checker are shared pointers captured by the returned worker, so
        // they live as long as the worker does.
        std::shared_ptr<QGuiApplication> app = startGui(argc, argv);
        auto checker = std::make_shared<spell::SpellChecker>();
        if (spelling) {
            checker->load(personalWordList(), dictionary());
            // Waiting here loads the dictionary once per process, before its first input.
            checker->waitForLoaded();
        }
        // The worker reaches items, options and errorLine by reference; they are locals of runMany
        // and outlive the call to runBatch.
        return [&, app, checker](int index) {
            const Item& item = items[size_t(index)];
            pdf::Outcome o;
            if (!item.refusal.isEmpty()) {
                o.failed = true;
                o.err = errorLine(item.input, item.refusal);
                return o;
            }
            try {
                const pdf::Input input = pdf::readInput(item.input);
                // Review comes before writing, and the output is still written when there are
                // findings; only an exception, such as a report file asked for review, leaves it
                // unwritten.
                if (options.review) {
                    if (!input.resume)
                        throw std::runtime_error(
                            "um currículo salvo (.qrp) guarda só as páginas e não pode ser "
                            "revisado; revise o arquivo de dados");
                    // When the checker is not ready, no word check is passed to the review.
                    const spell::WordCheck* words = checker->isReady() ? checker.get() : nullptr;
                    for (const review::Finding& f : pdf::reviewOf(input.resume->resume, options.fill, words))
                        o.out += QStringLiteral("%1: %2\n").arg(item.input, f.text().simplified()).toUtf8();
                    // Any finding line marks the item as having findings, which leads to status 3.
                    o.findings = !o.out.isEmpty();
                }
                if (!item.output.isEmpty())
                    pdf::writeOutput(input, format, options.fill, item.output);
            } catch (const std::exception& e) {
                o.failed = true;
                o.err = errorLine(item.input, oneLine(e.what()));
            }
            return o;
        };
    };
    // On a terminal, prints e.g. "\r3/10" over the previous count; the call with done equal to
    // total ends the line.
    const auto progress = [&](int done, int total) {
        if (terminal)
            print(stderr, QStringLiteral("\r%1/%2").arg(done).arg(total) + (done == total ? "\n" : ""));
    };
    // hardware_concurrency can report 0 when it cannot tell, hence at least one process.
    const int processes =
        options.jobs > 0 ? options.jobs : std::max(1, int(std::thread::hardware_concurrency()));
    const pdf::BatchReport report = pdf::runBatch(
        int(items.size()), processes, makeWorker,
        [&](int index, const QString& why) { return errorLine(items[size_t(index)].input, why); }, progress);
    // Failure outranks findings: any failed item gives 1, otherwise findings give 3 and a clean
    // run 0.
    if (report.failed)
        return 1;
    return report.withFindings ? 3 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The command's name is the file name of argv[0]: "tools/sovranel-pdf" gives "sovranel-pdf".
    if (argc > 0)
        command = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const pdf::CommandLine line = pdf::parseCommandLine(arguments);
    // Help and Version print to stdout with status 0; Usage and Refused print to stderr with
    // status 2, all before any application object is made.
    switch (line.action) {
    case pdf::CommandLine::Action::Help:
        print(stdout, pdf::helpText(command, QStringLiteral(SOVRANEL_VERSION)));
        return 0;
    case pdf::CommandLine::Action::Version:
        print(stdout, QStringLiteral("%1 %2\n").arg(command, QStringLiteral(SOVRANEL_VERSION)));
        return 0;
    case pdf::CommandLine::Action::Usage:
        print(stderr, pdf::usageText(command));
        return 2;
    case pdf::CommandLine::Action::Refused:
        print(stderr, QStringLiteral("%1: %2\n").arg(command, line.error));
        return 2;
    case pdf::CommandLine::Action::Run:
        break;
    }
    const pdf::Options& options = line.options;
    // Offscreen unless the preview is to be seen on the desktop, or a platform is named.
    if (!options.preview && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Preview is tested first, so --visualizar wins even with an output folder, for which batch()
    // alone would be true. The offscreen platform above is set before any of these paths makes its
    // application object.
    if (options.preview)
        return runPreview(argc, argv, options);
    if (options.batch())
        return runMany(argc, argv, options);
    return runOne(argc, argv, options);
}
