/*
 * Loads a Hunspell dictionary and the person's word list on a detached background thread, then
 * answers spelling questions on the checker's own thread. The loader builds an Engine inside a
 * Loaded result and leaves it in a shared Handover under its mutex. adopt() takes that result
 * either from the queued call the loader posts or from waitForLoaded(), whichever comes first, and
 * the other finds nothing left. A word is made canonical, then looked up among accepted words,
 * then among cached verdicts, and only then encoded into the dictionary's character set for
 * Hunspell. addToPersonalList() rewrites the whole list through QSaveFile, first merging in the
 * file's words if the load has not been adopted yet.
 */
#include "spell/SpellChecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace spell {

namespace {

const QString kNoDictionary =
    QStringLiteral("Verificação ortográfica desligada: o dicionário de português do "
                   "Brasil (pacote hunspell-pt-br) não está instalado.");

// The personal word list: one word a line, blank lines and surrounding blanks left out.
QStringList readList(const QString& path)
{
    QStringList words;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return words;
    // Duplicates are dropped in file order, so a word listed twice is kept once, at its first
    // place; an empty path or an unreadable file gives an empty list.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString word = line.trimmed();
        if (!word.isEmpty() && !words.contains(word))
            words.append(word);
    }
    return words;
}

// The form in which the dictionary holds a word: composed accents, the plain apostrophe.
QString canonical(QStringView word)
{
    QString w = word.toString();
    // The curly apostrophe becomes the plain one, so "d’água" and "d'água" are one word to the
    // dictionary and to the caches.
    w.replace(u'\u2019', u'\'');
    // The normaliser is only run when a combining mark is present, which spares text that is
    // already precomposed; "a" followed by U+0301 becomes the single "á".
    for (QChar c : w) {
        if (c.isMark())
            return w.normalized(QString::NormalizationForm_C);
    }
    return w;
}

} // namespace

// The loaded dictionary, with the conversion of words into its encoding (the .aff's SET) and
// back. Used on one thread at a time: built by the loader, then the checker's.
struct SpellChecker::Engine {
    std::unique_ptr<Hunspell> hunspell;
    bool utf8 = false;
    bool latin1 = false;
    std::optional<QStringEncoder> encoder;
    std::optional<QStringDecoder> decoder;

    // False when the word has a character the dictionary's encoding cannot hold.
    bool encode(const QString& word, std::string& out)
    {
        QByteArray bytes;
        if (utf8) {
            bytes = word.toUtf8();
        } else if (latin1) {
            // The characters are checked one by one because toLatin1() would replace a character
            // it cannot hold with '?' instead of failing, so a different word would reach
            // Hunspell.
            for (QChar c : word) {
                if (c.unicode() > 0xff)
                    return false;
            }
            bytes = word.toLatin1();
        } else {
            // Any other SET goes through a QStringEncoder built from its name; a character it
            // cannot represent sets hasError().
            bytes = encoder->encode(word);
            if (encoder->hasError()) {
                const QByteArray name = encoder->name(); // the next one starts without the error
                encoder.emplace(name.constData());
                return false;
            }
        }
        out.assign(bytes.constData(), size_t(bytes.size()));
        return true;
    }

    // This reverses encode() for Hunspell's suggestions; the decoder exists only when neither the
    // utf8 flag nor the latin1 flag is set.
    QString decode(const std::string& word)
    {
        const QByteArrayView bytes(word.data(), qsizetype(word.size()));
        if (utf8)
            return QString::fromUtf8(bytes);
        if (latin1)
            return QString::fromLatin1(bytes);
        return decoder->decode(bytes);
    }
};

// What one load produces: the engine when both files opened and their encoding is known, otherwise
// the reason; the personal words are read from the file in either case.
struct SpellChecker::Loaded {
    std::unique_ptr<Engine> engine;
    QStringList personal;
    QString reason;
};

// Shared by the checker and the loader thread, and destroyed by whichever lets go of it last,
// together with any result that was never adopted.
struct SpellChecker::Handover {
    std::mutex mutex; // guards what follows between the loader and the checker
    std::condition_variable done;
    bool finished = false;
    std::unique_ptr<Loaded> result;
    SpellChecker* owner = nullptr; // cleared by the checker's destructor
};

SpellChecker::SpellChecker(QObject* parent) : QObject(parent) {}

SpellChecker::~SpellChecker()
{
    // Clearing owner under the lock means a loader that finishes afterwards posts nothing to a
    // destroyed object; Qt drops a call that was already queued when its receiver is deleted.
    if (m_handover) {
        std::lock_guard lock(m_handover->mutex);
        m_handover->owner = nullptr;
    }
}

