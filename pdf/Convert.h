#pragma once
// One résumé through the converter: read, filled into its layout, reviewed, written.

#include "Options.h"

#include "core/LoadedResume.h"
#include "report/PreparedPages.h"
#include "review/Review.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace spell {
class WordCheck;
}

namespace pdf {

// An input as read: a résumé (a data file or a sample), or the pages of a saved résumé (.qrp).
struct Input {
    QString path;
    std::optional<core::LoadedResume> resume;
    std::optional<report::PreparedPages> pages;
};

// Whether the path names a saved résumé's pages rather than a résumé's data.
bool isReportFile(const QString& path);

// Reads the input whole; throws std::exception with a Portuguese sentence naming the file.
Input readInput(const QString& path);

// The résumé's pages in the layout of `fill`, filled on a template of their own (nothing of
// an earlier résumé can show), counted and titled as the generation command makes them.
report::PreparedPages makePages(const core::LoadedResume& resume, const FillOptions& fill);

// What the output file holds in `format`; `name` is the output's file name, for messages. A
// saved résumé gives only its pages: an editable format is refused. Throws std::exception with
// a Portuguese sentence.
QByteArray render(const Input& input, Format format, const FillOptions& fill, const QString& name);

// Renders and writes the output whole or not at all (data files readable by the user alone).
void writeOutput(const Input& input, Format format, const FillOptions& fill, const QString& path);

// What the review finds in the résumé, the lettering's colour included. No spelling without
// `spelling`.
QList<review::Finding> reviewOf(const core::Resume& resume, const FillOptions& fill,
                                const spell::WordCheck* spelling);

} // namespace pdf
