#include "net/PageMarkup.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <climits>
#include <vector>

namespace net {
namespace {

// Blanks skipped between "<" and a tag's name: fewer than any parser skips, so a "/" or "!"
// after others is taken for part of a name (an open element), never for an end tag.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

// Elements the layout's parser never puts anything inside.
bool isEmptyElement(QStringView name)
{
    return name == u"br" || name == u"img" || name == u"hr" || name == u"meta";
}

bool isList(QStringView name)
{
    return name == u"ul" || name == u"ol" || name == u"dl" || name == u"menu" || name == u"dir";
}

struct Tag {
    bool end = false;
    bool unsure = false; // the name may read otherwise to a parser that decodes it
    QString name;        // in lower case
    qsizetype from = 0;  // the tag's text, after its name
    qsizetype to = 0;
};

// How many places a table cell's tag may take in its table's grid, rows by columns, and how
// many columns: its "colspan" and "rowspan" read as a parser reads them, or `worst` when the tag
// hides them (an entity, a quote around the name, another spelling) or spans more than kMaxSpan.
constexpr qint64 kMaxSpan = 8; // a banner's or an update page's table spans a few columns at most

struct Span {
    qint64 places = 1;
    qint64 columns = 1;
};

Span spanOf(QStringView tag, qint64 worst)
{
    const Span hidden{worst, worst};
    if (tag.contains(u'&'))
        return hidden;
    qint64 spans[2] = {1, 1}; // columns, rows
    for (qsizetype at = tag.indexOf(u"span", 0, Qt::CaseInsensitive); at >= 0;
         at = tag.indexOf(u"span", at + 4, Qt::CaseInsensitive)) {
        const QStringView before = tag.sliced(0, at);
        const int which = before.endsWith(u"col", Qt::CaseInsensitive)   ? 0
                          : before.endsWith(u"row", Qt::CaseInsensitive) ? 1
                                                                         : -1;
        qsizetype i = at + 4;
        while (i < tag.size() && isBlank(tag[i]))
            ++i;
        if (which < 0 || i >= tag.size() || tag[i] != u'=')
            return hidden; // "span" in a value, or a name the reading above does not know
        ++i;
        while (i < tag.size() && isBlank(tag[i]))
            ++i;
        if (i < tag.size() && (tag[i] == u'"' || tag[i] == u'\''))
            ++i;
        qint64 value = 0;
        const qsizetype digits = i;
        while (i < tag.size() && tag[i] >= u'0' && tag[i] <= u'9' && value <= kMaxSpan)
            value = value * 10 + (tag[i++].unicode() - u'0');
        if (i == digits || value > kMaxSpan)
            return hidden;
        spans[which] = std::max(spans[which], value);
    }
    return {spans[0] * spans[1], spans[0]};
}

// A word as the layout's parser reads one, from `i`: a quoted one to its closing quote (or the
// end of the text, whatever lies between), else up to a blank, "=", "/>", ">" or "<". Returns
// where it ends.
qsizetype wordEnd(QStringView html, qsizetype i)
{
    const qsizetype n = html.size();
    if (i < n && (html[i] == u'"' || html[i] == u'\'')) {
        const qsizetype close = html.indexOf(html[i], i + 1);
        return close < 0 ? n : close + 1;
    }
    while (i < n && !html[i].isSpace() && html[i] != u'=' && html[i] != u'>' && html[i] != u'<' &&
           !(html[i] == u'/' && i + 1 < n && html[i + 1] == u'>'))
        ++i;
    return i;
}

qsizetype skipSpace(QStringView html, qsizetype i)
{
    while (i < html.size() && html[i].isSpace() && html[i] != QChar::ParagraphSeparator)
        ++i;
    return i;
}

enum class Read { Tag, Nothing, Unclear };

// The tag whose "<" is at `at`, read as the layout's parser reads it; `next` becomes where the
// text goes on. A comment or declaration opens nothing. Where a quote would carry the tag past
// its first ">" (the parser then takes what follows for the tag's, up to a later one) the
// page is unclear: this reading and the parser's could part there.
Read readTag(QStringView html, qsizetype at, Tag* tag, qsizetype* next)
{
    const qsizetype n = html.size();
    qsizetype i = skipSpace(html, at + 1);
    if (i < n && html[i] == QChar::ParagraphSeparator)
        return Read::Unclear;
    const qsizetype firstClose = html.indexOf(u'>', i);
    const qsizetype plainEnd = firstClose < 0 ? n : firstClose + 1;
    if (i < n && html[i] == u'!') {
        if (i + 2 < n && html[i + 1] == u'-' && html[i + 2] == u'-') {
            const qsizetype close = html.indexOf(u"-->", i + 3);
            *next = close < 0 ? n : close + 3;
        } else {
            *next = plainEnd;
        }
        return Read::Nothing;
    }
    tag->end = i < n && html[i] == u'/';
    if (tag->end)
        i = i + 1;
    if (i < n && (html[i] == u'"' || html[i] == u'\''))
        return Read::Unclear; // a quoted name may hold a ">"
    const qsizetype nameEnd = wordEnd(html, i);
    tag->unsure = false;
    tag->name.resize(nameEnd - i);
    for (qsizetype k = i; k < nameEnd; ++k) {
        const char16_t c = html[k].unicode();
        if (c == u'&' || c > 0x7f)
            tag->unsure = true;
        tag->name[k - i] = QChar(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
    }
    // The attributes, as the parser reads them: it stops at ">" or "/", or at a key it cannot
    // read, and then goes on to the next ">".
    qsizetype j = nameEnd;
    if (!tag->end) {
        for (;;) {
            j = skipSpace(html, j);
            if (j >= n || html[j] == u'>' || html[j] == u'/')
                break;
            const qsizetype keyEnd = wordEnd(html, j);
            if (keyEnd == j)
                break;
            j = skipSpace(html, keyEnd);
            if (j < n && html[j] == u'=')
                j = wordEnd(html, skipSpace(html, j + 1));
        }
    }
    const qsizetype close = j >= n ? -1 : html.indexOf(u'>', j);
    *next = close < 0 ? n : close + 1;
    if (*next != plainEnd)
        return Read::Unclear;
    tag->from = nameEnd;
    tag->to = *next;
    return Read::Tag;
}

// Whether a row or cell after `previous` (a tag name, "/name" for an end tag) surely goes into
// a table's row: a row right after a table's start, a section's or a row's end; a cell right
// after a row's start or a cell's end. Anywhere else the layout may make a table for it.
// Once a row or cell was out of place, an end tag may have closed that one: only a start tag
// before it still says where the next goes (`strict`).
bool inPlace(const QString& previous, const QString& name, bool strict)
{
    if (name == u"tr")
        return previous == u"table" || previous == u"tbody" || previous == u"thead" || previous == u"tfoot" ||
               (!strict && (previous == u"/tr" || previous == u"/tbody" || previous == u"/thead" ||
                            previous == u"/tfoot"));
    return previous == u"tr" || (!strict && (previous == u"/td" || previous == u"/th"));
}

// Whether the layout's parser would put an element of this name inside `parent` as it stands:
// it moves a paragraph out of another, an item out of an item, and rows, cells and a table's
// parts up to where they belong.
bool nestsAsWritten(const QString& name, const QString& parent, int paragraphsOpen)
{
    if (name == u"p")
        return paragraphsOpen == 0;
    if (name == u"li")
        return parent != u"li";
    if (name == u"tr")
        return parent == u"table" || parent == u"tbody" || parent == u"thead" || parent == u"tfoot";
    if (name == u"td" || name == u"th")
        return parent == u"tr";
    if (name == u"thead" || name == u"tbody" || name == u"tfoot" || name == u"caption")
        return parent == u"table";
    if (name == u"dd" || name == u"dt")
        return parent == u"dl" || (name == u"dd" && parent == u"dt");
    if (name == u"body")
        return parent != u"head";
    return true;
}

} // namespace

bool fontSizesFit(QStringView style, int pixels)
{
    if (style.contains(u'\\'))
        return false;
    const auto ends = [](QChar c) {
        return c == u';' || c == u'}' || c == u'"' || c == u'\'' || c == u'<' || c == u'>';
    };
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto isLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const qsizetype n = style.size();
    for (qsizetype at = style.indexOf(u"font", 0, Qt::CaseInsensitive); at >= 0;) {
        qsizetype i = at + 4;
        if (style.sliced(i).startsWith(u"-weight", Qt::CaseInsensitive)) { // 100 to 900, no size
            while (i < n && !ends(style[i]))
                ++i;
        }
        while (i < n && !ends(style[i])) {
            if (!isDigit(style[i]) && !(style[i] == u'.' && i + 1 < n && isDigit(style[i + 1]))) {
                ++i;
                continue;
            }
            // A number and its unit; a number inside a name ("h1", "x-2") is left alone.
            const bool inName =
                i > 0 && (isLetter(style[i - 1]) || style[i - 1] == u'-' || style[i - 1] == u'_');
            double value = 0;
            double scale = 1;
            bool fraction = false;
            for (; i < n && (isDigit(style[i]) || (style[i] == u'.' && !fraction)); ++i) {
                if (style[i] == u'.') {
                    fraction = true;
                } else if (fraction) {
                    scale /= 10;
                    value += (style[i].unicode() - u'0') * scale;
                } else {
                    value = std::min(1e9, value * 10 + (style[i].unicode() - u'0'));
                }
            }
            const qsizetype unit = i;
            while (i < n && (isLetter(style[i]) || style[i] == u'%'))
                ++i;
            if (inName)
                continue;
            const QStringView u = style.sliced(unit, i - unit);
            double px = 0;
            if (u.isEmpty() || u.compare(u"px", Qt::CaseInsensitive) == 0)
                px = value;
            else if (u.compare(u"pt", Qt::CaseInsensitive) == 0)
                px = value * 4 / 3;
            else if (u.compare(u"em", Qt::CaseInsensitive) == 0 ||
                     u.compare(u"rem", Qt::CaseInsensitive) == 0)
                px = value * 16;
            else if (u.compare(u"ex", Qt::CaseInsensitive) == 0)
                px = value * 8;
            else if (u == u"%")
                px = value * 16 / 100;
            else
                return false;
            if (px > pixels)
                return false;
        }
        at = i < n ? style.indexOf(u"font", i, Qt::CaseInsensitive) : -1;
    }
    return true;
}

MarkupVerdict checkMarkup(QStringView html, const MarkupBounds& bounds, MarkupMeasure* measure)
{
    MarkupMeasure m;
    m.characters = html.size();
    struct Report {
        MarkupMeasure& m;
        MarkupMeasure* out;
        ~Report()
        {
            if (out)
                *out = m;
        }
    } report{m, measure};
    if (m.characters > bounds.characters)
        return MarkupVerdict::TooLong;
    if (!fontSizesFit(html, bounds.fontPixels))
        return MarkupVerdict::FontTooLarge;

    QHash<QString, int> open; // elements open, by name
    int depth = 0;
    int tables = 0;
    int lists = 0;
    int unsure = 0; // elements of an uncertain name: open for good
    int implicitTables = 0;
    int implicitLists = 0;
    int word = 0;
    bool inStyle = false; // inside a style element, whose text is a style sheet
    struct Table {
        qint64 rows = 0;
        qint64 width = 0; // of the row under way
        qint64 widest = 0;
        bool sure = true; // a table tag, not a tag that may be one
    };
    std::vector<Table> tableStack; // open, innermost last
    qint64 closedGrid = 0;         // places in the tables already closed
    const auto gridFits = [&] {
        qint64 places = closedGrid;
        for (const Table& t : tableStack)
            places += t.rows * t.widest;
        m.grid = int(std::min<qint64>(places, INT_MAX));
        return places <= bounds.grid;
    };
    Tag tag;
    // The tag before, with nothing but blanks between; empty after anything else.
    QString previous;
    // While every element so far nests as written and every end tag closed the innermost open
    // element, the parser's tree is the page as written, and an end tag says where the next
    // row or cell goes.
    bool tidy = true;
    std::vector<QString> written; // the open elements as written, innermost last
    int paragraphsOpen = 0;
    // Images given a width: the layout (Qt 6.4) never ends with two of them, one in a table,
    // as in <img width=5><td><img width=5>2.
    int sizedImages = 0;
    bool sizedImageInTable = false;
    for (qsizetype at = 0; at < html.size();) {
        if (html[at] != u'<') {
            if (!isBlank(html[at]))
                previous.clear();
            // A character reference may spell any name or number of a style.
            if (inStyle && html[at] == u'&' && at + 1 < html.size() && html[at + 1] == u'#')
                return MarkupVerdict::FontTooLarge;
            word = isBlank(html[at]) ? 0 : word + 1;
            if (word > m.word && (m.word = word) > bounds.word)
                return MarkupVerdict::WordTooLong;
            ++at;
            continue;
        }
        qsizetype next = at + 1;
        const Read read = readTag(html, at, &tag, &next);
        if (read == Read::Unclear)
            return MarkupVerdict::Unclear;
        if (read == Read::Tag && !tag.name.isEmpty()) {
            if (tag.name == u"style")
                inStyle = !tag.end;
            if (!tag.end && html.sliced(tag.from, tag.to - tag.from).contains(u"&#"))
                return MarkupVerdict::FontTooLarge;
            if (tag.end && tidy) {
                if (!tag.unsure && !written.empty() && written.back() == tag.name) {
                    paragraphsOpen -= tag.name == u"p";
                    written.pop_back();
                } else if (!isEmptyElement(tag.name)) {
                    tidy = false;
                }
            }
            if (!tag.end && tidy) {
                if (tag.unsure ||
                    !nestsAsWritten(tag.name, written.empty() ? QString() : written.back(), paragraphsOpen)) {
                    tidy = false;
                } else if (!isEmptyElement(tag.name)) {
                    paragraphsOpen += tag.name == u"p";
                    written.push_back(tag.name);
                }
            }
            if (tag.end) {
                if (!tag.unsure) {
                    const auto it = open.find(tag.name);
                    // Once the page is no longer tidy, the layout may keep a table or list open
                    // past its end tag (a row or cell out of place makes one inside it).
                    const bool keep = !tidy && (tag.name == u"table" || isList(tag.name));
                    if (it != open.end() && *it > 0 && !keep) {
                        --*it;
                        --depth;
                        lists -= isList(tag.name);
                        if (tag.name == u"table") {
                            --tables;
                            auto t = std::find_if(tableStack.rbegin(), tableStack.rend(),
                                                  [](const Table& t) { return t.sure; });
                            closedGrid += t->rows * t->widest;
                            tableStack.erase(std::next(t).base());
                        }
                    }
                }
            } else {
                // A row or cell outside any table makes a table of its own, and an item outside
                // any list a list, which never close here.
                const bool row = tag.name == u"tr" || tag.name == u"td" || tag.name == u"th";
                if (!tag.unsure && row && (tables == 0 || !inPlace(previous, tag.name, !tidy))) {
                    ++implicitTables;
                    tableStack.push_back({0, 0, 0, false});
                }
                if (!tag.unsure && tag.name == u"li" && lists == 0 && implicitLists == 0)
                    ++implicitLists;
                if ((tag.unsure || tag.name == u"img") &&
                    html.sliced(tag.from, tag.to - tag.from).contains(u"width", Qt::CaseInsensitive)) {
                    ++sizedImages;
                    sizedImageInTable = sizedImageInTable || tables + implicitTables + unsure > 0;
                    if (sizedImages > 1 && sizedImageInTable)
                        return MarkupVerdict::SizedImagesAndTable;
                }
                const bool cell = tag.unsure || tag.name == u"td" || tag.name == u"th";
                const Span span =
                    cell ? spanOf(html.sliced(tag.from, tag.to - tag.from), bounds.elements + 1) : Span();
                m.elements += int(span.places);
                if (m.elements > bounds.elements)
                    return MarkupVerdict::TooManyElements;
                // A cell may belong to the row under way of any open table, and a row to any
                // open table; only the innermost one surely starts a row.
                if (cell) {
                    for (Table& t : tableStack) {
                        t.width += span.columns;
                        t.widest = std::max(t.widest, t.width);
                    }
                }
                if (!tableStack.empty() && (tag.unsure || tag.name == u"tr")) {
                    for (Table& t : tableStack)
                        ++t.rows;
                    if (!tag.unsure)
                        tableStack.back().width = 0;
                }
                if (!gridFits())
                    return MarkupVerdict::GridTooLarge;
                if (tag.unsure) {
                    ++unsure;
                    tableStack.push_back({0, 0, 0, false}); // it may be a table, never closed here
                } else if (!isEmptyElement(tag.name)) {
                    ++open[tag.name];
                    ++depth;
                    lists += isList(tag.name);
                    if (tag.name == u"table") {
                        ++tables;
                        tableStack.emplace_back();
                    }
                }
                m.depth = std::max(m.depth, depth + unsure);
                m.tableDepth = std::max(m.tableDepth, tables + implicitTables + unsure);
                m.listDepth = std::max(m.listDepth, lists + implicitLists + unsure);
                if (m.depth > bounds.depth)
                    return MarkupVerdict::TooDeep;
                if (m.tableDepth > bounds.tableDepth)
                    return MarkupVerdict::TablesTooDeep;
                if (m.listDepth > bounds.listDepth)
                    return MarkupVerdict::ListsTooDeep;
            }
        }
        if (read != Read::Tag || tag.name.isEmpty() || tag.unsure)
            previous.clear();
        else if (!(tag.end ? QStringView() : html.sliced(tag.from, tag.to - tag.from)).contains(u'/'))
            previous = (tag.end ? QStringLiteral("/") : QString()) + tag.name;
        else
            previous.clear(); // "<tr/>" may close itself
        at = next;
    }
    return MarkupVerdict::Fits;
}

} // namespace net
