// The network layer under the on-line step, against a real local server: the blocking GET,
// the page view, and the purge of the URL cache.
#include "CacheFixtures.h"
#include "FixtureServer.h"
#include "PictureFixtures.h"

#include "net/CachePurge.h"
#include "net/HttpGet.h"
#include "net/Network.h"
#include "net/NetworkFetcher.h"
#include "net/PageMarkup.h"
#include "net/WebView.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryFile>
#include <QTest>
#include <QTextDocument>

namespace {

// The path the GET tests serve and ask for. getAsksTheServerItselfForAFreshCopy compares the
// request line against this same path written out literally, so the two must change together.
const QString kPath = QStringLiteral("/sovranel/ultimaversao.txt");

// Shows a page view and lets it lay its page out, so that it asks for every picture.
void shown(QTextBrowser& view)
{
    // The view gets a fixed size before it is shown, so the layout has a page width to lay the
    // text and pictures out against.
    view.resize(600, 400);
    view.show();
    // Until the window system exposes the view nothing is painted, and a layout run before that
    // point may not reach the pictures.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // documentSize() makes the layout run now instead of on the next paint. Its value is thrown
    // away: only the side effect matters.
    view.document()->documentLayout()->documentSize();
    // Runs the event loop briefly so the requests started by the layout can go out and their
    // replies can arrive.
    QTest::qWait(50);
}

// A flat square picture as PNG: a few bytes on the wire, side x side x 4 bytes decoded.
QByteArray pngOf(int side)
{
    // ARGB32 takes four bytes a pixel. pngOf(8) therefore decodes to 256 bytes, and pngOf(1024) to
    // 1024 × 1024 × 4 = 4,194,304 bytes, the "4 MB" picture of pageViewKeepsToItsBudget.
    QImage image(side, side, QImage::Format_ARGB32);
    // A single flat colour compresses to a tiny PNG, so hundreds of large pictures cost little to
    // serve.
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The buffer writes straight into `bytes`, and it has to be open for writing before save() can
    // use it.
    image.save(&buffer, "PNG");
    return bytes;
}

// `open` repeated `times`, then `close` as often: elements inside one another.
QByteArray nested(const QByteArray& open, const QByteArray& close, int times)
{
    // For example, nested("<div>", "</div>", 2) gives "<div><div></div></div>". With 200,000 of
    // them at 11 bytes a pair, the page comes to the 2.2 MB of the markupBounds row.
    return open.repeated(times) + close.repeated(times);
}

// Returns the text of the HttpFailure that httpGet throws, or an empty string if it returns
// normally. Any other exception passes through. Callers check the result with contains() or
// startsWith(), so an unexpected success fails the test.
QString failureOf(const QUrl& url, const net::HttpLimits& limits)
{
    try {
        // The body is discarded; only whether httpGet throws, and with what text, matters here.
        net::httpGet(url, limits);
    } catch (const net::HttpFailure& e) {
        // The messages are Portuguese with accented letters, so what() is read as UTF-8 to keep
        // words such as "não" whole.
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

// One fixture server and one temporary picture last for the whole run. init() clears the server
// before each test, and that clearing runs before the tests that count the server's requests, such
// as the one that expects a single request for /img/a.png.
class NetTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        // Runs first, before any test sends a request through the program's network stack.
        useOwnCacheFolder();
        // If the server is not running, this stops the whole test case with the message shown.
        QVERIFY2(m_server.started(), "the fixture server did not start");
        // open() creates the file under a unique name made from the template in the member's
        // initialiser, and the write below depends on it.
        QVERIFY(m_localPicture.open());
        // A real, readable 8 × 8 picture makes sure that, in the local-file row, the view has a
        // file it could show. An empty result there therefore comes from the refusal, not from a
        // missing file.
        m_localPicture.write(pngOf(8));
        // Closing flushes the bytes to disk. The file stays until m_localPicture is destroyed with
        // the test object.
        m_localPicture.close();
    }
    void init() { m_server.clear(); }

    void getReturnsTheBodyByteForByte_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("mode");
        QTest::newRow("a version with no line end") << QByteArray("3.1.0.6") << QString();
        QTest::newRow("line breaks and blanks are kept") << QByteArray(" 3.1.0.7\r\n\n") << QString();
        // The length 5 is given explicitly so the zero byte and everything after it are kept.
        // Built from the pointer alone, the array would stop at the zero.
        QTest::newRow("bytes above 127 and a zero are not converted")
            << QByteArray("v\xe9\x80\x00z", 5) << QString();
        QTest::newRow("an empty body") << QByteArray() << QString();
        // This is 65,536 bytes, exactly at the cap. getRefusesABodyAboveTheCap serves 65,537 bytes
        // and expects a failure, so the cap lets a body of exactly 64 KiB through.
        QTest::newRow("a body of exactly 64 KiB") << QByteArray(64 * 1024, 'x') << QString();
        // This row uses httpGet's default limits and succeeds. The "slow 0.4" row of getFails is
        // expected to fail under a 1000 ms bound.
        QTest::newRow("a slow body that ends within the bound")
            << QByteArray("3.1.0.8") << QStringLiteral("slow 0.05");
    }
    void getReturnsTheBodyByteForByte()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, mode);
        m_server.serve(kPath, body, mode);
        // QCOMPARE on QByteArray compares every byte. Any conversion through text along the way
        // would break the row with bytes above 127 and the zero.
        QCOMPARE(net::httpGet(m_server.base().resolved(QUrl(kPath))), body);
    }

    void getAsksTheServerItselfForAFreshCopy()
    {
        m_server.serve(kPath, "3.1.0.6");
        net::httpGet(m_server.base().resolved(QUrl(kPath)));
        net::httpGet(m_server.base().resolved(QUrl(kPath))); // the cache does not answer in its place
        const QList<FixtureRequest> requests = m_server.requests();
        // One request per call. A second answer served from a cache would leave only one request
        // on the server.
        QCOMPARE(requests.size(), 2);
        for (const FixtureRequest& r : requests) {
            QCOMPARE(r.line, QStringLiteral("GET /sovranel/ultimaversao.txt HTTP/1.1"));
            QCOMPARE(r.header(QStringLiteral("Cache-Control")), QStringLiteral("no-cache"));
            QCOMPARE(r.header(QStringLiteral("Connection")), QStringLiteral("keep-alive"));
            // The port is only known at run time, and the Host header is expected to carry it
            // after the loopback address.
            QCOMPARE(r.header(QStringLiteral("Host")), QStringLiteral("127.0.0.1:%1").arg(m_server.port()));
        }
    }

    void getFails_data()
    {
        QTest::addColumn<QString>("mode");
        // This goes into the first field of net::HttpLimits in getFails; the second field there is
        // 64 KiB.
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<QString>("text");
        QTest::newRow("a missing file")
            << QStringLiteral("404") << 10000 << QStringLiteral("respondeu \"404 Not Found\"");
        QTest::newRow("a server error")
            << QStringLiteral("500") << 10000 << QStringLiteral("respondeu \"500 Internal Server Error\"");
        QTest::newRow("a server error with a body")
            << QStringLiteral("500 erro interno") << 10000
            << QStringLiteral("respondeu \"500 Internal Server Error\"");
        // getFails also serves /outro.txt and then checks that it was never asked for. A client
        // that followed the 302 would therefore fail the row, even though it got an answer.
        QTest::newRow("a redirection, which is not followed")
            << QStringLiteral("redirect /outro.txt") << 10000 << QStringLiteral("respondeu \"302 Found\"");
        QTest::newRow("a body that does not decompress, in Portuguese and the toolkit's words")
            << QStringLiteral("badgzip") << 10000
            << QStringLiteral(
                   "a resposta do servidor veio danificada e não pôde ser lida.\nMotivo técnico: ");
        // With a 1000 ms bound, the message is expected to give the bound as "1 segundo", followed
        // by the URL that was asked for.
        QTest::newRow("a server that never answers")
            << QStringLiteral("hang") << 1000
            << QStringLiteral("não respondeu em 1 segundo ao pedido de http://");
        // Unlike the slow row above, which uses the default limits and succeeds, this one is
        // expected to time out under the 1000 ms bound with the same message.
        QTest::newRow("a body that comes too slowly")
            << QStringLiteral("slow 0.4") << 1000 << QStringLiteral("não respondeu em 1 segundo");
    }
    void getFails()
    {
        QFETCH(QString, mode);
        QFETCH(int, timeoutMs);
        QFETCH(QString, text);
        m_server.serve(kPath, "3.1.0.6", mode);
        // The redirect target is served as well, so the only thing that keeps it out of
        // requestLines() is that the redirect is not followed.
        m_server.serve(QStringLiteral("/outro.txt"), "3.1.0.6");
        // The braces build a net::HttpLimits: the row's timeout in milliseconds and a 64 KiB cap.
        const QString failure = failureOf(m_server.base().resolved(QUrl(kPath)), {timeoutMs, 64 * 1024});
        QVERIFY2(failure.contains(text), qPrintable(failure));
        // Checked for every row, not only the redirect row.
        QVERIFY(!m_server.requestLines().contains(QStringLiteral("GET /outro.txt HTTP/1.1")));
    }

    void getRefusesABodyAboveTheCap()
    {
        // 65,537 bytes, one past 64 KiB.
        m_server.serve(kPath, QByteArray(64 * 1024 + 1, 'x'));
        // The empty braces give the default limits, and the message is expected to name the 64 KiB
        // cap. This shows the default cap is 64 KiB.
        QVERIFY(
            failureOf(m_server.base().resolved(QUrl(kPath)), {}).contains(QStringLiteral("passa de 64 KiB")));
    }

    void getFailsClearlyWhenNobodyListens()
    {
        // The system picks a free loopback port. Closing the listener at once leaves nothing
        // listening on it, so the connection below is refused instead of timing out.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        const QString text = failureOf(QUrl(QStringLiteral("http://127.0.0.1:%1/x.txt").arg(port)), {});
        // The failure is expected to begin with the sentence and the URL, and to name the refusal
        // after them.
        QVERIFY2(text.startsWith(QStringLiteral("Não foi possível obter http://127.0.0.1:")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("recusou a conexão")), qPrintable(text));
    }

    void theGetsServerIsReachedPastTheSystemsProxy()
    {
        // The toolkit never sends loopback traffic through a proxy, so this asks the program's
        // stack which way it would send requests to a distant server.
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy.exemplo.org"), 3128));
        // qScopeGuard puts back "no proxy" however the test ends, including when a QCOMPARE
        // returns early, so later tests do not go through the made-up proxy.
        const auto restore = qScopeGuard([] { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); });
        // The update file's URL; the banner URL below is on the same host with a query, and the
        // third URL is on a different host.
        const QUrl server(QStringLiteral("http://www.sovranel.com.br/sovranel/ultimaversao.txt"));
        const QUrl banner(QStringLiteral("http://www.sovranel.com.br/banners-sovranel?v=3104"));
        const QUrl other(QStringLiteral("http://www.exemplo.org/pagina.html"));
        const auto way = [](const QUrl& url) {
            // Asks the program's manager which proxy it would use for the URL and takes the first
            // answer. An empty list would give a default-constructed QNetworkProxy, whose type
            // matches neither expected value.
            return net::manager()->proxyFactory()->queryProxy(QNetworkProxyQuery(url)).value(0).type();
        };
        // Before any DirectRoute exists, even the server's own host goes through the application
        // proxy.
        QCOMPARE(way(server), QNetworkProxy::HttpProxy);
        {
            // While `direct` lives, every URL on the server's host goes direct, the banner
            // included. Other hosts still use the proxy.
            const net::DirectRoute direct(server);
            QCOMPARE(way(server), QNetworkProxy::NoProxy);
            QCOMPARE(way(banner), QNetworkProxy::NoProxy);
            QCOMPARE(way(other), QNetworkProxy::HttpProxy);
        }
        // Once `direct` is destroyed, its effect ends with it.
        QCOMPARE(way(server), QNetworkProxy::HttpProxy);
    }

    void pageViewReadsThePagesCharacterSet_data()
    {
        QTest::addColumn<QByteArray>("page");
        // All three rows hold the same word in different encodings, and all are expected to show
        // "Promoção".
        QTest::newRow("a UTF-8 page") << QByteArray("<p>Promo\xc3\xa7\xc3\xa3o</p>");
        // These bytes are not valid UTF-8 and the page names no character set, so the view has to
        // fall back to a single-byte reading.
        QTest::newRow("a single-byte page that names no character set")
            << QByteArray("<p>Promo\xe7\xe3o</p>");
        QTest::newRow("a page that names its character set") << QByteArray(
            "<html><head><meta charset=\"iso-8859-1\"></head><body>Promo\xe7\xe3o</body></html>");
    }
    void pageViewReadsThePagesCharacterSet()
    {
        QFETCH(QByteArray, page);
        m_server.serve(QStringLiteral("/pagina.html"), page);
        net::WebView view(net::networkFetcher(net::manager()));
        // The spy is attached before navigate(), so a pageLoaded emitted early is not missed.
        QSignalSpy loaded(&view, &net::WebView::pageLoaded);
        view.navigate(m_server.base().resolved(QUrl(QStringLiteral("/pagina.html"))));
        QVERIFY(loaded.wait(10000));
        // The signal's first argument is true for a page that was shown.
        // pageViewRefusesAPagePastTheBounds expects false for a refused page.
        QCOMPARE(loaded.at(0).at(0).toBool(), true);
        // trimmed() drops the blank lines the layout may add around the paragraph.
        QCOMPARE(view.toPlainText().trimmed(), QStringLiteral("Promoção"));
    }

    // A page may show pictures from its own server alone: never a local file, a resource built
    // into the program, or another site.
    void pageViewLoadsOnlyFromThePagesServer_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("a picture of the page's server") << QStringLiteral("/img/a.png") << true;
        // The file written in initTestCase. Data functions run after initTestCase, so its name is
        // already set.
        QTest::newRow("a local file") << QUrl::fromLocalFile(m_localPicture.fileName()).toString() << false;
        // The test itself checks that this resource exists, so the row tests a refusal and not a
        // missing file.
        QTest::newRow("a resource of the program")
            << QStringLiteral("qrc:/qt-project.org/styles/commonstyle/images/standardbutton-ok-16.png")
            << false;
        // Same machine and same port as the page's server, but under another host name than the
        // one in base(). It counts as another site and is not requested.
        QTest::newRow("another site")
            << QStringLiteral("http://localhost:%1/img/a.png").arg(m_server.port()) << false;
        // A data: URL that carries the 8 × 8 PNG itself, with no request at all.
        QTest::newRow("an inline picture")
            << QStringLiteral("data:image/png;base64,") + pngOf(8).toBase64() << false;
    }
    void pageViewLoadsOnlyFromThePagesServer()
    {
        QFETCH(QString, source);
        QFETCH(bool, loaded);
        QVERIFY(QFile::exists(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-ok-16.png")));
        m_server.serve(QStringLiteral("/img/a.png"), pngOf(8));
        m_server.serve(
            QStringLiteral("/pagina.html"),
            QStringLiteral("<p>Oferta</p><img src=\"%1\"><img src=\"/img/a.png\">").arg(source).toUtf8());
        net::WebView view(net::networkFetcher(net::manager()));
        QSignalSpy page(&view, &net::WebView::pageLoaded);
        view.navigate(m_server.base().resolved(QUrl(QStringLiteral("/pagina.html"))));
        QVERIFY(page.wait(10000));
        const QUrl own = m_server.base().resolved(QUrl(QStringLiteral("/img/a.png")));
        shown(view);
        // Waiting for the page's own picture shows that loading works at all before the
        // candidate's absence is taken to mean a refusal.
        QTRY_VERIFY(isPicture(view.document()->resource(QTextDocument::ImageResource, own)));
        QCOMPARE(isPicture(view.document()->resource(QTextDocument::ImageResource, QUrl(source))), loaded);
        // The "another site" row names the same path on the same port, so a second request would
        // show it was fetched. In the first row both img elements resolve to one URL, which is
        // requested only once.
        QCOMPARE(m_server.requestLines().filter(QStringLiteral("/img/a.png")).size(), 1);
    }

    // A page's markup is measured before the text layout sees it; the measure never falls below
    // what the layout's parser builds, however the page dresses its tags.
    void markupBounds_data()
    {
        using V = net::MarkupVerdict;
        QTest::addColumn<QString>("page");
        QTest::addColumn<V>("verdict");
        const auto page = [](const QByteArray& bytes) { return QString::fromUtf8(bytes); };
        QTest::newRow("a banner: text, a picture and a link")
            << page("<html><body><table><tr><td width=\"120\"><img src=\"/b.png\"></td><td "
                    "colspan=2><b>Oferta</b> "
                    "da semana: <a href=\"/x\">veja</a><br>até sexta</td></tr></table></body></html>")
            << V::Fits;
        QTest::newRow("an update page whose list items and paragraphs are never closed")
            << page("<h1>Sovranel 3.2</h1><p>Novidades:<ul><li>um<li>dois<li>três</ul><p>Obrigado!<p>Equipe")
            << V::Fits;
        // Two nested tables fit while three are TablesTooDeep, and the mixed letter case of the
        // tags does not change how they are counted.
        QTest::newRow("two tables inside one another, in capitals and closed in lower case")
            << page(nested("<TABLE><TR><TD>", "</td></tr></table>", 2)) << V::Fits;
        // A hundred tables side by side fit, so the table bound counts nesting, not how many
        // tables there are.
        QTest::newRow("a hundred tables side by side")
            << page(QByteArray("<table><tr><td>x</td></tr></table>").repeated(100)) << V::Fits;
        QTest::newRow("three tables inside one another")
            << page(nested("<table><tr><td>", "</td></tr></table>", 3)) << V::TablesTooDeep;
        QTest::newRow("30 tables inside one another (450 bytes)")
            << page(nested("<table><tr><td>", "</td></tr></table>", 30)) << V::TablesTooDeep;
        QTest::newRow("32 divisions inside one another") << page(nested("<div>", "</div>", 32)) << V::Fits;
        // 32 nested divisions fit and 33 do not, which puts the depth bound at 32.
        QTest::newRow("33 divisions inside one another") << page(nested("<div>", "</div>", 33)) << V::TooDeep;
        // This page is both too deep and too long, and the verdict given for it is TooLong.
        QTest::newRow("200,000 divisions inside one another (2.2 MB)")
            << page(nested("<div>", "</div>", 200000)) << V::TooLong;
        QTest::newRow("six lists inside one another") << page(nested("<ul><li>", "</li></ul>", 6)) << V::Fits;
        QTest::newRow("seven lists inside one another")
            << page(nested("<ul><li>", "</li></ul>", 7)) << V::ListsTooDeep;
        // Four pairs of <ol><dl> make eight nested lists, past the six that fit.
        QTest::newRow("numbered lists and lists of terms count as lists")
            << page(nested("<ol><dl>", "</dl></ol>", 4)) << V::ListsTooDeep;
        QTest::newRow("501 elements side by side")
            << page(QByteArray("<b>x</b>").repeated(501)) << V::TooManyElements;
        // 8 × 1024 + 1 = 8,193 characters of blanks alone are TooLong.
        QTest::newRow("a page longer than the bound") << QString(8 * 1024 + 1, u' ') << V::TooLong;
        QTest::newRow("a word of 1,001 letters, across tags")
            << page("x " + QByteArray("x").repeated(500) + "<b>" + QByteArray("x").repeated(501) + "</b>")
            << V::WordTooLong;
        // One row of 20 cells plus 9 rows of one cell: 10 rows by 20 columns fits, while 11 by 20
        // below is GridTooLarge.
        QTest::newRow("a grid of 10 rows by 20 columns")
            << page("<table><tr>" + QByteArray("<td></td>").repeated(20) + "</tr>" +
                    QByteArray("<tr><td></td></tr>").repeated(9) + "</table>")
            << V::Fits;
        QTest::newRow("a grid of 11 rows by 20 columns")
            << page("<table><tr>" + QByteArray("<td></td>").repeated(20) + "</tr>" +
                    QByteArray("<tr><td></td></tr>").repeated(10) + "</table>")
            << V::GridTooLarge;
        QTest::newRow("rows of the tables inside a cell count for the outer table too")
            << page("<table><tr>" + QByteArray("<td></td>").repeated(20) + "<td><table>" +
                    QByteArray("<tr><td></td></tr>").repeated(24) + "</table></td></tr></table>")
            << V::GridTooLarge;
        QTest::newRow("a cell counts the places it spans")
            << page("<table><tr><td colspan=8 ROWSPAN = \"8\">x</td></tr></table>" +
                    QByteArray("<b>x</b>").repeated(440))
            << V::TooManyElements;
        QTest::newRow("a cell spanning nine columns")
            << page("<table><tr><td colspan=9>x</table>") << V::TooManyElements;
        QTest::newRow("a span behind an entity")
            << page("<table><tr><td colspan=2 title=\"&amp;\">x</table>") << V::TooManyElements;
        // "colspan:2" is still read as a span.
        QTest::newRow("a span under another spelling")
            << page("<table><tr><td colspan:2>x</table>") << V::TooManyElements;
        // A <td> outside any table still counts toward the table depth.
        QTest::newRow("a cell out of its place counts as a table of its own")
            << page("<td><tr/><td><table><tr><td>x") << V::TablesTooDeep;
        QTest::newRow("after a cell out of its place, an end tag says nothing of the next")
            << page("<table<tr><td></tr><td></tr</td><td") << V::TablesTooDeep;
        QTest::newRow("once a row is out of its place, no table closes")
            << page("<table><tr><td></tr><td></table><td") << V::TablesTooDeep;
        QTest::newRow("images given a width, one of them in a table")
            << page("<img width=120><table><tr><td><img width=10>Oferta</td></tr></table>")
            << V::SizedImagesAndTable;
        QTest::newRow("an image given a width beside a table")
            << page("<img width=120><table><tr><td><img>Oferta</td></tr></table>") << V::Fits;
        // "</table/x>" is not taken as a table end, so the three tables stay open.
        QTest::newRow("an end tag of another name closes no table")
            << page(nested("<table>", "</table/x>", 3)) << V::TablesTooDeep;
        // 33 open paragraphs are TooDeep, just like 33 divisions.
        QTest::newRow("unclosed paragraphs stay open") << page(QByteArray("<p>x").repeated(33)) << V::TooDeep;
        QTest::newRow("a name behind an entity counts as a table")
            << page(QByteArray("<t&#97;ble>").repeated(3)) << V::TablesTooDeep;
        QTest::newRow("a blank beyond ASCII before the name")
            << page(QByteArray("<\xc2\xa0table>").repeated(3)) << V::TablesTooDeep;
        QTest::newRow("a tag whose \"<\" the one before swallows")
            << page(QByteArray("<table><b </table>").repeated(3)) << V::TablesTooDeep;
        QTest::newRow("an end tag whose \"<\" the one before swallows")
            << page(QByteArray("<table></x</table>").repeated(3)) << V::TablesTooDeep;
        QTest::newRow("an end tag inside a comment")
            << page(QByteArray("<table><!-- > </table> -->").repeated(3)) << V::TablesTooDeep;
        QTest::newRow("a quoted name") << page("<\"x>\">") << V::Unclear;
        QTest::newRow("a quoted value holding a \">\"")
            << page("<table><b title=\"></table>\">") << V::Unclear;
        // At CSS's 96 px to the inch, 54 pt is 72 px. With the 73 px row below, this puts the font
        // bound between 72 and 73 px.
        QTest::newRow("letters of 72 pixels, 54 points, 4.5 em, bold")
            << page("<p style=\"font-size:72px\">a</p><p style='font-size: 54pt; font-weight: 700'>b</p>"
                    "<style>p { font: 4.5em serif }</style><font size=\"7\">c</font>")
            << V::Fits;
        QTest::newRow("letters of 50,000 pixels")
            << page("<p style=\"font-size:50000px\">a</p>") << V::FontTooLarge;
        QTest::newRow("letters of 73 pixels in a style element")
            << page("<style>p{font-size:73px}</style><p>a</p>") << V::FontTooLarge;
        QTest::newRow("letters of 5 em in a shorthand")
            << page("<p style=\"font: bold 5em Arial\">a</p>") << V::FontTooLarge;
        // One inch is 96 px, which is over the bound.
        QTest::newRow("letters measured in inches")
            << page("<p style=\"font-size:1in\">a</p>") << V::FontTooLarge;
        QTest::newRow("a comment before the size")
            << page("<p style=\"font-size:/**/50000px\">a</p>") << V::FontTooLarge;
        QTest::newRow("a style spelt with character references")
            << page("<p style=\"f&#111;nt-size:50000px\">a</p>") << V::FontTooLarge;
        QTest::newRow("a style spelt with escapes")
            << page("<p style=\"f\\6f nt-size:50000px\">a</p>") << V::FontTooLarge;
        // 500 comments, each holding a ">" that must not end it early, plus a doctype.
        QTest::newRow("comments and declarations open nothing")
            << page("<!DOCTYPE html>" + QByteArray("<!-- a > b -->").repeated(500)) << V::Fits;
    }
    void markupBounds()
    {
        QFETCH(QString, page);
        QFETCH(net::MarkupVerdict, verdict);
        // checkMarkup gives one verdict for each page. The row says which one to expect when a
        // page is past more than one bound.
        QCOMPARE(net::checkMarkup(page), verdict);
    }

    // A page past the bounds never reaches the layout: the view stays empty and says so, and
    // shows the next page as usual. (Any of these took the layout seconds to minutes once
    // their nesting grew: 16 tables inside one another took 4 s.)
    void pageViewRefusesAPagePastTheBounds_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("eight tables inside one another")
            << nested("<table><tr><td>", "</td></tr></table>", 8) + "Oferta";
        QTest::newRow("a hundred divisions inside one another") << nested("<div>", "</div>", 100) + "Oferta";
        QTest::newRow("ten lists inside one another") << nested("<ul><li>", "</li></ul>", 10) + "Oferta";
        QTest::newRow("a thousand elements") << QByteArray("<b>Oferta</b>").repeated(1000);
        // A single span of a thousand columns, with only a few elements in the markup.
        QTest::newRow("a cell spanning a thousand columns")
            << QByteArray("<table><tr><td colspan=1000>Oferta</td></tr><tr><td>x</td></tr></table>");
    }
    void pageViewRefusesAPagePastTheBounds()
    {
        QFETCH(QByteArray, page);
        m_server.serve(QStringLiteral("/boa.html"), "<p>Oferta da semana</p>");
        m_server.serve(QStringLiteral("/pagina.html"), page);
        net::WebView view(net::networkFetcher(net::manager()));
        // The view is shown before the first page, so both pages are laid out in a window that is
        // already visible.
        shown(view);
        QSignalSpy loaded(&view, &net::WebView::pageLoaded);
        QSignalSpy refused(&view, &net::WebView::pageRefused);
        view.navigate(m_server.url(QStringLiteral("/boa.html")));
        // A good page is shown first. The empty text at the check below then shows the refused
        // page also cleared it.
        QVERIFY(loaded.wait(10000));
        view.navigate(m_server.url(QStringLiteral("/pagina.html")));
        // pageLoaded is emitted for the refused page as well, with false.
        QVERIFY(loaded.wait(10000));
        QCOMPARE(refused.size(), 1);
        QCOMPARE(loaded.at(1).at(0).toBool(), false);
        QCOMPARE(view.toPlainText(), QString());
        // Loading the good page again shows the view still works after a refusal, without a second
        // pageRefused.
        view.navigate(m_server.url(QStringLiteral("/boa.html")));
        QVERIFY(loaded.wait(10000));
        QCOMPARE(loaded.at(2).at(0).toBool(), true);
        QCOMPARE(view.toPlainText(), QStringLiteral("Oferta da semana"));
        QCOMPARE(refused.size(), 1);
    }

    // 300 pictures of 4 MB each once took the program to gigabytes: a page gets at most 32
    // resources and 16 MB of decoded pictures, and the rest is not loaded.
    void pageViewKeepsToItsBudget()
    {
        const QByteArray picture = pngOf(1024); // 4 MB once decoded
        QByteArray html = "<p>Muitas fotos</p>";
        // Each picture has its own path, so 300 distinct URLs are requested and none is answered
        // for another.
        for (int i = 0; i < 300; ++i) {
            m_server.serve(QStringLiteral("/fotos/%1.png").arg(i), picture);
            html += QStringLiteral("<img src=\"/fotos/%1.png\">").arg(i).toUtf8();
        }
        m_server.serve(QStringLiteral("/pagina.html"), html);
        net::WebView view(net::networkFetcher(net::manager()));
        QSignalSpy page(&view, &net::WebView::pageLoaded);
        view.navigate(m_server.base().resolved(QUrl(QStringLiteral("/pagina.html"))));
        QVERIFY(page.wait(10000));
        shown(view);
        // Each picture decodes to 4,194,304 bytes, so the 16 MB of the comment above holds four of
        // them. The count must reach kMaxPageBytes exactly and no further.
        QTRY_COMPARE(view.decodedBytes(), net::WebView::kMaxPageBytes);
        QTest::qWait(300);
        // Scrolling to the end lets the layout reach the pictures further down. The checks below
        // show they still stay unloaded.
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum()); // the rest of the page
        QTest::qWait(300);
        QCOMPARE(view.decodedBytes(), net::WebView::kMaxPageBytes);
        // The view asked for exactly kMaxResources, and the server saw at most that many picture
        // requests.
        QCOMPARE(view.resourcesRequested(), net::WebView::kMaxResources);
        QVERIFY(m_server.requestLines().filter(QStringLiteral("/fotos/")).size() <=
                net::WebView::kMaxResources);
    }

    // A JPEG that repeats empty scans would hold the banner's decoder for as long as it likes:
    // it is not loaded, and the page's other pictures are.
    void pageViewRefusesAJpegOfEndlessScans()
    {
        const QByteArray good = fixture::encoded(fixture::detailedImage(64, 64), "jpeg", true);
        m_server.serve(QStringLiteral("/img/boa.jpg"), good);
        m_server.serve(QStringLiteral("/img/varreduras.jpg"), fixture::jpegWithEmptyScans(2000));
        m_server.serve(QStringLiteral("/pagina.html"),
                       "<p>Oferta</p><img src=\"/img/varreduras.jpg\"><img src=\"/img/boa.jpg\">");
        net::WebView view(net::networkFetcher(net::manager()));
        QSignalSpy page(&view, &net::WebView::pageLoaded);
        view.navigate(m_server.base().resolved(QUrl(QStringLiteral("/pagina.html"))));
        QVERIFY(page.wait(10000));
        shown(view);
        const auto picture = [&](const char* path) {
            return view.document()->resource(QTextDocument::ImageResource,
                                             m_server.base().resolved(QUrl(QString::fromLatin1(path))));
        };
        QTRY_VERIFY(isPicture(picture("/img/boa.jpg")));
        // The bad picture is requested once, so it is refused after it arrives and not before.
        QTRY_COMPARE(m_server.requestLines().filter(QStringLiteral("/img/varreduras.jpg")).size(), 1);
        QTest::qWait(100);
        QVERIFY(!isPicture(picture("/img/varreduras.jpg")));
        // 64 × 64 × 4 = 16,384 bytes: only the good picture counts, and nothing of the refused
        // one.
        QCOMPARE(view.decodedBytes(), qint64(64 * 64 * 4));
    }

    void serverDomainIsTheHostLessItsFirstLabel_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("domain");
        QTest::newRow("a host in a domain")
            << QStringLiteral("www.sovranel.com.br") << QStringLiteral("sovranel.com.br");
        // The first dot-separated label is dropped even from a numeric address.
        QTest::newRow("an address") << QStringLiteral("127.0.0.1") << QStringLiteral("0.0.1");
        // A name with no dot is returned whole.
        QTest::newRow("a host of one label is its own domain")
            << QStringLiteral("localhost") << QStringLiteral("localhost");
        QTest::newRow("no host") << QString() << QString();
    }
    void serverDomainIsTheHostLessItsFirstLabel()
    {
        QFETCH(QString, host);
        QFETCH(QString, domain);
        QCOMPARE(net::serverDomain(host), domain);
    }

    void purgeRemovesTheDomainsEntries_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("stays");
        const QString d = QStringLiteral("sovranel.com.br");
        QTest::newRow("the server's own file goes")
            << d << "http://www.sovranel.com.br/sovranel/ultimaversao.txt" << false;
        QTest::newRow("another host of the domain goes")
            << d << "http://img.sovranel.com.br/banner.png" << false;
        // A different scheme on the bare domain is still removed.
        QTest::newRow("another scheme goes") << d << "https://sovranel.com.br/" << false;
        QTest::newRow("the domain in the path goes")
            << d << "http://cdn.exemplo.org/sovranel.com.br/logo.png" << false;
        // A match anywhere in the URL, path or query, removes the entry.
        QTest::newRow("the domain in the query goes")
            << d << "http://cdn.exemplo.org/px.gif?de=sovranel.com.br" << false;
        QTest::newRow("another site stays")
            << d << "http://www.exemplo.org/sovranel/ultimaversao.txt" << true;
        // The match is case-sensitive, so a differently cased domain keeps its entry.
        QTest::newRow("the domain in other letter case stays")
            << d << "http://cdn.exemplo.org/Sovranel.COM.br/a.png" << true;
        // With an empty domain, the purge is expected to return 0 and keep the entry.
        QTest::newRow("an empty domain removes nothing")
            << QString() << "http://www.sovranel.com.br/a.png" << true;
    }
    void purgeRemovesTheDomainsEntries()
    {
        QFETCH(QString, domain);
        QFETCH(QString, url);
        QFETCH(bool, stays);
        const QUrl entry(url);
        const QUrl other(QStringLiteral("http://www.exemplo.org/pagina.html"));
        // Each row gets a fresh folder, which is removed when the row ends.
        QTemporaryDir folder;
        {
            // Entries left by an earlier run: the purge finds them on disk.
            QNetworkDiskCache earlier;
            earlier.setCacheDirectory(folder.path());
            seedCache(earlier, entry);
            seedCache(earlier, other);
        }
        // A new cache object on the same folder sees the entries only through what `earlier` wrote
        // to disk.
        QNetworkDiskCache cache;
        cache.setCacheDirectory(folder.path());
        // Precondition: the seeded entry is visible before the purge.
        QVERIFY(cache.metaData(entry).isValid());
        // purgeCache returns how many entries it removed: here 0 or 1, since `other` never matches
        // and is checked to remain.
        QCOMPARE(net::purgeCache(&cache, domain), stays ? 0 : 1);
        QCOMPARE(cache.metaData(entry).isValid(), stays);
        QVERIFY(cache.metaData(other).isValid());
    }

  private:
    FixtureServer m_server;
    // QTemporaryFile replaces the XXXXXX with unique characters and keeps the .png ending.
    QTemporaryFile m_localPicture{QDir::tempPath() + QStringLiteral("/local-XXXXXX.png")};
};

// QTEST_MAIN builds the application object and runs the private slots, with initTestCase first and
// init before each test.
QTEST_MAIN(NetTest)
#include "tst_net.moc"
