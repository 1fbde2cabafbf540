// The entry form's actions: clearing, exit dates, closing sentence, page focus, photo page.
#include "FormFixture.h"
#include "PictureFixtures.h"

#include "Photo.h"
#include "Unit2.h"

#include "ui/DateField.h"
#include "ui/ListField.h"
#include "ui/OpenFileDialog.h"
#include "ui/PhoneEdit.h"
#include "ui/PictureBox.h"
#include "ui/SaveFileDialog.h"
#include "ui/SentenceBox.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

namespace {

// The 49 text fields that "Limpar Campos" empties.
QStringList textFieldNames()
{
    // The 19 names here plus 5 pages times 6 patterns (30 names) give the 49 fields.
    QStringList names = {"edt_nome",        "edt_natural",     "edt_email",    "edt_rua",   "edt_numero",
                         "edt_complemento", "edt_bairro",      "edt_cidade",   "edt_curso", "edt_escola",
                         "edt_rg",          "edt_cpf",         "edt_cp",       "edt_te",    "edt_cargo",
                         "edt_salario",     "edt_habilidades", "edt_linkedin", "edt_site"};
    // Yields each pattern for each page number, from "edt_exnome1" up to "edt_cuescola5".
    for (int n = 1; n <= 5; ++n)
        for (const char* pattern : {"edt_exnome%1", "edt_excargo%1", "edt_exobs%1", "edt_cucurso%1",
                                    "edt_cuobs%1", "edt_cuescola%1"})
            names << QString::fromLatin1(pattern).arg(n);
    return names;
}

// What a person sees in an entry control.
QString shown(const EntryControl& e)
{
    // Each kind is read as a string, dates in ISO form such as "2001-02-03", so fields of any kind
    // compare alike before and after a command.
    switch (e.kind) {
    case EntryKind::Text:
        return static_cast<QLineEdit*>(e.widget)->text();
    case EntryKind::Phone:
        return static_cast<ui::PhoneEdit*>(e.widget)->value();
    case EntryKind::Date:
        return static_cast<ui::DateField*>(e.widget)->date().toString(Qt::ISODate);
    case EntryKind::List:
        return static_cast<ui::ListField*>(e.widget)->text();
    case EntryKind::Sentence:
        return static_cast<ui::SentenceBox*>(e.widget)->text();
    }
    // Reached only for a kind the switch does not name.
    return {};
}

// RGB32, so every pixel holds exactly the colour asked for; the default 40 by 30 is the size
// pictureFile expects back.
QImage solid(QColor colour, QSize size = {40, 30})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Encodes into memory in the named format, giving the bytes a file of that kind would hold.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A bitmap file header that claims a size, followed by no pixels at all.
QByteArray bmpClaiming(qint32 width, qint32 height)
{
    // Only the 54-byte header, filled in below, with no pixel data after it: a reader that trusted
    // the claimed size would have nothing to decode.
    QByteArray b(54, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, 24);
    return b;
}

// A PNG that has nothing but its header and an empty picture, claiming a size.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    // Builds one chunk as its data length (big-endian), its type and data, then a CRC-32 over the
    // type and data.
    auto chunk = [](const char* type, const QByteArray& data) {
        const QByteArray body = QByteArray(type) + data;
        quint32 c = 0xFFFFFFFFu; // CRC-32, which the decoder checks
        // Bitwise CRC-32 over each byte, low bit first; the result is inverted at the end.
        for (char byte : body) {
            c ^= quint8(byte);
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        char length[4], crc[4];
        qToBigEndian(quint32(data.size()), length);
        qToBigEndian(c ^ 0xFFFFFFFFu, crc);
        return QByteArray(length, 4) + body + QByteArray(crc, 4);
    };
    // Width and height go big-endian at the start of the header; the bytes not set below stay
    // zero.
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8; // bits per sample
    header[9] = 2; // red, green, blue
    // The empty IDAT chunk carries no pixels at all, so only a check of the claimed size can
    // refuse this file.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header) + chunk("IDAT", {}) + chunk("IEND", {});
}

// A real small JPEG whose frame header is changed to claim another size.
QByteArray jpegClaiming(quint16 width, quint16 height)
{
    // A genuine 40 by 30 blue JPEG, so everything but the patched size is valid; height is written
    // 5 bytes past the marker and width 7 bytes past it.
    QByteArray b = encoded(solid(Qt::blue), "JPEG");
    const int sof = b.indexOf(QByteArray("\xFF\xC0", 2));
    qToBigEndian(height, b.data() + sof + 5);
    qToBigEndian(width, b.data() + sof + 7);
    return b;
}

// A WebP file of nothing but its extended header, claiming a canvas size.
QByteArray webpClaiming(quint32 width, quint32 height)
{
    // The canvas size is written as three little-endian bytes holding the size minus one: 16000 is
    // stored as 15999.
    QByteArray vp8x(10, '\0');
    auto put24 = [&](int at, quint32 v) {
        for (int k = 0; k < 3; ++k)
            vp8x[at + k] = char((v >> (8 * k)) & 0xFF);
    };
    put24(4, width - 1);
    put24(7, height - 1);
    // The chunk's size field is the 10 bytes of its data.
    QByteArray chunk = QByteArray("VP8X") + QByteArray(4, '\0') + vp8x;
    qToLittleEndian(quint32(vp8x.size()), chunk.data() + 4);
    QByteArray b = QByteArray("RIFF") + QByteArray(4, '\0') + QByteArray("WEBP") + chunk;
    // The RIFF size counts everything after its first 8 bytes: 4 for "WEBP" plus the 18-byte chunk
    // gives 22.
    qToLittleEndian(quint32(b.size() - 8), b.data() + 4);
    return b;
}

// Fixed1 to Fixed3 equal 1 to 3 and Own equals 4, so a state is also the number of the frase box
// that gives it; the data rows rely on this when they use the option as the target state.
enum SentenceState { None = 0, Fixed1, Fixed2, Fixed3, Own };

// Indexed by state, in the enum's order.
const char* stateName(int s)
{
    static const char* names[] = {"none", "fixed 1", "fixed 2", "fixed 3", "own"};
    return names[s];
}

// Closes every window that opens over the form (a command's dialog, the preview) and names it.
struct WindowCatcher {
    QStringList seen;
    QTimer timer;

