#include "core/LoadedResume.h"

#include "core/Picture.h"

namespace core {
namespace {

// The photo check of the reader that keeps what the callers need of the picture: the decoded
// image and the bytes a data file keeps, so neither is made twice.
ReadOptions optionsFor(DataSource source, LoadedResume& into)
{
    return {source, [&into](const PhotoInput& input) {
                const LoadedPicture picture =
                    decodePicture(input.bytes, input.name, input.format, input.suffix);
                into.storedPhoto = storedPhoto(picture.image, picture.bytes, picture.format);
                into.photo = picture.image;
                return Photo{picture.bytes, picture.format};
            }};
}

} // namespace

LoadedResume loadResume(const QByteArray& bytes, const QDir& base, DataSource source)
{
    LoadedResume read;
    read.resume = readResume(bytes, base, optionsFor(source, read));
    return read;
}

LoadedResume loadResumeFile(const QString& path, DataSource source)
{
    LoadedResume read;
    read.resume = readResumeFile(path, optionsFor(source, read));
    return read;
}

Resume storedResume(const LoadedResume& loaded)
{
    Resume r = loaded.resume;
    if (!r.photo.isEmpty())
        r.photo = {loaded.storedPhoto, "JPEG"};
    return r;
}

} // namespace core
