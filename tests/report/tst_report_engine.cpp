// The banded report engine on small templates of its own: pagination, growth, outputs and
// the preview window.
#include "PageTexts.h"
#include "report/Output.h"
#include "report/PreviewWindow.h"
#include "report/Template.h"

#include <QBuffer>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace report;

namespace {

// Builds small banded reports in code, lays them out with prepare() and checks the resulting
// PreparedPages item by item: where texts and pictures land, on which page, and how bands and
// labels grow or move. The Fixture gives each test a title band, numbered sub-detail bands and a
// footer with the page number, and tests change its labels or add bands before preparing. Helpers
// find a text across pages, locate the open preview window, run external PDF command-line tools
// and record the pixmaps a paint engine is handed. Later tests feed the prepared pages to the
// HTML, PDF and save outputs, to paintPage, and to PreviewWindow with its save-dialog hook.
const TextItem* findText(const PreparedPages& pages, const QString& text, int* page = nullptr)
{
    // Pages are scanned in order and the items within a page in order, so the first match wins and
    // a text repeated on several pages reports its earliest page.
    for (size_t p = 0; p < pages.pages.size(); ++p)
        for (const Item& item : pages.pages[p].items)
            if (auto* t = std::get_if<TextItem>(&item); t && t->text == text) {
                // The page number is 1-based; when the text is absent *page is left untouched,
                // which is why callers preset it to 0.
                if (page)
                    *page = int(p) + 1;
                return t;
            }
    // Callers that dereference the result count on the text having been laid out; null means it
    // was not, for instance because its label or band was disabled.
    return nullptr;
}

// A report of `bands` sub-detail bands of `height` px, each with a label "band N", and a
// footer with "página", the page number.
struct Fixture {
    Report report;
    // Holds only the sub-detail bands in creation order, so bands[i] carries the label "band i+1";
    // the title and footer are not in it.
    std::vector<Band*> bands;
    Fixture(int count, double height)
    {
        // Every label in these tests uses this font unless a test gives it another with setFont.
        report.setFont(FontSpec{QStringLiteral("Arial"), 10}, Qt::black);
        Band* title = report.addBand(BandKind::Title, QStringLiteral("title"), 40);
        // Labels throughout get zero width; the tests below expect such a label to take the width
        // of its text and to wrap only at the band's right edge.
        title->add<Label>(QStringLiteral("heading"), QRectF(10, 10, 0, 16), QStringLiteral("Título Único"));
        for (int i = 1; i <= count; ++i) {
            Band* b = report.addBand(BandKind::SubDetail, QStringLiteral("band%1").arg(i), height);
            b->add<Label>(QStringLiteral("label%1").arg(i), QRectF(10, 0, 0, 16),
                          QStringLiteral("band %1").arg(i));
            bands.push_back(b);
        }
        // This 16 px footer is what the pagination arithmetic takes off the page; its top ends up
        // at 1122.5 - 37.8 - 16 = 1068.7.
        Band* footer = report.addBand(BandKind::PageFooter, QStringLiteral("footer"), 16);
        footer->add<Label>(QStringLiteral("pagina"), QRectF(600, 0, 0, 11), QStringLiteral("página"));
        // PageNumber prints the current page's number, so on every page the last two texts are
        // "página" and that number.
        footer->add<PageNumber>(QStringLiteral("numero"), QRectF(650, 0, 0, 11));
    }
};

// Returns the first visible PreviewWindow among the top-level widgets, or null; the preview test
// calls it from a timer because showAndWait does not return until the window closes.
PreviewWindow* openPreview()
{
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<PreviewWindow*>(t); p && p->isVisible())
            return p;
    return nullptr;
}

// Only pdftotext is looked for; the PDF test skips itself when it is absent.
bool hasPdfTools() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // Waits up to 20 s; only standard output is returned, decoded as UTF-8, so a program that
    // cannot start yields an empty string.
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A device whose engine, like the print preview's recorder, takes pictures only as pixmaps: the
// toolkit turns every image drawn on it into a pixmap of its own, and the engine keeps each.
class PixmapKeepingDevice : public QPaintDevice {
  public:
    // Claims every feature so QPainter passes drawing straight to it; since drawImage is not
    // overridden, images reach the engine through drawPixmap, the one call it records.
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap& pixmap, const QRectF&) override
        {
            kept.push_back(pixmap);
        }
        Type type() const override { return User; }
        // Read by the test after the painter has ended; each entry's cacheKey tells whether two
        // draws were given the same pixmap.
        std::vector<QPixmap> kept;
    };
    // paintEngine() is const yet must return a writable engine, hence the mutable member below.
    QPaintEngine* paintEngine() const override { return &engine; }
    // Reports a 794 x 1123 surface at 96 dpi, matching the pageSize the last test gives its
    // hand-built PreparedPages.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 794;
        case PdmHeight:
            return 1123;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        default:
            return QPaintDevice::metric(metric);
        }
    }
    mutable Engine engine;
};

} // namespace