    explicit WindowCatcher(const QWidget* form)
    {
        QObject::connect(&timer, &QTimer::timeout, &timer, [this, form] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != form && w->isVisible() && !w->inherits("QMenu")) {
                    seen << QString::fromLatin1(w->metaObject()->className());
                    w->close();
                }
        });
        timer.start(10);
    }
};

} // namespace

class ActionsTest : public QObject {
    Q_OBJECT
  private slots:
    // Clears the open-file hook before each test so a hook from an earlier test cannot answer a
    // dialog.
    void init() { ui::OpenFileDialog::setHook({}); }
    void limparCamposEmptiesTheTextFieldsOnly_data();
    void limparCamposEmptiesTheTextFieldsOnly();
    void informarSaidaSwitchesTheExitDateAndKeepsItsDate_data();
    void informarSaidaSwitchesTheExitDateAndKeepsItsDate();
    void ticksSetByTheProgramRunTheirHandlers();
    void closingSentenceStates_data();
    void closingSentenceStates();
    void enteringThePagesReappliesTheSentenceRule_data();
    void enteringThePagesReappliesTheSentenceRule();
    void escolaridadeTakesTheFocusToItsListEveryTime();
    void webcamButtonShowsTheWebcamWindowModally();
    void pictureFile_data();
    void pictureFile();
    void cancellingThePictureDialogKeepsThePhoto();
    void aPhotoShowsWholeAndCentredInItsBox();
    void excluirFotoEmptiesThePhoto_data();
    void excluirFotoEmptiesThePhoto();
    void aRefusedFieldStopsTheCommandThatLeftIt_data();
    void aRefusedFieldStopsTheCommandThatLeftIt();
    void savingTheDataAndClosingKeepWhatWasTyped();
};

