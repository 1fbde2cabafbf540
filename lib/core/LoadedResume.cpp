/*
 * Reads a résumé with a photo check that decodes the picture once and writes the image and the
 * stored bytes into the same LoadedResume the loader returns; storedResume later puts those stored
 * bytes back as the résumé's photo.
 */
#include "core/LoadedResume.h"

#include "core/Picture.h"

namespace core {

PhotoCheck loadingPhoto(LoadedResume& into)
{
    // Keeps what the callers need of the picture: the decoded image and the bytes a data file
    // keeps, so neither is made twice.
    return [&into](const PhotoInput& input) {
        const LoadedPicture picture = decodePicture(input.bytes, input.name, input.format, input.suffix);
        into.storedPhoto = storedPhoto(picture.image, picture.bytes, picture.format);
        into.photo = picture.image;
        return Photo{picture.bytes, picture.format};
    };
}

namespace {

ReadOptions optionsFor(DataSource source, LoadedResume& into) { return {source, loadingPhoto(into)}; }

} // namespace

LoadedResume loadResume(const QByteArray& bytes, const QDir& base, DataSource source)
{
    LoadedResume read;
    // The check writes into `read` while readResume runs, so `read` must outlive the call; if
    // reading throws, those fields are dropped along with it.
    read.resume = readResume(bytes, base, optionsFor(source, read));
    return read;
}

LoadedResume loadResumeFile(const QString& path, DataSource source)
{
    LoadedResume read;
    read.resume = readResumeFile(path, optionsFor(source, read));
    return read;
}

LoadedResume loadResumeFileContent(const QByteArray& bytes, const QString& path)
{
    LoadedResume read;
    read.resume = readResumeFileContent(bytes, path, optionsFor(DataSource::File, read));
    return read;
}

Resume storedResume(const LoadedResume& loaded)
{
    Resume r = loaded.resume;
    // An empty photo is kept as it is; only a present one is replaced by its stored JPEG bytes.
    if (!r.photo.isEmpty())
        r.photo = {loaded.storedPhoto, "JPEG"};
    return r;
}

} // namespace core
