// The page "Perfil": its fields, their limits, the typed languages and the web addresses.
#include "FormBinding.h"
#include "FormFixture.h"

#include "ui/ListField.h"
#include "ui/SentenceBox.h"
#include "ui/WebAddressEdit.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>

// Registers EntryKind as a metatype so it can be a QTest column type; addColumn and QFETCH need
// this to store and fetch it per row.
Q_DECLARE_METATYPE(EntryKind)

namespace {

// The items each language list must show, in this exact order: the layout test compares the whole
// list, and the language test picks entries by their index here.
const QStringList kLanguages = {"Português", "Inglês", "Espanhol", "Francês", "Italiano",
                                "Alemão",    "Libras", "Japonês",  "Mandarim"};
// The items of every level list. The language test expects the first of these after one Down key
// in an empty level field.
const QStringList kLevels = {"Básico", "Intermediário", "Avançado", "Fluente", "Nativo"};

// The label a screen reader names a field by: its buddy's text, or its own name where one
// label stands over several fields.
QString labelOf(QWidget* field)
{
    // An accessible name wins over a buddy label, for fields that share one label standing over
    // several of them.
    if (!field->accessibleName().isEmpty())
        return field->accessibleName();
    // Searches the whole window rather than the parent, since the label need not share the field's
    // parent. The first label whose buddy is the field gives the answer, and an empty string means
    // that no label names it.
    for (QLabel* label : field->window()->findChildren<QLabel*>())
        if (label->buddy() == field)
            return label->text();
    return {};
}

// Pastes `text` into a field as a person would.
void paste(QWidget* field, const QString& text)
{
    // Replaces whatever the system clipboard holds. Ctrl+V then goes through the field's own paste
    // handling, so any length limit applies as it would for a typed paste.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// Each slot builds its own FormFixture, so no form state passes from one test to the next.
class ProfileTest : public QObject {
    Q_OBJECT
  private slots:
    void fieldsAsThePageShowsThem_data();
    void fieldsAsThePageShowsThem();
    void enterMakesANewLineInTheSummaryAndItKeepsTheHighlight();
    void aLanguageIsPickedOrTypedAndNeverAddedToTheList();
    void anAddressIsKeptWithItsSchemeAndAnythingElseIsRefused_data();
    void anAddressIsKeptWithItsSchemeAndAnythingElseIsRefused();
    void escapeAfterARefusalGivesBackTheAddressFromBefore();
};

// One row per field of the "Perfil" tab. Each row gives where the field sits, what it says, and
// how many characters a paste may leave in it.
void ProfileTest::fieldsAsThePageShowsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("limit"); // characters a paste keeps; 0: a pick-only list

    QTest::newRow("edt_resumo") << "edt_resumo" << EntryKind::Sentence << "Resumo profissional"
                                << QRect(8, 24, 465, 76)
                                << "Duas ou três frases sobre você e o que você procura." << QStringList()
                                << 600;
    // Four language and level pairs in a two-by-two grid: odd n in the left column at x 8, even n
    // at x 245, and n 1–2 at y 124 with n 3–4 at y 150. For example, n = 3 gives a language at (8,
    // 150) and its level 132 px to the right at (140, 150).
    for (int n = 1; n <= 4; ++n) {
        const int x = n % 2 ? 8 : 245, y = n <= 2 ? 124 : 150;
        QTest::addRow("edt_idioma%d", n)
            << QStringLiteral("edt_idioma%1").arg(n) << EntryKind::List << QStringLiteral("Idioma %1").arg(n)
            << QRect(x, y, 128, 21) << "Escolha ou digite um idioma que você fala" << kLanguages << 60;
        // Level rows carry a limit of 0, so they must refuse typing, and the paste check is
        // skipped for them.
        QTest::addRow("edt_nivel%d", n)
            << QStringLiteral("edt_nivel%1").arg(n) << EntryKind::List
            << QStringLiteral("Nível do idioma %1").arg(n) << QRect(x + 132, y, 96, 21)
            << "Escolha o quanto você domina esse idioma" << kLevels << 0;
    }
    QTest::newRow("edt_habilidades") << "edt_habilidades" << EntryKind::Text << "Habilidades"
                                     << QRect(8, 196, 465, 21)
                                     << "Separe por vírgulas: Excel, atendimento ao cliente, CNH B"
                                     << QStringList() << 400;
    QTest::newRow("edt_linkedin") << "edt_linkedin" << EntryKind::Text << "LinkedIn" << QRect(8, 242, 228, 21)
                                  << "Endereço do seu perfil, como linkedin.com/in/seunome" << QStringList()
                                  << 2000;
    QTest::newRow("edt_site") << "edt_site" << EntryKind::Text << "Site ou portfólio"
                              << QRect(245, 242, 228, 21) << "Endereço do seu site ou portfólio, se tiver"
                              << QStringList() << 2000;
}

void ProfileTest::fieldsAsThePageShowsThem()
{
    QFETCH(QString, name);
    QFETCH(EntryKind, kind);
    QFETCH(QString, label);
    QFETCH(QRect, place);
    QFETCH(QString, hint);
    QFETCH(QStringList, items);
    QFETCH(int, limit);
    FormFixture f;
    QWidget* w = f.named(name);
    // The field must sit directly on TabSheet18, and that sheet must be the second tab (index 1)
    // with the title "Perfil".
    QCOMPARE(w->parentWidget(), f.form->TabSheet18);
    QCOMPARE(f.form->PageControl1->indexOf(f.form->TabSheet18), 1);
    QCOMPARE(f.form->PageControl1->tabText(1), QStringLiteral("Perfil"));
    QCOMPARE(w->geometry(), place);
    QCOMPARE(w->toolTip(), hint);
    QCOMPARE(labelOf(w), label);
    // The tooltip and the accessible description must both carry the same hint text.
    QCOMPARE(w->accessibleDescription(), hint);
    // The form's entry list is searched by widget pointer, so a field missing from it fails here
    // before its kind is compared.
    const auto& entries = f.form->entryControls();
    const auto entry =
        std::find_if(entries.begin(), entries.end(), [w](const EntryControl& e) { return e.widget == w; });
    QVERIFY(entry != entries.end());
    QCOMPARE(entry->kind, kind);

    // Whatever is pasted, the field keeps its limit in characters (an emoji is one).
    const QString tooLong = QString(limit + 10, QLatin1Char('a')) + QStringLiteral("😀");
    // Focus comes first so that Ctrl+V reaches this field.
    f.focus(name);
    if (auto* list = qobject_cast<ui::ListField*>(w)) {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        QCOMPARE(shown, items);
        QCOMPARE(list->text(), QString());
        // A list accepts typing exactly when its row has a positive limit, and only then is the
        // paste sent to its inner line edit.
        QCOMPARE(list->allowsTyping(), limit > 0);
        if (limit > 0) {
            paste(list->lineEdit(), tooLong);
            QCOMPARE(list->text(), QString(limit, QLatin1Char('a')));
        }
    } else if (auto* box = qobject_cast<ui::SentenceBox*>(w)) {
        paste(box, tooLong);
        QCOMPARE(box->text(), QString(limit, QLatin1Char('a')));
    } else {
        // The cast holds only while every field that is neither a ListField nor a SentenceBox is a
        // QLineEdit.
        paste(w, tooLong);
        QCOMPARE(static_cast<QLineEdit*>(w)->text(), QString(limit, QLatin1Char('a')));
    }
}

// In the summary, Return must add a line break instead of moving on. The stored text therefore
// joins both sentences with "\n", and focus and highlight stay put until Tab moves both to the
// first language.
void ProfileTest::enterMakesANewLineInTheSummaryAndItKeepsTheHighlight()
{
    FormFixture f;
    f.focus("edt_resumo");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Sou tecnica."));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Busco vaga."));
    QCOMPARE(f.focusedName(), QStringLiteral("edt_resumo"));
    QCOMPARE(f.highlighted(), QStringList{"edt_resumo"});
    QCOMPARE(f.form->formData().resume().profile.summary, QStringLiteral("Sou tecnica.\nBusco vaga."));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(f.focusedName(), QStringLiteral("edt_idioma1"));
    QCOMPARE(f.highlighted(), QStringList{"edt_idioma1"});
}

