/*
 * Starts the program, shows its windows and runs them until the main window closes. runProgram
 * answers the command line first, then sets the application's identity and builds the application
 * object. It calls createWindows, which makes the windows in a fixed order behind a splash and
 * reports each step to an optional trace. It then shows the main window and keeps a Draft alive
 * only while the event loop runs. destroyWindows frees the windows in the reverse order of
 * creation and clears each global pointer, both after the loop ends and when creation fails.
 */
#include "Program.h"

#include "Draft.h"
#include "Layouts.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"

#include "ui/Application.h"
#include "ui/CommandLine.h"
#include "ui/Dialogs.h"
#include "ui/Look.h"

#include <QCloseEvent>

#include <exception>
#include <memory>
#include <utility>

namespace {

// Closing the main window ends the program, whatever other window is still open.
class EndOnClose : public QObject {
  public:
    using QObject::QObject;
    // Sees every event of the main window it is installed on. On a close it queues a quit, so the
    // loop ends only after the close has been handled. Returning false lets the window still
    // receive and process the close itself.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void createWindows(const Environment& env, const std::function<void(const QString&)>& trace)
{
    report::setProduct(resumeProduct());
    // The repaint and progress steps also go through say, so an empty trace turns all reporting
    // off without a check at every step.
    auto say = [&](const QString& step) {
        if (trace)
            trace(step);
    };
    auto repaint = [&] {
        splash->repaintNow();
        say(QStringLiteral("repaint"));
    };
    auto progress = [&](int position) {
        splash->setProgress(position);
        say(QStringLiteral("progress %1").arg(position));
    };

    // The splash is owned here and is destroyed on both the normal path and the failing path, so a
    // creation error never leaves it on screen.
    std::unique_ptr<Tsplash> theSplash(new Tsplash);
    theSplash->show();
    theSplash->waitUntilOnScreen(300);
    say(QStringLiteral("show splash"));
    try {
        repaint();
        progress(25);
        repaint();
        say(QStringLiteral("create Form1"));
        // The main window is made first and is the only one given the environment. The filter is
        // parented to it, so it is freed with the window.
        createWindow(Form1, env);
        Form1->installEventFilter(new EndOnClose(Form1));
        say(QStringLiteral("create sobre"));
        createWindow(sobre);
        say(QStringLiteral("create impressao"));
        createWindow(impressao);
        say(QStringLiteral("create frm_salvar"));
        createWindow(frm_salvar);
        repaint();
        progress(50);
        repaint();
        say(QStringLiteral("create frm_foto"));
        createWindow(frm_foto);
        repaint();
        progress(75);
        repaint();
        say(QStringLiteral("create Curriculo"));
        createWindow(Curriculo);
        repaint();
        progress(99);
    } catch (...) {
        // On failure the splash goes and the exception is rethrown unchanged. Any windows already
        // made are left for the caller to destroy.
        say(QStringLiteral("destroy splash"));
        theSplash.reset();
        throw;
    }
    say(QStringLiteral("destroy splash"));
    theSplash.reset();
}

void destroyWindows()
{
    // Each global is cleared as its window goes, so that nothing points at a freed window.
    auto destroy = [](auto*& instance) { delete std::exchange(instance, nullptr); };
    // Freed in the reverse order of creation, with the main window last. A window that was never
    // created is still a null pointer, and deleting it does nothing.
    destroy(Curriculo);
    destroy(frm_foto);
    destroy(frm_salvar);
    destroy(impressao);
    destroy(sobre);
    destroy(Form1);
}

int runProgram(int argc, char** argv)
{
    const ui::CommandLineInfo about{
        QStringLiteral("sovranel"), QStringLiteral(SOVRANEL_VERSION), QString(),
        QStringLiteral("Sovranel 3.1: crie o seu currículo com facilidade. Preencha as páginas da janela\n"
                       "e gere um currículo pronto para imprimir ou salvar em PDF.")};
    // When the command line is answered without the interface, its exit code is returned before
    // any application object or window exists.
    if (const auto answered = ui::answerCommandLine(argc, argv, about))
        return *answered;
    // Started through the "sovranel" link, the program keeps its name, and with it its cache
    // folder and its window class.
    QCoreApplication::setApplicationName(QStringLiteral("Sovranel"));
    // The identity is set before the application object is built on the next line.
    ui::Application::setIdentity(QStringLiteral("br.com.sovranel.Sovranel"),
                                 QStringLiteral("br.com.sovranel.Sovranel"));
    ui::Application app(argc, argv);
    ui::Application::setTitle(QStringLiteral("Sovranel 3.1"));
    // Creation runs guarded. If it fails, whatever windows were made are destroyed and the program
    // exits with 1 without entering the event loop.
    if (!ui::guarded([] { createWindows(Environment::system()); })) {
        destroyWindows();
        return 1;
    }
    reportWhenOnScreen(Form1);
    ui::centreOnScreen(Form1);
    Form1->show();
    // The draft is the running program's alone: tests and tools that build the windows keep none.
    auto draft = std::make_unique<Draft>(*Form1, Draft::defaultFolder());
    // A failure to start the draft is caught by the guard and does not stop the program.
    ui::guarded([&] { draft->start(); });
    const int result = app.exec();
    // The draft was built on the main window, so it is released before the windows are destroyed.
    draft.reset();
    destroyWindows();
    return result;
}
