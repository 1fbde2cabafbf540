// Word's format: the document, its styles and fonts, and the photo, as XML parts in a ZIP.
#include "export/Writers.h"

#include "export/Package.h"

#include <cmath>

namespace exports {
namespace {

const QString kHeadingStyle = QStringLiteral("Ttulo1"); // the id Word in Portuguese gives "heading 1"
const QString kTitleStyle = QStringLiteral("Ttulo");

// Word measures page and paragraph lengths in twentieths of a point, rounded to the nearest whole:
// the 28.35 pt margin becomes 567 and the A4 width of 595.3 pt becomes 11906.
QString twips(double points) { return QString::number(std::lround(points * 20)); }
// Font sizes go in half-points, so the default 10 pt is written as 20 and a 10.5 pt run as 21.
QString halfPoints(double points) { return QString::number(std::lround(points * 2)); }
// Drawing sizes go in EMU, 12700 to the point, and llround keeps the product in 64 bits: an 80 pt
// wide photo is 1016000.
QString emu(double points) { return QString::number(std::llround(points * 12700)); }
// QColor::name gives "#rrggbb"; the hash is dropped and the digits upper-cased, as
// WordprocessingML writes colours.
QString hex(const QColor& c) { return c.name().mid(1).toUpper(); }

// A part of WordprocessingML, whose elements take their value in "w:val".
class Part : public XmlPart {
  public:
    // Most WordprocessingML properties are an empty element whose only attribute is w:val, such as
    // a w:jc with "center"; this writes each of them in one call.
    void value(const QString& name, const QString& v) { empty(name, {{QStringLiteral("w:val"), v}}); }
};

const char* const kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char* const kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Names the installed face for all four script ranges, so Latin, complex-script and East Asian
// text in a run all take the same face. The model's name reaches Word only through the font
// table's altName.
void fonts(Part& p, const Face& face)
{
    p.empty(QStringLiteral("w:rFonts"), {{QStringLiteral("w:ascii"), face.installed},
                                         {QStringLiteral("w:hAnsi"), face.installed},
                                         {QStringLiteral("w:cs"), face.installed},
                                         {QStringLiteral("w:eastAsia"), face.installed}});
}

// A single-line border on one side. Its width is in eighths of a point (6 is 0.75 pt, 8 is 1 pt),
// and space is the gap in points between the line and the text.
void border(Part& p, const QString& side, const QColor& colour, int eighths, int space)
{
    p.empty(side, {{QStringLiteral("w:val"), QStringLiteral("single")},
                   {QStringLiteral("w:sz"), QString::number(eighths)},
                   {QStringLiteral("w:space"), QString::number(space)},
                   {QStringLiteral("w:color"), hex(colour)}});
}

// Writes word/document.xml from the Document it holds. Each object writes once, since write() ends
// by calling finish() on its Part.
class DocumentPart {
  public:
    DocumentPart(const Document& d) : m_doc(d) {}