void ActionsTest::limparCamposEmptiesTheTextFieldsOnly_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("the button Limpar Campos") << false;
    QTest::newRow("the menu item Limpar Campos") << true;
}

// Every entry is filled and its shown value kept; after the command, text fields must be empty and
// every other field unchanged, with ticks, photo, focus and page kept and no dialog shown.
void ActionsTest::limparCamposEmptiesTheTextFieldsOnly()
{
    QFETCH(bool, fromMenu);
    FormFixture f;
    TForm1& w = *f.form;
    // Every page filled: the options and the own sentence first, as a person would.
    w.experiencias[1].informar_saida->setChecked(true);
    FormFixture::reveal(w.TabSheet17);
    w.frase4->setChecked(true);
    for (const EntryControl& e : w.entryControls()) {
        switch (e.kind) {
        case EntryKind::Text:
            static_cast<QLineEdit*>(e.widget)->setText("texto de " + e.widget->objectName());
            break;
        case EntryKind::Phone:
            static_cast<ui::PhoneEdit*>(e.widget)->setValue("(11)2345-6789");
            break;
        case EntryKind::Date:
            static_cast<ui::DateField*>(e.widget)->setDate(QDate(2001, 2, 3));
            break;
        case EntryKind::List:
            static_cast<ui::ListField*>(e.widget)->setCurrentIndex(1);
            break;
        case EntryKind::Sentence:
            static_cast<ui::SentenceBox*>(e.widget)->setPlainText("Minha frase");
            break;
        }
    }
    w.Image1->setBitmap(solid(Qt::red));
    f.focus("edt_cargo");
    QMap<QString, QString> before;
    for (const EntryControl& e : w.entryControls())
        before[e.widget->objectName()] = shown(e);

    if (fromMenu)
        w.LimparCampos1->trigger();
    else
        w.BitBtn4->click();

    const QStringList texts = textFieldNames();
    for (const EntryControl& e : w.entryControls()) {
        const QString name = e.widget->objectName();
        // Each side is prefixed with the field's name, so a failure names the field.
        QCOMPARE(name + ": " + shown(e), name + ": " + (texts.contains(name) ? QString() : before[name]));
    }
    QVERIFY(w.experiencias[1].informar_saida->isChecked());
    QVERIFY(w.experiencias[1].edt_exsaida->isEnabled());
    QVERIFY(w.frase4->isChecked());
    QVERIFY(w.frase->isEnabled());
    QCOMPARE(w.Image1->kind(), ui::PictureKind::Bitmap);
    QCOMPARE(f.focusedName(), QStringLiteral("edt_cargo"));
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet16);
    QVERIFY(f.dialogs.empty());
}

void ActionsTest::informarSaidaSwitchesTheExitDateAndKeepsItsDate_data()
{
    QTest::addColumn<int>("page");
    for (int page = 1; page <= 5; ++page)
        QTest::addRow("the option of page %d switches edt_exsaida%d", page, page) << page;
}

// For each page, the first click enables the exit date and shows 2009-05-24; a date typed and then
// disabled by the second click is kept.
void ActionsTest::informarSaidaSwitchesTheExitDateAndKeepsItsDate()
{
    QFETCH(int, page);
    FormFixture f;
    ExperiencePage& e = f.form->experiencias[size_t(page - 1)];
    FormFixture::reveal(e.TabSheet);
    QVERIFY(!e.edt_exsaida->isEnabled());
    QTest::mouseClick(e.informar_saida, Qt::LeftButton);
    QVERIFY(e.edt_exsaida->isEnabled());
    QCOMPARE(e.edt_exsaida->date(), QDate(2009, 5, 24));
    e.edt_exsaida->setDate(QDate(2012, 7, 1));
    QTest::mouseClick(e.informar_saida, Qt::LeftButton);
    QVERIFY(!e.edt_exsaida->isEnabled());
    QCOMPARE(e.edt_exsaida->date(), QDate(2012, 7, 1));
    // The other pages' exit dates are left alone.
    for (const ExperiencePage& other : f.form->experiencias)
        QVERIFY(!other.edt_exsaida->isEnabled());
}

