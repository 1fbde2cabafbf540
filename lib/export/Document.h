#pragma once

#include "core/Printed.h"
#include "core/Resume.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

// The résumé as a flowing document: paragraphs one after the other, as Word and LibreOffice
// edit them, built once from the résumé and its style and written by each editable format.
// Nothing here is placed on a page; lengths are in points.
namespace exports {

// The page layouts the résumé is printed in.
enum class Layout { Classico, Moderno };

// What the person chose for the résumé's look.
struct Style {
    QString lettering = QStringLiteral("Arial"); // the lettering model's name
    QColor colour = Qt::black;
    Layout layout = Layout::Classico;
    // The personal data the person lets out; none chosen, what the layout prints by default.
    std::optional<core::PersonalData> personal = std::nullopt;

    core::PersonalData personalData() const
    {
        return personal                    ? *personal
               : layout == Layout::Moderno ? core::kModernPersonalData
                                           : core::kClassicPersonalData;
    }
};

// A lettering model's name and the installed face that stands for it: the face our PDF embeds,
// which the documents name first, with the model's own name as the alternative.
struct Face {
    QString installed; // "Liberation Sans"
    QString model;     // "Arial"
};
Face faceFor(const QString& lettering);
// Whether the lettering model is a script face, which reads badly in running text.
bool isScriptFace(const QString& lettering);

struct Run {
    QString text; // "\t" moves to the paragraph's next tab stop
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double size = 0;     // 0: the document's size
    QColor colour;       // invalid: the document's colour
    bool accent = false; // in the accent face (the name and headings) rather than the body's
};

struct TabStop {
    double position = 0;
    bool right = false; // aligned on its right edge, at the end of the text width
};

struct Picture {
    QByteArray bytes;  // as the document stores it
    QByteArray format; // "JPEG" or "PNG"
    QSizeF size;       // as printed, in the picture's own proportions
    bool isEmpty() const { return bytes.isEmpty(); }
};

struct Paragraph {
    enum class Kind { Body, Title, Heading };
    Kind kind = Kind::Body;
    QList<Run> runs;
    QList<TabStop> tabs;
    bool centred = false;
    double spaceBefore = 0;
    double spaceAfter = 0;
    // A line in the heading colour above or under the paragraph, as the printed layouts rule
    // their sections.
    bool ruleAbove = false;
    bool ruleBelow = false;
    // Opens a block of its own: plain text puts a blank line before it.
    bool opensBlock = false;
    Picture picture; // a paragraph with a picture holds nothing else

    QString text() const;
};

// Two columns side by side without borders: the identity and the photo beside it. The only
// place where the résumé has columns.
struct Columns {
    std::vector<Paragraph> left;
    std::vector<Paragraph> right;
    double rightWidth = 0;
};

struct Block {
    Paragraph paragraph;
    std::optional<Columns> columns; // when set, the block is these columns, not the paragraph
};

struct Document {
    QString title;  // "Currículo de <nome>"
    QString author; // the person's name
    QString language = QStringLiteral("pt-BR");
    Face body;
    Face accent;
    double fontSize = 10;
    QColor textColour = Qt::black;
    QColor accentColour = Qt::black; // headings, their rules and the page frame
    bool pageFrame = false;
    QSizeF pageSize{595.3, 841.9}; // A4
    double margin = 28.35;         // 10 mm all round, as printed
    std::vector<Block> blocks;

    double textWidth() const { return pageSize.width() - 2 * margin; }
};

// How dates of a job read: as the printed layout writes them, or as a text for pasting, where
// a period is one line ("03/2019 – 02/2022").
enum class Form { Printed, Text };

Document describe(const core::Resume& resume, const Style& style, Form form = Form::Printed);

// The sentence the résumé closes with, as printed (an offered one in its quotes); empty for none.
QString closingSentence(const core::Resume& resume);

} // namespace exports