    // Declares on the root every namespace prefix the body uses (w, r, wp, a, pic), then writes
    // the blocks in order: a block with columns becomes a table, any other its paragraph at the
    // full text width.
    QByteArray write()
    {
        m_p.start(QStringLiteral("w:document"));
        m_p->writeAttribute(QStringLiteral("xmlns:w"), QLatin1String(kW));
        m_p->writeAttribute(QStringLiteral("xmlns:r"), QLatin1String(kR));
        m_p->writeAttribute(
            QStringLiteral("xmlns:wp"),
            QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"));
        m_p->writeAttribute(QStringLiteral("xmlns:a"),
                            QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main"));
        m_p->writeAttribute(QStringLiteral("xmlns:pic"),
                            QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture"));
        m_p.start(QStringLiteral("w:body"));
        for (const Block& b : m_doc.blocks) {
            if (b.columns)
                columns(*b.columns);
            else
                paragraph(b.paragraph, m_doc.textWidth());
        }
        // The section properties must be the body's last child, after every paragraph and table,
        // so they are written once all blocks are.
        section();
        m_p.end();
        m_p.end();
        return m_p.finish();
    }

  private:
    // Writes one paragraph for a given width: the page's text width for a plain block, or the
    // cell's width inside columns, which caps its tab stops. Properties come first in w:pPr, then
    // the picture if any, then the runs.
    void paragraph(const Paragraph& para, double width)
    {
        m_p.start(QStringLiteral("w:p"));
        m_p.start(QStringLiteral("w:pPr"));
        // Only Heading and Title paragraphs name a style; Body paragraphs fall back to the default
        // Normal style.
        if (para.kind == Paragraph::Kind::Heading)
            m_p.value(QStringLiteral("w:pStyle"), kHeadingStyle);
        else if (para.kind == Paragraph::Kind::Title)
            m_p.value(QStringLiteral("w:pStyle"), kTitleStyle);
        // A heading's rules are not written here: the heading style in styles() carries the rules
        // of the document's first heading, so every heading shows those. The top rule sits 8 pt
        // above the text, the bottom one 2 pt below.
        if (para.kind != Paragraph::Kind::Heading && (para.ruleAbove || para.ruleBelow)) {
            m_p.start(QStringLiteral("w:pBdr"));
            if (para.ruleAbove)
                border(m_p, QStringLiteral("w:top"), m_doc.accentColour, 6, 8);
            if (para.ruleBelow)
                border(m_p, QStringLiteral("w:bottom"), m_doc.accentColour, 6, 2);
            m_p.end();
        }
        if (!para.tabs.isEmpty()) {
            m_p.start(QStringLiteral("w:tabs"));
            // A stop beyond the available width is pulled back to it: a right stop at the page's
            // text width of 538.6 pt, inside a cell 400 pt wide, lands at 400 pt and is written as
            // 8000.
            for (const TabStop& t : para.tabs)
                m_p.empty(
                    QStringLiteral("w:tab"),
                    {{QStringLiteral("w:val"), t.right ? QStringLiteral("right") : QStringLiteral("left")},
                     {QStringLiteral("w:pos"), twips(std::min(t.position, width))}});
            m_p.end();
        }
        // Both sides are written together once either is set, the other as 0, which matches the
        // default of no space after a paragraph.
        if (para.spaceBefore > 0 || para.spaceAfter > 0)
            m_p.empty(QStringLiteral("w:spacing"), {{QStringLiteral("w:before"), twips(para.spaceBefore)},
                                                    {QStringLiteral("w:after"), twips(para.spaceAfter)}});
        // Centring wins; otherwise a paragraph holding a picture is aligned right, which puts the
        // photo against its column's right edge.
        if (para.centred)
            m_p.value(QStringLiteral("w:jc"), QStringLiteral("center"));
        else if (!para.picture.isEmpty())
            m_p.value(QStringLiteral("w:jc"), QStringLiteral("right"));
        m_p.end();
        // The picture goes in its own run ahead of the paragraph's runs.
        if (!para.picture.isEmpty())
            picture(para.picture);
        for (const Run& r : para.runs)
            run(r);
        m_p.end();
    }

    void run(const Run& r)
    {
        m_p.start(QStringLiteral("w:r"));
        // The accent face is named only when it differs from the body's, since the document
        // default already gives every run the body face.
        const bool accent = r.accent && m_doc.accent.installed != m_doc.body.installed;
        // w:rPr is left out entirely for a plain run, which then takes the defaults written in
        // styles.xml: the body face, the text colour and the document's size.
        if (accent || r.bold || r.italic || r.underline || r.size > 0 || r.colour.isValid()) {
            m_p.start(QStringLiteral("w:rPr"));
            if (accent)
                fonts(m_p, m_doc.accent);
            if (r.bold)
                m_p.empty(QStringLiteral("w:b"));
            if (r.italic)
                m_p.empty(QStringLiteral("w:i"));
            if (r.underline)
                m_p.value(QStringLiteral("w:u"), QStringLiteral("single"));
            if (r.colour.isValid())
                m_p.value(QStringLiteral("w:color"), hex(r.colour));
            if (r.size > 0) {
                m_p.value(QStringLiteral("w:sz"), halfPoints(r.size));
                m_p.value(QStringLiteral("w:szCs"), halfPoints(r.size));
            }
            m_p.end();
        }
        // Tabs are elements of their own between the pieces of text.
        const QStringList pieces = r.text.split(QLatin1Char('\t'));
        // Splitting "Cargo\t2019" gives "Cargo" and "2019", written as text, a tab element, text;
        // a text of only "\t" splits into two empty pieces and gives a lone tab.
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                m_p.empty(QStringLiteral("w:tab"));
            // Empty pieces make no w:t, so leading, trailing or doubled tabs leave no empty text
            // elements.
            if (pieces[i].isEmpty())
                continue;
            m_p.start(QStringLiteral("w:t"));
            // Without xml:space="preserve" the spaces at the ends of a piece, such as the one
            // before a tab or after a bold word, would be dropped.
            m_p->writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            m_p->writeCharacters(pieces[i]);
            m_p.end();
        }
        m_p.end();
    }

    // An inline drawing of the photo at its printed size, in a run of its own. Its image is found
    // through the relationship id rIdFoto, which relationships() always gives the image
    // relationship that writeDocx adds.
    void picture(const Picture& pic)
    {
        const QString cx = emu(pic.size.width());
        const QString cy = emu(pic.size.height());
        m_p.start(QStringLiteral("w:r"));
        m_p.start(QStringLiteral("w:drawing"));
        m_p.start(QStringLiteral("wp:inline"));
        // An inline picture is given no distance from the surrounding text on any side.
        for (const char* d : {"distT", "distB", "distL", "distR"})
            m_p->writeAttribute(QLatin1String(d), QStringLiteral("0"));
        m_p.empty(QStringLiteral("wp:extent"), {{QStringLiteral("cx"), cx}, {QStringLiteral("cy"), cy}});
        // descr gives the picture its alternative text, "Foto de" followed by the author's name.
        m_p.empty(QStringLiteral("wp:docPr"),
                  {{QStringLiteral("id"), QStringLiteral("1")},
                   {QStringLiteral("name"), QStringLiteral("Foto")},
                   {QStringLiteral("descr"), QStringLiteral("Foto de ") + m_doc.author}});
        m_p.start(QStringLiteral("wp:cNvGraphicFramePr"));
        // noChangeAspect asks the editor to keep the photo's proportions when it is resized.
        m_p.empty(QStringLiteral("a:graphicFrameLocks"),
                  {{QStringLiteral("noChangeAspect"), QStringLiteral("1")}});
        m_p.end();
        m_p.start(QStringLiteral("a:graphic"));
        m_p.start(QStringLiteral("a:graphicData"));
        m_p->writeAttribute(QStringLiteral("uri"),
                            QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture"));
        m_p.start(QStringLiteral("pic:pic"));
        m_p.start(QStringLiteral("pic:nvPicPr"));
        m_p.empty(QStringLiteral("pic:cNvPr"), {{QStringLiteral("id"), QStringLiteral("0")},
                                                {QStringLiteral("name"), QStringLiteral("Foto")}});
        m_p.empty(QStringLiteral("pic:cNvPicPr"));
        m_p.end();
        m_p.start(QStringLiteral("pic:blipFill"));
        // r:embed must match an Id in word/_rels/document.xml.rels for the image to be found.
        m_p.empty(QStringLiteral("a:blip"), {{QStringLiteral("r:embed"), QStringLiteral("rIdFoto")}});
        // Stretch with fillRect fills the extent with the whole image; as the extent is the
        // picture's printed size, in its own proportions, the image is not distorted.
        m_p.start(QStringLiteral("a:stretch"));
        m_p.empty(QStringLiteral("a:fillRect"));
        m_p.end();
        m_p.end();
        m_p.start(QStringLiteral("pic:spPr"));
        m_p.start(QStringLiteral("a:xfrm"));
        // The shape's transform repeats the same extent as wp:extent, at offset zero.
        m_p.empty(QStringLiteral("a:off"),
                  {{QStringLiteral("x"), QStringLiteral("0")}, {QStringLiteral("y"), QStringLiteral("0")}});
        m_p.empty(QStringLiteral("a:ext"), {{QStringLiteral("cx"), cx}, {QStringLiteral("cy"), cy}});
        m_p.end();
        m_p.start(QStringLiteral("a:prstGeom"));
        m_p->writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
        m_p.empty(QStringLiteral("a:avLst"));
        m_p.end();
        m_p.end(); // spPr
        m_p.end(); // pic
        m_p.end(); // graphicData
        m_p.end(); // graphic
        m_p.end(); // inline
        m_p.end(); // drawing
        m_p.end(); // r
    }

    // The columns become a one-row table of two cells filling the text width, the right cell
    // rightWidth wide and the left one taking the rest.
    void columns(const Columns& c)
    {
        const double total = m_doc.textWidth();
        // Example: with the text width of 538.6 pt and a right column of 120 pt, the left cell is
        // 418.6 pt, written as 8372 twips.
        const double left = total - c.rightWidth;
        m_p.start(QStringLiteral("w:tbl"));
        m_p.start(QStringLiteral("w:tblPr"));
        m_p.empty(QStringLiteral("w:tblW"),
                  {{QStringLiteral("w:w"), twips(total)}, {QStringLiteral("w:type"), QStringLiteral("dxa")}});
        // A fixed layout keeps the cells at the grid's widths instead of letting Word fit them to
        // their content.
        m_p.empty(QStringLiteral("w:tblLayout"), {{QStringLiteral("w:type"), QStringLiteral("fixed")}});
        // No indent and no cell margins: the columns' text lines up with the paragraphs below.
        m_p.empty(QStringLiteral("w:tblInd"), {{QStringLiteral("w:w"), QStringLiteral("0")},
                                               {QStringLiteral("w:type"), QStringLiteral("dxa")}});
        m_p.start(QStringLiteral("w:tblCellMar"));
        for (const char* side : {"w:left", "w:right"})
            m_p.empty(QLatin1String(side), {{QStringLiteral("w:w"), QStringLiteral("0")},
                                            {QStringLiteral("w:type"), QStringLiteral("dxa")}});
        m_p.end();
        // A look of 0000 turns off every conditional part of a table style, such as a shaded first
        // row.
        m_p.empty(QStringLiteral("w:tblLook"), {{QStringLiteral("w:val"), QStringLiteral("0000")}});
        m_p.end();
        m_p.start(QStringLiteral("w:tblGrid"));
        m_p.empty(QStringLiteral("w:gridCol"), {{QStringLiteral("w:w"), twips(left)}});
        m_p.empty(QStringLiteral("w:gridCol"), {{QStringLiteral("w:w"), twips(c.rightWidth)}});
        m_p.end();
        m_p.start(QStringLiteral("w:tr"));
        // The left cell, then the right, each with its width, which also caps the tab stops of the
        // paragraphs in it.
        for (const auto& [cell, width] : {std::pair{&c.left, left}, std::pair{&c.right, c.rightWidth}}) {
            m_p.start(QStringLiteral("w:tc"));
            m_p.start(QStringLiteral("w:tcPr"));
            m_p.empty(QStringLiteral("w:tcW"), {{QStringLiteral("w:w"), twips(width)},
                                                {QStringLiteral("w:type"), QStringLiteral("dxa")}});
            m_p.end();
            for (const Paragraph& para : *cell)
                paragraph(para, width);
            // A table cell must contain a paragraph, so a column with nothing in it still gets an
            // empty one.
            if (cell->empty())
                m_p.empty(QStringLiteral("w:p"));
            m_p.end();
        }
        m_p.end();
        m_p.end();
    }

    // The page size and margins come from the Document, with the header and footer distances and
    // the gutter at zero.
    void section()
    {
        m_p.start(QStringLiteral("w:sectPr"));
        m_p.empty(QStringLiteral("w:pgSz"), {{QStringLiteral("w:w"), twips(m_doc.pageSize.width())},
                                             {QStringLiteral("w:h"), twips(m_doc.pageSize.height())}});
        const QString margin = twips(m_doc.margin);
        m_p.empty(QStringLiteral("w:pgMar"), {{QStringLiteral("w:top"), margin},
                                              {QStringLiteral("w:right"), margin},
                                              {QStringLiteral("w:bottom"), margin},
                                              {QStringLiteral("w:left"), margin},
                                              {QStringLiteral("w:header"), QStringLiteral("0")},
                                              {QStringLiteral("w:footer"), QStringLiteral("0")},
                                              {QStringLiteral("w:gutter"), QStringLiteral("0")}});
        // The page frame is a 1 pt border in the accent colour on each side, placed 4 pt out from
        // the text rather than measured from the page edge.
        if (m_doc.pageFrame) {
            m_p.start(QStringLiteral("w:pgBorders"));
            m_p->writeAttribute(QStringLiteral("w:offsetFrom"), QStringLiteral("text"));
            for (const char* side : {"w:top", "w:left", "w:bottom", "w:right"})
                border(m_p, QLatin1String(side), m_doc.accentColour, 8, 4);
            m_p.end();
        }
        m_p.end();
    }

    // Held by reference: the Document must outlive this object.
    const Document& m_doc;
    Part m_p;
};

// The heading paragraph of the document, whose look the heading style takes.
const Paragraph* firstOf(const Document& d, Paragraph::Kind kind)
{
    // Columns are skipped, so a paragraph inside a column never sets a style; the result is null
    // when the document has no paragraph of the kind.
    for (const Block& b : d.blocks)
        if (!b.columns && b.paragraph.kind == kind)
            return &b.paragraph;
    return nullptr;
}

// Writes word/styles.xml: the defaults every run and paragraph start from, the Normal, title and
// heading paragraph styles, and the default table style.
QByteArray styles(const Document& d)
{
    Part p;
    p.start(QStringLiteral("w:styles"));
    p->writeAttribute(QStringLiteral("xmlns:w"), QLatin1String(kW));
    p.start(QStringLiteral("w:docDefaults"));
    p.start(QStringLiteral("w:rPrDefault"));
    p.start(QStringLiteral("w:rPr"));
    fonts(p, d.body);
    p.value(QStringLiteral("w:color"), hex(d.textColour));
    p.value(QStringLiteral("w:sz"), halfPoints(d.fontSize));
    p.value(QStringLiteral("w:szCs"), halfPoints(d.fontSize));
    // w:val and w:eastAsia take the document's language, while the right-to-left language stays
    // fixed.
    p.empty(QStringLiteral("w:lang"), {{QStringLiteral("w:val"), d.language},
                                       {QStringLiteral("w:eastAsia"), d.language},
                                       {QStringLiteral("w:bidi"), QStringLiteral("ar-SA")}});
    p.end();
    p.end();
    p.start(QStringLiteral("w:pPrDefault"));
    p.start(QStringLiteral("w:pPr"));
    // No space after paragraphs and single line spacing (240 is one line in 240ths under the auto
    // rule), so only each paragraph's own spacing separates them.
    p.empty(QStringLiteral("w:spacing"), {{QStringLiteral("w:after"), QStringLiteral("0")},
                                          {QStringLiteral("w:line"), QStringLiteral("240")},
                                          {QStringLiteral("w:lineRule"), QStringLiteral("auto")}});
    p.end();
    p.end();
    p.end();

    // Opens a paragraph style and writes its name and flags, leaving the w:style element open: the
    // caller adds its pPr or rPr and then closes it with p.end().
    auto style = [&](const QString& id, const QString& name, bool isDefault) {
        p.start(QStringLiteral("w:style"));
        p->writeAttribute(QStringLiteral("w:type"), QStringLiteral("paragraph"));
        if (isDefault)
            p->writeAttribute(QStringLiteral("w:default"), QStringLiteral("1"));
        p->writeAttribute(QStringLiteral("w:styleId"), id);
        p.value(QStringLiteral("w:name"), name);
        // Every style but the default derives from Normal, and pressing Enter at its end gives a
        // Normal paragraph.
        if (!isDefault) {
            p.value(QStringLiteral("w:basedOn"), QStringLiteral("Normal"));
            p.value(QStringLiteral("w:next"), QStringLiteral("Normal"));
        }
        p.empty(QStringLiteral("w:qFormat"));
    };
    style(QStringLiteral("Normal"), QStringLiteral("Normal"), true);
    // Closes the Normal style, which adds nothing to the defaults.
    p.end();

    // The title and the section headings: Word's own built-in styles, which it shows in its
    // language ("Título", "Título 1") and puts in the navigation pane by their outline level.
    const Paragraph* heading = firstOf(d, Paragraph::Kind::Heading);
    // The title style changes only the face, to the accent one; size, weight and colour come from
    // the title paragraph's own runs.
    style(kTitleStyle, QStringLiteral("Title"), false);
    p.start(QStringLiteral("w:rPr"));
    fonts(p, d.accent);
    p.end();
    p.end();

    style(kHeadingStyle, QStringLiteral("heading 1"), false);
    p.start(QStringLiteral("w:pPr"));
    p.empty(QStringLiteral("w:keepNext"));
    p.empty(QStringLiteral("w:keepLines"));
    // The heading style takes the rules and spacing of the first heading paragraph; with no
    // heading in the document it has neither.
    if (heading && (heading->ruleAbove || heading->ruleBelow)) {
        p.start(QStringLiteral("w:pBdr"));
        if (heading->ruleAbove)
            border(p, QStringLiteral("w:top"), d.accentColour, 6, 8);
        if (heading->ruleBelow)
            border(p, QStringLiteral("w:bottom"), d.accentColour, 6, 2);
        p.end();
    }
    if (heading)
        p.empty(QStringLiteral("w:spacing"), {{QStringLiteral("w:before"), twips(heading->spaceBefore)},
                                              {QStringLiteral("w:after"), twips(heading->spaceAfter)}});
    // Outline level 0 makes each heading a top-level entry of the navigation pane.
    p.value(QStringLiteral("w:outlineLvl"), QStringLiteral("0"));
    p.end();
    p.start(QStringLiteral("w:rPr"));
    fonts(p, d.accent);
    // The look of the document's headings, so that a heading typed in Word looks like them.
    const Run look = heading && !heading->runs.isEmpty() ? heading->runs.first() : Run{};
    // Only weight, slant, underline and size are taken from the first run; its colour is not, as
    // the style always uses the accent colour.
    if (look.bold)
        p.empty(QStringLiteral("w:b"));
    if (look.italic)
        p.empty(QStringLiteral("w:i"));
    if (look.underline)
        p.value(QStringLiteral("w:u"), QStringLiteral("single"));
    if (look.size > 0)
        p.value(QStringLiteral("w:sz"), halfPoints(look.size));
    p.value(QStringLiteral("w:color"), hex(d.accentColour));
    p.end();
    p.end();

    // Tables without borders or cell margins: the columns of the header are no grid.
    p.start(QStringLiteral("w:style"));
    p->writeAttribute(QStringLiteral("w:type"), QStringLiteral("table"));
    // Marked as default, so the columns' table takes these zero cell margins without naming a
    // style.
    p->writeAttribute(QStringLiteral("w:default"), QStringLiteral("1"));
    p->writeAttribute(QStringLiteral("w:styleId"), QStringLiteral("TableNormal"));
    p.value(QStringLiteral("w:name"), QStringLiteral("Normal Table"));
    p.start(QStringLiteral("w:tblPr"));
    p.start(QStringLiteral("w:tblCellMar"));
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right"})
        p.empty(QLatin1String(side), {{QStringLiteral("w:w"), QStringLiteral("0")},
                                      {QStringLiteral("w:type"), QStringLiteral("dxa")}});
    p.end();
    p.end();
    p.end();
    p.end();
    return p.finish();
}

// Writes word/fontTable.xml with one entry for each distinct installed face: the body's, and the
// accent's when it is another face.
QByteArray fontTable(const Document& d)
{
    Part p;
    p.start(QStringLiteral("w:fonts"));
    p->writeAttribute(QStringLiteral("xmlns:w"), QLatin1String(kW));
    QList<Face> faces{d.body};
    if (d.accent.installed != d.body.installed)
        faces << d.accent;
    for (const Face& f : faces) {
        p.start(QStringLiteral("w:font"));
        p->writeAttribute(QStringLiteral("w:name"), f.installed);
        // Where the installed face is missing (Word on Windows), the lettering model's own name.
        if (f.model != f.installed)
            p.value(QStringLiteral("w:altName"), f.model);
        // The family lets Word choose a similar face when neither name is installed: script for a
        // script lettering, swiss (sans serif) for the rest.
        p.value(QStringLiteral("w:family"),
                isScriptFace(f.model) ? QStringLiteral("script") : QStringLiteral("swiss"));
        p.end();
    }
    p.end();
    return p.finish();
}

// Writes word/settings.xml: the default tab spacing, the compatibility mode Word lays the document
// out in, and the language for theme fonts.
QByteArray settings(const Document& d)
{
    Part p;
    p.start(QStringLiteral("w:settings"));
    p->writeAttribute(QStringLiteral("xmlns:w"), QLatin1String(kW));
    // 708 twips is 35.4 pt between default tab stops, used where a paragraph sets none.
    p.value(QStringLiteral("w:defaultTabStop"), QStringLiteral("708"));
    p.start(QStringLiteral("w:compat"));
    p.empty(QStringLiteral("w:compatSetting"),
            {{QStringLiteral("w:name"), QStringLiteral("compatibilityMode")},
             {QStringLiteral("w:uri"), QStringLiteral("http://schemas.microsoft.com/office/word")},
             {QStringLiteral("w:val"), QStringLiteral("15")}});
    p.end();
    p.value(QStringLiteral("w:themeFontLang"), d.language);
    p.end();
    return p.finish();
}

// Writes docProps/core.xml with the title, creator and language; writeTextElement escapes the
// texts.
QByteArray coreProperties(const Document& d)
{
    Part p;
    p.start(QStringLiteral("cp:coreProperties"));
    p->writeAttribute(
        QStringLiteral("xmlns:cp"),
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties"));
    p->writeAttribute(QStringLiteral("xmlns:dc"), QStringLiteral("http://purl.org/dc/elements/1.1/"));
    p->writeTextElement(QStringLiteral("dc:title"), d.title);
    p->writeTextElement(QStringLiteral("dc:creator"), d.author);
    p->writeTextElement(QStringLiteral("dc:language"), d.language);
    p.end();
    return p.finish();
}

// The first picture in any column cell, the photo beside the identity; pictures outside columns
// are not looked at. Null when there is none, and then no image part or relationship is written.
const Picture* photoOf(const Document& d)
{
    for (const Block& b : d.blocks)
        if (b.columns)
            for (const auto* cell : {&b.columns->left, &b.columns->right})
                for (const Paragraph& para : *cell)
                    if (!para.picture.isEmpty())
                        return &para.picture;
    return nullptr;
}

// Writes [Content_Types].xml: defaults by extension for the relationship parts, XML and the photo,
// and an override for each of the package's XML parts.
QByteArray contentTypes(const Picture* photo)
{
    Part p;
    p.start(QStringLiteral("Types"));
    p->writeAttribute(QStringLiteral("xmlns"),
                      QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    auto type = [&](const char* element, const char* key, const QString& name, const QString& mime) {
        p.empty(QLatin1String(element), {{QLatin1String(key), name}, {QStringLiteral("ContentType"), mime}});
    };
    type("Default", "Extension", QStringLiteral("rels"),
         QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    type("Default", "Extension", QStringLiteral("xml"), QStringLiteral("application/xml"));
    // A PNG is stored as .png and any other format as .jpeg, the same choice writeDocx makes for
    // the photo's file name.
    if (photo)
        type("Default", "Extension", photo->format == "PNG" ? QStringLiteral("png") : QStringLiteral("jpeg"),
             photo->format == "PNG" ? QStringLiteral("image/png") : QStringLiteral("image/jpeg"));
    const QString wml = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");
    type("Override", "PartName", QStringLiteral("/word/document.xml"),
         wml + QStringLiteral("document.main+xml"));
    type("Override", "PartName", QStringLiteral("/word/styles.xml"), wml + QStringLiteral("styles+xml"));
    type("Override", "PartName", QStringLiteral("/word/settings.xml"), wml + QStringLiteral("settings+xml"));
    type("Override", "PartName", QStringLiteral("/word/fontTable.xml"),
         wml + QStringLiteral("fontTable+xml"));
    type("Override", "PartName", QStringLiteral("/docProps/core.xml"),
         QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml"));
    p.end();
    return p.finish();
}

// Writes a relationships part from (type, target) pairs. Ids are rId1, rId2 and so on in order,
// except the image relationship, which is rIdFoto and uses up no number.
QByteArray relationships(const QList<std::pair<QString, QString>>& targets)
{
    Part p;
    p.start(QStringLiteral("Relationships"));
    p->writeAttribute(QStringLiteral("xmlns"),
                      QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
    int n = 0;
    for (const auto& [type, target] : targets) {
        // For the document's list, styles, settings and the font table get rId1 to rId3 and the
        // photo rIdFoto.
        const QString id = type.endsWith(QLatin1String("/image")) ? QStringLiteral("rIdFoto")
                                                                  : QStringLiteral("rId%1").arg(++n);
        p.empty(
            QStringLiteral("Relationship"),
            {{QStringLiteral("Id"), id}, {QStringLiteral("Type"), type}, {QStringLiteral("Target"), target}});
    }
    p.end();
    return p.finish();
}

} // namespace

// Builds the whole .docx: each part is written, then all are stored in a ZIP together with the
// photo when the document has one.
QByteArray writeDocx(const Document& d)
{
    const Picture* photo = photoOf(d);
    // Without a photo the name is still set, but nothing uses it.
    const QString photoName = photo && photo->format == "PNG" ? QStringLiteral("media/foto.png")
                                                              : QStringLiteral("media/foto.jpeg");
    const QString officeRels =
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    QList<std::pair<QString, QString>> wordRels = {
        {officeRels + QStringLiteral("styles"), QStringLiteral("styles.xml")},
        {officeRels + QStringLiteral("settings"), QStringLiteral("settings.xml")},
        {officeRels + QStringLiteral("fontTable"), QStringLiteral("fontTable.xml")},
    };
    // The target is relative to the word folder, where the photo is stored under media.
    if (photo)
        wordRels.append({officeRels + QStringLiteral("image"), photoName});

    // [Content_Types].xml is the first part added to the archive.
    const std::pair<QString, QByteArray> parts[] = {
        {QStringLiteral("[Content_Types].xml"), contentTypes(photo)},
        {QStringLiteral("_rels/.rels"),
         relationships(
             {{officeRels + QStringLiteral("officeDocument"), QStringLiteral("word/document.xml")},
              {QStringLiteral(
                   "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"),
               QStringLiteral("docProps/core.xml")}})},
        {QStringLiteral("docProps/core.xml"), coreProperties(d)},
        {QStringLiteral("word/document.xml"), DocumentPart(d).write()},
        {QStringLiteral("word/_rels/document.xml.rels"), relationships(wordRels)},
        {QStringLiteral("word/styles.xml"), styles(d)},
        {QStringLiteral("word/settings.xml"), settings(d)},
        {QStringLiteral("word/fontTable.xml"), fontTable(d)},
    };

    ZipWriter zip;
    for (const auto& [name, bytes] : parts)
        zip.add(name, bytes);
    // A JPEG is compressed already.
    if (photo)
        zip.add(QStringLiteral("word/") + photoName, photo->bytes, photo->format != "JPEG");
    // Returns the archive's bytes.
    return zip.finish();
}

} // namespace exports