// The ticks are set by code, not clicked, and the exit date and sentence still follow them.
void ActionsTest::ticksSetByTheProgramRunTheirHandlers()
{
    FormFixture f;
    TForm1& w = *f.form;
    w.experiencias[2].informar_saida->setChecked(true);
    QVERIFY(w.experiencias[2].edt_exsaida->isEnabled());
    w.frase4->setChecked(true);
    QVERIFY(w.frase->isEnabled());
    w.frase4->setChecked(false);
    QVERIFY(!w.frase->isEnabled());
    w.experiencias[2].informar_saida->setChecked(false);
    QVERIFY(!w.experiencias[2].edt_exsaida->isEnabled());
}

void ActionsTest::closingSentenceStates_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("option"); // 1 to 4
    QTest::addColumn<int>("to");
    // Five starting states times four options give 20 rows: clicking the ticked option unticks it
    // and leaves none, any other click makes that option the only one ticked, e.g. from fixed 2,
    // ticking frase4 goes to own.
    for (int from = None; from <= Own; ++from)
        for (int option = 1; option <= 4; ++option) {
            if (option == from)
                QTest::addRow("from %s, unticking frase%d leaves none", stateName(from), option)
                    << from << option << int(None);
            else
                QTest::addRow("from %s, ticking frase%d goes to %s", stateName(from), option,
                              stateName(option))
                    << from << option << option;
        }
}

void ActionsTest::closingSentenceStates()
{
    QFETCH(int, from);
    QFETCH(int, option);
    QFETCH(int, to);
    FormFixture f;
    TForm1& w = *f.form;
    QCheckBox* options[] = {w.frase1, w.frase2, w.frase3, w.frase4};
    FormFixture::reveal(w.TabSheet17);
    // Some own text typed earlier, kept whatever happens to the options.
    QTest::mouseClick(w.frase4, Qt::LeftButton);
    QTest::keyClicks(w.frase, "Sou pontual");
    QTest::mouseClick(w.frase4, Qt::LeftButton);
    // Each other starting state is reached by one click on its box.
    if (from != None)
        QTest::mouseClick(options[from - 1], Qt::LeftButton);
    QCOMPARE(w.frase->isEnabled(), from == Own);

    QTest::mouseClick(options[option - 1], Qt::LeftButton);

    // Exactly the target box is ticked, or none for None.
    for (int k = 1; k <= 4; ++k)
        QVERIFY2(options[k - 1]->isChecked() == (k == to), qPrintable(QStringLiteral("frase%1").arg(k)));
    QCOMPARE(w.frase->isEnabled(), to == Own);
    // Reaching own moves the focus into frase and highlights it.
    if (to == Own) {
        QCOMPARE(f.focusedName(), QStringLiteral("frase"));
        QCOMPARE(f.highlighted(), QStringList{"frase"});
    }
    QCOMPARE(w.frase->text(), QStringLiteral("Sou pontual"));
}

void ActionsTest::enteringThePagesReappliesTheSentenceRule_data()
{
    QTest::addColumn<bool>("ownTicked");
    QTest::newRow("with frase4 ticked, a disabled frase is enabled again") << true;
    QTest::newRow("with frase4 unticked, an enabled frase is disabled again") << false;
}

// With the focus first outside the pages and frase's state then forced wrong, focusing edt_nome on
// the pages must set frase's enabled state from frase4's tick again.
void ActionsTest::enteringThePagesReappliesTheSentenceRule()
{
    QFETCH(bool, ownTicked);
    FormFixture f;
    TForm1& w = *f.form;
    w.frase4->setChecked(ownTicked);
    w.BitBtn3->setFocus();
    w.frase->setEnabled(!ownTicked); // whatever happened in between
    f.focus("edt_nome");
    QCOMPARE(w.frase->isEnabled(), ownTicked);
}

