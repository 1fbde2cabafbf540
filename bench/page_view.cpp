// The page view's whole cost for the worst pages its markup bounds let through: the markup
// check, the HTML parsing, the layout of the whole page and the first painting, in a view the
// size of the banner and in one the size of the update's information window. Pages past the
// bounds are refused by the check alone, in the time the check takes to see it.
//
//   page_view [REPETITIONS]     (5 by default; prints the median and the slowest, in ms)
#include "net/PageMarkup.h"
#include "net/WebView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Wraps inner in times copies of open and close, so nested("<div>", "x", "</div>", 2) gives
// "<div><div>x</div></div>"; with times zero or less, repeated() yields nothing and inner comes
// back bare.
QByteArray nested(const QByteArray& open, const QByteArray& inner, const QByteArray& close, int times)
{
    return open.repeated(times) + inner + close.repeated(times);
}

// Text up to `characters` in all, in words, as `count` elements of `element`.
QByteArray elements(const char* element, int count, qsizetype characters)
{
    const QByteArray open = QByteArray("<") + element + ">";
    const QByteArray close = QByteArray("</") + element + ">";
    // Each element's text gets its share of characters less its own tags, at least 1: for "p",
    // count 10 and 1000 characters, the tags take 3 + 4, so each is 93 and the output is exactly
    // 10 × 100 = 1000 bytes.
    const qsizetype each = std::max<qsizetype>(1, characters / count - open.size() - close.size());
    QByteArray text;
    // Grows the text in eight-byte words until it reaches each, then truncate cuts it to exactly
    // each, possibly mid-word: for 93, twelve copies make 96 and three bytes go.
    for (qsizetype i = 0; text.size() < each; ++i)
        text += "palavra ";
    text.truncate(each);
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += open + text + close;
    return out;
}

// One timed case: name is printed in the table and matched by the optional filter argument, and
// html is what both views are given.
struct Page {
    std::string name;
    QByteArray html;
};

// The page `make(n)` for the largest n whose markup still fits the bounds (n from 1 to `most`).
QByteArray largest(const std::function<QByteArray(int)>& make, int most)
{
    // Binary search over 1..most that relies on the check being monotone in n (if make(n) fits,
    // every smaller n fits); make(1) is never checked and is returned if nothing larger fits.
    int lo = 1;
    int hi = most;
    while (lo < hi) {
        // Rounding mid up keeps the range shrinking when lo = mid is kept: with lo 4 and hi 5, mid
        // is 5, whereas rounding down would give 4 and loop forever on a fit.
        const int mid = (lo + hi + 1) / 2;
        if (net::checkMarkup(QString::fromUtf8(make(mid))) == net::MarkupVerdict::Fits)
            lo = mid;
        else
            hi = mid - 1;
    }
    return make(lo);
}

