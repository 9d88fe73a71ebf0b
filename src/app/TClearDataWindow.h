// The new-season window: clears the open organisation's folder for a new season,
// keeping its registers, or empties it. Shown modally by the main option window;
// it ends with the result Accepted once a clearing has run, which tells the main
// option window to close (the organisation's tables and alias are gone by then).
#pragma once
#include "season_clearing.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TClearDataWindow : public QDialog {
    Q_OBJECT
public:
    explicit TClearDataWindow(QWidget* parent = nullptr);

    QLabel* Label1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QPushButton* BitBtn1;
    QPlainTextEdit* Memo1;

    void CheckBox1Click();
    void CheckBox2Click();
    void BitBtn1Click();

private:
    void clear(app::Clearing clearing, const QString& question, const QString& doneText,
               const QString& doneButKeptText);
};
