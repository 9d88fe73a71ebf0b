// The member federations window of a combine ("Capture of Feds/Unions of Combine"):
// the names in `Clubs`, new ones typed in. It applies no rename; a federation is
// renamed through the member clubs window. Created for one use and shown modally.
#pragma once
#include "store/table.h"

#include <QDialog>

class QPushButton;
class QShowEvent;

namespace ui {
class DataGrid;
class DataSource;
}

class TFedLysWindow : public QDialog {
    Q_OBJECT
public:
    explicit TFedLysWindow(QWidget* parent = nullptr);
    ~TFedLysWindow() override;

    ui::DataGrid* DBGrid1;
    QPushButton* BitBtn1;

    void FormShow();
    void BitBtn1Click();
    void FormClose();

    // OK and the close box both end here, so the closing step runs either way.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    store::Table m_clubs;
    ui::DataSource* m_source;
};
