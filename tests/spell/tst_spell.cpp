// Spelling in Brazilian Portuguese: which words of a text are looked at, what the system's
// dictionary says of them, its suggestions, and the words a person adds or ignores.
#include "spell/SpellChecker.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using spell::SpellChecker;

namespace {

// Finds every word wrong, to show which words are looked at at all.
struct RejectAll : spell::WordCheck {
    bool isCorrect(QStringView) const override { return false; }
};

QStringList wordsOf(const QString& text, const QList<spell::WordRange>& ranges)
{
    QStringList words;
    for (const spell::WordRange& r : ranges)
        words.append(text.mid(r.start, r.length));
    return words;
}

int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

class TestSpell : public QObject {
    Q_OBJECT
  private:
    SpellChecker m_checker; // the system's dictionary, loaded once for the whole run

  private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(SpellChecker::systemDictionary() + ".dic"),
                 "the pt_BR dictionary is not installed (hunspell-pt-br; scripts/setup installs it)");
        m_checker.load(QString());
        QVERIFY(m_checker.waitForLoaded());
    }

    // Abbreviations, numbers, addresses, single letters and the word still being typed are
    // never looked at; everything else is, with its exact place in the text.
    void wordsLookedAt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("typingAt");
        QTest::addColumn<QStringList>("words");
        const int left = spell::kNotTyping;

        QTest::newRow("abbreviations") << "Tenho CNH e TI" << left << QStringList{"Tenho"};
        QTest::newRow("digits") << "Curso de 4x4 e MP3 em 2º lugar, nota 10" << left
                                << QStringList{"Curso", "de", "em", "lugar", "nota"};
        QTest::newRow("addresses") << "escreva para maria@exemplo.com.br ou veja www.exemplo.com.br e "
                                      "https://exemplo.org/a, (sovranel.com.br)."
                                   << left << QStringList{"escreva", "para", "ou", "veja"};
        QTest::newRow("a mistyped e-mail is still an e-mail") << "fulano@gmail,com" << left << QStringList{};
        QTest::newRow("hyphens and apostrophes join")
            << "Coloco-me à disposição; copo d'água, ex-gerente." << left
            << QStringList{"Coloco-me", "disposição", "copo", "d'água", "ex-gerente"};
        QTest::newRow("a trailing hyphen does not")
            << "pré- e pós-venda" << left << QStringList{"pré", "pós-venda"};
        QTest::newRow("the last word once the field is left")
            << "gerente de lo" << left << QStringList{"gerente", "de", "lo"};
        QTest::newRow("typing at the end") << "gerente de lo" << 13 << QStringList{"gerente", "de"};
        QTest::newRow("typing inside a word") << "gerente de loja" << 3 << QStringList{"de", "loja"};
        QTest::newRow("just after a word") << "gerente de loja" << 7 << QStringList{"de", "loja"};
        QTest::newRow("a blank typed finishes it")
            << "gerente de loja " << 16 << QStringList{"gerente", "de", "loja"};
        QTest::newRow("decomposed accents") << QString::fromUtf8("atenc\xcc\xa7\xc3\xa3o") << left
                                            << QStringList{QString::fromUtf8("atenc\xcc\xa7\xc3\xa3o")};
        QTest::newRow("nothing") << " \t" << left << QStringList{};
    }
    void wordsLookedAt()
    {
        QFETCH(QString, text);
        QFETCH(int, typingAt);
        QFETCH(QStringList, words);
        QCOMPARE(wordsOf(text, spell::misspelled(text, RejectAll{}, typingAt)), words);
    }

    // The dictionary knows accents, cedillas, plurals and conjugations, and only those.
    void dictionaryJudges_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("correct");
        for (const char* w : {"experiência", "responsável", "atenção", "serviços", "informações",
                              "coordenação", "promoção", "trabalhei", "atendíamos", "fiz", "Gerente",
                              "funcionários", "Coloco-me", "ex-gerente", "supervisora"})
            QTest::newRow(w) << QString::fromUtf8(w) << true;
        QTest::newRow("decomposed accents") << QString::fromUtf8("atenc\xcc\xa7\xc3\xa3o") << true;
        for (const char* w : {"responsavel", "atençao", "trabalhey", "funcionarios", "cordenação"})
            QTest::newRow(w) << QString::fromUtf8(w) << false;
    }
    void dictionaryJudges()
    {
        QFETCH(QString, word);
        QFETCH(bool, correct);
        QCOMPARE(m_checker.isCorrect(word), correct);
        QCOMPARE(m_checker.isCorrect(word), correct); // once more, from what was remembered
    }

    void suggestions_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a missing acute") << "experiencia" << QString::fromUtf8("experiência");
        QTest::newRow("another") << "responsavel" << QString::fromUtf8("responsável");
        QTest::newRow("a missing tilde") << QString::fromUtf8("atençao") << QString::fromUtf8("atenção");
        QTest::newRow("a missing letter")
            << QString::fromUtf8("cordenação") << QString::fromUtf8("coordenação");
    }
    void suggestions()
    {
        QFETCH(QString, word);
        QFETCH(QString, expected);
        const QStringList offered = m_checker.suggestions(word);
        QVERIFY(offered.size() <= 5);
        QVERIFY2(offered.contains(expected), qPrintable(offered.join(u',')));
    }

    // Every word the full sample writes in a spell-checked field is in the dictionary, but for
    // the program's name "Excel", which Debian's dictionary lacks.
    void sampleHasNoMisspelling()
    {
        QFile file(SOVRANEL_SAMPLES "/full.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject sample = QJsonDocument::fromJson(file.readAll()).object();
        QStringList wrong;
        for (auto it = sample.begin(); it != sample.end(); ++it) {
            static const QRegularExpression checked(
                "^edt_(excargo|exobs|cucurso|cuobs)[1-5]$|^edt_(curso|cargo)$");
            if (!checked.match(it.key()).hasMatch())
                continue;
            const QString text = it.value().toString();
            wrong += wordsOf(text, spell::misspelled(text, m_checker));
        }
        QCOMPARE(wrong.join(u','), QStringLiteral("Excel"));
    }

    // Before the dictionary is there, and for good without one, nothing is misspelled.
    void nothingIsWrongUntilLoaded()
    {
        SpellChecker checker;
        QVERIFY(checker.isCorrect(u"responsavel"));
        QSignalSpy ready(&checker, &SpellChecker::ready);
        checker.load(QString());
        QCOMPARE(checker.state(), SpellChecker::State::Loading);
        QVERIFY(checker.isCorrect(u"responsavel"));
        QVERIFY(checker.suggestions("responsavel").isEmpty());
        QVERIFY(ready.wait(20000));
        QVERIFY(checker.isReady());
        QVERIFY(!checker.isCorrect(u"responsavel"));
    }

    // A checker that goes while its dictionary still loads (a window closed at once) does not
    // wait for the load: here a dictionary that never arrives, read from a pipe nobody writes.
    void goesWithoutWaitingForTheLoad()
    {
        QTemporaryDir dir;
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("lento.aff")).constData(), 0600) == 0);
        QFile dic(dir.filePath("lento.dic"));
        QVERIFY(dic.open(QIODevice::WriteOnly));
        dic.close();
        {
            SpellChecker checker;
            checker.load(QString(), dir.filePath("lento"));
            QCOMPARE(checker.state(), SpellChecker::State::Loading);
        }
        // Its thread stays blocked on the pipe until the program ends.
    }

    void noDictionary()
    {
        QTemporaryDir dir;
        SpellChecker checker;
        QSignalSpy ready(&checker, &SpellChecker::ready);
        QSignalSpy unavailable(&checker, &SpellChecker::unavailable);
        checker.load(dir.filePath("palavras.txt"), dir.filePath("pt_BR"));
        QVERIFY(unavailable.wait(10000));
        QCOMPARE(checker.state(), SpellChecker::State::Unavailable);
        QVERIFY(checker.unavailableReason().contains("hunspell-pt-br"));
        QCOMPARE(unavailable.first().first().toString(), checker.unavailableReason());
        QCOMPARE(ready.count(), 0);
        QVERIFY(checker.isCorrect(u"responsavel"));
        QVERIFY(checker.suggestions("responsavel").isEmpty());
    }

    // A word added to the personal list is correct after a restart, an ignored one only in
    // its run; the list is the owner's alone and keeps what it had.
    void personalList()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("dados/palavras.txt"); // the folder is made on the first word
        {
            SpellChecker checker;
            checker.load(path);
            QVERIFY(checker.waitForLoaded());
            QVERIFY(!checker.isCorrect(u"Sovranelzinho"));
            QVERIFY(!checker.isCorrect(u"xqzwyká"));
            QVERIFY(checker.addToPersonalList("Sovranelzinho"));
            checker.ignore("xqzwyká");
            QVERIFY(checker.isCorrect(u"Sovranelzinho"));
            QVERIFY(checker.isCorrect(u"xqzwyká"));
            QVERIFY(checker.isCorrect(u"Xqzwyká")); // at the start of a sentence
        }
        QFile file(path);
        QCOMPARE(modeOf(path), 0600);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("Sovranelzinho\n"));
        file.close();

        // A list that others could read is the owner's alone once written again.
        QVERIFY(file.setPermissions(file.permissions() | QFile::ReadOther | QFile::ReadGroup));
        QCOMPARE(modeOf(path), 0644);
        SpellChecker again;
        again.load(path);
        // Added while the dictionary still loads: the words already in the file stay.
        QCOMPARE(again.state(), SpellChecker::State::Loading);
        QVERIFY(again.addToPersonalList(QString::fromUtf8("Cafezinhoteca")));
        QVERIFY(again.waitForLoaded());
        QVERIFY(again.isCorrect(u"Sovranelzinho"));
        QVERIFY(again.isCorrect(u"Cafezinhoteca"));
        QVERIFY(!again.isCorrect(u"xqzwyká"));
        QCOMPARE(again.personalList(), (QStringList{"Sovranelzinho", "Cafezinhoteca"}));
        QCOMPARE(modeOf(path), 0600);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("Sovranelzinho\nCafezinhoteca\n"));
    }

    void personalListNotWritten()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath("arquivo"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SpellChecker checker;
        checker.load(dir.filePath("arquivo/palavras.txt"));
        QVERIFY(checker.waitForLoaded());
        QString error;
        QVERIFY(!checker.addToPersonalList("Sovranelzinho", &error));
        QVERIFY(error.contains("palavras.txt"));
        QVERIFY(checker.isCorrect(u"Sovranelzinho")); // for this run all the same
    }

    // A dictionary kept in ISO-8859-1 gets and gives its words in its own encoding.
    void latin1Dictionary()
    {
        QTemporaryDir dir;
        QFile aff(dir.filePath("teste.aff")), dic(dir.filePath("teste.dic"));
        QVERIFY(aff.open(QIODevice::WriteOnly) && dic.open(QIODevice::WriteOnly));
        aff.write("SET ISO8859-1\nTRY aeiouçã\n");
        dic.write(QString::fromUtf8("3\nação\ncoração\nmaçã\n").toLatin1());
        aff.close();
        dic.close();
        SpellChecker checker;
        checker.load(QString(), dir.filePath("teste"));
        QVERIFY(checker.waitForLoaded());
        QVERIFY(checker.isCorrect(QString::fromUtf8("coração")));
        QVERIFY(checker.isCorrect(QString::fromUtf8("maçã")));
        QVERIFY(!checker.isCorrect(u"coracao"));
        QVERIFY(!checker.isCorrect(QString::fromUtf8("ação\u20ac"))); // no such character there
        QVERIFY(checker.suggestions(QString::fromUtf8("coraçao")).contains(QString::fromUtf8("coração")));
    }
};

QTEST_GUILESS_MAIN(TestSpell)
#include "tst_spell.moc"
