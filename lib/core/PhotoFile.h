#pragma once

#include <QByteArray>
#include <QString>

namespace core {

// A photo is a few centimetres on the printed page: a picture file larger than this is no
// photo, and is refused before a byte of it is read.
inline constexpr qint64 kMaxPhotoFileBytes = 100LL * 1024 * 1024;

// The decoder for the kinds of photo people have, told by their first bytes: "jpeg", "png",
// "bmp", "gif" or "webp"; empty for anything else. (Asking the toolkit instead loads every
// image decoder installed to let each have a look.)
QByteArray commonPictureFormat(const QByteArray& bytes);

// What is said of a picture file over kMaxPhotoFileBytes; `name` is what the file is called.
QString photoFileTooLargeMessage(const QString& name, qint64 size);

// A picture file's content, not yet decoded.
struct PhotoFile {
    QByteArray bytes;
    QString name;   // the file's name, as messages call it
    QString suffix; // for the kinds that cannot be told by their content
};

// Reads a picture file whole, only as a plain file (never a device, a pipe or a folder)
// within kMaxPhotoFileBytes. Throws std::runtime_error with a Portuguese sentence naming the
// file.
PhotoFile readPhotoFile(const QString& path);

} // namespace core
