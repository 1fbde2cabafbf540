/*
 * Tests the webcam photo window against a fake video source. The fake records each device it is
 * told to start or stop and serves whatever frame a test puts in a shared FakeState. Each test
 * calls build to create the main form and the photo window, with an Environment whose videoSource
 * factory hands out FakeSource objects over that one state. The test then drives the device menu
 * and the OK and Cancel buttons and reads back running, view and calls. init installs a dialog
 * hook that records any dialog text, and cleanup deletes both forms and fails the test if any
 * dialog appeared.
 */
#include "FormBinding.h"
#include "Unit1.h"
#include "Unit2.h"

#include "capture/VideoSource.h"
#include "capture/VideoView.h"
#include "ui/Dialogs.h"
#include "ui/PictureBox.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// What the fake source was asked, so a test can see which device runs and where.
struct FakeState {
    // Device names returned by devices(); the menu is expected to list them in this order.
    QStringList names;
    QImage frame; // what the running device delivers; null: no frame yet
    // Index given to the last start, or -1 when nothing runs; stop puts it back to -1.
    int running = -1;
    // Where the last start was told to draw; tests compare it with the window's VideoWindow.
    capture::VideoView* view = nullptr;
    // Every "start N" and "stop" in call order; openWindow clears it so tests see only what
    // follows.
    QStringList calls;
};

class FakeSource : public capture::VideoSource {
  public:
    // Holds the state by shared_ptr, so the test's copy stays valid however many sources the
    // window creates or destroys.
    explicit FakeSource(std::shared_ptr<FakeState> state) : m_state(std::move(state)) {}
    QStringList devices() const override { return m_state->names; }
    void start(int index, capture::VideoView* view) override
    {
        m_state->running = index;
        m_state->view = view;
        m_state->calls << QStringLiteral("start %1").arg(index);
    }
    // Returns a null image whenever no device runs. A frame set before any device is chosen
    // therefore shows up only after start, and stop hides it again.
    QImage latestFrame() const override { return m_state->running >= 0 ? m_state->frame : QImage(); }
    void stop() override
    {
        m_state->running = -1;
        m_state->view = nullptr;
        m_state->calls << QStringLiteral("stop");
    }

  private:
    std::shared_ptr<FakeState> m_state;
};

// Builds an image of one colour; tests pass Format_RGB888 to build the 24-bit result the photo is
// expected to hold.
QImage filled(QSize size, QColor colour, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// Starting states for the main form's picture: cleared, a file picture carrying encoded bytes and
// a format name, or a plain bitmap.
enum class Photo { None, File, Bitmap };

void givePhoto(ui::PictureBox* box, Photo photo)
{
    switch (photo) {
    case Photo::None:
        box->clear();
        break;
    case Photo::File:
        box->setFilePicture(filled({40, 30}, Qt::blue), QByteArrayLiteral("\xff\xd8jpeg"), "JPEG");
        break;
    case Photo::Bitmap:
        box->setBitmap(filled({10, 10}, Qt::green, QImage::Format_RGB888));
        break;
    }
}

} // namespace

// Lets Photo be used as a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(Photo)

class WebcamTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void devicesAreListedInOrderWithTheirNamesAndIndexes_data();
    void devicesAreListedInOrderWithTheirNamesAndIndexes();
    void choosingAnotherDeviceReplacesTheRunningOne();
    void okMakesThePhotoABitmapOfTheLatestFrame_data();
    void okMakesThePhotoABitmapOfTheLatestFrame();
    void okWithoutAFrameKeepsThePhotoAndSaysWhy_data();
    void okWithoutAFrameKeepsThePhotoAndSaysWhy();
    void leavingWithoutOkKeepsThePhotoAndStopsTheDevice_data();
    void leavingWithoutOkKeepsThePhotoAndStopsTheDevice();
    void everyOpeningStartsBlackWithNoDeviceRunning();
    void theWindowLooksAsDrawn();
    void realLayerWithoutCamera();

  private:
    // Builds Form1 and frm_foto around a fake source offering `names`.
    void build(const QStringList& names);
    void openWindow();
    // The i-th entry of the Devices menu; tests pass only indexes of names they built the fake
    // with.
    QAction* deviceItem(int i) const { return frm_foto->Devices->actions().at(i); }

    std::shared_ptr<FakeState> m_fake;
    // Text of every dialog shown during a test; cleanup requires it to stay empty, because the
    // window must report through its video area instead.
    QStringList m_unexpectedDialogs;
};

