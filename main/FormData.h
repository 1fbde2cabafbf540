#pragma once

#include "core/DataFile.h"

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>

// The form's data files ("sovranel-dados/2", see core/DataFile.h) as the entry window takes
// them: saved data, the draft and the samples the tools read.

// A résumé read for the form. Its photo, when there is one, has the picture file's bytes and
// kind; it is decoded once, for the picture box, and kept as data files keep it.
struct FormResume {
    core::Resume resume;
    QImage photo;
    QByteArray storedPhoto; // see storedPhoto()
};

// Reads a whole data file's content, all or nothing (see core::readResume); a photo given as a
// path is read relative to `base`. Throws core::DataFileError.
FormResume readFormResume(const QByteArray& bytes, const QDir& base,
                          core::DataSource source = core::DataSource::File);

// The same from a plain file (never a device or a pipe); the message names the file.
FormResume readFormResumeFile(const QString& path, core::DataSource source = core::DataSource::File);

// Writes the content atomically, readable and writable by the user alone (it holds document
// numbers and a photo). Throws std::runtime_error with a Portuguese message naming the file.
void saveDataFile(const QString& path, const QByteArray& content);
