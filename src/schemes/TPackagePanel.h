// The panel "Choose Packaged Schemes" of the scheme window, with the CRPU and UPR
// award panels. The typed name is accepted on leaving the field; each package
// writes its row through the packaged competitions engine and then hands over
// to the places step or the calculation run.
#pragma once
#include "packaged_competitions.h"
#include "scheme_register.h"
#include "scheme_window_host.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class TPackagePanel : public QWidget {
    Q_OBJECT
public:
    TPackagePanel(SchemeWindowHost& host, QWidget* parent = nullptr);

    QLineEdit* PackNameEdit;
    QPushButton* HelpBtn;
    QPushButton* UprBtn;
    QPushButton* CrpuBtn;
    QCheckBox* SaploBox;
    QCheckBox* InterClubBox;
    QCheckBox* Inter1Box;
    QCheckBox* Inter2Box;
    QCheckBox* Inter3Box;
    QCheckBox* UprLoftBox;
    QCheckBox* UprAceBox;
    QCheckBox* UprTeamBox;
    QStackedWidget* InfoPanels;
    QWidget* CrpuPanel;
    QWidget* UprPanel;
    QPushButton* EffectCrpuBtn;
    QPushButton* EffectUprBtn;

    // The panel as it opens: options off, the inter-club options disabled.
    void reset();
    void PackNameEditExit();
    void InterClubBoxClick();
    void HelpBtnClick();

private:
    // The package written, or refused: the name cleared and the next step taken.
    void follow(QCheckBox* box, const schemes::PackageStep& step);
    void interClub(QCheckBox* box, schemes::Award award);
    void competition(QCheckBox* box, bool saplo, schemes::Award award);
    void effectAwards(const char* package);
    QWidget* crpuPanel();
    QWidget* uprPanel();
    // The award panel brought up over the options.
    void showInfo(QWidget* panel);

    SchemeWindowHost& m_host;
    std::string m_accepted;   // the name accepted on leaving the field; empty when refused
};
