#include "image/PictureHeader.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace image {
namespace {

using Bytes = const unsigned char*;

QSize sizeOf(qint64 width, qint64 height)
{
    constexpr qint64 most = std::numeric_limits<int>::max();
    if (width <= 0 || height <= 0 || width > most || height > most)
        return {};
    return QSize(int(width), int(height));
}

bool isFrameMarker(unsigned char code)
{
    // SOF0..SOF15 less DHT (C4), JPG (C8) and DAC (CC).
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// The markers libjpeg reads a length for: frames, tables (DHT, DAC, DQT), scans, DNL, DRI,
// application segments and comments. Any other code stops it, or (met while it looks for a
// restart) is passed over alone, so the walk goes on right after it and misses nothing.
bool hasLength(unsigned char code)
{
    return (code >= 0xC0 && code <= 0xCF && code != 0xC8) || (code >= 0xDA && code <= 0xDD) ||
           (code >= 0xE0 && code <= 0xEF) || code == 0xFE;
}

// Walks a JPEG from marker to marker as libjpeg reads it: the segments by their lengths, and after
// each start of scan its entropy-coded data, where 0xFF 0x00 is a stuffed data byte and 0xFF
// 0xD0..0xD7 a restart; any other 0xFF code ends the data and is the next marker. Bytes that
// are no marker where one should be are skipped, as libjpeg skips them, so every scan the
// decoder would see is counted here. The walk stops at the end of the picture (EOI), or where
// libjpeg would give up: a second start of image or frame.
Header readJpeg(Bytes p, qsizetype n)
{
    Header h;
    h.kind = Kind::Jpeg;
    bool haveFrame = false;
    qsizetype at = 2; // past SOI
    while (at < n) {
        // To the next marker: past stray bytes, then past 0xFF fill bytes to the code.
        while (at < n && p[at] != 0xFF)
            ++at;
        while (at < n && p[at] == 0xFF)
            ++at;
        if (at >= n)
            break;
        const unsigned char code = p[at++];
        if (code == 0xD9 || code == 0xD8)
            break; // the end of the picture, or a second start that libjpeg refuses
        if (!hasLength(code))
            continue; // a stuffed byte out of place, a restart, TEM or a code libjpeg passes over
        if (at + 2 > n)
            break;
        // A length below 2 skips nothing past itself, as libjpeg skips it.
        const qsizetype length = qFromBigEndian<quint16>(p + at);
        const qsizetype end = at + std::max<qsizetype>(length, 2);
        if (isFrameMarker(code)) {
            if (haveFrame || length < 8 || end > n)
                break;
            haveFrame = true;
            h.size = sizeOf(qFromBigEndian<quint16>(p + at + 5), qFromBigEndian<quint16>(p + at + 3));
        }
        at = end;
        if (code != 0xDA)
            continue;
        // A scan, even one whose data is empty or cut short: the decoder walks the picture.
        ++h.passes;
        while (at < n) {
            const void* ff = std::memchr(p + at, 0xFF, size_t(n - at));
            if (!ff) {
                at = n;
                break;
            }
            qsizetype next = static_cast<Bytes>(ff) - p + 1;
            while (next < n && p[next] == 0xFF)
                ++next;
            if (next >= n) {
                at = n;
                break;
            }
            const unsigned char c = p[next];
            if (c == 0x00 || (c >= 0xD0 && c <= 0xD7)) {
                at = next + 1;
                continue;
            }
            at = next - 1; // the 0xFF before the marker's code
            break;
        }
    }
    return h;
}

Header readPng(Bytes p, qsizetype n)
{
    Header h;
    h.kind = Kind::Png;
    h.passes = 1;
    if (n >= 24 && std::memcmp(p + 12, "IHDR", 4) == 0)
        h.size = sizeOf(qFromBigEndian<quint32>(p + 16), qFromBigEndian<quint32>(p + 20));
    return h;
}

Header readGif(Bytes p, qsizetype n)
{
    Header h;
    h.kind = Kind::Gif;
    h.passes = 1;
    if (n >= 10)
        h.size = sizeOf(qFromLittleEndian<quint16>(p + 6), qFromLittleEndian<quint16>(p + 8));
    return h;
}

Header readBmp(Bytes p, qsizetype n)
{
    Header h;
    h.kind = Kind::Bmp;
    h.passes = 1;
    if (n < 26)
        return h;
    if (qFromLittleEndian<quint32>(p + 14) == 12) { // the old OS/2 header: 16-bit sides
        h.size = sizeOf(qFromLittleEndian<quint16>(p + 18), qFromLittleEndian<quint16>(p + 20));
    } else {
        // A negative height stands for rows stored top down.
        const qint64 height = qFromLittleEndian<qint32>(p + 22);
        h.size = sizeOf(qFromLittleEndian<qint32>(p + 18), height < 0 ? -height : height);
    }
    return h;
}

Header readWebP(Bytes p, qsizetype n)
{
    Header h;
    h.kind = Kind::WebP;
    h.passes = 1;
    if (n < 30)
        return h;
    Bytes d = p + 20; // the first chunk's data
    if (std::memcmp(p + 12, "VP8X", 4) == 0) {
        const auto side = [](Bytes b) { return qint64(b[0] | (b[1] << 8) | (b[2] << 16)) + 1; };
        h.size = sizeOf(side(d + 4), side(d + 7));
    } else if (std::memcmp(p + 12, "VP8L", 4) == 0 && d[0] == 0x2F) {
        const quint32 bits = qFromLittleEndian<quint32>(d + 1);
        h.size = sizeOf((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    } else if (std::memcmp(p + 12, "VP8 ", 4) == 0 && std::memcmp(d + 3, "\x9D\x01\x2A", 3) == 0) {
        h.size =
            sizeOf(qFromLittleEndian<quint16>(d + 6) & 0x3FFF, qFromLittleEndian<quint16>(d + 8) & 0x3FFF);
    }
    return h;
}

} // namespace

Header readHeader(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<Bytes>(bytes.constData());
    const qsizetype n = bytes.size();
    if (bytes.startsWith("\xFF\xD8"))
        return readJpeg(p, n);
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return readPng(p, n);
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return readGif(p, n);
    if (bytes.startsWith("BM"))
        return readBmp(p, n);
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return readWebP(p, n);
    return {};
}

bool decodingCostBounded(const Header& header)
{
    return header.passes <= kMaxJpegScans && header.pixels() * std::max(1, header.passes) <= kMaxPassPixels;
}

} // namespace image
