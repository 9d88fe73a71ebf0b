// Placeholder: the window's controls and handlers are being written.
#pragma once
#include <QDialog>

class TKlubLysWindow : public QDialog {
    Q_OBJECT
public:
    explicit TKlubLysWindow(QWidget* parent = nullptr);
};
