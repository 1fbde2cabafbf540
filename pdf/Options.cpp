/*
 * Parses the converter's command line into a CommandLine and maps format names and file suffixes
 * through one table. parseCommandLine walks the arguments once, collecting files and option
 * values. It returns at once for help, version, refusals and unknown options. At the end it
 * applies --sem against the layout's defaults and checks that the file count fits the mode.
 * usageText and helpText only build the Portuguese texts for the Usage and Help actions.
 */
#include "Options.h"

#include <QColor>
#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <vector>

namespace pdf {
namespace {

// One row per output format: the name that --formato accepts and the suffix an output path
// carries.
struct FormatName {
    Format format;
    const char* name;   // as --formato takes it
    const char* suffix; // of an output file
};

// The data file and JSON Resume share ".json": a path ending in it names the data file.
constexpr FormatName kFormats[] = {
    {Format::Pdf, "pdf", "pdf"},         {Format::Docx, "docx", "docx"},
    {Format::Odt, "odt", "odt"},         {Format::Text, "txt", "txt"},
    {Format::Html, "html", "html"},      {Format::ReportFile, "qrp", "qrp"},
    {Format::DataFile, "dados", "json"}, {Format::JsonResume, "jsonresume", "json"},
};

// Each option with its other names: today's English ones keep working beside the Portuguese.
bool is(const QString& a, std::initializer_list<const char*> names)
{
    // Exact, case-sensitive comparison with each alias.
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return a == QLatin1String(n); });
}

} // namespace

// Exact match on the --formato name, so "PDF" or "json" is no format; an unknown name gives
// nullopt.
std::optional<Format> formatNamed(const QString& name)
{
    for (const FormatName& f : kFormats)
        if (name == QLatin1String(f.name))
            return f.format;
    return std::nullopt;
}

std::optional<Format> formatOfPath(const QString& path)
{
    // The suffix is lowercased first, so "cv.PDF" is a PDF; "htm" is an extra alias for HTML that
    // the table does not carry.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("htm"))
        return Format::Html;
    // The first matching row wins: ".json" meets DataFile before JsonResume, so a path never
    // yields JsonResume.
    for (const FormatName& f : kFormats)
        if (suffix == QLatin1String(f.suffix))
            return f.format;
    return std::nullopt;
}

QString suffixOf(Format format)
{
    for (const FormatName& f : kFormats)
        if (f.format == format)
            return QString::fromLatin1(f.suffix);
    // A format absent from the table gets an empty suffix.
    return {};
}

bool isEditable(Format format)
{
    // Editable means any format made from the résumé's data rather than from pages, so the data
    // file and JSON Resume count too.
    return format != Format::Pdf && format != Format::Html && format != Format::ReportFile;
}

