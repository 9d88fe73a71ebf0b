// The main option window's help: a guide to the program that can be edited on
// screen and printed as it stands, but is never saved. Created for one use.
#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TMainHelp : public QDialog {
    Q_OBJECT
public:
    explicit TMainHelp(QWidget* parent = nullptr);

    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QPushButton* PrintButton;
    QPushButton* CloseButton;

    void PrintButtonClick();
    void CloseButtonClick();
};
