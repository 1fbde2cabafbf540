// Spelling and the review: the figures of the README's spelling section.
//
// The loads are timed on the wall clock and in the process's CPU time, which is the loader
// thread's while the caller waits: on a busy machine the second is the one to compare.
// The dictionary's extra memory is the process's resident size after the first load less the
// size before it, measured before anything else runs, and shown as the counter "extra_MB" of
// DictionaryLoad.
#include "review/Review.h"
#include "spell/SpellChecker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

spell::SpellChecker* g_checker = nullptr;
double g_extraMegabytes = 0;
double g_firstLoadMs = 0;
double g_firstLoadCpuMs = 0;
core::Resume g_resume;

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// The full sample's texts, as the entry window would hold them, every date confirmed.
core::Resume fullSample()
{
    QFile file(QStringLiteral(SOVRANEL_BENCH_DIR "/samples/full.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no full sample");
    const QJsonObject s = QJsonDocument::fromJson(file.readAll()).object();
    auto text = [&s](const QString& key) { return s.value(key).toString(); };
    auto date = [&s](const QString& key, QDate fallback) {
        const QDate d = QDate::fromString(s.value(key).toString(), Qt::ISODate);
        return d.isValid() ? d : fallback;
    };
    core::Resume r;
    r.person.name = text("edt_nome");
    r.person.birthDate = date("edt_nasc", r.person.birthDate);
    r.person.birthDateConfirmed = true;
    r.person.phone1 = core::Phone::normalise(text("edt_tel1")).value_or(core::Phone());
    r.person.phone2 = core::Phone::normalise(text("edt_tel2")).value_or(core::Phone());
    r.person.email = text("edt_email");
    r.person.birthplace = text("edt_natural");
    for (int n = 0; n < core::Resume::kJobs; ++n) {
        const QString i = QString::number(n + 1);
        core::Job& job = r.jobs[n];
        job.company = text("edt_exnome" + i);
        job.position = text("edt_excargo" + i);
        job.remark = text("edt_exobs" + i);
        job.entry = date("edt_exentrada" + i, job.entry);
        job.exit = date("edt_exsaida" + i, job.exit);
        job.entryConfirmed = job.exitConfirmed = true;
        job.exitShown = s.value(n == 0 ? QStringLiteral("informar_saida") : "informar_saida" + i).toBool();
        job.phone = core::Phone::normalise(text("edt_extelefone" + i)).value_or(core::Phone());
    }
    r.schooling.course = text("edt_curso");
    r.schooling.school = text("edt_escola");
    for (int n = 0; n < core::Resume::kCourses; ++n) {
        const QString i = QString::number(n + 1);
        r.courses[n].name = text("edt_cucurso" + i);
        r.courses[n].remark = text("edt_cuobs" + i);
        r.courses[n].school = text("edt_cuescola" + i);
    }
    r.positionSought = text("edt_cargo");
    r.sentence = core::ClosingSentence::First;
    return r;
}

// About 2,000 characters of remark, a few words misspelled, as a long text field may hold.
QString longRemark()
{
    const QString piece = QStringLiteral(
        "Responsável pela coordenação de equipe com doze funcionários, controle de caixa e atendimento a "
        "fornecedores; experiencia em negociação, promoção de vendas e treinamento de novos operadores. ");
    QString text;
    while (text.size() < 2000)
        text += piece;
    return text.left(2000);
}

const QStringList& words()
{
    static const QStringList list = [] {
        QStringList w;
        for (const QString& word :
             longRemark().split(QRegularExpression(QStringLiteral("[^\\w-]+")), Qt::SkipEmptyParts))
            if (!w.contains(word))
                w.append(word);
        return w;
    }();
    return list;
}

} // namespace

// One word judged by the dictionary, nothing remembered.
static void WordCheck(benchmark::State& state)
{
    const QStringList& list = words();
    for (auto _ : state) {
        state.PauseTiming();
        g_checker->forgetVerdicts();
        state.ResumeTiming();
        for (const QString& w : list)
            benchmark::DoNotOptimize(g_checker->isCorrect(w));
    }
    state.SetItemsProcessed(state.iterations() * list.size());
    state.counters["words"] = double(list.size());
    state.counters["us_per_word"] = benchmark::Counter(
        double(state.iterations() * list.size()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(WordCheck)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same word judged again: what underlining after each key mostly costs.
static void WordCheckRemembered(benchmark::State& state)
{
    const QString w = QStringLiteral("coordenação");
    for (auto _ : state)
        benchmark::DoNotOptimize(g_checker->isCorrect(w));
}
BENCHMARK(WordCheckRemembered)->Unit(benchmark::kMicrosecond);

// Marking a 2,000-character remark after a key typed at its end (range(0) = 1), or the first
// time, with no word judged before (range(0) = 0: a pasted text).
static void MarkRemark(benchmark::State& state)
{
    const QString text = longRemark();
    const bool remembered = state.range(0) == 1;
    for (auto _ : state) {
        if (!remembered) {
            state.PauseTiming();
            g_checker->forgetVerdicts();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(spell::misspelled(text, *g_checker, int(text.size())));
    }
}
BENCHMARK(MarkRemark)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole review of the full sample, with the dictionary loaded, first time (range(0) = 0) or
// after the fields were underlined (1).
static void Review(benchmark::State& state)
{
    const review::Options options{QDate(2026, 12, 13), g_checker, QColor(Qt::black)};
    const bool remembered = state.range(0) == 1;
    qsizetype found = 0;
    for (auto _ : state) {
        if (!remembered) {
            state.PauseTiming();
            g_checker->forgetVerdicts();
            state.ResumeTiming();
        }
        found = review::findings(g_resume, options).size();
    }
    state.counters["findings"] = double(found);
}
BENCHMARK(Review)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The dictionary's load on its thread, until it is ready.
static void DictionaryLoad(benchmark::State& state)
{
    const std::clock_t cpu = std::clock();
    for (auto _ : state) {
        spell::SpellChecker checker;
        checker.load(QString());
        benchmark::DoNotOptimize(checker.waitForLoaded());
    }
    state.counters["cpu_ms"] =
        1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC / double(state.iterations());
    state.counters["first_load_ms"] = g_firstLoadMs;
    state.counters["first_load_cpu_ms"] = g_firstLoadCpuMs;
    state.counters["extra_MB"] = g_extraMegabytes;
}
BENCHMARK(DictionaryLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_resume = fullSample();
    words();
    const long before = residentKilobytes();
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpu = std::clock();
    spell::SpellChecker checker;
    checker.load(QString());
    if (!checker.waitForLoaded())
        qFatal("%s", qPrintable(checker.unavailableReason()));
    g_firstLoadMs = double(timer.nsecsElapsed()) / 1e6;
    g_firstLoadCpuMs = 1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC;
    g_extraMegabytes = double(residentKilobytes() - before) / 1024.0;
    g_checker = &checker;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
