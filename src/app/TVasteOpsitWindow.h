// Placeholder: the window's controls and handlers are being written.
#pragma once
#include <QDialog>

class TVasteOpsitWindow : public QDialog {
    Q_OBJECT
public:
    explicit TVasteOpsitWindow(QWidget* parent = nullptr);
};