// Each private slot is one behaviour; a slot ending in _data supplies the rows for the slot of the
// same name, which Qt Test runs once per row.
class ReportEngineTest : public QObject {
    Q_OBJECT
  private slots:
    void pagination_data();
    void pagination();
    void aDisabledLabelIsNotDrawnButItsBandKeepsItsHeight();
    void aLongTextWrapsAtTheBandsEdgeAndItsBandGrows();
    void aLongerTextPushesTheTextsAfterItOnItsLine();
    void aBandTallerThanAPageGoesOnOverTheNextPages();
    void headingsAndBlankSpaceAtAPagesFoot_data();
    void headingsAndBlankSpaceAtAPagesFoot();
    void aPictureKeepsItsProportionsInsideItsBox_data();
    void aPictureKeepsItsProportionsInsideItsBox();
    void aPairThatNoLongerFitsItsLineMovesToANewRow_data();
    void aPairThatNoLongerFitsItsLineMovesToANewRow();
    void htmlEmbedsTheFacesItUsesWithAFallbackStack();
    void pdfHasTheTitleTheCreatorAndExtractableAccents();
    void htmlIsOneFileWithEveryTextAndThePicture();
    void savingRefusesAnUnknownFormatAndAnUnwritableFolder();
    void thePreviewOpensMaximizedAtFullSizeAndPages();
    void thePreviewSavesInTheFormatOfTheChosenName();
    void aPictureIsDrawnFromOneCopyHoweverManyItemsShowIt();
};

// Each row gives the band count, band height, the 1-based numbers of disabled bands, the expected
// page count and the first text on page 2 (empty: not checked).
void ReportEngineTest::pagination_data()
{
    QTest::addColumn<int>("bands");
    QTest::addColumn<double>("height");
    QTest::addColumn<QList<int>>("disabled");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("firstOnPage2");

    // 1122.5 high, 37.8 margins, 16 footer and a 40 px title band leave 990.9 px for bands.
    QTest::newRow("bands that fit stay on one page") << 9 << 110.0 << QList<int>{} << 1 << QString();
    // Ten bands need 1100 px, more than 990.9; nine take 990 px, so band 10 is the first text on
    // page 2.
    QTest::newRow("the band that does not fit starts the next page")
        << 10 << 110.0 << QList<int>{} << 2 << QStringLiteral("band 10");
    // With band 3 disabled nine bands remain, 990 px, which fits within 990.9.
    QTest::newRow("a disabled band takes no space") << 10 << 110.0 << QList<int>{3} << 1 << QString();
    // Later pages carry no title, leaving 1030.9 px: bands 10 to 18 fill page 2 and bands 19 to 25
    // go to page 3.
    QTest::newRow("many bands fill three pages")
        << 25 << 110.0 << QList<int>{} << 3 << QStringLiteral("band 10");
}

void ReportEngineTest::pagination()
{
    QFETCH(int, bands);
    QFETCH(double, height);
    QFETCH(QList<int>, disabled);
    QFETCH(int, pages);
    QFETCH(QString, firstOnPage2);

    Fixture f(bands, height);
    // Row numbers are 1-based, so disabling band 3 touches bands[2].
    for (int d : disabled)
        f.bands[size_t(d - 1)]->enabled = false;
    const PreparedPages p = f.report.prepare();
    QCOMPARE(p.pageCount(), pages);
    // The report's own pageCount must agree with the prepared result once prepare() has run.
    QCOMPARE(f.report.pageCount(), pages);
    QCOMPARE(p.pageSize, QSizeF(793.7, 1122.5));

    // The title once, on the first page; the bands in order; the footer at every page's
    // bottom with that page's number.
    QCOMPARE(texts(p, 0).first(), QStringLiteral("Título Único"));
    for (int page = 0; page < pages; ++page) {
        const QStringList t = texts(p, page);
        // The footer's two texts come after all band texts on every page.
        QCOMPARE(t.mid(t.size() - 2), (QStringList{QStringLiteral("página"), QString::number(page + 1)}));
        const TextItem* footer = nullptr;
        for (const Item& item : p.pages[size_t(page)].items)
            if (auto* ti = std::get_if<TextItem>(&item); ti && ti->text == QStringLiteral("página"))
                footer = ti;
        QVERIFY(footer);
        // The footer sits right on the bottom margin at 1122.5 - 37.8 - 16 = 1068.7 on every page,
        // however full the page is.
        QCOMPARE(footer->rect.top(), 1122.5 - 37.8 - 16);
        if (page > 0)
            QVERIFY(!t.contains(QStringLiteral("Título Único")));
    }
    if (!firstOnPage2.isEmpty())
        QCOMPARE(texts(p, 1).first(), firstOnPage2);
    for (int d : disabled)
        QVERIFY(!findText(p, QStringLiteral("band %1").arg(d)));
    // Bands follow each other without gaps: band 2 starts where band 1 ends.
    const double y1 = findText(p, QStringLiteral("band 1"))->rect.top();
    // When band 2 is disabled band 3 must follow band 1 directly, one band height below it.
    const double y2 =
        findText(p, disabled.contains(2) ? QStringLiteral("band 3") : QStringLiteral("band 2"))->rect.top();
    QCOMPARE(y2 - y1, height);
}

