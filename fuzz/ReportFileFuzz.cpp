// Feeds arbitrary bytes to the report-file reader. Whatever it accepts must keep to the file's
// budget (the pictures' pixels, the image items, a JPEG's scans) and write back and read again
// as the very same pages; anything else must end in a ReportFileError. The checksum of a
// current-version file is made to match its mutated content, so that the fuzzer reaches the
// reader behind it instead of stopping there.
#include "report/ReportFile.h"

#include "image/PictureHeader.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The image decoders' warnings about broken pictures would only slow the run down.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString name = QStringLiteral("fuzz.qrp");
    try {
        QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
        report::reportfile::refreshChecksum(bytes);
        const report::PreparedPages pages = report::decodeReportFile(bytes, name);
        qint64 pixels = 0;
        for (const report::Picture& picture : pages.pictures) {
            pixels += qint64(picture.image.width()) * picture.image.height();
            if (image::readHeader(picture.encoded).passes > image::kMaxJpegScans)
                std::abort();
        }
        std::size_t imageItems = 0;
        for (const report::PreparedPage& page : pages.pages)
            for (const report::Item& item : page.items)
                imageItems += std::holds_alternative<report::ImageItem>(item) ? 1 : 0;
        if (pixels > report::reportfile::kMaxTotalPicturePixels ||
            imageItems > report::reportfile::kMaxImageItems)
            std::abort();
        const report::PreparedPages again =
            report::decodeReportFile(report::encodeReportFile(pages, name), name);
        if (!(again == pages))
            std::abort();
    } catch (const report::ReportFileError&) {
    }
    return 0;
}
