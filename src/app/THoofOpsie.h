// The main option window, the hub of the open organisation. Its showing step ends
// the opening: the first-opening questions, the captions, the REDEV step and the
// `RacePlaces` rows. Its label-buttons open the working windows; leaving it ends
// the organisation's alias and closes the working windows with it, as does an
// action after which the organisation's folder takes no more writes (ui/guard.h).
#pragma once
#include "platform/change_refusal.h"

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace ui {
class ButtonLabel;
}

namespace app {
enum class OptionNeeds;
struct OptionLabel;
}

class THoofOpsie : public QWidget {
    Q_OBJECT
public:
    explicit THoofOpsie(QWidget* parent = nullptr);

    ui::ButtonLabel* MemberButton;
    ui::ButtonLabel* Distancebutton;
    ui::ButtonLabel* RaceProgramButton;
    ui::ButtonLabel* BirdRegButton;
    ui::ButtonLabel* BasketButton;
    ui::ButtonLabel* Label10;
    ui::ButtonLabel* CalcRaceButton;
    ui::ButtonLabel* RaceResultButton;
    ui::ButtonLabel* PrintingButton;
    ui::ButtonLabel* Label9;
    ui::ButtonLabel* SchemeCreateButton;
    ui::ButtonLabel* SchemePointsButton;
    ui::ButtonLabel* ResultTransferButton;
    ui::ButtonLabel* PCButton;
    ui::ButtonLabel* Label7;
    ui::ButtonLabel* FixInfoButton;
    ui::ButtonLabel* Label3;
    ui::ButtonLabel* Label6;
    ui::ButtonLabel* OpsieExitButton;
    QPushButton* BitBtn1;
    // Read by other windows: the name as `FixList` holds it, the organisation folder
    // (written as this system writes paths: a window that builds a path on it joins
    // with platform::joinPath, never with "\\") and the level title.
    QLabel* KlubTag;
    QLabel* Label4;
    QLabel* HoofLable;

    // What the opening that brings this window up found, handed on by the main
    // window at each opening: the organisation's folder and why it can only be
    // shown (None when it may be changed), kept as the opening told it until the
    // organisation is left. Its steps ask the engines, which ask its tables.
    void openedAs(std::string folder, platform::ChangeRefusal onlyShown);

    void FormShow();
    void FormClose();
    void MemberButtonMouseDown();
    void DistanceButtonMouseDown();
    void RaceProgramButtonMouseDown();
    void BirdRegButtonMouseDown();
    void BasketButtonMouseDown();
    void Label10MouseDown();
    void CalcRaceButtonMouseDown();
    void RaceResultButtonMouseDown();
    void PrintingButtonMouseDown();
    void Label9MouseDown();
    void SchemeCreateButtonMouseDown();
    void SchemePointsButtonMouseDown();
    void ResultTransferButtonMouseDown();
    void PCButtonMouseDown();
    void Label7MouseDown();
    void FixInfoButtonMouseDown();
    void Label3MouseDown();
    void Label6Click();
    void BitBtn1Click();
    void OpsieExitButtonMouseDown();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    using Handler = void (THoofOpsie::*)();
    enum class ActsOn { MouseDown, Click };
    void buildControls();
    ui::ButtonLabel* makeLabel(const char* name, Handler handler, ActsOn actsOn = ActsOn::MouseDown);
    // Maroon when the program has the label's window, grey while it has not.
    void colourLabels();
    // The label's refusal when there is one, else its window, shown or modal.
    void openFor(const char* labelName);
    // Shows the refusal when there is one.
    bool mayOpen(app::OptionNeeds needs);
    void askFirstOpeningQuestions();

    std::vector<ui::ButtonLabel*> m_labels;
    std::string m_openedFolder;
    platform::ChangeRefusal m_onlyShown = platform::ChangeRefusal::None;
};
