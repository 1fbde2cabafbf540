#pragma once

#include <QStringView>

namespace net {

// What a page from a server may hold before the page view lays it out. The text layout's cost
// grows with the nesting of tables (each level doubles it), of lists and of elements of any
// kind, and with the count of elements and characters; a real banner or update page stays far
// below every one of these.
struct MarkupBounds {
    qsizetype characters = 8 * 1024;
    int elements = 500; // a table cell counts as many places as it spans
    int depth = 32;
    int tableDepth = 2;
    int listDepth = 6;
    int word = 1000; // text without a blank, which the layout can only break letter by letter
    // Letters as large as a style may ask: a glyph is drawn as a picture of its size, and one
    // of 50,000 pixels holds the program for minutes. In pixels; points, em and % in proportion.
    int fontPixels = 72;
    // A table is laid out as a grid of its rows by its widest row, every place in it a cell:
    // the places of all tables together.
    int grid = 200;
};

// The page's markup as measured: never below what the layout's HTML parser builds from it.
struct MarkupMeasure {
    qsizetype characters = 0;
    int elements = 0;   // start tags, a table cell as many as it spans
    int depth = 0;      // elements open inside one another, at the deepest
    int tableDepth = 0; // tables inside one another
    int listDepth = 0;  // lists inside one another
    int word = 0;       // the longest text without an ASCII blank, tags left out
    int grid = 0;       // places in the tables' grids, all together
};

enum class MarkupVerdict {
    Fits,
    TooLong,
    TooManyElements,
    TooDeep,
    TablesTooDeep,
    ListsTooDeep,
    WordTooLong,
    GridTooLarge,
    FontTooLarge,
    SizedImagesAndTable, // the layout loops for ever on two images given a width, one in a table
    Unclear              // a quote in a tag may carry it past its ">": the layout could read it otherwise
};

// Measures a page's markup with a tokenizer of its own, in one pass over the text (linear in
// its length), and says whether it fits the bounds; it stops at the first bound passed, so the
// measure is then partial. It knows nothing of how an element nests but the plain rules any
// HTML parser keeps: a start tag opens an element inside those open, and an end tag closes at
// most the innermost open element of its name. So an element counts as open until an end tag
// of its own name: an unclosed <p> or <li> counts for the rest of the page, and a tag whose
// name it cannot be sure of (an entity, a quote, a letter beyond ASCII in it) counts as a table
// and a list that never close. A cell counts as the places it spans, rows by columns; a span
// past 8, or one the tag may hide (an entity in it), passes the bound on elements. A row or cell
// the layout may not put into a table's row (anywhere but right after a table's or a row's
// start or a row's or a cell's end, and after such a one, anywhere but right after a start)
// counts as a table of its own that never closes, and so does an item
// outside every list as a list. Once the page is not tidy (an element the layout would move
// elsewhere, an end tag that is not the innermost open element's), no table or list closes.
// A table's grid is taken as the rows met while it is open
// (its own and those of tables inside it) by the widest of its rows, a row running from a row
// tag met while the table is the innermost open one to the next, and holding every cell met
// meanwhile, in tables inside it too.
MarkupVerdict checkMarkup(QStringView html, const MarkupBounds& bounds = {},
                          MarkupMeasure* measure = nullptr);

// Whether every font size a style text may set (a style sheet, or a whole page with its style
// attributes and style elements) stays within `pixels`: each number in a declaration whose name
// holds "font", up to the declaration's end, read with its unit. A backslash (a style may
// spell any name with escapes) fails it, and so does a unit other than px, pt, em, rem, ex
// and %. Linear in the text's length.
bool fontSizesFit(QStringView style, int pixels = MarkupBounds().fontPixels);

} // namespace net
