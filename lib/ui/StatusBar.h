#pragma once

#include <QFrame>
#include <QLabel>
#include <vector>

namespace ui {

class PathLabel;

// A status bar of fixed-width text panels, the last one taking what is left.
class StatusBar : public QFrame {
    Q_OBJECT
  public:
    explicit StatusBar(const std::vector<int>& panelWidths, QWidget* parent = nullptr);
    int panelCount() const { return int(m_panels.size()); }
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);
    // A sentence naming a file ("Salvo em %1"): the path shortened in the middle to fit the
    // panel, whole in its tooltip. The next setPanelText takes both away.
    void setPanelPath(int index, const QString& pattern, const QString& path);
    QString panelToolTip(int index) const;

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    void layoutPanels();
    std::vector<int> m_widths;
    std::vector<PathLabel*> m_panels;
};

} // namespace ui
