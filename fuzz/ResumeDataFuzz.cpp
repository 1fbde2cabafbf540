// Feeds arbitrary bytes to the résumé's data-file reader. Whatever it accepts must write back
// and read again as the very same résumé, and write the very same bytes again; anything else
// must end in a DataFileError.
#include "core/DataFile.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A folder that does not exist: a photo path can lead nowhere.
    const QDir base(QStringLiteral("/nonexistent/sovranel-fuzz"));
    try {
        const core::Resume first =
            core::readResume(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), base);
        const QByteArray written = core::writeResume(first);
        const core::Resume again = core::readResume(written, base);
        if (!(again == first) || core::writeResume(again) != written)
            std::abort();
    } catch (const core::DataFileError&) {
    }
    return 0;
}
