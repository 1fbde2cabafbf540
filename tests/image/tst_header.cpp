// The picture header reader: the kind and size of each kind of picture, a JPEG's scans counted
// as a decoder meets them, and the bounds on what decoding may cost.
#include "image/PictureHeader.h"

#include "PictureFixtures.h"

#include <QTest>
#include <QtEndian>

using image::Header;
using image::Kind;

namespace {

// Encodes through the shared fixture helper, in baseline or progressive form.
QByteArray jpeg(const QImage& image, bool progressive = false)
{
    return fixture::encoded(image, "jpeg", progressive);
}

// Puts `bytes` right after the JPEG's start of image.
QByteArray afterSoi(QByteArray jpeg, const QByteArray& bytes) { return jpeg.insert(2, bytes); }

// A JPEG whose frame claims another size than its scans hold.
QByteArray claiming(QByteArray jpeg, int width, int height)
{
    // Finds the first baseline (C0) or progressive (C2) frame marker. The bound keeps the writes
    // at i+5 to i+8 inside the array. If no frame is found, the bytes are returned unchanged.
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i)
        if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) == 0xC0 || uchar(jpeg[i + 1]) == 0xC2)) {
            // The frame stores its height at offset 5 and its width at offset 7 from the marker,
            // both big-endian. Only the first frame found is changed.
            qToBigEndian(quint16(height), jpeg.data() + i + 5);
            qToBigEndian(quint16(width), jpeg.data() + i + 7);
            break;
        }
    return jpeg;
}

// Two little-endian bytes, as GIF and WebP store their sizes.
QByteArray le16(int v)
{
    char b[2];
    qToLittleEndian(quint16(v), b);
    return QByteArray(b, 2);
}

// Builds a RIFF container with its RIFF and chunk lengths left at zero. The rows expect sizes
// anyway, so the reader reads the chunk's fields without relying on those lengths. Sixteen zero
// bytes of padding follow the data.
QByteArray webp(const QByteArray& chunk, const QByteArray& data)
{
    QByteArray d = data + QByteArray(16, '\0');
    return "RIFF" + QByteArray(4, '\0') + "WEBP" + chunk + QByteArray(4, '\0') + d;
}

} // namespace

// Lets the Kind column hold image::Kind values.
Q_DECLARE_METATYPE(image::Kind)

class HeaderTest : public QObject {
    Q_OBJECT
  private slots:
    void tellsWhatAPictureIs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("passes");
        const QImage photo = fixture::detailedImage(40, 30);
        const QByteArray baseline = jpeg(photo);
        const QByteArray progressive = jpeg(photo, true);
        // Checks the fixture's precondition that its scan data holds stuffed FF 00 pairs, which
        // the reader must not take for markers.
        QVERIFY(baseline.indexOf(QByteArray("\xFF\x00", 2)) > 0); // its data holds stuffed bytes