// A typed language outside the list is kept as text, and Return moves to its paired level. Down
// then Return picks the first level and moves on to the next language.
void ProfileTest::aLanguageIsPickedOrTypedAndNeverAddedToTheList()
{
    FormFixture f;
    TForm1& w = *f.form;
    f.focus("edt_idioma1");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Coreano"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.focusedName(), QStringLiteral("edt_nivel1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.focusedName(), QStringLiteral("edt_idioma2"));
    // The second language is set by index, bypassing the keyboard, to check that a picked item
    // reads back as its text.
    w.idiomas[1].edt_idioma->setCurrentIndex(kLanguages.indexOf(QStringLiteral("Libras")));

    const core::Profile profile = w.formData().resume().profile;
    QCOMPARE(profile.languages[0].language, QStringLiteral("Coreano"));
    QCOMPARE(profile.languages[0].level, QStringLiteral("Básico"));
    QCOMPARE(profile.languages[1].language, QStringLiteral("Libras"));
    // The third pair was never touched, so it must read as empty.
    QVERIFY(profile.languages[2].isEmpty());
    // The list still has its original count, so typing "Coreano" did not add an item.
    QCOMPARE(w.idiomas[0].edt_idioma->count(), kLanguages.size());

    // And back from a résumé: a typed language shows as typed, a listed one is picked.
    core::Resume r;
    r.profile.languages[3] = {QStringLiteral("Grego"), QStringLiteral("Fluente")};
    r.profile.languages[2] = {QStringLiteral("Japonês"), QString()};
    // Applying a résumé replaces every pair, not only the filled ones.
    w.formData().apply(r);
    QCOMPARE(w.idiomas[3].edt_idioma->text(), QStringLiteral("Grego"));
    QCOMPARE(w.idiomas[3].edt_nivel->text(), QStringLiteral("Fluente"));
    QCOMPARE(w.idiomas[2].edt_idioma->currentIndex(), kLanguages.indexOf(QStringLiteral("Japonês")));
    // The first pair comes back empty even though "Coreano" was typed there before.
    QCOMPARE(w.idiomas[0].edt_idioma->text(), QString());
    // The form must give back exactly the résumé it was given, empty level included.
    QCOMPARE(w.formData().resume(), r);
}