// Clicking TabSheet8's tab sends the focus to edt_escolaridade both from another page's field and
// after leaving from edt_escola, a field of the same page.
void ActionsTest::escolaridadeTakesTheFocusToItsListEveryTime()
{
    FormFixture f;
    TForm1& w = *f.form;
    QTabBar* tabs = w.PageControl1->tabBar();
    auto clickTab = [&](QWidget* page) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(w.PageControl1->indexOf(page)).center());
    };
    f.focus("edt_nome");
    clickTab(w.TabSheet8);
    QCOMPARE(f.focusedName(), QStringLiteral("edt_escolaridade"));
    QCOMPARE(f.highlighted(), QStringList{"edt_escolaridade"});
    f.focus("edt_escola");
    clickTab(w.TabSheet9);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet9);
    clickTab(w.TabSheet8);
    QCOMPARE(f.focusedName(), QStringLiteral("edt_escolaridade"));
}

void ActionsTest::webcamButtonShowsTheWebcamWindowModally()
{
    FormFixture f;
    Tfrm_foto webcam;
    QWidget* modal = nullptr;
    // Runs once the webcam window's modal loop has started, records the modal widget and rejects
    // it, so the click below returns.
    QTimer::singleShot(0, &webcam, [&] {
        modal = QApplication::activeModalWidget();
        webcam.reject();
    });
    f.form->BitBtn1->click();
    QCOMPARE(modal, static_cast<QWidget*>(&webcam));
    // Rejecting the webcam window leaves the photo empty.
    QCOMPARE(f.form->Image1->kind(), ui::PictureKind::Empty);
}

void ActionsTest::pictureFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    // Rows with an empty message expect the file accepted; rows with a message expect it refused.
    QTest::addColumn<QByteArray>("format"); // the photo's format once loaded, empty when refused
    QTest::addColumn<QString>("message");   // a part of the error box's text
    const QImage green = solid(Qt::green);
    QTest::newRow("a JPEG file becomes the photo")
        << "foto.jpg" << encoded(green, "JPEG") << QByteArray("JPEG") << QString();
    QTest::newRow("a bitmap file becomes the photo")
        << "foto.bmp" << encoded(green, "BMP") << QByteArray("BMP") << QString();
    QTest::newRow("a JPEG with the extension in capitals becomes the photo")
        << "FOTO.JPEG" << encoded(green, "JPEG") << QByteArray("JPEG") << QString();
    QTest::newRow("a PNG file becomes the photo")
        << "foto.png" << encoded(green, "PNG") << QByteArray("PNG") << QString();
    QTest::newRow("a WebP file becomes the photo")
        << "foto.webp" << encoded(green, "WEBP") << QByteArray("WEBP") << QString();
    // The extension says JPEG but the format kept is PNG, so the file is read by its content.
    QTest::newRow("a PNG picture named .jpg is read by its content")
        << "foto.jpg" << encoded(green, "PNG") << QByteArray("PNG") << QString();
    QTest::newRow("a text file named .jpg is refused")
        << "foto.jpg" << QByteArray("isto não é uma foto\n") << QByteArray() << "não é uma imagem";
    QTest::newRow("an empty file is refused")
        << "vazio.bmp" << QByteArray() << QByteArray() << "não é uma imagem";
    QTest::newRow("a small PNG claiming 100000 x 100000 pixels is refused before decoding")
        << "enorme.png" << pngClaiming(100000, 100000) << QByteArray()
        << "grande demais para ser usada como foto (100000 × 100000";
    QTest::newRow("a small bitmap claiming 16000 x 16000 pixels is refused before decoding")
        << "enorme.bmp" << bmpClaiming(16000, 16000) << QByteArray()
        << "grande demais para ser usada como foto (16000 × 16000";
    // Unlike the 16000 by 16000 bitmap, this header gives the generic message that the file could
    // not be opened, not the too-large one.
    QTest::newRow("a bitmap header beyond what the decoder takes is refused")
        << "absurda.bmp" << bmpClaiming(100000, 100000) << QByteArray() << "não pôde ser aberta";
    QTest::newRow("a small JPEG claiming 60000 x 60000 pixels is refused before decoding")
        << "enorme.jpg" << jpegClaiming(60000, 60000) << QByteArray()
        << "grande demais para ser usada como foto (60000 × 60000";
    QTest::newRow("a small WebP claiming 16000 x 16000 pixels is refused before decoding")
        << "enorme.webp" << webpClaiming(16000, 16000) << QByteArray()
        << "grande demais para ser usada como foto (16000 × 16000";
    QTest::newRow("a progressive JPEG that repeats empty scans is refused before decoding")
        << "varreduras.jpg" << fixture::jpegWithEmptyScans(2000) << QByteArray() << "não pôde ser aberta";
}