CommandLine parseCommandLine(const QStringList& args)
{
    CommandLine c;
    Options& o = c.options;
    // Both helpers set the action and return the whole CommandLine, so each branch can return them
    // directly.
    auto usage = [&] {
        c.action = CommandLine::Action::Usage;
        return c;
    };
    auto refuse = [&](const QString& error) {
        c.action = CommandLine::Action::Refused;
        c.error = error;
        return c;
    };
    bool endOfOptions = false;
    // What --sem leaves out: false for each item named.
    std::optional<core::PersonalData> left;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option that needs a value but comes last fails its branch condition and falls through
        // to usage.
        const bool hasValue = i + 1 < args.size();
        // After "--" every argument is a file, as is any argument not starting with a dash and a
        // lone "-".
        if (endOfOptions || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            o.files << a;
        } else if (a == QLatin1String("--")) {
            endOfOptions = true;
        } else if (is(a, {"-h", "--help"})) {
            c.action = CommandLine::Action::Help;
            return c;
        } else if (is(a, {"-v", "--version"})) {
            c.action = CommandLine::Action::Version;
            return c;
        } else if (is(a, {"--fonte", "--font"}) && hasValue) {
            o.fill.fontName = args[++i];
        } else if (is(a, {"--cor", "--color"}) && hasValue) {
            // QColor reads both its colour names and #RRGGBB; anything it cannot read leaves the
            // colour invalid and is refused.
            o.fill.colour = QColor(args[++i]);
            if (!o.fill.colour.isValid())
                return refuse(QStringLiteral("não é uma cor: %1").arg(args[i]));
        } else if (is(a, {"--sem-contador", "--no-counter"})) {
            o.fill.pageCounter = false;
        } else if (a == QLatin1String("--layout") && hasValue) {
            const QString name = args[++i];
            if (name == QLatin1String("classico"))
                o.fill.layout = PageLayout::Classico;
            else if (name == QLatin1String("moderno"))
                o.fill.layout = PageLayout::Moderno;
            else
                return refuse(QStringLiteral("não é um layout (classico ou moderno): %1").arg(name));
        } else if (a == QLatin1String("--sem") && hasValue) {
            // Starts from what the layout prints and leaves out each item named, whatever the
            // order of --sem and --layout.
            core::PersonalData shown;
            // Empty items are dropped and each item is trimmed, so "foto, ,sexo" names the photo
            // and sex.
            const QStringList names = args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString& raw : names) {
                const QString name = raw.trimmed();
                if (name == QLatin1String("nascimento"))
                    shown.birthDate = false;
                else if (name == QLatin1String("sexo"))
                    shown.sex = false;
                else if (name == QLatin1String("estado-civil"))
                    shown.maritalStatus = false;
                else if (name == QLatin1String("endereco"))
                    shown.fullAddress = false;
                else if (name == QLatin1String("documentos"))
                    shown.documents = false;
                else if (name == QLatin1String("foto"))
                    shown.photo = false;
                else
                    return refuse(QStringLiteral("não é um dado pessoal (nascimento, sexo, estado-civil, "
                                                 "endereco, documentos ou foto): %1")
                                      .arg(name));
            }
            // A list with only separators, such as ",", splits into no names and is refused.
            if (names.isEmpty())
                return refuse(QStringLiteral("--sem pede os dados pessoais que ficam de fora"));
            // Each --sem starts from a fresh set, so a later --sem replaces an earlier one instead
            // of adding to it.
            left = shown;
        } else if (is(a, {"--visualizar", "--preview"})) {
            o.preview = true;
        } else if (a == QLatin1String("--saida") && hasValue) {
            o.outputFolder = args[++i];
            if (o.outputFolder.isEmpty())
                return refuse(QStringLiteral("--saida pede o nome de uma pasta"));
        } else if (a == QLatin1String("--formato") && hasValue) {
            o.format = formatNamed(args[++i]);
            if (!o.format)
                return refuse(QStringLiteral("não é um formato (pdf, docx, odt, txt, html, qrp, dados ou "
                                             "jsonresume): %1")
                                  .arg(args[i]));
        } else if (a == QLatin1String("--verificar")) {
            o.review = true;
        } else if (a == QLatin1String("-j") || (a.startsWith(QLatin1String("-j")) && a.size() > 2)) {
            QString count = a.mid(2);
            if (count.isEmpty()) {
                if (!hasValue)
                    return usage();
                count = args[++i];
            }
            bool ok = false;
            o.jobs = count.toInt(&ok);
            // toInt fails on anything but a whole number, so "-jx" is refused, as are 0 and
            // anything above 1024.
            if (!ok || o.jobs < 1 || o.jobs > 1024)
                return refuse(QStringLiteral("não é um número de tarefas (de 1 a 1024): %1").arg(count));
        } else {
            return usage();
        }
    }
    // Applied after every argument, so a --layout given after --sem still sets the defaults. An
    // item is shown only if the layout shows it and --sem did not name it.
    if (left) {
        // The layout's defaults, less what was named.
        core::PersonalData p = o.fill.personalData();
        p.birthDate = p.birthDate && left->birthDate;
        p.sex = p.sex && left->sex;
        p.maritalStatus = p.maritalStatus && left->maritalStatus;
        p.fullAddress = p.fullAddress && left->fullAddress;
        p.documents = p.documents && left->documents;
        p.photo = p.photo && left->photo;
        o.fill.personal = p;
    }
    // Preview also rejects --verificar and --formato, and it needs exactly one file.
    if (o.preview) {
        // The preview shows one résumé, and writes nothing.
        if (o.files.size() != 1 || !o.outputFolder.isEmpty() || o.review || o.format)
            return usage();
    } else if (o.batch()) {
        if (o.files.isEmpty())
            return usage();
    } else if (o.files.size() != 2) {
        return usage();
    }
    return c;
}

