/*
 * Tests the web update check end to end against a local fixture HTTP server. The META tag line
 * reader, the page reader and the version comparison are tested as plain functions. Whole checks
 * then run through UpdateCheck, where every callback appends a short event string, so each case
 * can compare the exact order and arguments of the callbacks. initTestCase starts the server once,
 * replaces desktop file opening with a recording hook and builds a fixed 300 KiB update body; init
 * rebuilds an empty target folder and a fresh check before every test function, and cleanup tears
 * them down. Each case varies what the server publishes or how it misbehaves, then asserts on the
 * events, the requests the server saw, the files left in the target folder and the paths handed to
 * the open hook.
 */
#include "FixtureServer.h"
#include "UpdateFixtures.h"

#include "net/FileOpener.h"
#include "webupdate/PageTags.h"
#include "webupdate/Signature.h"
#include "webupdate/UpdateCheck.h"
#include "webupdate/VersionRule.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <algorithm>
#include <memory>

using webupdate::UpdateCheck;

// QtTest runs each private slot as a test function, with init before and cleanup after each one; a
// slot ending in _data supplies the rows for the slot of the same name without the suffix.
class WebUpdateTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tagLines_data();
    void tagLines();
    void pages_data();
    void pages();
    void versionRule_data();
    void versionRule();

    void wholeCheck_data();
    void wholeCheck();
    void silentEnds_data();
    void silentEnds();
    void redirectionPages_data();
    void redirectionPages();
    void existingFileIsOverwrittenWithoutQuestion();
    void failedDownloadLeavesTheOldFile_data();
    void failedDownloadLeavesTheOldFile();
    void failedInformationPage_data();
    void failedInformationPage();
    void informationPageHasATotalBound();
    void signToolMakesKeysAndSignatures();
    void signedDownloads_data();
    void signedDownloads();
    void credentialsStayWithThePagesServer();
    void unsafeClientNameIsRefused_data();
    void unsafeClientNameIsRefused();
    void namesLikeTheProgramsAreNotRefused();
    void missingTargetFolderMeansTheTemporaryFolder();
    void checkWhileRunningIsIgnored();
    void infoWindowSaysWhenItCannotShowThePage();
    void infoWindowKeepsItsButtonsCentred_data();
    void infoWindowKeepsItsButtonsCentred();

  private:
    // Expected event strings are built with this, so the tests require the check to report file
    // paths with native separators.
    QString target(const QString& name) const
    {
        return QDir::toNativeSeparators(QDir(m_target).filePath(name));
    }
    // onDownload notes one "download" for each run of progress calls, and the page fetch may or
    // may not produce such a run; dropping these entries lets cases compare only the events that
    // carry meaning.
    QStringList eventsWithoutProgress() const
    {
        QStringList e = m_events;
        e.removeAll(QStringLiteral("download"));
        return e;
    }
    void publish(const QString& download, const QString& clientName = QStringLiteral("setup.bin"));

    // Created once in initTestCase and cleared in init, so its port stays the same for every test
    // and every data row.
    std::unique_ptr<FixtureServer> m_server;
    // Holds target/ and, in one test, tmp/; unsafeClientNameIsRefused asserts that target is its
    // only entry.
    QTemporaryDir m_work;
    // It lives for the whole run, which is why signedDownloads keeps the public key in a static:
    // the secret key file written by the first row is still there for the later rows.
    QTemporaryDir m_keys; // the publisher's side of the signed cases
    // Always ends in a slash and is emptied and recreated in init, so tests can assert on its
    // exact contents.
    QString m_target;
    // Recreated for every test, so callbacks that one test wraps or replaces never reach the next.
    std::unique_ptr<UpdateCheck> m_check;
    // Ordered log of callback events; each entry includes the callback's arguments, so one
    // comparison checks both order and values.
    QStringList m_events;
    // Every (total, downloaded) pair from onDownload, including those of the page fetch;
    // wholeCheck separates the file's pairs by their total.
    QList<QPair<qint64, qint64>> m_progress;
    // "path|parameters" strings recorded by the open hook in place of actually opening anything.
    QStringList m_opened;
    // Returned by the open hook; false makes the check report cannotExecute after an otherwise
    // good download.
    bool m_desktopOpens = true;
    // Written into canUpdate by onUpdateAvailable; false ends the check before the information
    // window.
    bool m_canUpdate = true;
    // Scripted answer for the information window: answer() is set before a check, seen records
    // what the window showed, and stop() is called in cleanup.
    InfoWindowAnswer m_info;
    QByteArray m_update;
};

// Runs once, before any data function, which matters because several data functions read
// m_server->port() to build their rows.
void WebUpdateTest::initTestCase()
{
    m_server = std::make_unique<FixtureServer>();
    QVERIFY2(m_server->started(), "the test web server did not start");
    // The hook captures this, which outlives every test; whatever it returns is taken as whether
    // the desktop could open the file.
    net::setOpenHook([this](const QString& path, const QString& parameters) {
        m_opened.append(path + QLatin1Char('|') + parameters);
        return m_desktopOpens;
    });
    // 300 * 1024 = 307200 bytes: larger than the 100 KiB cap rows and than the 4096-byte trickle
    // slice, so those bounds are really reached.
    m_update.resize(300 * 1024);
    // A fixed seed gives the same bytes on every run, and random content means any truncation or
    // corruption of the saved file fails the byte comparison.
    QRandomGenerator gen(7);
    for (char& c : m_update)
        c = char(gen.bounded(256));
}

