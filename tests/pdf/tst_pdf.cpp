// sovranel-pdf run as a person or a script runs it: one résumé, many into a folder, every
// format, the review, and what it does with inputs, folders and disks that fail.
#include "../report/PageDiff.h"
#include "../report/PageTexts.h"

#include "report/ReportFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using report::PreparedPages;

namespace {

// Folder of the sample résumés (short, full, empty, …) that the tests feed to the converter; the
// path comes from the build as a macro.
const QString kSamples = QStringLiteral(SOVRANEL_SAMPLES_DIR);
// Folder of the kept .qrp pages that a fresh conversion must match exactly.
const QString kKept = QStringLiteral(SOVRANEL_KEPT_PAGES_DIR);

// What one converter run left behind. A code of -1 means the run did not end on its own within the
// timeout, or ended abnormally.
struct Run {
    int code = -1;
    QString out;
    // Standard error split on newlines, empty lines dropped, so a test can count error lines and
    // check each by its start.
    QStringList err; // its lines
};

// Runs the converter in `folder`; `shell`, when given, is a shell line run first that ends in
// exec "$@" (limits, signals).
Run run(const QStringList& args, const QString& folder, const QStringList& env = {},
        const QString& shell = {})
{
    // Each call builds its own process, so runs share nothing but the files they read and write.
    QProcess p;
    p.setWorkingDirectory(folder);
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Each entry is split at its first '=' only, so a value may itself hold '='. For example
    // "A=b=c" sets A to "b=c". An entry without '=' sets that name to an empty value.
    for (const QString& kv : env)
        e.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(e);
    if (shell.isEmpty())
        p.start(QStringLiteral(SOVRANEL_PDF_TOOL), args);
    else
        p.start(QStringLiteral("sh"),
                QStringList{QStringLiteral("-c"), shell + QStringLiteral("; exec \"$@\""),
                            QStringLiteral("sh"), QStringLiteral(SOVRANEL_PDF_TOOL)} +
                    args);
    Run r;
    // Two minutes at most. On timeout the run returns with code -1 and no output, which makes the
    // caller's checks fail rather than hang.
    if (!p.waitForFinished(120000))
        return r;
    // A crash is reported as -1, like a timeout, so only a normal exit can match an expected code.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& line :
         QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1String("QStandardPaths:")))
            r.err << line;
    return r;
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so a missing file and an empty one look the
    // same to callers.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& content)
{
    // Creates any missing parent folders first. That is how "outra/a.json" gets its subfolder and
    // how the output folder appears before a file is planted in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // QVERIFY here records the failure but returns only from put, not from the calling test.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QStringList filesIn(const QString& folder)
{
    // Hidden files are listed too, so a leftover temporary file beginning with a dot still shows.
    // Names are sorted so the list compares directly with the expected names. A folder that does
    // not exist gives an empty list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class PdfTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt runs init before each test and before each data row. Every row therefore starts from a
    // fresh temporary folder with the same inputs.
    void init();

    void oneResumeGivesTheKeptPages_data();
    void oneResumeGivesTheKeptPages();
    void theFormatFollowsTheOutput_data();
    void theFormatFollowsTheOutput();
    void manyResumesIntoAFolder_data();
    void manyResumesIntoAFolder();
    void aFolderThatCannotBeWrittenStopsTheRun();
    void wrongArgumentsWriteNothing_data();
    void wrongArgumentsWriteNothing();
    void aCutWriteLeavesTheOldFileWhole_data();
    void aCutWriteLeavesTheOldFileWhole();
    void theReviewPrintsItsFindings_data();
    void theReviewPrintsItsFindings();
    void withoutADictionaryTheReviewSpellsNothing();
    void theOldOptionNamesStillWork_data();
    void leftOutPersonalDataDoNotPrint_data();
    void leftOutPersonalDataDoNotPrint();
    void theOldOptionNamesStillWork();

  private:
    // Held by pointer so that each init can replace it. The previous QTemporaryDir is destroyed
    // then, and by default removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_in;  // inputs
    QString m_out; // outputs
};

void PdfTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_in = m_dir->filePath(QStringLiteral("in"));
    m_out = m_dir->filePath(QStringLiteral("out"));
    QDir().mkpath(m_in);
    // The test cannot go on without the short sample, since every prepared input but two is a copy
    // of it.
    const QByteArray shortSample = contentOf(kSamples + QStringLiteral("/short.json"));
    QVERIFY(!shortSample.isEmpty());
    // "outra/a.json" has the same base name as "a.json", so together they produce the same output
    // name in a folder run.
    for (const char* name : {"a.json", "b.json", "c.json", "outra/a.json"})
        put(m_in + QLatin1Char('/') + QLatin1String(name), shortSample);
    // JSON cut off after its first key, so reading it fails.
    put(m_in + QStringLiteral("/quebrado.json"), "{\"edt_nome\": ");
    // Three problems for the review: an empty name, an e-mail with a comma in place of a dot, and
    // a misspelt word in the job title.
    put(m_in + QStringLiteral("/revisar.json"),
        R"({"edt_nome": "", "edt_email": "fulano@gmail,com", "edt_cargo": "Gerentte de lojas"})");
}

