// Panels laid on one place, as overlapping panels are: only the front one is seen.
// Bringing a panel to the front or sending one to the back changes which, and
// sending the front one back shows the one that was behind it.
#pragma once
#include <QWidget>
#include <vector>

class QStackedLayout;

namespace ui {

class PanelStack : public QWidget {
    Q_OBJECT
public:
    explicit PanelStack(QWidget* parent = nullptr);

    // Takes the panel as a child, in front of those added before.
    void addPanel(QWidget* panel);
    void bringToFront(QWidget* panel);
    void sendToBack(QWidget* panel);
    QWidget* front() const;

private:
    void showFront();

    QStackedLayout* m_layout;
    std::vector<QWidget*> m_order;   // back to front
};

}