void WebcamTest::init()
{
    m_unexpectedDialogs.clear();
    // Answers Ok so no dialog blocks the test in a modal loop, while the text is still recorded
    // for cleanup.
    ui::setDialogHook([this](const ui::DialogRequest& request) {
        m_unexpectedDialogs << request.text;
        return ui::DialogButton::Ok;
    });
}

void WebcamTest::cleanup()
{
    delete frm_foto;
    delete Form1;
    m_fake.reset();
    ui::setDialogHook({});
    // A failure in cleanup marks the test that just ran as failed.
    QCOMPARE(m_unexpectedDialogs, QStringList());
}

void WebcamTest::build(const QStringList& names)
{
    m_fake = std::make_shared<FakeState>();
    m_fake->names = names;
    Environment env;
    // Fixed clock, so nothing the forms derive from the time depends on when the tests run.
    env.now = [] { return QDateTime(QDate(2026, 3, 2), QTime(9, 0)); };
    // Each call makes a new FakeSource over the same state, captured by value into the lambda.
    env.videoSource = [state = m_fake] { return std::make_unique<FakeSource>(state); };
    // The pointers are not kept; tests reach the forms through Form1 and frm_foto, which cleanup
    // deletes.
    new TForm1(env);
    new Tfrm_foto;
}

void WebcamTest::openWindow()
{
    frm_foto->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_foto));
    // Cleared after exposure, so later comparisons of the log cover only what the test does next.
    m_fake->calls.clear();
}

void WebcamTest::devicesAreListedInOrderWithTheirNamesAndIndexes_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::newRow("two webcams in the system's order")
        << QStringList{"USB Camera (046d:0825)", "Câmera integrada"};
    // Checks that an ampersand in a device name is shown as written.
    QTest::newRow("a name with an ampersand shows it as typed") << QStringList{"Video & Som"};
    QTest::newRow("no webcam leaves the menu empty") << QStringList{};
}

void WebcamTest::devicesAreListedInOrderWithTheirNamesAndIndexes()
{
    QFETCH(QStringList, names);
    build(names);
    QCOMPARE(frm_foto->Devices->title(), QStringLiteral("Selecione a WebCam"));
    QVERIFY(frm_foto->MainMenu1->font().bold());
    QCOMPARE(frm_foto->MainMenu1->actions().size(), 1);
    const QList<QAction*> items = frm_foto->Devices->actions();
    QStringList shown;
    QList<int> tags;
    for (QAction* item : items) {
        // Collects what each item shows and its data tag, which must equal its position: two names
        // give tags 0 and 1.
        shown << item->iconText();
        tags << item->data().toInt();
    }
    QCOMPARE(shown, names);
    QList<int> expectedTags;
    for (int i = 0; i < names.size(); ++i)
        expectedTags << i;
    QCOMPARE(tags, expectedTags);
    // Building the menu alone must neither start nor stop any device.
    QCOMPARE(m_fake->calls, QStringList()); // listing starts nothing
}

void WebcamTest::choosingAnotherDeviceReplacesTheRunningOne()
{
    build({"Primeira", "Segunda"});
    openWindow();
    deviceItem(1)->trigger();
    QCOMPARE(m_fake->running, 1);
    QCOMPARE(m_fake->view, frm_foto->VideoWindow);
    deviceItem(0)->trigger();
    QCOMPARE(m_fake->running, 0);
    QCOMPARE(m_fake->view, frm_foto->VideoWindow);
    // Switching devices logs two starts with no stop between them.
    QCOMPARE(m_fake->calls, (QStringList{"start 1", "start 0"}));
    QVERIFY(frm_foto->isVisible());
}

