// The race result picker's help, with a print of its own text. Created for one use.
#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TRaceResultHelp : public QDialog {
    Q_OBJECT
public:
    explicit TRaceResultHelp(QWidget* parent = nullptr);

    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QLabel* Label2;
    QPlainTextEdit* Memo3;
    QLabel* Label3;
    QPlainTextEdit* Memo4;
    QLabel* Label4;
    QPlainTextEdit* Memo5;
    QPushButton* BitBtn2;   // "Print"
    QPushButton* BitBtn1;   // "Close"

    void BitBtn2Click();

    // Every heading followed by its lines, unchanged: what the print writes.
    static QStringList printedLines();
};
