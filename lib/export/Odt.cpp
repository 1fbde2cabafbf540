// OpenDocument text: the description as ODF's own XML in its ZIP package, with real heading
// paragraphs (outline level 1 under "Heading 1"), tab stops, the photo as a picture anchored as
// a character, A4 with the layout's margins and the document's title, author and language.
#include "export/Package.h"
#include "export/Writers.h"

#include <QHash>

namespace exports {
namespace {

// The heading style's internal name; styles.xml declares it with the display name "Heading 1", and
// paragraphStyle makes it the parent of each heading's automatic style, so both must use this same
// string.
const QString kHeadingStyle = QStringLiteral("Heading_20_1");
const QString kTitleStyle = QStringLiteral("Title");

// Gives points with two decimals and the unit: 12 gives "12.00pt" and 4.5 gives "4.50pt".
QString pt(double points) { return QString::number(points, 'f', 2) + QStringLiteral("pt"); }
QString rule(const QColor& colour) { return QStringLiteral("0.5pt solid ") + colour.name(); }

// The root of content.xml and styles.xml, with every prefix either uses.
void openRoot(XmlPart& x, const QString& name)
{
    x.start(name);
    const std::pair<const char*, const char*> namespaces[] = {
        {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
        {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
        {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
        {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
        {"draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
        {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
        {"xlink", "http://www.w3.org/1999/xlink"},
        {"svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
    };
    // Every prefix is declared on the root, so the fragments joined in later as raw bytes (the
    // automatic styles and the body) can use these prefixes without declaring their own.
    for (const auto& [prefix, uri] : namespaces)
        x->writeAttribute(QStringLiteral("xmlns:") + QLatin1String(prefix), QLatin1String(uri));
    x->writeAttribute(QStringLiteral("office:version"), QStringLiteral("1.2"));
}

// The faces, each declared under its installed name with the lettering model's name after a
// semicolon: LibreOffice takes the next name of such a list when a face is missing.
void fontFaces(XmlPart& x, const Document& d)
{
    x.start(QStringLiteral("office:font-face-decls"));
    // The body face is always declared, and the accent face only when its installed name differs,
    // so no face is declared twice under one style:name.
    QList<Face> faces{d.body};
    if (d.accent.installed != d.body.installed)
        faces << d.accent;
    for (const Face& f : faces) {
        // A face installed under its model's name is given alone; otherwise the model follows as
        // fallback: installed "X" with model "Y" gives 'X;Y'.
        const QString family =
            f.model == f.installed ? f.installed : f.installed + QLatin1Char(';') + f.model;
        x.empty(QStringLiteral("style:font-face"),
                {{QStringLiteral("style:name"), f.installed},
                 {QStringLiteral("svg:font-family"), QLatin1Char('\'') + family + QLatin1Char('\'')},
                 {QStringLiteral("style:font-family-generic"),
                  isScriptFace(f.model) ? QStringLiteral("script") : QStringLiteral("swiss")}});
    }
    x.end();
}

// Automatic styles, one per distinct look, named in the order they are first met.
class AutoStyles {
  public:
    // The prefix starts every name: "P" for paragraph styles and "T" for text styles in
    // ContentWriter, so the two families never share a name.
    AutoStyles(const QString& prefix) : m_prefix(prefix) {}
    // The name of the style whose XML `body` makes (written with a placeholder name).
    QString nameFor(const QByteArray& body)
    {
        // The lookup is on the exact bytes, so two paragraphs that differ in any attribute, even
        // one margin, get separate styles.
        auto it = m_names.constFind(body);
        if (it != m_names.constEnd())
            return *it;
        // Names count up from 1 in order of first use: with prefix "P" the first distinct body is
        // P1 and the second P2, and a repeated body returns its existing name.
        const QString name = m_prefix + QString::number(m_names.size() + 1);
        m_names.insert(body, name);
        // The hash keeps no order, so the order of first use is kept here for write().
        m_order << body;
        return name;
    }
    // Writes every style, with its name in place of the placeholder.
    void write(QByteArray& out) const
    {
        for (const QByteArray& body : m_order) {
            QByteArray named = body;
            // Every "@NAME@" in the body is replaced, so the placeholder must not occur anywhere
            // else in the style's XML.
            named.replace("@NAME@", m_names.value(body).toUtf8());
            out += named;
        }
    }

  private:
    QString m_prefix;
    QHash<QByteArray, QString> m_names;
    QList<QByteArray> m_order;
};

// Builds content.xml in one walk over the blocks: the body XML is written first, collecting the
// automatic styles it names, and only then the head. The styles must come before the body in the
// file but are known only after it. The writer also records the picture for the package.
class ContentWriter {
  public:
    explicit ContentWriter(const Document& d) : m_d(d) {}

    QByteArray write()
    {
        // Column blocks become two-cell tables; any other block is one paragraph, whose tab stops
        // are clipped to the full text width.
        for (const Block& b : m_d.blocks) {
            if (b.columns)
                columns(*b.columns);
            else
                paragraph(b.paragraph, m_d.textWidth());
        }
        XmlPart head;
        openRoot(head, QStringLiteral("office:document-content"));
        fontFaces(head, m_d);
        head.start(QStringLiteral("office:automatic-styles"));
        head->writeCharacters(QString()); // closes the start tag before the styles are joined in
        // The head's writer still holds document-content and automatic-styles open; its bytes are
        // taken as they stand, and the rest, closing tags included, is joined by hand.
        QByteArray out = head.bytes();
        // Each style name used in the body must be defined here: first the paragraph styles, then
        // the text styles, then the tables' styles.
        m_paragraphs.write(out);
        m_texts.write(out);
        out += m_tables;
        out += "</office:automatic-styles><office:body><office:text>";
        out += m_body.bytes();
        out += "</office:text></office:body></office:document-content>\n";
        return out;
    }

    // Returns the last picture paragraph() met, or null. It points into the Document, so call it
    // after write() and while the Document lives.
    const Picture* picture() const { return m_picture; }

  private:
    // Builds the style as a fragment with a placeholder name and hands it to m_paragraphs, so
    // paragraphs that look alike share one P style. `width` is the paragraph's room: the full text
    // width, or its table column.
    QString paragraphStyle(const Paragraph& p, double width)
    {
        XmlPart s(true);
        const QString parent = p.kind == Paragraph::Kind::Heading ? kHeadingStyle
                               : p.kind == Paragraph::Kind::Title ? kTitleStyle
                                                                  : QStringLiteral("Standard");
        s.start(QStringLiteral("style:style"), {{QStringLiteral("style:name"), QStringLiteral("@NAME@")},
                                                {QStringLiteral("style:family"), QStringLiteral("paragraph")},
                                                {QStringLiteral("style:parent-style-name"), parent}});
        s.start(QStringLiteral("style:paragraph-properties"),
                {{QStringLiteral("fo:margin-top"), pt(p.spaceBefore)},
                 {QStringLiteral("fo:margin-bottom"), pt(p.spaceAfter)}});
        // Centring wins over a picture's end alignment, which puts the photo against the far
        // margin.
        if (p.centred)
            s->writeAttribute(QStringLiteral("fo:text-align"), QStringLiteral("center"));
        else if (!p.picture.isEmpty())
            s->writeAttribute(QStringLiteral("fo:text-align"), QStringLiteral("end"));
        // Rules take the accent colour, with padding so the text does not touch them: 4 pt under a
        // rule above and 1 pt over a rule below.
        if (p.ruleAbove) {
            s->writeAttribute(QStringLiteral("fo:border-top"), rule(m_d.accentColour));
            s->writeAttribute(QStringLiteral("fo:padding-top"), pt(4));
        }
        if (p.ruleBelow) {
            s->writeAttribute(QStringLiteral("fo:border-bottom"), rule(m_d.accentColour));
            s->writeAttribute(QStringLiteral("fo:padding-bottom"), pt(1));
        }
        if (p.kind == Paragraph::Kind::Heading)
            s->writeAttribute(QStringLiteral("fo:keep-with-next"), QStringLiteral("always"));
        if (!p.tabs.isEmpty()) {
            s.start(QStringLiteral("style:tab-stops"));
            // A stop beyond the available width is pulled back to it: a 500 pt stop in a 140 pt
            // column is written at 140 pt, so right-aligned text ends at the column's edge.
            for (const TabStop& t : p.tabs)
                s.empty(QStringLiteral("style:tab-stop"),
                        {{QStringLiteral("style:position"), pt(std::min(t.position, width))},
                         {QStringLiteral("style:type"),
                          t.right ? QStringLiteral("right") : QStringLiteral("left")}});
            s.end();
        }
        s.end();
        s.end();
        return m_paragraphs.nameFor(s.finish());
    }

    // Returns the T style for the run's look, or an empty name when the run looks like the
    // surrounding text; paragraph() then writes no span.
    QString textStyle(const Run& r)
    {
        // The accent face counts only when it differs from the body face, which every run already
        // has from the default style.
        const bool accent = r.accent && m_d.accent.installed != m_d.body.installed;
        // A size of zero or less and an invalid colour both mean the run takes the inherited
        // value.
        if (!accent && !r.bold && !r.italic && !r.underline && r.size <= 0 && !r.colour.isValid())
            return QString();
        XmlPart s(true);
        s.start(QStringLiteral("style:style"), {{QStringLiteral("style:name"), QStringLiteral("@NAME@")},
                                                {QStringLiteral("style:family"), QStringLiteral("text")}});
        s.start(QStringLiteral("style:text-properties"));
        if (accent)
            s->writeAttribute(QStringLiteral("style:font-name"), m_d.accent.installed);
        if (r.bold) {
            s->writeAttribute(QStringLiteral("fo:font-weight"), QStringLiteral("bold"));
            s->writeAttribute(QStringLiteral("style:font-weight-complex"), QStringLiteral("bold"));
        }
        if (r.italic)
            s->writeAttribute(QStringLiteral("fo:font-style"), QStringLiteral("italic"));
        if (r.underline) {
            s->writeAttribute(QStringLiteral("style:text-underline-style"), QStringLiteral("solid"));
            s->writeAttribute(QStringLiteral("style:text-underline-width"), QStringLiteral("auto"));
            s->writeAttribute(QStringLiteral("style:text-underline-color"), QStringLiteral("font-color"));
        }
        if (r.size > 0)
            s->writeAttribute(QStringLiteral("fo:font-size"), pt(r.size));
        if (r.colour.isValid())
            s->writeAttribute(QStringLiteral("fo:color"), r.colour.name());
        s.end();
        s.end();
        return m_texts.nameFor(s.finish());
    }

    // Text as ODF keeps it: a tab is an element, and blanks after the first of a row are
    // counted, or a reader would fold them into one.
    void characters(const QString& text)
    {
        // For "a  b" with two blanks, "a " is written as characters, the second blank as <text:s
        // text:c="1"/>, then "b". A leading blank, and blanks after a tab, are counted from the
        // first.
        qsizetype i = 0;
        while (i < text.size()) {
            const QChar c = text[i];
            if (c == u'\t') {
                m_body.empty(QStringLiteral("text:tab"));
                ++i;
                continue;
            }
            if (c == u' ' && (i == 0 || text[i - 1] == u' ' || text[i - 1] == u'\t')) {
                qsizetype n = 0;
                while (i + n < text.size() && text[i + n] == u' ')
                    ++n;
                m_body.empty(QStringLiteral("text:s"), {{QStringLiteral("text:c"), QString::number(n)}});
                i += n;
                continue;
            }
            qsizetype end = i + 1;
            // Plain characters stop before a tab or before a blank that follows a blank. The first
            // blank of a row stays in the text and only the others are counted.
            while (end < text.size() && text[end] != u'\t' && !(text[end] == u' ' && text[end - 1] == u' '))
                ++end;
            m_body->writeCharacters(text.mid(i, end - i));
            i = end;
        }
    }

    // Headings become text:h at outline level 1, which readers list as the document's outline;
    // other paragraphs become text:p.
    void paragraph(const Paragraph& p, double width)
    {
        const bool heading = p.kind == Paragraph::Kind::Heading;
        m_body.start(heading ? QStringLiteral("text:h") : QStringLiteral("text:p"),
                     {{QStringLiteral("text:style-name"), paragraphStyle(p, width)}});
        if (heading)
            m_body->writeAttribute(QStringLiteral("text:outline-level"), QStringLiteral("1"));
        if (!p.picture.isEmpty()) {
            // The picture is remembered so that writeOdt packs its bytes under the name this frame
            // links to.
            m_picture = &p.picture;
            // The frame is anchored as a character, so the photo sits in the paragraph's line and
            // moves with it. Its size is the picture's size in points.
            m_body.start(QStringLiteral("draw:frame"),
                         {{QStringLiteral("draw:name"), QStringLiteral("Foto")},
                          {QStringLiteral("text:anchor-type"), QStringLiteral("as-char")},
                          {QStringLiteral("svg:width"), pt(p.picture.size.width())},
                          {QStringLiteral("svg:height"), pt(p.picture.size.height())},
                          {QStringLiteral("draw:z-index"), QStringLiteral("0")}});
            m_body.empty(QStringLiteral("draw:image"),
                         {{QStringLiteral("xlink:href"), pictureName(p.picture)},
                          {QStringLiteral("xlink:type"), QStringLiteral("simple")},
                          {QStringLiteral("xlink:show"), QStringLiteral("embed")},
                          {QStringLiteral("xlink:actuate"), QStringLiteral("onLoad")}});
            m_body.text(QStringLiteral("svg:desc"), QStringLiteral("Foto de ") + m_d.author);
            m_body.end();
        }
        for (const Run& r : p.runs) {
            const QString style = textStyle(r);
            if (!style.isEmpty())
                m_body.start(QStringLiteral("text:span"), {{QStringLiteral("text:style-name"), style}});
            characters(r.text);
            if (!style.isEmpty())
                m_body.end();
        }
        m_body.end();
    }

    // A column block becomes a borderless one-row table, the left cell taking what the right
    // leaves. With a text width of 480 pt and rightWidth 140 pt, column A is 340 pt and column B
    // 140 pt.
    void columns(const Columns& c)
    {
        // Tables are named Colunas1, Colunas2 and so on, and their styles after them (.A, .B, .C).
        // These names are unique, so the styles go straight into m_tables without AutoStyles'
        // sharing.
        const QString name = QStringLiteral("Colunas%1").arg(++m_tableCount);
        const double total = m_d.textWidth();
        const double left = total - c.rightWidth;
        XmlPart s(true);
        s.start(QStringLiteral("style:style"), {{QStringLiteral("style:name"), name},
                                                {QStringLiteral("style:family"), QStringLiteral("table")}});
        s.empty(QStringLiteral("style:table-properties"),
                {{QStringLiteral("style:width"), pt(total)},
                 {QStringLiteral("table:align"), QStringLiteral("left")}});
        s.end();
        for (const auto& [column, width] : {std::pair{"A", left}, std::pair{"B", c.rightWidth}}) {
            s.start(QStringLiteral("style:style"),
                    {{QStringLiteral("style:name"), name + QLatin1Char('.') + QLatin1String(column)},
                     {QStringLiteral("style:family"), QStringLiteral("table-column")}});
            s.empty(QStringLiteral("style:table-column-properties"),
                    {{QStringLiteral("style:column-width"), pt(width)}});
            s.end();
        }
        // One cell style for both cells, with no padding and no border, so the cells' paragraphs
        // line up with the text outside the table.
        s.start(QStringLiteral("style:style"),
                {{QStringLiteral("style:name"), name + QStringLiteral(".C")},
                 {QStringLiteral("style:family"), QStringLiteral("table-cell")}});
        s.empty(
            QStringLiteral("style:table-cell-properties"),
            {{QStringLiteral("fo:padding"), pt(0)}, {QStringLiteral("fo:border"), QStringLiteral("none")}});
        s.end();
        m_tables += s.finish();

        m_body.start(QStringLiteral("table:table"),
                     {{QStringLiteral("table:name"), name}, {QStringLiteral("table:style-name"), name}});
        m_body.empty(QStringLiteral("table:table-column"),
                     {{QStringLiteral("table:style-name"), name + QStringLiteral(".A")}});
        m_body.empty(QStringLiteral("table:table-column"),
                     {{QStringLiteral("table:style-name"), name + QStringLiteral(".B")}});
        m_body.start(QStringLiteral("table:table-row"));
        // Each cell's paragraphs clip their tab stops to that cell's column width.
        for (const auto& [cell, width] : {std::pair{&c.left, left}, std::pair{&c.right, c.rightWidth}}) {
            m_body.start(QStringLiteral("table:table-cell"),
                         {{QStringLiteral("table:style-name"), name + QStringLiteral(".C")},
                          {QStringLiteral("office:value-type"), QStringLiteral("string")}});
            for (const Paragraph& p : *cell)
                paragraph(p, width);
            // An empty cell still gets one empty paragraph, so the cell is not written without
            // content.
            if (cell->empty())
                m_body.empty(QStringLiteral("text:p"));
            m_body.end();
        }
        m_body.end();
        m_body.end();
    }

    const Document& m_d;
    XmlPart m_body{true};
    AutoStyles m_paragraphs{QStringLiteral("P")};
    AutoStyles m_texts{QStringLiteral("T")};
    QByteArray m_tables;
    int m_tableCount = 0;
    const Picture* m_picture = nullptr;

  public:
    // Gives the picture's path in the package, chosen only by format: "PNG" gives
    // Pictures/foto.png and any other format foto.jpeg. The frame's link, the ZIP entry and the
    // manifest all call this, so the three names agree.
    static QString pictureName(const Picture& p)
    {
        return p.format == "PNG" ? QStringLiteral("Pictures/foto.png") : QStringLiteral("Pictures/foto.jpeg");
    }
};

// Returns the first heading among top-level blocks, or null; headings inside column blocks are not
// looked at.
const Paragraph* firstHeading(const Document& d)
{
    for (const Block& b : d.blocks)
        if (!b.columns && b.paragraph.kind == Paragraph::Kind::Heading)
            return &b.paragraph;
    return nullptr;
}

QByteArray styles(const Document& d)
{
    XmlPart x;
    openRoot(x, QStringLiteral("office:document-styles"));
    fontFaces(x, d);
    x.start(QStringLiteral("office:styles"));
    x.start(QStringLiteral("style:default-style"),
            {{QStringLiteral("style:family"), QStringLiteral("paragraph")}});
    // The body face, size and colour become the default for all paragraphs, so runs need a style
    // only where they differ. The language is split at its hyphen: "pt-BR" gives language "pt" and
    // country "BR", and a tag without a hyphen gives an empty country.
    x.empty(QStringLiteral("style:text-properties"),
            {{QStringLiteral("style:font-name"), d.body.installed},
             {QStringLiteral("fo:font-size"), pt(d.fontSize)},
             {QStringLiteral("fo:color"), d.textColour.name()},
             {QStringLiteral("fo:language"), d.language.section(u'-', 0, 0)},
             {QStringLiteral("fo:country"), d.language.section(u'-', 1, 1)}});
    x.end();
    x.empty(QStringLiteral("style:style"), {{QStringLiteral("style:name"), QStringLiteral("Standard")},
                                            {QStringLiteral("style:family"), QStringLiteral("paragraph")},
                                            {QStringLiteral("style:class"), QStringLiteral("text")}});
    x.start(QStringLiteral("style:style"),
            {{QStringLiteral("style:name"), kTitleStyle},
             {QStringLiteral("style:family"), QStringLiteral("paragraph")},
             {QStringLiteral("style:parent-style-name"), QStringLiteral("Standard")},
             {QStringLiteral("style:next-style-name"), QStringLiteral("Standard")},
             {QStringLiteral("style:class"), QStringLiteral("chapter")}});
    x.empty(QStringLiteral("style:text-properties"),
            {{QStringLiteral("style:font-name"), d.accent.installed}});
    x.end();
    // The sections' headings: LibreOffice's own "Heading 1", at outline level 1.
    const Paragraph* heading = firstHeading(d);
    x.start(QStringLiteral("style:style"),
            {{QStringLiteral("style:name"), kHeadingStyle},
             {QStringLiteral("style:display-name"), QStringLiteral("Heading 1")},
             {QStringLiteral("style:family"), QStringLiteral("paragraph")},
             {QStringLiteral("style:parent-style-name"), QStringLiteral("Standard")},
             {QStringLiteral("style:next-style-name"), QStringLiteral("Standard")},
             {QStringLiteral("style:default-outline-level"), QStringLiteral("1")},
             {QStringLiteral("style:class"), QStringLiteral("text")}});
    // Uses the first heading's spacing, or 12 pt before and 4 pt after when the document has no
    // heading.
    x.empty(QStringLiteral("style:paragraph-properties"),
            {{QStringLiteral("fo:margin-top"), pt(heading ? heading->spaceBefore : 12)},
             {QStringLiteral("fo:margin-bottom"), pt(heading ? heading->spaceAfter : 4)},
             {QStringLiteral("fo:keep-with-next"), QStringLiteral("always")}});
    // The first run of the first heading sets the weight, slant, underline and size. With no
    // heading, or no run, a default Run is used, and only the flags it has set are written.
    const Run look = heading && !heading->runs.isEmpty() ? heading->runs.first() : Run{};
    x.start(QStringLiteral("style:text-properties"), {{QStringLiteral("style:font-name"), d.accent.installed},
                                                      {QStringLiteral("fo:color"), d.accentColour.name()}});
    if (look.bold)
        x->writeAttribute(QStringLiteral("fo:font-weight"), QStringLiteral("bold"));
    if (look.italic)
        x->writeAttribute(QStringLiteral("fo:font-style"), QStringLiteral("italic"));
    if (look.underline)
        x->writeAttribute(QStringLiteral("style:text-underline-style"), QStringLiteral("solid"));
    if (look.size > 0)
        x->writeAttribute(QStringLiteral("fo:font-size"), pt(look.size));
    x.end();
    x.end();
    x.end(); // office:styles

    // A4 with the layout's margins; the classic form's frame runs round the text, 4 pt off it.
    x.start(QStringLiteral("office:automatic-styles"));
    x.start(QStringLiteral("style:page-layout"), {{QStringLiteral("style:name"), QStringLiteral("Pagina")}});
    // With a frame, the page margin shrinks by the inset and the frame's padding gives it back. A
    // 56 pt margin becomes a 52 pt page margin, then a 1 pt border and 4 pt padding before the
    // text.
    const double inset = d.pageFrame ? 4 : 0;
    x.start(QStringLiteral("style:page-layout-properties"),
            {{QStringLiteral("fo:page-width"), pt(d.pageSize.width())},
             {QStringLiteral("fo:page-height"), pt(d.pageSize.height())},
             {QStringLiteral("style:print-orientation"), QStringLiteral("portrait")},
             {QStringLiteral("fo:margin-top"), pt(d.margin - inset)},
             {QStringLiteral("fo:margin-bottom"), pt(d.margin - inset)},
             {QStringLiteral("fo:margin-left"), pt(d.margin - inset)},
             {QStringLiteral("fo:margin-right"), pt(d.margin - inset)}});
    if (d.pageFrame) {
        x->writeAttribute(QStringLiteral("fo:border"), QStringLiteral("1pt solid ") + d.accentColour.name());
        x->writeAttribute(QStringLiteral("fo:padding"), pt(inset));
    }
    x.end();
    x.end();
    x.end();
    x.start(QStringLiteral("office:master-styles"));
    x.empty(QStringLiteral("style:master-page"),
            {{QStringLiteral("style:name"), QStringLiteral("Standard")},
             {QStringLiteral("style:page-layout-name"), QStringLiteral("Pagina")}});
    x.end();
    x.end();
    return x.finish();
}

// Writes the title, the author as both first and current creator, and the whole language tag,
// which styles.xml splits.
QByteArray meta(const Document& d)
{
    XmlPart x;
    x.start(
        QStringLiteral("office:document-meta"),
        {{QStringLiteral("xmlns:office"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0")},
         {QStringLiteral("xmlns:meta"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0")},
         {QStringLiteral("xmlns:dc"), QStringLiteral("http://purl.org/dc/elements/1.1/")},
         {QStringLiteral("office:version"), QStringLiteral("1.2")}});
    x.start(QStringLiteral("office:meta"));
    x.text(QStringLiteral("dc:title"), d.title);
    x.text(QStringLiteral("meta:initial-creator"), d.author);
    x.text(QStringLiteral("dc:creator"), d.author);
    x.text(QStringLiteral("dc:language"), d.language);
    x.end();
    x.end();
    return x.finish();
}

// Lists every part of the package with its media type: the root, the three XML parts and the
// picture, under the name ContentWriter linked to. A null picture adds no entry.
QByteArray manifest(const Picture* picture)
{
    XmlPart x;
    x.start(QStringLiteral("manifest:manifest"),
            {{QStringLiteral("xmlns:manifest"),
              QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0")},
             {QStringLiteral("manifest:version"), QStringLiteral("1.2")}});
    auto entry = [&](const QString& path, const QString& type) {
        x.empty(QStringLiteral("manifest:file-entry"), {{QStringLiteral("manifest:full-path"), path},
                                                        {QStringLiteral("manifest:media-type"), type}});
    };
    // The root entry carries the same media type that writeOdt stores in mimetype.
    x.empty(
        QStringLiteral("manifest:file-entry"),
        {{QStringLiteral("manifest:full-path"), QStringLiteral("/")},
         {QStringLiteral("manifest:version"), QStringLiteral("1.2")},
         {QStringLiteral("manifest:media-type"), QStringLiteral("application/vnd.oasis.opendocument.text")}});
    for (const char* part : {"content.xml", "styles.xml", "meta.xml"})
        entry(QLatin1String(part), QStringLiteral("text/xml"));
    if (picture)
        entry(ContentWriter::pictureName(*picture),
              picture->format == "PNG" ? QStringLiteral("image/png") : QStringLiteral("image/jpeg"));
    x.end();
    return x.finish();
}

} // namespace

// The content is written first, because only then is the picture known, which both its ZIP entry
// and the manifest need. If any entry failed, the ZIP's finish returns an empty array.
QByteArray writeOdt(const Document& d)
{
    ContentWriter content(d);
    const QByteArray body = content.write();
    ZipWriter zip;
    // The package's kind comes first and stored, where readers look for it.
    zip.add(QStringLiteral("mimetype"), QByteArrayLiteral("application/vnd.oasis.opendocument.text"), false);
    zip.add(QStringLiteral("content.xml"), body);
    zip.add(QStringLiteral("styles.xml"), styles(d));
    zip.add(QStringLiteral("meta.xml"), meta(d));
    // Only a JPEG picture is stored uncompressed; any other format is deflated.
    if (const Picture* p = content.picture())
        zip.add(ContentWriter::pictureName(*p), p->bytes, p->format != "JPEG");
    zip.add(QStringLiteral("META-INF/manifest.xml"), manifest(content.picture()));
    return zip.finish();
}

} // namespace exports
