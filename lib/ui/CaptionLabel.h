#pragma once

#include <QLabel>

namespace ui {

// A label as large as its caption, as a form designer sizes one. It takes that size when it is
// first polished (when its window is shown, or once the event loop runs), not when it is made:
// measuring shapes the caption in the window's face, which loads the face's glyphs, and a
// program that never shows the window (the command-line tool) need not pay for it. Later
// changes of the caption or the font keep the size, as with a label sized once by hand.
class CaptionLabel : public QLabel {
  public:
    CaptionLabel(const QString& caption, QWidget* parent);

  protected:
    bool event(QEvent* event) override;
};

} // namespace ui
