// "Select Clubs to Impose Limit on": the club bird limits of the race picked in
// "Calculate Races" (`SchemeClubLimitList`, read by the season points engine).
// Made for each use of "Add Club Bird Restriction", shown modally and let go when
// closed; the club last picked in its list is kept for the rest of the run.
#pragma once
#include "store/table.h"
#include "ui/form_dialog.h"

#include <array>
#include <string>

class QFrame;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class DataSource;
class LookupList;
}

class TClubPerkWindow : public ui::FormDialog {
    Q_OBJECT
public:
    // `raceName`: the race picked in "Calculate Races"; "" while none is.
    explicit TClubPerkWindow(std::string raceName, QWidget* parent = nullptr);
    ~TClubPerkWindow() override;

    // Its six lines of explanation, in order.
    static const std::array<const char*, 6>& lines();
    // Forgets the club last picked in the list during this run, as the end of the run does.
    static void forgetPickedClub();

    store::Table CLimitTable;   // Clubs
    store::Table SLimitTable;   // SchemeClubLimitList

    QFrame* Panel1;             // the explanation
    QFrame* Panel2;             // "Restriction on Number of Birds for Club"
    ui::LookupList* CLimitDBLookupComboBox;
    QLineEdit* NoEdit;
    QPushButton* BitBtn2;       // "Add Limit"
    ui::DataGrid* DBGrid1;      // "Selections for this race at present"
    QPushButton* BitBtn1;       // "Close"

    void FormShow() override;
    void FormClose() override;
    void CLimitDBLookupComboBoxClick();
    void BitBtn2Click();
    void BitBtn1Click();

private:
    std::string m_race;
    ui::DataSource *m_clubSource, *m_limitSource;
};
