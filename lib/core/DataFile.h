#pragma once

#include "core/Resume.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

// The résumé as a file of its own, "sovranel-dados/3": one JSON object whose keys are the names
// the entry window's controls have always had, "formato" first, the photo embedded as JPEG,
// after each date whether the person confirmed it ("edt_nasc_confirmada"), and the profile's
// keys after the e-mail. Saved data, the draft and the samples the tools read all share it. The
// samples' form is read too: no "formato", the photo as a path beside the file, phones as bare
// digits, and any key left out at the form's start-up value. Versions 1 (no confirmations) and
// 2 (no profile) are read as well, the profile empty; a key of a later version than the file
// names is refused. In a file of version 1 and in a sample every date counts as confirmed: it
// was written for a real résumé.

namespace core {

// The version of the format this program writes, and its name in "formato" (and wherever
// else the résumé says which data it carries).
inline constexpr int kDataFileVersion = 3;
inline constexpr const char* kDataFileFormat = "sovranel-dados/3";
static_assert(kDataFileFormat[15] == '0' + kDataFileVersion && kDataFileFormat[16] == 0);
inline constexpr qint64 kMaxDataFileBytes = 16LL * 1024 * 1024;

// How many characters (see characterCount) a line of the résumé takes, and the own closing
// sentence. No résumé line needs more; the sentence is kept short.
inline constexpr int kMaxTextLength = 2000;
inline constexpr int kMaxSentenceLength = 150;
// The profile's: a summary of two or three sentences, one line of skills, a language typed.
inline constexpr int kMaxSummaryLength = 600;
inline constexpr int kMaxSkillsLength = 400;
inline constexpr int kMaxLanguageLength = 60;

// A data file that cannot be taken; what() is a Portuguese sentence naming the key and reason
// (and the file, when read from one).
class DataFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file of a later version of the format than this program knows: the data may be sound, and
// only a newer program can take it.
class NewerDataFileError : public DataFileError {
  public:
    using DataFileError::DataFileError;
};

// What a key of the file holds, as the control of that name does.
// A Mark is a date's confirmation (true or false), keyed as the date with "_confirmada". A web
// address is a text that is kept with its scheme when it is an address (see core::webAddress)
// and as it is otherwise: the field keeps what it held, and the review points at it.
enum class FieldKind { Text, Phone, Date, List, Sentence, Option, Photo, Mark, WebAddress };

struct DataField {
    QString key;
    FieldKind kind = FieldKind::Text;
    int maxLength = 0;      // Text, Sentence and WebAddress, in characters
    QStringList items;      // List: what may be picked (the empty text is nothing picked)
    QDate minDate, maxDate; // Date
    int since = 1;          // the first version of the format that has the key
};

// Every key a data file may hold but "formato", in the order a file is written.
const std::vector<DataField>& dataFileFields();

// Where data comes from. A data file holds a finished résumé's values. The draft holds the
// form as it was, so a phone number in the field's shape is taken as the field held it, also
// with an area code the field would refuse once left; and it is read only as a plain file,
// never through a link.
enum class DataSource { File, Draft };

// A photo as the file gives it, before the résumé takes it.
struct PhotoInput {
    QByteArray bytes;  // the embedded photo, or the content of the file the path names
    QString name;      // what messages call the picture: "foto", or the file's name
    QByteArray format; // "jpeg" for the embedded photo; empty when the content must tell
    QString suffix;    // the file's, for the kinds the content cannot tell
};

// Decodes and checks a photo, and gives it as the résumé keeps it; throws std::exception
// whose what() is a Portuguese sentence, which the refusal then quotes.
using PhotoCheck = std::function<Photo(const PhotoInput&)>;

struct ReadOptions {
    DataSource source = DataSource::File;
    // Empty: the bytes are taken as they are, their kind told by their first bytes (or the
    // suffix). Pictures are decoded above this layer.
    PhotoCheck checkPhoto;
};

// Reads a whole data file's content: everything is checked (size, JSON, repeated keys,
// version, every key, type, length, control characters, list item, date and phone, the photo)
// before anything is returned, so a caller never takes half a file. A photo given as a path
// is read relative to `base` and must be a plain file inside that folder once links are
// followed. Throws DataFileError, NewerDataFileError for a later version of the format.
Resume readResume(const QByteArray& bytes, const QDir& base, const ReadOptions& options = {});

// The content of a plain file (never a device or a pipe, which could feed the reader for ever;
// through a link only when `followLinks`) within the data files' size limit. Throws
// DataFileError with the reason alone, for callers that name the file in their own words.
QByteArray readPlainFile(const QString& path, bool followLinks = true);

// The content of a data file at `path`, read as readResumeFile reads it: a plain file only (a
// draft never through a link), within the size limit. Throws DataFileError naming the file.
QByteArray readDataFileBytes(const QString& path, DataSource source = DataSource::File);
// Reads the content of the data file at `path`, read already, as readResumeFile does.
Resume readResumeFileContent(const QByteArray& bytes, const QString& path, const ReadOptions& options = {});

// The same from a plain file (never a device or a pipe); the message names the file.
Resume readResumeFile(const QString& path, const ReadOptions& options = {});

// The résumé as a file's content: "formato" first, then every key in dataFileFields()'s order,
// the photo (when there is one) embedded. The photo's bytes are written as they are: the
// caller gives them as data files keep a photo (a JPEG).
QByteArray writeResume(const Resume& resume);

// Appends `s` to `out` as a JSON string, in quotes, the text kept as UTF-8 (as data files write
// it).
void appendJsonString(QByteArray& out, const QString& s);

} // namespace core
