#pragma once

#include <QLabel>

class QFontMetrics;

namespace ui {

// `pattern` with its "%1" replaced by `path`, the path shortened in the middle ("/home/…/Cartas")
// so that the whole takes at most `width` pixels; the words around the path stay whole.
QString elidePath(const QString& pattern, const QString& path, const QFontMetrics& metrics, int width);

// A label that names a file or a folder in a sentence ("Salvo em %1"): the path is shortened in
// the middle when the sentence does not fit, and read whole in the tooltip and by screen readers.
class PathLabel : public QLabel {
    Q_OBJECT
  public:
    explicit PathLabel(QWidget* parent = nullptr);

    // Shows the sentence; an empty pattern clears the label, its tooltip and its accessible name.
    void setPath(const QString& pattern, const QString& path);
    QString path() const { return m_path; }
    // The sentence with the path whole.
    QString wholeText() const;

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void elide();

    QString m_pattern;
    QString m_path;
};

} // namespace ui