        // The pass counts are the number of scans a decoder meets. Qt's encoder writes one for
        // baseline, ten for this colour progressive picture and six for grey.
        QTest::newRow("a baseline JPEG") << baseline << Kind::Jpeg << QSize(40, 30) << 1;
        QTest::newRow("a progressive colour JPEG") << progressive << Kind::Jpeg << QSize(40, 30) << 10;
        QTest::newRow("a progressive grey JPEG")
            << jpeg(photo.convertToFormat(QImage::Format_Grayscale8), true) << Kind::Jpeg << QSize(40, 30)
            << 6;
        // 200 empty scans give 210 passes, so the fixture adds 10 scans of its own. The same +10
        // turns 54 into 64 below.
        QTest::newRow("a progressive JPEG with 200 empty scans")
            << fixture::jpegWithEmptyScans(200) << Kind::Jpeg << QSize(64, 64) << 210;
        // A comment segment of length 6 whose four payload bytes are FF DA 00 08. The reader must
        // skip the segment by its length and not count the start of scan it holds.
        QTest::newRow("a comment that holds a start of scan")
            << afterSoi(baseline, QByteArray("\xFF\xFE\x00\x06\xFF\xDA\x00\x08", 8)) << Kind::Jpeg
            << QSize(40, 30) << 1;
        // Stray text, a stuffed FF 00 and an FF FF fill pair come before the real marker, and the
        // count must stay at one.
        QTest::newRow("stray and fill bytes before a marker")
            << afterSoi(baseline, QByteArray("xyz\xFF\x00\xFF\xFF", 7)) << Kind::Jpeg << QSize(40, 30) << 1;
        // Twenty bytes past the first start of scan, beyond its header, so the insertion lands in
        // entropy-coded data.
        const qsizetype data = baseline.indexOf(QByteArray("\xFF\xDA", 2)) + 20;
        // Restart markers and a fill byte inside scan data must not be counted as scans.
        QTest::newRow("restart markers in a scan's data")
            << QByteArray(baseline).insert(data, QByteArray("\xFF\xD0\xFF\xFF\xD1", 5)) << Kind::Jpeg
            << QSize(40, 30) << 1;
        // A minimal scan header: length 8, one component, with no data after it.
        const QByteArray emptyScan("\xFF\xDA\x00\x08\x01\x01\x00\x00\x00\x00", 10);
        // Inserts just before the final two bytes, the end-of-image marker, so the extra bytes
        // still come within the picture.
        auto beforeEnd = [](QByteArray jpeg, const QByteArray& bytes) {
            return jpeg.insert(jpeg.size() - 2, bytes);
        };
        // A comment length of 0 is below the two bytes the length field itself takes. The scan
        // after it must still be counted, making 11.
        QTest::newRow("a comment whose length is 0, then a scan")
            << beforeEnd(progressive, QByteArray("\xFF\xFE\x00\x00", 4) + emptyScan) << Kind::Jpeg
            << QSize(40, 30) << 11;
        // After a marker code that carries no length, the scan that follows must still be counted,
        // making 11.
        QTest::newRow("a code that has no length, then a scan")
            << beforeEnd(progressive, QByteArray("\xFF\x05\x00\x40", 4) + emptyScan) << Kind::Jpeg
            << QSize(40, 30) << 11;
        // Counting stops at the first end of image, so the doubled file reports 10 passes, not 20.
        QTest::newRow("a second picture after the end of the first")
            << progressive + progressive << Kind::Jpeg << QSize(40, 30) << 10;
        // Finds the offset of the fourth start-of-scan marker.
        qsizetype fourth = -1;
        for (int i = 0; i < 4; ++i)
            fourth = progressive.indexOf(QByteArray("\xFF\xDA", 2), fourth + 1);
        // Cut five bytes into the fourth scan: marker, length and component count. The scan is
        // counted once its marker is met, so the count is 4.
        QTest::newRow("a progressive JPEG cut inside its fourth scan's header")
            << progressive.left(fourth + 5) << Kind::Jpeg << QSize(40, 30) << 4;
        // A frame length of 0x7FFF runs past the 11 bytes given, so neither a size nor any pass is
        // reported.
        QTest::newRow("a JPEG whose length runs past its end")
            << QByteArray("\xFF\xD8\xFF\xC0\x7F\xFF\x08\x00\x1E\x00\x28", 11) << Kind::Jpeg << QSize() << 0;
        // A frame of height 0 gives no valid size, yet its one scan is still counted.
        QTest::newRow("a JPEG frame of no height") << claiming(baseline, 40, 0) << Kind::Jpeg << QSize() << 1;