void WebUpdateTest::init()
{
    // Resets the server and the per-test logs and flags, since initTestCase state persists across
    // tests.
    m_server->clear();
    m_events.clear();
    m_progress.clear();
    m_opened.clear();
    m_desktopOpens = true;
    m_canUpdate = true;
    // removeRecursively then mkpath leaves an existing, empty folder even when the previous test
    // left files behind.
    m_target = m_work.filePath(QStringLiteral("target/"));
    QDir(m_target).removeRecursively();
    QDir().mkpath(m_target);
    // The default download route is served again after the server was cleared;
    // failedDownloadLeavesTheOldFile adds its own routes on top of this one.
    m_server->serve(QStringLiteral("/files/setup.bin"), m_update);

    m_check = std::make_unique<UpdateCheck>();
    UpdateCheck& u = *m_check;
    // Page address on the fixture server, including its port; wholeCheck replaces it for the row
    // that has no port in the address.
    u.productInfo.url = m_server->url(QStringLiteral("/sovranel/update.htm"));
    u.targetFolder = m_target;
    // Transfer bounds in milliseconds set for the tests; the failing-transfer rows with -1 run
    // under these values rather than under the check's defaults.
    u.idleTimeoutMs = 10000;
    u.rateWindowMs = 1000;
    // The same list that namesLikeTheProgramsAreNotRefused passes to isRefusedName; the
    // unsafe-name rows spell these names in other letter case or with extensions.
    u.refusedNames = {QStringLiteral("Sovranel"), QStringLiteral("update"), QStringLiteral("qt.conf")};
    // Copied into each callback by value; it captures this, so the callbacks stay valid only as
    // long as the fixture does.
    auto note = [this](const QString& e) { m_events.append(e); };
    auto yes = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    u.onBeforeGetInfo = [=] { note(QStringLiteral("beforeGetInfo")); };
    u.onAfterGetInfo = [=] { note(QStringLiteral("afterGetInfo")); };
    u.onDownloadError = [=] { note(QStringLiteral("downloadError")); };
    u.onNoUpdateFound = [=] { note(QStringLiteral("noUpdateFound")); };
    // QVERIFY expects the check to offer true by default; on failure it returns from the lambda
    // before canUpdate is overwritten, and QtTest still records the failure.
    u.onUpdateAvailable = [=, this](const QString& actual, const QString& published, bool& canUpdate) {
        note(QStringLiteral("updateAvailable %1 %2").arg(actual, published));
        QVERIFY(canUpdate);
        canUpdate = m_canUpdate;
    };
    // Records the flags without changing them, so the check's own defaults drive the flow; the
    // tests expect "true true".
    u.onBeforeShowInfo = [=](bool& showInfo, bool& checkForUpdate) {
        note(QStringLiteral("beforeShowInfo %1 %2").arg(yes(showInfo), yes(checkForUpdate)));
    };
    u.onAfterShowInfo = [=](bool checkForUpdate) {
        note(QStringLiteral("afterShowInfo ") + yes(checkForUpdate));
    };
    u.onGetClientFileName = [=](QString& fileName) { note(QStringLiteral("getClientFileName ") + fileName); };
    // overwrite is left as the check offers it; existingFileIsOverwrittenWithoutQuestion expects
    // true, meaning the file is replaced without asking.
    u.onClientFileExists = [=](QString& fileName, bool& overwrite) {
        note(QStringLiteral("clientFileExists %1 %2").arg(fileName, yes(overwrite)));
    };
    u.onBeforeDownload = [=](const QString& fileName) { note(QStringLiteral("beforeDownload ") + fileName); };
    // Adds "download" only when the last event is not already one, so a run of progress calls
    // becomes a single entry. With an empty log, value(-1) yields an empty string and the first
    // call is noted. Page progress, afterGetInfo and then file progress give two entries.
    u.onDownload = [=, this](qint64 total, qint64 downloaded) {
        if (m_events.value(m_events.size() - 1) != QLatin1String("download"))
            note(QStringLiteral("download"));
        m_progress.append({total, downloaded});
    };
    u.onAfterDownload = [=](const QString& fileName, bool ok) {
        note(QStringLiteral("afterDownload %1 %2")
                 .arg(fileName, ok ? QStringLiteral("ok") : QStringLiteral("failed")));
    };
    u.onCannotExecute = [=] { note(QStringLiteral("cannotExecute")); };
}

void WebUpdateTest::cleanup()
{
    // Stops the window answer that the test set, then drops the check; init builds a fresh one for
    // the next test.
    m_info.stop();
    m_check.reset();
}

void WebUpdateTest::publish(const QString& download, const QString& clientName)
{
    m_server->serve(QStringLiteral("/sovranel/update.htm"),
                    infoPage({{"mxProduct", QStringLiteral("Sovranel")},
                              {"mxVersion", QStringLiteral("3.1.0.7")},
                              {"mxAuthor", QStringLiteral("Equipe Sovranel")},
                              {"mxEmail", QStringLiteral("contato@sovranel.com.br")},
                              {"mxDownload", download},
                              {"mxClientSideName", clientName},
                              {"mxRunParameters", QStringLiteral("/silent")}}));
}

// ---- the page reader and the version rule

void WebUpdateTest::tagLines_data()
{
    // In each row, carries says whether the line holds a tag; name and value are compared only
    // when it does.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("carries");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    // These rows expect the name part to match only as written, in capitals and with no blank
    // before the equals sign, while CONTENT may be in any case and may be followed by blanks.
    QTest::newRow("a meta name in capitals carries a tag")
        << R"(<META NAME="mxProduct" CONTENT="Sovranel">)" << true << "mxProduct"
        << "Sovranel";
    QTest::newRow("a meta name in lower case carries none")
        << R"(<meta name="mxProduct" content="Sovranel">)" << false << ""
        << "";
    QTest::newRow("a blank before the equals sign carries none")
        << R"(<META NAME ="mxProduct" CONTENT="Sovranel">)" << false << ""
        << "";
    QTest::newRow("the content attribute may be written in any case")
        << R"(<META NAME="mxVersion" cOnTeNt="3.1.0.7">)" << true << "mxVersion"
        << "3.1.0.7";
    QTest::newRow("blanks may stand between CONTENT= and its quote")
        << R"(<META NAME="mxVersion" CONTENT= "3.1">)" << true << "mxVersion"
        << "3.1";
    QTest::newRow("a tag without CONTENT= has an empty value")
        << R"(<META NAME="mxAuthor">)" << true << "mxAuthor"
        << "";
    QTest::newRow("a value without its closing quote runs to the end of the line")
        << R"(<META NAME="mxAuthor" CONTENT="Equipe)" << true << "mxAuthor"
        << "Equipe";
    // 300 characters go in and the first 255 are expected back.
    QTest::newRow("names are cut at 255 characters")
        << QStringLiteral(R"(<META NAME="%1" CONTENT="x">)").arg(QString(300, QLatin1Char('n'))) << true
        << QString(255, QLatin1Char('n')) << "x";
    QTest::newRow("values are cut at 255 characters")
        << QStringLiteral(R"(<META NAME="mxProduct" CONTENT="%1">)").arg(QString(300, QLatin1Char('v')))
        << true << "mxProduct" << QString(255, QLatin1Char('v'));
}

