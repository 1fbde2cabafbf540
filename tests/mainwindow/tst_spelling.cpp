// Spelling in the main window: which fields underline their misspelled words and when, the
// context menu of a marked word, the personal word list across runs and the menu's switch.
#include "Unit1.h"

#include "spell/SpellChecker.h"
#include "ui/Dialogs.h"
#include "ui/Look.h"
#include "ui/SentenceBox.h"
#include "ui/SpellMarks.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>

namespace {

QStringList markedWords(TForm1& form, const QWidget* field)
{
    QString text;
    if (auto* line = qobject_cast<const QLineEdit*>(field))
        text = line->text();
    else
        text = static_cast<const ui::SentenceBox*>(field)->text();
    QStringList words;
    for (const spell::WordRange& r : form.spellMarks().marks(field))
        words << text.mid(r.start, r.length);
    return words;
}

void setText(QWidget* field, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->setText(text);
    else
        static_cast<ui::SentenceBox*>(field)->setPlainText(text);
}

QString textOf(QWidget* field)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->text();
    return static_cast<ui::SentenceBox*>(field)->text();
}

// Brings every page that holds `w` to the front and puts the focus in it.
void focusInto(QWidget* w)
{
    for (QWidget* child = w; child; child = child->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(child);
    w->setEnabled(true);
    w->setFocus(Qt::TabFocusReason);
}

int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

class TestSpelling : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<TForm1> m_form;
    std::vector<ui::DialogRequest> m_dialogs;

    Environment environment(const QString& dictionary = spell::SpellChecker::systemDictionary()) const
    {
        Environment env;
        env.videoSource = {};
        env.spellingDictionary = dictionary;
        env.personalWordList = m_dir.filePath("dados/palavras.txt");
        return env;
    }

    // A window on screen whose dictionary has loaded.
    std::unique_ptr<TForm1> loadedWindow()
    {
        auto form = std::make_unique<TForm1>(environment());
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            return {};
        // Loading never holds the window up: it goes on after the window is shown.
        if (form->spellChecker().state() == spell::SpellChecker::State::Ready)
            return {};
        if (!QTest::qWaitFor([&form] { return form->wordCheck() != nullptr; }, 30000))
            return {};
        return form;
    }

    TForm1& form() { return *m_form; }
    QWidget* field(const QString& name) { return m_form->findChild<QWidget*>(name); }

  private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(spell::SpellChecker::systemDictionary() + ".dic"),
                 "the pt_BR dictionary is not installed (hunspell-pt-br; scripts/setup installs it)");
        QVERIFY(m_dir.isValid());
        ui::setDialogHook([this](const ui::DialogRequest& r) {
            m_dialogs.push_back(r);
            return ui::DialogButton::Ok;
        });
        m_form = loadedWindow();
        QVERIFY(m_form);
    }
    void cleanupTestCase()
    {
        m_form.reset();
        ui::setDialogHook({});
    }
    void init()
    {
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        form().VerificarOrtografia1->setChecked(true);
        for (const EntryControl& e : form().entryControls())
            if (e.kind == EntryKind::Text || e.kind == EntryKind::Sentence)
                setText(e.widget, QString());
        form().PageControl1->setFocus();
    }

    // What a person writes in their own words is checked; names, places, addresses, numbers
    // and documents never are.
    void checkedFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("checked");
        for (const char* name :
             {"edt_excargo1", "edt_exobs1", "edt_excargo5", "edt_exobs5", "edt_curso", "edt_cucurso1",
              "edt_cuobs1", "edt_cucurso5", "edt_cuobs5", "edt_cargo", "frase"})
            QTest::newRow(name) << name << true;
        for (const char* name : {"edt_nome", "edt_natural", "edt_email", "edt_rua", "edt_numero",
                                 "edt_complemento", "edt_bairro", "edt_cidade", "edt_exnome1", "edt_escola",
                                 "edt_cuescola1", "edt_rg", "edt_cpf", "edt_cp", "edt_te", "edt_salario"})
            QTest::newRow(name) << name << false;
    }
    void checkedFields()
    {
        QFETCH(QString, name);
        QFETCH(bool, checked);
        QWidget* w = field(name);
        QVERIFY(w);
        setText(w, QString::fromUtf8("Fui responsavel pela experiencia de CNH e TI em www.loja.com.br, 4x4"));
        QCOMPARE(markedWords(form(), w), checked ? QStringList{"responsavel"} : QStringList{});
    }

    // The word being typed is left alone until it is finished: by a blank, a punctuation mark,
    // a move of the cursor or leaving the field.
    void aWordIsMarkedOnceFinished_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("then"); // a key after the text, or 0
        QTest::addColumn<QStringList>("marked");
        const QStringList none;
        const QStringList word{"responsavel"};
        for (const char* name : {"edt_exobs2", "frase"}) {
            const QByteArray n(name);
            QTest::newRow(n + ": being typed") << name << "Gerente responsavel" << 0 << none;
            QTest::newRow(n + ": a blank") << name << "Gerente responsavel " << 0 << word;
            QTest::newRow(n + ": a comma") << name << "Gerente responsavel," << 0 << word;
            QTest::newRow(n + ": the cursor moved")
                << name << "Gerente responsavel" << int(Qt::Key_Home) << word;
            QTest::newRow(n + ": leaving the field")
                << name << "Gerente responsavel" << int(Qt::Key_Tab) << word;
        }
    }
    void aWordIsMarkedOnceFinished()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(int, then);
        QFETCH(QStringList, marked);
        QWidget* w = field(name);
        if (name == "frase")
            form().frase4->setChecked(true);
        focusInto(w);
        QTRY_VERIFY(w->hasFocus());
        QTest::keyClicks(w, typed);
        if (then)
            QTest::keyClick(w, Qt::Key(then));
        QCOMPARE(markedWords(form(), w), marked);
        QCOMPARE(form().spellChecker().isCorrect(u"responsavel"), false);
    }

    // The wave is drawn under the word, over the yellow of the field being typed in.
    void theWaveLiesUnderTheWordWithTheHighlight_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("one-line field, scrolled") << "edt_exobs3";
        QTest::newRow("sentence box") << "frase";
    }
    void theWaveLiesUnderTheWordWithTheHighlight()
    {
        QFETCH(QString, name);
        QWidget* w = field(name);
        form().frase4->setChecked(true);
        focusInto(w);
        QTRY_VERIFY(ui::isHighlighted(w));
        // A one-line field holding more than it shows has scrolled to its end.
        const QString before = name == "frase" ? QString() : QString("Atendimento ao cliente. ").repeated(12);
        setText(w, before + "Fui responsavel ");
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->end(false);
        else
            static_cast<ui::SentenceBox*>(w)->moveCursor(QTextCursor::End);
        QCOMPARE(markedWords(form(), w), QStringList{"responsavel"});
        const QImage shot = w->grab().toImage();
        int left = shot.width(), right = -1, yellow = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 140 && c.blue() < 60) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
                yellow += c.red() > 200 && c.green() > 200 && c.blue() < 60;
            }
        QVERIFY2(right >= 0, "no red wave");
        QVERIFY2(yellow > shot.width() * shot.height() / 3, "the highlight is gone");
        // The word's own columns: where its text's dark pixels are, between "Fui" and the end.
        const QFontMetrics fm(w->font());
        const int wordWidth = fm.horizontalAdvance("responsavel");
        QVERIFY2(std::abs((right - left) - wordWidth) <= 3,
                 qPrintable(QString("wave %1..%2, word %3 wide").arg(left).arg(right).arg(wordWidth)));
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = left; x <= right; ++x)
                dark += qGray(shot.pixel(x, y)) < 80;
        QVERIFY2(dark > 20, "no text above the wave");
    }

    // A marked word's menu starts with the suggestions, "Ignorar" and "Adicionar ao
    // dicionário", then the field's usual entries; a suggestion replaces the word alone, and
    // Ctrl+Z brings it back.
    void suggestionReplacesTheWordAndUndoes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("one-line field") << "edt_excargo2";
        QTest::newRow("sentence box") << "frase";
    }
    void suggestionReplacesTheWordAndUndoes()
    {
        QFETCH(QString, name);
        QWidget* w = field(name);
        form().frase4->setChecked(true);
        focusInto(w);
        const QString text = "Gerente responsavel pela loja";
        QTest::keyClicks(w, text);
        std::unique_ptr<QMenu> usual(qobject_cast<QLineEdit*>(w)
                                         ? static_cast<QLineEdit*>(w)->createStandardContextMenu()
                                         : static_cast<ui::SentenceBox*>(w)->createStandardContextMenu());
        QVERIFY(!form().spellMarks().contextMenu(w, 2)->actions().isEmpty()); // over a right word
        std::unique_ptr<QMenu> menu(form().spellMarks().contextMenu(w, 12));  // inside "responsavel"
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << a->text();
        QStringList usualTexts;
        for (QAction* a : usual->actions())
            usualTexts << a->text();
        const qsizetype ignore = texts.indexOf("Ignorar");
        QVERIFY2(ignore >= 1 && ignore <= 5, qPrintable(texts.join('|')));
        QVERIFY2(texts.mid(0, ignore).contains(QString::fromUtf8("responsável")),
                 qPrintable(texts.join('|')));
        QCOMPARE(texts.mid(ignore + 1, 2), (QStringList{QString::fromUtf8("Adicionar ao dicionário"), ""}));
        QCOMPARE(texts.mid(ignore + 3), usualTexts);

        menu->actions()[texts.indexOf(QString::fromUtf8("responsável"))]->trigger();
        QCOMPARE(textOf(w), QString::fromUtf8("Gerente responsável pela loja"));
        QCOMPARE(markedWords(form(), w), QStringList{});
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(textOf(w), text);
        QCOMPARE(markedWords(form(), w), QStringList{"responsavel"});
    }

    // "Ignorar" holds for this run, in every field; "Adicionar ao dicionário" for the next
    // runs too, in a list that is the owner's alone.
    void ignoredAndAddedWords()
    {
        QWidget* job = field("edt_exobs4");
        QWidget* course = field("edt_cuobs4");
        setText(job, "Vendas de atendimeto e jabuticabaço");
        setText(course, "Curso de atendimeto e jabuticabaço");
        QCOMPARE(markedWords(form(), job), (QStringList{"atendimeto", QString::fromUtf8("jabuticabaço")}));

        std::unique_ptr<QMenu>(form().spellMarks().contextMenu(job, 10))
            ->findChild<QAction*>("spellIgnore")
            ->trigger();
        QCOMPARE(markedWords(form(), course), QStringList{QString::fromUtf8("jabuticabaço")});
        std::unique_ptr<QMenu>(form().spellMarks().contextMenu(course, 23))
            ->findChild<QAction*>("spellAdd")
            ->trigger();
        QCOMPARE(markedWords(form(), job), QStringList{});
        QCOMPARE(markedWords(form(), course), QStringList{});
        const QString list = m_dir.filePath("dados/palavras.txt");
        QCOMPARE(modeOf(list), 0600);
        QFile file(list);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QString::fromUtf8("jabuticabaço\n").toUtf8());

        // The next run reads the list; the ignored word is marked again.
        auto next = loadedWindow();
        QVERIFY(next);
        QWidget* again = next->findChild<QWidget*>("edt_exobs4");
        setText(again, "Vendas de atendimeto e jabuticabaço");
        QCOMPARE(markedWords(*next, again), QStringList{"atendimeto"});
    }

    // "Verificar Ortografia", after the other commands, is on from the start and switches every
    // mark off and on again; off, the window offers no spelling to others.
    void theMenuItemSwitchesTheMarks()
    {
        QAction* item = form().VerificarOrtografia1;
        QCOMPARE(item->objectName(), QStringLiteral("VerificarOrtografia1"));
        QCOMPARE(item->text(), QStringLiteral("Verificar Ortografia"));
        const QList<QAction*> items = form().Curriculo1->actions();
        const qsizetype at = items.indexOf(item);
        QVERIFY(at > items.indexOf(form().AbrirDados1));
        QVERIFY(items[at - 1]->isSeparator());
        QCOMPARE(items[at - 1]->objectName(), QStringLiteral("N6"));
        QVERIFY(item->isCheckable() && item->isChecked() && item->isEnabled());

        QWidget* cargo = field("edt_cargo");
        QWidget* sentence = field("frase");
        setText(cargo, "Gerente responsavel");
        setText(sentence, "Sou responsavel");
        QVERIFY(form().wordCheck());
        item->trigger();
        QVERIFY(!item->isChecked());
        QCOMPARE(markedWords(form(), cargo), QStringList{});
        QCOMPARE(markedWords(form(), sentence), QStringList{});
        QCOMPARE(form().wordCheck(), nullptr);
        item->trigger();
        QCOMPARE(markedWords(form(), cargo), QStringList{"responsavel"});
        QCOMPARE(markedWords(form(), sentence), QStringList{"responsavel"});
        QVERIFY(form().wordCheck() && !form().wordCheck()->isCorrect(u"responsavel"));
    }

    // Without a dictionary the item is off and cannot be used, and the status bar says why.
    void noDictionary()
    {
        TForm1 f(environment(m_dir.filePath("nenhum/pt_BR")));
        f.show();
        QTRY_VERIFY_WITH_TIMEOUT(!f.VerificarOrtografia1->isEnabled(), 10000);
        QVERIFY(!f.VerificarOrtografia1->isChecked());
        QCOMPARE(f.wordCheck(), nullptr);
        QVERIFY(f.StatusBar1->panelText(0).contains("hunspell-pt-br"));
        auto* cargo = f.findChild<QLineEdit*>("edt_cargo");
        cargo->setText("Gerente responsavel");
        QVERIFY(f.spellMarks().marks(cargo).isEmpty());
    }
};

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