        QTest::newRow("a PNG") << fixture::encoded(photo, "png") << Kind::Png << QSize(40, 30) << 1;
        QTest::newRow("a bitmap") << fixture::encoded(photo, "bmp") << Kind::Bmp << QSize(40, 30) << 1;
        QByteArray topDown = fixture::encoded(photo, "bmp");
        // Offset 22 is the bitmap's height field; a negative height marks rows stored top down.
        // The reported height must still be 30.
        qToLittleEndian(qint32(-30), topDown.data() + 22);
        QTest::newRow("a bitmap stored top down") << topDown << Kind::Bmp << QSize(40, 30) << 1;
        // "GIF89a" followed by the logical screen width and height, little-endian.
        QTest::newRow("a GIF") << QByteArray("GIF89a") + le16(300) + le16(200) + QByteArray(8, '\0')
                               << Kind::Gif << QSize(300, 200) << 1;
        // A three-byte frame tag and the VP8 start code, then width and height as 16-bit
        // little-endian values.
        QTest::newRow("a lossy WebP")
            << webp("VP8 ", QByteArray("\x00\x00\x00\x9D\x01\x2A", 6) + le16(640) + le16(480)) << Kind::WebP
            << QSize(640, 480) << 1;
        // VP8L packs width−1 into 14 bits and height−1 into the next 14: 319 | (239 << 14).
        const quint32 lossless = (320 - 1) | ((240 - 1) << 14);
        char bits[4];
        qToLittleEndian(lossless, bits);
        QTest::newRow("a lossless WebP")
            << webp("VP8L", "\x2F" + QByteArray(bits, 4)) << Kind::WebP << QSize(320, 240) << 1;
        // After four flag bytes, VP8X stores the canvas width−1 and height−1 as 24-bit values. FF
        // 3F 00 is 16383, so the size is 16384 × 16384.
        QTest::newRow("an animated WebP's canvas")
            << webp("VP8X", QByteArray(4, '\0') + QByteArray("\xFF\x3F\x00\xFF\x3F\x00", 6)) << Kind::WebP
            << QSize(16384, 16384) << 1;
        // A PDF header is no known picture: Unknown, no size and no passes.
        QTest::newRow("no picture at all") << QByteArray("%PDF-1.4") << Kind::Unknown << QSize() << 0;
    }
    void tellsWhatAPictureIs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Kind, kind);
        QFETCH(QSize, size);
        QFETCH(int, passes);
        // One call yields the kind, the size and the scan count together.
        const Header h = image::readHeader(bytes);
        QCOMPARE(h.kind, kind);
        QCOMPARE(h.size, size);
        QCOMPARE(h.passes, passes);
    }

    // A camera photo passes whatever its size within the callers' bounds; a picture that makes
    // the decoder walk it more often than any encoder would is refused.
    void theCostOfDecodingIsBounded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("bounded");
        QTest::newRow("a progressive JPEG") << jpeg(fixture::detailedImage(64, 64), true) << true;
        // With the fixture's 10 extra scans, 54 empty scans make 64, which passes, and 55 make 65,
        // which is refused.
        QTest::newRow("64 scans") << fixture::jpegWithEmptyScans(54) << true;
        QTest::newRow("65 scans") << fixture::jpegWithEmptyScans(55) << false;
        QTest::newRow("27,000 scans, as a 270 KB file holds") << fixture::jpegWithEmptyScans(27000) << false;
        const QByteArray big = jpeg(fixture::detailedImage(16, 16), true);
        // Claims 10000 × 5000, 50 megapixels, over a 16×16 progressive picture. Ten scans at that
        // size pass, while 21 (11 empty plus 10) are refused below, so the bound allows fewer
        // scans for a larger picture.
        QTest::newRow("a 50-megapixel photo in 10 scans") << claiming(big, 10000, 5000) << true;
        QTest::newRow("a 50-megapixel photo in 21 scans")
            << claiming(QByteArray(fixture::jpegWithEmptyScans(11, 16)), 10000, 5000) << false;
        // A PNG, and bytes that are no picture at all, both count as bounded.
        QTest::newRow("a PNG") << fixture::encoded(fixture::detailedImage(64, 64), "png") << true;
        QTest::newRow("no picture at all") << QByteArray("GIF") << true;
    }
    void theCostOfDecodingIsBounded()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, bounded);
        QCOMPARE(image::decodingCostBounded(image::readHeader(bytes)), bounded);
    }
};

QTEST_GUILESS_MAIN(HeaderTest)
#include "tst_header.moc"
