#pragma once

#include "core/DataFile.h"

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>

namespace core {

// A résumé read from a data file (or a sample) with its photo decoded once: the entry window
// shows the picture and a converter hands it to the layouts, and neither decodes it again. The
// photo is checked within the bounds of core/Picture.h, as one picked from a file is.
struct LoadedResume {
    Resume resume;
    QImage photo;           // null for no photo
    QByteArray storedPhoto; // the photo as a data file keeps it (see storedPhoto())
};

// The photo check that decodes the picture once and keeps it, and the bytes a data file
// keeps, in `into`: for readers of other formats that carry a photo.
PhotoCheck loadingPhoto(LoadedResume& into);

// Reads a whole data file's content, all or nothing (see readResume); a photo given as a path
// is read relative to `base`. Throws DataFileError.
LoadedResume loadResume(const QByteArray& bytes, const QDir& base, DataSource source = DataSource::File);

// The same from a plain file (never a device or a pipe); the message names the file.
LoadedResume loadResumeFile(const QString& path, DataSource source = DataSource::File);
// The same from the content of the file at `path`, read already (see readDataFileBytes).
LoadedResume loadResumeFileContent(const QByteArray& bytes, const QString& path);

// The résumé as a data file keeps it: the photo, when there is one, as its stored JPEG.
Resume storedResume(const LoadedResume& loaded);

} // namespace core
