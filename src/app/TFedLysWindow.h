// Placeholder: the window's controls and handlers are being written.
#pragma once
#include <QDialog>

class TFedLysWindow : public QDialog {
    Q_OBJECT
public:
    explicit TFedLysWindow(QWidget* parent = nullptr);
};
