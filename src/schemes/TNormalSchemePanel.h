// The panel "Creating Normal Schemes and Competitions" of the scheme window: the
// name, the groups of options in the order of the definition, the places step
// and the members' bird limits. Every answer goes to the definition engine; the
// panel shows the group the engine opens with the cues: the group to answer grey
// with its options aqua, the chosen option lime and its group silver.
#pragma once
#include "scheme_definition.h"
#include "scheme_window_host.h"

#include <QWidget>
#include <map>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TNormalSchemePanel : public QWidget {
    Q_OBJECT
public:
    TNormalSchemePanel(SchemeWindowHost& host, QWidget* parent = nullptr);

    QLineEdit* SchemeNameEdit;
    QGroupBox* RacesGroup;
    QGroupBox* MembersGroup;
    QGroupBox* IfSelectedGroup;
    QGroupBox* BirdsGroup;
    QGroupBox* NominationPanel;
    QLineEdit* NominationEdit;
    QPushButton* NomOKBtn;
    QGroupBox* BestBirdPanel;
    QGroupBox* BirdGroupPanel;
    QCheckBox* YesBestBirdBox;
    QGroupBox* PointsBasisGroup;
    QGroupBox* SpecialGroup;
    QGroupBox* BasisGroup;
    QGroupBox* TypeGroup;
    QLineEdit* WinnerPointsEdit;
    QGroupBox* PlacesGroup;
    QLineEdit* PlacesEdit;
    QPushButton* AcceptNumberBtn;
    QGroupBox* VariableGroup;
    QGroupBox* LimitsGroup;
    QLabel* LimitFigure;
    QCheckBox* LimitBox;
    QGroupBox* LimitPanel;
    QLineEdit* DayLimitEdit;
    QLineEdit* NightLimitEdit;
    QLineEdit* FullLimitEdit;
    QPushButton* AcceptNumbersBtn;

    schemes::SchemeDefinition& definition() { return m_definition; }

    // "Create Normal Schemes": every option off and uncoloured, the limit figure
    // read, the focus in the name field.
    void NorSchemeBitBtnClick();
    // The options of every group off, as the window's opening and deletion leave them.
    void disableOptions();
    // The places step for a competition named elsewhere.
    void placesFor(const std::string& scheme);
    // Handlers.
    void SchemeNameEditExit();
    void NomOKBtnClick();
    void AcceptNumberBtnClick();
    void RacePlacesCloseClick();
    void SelectionCompleted();
    void PointsCompleted();
    void LimitBoxClick();
    void AcceptNumbersBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* group(const char* name, const QString& title);
    QCheckBox* option(QGroupBox* group, const char* name, const QString& caption, schemes::Option option);
    QCheckBox* groupBox(QGroupBox* group, const char* name, const QString& caption, schemes::GroupChoice choice,
                        bool best);
    void addTexts(QGroupBox* group, const QStringList& texts);
    void answer(QCheckBox* chosen, const schemes::WizardStep& step);
    void follow(const schemes::WizardStep& step, QWidget* field = nullptr);
    void openGroup(QGroupBox* group);
    void syncFlags();
    void showLimitFigure();
    void endDefinition();

    SchemeWindowHost& m_host;
    schemes::SchemeDefinition m_definition;
    std::map<schemes::WizardGroup, QGroupBox*> m_groups;
    std::vector<std::pair<QCheckBox*, schemes::GroupChoice>> m_groupTicks;
};
