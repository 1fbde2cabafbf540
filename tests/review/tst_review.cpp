// The review of a résumé before it is made: what it finds, where, in which words and order.
#include "review/Review.h"

#include <QSet>
#include <QTest>

#include <functional>

using review::Field;
using Change = std::function<void(core::Resume&)>;
// Registering the function type lets each data row carry its own edit of the résumé through
// QTest's QVariant-based columns. Without it, addColumn<Change> and QFETCH would not compile.
Q_DECLARE_METATYPE(Change)

namespace {

// A fixed review date makes the age and future-date rows repeatable. For example, a birth date of
// 13/12/2012 makes the person exactly 14 on this day, and one of 14/12/2012 still leaves them 13.
const QDate kToday(2026, 12, 13);

// A dictionary that lacks two words, so that the review needs none installed.
struct TwoMisspellings : spell::WordCheck {
    // Every word passes except these two exact strings. The comparison is case-sensitive and on
    // whole words, so the rows must use them in lower case for a misspelling to be found.
    bool isCorrect(QStringView word) const override
    {
        return word != u"experiencia" && word != u"responsavel";
    }
};

// A résumé filled in throughout, every date confirmed: nothing to find.
core::Resume complete()
{
    // The résumé starts from its defaults, and each field the review looks at is then set. That
    // way a row's change alone decides what is found.
    core::Resume r;
    r.person.name = QStringLiteral("Maria da Conceição Araújo");
    r.person.birthDate = QDate(1990, 3, 14);
    r.person.birthDateConfirmed = true;
    r.person.phone1 = *core::Phone::parse(QStringLiteral("1132564789"));
    r.person.email = QStringLiteral("maria.araujo@exemplo.com.br");
    r.profile.summary = QStringLiteral("Gerente com dez anos de varejo.");
    r.profile.skills = QStringLiteral("Excel, atendimento ao cliente");
    r.profile.linkedin = QStringLiteral("https://linkedin.com/in/maria");
    r.profile.website = QStringLiteral("https://maria.com.br");
    // Job n runs from 1 February of 2010+2n to 20 December of 2011+2n. So the second job (n = 1)
    // spans 01/02/2012 to 20/12/2013, the dates quoted by the job2 rows.
    for (int n = 0; n < core::Resume::kJobs; ++n) {
        core::Job& job = r.jobs[n];
        job.company = QStringLiteral("Empresa %1").arg(n + 1);
        job.position = QStringLiteral("Gerente de loja");
        job.remark = QStringLiteral("Coordenação de equipe.");
        job.entry = QDate(2010 + 2 * n, 2, 1);
        job.exit = QDate(2011 + 2 * n, 12, 20);
        job.entryConfirmed = job.exitConfirmed = true;
        // Only the first job hides its exit. The "hidden exit" row relies on an unprinted exit
        // never being reviewed.
        job.exitShown = n > 0;
    }
    r.schooling.course = QStringLiteral("Administração de Empresas");
    // Every course gets a name, a remark and a school, so none of them lacks its description.
    for (core::Course& course : r.courses) {
        course.name = QStringLiteral("Primeiros Socorros");
        course.remark = QStringLiteral("Brigada de incêndio.");
        course.school = QStringLiteral("Cruz Vermelha");
    }
    r.positionSought = QStringLiteral("Gerente administrativa");
    // With the first stock sentence chosen, ownSentence is ignored by the review. It is
    // spell-checked only when ClosingSentence::Own is chosen.
    r.sentence = core::ClosingSentence::First;
    return r;
}

} // namespace

// Each data row edits the complete résumé and lists the exact texts the review must give, in
// order. An unexpected, missing or reordered finding fails the row.
class TestReview : public QObject {
    Q_OBJECT
  private slots:
    void findings_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QColor>("colour"); // invalid: not reviewed
        QTest::addColumn<QStringList>("lines");
        // A default-constructed QColor is invalid, so findings() leaves options.colour empty and
        // no colour line can appear.
        const QColor none;
        // The path prefix of the job at index 1 is shown to the person as the "2ª" experience.
        const QString job2 = QStringLiteral("Experiências Profissionais › 2ª Experiência › ");