// A disabled label only hides its own text: "ainda aqui" keeps band 1 in place, so band 2 still
// begins exactly 100 px below it.
void ReportEngineTest::aDisabledLabelIsNotDrawnButItsBandKeepsItsHeight()
{
    Fixture f(2, 100);
    // find<Label> looks a label up by name across the report; "label1" is band 1's label.
    f.report.find<Label>(QStringLiteral("label1"))->enabled = false;
    f.bands[0]->add<Label>(QStringLiteral("other"), QRectF(200, 0, 0, 16), QStringLiteral("ainda aqui"));
    const PreparedPages p = f.report.prepare();
    QVERIFY(!findText(p, QStringLiteral("band 1")));
    QCOMPARE(findText(p, QStringLiteral("band 2"))->rect.top() -
                 findText(p, QStringLiteral("ainda aqui"))->rect.top(),
             100.0);
}

void ReportEngineTest::aLongTextWrapsAtTheBandsEdgeAndItsBandGrows()
{
    Fixture f(2, 60);
    const QString word = QStringLiteral("Observação ");
    // Sixty words give several lines broken at blanks, and the 150-character x run has no blank at
    // all, so it must be broken mid-word at the edge.
    const QString longText = word.repeated(60).trimmed() + QStringLiteral(" https://exemplo.com.br/") +
                             QStringLiteral("x").repeated(150);
    Label* l = f.report.find<Label>(QStringLiteral("label1"));
    // Moving the label to x 100 puts its lines at 37.8 + 100 on the page, which is how the loop
    // below picks them out.
    l->geometry.moveLeft(100);
    l->caption = longText;
    Label* below =
        f.bands[0]->add<Label>(QStringLiteral("below"), QRectF(10, 30, 0, 16), QStringLiteral("abaixo"));
    const PreparedPages p = f.report.prepare();

    QStringList lines;
    double right = 0, lastBottom = 0;
    // Only page 0 is read; the text and the band below it are expected to fit there.
    for (const Item& item : p.pages[0].items)
        if (auto* t = std::get_if<TextItem>(&item); t && t->rect.left() == 37.8 + 100) {
            lines << t->text;
            right = std::max(right, t->rect.right());
            lastBottom = t->rect.bottom();
        }
    QVERIFY2(lines.size() >= 4, qPrintable(lines.join('|')));
    // The band's right edge is the page width less the right margin, 793.7 - 37.8 = 755.9, with a
    // small tolerance.
    QVERIFY(right <= 793.7 - 37.8 + 0.01);
    // Nothing lost: the lines are the text, broken at blanks (and inside the over-long word).
    QCOMPARE(lines.join(QString()).remove(' '), QString(longText).remove(' '));
    // What stood below the text moved down with it, and so did the next band.
    const TextItem* abaixo = findText(p, below->caption);
    QVERIFY(abaixo->rect.top() >= lastBottom - 0.01);
    // Without growth "abaixo" would sit at margin 37.8 + title 40 + its own 30 = 107.8; anything
    // beyond that is what band 1 grew by.
    const double growth = abaixo->rect.top() - (37.8 + 40 + 30);
    QVERIFY(growth > 0);
    // Band 2 moves by the same amount: its top is 37.8 + 40 + 60, plus the growth.
    QCOMPARE(findText(p, QStringLiteral("band 2"))->rect.top(), 37.8 + 40 + 60 + growth);
}

