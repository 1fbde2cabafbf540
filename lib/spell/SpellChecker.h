#pragma once

#include "spell/Words.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace spell {

// The Brazilian Portuguese spelling of the program: Hunspell over the system's pt_BR dictionary,
// the words the person ignored in this run and their own word list.
//
// The dictionary takes a noticeable while to load, so load() reads it on a thread of its own and
// returns at once; the checker then answers on the thread it lives in (the UI thread) and emits
// ready(). Until then, and for good when no dictionary is installed, every word is correct, so
// nothing is underlined and no review lists spelling. All other calls belong to the checker's
// own thread.
class SpellChecker : public QObject, public WordCheck {
    Q_OBJECT
  public:
    enum class State { Idle, Loading, Ready, Unavailable };

    explicit SpellChecker(QObject* parent = nullptr);
    ~SpellChecker() override; // a load still running ends on its own, unheard

    // Where the system keeps the dictionary: the path without ".aff"/".dic" of the first pt_BR
    // dictionary found in Hunspell's and MySpell's folders, else the first of them.
    static QString systemDictionary();

    // Starts loading the dictionary at `dictionary` (the path without ".aff"/".dic") and the
    // personal word list at `personalList` (one word a line; a missing file is an empty list).
    // Called once.
    void load(const QString& personalList, const QString& dictionary = systemDictionary());
    // Waits for the load started by load() and takes its result on the spot, for callers that
    // run no event loop (the command-line tool, tests). True when the dictionary is ready.
    bool waitForLoaded();

    State state() const { return m_state; }
    bool isReady() const { return m_state == State::Ready; }
    // Why there is no spelling, in Portuguese for the status bar; empty unless Unavailable.
    QString unavailableReason() const { return m_reason; }

    bool isCorrect(QStringView word) const override;
    // Up to `max` words the dictionary offers in place of `word`, the likeliest first.
    QStringList suggestions(const QString& word, int max = 5) const;

    // No longer marks `word` in this run.
    void ignore(const QString& word);
    // Adds `word` to the personal word list and writes the list (mode 0600, replaced whole so
    // that a failure leaves the old one). False, with the reason in Portuguese, when it could
    // not be written; the word is correct for this run all the same.
    bool addToPersonalList(const QString& word, QString* error = nullptr);
    QStringList personalList() const { return m_personal; }

    // Forgets the verdicts kept for words already judged, which make a repeated word cost a
    // lookup only; for measuring the dictionary itself.
    void forgetVerdicts() { m_verdicts.clear(); }

  signals:
    // Emitted once the dictionary is loaded, on the checker's thread.
    void ready();
    // Emitted instead when there is no dictionary; the reason as unavailableReason().
    void unavailable(const QString& reason);

  private:
    struct Loaded;
    void adopt();
    bool judge(const QString& word) const;

    State m_state = State::Idle;
    QString m_reason;
    QString m_personalPath;
    QStringList m_personal;
    QSet<QString> m_accepted; // ignored and personal words
    struct Engine;
    std::unique_ptr<Engine> m_engine;
    mutable QHash<QString, bool> m_verdicts; // words already judged: underlining repeats itself

    // What the loading thread hands over. The thread keeps it alive itself: a checker that goes
    // while its dictionary still loads (a window closed early) does not wait for the load.
    struct Handover;
    std::shared_ptr<Handover> m_handover;
};

} // namespace spell