void WebUpdateTest::tagLines()
{
    QFETCH(QString, line);
    QString name;
    QString value;
    // Compares the result first; the call is repeated so that name and value are compared only for
    // rows that carry a tag, which leaves the empty columns of the non-carrying rows unused.
    QTEST(webupdate::readTagLine(line, &name, &value), "carries");
    if (webupdate::readTagLine(line, &name, &value)) {
        QTEST(name, "name");
        QTEST(value, "value");
    }
}

void WebUpdateTest::pages_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("version");

    // The second mxProduct replaces the first, while the single mxVersion is kept.
    QTest::newRow("the last occurrence of a name counts")
        << QByteArray("<META NAME=\"mxProduct\" CONTENT=\"Old\">\n<META NAME=\"mxVersion\" CONTENT=\"1\">\n"
                      "<META NAME=\"mxProduct\" CONTENT=\"New\">\n")
        << "New"
        << "1";
    QTest::newRow("names are case-sensitive")
        << QByteArray("<META NAME=\"mxproduct\" CONTENT=\"x\">\n<META NAME=\"MXVERSION\" CONTENT=\"1\">\n")
        << ""
        << "";
    QTest::newRow("a page without mxProduct gives no product")
        << QByteArray("<META NAME=\"mxVersion\" CONTENT=\"2.0\">\n") << ""
        << "2.0";
    QTest::newRow("a page without mxVersion gives no version")
        << QByteArray("<META NAME=\"mxProduct\" CONTENT=\"Sovranel\">") << "Sovranel"
        << "";
    // Mixed line ends, bare CR included, must still split the page into three lines.
    QTest::newRow("lines end with CR, LF or CR LF")
        << QByteArray("<META NAME=\"mxProduct\" CONTENT=\"A\">\r<META NAME=\"mxVersion\" CONTENT=\"2\">\r\n"
                      "<META NAME=\"mxProduct\" CONTENT=\"B\">")
        << "B"
        << "2";
    // Both tags sit on one line and only the first is expected, so version stays empty.
    QTest::newRow("one tag per line: a second one on the line is not read")
        << QByteArray("<META NAME=\"mxProduct\" CONTENT=\"A\"><META NAME=\"mxVersion\" CONTENT=\"2\">") << "A"
        << "";
    // The same text encoded as UTF-8 and as Latin-1 must give the same product string, so the
    // reader is expected to handle both encodings of the page.
    QTest::newRow("a UTF-8 page")
        << QStringLiteral("<META NAME=\"mxProduct\" CONTENT=\"Currículo\">").toUtf8() << "Currículo"
        << "";
    QTest::newRow("a Latin-1 page")
        << QStringLiteral("<META NAME=\"mxProduct\" CONTENT=\"Currículo\">").toLatin1() << "Currículo"
        << "";
}

void WebUpdateTest::pages()
{
    QFETCH(QByteArray, page);
    // Reads the whole page body into name/value results; only product and version are checked
    // here.
    const webupdate::PageInfo info = webupdate::readPageTags(page);
    QTEST(info.productName, "product");
    QTEST(info.version, "version");
}

void WebUpdateTest::versionRule_data()
{
    QTest::addColumn<QString>("published");
    QTest::addColumn<QString>("ours");
    QTest::addColumn<bool>("newer");

    QTest::newRow("3.1.0.7 is newer than 0") << "3.1.0.7"
                                             << "0" << true;
    QTest::newRow("1 is newer than 0") << "1"
                                       << "0" << true;
    QTest::newRow("0.9 is not newer than 0: only our one part is compared") << "0.9"
                                                                            << "0" << false;
    QTest::newRow("a part that is no number counts as 0") << "a"
                                                          << "0" << false;
    // As numbers 10 > 9, although the text "3.10" sorts before "3.9".
    QTest::newRow("parts are numbers, not text") << "3.10"
                                                 << "3.9" << true;
    QTest::newRow("the first differing part decides") << "3.0.9"
                                                      << "3.1.0" << false;
    QTest::newRow("an equal version is not newer") << "3.1.0.6"
                                                   << "3.1.0.6" << false;
    QTest::newRow("a missing part counts as 0") << "3.1"
                                                << "3.1.0.6" << false;
    QTest::newRow("a later build is newer") << "3.1.0.7"
                                            << "3.1.0.6" << true;
}

void WebUpdateTest::versionRule()
{
    QFETCH(QString, published);
    QFETCH(QString, ours);
    // The published version comes first and ours second.
    QTEST(webupdate::isNewerVersion(published, ours), "newer");
}

// ---- checks against the test web server

void WebUpdateTest::wholeCheck_data()
{
    QTest::addColumn<bool>("portInAddress");
    QTest::addColumn<QString>("download");
    QTest::addColumn<QStringList>("downloadRequests");
    QTest::addColumn<QString>("downloadHost");
    QTest::addColumn<bool>("desktopOpens");

    // Rows are built after initTestCase, so the server's port is known; the host column holds the
    // Host header expected on the first download request.
    const QString port = QString::number(m_server->port());
    QTest::newRow("a bare download path is fetched from the page's host")
        << true << "/files/setup.bin" << QStringList{"GET /files/setup.bin HTTP/1.0"} << "127.0.0.1:" + port
        << true;
    // localhost reaches the same server, but the request must name its own host rather than the
    // page's 127.0.0.1.
    QTest::newRow("a full download address is fetched from its own host")
        << true << "http://localhost:" + port + "/files/setup.bin"
        << QStringList{"GET /files/setup.bin HTTP/1.0"} << "localhost:" + port << true;
    QTest::newRow("an HTTP redirection of the download is followed")
        << true << "/redirect/files/setup.bin"
        << QStringList{"GET /redirect/files/setup.bin HTTP/1.0", "GET /files/setup.bin HTTP/1.0"}
        << "127.0.0.1:" + port << true;
    // The check must finish once the whole body is in, without waiting for the server to close.
    QTest::newRow("a server that keeps the connection open after the whole file")
        << true << "/keepopen/files/setup.bin" << QStringList{"GET /keepopen/files/setup.bin HTTP/1.0"}
        << "127.0.0.1:" + port << true;
    // Here the page address carries no port, and the check is expected to connect on httpPort
    // while still sending the port in the Host header.
    QTest::newRow("an address without a port is fetched on HTTPPort")
        << false << "/files/setup.bin" << QStringList{"GET /files/setup.bin HTTP/1.0"} << "127.0.0.1:" + port
        << true;
    // The download itself succeeds; only the final open fails, and the check is expected to report
    // cannotExecute.
    QTest::newRow("a file the desktop cannot open ends in cannotExecute")
        << true << "/files/setup.bin" << QStringList{"GET /files/setup.bin HTTP/1.0"} << "127.0.0.1:" + port
        << false;
}

