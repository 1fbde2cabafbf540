/*
 * Exercises the program's style dialog (impressao) and save dialog (frm_salvar), plus the
 * standalone colour box, folder list, drive list and path label, by driving them with QTest
 * clicks, keys and direct calls. initTestCase installs two hooks: one makes the review window
 * press its BitBtn1, the other records each dialog request's text in m_messages and answers Ok, so
 * nothing modal blocks the run. It then creates the shared windows once, and cleanupTestCase
 * destroys them. The shared windows keep their state between tests, so tests that change the style
 * dialog put Modelo1, "Preto" and paginas back before ending. The standalone widgets are built
 * fresh in each test over a QTemporaryDir tree.
 */
#include "Program.h"
#include "Unit1.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"

#include "ui/Application.h"
#include "ui/ColourBox.h"
#include "ui/Dialogs.h"
#include "ui/DriveList.h"
#include "ui/FolderList.h"
#include "ui/PathLabel.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

// The names of `window`'s controls in the order Tab visits them, among those in `names`.
QStringList tabOrder(QWidget* window, const QStringList& names)
{
    // The walk starts at the widget named by names.first() and follows nextInFocusChain until it
    // comes back there, covering the focus ring once. Controls not in names are skipped, and a
    // name is kept only at its first visit. The first name must name an existing child, since
    // first is dereferenced at once.
    QWidget* first = window->findChild<QWidget*>(names.first());
    QStringList seen;
    QWidget* w = first;
    do {
        if (names.contains(w->objectName()) && !seen.contains(w->objectName()))
            seen << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first);
    return seen;
}

// Encodes Modelo1, Modelo2 and Modelo3 in that order as '1' for checked and '0' for unchecked, so
// "100" means only Modelo1 is checked.
QString checkedModels()
{
    QString s;
    for (QCheckBox* box : {impressao->Modelo1, impressao->Modelo2, impressao->Modelo3})
        s += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Presses at (8, 8) in the widget's own coordinates, so the widget must be at least that large for
// the click to land on it.
void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, 8)); }

// mkpath also creates any missing parents, so "Documentos/Cartas" creates "Documentos" as well.
void makeFolders(const QString& root, const QStringList& paths)
{
    for (const QString& p : paths)
        QDir(root).mkpath(p);
}