void ActionsTest::pictureFile()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, format);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    FormFixture f;
    TForm1& w = *f.form;
    const QImage webcamShot = solid(Qt::red, {8, 6});
    // A webcam picture is set first so a refused file can be shown to leave the earlier photo in
    // place.
    w.Image1->setBitmap(webcamShot);
    const ui::OpenFileDialog* asked = nullptr;
    // The hook stands in for the open dialog: it records which dialog asked and answers with the
    // written file.
    ui::OpenFileDialog::setHook([&](const ui::OpenFileDialog& d) -> std::optional<QString> {
        asked = &d;
        return path;
    });

    w.BitBtn2->click();

    QCOMPARE(asked, w.OpenPictureDialog1);
    if (message.isEmpty()) {
        QVERIFY(f.dialogs.empty());
        QCOMPARE(w.Image1->kind(), ui::PictureKind::File);
        QCOMPARE(w.Image1->format(), format);
        QCOMPARE(w.Image1->encoded(), content);
        // Every accepted file is a 40 by 30 green picture; the centre pixel, (20, 15), is checked
        // only for strong green, since JPEG and WebP may not keep the colour exact.
        QCOMPARE(w.Image1->image().size(), QSize(40, 30));
        QCOMPARE(QColor(w.Image1->image().pixel(20, 15)).green() > 200, true);
        // Whatever its kind, a data file keeps the photo as a JPEG.
        const QByteArray stored = storedPhoto(w.Image1->image(), w.Image1->encoded(), w.Image1->format());
        QVERIFY(stored.startsWith("\xFF\xD8\xFF"));
    } else {
        // A refusal shows exactly one error box, naming both the reason and the file.
        QCOMPARE(f.dialogs.size(), size_t(1));
        QCOMPARE(f.dialogs[0].style, ui::DialogRequest::Style::Error);
        QVERIFY2(f.dialogs[0].text.contains(message), qPrintable(f.dialogs[0].text));
        QVERIFY2(f.dialogs[0].text.contains(fileName), qPrintable(f.dialogs[0].text));
        QCOMPARE(w.Image1->kind(), ui::PictureKind::Bitmap);
        QCOMPARE(w.Image1->image(), webcamShot);
    }
}

void ActionsTest::cancellingThePictureDialogKeepsThePhoto()
{
    FormFixture f;
    TForm1& w = *f.form;
    w.Image1->setBitmap(solid(Qt::red));
    QString title, firstFilter;
    int filterIndex = 0;
    // Answering nothing stands for cancelling; the hook records the dialog's title, first filter
    // and filter index.
    ui::OpenFileDialog::setHook([&](const ui::OpenFileDialog& d) -> std::optional<QString> {
        title = d.title;
        firstFilter = d.nameFilters().value(0);
        filterIndex = d.filterIndex;
        return std::nullopt;
    });
    w.BitBtn2->click();
    QCOMPARE(title, QStringLiteral("Escolha uma Foto para o seu Curriculo!"));
    // The first filter must begin with the JPG pattern and also list JPEG, PNG, BMP and WebP.
    QVERIFY2(firstFilter.startsWith("All (*.jpg "), qPrintable(firstFilter));
    for (const char* kind : {"*.jpeg ", "*.png ", "*.bmp ", "*.webp "})
        QVERIFY2(firstFilter.contains(QLatin1String(kind)), kind);
    QCOMPARE(filterIndex, 1);
    QCOMPARE(w.Image1->kind(), ui::PictureKind::Bitmap);
    QVERIFY(f.dialogs.empty());
}

