// "Help on Creating Schemes and Competitions": eleven fixed topics, made for one
// use and shown modally. "Print" prints a picture of the window scaled to the page.
#pragma once
#include <QDialog>

class QPagedPaintDevice;
class QPushButton;

class TSchemeHelp : public QDialog {
    Q_OBJECT
public:
    explicit TSchemeHelp(QWidget* parent = nullptr);

    QPushButton* PrintBtn;
    QPushButton* CloseBtn;

    void PrintBtnClick();
    // The window's picture on the device; false when it could not be painted.
    bool printTo(QPagedPaintDevice& device);
};
