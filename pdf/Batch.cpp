/*
 * Runs a batch of inputs either in this process or on forked worker processes. The workers share
 * an atomic counter in anonymous shared memory, and each takes the next untaken index from it.
 * Each worker reports over its own pipe with framed Started and Done messages. The parent polls
 * every pipe, rebuilds each child's messages in readMessages and hands the outcomes to a Printer,
 * which writes them in index order. Once every pipe is closed, the parent reaps the children and
 * gives each input that never arrived a failed outcome with a line from crashLine.
 */
#include "Batch.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <optional>

namespace pdf {
namespace {

// What a worker process tells the parent, framed: a kind byte, the input's index, then for a
// result its flags and the two texts, each a length and its bytes.
enum class Kind : char { Started = 'S', Done = 'D' };

// Appends the four bytes of n in the host's byte order; readMessages copies them back with memcpy
// in a process forked from this one.
void putNumber(QByteArray& to, quint32 n) { to.append(reinterpret_cast<const char*>(&n), sizeof n); }

// Loops because write may take only part of the bytes. An interrupted write is retried; any other
// error or a zero-byte write returns false, and the worker stops on that.
bool writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

// Flushes after each text so that it is out before the next outcome's text or the progress call;
// an empty text costs no call.
void writeStd(FILE* stream, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// The outcomes of a run, printed in the inputs' order as soon as every one before them is in.
class Printer {
  public:
    Printer(int total, const std::function<void(int, int)>& progress)
        : m_total(total), m_progress(progress), m_taken(size_t(total), false)
    {
    }

    bool taken(int index) const { return m_taken[size_t(index)]; }

    // Counts the outcome into the report at once but prints it only after every lower index has
    // printed. If outcomes arrive for 2, then 0, then 1, then 2 waits in m_waiting, 0 prints
    // alone, and 1 prints followed by 2. Indexes outside 0…total-1 and ones already taken are
    // dropped, so each input counts once.
    void take(int index, Outcome outcome)
    {
        if (index < 0 || index >= m_total || taken(index))
            return;
        m_taken[size_t(index)] = true;
        ++m_done;
        m_report.failed += outcome.failed;
        m_report.withFindings += outcome.findings;
        m_waiting.emplace(index, std::move(outcome));
        while (!m_waiting.empty() && m_waiting.begin()->first == m_next) {
            const Outcome& o = m_waiting.begin()->second;
            writeStd(stdout, o.out);
            writeStd(stderr, o.err);
            m_waiting.erase(m_waiting.begin());
            ++m_next;
        }
        // Progress follows taken outcomes, not printed ones, so the done count can run ahead of
        // what has been printed.
        if (m_progress)
            m_progress(m_done, m_total);
    }

    const BatchReport& report() const { return m_report; }

  private:
    int m_total;
    std::function<void(int, int)> m_progress;
    int m_done = 0;
    // The lowest index not yet printed.
    int m_next = 0;
    // Outcomes taken but held for a lower index; the map's ordering puts the next candidate at
    // begin().
    std::map<int, Outcome> m_waiting;
    std::vector<bool> m_taken;
    BatchReport m_report;
};

// The parent's view of one worker: its process id, the read end of its pipe (-1 once closed) and
// the bytes received but not yet parsed.
struct Child {
    pid_t pid = -1;
    int fd = -1;
    QByteArray buffer;
    std::optional<int> working; // the input it took and has not finished
};

// Reads the complete messages at the front of the child's buffer.
void readMessages(Child& child, Printer& printer)
{
    // Parses every whole message in the buffer and leaves a partial one for the next read. Started
    // is 5 bytes: kind, then index. Done puts the flags at byte 5, the out length at 6, out from
    // 10, then the err length and err; a 2-byte out with an empty err takes 14 + 2 + 0 = 16 bytes.
    for (;;) {
        QByteArray& b = child.buffer;
        if (b.size() < 5)
            return;
        quint32 index;
        std::memcpy(&index, b.constData() + 1, 4);
        // Records which input this child holds, so that a death during the work is charged to that
        // input.
        if (Kind(b[0]) == Kind::Started) {
            child.working = int(index);
            b.remove(0, 5);
            continue;
        }
        // Done: flags, then two texts.
        if (b.size() < 6 + 4)
            return;
        quint32 outSize, errSize;
        std::memcpy(&outSize, b.constData() + 6, 4);
        // The err length follows the out bytes, so it can be read only once all of them are in.
        if (b.size() < 10 + qsizetype(outSize) + 4)
            return;
        std::memcpy(&errSize, b.constData() + 10 + outSize, 4);
        const qsizetype whole = 14 + qsizetype(outSize) + qsizetype(errSize);
        if (b.size() < whole)
            return;
        Outcome o;
        // Bit 1 is failure and bit 2 findings, matching how workInChild packs them.
        o.failed = b[5] & 1;
        o.findings = b[5] & 2;
        o.out = b.mid(10, outSize);
        o.err = b.mid(14 + outSize, errSize);
        b.remove(0, whole);
        child.working.reset();
        printer.take(int(index), std::move(o));
    }
}

// Runs in a forked child and never returns. It makes its own worker, then claims indexes from the
// shared counter until they pass count.
[[noreturn]] void workInChild(int fd, std::atomic<int>* next, int count,
                              const std::function<Worker()>& makeWorker)
{
    int status = 0;
    try {
        const Worker work = makeWorker();
        // fetch_add on the atomic in shared memory gives each process distinct values, so no index
        // is handed out twice.
        for (int i; (i = next->fetch_add(1)) < count;) {
            // Started goes out before the work, so the parent knows which input was in hand if the
            // child dies during it.
            QByteArray started(1, char(Kind::Started));
            putNumber(started, quint32(i));
            if (!writeAll(fd, started))
                break;
            const Outcome o = work(i);
            QByteArray done(1, char(Kind::Done));
            putNumber(done, quint32(i));
            done.append(char((o.failed ? 1 : 0) | (o.findings ? 2 : 0)));
            putNumber(done, quint32(o.out.size()));
            done.append(o.out);
            putNumber(done, quint32(o.err.size()));
            done.append(o.err);
            if (!writeAll(fd, done))
                break;
        }
    } catch (...) {
        // If making the worker or doing the work throws, the child exits with status 1; an input
        // it announced stays recorded as unfinished.
        status = 1;
    }
    ::close(fd);
    // Past the toolkit's exit handlers: the parent owns the standard streams' buffers.
    std::fflush(nullptr);
    ::_exit(status);
}

} // namespace

BatchReport runBatch(int count, int processes, const std::function<Worker()>& makeWorker,
                     const std::function<QByteArray(int index, const QString& why)>& crashLine,
                     const std::function<void(int done, int total)>& progress)
{
    Printer printer(count, progress);
    // The process count is capped at the input count; with zero or one process, or a single input,
    // everything runs here in order.
    if (processes > count)
        processes = count;
    if (processes <= 1) {
        const Worker work = makeWorker();
        for (int i = 0; i < count; ++i)
            printer.take(i, work(i));
        return printer.report();
    }
    // The next input to take, shared by the processes.
    void* shared =
        ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    // Without the shared counter the processes cannot divide the inputs, so the run falls back to
    // this process.
    if (shared == MAP_FAILED)
        return runBatch(count, 1, makeWorker, crashLine, progress);
    auto* next = new (shared) std::atomic<int>(0);
    // Flushing every stdio stream before fork keeps buffered output from being copied into each
    // child and written again.
    std::fflush(nullptr);
    std::vector<Child> children;
    for (int k = 0; k < processes; ++k) {
        int fds[2];
        // A failed pipe or fork ends the spawning; the run goes on with the children already made.
        if (::pipe(fds) != 0)
            break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            // A child inherits the read ends of siblings forked before it; it closes them and
            // keeps only its own write end.
            for (const Child& c : children)
                ::close(c.fd);
            workInChild(fds[1], next, count, makeWorker);
        }
        ::close(fds[1]);
        // The write end is closed in the parent before the next fork, so no later child inherits
        // it, and this pipe reports end-of-file once its own child exits.
        if (pid < 0) {
            ::close(fds[0]);
            break;
        }
        children.push_back({pid, fds[0], {}, {}});
    }
    // With no child at all, the mapping is released and the single-process path does the work.
    if (children.empty()) {
        ::munmap(shared, sizeof(std::atomic<int>));
        return runBatch(count, 1, makeWorker, crashLine, progress);
    }
    std::vector<pollfd> polled;
    for (;;) {
        polled.clear();
        for (const Child& c : children)
            if (c.fd >= 0)
                polled.push_back({c.fd, POLLIN, 0});
        if (polled.empty())
            break;
        // An interrupted poll loops again; any other error ends the reading and moves on to
        // reaping.
        if (::poll(polled.data(), polled.size(), -1) < 0 && errno != EINTR)
            break;
        for (Child& c : children) {
            if (c.fd < 0)
                continue;
            char chunk[65536];
            const auto it =
                std::find_if(polled.begin(), polled.end(), [&](const pollfd& p) { return p.fd == c.fd; });
            // Hang-up and error also lead to a read, which then returns zero or an error and gets
            // the pipe closed below.
            if (it == polled.end() || !(it->revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // Reads at most 64 KiB from each ready pipe per round; the rest waits for the next
            // poll.
            const ssize_t n = ::read(c.fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n > 0) {
                c.buffer.append(chunk, n);
                readMessages(c, printer);
                continue;
            }
            ::close(c.fd);
            // Setting -1 keeps this child out of the next poll set; the loop ends once every pipe
            // is closed.
            c.fd = -1;
        }
    }
    // A process that died leaves the input it was making, and any it had taken, unmade.
    std::map<int, QString> lost;
    for (Child& c : children) {
        int status = 0;
        // Retries the wait when a signal interrupts it; the status tells whether the child was
        // killed by a signal or simply exited.
        while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (c.working)
            lost[*c.working] =
                WIFSIGNALED(status)
                    ? QStringLiteral("o processo que o fazia parou (sinal %1)").arg(WTERMSIG(status))
                    : QStringLiteral("o processo que o fazia terminou antes de acabar");
    }
    // Every index still untaken becomes a failed outcome. It gets the recorded reason if a child
    // died holding it, and the general reason otherwise, for inputs that no process reached.
    for (int i = 0; i < count; ++i) {
        if (printer.taken(i))
            continue;
        Outcome o;
        o.failed = true;
        const auto it = lost.find(i);
        o.err = crashLine(i, it != lost.end() ? it->second : QStringLiteral("nenhum processo pôde fazê-lo"));
        printer.take(i, std::move(o));
    }
    ::munmap(shared, sizeof(std::atomic<int>));
    return printer.report();
}

} // namespace pdf
