// The application object. Whatever a handler throws is stopped here and shown as an
// information box, so the event loop never sees an exception and the program runs on.
#pragma once
#include <QApplication>

namespace app {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}