void WebcamTest::okMakesThePhotoABitmapOfTheLatestFrame_data()
{
    QTest::addColumn<Photo>("before");
    // Every row here chooses the device before OK.
    QTest::addColumn<bool>("deviceChosen");
    QTest::addColumn<QImage>("frame");
    QTest::addColumn<QImage>("expected"); // null: an empty bitmap
    const QImage frame = filled({320, 240}, QColor(200, 100, 50));
    // The same colour as the source frame, in the 24-bit format the photo must end up in after OK.
    const QImage frameIn24Bits = filled({320, 240}, QColor(200, 100, 50), QImage::Format_RGB888);
    QTest::newRow("a frame replaces a file's picture") << Photo::File << true << frame << frameIn24Bits;
    QTest::newRow("a frame replaces a bitmap") << Photo::Bitmap << true << frame << frameIn24Bits;
    QTest::newRow("a frame fills an empty photo at the video's own size")
        << Photo::None << true << filled({640, 480}, Qt::red)
        << filled({640, 480}, Qt::red, QImage::Format_RGB888);
}

void WebcamTest::okMakesThePhotoABitmapOfTheLatestFrame()
{
    QFETCH(Photo, before);
    QFETCH(bool, deviceChosen);
    QFETCH(QImage, frame);
    QFETCH(QImage, expected);
    build({"Webcam"});
    givePhoto(Form1->Image1, before);
    m_fake->frame = frame;
    // Opened modally, as the photo page opens it.
    QTimer::singleShot(0, frm_foto, [this, deviceChosen] {
        if (deviceChosen)
            deviceItem(0)->trigger();
        QTest::mouseClick(frm_foto->BitBtn3, Qt::LeftButton);
    });
    frm_foto->exec();

    QVERIFY(!frm_foto->isVisible());
    QCOMPARE(Form1->Image1->kind(), ui::PictureKind::Bitmap);
    QCOMPARE(Form1->Image1->image(), expected);
    QCOMPARE(Form1->Image1->image().depth(), 24);
    // OK also stops the running device.
    QCOMPARE(m_fake->running, -1);
}

// With nothing to take, "OK" leaves the photo (and so the draft) alone and keeps the window
// open, saying why in the video area; a device chosen then takes the words away, and "Cancel"
// still closes.
void WebcamTest::okWithoutAFrameKeepsThePhotoAndSaysWhy_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("deviceChosen");
    QTest::addColumn<Photo>("before");
    QTest::addColumn<QString>("message");
    const QString chooseOne =
        QStringLiteral("Nenhuma foto foi tirada. Escolha uma câmera em \"Selecione a WebCam\".");
    QTest::newRow("no camera on the machine keeps a file's picture")
        << QStringList{} << false << Photo::File << QStringLiteral("Nenhuma câmera foi encontrada.");
    QTest::newRow("no device chosen keeps a file's picture")
        << QStringList{"Webcam"} << false << Photo::File << chooseOne;
    QTest::newRow("no device chosen keeps no photo")
        << QStringList{"Webcam"} << false << Photo::None << chooseOne;
    QTest::newRow("a device with no frame yet keeps a bitmap")
        << QStringList{"Webcam"} << true << Photo::Bitmap << chooseOne;
    QTest::newRow("a device with no frame yet keeps a file's picture")
        << QStringList{"Webcam"} << true << Photo::File << chooseOne;
}

