// A window's push buttons: named, never the default for Enter, and running their
// handler guarded, so an engine error ends the click with its message.
#pragma once
#include "controls.h"
#include "guard.h"

#include <QPushButton>

namespace ui {

template <class Handler>
QPushButton* button(QWidget* parent, const char* name, const QString& caption, Handler handler)
{
    auto* made = named<QPushButton>(parent, name, caption);
    made->setAutoDefault(false);
    QObject::connect(made, &QPushButton::clicked, made, guard(std::move(handler)));
    return made;
}

}