        // Passing black here makes the colour check run on the complete résumé and still find
        // nothing.
        QTest::newRow("complete") << Change([](core::Resume&) {}) << QColor(Qt::black) << QStringList{};
        // A blank résumé yields only three findings: the name, the birth date still at its
        // default, and the contact. So an empty job or course is not reviewed at all.
        QTest::newRow("the untouched form")
            << Change([](core::Resume& r) { r = core::Resume(); }) << none
            << QStringList{
                   "Dados Principais › Nome: Falta o seu nome.",
                   "Dados Principais › Nascimento: A data de nascimento não foi preenchida: ainda está em "
                   "01/01/1985.",
                   "Dados Principais › Telefone 1: Não há telefone nem e-mail: a empresa não terá como "
                   "chamar você."};
        // A name of blanks counts as missing, so the name is judged after trimming.
        QTest::newRow("a name of blanks") << Change([](core::Resume& r) { r.person.name = "  "; }) << none
                                          << QStringList{"Dados Principais › Nome: Falta o seu nome."};

        // Ages: 14 and 90 are fine, one day short of 14 or past 91 is not.
        QTest::newRow("14 today") << Change([](core::Resume& r) { r.person.birthDate = QDate(2012, 12, 13); })
                                  << none << QStringList{};
        // The birthday falls one day after kToday, so only 13 full years have passed and the age
        // falls below the accepted 14.
        QTest::newRow("13 until tomorrow")
            << Change([](core::Resume& r) { r.person.birthDate = QDate(2012, 12, 14); }) << none
            << QStringList{
                   "Dados Principais › Nascimento: Por esta data de nascimento você teria 13 anos; confira "
                   "o ano."};
        // This person turns 91 the day after kToday, so they are 90 and still accepted. Together
        // with the next row, this fixes the upper bound.
        QTest::newRow("90") << Change([](core::Resume& r) { r.person.birthDate = QDate(1935, 12, 14); })
                            << none << QStringList{};
        // Here the 91st birthday is kToday itself, which is already too old.
        QTest::newRow("91") << Change([](core::Resume& r) { r.person.birthDate = QDate(1935, 12, 13); })
                            << none
                            << QStringList{
                                   "Dados Principais › Nascimento: Por esta data de nascimento você teria "
                                   "91 anos; confira o ano."};
        // An age of zero is worded as "menos de 1 ano", not as 0 anos.
        QTest::newRow("born this year")
            << Change([](core::Resume& r) { r.person.birthDate = QDate(2026, 1, 1); }) << none
            << QStringList{"Dados Principais › Nascimento: Por esta data de nascimento "
                           "você teria menos de 1 ano; confira o ano."};
        // A birth date after kToday gets its own message instead of an age.
        QTest::newRow("born tomorrow")
            << Change([](core::Resume& r) { r.person.birthDate = QDate(2026, 12, 14); }) << none
            << QStringList{
                   "Dados Principais › Nascimento: A data de nascimento (14/12/2026) ainda não chegou."};

        // Ways to be called back.
        QTest::newRow("the second phone is enough") << Change([](core::Resume& r) {
            // The complete résumé leaves phone2 at its default, so the swap empties phone1 and
            // moves the number to the second slot. With the e-mail cleared, that second phone
            // alone must satisfy the contact check.
            std::swap(r.person.phone1, r.person.phone2);
            r.person.email.clear();
        }) << none << QStringList{};
        // A default Phone counts as no phone, and the e-mail alone is enough.
        QTest::newRow("the e-mail is enough")
            << Change([](core::Resume& r) { r.person.phone1 = core::Phone(); }) << none << QStringList{};
        QTest::newRow("neither")
            << Change([](core::Resume& r) {
                   r.person.phone1 = core::Phone();
                   // An e-mail of blanks counts as none. The finding is then placed on the first
                   // phone, not on the e-mail.
                   r.person.email = " ";
               })
            << none
            << QStringList{"Dados Principais › Telefone 1: Não há telefone nem e-mail: a empresa não terá "
                           "como chamar você."};
        QTest::newRow("a comma for a dot")
            << Change([](core::Resume& r) { r.person.email = "fulano@gmail,com"; }) << none
            << QStringList{"Dados Principais › Seu e-mail: “fulano@gmail,com” não é "
                           "um endereço de e-mail."};