// A 30 by 40 portrait is shown in a wider box and must take the box's height at its own 3:4
// proportions, centred, leaving bands on both sides.
void ActionsTest::aPhotoShowsWholeAndCentredInItsBox()
{
    FormFixture f;
    ui::PictureBox& box = *f.form->Image1;
    box.setBitmap(solid(Qt::red, {30, 40})); // a 3:4 portrait in the wider box
    const QImage shown = box.grab().toImage();
    const int w = shown.width(), h = shown.height();
    QVERIFY(w > h);
    auto red = [&](int x, int y) { return shown.pixelColor(x, y) == QColor(Qt::red); };
    // The picture takes the box's whole height, centred, in its own proportions.
    const int side = (w - h * 3 / 4) / 2;
    QVERIFY(red(w / 2, 1) && red(w / 2, h - 2));
    // Checks a few pixels inside each edge of the picture and a few outside it, leaving room for
    // smoothing at the edge.
    QVERIFY(red(side + 2, h / 2) && red(w - side - 3, h / 2));
    QVERIFY(!red(side - 3, h / 2) && !red(w - side + 2, h / 2));
    QVERIFY(!red(1, h / 2) && !red(w - 2, h / 2));
    // Only the display is scaled: the picture kept is still 30 by 40.
    QCOMPARE(box.image().size(), QSize(30, 40));
}

void ActionsTest::excluirFotoEmptiesThePhoto_data()
{
    QTest::addColumn<bool>("withPhoto");
    QTest::newRow("with a photo from a file") << true;
    QTest::newRow("with no photo") << false;
}

// The button empties the photo with or without one and shows no dialog.
void ActionsTest::excluirFotoEmptiesThePhoto()
{
    QFETCH(bool, withPhoto);
    FormFixture f;
    TForm1& w = *f.form;
    if (withPhoto)
        w.Image1->setFilePicture(solid(Qt::green), encoded(solid(Qt::green), "JPEG"), "JPEG");
    w.BitBtn5->click();
    QVERIFY(w.Image1->isEmpty());
    QCOMPARE(w.Image1->kind(), ui::PictureKind::Empty);
    QVERIFY(f.dialogs.empty());
}

void ActionsTest::aRefusedFieldStopsTheCommandThatLeftIt_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("command"); // a button clicked, a menu command triggered or a key
    const QStringList commands = {"BitBtn3", "GerarCurrculo1", "BitBtn6", "N2",
                                  "BitBtn4", "NovoCurrculo1",  "Sobre1"};
    // Each of the seven commands, buttons and menu items alike, is tried after a phone cut short.
    for (const QString& command : commands)
        QTest::addRow("a phone cut short, then %s", qPrintable(command)) << "edt_tel2"
                                                                         << "2199" << command;
    QTest::newRow("a date without its year, then the button Gerar") << "edt_nasc"
                                                                    << "25/12"
                                                                    << "BitBtn3";
    // The same date is typed once with the slash and once as digits alone.
    QTest::newRow("a date without its year, then the menu Gerar") << "edt_nasc"
                                                                  << "2512"
                                                                  << "GerarCurrculo1";
    QTest::newRow("31 February, then Salvar (QRP)") << "edt_nasc"
                                                    << "31/02/1990"
                                                    << "BitBtn6";
    QTest::newRow("31 February, then Novo Currículo") << "edt_nasc"
                                                      << "31021990"
                                                      << "NovoCurrculo1";
    QTest::newRow("an exit date cut short, then Limpar Campos") << "edt_exsaida1"
                                                                << "3006"
                                                                << "BitBtn4";
    QTest::newRow("a LinkedIn that is no address, then the button Gerar") << "edt_linkedin"
                                                                          << "Ana Souza"
                                                                          << "BitBtn3";
    QTest::newRow("a site that is no address, then Salvar (QRP)") << "edt_site"
                                                                  << "meu site"
                                                                  << "N2";
    QTest::newRow("a site that is no address, then Ctrl+Tab") << "edt_site"
                                                              << "portfolio"
                                                              << "Ctrl+Tab";
    QTest::newRow("a phone cut short, then Ctrl+Tab") << "edt_tel1"
                                                      << "21"
                                                      << "Ctrl+Tab";
    QTest::newRow("a date cut short, then Ctrl+Page Down") << "edt_exentrada1"
                                                           << "0102"
                                                           << "Ctrl+PgDown";
}

