// Typing beside the spelling: the README's figures of the entry window's underlining.
//
// 1. While the dictionary loads: a key is typed into a remark every 10 ms from the moment the
//    window starts the load until it is ready, and each key's time from its event to the
//    field's next paint is taken (the load runs on a thread of its own; the figure says the
//    typing does not wait for it).
// 2. Once loaded: a key typed at the end of a 2,000-character remark with a few misspelled
//    words, processed and painted, with the underlining on and off; the difference is what
//    the underlining costs a keystroke.
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise (under xvfb-run: QT_QPA_PLATFORM=xcb).
// Prints medians and maxima in milliseconds.
#include "Unit1.h"

#include "spell/SpellChecker.h"
#include "ui/Application.h"
#include "ui/SpellMarks.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double maximum(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Times each key from its event to the field's next paint.
class KeyToPaint : public QObject {
  public:
    QElapsedTimer clock;
    qint64 sentAt = -1;
    std::vector<double> ms;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && sentAt >= 0) {
            ms.push_back(double(clock.nsecsElapsed() - sentAt) / 1e6);
            sentAt = -1;
        }
        return false;
    }
};

void postKey(QWidget* field, Qt::Key key, const QString& text)
{
    QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// About 1,990 characters of remark, a few words misspelled.
QString longRemark()
{
    const QString piece = QString::fromUtf8(
        "Responsavel pela coordenação de equipe com doze funcionarios, controle de caixa e atendimento a "
        "fornecedores; experiencia em negociação, promoção de vendas e treinamento de novos operadores. ");
    QString text;
    while (text.size() < 1990)
        text += piece;
    return text.left(1990);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    QTemporaryDir dir;
    Environment env;
    env.videoSource = {};
    env.spellingDictionary = spell::SpellChecker::systemDictionary();
    env.personalWordList = dir.filePath("palavras.txt");
    TForm1 form(env);
    auto* field = form.findChild<QLineEdit*>(QStringLiteral("edt_exobs1"));
    // The window starts the load as it is shown.
    QElapsedTimer load;
    load.start();
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowExposed(&form))
        qFatal("the window did not show");
    form.PageControl1->setCurrentIndex(1);
    field->setFocus();

    // 1. Keys while the dictionary loads.
    KeyToPaint during;
    during.clock.start();
    field->installEventFilter(&during);
    form.startSpelling(); // in case the window has not yet turned to it
    QTimer typist;
    int typed = 0;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        // A letter, and a blank every sixth key, so that words are finished and judged.
        const bool blank = ++typed % 6 == 0;
        during.sentAt = during.clock.nsecsElapsed();
        postKey(field, blank ? Qt::Key_Space : Qt::Key_A, blank ? QStringLiteral(" ") : QStringLiteral("a"));
    });
    typist.start(10);
    if (form.spellChecker().state() == spell::SpellChecker::State::Loading) {
        QEventLoop loaded;
        QObject::connect(&form.spellChecker(), &spell::SpellChecker::ready, &loaded, &QEventLoop::quit);
        QObject::connect(&form.spellChecker(), &spell::SpellChecker::unavailable, &loaded, &QEventLoop::quit);
        loaded.exec();
    }
    const double loadMs = double(load.nsecsElapsed()) / 1e6;
    const double loadCpuMs = 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
    typist.stop();
    field->removeEventFilter(&during);
    if (!form.spellChecker().isReady())
        qFatal("%s", qPrintable(form.spellChecker().unavailableReason()));
    std::printf("keys typed while the dictionary loaded (%.0f ms from the show; the process's CPU until then "
                "%.0f ms; %zu keys): key to paint median %.2f ms, max %.2f ms (target: within 50 ms)\n",
                loadMs, loadCpuMs, during.ms.size(), median(during.ms), maximum(during.ms));

    // 2. A key at the end of a long remark, processed and painted at once.
    field->setText(longRemark());
    field->end(false);
    QTest::keyClick(field, Qt::Key_Space);
    std::printf("marked words in the remark: %lld\n",
                static_cast<long long>(form.spellMarks().marks(field).size()));
    auto keystrokes = [&](int n) {
        std::vector<double> ms;
        QElapsedTimer t;
        for (int i = 0; i < n; ++i) {
            const bool erase = i % 2 == 1;
            QKeyEvent press(QEvent::KeyPress, erase ? Qt::Key_Backspace : Qt::Key_X, Qt::NoModifier,
                            erase ? QString() : QStringLiteral("x"));
            t.start();
            QCoreApplication::sendEvent(field, &press);
            field->repaint();
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        return ms;
    };
    keystrokes(20); // warm
    std::vector<double> on, off;
    for (int round = 0; round < 5; ++round) {
        form.VerificarOrtografia1->setChecked(true);
        auto a = keystrokes(100);
        on.insert(on.end(), a.begin(), a.end());
        form.VerificarOrtografia1->setChecked(false);
        auto b = keystrokes(100);
        off.insert(off.end(), b.begin(), b.end());
    }
    std::printf("a key in a 2,000-character remark, processed and painted: underlining on median %.3f ms "
                "(max %.3f), off median %.3f ms (max %.3f); the underlining's share %.3f ms (target: 2 ms)\n",
                median(on), maximum(on), median(off), maximum(off), median(on) - median(off));
    return 0;
}
