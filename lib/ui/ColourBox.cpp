/*
 * Fills a pick-only combo box with fixed RGB colours followed by palette-role colours, each item
 * carrying a small bordered swatch icon. The item index is the only link to a colour:
 * selectedColour maps indexes below kFixedCount into kFixed and the rest into kSystem, reading the
 * application palette at call time. The closed box is drawn by hand. The style draws the frame
 * with no text or icon, then a smaller swatch goes into swatchRect and the name into nameRect,
 * shrunk by nameFont and elided by shownName. The popup's selection colours come from a style
 * sheet set the first time it opens.
 */
#include "ui/ColourBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace ui {
namespace {

// A colour given as a fixed RGB value, shown under a fixed name.
struct FixedColour {
    const char* name;
    QRgb rgb;
};

// The standard colours, then the extended ones, in the order desktop colour lists give them.
constexpr FixedColour kFixed[] = {
    {"Preto", 0x000000},         {"Marrom", 0x800000},         {"Verde", 0x008000},
    {"Oliva", 0x808000},         {"Azul-marinho", 0x000080},   {"Roxo", 0x800080},
    {"Azul-petróleo", 0x008080}, {"Cinza", 0x808080},          {"Prata", 0xC0C0C0},
    {"Vermelho", 0xFF0000},      {"Verde-limão", 0x00FF00},    {"Amarelo", 0xFFFF00},
    {"Azul", 0x0000FF},          {"Fúcsia", 0xFF00FF},         {"Ciano", 0x00FFFF},
    {"Branco", 0xFFFFFF},        {"Verde-dinheiro", 0xC0DCC0}, {"Azul-céu", 0xA6CAF0},
    {"Creme", 0xFFFBF0},         {"Cinza médio", 0xA4A0A0},
};

// A colour read from the application palette by group and role, so its value follows the palette
// whenever it is read.
struct SystemColour {
    const char* name;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// These items follow the kFixed items in the box, so kSystem[j] is item kFixedCount + j.
constexpr SystemColour kSystem[] = {
    {"Fundo da janela", QPalette::Active, QPalette::Window},
    {"Texto da janela", QPalette::Active, QPalette::WindowText},
    {"Fundo de campo", QPalette::Active, QPalette::Base},
    {"Texto de campo", QPalette::Active, QPalette::Text},
    {"Fundo alternado", QPalette::Active, QPalette::AlternateBase},
    {"Face de botão", QPalette::Active, QPalette::Button},
    {"Texto de botão", QPalette::Active, QPalette::ButtonText},
    {"Brilho de botão", QPalette::Active, QPalette::Light},
    {"Luz 3D", QPalette::Active, QPalette::Midlight},
    {"Sombra de botão", QPalette::Active, QPalette::Dark},
    {"Sombra 3D escura", QPalette::Active, QPalette::Shadow},
    {"Realce", QPalette::Active, QPalette::Highlight},
    {"Texto realçado", QPalette::Active, QPalette::HighlightedText},
    {"Texto desativado", QPalette::Disabled, QPalette::WindowText},
    {"Fundo de dica", QPalette::Active, QPalette::ToolTipBase},
    {"Texto de dica", QPalette::Active, QPalette::ToolTipText},
    {"Link", QPalette::Active, QPalette::Link},
};

// The box index where the palette colours begin: 20 here, so index 20 is kSystem[0].
constexpr int kFixedCount = int(std::size(kFixed));

// Builds a 16×12 icon filled with the colour and framed in black, so light colours stay visible on
// a white list.
QIcon swatch(const QColor& colour)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

ColourBox::ColourBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // Matches the size of the pixmaps made by swatch, so the list shows them unscaled.
    setIconSize(QSize(16, 12));
    for (const FixedColour& c : kFixed)
        addItem(swatch(QColor(c.rgb)), QString::fromUtf8(c.name));
    // The palette is read once here for the icons, while selectedColour reads it again each time
    // it is called.
    const QPalette palette = QApplication::palette();
    for (const SystemColour& c : kSystem)
        addItem(swatch(palette.color(c.group, c.role)), QString::fromUtf8(c.name));
    // Selects the first fixed colour.
    setCurrentIndex(0);

