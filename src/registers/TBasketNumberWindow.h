// "Bird Basket Register": the club's hen and cock baskets, typed in, changed and
// deleted in place. Closing marks the basket each grid stands on, so the next
// allotment of that sex starts there; earlier marks stay. A basket number typed
// twice keeps the window open for correction. Made for one use, shown modally.
#pragma once
#include "store/table.h"
#include "ui/form_dialog.h"

class QLabel;
class QPushButton;

namespace ui {
class DataGrid;
class DataSource;
}

class TBasketNumberWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TBasketNumberWindow(QWidget* parent = nullptr);

    QLabel* Label1;          // "Bird Basket Register"
    QLabel* Label2;          // "Do Adjustments as needed"
    QLabel* Label3;          // "Hen Baskets"
    ui::DataGrid* DBGrid1;   // `HenBasketNumber`.`BasketNo`
    QLabel* Label4;          // "Cock Baskets"
    ui::DataGrid* DBGrid2;   // `CockBasketNumber`.`BasketNo`
    QLabel* Label5;          // "To delete press CTRL DEL"
    QPushButton* BitBtn1;    // "Allocation Completed"

    void FormShow() override;
    void FormClose() override;
    void BitBtn1Click();
    // Every way of closing comes here; the window stays while a basket number is duplicated.
    void done(int result) override;

private:
    // The closing steps for both tables; false when a duplicate keeps the window open.
    bool markBaskets();

    store::Table m_hens, m_cocks;
    ui::DataSource* m_henSource;
    ui::DataSource* m_cockSource;
    bool m_closing = false;
    bool m_keyRefused = false;   // a post refused by the key while closing
};