void WebUpdateTest::wholeCheck()
{
    QFETCH(bool, portInAddress);
    QFETCH(QString, download);
    QFETCH(QStringList, downloadRequests);
    QFETCH(bool, desktopOpens);
    publish(download);
    // Uses a port-less page address and puts the real port into httpPort instead.
    if (!portInAddress) {
        m_check->productInfo.url = QUrl(QStringLiteral("http://127.0.0.1/sovranel/update.htm"));
        m_check->httpPort = m_server->port();
    }
    m_desktopOpens = desktopOpens;
    // The information window will answer OK, so the check goes on to download.
    m_info.answer(true);

    // check() is expected to return true even in the cannotExecute row, because the file was
    // downloaded and kept.
    QVERIFY(m_check->check());

    const QString file = target(QStringLiteral("setup.bin"));
    // The first "download" is the page fetch's progress and the second is the file's.
    QStringList expected{"beforeGetInfo",
                         "download",
                         "afterGetInfo",
                         "updateAvailable 0 3.1.0.7",
                         "beforeShowInfo true true",
                         "afterShowInfo true",
                         "getClientFileName " + file,
                         "beforeDownload " + file,
                         "download",
                         "afterDownload " + file + " ok"};
    if (!desktopOpens)
        expected << "cannotExecute";
    QCOMPARE(m_events, expected);
    // The last progress call must report the full size as both total and received: 307200 and
    // 307200.
    QCOMPARE(m_progress.last(), qMakePair(qint64(m_update.size()), qint64(m_update.size())));
    // Only pairs whose total equals the update size belong to the file download, and their
    // received counts must never go down.
    QList<qint64> downloaded;
    for (const auto& [total, got] : m_progress) {
        if (total == m_update.size())
            downloaded << got;
    }
    QVERIFY(std::is_sorted(downloaded.cbegin(), downloaded.cend()));

    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == m_update);
    // Hidden files are listed too, so no partial or temporary file may remain beside the finished
    // one.
    QCOMPARE(QDir(m_target).entryList(QDir::Files | QDir::Hidden), QStringList{"setup.bin"});
    // The saved file is opened with the page's mxRunParameters.
    QCOMPARE(m_opened, QStringList{file + "|/silent"});
    QCOMPARE(m_check->info().author, QStringLiteral("Equipe Sovranel"));

    // The first request is for the page and must carry no-cache headers; the rest must match the
    // row's download requests in order, redirection hops included.
    const QList<FixtureRequest> requests = m_server->requests(QStringLiteral("TmxWebUpdate"));
    QCOMPARE(requests.size(), 1 + downloadRequests.size());
    QCOMPARE(requests[0].line, QStringLiteral("GET /sovranel/update.htm HTTP/1.0"));
    QCOMPARE(requests[0].header("Cache-Control"), QStringLiteral("no-cache"));
    QCOMPARE(requests[0].header("Pragma"), QStringLiteral("no-cache"));
    for (int i = 0; i < downloadRequests.size(); ++i)
        QCOMPARE(requests[1 + i].line, downloadRequests[i]);
    // requests[1] is the first download request, so this checks the Host header of the download,
    // not of the page.
    QTEST(requests[1].header("Host"), "downloadHost");

    // The window is expected to have been shown with the fixed caption, size, button texts and a
    // ticked box, and to have loaded the page address itself.
    QVERIFY(m_info.seen.shown);
    QCOMPARE(m_info.seen.caption, QStringLiteral("mxWebUpdate"));
    QCOMPARE(m_info.seen.outerSize, QSize(530, 453));
    QCOMPARE(m_info.seen.checkBox, QStringLiteral("Perguntar no futuro."));
    QVERIFY(m_info.seen.ticked);
    QCOMPARE(m_info.seen.ok, QStringLiteral("&OK"));
    QCOMPARE(m_info.seen.cancel, QStringLiteral("&Cancelar"));
    QVERIFY(m_info.seen.okIsDefault);
    QCOMPARE(m_info.seen.page, m_check->productInfo.url);
}

void WebUpdateTest::silentEnds_data()
{
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QStringList>("events");

    // No to the update stops right after updateAvailable, before any window; Cancelar stops right
    // after afterShowInfo.
    QTest::newRow("answering No to the update ends the check")
        << false << QStringList{"beforeGetInfo", "download", "afterGetInfo", "updateAvailable 0 3.1.0.7"};
    QTest::newRow("pressing Cancelar in the information window ends the check")
        << true << QStringList{"beforeGetInfo",
                               "download",
                               "afterGetInfo",
                               "updateAvailable 0 3.1.0.7",
                               "beforeShowInfo true true",
                               "afterShowInfo true"};
}

void WebUpdateTest::silentEnds()
{
    QFETCH(bool, answerYes);
    publish(QStringLiteral("/files/setup.bin"));
    // The same row drives both answers: onUpdateAvailable gets answerYes, while the window always
    // answers Cancelar.
    m_canUpdate = answerYes;
    m_info.answer(false);

    // Neither ending is counted as a success.
    QVERIFY(!m_check->check());

    QTEST(m_events, "events");
    QCOMPARE(m_info.seen.shown, answerYes);
    // Only the page was requested, and nothing was saved or opened.
    QCOMPARE(m_server->requestLines(QStringLiteral("TmxWebUpdate")),
             QStringList{"GET /sovranel/update.htm HTTP/1.0"});
    QVERIFY(QDir(m_target).isEmpty());
    QVERIFY(m_opened.isEmpty());
}

void WebUpdateTest::redirectionPages_data()
{
    QTest::addColumn<QString>("redirection");

    // All three forms must resolve to the same moved.htm: an absolute path, a name relative to the
    // page, and a full address.
    QTest::newRow("a path on the same server") << "/sovranel/moved.htm";
    QTest::newRow("a name beside the page") << "moved.htm";
    QTest::newRow("a full address")
        << QStringLiteral("http://127.0.0.1:%1/sovranel/moved.htm").arg(m_server->port());
}