// Item texts from top to bottom, in the list's own order.
QStringList listed(const ui::FolderList* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

class SaveDialogsTest : public QObject {
    Q_OBJECT

    QStringList m_messages;

  private slots:
    void initTestCase()
    {
        // The review before a generation goes on as "Gerar assim mesmo" does: what is generated
        // is what these tests look at (the review has tests of its own).
        Trevisao::setHook([](Trevisao& w) { w.BitBtn1->click(); });
        // Each request's text is kept and answered Ok, so a test can compare the exact messages
        // shown while the run continues without waiting for a person.
        ui::setDialogHook([this](const ui::DialogRequest& r) {
            m_messages << r.text;
            return ui::DialogButton::Ok;
        });
        // The windows are created once here and shared by every test function, so state left by
        // one test is seen by the next.
        createWindows(Environment());
    }
    void cleanupTestCase() { destroyWindows(); }
    // Cleared before each test so m_messages holds only the current test's messages.
    void init() { m_messages.clear(); }

    // QTest runs slots in declaration order, so this test sees the style dialog before any other
    // test has touched it.
    void theStyleDialogStartsOnModel1InBlackWithTheCounter()
    {
        QCOMPARE(checkedModels(), QStringLiteral("100"));
        QCOMPARE(impressao->fonte->text(), QStringLiteral("Arial"));
        // fonte holds the chosen font's name but is not shown to the user.
        QVERIFY(!impressao->fonte->isVisibleTo(impressao));
        QCOMPARE(impressao->cor->selectedColour(), QColor(Qt::black));
        QCOMPARE(impressao->cor->selectedName(), QStringLiteral("Preto"));
        QVERIFY(impressao->paginas->isChecked());
        // Being the default button, BitBtn1 is the one Enter triggers.
        QVERIFY(impressao->BitBtn1->isDefault());
    }

    void tabOrdersFollowTheDesign_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("the style dialog, from top to bottom")
            << QStringLiteral("impressao")
            << QStringList{"fonte",           "Modelo1",      "Modelo2",        "Modelo3",        "cor",
                           "paginas",         "Layout1",      "Layout2",        "DadoNascimento", "DadoSexo",
                           "DadoEstadoCivil", "DadoEndereco", "DadoDocumentos", "DadoFoto",       "BitBtn2",
                           "BitBtn1"};
        QTest::newRow("the save dialog")
            << QStringLiteral("frm_salvar") << QStringList{"BitBtn1", "BitBtn2", "lista", "DriveComboBox1"};
    }
    void tabOrdersFollowTheDesign()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, order);
        // Maps the row's name to the matching shared window; any name other than "impressao" means
        // the save dialog.
        QWidget* w = window == QLatin1String("impressao") ? static_cast<QWidget*>(impressao) : frm_salvar;
        // tabOrder starts at order.first() and keeps first visits, so equality means Tab reaches
        // these controls in exactly this sequence around the ring.
        QCOMPARE(tabOrder(w, order), order);
    }

    // The layout is chosen before the buttons are reached: its choice sits above them, Tab walks
    // the dialog from top to bottom, and the dialog fits a 1024 × 768 screen. The rest stays put.
    void theStyleDialogOffersTheLayoutAboveItsButtons()
    {
        // Geometries in the dialog's coordinates that this layout must leave unchanged.
        const std::map<QString, QRect> kept = {
            {"Image1", {8, 32, 185, 162}},  {"Image2", {200, 32, 185, 162}}, {"Image3", {392, 32, 185, 162}},
            {"Modelo1", {56, 200, 81, 17}}, {"Modelo2", {256, 200, 81, 17}}, {"Modelo3", {440, 200, 89, 17}},
            {"Bevel1", {8, 225, 553, 7}},   {"cor", {8, 256, 89, 21}},       {"Bevel2", {8, 281, 297, 7}},
            {"paginas", {8, 296, 185, 17}}, {"Bevel3", {8, 318, 563, 7}},    {"Image4", {8, 352, 64, 88}},
            {"Image5", {200, 352, 64, 88}}, {"Layout1", {80, 384, 97, 17}},  {"Layout2", {272, 384, 97, 17}},
        };
        impressao->show();
        QVERIFY(QTest::qWaitForWindowExposed(impressao));
        // QCOMPARE returns from the test at the first mismatch, so only the first moved control is
        // reported.
        for (const auto& [name, at] : kept)
            QCOMPARE(impressao->findChild<QWidget*>(name)->geometry(), at);
        QCOMPARE(impressao->Label1->pos(), QPoint(8, 8));
        QCOMPARE(impressao->Label2->pos(), QPoint(8, 236));
        QCOMPARE(impressao->Label3->pos(), QPoint(8, 330));

        const QRect cancel = impressao->BitBtn2->geometry();
        const QRect ok = impressao->BitBtn1->geometry();
        // Every part of the layout choice must end above Label4's top edge, so Label4 heads the
        // section below it.
        for (QWidget* w :
             std::initializer_list<QWidget*>{impressao->Label3, impressao->Image4, impressao->Image5,
                                             impressao->Layout1, impressao->Layout2})
            QVERIFY2(w->geometry().bottom() < impressao->Label4->geometry().top(),
                     qPrintable(w->objectName()));
        // The personal data between the layout and the buttons, every caption whole.
        for (QCheckBox* box : {impressao->DadoNascimento, impressao->DadoSexo, impressao->DadoEstadoCivil,
                               impressao->DadoEndereco, impressao->DadoDocumentos, impressao->DadoFoto}) {
            QVERIFY2(box->geometry().top() > impressao->Label4->geometry().bottom() &&
                         box->geometry().bottom() < cancel.top(),
                     qPrintable(box->objectName()));
            // A size hint no wider than the actual width means the caption is not clipped.
            QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->text()));
            QVERIFY2(impressao->rect().contains(box->geometry()), qPrintable(box->objectName()));
        }
        // Side by side as before, Cancel to the left of OK, inside the dialog.
        QCOMPARE(cancel.size(), QSize(123, 41));
        QCOMPARE(ok.size(), QSize(123, 41));
        // With both buttons 123 wide, an offset of 128 leaves a 5-pixel gap between Cancel and OK.
        QCOMPARE(ok.topLeft(), cancel.topLeft() + QPoint(128, 0));
        QVERIFY(impressao->rect().contains(ok) && impressao->rect().contains(cancel));
        // Room left on a 1024 × 768 screen for a title bar and a desktop panel.
        QVERIFY(impressao->width() <= 1024 && impressao->height() <= 768 - 64);

        // Thirteen Tab presses from Modelo1 give fourteen names. fonte is never reached because it
        // is hidden, and Layout2 is never reached even though the focus ring holds it: Tab enters
        // the layout pair only at the checked Layout1.
        impressao->Modelo1->setFocus();
        QStringList walked{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 13; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        // Tab enters the layouts on the one chosen and leaves them for the personal data, then
        // the buttons.
        QCOMPARE(walked, (QStringList{"Modelo1", "Modelo2", "Modelo3", "cor", "paginas", "Layout1",
                                      "DadoNascimento", "DadoSexo", "DadoEstadoCivil", "DadoEndereco",
                                      "DadoDocumentos", "DadoFoto", "BitBtn2", "BitBtn1"}));
        impressao->hide();
    }

    // The personal data's boxes show the chosen layout's defaults until the person changes
    // one; from then on they hold, whatever the layout.
    void thePersonalDataShowTheLayoutsDefaultsUntilChanged()
    {
        // Encodes the six personal-data boxes, Nascimento through Foto, as '1' or '0' each.
        const auto shown = [] {
            QString s;
            for (QCheckBox* b : {impressao->DadoNascimento, impressao->DadoSexo, impressao->DadoEstadoCivil,
                                 impressao->DadoEndereco, impressao->DadoDocumentos, impressao->DadoFoto})
                s += b->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
            return s;
        };
        QCOMPARE(shown(), QStringLiteral("111111"));
        impressao->show();
        click(impressao->Layout2);
        // Under Layout2 the defaults are "101011", so DadoSexo and DadoEndereco are cleared and
        // the other four are set.
        QCOMPARE(shown(), QStringLiteral("101011"));
        click(impressao->Layout1);
        QCOMPARE(shown(), QStringLiteral("111111"));
        // While the boxes only show a layout's defaults, personalData() is empty.
        QVERIFY(!impressao->personalData());

        // Clearing DadoDocumentos under Layout1 ("111111") is a change the person made, so
        // switching to Layout2 no longer applies its defaults: the result is "111101", not
        // "101011".
        click(impressao->DadoDocumentos);
        click(impressao->Layout2);
        QCOMPARE(shown(), QStringLiteral("111101"));
        QVERIFY(impressao->personalData());
        // Expected to differ from a default-constructed PersonalData only in documents.
        core::PersonalData expected;
        expected.documents = false;
        QCOMPARE(*impressao->personalData(), expected);
        // Layout1 is chosen again so the dialog's layout is back as at the start.
        click(impressao->Layout1);
        impressao->hide();
    }

    // A click on a picture checks its box;    // A click on a picture checks its box; a click on the checked
    // box clears it, and the font stays the one last chosen.
    void modelSelection_data()
    {
        // clicks lists object names clicked in order; checked is the checkedModels() string
        // expected after the clicks; font is the expected text of fonte.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("font");
        QTest::newRow("a picture click checks its box and takes its font") << QStringList{"Image3"} << "001"
                                                                           << "Brush Script MT";
        QTest::newRow("a second click on the same picture changes nothing")
            << QStringList{"Image3", "Image3"} << "001"
            << "Brush Script MT";
        // Image3 checks Modelo3, then clicking Modelo2 unchecks Modelo3, giving "010" with
        // Modelo2's font.
        QTest::newRow("an unchecked box clicked clears the others")
            << QStringList{"Image3", "Modelo2"} << "010"
            << "Monotype Corsiva";
        // Each row starts from Modelo1 checked. The first Modelo2 click gives "010", and the
        // second leaves "000" while fonte keeps Modelo2's font.
        QTest::newRow("the checked box clicked leaves none checked and keeps the font")
            << QStringList{"Modelo2", "Modelo2"} << "000"
            << "Monotype Corsiva";
        QTest::newRow("a picture after none checked checks again")
            << QStringList{"Modelo2", "Modelo2", "Image1"} << "100"
            << "Arial";
    }
    void modelSelection()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, checked);
        QFETCH(QString, font);
        // Each row starts from Modelo1 checked, and the same is set again after hiding so the next
        // row and test begin alike.
        impressao->Modelo1->setChecked(true);
        impressao->show();
        QVERIFY(QTest::qWaitForWindowExposed(impressao));
        for (const QString& name : clicks)
            click(impressao->findChild<QWidget*>(name));
        QCOMPARE(checkedModels(), checked);
        QCOMPARE(impressao->fonte->text(), font);
        impressao->hide();
        impressao->Modelo1->setChecked(true);
    }

    void cancelKeepsEveryChoice()
    {
        impressao->show();
        QVERIFY(QTest::qWaitForWindowExposed(impressao));
        click(impressao->Image3);
        QVERIFY(impressao->cor->selectName(QStringLiteral("Vermelho")));
        impressao->paginas->setChecked(false);
        // BitBtn2 rejects the dialog. Showing it again must still show every choice made before
        // the cancel, not restore the earlier ones.
        click(impressao->BitBtn2);
        QVERIFY(!impressao->isVisible());
        QCOMPARE(impressao->result(), int(QDialog::Rejected));
        impressao->show();
        QCOMPARE(checkedModels(), QStringLiteral("001"));
        QCOMPARE(impressao->fonte->text(), QStringLiteral("Brush Script MT"));
        QCOMPARE(impressao->cor->selectedColour(), QColor(Qt::red));
        QVERIFY(!impressao->paginas->isChecked());
        impressao->hide();
        // Puts back the starting model, colour and page setting, since the dialog is shared with
        // later tests.
        impressao->Modelo1->setChecked(true);
        impressao->cor->selectName(QStringLiteral("Preto"));
        impressao->paginas->setChecked(true);
    }

    void theColourBoxOffersNamedColoursWithBlackFirst()
    {
        ui::ColourBox box;
        // A new box starts at index 0, which is black.
        QCOMPARE(box.currentIndex(), 0);
        QCOMPARE(box.selectedColour(), QColor(Qt::black));
        const QStringList expected{"Preto",          "Vermelho", "Azul-marinho",    "Branco",
                                   "Verde-dinheiro", "Creme",    "Fundo da janela", "Realce"};
        for (const QString& name : expected) {
            // Each listed name must be present and carry an icon.
            QVERIFY2(box.findText(name) >= 0, qPrintable(name));
            QVERIFY(!box.itemIcon(box.findText(name)).isNull());
        }
        QVERIFY(!box.isEditable());
        // A name not offered by the box is refused with false.
        QVERIFY(!box.selectName(QStringLiteral("Personalizado...")));
        // Selection works for any name the box offers, not only those in expected.
        QVERIFY(box.selectName(QStringLiteral("Azul-céu")));
        QCOMPARE(box.selectedColour(), QColor(0xA6, 0xCA, 0xF0));
    }

    // A desktop colour is what the palette says when the colour is read, not when it was listed.
    void aDesktopColourFollowsThePalette()
    {
        ui::ColourBox box;
        // "Realce" is tied to the palette's Highlight colour, which is changed here after the
        // selection was made.
        QVERIFY(box.selectName(QStringLiteral("Realce")));
        const QPalette old = QApplication::palette();
        QPalette p = old;
        p.setColor(QPalette::Active, QPalette::Highlight, QColor(1, 2, 3));
        QApplication::setPalette(p);
        QCOMPARE(box.selectedColour(), QColor(1, 2, 3));
        // The original palette is restored so later tests see it unchanged.
        QApplication::setPalette(old);
    }

    // The path from the root down as open folders, then the subfolders; only a double-click or
    // Enter opens one.
    void theFolderListOpensOnlyOnDoubleClickOrEnter_data()
    {
        // action is "click", "double-click" or "enter"; an empty opened stands for the temporary
        // folder itself.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("opened"); // relative to the temporary folder
        QTest::newRow("a single click only highlights") << "click"
                                                        << "";
        QTest::newRow("a double-click opens") << "double-click"
                                              << "Documentos";
        QTest::newRow("Enter opens the highlighted folder") << "enter"
                                                            << "Documentos";
    }
    void theFolderListOpensOnlyOnDoubleClickOrEnter()
    {
        QFETCH(QString, action);
        QFETCH(QString, opened);
        QTemporaryDir dir;
        // ".escondida" is expected to stay out of the list, and "Cartas", one level deeper, too.
        makeFolders(dir.path(), {"Documentos/Cartas", "area de trabalho", ".escondida"});
        ui::FolderList list;
        list.resize(233, 400);
        list.setFolder(dir.path());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QStringList path = QDir::cleanPath(dir.path()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        // The expected list is "/", each component of the temporary path, then the subfolders.
        // "area de trabalho" comes before "Documentos", which a case-sensitive byte order would
        // reverse, since 'D' sorts before 'a'.
        const QStringList expected = QStringList{"/"} + path + QStringList{"area de trabalho", "Documentos"};
        QCOMPARE(listed(&list), expected);
        // The highlighted item starts on the open folder, the last component of the path.
        QCOMPARE(list.currentItem()->text(), path.last());

        // By the expected order, the last item is "Documentos".
        QListWidgetItem* docs = list.item(list.count() - 1);
        const QPoint at = list.visualItemRect(docs).center();
        if (action == QLatin1String("click"))
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        else if (action == QLatin1String("double-click")) {
            // A plain click precedes the double-click, as in a real double-click.
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        } else {
            list.setCurrentItem(docs);
            QTest::keyClick(&list, Qt::Key_Return);
        }
        // folder() reports native separators. For the click row, opened is empty, so the expected
        // folder is the temporary folder itself.
        QCOMPARE(list.folder(), QDir::toNativeSeparators(QDir::cleanPath(dir.filePath(opened))));
        if (action == QLatin1String("click"))
            QCOMPARE(list.currentItem()->text(), QStringLiteral("Documentos"));
    }

    void aVanishedFolderGivesWayToTheNearestOneAbove()
    {
        QTemporaryDir dir;
        makeFolders(dir.path(), {"pen/fotos"});
        ui::FolderList list;
        list.setFolder(dir.filePath(QStringLiteral("pen/fotos")));
        // Removing "pen" also removes "fotos", so no folder exists above the temporary folder's
        // level.
        QDir(dir.filePath(QStringLiteral("pen"))).removeRecursively();
        list.refresh();
        // refresh falls back to the nearest existing ancestor, here the temporary folder.
        QCOMPARE(list.folder(), QDir::cleanPath(dir.path()));
        list.setFolder(QStringLiteral("/"));
        // The root is accepted as is and listed first.
        QCOMPARE(list.folder(), QStringLiteral("/"));
        QCOMPARE(listed(&list).first(), QStringLiteral("/"));
    }

    // Choosing a drive opens the folder last opened on it; opening a folder selects its drive.
    void theDriveListFollowsAndLeadsTheFolderList()
    {
        QTemporaryDir dir;
        makeFolders(dir.path(), {"PENDRIVE/trabalhos", "casa"});
        const QString pen = QDir::cleanPath(dir.filePath(QStringLiteral("PENDRIVE")));
        ui::FolderList list;
        ui::DriveList drives;
        // Both volumes are listed with a root path, a label and a flag; the pen drive's root lies
        // under the temporary folder.
        drives.setVolumes({{QStringLiteral("/"), QStringLiteral("Sistema (/)"), false},
                           {pen, QStringLiteral("PENDRIVE (%1)").arg(pen), true}});
        list.setFolder(dir.filePath(QStringLiteral("casa")));
        drives.setFolderList(&list);
        // "casa" lies outside pen, so only "/" contains it and drive 0 is current.
        QCOMPARE(drives.currentIndex(), 0);

        list.setFolder(pen + QStringLiteral("/trabalhos"));
        // Both "/" and pen are prefixes of this folder, yet drive 1 is chosen, the drive with the
        // longer matching root.
        QCOMPARE(drives.currentIndex(), 1);
        // Activating drive 0 reopens "casa", the folder last opened on it, not the root.
        emit drives.activated(0);
        QCOMPARE(list.folder(), QDir::cleanPath(dir.filePath(QStringLiteral("casa"))));
        emit drives.activated(1);
        QCOMPARE(list.folder(), pen + QStringLiteral("/trabalhos"));

        // Listed again (as each showing does), a drive keeps its folder.
        drives.setVolumes(drives.volumes());
        emit drives.activated(0);
        emit drives.activated(1);
        QCOMPARE(list.folder(), pen + QStringLiteral("/trabalhos"));
    }

    void theSystemDrivesStartWithTheRoot()
    {
        // The root comes first, and no entry lies under /proc or /sys.
        const auto volumes = ui::DriveList::systemVolumes();
        QVERIFY(!volumes.empty());
        QCOMPARE(volumes.front().rootPath, QStringLiteral("/"));
        for (const auto& v : volumes)
            QVERIFY2(!v.rootPath.startsWith(QLatin1String("/proc")) &&
                         !v.rootPath.startsWith(QLatin1String("/sys")),
                     qPrintable(v.rootPath));
    }

    void reportFileNames_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        // reportFileName joins folder, "/", name and ".QRP" with no trimming and no check. So "/"
        // gives a double separator, and an empty name gives a file called ".QRP".
        QTest::newRow("a folder and a name") << "/home/maria/Documentos"
                                             << "Maria Silva"
                                             << "/home/maria/Documentos/Maria Silva.QRP";
        QTest::newRow("the root gives two separators in a row") << "/"
                                                                << "Maria Silva"
                                                                << "//Maria Silva.QRP";
        QTest::newRow("an empty name gives .QRP") << "/home/maria"
                                                  << ""
                                                  << "/home/maria/.QRP";
        QTest::newRow("the name as typed, blanks included") << "/tmp"
                                                            << " Ana  "
                                                            << "/tmp/ Ana  .QRP";
    }
    void reportFileNames()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(Tfrm_salvar::reportFileName(folder, name), file);
    }

    // The target is the folder that is open, not one that is merely highlighted.
    void aHighlightedFolderIsNotTheTarget()
    {
        QTemporaryDir dir;
        makeFolders(dir.path(), {"sub"});
        // Uses the shared save dialog and the name in Form1's edt_nome, which reportFileName()
        // reads.
        frm_salvar->lista->setFolder(dir.path());
        Form1->edt_nome->setText(QStringLiteral("Maria Silva"));
        // "sub" is the only subfolder and sorts last, so the last row highlights it without
        // opening it.
        frm_salvar->lista->setCurrentRow(frm_salvar->lista->count() - 1);
        QCOMPARE(frm_salvar->lista->currentItem()->text(), QStringLiteral("sub"));
        QCOMPARE(frm_salvar->reportFileName(),
                 QDir::cleanPath(dir.path()) + QStringLiteral("/Maria Silva.QRP"));
    }

    // Under the folder list the dialog says where "Salvar" writes: the folder that is open, not
    // one merely highlighted; a long path is shortened in the middle and read whole in the
    // tooltip and by screen readers. Nothing else moved but the buttons, which kept their row.
    void theSaveDialogSaysWhichFolderTheFileGoesTo()
    {
        QTemporaryDir dir;
        const QString longPath = QStringLiteral("Meus Documentos/Currículos de 2026/para as lojas do centro");
        makeFolders(dir.path(), {longPath, "Cartas"});
        const QString root = QDir::cleanPath(dir.path());
        frm_salvar->lista->setFolder(root);
        frm_salvar->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm_salvar));
        ui::PathLabel* where = frm_salvar->Label3;
        // wholeText holds the full caption, before any shortening for display.
        QCOMPARE(where->wholeText(), QStringLiteral("Salvar em: ") + root);

        // One click only highlights; the words follow the folder that a double-click opens.
        ui::FolderList* list = frm_salvar->lista;
        QListWidgetItem* cartas = list->findItems(QStringLiteral("Cartas"), Qt::MatchExactly).first();
        const QPoint at = list->visualItemRect(cartas).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(list->currentItem(), cartas);
        QCOMPARE(where->wholeText(), QStringLiteral("Salvar em: ") + root);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        // The double-click opens "Cartas", and the label follows.
        QCOMPARE(where->wholeText(), QStringLiteral("Salvar em: ") + root + QStringLiteral("/Cartas"));

        list->setFolder(root + QLatin1Char('/') + longPath);
        const QString whole = QStringLiteral("Salvar em: ") + root + QLatin1Char('/') + longPath;
        QCOMPARE(where->wholeText(), whole);
        QCOMPARE(where->toolTip(), whole);
        QCOMPARE(where->accessibleName(), whole);
        const QString shown = where->text();
        // The shown text keeps its start and end, with U+2026 (the ellipsis) in the middle.
        QVERIFY2(shown.startsWith(QStringLiteral("Salvar em: /")) && shown.contains(QChar(0x2026)) &&
                     shown.endsWith(QStringLiteral("centro")),
                 qPrintable(shown));
        // The shortened text fits within the label's content width.
        QVERIFY(where->fontMetrics().horizontalAdvance(shown) <= where->contentsRect().width());
        // mid(11) drops the eleven characters of "Salvar em: ", leaving the open folder, which the
        // file name joins with the typed name.
        QCOMPARE(frm_salvar->reportFileName(),
                 whole.mid(11) + QLatin1Char('/') + Form1->edt_nome->text() + QStringLiteral(".QRP"));

        // Between the list and the buttons, as wide as the list.
        QCOMPARE(list->geometry(), QRect(8, 72, 233, 177));
        QCOMPARE(frm_salvar->DriveComboBox1->geometry(), QRect(8, 24, 145, 22));
        QCOMPARE(where->x(), list->x());
        QCOMPARE(where->width(), list->width());
        QVERIFY(where->y() > list->geometry().bottom());
        QVERIFY(where->geometry().bottom() < frm_salvar->BitBtn1->y());
        QVERIFY(where->fontMetrics().height() <= where->contentsRect().height());
        const QRect save = frm_salvar->BitBtn1->geometry();
        QCOMPARE(save.size(), QSize(91, 33));
        // BitBtn1 is 91 wide, so an offset of 96 leaves a 5-pixel gap before BitBtn2.
        QCOMPARE(frm_salvar->BitBtn2->geometry(), QRect(save.topLeft() + QPoint(96, 0), QSize(89, 33)));
        // progresso shares the buttons' row, at their y and with their height.
        QCOMPARE(frm_salvar->progresso->geometry(), QRect(10, save.y(), 231, 33));
        // y + height is one past the label's last row, so the buttons start 7 pixels below it.
        QCOMPARE(save.y() - (where->y() + where->height()), 7);
        QVERIFY(frm_salvar->rect().contains(frm_salvar->BitBtn2->geometry()));
        frm_salvar->hide();
    }

    // A name holding a separator would write outside the chosen folder: refused, nothing written,
    // and the dialog stays as it was.
    void aNameWithASeparatorIsRefused()
    {
        QTemporaryDir dir;
        makeFolders(dir.path(), {"Maria"});
        frm_salvar->lista->setFolder(dir.path());
        Form1->edt_nome->setText(QStringLiteral("Maria/Silva"));
        frm_salvar->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm_salvar));
        // Saved as typed, the file would be the folder, "/", "Maria/Silva", ".QRP", landing inside
        // "Maria". That is why "Maria" was created and must still be empty afterwards.
        click(frm_salvar->BitBtn1);
        // Exactly one message, through the dialog hook, and nothing else shown.
        QCOMPARE(m_messages, QStringList{QStringLiteral(
                                 "O nome \"Maria/Silva\" contém uma barra (/), que não pode fazer parte do "
                                 "nome de um arquivo. Corrija o nome na aba \"Dados Principais\" e salve "
                                 "de novo.")});
        QVERIFY(frm_salvar->isVisible());
        QVERIFY(!frm_salvar->progresso->isVisible());
        QVERIFY(frm_salvar->BitBtn1->isVisible());
        QVERIFY(QDir(dir.filePath(QStringLiteral("Maria"))).isEmpty());
        frm_salvar->hide();
    }

    // Only the two buttons close the save dialog; "Cancelar" writes nothing and keeps the folder.
    void cancelWritesNothingAndKeepsTheFolder()
    {
        QTemporaryDir dir;
        frm_salvar->lista->setFolder(dir.path());
        Form1->edt_nome->setText(QStringLiteral("Maria Silva"));
        frm_salvar->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm_salvar));
        // Escape must not close the dialog.
        QTest::keyClick(frm_salvar, Qt::Key_Escape);
        QVERIFY(frm_salvar->isVisible());
        click(frm_salvar->BitBtn2);
        QVERIFY(!frm_salvar->isVisible());
        // Cancelling writes no file into the open folder.
        QVERIFY(QDir(dir.path()).isEmpty());
        frm_salvar->show();
        // Showing the dialog again keeps the folder open at cancel time.
        QCOMPARE(frm_salvar->lista->folder(), QDir::cleanPath(dir.path()));
        frm_salvar->hide();
    }
};

int main(int argc, char** argv)
{
    // The application object must exist before any widget is created, so it comes before the test
    // object; qExec then runs the private slots in declaration order.
    ui::Application app(argc, argv);
    ui::Application::setTitle(QStringLiteral("Sovranel 3.1"));
    SaveDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogs.moc"