QString usageText(const QString& command)
{
    // Every line uses %1, and arg fills every occurrence with the command name.
    return QStringLiteral("uso: %1 [opções] DADOS.json|SALVO.qrp SAIDA\n"
                          "     %1 [opções] --saida PASTA [--formato FORMATO] [-j N] DADOS.json...\n"
                          "     %1 --verificar [--saida PASTA] DADOS.json...\n"
                          "     %1 [opções] --visualizar DADOS.json|SALVO.qrp\n"
                          "     %1 --help mostra a ajuda\n")
        .arg(command);
}

QString helpText(const QString& command, const QString& version)
{
    const std::vector<std::pair<QString, QString>> options = {
        {QStringLiteral("-h, --help"), QStringLiteral("mostra esta ajuda e sai")},
        {QStringLiteral("-v, --version"), QStringLiteral("mostra a versão do programa e sai")},
        {QStringLiteral("--saida PASTA"),
         QStringLiteral("grava um arquivo por DADOS na PASTA, com o nome dele (A.json: PASTA/A.pdf)")},
        {QStringLiteral("--formato FORMATO"),
         QStringLiteral("pdf, docx, odt, txt, html, qrp, dados ou jsonresume (padrão: a extensão de "
                        "SAIDA; com --saida, pdf)")},
        {QStringLiteral("-j N"),
         QStringLiteral("faz N currículos ao mesmo tempo (padrão: um por processador)")},
        {QStringLiteral("--verificar"),
         QStringLiteral("revisa cada currículo e mostra o que merece uma segunda olhada")},
        {QStringLiteral("--fonte, --font NOME"), QStringLiteral("letra do currículo (padrão: Arial)")},
        {QStringLiteral("--cor, --color #RRGGBB"), QStringLiteral("cor da letra (padrão: preto)")},
        {QStringLiteral("--sem-contador, --no-counter"), QStringLiteral("sem o contador de páginas")},
        {QStringLiteral("--layout classico|moderno"), QStringLiteral("layout da página (padrão: classico)")},
        {QStringLiteral("--sem DADOS"),
         QStringLiteral("deixa de fora dados pessoais, separados por vírgulas: nascimento, sexo, "
                        "estado-civil, endereco, documentos, foto")},
        {QStringLiteral("--visualizar, --preview"),
         QStringLiteral("mostra o currículo na janela de visualização, em vez de gravá-lo")},
    };
    QString text =
        QStringLiteral("Uso: %1 [opções] DADOS.json|SALVO.qrp SAIDA\n"
                       "     %1 [opções] --saida PASTA DADOS.json...\n"
                       "     %1 --verificar [opções] DADOS.json...\n"
                       "     %1 [opções] --visualizar DADOS.json|SALVO.qrp\n\n"
                       "Faz o currículo sem abrir janelas: lê os dados de um arquivo JSON do Sovranel ou\n"
                       "as páginas de um currículo salvo (.qrp) e grava o currículo no formato que a\n"
                       "extensão de SAIDA indica: .pdf, .docx (Word), .odt (LibreOffice), .txt, .html,\n"
                       ".qrp ou .json (os dados). Um currículo salvo (.qrp) dá só PDF, HTML ou QRP.\n"
                       "Com --saida, faz um arquivo por entrada; uma entrada com problema não impede as\n"
                       "outras.\n\nOpções:\n")
            .arg(command);
    // The widest option name sets the column; with "--sem-contador, --no-counter" at 28
    // characters, every name is padded to 28.
    qsizetype width = 0;
    for (const auto& [name, what] : options)
        width = std::max(width, name.size());
    for (const auto& [name, what] : options)
        text += QStringLiteral("  %1  %2\n").arg(name, -int(width)).arg(what);
    text += QStringLiteral(
                "\nSaída: 0 quando tudo foi gravado (e, com --verificar, nada foi apontado); 1 quando\n"
                "algum arquivo não pôde ser lido ou gravado; 2 para argumentos errados; 3 quando\n"
                "tudo foi lido e gravado, mas a revisão apontou algo.\n\n%1 %2\n")
                .arg(command, version);
    return text;
}

} // namespace pdf