void PdfTest::oneResumeGivesTheKeptPages_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("kept");
    QTest::newRow("full, classico") << "full" << QStringList{} << "full-classico";
    QTest::newRow("full, moderno") << "full" << QStringList{"--layout", "moderno"} << "full-moderno";
    QTest::newRow("short, moderno") << "short" << QStringList{"--layout", "moderno"} << "short-moderno";
    QTest::newRow("empty, classico") << "empty" << QStringList{} << "empty-classico";
    QTest::newRow("full, no counter")
        << "full" << QStringList{"--sem-contador"} << "full-arial-no-counter-classico";
    QTest::newRow("full, corsiva in dark red")
        << "full" << QStringList{"--fonte", "Monotype Corsiva", "--cor", "#8b0000", "--layout", "moderno"}
        << "full-corsiva-red-moderno";
}

void PdfTest::oneResumeGivesTheKeptPages()
{
    QFETCH(QString, sample);
    QFETCH(QStringList, options);
    QFETCH(QString, kept);
    const QString out = m_dir->filePath(QStringLiteral("out.qrp"));
    // The output goes into the temporary folder's root. Its extension picks the saved-résumé
    // format, and the options follow the two paths.
    const Run r =
        run(QStringList{kSamples + QLatin1Char('/') + sample + QStringLiteral(".json"), out} + options,
            m_dir->path());
    // On failure, the converter's error lines become the test's message.
    QVERIFY2(r.code == 0, qPrintable(r.err.join('\n')));
    const PreparedPages now = report::loadReportFile(out);
    const PreparedPages expected =
        report::loadReportFile(kKept + QLatin1Char('/') + kept + QStringLiteral(".qrp"));
    // firstDifference gives a readable message when the pages differ. The full comparison after it
    // still decides the result.
    const QString difference = firstDifference(expected, now);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(now == expected);
}

void PdfTest::theFormatFollowsTheOutput_data()
{
    QTest::addColumn<QString>("input"); // in the samples' folder, or "@qrp" for a saved résumé
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("begins"); // what the file begins with, or the error's words
    QTest::newRow("pdf") << "full.json" << QStringList{} << "cv.pdf" << 0 << QByteArray("%PDF-");
    QTest::newRow("docx") << "full.json" << QStringList{} << "cv.docx" << 0 << QByteArray("PK\x03\x04");
    QTest::newRow("odt") << "full.json" << QStringList{} << "cv.odt" << 0 << QByteArray("PK\x03\x04");
    QTest::newRow("txt") << "full.json" << QStringList{} << "cv.txt" << 0
                         << QByteArray("Nome: Maria da Conceição");
    // An upper-case extension is still recognised.
    QTest::newRow("html") << "full.json" << QStringList{} << "cv.HTML" << 0 << QByteArray("<!DOCTYPE html>");
    QTest::newRow("qrp") << "full.json" << QStringList{} << "cv.qrp" << 0 << QByteArray("SOVRQRP");
    QTest::newRow("data file") << "full.json" << QStringList{} << "cv.json" << 0
                               << QByteArray("{\n  \"formato\": \"sovranel-dados/");
    // The option wins over the extension: the file named cv.pdf must hold the plain text.
    QTest::newRow("--formato over the extension") << "full.json" << QStringList{"--formato", "txt"}
                                                  << "cv.pdf" << 0 << QByteArray("Nome: Maria da Conceição");
    QTest::newRow("--formato dados") << "full.json" << QStringList{"--formato", "dados"} << "cv.dat" << 0
                                     << QByteArray("{\n  \"formato\": \"sovranel-dados/");
    // The same sample exported in the JSON Resume form, told apart from the own data form by its
    // first key.
    QTest::newRow("JSON Resume") << "full.json" << QStringList{"--formato", "jsonresume"} << "cv.json" << 0
                                 << QByteArray("{\n  \"$schema\": ");
    // Here a JSON Resume file made by an earlier run is read back and converted.
    QTest::newRow("from a JSON Resume")
        << "@jsonresume" << QStringList{} << "cv.txt" << 0 << QByteArray("Nome: Maria da Conceição");
    // Failing rows give code 1. The expected bytes are then words that the one error line must
    // contain.
    QTest::newRow("an unknown extension") << "full.json" << QStringList{} << "cv.rtf" << 1
                                          << QByteArray("O formato do arquivo \"cv.rtf\" não é conhecido");
    // A saved résumé can be turned into a PDF but, as the next rows show, not into a document or
    // data file.
    QTest::newRow("a saved résumé as pdf") << "@qrp" << QStringList{} << "cv.pdf" << 0 << QByteArray("%PDF-");
    QTest::newRow("a saved résumé as docx")
        << "@qrp" << QStringList{} << "cv.docx" << 1 << QByteArray("é um currículo salvo (.qrp)");
    QTest::newRow("a saved résumé as data") << "@qrp" << QStringList{"--formato", "dados"} << "cv.json" << 1
                                            << QByteArray("é um currículo salvo (.qrp)");
}