        // Dates of jobs.
        QTest::newRow("an entry never set")
            << Change([](core::Resume& r) { r.jobs[1].entryConfirmed = false; }) << none
            << QStringList{job2 + "Admissão (entrada): A data de admissão não foi "
                                  "preenchida: ainda está em 01/02/2012."};
        // A phone alone makes the job count as filled, so its never-confirmed entry is reported.
        // The quoted date is whatever a default Job holds.
        QTest::newRow("a job with only a phone")
            << Change([](core::Resume& r) {
                   r.jobs[4] = core::Job();
                   r.jobs[4].phone = *core::Phone::parse("1132564789");
               })
            << none
            << QStringList{"Experiências Profissionais › 5ª Experiência › Admissão (entrada): A data de "
                           "admissão não foi preenchida: ainda está em 24/05/2009."};
        // A date alone does not make a job filled. Even a future entry is then not reviewed.
        QTest::newRow("an empty job's dates do not matter") << Change([](core::Resume& r) {
            r.jobs[4] = core::Job();
            r.jobs[4].entry = QDate(2030, 1, 1);
        }) << none << QStringList{};
        // The first job has exitShown false, so neither its unconfirmed state nor its early exit
        // is reported.
        QTest::newRow("a hidden exit does not matter") << Change([](core::Resume& r) {
            r.jobs[0].exitConfirmed = false;
            r.jobs[0].exit = QDate(2000, 1, 1);
        }) << none << QStringList{};
        // The second job prints its exit, so an unconfirmed exit there is reported with the date
        // it still holds.
        QTest::newRow("a printed exit never set")
            << Change([](core::Resume& r) { r.jobs[1].exitConfirmed = false; }) << none
            << QStringList{job2 +
                           "Demissão (saída): A data de saída não foi preenchida: ainda está em 20/12/2013."};
        // The exit is one day before the entry; both dates are confirmed, so only the order is at
        // fault.
        QTest::newRow("an exit before the entry")
            << Change([](core::Resume& r) { r.jobs[1].exit = QDate(2012, 1, 31); }) << none
            << QStringList{job2 +
                           "Demissão (saída): A saída (31/01/2012) vem antes da admissão (01/02/2012)."};
        // Two future dates give two findings: the entry before the exit, in the order of the form.
        QTest::newRow("dates to come")
            << Change([](core::Resume& r) {
                   r.jobs[1].entry = QDate(2026, 12, 14);
                   r.jobs[1].exit = QDate(2030, 1, 1);
               })
            << none
            << QStringList{job2 + "Admissão (entrada): A data de admissão (14/12/2026) ainda não chegou.",
                           job2 + "Demissão (saída): A data de saída (01/01/2030) ainda não chegou."};
        // An exit equal to kToday is not in the future, so the check is strictly "after today".
        QTest::newRow("today is no future")
            << Change([](core::Resume& r) { r.jobs[1].exit = kToday; }) << none << QStringList{};

        // Items without their name.
        QTest::newRow("a position without a company")
            << Change([](core::Resume& r) { r.jobs[1].company = " "; }) << none
            << QStringList{job2 + "Nome da Empresa: Falta o nome da empresa."};
        // Only the remark is left, and that still makes the job filled. The finding goes on the
        // missing company.
        QTest::newRow("a remark without a company") << Change([](core::Resume& r) {
            r.jobs[1].company.clear();
            r.jobs[1].position.clear();
        }) << none << QStringList{job2 + "Nome da Empresa: Falta o nome da empresa."};
        // A school alone makes the course filled, so the missing name is reported.
        QTest::newRow("a school without a course") << Change([](core::Resume& r) {
            r.courses[2].name.clear();
            r.courses[2].remark.clear();
        }) << none << QStringList{"Cursos › 3º Curso › Descrição do Curso: Falta a descrição do curso."};
        // A duration alone does not make a course filled, so nothing is found.
        QTest::newRow("a duration alone") << Change([](core::Resume& r) {
            r.courses[2] = core::Course();
            r.courses[2].duration = "1 Mes";
        }) << none << QStringList{};