    // The list keeps the desktop's own highlight, whatever the window's style sheet makes of
    // the box's colours, so that the highlighted name never turns white on white: its items
    // are drawn as a list's, by the list (the toolkit's own way draws them with the box's
    // colours). The list's style is set when it first opens: a style sheet costs its making.
    setItemDelegate(new QStyledItemDelegate(this));
    // The whole name shows as a hint where the closed box has to cut it.
    connect(this, &QComboBox::currentIndexChanged, this,
            [this] { setToolTip(shownName() == currentText() ? QString() : currentText()); });
}

// Sets the highlight colours on the list before the base class opens it.
void ColourBox::showPopup()
{
    // An empty style sheet means the popup has never been opened, so the style sheet is made only
    // once, from the palette as it is at that first opening.
    if (view()->styleSheet().isEmpty()) {
        const QPalette app = QApplication::palette();
        view()->setStyleSheet(QStringLiteral("QAbstractItemView { selection-background-color: %1; "
                                             "selection-color: %2; }")
                                  .arg(app.color(QPalette::Active, QPalette::Highlight).name(),
                                       app.color(QPalette::Active, QPalette::HighlightedText).name()));
    }
    QComboBox::showPopup();
}

// Takes the left end of the style's edit field and places an 8×9 box centred on the field's middle
// row. With centre y 10, the box spans rows 6 to 14, so row 10 is its fifth and middle row.
QRect ColourBox::swatchRect() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Smaller than the list's swatches: the closed box is narrow, and the name counts more.
    return QRect(field.left(), field.center().y() - 4, 8, 9);
}

// Uses the same edit field as swatchRect, starting 4 pixels right of the swatch, so the name never
// overlaps the swatch.
QRect ColourBox::nameRect() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    field.setLeft(swatchRect().right() + 4);
    field.setRight(field.right() + 1);
    return field;
}

// Shrinks the box's font one pixel at a time until the name fits nameRect or the size reaches
// kLeastNamePixels. For example, a 13-pixel name that is too wide is tried at 12, 11 and so on,
// stopping at 8 at the latest.
QFont ColourBox::nameFont(const QString& name) const
{
    QFont f = font();
    const int width = nameRect().width();
    // A font set in points has no pixel size, so the size it resolves to is taken in pixels, and
    // the loop below can then step it down.
    if (f.pixelSize() <= 0)
        f.setPixelSize(QFontInfo(f).pixelSize());
    while (f.pixelSize() > kLeastNamePixels && QFontMetrics(f).horizontalAdvance(name) > width)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

// Elides in the same shrunk font that paintEvent draws in, so this text is exactly what is drawn;
// the tooltip compares it to the full name to know whether the name was cut.
QString ColourBox::shownName() const
{
    const QString name = currentText();
    return QFontMetrics(nameFont(name)).elidedText(name, Qt::ElideRight, nameRect().width());
}

// Draws the frame and arrow through the style, then the swatch and the name by hand.
void ColourBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Clearing the text and icon keeps the style from drawing the item's 16×12 swatch and full
    // name under the hand-drawn ones.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    const QRect box = swatchRect();
    painter.fillRect(box, selectedColour());
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));

    painter.setFont(nameFont(currentText()));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(nameRect(), Qt::AlignLeft | Qt::AlignVCenter, shownName());
}

// With no selection (index -1) the colour is black. Otherwise indexes 0 to 19 read kFixed and the
// rest read kSystem; for example, index 23 reads kSystem[3], the Active Text role.
QColor ColourBox::selectedColour() const
{
    const int i = currentIndex();
    if (i < 0)
        return Qt::black;
    if (i < kFixedCount)
        return QColor(kFixed[i].rgb);
    const SystemColour& c = kSystem[i - kFixedCount];
    return QApplication::palette().color(c.group, c.role);
}

// Matches names through findText, which keeps the selection as it was when no item matches.
bool ColourBox::selectName(const QString& name)
{
    const int i = findText(name);
    if (i >= 0)
        setCurrentIndex(i);
    return i >= 0;
}

} // namespace ui
