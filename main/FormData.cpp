#include "FormData.h"

#include "Photo.h"

#include "core/SafeFile.h"

#include <QFileInfo>

namespace {

// The photo check of the résumé's reader that keeps what the form needs of the picture: the
// decoded image and the bytes a data file keeps, so neither is made twice.
core::ReadOptions optionsFor(core::DataSource source, FormResume& into)
{
    return {source, [&into](const core::PhotoInput& input) {
                const LoadedPicture picture =
                    decodePicture(input.bytes, input.name, input.format, input.suffix);
                into.storedPhoto = storedPhoto(picture.image, picture.bytes, picture.format);
                into.photo = picture.image;
                return core::Photo{picture.bytes, picture.format};
            }};
}

} // namespace

FormResume readFormResume(const QByteArray& bytes, const QDir& base, core::DataSource source)
{
    FormResume read;
    read.resume = core::readResume(bytes, base, optionsFor(source, read));
    return read;
}

FormResume readFormResumeFile(const QString& path, core::DataSource source)
{
    FormResume read;
    read.resume = core::readResumeFile(path, optionsFor(source, read));
    return read;
}

void saveDataFile(const QString& path, const QByteArray& content)
{
    try {
        core::writeFile(path, content, {.privateFile = true});
    } catch (const core::WriteError& e) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível salvar os dados do currículo em \"%1\": %2.")
                .arg(QFileInfo(path).fileName(), e.reason())
                .toStdString());
    }
}
