// The résumé as data, without a window: the phone number's and the web address's rules and
// the résumé's start.
#include "core/Phone.h"
#include "core/Resume.h"
#include "core/WebAddress.h"

#include <QTest>

using core::Phone;
using Problem = core::Phone::Problem;

Q_DECLARE_METATYPE(core::Phone::Problem)

class TestModel : public QObject {
    Q_OBJECT
  private slots:
    // What a field, a draft or a data file may hold reads to one number: the field's own
    // value as it stands, finished or not, or a whole number as people type or paste it.
    void phoneReadsFieldsAndWrittenNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value"); // empty: refused
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<QString>("printed");
        const QString untouched = QStringLiteral("(  )    -    ");
        const QString refused;

        // Whole numbers, in the ways they are written.
        QTest::newRow("a mobile's digits") << "21999998888"
                                           << "(21)99999-8888" << Problem::None << true << "(21)99999-8888";
        QTest::newRow("a landline's digits") << "1132564789"
                                             << "(11)3256-4789" << Problem::None << false << "(11)3256-4789";
        QTest::newRow("with the country code")
            << "+55 21 99999-8888"
            << "(21)99999-8888" << Problem::None << true << "(21)99999-8888";
        QTest::newRow("a long-distance zero") << "(021) 3256.4789"
                                              << "(21)3256-4789" << Problem::None << false << "(21)3256-4789";
        QTest::newRow("no area code") << "32564789"
                                      << "(  )3256-4789" << Problem::None << false << "(  )3256-4789";
        QTest::newRow("an old mobile of eight digits")
            << "11 9876-5432"
            << "(11)9876-5432" << Problem::None << false << "(11)9876-5432";

        // The field's values are kept exactly, whatever they hold.
        QTest::newRow("nothing") << "" << untouched << Problem::Incomplete << false << "";
        QTest::newRow("the untouched field") << untouched << untouched << Problem::Incomplete << false << "";
        QTest::newRow("an emptied mobile") << "(  )     -    "
                                           << "(  )     -    " << Problem::Incomplete << true << "";
        QTest::newRow("a number being typed")
            << "(11)32  -    "
            << "(11)32  -    " << Problem::Incomplete << false << "(11)32  -    ";
        QTest::newRow("a mobile with a gap") << "(21)9 999-8888"
                                             << "(21)9 999-8888" << Problem::None << true << "(21)9 999-8888";
        QTest::newRow("a kept unknown area code")
            << "(20)3256-4789"
            << "(20)3256-4789" << Problem::UnknownAreaCode << false << "(20)3256-4789";
        QTest::newRow("a kept one-digit area code")
            << "(1 )3256-4789"
            << "(1 )3256-4789" << Problem::UnknownAreaCode << false << "(1 )3256-4789";

