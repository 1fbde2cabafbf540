/*
 * Builds the program's colour set once, as a function-local static, and returns the same instance
 * on every call. Callers may therefore keep the reference for the whole run.
 */
#include "ProgramSkin.h"

#include "ui/Skin.h"

const ui::Skin& programSkin()
{
    static const ui::Skin s{
        .window = QColor(0xe8edf3),
        .pane = QColor(0xf3f6f9),
        .strip = QColor(0xd7dfe8),
        .frame = QColor(0x9aa8b8),
        .caption = QColor(0x123a6e),
        .field = Qt::white,
        .fieldBorder = QColor(0x8c9bab),
        .fieldDisabled = QColor(0xeef1f4),
        .textDisabled = QColor(0x8a949e),
        .focus = Qt::yellow,
        .accent = QColor(0x2f6db5),
        .buttonTop = QColor(0xfdfdfe),
        .buttonBottom = QColor(0xd9e1ea),
        .buttonBorder = QColor(0x7f8fa3),
        .buttonPressed = QColor(0xc9d4e0),
        .partTop = QColor(0xfdfdfe),
        .partBottom = QColor(0xdfe6ee),
        .partBorder = QColor(0xb6c2cf),
        .partHover = QColor(0xd6e4f3),
        .arrow = QColor(0x2b3f57),
        .arrowDisabled = QColor(0xa3adb8),
    };
    return s;
}