void PdfTest::theFormatFollowsTheOutput()
{
    QFETCH(QString, input);
    QFETCH(QStringList, options);
    QFETCH(QString, output);
    QFETCH(int, code);
    QFETCH(QByteArray, begins);
    QString in = kSamples + QLatin1Char('/') + input;
    if (input == QLatin1String("@qrp")) {
        in = m_dir->filePath(QStringLiteral("salvo.qrp"));
        // Prepares the saved résumé by converting the full sample to .qrp. Its extension alone
        // selects the format.
        QCOMPARE(run({kSamples + QStringLiteral("/full.json"), in}, m_dir->path()).code, 0);
    } else if (input == QLatin1String("@jsonresume")) {
        // Told from a data file by its content, whatever its name.
        in = m_dir->filePath(QStringLiteral("outro.json"));
        // The file is named .json, like a data file, yet holds JSON Resume. Reading it back proves
        // the input format comes from the content.
        QCOMPARE(run({QStringLiteral("--formato"), QStringLiteral("jsonresume"),
                      kSamples + QStringLiteral("/full.json"), in},
                     m_dir->path())
                     .code,
                 0);
    }
    const QString out = m_dir->filePath(output);
    // Options go before the two paths, which shows they may come first.
    const Run r = run(options + QStringList{in, out}, m_dir->path());
    QCOMPARE(r.code, code);
    if (code == 0) {
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err.join('\n')));
        // On a mismatch, the first 40 bytes of what was written become the message.
        QVERIFY2(contentOf(out).startsWith(begins), contentOf(out).left(40).constData());
    } else {
        // A failure must print exactly one line, prefixed with the tool's name, and must leave no
        // output file behind.
        QCOMPARE(r.err.size(), 1);
        QVERIFY2(r.err[0].startsWith(QStringLiteral("sovranel-pdf: ")) &&
                     r.err[0].contains(QString::fromUtf8(begins)),
                 qPrintable(r.err[0]));
        QVERIFY(!QFile::exists(out));
    }
}