        // Spelling, in the fields people write in their own words only.
        QTest::newRow("misspelled words, each once")
            << Change([](core::Resume& r) {
                   // Each unknown word is reported once, in order of first appearance, all in one
                   // finding for the field.
                   r.jobs[1].remark = "Muita experiencia, responsavel pela experiencia.";
               })
            << none
            << QStringList{job2 + "Observações: “experiencia”, “responsavel” não estão no dicionário."};
        // Each spell-checked field gets the same unknown word. The expected list fixes both the
        // set of checked fields and their order in the form.
        QTest::newRow("every checked field")
            << Change([](core::Resume& r) {
                   r.jobs[0].position = r.schooling.course = r.courses[4].name = r.courses[4].remark =
                       r.positionSought = r.ownSentence = "experiencia";
                   // Choosing Own is what brings ownSentence into the spelling check.
                   r.sentence = core::ClosingSentence::Own;
               })
            << none
            << QStringList{"Experiências Profissionais › 1ª Experiência › Cargo que Ocupava / Função que "
                           "exercia: “experiencia” não está no dicionário.",
                           "Escolaridade › Descrição do Curso: “experiencia” não está no dicionário.",
                           "Cursos › 5º Curso › Descrição do Curso: “experiencia” não está no dicionário.",
                           "Cursos › 5º Curso › Observações: “experiencia” não está no dicionário.",
                           "Informações › Cargo Pretendido: “experiencia” não está no dicionário.",
                           "Frase › Sua frase: “experiencia” não está no dicionário."};
        // The profile: its own words are checked, its links must be web addresses.
        QTest::newRow("the profile's words")
            << Change([](core::Resume& r) {
                   // The line break splits the summary into words like any other separator.
                   r.profile.summary = "Sou responsavel.\nBusco vaga.";
                   r.profile.skills = "Excel, experiencia";
                   r.profile.languages[0] = {"experiencia", "Fluente"}; // a typed language, not checked
               })
            << none
            << QStringList{"Perfil › Resumo profissional: “responsavel” não está no dicionário.",
                           "Perfil › Habilidades: “experiencia” não está no dicionário."};
        QTest::newRow("links that are no web address")
            << Change([](core::Resume& r) {
                   // The trailing blank is trimmed in the quoted text. Neither a name nor an
                   // e-mail address counts as a web address.
                   r.profile.linkedin = "Maria Araújo ";
                   r.profile.website = "maria@gmail.com";
               })
            << none
            << QStringList{"Perfil › LinkedIn: “Maria Araújo” não é um endereço da internet.",
                           "Perfil › Site ou portfólio: “maria@gmail.com” não é um endereço da internet."};
        // An address without a scheme is accepted, and a blank website counts as absent rather
        // than wrong.
        QTest::newRow("links as people write them, or none") << Change([](core::Resume& r) {
            r.profile.linkedin = "www.linkedin.com/in/maria";
            r.profile.website = " ";
        }) << none << QStringList{};
        // These fields take names, places and numbers, so a word the dictionary lacks is never
        // reported in them.
        QTest::newRow("names and places are not checked") << Change([](core::Resume& r) {
            r.person.name = r.person.birthplace = r.person.address.street = r.person.address.city =
                r.jobs[0].company = r.schooling.school = r.courses[0].school = r.salarySought =
                    r.documents.rg = "experiencia";
            r.ownSentence = "experiencia"; // not the sentence chosen
        }) << none << QStringList{};

