#include "panel_cover.h"

#include "control_whole.h"

#include <QApplication>
#include <QEvent>
#include <QRegion>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// The child of `area` that holds `w`.
const QWidget* childOf(const QWidget& area, const QWidget* w)
{
    while (w && w->parentWidget() != &area)
        w = w->parentWidget();
    return w;
}

qsizetype stackPlace(const QWidget& area, const QWidget* child) { return area.children().indexOf(child); }

qint64 areaOf(const QRegion& region)
{
    qint64 total = 0;
    for (const QRect& r : region)
        total += qint64(r.width()) * r.height();
    return total;
}

bool coveredBy(const QRect& control, const QRegion& over)
{
    if (over.contains(control.center()))
        return true;
    const qint64 whole = qint64(control.width()) * control.height();
    return whole > 0 && 2 * areaOf(QRegion(control).subtracted(over)) < whole;
}

bool isOrHolds(const QWidget* w, const QWidget* inner)
{
    return inner && (w == inner || w->isAncestorOf(inner));
}

}

PanelCover::PanelCover(QWidget& window) : QObject(&window) {}

void PanelCover::watch(QWidget& area, std::vector<QWidget*> panels)
{
    area.installEventFilter(this);
    for (QWidget* panel : panels)
        panel->installEventFilter(this);
    m_groups.push_back({&area, std::move(panels)});
    update();
}

bool PanelCover::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ZOrderChange:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:   // shown or hidden while the window is not on screen
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool PanelCover::hiddenHere(const QWidget* control) const
{
    return std::any_of(m_hidden.begin(), m_hidden.end(), [control](const QPointer<QWidget>& w) { return w == control; });
}

// A widget that is part of what the window shows: not a window of its own, nor
// hidden by the window itself.
bool PanelCover::isPart(const QWidget* w) const
{
    return w && !w->isWindow() && (!w->isHidden() || hiddenHere(w));
}

bool PanelCover::isCovered(const Group& group, const QWidget& w) const
{
    const QWidget* holder = childOf(*group.area, &w);
    const qsizetype place = stackPlace(*group.area, holder);
    QRegion over;
    for (const QWidget* panel : group.panels)
        if (panel != holder && isPart(panel) && stackPlace(*group.area, panel) > place)
            over += panel->geometry();
    return !over.isEmpty() && coveredBy(QRect(w.mapTo(group.area, QPoint(0, 0)), w.size()), over);
}

bool PanelCover::collectCovered(const Group& group, QWidget& w, std::vector<QWidget*>& covered) const
{
    std::vector<QWidget*> parts;
    bool any = false;
    bool all = true;
    if (!isControl(w, ChildrenCounted::All)) {
        for (QObject* child : w.children()) {
            auto* part = qobject_cast<QWidget*>(child);
            if (!isPart(part))
                continue;
            any = true;
            if (collectCovered(group, *part, parts))
                parts.push_back(part);
            else
                all = false;
        }
    }
    // A container covered whole goes as one, so no empty frame is left where its controls were.
    if (any && all)
        return true;
    if (any) {
        covered.insert(covered.end(), parts.begin(), parts.end());
        return false;
    }
    return isCovered(group, w);
}

void PanelCover::update()
{
    if (m_updating)
        return;
    m_updating = true;
    std::vector<QWidget*> covered;
    for (const Group& group : m_groups)
        for (QObject* child : group.area->children()) {
            auto* part = qobject_cast<QWidget*>(child);
            if (!isPart(part))
                continue;
            if (collectCovered(group, *part, covered))
                covered.push_back(part);
        }

    // The focus leaves a control about to be covered for the window, not for the
    // next control in line, whose entering would start its handlers.
    const QWidget* focused = QApplication::focusWidget();
    if (std::any_of(covered.begin(), covered.end(), [focused](const QWidget* w) { return isOrHolds(w, focused); }))
        if (QWidget* window = qobject_cast<QWidget*>(parent()))
            window->setFocus(Qt::OtherFocusReason);

    for (QPointer<QWidget>& w : m_hidden)
        if (w && std::find(covered.begin(), covered.end(), w.data()) == covered.end()) {
            w->show();
            w = nullptr;
        }
    m_hidden.erase(std::remove_if(m_hidden.begin(), m_hidden.end(), [](const QPointer<QWidget>& w) { return w.isNull(); }),
                   m_hidden.end());
    for (QWidget* w : covered) {
        if (!hiddenHere(w))
            m_hidden.emplace_back(w);
        if (w->isHidden())
            continue;
        // Its room kept, so nothing beside it moves while it is away.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
        w->hide();
    }
    m_updating = false;
}

void showInFront(QWidget& panel)
{
    panel.raise();
    panel.show();
}

}
