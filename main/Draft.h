#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class TForm1;

// Keeps what the user typed between sessions: the entry window's data is written to
// "rascunho.json" in the user's data folder about a second after a change (never later than
// a second after the first change not yet written, so a crash loses at most that second) and
// at once when the window closes, and is put back at the next start. One running copy of the
// program keeps the draft; a second copy neither restores nor writes it.
//
// The draft is read and written only as a plain file in that folder: anything else found
// under its name (a link, a pipe, a folder) is set aside as an unreadable draft is, and a write
// never goes through a link to somewhere else.
class Draft : public QObject {
    Q_OBJECT
  public:
    Draft(TForm1& form, const QString& folder);
    // Writes a change not yet written.
    ~Draft() override;

    // The user's data folder of the program.
    static QString defaultFolder();
    static constexpr int kDelayMs = 1000;

    QString path() const;
    QString setAsidePath() const; // where a draft that could not be read goes

    // Writes the content as the draft's file; throws std::runtime_error whose what() is the
    // reason in Portuguese ("o disco está cheio"). Tests put one that fails as a full disk does.
    using Writer = std::function<void(const QString& path, const QByteArray& content)>;
    void setWriter(Writer writer) { m_writer = std::move(writer); }

    // Takes the lock beside the draft, puts a draft that exists back into the form (saying so
    // in the status bar), and keeps the draft from then on. A draft that cannot be read is set
    // aside with a message in the error box, and the form stays empty. When the folder takes
    // no file (read-only, or a full disk), a readable draft is still put back and kept
    // read-only, which the status bar says. Returns false when another copy of the program
    // keeps the draft, or when the draft was written by a newer version of the program (it is
    // left as it is); this copy then says so and keeps none.
    bool start();

    // Writes a change not yet written, now.
    void flush();

    // Whether the draft cannot be written here, so changes are not kept.
    bool isReadOnly() const { return m_keeping && !m_writable; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void changed();
    void erased();
    void write();
    void setAside();
    // Says in the status bar why this copy keeps no draft.
    void keepNone(const QString& why);
    // Whether the window may close: with changes the draft could not keep, the person is
    // asked whether to save the form's data elsewhere first.
    bool mayClose();

    TForm1& m_form;
    QString m_folder;
    QLockFile m_lock;
    QTimer m_timer;
    Writer m_writer;
    bool m_keeping = false;
    bool m_writable = true;
    bool m_pending = false;
    bool m_unkept = false; // changes that are not in the draft's file
    bool m_failed = false; // the last write failed (and said so); the next failure is quiet
    QString m_whyUnwritable;
};