void WebcamTest::okWithoutAFrameKeepsThePhotoAndSaysWhy()
{
    QFETCH(QStringList, names);
    QFETCH(bool, deviceChosen);
    QFETCH(Photo, before);
    QFETCH(QString, message);
    build(names);
    givePhoto(Form1->Image1, before);
    // Snapshot of the picture's kind, pixels and encoded bytes, so each can be checked as
    // untouched afterwards.
    const ui::PictureKind kind = Form1->Image1->kind();
    const QImage image = Form1->Image1->image();
    const QByteArray bytes = Form1->Image1->encoded();
    // OK without a frame must not report a change of the bound form data.
    QSignalSpy changes(&Form1->formData(), &FormBinding::changed);
    m_fake->frame = QImage(); // a device that has not delivered a frame
    openWindow();
    if (deviceChosen)
        deviceItem(0)->trigger();
    QTest::mouseClick(frm_foto->BitBtn3, Qt::LeftButton);

    QVERIFY(frm_foto->isVisible());
    QCOMPARE(Form1->Image1->kind(), kind);
    QCOMPARE(Form1->Image1->image(), image);
    QCOMPARE(Form1->Image1->encoded(), bytes);
    QCOMPARE(changes.count(), 0);
    // Even when a device was chosen, OK without a frame leaves none running.
    QCOMPARE(m_fake->running, -1);
    QCOMPARE(frm_foto->VideoWindow->message(), message);
    // Shown whole, in light letters on the black area.
    auto* words = frm_foto->VideoWindow->findChild<QLabel*>(QStringLiteral("message"));
    QVERIFY(words && words->isVisible());
    // The label lies inside the video area, and its height is enough for its wrapped text at its
    // width, so no words are cut off.
    QVERIFY(frm_foto->VideoWindow->rect().contains(words->geometry()));
    QVERIFY(words->heightForWidth(words->width()) <= words->height());
    const QImage shown = frm_foto->VideoWindow->grab().toImage();
    bool light = false;
    // Looks for any pixel with lightness above 128 as evidence of light text on the black area;
    // the loops stop at the first one found.
    for (int y = 0; y < shown.height() && !light; ++y)
        for (int x = 0; x < shown.width() && !light; ++x)
            light = shown.pixelColor(x, y).lightness() > 128;
    QVERIFY(light);

    // Only possible when a device exists: choosing it with a frame available clears the words and
    // starts device 0.
    if (!names.isEmpty()) {
        m_fake->frame = filled({320, 240}, Qt::red);
        deviceItem(0)->trigger();
        QCOMPARE(frm_foto->VideoWindow->message(), QString());
        QCOMPARE(m_fake->running, 0);
    }
    // Cancel still closes the window and leaves the photo as it was before opening.
    QTest::mouseClick(frm_foto->BitBtn1, Qt::LeftButton);
    QVERIFY(!frm_foto->isVisible());
    QCOMPARE(Form1->Image1->kind(), kind);
    QCOMPARE(Form1->Image1->image(), image);

    // The next opening starts black again, without the words.
    openWindow();
    QCOMPARE(frm_foto->VideoWindow->message(), QString());
}

void WebcamTest::leavingWithoutOkKeepsThePhotoAndStopsTheDevice_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("deviceChosen");
    QTest::addColumn<Photo>("before");
    QTest::newRow("Cancel before any device keeps a file's picture") << "Cancel" << false << Photo::File;
    QTest::newRow("Cancel while the picture runs keeps a file's picture") << "Cancel" << true << Photo::File;
    QTest::newRow("Esc while the picture runs keeps a bitmap") << "Esc" << true << Photo::Bitmap;
    QTest::newRow("Esc before any device keeps no photo") << "Esc" << false << Photo::None;
    QTest::newRow("the window manager's close while running keeps a file's picture")
        << "close" << true << Photo::File;
}

void WebcamTest::leavingWithoutOkKeepsThePhotoAndStopsTheDevice()
{
    QFETCH(QString, way);
    QFETCH(bool, deviceChosen);
    QFETCH(Photo, before);
    build({"Webcam"});
    givePhoto(Form1->Image1, before);
    const ui::PictureKind kind = Form1->Image1->kind();
    const QImage image = Form1->Image1->image();
    m_fake->frame = filled({320, 240}, Qt::red);
    openWindow();
    if (deviceChosen)
        deviceItem(0)->trigger();
    if (way == "Cancel") {
        QTest::mouseClick(frm_foto->BitBtn1, Qt::LeftButton);
    } else if (way == "Esc") {
        // Esc goes to the widget holding focus, falling back to the window itself when nothing has
        // focus.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : frm_foto, Qt::Key_Escape);
    } else {
        frm_foto->close();
    }
    QVERIFY(!frm_foto->isVisible());
    QCOMPARE(Form1->Image1->kind(), kind);
    QCOMPARE(Form1->Image1->image(), image);
    QCOMPARE(m_fake->running, -1);
    // Each way of leaving logs a stop as its last call, even when no device was started.
    QCOMPARE(m_fake->calls.last(), QStringLiteral("stop"));
}