// The title starts at x 100 and is much wider than the 30 px gap to "valor" at x 130, so the value
// must be moved right past the title's end on the same line instead of overlapping it.
void ReportEngineTest::aLongerTextPushesTheTextsAfterItOnItsLine()
{
    Fixture f(1, 40);
    Band* b = f.bands[0];
    b->add<Label>(QStringLiteral("title"), QRectF(100, 20, 0, 16),
                  QStringLiteral("Um título bem mais longo:"));
    b->add<Label>(QStringLiteral("value"), QRectF(130, 20, 0, 16), QStringLiteral("valor"));
    const PreparedPages p = f.report.prepare();
    const TextItem* title = findText(p, QStringLiteral("Um título bem mais longo:"));
    const TextItem* value = findText(p, QStringLiteral("valor"));
    QVERIFY(value->rect.left() > title->rect.right());
    QCOMPARE(value->rect.top(), title->rect.top());
}

// Ninety lines in one label cannot fit on one page, so the band is split across pages between
// lines.
void ReportEngineTest::aBandTallerThanAPageGoesOnOverTheNextPages()
{
    Fixture f(1, 40);
    Label* l = f.report.find<Label>(QStringLiteral("label1"));
    QStringList paragraphs;
    for (int i = 1; i <= 90; ++i)
        paragraphs << QStringLiteral("linha %1").arg(i);
    l->caption = paragraphs.join('\n');
    const PreparedPages p = f.report.prepare();
    // The ninety lines fill page 1 and spill onto exactly one more page.
    QCOMPARE(p.pageCount(), 2);
    QStringList all;
    for (int page = 0; page < p.pageCount(); ++page) {
        for (const Item& item : p.pages[size_t(page)].items)
            if (auto* t = std::get_if<TextItem>(&item); t && t->text.startsWith(QLatin1String("linha"))) {
                all << t->text;
                // No line may reach into the footer, whose top is 1068.7.
                QVERIFY(t->rect.bottom() <= 1122.5 - 37.8 - 16 + 0.01);
            }
    }
    // The same list in the same order: no line lost, repeated or reordered at the page break.
    QCOMPARE(all, paragraphs);
}

// Each row sizes band 1 so that only `room` px remain on page 1, then adds the band under test; a
// page of 0 in pageOf means that text is not in the report.
void ReportEngineTest::headingsAndBlankSpaceAtAPagesFoot_data()
{
    QTest::addColumn<double>("room");       // left on page 1 above the footer for the bands below
    QTest::addColumn<double>("height");     // of the band under test
    QTest::addColumn<double>("headingTop"); // of its heading; below 0: none
    QTest::addColumn<int>("lines");         // of its text, which stands 30 px below the heading or at 36
    QTest::addColumn<bool>("following");    // a one-line band after it
    QTest::addColumn<QList<int>>("pageOf"); // pages of the heading, the first line, the next band's line

    // The 56 px heading band plus the next band's line, which ends 15 px into its band, take 71
    // px, within 96, so all three stay on page 1.
    QTest::newRow("a heading band stays where the line it heads fits below it")
        << 96.0 << 56.0 << 24.0 << 0 << true << QList<int>{1, 0, 1};
    // With 60 px the heading band alone fits, but its keepWithNext heading would be parted from
    // the next band's line (71 px needed), so both go to page 2.
    QTest::newRow("a heading band goes on with the line it heads")
        << 60.0 << 56.0 << 24.0 << 0 << true << QList<int>{2, 0, 2};
    // The band is 140 px, but its only text ends at 36 + 16 = 52, within 100, so it stays on page
    // 1 and its blank rest needs no room.
    QTest::newRow("the blank below a band's last text needs no room on the page")
        << 100.0 << 140.0 << -1.0 << 1 << false << QList<int>{0, 1, 0};
    // With 45 px the text's bottom at 52 does not fit, so the band starts page 2.
    QTest::newRow("a band whose text does not fit starts the next page")
        << 45.0 << 140.0 << -1.0 << 1 << false << QList<int>{0, 2, 0};
    // The heading at 0 ends at 16, inside 20, yet the first line at 30 does not fit, so the
    // heading moves to page 2 with it.
    QTest::newRow("a heading over a band taller than a page goes on with its first line")
        << 20.0 << 40.0 << 0.0 << 90 << false << QList<int>{2, 2, 0};
}

