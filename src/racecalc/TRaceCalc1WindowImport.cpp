// The clock import of "Calculate Races": the options row "Import Electronic
// Clocks" asks the options dialog, then runs the import with this window's entry
// fields showing each member, race and bird as it is entered, the clock-detail
// question and the bird warning over the window. The result grid ends on the last
// race imported; the race picked in the window stays the window's.
#include "TRaceCalc1Window.h"

#include "TClockDetailWindow.h"
#include "TElectronChooseWindow.h"
#include "clock_import.h"

#include "registers/TBirdWindow.h"
#include "registers/bird_warning.h"
#include "store/bound_table.h"
#include "ui/controls.h"
#include "ui/data_source.h"
#include "ui/flag_label.h"
#include "ui/modal.h"
#include "ui/shared_values.h"
#include "ui/text_conversion.h"
#include "ui/window_registry.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

using ui::qs;

class TRaceCalc1Window::ClockImportFields final : public racecalc::ClockImportEntry {
public:
    explicit ClockImportFields(TRaceCalc1Window& window) : w(window) {}

    void showMember(const racecalc::MemberDetails& member) override
    {
        w.MemNoEdit->setText(qs(member.memNo));
        ui::shared().selectedMemNo = member.memNo;
        w.showMember(member);
    }
    void showDistance(const std::string& distance) override { w.DistanceEdit->setText(qs(distance)); }
    // Bound once the walk is over: reading a race's rows again for every member
    // would cost more than the import itself.
    void showRaceFile(const std::string& raceName) override { w.m_importRace = raceName; }
    void showRaceDetails(const racecalc::ProgrammeRow& race) override { w.showRaceDetails(race); }
    void showBird(const racecalc::ImportedBirdFields& bird) override
    {
        const std::pair<QLineEdit*, const std::string*> fields[] = {
            {w.RingEdit, &bird.ringNo}, {w.LetEdit, &bird.letters},  {w.YearEdit, &bird.year},
            {w.ColorEdit, &bird.colour}, {w.SexEdit, &bird.sex},     {w.UurEdit, &bird.hours},
            {w.MinEdit, &bird.minutes},  {w.SekEdit, &bird.seconds}, {w.Edit4, &bird.secFrac},
            {w.ShipEdit, &bird.birdsShipped}};
        for (const auto& [field, text] : fields)
            field->setText(qs(*text));
    }
    void showVelocity(const std::string& velocity) override { w.SpeedEdit->setText(qs(velocity)); }
    void showClockDetail(const racecalc::ClockChoiceTexts& detail) override { w.showClockChoice(detail); }
    void memberBirdsChanged(std::optional<std::int64_t> position) override
    {
        if (!position) {
            w.m_memberBirdSource->refresh();
            return;
        }
        w.Label9->setValue(QString::number(*position));
        w.showMemberBirdsAt(*position);
    }
    std::optional<race::ClockDetailKey> chooseClockDetail(const std::string& raceName) override
    {
        TClockDetailWindow question(database, raceName, &w);
        ui::showModal(question);
        return question.picked();
    }
    void warnUnregistered() override { TBirdWindow::warn(registers::raceEntryCaller, &w); }
    void importEnded() override
    {
        w.m_clockImportMode = ClockImportMode::None;
        ui::shared().selectedMemNo.clear();
    }

private:
    TRaceCalc1Window& w;
};

void TRaceCalc1Window::optionImportClocks()
{
    auto* dialog = ui::persistent<TElectronChooseWindow>();
    if (!dialog)
        return;
    ui::showModal(*dialog);
    ui::bringForward(this);
    // Closed by its frame the dialog chooses nothing and the mode stays as it was.
    if (const auto& choice = dialog->choice()) {
        m_clockImportMode = choice->mode;
        if (choice->mode == ClockImportMode::OtherFolder)
            Label144->setText(choice->folder);
        else if (choice->mode == ClockImportMode::Manual)
            VariationEdit->setText(choice->variation);
    }
    if (!racecalc::importsClocks(m_clockImportMode))
        return;

    m_importRace.clear();
    ClockImportFields fields(*this);
    racecalc::ClockImportOutcome outcome;
    try {
        outcome = racecalc::importClocks({m_clockImportMode, database, Label144->text().toStdString(),
                                          dialog->Edit1->text().toStdString(), level()},
                                         fields);
    } catch (...) {
        showImportedRace();
        throw;
    }
    showImportedRace();
    if (outcome.refusal) {
        tell(*outcome.refusal);
        return;
    }
    if (const auto text = outcome.report.text())
        tell(*text);
    bringToFront(Panel27);
}

void TRaceCalc1Window::showImportedRace()
{
    if (!m_importRace.empty()) {
        const catalogue::RaceIndexNames names = catalogue::raceIndexNames(m_importRace);
        store::openBound(GebruikTable, database, m_importRace, names.velocity);
        store::openBound(Race1Table, database, m_importRace, names.member);
        GebruikTable.first();
    }
    for (ui::DataSource* source : {m_resultSource, m_memberBirdSource, m_offeredSource, m_clockSource})
        source->refresh();
}

void TRaceCalc1Window::BitBtn16Click() { sendToBack(Panel27); }
