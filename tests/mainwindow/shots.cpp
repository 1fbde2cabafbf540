// Screenshots of the splash, of every page and inner page of the main window, of a balloon
// hint, of the dialogs and of the style dialog's colour list, of the webcam window with nothing
// to take, and of where saves go (the save dialog, the status bars), taken from the screen, for
// looking at the windows by eye:
//   xvfb-run -a -s "-screen 0 1280x1024x24" env LANG=pt_BR.UTF-8 build/release/bin/mainwindow_shots shots
// With a window manager running (openbox), the shots show the title bars too. With
// SHOTS_BANNER set to a base URL ("http://127.0.0.1:8000/"), the banner is shot with the
// pages one.html and four.html from there.
#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"

#include "capture/VideoView.h"
#include "net/WebView.h"
#include "report/PreviewWindow.h"
#include "spell/SpellChecker.h"
#include "ui/ColourBox.h"
#include "ui/FolderList.h"
#include "ui/StatusBar.h"

#include "ui/Application.h"
#include "ui/DateField.h"
#include "ui/Dialogs.h"
#include "ui/ListField.h"
#include "ui/Look.h"
#include "ui/PhoneEdit.h"
#include "ui/SentenceBox.h"
#include "ui/SpellMarks.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <cstdio>
#include <memory>

namespace {

QString g_folder;

// With SHOTS_XPROP set, also prints what the window manager was asked for and what it allows.
void windowManagerSays(QWidget* window)
{
    if (qEnvironmentVariableIsEmpty("SHOTS_XPROP"))
        return;
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("_MOTIF_WM_HINTS"),
                 QStringLiteral("_NET_WM_ALLOWED_ACTIONS"), QStringLiteral("WM_NORMAL_HINTS")});
    xprop.waitForFinished(5000);
    std::printf("%s:\n%s", qPrintable(window->objectName()), xprop.readAllStandardOutput().constData());
}

