// The widget a scroll area scrolls: what lies outside the area's view is reached
// by its scroll, so the fit and reach checks hold a control inside it against the
// content's own edges, not the view's.
#pragma once
#include <QScrollArea>

namespace testsupport {

// The scroll area whose content `w` is; null when it is none's.
inline const QScrollArea* scrollAreaShowing(const QWidget& w)
{
    const QWidget* viewport = w.parentWidget();
    const auto* area = viewport ? qobject_cast<const QScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->widget() == &w ? area : nullptr;
}

}
