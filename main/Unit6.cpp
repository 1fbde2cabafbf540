/*
 * Builds the résumé style dialog at fixed positions from three row tables, one each for the
 * lettering models, the layouts and the personal-data boxes. It draws a sample picture for each
 * lettering model the first time the dialog is shown, and a thumbnail for each layout while it is
 * built. The model boxes act as a single choice, and each check writes that model's font into the
 * hidden `fonte` box, which OK and the save dialog read. Until the person clicks a personal-data
 * box, those boxes follow the chosen layout's defaults. OK has `Form1` review the résumé first,
 * then fills a `FillOptions` from the controls and has `Form1` prepare and preview the résumé.
 */
#include "Unit6.h"

#include "DialogParts.h"
#include "Unit1.h"

#include "ui/Application.h"
#include "ui/ColourBox.h"
#include "ui/Glyphs.h"
#include "ui/Look.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

// Set by the constructor to the dialog being built; the save dialog reads `cor`, `fonte`,
// `layout()` and `personalData()` through it.
Timpressao* impressao = nullptr;

using namespace dialogparts;

namespace {

// One lettering model. `box` and `picture` are object names given to the controls that the
// constructor places. `bitmap` may be wider than `pictureAt`: model 1 is 206 wide in a 185-wide
// box, so its right 21 pixels are never seen.
struct ModelRow {
    const char* box;
    const char* caption;
    QRect boxAt;
    const char* picture;
    QRect pictureAt;
    QSize bitmap; // the sample's own size; the picture box shows its top-left part
};

// Entry i is model i+1. The constructor pairs entry i with `Image1..3` and `Modelo1..3`, and
// `modelFonts()` with index i, so the order must stay the same in all three.
const ModelRow kModels[] = {
    {"Modelo1", "Modelo 1", {56, 200, 81, 17}, "Image1", {8, 32, 185, 162}, {206, 162}},
    {"Modelo2", "Modelo 2", {256, 200, 81, 17}, "Image2", {200, 32, 185, 162}, {186, 166}},
    {"Modelo3", "Modelo 3", {440, 200, 89, 17}, "Image3", {392, 32, 185, 162}, {182, 161}},
};

// A separator drawn as a sunken line along the bottom of its place.
QFrame* bottomLine(QWidget* parent, const char* name, const QRect& at)
{
    // The frame's own bottom border is the light line, and the child `dark` sits one pixel above
    // it. With a height of 7, the dark line is at y 5 and the light one at y 6, which together
    // look sunken.
    auto* f = place<QFrame>(parent, name, at);
    f->setStyleSheet(QStringLiteral("QFrame { border: none; border-bottom: 1px solid palette(light); }"));
    auto* dark = new QFrame(f);
    dark->setGeometry(0, at.height() - 2, at.width(), 1);
    dark->setStyleSheet(QStringLiteral("QFrame { border: none; background: palette(dark); }"));
    return f;
}

// The layout choice, in the room the dialog grows by below its other controls and above its
// buttons.
struct LayoutRow {
    PageLayout layout;
    const char* button;
    const char* caption;
    QRect buttonAt;
    const char* picture;
    QRect pictureAt;
};

// The personal data's boxes, in reading order: the three short ones on a line, the two long
// ones each on its own, the photo beside the documents.
struct PersonalRow {
    // A pointer to a `bool` member, so `personalData()` and `showPersonalData()` read and write
    // the same field through this one table.
    bool core::PersonalData::*field;
    const char* box;
    const char* caption;
    QRect boxAt;
};

// Each `box` name is also how `personalData()` and `showPersonalData()` find the box again with
// `findChild`. Entry i is also paired with `personalBoxes[i]` in the constructor.
const PersonalRow kPersonal[] = {
    {&core::PersonalData::birthDate, "DadoNascimento", "Data de nascimento", {8, 480, 180, 17}},
    {&core::PersonalData::sex, "DadoSexo", "Sexo", {200, 480, 120, 17}},
    {&core::PersonalData::maritalStatus, "DadoEstadoCivil", "Estado civil", {392, 480, 160, 17}},
    {&core::PersonalData::fullAddress,
     "DadoEndereco",
     "Endereço completo (sem ele, só cidade e U.F.)",
     {8, 504, 560, 17}},
    {&core::PersonalData::documents,
     "DadoDocumentos",
     "Documentos (CPF, RG, carteira de trabalho, título)",
     {8, 528, 376, 17}},
    {&core::PersonalData::photo, "DadoFoto", "Foto", {392, 528, 160, 17}},
};

// Both pictures are 64 by 88; `layoutPicture` sizes every thumbnail from entry 0 alone.
const LayoutRow kLayouts[] = {
    {PageLayout::Classico, "Layout1", "Clássico", {80, 384, 97, 17}, "Image4", {8, 352, 64, 88}},
    {PageLayout::Moderno, "Layout2", "Moderno", {272, 384, 97, 17}, "Image5", {200, 352, 64, 88}},
};

} // namespace

