// Panels laid over one another in a place they share: what lies under the panel
// in front is hidden while it is covered, so neither Tab nor the mouse reaches a
// control the user cannot see. Hiding keeps a control's value and its room in its
// layout, so the handlers read it as before and nothing moves when it comes back.
#pragma once
#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace ui {

class PanelCover : public QObject {
public:
    // Belongs to `window`; watches nothing until told of its panels.
    explicit PanelCover(QWidget& window);

    // `panels` are children of `area`, laid over one another and over its other
    // children. From now on, whenever one of them comes forward, goes back, shows,
    // hides, moves or is resized, and when `area` shows, every control inside
    // `area` that a shown panel in front of it covers is hidden, and each hidden
    // so comes back once nothing covers it. A control is covered when its middle,
    // or more than half of it, lies under such panels. A control is a widget with
    // no child widgets, or a grid, list, memo, spin or date box or drop-down list
    // whole; a panel or a frame whose controls are all covered is hidden whole.
    // What the window itself hides stays as the window has it. A window bringing a
    // panel forward raises it before showing it, so it is never covered on its way.
    void watch(QWidget& area, std::vector<QWidget*> panels);

    // Hides and shows again as the panels lie now.
    void update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Group {
        QWidget* area;
        std::vector<QWidget*> panels;
    };
    bool isPart(const QWidget* w) const;
    bool isCovered(const Group& group, const QWidget& w) const;
    // True when all of `w` is covered; else what of it is covered goes into `covered`.
    bool collectCovered(const Group& group, QWidget& w, std::vector<QWidget*>& covered) const;
    bool hiddenHere(const QWidget* control) const;

    std::vector<Group> m_groups;
    std::vector<QPointer<QWidget>> m_hidden;   // hidden here, not by the window
    bool m_updating = false;
};

// Brings a watched panel in front and shows it: raised first, since shown while
// still under another it would be hidden again as covered.
void showInFront(QWidget& panel);

}