// Typing leaves a refused value in the field; the command must then show one error box, open no
// window, return the focus to that field and change neither its text, the name nor the page.
void ActionsTest::aRefusedFieldStopsTheCommandThatLeftIt()
{
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, command);
    FormFixture f;
    TForm1& w = *f.form;
    w.edt_nome->setText(QStringLiteral("Ana"));
    // Ticking the exit option enables edt_exsaida1, so the row that types into it can reach it.
    w.experiencias[0].informar_saida->setChecked(true);
    f.focus(field);
    QTest::keyClicks(QApplication::focusWidget(), keys);
    QCOMPARE(f.focusedName(), field);
    // Read through the "text" property, since the refused fields are of different classes.
    const QString typed = f.named<QWidget>(field)->property("text").toString();

    WindowCatcher catcher(&w);
    QWidget* const page = w.PageControl1->currentWidget();
    // Names starting with "Ctrl+" are key presses on the focused field; other names are clicked as
    // buttons after their page is shown, or triggered as menu actions.
    if (command.startsWith(QLatin1String("Ctrl+"))) {
        const bool tab = command.endsWith(QLatin1String("Tab"));
        QTest::keyClick(QApplication::focusWidget(), tab ? Qt::Key_Tab : Qt::Key_PageDown,
                        Qt::ControlModifier);
    } else if (auto* button = w.findChild<QPushButton*>(command)) {
        FormFixture::reveal(button);
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        f.named<QAction>(command)->trigger();
    }
    // Waits for the error box, then waits 50 ms more to check no second one follows.
    QTRY_COMPARE(f.dialogs.size(), size_t(1));
    QTest::qWait(50);
    QCOMPARE(f.dialogs.size(), size_t(1));
    QCOMPARE(f.dialogs.front().style, ui::DialogRequest::Style::Error);
    QCOMPARE(catcher.seen, QStringList());
    QTRY_COMPARE(f.focusedName(), field);
    QCOMPARE(f.named<QWidget>(field)->property("text").toString(), typed);
    QCOMPARE(w.edt_nome->text(), QStringLiteral("Ana"));
    QCOMPARE(w.PageControl1->currentWidget(), page);
}

// Saving reads fields as they stand, typed or left, without refusing them, and closing is never
// refused.
void ActionsTest::savingTheDataAndClosingKeepWhatWasTyped()
{
    FormFixture f;
    TForm1& w = *f.form;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dados.json"));
    // The hook stands in for the save dialog and answers with a file in the temporary folder.
    ui::SaveFileDialog::setHook([&](const ui::SaveFileDialog&) -> std::optional<QString> { return path; });
    auto saved = [&] {
        QFile file(path);
        // Gives an empty object when the file cannot be read, so the comparison below fails
        // instead of reading a missing file.
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                              : QJsonObject();
    };
    // A date typed and not yet left is saved as it reads.
    f.focus(QStringLiteral("edt_nasc"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25/12/88"));
    w.SalvarDados1->trigger();
    // The two-digit year 88 is saved as 1988.
    QCOMPARE(saved().value(QStringLiteral("edt_nasc")).toString(), QStringLiteral("1988-12-25"));
    // A phone that would be refused on leaving is saved as typed, as the draft keeps it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    f.focus(QStringLiteral("edt_tel2"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2199"));
    w.SalvarDados1->trigger();
    // The phone is saved with the blanks that the typed digits left in it.
    QCOMPARE(saved().value(QStringLiteral("edt_tel2")).toString(), QStringLiteral("(21)99  -    "));
    QVERIFY(f.dialogs.empty());
    QCOMPARE(f.focusedName(), QStringLiteral("edt_tel2"));
    // Closing is never refused.
    QVERIFY(w.close());
    QTest::qWait(20);
    QVERIFY(f.dialogs.empty());
    // Cleared here, since init clears only the open-file hook.
    ui::SaveFileDialog::setHook({});
}

QTEST_MAIN(ActionsTest)
#include "tst_actions.moc"