QString SpellChecker::systemDictionary()
{
    const QStringList candidates = {QStringLiteral("/usr/share/hunspell/pt_BR"),
                                    QStringLiteral("/usr/share/myspell/dicts/pt_BR"),
                                    QStringLiteral("/usr/share/myspell/pt_BR")};
    // A base counts only when both of its files exist; falling back to the first candidate lets
    // the load fail with the no-dictionary reason.
    for (const QString& base : candidates) {
        if (QFileInfo::exists(base + QStringLiteral(".aff")) &&
            QFileInfo::exists(base + QStringLiteral(".dic")))
            return base;
    }
    return candidates.first();
}

void SpellChecker::load(const QString& personalList, const QString& dictionary)
{
    // The state leaves Idle only here, so a second call, or a call after the load has ended, does
    // nothing.
    if (m_state != State::Idle)
        return;
    m_state = State::Loading;
    m_personalPath = personalList;
    m_handover = std::make_shared<Handover>();
    m_handover->owner = this;
    // The lambda holds its own copy of the handover and of the paths, never the checker, so the
    // thread can outlive the checker.
    std::thread([handover = m_handover, personalList, dictionary] {
#ifdef Q_OS_LINUX
        // The load may take a core for half a second; keys typed meanwhile come first.
        const auto thread = id_t(syscall(SYS_gettid));
        errno = 0;
        // getpriority() can legitimately return -1, so errno tells a failure apart; the nice value
        // rises by 10 and is capped at 19, so 0 becomes 10 and 15 becomes 19.
        const int nice = getpriority(PRIO_PROCESS, thread);
        if (errno == 0)
            setpriority(PRIO_PROCESS, thread, std::min(nice + 10, 19));
#endif
        auto loaded = std::make_unique<Loaded>();
        loaded->personal = readList(personalList);
        const QString aff = dictionary + QStringLiteral(".aff");
        const QString dic = dictionary + QStringLiteral(".dic");
        QFile affFile(aff), dicFile(dic);
        // Opening both files here only checks that they are readable; Hunspell opens them again by
        // path.
        if (!affFile.open(QIODevice::ReadOnly) || !dicFile.open(QIODevice::ReadOnly)) {
            loaded->reason = kNoDictionary;
        } else {
            auto engine = std::make_unique<Engine>();
            engine->hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                                          QFile::encodeName(dic).constData());
            QByteArray set = QByteArray::fromStdString(engine->hunspell->get_dict_encoding()).toUpper();
            // The SET name is compared in upper case without hyphens or underscores, so "UTF-8",
            // "utf8", "ISO-8859-1" and "ISO8859_1" all reach the fast paths.
            set.replace('-', "").replace('_', "");
            engine->utf8 = set == "UTF8";
            engine->latin1 = set == "ISO88591" || set == "LATIN1";
            if (!engine->utf8 && !engine->latin1) {
                const QByteArray name = QByteArray::fromStdString(engine->hunspell->get_dict_encoding());
                engine->encoder.emplace(name.constData());
                engine->decoder.emplace(name.constData());
            }
            // Qt marks an encoder invalid when it does not know the name; the local engine is then
            // discarded and spelling stays off.
            if (engine->encoder && !engine->encoder->isValid()) {
                loaded->reason = QStringLiteral("Verificação ortográfica desligada: o dicionário %1 usa uma "
                                                "codificação desconhecida.")
                                     .arg(QDir::toNativeSeparators(dic));
            } else {
                loaded->engine = std::move(engine);
            }
        }
        // The result and the finished flag are set together under the mutex, so the wait predicate
        // and adopt() never see one without the other.
        std::lock_guard lock(handover->mutex);
        handover->result = std::move(loaded);
        handover->finished = true;
        // Under the lock, so that the checker cannot go in between; a checker gone meanwhile
        // hears nothing, and the dictionary goes with the last hold on the handover.
        if (handover->owner)
            QMetaObject::invokeMethod(handover->owner, &SpellChecker::adopt, Qt::QueuedConnection);
        handover->done.notify_all();
    }).detach();
}

bool SpellChecker::waitForLoaded()
{
    if (m_handover) {
        std::unique_lock lock(m_handover->mutex);
        // The predicate covers spurious wake-ups and a loader that finished before the wait began.
        m_handover->done.wait(lock, [this] { return m_handover->finished; });
    }
    // adopt() is called directly so the result is in place without an event loop; the queued call
    // that arrives later finds the result already taken.
    adopt();
    return isReady();
}

