// Writing a file: whole or not at all, the old file kept on any failure, nothing left beside it.
#include "DiskRoom.h"

#include "core/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode;
}

} // namespace

class SafeFileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& name) const { return m_dir->filePath(name); }
    QStringList entries() const
    {
        return QDir(m_dir->path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

  private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // A failure says why in a sentence naming the file; the file that was there stays as it
    // was, and no piece of the new one is left beside it.
    void aFailedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the disk takes only part of the file")
            << "Ana.pdf"
            << "a gravação falhou (o disco pode estar cheio ou ter sido removido)";
        QTest::newRow("a folder stands at the name") << "pasta"
                                                     << "já existe uma pasta com este nome";
        QTest::newRow("the folder is gone") << "sumiu/Ana.pdf"
                                            << "a pasta não existe mais";
    }
    void aFailedWriteKeepsTheOldFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("pasta")));
        const QString old = path(QStringLiteral("Ana.pdf"));
        QVERIFY(put(old, "o antigo"));
        const QStringList before = entries();
        const QByteArray content(64 * 1024, 'x');
        QString message;
        {
            DiskRoom room(4096);
            try {
                core::writeFile(path(name), content);
            } catch (const core::WriteError& e) {
                message = QString::fromUtf8(e.what());
                QCOMPARE(e.reason(), reason);
            }
        }
        QCOMPARE(message,
                 QStringLiteral("Não foi possível salvar o arquivo \"%1\": %2.").arg(path(name), reason));
        QCOMPARE(bytesOf(old), QByteArray("o antigo"));
        QCOMPARE(entries(), before);
    }

    // A whole write replaces the file. A private file is the user's alone whatever the old one
    // allowed; any other keeps the mode of the file it replaces.
    void aWholeWriteReplacesTheFile_data()
    {
        QTest::addColumn<bool>("privateFile");
        QTest::addColumn<int>("oldMode");
        QTest::addColumn<int>("mode");
        QTest::newRow("a document over one the group may read") << false << 0640 << 0640;
        QTest::newRow("personal data over a file anyone may read") << true << 0644 << 0600;
    }
    void aWholeWriteReplacesTheFile()
    {
        QFETCH(bool, privateFile);
        QFETCH(int, oldMode);
        QFETCH(int, mode);
        const QString file = path(QStringLiteral("dados.json"));
        QVERIFY(put(file, "o antigo, mais longo que o novo"));
        QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(oldMode)) == 0);
        core::writeFile(file, "novo", {.privateFile = privateFile});
        QCOMPARE(bytesOf(file), QByteArray("novo"));
        QCOMPARE(int(modeOf(file) & 07777), mode);
        QCOMPARE(entries(), QStringList{QStringLiteral("dados.json")});
    }

    // A link at the name: a name the person chose writes the file it leads to; the program's
    // own file replaces the link and leaves what it pointed to alone.
    void aLinkAtTheName_data()
    {
        QTest::addColumn<bool>("followLinks");
        QTest::newRow("followed") << true;
        QTest::newRow("replaced") << false;
    }
    void aLinkAtTheName()
    {
        QFETCH(bool, followLinks);
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("fora")));
        const QString outside = path(QStringLiteral("fora/alvo.txt"));
        QVERIFY(put(outside, "de fora"));
        const QString link = path(QStringLiteral("rascunho.json"));
        QVERIFY(QFile::link(outside, link));
        core::writeFile(link, "novo", {.privateFile = true, .followLinks = followLinks});
        QCOMPARE(bytesOf(outside), followLinks ? QByteArray("novo") : QByteArray("de fora"));
        QCOMPARE(bool(S_ISLNK(modeOf(link))), followLinks);
        QCOMPARE(bytesOf(link), QByteArray("novo"));
        QCOMPARE(QDir(path(QStringLiteral("fora"))).entryList(QDir::Files), QStringList{"alvo.txt"});
        QCOMPARE(entries(), (QStringList{"fora", "rascunho.json"}));
    }
};

QTEST_GUILESS_MAIN(SafeFileTest)
#include "tst_safe_file.moc"
