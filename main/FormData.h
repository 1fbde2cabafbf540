#pragma once

#include "core/LoadedResume.h"

#include <QByteArray>
#include <QDir>
#include <QString>

// The form's data files ("sovranel-dados/3", see core/DataFile.h) as the entry window takes
// them: saved data, the draft and the samples the tools read. The reading itself is the
// résumé's (core/LoadedResume.h), shared with the converter.

// A résumé read for the form. Its photo, when there is one, has the picture file's bytes and
// kind; it is decoded once, for the picture box, and kept as data files keep it.
using FormResume = core::LoadedResume;

// Reads a whole data file's content, all or nothing (see core::readResume); a photo given as a
// path is read relative to `base`. Throws core::DataFileError.
inline FormResume readFormResume(const QByteArray& bytes, const QDir& base,
                                 core::DataSource source = core::DataSource::File)
{
    return core::loadResume(bytes, base, source);
}

// The same from a plain file (never a device or a pipe); the message names the file.
inline FormResume readFormResumeFile(const QString& path, core::DataSource source = core::DataSource::File)
{
    return core::loadResumeFile(path, source);
}

// Writes the content atomically, readable and writable by the user alone (it holds document
// numbers and a photo). Throws std::runtime_error with a Portuguese message naming the file.
void saveDataFile(const QString& path, const QByteArray& content);