void ReportEngineTest::headingsAndBlankSpaceAtAPagesFoot()
{
    QFETCH(double, room);
    QFETCH(double, height);
    QFETCH(double, headingTop);
    QFETCH(int, lines);
    QFETCH(bool, following);
    QFETCH(QList<int>, pageOf);

    // 1122.5 high, 37.8 margins, 16 footer and a 40 px title band leave 990.9 px for bands.
    Fixture f(1, 990.9 - room);
    Band* band = f.report.addBand(BandKind::SubDetail, QStringLiteral("secao"), height);
    // keepWithNext on the heading is what ties it to whatever follows it.
    if (headingTop >= 0)
        band->add<Label>(QStringLiteral("titulo"), QRectF(10, headingTop, 0, 16), QStringLiteral("Seção"))
            ->keepWithNext = true;
    QStringList text;
    for (int i = 1; i <= lines; ++i)
        text << QStringLiteral("linha %1").arg(i);
    if (lines > 0)
        band->add<Label>(QStringLiteral("texto"), QRectF(10, headingTop >= 0 ? headingTop + 30 : 36, 0, 16),
                         text.join('\n'));
    if (following)
        f.report.addBand(BandKind::SubDetail, QStringLiteral("seguinte"), 29)
            ->add<Label>(QStringLiteral("item"), QRectF(14, -1, 0, 16), QStringLiteral("item"));
    const PreparedPages p = f.report.prepare();

    const QString names[] = {QStringLiteral("Seção"), QStringLiteral("linha 1"), QStringLiteral("item")};
    for (int i = 0; i < 3; ++i) {
        int page = 0;
        // page stays 0 when the text is absent, matching the 0 entries in the rows.
        findText(p, names[i], &page);
        QCOMPARE(page, pageOf[i]);
    }
    // Nothing but the footer below the footer's top.
    constexpr double footerTop = 1122.5 - 37.8 - 16;
    // Every text must lie wholly above the footer's top or wholly at or below it; one straddling
    // that line means a band ran into the footer.
    for (const TextItem* t : textItems(p))
        QVERIFY2(t->rect.bottom() <= footerTop + 0.01 || t->rect.top() >= footerTop - 0.01,
                 qPrintable(t->text));
}

void ReportEngineTest::aPictureKeepsItsProportionsInsideItsBox_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRectF>("drawn"); // in the 129 x 137 box at (500, 20) of the band
    // 30 x 40 is scaled to the box height: 137 / 40 = 3.425 gives width 102.75, centred at 500 +
    // (129 - 102.75) / 2 = 513.125.
    QTest::newRow("a 3:4 portrait fills the height, centred")
        << QSize(30, 40) << QRectF(513.125, 20, 102.75, 137);
    // 80 x 40 is scaled to the box width: 129 / 80 = 1.6125 gives height 64.5, centred at 20 +
    // (137 - 64.5) / 2 = 56.25.
    QTest::newRow("a landscape fills the width, centred") << QSize(80, 40) << QRectF(500, 56.25, 129, 64.5);
    // 258 x 274 is twice 129 x 137, so the same shape fills the box exactly.
    QTest::newRow("a picture of the box's shape fills it") << QSize(258, 274) << QRectF(500, 20, 129, 137);
}

void ReportEngineTest::aPictureKeepsItsProportionsInsideItsBox()
{
    QFETCH(QSize, picture);
    QFETCH(QRectF, drawn);
    Fixture f(1, 200);
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::red);
    f.bands[0]->add<Image>(QStringLiteral("foto"), QRectF(500, 20, 129, 137))->setPicture(image);
    const PreparedPages p = f.report.prepare();
    const ImageItem* item = nullptr;
    // The last ImageItem on page 0 is taken; the fixture itself adds no picture.
    for (const Item& i : p.pages[0].items)
        if (auto* found = std::get_if<ImageItem>(&i))
            item = found;
    QVERIFY(item);
    // Band 1 starts at the left margin and below the 40 px title, so band coordinates shift by
    // (37.8, 77.8).
    const QPointF band(37.8, 37.8 + 40);
    QCOMPARE(item->rect, drawn.translated(band));
    // The picture itself is kept as it was given.
    QCOMPARE(p.pictures.at(0).image.size(), picture);
}

void ReportEngineTest::aPairThatNoLongerFitsItsLineMovesToANewRow_data()
{
    QTest::addColumn<int>("length"); // of the first pair's value
    QTest::addColumn<bool>("pushed");
    QTest::addColumn<bool>("newRow");
    // "Jardim das", the first ten characters, ends before the second pair at x 300.
    QTest::newRow("values that fit keep their places") << 10 << false << false;
    QTest::newRow("a longer value pushes the next pair along its line") << 45 << true << false;
    // At 100 characters the second pair would be left too little room on the line, so it goes
    // below the value, keeping x 300.
    QTest::newRow("a pair that would be squeezed moves to a new row at its own place")
        << 100 << false << true;
    QTest::newRow("a value longer than its line wraps at the edge, the next pair below it")
        << 300 << false << true;
}

