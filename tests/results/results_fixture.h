// An open organisation with the results windows in the program's registry, the
// reports and the export window as fakes that write down when they are shown (or
// the real ones), the scheme menu as its "HTML" box alone, and small writers of
// races and birds.
#pragma once
#include "open_organisation.h"
#include "scripted_messages.h"
#include "ui/window_registry.h"

#include <memory>
#include <string>
#include <vector>

class TRaceNomSelectWindow;
class TRaceResultWindow;

class ResultsTest : public testsupport::OpenOrganisation {
protected:
    void TearDown() override;

    // Opens the organisation at the level and makes the program's windows; the
    // level reports and the export window are the real ones when asked for, else fakes.
    void openAt(race::Level level, bool realReports = false);
    TRaceResultWindow& picker();
    TRaceNomSelectWindow& options();

    // A bird row of the race file; `club` goes into `ClubName` (and `OrgName`).
    struct Bird {
        std::string memNo, ring;
        double velocity;
        std::string club;
        std::int64_t clubMembers = 0, clubPigeons = 0;
        double distance = 250;
    };
    static testsupport::FieldValues birdRow(const Bird& bird);
    // A settled race of these birds with its `RaceMap1` totals.
    void addSettledRace(const std::string& race, const std::vector<Bird>& birds, std::int64_t members = 0,
                        std::int64_t pigeons = 0);
    // A mouse click on the race in the picker, which shows the print options for it.
    void pick(const std::string& race);
    // The classes of the fake windows, in the order they were shown.
    const std::vector<std::string>& shownWindows() const { return m_shown; }
    std::string flown(const std::string& race) const;

    testsupport::ScriptedMessages m_messages;
    std::vector<std::string> m_shown;
    std::unique_ptr<ui::WindowRegistry> m_registry;
};