        // Written numbers that are no whole number of a place that exists.
        QTest::newRow("an unknown area code, written")
            << "+55 (20) 3256-4789" << refused << Problem::None << false << refused;
        QTest::newRow("an unknown area code, digits")
            << "1032564789" << refused << Problem::None << false << refused;
        QTest::newRow("a one-digit area code, written")
            << "(1) 3256-4789" << refused << Problem::None << false << refused;
        QTest::newRow("a line break") << "1132564789\n" << refused << Problem::None << false << refused;
        QTest::newRow("a field's shape with a letter")
            << "(11)3256-478x" << refused << Problem::None << false << refused;
    }
    void phoneReadsFieldsAndWrittenNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(Problem, problem);
        QFETCH(bool, mobile);
        QFETCH(QString, printed);
        const std::optional<Phone> phone = Phone::read(text);
        QCOMPARE(phone.has_value(), !value.isEmpty());
        if (!phone)
            return;
        QCOMPARE(phone->value(), value);
        QCOMPARE(phone->problem(), problem);
        QCOMPARE(phone->isComplete(), problem == Problem::None);
        QCOMPARE(phone->isMobile(), mobile);
        QCOMPARE(phone->printed(), printed);
        // What is kept is read back the same, as a draft saved again is.
        QCOMPARE(Phone::read(phone->value()), phone);
    }

    // A pasted number is taken whole before its area code is judged, so that the field can
    // keep it and say what is wrong when it is left; a file or a field's normalising refuses it.
    void phoneParsesAnyAreaCodeButNormalisesKnownOnes()
    {
        const std::optional<Phone> pasted = Phone::parse(QStringLiteral("(20) 99999-8888"));
        QVERIFY(pasted);
        QCOMPARE(pasted->value(), QStringLiteral("(20)99999-8888"));
        QCOMPARE(pasted->problem(), Problem::UnknownAreaCode);
        QCOMPARE(pasted->areaCode(), QStringLiteral("20"));
        QCOMPARE(pasted->number(), QStringLiteral("999998888"));
        QVERIFY(!Phone::normalise(QStringLiteral("(20) 99999-8888")));

        // Without an area code the area stays empty, for the field to keep the one it has.
        const std::optional<Phone> local = Phone::parse(QStringLiteral("3256-4789"));
        QVERIFY(local);
        QCOMPARE(local->areaCode(), QString());
        QCOMPARE(local->number(), QStringLiteral("32564789"));

        // A normalised gap closes: eight digits make a landline.
        QCOMPARE(Phone::normalise(QStringLiteral("(21)9 999-8888"))->value(),
                 QStringLiteral("(21)9999-8888"));
        QCOMPARE(Phone::normalise(QStringLiteral("(  )     -    "))->value(),
                 QStringLiteral("(  )    -    "));
    }

    // A profile's link as people write it, kept with its scheme; anything a browser would not
    // open as the person's page is none.
    void webAddressTakesWhatPeopleWrite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept"); // empty: no web address
        const struct {
            const char* text;
            const char* kept;
        } cases[] = {
            {"linkedin.com/in/ana-souza", "https://linkedin.com/in/ana-souza"},
            {"www.linkedin.com/in/ana", "https://www.linkedin.com/in/ana"},
            {"https://www.ana.dev", "https://www.ana.dev"},
            {"HTTPS://Ana.com.br/Portfolio?p=2#fotos", "https://Ana.com.br/Portfolio?p=2#fotos"},
            {"http://ana.com.br", "http://ana.com.br"},
            {"  ana.com.br/  ", "https://ana.com.br/"},
            {"joão-silva.com.br", "https://joão-silva.com.br"},
            {"ana.com.br:8080/cv", "https://ana.com.br:8080/cv"},
            {"behance.net/ana%20souza", "https://behance.net/ana%20souza"},
            {"", ""},
            {"   ", ""},
            {"ana", ""},
            {"Ana Souza", ""},
            {"ana souza.com", ""},
            {"linkedin", ""},
            {"https://", ""},
            {"www.", ""},
            {"ana@gmail.com", ""},
            {"linkedin.com@golpe.com/in/ana", ""},
            {"mailto:ana@gmail.com", ""},
            {"ftp://ana.com.br", ""},
            {"javascript:alert(1)", ""},
            {"192.168.0.1", ""},
            {"ana.c", ""},
            {"-ana.com", ""},
            {"ana..com", ""},
            {"ana.com:porta", ""},
            {"ana.com:99999", ""},
            {"ana.com.br/100%", ""},
            {"ana.com\n/x", ""},
        };
        for (const auto& c : cases)
            QTest::addRow("\"%s\"", c.text) << QString::fromUtf8(c.text) << QString::fromUtf8(c.kept);
    }
    void webAddressTakesWhatPeopleWrite()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        const std::optional<QString> address = core::webAddress(text);
        QCOMPARE(address.value_or(QString()), kept);
        QCOMPARE(core::isWebAddress(text), !kept.isEmpty());
    }

    // A résumé made from nothing is the form as the program starts, which is what every item
    // a data file leaves out reads as.
    void resumeStartsAsTheForm()
    {
        const core::Resume r;
        QCOMPARE(r.person.birthDate, QDate(1985, 1, 1));
        QVERIFY(!r.person.birthDateConfirmed);
        QCOMPARE(r.person.phone1.value(), QStringLiteral("(  )    -    "));
        QCOMPARE(r.person.phone2, Phone());
        for (const core::Job& job : r.jobs) {
            QCOMPARE(job.entry, QDate(2009, 5, 24));
            QCOMPARE(job.exit, QDate(2009, 5, 24));
            QVERIFY(!job.exitShown);
            QVERIFY(!job.entryConfirmed);
            QVERIFY(!job.exitConfirmed);
            QVERIFY(job.phone.isEmpty());
        }
        QCOMPARE(r.sentence, core::ClosingSentence::None);
        QVERIFY(r.photo.isEmpty());

        // A hidden exit date and an unchosen own sentence are data too.
        core::Resume changed = r;
        changed.jobs[4].exit = QDate(2010, 1, 1);
        QVERIFY(changed != r);
        changed = r;
        changed.ownSentence = QStringLiteral("Minha frase.");
        QVERIFY(changed != r);

        // So is a date confirmed on the very day the field started with.
        changed = r;
        changed.person.birthDateConfirmed = true;
        QVERIFY(changed != r);
        changed = r;
        changed.jobs[2].exitConfirmed = true;
        QVERIFY(changed != r);
    }
};

QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