void ReportEngineTest::aPairThatNoLongerFitsItsLineMovesToANewRow()
{
    QFETCH(int, length);
    QFETCH(bool, pushed);
    QFETCH(bool, newRow);
    Fixture f(2, 40);
    Band* b = f.bands[0];
    // Every label of both pairs starts on the same line, y 10 in band 1.
    auto add = [&](const char* name, double left, const QString& text) {
        return b->add<Label>(QString::fromLatin1(name), QRectF(left, 10, 0, 16), text);
    };
    // The phrase repeated and cut to `length` characters, so the cut may fall mid-word or on a
    // blank.
    const QString value = QStringLiteral("Jardim das Flores ").repeated(20).left(length);
    // addPair ties a title label to its value labels so they move together; the second pair is the
    // one the test watches.
    b->addPair(add("t1", 10, QStringLiteral("Bairro:")), {add("v1", 60, value)});
    b->addPair(add("t2", 300, QStringLiteral("Cidade:")), {add("v2", 350, QStringLiteral("São Paulo"))});
    const PreparedPages p = f.report.prepare();

    const TextItem* title = findText(p, QStringLiteral("Cidade:"));
    const TextItem* city = findText(p, QStringLiteral("São Paulo"));
    QVERIFY(title && city);
    // In every row "São Paulo" stays on its title's line and to its right.
    QCOMPARE(city->rect.top(), title->rect.top());
    QVERIFY(city->rect.left() > title->rect.right());
    double valueBottom = 0, valueRight = 0;
    QString printed;
    // Pieces of the value are gathered by their left edge, 37.8 + 60, so every wrapped line of it
    // is counted.
    for (const Item& item : p.pages[0].items)
        if (auto* t = std::get_if<TextItem>(&item); t && t->rect.left() == 37.8 + 60) {
            printed += t->text;
            valueBottom = std::max(valueBottom, t->rect.bottom());
            valueRight = std::max(valueRight, t->rect.right());
        }
    // The value is trimmed because a cut ending in a blank does not print that blank.
    QCOMPARE(printed.remove(' '), value.trimmed().remove(' '));
    QVERIFY(valueRight <= 793.7 - 37.8);
    // 37.8 + 40 + 10 = 87.8 is the row's top before anything moves.
    const double lineTop = 37.8 + 40 + 10;
    if (newRow) {
        QCOMPARE(title->rect.left(), 37.8 + 300);
        // On a new row the pair keeps its own x, 37.8 + 300, and starts at or below the value's
        // last line.
        QVERIFY(title->rect.top() >= valueBottom);
    } else {
        QCOMPARE(title->rect.top(), lineTop);
        // The pair counts as pushed exactly when its title starts right of 337.8.
        QCOMPARE(title->rect.left() > 37.8 + 300, pushed);
        QVERIFY(title->rect.left() > valueRight);
    }
    // The band grew by what its line took beyond one row, and the next band moved with it.
    const double grown = std::max(valueBottom, title->rect.bottom()) - (lineTop + title->rect.height());
    QCOMPARE(findText(p, QStringLiteral("band 2"))->rect.top(), 37.8 + 40 + 40 + grown);
}

void ReportEngineTest::htmlEmbedsTheFacesItUsesWithAFallbackStack()
{
    Fixture f(1, 40);
    f.report.find<Label>(QStringLiteral("label1"))
        ->setFont(FontSpec{QStringLiteral("Arial"), 10, true}, Qt::black);
    // toHtml returns bytes, decoded as UTF-8 for the string checks.
    const QString plain = QString::fromUtf8(toHtml(f.report.prepare()));
    // The regular and the bold face, each once, and every text naming its embedded face first.
    QCOMPARE(plain.count(QStringLiteral("@font-face")), 2);
    QCOMPARE(plain.count(QStringLiteral("src: url(data:font/ttf;base64,")), 2);
    // Every text names the embedded face first, then the system family, then a further fallback.
    QVERIFY(plain.contains(QStringLiteral("font-family:'Sovranel Arial', 'Arial', 'Liberation Sans'")));
    // With no missing glyphs no fallback face is embedded.
    QVERIFY(!plain.contains(QStringLiteral("Sovranel Reserva")));

    // A symbol that the face lacks brings the fallback face that draws it.
    f.report.find<Label>(QStringLiteral("label1"))->caption = QStringLiteral("band 1 ✔");
    const QString symbol = QString::fromUtf8(toHtml(f.report.prepare()));
    // The check mark adds a third face, placed between the embedded face and the system family in
    // the stack.
    QCOMPARE(symbol.count(QStringLiteral("@font-face")), 3);
    QVERIFY(symbol.contains(QStringLiteral("font-family:'Sovranel Arial', 'Sovranel Reserva 1', 'Arial'")));
}

