// "Registration of Birds": the birds of each member, added one by one or as a run
// of consecutive rings, changed (the change reaching the settled races and the
// derived best-bird and league tables), moved to another member number, deleted,
// found by ring, and passed to Benzing's PideXX. It lives for the run and is shown
// beside other windows; each showing first asks for the registration criteria.
#pragma once
#include "registers/bird_register.h"
#include "store/table.h"
#include "ui/form_dialog.h"

#include <optional>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DataGrid;
class DataSource;
class LookupList;
}

class TBirdRegisterWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TBirdRegisterWindow(QWidget* parent = nullptr);
    ~TBirdRegisterWindow() override;

    ui::LookupList* MemberDBLookupComboBox;   // "Select Member from Register"
    QLineEdit* MemNoEdit;
    QLineEdit* LetEdit;
    QLineEdit* YearEdit;
    QLineEdit* RingEdit;
    QLineEdit* SexEdit;
    QLineEdit* ColorEdit;
    QPushButton* AddBitBtn;        // "Add Bird", what Enter acts on
    QPushButton* BitBtn1;          // "Change Bird "
    QPushButton* BitBtn5;          // "Change Member Code Only"
    QLineEdit* Edit3;              // "From"
    QLineEdit* Edit4;              // "To"
    QPushButton* DeleteBitBtn;     // "DELETE Selected Record"
    ui::DataGrid* DBGrid1;
    QLineEdit* Edit1;              // "Find Bird"
    QRadioButton* RadioButton1;    // "MemNo": primary order
    QRadioButton* RadioButton2;    // "RingNo": `Regbb` order
    QPushButton* BitBtn2;          // "Transfer Birds to PideXX"
    QPushButton* CompleteBitBtn;   // "Close"
    QLabel* Label12;               // `MemberName` of a register row
    QFrame* PideXXPanel;           // the transfer panel, hidden until BitBtn2
    QLineEdit* Edit2;              // "Fancier Number on PideXX"
    QPushButton* BitBtn3;          // "OK"
    QPushButton* BitBtn4;          // "Close"

    void FormShow() override;
    void FormClose() override;
    void MemNoEditChange();
    void MemNoEditExit();
    void MemberDBLookupComboBoxClick(const QString& memNo);
    // The refusal of the sex typed, told by the field's check; empty when taken.
    QString SexEditExit() const;
    void AddBitBtnClick();
    void BitBtn1Click();
    void BitBtn5Click();
    void DeleteBitBtnClick();
    void DBGrid1CellClick();
    void DBGrid1Enter();
    void Edit1Change();
    void RadioButton1Click();
    void RadioButton2Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void CompleteBitBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildEntry();
    QWidget* buildRegisterView();
    QFrame* buildTransferPanel();
    void connectHandlers();
    registers::BirdDetail birdOnScreen() const;
    void showBird(const registers::BirdDetail& bird);
    void refuse(const registers::BirdVerdict& verdict);
    // The grid read again in the register's order, on its current row.
    void showOrder(registers::BirdOrder order);
    void showMemberName();
    // The member's first bird in primary order and its name; false for a number the member register lacks.
    bool showMember(const std::string& memNo);

    store::Table m_birds;
    store::Table m_members;
    ui::DataSource* m_birdSource;
    ui::DataSource* m_memberSource;
    // Change acts on this bird: the row last clicked in the grid (or made current by a deletion).
    std::optional<registers::SelectedBird> m_selected;
};
