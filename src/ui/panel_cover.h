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
    // hides, moves or is resized, when `area` shows, and when the window shows a
    // widget inside `area`, every control inside `area` that a shown panel in
    // front of it covers is hidden, and each hidden so comes back once nothing
    // covers it. A control is covered when its middle, or more than half of it,
    // lies under such panels. A control is a widget with no child widgets, or a
    // grid, list, memo, spin or date box or drop-down list whole; a panel or a
    // frame whose controls are all covered is hidden whole. What the window itself
    // hides stays hidden, also when it hides it while covered; what it shows while
    // covered is hidden at once. The focus leaves a control about to be covered for
    // the window. A window bringing a panel forward raises it before showing it
    // (showInFront), so it is never covered on its way.
    void watch(QWidget& area, std::vector<QWidget*> panels);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Group {
        QWidget* area;
        std::vector<QWidget*> panels;
    };
    // A widget hidden here, not by the window, and whether its room was kept
    // before, so that it is as the window had it once it is back.
    struct Hidden {
        QPointer<QWidget> widget;
        bool retainedSize;
    };

    void watchInside(QWidget& w);
    bool isPanelOrArea(const QObject* w) const;
    bool isPart(const QWidget* w) const;
    bool isCovered(const Group& group, const QWidget& w) const;
    // True when all of `w` is covered; else what of it is covered goes into `covered`.
    bool collectCovered(const Group& group, QWidget& w, std::vector<QWidget*>& covered) const;
    Hidden* hiddenHere(const QWidget* w);
    const Hidden* hiddenHere(const QWidget* w) const;

    // Hides and shows again as the panels lie now: the steps below, in turn.
    void refresh();
    std::vector<QWidget*> coveredNow() const;
    void moveFocusFrom(const std::vector<QWidget*>& covered);
    void showUncovered(const std::vector<QWidget*>& covered);
    void hideCovered(const std::vector<QWidget*>& covered);
    // The window hid `w` itself while it was hidden here: it stays as the window has it.
    void leaveToWindow(QWidget& w);

    std::vector<Group> m_groups;
    std::vector<Hidden> m_hidden;
    bool m_refreshing = false;
};

// Brings a watched panel in front and shows it: raised first, since shown while
// still under another it would be hidden again as covered.
void showInFront(QWidget& panel);

}