void PdfTest::manyResumesIntoAFolder_data()
{
    QTest::addColumn<QStringList>("inputs"); // in the inputs' folder
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("errors"); // what each error line holds, in order
    // Every folder case runs with one job and with two. Results, written files and the order of
    // error lines must not depend on running in parallel.
    for (const char* jobs : {"1", "2"}) {
        const QStringList j{"-j", jobs};
        QTest::addRow("all good, -j %s", jobs) << QStringList{"a.json", "b.json", "c.json"} << j << 0
                                               << QStringList{"a.pdf", "b.pdf", "c.pdf"} << QStringList{};
        // quebrado.json cannot be parsed and nenhum.json does not exist. The good inputs are still
        // converted, but the run ends with code 1.
        QTest::addRow("unreadable files among good ones, -j %s", jobs)
            << QStringList{"a.json", "quebrado.json", "b.json", "nenhum.json", "c.json"} << j << 1
            << QStringList{"a.pdf", "b.pdf", "c.pdf"}
            << QStringList{"quebrado.json: Os dados do currículo \"quebrado.json\"", "nenhum.json: "};
        // Both a.json inputs would write a.pdf, so neither is written and both are reported. b.pdf
        // is still written.
        QTest::addRow("a name clash, -j %s", jobs)
            << QStringList{"a.json", "b.json", "outra/a.json"} << j << 1 << QStringList{"b.pdf"}
            << QStringList{"a.json: mais de uma entrada daria o arquivo \"a.pdf\"",
                           "outra/a.json: mais de uma entrada daria o arquivo \"a.pdf\""};
    }
    // The same path twice is a clash with itself, so nothing at all is written.
    QTest::newRow("the same file twice")
        << QStringList{"a.json", "a.json"} << QStringList{} << 1 << QStringList{}
        << QStringList{"a.json: mais de uma", "a.json: mais de uma"};
    QTest::newRow("--formato docx") << QStringList{"a.json", "b.json"} << QStringList{"--formato", "docx"}
                                    << 0 << QStringList{"a.docx", "b.docx"} << QStringList{};
    // A data file lands in the output folder under the input's own name. This works because the
    // output folder differs from the inputs' folder.
    QTest::newRow("--formato dados") << QStringList{"a.json"} << QStringList{"--formato", "dados"} << 0
                                     << QStringList{"a.json"} << QStringList{};
    // With the review, the files are still written, and code 3 reports findings. Standard error
    // stays empty.
    QTest::newRow("the review beside") << QStringList{"a.json", "revisar.json"} << QStringList{"--verificar"}
                                       << 3 << QStringList{"a.pdf", "revisar.pdf"} << QStringList{};
}

void PdfTest::manyResumesIntoAFolder()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, options);
    QFETCH(int, code);
    QFETCH(QStringList, written);
    QFETCH(QStringList, errors);
    // Run from the inputs' folder so the names are relative to it. The output folder is not made
    // beforehand.
    const Run r = run(QStringList{"--saida", m_out} + options + inputs, m_in);
    QCOMPARE(r.code, code);
    // Exact list, so no extra or temporary file may be left.
    QCOMPARE(filesIn(m_out), written);
    for (const QString& name : written) {
        const QByteArray content = contentOf(m_out + QLatin1Char('/') + name);
        // Only a rough check of each file's first bytes, enough to tell a written file from an
        // empty or garbled one.
        QVERIFY2(content.startsWith("%PDF-") || content.startsWith("PK") || content.startsWith("{"),
                 qPrintable(name));
    }
    // Off a terminal only the error lines, one per input that failed, in the inputs' order.
    QCOMPARE(r.err.size(), errors.size());
    for (int i = 0; i < errors.size(); ++i)
        QVERIFY2(r.err[i].startsWith(errors[i]), qPrintable(r.err[i]));
}

void PdfTest::aFolderThatCannotBeWrittenStopsTheRun()
{
    // A plain file used where a folder is wanted. The second path puts a folder under that file,
    // which cannot be created either.
    const QString file = m_dir->filePath(QStringLiteral("arquivo"));
    put(file, "x");
    for (const QString& folder : {file, file + QStringLiteral("/dentro")}) {
        const Run r = run({"--saida", folder, "a.json", "b.json"}, m_in);
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err.size(), 1);
        // The one error line names the folder that failed, after the tool's prefix.
        QVERIFY2(r.err[0].startsWith(QStringLiteral("sovranel-pdf: ") + folder + QStringLiteral(": ")),
                 qPrintable(r.err[0]));
        // The file in the way must not be overwritten or turned into a folder.
        QCOMPARE(contentOf(file), QByteArray("x"));
    }
}

void PdfTest::wrongArgumentsWriteNothing_data()
{
    QTest::addColumn<QStringList>("args");
    // Wrong arguments all give code 2. The rows cover a missing output, too many paths, bad option
    // values, and a preview with more than one input or with a folder.
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("one file") << QStringList{"a.json"};
    QTest::newRow("three files") << QStringList{"a.json", "b.json", "c.json"};
    QTest::newRow("--saida without inputs") << QStringList{"--saida", "saida"};
    QTest::newRow("--saida without a folder") << QStringList{"a.json", "--saida"};
    QTest::newRow("an unknown option") << QStringList{"--nada", "a.json", "x.pdf"};
    // A job count must be a number above zero, so both 0 and "x" are refused.
    QTest::newRow("no jobs") << QStringList{"-j", "0", "--saida", "saida", "a.json"};
    QTest::newRow("jobs that are no number") << QStringList{"-jx", "--saida", "saida", "a.json"};
    QTest::newRow("an unknown format") << QStringList{"--formato", "rtf", "a.json", "x.pdf"};
    QTest::newRow("no colour") << QStringList{"--cor", "nada", "a.json", "x.pdf"};
    QTest::newRow("no layout") << QStringList{"--layout", "novo", "a.json", "x.pdf"};
    QTest::newRow("a preview of two") << QStringList{"--visualizar", "a.json", "b.json"};
    QTest::newRow("a preview into a folder") << QStringList{"--visualizar", "--saida", "saida", "a.json"};
}

