#pragma once

#include <QByteArray>
#include <QSize>

namespace image {

enum class Kind { Unknown, Jpeg, Png, Gif, Bmp, WebP };

// What a picture's own bytes say of it, read without decoding a pixel: its kind, the size it
// claims and how many times a decoder would walk the whole picture to decode it.
struct Header {
    Kind kind = Kind::Unknown;
    QSize size; // invalid when the header does not say
    // The decoder's walks over the picture: a JPEG's scans (a progressive decoder goes over
    // every block of the picture once per scan, whatever the scan holds); 1 for the other
    // kinds, which are decoded in one pass (an interlaced PNG's seven passes share its pixels,
    // and of an animation only the first frame is ever decoded).
    int passes = 0;

    qint64 pixels() const { return size.isValid() ? qint64(size.width()) * size.height() : 0; }
};

// Reads the header. The time it takes is linear in the bytes (a JPEG is walked marker by
// marker to its end to count its scans); it allocates nothing.
Header readHeader(const QByteArray& bytes);

// A camera or a phone writes a progressive JPEG in about 10 scans (libjpeg's own progression
// has 10 for colour, 6 for grey), and the encoders that tune the progression fewer than 20.
// Far beyond that a file is only making the decoder walk its picture again and again.
inline constexpr int kMaxJpegScans = 64;
// The walks over the picture a decoder may make in all, counted in pixels: a 50-megapixel
// photo in 20 scans, or a 12-megapixel one in the full 64.
inline constexpr qint64 kMaxPassPixels = 1'000'000'000;

// Whether decoding the picture stays within the bounds above. A picture whose header cannot
// be read passes: the decoder refuses it at once, and the caller's size bounds still apply.
bool decodingCostBounded(const Header& header);

} // namespace image