void ReportEngineTest::pdfHasTheTitleTheCreatorAndExtractableAccents()
{
    if (!hasPdfTools())
        QSKIP("pdftotext is not installed");
    // Twelve 110 px bands need 1320 px, so page 1 holds nine and page 2 the other three, which
    // pdfinfo must report as 2 pages.
    Fixture f(12, 110);
    f.report.title = QStringLiteral("Curriculo de João");
    f.report.find<Label>(QStringLiteral("label1"))->caption = QStringLiteral("Ação, coração e eficiência");
    // label2 gets another face and colour; its text must still come out as extractable text like
    // the others.
    f.report.find<Label>(QStringLiteral("label2"))
        ->setFont(FontSpec{QStringLiteral("Brush Script MT"), 10}, Qt::red);
    f.report.find<Label>(QStringLiteral("label2"))->caption = QStringLiteral("Profissional certificado");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    writePdf(f.report.prepare(), path);

    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Ação, coração e eficiência")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Profissional certificado")));
    QVERIFY(text.contains(QStringLiteral("Título Único")));
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title: +Curriculo de João"))),
             qPrintable(info));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Creator: +Sovranel 3.1"))));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages: +2"))));
    QVERIFY(info.contains(QStringLiteral("A4")));
    const QString fonts = run(QStringLiteral("pdffonts"), {path});
    // pdffonts prints two header lines, then one row per font; every font row must carry a
    // standalone "yes" column.
    for (const QString& line : fonts.split('\n').mid(2))
        if (!line.trimmed().isEmpty())
            QVERIFY2(line.contains(QRegularExpression(QStringLiteral("\\syes\\s"))), qPrintable(fonts));
}

void ReportEngineTest::htmlIsOneFileWithEveryTextAndThePicture()
{
    Fixture f(2, 100);
    // The title and caption carry <, > and &, which must come out as entities and not as markup.
    f.report.title = QStringLiteral("Curriculo de <Ana> & Cia");
    Image* image = f.bands[0]->add<Image>(QStringLiteral("foto"), QRectF(500, 0, 60, 60));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    image->setPicture(picture);
    f.report.find<Label>(QStringLiteral("label1"))->caption = QStringLiteral("Sr. <b>Ribeiro</b> & filhos");
    const QString html = QString::fromUtf8(toHtml(f.report.prepare()));
    QVERIFY(html.contains(QStringLiteral("<title>Curriculo de &lt;Ana&gt; &amp; Cia</title>")));
    QVERIFY(html.contains(QStringLiteral("Sr. &lt;b&gt;Ribeiro&lt;/b&gt; &amp; filhos")));
    QVERIFY(html.contains(QStringLiteral("Título Único")));
    // The picture is inlined as a PNG data URL, so the HTML file needs nothing beside it.
    QVERIFY(html.contains(QStringLiteral("src=\"data:image/png;base64,")));
    // The content fits one page, so exactly one page element is written.
    QCOMPARE(html.count(QStringLiteral("class=\"page\"")), 1);
    // No "http" at all: nothing is linked to or loaded from elsewhere.
    QVERIFY(!html.contains(QStringLiteral("http")));
}

void ReportEngineTest::savingRefusesAnUnknownFormatAndAnUnwritableFolder()
{
    Fixture f(1, 40);
    const PreparedPages p = f.report.prepare();
    QTemporaryDir dir;
    try {
        // A .doc suffix names no known format, so saveAs must throw std::runtime_error with a
        // message saying so instead of writing a file.
        saveAs(p, dir.filePath(QStringLiteral("a.doc")));
        QFAIL("an unknown format was written");
    } catch (const std::runtime_error& e) {
        QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("não é conhecido")));
    }
    // "nao/existe" is never created inside the temporary folder, so writing PDF and HTML there
    // must both fail with the same message.
    for (const char* name : {"nao/existe/a.pdf", "nao/existe/a.html"}) {
        try {
            saveAs(p, dir.filePath(QString::fromLatin1(name)));
            QFAIL("a file was reported written into a missing folder");
        } catch (const std::runtime_error& e) {
            QVERIFY(
                QString::fromUtf8(e.what()).startsWith(QStringLiteral("Não foi possível salvar o arquivo")));
        }
    }
    // PDF is the first of the save formats.
    QCOMPARE(saveFormats().front().suffix, QStringLiteral("pdf"));
}

