#pragma once
// What sovranel-pdf is asked to do, read from its command line into one set of options.

#include "ReportFilling.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pdf {

// What the converter writes. The report's pages (PDF, HTML, the report file) and the editable
// formats made from the résumé's value (Word, OpenDocument, text, the data file, JSON Resume).
enum class Format { Pdf, Docx, Odt, Text, Html, ReportFile, DataFile, JsonResume };

// The format `--formato` names ("pdf", "docx", "odt", "txt", "html", "qrp", "dados",
// "jsonresume"); nothing for another name.
std::optional<Format> formatNamed(const QString& name);
// The format a file's extension names (".json" is the data file); nothing for another.
std::optional<Format> formatOfPath(const QString& path);
// The extension an output in `format` gets, without the dot.
QString suffixOf(Format format);
// Whether the format is written from the résumé's value rather than from its pages: a report
// file, which keeps only pages, cannot give it.
bool isEditable(Format format);

struct Options {
    FillOptions fill; // font, colour, page counter and layout
    std::optional<Format> format;
    QString outputFolder; // --saida: one file per input in it
    int jobs = 0;         // -j; 0 is one per processor
    bool preview = false;
    bool review = false; // --verificar
    QStringList files;   // inputs, and for the one-file form the output last

    bool batch() const { return !outputFolder.isEmpty() || (review && !preview); }
};

struct CommandLine {
    enum class Action { Run, Help, Version, Usage, Refused };
    Action action = Action::Run;
    Options options;
    QString error; // for Refused: the sentence to print after the command's name
};

// Reads the arguments after the command's name. Wrong arguments give Usage (the usage lines
// are printed) or Refused (one sentence names what is wrong); both end with status 2.
CommandLine parseCommandLine(const QStringList& arguments);

QString usageText(const QString& command);
QString helpText(const QString& command, const QString& version);

} // namespace pdf
