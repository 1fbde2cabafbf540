#pragma once

namespace ui {
struct Skin;
} // namespace ui

// The program's skin, which the main window wears: a calm blue-grey window with white fields
// and blue accents. The splash's progress bar wears it too.
const ui::Skin& programSkin();