void WebUpdateTest::redirectionPages()
{
    QFETCH(QString, redirection);
    // The first page publishes the product "Old" at version 9; if the check stopped there, the
    // product checked below would be "Old".
    m_server->serve(QStringLiteral("/sovranel/update.htm"),
                    infoPage({{"mxProduct", "Old"}, {"mxVersion", "9"}, {"mxRedirection", redirection}}));
    m_server->serve(QStringLiteral("/sovranel/moved.htm"),
                    infoPage({{"mxProduct", "Sovranel"}, {"mxVersion", "3.1.0.7"}}));
    // Ending at updateAvailable keeps the case away from the window and the download.
    m_canUpdate = false;

    m_check->check();

    QCOMPARE(m_check->info().productName, QStringLiteral("Sovranel"));
    // The second page's version reaches the update question.
    QCOMPARE(eventsWithoutProgress().last(), QStringLiteral("updateAvailable 0 3.1.0.7"));
    QCOMPARE(m_server->requestLines(QStringLiteral("TmxWebUpdate")),
             (QStringList{"GET /sovranel/update.htm HTTP/1.0", "GET /sovranel/moved.htm HTTP/1.0"}));
}

void WebUpdateTest::existingFileIsOverwrittenWithoutQuestion()
{
    publish(QStringLiteral("/files/setup.bin"));
    const QString file = target(QStringLiteral("setup.bin"));
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the previous update");
    }
    m_info.answer(true);

    QVERIFY(m_check->check());

    QVERIFY(m_events.contains("clientFileExists " + file + " true"));
    // The existing-file event must come directly after the client file name is chosen.
    QCOMPARE(m_events.indexOf("clientFileExists " + file + " true"),
             m_events.indexOf("getClientFileName " + file) + 1);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == m_update);
}

void WebUpdateTest::failedDownloadLeavesTheOldFile_data()
{
    QTest::addColumn<QString>("download");
    QTest::addColumn<bool>("oldFile");
    // Bounds set for the case (-1: the check's own), and the most body bytes the download may
    // take in before it fails (-1: not looked at).
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<qint64>("mostReceived");

    // Each path prefix makes the fixture server misbehave in the way the row name describes;
    // oldFile says whether an earlier setup.bin exists before the check.
    QTest::newRow("no Content-Length") << "/nolength/files/setup.bin" << true << -1LL << -1 << -1LL;
    QTest::newRow("no Content-Length and no earlier file: nothing is left")
        << "/nolength/files/setup.bin" << false << -1LL << -1 << -1LL;
    QTest::newRow("a Content-Length larger than the body")
        << "/longer/files/setup.bin" << true << -1LL << -1 << -1LL;
    QTest::newRow("a Content-Length smaller than the body")
        << "/shorter/files/setup.bin" << true << -1LL << -1 << -1LL;
    QTest::newRow("an error status with a body") << "/404/files/setup.bin" << true << -1LL << -1 << -1LL;
    // This path is not served at all, so there is no earlier file to keep either.
    QTest::newRow("a file the server does not have") << "/files/none.bin" << false << -1LL << -1 << -1LL;
    QTest::newRow("a page without mxDownload") << "" << true << -1LL << -1 << -1LL;
    QTest::newRow("a download that trickles below the least rate")
        << "/trickle/files/setup.bin" << true << -1LL << -1 << -1LL;
    // 10 GiB announced: refused at the head, before a byte is stored.
    QTest::newRow("a Content-Length beyond the cap") << "/huge/files/setup.bin" << true << -1LL << -1 << 0LL;
    // 100 KiB = 102400 of the 307200 bytes may arrive without a length before the cap stops the
    // transfer; with a length the size is known at the head, so nothing may arrive.
    QTest::newRow("a body beyond the cap, without Content-Length")
        << "/nolength/files/setup.bin" << true << 100LL * 1024 << -1 << 100LL * 1024;
    QTest::newRow("a body beyond the cap, with Content-Length")
        << "/files/setup.bin" << true << 100LL * 1024 << -1 << 0LL;
    // A chunked body is expected to be refused before any body byte is counted, whether or not a
    // Content-Length is sent.
    QTest::newRow("a chunked body whose Content-Length counts the framing")
        << "/chunked/files/setup.bin" << true << -1LL << -1 << 0LL;
    QTest::newRow("a chunked body without Content-Length") << "/files/plain.bin" << true << -1LL << -1 << 0LL;
    // 1.3 KB a second passes the least rate, but 4 KiB of it would take 3 s.
    QTest::newRow("a trickle above the least rate, past the whole download's time")
        << "/files/trickle.bin" << true << -1LL << 1000 << -1LL;
}

void WebUpdateTest::failedDownloadLeavesTheOldFile()
{
    QFETCH(QString, download);
    QFETCH(bool, oldFile);
    QFETCH(qint64, cap);
    QFETCH(int, timeoutMs);
    QFETCH(qint64, mostReceived);
    // Two routes used only by the last rows; the third argument selects the fixture server's
    // behaviour for each route.
    m_server->serve(QStringLiteral("/files/trickle.bin"), m_update.left(4096),
                    QStringLiteral("slow 0.05 64"));
    m_server->serve(QStringLiteral("/files/plain.bin"), m_update, QStringLiteral("chunked plain"));
    // -1 leaves the bound as init set it or as the check has it.
    if (cap >= 0)
        m_check->maxDownloadBytes = cap;
    if (timeoutMs >= 0)
        m_check->downloadTimeoutMs = timeoutMs;
    publish(download);
    const QString file = target(QStringLiteral("setup.bin"));
    // The old file exists before the check, so the expected tail also includes clientFileExists.
    if (oldFile) {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the previous update");
    }
    // The most body bytes of the update file itself reported.
    qint64 received = 0;
    bool downloading = false;
    // Wraps the recording callback rather than replacing it, so the event still reaches m_events;
    // the flag keeps the page fetch's progress out of received.
    const auto before = m_check->onBeforeDownload;
    m_check->onBeforeDownload = [&, before](const QString& name) {
        downloading = true;
        before(name);
    };
    const auto progress = m_check->onDownload;
    // The lambdas capture locals by reference, which holds because they run only within the
    // check() call below.
    m_check->onDownload = [&, progress](qint64 total, qint64 got) {
        if (downloading)
            received = std::max(received, got);
        progress(total, got);
    };
    m_info.answer(true);

    // Every row must fail.
    QVERIFY(!m_check->check());

    QStringList tail{"getClientFileName " + file};
    if (oldFile)
        tail << "clientFileExists " + file + " true";
    tail << "beforeDownload " + file << "downloadError"
         << "afterDownload " + file + " failed";
    // mid(5) drops beforeGetInfo, afterGetInfo, updateAvailable, beforeShowInfo and afterShowInfo,
    // leaving the events from the file name on.
    QCOMPARE(eventsWithoutProgress().mid(5), tail);
    QVERIFY(m_opened.isEmpty());
    // A failed transfer leaves only what was there before: the old file, or nothing.
    QCOMPARE(QDir(m_target).entryList(QDir::Files | QDir::Hidden),
             oldFile ? QStringList{"setup.bin"} : QStringList{});
    if (oldFile) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("the previous update"));
    }
    // received is the largest count seen during the file download, compared with the row's limit.
    if (mostReceived >= 0)
        QVERIFY2(received <= mostReceived, qPrintable(QStringLiteral("%1 bytes received").arg(received)));
}

