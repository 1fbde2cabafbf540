// Feeds arbitrary bytes to the picture header reader, and those that start as a JPEG to libjpeg
// as well. The reader must never count fewer scans than libjpeg goes through, nor read another
// size than libjpeg does: else a file could pass the bound on scans and still make the decoder
// walk its picture over and over.
#include "image/PictureHeader.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}
void silentMessage(j_common_ptr, int) {}
void silentOutput(j_common_ptr) {}

// libjpeg's own pictures this small are walked whole; larger ones only for their header, so
// that each run stays quick.
constexpr long kMostWalkedPixels = 512 * 512;

struct LibjpegView {
    bool header = false;
    QSize size;
    int scans = 0;
};

// What libjpeg makes of the bytes: the header's size and the scans it reads, counted up to
// `most` (beyond that the reader's count is already shown short).
LibjpegView libjpeg(const std::uint8_t* data, std::size_t size, int most)
{
    LibjpegView view;
    jpeg_decompress_struct info;
    ErrorJump errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpOut;
    errors.manager.emit_message = silentMessage;
    errors.manager.output_message = silentOutput;
    jpeg_create_decompress(&info);
    // Only what setjmp leaves as it was may be read after the jump back: the view lives on.
    LibjpegView* volatile out = &view;
    if (setjmp(errors.jump) == 0) {
        jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
            out->header = true;
            out->size = QSize(int(info.image_width), int(info.image_height));
            out->scans = 1;
            if (long(info.image_width) * long(info.image_height) <= kMostWalkedPixels) {
                info.buffered_image = TRUE;
                jpeg_start_decompress(&info);
                for (;;) {
                    const int step = jpeg_consume_input(&info);
                    if (step == JPEG_REACHED_SOS && ++out->scans > most)
                        break;
                    if (step == JPEG_REACHED_EOI || step == JPEG_SUSPENDED)
                        break;
                }
            }
        }
    }
    jpeg_destroy_decompress(&info);
    return view;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const image::Header header = image::readHeader(bytes);
    if (header.passes < 0 || (header.size.isValid() && header.size.isEmpty()))
        std::abort();
    if (header.kind != image::Kind::Jpeg)
        return 0;
    const LibjpegView view = libjpeg(data, size, header.passes);
    if (view.header && view.size != header.size) {
        std::fprintf(stderr, "libjpeg reads %dx%d, the header reader %dx%d\n", view.size.width(),
                     view.size.height(), header.size.width(), header.size.height());
        std::abort();
    }
    if (view.scans > header.passes) {
        std::fprintf(stderr, "libjpeg reads at least %d scans, the header reader counts %d\n", view.scans,
                     header.passes);
        std::abort();
    }
    return 0;
}