void WebcamTest::everyOpeningStartsBlackWithNoDeviceRunning()
{
    build({"Webcam"});
    m_fake->frame = filled({320, 240}, Qt::red);
    openWindow();
    deviceItem(0)->trigger();
    QTest::mouseClick(frm_foto->BitBtn3, Qt::LeftButton);
    QVERIFY(!frm_foto->isVisible());

    // Even a window hidden without being closed comes back idle.
    openWindow();
    deviceItem(0)->trigger();
    // Hiding without closing must stop the device, and showing again must start none, so the log
    // holds exactly one start and one stop.
    frm_foto->hide();
    frm_foto->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_foto));
    QCOMPARE(m_fake->running, -1);
    QCOMPARE(m_fake->calls, (QStringList{"start 0", "stop"}));
    QCOMPARE(frm_foto->Devices->actions().size(), 1); // the list is made once, not per opening
    // The video area's background is black on every opening.
    QCOMPARE(frm_foto->VideoWindow->palette().color(QPalette::Window), QColor(Qt::black));
}

void WebcamTest::theWindowLooksAsDrawn()
{
    build({"Webcam"});
    openWindow();
    QCOMPARE(frm_foto->windowTitle(), QStringLiteral("Capturar Foto"));
    // The window offers neither a system menu nor a close button.
    QVERIFY(!(frm_foto->windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)));
    const int menuHeight = frm_foto->MainMenu1->height();
    QVERIFY(menuHeight > 0);
    // Width 231 and height 261 below the menu bar; client coordinates start just under the menu.
    QCOMPARE(frm_foto->size(), QSize(231, menuHeight + 261));
    const QPoint client(0, menuHeight);
    // Mapped through the parent's position to compare in window coordinates: 225 by 209 pixels at
    // x 3 of the client area.
    QCOMPARE(frm_foto->VideoWindow->geometry().translated(frm_foto->VideoWindow->parentWidget()->pos()),
             QRect(client + QPoint(3, 0), QSize(225, 209)));
    QCOMPARE(frm_foto->BitBtn3->text(), QStringLiteral("OK"));
    QVERIFY(frm_foto->BitBtn3->isDefault());
    QVERIFY(!frm_foto->BitBtn3->icon().isNull());
    QCOMPARE(frm_foto->BitBtn1->text(), QStringLiteral("Cancel"));
    QCOMPARE(frm_foto->BitBtn3->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(frm_foto->BitBtn1->cursor().shape(), Qt::PointingHandCursor);
    const QImage shown = frm_foto->grab().toImage();
    // A point near the middle of the 225 by 209 area (3 + 112, 104) must be black while no device
    // runs.
    QCOMPARE(shown.pixelColor(client + QPoint(3 + 112, 104)), QColor(Qt::black));
}

void WebcamTest::realLayerWithoutCamera()
{
    // Skips when /dev holds any video* entry; the QDir::System filter is needed to list device
    // nodes.
    if (!QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System).isEmpty())
        QSKIP("this machine has a video device");
    // No videoSource is set, so the forms are built around their own capture layer instead of the
    // fake.
    Environment env;
    env.now = [] { return QDateTime(QDate(2026, 3, 2), QTime(9, 0)); };
    new TForm1(env);
    new Tfrm_foto;
    // With no camera present, the device menu stays empty.
    QVERIFY(frm_foto->Devices->actions().isEmpty());

    givePhoto(Form1->Image1, Photo::File);
    QString said;
    // Reads the message while the window is still open, between OK and Cancel. Cancel then ends
    // exec, and said stays valid because exec blocks until the timer has run.
    QTimer::singleShot(0, frm_foto, [&said] {
        QTest::mouseClick(frm_foto->BitBtn3, Qt::LeftButton);
        said = frm_foto->VideoWindow->message();
        QTest::mouseClick(frm_foto->BitBtn1, Qt::LeftButton);
    });
    frm_foto->exec();
    QVERIFY(!frm_foto->isVisible());
    QCOMPARE(said, QStringLiteral("Nenhuma câmera foi encontrada."));
    // The file picture set before opening survives, since OK had nothing to take.
    QCOMPARE(Form1->Image1->kind(), ui::PictureKind::File);
    QVERIFY(!Form1->Image1->isEmpty());
}

// Creates the application object and runs every private slot of WebcamTest as a test.
QTEST_MAIN(WebcamTest)
#include "tst_webcam.moc"
