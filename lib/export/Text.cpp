// Plain text for pasting into a job site's form, and the choice of format.
#include "export/Writers.h"

namespace exports {

QByteArray writeText(const Document& d)
{
    QString out;
    bool afterHeading = false;
    auto write = [&](const Paragraph& p) {
        if (!p.picture.isEmpty())
            return;
        const bool heading = p.kind == Paragraph::Kind::Heading;
        if (!out.isEmpty() && (p.opensBlock || heading) && !afterHeading)
            out += QLatin1Char('\n');
        // What stands at tab stops goes on lines of its own: a form's box has no tab stops.
        const QStringList lines = (heading ? p.text().toUpper() : p.text()).split(QLatin1Char('\t'));
        for (const QString& line : lines) {
            QStringView trimmed = QStringView(line);
            while (!trimmed.isEmpty() && trimmed.back().isSpace())
                trimmed.chop(1);
            out += trimmed;
            out += QLatin1Char('\n');
        }
        afterHeading = heading;
    };
    for (const Block& b : d.blocks) {
        if (b.columns) {
            for (const Paragraph& p : b.columns->left)
                write(p);
            for (const Paragraph& p : b.columns->right)
                write(p);
        } else {
            write(b.paragraph);
        }
    }
    return out.toUtf8();
}

QByteArray exportResume(const core::Resume& resume, const Style& style, Format format)
{
    switch (format) {
    case Format::Docx:
        return writeDocx(describe(resume, style));
    case Format::Odt:
        return writeOdt(describe(resume, style));
    case Format::Text:
        return writeText(describe(resume, style, Form::Text));
    }
    return QByteArray();
}

} // namespace exports
