// Feeds arbitrary pages to the page view's markup check. Besides not crashing, whatever it lets
// through must be within its bounds as the text layout's own HTML parser builds it: tables
// inside one another, their grids, lists inside one another and letter sizes, read from the
// document the parser makes. The page is then laid out, so that a page within the bounds that
// still takes long shows as a time-out (run with -timeout).
#include "net/PageMarkup.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what, long long value)
{
    std::fprintf(stderr, "within the bounds, yet %s: %lld\n", what, value);
    std::abort();
}

// The deepest nesting of tables under `frame`, and the places of all their grids.
void walk(QTextFrame* frame, int depth, int* deepest, long long* places)
{
    for (QTextFrame* child : frame->childFrames()) {
        int d = depth;
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            d = depth + 1;
            *places += (long long)table->rows() * table->columns();
        }
        *deepest = std::max(*deepest, d);
        walk(child, d, deepest, places);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringDecoder utf8(QStringConverter::Utf8);
    QString page = utf8.decode(bytes);
    if (utf8.hasError())
        page = QString::fromLatin1(bytes);

    const net::MarkupBounds bounds;
    net::MarkupMeasure m;
    if (net::checkMarkup(page, bounds, &m) != net::MarkupVerdict::Fits)
        return 0;
    if (m.characters > bounds.characters || m.elements > bounds.elements || m.depth > bounds.depth ||
        m.tableDepth > bounds.tableDepth || m.listDepth > bounds.listDepth || m.word > bounds.word ||
        m.grid > bounds.grid)
        fail("the measure passes them", 0);

    QTextDocument document;
    document.setHtml(page);
    int tables = 0;
    long long places = 0;
    walk(document.rootFrame(), 0, &tables, &places);
    if (tables > bounds.tableDepth)
        fail("tables inside one another", tables);
    if (places > bounds.grid)
        fail("places in the tables' grids", places);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (QTextList* list = block.textList(); list && list->format().indent() > bounds.listDepth)
            fail("lists inside one another", list->format().indent());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QFont font = it.fragment().charFormat().font();
            const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4 / 3;
            if (pixels > 2 * bounds.fontPixels)
                fail("letters this large", (long long)pixels);
        }
    }
    document.setTextWidth(493);
    document.documentLayout()->documentSize();
    return 0;
}