void ProfileTest::anAddressIsKeptWithItsSchemeAndAnythingElseIsRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("leaveBy");  // the key that leaves
    QTest::addColumn<QString>("kept"); // empty: refused, and the focus stays
    QTest::newRow("a profile without its scheme, by Enter")
        << "edt_linkedin"
        << "linkedin.com/in/ana" << int(Qt::Key_Return) << "https://linkedin.com/in/ana";
    QTest::newRow("www., by Tab") << "edt_site"
                                  << "www.ana.com.br" << int(Qt::Key_Tab) << "https://www.ana.com.br";
    QTest::newRow("https:// already there")
        << "edt_site"
        << "https://ana.dev/cv" << int(Qt::Key_Tab) << "https://ana.dev/cv";
    QTest::newRow("a name, by Enter") << "edt_linkedin"
                                      << "Ana Souza" << int(Qt::Key_Return) << "";
    QTest::newRow("an e-mail, by Tab") << "edt_site"
                                       << "ana@gmail.com" << int(Qt::Key_Tab) << "";
    QTest::newRow("one word, by Enter at the chain's end") << "edt_site"
                                                           << "portfolio" << int(Qt::Key_Return) << "";
}

// Types the text and leaves by the given key. A refusal must show one error dialog, bring focus
// and highlight back to the field, and keep the text as typed. An accepted address lets focus move
// on and is rewritten with its scheme, with no dialog.
void ProfileTest::anAddressIsKeptWithItsSchemeAndAnythingElseIsRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, leaveBy);
    QFETCH(QString, kept);
    FormFixture f;
    auto* edit = f.named<ui::WebAddressEdit>(field);
    f.focus(field);
    QTest::keyClicks(edit, typed);
    // Qt::Key is rebuilt from the int column, since the row stores the key as a plain int.
    QTest::keyClick(edit, Qt::Key(leaveBy));
    QTest::qWait(0); // a refusal comes back from a zero timer
    if (kept.isEmpty()) {
        QTRY_COMPARE(f.dialogs.size(), size_t(1));
        QCOMPARE(f.dialogs[0].style, ui::DialogRequest::Style::Error);
        QCOMPARE(f.dialogs[0].text, ui::errorText(edit->refusalMessage()));
        // The dialog must quote what was typed, so the person sees which text was refused.
        QVERIFY2(f.dialogs[0].text.contains(typed), qPrintable(f.dialogs[0].text));
        // QTRY because focus only comes back after the zero timer has run.
        QTRY_COMPARE(f.focusedName(), field);
        QCOMPARE(f.highlighted(), QStringList{field});
        QCOMPARE(edit->text(), typed);
    } else {
        QVERIFY(f.focusedName() != field);
        QCOMPARE(edit->text(), kept);
        QCOMPARE(f.dialogs.size(), size_t(0));
    }
}

// Shows that an address loaded from a file passes Enter unchecked, that an edited one is refused,
// and that Escape then restores the loaded text, which passes Enter again.
void ProfileTest::escapeAfterARefusalGivesBackTheAddressFromBefore()
{
    FormFixture f;
    TForm1& w = *f.form;
    // An address that came from a file is not checked until the person edits it.
    core::Resume r;
    r.profile.linkedin = QStringLiteral("perfil antigo");
    w.formData().apply(r);
    f.focus("edt_linkedin");
    QTest::keyClick(w.edt_linkedin, Qt::Key_Return);
    // Focus moved to the site field with no dialog, so the loaded text was not checked.
    QCOMPARE(f.focusedName(), QStringLiteral("edt_site"));
    f.focus("edt_linkedin");
    QTest::keyClicks(w.edt_linkedin, QStringLiteral(" novo"));
    QTest::keyClick(w.edt_linkedin, Qt::Key_Return);
    QTRY_COMPARE(f.dialogs.size(), size_t(1));
    // A FocusIn sent straight to the edit stands for the focus the refusal gives back, so Escape
    // is handled as in a field that has focus again.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(w.edt_linkedin, &back);
    QTest::keyClick(w.edt_linkedin, Qt::Key_Escape);
    QCOMPARE(w.edt_linkedin->text(), QStringLiteral("perfil antigo"));
    QTest::keyClick(w.edt_linkedin, Qt::Key_Return);
    QCOMPARE(f.focusedName(), QStringLiteral("edt_site"));
    // Still one dialog: the restored old text is not checked again on Enter.
    QCOMPARE(f.dialogs.size(), size_t(1));
}

// QTEST_MAIN creates a QApplication, which the widgets, focus handling and clipboard need.
QTEST_MAIN(ProfileTest)
#include "tst_profile.moc"
