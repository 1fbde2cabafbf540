/*
 * Lays out a row of sunken plain-text panels, one per given width, placed left to right. The last
 * panel stretches over whatever width remains, but never below its own width. Setting plain text
 * clears the panel's path first, and each resize places the panels again.
 */
#include "ui/StatusBar.h"

#include "ui/PathLabel.h"

namespace ui {

StatusBar::StatusBar(const std::vector<int>& panelWidths, QWidget* parent)
    : QFrame(parent), m_widths(panelWidths)
{
    setObjectName(QStringLiteral("StatusBar"));
    for (size_t i = 0; i < m_widths.size(); ++i) {
        auto* panel = new PathLabel(this);
        panel->setObjectName(QStringLiteral("panel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setTextFormat(Qt::PlainText);
        m_panels.push_back(panel);
    }
    layoutPanels();
}

QString StatusBar::panelText(int index) const { return m_panels.at(size_t(index))->text(); }

void StatusBar::setPanelText(int index, const QString& text)
{
    PathLabel* panel = m_panels.at(size_t(index));
    panel->setPath({}, {});
    panel->setText(text);
}

void StatusBar::setPanelPath(int index, const QString& pattern, const QString& path)
{
    m_panels.at(size_t(index))->setPath(pattern, path);
}

QString StatusBar::panelToolTip(int index) const { return m_panels.at(size_t(index))->toolTip(); }

void StatusBar::resizeEvent(QResizeEvent*) { layoutPanels(); }

void StatusBar::layoutPanels()
{
    int x = 0;
    for (size_t i = 0; i < m_panels.size(); ++i) {
        const bool last = i + 1 == m_panels.size();
        // With widths {100, 80} on a 300-pixel bar, the first panel gets 100 and the last gets
        // max(80, 200) = 200.
        const int w = last ? std::max(m_widths[i], width() - x) : m_widths[i];
        // Each panel sits 2 pixels below the top and is 2 pixels narrower than its slot, leaving a
        // gap before the next panel.
        m_panels[i]->setGeometry(x, 2, w - 2, height() - 2);
        x += w;
    }
}

} // namespace ui
