#pragma once

#include "export/Document.h"

#include <QByteArray>

// The editable formats, each written whole into memory from the one document description.
namespace exports {

enum class Format { Docx, Odt, Text };

// Word's WordprocessingML in its ZIP container.
QByteArray writeDocx(const Document& document);
// An OpenDocument text.
QByteArray writeOdt(const Document& document);
// UTF-8 with LF line ends, for pasting into forms: headings in capitals, a blank line between
// blocks, no fixed line width.
QByteArray writeText(const Document& document);

// The résumé in `format`, in the layout and look of `style`.
QByteArray exportResume(const core::Resume& resume, const Style& style, Format format);

} // namespace exports