void PdfTest::wrongArgumentsWriteNothing()
{
    QFETCH(QStringList, args);
    // Listed before the run so that any file written into the inputs' folder shows up.
    const QStringList before = filesIn(m_in);
    const Run r = run(args, m_in);
    QCOMPARE(r.code, 2);
    QVERIFY(!r.err.isEmpty());
    QCOMPARE(filesIn(m_in), before);
    // Several rows name "saida" as the output folder. Refusing the arguments must not create it.
    QVERIFY(!QFileInfo::exists(m_in + QStringLiteral("/saida")));
}

void PdfTest::aCutWriteLeavesTheOldFileWhole_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("target");
    // Outputs are relative to the inputs' folder, so "../out" is the test's output folder.
    QTest::newRow("one file") << QStringList{"a.json", "../out/a.pdf"} << "a.pdf";
    QTest::newRow("a data file") << QStringList{"a.json", "../out/a.json"} << "a.json";
    QTest::newRow("into a folder") << QStringList{"--saida", "../out", "-j", "2", "a.json"} << "a.pdf";
}

void PdfTest::aCutWriteLeavesTheOldFileWhole()
{
    QFETCH(QStringList, args);
    QFETCH(QString, target);
    // A disk that takes 2 KB of a file: the write fails part way, as on a full disk.
    put(m_out + QLatin1Char('/') + target, "o currículo de antes");
    // The trap ignores the signal sent when the file-size limit is passed. A write past the limit
    // then fails with an error instead of killing the converter.
    const Run r = run(args, m_in, {}, QStringLiteral("trap '' XFSZ; ulimit -f 4"));
    // The failed write must be reported with code 1 and one line, and must leave the file that was
    // already there as it was.
    QCOMPARE(r.code, 1);
    QCOMPARE(r.err.size(), 1);
    QVERIFY2(r.err[0].contains(QStringLiteral("Não foi possível salvar")), qPrintable(r.err[0]));
    QCOMPARE(contentOf(m_out + QLatin1Char('/') + target), QByteArray("o currículo de antes"));
    QCOMPARE(filesIn(m_out), QStringList{target}); // no temporary file left
}

void PdfTest::theReviewPrintsItsFindings_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("lines"); // what each line of the standard output holds, in order
    // Findings come on standard output, one per line, each prefixed with the input's name and in
    // the order shown here.
    const QStringList found = {
        "revisar.json: Dados Principais › Nome: Falta o seu nome.",
        "revisar.json: Dados Principais › Seu e-mail: “fulano@gmail,com” não é um endereço de e-mail.",
        "revisar.json: Informações › Cargo Pretendido: “Gerentte” não está no dicionário."};
    QTest::newRow("nothing to say") << QStringList{"a.json", "b.json"} << 0 << QStringList{};
    QTest::newRow("findings") << QStringList{"a.json", "revisar.json"} << 3 << found;
    // An unreadable input makes the code 1, ahead of the 3 for findings, while the findings of the
    // readable input are still printed.
    QTest::newRow("an unreadable file counts first")
        << QStringList{"revisar.json", "quebrado.json"} << 1 << found;
}