// Built once, on the first call; model n uses index n-1.
const std::array<QString, 3>& Timpressao::modelFonts()
{
    static const std::array<QString, 3> fonts = {QStringLiteral("Arial"), QStringLiteral("Monotype Corsiva"),
                                                 QStringLiteral("Brush Script MT")};
    return fonts;
}

// `model` must be 1 to 3, since it indexes both `kModels` and `modelFonts()` with `model - 1`.
QImage Timpressao::samplePicture(int model)
{
    const ModelRow& row = kModels[model - 1];
    const QString family = modelFonts()[std::size_t(model - 1)];
    QImage image(row.bitmap, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Laid out within the part that the picture box shows.
    const QSize seen = row.bitmap.boundedTo(row.pictureAt.size());
    // `w` is the width the box shows, not the bitmap's. For model 1 that is min(206, 185) = 185,
    // so the frame and the rules end inside the visible part.
    const int w = seen.width();
    p.setPen(QColor(0x80, 0x80, 0x80));
    // A 1-pixel pen outlines one pixel beyond the rectangle, hence the `- 1` on both sides.
    p.drawRect(0, 0, w - 1, seen.height() - 1);

    QFont heading(family);
    heading.setPixelSize(24);
    heading.setBold(true);
    p.setFont(heading);
    p.setPen(Qt::black);
    p.drawText(QRect(8, 8, w - 16, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Sovranel Vitae"));
    p.drawLine(8, 48, w - 9, 48);

    struct Line {
        const char* title;
        const char* value;
    };
    const Line lines[] = {
        {"Nome:", "Maria da Silva"}, {"Nascimento:", "15/03/1990"}, {"Naturalidade:", "Recife"}};
    QFont title(family);
    title.setPixelSize(14);
    title.setBold(true);
    QFont value(family);
    value.setPixelSize(14);
    // Starts below the heading rule at 48. Each line's baseline is at y+14 and the step is 24, so
    // after three lines y is 130 and the dashed rule falls at 138.
    int y = 58;
    for (const Line& line : lines) {
        p.setFont(title);
        const QString t = QString::fromUtf8(line.title);
        p.drawText(QPoint(8, y + 14), t);
        // The value starts 5 pixels after the title's width as measured in the bold font, so the
        // gap stays the same whichever font the model uses.
        const int x = 8 + QFontMetrics(title).horizontalAdvance(t) + 5;
        p.setFont(value);
        p.drawText(QPoint(x, y + 14), QString::fromUtf8(line.value));
        y += 24;
    }
    p.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
    p.drawLine(8, y + 8, w - 9, y + 8);
    return image;
}

// All coordinates are fractional and drawn antialiased, so bars under 2 pixels thick show as grey
// strokes at this small size.
QImage Timpressao::layoutPicture(PageLayout layout)
{
    const QSize size = kLayouts[0].pictureAt.size();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = size.width(), h = size.height();
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(0, 0, w - 1, h - 1);
    const QColor ink(0x30, 0x30, 0x30), grey(0xa0, 0xa0, 0xa0), accent(0x1f, 0x4e, 0x99);
    auto bar = [&](double x, double y, double width, double height, const QColor& c) {
        p.fillRect(QRectF(x, y, width, height), c);
    };
    // A rule spans the picture from x 6 to w-6, inside the outer outline.
    auto rule = [&](double y, const QColor& c, Qt::PenStyle style = Qt::SolidLine) {
        p.setPen(QPen(c, 0.8, style));
        p.drawLine(QPointF(6, y), QPointF(w - 6, y));
    };
    // Any layout other than `Classico` is drawn in the second style.
    if (layout == PageLayout::Classico) {
        // A framed form: the title centred, field titles with their values, the photo
        // beside them, sections opened by a line.
        p.setPen(QPen(ink, 0.8));
        p.drawRect(QRectF(4, 4, w - 8, h - 8));
        // Centred: with w = 64 the bar runs from 18 to 46.
        bar(w / 2.0 - 14, 8, 28, 3, ink);
        p.fillRect(QRectF(w - 19, 16, 11, 12), QColor(0xc8, 0xd0, 0xdc));
        for (int i = 0; i < 5; ++i) {
            bar(8, 17 + i * 4.5, 8, 1.6, ink);
            bar(18, 17 + i * 4.5, 14 + (i % 3) * 6, 1.6, grey);
        }
        // The sections start at y 40, 55 and 70. The last one's lowest bar ends at 70+12+1.4 =
        // 83.4, just inside the frame's bottom at h-4 = 84.
        double y = 40;
        for (int section = 0; section < 3; ++section) {
            rule(y, ink);
            bar(8, y + 3, 18, 1.8, ink);
            for (int i = 0; i < 2; ++i) {
                bar(8, y + 8 + i * 4, 10, 1.4, ink);
                bar(20, y + 8 + i * 4, 12 + (i % 2) * 10, 1.4, grey);
            }
            y += 15;
        }
    } else {
        // The name large, the position beneath, the photo at the right; headings in colour
        // over thin rules, no frame.
        bar(6, 7, 30, 4, accent);
        bar(6, 13, 22, 2, ink);
        bar(6, 17.5, 36, 1.2, grey);
        bar(6, 20, 30, 1.2, grey);
        p.fillRect(QRectF(w - 17, 7, 11, 12), QColor(0xc8, 0xd0, 0xdc));
        // The sections start at 28, 47 and 66; the last bar ends at 66+9+6.5+1.2 = 82.7. Only
        // section 0 also has a short bar at the right of each line.
        double y = 28;
        for (int section = 0; section < 3; ++section) {
            bar(6, y, 20, 2, accent);
            rule(y + 3.5, accent);
            for (int i = 0; i < 2; ++i) {
                bar(6, y + 6 + i * 6.5, 18, 1.6, ink);
                if (section == 0)
                    bar(w - 18, y + 6 + i * 6.5, 12, 1.4, grey);
                bar(6, y + 9 + i * 6.5, 34 + (i % 2) * 8, 1.2, grey);
            }
            y += 19;
        }
    }
    return image;
}

PageLayout Timpressao::layout() const
{
    // `Layout1` and `Layout2` share one parent, so they exclude each other, and the state of
    // `Layout2` alone decides.
    return Layout2->isChecked() ? PageLayout::Moderno : PageLayout::Classico;
}

std::optional<core::PersonalData> Timpressao::personalData() const
{
    // No box has been clicked yet, so the caller gets no choice and each layout keeps its own
    // defaults.
    if (!m_personalChosen)
        return std::nullopt;
    core::PersonalData personal;
    for (const PersonalRow& row : kPersonal)
        personal.*row.field = findChild<QCheckBox*>(QString::fromLatin1(row.box))->isChecked();
    return personal;
}

void Timpressao::showPersonalData(const core::PersonalData& personal)
{
    for (const PersonalRow& row : kPersonal)
        findChild<QCheckBox*>(QString::fromLatin1(row.box))->setChecked(personal.*row.field);
}

// Long but flat: it makes the dialog's controls one after the other, from top to bottom.
Timpressao::Timpressao(QWidget* parent) : QDialog(parent)
{
    // Set before anything else, so `impressao` points at this dialog while its controls are being
    // made.
    impressao = this;
    setObjectName(QStringLiteral("impressao"));
    setWindowTitle(QStringLiteral("Configure o estilo do seu Curriculo!"));
    // No close-box hint is given, so the title bar offers no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(584, 612);
    setFont(sansSerif(11));

    Label1 = label(this, "Label1", {8, 8}, QStringLiteral("Selecione o modelo da letra do seu curriculo:"),
                   sansSerif(13));

    // These point at the member fields, so the loop can store each control it places in its own
    // field.
    QLabel** pictures[] = {&Image1, &Image2, &Image3};
    QCheckBox** boxes[] = {&Modelo1, &Modelo2, &Modelo3};
    for (int i = 0; i < 3; ++i) {
        const ModelRow& row = kModels[i];
        QLabel* picture = place<QLabel>(this, row.picture, row.pictureAt);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop); // its sample is drawn on first showing
        picture->setCursor(Qt::PointingHandCursor);
        // A click on the sample reaches `eventFilter`, which checks the matching model box.
        picture->installEventFilter(this);
        *pictures[i] = picture;
        QCheckBox* box = place<QCheckBox>(this, row.box, row.boxAt);
        box->setText(QString::fromLatin1(row.caption));
        box->setFont(sansSerif(13));
        box->setCursor(Qt::PointingHandCursor);
        *boxes[i] = box;
    }

    // Never shown. It holds the chosen model's font name for `BitBtn1Click` and for the save
    // dialog.
    fonte = place<QLineEdit>(this, "fonte", {448, 216, 121, 21});
    fonte->setVisible(false);

    Bevel1 = bottomLine(this, "Bevel1", {8, 225, 553, 7});

    Label2 = label(this, "Label2", {8, 236}, QStringLiteral("Escolha a cor da fonte do seu curriculo:"),
                   sansSerif(13));

    cor = place<ui::ColourBox>(this, "cor", {8, 256, 89, 21});
    cor->setCursor(Qt::PointingHandCursor);
    cor->setStyleSheet(QStringLiteral("QComboBox#cor { background: white; }"));

    Bevel2 = bottomLine(this, "Bevel2", {8, 281, 297, 7});

    paginas = place<QCheckBox>(this, "paginas", {8, 296, 185, 17});
    paginas->setText(QStringLiteral("Exibir contador de páginas"));
    paginas->setFont(sansSerif(13));
    // The page counter is on by default.
    paginas->setChecked(true);
    paginas->setCursor(Qt::PointingHandCursor);

    Bevel3 = bottomLine(this, "Bevel3", {8, 318, 563, 7});
    Label3 = label(this, "Label3", {8, 330}, QStringLiteral("Layout da página:"), sansSerif(13));
    QLabel** layoutPictures[] = {&Image4, &Image5};
    QRadioButton** layoutButtons[] = {&Layout1, &Layout2};
    for (int i = 0; i < 2; ++i) {
        const LayoutRow& row = kLayouts[i];
        QLabel* picture = place<QLabel>(this, row.picture, row.pictureAt);
        // Drawn at once, unlike the model samples, since these use only fills and lines.
        picture->setPixmap(QPixmap::fromImage(layoutPicture(row.layout)));
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(this);
        *layoutPictures[i] = picture;
        auto* button = place<QRadioButton>(this, row.button, row.buttonAt);
        button->setText(QString::fromUtf8(row.caption));
        button->setFont(sansSerif(13));
        button->setCursor(Qt::PointingHandCursor);
        *layoutButtons[i] = button;
    }
    // Without this, neither layout button would be checked at first.
    Layout1->setChecked(true);

    Bevel4 = bottomLine(this, "Bevel4", {8, 446, 563, 7});
    Label4 = label(this, "Label4", {8, 458}, QStringLiteral("Dados pessoais no currículo:"), sansSerif(13));
    QCheckBox** personalBoxes[] = {&DadoNascimento, &DadoSexo,       &DadoEstadoCivil,
                                   &DadoEndereco,   &DadoDocumentos, &DadoFoto};
    for (size_t i = 0; i < std::size(kPersonal); ++i) {
        const PersonalRow& row = kPersonal[i];
        QCheckBox* box = place<QCheckBox>(this, row.box, row.boxAt);
        box->setText(QString::fromUtf8(row.caption));
        box->setFont(sansSerif(13));
        box->setCursor(Qt::PointingHandCursor);
        *personalBoxes[i] = box;
        // Only the person's own change (a click, or Space) makes the choices their own; from
        // then on they hold for both layouts.
        connect(box, &QCheckBox::clicked, this, [this] { m_personalChosen = true; });
    }
    // The boxes start with the classic defaults, to match `Layout1` being checked.
    showPersonalData(core::kClassicPersonalData);
    // Fires on each change between the two buttons, because checking `Layout1` unchecks `Layout2`.
    connect(Layout2, &QRadioButton::toggled, this, [this](bool modern) {
        if (!m_personalChosen)
            showPersonalData(modern ? core::kModernPersonalData : core::kClassicPersonalData);
    });

    // The buttons close the dialog, below every choice it offers, so the layout is seen first.
    BitBtn2 = place<QPushButton>(this, "BitBtn2", {320, 560, 123, 41});
    BitBtn2->setText(QStringLiteral("Cancel"));
    BitBtn2->setIcon(ui::cancelGlyph());
    BitBtn2->setCursor(Qt::PointingHandCursor);
    BitBtn2->setAutoDefault(false);

    BitBtn1 = place<QPushButton>(this, "BitBtn1", {448, 560, 123, 41});
    BitBtn1->setText(QStringLiteral("OK"));
    BitBtn1->setIcon(ui::okGlyph());
    BitBtn1->setCursor(Qt::PointingHandCursor);
    // Enter presses OK; `autoDefault` being off on Cancel keeps Enter from moving to Cancel when
    // it has the focus.
    BitBtn1->setDefault(true);

    // Tab goes from top to bottom, and left to right along a row.
    setTabOrder(fonte, Modelo1);
    // `fonte` is hidden, so Tab never actually stops on it.
    setTabOrder(Modelo1, Modelo2);
    setTabOrder(Modelo2, Modelo3);
    setTabOrder(Modelo3, cor);
    setTabOrder(cor, paginas);
    setTabOrder(paginas, Layout1);
    setTabOrder(Layout1, Layout2);
    setTabOrder(Layout2, DadoNascimento);
    setTabOrder(DadoNascimento, DadoSexo);
    setTabOrder(DadoSexo, DadoEstadoCivil);
    setTabOrder(DadoEstadoCivil, DadoEndereco);
    setTabOrder(DadoEndereco, DadoDocumentos);
    setTabOrder(DadoDocumentos, DadoFoto);
    setTabOrder(DadoFoto, BitBtn2);
    setTabOrder(BitBtn2, BitBtn1);

    // Connected to `toggled`, not `clicked`, so checks made from code also run `modelChanged`,
    // including those in `FormCreate` and those that clear the other boxes.
    connect(Modelo1, &QCheckBox::toggled, this, ui::guard(this, &Timpressao::Modelo1Click));
    connect(Modelo2, &QCheckBox::toggled, this, ui::guard(this, &Timpressao::Modelo2Click));
    connect(Modelo3, &QCheckBox::toggled, this, ui::guard(this, &Timpressao::Modelo3Click));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard(this, &Timpressao::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guard(this, &Timpressao::BitBtn2Click));

    // Must come after the connections: checking `Modelo1` here is what puts model 1's font into
    // `fonte`.
    ui::guarded([this] { FormCreate(); });
}

void Timpressao::FormCreate() { Modelo1->setChecked(true); }

// Undoes the disabled "Aguarde..." state that `BitBtn1Click` leaves on OK, because the same dialog
// is shown again later.
void Timpressao::FormShow()
{
    BitBtn1->setEnabled(true);
    BitBtn1->setText(QStringLiteral("OK"));
}

void Timpressao::showEvent(QShowEvent* event)
{
    // The samples are set in the models' own fonts, which nothing else loads at start-up.
    if (Image1->pixmap().isNull()) {
        const std::array<QLabel*, 3> pictures{Image1, Image2, Image3};
        for (int model = 1; model <= 3; ++model)
            pictures[std::size_t(model - 1)]->setPixmap(QPixmap::fromImage(samplePicture(model)));
    }
    // A spontaneous show comes from the window system, for example on restoring the window, so
    // only an explicit show resets the OK button.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

bool Timpressao::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the button's release, and only when it happens inside the picture, so pressing and
    // then dragging off the picture chooses nothing.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* picture = qobject_cast<QWidget*>(watched);
        if (picture && mouse->button() == Qt::LeftButton &&
            picture->rect().contains(mouse->position().toPoint())) {
            if (watched == Image1)
                Image1Click();
            else if (watched == Image2)
                Image2Click();
            else if (watched == Image3)
                Image3Click();
            else if (watched == Image4)
                Layout1->setChecked(true);
            else if (watched == Image5)
                Layout2->setChecked(true);
        }
    }
    // Nothing is filtered out: the picture still gets the event after the choice is made.
    return QDialog::eventFilter(watched, event);
}

void Timpressao::Image1Click() { Modelo1->setChecked(true); }
void Timpressao::Image2Click() { Modelo2->setChecked(true); }
void Timpressao::Image3Click() { Modelo3->setChecked(true); }
// Runs on both checking and clearing; `modelChanged` ignores clearing.
void Timpressao::Modelo1Click() { modelChanged(1); }
void Timpressao::Modelo2Click() { modelChanged(2); }
void Timpressao::Modelo3Click() { modelChanged(3); }

void Timpressao::modelChanged(int n)
{
    const auto boxes = models();
    // A box that was cleared changes nothing. So clearing the only checked box leaves none
    // checked, and `fonte` keeps the last font.
    if (!boxes[std::size_t(n - 1)]->isChecked())
        return;
    // For example, checking `Modelo3` while `Modelo1` is checked writes the third font here, then
    // clears `Modelo1`, whose own call returns at the check above.
    fonte->setText(modelFonts()[std::size_t(n - 1)]);
    // The others are cleared lower-numbered first; each one's own handler then stops at once.
    for (int other = 1; other <= 3; ++other)
        if (other != n)
            boxes[std::size_t(other - 1)]->setChecked(false);
}

void Timpressao::BitBtn1Click()
{
    // If the review stops the generation, the OK button is left as it was.
    if (!Form1->reviewBeforeGenerating(cor->selectedColour(), this))
        return;
    // Stays disabled until `FormShow` runs on the next showing.
    BitBtn1->setEnabled(false);
    BitBtn1->setText(QStringLiteral("Aguarde..."));
    // A failure while the résumé is generated or previewed ends in the error box; the dialog
    // then closes as after OK.
    ui::guarded([this] {
        FillOptions options;
        options.fontName = fonte->text();
        options.colour = cor->selectedColour();
        options.pageCounter = paginas->isChecked();
        options.layout = layout();
        // Stays empty until a personal-data box is clicked, so each layout then prints its own
        // defaults.
        options.personal = personalData();
        Form1->prepareResume(options);
        Form1->VisualizarCurriculo();
    });
    // Runs whether or not the generation inside `guarded` failed.
    accept();
}

void Timpressao::BitBtn2Click() { reject(); }