void ReportEngineTest::thePreviewOpensMaximizedAtFullSizeAndPages()
{
    // 25 bands of 110 px make three pages, as in the pagination test.
    Fixture f(25, 110);
    f.report.title = QStringLiteral("Curriculo de Ana");
    bool checked = false;
    // showAndWait blocks until the window closes, so the checks run from a zero-delay timer fired
    // by the event loop it runs, and closing the window at the end lets it return.
    QTimer::singleShot(0, [&] {
        PreviewWindow* w = openPreview();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Report Preview : Curriculo de Ana"));
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        QVERIFY(!w->isModal());
        QCOMPARE(w->view()->zoomFactor(), 1.0);
        QCOMPARE(w->view()->pageCount(), 3);
        w->lastPage();
        QCOMPARE(w->currentPage(), 3);
        w->previousPage();
        QCOMPARE(w->currentPage(), 2);
        w->firstPage();
        // previousPage on the first page stays on page 1.
        w->previousPage();
        QCOMPARE(w->currentPage(), 1);
        w->nextPage();
        QCOMPARE(w->currentPage(), 2);
        w->zoomIn();
        QVERIFY(w->view()->zoomFactor() > 1.0);
        // Every named toolbar action needs a tooltip and an icon; separators and actions with an
        // empty object name are skipped.
        for (QAction* a : w->findChild<QToolBar*>()->actions())
            if (!a->isSeparator() && a->objectName() != QLatin1String(""))
                QVERIFY2(!a->toolTip().isEmpty() && !a->icon().isNull(), qPrintable(a->objectName()));
        checked = true;
        w->close();
    });
    PreviewWindow::showAndWait(f.report.prepare());
    // A failing QVERIFY inside the lambda returns from it before `checked` is set, so this proves
    // every check ran.
    QVERIFY(checked);
}

void ReportEngineTest::thePreviewSavesInTheFormatOfTheChosenName()
{
    Fixture f(1, 40);
    f.report.title = QStringLiteral("Curriculo de Ana");
    QTemporaryDir dir;
    QStringList offered;
    QString proposed, answer;
    // save() calls the hook with the filters and proposed path and saves to the name it returns,
    // here whatever `answer` holds at that moment.
    PreviewWindow::setSaveDialogHook([&](const QStringList& filters, const QString& p) {
        offered = filters;
        proposed = p;
        return answer;
    });
    // The window is built but never shown; save() is called on it directly.
    auto* w = new PreviewWindow(f.report.prepare());
    answer = dir.filePath(QStringLiteral("ana.pdf"));
    w->save();
    QVERIFY(offered.first().contains(QStringLiteral("*.pdf")));
    QVERIFY(offered.join(' ').contains(QStringLiteral("*.html")));
    // The proposed name is the report title with .pdf added.
    QVERIFY(proposed.endsWith(QStringLiteral("Curriculo de Ana.pdf")));
    answer = dir.filePath(QStringLiteral("ana.html"));
    w->save();
    // A name with no suffix is saved as PDF with ".pdf" added, which the last check below looks
    // for.
    answer = dir.filePath(QStringLiteral("sem-extensao"));
    w->save();
    QFile pdf(dir.filePath(QStringLiteral("ana.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF"));
    QFile html(dir.filePath(QStringLiteral("ana.html")));
    QVERIFY(html.open(QIODevice::ReadOnly));
    QVERIFY(html.readAll().contains("Título Único"));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("sem-extensao.pdf"))));
    // The hook is static and captures this test's locals by reference, so it is cleared before
    // they go out of scope.
    PreviewWindow::setSaveDialogHook({});
    delete w;
}

// However many items show one picture, the outputs draw it from one copy: a device that keeps what
// it is given (the preview) is given the same pixmap for every item, not a full-size one each.
void ReportEngineTest::aPictureIsDrawnFromOneCopyHoweverManyItemsShowIt()
{
    // The pages are built by hand rather than through prepare(): two equal pictures and twenty
    // items alternating between them.
    PreparedPages pages;
    pages.pageSize = QSizeF(794, 1123);
    Picture picture;
    picture.format = "PNG";
    picture.image = QImage(300, 200, QImage::Format_ARGB32);
    picture.image.fill(QColor(0, 128, 0, 100));
    pages.pictures = {picture, picture};
    pages.pages.resize(1);
    for (int i = 0; i < 20; ++i)
        pages.pages[0].items.push_back(ImageItem{QRectF(10 + i * 30, 10 + i * 40, 120, 80), i % 2});
    PixmapKeepingDevice device;
    {
        // The painter lives in its own scope so it has ended on the device before `kept` is read.
        QPainter painter(&device);
        paintPage(pages, 0, painter);
    }
    const auto& kept = device.engine.kept;
    // One pixmap is kept per item drawn.
    QCOMPARE(kept.size(), std::size_t(20));
    QSet<qint64> copies;
    for (const QPixmap& p : kept)
        copies.insert(p.cacheKey());
    // Two distinct cache keys mean one pixmap per picture, shared by all its items, even though
    // both pictures hold equal images.
    QCOMPARE(copies.size(), 2);
    // The pixmap is the picture at its full 300 x 200, not scaled to the 120 x 80 box.
    QCOMPARE(kept[0].size(), QSize(300, 200));
}

QTEST_MAIN(ReportEngineTest)
#include "tst_report_engine.moc"
