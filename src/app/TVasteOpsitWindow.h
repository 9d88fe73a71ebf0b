// The Fixed Information window: edits the one FixList row of the open organisation.
// OK saves it and carries a changed name into the member register and the settled
// races; nothing is saved while the name or the province is missing. It lives for
// the run and opens its two tables each time it is shown.
#pragma once
#include "store/table.h"
#include "ui/data_source.h"

#include "ui/form_dialog.h"
#include <string>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class DataEdit;
class LookupList;
}

class TVasteOpsitWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TVasteOpsitWindow(QWidget* parent = nullptr);
    ~TVasteOpsitWindow() override;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* OrgNameLabel;
    ui::DataEdit* OrgNameEdit;
    QLabel* RaceSecLabel;
    ui::DataEdit* RaceSecEdit;
    QLabel* SecTelLabel;
    ui::DataEdit* SecTelEdit;
    QGroupBox* MeasureGroup;
    QRadioButton* KmButton;
    QRadioButton* MilesButton;
    QLabel* VarLimitLabel;
    ui::DataEdit* VarLimitEdit;
    QLabel* VarLimitExample;
    QLabel* ProvinceLabel;
    ui::LookupList* ProvinceList;
    QPushButton* FixOKButton;
    QPushButton* ProvBitBtn;
    QPushButton* BitBtn1;

    // FixList.OrgName as it stood when the window was last shown; empty when it was
    // shown on an empty FixList. OK renames only away from a name that was there.
    std::string OldOrganisationName;

    void FormShow() override;
    void FixOKButtonClick();
    void ProvBitBtnClick();
    void BitBtn1Click();
    void FormClose() override;
    void VarLimitEditExit();

private:
    void buildControls();
    // Enter in a field, and Tab out of the seconds field, hand on the focus.
    void stepThroughFields();
    void pickProvince(const QString& province);
    // What is on screen goes into the row and is posted, and a changed name is carried
    // into the organisation's tables. False, with nothing posted, when the name is
    // missing (its message is shown) or a field still holds a refused text (whose
    // refusal was told when the field was left); a number refused now throws.
    bool postScreen();

    store::Table m_fixList;
    store::Table m_provList;
    ui::DataSource m_fixSource{m_fixList};
    ui::DataSource m_provSource{m_provList};
};