        // The colour, after the form.
        QTest::newRow("a pale colour")
            << Change([](core::Resume& r) { r.person.name.clear(); }) << QColor(Qt::yellow)
            << QStringList{"Dados Principais › Nome: Falta o seu nome.",
                           "Estilo › Cor da fonte: A cor escolhida fica difícil de ler "
                           "no papel branco."};
        // Adjacent grey levels fall on either side of the colour limit. 0x94 passes and 0x95 does
        // not, which pins the threshold to one step.
        QTest::newRow("a dark enough grey")
            << Change([](core::Resume&) {}) << QColor(0x94, 0x94, 0x94) << QStringList{};
        QTest::newRow("a grey just too light")
            << Change([](core::Resume&) {}) << QColor(0x95, 0x95, 0x95)
            << QStringList{"Estilo › Cor da fonte: A cor escolhida fica difícil de ler no papel branco."};
    }
    // Starts each row from complete(), applies its change, and reviews with kToday and the
    // two-word dictionary. Only the lines' texts are compared.
    void findings()
    {
        QFETCH(Change, change);
        QFETCH(QColor, colour);
        QFETCH(QStringList, lines);
        core::Resume r = complete();
        change(r);
        const TwoMisspellings dictionary;
        // The dictionary is passed by pointer and lives on the stack for the whole call. The
        // colour is left empty unless the row gives a valid one.
        review::Options options{kToday, &dictionary, {}};
        if (colour.isValid())
            options.colour = colour;
        QStringList found;
        // text() yields the whole line, with the path to the field before the message.
        for (const review::Finding& f : review::findings(r, options))
            found.append(f.text());
        QCOMPARE(found, lines);
    }

    // What the window needs to go to the field, and the words for a spelling finding.
    void findingsNameTheirField()
    {
        core::Resume r = complete();
        r.courses[3].remark = "Curso responsavel";
        r.person.email = "fulano";
        const TwoMisspellings dictionary;
        // The e-mail finding comes first although the course remark was changed first. Findings
        // follow the form's order, not the order of edits.
        const QList<review::Finding> found = review::findings(r, {kToday, &dictionary, {}});
        QCOMPARE(found.size(), 2);
        QCOMPARE(found[0].field, Field::Email);
        // A field outside any list of items carries item -1.
        QCOMPARE(found[0].item, -1);
        QCOMPARE(found[1].field, Field::CourseRemark);
        // The item index is zero-based: the fourth course is 3 here.
        QCOMPARE(found[1].item, 3);
        // words holds just the unknown words, without quotes, for the window's use.
        QCOMPARE(found[1].words, QStringList{"responsavel"});
        QVERIFY(review::isSpellChecked(found[1].field));
        QVERIFY(!review::isSpellChecked(Field::JobCompany));
        QVERIFY(review::isSpellChecked(Field::Summary) && review::isSpellChecked(Field::Skills));
        QVERIFY(!review::isSpellChecked(Field::LinkedIn));

        // Without a dictionary there is no spelling to find.
        QCOMPARE(review::findings(r, {kToday, nullptr, {}}).size(), 1);
    }

    // The rows require exactly one @ with text before it, and a domain with an inner dot and no
    // empty part between dots. Blanks or commas make the text no address.
    void emailAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("address");
        QTest::newRow("plain") << "maria.araujo@exemplo.com.br" << true;
        QTest::newRow("plus and digits") << "ana+cv2@mail.org" << true;
        QTest::newRow("comma") << "fulano@gmail,com" << false;
        QTest::newRow("blank") << "fulano @gmail.com" << false;
        QTest::newRow("no at") << "fulano.gmail.com" << false;
        QTest::newRow("two ats") << "fulano@@gmail.com" << false;
        QTest::newRow("nothing before the at") << "@gmail.com" << false;
        QTest::newRow("no dot in the domain") << "fulano@gmail" << false;
        QTest::newRow("a dot only at the end") << "fulano@gmail." << false;
        QTest::newRow("a dot only at the start") << "fulano@.com" << false;
        QTest::newRow("two dots") << "fulano@gmail..com" << false;
    }
    void emailAddresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, address);
        QCOMPARE(review::isEmailAddress(text), address);
    }

    // Black and white give the ratio's two extremes, 21 and 1. The mid grey 0x767676 lands near
    // 4.54, and yellow is barely darker than white.
    void contrast()
    {
        QCOMPARE(review::contrastOnWhite(Qt::black), 21.0);
        QCOMPARE(review::contrastOnWhite(Qt::white), 1.0);
        QVERIFY(qAbs(review::contrastOnWhite(QColor(0x76, 0x76, 0x76)) - 4.54) < 0.01);
        QVERIFY(review::contrastOnWhite(Qt::yellow) < 1.1);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. The review and QColor need no
// windows.
QTEST_GUILESS_MAIN(TestReview)
#include "tst_review.moc"
