#include "Unit2.h"

#include "Unit1.h"

#include "capture/VideoSource.h"
#include "capture/VideoView.h"
#include "ui/Application.h"
#include "ui/Look.h"
#include "ui/PictureBox.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

Tfrm_foto* frm_foto = nullptr;

namespace {

constexpr QSize kClientSize(231, 261);

std::unique_ptr<capture::VideoSource> makeSource()
{
    const Environment env = Form1 ? Form1->environment() : Environment();
    std::unique_ptr<capture::VideoSource> source;
    if (env.videoSource)
        source = env.videoSource();
    if (!source)
        source = std::make_unique<capture::NoDevices>();
    return source;
}

} // namespace

Tfrm_foto::Tfrm_foto(QWidget* parent) : QDialog(parent), m_source(makeSource())
{
    frm_foto = this;
    setObjectName(QStringLiteral("frm_foto"));
    setWindowTitle(QStringLiteral("Capturar Foto"));
    // No system menu and no close box: the window is left through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont windowFont = ui::formFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    setFont(windowFont);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setNativeMenuBar(false);
    // The bar's only item is the default one, drawn bold; its drop-down keeps the window's font.
    QFont bold = windowFont;
    bold.setBold(true);
    MainMenu1->setFont(bold);
    Devices = MainMenu1->addMenu(QStringLiteral("Selecione a WebCam"));
    Devices->setObjectName(QStringLiteral("Devices"));
    Devices->setFont(windowFont);

    auto* client = m_client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->resize(kClientSize);

    VideoWindow = new capture::VideoView(client);
    VideoWindow->setObjectName(QStringLiteral("VideoWindow"));
    VideoWindow->setGeometry(3, 0, 225, 209);

    BitBtn3 = ui::makeButton(client, "BitBtn3", QStringLiteral("OK"), {32, 216, 83, 41},
                             ui::themeIcon("camera-photo", QStyle::SP_DialogApplyButton));
    BitBtn3->setDefault(true);
    BitBtn1 = ui::makeButton(client, "BitBtn1", QStringLiteral("Cancel"), {120, 216, 83, 41},
                             ui::standardIcon(QStyle::SP_DialogCancelButton));

    placeUnderMenu();

    connect(BitBtn3, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn3Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
    ui::guarded([this] { FormCreate(); });
}

Tfrm_foto::~Tfrm_foto()
{
    if (frm_foto == this)
        frm_foto = nullptr;
}

void Tfrm_foto::FormCreate()
{
    // The device list is made once: a webcam plugged in later shows after a restart.
    const QStringList names = m_source->devices();
    for (int i = 0; i < names.size(); ++i) {
        // A '&' in a device's name is part of the name, not a shortcut mark.
        QAction* item = Devices->addAction(QString(names.at(i)).replace(u'&', QStringLiteral("&&")));
        item->setData(i);
        connect(item, &QAction::triggered, this,
                [this, item] { ui::guarded([this, item] { DevicesItemClick(item); }); });
    }
}

void Tfrm_foto::DevicesItemClick(QAction* sender)
{
    VideoWindow->setMessage(QString());
    m_source->start(sender->data().toInt(), VideoWindow);
}

void Tfrm_foto::BitBtn3Click()
{
    const QImage frame = m_source->latestFrame();
    if (frame.isNull()) {
        // Nothing to take: the photo the person has stays, and the window says what to do. A
        // device that gave nothing is let go, so that choosing it again starts it afresh.
        m_source->stop();
        VideoWindow->setMessage(
            Devices->actions().isEmpty()
                ? QStringLiteral("Nenhuma câmera foi encontrada.")
                : QStringLiteral("Nenhuma foto foi tirada. Escolha uma câmera em \"Selecione a WebCam\"."));
        return;
    }
    if (Form1)
        Form1->Image1->setBitmap(frame.convertToFormat(QImage::Format_RGB888));
    close();
}

void Tfrm_foto::BitBtn1Click() { close(); }

void Tfrm_foto::FormCloseQuery(bool& canClose)
{
    m_source->stop();
    canClose = true;
}

void Tfrm_foto::done(int result)
{
    bool canClose = true;
    ui::guarded([&] { FormCloseQuery(canClose); });
    if (canClose)
        QDialog::done(result);
}

// The menu bar is as high as its bold caption, which is measured when the window is first
// polished (on its first showing), not when it is made: measuring loads the bold face.
void Tfrm_foto::placeUnderMenu()
{
    const int menuHeight = testAttribute(Qt::WA_WState_Polished) ? MainMenu1->sizeHint().height() : 0;
    MainMenu1->setGeometry(0, 0, kClientSize.width(), menuHeight);
    m_client->move(0, menuHeight);
    setFixedSize(kClientSize.width(), menuHeight + kClientSize.height());
}

bool Tfrm_foto::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Polish)
        placeUnderMenu();
    return handled;
}

void Tfrm_foto::showEvent(QShowEvent* event)
{
    // Each opening starts black, with no device running, and in the middle of the screen.
    m_source->stop();
    VideoWindow->setMessage(QString());
    ui::centreOnScreen(this);
    QDialog::showEvent(event);
}

void Tfrm_foto::keyPressEvent(QKeyEvent* event)
{
    // Esc presses "Cancel", as a cancel button does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BitBtn1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