std::vector<Page> worstPages()
{
    // Default-constructed bounds supply every limit the pages are built against: table depth,
    // characters, word length, elements, font size, depth and list depth.
    const net::MarkupBounds b;
    const int t = b.tableDepth;
    // One table level is three elements (table, tr, td), which is why the element budgets below
    // subtract 3 * t.
    const QByteArray tables = "<table border=1><tr><td>";
    const QByteArray tablesEnd = "</td></tr></table>";
    // Text of about n characters, in words of eight.
    const auto words = [](qsizetype n) {
        // Always at least one copy: words(100) is 12 copies of "palavra ", 96 bytes, and words(3)
        // is still 8 bytes.
        return QByteArray("palavra ").repeated(std::max<qsizetype>(1, n / 8));
    };
    const auto many = [&](const char* element, int count, qsizetype characters) {
        return elements(element, count, characters);
    };
    const int n = int(b.characters);
    std::vector<Page> pages;
    pages.push_back({"plain text, the whole length", largest(words, n)});
    // Each piece is b.word letters plus a space, so n / b.word + 1 pieces already pass n
    // characters and the search ceiling lies beyond the bound.
    pages.push_back(
        {"the longest words, the whole length",
         largest([&](int k) { return (QByteArray(b.word, 'x') + ' ').repeated(k); }, n / b.word + 1)});
    pages.push_back(
        {"one preformatted line, the whole length",
         largest([&](int k) { return "<pre>" + (QByteArray(b.word, 'x') + ' ').repeated(k) + "</pre>"; },
                 n / b.word + 1)});
    pages.push_back({"the most paragraphs, the whole length",
                     largest([&](int k) { return many("p", b.elements, k); }, n)});
    pages.push_back({"the most words in bold, the whole length",
                     largest([&](int k) { return many("b", b.elements, k); }, n)});
    pages.push_back({"the whole length in letters of the largest size",
                     largest(
                         [&](int k) {
                             return "<p style=\"font-size:" + QByteArray::number(b.fontPixels) + "px\">" +
                                    words(k) + "</p>";
                         },
                         n)});
    pages.push_back(
        {"the deepest tables, the rest in paragraphs in the innermost cell",
         largest([&](int k) { return nested(tables, many("p", b.elements - 3 * t, k), tablesEnd, t); }, n)});
    pages.push_back({"the deepest tables, the rest in letters of the largest size in the innermost cell",
                     largest(
                         [&](int k) {
                             return nested(tables,
                                           "<p style=\"font-size:" + QByteArray::number(b.fontPixels) +
                                               "px\">" + words(k) + "</p>",
                                           tablesEnd, t);
                         },
                         n)});
    // The 480-pixel right margin leaves the paragraph a narrow column in views about 520 pixels
    // wide, so the k two-byte pieces wrap into many short lines.
    pages.push_back({"the deepest tables, the rest one letter a line in the innermost cell",
                     largest(
                         [&](int k) {
                             return nested(tables,
                                           "<p style=\"margin-right:480px\">" + QByteArray("x ").repeated(k) +
                                               "</p>",
                                           tablesEnd, t);
                         },
                         n)});
    pages.push_back({"the rest one letter a line", largest(
                                                       [&](int k) {
                                                           return "<p style=\"margin-right:480px\">" +
                                                                  QByteArray("x ").repeated(k) + "</p>";
                                                       },
                                                       n)});
    // The t - 1 wrapping levels plus this inner table make t in all; k cells share nine tenths of
    // n characters, and the search runs over the cell count up to the element bound.
    pages.push_back({"the deepest tables, the innermost one the widest row of cells",
                     largest(
                         [&](int k) {
                             return nested(
                                 tables, "<table border=1><tr>" + many("td", k, n * 9 / 10) + "</tr></table>",
                                 tablesEnd, t - 1);
                         },
                         b.elements)});
    pages.push_back(
        {"the deepest tables, the innermost one the most rows",
         largest(
             [&](int k) {
                 // Rows share nine tenths of n: with n 1000 and k 10, each row gets words(90),
                 // which is 11 copies or 88 bytes.
                 return nested(tables,
                               "<table border=1>" +
                                   QByteArray("<tr><td>" + words(n / k * 9 / 10) + "</td></tr>").repeated(k) +
                                   "</table>",
                               tablesEnd, t - 1);
             },
             b.elements)});
    pages.push_back({"the deepest tables, every level of the most cells",
                     largest(
                         [&](int k) {
                             // Each pass wraps the previous table in k cells, so the innermost
                             // text appears k^t times; its length n * 8 / 10 / (k * k) is floored
                             // at one word by words().
                             QByteArray inner = words(n * 8 / 10 / (k * k));
                             for (int level = 0; level < t; ++level)
                                 inner = "<table border=1><tr>" +
                                         QByteArray("<td>" + inner + "</td>").repeated(k) + "</tr></table>";
                             return inner;
                         },
                         b.elements)});
    pages.push_back({"a table of the most rows by the most columns spanned",
                     largest(
                         [&](int k) {
                             // One top cell spans k columns and holds half of n, above k - 1
                             // single-cell rows, so k sets both the rows and the columns spanned.
                             return "<table border=1><tr><td colspan=" + QByteArray::number(k) + ">" +
                                    words(n / 2) + "</td></tr>" +
                                    QByteArray("<tr><td>y</td></tr>").repeated(k - 1) + "</table>";
                         },
                         b.elements)});
    pages.push_back({"a table of empty rows under a cell spanning rows and columns",
                     largest(
                         [&](int k) {
                             // The top cell spans k rows and k columns, and the k - 1 rows after
                             // it have no cells.
                             return "<table border=1><tr><td colspan=" + QByteArray::number(k) +
                                    " rowspan=" + QByteArray::number(k) + ">" + words(n / 2) + "</td></tr>" +
                                    QByteArray("<tr></tr>").repeated(k - 1) + "</table>";
                         },
                         b.elements)});
    pages.push_back({"the deepest divisions, the rest in the innermost",
                     largest(
                         [&](int k) {
                             // b.depth - 1 division levels; the innermost paragraphs take the
                             // elements that this depth leaves.
                             return nested("<div style=\"margin-left:8px\">",
                                           many("p", b.elements - b.depth, k), "</div>", b.depth - 1);
                         },
                         n)});
    pages.push_back({"the deepest lists, the rest as items of the innermost",
                     largest(
                         [&](int k) {
                             // Each list level is two elements (ul, li), hence b.elements - 2 *
                             // b.listDepth items inside.
                             return nested("<ul><li>", many("li", b.elements - 2 * b.listDepth, k),
                                           "</li></ul>", b.listDepth);
                         },
                         n)});
    pages.push_back({"the deepest tables inside the deepest lists inside divisions",
                     largest(
                         [&](int k) {
                             // Divisions take whatever depth the lists (two per level), the tables
                             // (three per level) and one more leave; the paragraphs take half the
                             // element bound.
                             return nested("<div>",
                                           nested("<ol><li>",
                                                  nested(tables, many("p", b.elements / 2, k), tablesEnd, t),
                                                  "</li></ol>", b.listDepth),
                                           "</div>", b.depth - 2 * b.listDepth - 3 * t - 1);
                         },
                         n)});
    return pages;
}