namespace {
// Runs the publisher's tool; its first line of output.
QByteArray signTool(const QStringList& arguments, int* exitCode = nullptr)
{
    // The tool's path comes from a build macro; output is trimmed so the returned key or signature
    // has no line end.
    QProcess tool;
    tool.start(QStringLiteral(SOVRANEL_SIGN_TOOL), arguments);
    // Waits at most 10 s; the exit code is read after that wait.
    tool.waitForFinished(10000);
    if (exitCode)
        *exitCode = tool.exitCode();
    return tool.readAllStandardOutput().trimmed();
}
} // namespace

// keygen prints a public key and keeps the secret key for its owner alone, never over an
// existing one; sign prints a signature.
void WebUpdateTest::signToolMakesKeysAndSignatures()
{
    const QString secret = m_keys.filePath(QStringLiteral("tool.key"));
    // m_keys persists across tests, so any key file from an earlier run is removed and keygen
    // starts clean.
    QFile::remove(secret);
    int code = -1;
    const QByteArray publicKey = signTool({QStringLiteral("keygen"), secret}, &code);
    QCOMPARE(code, 0);
    // The public key is printed as base64 of 32 bytes.
    QCOMPARE(QByteArray::fromBase64(publicKey).size(), 32);
    // The group and other permission bits; none may be set on the secret key file.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFile(secret).permissions() & others, QFileDevice::Permissions());
    // A second keygen on an existing key file must exit with 1 rather than overwrite it.
    signTool({QStringLiteral("keygen"), secret}, &code);
    QCOMPARE(code, 1);
    const QString file = m_keys.filePath(QStringLiteral("tool.bin"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(m_update);
    f.close();
    const QByteArray signature = signTool({QStringLiteral("sign"), secret, file}, &code);
    QCOMPARE(code, 0);
    // A signature is base64 of 64 bytes and must verify against the file and the public key.
    QCOMPARE(QByteArray::fromBase64(signature).size(), 64);
    QVERIFY(webupdate::fileSignatureValid(file, signature, publicKey));
}

// With a key in the build, the download is kept and opened only when the page's signature of
// its exact bytes verifies; anything else fails like a cut transfer, and the old file stays.
void WebUpdateTest::signedDownloads_data()
{
    QTest::addColumn<QString>("signature"); // "good", "other", or the page's text itself
    QTest::addColumn<bool>("kept");
    QTest::newRow("the publisher's signature of the file") << "good" << true;
    QTest::newRow("no signature on the page") << "" << false;
    QTest::newRow("the signature of other bytes") << "other" << false;
    // Text that is not base64 must be refused like a bad signature.
    QTest::newRow("a signature that is no base64") << "não é uma assinatura" << false;
    // Valid base64 whose decoded length is not that of a signature.
    QTest::newRow("a signature of the wrong length") << "c2hvcnQ=" << false;
}

void WebUpdateTest::signedDownloads()
{
    QFETCH(QString, signature);
    QFETCH(bool, kept);
    const QString secret = m_keys.filePath(QStringLiteral("publisher.key"));
    // keygen refuses an existing key file and m_keys persists across rows, so the public key is
    // generated by the first row and kept for the rest.
    static QByteArray publicKey;
    if (publicKey.isEmpty())
        publicKey = signTool({QStringLiteral("keygen"), secret});
    QVERIFY(!publicKey.isEmpty());
    const QString signedFile = m_keys.filePath(QStringLiteral("signed.bin"));
    QFile f(signedFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // For "other" the signed bytes differ from the served file, so the signature is genuine but
    // does not match the download.
    f.write(signature == QLatin1String("other") ? QByteArray("another installer") : m_update);
    f.close();
    // Only these two rows replace the row text with a real signature; the other rows put their
    // text on the page as it is.
    if (signature == QLatin1String("good") || signature == QLatin1String("other"))
        signature = QString::fromLatin1(signTool({QStringLiteral("sign"), secret, signedFile}));

    m_server->serve(QStringLiteral("/sovranel/update.htm"), infoPage({{"mxProduct", "Sovranel"},
                                                                      {"mxVersion", "3.1.0.7"},
                                                                      {"mxDownload", "/files/setup.bin"},
                                                                      {"mxClientSideName", "setup.bin"},
                                                                      {"mxSignature", signature}}));
    // The old file must survive every rejected signature unchanged.
    QFile old(target(QStringLiteral("setup.bin")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the previous update");
    old.close();
    // Setting the public key is what makes the check demand a valid signature.
    m_check->publicKey = publicKey;
    m_info.answer(true);

    QCOMPARE(m_check->check(), kept);

    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), kept ? m_update : QByteArray("the previous update"));
    QCOMPARE(m_opened.size(), kept ? 1 : 0);
    // A rejected signature must be reported as a Signature failure, not as a plain transfer error.
    QCOMPARE(m_check->failure(), kept ? UpdateCheck::Failure::None : UpdateCheck::Failure::Signature);
    // Hidden files are listed too, so no rejected download may remain beside the old file.
    QCOMPARE(QDir(m_target).entryList(QDir::Files | QDir::Hidden), QStringList{"setup.bin"});
}

// A server that sends a byte now and then is never silent for long, yet must not hold the check.
void WebUpdateTest::informationPageHasATotalBound()
{
    // The "trickle" behaviour keeps sending bytes, so the 10 s idle bound of init never trips.
    m_server->serve(QStringLiteral("/sovranel/update.htm"),
                    infoPage({{"mxProduct", "Sovranel"}, {"mxVersion", "5"}}), QStringLiteral("trickle"));
    // Total bound for the information page, well below the idle bound.
    m_check->infoTimeoutMs = 1500;

    QVERIFY(!m_check->check());

    // The expected events show downloadError both before and after afterGetInfo when the page
    // cannot be read.
    QCOMPARE(m_events, (QStringList{"beforeGetInfo", "downloadError", "afterGetInfo", "downloadError"}));
}

// The user name and password go to the information page's own server alone: not to another
// server a redirection leads to, nor to one the page names for the download.
void WebUpdateTest::credentialsStayWithThePagesServer()
{
    // localhost reaches the same server under another host name, so it counts as another server.
    const QString elsewhere = QStringLiteral("http://localhost:%1").arg(m_server->port());
    // The page address answers only with a redirection to the other host name.
    m_server->serve(QStringLiteral("/sovranel/update.htm"), {},
                    QStringLiteral("redirect ") + elsewhere + QStringLiteral("/sovranel/real.htm"));
    m_server->serve(QStringLiteral("/sovranel/real.htm"),
                    infoPage({{"mxProduct", "Sovranel"},
                              {"mxVersion", "3.1.0.7"},
                              {"mxDownload", elsewhere + QStringLiteral("/files/setup.bin")},
                              {"mxClientSideName", "setup.bin"}}));
    m_check->userName = QStringLiteral("ana");
    m_check->password = QStringLiteral("segredo");
    m_info.answer(true);

    QVERIFY(m_check->check());

    const QList<FixtureRequest> requests = m_server->requests(QStringLiteral("TmxWebUpdate"));
    // Three requests: the page, the redirected page and the download.
    QCOMPARE(requests.size(), 3);
    // Basic authorization is base64 of "user:password", sent only on the first request.
    QCOMPARE(requests[0].header("Authorization"),
             QStringLiteral("Basic ") + QByteArray("ana:segredo").toBase64());
    QCOMPARE(requests[1].line, QStringLiteral("GET /sovranel/real.htm HTTP/1.0"));
    QCOMPARE(requests[1].header("Authorization"), QString());
    QCOMPARE(requests[2].line, QStringLiteral("GET /files/setup.bin HTTP/1.0"));
    QCOMPARE(requests[2].header("Authorization"), QString());
}

void WebUpdateTest::failedInformationPage_data()
{
    QTest::addColumn<QVariantMap>("pages");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("pageRequests");

    // The events of a page that could not be fetched.
    const QStringList failed{"beforeGetInfo", "downloadError", "afterGetInfo", "downloadError"};
    const QString page = QStringLiteral("/sovranel/update.htm");
    const auto redirect = [](const QString& to) {
        return infoPage({{"mxProduct", "Sovranel"}, {"mxVersion", "5"}, {"mxRedirection", to}});
    };

    // No server behind the address, so the fixture server sees no request.
    QTest::newRow("the server is unreachable") << QVariantMap{} << false << failed << 0;
    // An empty map serves nothing, so the single request finds no page.
    QTest::newRow("the page is missing") << QVariantMap{} << true << failed << 1;
    QTest::newRow("the page is empty") << QVariantMap{{page, QByteArray()}} << true << failed << 1;
    // A page that arrives but lacks a tag gives afterGetInfo followed by a single downloadError.
    QTest::newRow("the page has no mxProduct")
        << QVariantMap{{page, infoPage({{"mxVersion", "3.1.0.7"}})}} << true
        << QStringList{"beforeGetInfo", "afterGetInfo", "downloadError"} << 1;
    QTest::newRow("the page has no mxVersion")
        << QVariantMap{{page, infoPage({{"mxProduct", "Sovranel"}})}} << true
        << QStringList{"beforeGetInfo", "afterGetInfo", "downloadError"} << 1;
    // Version 0.9 against our 0 compares only 0 with 0, so it is not newer.
    QTest::newRow("the published version 0.9 is not newer")
        << QVariantMap{{page, infoPage({{"mxProduct", "Sovranel"}, {"mxVersion", "0.9"}})}} << true
        << QStringList{"beforeGetInfo", "afterGetInfo", "noUpdateFound"} << 1;
    // A loop of two pages must stop after each has been requested once.
    QTest::newRow("redirection pages that point at each other")
        << QVariantMap{{page, redirect("/sovranel/b.htm")},
                       {"/sovranel/b.htm", redirect("/sovranel/update.htm")}}
        << true << failed << 2;
    // The map holds the page plus p1 to p11, each pointing one further; p12 is never served. The
    // check is expected to give up after ten requests.
    QVariantMap chain{{page, redirect("/p1.htm")}};
    for (int i = 1; i < 12; ++i)
        chain.insert(QStringLiteral("/p%1.htm").arg(i), redirect(QStringLiteral("/p%1.htm").arg(i + 1)));
    QTest::newRow("a chain of more than ten redirection pages") << chain << true << failed << 10;
    // Padding by kMaxInfoPageBytes spaces makes the page exceed the limit whatever the size of its
    // tags.
    QTest::newRow("a page larger than 1 MiB")
        << QVariantMap{{page, infoPage({{"mxProduct", "Sovranel"}, {"mxVersion", "5"}}) +
                                  QByteArray(webupdate::kMaxInfoPageBytes, ' ')}}
        << true << failed << 1;
}

void WebUpdateTest::failedInformationPage()
{
    QFETCH(QVariantMap, pages);
    QFETCH(bool, reachable);
    // Each key is a path and each value the page body served there.
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        m_server->serve(it.key(), it.value().toByteArray());
    if (!reachable) {
        // gone lives only within this block, so its port is closed again before the check connects
        // to it.
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        m_check->productInfo.url =
            QUrl(QStringLiteral("http://127.0.0.1:%1/update.htm").arg(gone.serverPort()));
    }

    // Every row must fail.
    QVERIFY(!m_check->check());

    QTEST(eventsWithoutProgress(), "events");
    QTEST(int(m_server->requests(QStringLiteral("TmxWebUpdate")).size()), "pageRequests");
}

void WebUpdateTest::unsafeClientNameIsRefused_data()
{
    QTest::addColumn<QString>("name");

    // Each name would leave the target folder, be empty, or match a refused name.
    QTest::newRow("a name climbing out of the folder") << "../evil.bin";
    QTest::newRow("a name climbing out with backslashes") << "..\\evil.bin";
    QTest::newRow("a name with a folder part") << "sub/evil.bin";
    QTest::newRow("an absolute path") << "/tmp/evil.bin";
    QTest::newRow("the parent folder itself") << "..";
    QTest::newRow("no name at all") << "";
    QTest::newRow("the résumé program") << "Sovranel";
    // Refused names are expected to match in any letter case and with any extension or a trailing
    // dot.
    QTest::newRow("the résumé program in capitals with an extension") << "SOVRANEL.EXE";
    QTest::newRow("the updater with another extension") << "update.sh";
    QTest::newRow("the updater with a trailing dot") << "Update.";
    QTest::newRow("a file installed beside them, in other letter case") << "Qt.Conf";
}

void WebUpdateTest::unsafeClientNameIsRefused()
{
    QFETCH(QString, name);
    publish(QStringLiteral("/files/setup.bin"), name);
    m_info.answer(true);

    QVERIFY(!m_check->check());

    // mid(3) skips beforeGetInfo, afterGetInfo and updateAvailable; the name is refused after the
    // window closes and before any download request.
    QCOMPARE(eventsWithoutProgress().mid(3),
             (QStringList{"beforeShowInfo true true", "afterShowInfo true", "downloadError"}));
    QCOMPARE(m_server->requests(QStringLiteral("TmxWebUpdate")).size(), 1);
    QVERIFY(QDir(m_target).isEmpty());
    // Nothing may be written outside the target folder either.
    QCOMPARE(QDir(m_work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"target"});
}

// Names that only resemble the installation's files are ordinary downloads.
void WebUpdateTest::namesLikeTheProgramsAreNotRefused()
{
    // The same list init gives the check.
    const QStringList refused{QStringLiteral("Sovranel"), QStringLiteral("update"),
                              QStringLiteral("qt.conf")};
    // These names only start or end like a refused name and must pass, so matching is on the whole
    // name apart from its extension.
    for (const char* name :
         {"Sovranel-3.2.0.0.run", "setup.bin", "update-3.2.exe", "qt.conf.txt", "myupdate"})
        QVERIFY2(!UpdateCheck::isRefusedName(QString::fromLatin1(name), refused), name);
}

void WebUpdateTest::missingTargetFolderMeansTheTemporaryFolder()
{
    publish(QStringLiteral("/files/setup.bin"));
    const QString temporary = m_work.filePath(QStringLiteral("tmp"));
    QDir().mkpath(temporary);
    // The old value is saved so it can be put back; on Unix, QDir::tempPath follows TMPDIR.
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporary.toUtf8());
    // A folder that does not exist, so the check must fall back to the temporary folder.
    m_check->targetFolder = m_work.filePath(QStringLiteral("no such folder/"));
    m_info.answer(true);

    const bool downloaded = m_check->check();
    // Restored before any assertion, so a failing QVERIFY cannot leave the environment changed for
    // later tests.
    qputenv("TMPDIR", oldTemp);

    QVERIFY(downloaded);
    QVERIFY(QFileInfo(QDir(temporary).filePath(QStringLiteral("setup.bin"))).size() == m_update.size());
    // The file is opened from the temporary folder with the page's parameters.
    QCOMPARE(m_opened,
             QStringList{QDir::toNativeSeparators(QDir(temporary).filePath("setup.bin")) + "|/silent"});
}

void WebUpdateTest::checkWhileRunningIsIgnored()
{
    // Version 0 equals ours, so the check ends with noUpdateFound after the page fetch.
    m_server->serve(QStringLiteral("/sovranel/update.htm"),
                    infoPage({{"mxProduct", "Sovranel"}, {"mxVersion", "0"}}));
    QList<bool> again;
    // Replaces the recording callback, so no "download" events appear, and calls check() again
    // from inside the running check.
    m_check->onDownload = [&](qint64, qint64) { again.append(m_check->check()); };

    m_check->check();

    // Progress must have been reported at least once, and every nested call must have been
    // refused.
    QVERIFY(!again.isEmpty());
    QVERIFY(!again.contains(true));
    QCOMPARE(m_events, (QStringList{"beforeGetInfo", "afterGetInfo", "noUpdateFound"}));
    // The nested calls must not have sent any request.
    QCOMPARE(m_server->requests(QStringLiteral("TmxWebUpdate")).size(), 1);
}

void WebUpdateTest::infoWindowKeepsItsButtonsCentred_data()
{
    QTest::addColumn<int>("width");
    // The buttons stay centred at the window's own width and when it is made wider or narrower.
    QTest::newRow("at its own size") << 530;
    QTest::newRow("made wider") << 900;
    QTest::newRow("made narrower") << 300;
}

// A page whose markup passes the page view's bounds (tables eight deep; sixteen once held the
// layout for seconds) is not laid out: the window says so, and its buttons still answer.
void WebUpdateTest::infoWindowSaysWhenItCannotShowThePage()
{
    // Tables nested eight deep around a short text.
    m_server->serve(QStringLiteral("/sovranel/update.htm"), QByteArray("<table><tr><td>").repeated(8) +
                                                                "Sovranel 3.2" +
                                                                QByteArray("</td></tr></table>").repeated(8));
    // Built directly with default captions, without a check.
    webupdate::InfoWindow window{webupdate::InfoCaptions{}};
    // The spy records pageLoaded's bool argument, which is expected to be false here.
    QSignalSpy loaded(window.browser, &net::WebView::pageLoaded);
    window.show();
    window.navigate(m_server->url(QStringLiteral("/sovranel/update.htm")));
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.at(0).at(0).toBool(), false);
    QCOMPARE(window.browser->toPlainText(),
             QStringLiteral("Não foi possível mostrar a página de informações desta atualização."));
    // The Cancel button must still close the window as rejected.
    window.cancelButton->click();
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

void WebUpdateTest::infoWindowKeepsItsButtonsCentred()
{
    QFETCH(int, width);
    webupdate::InfoWindow window{webupdate::InfoCaptions{}};
    window.show();
    // Height 400 is below the window's own 453.
    window.resize(width, 400);
    // Lets the layout apply the new size before the geometries are read.
    QCoreApplication::processEvents();

    const QRect ok = window.okButton->geometry();
    const QRect cancel = window.cancelButton->geometry();
    // QRect::right() is left + width - 1, so this is the pixel gap between the buttons, which must
    // be 3.
    QCOMPARE(cancel.left() - ok.right() - 1, 3);
    QCOMPARE(ok.top(), cancel.top());
    // The midpoint of the button pair must lie within 1 px of the window's centre: 450 for the
    // 900-wide row.
    QVERIFY(qAbs((ok.left() + cancel.right()) / 2 - window.width() / 2) <= 1);
    // The page view must end above the check box, and the check box above the buttons.
    QVERIFY(window.browser->geometry().bottom() < window.checkBox->geometry().top());
    QVERIFY(window.checkBox->geometry().bottom() < ok.top());
}

// Creates the application object that the widget tests need; the moc include is required because
// Q_OBJECT is declared in this source file.
QTEST_MAIN(WebUpdateTest)
#include "tst_webupdate.moc"