void shoot(QWidget* window, const QString& name, const QRect& extra = {})
{
    QTest::qWait(150);
    windowManagerSays(window);
    const QRect area = extra.isNull() ? window->frameGeometry() : window->frameGeometry().united(extra);
    const QPixmap shot = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString file = QDir(g_folder).filePath(name + QStringLiteral(".png"));
    shot.save(file);
    std::printf("%s\n", qPrintable(file));
}

} // namespace

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    ui::Application::setTitle(QStringLiteral("Sovranel 3.1"));
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(g_folder);
    ui::setDialogHook([](const ui::DialogRequest& r) {
        std::printf("dialog: %s\n", qPrintable(r.text));
        return ui::DialogButton::Ok;
    });

    {
        Tsplash s;
        s.show();
        s.setProgress(50);
        if (!QTest::qWaitForWindowExposed(&s))
            return 1;
        shoot(&s, QStringLiteral("splash"));
    }

    createWindows(Environment::system());
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1))
        return 1;
    QTest::qWait(1200); // the first greeting
    const char* pages[] = {"1-dados", "2-experiencias", "3-escolaridade", "4-cursos",
                           "5-foto",  "6-informacoes",  "7-frase"};
    for (int i = 0; i < Form1->PageControl1->count(); ++i) {
        Form1->PageControl1->setCurrentIndex(i);
        QTabWidget* inner = i == 1 ? Form1->PageControl2 : i == 3 ? Form1->PageControl3 : nullptr;
        if (!inner) {
            shoot(Form1, QString::fromLatin1(pages[i]));
            continue;
        }
        for (int j = 0; j < inner->count(); ++j) {
            inner->setCurrentIndex(j);
            shoot(Form1, QStringLiteral("%1-%2").arg(QString::fromLatin1(pages[i])).arg(j + 1));
        }
    }

    // The highlight of the focused field, on each kind of field.
    Form1->PageControl1->setCurrentIndex(0);
    QWidget* const highlighted[] = {Form1->edt_nome, Form1->edt_nasc, Form1->edt_sexo, Form1->edt_tel1};
    for (QWidget* w : highlighted)
        ui::setHighlighted(w, true);
    shoot(Form1, QStringLiteral("1-dados-highlighted"));
    for (QWidget* w : highlighted)
        ui::setHighlighted(w, false);

    // Misspelled words underlined as they are typed, in a one-line field and in the sentence
    // box, each with the focus and its highlight, and a marked word's context menu.
    QApplication::setActiveWindow(Form1);
    if (!QTest::qWaitFor([] { return Form1->wordCheck() != nullptr; }, 30000))
        std::printf("the dictionary did not load: %s\n",
                    qPrintable(Form1->spellChecker().unavailableReason()));
    Form1->PageControl1->setCurrentIndex(1);
    Form1->PageControl2->setCurrentIndex(0);
    QLineEdit* remark = Form1->experiencias[0].edt_exobs;
    remark->setFocus();
    remark->insert(
        QString::fromUtf8("Fui responsavel pelo caixa e pelo atendimeto de clientes; experiência"));
    QTest::keyClicks(remark, QStringLiteral(" em vendas"));
    shoot(Form1, QStringLiteral("18-ortografia-campo"));
    {
        const int at = int(remark->text().indexOf(QStringLiteral("responsavel"))) + 3;
        std::unique_ptr<QMenu> menu(Form1->spellMarks().contextMenu(remark, at));
        menu->popup(remark->mapToGlobal(QPoint(40, remark->height())));
        QTest::qWait(200);
        shoot(Form1, QStringLiteral("18-ortografia-menu"), menu->frameGeometry());
        menu->hide();
    }
    Form1->PageControl1->setCurrentIndex(6);
    Form1->frase4->setChecked(true);
    Form1->frase->setFocus();
    Form1->frase->insertPlainText(
        QString::fromUtf8("Sou uma pessoa responsavel e dedicada, com facilidade de "
                          "comunicasão e vontade de aprender."));
    QTest::keyClicks(Form1->frase, QStringLiteral(" Trabalho"));
    shoot(Form1, QStringLiteral("18-ortografia-frase"));
    Form1->Curriculo1->popup(Form1->MainMenu1->mapToGlobal(QPoint(4, Form1->MainMenu1->height())));
    QTest::qWait(200);
    shoot(Form1, QStringLiteral("18-ortografia-item"), Form1->Curriculo1->frameGeometry());
    Form1->Curriculo1->hide();
    Form1->PageControl1->setFocus();

    // A balloon hint the way a user meets it: the pointer comes to rest on a field.
    Form1->PageControl1->setCurrentIndex(0);
    QApplication::setActiveWindow(Form1); // hints show on the active window; xvfb has no window manager
    QTest::qWait(100);
    QCursor::setPos(Form1->edt_email->mapToGlobal(QPoint(40, 10)));
    QTest::qWait(400);
    shoot(Form1, QStringLiteral("8-balloon"), Form1->frameGeometry().adjusted(0, -60, 0, 0));

    sobre->show();
    if (!QTest::qWaitForWindowExposed(sobre))
        return 1;
    shoot(sobre, QStringLiteral("9-sobre"));
    sobre->hide();

    // The dialogs, each with its own title bar.
    const std::pair<QWidget*, const char*> dialogs[] = {
        {impressao, "10-impressao"}, {frm_salvar, "11-salvar"}, {frm_foto, "12-foto"}};
    for (const auto& [dialog, name] : dialogs) {
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            return 1;
        shoot(dialog, QString::fromLatin1(name));
        if (dialog == impressao) {
            // The colour list open, a light and a long name highlighted.
            impressao->cor->selectName(QStringLiteral("Vermelho"));
            shoot(dialog, QStringLiteral("13-cor-vermelho"));
            impressao->cor->showPopup();
            QTest::qWait(200);
            QAbstractItemView* list = impressao->cor->view();
            list->setCurrentIndex(list->model()->index(15, 0));
            const QRect popup(list->window()->frameGeometry());
            shoot(dialog, QStringLiteral("14-cor-aberta"), popup);
            impressao->cor->hidePopup();
        }
        dialog->hide();
    }

    // The webcam window's OK with nothing to take, and the longer of its two messages.
    frm_foto->show();
    if (!QTest::qWaitForWindowExposed(frm_foto))
        return 1;
    frm_foto->BitBtn3->click();
    shoot(frm_foto, QStringLiteral("12-foto-ok-sem-quadro"));
    frm_foto->VideoWindow->setMessage(
        QStringLiteral("Nenhuma foto foi tirada. Escolha uma câmera em \"Selecione a WebCam\"."));
    shoot(frm_foto, QStringLiteral("12-foto-nenhuma-foto"));
    frm_foto->hide();

    // Where saves go: the save dialog with a long folder open and a subfolder highlighted, the
    // main window's status bar after a save (with its tooltip), and the preview after one.
    QTemporaryDir temporary;
    const QString deep = temporary.path() + QStringLiteral("/Documentos do João/Currículos enviados em 2026");
    QDir().mkpath(deep + QStringLiteral("/Lojas do centro"));
    frm_salvar->lista->setFolder(deep);
    frm_salvar->show();
    if (!QTest::qWaitForWindowExposed(frm_salvar))
        return 1;
    frm_salvar->lista->setCurrentRow(frm_salvar->lista->count() - 1);
    shoot(frm_salvar, QStringLiteral("11-salvar-pasta-destacada"));
    frm_salvar->hide();
    Form1->edt_nome->setText(QStringLiteral("Maria da Conceição Araújo"));
    QTimer::singleShot(0, frm_salvar->BitBtn1, &QPushButton::click);
    Form1->BitBtn6Click();
    shoot(Form1, QStringLiteral("16-salvo"));
    QWidget* panel = Form1->StatusBar1->findChild<QWidget*>(QStringLiteral("panel0"));
    QToolTip::showText(panel->mapToGlobal(QPoint(20, 4)), panel->toolTip(), panel);
    QTest::qWait(300);
    shoot(Form1, QStringLiteral("16-salvo-dica"), Form1->frameGeometry().adjusted(0, 0, 300, 40));
    QToolTip::hideText();
    {
        report::PreviewWindow::setSaveDialogHook(
            [&](const QStringList&, const QString&) { return deep + QStringLiteral("/Maria.pdf"); });
        report::PreviewWindow preview(Curriculo->report().prepare(), nullptr, savedNotice());
        preview.showMaximized();
        if (!QTest::qWaitForWindowExposed(&preview))
            return 1;
        preview.save();
        shoot(&preview, QStringLiteral("17-visualizacao-salva"));
        report::PreviewWindow::setSaveDialogHook({});
    }

    // The banner, with a one-line and a four-line page from a local server.
    const QString banners = qEnvironmentVariable("SHOTS_BANNER");
    if (!banners.isEmpty()) {
        Form1->propagandas->setVisible(true);
        for (const char* page : {"one", "four"}) {
            bool loaded = false;
            QObject::connect(Form1->propagandas, &net::WebView::pageLoaded, Form1, [&] { loaded = true; });
            Form1->propagandas->navigate(QUrl(banners + QString::fromLatin1(page) + QStringLiteral(".html")));
            if (!QTest::qWaitFor([&] { return loaded; }, 5000))
                std::printf("banner %s did not load\n", page);
            shoot(Form1, QStringLiteral("15-banner-%1").arg(QString::fromLatin1(page)));
        }
    }

    destroyWindows();
    return 0;
}