// Times one page in one view, in milliseconds, from showPage through the full layout and a
// viewport grab; *shown receives showPage's result.
double timeOne(net::WebView& view, const QByteArray& html, bool* shown)
{
    // Cleared before the clock starts, so removing the previous page is not counted.
    view.clear();
    QElapsedTimer clock;
    clock.start();
    *shown = view.showPage(html);
    view.document()->documentLayout()->documentSize(); // the whole page laid out
    view.viewport()->grab();                           // and painted where it shows
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A non-numeric or non-positive argument still gives one repetition, since atoi yields 0 there
    // and max lifts it to 1.
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // Output is line-buffered, so each row appears as soon as its page is timed, even when piped.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    net::WebView banner(nullptr);
    banner.resize(527, 100); // as the main window places it
    banner.setContentMargins({13, 18, 21, 21});
    banner.document()->setDocumentMargin(2);
    net::WebView info(nullptr);
    info.resize(522, 380); // as the information window places it
    banner.show();
    info.show();
    QApplication::processEvents();

    std::printf("%-66s %8s %6s %9s %9s %9s %9s\n", "page", "bytes", "shown", "banner", "slowest", "window",
                "slowest");
    double worst = 0;
    const char* only = argc > 2 ? argv[2] : nullptr; // a part of one page's name
    for (const Page& page : worstPages()) {
        if (only && !std::strstr(page.name.c_str(), only))
            continue;
        std::vector<double> b;
        std::vector<double> w;
        // Overwritten by every call, so the printed flag is the last information-view result for
        // the page.
        bool shown = false;
        for (int i = 0; i < repetitions; ++i) {
            b.push_back(timeOne(banner, page.html, &shown));
            w.push_back(timeOne(info, page.html, &shown));
        }
        // Sorting makes the middle element the median and back() the slowest: with 5 repetitions
        // the median is index 2, and with an even count it is the upper of the two middles.
        std::sort(b.begin(), b.end());
        std::sort(w.begin(), w.end());
        worst = std::max({worst, b.back(), w.back()});
        std::printf("%-66s %8lld %6s %9.1f %9.1f %9.1f %9.1f\n", page.name.c_str(), qint64(page.html.size()),
                    shown ? "yes" : "NO", b[b.size() / 2], b.back(), w[w.size() / 2], w.back());
    }
    // The target is only printed; the exit status is 0 whatever worst is.
    std::printf("slowest of all: %.1f ms (target: under 200 ms)\n", worst);
    return 0;
}
