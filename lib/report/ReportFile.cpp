/*
 * Encodes prepared pages into a binary, little-endian report file and decodes them back. Both
 * sides check the same limits, so the writer refuses anything the reader would reject. A file
 * holds a fixed magic, a version, a CRC-32 of its content (from kFirstChecksummedVersion on), the
 * page size, the title, the pictures, and then each page's items, each led by its tag. Writer
 * builds the bytes in memory and Reader walks them, throwing ReportFileError on any value out of
 * range, on any count the remaining bytes cannot hold, and on any byte left over. Pictures are
 * checked from their headers while reading and are decoded only after the whole file has passed;
 * saveReportFile and loadReportFile connect all this to the file on disk.
 */
#include "report/ReportFile.h"

#include "core/SafeFile.h"
#include "image/PictureHeader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>

#include <zlib.h>

#include <cmath>
#include <cstring>

namespace report {
namespace {

using namespace reportfile;

// Every file opens with these eight bytes, before the version.
constexpr char kMagic[8] = {'S', 'O', 'V', 'R', 'Q', 'R', 'P', '\x1a'};

// Stored as one byte before each picture's bytes; None keeps a picture's place in the list, with
// no bytes.
enum class PictureCode : std::uint8_t { None = 0, Jpeg = 1, Png = 2 };

// The fewest bytes each kind of record can take in a file, for checking a count against what
// is left before anything is allocated for it.
constexpr qint64 kRectBytes = 4 * 8;
// The smallest item is an image: 1 tag byte + 32 bytes of rectangle + a 4-byte index = 37 bytes. A
// count of 1000 items therefore needs at least 37 000 bytes left.
constexpr qint64 kMinItemBytes = 1 + kRectBytes + 4; // an image item: kind, rectangle, index
// A page is at least its 4-byte item count.
constexpr qint64 kMinPageBytes = 4;
// A picture is at least its code byte and its 4-byte length.
constexpr qint64 kMinPictureBytes = 1 + 4;

QString shown(const QString& fileName) { return QDir::toNativeSeparators(fileName); }

[[noreturn]] void fail(const QString& message) { throw ReportFileError(message.toUtf8().toStdString()); }

QString damagedMessage(const QString& fileName)
{
    return QStringLiteral("O arquivo \"%1\" está danificado ou incompleto e não pode ser aberto.")
        .arg(shown(fileName));
}

QString notOursMessage(const QString& fileName)
{
    return QStringLiteral("O arquivo \"%1\" não é um currículo salvo pelo Sovranel.").arg(shown(fileName));
}

// Rejects NaN, infinities and any value whose magnitude is above limit; -limit itself is accepted.
bool finiteWithin(double v, double limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

// Every code other than Jpeg is named PNG, None included; the callers pass None only on paths
// where the name is not used.
QByteArray formatName(PictureCode code) { return code == PictureCode::Jpeg ? "JPEG" : "PNG"; }

// ---- writing ----

class Writer {
  public:
    // The file name is kept only for unwritable's message; every byte goes into m_out until take.
    explicit Writer(const QString& fileName) : m_fileName(fileName) {}

    void bytes(const char* data, qint64 n) { m_out.append(data, n); }
    void u8(std::uint8_t v) { m_out.append(char(v)); }
    void u16(std::uint16_t v)
    {
        char b[2];
        qToLittleEndian(v, b);
        bytes(b, 2);
    }
    void u32(std::uint32_t v)
    {
        char b[4];
        qToLittleEndian(v, b);
        bytes(b, 4);
    }
    void i32(std::int32_t v) { u32(std::uint32_t(v)); }
    // A double is written as its IEEE bits, little-endian, after the same finiteWithin test the
    // reader applies, so every stored number reads back.
    void f64(double v, double limit = kMaxCoordinate)
    {
        if (!finiteWithin(v, limit))
            unwritable();
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        char b[8];
        qToLittleEndian(bits, b);
        bytes(b, 8);
    }
    // Counts are written as 32 bits, after the same cap the reader will apply to that record.
    void count(std::size_t n, std::uint32_t cap)
    {
        if (n > cap)
            unwritable();
        u32(std::uint32_t(n));
    }
    void string(const QString& s)
    {
        const QByteArray utf8 = s.toUtf8();
        // The cap is on UTF-8 bytes, not characters: "ã" takes two bytes, so a text of such
        // letters reaches the cap at half the character count.
        count(std::size_t(utf8.size()), kMaxStringBytes);
        bytes(utf8.constData(), utf8.size());
    }
    void colour(const QColor& c)
    {
        // A validity byte comes first, then four 16-bit channels. An invalid colour stores zeros,
        // and that first byte turns it back into an invalid QColor on reading.
        u8(c.isValid() ? 1 : 0);
        const QRgba64 v = c.isValid() ? c.rgba64() : QRgba64();
        u16(v.red());
        u16(v.green());
        u16(v.blue());
        u16(v.alpha());
    }
    void rect(const QRectF& r)
    {
        f64(r.x());
        f64(r.y());
        f64(r.width());
        f64(r.height());
    }

    // Pages that the reader would refuse are not written at all: a file we cannot read back
    // would lose the résumé as surely as no file.
    [[noreturn]] void unwritable() const
    {
        fail(QStringLiteral(
                 "Não foi possível salvar o arquivo \"%1\": o currículo tem conteúdo além dos limites do "
                 "formato de arquivo.")
                 .arg(shown(m_fileName)));
    }

    // Moves the buffer out, so the Writer is left empty.
    QByteArray take() { return std::move(m_out); }

  private:
    QString m_fileName;
    QByteArray m_out;
};

// A picture as it is stored: JPEG and PNG bytes as they are when the reader will take them,
// anything else (or too large for the reader) re-encoded as PNG, halved until it fits.
std::pair<PictureCode, QByteArray> storable(const Picture& picture)
{
    // Case is ignored and JPG counts as JPEG, so a format of "jpg" keeps its bytes as JPEG.
    QByteArray format = picture.format.toUpper();
    if (format == "JPG")
        format = "JPEG";
    const PictureCode code = format == "JPEG"  ? PictureCode::Jpeg
                             : format == "PNG" ? PictureCode::Png
                                               : PictureCode::None;
    // The original bytes are kept only when their header passes acceptableSize, the same test
    // readPicture applies.
    if (code != PictureCode::None && !picture.encoded.isEmpty() &&
        acceptableSize(picture.encoded, formatName(code)).isValid())
        return {code, picture.encoded};
    QImage image = picture.image;
    // With no decoded image, the encoded bytes are decoded in whatever format they are; if that
    // fails too, the slot is stored empty.
    if (image.isNull() && !picture.encoded.isEmpty())
        image = QImage::fromData(picture.encoded);
    if (image.isNull())
        return {PictureCode::None, {}};
    for (;;) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        // Each round writes PNG and tests it against the reader's limits. A 4000 × 3000 picture
        // that fails becomes 2000 × 1500, then 1000 × 750, until a size passes or it is down to 1
        // × 1.
        if (writer.write(image) && pictureSizeAcceptable(png.size(), image.width(), image.height()))
            return {PictureCode::Png, png};
        if (image.width() <= 1 && image.height() <= 1)
            return {PictureCode::None, {}};
        // Each side is halved but never below 1, so a 1000 × 1 strip shrinks to 500 × 1, and the
        // loop gives up at 1 × 1.
        image = image.scaled(std::max(1, image.width() / 2), std::max(1, image.height() / 2),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
}

// Writes the tag, then the fields in the order readItem reads them. Each check here matches one
// there, so a value the reader would call damaged stops the save instead.
void writeItem(Writer& w, const Item& item, std::size_t pictureCount)
{
    w.u8(std::uint8_t(itemTag(item)));
    if (const auto* t = std::get_if<TextItem>(&item)) {
        w.rect(t->rect);
        w.string(t->text);
        w.string(t->font.family);
        // !(x > 0) also catches NaN, which x <= 0 would let through.
        if (!(t->font.pointSize > 0))
            w.unwritable();
        w.f64(t->font.pointSize, kMaxPointSize);
        // Bold, italic and underline are packed into bits 1, 2 and 4; the reader refuses any byte
        // above 7.
        w.u8(std::uint8_t((t->font.bold ? 1 : 0) | (t->font.italic ? 2 : 0) | (t->font.underline ? 4 : 0)));
        w.colour(t->colour);
        w.i32(t->flags);
    } else if (const auto* l = std::get_if<LineItem>(&item)) {
        w.f64(l->line.x1());
        w.f64(l->line.y1());
        w.f64(l->line.x2());
        w.f64(l->line.y2());
        w.colour(l->colour);
        if (l->width < 0)
            w.unwritable();
        w.f64(l->width, kMaxPenWidth);
        // Only pen styles from NoPen to DashDotDotLine are written; the reader refuses any style
        // byte above DashDotDotLine.
        if (int(l->style) < int(Qt::NoPen) || int(l->style) > int(Qt::DashDotDotLine))
            w.unwritable();
        w.u8(std::uint8_t(l->style));
    } else if (const auto* f = std::get_if<FrameItem>(&item)) {
        w.rect(f->rect);
        w.colour(f->colour);
        if (f->width < 0)
            w.unwritable();
        w.f64(f->width, kMaxPenWidth);
    } else if (const auto* i = std::get_if<ImageItem>(&item)) {
        w.rect(i->rect);
        // -1 is an image with no picture; any other index must name one of the pictures already
        // written.
        if (i->picture < -1 || (i->picture >= 0 && std::size_t(i->picture) >= pictureCount))
            w.unwritable();
        w.i32(i->picture);
    }
}

// ---- reading ----

class Reader {
  public:
    // Points into the caller's bytes without copying them, so the array must outlive the Reader.
    Reader(const QByteArray& bytes, const QString& fileName)
        : m_p(reinterpret_cast<const unsigned char*>(bytes.constData())), m_left(bytes.size()),
          m_fileName(fileName)
    {
    }

    [[noreturn]] void damaged() const { fail(damagedMessage(m_fileName)); }

    qint64 left() const { return m_left; }

    // Every read goes through take, so a negative length or a read past the end marks the file as
    // damaged instead of reading outside it.
    const unsigned char* take(qint64 n)
    {
        if (n < 0 || n > m_left)
            damaged();
        const unsigned char* at = m_p;
        m_p += n;
        m_left -= n;
        return at;
    }
    std::uint8_t u8() { return *take(1); }
    std::uint16_t u16() { return qFromLittleEndian<std::uint16_t>(take(2)); }
    std::uint32_t u32() { return qFromLittleEndian<std::uint32_t>(take(4)); }
    std::int32_t i32() { return std::int32_t(u32()); }
    double f64(double limit = kMaxCoordinate)
    {
        const std::uint64_t bits = qFromLittleEndian<std::uint64_t>(take(8));
        double v;
        std::memcpy(&v, &bits, 8);
        if (!finiteWithin(v, limit))
            damaged();
        return v;
    }
    double nonNegative(double limit)
    {
        const double v = f64(limit);
        if (v < 0)
            damaged();
        return v;
    }
    // A count of records, each at least `minEach` bytes long: checked against the cap and
    // against what is left of the file before a single one is made.
    std::uint32_t count(std::uint32_t cap, qint64 minEach)
    {
        const std::uint32_t n = u32();
        // The product is taken in 64 bits, so 4 000 000 000 records at 5 bytes each compares as 20
        // 000 000 000 and does not wrap.
        if (n > cap || qint64(n) * minEach > m_left)
            damaged();
        return n;
    }
    QByteArray blob(std::uint32_t cap)
    {
        // Each byte counts as a one-byte record, so a length longer than what is left fails before
        // the array is made.
        const std::uint32_t n = count(cap, 1);
        return QByteArray(reinterpret_cast<const char*>(take(n)), n);
    }
    QString string()
    {
        const std::uint32_t n = count(kMaxStringBytes, 1);
        return QString::fromUtf8(reinterpret_cast<const char*>(take(n)), n);
    }
    QColor colour()
    {
        const bool valid = u8() != 0;
        const std::uint16_t r = u16(), g = u16(), b = u16(), a = u16();
        return valid ? QColor::fromRgba64(r, g, b, a) : QColor();
    }
    QRectF rect()
    {
        // Width and height come back as stored; only finiteness and the coordinate limit are
        // checked.
        const double x = f64(), y = f64(), w = f64(), h = f64();
        return QRectF(x, y, w, h);
    }

  private:
    const unsigned char* m_p;
    qint64 m_left;
    QString m_fileName;
};

// A picture's bytes and the size its header claims, checked from that header alone (an
// empty size for no picture); its pixels are decoded later, once the whole file has passed.
Picture readPicture(Reader& r, QSize& claimed)
{
    const std::uint8_t code = r.u8();
    // Codes above Png are refused.
    if (code > std::uint8_t(PictureCode::Png))
        r.damaged();
    Picture picture;
    picture.encoded = r.blob(kMaxPictureBytes);
    claimed = QSize();
    if (code == std::uint8_t(PictureCode::None)) {
        // A None picture must carry no bytes, which is how storable writes it.
        if (!picture.encoded.isEmpty())
            r.damaged();
        return picture;
    }
    picture.format = formatName(PictureCode(code));
    // The size comes from the header alone, under the same limits storable applied, so nothing is
    // decoded before the whole file is known to be well formed.
    claimed = acceptableSize(picture.encoded, picture.format);
    if (!claimed.isValid())
        r.damaged();
    return picture;
}

// The decoded picture must be exactly what its header claimed.
void decodePicture(Reader& r, Picture& picture, const QSize& claimed)
{
    // Pictures stored as None have no format and stay empty.
    if (picture.format.isEmpty())
        return;
    QBuffer buffer(&picture.encoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, picture.format == "JPEG" ? "jpeg" : "png");
    // With auto-detection off, the bytes are decoded only as the format their code named; PNG
    // bytes under a JPEG code fail.
    reader.setAutoDetectImageFormat(false);
    // A decoded size that differs from the header's, such as 800 × 600 claimed and 600 × 800
    // decoded, marks the file as damaged.
    if (!reader.read(&picture.image) || picture.image.size() != claimed)
        r.damaged();
}

Item readItem(Reader& r, std::size_t pictureCount)
{
    // An unknown tag matches no case and falls through to damaged below the switch.
    switch (ItemTag(r.u8())) {
    case ItemTag::Text: {
        TextItem t;
        t.rect = r.rect();
        t.text = r.string();
        t.font.family = r.string();
        t.font.pointSize = r.f64(kMaxPointSize);
        if (!(t.font.pointSize > 0))
            r.damaged();
        const std::uint8_t style = r.u8();
        // Only bits 1, 2 and 4 have a meaning, so 7 is the largest valid byte.
        if (style > 7)
            r.damaged();
        t.font.bold = style & 1;
        t.font.italic = style & 2;
        t.font.underline = style & 4;
        t.colour = r.colour();
        t.flags = r.i32();
        return t;
    }
    case ItemTag::Line: {
        LineItem l;
        const double x1 = r.f64(), y1 = r.f64(), x2 = r.f64(), y2 = r.f64();
        l.line = QLineF(x1, y1, x2, y2);
        l.colour = r.colour();
        l.width = r.nonNegative(kMaxPenWidth);
        const std::uint8_t style = r.u8();
        if (style > std::uint8_t(Qt::DashDotDotLine))
            r.damaged();
        l.style = Qt::PenStyle(style);
        return l;
    }
    case ItemTag::Frame: {
        FrameItem f;
        f.rect = r.rect();
        f.colour = r.colour();
        f.width = r.nonNegative(kMaxPenWidth);
        return f;
    }
    case ItemTag::Image: {
        ImageItem i;
        i.rect = r.rect();
        i.picture = r.i32();
        // The index must be -1 or one of the pictures read before the pages.
        if (i.picture < -1 || (i.picture >= 0 && std::size_t(i.picture) >= pictureCount))
            r.damaged();
        return i;
    }
    }
    r.damaged();
}

} // namespace

namespace reportfile {
// The visitor must cover every alternative of Item, so a new item kind fails to compile until it
// is given a tag.
ItemTag itemTag(const Item& item)
{
    struct Tags {
        ItemTag operator()(const TextItem&) const { return ItemTag::Text; }
        ItemTag operator()(const LineItem&) const { return ItemTag::Line; }
        ItemTag operator()(const FrameItem&) const { return ItemTag::Frame; }
        ItemTag operator()(const ImageItem&) const { return ItemTag::Image; }
    };
    return std::visit(Tags{}, item);
}

std::uint32_t contentChecksum(const QByteArray& file)
{
    // The sum starts at kChecksummedHeaderBytes, not at 0; the encoder, through refreshChecksum,
    // and the decoder both sum the whole file this same way.
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* p = reinterpret_cast<const Bytef*>(file.constData());
    // zlib takes a length of at most 4 GiB - 1 at a time; report files are far smaller, but the
    // loop keeps the sum right whatever it is given.
    for (qsizetype at = kChecksummedHeaderBytes; at < file.size();) {
        // Chunks of at most 1 << 30 bytes (1 GiB) always fit in uInt.
        const uInt n = uInt(std::min<qsizetype>(file.size() - at, 1 << 30));
        crc = crc32(crc, p + at, n);
        at += n;
    }
    return std::uint32_t(crc);
}

void refreshChecksum(QByteArray& file)
{
    if (file.size() < kChecksummedHeaderBytes)
        return;
    // The version follows the 8-byte magic. A file from before checksums, or from a newer version,
    // is left unchanged.
    const auto version = qFromLittleEndian<std::uint32_t>(file.constData() + 8);
    if (version < kFirstChecksummedVersion || version > kVersion)
        return;
    char b[4];
    qToLittleEndian(contentChecksum(file), b);
    // The sum goes, little-endian, into bytes 12 to 15, where the decoder reads it right after the
    // version.
    file.replace(12, 4, b, 4);
}

bool pictureSizeAcceptable(qint64 encodedBytes, int width, int height)
{
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return false;
    const qint64 pixels = qint64(width) * height;
    // Up to a small picture's worth of pixels whatever the bytes, beyond that no more than a
    // flat image's compression ratio could give.
    constexpr qint64 kFreePixels = 512 * 512;
    constexpr qint64 kPixelsPerByte = 512;
    // Up to 512 × 512 = 262 144 pixels pass with any byte count. A 1000 × 1000 picture needs at
    // least 1442 bytes, since (1 000 000 − 262 144) / 512 ≈ 1441.1.
    return pixels <= kMaxImagePixels && pixels <= kFreePixels + encodedBytes * kPixelsPerByte;
}

QSize acceptableSize(const QByteArray& encoded, const QByteArray& format)
{
    // Only JPEG and PNG are recognised; any other format name yields an invalid QSize.
    const image::Kind kind = format == "JPEG"  ? image::Kind::Jpeg
                             : format == "PNG" ? image::Kind::Png
                                               : image::Kind::Unknown;
    const image::Header header = image::readHeader(encoded);
    // The header must be of the named kind, with a valid size within the limits for its byte count
    // and a decoding cost that image::decodingCostBounded accepts; otherwise an invalid QSize is
    // returned.
    if (kind == image::Kind::Unknown || header.kind != kind || !header.size.isValid() ||
        !pictureSizeAcceptable(encoded.size(), header.size.width(), header.size.height()) ||
        !image::decodingCostBounded(header))
        return {};
    return header.size;
}
} // namespace reportfile

QByteArray encodeReportFile(const PreparedPages& pages, const QString& fileName)
{
    Writer w(fileName);
    w.bytes(kMagic, sizeof kMagic);
    w.u32(kVersion);
    w.u32(0); // the checksum, once the content is known
    // !(x > 0) refuses zero, negative and NaN sides, exactly as the decoder does.
    if (!(pages.pageSize.width() > 0) || !(pages.pageSize.height() > 0))
        w.unwritable();
    w.f64(pages.pageSize.width(), kMaxPageSide);
    w.f64(pages.pageSize.height(), kMaxPageSide);
    w.string(pages.title);
    w.count(pages.pictures.size(), kMaxPictures);
    // Pixels are summed over all pictures against the same total the decoder enforces.
    qint64 pixels = 0;
    for (const Picture& picture : pages.pictures) {
        const auto [code, bytes] = storable(picture);
        if (code != PictureCode::None) {
            const QSize size = acceptableSize(bytes, formatName(code));
            pixels += qint64(size.width()) * size.height();
            if (pixels > kMaxTotalPicturePixels)
                w.unwritable();
        }
        w.u8(std::uint8_t(code));
        w.count(std::size_t(bytes.size()), kMaxPictureBytes);
        w.bytes(bytes.constData(), bytes.size());
    }
    w.count(pages.pages.size(), kMaxPages);
    // Image items are counted over the whole report, because the decoder caps them across all
    // pages, not per page.
    std::size_t imageItems = 0;
    for (const PreparedPage& page : pages.pages)
        for (const Item& item : page.items)
            imageItems += std::holds_alternative<ImageItem>(item) ? 1 : 0;
    if (imageItems > kMaxImageItems)
        w.unwritable();
    for (const PreparedPage& page : pages.pages) {
        w.count(page.items.size(), kMaxItemsPerPage);
        for (const Item& item : page.items)
            writeItem(w, item, pages.pictures.size());
    }
    QByteArray file = w.take();
    // Runs last, once every byte the checksum covers is in place.
    refreshChecksum(file);
    return file;
}

PreparedPages decodeReportFile(const QByteArray& bytes, const QString& fileName)
{
    // An empty file gets its own message rather than being reported as a foreign one.
    if (bytes.isEmpty())
        fail(
            QStringLiteral("O arquivo \"%1\" está vazio: não contém nenhum currículo.").arg(shown(fileName)));
    const qsizetype magicLength = qsizetype(sizeof kMagic);
    // A file shorter than the magic is compared only over its own length. A 3-byte file matching
    // the first 3 magic bytes passes here and then fails as damaged in take.
    if (std::memcmp(bytes.constData(), kMagic, size_t(std::min(bytes.size(), magicLength))) != 0)
        fail(notOursMessage(fileName));
    Reader r(bytes, fileName);
    r.take(magicLength);
    const std::uint32_t version = r.u32();
    if (version > kVersion)
        fail(QStringLiteral(
                 "O arquivo \"%1\" foi salvo por uma versão mais nova do Sovranel e não pode ser aberto "
                 "por esta versão.")
                 .arg(shown(fileName)));
    // Version 0 is never written, so it counts as damage.
    if (version == 0)
        r.damaged();
    // Files older than kFirstChecksummedVersion have no checksum field, so nothing is read here
    // and their page size follows the version directly.
    if (version >= kFirstChecksummedVersion && r.u32() != contentChecksum(bytes))
        r.damaged();

    PreparedPages pages;
    const double width = r.f64(kMaxPageSide);
    const double height = r.f64(kMaxPageSide);
    if (!(width > 0) || !(height > 0))
        r.damaged();
    pages.pageSize = QSizeF(width, height);
    pages.title = r.string();

    const std::uint32_t pictureCount = r.count(kMaxPictures, kMinPictureBytes);
    // pictureCount has already been checked against kMaxPictures and against the bytes left, which
    // bounds this reservation.
    pages.pictures.reserve(pictureCount);
    std::vector<QSize> claimed(pictureCount);
    qint64 pixels = 0;
    for (std::uint32_t i = 0; i < pictureCount; ++i) {
        pages.pictures.push_back(readPicture(r, claimed[i]));
        // The pixel total is capped across all pictures using the header sizes, before anything is
        // decoded.
        pixels += qint64(claimed[i].width()) * claimed[i].height();
        if (pixels > kMaxTotalPicturePixels)
            r.damaged();
    }

    const std::uint32_t pageCount = r.count(kMaxPages, kMinPageBytes);
    pages.pages.reserve(pageCount);
    std::uint32_t imageItems = 0;
    for (std::uint32_t p = 0; p < pageCount; ++p) {
        PreparedPage page;
        const std::uint32_t itemCount = r.count(kMaxItemsPerPage, kMinItemBytes);
        page.items.reserve(itemCount);
        for (std::uint32_t i = 0; i < itemCount; ++i) {
            page.items.push_back(readItem(r, pictureCount));
            // The image-item count runs across all pages, matching the writer's check on the whole
            // report.
            if (std::holds_alternative<ImageItem>(page.items.back()) && ++imageItems > kMaxImageItems)
                r.damaged();
        }
        pages.pages.push_back(std::move(page));
    }
    // Trailing bytes after the last page make the file damaged, which also catches added length in
    // files without a checksum.
    if (r.left() != 0)
        r.damaged();
    // Decoding comes only after every count, index and size has passed.
    for (std::uint32_t i = 0; i < pictureCount; ++i)
        decodePicture(r, pages.pictures[i], claimed[i]);
    return pages;
}

void saveReportFile(const PreparedPages& pages, const QString& path)
{
    // The report is encoded before the file is touched, so a report that cannot be written leaves
    // any existing file as it was.
    const QByteArray bytes = encodeReportFile(pages, path);
    try {
        core::writeFile(path, bytes);
    } catch (const core::WriteError& e) {
        // The write error's message is thrown again as a ReportFileError, so callers have one kind
        // of error to catch.
        fail(QString::fromUtf8(e.what()));
    }
}

PreparedPages loadReportFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        fail(QStringLiteral("Não foi possível abrir o arquivo \"%1\": ele não existe ou foi movido.")
                 .arg(shown(path)));
    // Only a plain file: a device or a pipe could feed the reader for ever.
    if (!info.isFile())
        fail(notOursMessage(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A failed open is explained as missing permission when the file is not readable, and
        // otherwise by Qt's error string.
        if (!info.isReadable())
            fail(QStringLiteral("Não foi possível abrir o arquivo \"%1\": não há permissão para lê-lo.")
                     .arg(shown(path)));
        fail(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.")
                 .arg(shown(path), file.errorString()));
    }
    // Read what the file holds now, and never more than the cap.
    const qint64 size = file.size();
    // The size is checked before reading, so a file over kMaxFileBytes is never loaded into
    // memory.
    if (size > kMaxFileBytes)
        fail(QStringLiteral("O arquivo \"%1\" é grande demais para ser um currículo salvo pelo Sovranel.")
                 .arg(shown(path)));
    const QByteArray bytes = file.read(size);
    // A short read, such as from a file that shrank after size() was taken, fails instead of
    // decoding only part of the file.
    if (bytes.size() != size)
        fail(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.")
                 .arg(shown(path), file.errorString()));
    return decodeReportFile(bytes, path);
}

} // namespace report