void SpellChecker::adopt()
{
    std::unique_ptr<Loaded> loaded;
    if (m_handover) {
        std::lock_guard lock(m_handover->mutex);
        // Moving the result out under the lock means it is adopted at most once.
        loaded = std::move(m_handover->result);
    }
    if (!loaded)
        return; // taken already by waitForLoaded()
    // Words added while the dictionary loaded are in the file and the list already.
    for (const QString& word : std::as_const(loaded->personal)) {
        if (!m_personal.contains(word))
            m_personal.append(word);
    }
    // Every personal word is accepted here, even one the dictionary's encoding cannot hold, which
    // Hunspell never learns.
    for (const QString& word : std::as_const(m_personal))
        m_accepted.insert(word);
    m_verdicts.clear();
    if (loaded->engine) {
        m_engine = std::move(loaded->engine);
        // The words are given to Hunspell as well, so its own lookups know them and not only
        // m_accepted does.
        for (const QString& word : std::as_const(m_personal)) {
            std::string encoded;
            if (m_engine->encode(word, encoded))
                m_engine->hunspell->add(encoded);
        }
        m_state = State::Ready;
        emit ready();
    } else {
        // m_engine stays empty, and isCorrect() keeps answering true because the state never
        // becomes Ready.
        m_state = State::Unavailable;
        m_reason = loaded->reason;
        emit unavailable(m_reason);
    }
}

bool SpellChecker::isCorrect(QStringView word) const
{
    // Before the dictionary is ready, every word passes and nothing is cached.
    if (m_state != State::Ready)
        return true;
    const QString w = canonical(word);
    // The lower-case lookup lets a capitalised word at the start of a sentence match a word
    // accepted in lower case ("Git" passes when "git" was added), but not the other way round.
    if (m_accepted.contains(w) || m_accepted.contains(w.toLower()))
        return true;
    const auto known = m_verdicts.constFind(w);
    if (known != m_verdicts.cend())
        return *known;
    const bool correct = judge(w);
    m_verdicts.insert(w, correct);
    return correct;
}

bool SpellChecker::judge(const QString& word) const
{
    std::string encoded;
    // A word that the dictionary's encoding cannot hold is judged wrong.
    return m_engine->encode(word, encoded) && m_engine->hunspell->spell(encoded);
}

QStringList SpellChecker::suggestions(const QString& word, int max) const
{
    QStringList found;
    std::string encoded;
    if (m_state != State::Ready || !m_engine->encode(canonical(word), encoded))
        return found;
    // Hunspell's order is kept and a suggestion that decodes to one already taken is skipped; the
    // size check comes first, so a max of 0 or less gives an empty list.
    for (const std::string& s : m_engine->hunspell->suggest(encoded)) {
        const QString suggestion = m_engine->decode(s);
        if (found.size() >= max)
            break;
        if (!found.contains(suggestion))
            found.append(suggestion);
    }
    return found;
}

void SpellChecker::ignore(const QString& word)
{
    const QString w = canonical(word);
    // Only m_accepted learns the word: it is neither written nor given to Hunspell, and it lasts
    // only as long as this checker.
    m_accepted.insert(w);
}

bool SpellChecker::addToPersonalList(const QString& word, QString* error)
{
    // The word is brought to the form isCorrect() uses; a word with a line break is refused
    // because it would split into two lines of the file.
    const QString w = canonical(word).trimmed();
    if (w.isEmpty() || w.contains(u'\n') || w.contains(u'\r'))
        return false;
    m_accepted.insert(w);
    // Dropping the cached verdict keeps the cache from holding a stale "wrong" for a word that is
    // now accepted.
    m_verdicts.remove(w);
    if (m_engine) {
        std::string encoded;
        if (m_engine->encode(w, encoded))
            m_engine->hunspell->add(encoded);
    }
    // While the loader has not yet brought the list in, what the file holds is still to be kept.
    if (m_state == State::Idle || m_state == State::Loading) {
        for (const QString& old : readList(m_personalPath)) {
            if (!m_personal.contains(old))
                m_personal.append(old);
        }
    }
    if (!m_personal.contains(w))
        m_personal.append(w);
    // With no path, the word counts for this run only and the call still reports success.
    if (m_personalPath.isEmpty())
        return true;

    // QSaveFile writes to a temporary file and replaces the list only on commit().
    QSaveFile file(m_personalPath);
    QDir().mkpath(QFileInfo(m_personalPath).absolutePath());
    // Owner-only permissions are set before anything is written, and failing to set them counts as
    // failing to write.
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                   file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (written) {
        // One word per line with a final newline, which is the form readList() reads back.
        const QByteArray text = (m_personal.join(u'\n') + u'\n').toUtf8();
        written = file.write(text) == text.size() && file.commit();
    }
    if (!written) {
        if (error) {
            *error = QStringLiteral("Não foi possível gravar a sua lista de palavras em %1: %2")
                         .arg(QDir::toNativeSeparators(m_personalPath), file.errorString());
        }
        // Whichever step failed, cancelling leaves the earlier list file as it was.
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace spell
