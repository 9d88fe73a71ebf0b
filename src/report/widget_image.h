// Printing a window as a picture of itself, scaled proportionally to fit the
// page: for windows whose layout is the message, such as a help window.
#pragma once

class QPagedPaintDevice;
class QWidget;

namespace report {

// One page with the widget's image, as large as the page allows without
// distortion. False when the device could not be painted on.
bool printWidgetImage(QPagedPaintDevice& device, QWidget& widget);

}
