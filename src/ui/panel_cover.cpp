#include "panel_cover.h"

#include "control_whole.h"

#include <QApplication>
#include <QChildEvent>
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

bool contains(const std::vector<QWidget*>& widgets, const QWidget* w)
{
    return std::find(widgets.begin(), widgets.end(), w) != widgets.end();
}

void keepRoomWhenHidden(QWidget& w, bool keep)
{
    QSizePolicy policy = w.sizePolicy();
    policy.setRetainSizeWhenHidden(keep);
    w.setSizePolicy(policy);
}

}

PanelCover::PanelCover(QWidget& window) : QObject(&window) {}

void PanelCover::watch(QWidget& area, std::vector<QWidget*> panels)
{
    m_groups.push_back({&area, std::move(panels)});
    area.installEventFilter(this);
    watchInside(area);
    refresh();
}

// Every widget inside, and each one added later: the window showing or hiding one
// of them is heard at once.
void PanelCover::watchInside(QWidget& w)
{
    for (QObject* child : w.children())
        if (auto* part = qobject_cast<QWidget*>(child); part && !part->isWindow()) {
            part->installEventFilter(this);
            watchInside(*part);
        }
}

bool PanelCover::isPanelOrArea(const QObject* w) const
{
    return std::any_of(m_groups.begin(), m_groups.end(), [w](const Group& group) {
        return group.area == w || std::find(group.panels.begin(), group.panels.end(), w) != group.panels.end();
    });
}

bool PanelCover::eventFilter(QObject* watched, QEvent* event)
{
    if (m_refreshing)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
            child->installEventFilter(this);
            watchInside(*child);
        }
        break;
    // Sent once a widget's showing is done: hidden then, it is wholly hidden.
    case QEvent::ShowToParent:
        refresh();
        break;
    case QEvent::HideToParent:
        if (auto* w = qobject_cast<QWidget*>(watched); w && hiddenHere(w))
            leaveToWindow(*w);
        else if (isPanelOrArea(watched))
            refresh();
        break;
    // The area's own showing comes after its children's: they are all in place.
    // A panel's comes part way through its showing, when hiding it would leave it
    // half shown: its ShowToParent follows.
    case QEvent::Show:
        if (std::any_of(m_groups.begin(), m_groups.end(), [watched](const Group& g) { return g.area == watched; }))
            refresh();
        break;
    case QEvent::ZOrderChange:
    case QEvent::Move:
    case QEvent::Resize:
        if (isPanelOrArea(watched))
            refresh();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

PanelCover::Hidden* PanelCover::hiddenHere(const QWidget* w)
{
    const auto at = std::find_if(m_hidden.begin(), m_hidden.end(), [w](const Hidden& h) { return h.widget == w; });
    return at == m_hidden.end() ? nullptr : &*at;
}

const PanelCover::Hidden* PanelCover::hiddenHere(const QWidget* w) const
{
    return const_cast<PanelCover*>(this)->hiddenHere(w);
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

void PanelCover::refresh()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    m_hidden.erase(std::remove_if(m_hidden.begin(), m_hidden.end(), [](const Hidden& h) { return h.widget.isNull(); }),
                   m_hidden.end());
    const std::vector<QWidget*> covered = coveredNow();
    moveFocusFrom(covered);
    showUncovered(covered);
    hideCovered(covered);
    m_refreshing = false;
}

std::vector<QWidget*> PanelCover::coveredNow() const
{
    std::vector<QWidget*> covered;
    for (const Group& group : m_groups)
        for (QObject* child : group.area->children()) {
            auto* part = qobject_cast<QWidget*>(child);
            if (!isPart(part))
                continue;
            if (collectCovered(group, *part, covered))
                covered.push_back(part);
        }
    return covered;
}

// The focus leaves a control about to be covered for the window, not for the
// next control in line, whose entering would start its handlers.
void PanelCover::moveFocusFrom(const std::vector<QWidget*>& covered)
{
    const QWidget* focused = QApplication::focusWidget();
    if (std::any_of(covered.begin(), covered.end(), [focused](const QWidget* w) { return isOrHolds(w, focused); }))
        if (QWidget* window = qobject_cast<QWidget*>(parent()))
            window->setFocus(Qt::OtherFocusReason);
}

void PanelCover::showUncovered(const std::vector<QWidget*>& covered)
{
    const auto uncovered = std::stable_partition(m_hidden.begin(), m_hidden.end(),
                                                 [&](const Hidden& h) { return contains(covered, h.widget); });
    std::vector<Hidden> back(uncovered, m_hidden.end());
    m_hidden.erase(uncovered, m_hidden.end());
    for (const Hidden& h : back) {
        h.widget->show();
        keepRoomWhenHidden(*h.widget, h.retainedSize);
    }
}

void PanelCover::hideCovered(const std::vector<QWidget*>& covered)
{
    for (QWidget* w : covered) {
        if (w->isHidden())
            continue;
        // Hidden here before and shown again by the window, it goes again as it was kept.
        if (!hiddenHere(w))
            m_hidden.push_back({w, w->sizePolicy().retainSizeWhenHidden()});
        // Its room kept, so nothing beside it moves while it is away.
        keepRoomWhenHidden(*w, true);
        w->hide();
        // Not the window's hide: should the window hide it too, that is heard
        // (HideToParent) rather than passed over as a hide of a hidden widget.
        w->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    }
}

void PanelCover::leaveToWindow(QWidget& w)
{
    const Hidden* h = hiddenHere(&w);
    const bool retained = h->retainedSize;
    m_hidden.erase(m_hidden.begin() + (h - m_hidden.data()));
    keepRoomWhenHidden(w, retained);
}

void showInFront(QWidget& panel)
{
    panel.raise();
    panel.show();
}

}