void PdfTest::theReviewPrintsItsFindings()
{
    QFETCH(QStringList, inputs);
    QFETCH(int, code);
    QFETCH(QStringList, lines);
    const Run r = run(QStringList{"--verificar"} + inputs, m_in);
    QCOMPARE(r.code, code);
    const QStringList out = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(out.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(out[i].startsWith(lines[i]), qPrintable(out[i]));
    // Only the failing case writes to standard error, one line for the unreadable file.
    QCOMPARE(r.err.size(), code == 1 ? 1 : 0);
    // The review alone writes no files and creates no output folder.
    QVERIFY(!QFileInfo::exists(m_out));
}

void PdfTest::withoutADictionaryTheReviewSpellsNothing()
{
    // The environment points the dictionary at a path in the temporary folder that is never
    // created.
    const Run r =
        run({"--verificar", "revisar.json"}, m_in, {"SOVRANEL_DICIONARIO=" + m_dir->filePath("pt_BR")});
    // The name and e-mail findings still give code 3. The spelling finding is missing, so exactly
    // two lines remain, and one error line says the dictionary is absent.
    QCOMPARE(r.code, 3);
    QVERIFY2(!r.out.contains(QStringLiteral("dicionário")), qPrintable(r.out));
    QCOMPARE(r.out.count(QLatin1Char('\n')), 2);
    QCOMPARE(r.err.size(), 1);
    QVERIFY2(r.err[0].contains(QStringLiteral("não está instalado")), qPrintable(r.err[0]));
}

void PdfTest::theOldOptionNamesStillWork_data()
{
    QTest::addColumn<QStringList>("portuguese");
    QTest::addColumn<QStringList>("english");
    QTest::newRow("font") << QStringList{"--fonte", "Brush Script MT"}
                          << QStringList{"--font", "Brush Script MT"};
    QTest::newRow("colour") << QStringList{"--cor", "#000080"} << QStringList{"--color", "#000080"};
    QTest::newRow("counter") << QStringList{"--sem-contador"} << QStringList{"--no-counter"};
}

void PdfTest::theOldOptionNamesStillWork()
{
    QFETCH(QStringList, portuguese);
    QFETCH(QStringList, english);
    // Both runs use the same input and write next to the inputs' folder, into the temporary
    // folder's root.
    const Run p = run(portuguese + QStringList{"a.json", "../pt.qrp"}, m_in);
    const Run e = run(english + QStringList{"a.json", "../en.qrp"}, m_in);
    QCOMPARE(p.code, 0);
    QCOMPARE(e.code, 0);
    // The two spellings of an option must give byte-for-byte the same saved file.
    const QByteArray made = contentOf(m_dir->filePath("pt.qrp"));
    QCOMPARE(made, contentOf(m_dir->filePath("en.qrp")));
    // The option changed something.
    QVERIFY(run({"a.json", "../plain.qrp"}, m_in).code == 0);
    QVERIFY(made != contentOf(m_dir->filePath("plain.qrp")));
}

void PdfTest::leftOutPersonalDataDoNotPrint_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("absent"); // words pdftotext must not find
    QTest::addColumn<QStringList>("present");
    QTest::newRow("nothing left out")
        << QStringList{} << QStringList{}
        << QStringList{"Nascimento", "Sexo", "Casada", "Avenida Brigadeiro", "123.456.789-09"};
    QTest::newRow("birth date and sex") << QStringList{"--sem", "nascimento,sexo"}
                                        << QStringList{"Nascimento", "14/03/1990", "Sexo", "Feminino"}
                                        << QStringList{"Casada", "123.456.789-09"};
    QTest::newRow("marital status, address, documents")
        << QStringList{"--sem", "estado-civil,endereco,documentos"}
        << QStringList{"Casada", "Avenida Brigadeiro", "Pinheiros", "C.P.F.", "123.456.789-09"}
        << QStringList{"Nascimento", "São Paulo"};
    QTest::newRow("the modern layout")
        << QStringList{"--layout", "moderno", "--sem", "documentos"}
        << QStringList{"123.456.789-09", "1234 5678 9012"} << QStringList{"Nascimento"};
}

void PdfTest::leftOutPersonalDataDoNotPrint()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, absent);
    QFETCH(QStringList, present);
    // The text of the PDF is read with pdftotext, so without it this check cannot run.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    const QString out = m_dir->filePath(QStringLiteral("sem.pdf"));
    // Each row converts the full sample, which holds every personal field, with the given --sem
    // list.
    QCOMPARE(run(options + QStringList{kSamples + QStringLiteral("/full.json"), out}, m_dir->path()).code, 0);
    QProcess p;
    // With "-" as its output, pdftotext writes the text to standard output.
    p.start(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Every absent word must be gone from the text and every present word must still be there. The
    // present words show that only the fields named were dropped.
    for (const QString& word : absent)
        QVERIFY2(!text.contains(word), qPrintable(word));
    for (const QString& word : present)
        QVERIFY2(text.contains(word), qPrintable(word));
}

int main(int argc, char** argv)
{
    // A GUI application object is made before the tests run, so the converter code linked into the
    // test has one.
    QGuiApplication app(argc, argv);
    PdfTest test;
    // qExec runs the private slots in their declared order. It takes the command line, so single
    // tests or rows can be chosen there.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pdf.moc"
