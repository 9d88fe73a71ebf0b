// Named colours the windows share beyond Qt's own.
#pragma once
#include <QColor>

namespace ui {

inline const QColor maroon(128, 0, 0);

}
