#pragma once

#include "core/DataFile.h"
#include "core/Resume.h"

#include <QByteArray>
#include <QStringList>

// The résumé as a JSON Resume (schema 1.0.0), the format other résumé tools read and write.
//
// The standard entries carry what they can: `basics` (name, position sought as label, e-mail,
// the first phone, the closing sentence as summary, the photo as a data URI, the address),
// `work`, `education` for the schooling and `certificates` for the courses. Beside them,
// `meta.sovranel` holds the data file's own object ("formato" first, without the photo, which
// `basics.image` already holds whole) and what data files do not keep yet: the dates'
// confirmation marks and the profile. Other tools ignore it; our import reads from it alone.
namespace exports {

QByteArray writeJsonResume(const core::Resume& resume);

// A résumé taken from a JSON Resume, and what of the file did not fit the form, one item per
// entry, in Portuguese, in the file's order (empty for a file of our own).
struct JsonImport {
    core::Resume resume;
    QStringList notFitted;
};

// Reads a JSON Resume, all or nothing. A file with `meta.sovranel` is read from that object
// exactly, as the data reader reads a data file. Any other is mapped onto the form: the five
// newest jobs by start date, dates "YYYY-MM" and "YYYY" on their first day, the first
// education entry as the schooling and the certificates as the courses; what the form has no
// place for is left out and listed. Only what the data reader refuses (not JSON, a text over
// its field's limit, an impossible date, a photo that is no picture …) refuses the file:
// throws core::DataFileError with a Portuguese sentence naming the key (`work[2].startDate`).
// `checkPhoto` decodes the photo as the caller keeps it; without one, the photo's header must
// say it is a picture within the photo's bounds, and its bytes are taken undecoded.
JsonImport readJsonResume(const QByteArray& bytes, const core::PhotoCheck& checkPhoto = {});

// Whether the content is a JSON Resume rather than one of our data files: a JSON object with
// at least one of the format's own sections (`basics`, `work`, `meta` …) and no "formato".
// A data file's keys are the form's control names, which never meet those.
bool isJsonResume(const QByteArray& bytes);

} // namespace exports
