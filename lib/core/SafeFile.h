#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// The one way the programs write a file: the content goes whole into a new file beside the
// target, is flushed to the disk, and only then takes the target's name by a rename. A full
// disk or any other failure leaves the old file as it was and no new file behind.
namespace core {

// A file that could not be written. what() is the whole Portuguese sentence, naming the file;
// reason() its end, for callers that say it in their own words ("o disco está cheio").
class WriteError : public std::runtime_error {
  public:
    WriteError(const QString& path, const QString& reason, int code = 0);
    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }
    int code() const { return m_code; } // the system's error number

  private:
    QString m_path;
    QString m_reason;
    int m_code;
};

struct WriteOptions {
    // Readable and writable by the user alone (personal data), whatever an old file allowed.
    // Otherwise a new file gets the usual mode and a replaced file keeps its own.
    bool privateFile = false;
    // A link standing at the path: a name the person chose writes the file the link leads to;
    // a file the program keeps in its own folder replaces the link itself, so nothing outside
    // the folder is ever written.
    bool followLinks = true;
};

// Writes `content` as the file at `path`; throws WriteError.
void writeFile(const QString& path, const QByteArray& content, const WriteOptions& options = {});

} // namespace core
