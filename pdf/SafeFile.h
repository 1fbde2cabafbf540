#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace pdf {

// Writes `bytes` to `path` whole or not at all: into a temporary file beside it, unbuffered (so
// that a disk that takes only part of them is seen as the failure it is), renamed over the
// target only once complete; a failure removes the temporary file and leaves an old file at
// `path` as it was. `permissions`, when given, are the new file's (owner-only for personal
// data). Throws std::runtime_error with a Portuguese sentence naming the file and why.
void writeWhole(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions = {});

} // namespace pdf
