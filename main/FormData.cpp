#include "FormData.h"

#include "Photo.h"

#include <QFileInfo>
#include <QSaveFile>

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
    const QString name = QFileInfo(path).fileName();
    QSaveFile file(path);
    // Unbuffered, so a disk that takes only part of the content is seen as the failure it is.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(content) != content.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível salvar os dados do currículo em \"%1\" (%2).")
                .arg(name, file.errorString())
                .toStdString());
}
